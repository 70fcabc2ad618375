// Random and mutated sources through the scanner and the directive processor:
// every input must end in its end of input or in a diagnostic, never in a
// crash, a hang or a run-time fault.
#include <gtest/gtest.h>

#include "common/stop.h"

#include <random>

#include "scanner/directives.h"
#include "scanner/scan_fixture.h"

namespace {

const char* const Seeds[] = {
    "program Hello;\r\n{$C+} uses crt;\r\nvar i: integer; s: string[20];\r\n"
    "begin\r\n  for i := 1 to 10 do writeln('It''s ', i:3, #13#10);\r\n"
    "  (* nested { comment } *) s := 'abc'#65; if i <> 0 then i := $FF shl 2;\r\nend.\r\n",
    "unit U;\ninterface\n{$IFDEF KVR}\nconst X = 1.5e-3; Y = 1..10;\n{$ELSE}\n'skipped { text\n{$ENDIF}\n"
    "implementation\nprocedure P; assembler;\nasm\n  mov eax, 0FFh\n  db 12h, 'x'\nend;\nend.",
    "{$IFOPT C+} a {$ENDIF} {$M 65536} {$O2} {$DEFINE Z,Q} {$IFNDEF Z} x {$ELSE} y {$ENDIF}\n"
    "/* c style */ a--b // line\n x:=1..5; y := 3.14; z := #$41'b'#66",
};

// Besides whole directives these are halves of comments, strings and numbers, so that unmatched
// brackets and cut-off constants turn up often.
const char* const Splices[] = {
    "{$IFDEF X}", "{$IFDEF KVR}", "{$IFNDEF KVR}", "{$ELSE}", "{$ENDIF}", "{$C+}", "{$C-}", "{$CC+}",
    "{$AC-}", "{$DEFINE X}", "{$UNDEF X}", "{$IFOPT C+}", "{$M 1}", "{$O3}", "{$I nothere}", "(*$C+*)",
    "'", "''", "#", "#$", "$", "{", "}", "(*", "*)", "/*", "*/", "//", "--", "\r\n", "\n", "\r", "\x1A",
    "0FFh", "1e", "1.", "..", "99999999999", "'abc", "{$", "{$IFDEF", "*"};

std::string RandomSource(std::mt19937& rng) {
  // Line ends and blanks are repeated to be drawn more often than other characters.
  static const std::string alphabet =
      "{}()*$'#/-.,;:=<>+[]^@0123456789abcdefhEIFOMC_xyz \t\r\n\r\n      ";
  std::uniform_int_distribution<int> len(0, 200), pick(0, 99);
  std::string s;
  int n = len(rng);
  for (int i = 0; i < n; ++i) {
    int p = pick(rng);
    // Of 100 draws about 85 give a character of the alphabet, 10 a splice and 5 an arbitrary byte,
    // so the text can grow longer than n.
    if (p < 85) s += alphabet[rng() % alphabet.size()];
    else if (p < 95) s += Splices[rng() % std::size(Splices)];
    else s += static_cast<char>(rng() & 0xFF);
  }
  return s;
}

std::string MutatedSource(std::mt19937& rng) {
  std::string s = Seeds[rng() % std::size(Seeds)];
  int edits = 1 + static_cast<int>(rng() % 8);
  for (int e = 0; e < edits; ++e) {
    // The position may equal the size, which lets a splice go at the very end. Overwriting needs
    // an existing character, hence the check in case 2.
    size_t at = s.empty() ? 0 : rng() % (s.size() + 1);
    switch (rng() % 4) {
      case 0: s.insert(at, Splices[rng() % std::size(Splices)]); break;
      case 1: if (at < s.size()) s.erase(at, 1 + rng() % 10); break;
      case 2: if (at < s.size()) s[at] = static_cast<char>(rng() & 0xFF); break;
      case 3: s.resize(at); break;  // cut off anywhere
    }
  }
  return s;
}

// Scans src the way the parser and the inline assembler use the scanner.
void Drive(ScanRun& r, const std::string& src, std::mt19937& rng, size_t& tokens) {
  OpenStringSource(r.c, "FUZZ.PAS", src);
  StartScanner(r.c);
  // A scanner that kept returning tokens without advancing would stop at this cap and fail the
  // check after the loop; an empty source still allows 16.
  const size_t cap = src.size() * 2 + 16;  // every token but the last takes a character
  while (r.c.Scanner.CurrentToken != TokEndOfInput && tokens < cap) {
    ++tokens;
    unsigned action = rng() % 16;
    // Switches the mode in about one step of 16, in the middle of the text. Action 0 is also below
    // 8, so a constant may be taken right after the switch.
    if (action == 0) SetAsmLineMode(r.c, !r.c.Scanner.AsmLineMode);
    if (r.c.Scanner.CurrentToken == TokIntConst && action < 8) TakeIntegerConstant(r.c);
    else if (r.c.Scanner.CurrentToken == TokRealConst && action < 8) TakeRealConstant(r.c);
    else if (IsIdentOrInteger(r.c.Scanner.CurrentToken) && action == 9) ExpectLabelName(r.c);
    else NextToken(r.c);
  }
  // A source with a diagnostic doesn't get here, as the stop leaves Drive from within a scanner
  // call.
  ASSERT_EQ(r.c.Scanner.CurrentToken, TokEndOfInput) << "no end of input after " << tokens << " tokens";
}

TEST(ScannerFuzz, RandomAndMutatedSources) {
  // The fixed seed repeats the same cases on each run, so a reported case number can be
  // reproduced.
  std::mt19937 rng(20261222);
  for (int i = 0; i < 20000; ++i) {
    std::string src = (i % 2) ? MutatedSource(rng) : RandomSource(rng);
    ScanRun r;
    r.c.Switches.NestedComments = rng() % 2;
    r.c.Switches.CStyleComments = rng() % 2;
    r.c.Switches.AdaComments = rng() % 2;
    size_t tokens = 0;
    int code = r.Run([&] { Drive(r, src, rng, tokens); });
    ASSERT_TRUE(code == 0 || code == ExitFatal || code == 75) << "exit " << code << " for case " << i << ":\n" << src << "\n" << r.out;
    if (!r.out.empty()) {
      // Diagnostics come in two forms, with and without a source position; other output fails the
      // case.
      bool diagnostic = r.out.find(" - Error: ") != std::string::npos || r.out.find("\xFE Error: ") != std::string::npos;
      ASSERT_TRUE(diagnostic) << src << "\n" << r.out;
    }
    // A failed ASSERT in Drive returns from Drive alone, so the loop has to look for it here and
    // print the source.
    if (::testing::Test::HasFatalFailure()) {
      ADD_FAILURE() << "case " << i << ":\n" << src;
      return;
    }
  }
}

}  // namespace
