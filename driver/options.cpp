/*
 * Turns the command line into compiler settings and a source name. ParseCommandLine gathers the
 * preset options and the program's arguments into one list, sorts each into switch or source name,
 * and hands the switches to ApplySwitch, which records them in the compiler's Switches. Processing
 * runs from left to right, so a later setting replaces an earlier one. The help and info switches
 * end the run from within by throwing CompilerStop with ExitOk, so nothing after them on the line
 * is looked at.
 */
#include "driver/options.h"

#include "common/stop.h"
#include "common/version.h"
#include "context/compiler.h"
#include "context/diag.h"
#include "host/host.h"

namespace {

// Character i of an argument, or 0 beyond its end (0 matches no switch letter).
char At(std::string_view s, size_t i) { return i < s.size() ? s[i] : '\0'; }

// Gives 0 to 15 for a digit in either case, and -1 for other characters, which the caller must
// test before widening to unsigned.
int HexDigit(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  return -1;
}

// ApplySwitch compares Name for exact equality with an argument it has already passed through
// UpperCaseName, so a lower-case entry here would not match.
struct ProcessorName {
  std::string_view Name;  // upper case
  uint8_t Code;
};
// "-OpPro" is taken for the Pentium Pro as well as "-OpPPro".
constexpr ProcessorName ProcessorNames[] = {
    {"I386", 0}, {"I486", 1}, {"PENT", 2}, {"PMMX", 3}, {"PPRO", 4}, {"PRO", 4}, {"PII", 5}, {"K6", 7}, {"K7", 8}, {"P4", 9},
};

// Appends to out without clearing it, so several option strings can be collected in one list. For
// example, " -B  -O2 " adds "-B" and "-O2".
void SplitAtBlanks(std::string_view text, std::vector<std::string>& out) {
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    size_t start = i;
    while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
    // Trailing blanks leave i equal to start; the test keeps an empty word out of the list.
    if (i > start) out.emplace_back(text.substr(start, i - start));
  }
}

// Pads the option to 13 columns so that the descriptions line up. The resize would also cut a
// longer option, so option texts must stay below 13 characters to keep a gap.
void UsageLine(Compiler& c, std::string_view option, std::string_view description) {
  std::string line(option);
  line.resize(13, ' ');
  line += description;
  c.Out.WriteLn(line);
}

// "-X..." is a switch, and so is "/X...", except that on this host a name that
// begins with "/" may be an absolute path: one that holds a further separator,
// or names an existing file, is taken as the source name.
bool IsSwitch(std::string_view arg) {
  // Must come first, as the tests below read arg[0].
  if (arg.empty()) return false;
  if (arg[0] == '-') return true;
  if (arg[0] != '/') return false;
  // "/B" is a switch unless a file of that name exists, while "/src/a.pas" is a path because of
  // its second separator. The search starts at 1 to skip the leading "/".
  return arg.find_first_of("/\\", 1) == std::string_view::npos && !FileExists(arg);
}

}  // namespace

// Accepts leading spaces, one optional sign, then decimal digits or "$" with hexadecimal digits,
// up to the end of the text. On failure it returns false and leaves value untouched.
bool ParseInteger32(std::string_view text, int32_t& value) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // Rejects empty text, blanks alone and a lone sign, and makes the read of text[i] below valid.
  if (i >= text.size()) return false;
  uint64_t magnitude = 0;
  if (text[i] == '$') {
    // Hexadecimal: up to 32 bits, taken as a two's complement pattern.
    if (++i >= text.size()) return false;
    for (; i < text.size(); ++i) {
      int d = HexDigit(text[i]);
      if (d < 0) return false;
      magnitude = magnitude * 16 + static_cast<uint64_t>(d);
      // Checking after each digit keeps magnitude small enough that the next multiplication cannot
      // overflow 64 bits.
      if (magnitude > 0xFFFFFFFFull) return false;
    }
    uint32_t bits = static_cast<uint32_t>(magnitude);
    // Negation is done on the unsigned value, where it wraps: "$FFFFFFFF" and "-$1" both give -1.
    if (negative) bits = 0u - bits;
    value = static_cast<int32_t>(bits);
    return true;
  }
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    magnitude = magnitude * 10 + static_cast<uint64_t>(text[i] - '0');
    // The limit is one above the largest int32_t so that "-2147483648" gets through; the check
    // after the loop refuses that magnitude without a minus sign.
    if (magnitude > 2147483648ull) return false;
  }
  if (!negative && magnitude > 2147483647ull) return false;
  // Negates in 64 bits, since 2147483648 does not fit in int32_t before its sign is applied.
  value = negative ? static_cast<int32_t>(-static_cast<int64_t>(magnitude)) : static_cast<int32_t>(magnitude);
  return true;
}

