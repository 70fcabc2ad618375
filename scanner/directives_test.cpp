/*
 * Checks the directive processor from outside: short source strings go through ScanRun, and the
 * tests compare what is left, namely the compiler switches, the tokens that got through, or the
 * exact console text and exit code. The table tests make a new ScanRun for each row, so switches
 * and symbols set by one source can't reach the next. Tests of state that must outlive a scan
 * reuse one ScanRun instead. The include tests also write real files into a temporary directory,
 * because {$I} names are looked up on the file system.
 */
#include "scanner/directives.h"

#include <gtest/gtest.h>

#include "common/stop.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "scanner/scan_fixture.h"

namespace {

TEST(Directives, SwitchesAndValues) {
  struct Case {
    const char* source;
    void (*check)(const CompilerSwitches&);
  } cases[] = {
      {"{$C+,CC+}", [](const CompilerSwitches& w) { EXPECT_TRUE(w.NestedComments && w.CStyleComments); }},
      {"{$c+ ,CC+}", [](const CompilerSwitches& w) { EXPECT_TRUE(w.NestedComments && !w.CStyleComments); }},
      {"{$AC-}", [](const CompilerSwitches& w) { EXPECT_FALSE(w.AdaComments); }},
      {"{$AD+,P-,I-}", [](const CompilerSwitches& w) { EXPECT_TRUE(w.AsmBlocksSkipped && !w.SwitchP && !w.Language.IoChecks); }},
      {"{$M 65536}", [](const CompilerSwitches& w) { EXPECT_EQ(w.HeapSize, 65536); }},
      {"{$M -5}", [](const CompilerSwitches& w) { EXPECT_EQ(w.HeapSize, -5); }},
      {"{$M $10000}", [](const CompilerSwitches& w) { EXPECT_EQ(w.HeapSize, 65536); }},
      {"(*$M 100*)", [](const CompilerSwitches& w) { EXPECT_EQ(w.HeapSize, 100); }},
      {"{$O2}", [](const CompilerSwitches& w) { EXPECT_EQ(w.OptimizeLevel, 2); }},
      {"{$O-}", [](const CompilerSwitches& w) { EXPECT_EQ(w.OptimizeLevel, 0); }},
      {"{$O3}{$O+}", [](const CompilerSwitches& w) { EXPECT_EQ(w.OptimizeLevel, 1); }},
      {"{$O0}", [](const CompilerSwitches& w) { EXPECT_EQ(w.OptimizeLevel, 0); }},
      {"{$O+,C+}", [](const CompilerSwitches& w) { EXPECT_TRUE(w.OptimizeLevel == 1 && !w.NestedComments); }},
      {"{$OI-}", [](const CompilerSwitches& w) { EXPECT_TRUE(w.OptimizeInlineAsm); }},
      {"{$OI,C+}", [](const CompilerSwitches& w) { EXPECT_TRUE(w.OptimizeInlineAsm && w.NestedComments); }},
      {"(*$C+*)", [](const CompilerSwitches& w) { EXPECT_TRUE(w.NestedComments); }},
      {"{$CC+} /*$C+*/", [](const CompilerSwitches& w) { EXPECT_TRUE(w.NestedComments); }},
      {"// {$C+}\r\n-- {$C+}", [](const CompilerSwitches& w) { EXPECT_FALSE(w.NestedComments); }},
      {"{ $C+}", [](const CompilerSwitches& w) { EXPECT_FALSE(w.NestedComments); }},
      {"{$C+ nested from here { on } }", [](const CompilerSwitches& w) { EXPECT_TRUE(w.NestedComments); }},
      // The usual one-letter switches of other compilers.
      {"{$R+,Q+,B+,F+,T+}", [](const CompilerSwitches& w) {
         EXPECT_TRUE(w.Language.RangeChecks && w.Language.OverflowChecks && w.Language.CompleteBoolean && w.Language.FarCalls && w.Language.TypedAddress);
       }},
      {"{$S-}{$V-}{$X-}{$N-}{$E-}{$G-}{$A-}{$D-}{$L-}{$Y-}", [](const CompilerSwitches& w) {
         // The whole "or" must be false, so a single switch left on fails the row.
         EXPECT_FALSE(w.Language.StackChecks || w.Language.StrictVarStrings || w.Language.ExtendedSyntax || w.Language.NumericProcessor ||
                      w.Language.Emulation || w.Language.Code286 || w.Language.AlignData || w.Language.DebugInfo || w.Language.LocalSymbols || w.Language.SymbolInfo);
       }},
      {"{$r+}{$R-}{$b+,b-}", [](const CompilerSwitches& w) { EXPECT_FALSE(w.Language.RangeChecks || w.Language.CompleteBoolean); }},
      {"{$R-,S+,I-,V-,B+}", [](const CompilerSwitches& w) {
         EXPECT_TRUE(!w.Language.RangeChecks && w.Language.StackChecks && !w.Language.IoChecks && !w.Language.StrictVarStrings && w.Language.CompleteBoolean);
       }},
      {"{$A+,B-,D+,E-,F-,G+,I+,L+,N+,Q-,R-,S+,T-,V+,X+}", [](const CompilerSwitches& w) {
         EXPECT_TRUE(!w.Language.CompleteBoolean && !w.Language.Emulation && w.Language.Code286 && w.Language.NumericProcessor && w.Language.IoChecks);
       }},
      // The stack,heapmin,heapmax form is checked and keeps the heap size.
      {"{$M 16384,0,655360}", [](const CompilerSwitches& w) { EXPECT_EQ(w.HeapSize, 4194304); }},
      {"{$M $4000,0,$A0000,R+}", [](const CompilerSwitches& w) {
         // $4000 and $A0000 are 16384 and 655360, the same values as in the row above. R+ after
         // them shows that the switch list goes on behind the three numbers.
         EXPECT_TRUE(w.HeapSize == 4194304 && w.Language.RangeChecks);
       }},
  };
  for (const auto& tc : cases) {
    ScanRun r;
    // No row expects level 5, so a row expecting 0, such as "{$O-}", passes only if the directive
    // really wrote the level.
    r.c.Switches.OptimizeLevel = 5;
    EXPECT_TRUE(r.Scan(tc.source)) << tc.source << "\n" << r.out;
    // A leftover token means that a comment was closed too early. In "{$C+ nested from here { on }
    // }" the switch already applies to its own comment; ending at the first "}" would leave the
    // last one to be scanned as a token.
    EXPECT_TRUE(r.tokens.empty()) << tc.source << " " << r.Codes();
    tc.check(r.c.Switches);
  }
}

TEST(Directives, Errors) {
  struct Case {
    const char* source;
    const char* message;
  } cases[] = {
      {"{$M65536}", "Unsupported directive"},
      {"{$Z+}", "Unsupported directive"},
      {"{$R}", "Unsupported directive"},
      {"{$B 1}", "Unsupported directive"},
      {"{$M 16384,0}", "Compiler directive requires integer constant"},
      {"{$M 16384,0,x}", "Compiler directive requires integer constant"},
      {"{$C}", "Unsupported directive"},
      {"{$C+,Z}", "Unsupported directive"},
      {"{$M 100,200}", "Compiler directive requires integer constant"},
      {"{$M }", "Compiler directive requires integer constant"},
      {"{$M 99999999999}", "Compiler directive requires integer constant"},
      {"{$O4}", "Compiler directive requires '+/-' or a numeric value"},
      {"{$O}", "Compiler directive requires '+/-' or a numeric value"},
      {"{$}", "compiler directive expected"},
      {"{$ 1}", "compiler directive expected"},
      {"{$C+,}", "compiler directive expected"},
      {"{$DEFINE}", "compiler directive expected"},
      {"{$IFDEF 'x'}", "compiler directive expected"},
      {"{$IFOPT Z+}", "Invalid directive"},
      {"{$IFOPT R}", "Invalid directive"},
      {"{$IFOPT C}", "Invalid directive"},
      {"{$IFOPT M+}", "Invalid directive"},
      {"{$ELSE}", "Error with $ELSE"},
      {"{$ENDIF}", "Error with $ENDIF"},
      {"{$IFDEF X}{$ENDIF}{$ENDIF}", "Error with $ENDIF"},
      {"x\r\n{$IFDEF NOPE}{$IFOPT Z+}{$ENDIF}{$ENDIF}", "Invalid directive"},  // checked while skipping
      {"{$I}", "compiler directive expected"},
  };
  for (const auto& tc : cases) {
    ScanRun r;
    EXPECT_FALSE(r.Scan(tc.source)) << tc.source;
    // Scan also returns false when a run ends normally but printed something, so the exit code is
    // checked on its own.
    EXPECT_EQ(r.exitCode, 75) << tc.source;
    int line = std::string(tc.source).starts_with("x\r\n") ? 2 : 1;
    // Comparing the whole output also shows that the first error ends the scan, with no second
    // message after it.
    EXPECT_EQ(r.out, "\nTEST.PAS (Line: " + std::to_string(line) + ") - Error: " + tc.message + ".\n") << tc.source;
  }
}

// Symbols are kept once per definition, and $UNDEF takes one away: after two {$DEFINE X} and one
// {$UNDEF X}, X is still defined. {$DEFINE A,B} defines A but not B. A second $ELSE flips the
// state again, so "{$IFDEF KVR} a {$ELSE} b {$ELSE} c {$ENDIF}" reads a, discards b and reads c.
TEST(Directives, ConditionalCompilation) {
  struct Case {
    const char* source;
    // Expected result of ScanRun::Codes(). 81 is the token code these rows expect for a name, so
    // "81:a 81:c" means that a and c were read and whatever stood between them was discarded.
    const char* codes;
  } cases[] = {
      {"{$IFDEF KVR} a {$ELSE} b {$ENDIF} c", "81:a 81:c"},
      {"{$IFDEF kvr} a {$ENDIF}", "81:a"},
      {"{$IFDEF KvrV050} a {$ENDIF}", "81:a"},
      {"{$IFNDEF KVR} a {$ELSE} b {$ENDIF} c", "81:b 81:c"},
      {"{$IFDEF X} a {$ENDIF} {$DEFINE x} {$IFDEF X} b {$ENDIF}", "81:b"},
      {"{$DEFINE A,B} {$IFDEF B} b {$ENDIF} {$IFDEF A} a {$ENDIF}", "81:a"},
      {"{$DEFINE X}{$DEFINE X}{$UNDEF X}{$IFDEF X} x {$ENDIF}", "81:x"},
      {"{$DEFINE X}{$UNDEF x}{$IFDEF X} x {$ELSE} y {$ENDIF}", "81:y"},
      {"{$UNDEF NOTHING} z", "81:z"},
      // Nesting: ELSE and ENDIF of an inner block inside discarded text.
      {"{$IFDEF NO} a {$IFDEF KVR} b {$ELSE} c {$ENDIF} d {$ELSE} e {$ENDIF} f", "81:e 81:f"},
      {"{$IFDEF KVR} a {$IFDEF NO} b {$ELSE} c {$ENDIF} d {$ELSE} e {$ENDIF} f", "81:a 81:c 81:d 81:f"},
      {"{$IFDEF NO} {$IFDEF NO2} a {$ELSE} b {$ENDIF} {$ELSE} c {$ENDIF}", "81:c"},
      {"{$IFDEF KVR} a {$ELSE} b {$ELSE} c {$ENDIF}", "81:a 81:c"},
      // Directives other than the conditionals do nothing in discarded text.
      {"{$IFDEF NO} {$DEFINE Y} {$Q+} {$C+} {$ENDIF} {$IFDEF Y} y {$ENDIF} z", "81:z"},
      // Comment brackets inside discarded strings and comments are no directives.
      {"{$IFDEF NO} ' {$ENDIF} ' {$ENDIF} z", "81:z"},
      {"{$IFDEF NO} x := '{'; {$ENDIF} z", "81:z"},
      {"{$IFDEF NO} 'open\r\n{$ENDIF} z", "81:z"},
      {"{$IFDEF NO} // {$ENDIF}\r\n{$ENDIF} z", "81:z"},
      {"{$IFDEF NO} (* {$ENDIF} *) {$ENDIF} z", "81:z"},
      {"{$IFOPT C-} a {$ENDIF} {$IFOPT C+} b {$ENDIF} {$IFOPT AC+} c {$ENDIF}", "81:a 81:c"},
      {"{$C+}{$IFOPT C+} a {$ELSE} b {$ENDIF}", "81:a"},
      {"{$IFOPT R+} a {$ELSE} b {$ENDIF} {$R+}{$IFOPT R+} c {$ENDIF} {$IFOPT B-} d {$ENDIF}", "81:b 81:c 81:d"},
      {"{$IFOPT N+} a {$ENDIF} {$IFOPT S-} b {$ENDIF} {$B+,Q+} {$IFOPT B+} c {$ENDIF} {$IFOPT q-} d {$ENDIF}",
       "81:a 81:c"},
      // A condition that was true may stay open at the end of the file.
      {"{$IFDEF KVR} a", "81:a"},
  };
  for (const auto& tc : cases) {
    ScanRun r;
    EXPECT_TRUE(r.Scan(tc.source)) << tc.source << "\n" << r.out;
    EXPECT_EQ(r.Codes(), tc.codes) << tc.source;
  }
}

TEST(Directives, MissingEndifNamesTheLastLine) {
  const struct {
    const char* src;
    int line;
  } cases[] = {{"{$IFDEF NO} a", 1}, {"{$IFNDEF KVR} 'x", 1}, {"{$IFDEF NO} { comment", 1},
               {"a\r\n{$IFDEF NO}\r\n b\r\n", 3}, {"a\n{$IFDEF NO}\n\n b", 4}};
  for (const auto& k : cases) {
    ScanRun r;
    EXPECT_FALSE(r.Scan(k.src));
    EXPECT_EQ(r.exitCode, 75);
    EXPECT_EQ(r.out, "\nTEST.PAS (Line: " + std::to_string(k.line) + ") - Error: $ENDIF directive missing.\n")
        << k.src;
  }
}

TEST(Directives, TargetSymbolAndInit) {
  ScanRun r;
  // Defined before the scan starts, so StartScanner must leave the symbols alone; otherwise the
  // name would be gone by the first $IFDEF.
  DefineConditionalSymbol(r.c, "Win32");
  EXPECT_TRUE(IsConditionalSymbol(r.c, "WIN32"));
  EXPECT_TRUE(r.Scan("{$IFDEF win32} t {$ENDIF}"));
  EXPECT_EQ(r.Codes(), "81:t");
  InitConditionalSymbols(r.c);
  EXPECT_FALSE(IsConditionalSymbol(r.c, "WIN32"));
  EXPECT_TRUE(IsConditionalSymbol(r.c, "KVR"));
  EXPECT_TRUE(IsConditionalSymbol(r.c, "KVRV050"));
  // Walks the list itself, since IsConditionalSymbol can't tell whether an entry is there twice or
  // an extra one is left. The ASSERT also guards the two dereferences below it.
  const StringNode* n = r.c.Scanner.Cond->ConditionalSymbols.First();
  ASSERT_TRUE(n && n->Next && !n->Next->Next);
  EXPECT_EQ(n->Text, "KVR");
  EXPECT_EQ(n->Next->Text, "KVRV050");
}

// The driver saves the scanner state around the compilation of a unit; the
// conditional symbols and the IFDEF state belong to the whole run.
TEST(Directives, ConditionalStateSurvivesSavingTheScannerState) {
  ScanRun r;
  // Leaves {$IFDEF KVR} open on purpose, so that the next scan has a depth of 1 to inherit.
  ASSERT_TRUE(r.Scan("{$DEFINE OUTER} {$IFDEF KVR} a"));
  ScannerState saved = std::move(r.c.Scanner);
  // The moved-from state can't be relied on, so a new one is assigned before scanning again. That
  // assignment must not clear the symbols or the depth, or OUTER would be unknown and INNER never
  // defined.
  r.c.Scanner = ScannerState();
  ASSERT_TRUE(r.Scan("{$IFDEF OUTER} {$DEFINE INNER} {$ENDIF}"));
  EXPECT_EQ(r.c.Scanner.Cond->IfDepth, 1);  // the outer IFDEF is still open
  // The saved state dates from before INNER was defined. Restoring it must not bring back the
  // older set of symbols.
  r.c.Scanner = std::move(saved);
  EXPECT_TRUE(IsConditionalSymbol(r.c, "INNER"));
  // std::swap goes through a temporary, so this covers move construction as well as assignment.
  // The second swap puts the restored state back in place.
  std::swap(saved, r.c.Scanner);
  std::swap(saved, r.c.Scanner);
  EXPECT_TRUE(IsConditionalSymbol(r.c, "INNER"));
  EXPECT_TRUE(IsConditionalSymbol(r.c, "OUTER"));
}

// ---- Include files ---------------------------------------------------------

class IncludeFiles : public ::testing::Test {
 protected:
  std::filesystem::path dir;
  void SetUp() override {
    // Process id and test name keep tests that run in parallel processes out of each other's
    // files.
    dir = std::filesystem::temp_directory_path() /
          ("kvr_inc_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    // With an error code, remove_all reports a failed clean-up there instead of throwing out of
    // TearDown.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  void Write(const std::string& name, const std::string& text) {
    // Binary mode keeps "\r\n" from being translated. The temporary stream closes at the end of
    // the statement, so the text is written out before a scan opens the file.
    std::ofstream(dir / name, std::ios::binary) << text;
  }
  std::string Path(const std::string& name) { return (dir / name).string(); }
};

TEST_F(IncludeFiles, TextIsReadInPlaceOfTheDirective) {
  // The directives below spell both names in another case, and "DEFS" has no extension, so ".PAS"
  // must be added to find this file.
  Write("defs.pas", "b c\r\n{$DEFINE FROMINC} d");
  Write("more.inc", "m");
  ScanRun r;
  EXPECT_TRUE(r.Scan("a {$I " + Path("DEFS") + "} e\r\nf {$I " + Path("More.Inc") +
                     "} {$IFDEF FROMINC} g {$ENDIF}")) << r.out;
  EXPECT_EQ(r.Codes(), "81:a 81:b 81:c 81:d 81:e 81:f 81:m 81:g");
  std::vector<int32_t> lines;
  for (const auto& t : r.tokens) lines.push_back(t.Line);
  EXPECT_EQ(lines, (std::vector<int32_t>{1, 1, 1, 2, 1, 2, 1, 2}));
  EXPECT_TRUE(r.c.Scanner.IncludeStack.empty());
}

TEST_F(IncludeFiles, ErrorsNameTheIncludedFileAndItsLine) {
  Write("bad.pas", "x\r\ny 'open\r\n");
  ScanRun r;
  EXPECT_FALSE(r.Scan("a\r\n{$I " + Path("bad") + "}"));
  EXPECT_EQ(r.exitCode, 75);
  EXPECT_EQ(r.out, "\n" + UpperCase(Path("bad")) + ".PAS (Line: 2) - Error: String exceeds line.\n");
  // Back in the including file, errors name it again, at its own lines.
  Write("ok.pas", "x\r\ny\r\n");
  ScanRun s;
  ASSERT_EQ(s.Start("a\r\n{$I " + Path("ok") + "} b c d\r\ne"), 0) << s.out;
  std::string seen;
  EXPECT_EQ(s.Run([&] {
    while (s.c.Scanner.TokenText != "c") NextToken(s.c);
    // By now the included file has ended and c is the current token, so asking for a semicolon
    // forces an error in the outer file.
    Expect(s.c, TokSemicolon);
  }), 75);
  EXPECT_EQ(s.out, "\nTEST.PAS (Line: 2) - Error: ; expected.\n");
}

TEST_F(IncludeFiles, MissingFileAndTooDeepNesting) {
  ScanRun r;
  EXPECT_FALSE(r.Scan("a\r\n{$I " + Path("nothere") + "}\r\nb"));
  EXPECT_EQ(r.exitCode, 75);
  EXPECT_EQ(r.out, "\nTEST.PAS (Line: 2) - Error: " + UpperCase(Path("nothere")) + ".PAS not found.\n");

  // The file includes itself and yields one x per level. The first 16 levels open and give 16
  // tokens; the directive in the sixteenth exceeds MaxIncludeDepth and stops the scan.
  Write("self.pas", "x {$I " + Path("self") + "}");
  ScanRun s;
  EXPECT_FALSE(s.Scan("{$I " + Path("self") + "}"));
  EXPECT_EQ(s.exitCode, 75);
  EXPECT_NE(s.out.find("Include files nested too deeply"), std::string::npos) << s.out;
  EXPECT_EQ(s.tokens.size(), 16u);

  // Skipped include directives are not opened.
  ScanRun t;
  EXPECT_TRUE(t.Scan("{$IFDEF NO}{$I " + Path("nothere") + "}{$ENDIF} z"));
  EXPECT_EQ(t.Codes(), "81:z");
}

TEST_F(IncludeFiles, FoundBesideTheIncludingFile) {
  Write("main.pas", "a {$I part} c");
  Write("PART.PAS", "b");
  ScanRun r;
  // Uses a real file instead of OpenStringSource, because "part" has no directory and must be
  // found through the location of main.pas. Run only returns the exit code, so it is stored by
  // hand.
  r.exitCode = r.Run([&] {
    r.c.Scanner.SourceFile = std::make_unique<TextFile>();
    ASSERT_TRUE(r.c.Scanner.SourceFile->OpenRead(Path("main.pas"), UpperCase(Path("main.pas"))));
    StartScanner(r.c);
    r.Collect(100);
  });
  EXPECT_EQ(r.exitCode, 0) << r.out;
  EXPECT_EQ(r.Codes(), "81:a 81:b 81:c");
}

TEST_F(IncludeFiles, ProgressFollowsTheOuterFileOnly) {
  Write("big.pas", std::string(1000, ' ') + "b");
  std::string main = "a {$I " + Path("big") + "} ";
  // Pads the text to exactly 300 bytes, the last being c. The path must be short enough to leave
  // room, as the subtraction is unsigned and would wrap.
  main += std::string(300 - main.size() - 1, ' ') + "c";
  ScanRun r;
  StartProgress(r.c, "M.PAS", static_cast<int64_t>(main.size()));  // Step 4
  // The result is ignored because progress output alone makes Scan return false; the exit code is
  // checked instead.
  r.Scan(main);
  EXPECT_EQ(r.exitCode, 0);
  // 300 bytes at 4 per step give 75 updates. The 1001 bytes of big.pas would add about 250 more if
  // they counted.
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\r'), 75);
  EXPECT_TRUE(r.out.ends_with("M.PAS  75%\r"));
}

TEST_F(IncludeFiles, EndOfIncludedFileInsideCommentOrSkippedText) {
  Write("open.pas", "b { never closed");
  Write("cond.pas", "{$IFDEF NO} x");
  ScanRun r;
  // The end of open.pas closes its comment, so c is read again. The $IFDEF in cond.pas stays open
  // past the end of its file and discards d until the outer $ENDIF.
  EXPECT_TRUE(r.Scan("a {$I " + Path("open") + "} c {$I " + Path("cond") + "} d {$ENDIF} e")) << r.out;
  EXPECT_EQ(r.Codes(), "81:a 81:b 81:c 81:e");
}

}  // namespace
