/*
 * Carries out the directives written in comments and moves the scanner into include files and
 * back. ProcessDirectives reads one comment's comma-separated directives from the scanner's
 * character stream. Switches go into c.Switches, while conditions change the shared
 * ConditionalState, whose Skipping flag marks source text as discarded. An include is only noted
 * as pending there; OpenPendingInclude later swaps the scanner's input state for the new file, and
 * CloseIncludeFile puts the outer state back from IncludeStack. InitConditionalSymbols has to run
 * before names are defined, because it clears the symbol list.
 */
#include "scanner/directives.h"

#include "context/compiler.h"
#include "context/diag.h"
#include "host/host.h"
#include "scanner/scanner.h"

namespace {

// The values are indexes into DirectiveNames, so a new directive must go at the same position in
// both lists. The letters after DirAC simply count on: DirB is 17, where the table holds "B".
enum Directive {
  DirNone = 0,
  DirIfdef = 1,
  DirIfndef = 2,
  DirIfopt = 3,
  DirElse = 4,
  DirEndif = 5,
  DirDefine = 6,
  DirUndef = 7,
  DirAD = 8,
  DirC = 9,
  DirCC = 10,
  DirI = 11,
  DirP = 12,
  DirM = 13,
  DirO = 14,
  DirOI = 15,
  DirAC = 16,
  // Switches kept for programs written for other compilers (one letter).
  DirB, DirR, DirQ, DirS, DirV, DirX, DirN, DirE, DirG, DirF, DirA, DirD, DirL, DirT, DirY,
};

constexpr std::string_view DirectiveNames[] = {
    "",  "IFDEF", "IFNDEF", "IFOPT", "ELSE", "ENDIF", "DEFINE", "UNDEF", "AD",
    "C", "CC",    "I",      "P",     "M",    "O",     "OI",     "AC",
    "B", "R",     "Q",      "S",     "V",    "X",     "N",      "E",     "G",
    "F", "A",     "D",      "L",     "T",    "Y",
};

// Only an exact upper-case match counts. The search starts at 1 because entry 0 is the empty name
// that stands for DirNone.
int LookupDirective(std::string_view upper) {
  for (int i = 1; i < static_cast<int>(std::size(DirectiveNames)); ++i)
    if (DirectiveNames[i] == upper) return i;
  return DirNone;
}

// The field of a switch directive (AD, C, CC, I, P, AC and the one-letter
// switches), or nullptr.
bool* SwitchField(Compiler& c, int directive) {
  // Returning the address lets the same table serve for setting a switch and for testing it in
  // IFOPT. Directives that are not plain on/off values, such as M, O and OI, give nullptr, so
  // IFOPT rejects them.
  CompilerSwitches& w = c.Switches;
  switch (directive) {
    case DirAD: return &w.AsmBlocksSkipped;
    case DirC: return &w.NestedComments;
    case DirCC: return &w.CStyleComments;
    case DirI: return &w.Language.IoChecks;
    case DirP: return &w.SwitchP;
    case DirAC: return &w.AdaComments;
    case DirB: return &w.Language.CompleteBoolean;
    case DirR: return &w.Language.RangeChecks;
    case DirQ: return &w.Language.OverflowChecks;
    case DirS: return &w.Language.StackChecks;
    case DirV: return &w.Language.StrictVarStrings;
    case DirX: return &w.Language.ExtendedSyntax;
    case DirN: return &w.Language.NumericProcessor;
    case DirE: return &w.Language.Emulation;
    case DirG: return &w.Language.Code286;
    case DirF: return &w.Language.FarCalls;
    case DirA: return &w.Language.AlignData;
    case DirD: return &w.Language.DebugInfo;
    case DirL: return &w.Language.LocalSymbols;
    case DirT: return &w.Language.TypedAddress;
    case DirY: return &w.Language.SymbolInfo;
    default: return nullptr;
  }
}

// Directive errors name the line the directive reader has reached.
[[noreturn]] void DirectiveError(Compiler& c, std::string_view message) {
  // Callers depend on this never returning: SetOptimizeLevel, for one, would otherwise go on with
  // a level that was never set.
  ReportError(c, message, c.Scanner.LineNumber);
}
[[noreturn]] void DirectiveExpected(Compiler& c) {
  ErrorAtLine(c, "compiler directive expected", c.Scanner.LineNumber);
}

bool IsBlank(const ScannerState& s, char ch) {
  // In AsmLineMode a line end is no blank, so a directive's word is not looked for on the next
  // line.
  return ch == ' ' || ch == '\t' || (!s.AsmLineMode && (ch == 13 || ch == 10));
}

void SkipDirectiveBlanks(Compiler& c) {
  while (IsBlank(c.Scanner, c.Scanner.CurrentChar)) NextChar(c);
}

// True when CurrentChar ends the directive text: the comment's closer, the end
// of the source, or a line end.
bool AtDirectiveEnd(const ScannerState& s) {
  char ch = s.CurrentChar;
  // A "*" ends the text only when the closer comes right after it; a "*" elsewhere stays part of
  // the name or number being read.
  return ch == '}' || ch == EndMarker || ch == 13 || ch == 10 ||
         (ch == '*' && s.LookaheadChar == s.CommentCloser);
}

// The file name of an {$I name} directive: a quoted name, or the characters up
// to a blank, "," or the end of the comment. Without an extension it gets ".pas".
std::string ReadIncludeName(Compiler& c) {
  ScannerState& s = c.Scanner;
  SkipDirectiveBlanks(c);
  std::string name;
  // Between quotes, blanks, commas and "}" belong to the name; without quotes each of them would
  // end it.
  if (s.CurrentChar == '\'') {
    NextChar(c);
    while (s.CurrentChar != '\'' && s.CurrentChar != EndMarker && s.CurrentChar != 13 && s.CurrentChar != 10) {
      if (name.size() < 255) name.push_back(s.CurrentChar);
      NextChar(c);
    }
    if (s.CurrentChar == '\'') NextChar(c);
  } else {
    while (!AtDirectiveEnd(s) && !IsBlank(s, s.CurrentChar) && s.CurrentChar != ',') {
      if (name.size() < 255) name.push_back(s.CurrentChar);
      NextChar(c);
    }
  }
  if (name.empty()) DirectiveExpected(c);
  std::string dir, base, ext;
  SplitPath(name, dir, base, ext);
  if (ext.empty()) name += ".pas";
  return name;
}

void SetOptimizeLevel(Compiler& c, char value) {
  // The character is examined but not consumed; the caller leaves the directive reader right
  // afterwards.
  int16_t level;
  switch (value) {
    case '-': case '0': level = 0; break;
    case '+': case '1': level = 1; break;
    case '2': level = 2; break;
    case '3': level = 3; break;
    default: DirectiveError(c, "Compiler directive requires '+/-' or a numeric value");
  }
  c.Switches.OptimizeLevel = level;
}

// One number of an {$M} directive: the characters up to a blank, a "," or the
// end of the comment.
int32_t ReadDirectiveInteger(Compiler& c) {
  ScannerState& s = c.Scanner;
  std::string text;
  // A text over 255 characters is remembered as too long and refused, so that its first 255
  // characters are not taken for the whole number.
  bool tooLong = false;
  while (!AtDirectiveEnd(s) && s.CurrentChar != ' ' && s.CurrentChar != '\t' && s.CurrentChar != ',') {
    if (text.size() < 255) text.push_back(s.CurrentChar);
    else tooLong = true;
    NextChar(c);
  }
  int32_t value = 0;
  if (tooLong || !TextToInt32(UpperCase(text), value))
    DirectiveError(c, "Compiler directive requires integer constant");
  return value;
}

// {$M heap}, or the three numbers stack,heapmin,heapmax of 16-bit programs:
// these are checked and leave the heap of a 32-bit program as it is.
void SetHeapSize(Compiler& c) {
  ScannerState& s = c.Scanner;
  if (s.CurrentChar == ' ' || s.CurrentChar == '\t') NextChar(c);
  int32_t value = ReadDirectiveInteger(c);
  // With {$M 65536} no comma follows and the value becomes HeapSize. With {$M 16384,0,655360} the
  // comma leads to the loop, which reads the other two numbers only to check them. A comma here
  // therefore cannot introduce another directive.
  if (s.CurrentChar != ',') {
    c.Switches.HeapSize = value;
    return;
  }
  for (int i = 0; i < 2; ++i) {
    if (s.CurrentChar != ',') DirectiveError(c, "Compiler directive requires integer constant");
    NextChar(c);
    ReadDirectiveInteger(c);
  }
}

// IFDEF, IFNDEF, IFOPT: evaluated (and checked) also while text is discarded.
void OpenCondition(Compiler& c, int directive) {
  ScannerState& s = c.Scanner;
  ConditionalState& cs = *s.Cond;
  std::string word, upper;
  ReadDirectiveWord(c, word, upper);
  bool condition;
  if (directive == DirIfopt) {
    bool* field = SwitchField(c, LookupDirective(upper));
    char sign = s.CurrentChar;
    if (!field || (sign != '+' && sign != '-')) DirectiveError(c, "Invalid directive");
    // The condition holds when the switch is in the state the sign names: with range checks off,
    // {$IFOPT R-} compares false with false and is true.
    condition = *field == (sign == '+');
  } else {
    // For IFNDEF the right side is false, so the condition is true just when the symbol is absent.
    condition = ContainsString(cs.ConditionalSymbols, upper) == (directive == DirIfdef);
  }
  // The depth grows even in discarded text, so that each inner ENDIF is matched with its own
  // opening. SkipDepth is set only by the condition that starts the skipping; inner ones must not
  // overwrite it.
  ++cs.IfDepth;
  if (!cs.Skipping && !condition) {
    cs.SkipDepth = cs.IfDepth;
    cs.Skipping = true;
  }
}

}  // namespace