void ShowUsage(Compiler& c) {
  c.Out.WriteLn("Usage : KVR <options> <source> [.PAS]");
  c.Out.WriteLn();
  c.Out.WriteLn("Options:");
  c.Out.WriteLn();
  UsageLine(c, "-A<#>", "Align data, # = 1, 2, 4, 8, F (16)  [default=4]");
  UsageLine(c, "-As", "Align stackframe");
  UsageLine(c, "-Ap", "Smart align strings");
  c.Out.WriteLn();
  UsageLine(c, "-B", "Rebuild all files");
  UsageLine(c, "-Ba", "Create batch file for assembling and linking");
  UsageLine(c, "-Bx", "Create and execute batch file for assembling and linking");
  c.Out.WriteLn();
  UsageLine(c, "-Cs", "Compile system unit");
  UsageLine(c, "-Cr", "Shuffle registers");
  UsageLine(c, "-Cc-", "Don't allow register calling");
  c.Out.WriteLn();
  UsageLine(c, "-Dl", "Add commented line numbers to output file");
  UsageLine(c, "-Dh", "Enable hints reporting");
  UsageLine(c, "-Dd", "Output decimal numbers");
  c.Out.WriteLn();
  UsageLine(c, "-I", "Display compiler info");
  c.Out.WriteLn();
  UsageLine(c, "-M<#>", "Set heapsize, # = 0..2147483647 bytes");
  c.Out.WriteLn();
  UsageLine(c, "-O-", "Disable optimizing");
  UsageLine(c, "-O<#>", "Set lowlevel optimizing level, # = 1..9  [default=1]");
  UsageLine(c, "-O1", "Peephole optimizing");
  UsageLine(c, "-O2", "-O1 and register variables");
  UsageLine(c, "-O3", "-O2 and loop optimizing");
  UsageLine(c, "-Ox", "Maximum lowlevel optimizing: -O3 and scheduling (= -O4..9)");
  UsageLine(c, "-OpPent", "Optimize for Pentium processor");
  UsageLine(c, "-OpPII", "Optimize for Pentium II processor");
  UsageLine(c, "-OpP4", "Optimize for Pentium 4 processor (SSE2)");
  c.Out.WriteLn();
  UsageLine(c, "-Sc", "Enable nested comments");
  UsageLine(c, "-Sz", "Enable C-style comments");
  UsageLine(c, "-Sp", "Parentheses required for procedures and functions");
  c.Out.WriteLn();
  // Flushed before the throw, so the help text is written out before the run is unwound.
  c.Out.Flush();
  throw CompilerStop(ExitOk);
}

// Does not return: it finishes through ShowUsage, which throws.
void ShowCompilerInfo(Compiler& c) {
  const auto& t = c.Driver.SelectedTarget;
  c.Out.WriteLn();
  c.Out.WriteLn("Compiler : KVR " + std::string(KvrVersion) + ", " + std::string(KvrDescription));
  c.Out.WriteLn("Built    : " + c.Driver.BuildDate);
  c.Out.WriteLn("Output   : 32-bit x86 assembler source (.ASM, .ASI), unit files (.KVR)");
  c.Out.WriteLn("Target   : " + t.Name + " - " + t.Comment);
  c.Out.WriteLn("Assembler: " + c.Driver.Asm.AssemblerName);
  c.Out.WriteLn("System   : " + t.SystemUnit);
  c.Out.WriteLn();
  ShowUsage(c);
}

