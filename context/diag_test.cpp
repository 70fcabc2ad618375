/*
 * Compares the exact bytes of each message form and the exit code that goes with it. Captured
 * sends the console into a string, and ExitOf runs a body under RunWithHandler, so a thrown stop
 * or fault comes back as a number, as it would at the top level.
 */
#include "context/diag.h"

#include <gtest/gtest.h>

#include "common/stop.h"
#include "context/compiler.h"

namespace {

struct Captured {
  Compiler c;
  std::string out;
  Captured() { c.Out.CaptureTo(&out); }
};

int ExitOf(Compiler& c, void (*body)(Compiler&)) {
  return RunWithHandler(c, [&] { body(c); });
}

}  // namespace

TEST(Diagnostics, ErrorFormNamesFileAndLineAndEndsWithFullStop) {
  Captured t;
  t.c.Scanner.SourceFile = std::make_unique<TextFile>();
  // The open fails, but the name is kept, and the name is all the message needs.
  t.c.Scanner.SourceFile->OpenRead("/nonexistent", "HELLO.PAS");
  // Error names the line where the current token starts, not the line the
  // scanner has reached behind it.
  t.c.Scanner.TokenLine = 12;
  t.c.Scanner.LineNumber = 13;
  EXPECT_EQ(ExitOf(t.c, [](Compiler& c) { Error(c, "Syntax error"); }), 75);
  EXPECT_EQ(t.out, "\nHELLO.PAS (Line: 12) - Error: Syntax error.\n");
  // An explicit position names its own file, whatever source is open.
  t.out.clear();
  EXPECT_EQ(ExitOf(t.c, [](Compiler& c) { ReportErrorAt(c, {"KVR.INI", 4}, "String exceeds line"); }), 75);
  EXPECT_EQ(t.out, "\nKVR.INI (Line: 4) - Error: String exceeds line.\n");
}

TEST(Diagnostics, FatalFormUsesByte254AndExitCodeOne) {
  Captured t;
  EXPECT_EQ(ExitOf(t.c, [](Compiler& c) { Fatal(c, "KVR.INI not found"); }), 1);
  EXPECT_EQ(t.out, "\n\xFE Error: KVR.INI not found\n");
}

TEST(Diagnostics, HintsOnlyWithSwitch) {
  Captured t;
  // Hints are off by default, so the first call must print nothing.
  ReportHint(t.c, "variable (X) not used", 3);
  EXPECT_EQ(t.out, "");
  t.c.Switches.Hints = true;
  ReportHint(t.c, "variable (X) not used", 3);
  // No source file is set in this test, so the name in front of the parenthesis is empty.
  EXPECT_EQ(t.out, "\n(Line: 3) - Hint: variable (X) not used.\r\n");
}

TEST(Diagnostics, RuntimeFaultsBecomeOneLineWith255) {
  Captured t;
  t.c.Scanner.LineNumber = 37;
  EXPECT_EQ(ExitOf(t.c, [](Compiler&) { throw RuntimeFault(2); }), 255);
  // The number in parentheses is the scanner's LineNumber, not TokenLine as in ordinary errors.
  EXPECT_EQ(t.out, "\n\xFE Runtime error: #2 File not found (37)\n");
  t.out.clear();
  EXPECT_EQ(ExitOf(t.c, [](Compiler&) { throw std::bad_alloc(); }), 255);
  EXPECT_EQ(t.out, "\n\xFE Runtime error: #203 Heap overflow error (37)\n");
}