void InitConditionalSymbols(Compiler& c) {
  ConditionalState& cs = *c.Scanner.Cond;
  cs.ConditionalSymbols.Clear();
  AddString(cs.ConditionalSymbols, "KVR");
  AddString(cs.ConditionalSymbols, "KVRV050");
  cs.IfDepth = 0;
  cs.Skipping = false;
  cs.SkipDepth = 0;
}

// Names are stored in upper case because ReadDirectiveWord delivers them that way to IFDEF, IFNDEF
// and UNDEF.
void DefineConditionalSymbol(Compiler& c, std::string_view name) {
  AddString(c.Scanner.Cond->ConditionalSymbols, UpperCase(name));
}

bool IsConditionalSymbol(Compiler& c, std::string_view name) {
  return ContainsString(c.Scanner.Cond->ConditionalSymbols, UpperCase(name));
}

// Returns the word as written and in upper case, leaving CurrentChar on the first character after
// it. Characters beyond 255 are still consumed, so the rest of a long word is not mistaken for
// what follows the directive.
void ReadDirectiveWord(Compiler& c, std::string& word, std::string& upper) {
  ScannerState& s = c.Scanner;
  SkipDirectiveBlanks(c);
  word.clear();
  upper.clear();
  char ch = s.CurrentChar;
  if (!((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || ch == '_')) DirectiveExpected(c);
  while ((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '_') {
    if (word.size() < 255) {
      word.push_back(ch);
      upper.push_back((ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 32) : ch);
    }
    NextChar(c);
    ch = s.CurrentChar;
  }
}

void ProcessDirectives(Compiler& c) {
  ScannerState& s = c.Scanner;
  ConditionalState& cs = *s.Cond;
  for (;;) {
    NextChar(c);  // past the "$", or the "," before a further directive
    std::string word, upper;
    ReadDirectiveWord(c, word, upper);
    int directive = LookupDirective(upper);
    char levelDigit = 0;
    // "O2" is read as a single word because digits may continue a word, and the table has no such
    // name. The digit is kept here since it is already consumed; {$O7} also gets this far and is
    // then refused by SetOptimizeLevel.
    if (directive == DirNone && upper.size() == 2 && upper[0] == 'O' && upper[1] >= '0' && upper[1] <= '9') {
      directive = DirO;  // {$O2}
      levelDigit = upper[1];
    }

    // Conditions are handled before the Skipping test below, since they must be counted in
    // discarded text too.
    switch (directive) {
      case DirIfdef:
      case DirIfndef:
      case DirIfopt:
        OpenCondition(c, directive);
        return;
      case DirElse:
        if (cs.IfDepth == 0) DirectiveError(c, "Error with $ELSE");
        // ELSE acts only in live text or at the level that started the skipping. If a false IFDEF
        // at depth 1 contains another at depth 2, the inner ELSE finds 2 against SkipDepth 1 and
        // changes nothing; the outer one turns skipping off.
        if (!cs.Skipping || cs.IfDepth == cs.SkipDepth) {
          cs.Skipping = !cs.Skipping;
          if (cs.Skipping) cs.SkipDepth = cs.IfDepth;
        }
        return;
      case DirEndif:
        if (cs.IfDepth == 0) DirectiveError(c, "Error with $ENDIF");
        // The comparison must come before the depth is lowered, or an inner ENDIF at depth 2 would
        // end the skipping begun at depth 1.
        if (cs.Skipping && cs.IfDepth == cs.SkipDepth) cs.Skipping = false;
        --cs.IfDepth;
        return;
      default:
        break;
    }
    // In discarded text other directives have no effect, and even an unknown name raises no error.
    if (cs.Skipping) return;

    bool* field = SwitchField(c, directive);
    if (field && (s.CurrentChar == '+' || s.CurrentChar == '-')) {
      *field = s.CurrentChar == '+';
      NextChar(c);
    } else {
      switch (directive) {
        case DirDefine:
          ReadDirectiveWord(c, word, upper);
          AddString(cs.ConditionalSymbols, upper);
          return;
        case DirUndef:
          ReadDirectiveWord(c, word, upper);
          RemoveString(cs.ConditionalSymbols, upper);
          return;
        case DirO:
          SetOptimizeLevel(c, levelDigit ? levelDigit : s.CurrentChar);
          return;
        case DirOI:
          c.Switches.OptimizeInlineAsm = true;
          break;
        case DirI:
          // The file is not opened here because the rest of the comment must still be read from
          // the current one. The line is kept for errors found when it is opened.
          s.IncludeLine = s.LineNumber;
          s.IncludeName = ReadIncludeName(c);
          s.IncludePending = true;
          break;
        case DirM:
          SetHeapSize(c);
          break;
        default:
          DirectiveError(c, "Unsupported directive");
      }
    }
    // In {$R+,Q-} the loop goes round again with CurrentChar on the comma, which NextChar then
    // steps over. A blank before the comma ends the list.
    if (s.CurrentChar != ',') return;
  }
}

// ---- Include files ---------------------------------------------------------

namespace {

// The host path of an include file: the name as written, or, for a name
// without a directory, beside the file that includes it. Empty when not found.
std::string FindIncludeFile(Compiler& c, const std::string& name) {
  if (FileExists(name)) return HostPath(name);
  std::string dir, base, ext;
  SplitPath(name, dir, base, ext);
  if (!dir.empty() || !c.Scanner.SourceFile) return {};
  SplitPath(c.Scanner.SourceFile->Name(), dir, base, ext);
  // Without a directory the path would be the plain name again, which has already been tried.
  if (dir.empty()) return {};
  std::string beside = dir + name;
  if (FileExists(beside)) return HostPath(beside);
  return {};
}

}  // namespace

// Does nothing unless an include is pending. The depth check and the opening come before any outer
// state is moved, so the frame is pushed only for a file that is really open.
void OpenPendingInclude(Compiler& c) {
  ScannerState& s = c.Scanner;
  if (!s.IncludePending) return;
  s.IncludePending = false;
  if (s.IncludeStack.size() >= static_cast<size_t>(MaxIncludeDepth))
    ErrorAtLine(c, "Include files nested too deeply", s.IncludeLine);
  std::string name = UpperCase(s.IncludeName);
  std::string path = FindIncludeFile(c, s.IncludeName);
  auto file = std::make_unique<TextFile>();
  if (path.empty() || !file->OpenRead(path, name)) ErrorAtLine(c, name + " not found", s.IncludeLine);

  // The frame takes over the outer file and its buffer along with the read position and both
  // current characters. The condition state is not part of it, so IfDepth and Skipping carry
  // across file boundaries.
  IncludeFrame& f = s.IncludeStack.emplace_back();
  f.SourceFile = std::move(s.SourceFile);
  f.Buffer = std::move(s.Buffer);
  f.Pos = s.Pos;
  f.Len = s.Len;
  f.FileDone = s.FileDone;
  f.CurrentChar = s.CurrentChar;
  f.LookaheadChar = s.LookaheadChar;
  f.LastFileChar = s.LastFileChar;
  f.LineNumber = s.LineNumber;
  f.CharsRead = s.Progress.CharsRead;
  f.NextAt = s.Progress.NextAt;

  // The progress display follows the outer file only.
  s.Progress.NextAt = 0;
  s.SourceFile = std::move(file);
  s.Buffer = std::vector<char>();
  s.Pos = s.Len = 0;
  s.FileDone = false;
  s.LastFileChar = 0;
  s.CurrentChar = s.LookaheadChar = 0;
  s.LineNumber = 1;
  // Two reads are needed because the scanner keeps a current and a lookahead character, both just
  // cleared to 0.
  NextChar(c);
  NextChar(c);
}

// False means that no include file is open, so the end reached is that of the outermost source.
// After true, the saved characters are current again and scanning goes on without a fresh read.
bool CloseIncludeFile(Compiler& c) {
  ScannerState& s = c.Scanner;
  if (s.IncludeStack.empty()) return false;
  IncludeFrame& f = s.IncludeStack.back();
  if (s.SourceFile) s.SourceFile->Close();
  s.SourceFile = std::move(f.SourceFile);
  s.Buffer = std::move(f.Buffer);
  s.Pos = f.Pos;
  s.Len = f.Len;
  s.FileDone = f.FileDone;
  s.CurrentChar = f.CurrentChar;
  s.LookaheadChar = f.LookaheadChar;
  s.LastFileChar = f.LastFileChar;
  s.LineNumber = f.LineNumber;
  s.Progress.CharsRead = f.CharsRead;
  s.Progress.NextAt = f.NextAt;
  // The frame goes last, since f refers to it until here.
  s.IncludeStack.pop_back();
  return true;
}