// Handles one switch per argument, chosen by its second character and mostly refined by the third.
// Further characters count only for "-Cc-", "-M" and "-Op"; "-Dlh" turns on line numbers but not
// hints.
void ApplySwitch(Compiler& c, std::string_view argument) {
  std::string arg = UpperCaseName(argument);
  CompilerSwitches& s = c.Switches;
  char third = At(arg, 2);
  switch (At(arg, 1)) {
    case '?':
      // No break is needed here or in the next case, as both calls end by throwing.
      ShowUsage(c);
    case 'I':
      ShowCompilerInfo(c);
    case 'A':
      switch (third) {
        case '1': s.DataAlign = 1; break;
        case '2': s.DataAlign = 2; break;
        case '4': s.DataAlign = 4; break;
        case '8': s.DataAlign = 8; break;
        case 'F': s.DataAlign = 16; break;
        case 'S': s.AlignStackFrame = true; break;
        case 'P': s.SmartAlignStrings = true; break;
        default: s.DataAlign = 4; break;
      }
      break;
    case 'B':
      if (arg.size() == 2)
        s.RebuildAll = true;
      else if (third == 'A')
        s.CreateBatch = true;
      else if (third == 'X')
        s.ExecuteBatch = true;
      break;
    case 'C':
      if (third == 'S') {
        s.CompileSystemUnit = true;
        // Order matters: "-Cs -O2" ends at level 2, but "-O2 -Cs" ends at level 0.
        s.OptimizeLevel = 0;
      } else if (third == 'R') {
        s.ShuffleRegisters = true;
      } else if (third == 'C') {
        if (At(arg, 3) == '-') s.RegisterCalling = false;
      } else {
        s.RegisterCalling = true;
      }
      break;
    case 'D':
      if (third == 'L')
        s.LineNumbers = true;
      else if (third == 'H')
        s.Hints = true;
      else if (third == 'D')
        s.DecimalNumbers = true;
      break;
    case 'M': {
      int32_t heap = 0;
      // "-M" alone passes empty text, which ParseInteger32 refuses. "$" notation works too:
      // "-M$100" sets 256.
      if (!ParseInteger32(arg.size() > 2 ? std::string_view(arg).substr(2) : std::string_view(), heap))
        Fatal(c, "Invalid heapsize");
      s.HeapSize = heap;
      break;
    }
    case 'O':
      if (third == '-') {
        s.OptimizeLevel = 0;
      } else if (third >= '1' && third <= '9') {
        s.OptimizeLevel = static_cast<int16_t>(third - '0');
      } else if (third == 'C') {
        s.CommonSubexpressions = true;
      } else if (third == 'X') {
        // Lies above the digit levels 1 to 9.
        s.OptimizeLevel = 255;
      } else if (third == 'P') {
        std::string_view name = arg.size() > 3 ? std::string_view(arg).substr(3) : std::string_view();
        // Tries the whole remainder after "-Op" against the table; a name that is not found leaves
        // TargetProcessor as it was.
        for (const auto& p : ProcessorNames)
          if (p.Name == name) s.TargetProcessor = p.Code;
      } else {
        Fatal(c, "-O1..9, D, P, X required");
      }
      break;
    case 'S':
      if (third == 'C')
        s.NestedComments = true;
      else if (third == 'Z')
        s.CStyleComments = true;
      else if (third == 'P')
        s.ParenthesesRequired = true;
      break;
    default:
      Fatal(c, "Invalid commandline switch");
  }
}

// Returns the last argument that is not a switch, or an empty string if there was none.
std::string ParseCommandLine(Compiler& c, const std::vector<std::string>& args) {
  std::vector<std::string> all;
  // Preset options go in first so that the command line can override them. Only they are split at
  // blanks; an entry of args stays whole, so a source path may contain spaces.
  for (const auto& option : c.Driver.ExtraOptions) SplitAtBlanks(option, all);
  all.insert(all.end(), args.begin(), args.end());
  if (all.empty()) ShowUsage(c);
  std::string sourceName;
  for (const auto& arg : all) {
    if (IsSwitch(arg))
      ApplySwitch(c, arg);
    else
      sourceName = arg;
  }
  return sourceName;
}
