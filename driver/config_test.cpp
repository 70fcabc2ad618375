/*
 * Feeds configuration text to ApplyConfiguration and checks the targets, options, conditional
 * symbols and error messages that come out. Most tests go through Ini, whose constructor does the
 * whole run, so a test only inspects the result afterwards. Two tests work on real files: one
 * walks ReadConfiguration's search order, the other checks DefaultKvrDirectory. The search test
 * changes the environment of the whole process, so it puts KVR and PATH back at its end.
 */
#include "driver/config.h"

#include <gtest/gtest.h>

#include "common/stop.h"

#include "common/stringlist.h"
#include "context/compiler.h"
#include "context/diag.h"
#include "driver/testdir.h"
#include "host/host.h"

namespace {

// Runs one text to its end or its error inside the constructor. The lambda sets returned last, so
// it stays false when an error cuts ApplyConfiguration short, whatever the exit code is.
struct Ini {
  Compiler c;
  std::string out;
  int code = -1;
  bool returned = false;
  explicit Ini(std::string_view text) {
    c.Out.CaptureTo(&out);
    code = RunWithHandler(c, [&] {
      ApplyConfiguration(c, text);
      returned = true;
    });
  }
  const TargetEntry& Sel() const { return c.Driver.SelectedTarget; }
};

// Values that contain spaces are quoted, because an unquoted word ends at the first space.
const char* Example =
    "; targets\r\n"
    "[TARGET DOS32]\r\n"
    "COMMENT = 'DOS 32-bit'\r\n"
    "SYSTEMUNIT = SYSTEM.PAS\r\n"
    "ASSEMBLER = 'ASM32 $NAME'\r\n"
    "LINKER = 'LINK32 $LIST'\r\n"
    "ASMDEF = DOS32.DEF\r\n"
    "[COMPILER]\r\n"
    "TARGET = DOS32\r\n"
    "OPTIONS = '-O3 -Dh'\r\n";

}  // namespace

TEST(Configuration, ExampleFile) {
  Ini r(Example);
  ASSERT_TRUE(r.returned) << r.out;
  EXPECT_EQ(r.out, "");
  ASSERT_EQ(r.c.Driver.Targets.size(), 1u);
  EXPECT_EQ(r.Sel().Name, "DOS32");
  EXPECT_EQ(r.Sel().Comment, "DOS 32-bit");
  EXPECT_EQ(r.Sel().SystemUnit, "SYSTEM.PAS");
  EXPECT_EQ(r.Sel().Assembler, "ASM32 $NAME");
  EXPECT_EQ(r.Sel().Linker, "LINK32 $LIST");
  EXPECT_EQ(r.Sel().AsmDef, "DOS32.DEF");
  EXPECT_EQ(r.Sel().Tool, "");
  ASSERT_EQ(r.c.Driver.ExtraOptions.size(), 1u);
  // A quoted value is one token, so both switches arrive as a single string.
  EXPECT_EQ(r.c.Driver.ExtraOptions[0], "-O3 -Dh");
  EXPECT_TRUE(ContainsString(r.c.Scanner.Cond->ConditionalSymbols, "DOS32"));
}

// The bracket of [Other stuff] ends the target section, and ReadAll passes over the words up to
// the next bracket. The same unknown key inside a target section would stop with "Entry expected".
TEST(Configuration, CaseQuotingAndComments) {
  Ini r(
      "[target Win]\n"
      "comment='It''s [a] = ;test'  ; trailing comment\n"
      "SystemUnit = rtl\\sys.pas\n"
      "tool=\n"
      "asmdef=x.def\n"
      "[Other stuff]\n"
      "whatever = 1\n"
      "[COMPILER]\n"
      "OPTIONS = -Ox\n"
      "options = '-B -Dl'\n"
      "target = win\n");
  ASSERT_TRUE(r.returned) << r.out;
  EXPECT_EQ(r.Sel().Name, "WIN");
  // Inside quotes a doubled quote gives one quote, and brackets, = and ; are plain text. The
  // semicolon after the closing quote does start a comment.
  EXPECT_EQ(r.Sel().Comment, "It's [a] = ;test");
  EXPECT_EQ(r.Sel().SystemUnit, "RTL\\SYS.PAS");
  EXPECT_EQ(r.Sel().Tool, "");  // "=" followed by the next key on the next line
  EXPECT_EQ(r.Sel().AsmDef, "X.DEF");
  // A later OPTIONS entry comes before an earlier one.
  ASSERT_EQ(r.c.Driver.ExtraOptions.size(), 2u);
  EXPECT_EQ(r.c.Driver.ExtraOptions[0], "-B -Dl");
  EXPECT_EQ(r.c.Driver.ExtraOptions[1], "-OX");
  // A quoted target name keeps its case; its conditional symbol is upper case.
  Ini quoted("[TARGET 'Lin32']\n[COMPILER]\nTARGET='Lin32'\n");
  // Target names are compared exactly, so the TARGET entry is quoted as well; unquoted it would be
  // read as LIN32 and match nothing.
  EXPECT_EQ(quoted.Sel().Name, "Lin32");
  EXPECT_TRUE(ContainsString(quoted.c.Scanner.Cond->ConditionalSymbols, "LIN32"));
}

TEST(Configuration, TargetSelection) {
  const char* two = "[TARGET A]\nCOMMENT=a\n[TARGET B]\nCOMMENT=b\n[TARGET C]\nCOMMENT=c\n";
  Ini named(std::string(two) + "[COMPILER]\nTARGET=b\n");
  EXPECT_EQ(named.Sel().Comment, "B");
  Ini unknown(std::string(two) + "[COMPILER]\nTARGET=Z\n");
  // Z matches no name, so the choice stays on its starting value, the last target read so far.
  EXPECT_EQ(unknown.Sel().Name, "C");
  EXPECT_TRUE(ContainsString(unknown.c.Scanner.Cond->ConditionalSymbols, "C"));
  // A [COMPILER] section before the targets finds none: nothing is selected.
  Ini early(std::string("[COMPILER]\nTARGET=A\n") + two);
  ASSERT_TRUE(early.returned) << early.out;
  // SelectedTarget is assigned only while a [COMPILER] section is read, so targets that follow it
  // are stored but not selected.
  EXPECT_EQ(early.Sel().Name, "");
  EXPECT_EQ(early.c.Driver.Targets.size(), 3u);
  // Long values are cut to their fields.
  Ini longer("[TARGET ABCDEFGHIJKLMNOPQRST]\nASMDEF='" + std::string(40, 'x') + "'\nCOMMENT='" +
             std::string(70, 'y') + "'\n[COMPILER]\nTARGET=Q");
  // A to O are the 15 characters a name may have. TARGET=Q matches nothing and falls back to this
  // only target.
  EXPECT_EQ(longer.Sel().Name, "ABCDEFGHIJKLMNO");
  EXPECT_EQ(longer.Sel().AsmDef, std::string(31, 'x'));
  EXPECT_EQ(longer.Sel().Comment, std::string(63, 'y'));
  // Sixteen targets fit.
  std::string sixteen;
  // The limit is tested before a target is added: at the header of T15 the list holds 15, which is
  // still below 16.
  for (int i = 0; i < 16; ++i) sixteen += "[TARGET T" + std::to_string(i) + "]\n";
  Ini full(sixteen + "[COMPILER]\nTARGET=T15\n");
  ASSERT_TRUE(full.returned) << full.out;
  EXPECT_EQ(full.Sel().Name, "T15");
}

TEST(Configuration, MalformedInputsStopWithTheirMessages) {
  struct Case {
    std::string text;
    // The complete captured output, compared exactly. The space after \xFE also ends the hex
    // escape, which would otherwise take in the E of "Error".
    std::string out;
    // ExitFatal for messages that go through Fail, 75 for the unclosed string, which is reported
    // in the form of a source error.
    int code;
  } cases[] = {
      {"[TARGET A\nCOMMENT=x\n", "\n\xFE Error: KVR.INI (2) ]  expected\n", ExitFatal},
      {"[COMPILER\n", "\n\xFE Error: KVR.INI (2) ]  expected\n", ExitFatal},
      // The reader reads one character ahead: the line end after "x" counts.
      {"[TARGET A]\nCOMMENT x\n", "\n\xFE Error: KVR.INI (3) =  expected\n", ExitFatal},
      {"[TARGET A]\r\nCOMMENT x\r\n", "\n\xFE Error: KVR.INI (3) =  expected\n", ExitFatal},
      {"[TARGET A]\nCOMMENT x", "\n\xFE Error: KVR.INI (2) =  expected\n", ExitFatal},
      {"[COMPILER]\nTARGET A\n", "\n\xFE Error: KVR.INI (3) =  expected\n", ExitFatal},
      {"[TARGET A]\nFOO = x\n", "\n\xFE Error: KVR.INI (2) Entry expected\n", ExitFatal},
      {"[TARGET A]\nCOMMENT = two words\n", "\n\xFE Error: KVR.INI (3) Entry expected\n", ExitFatal},
      // Tokens that cannot start an entry are never passed over in a target section.
      {"[TARGET A]\n= x\n", "\n\xFE Error: KVR.INI (2) Entry expected\n", ExitFatal},
      {"[TARGET A]\n]\n", "\n\xFE Error: KVR.INI (3) Entry expected\n", ExitFatal},
      {"[TARGET A]\nOPTIONS = x\n", "\n\xFE Error: KVR.INI (2) Entry expected\n", ExitFatal},
      {"[TARGET A]\nTARGET = x\n", "\n\xFE Error: KVR.INI (2) Entry expected\n", ExitFatal},
      {"[TARGET A]\nDEFINE\n", "\n\xFE Error: KVR.INI (3) Entry expected\n", ExitFatal},
      {"[TARGET A]\nCOMMENT = 'open\nLINKER = x\n", "\nKVR.INI (Line: 3) - Error: String exceeds line.\n", 75},
      {"[TARGET A]\nCOMMENT = 'open", "\nKVR.INI (Line: 2) - Error: String exceeds line.\n", 75},
      {"[TARGET A]\r\nCOMMENT = 'open\r\n", "\nKVR.INI (Line: 3) - Error: String exceeds line.\n", 75},
  };
  for (auto& k : cases) {
    Ini r(k.text);
    EXPECT_FALSE(r.returned) << k.text;
    EXPECT_EQ(r.code, k.code) << k.text;
    EXPECT_EQ(r.out, k.out) << k.text;
  }
  std::string seventeen;
  for (int i = 0; i < 17; ++i) seventeen += "[TARGET T" + std::to_string(i) + "]\n";
  Ini over(seventeen);
  // The error comes as soon as the name T16 is read, before the line end behind it, so the line is
  // still 17.
  EXPECT_EQ(over.out, "\n\xFE Error: KVR.INI (17) Too many targets\n");
}

TEST(Configuration, OddEndsFinishWithoutLooping) {
  // Each of these must end (no hang); their outcome is either success or a message.
  const char* texts[] = {
      "",
      ";only a comment",
      "[",
      "[TARGET",
      "[TARGET A]",
      "[TARGET A]\nCOMMENT",
      "[TARGET A]\nCOMMENT =",
      "[TARGET A]\nCOMMENT = x",
      "[COMPILER]\nOPTIONS",
      "[COMPILER]\nOPTIONS =",
      "[COMPILER]\nTARGET =",
      "[COMPILER]\nTARGET = X",
      "[COMPILER] junk = x [TARGET B]",
      "]]]===[[[",
      "\t\t\r\r\n\n   ",
      "[DEFINE]\nX = Y\n[TARGET A]\nCOMMENT=\tword\twith\ttabs\n",
      "word\x1a\xff\x01",
  };
  for (const char* t : texts) {
    Ini r(t);
    // Success, a Fatal message or the string error; which of them is left open, since the point is
    // that the reader ends.
    EXPECT_TRUE(r.code == 0 || r.code == ExitFatal || r.code == 75) << t;
  }
  Ini tabs("[TARGET A]\nCOMMENT=\tword\twith\ttabs\n");
  // A tab is skipped before a word but does not end one, so the three words form a single value.
  EXPECT_EQ(tabs.c.Driver.Targets.at(0).Comment, "WORD\tWITH\tTABS");
  Ini last("[TARGET A]\nCOMMENT = x");
  // When X is read the text is already used up. The section's loop also waits for an empty word,
  // so a last token is not lost.
  EXPECT_EQ(last.c.Driver.Targets.at(0).Comment, "X");
}

TEST(Configuration, FileIsFoundInCurrentDirKvrAndBin) {
  TestDir t;
  t.Write("inst/bin/kvr.ini", "[TARGET BIN]\n[COMPILER]\nTARGET=BIN\n");
  // Makes the work directory exist, without a KVR.INI in it yet.
  t.Write("work/x", "");
  t.Enter();
  (void)!::chdir((t.Path + "/work").c_str());
  // Kept for the end of the test, because setenv acts on the whole process and so on later tests
  // too.
  std::string savedKvr = GetEnv("KVR");
  setenv("KVR", (t.Path + "/inst").c_str(), 1);
  {
    Compiler c;
    std::string out;
    c.Out.CaptureTo(&out);
    EXPECT_EQ(RunWithHandler(c, [&] { ReadConfiguration(c); }), 0);
    EXPECT_EQ(c.Driver.SelectedTarget.Name, "BIN") << out;
  }
  // From here each step adds a file in a place searched earlier and expects it to win over those
  // already there, so the order of the steps matters.
  t.Write("inst/KVR.INI", "[TARGET TOP]\n[COMPILER]\nTARGET=TOP\n");
  {
    Compiler c;
    std::string out;
    c.Out.CaptureTo(&out);
    RunWithHandler(c, [&] { ReadConfiguration(c); });
    EXPECT_EQ(c.Driver.SelectedTarget.Name, "TOP") << out;
  }
  t.Write("work/Kvr.Ini", "[TARGET HERE]\n[COMPILER]\nTARGET=HERE\n");
  {
    Compiler c;
    std::string out;
    c.Out.CaptureTo(&out);
    RunWithHandler(c, [&] { ReadConfiguration(c); });
    EXPECT_EQ(c.Driver.SelectedTarget.Name, "HERE") << out;
  }
  // Neither KVR, PATH nor the new current directory now leads to a KVR.INI, so the search comes
  // back empty.
  setenv("KVR", (t.Path + "/nowhere").c_str(), 1);
  std::string savedPath = GetEnv("PATH");
  setenv("PATH", "/nonexistent-dir", 1);
  (void)!::chdir(t.Path.c_str());
  {
    Compiler c;
    std::string out;
    c.Out.CaptureTo(&out);
    EXPECT_EQ(RunWithHandler(c, [&] { ReadConfiguration(c); }), ExitFatal);
    EXPECT_EQ(out, "\n\xFE Error: KVR.INI not found\n");
  }
  setenv("PATH", savedPath.c_str(), 1);
  // KvrDirectory treats an empty KVR like one that is not set, so unsetting it restores the same
  // behaviour.
  if (savedKvr.empty())
    unsetenv("KVR");
  else
    setenv("KVR", savedKvr.c_str(), 1);
}

TEST(Configuration, RandomTextNeverHangsOrCrashes) {
  const char* pieces[] = {"[", "]", "=", ";", "'", "''", "\r\n", "\n", "\r", " ", "\t", "TARGET", "COMPILER",
                          "OPTIONS", "COMMENT", "ASMDEF", "DEFINE", "TOOL", "x", "-O3", "\x1a", "\xff"};
  // A fixed seed gives the same texts on each run, so a failure can be repeated.
  uint32_t seed = 12345;
  // Advances the seed modulo 2^32 and returns its bits 16 to 30; the low bits of such a generator
  // repeat after short periods.
  auto next = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    // 0 to 39 pieces, so the empty text can occur too.
    int n = static_cast<int>(next() % 40);
    for (int i = 0; i < n; ++i) text += pieces[next() % (sizeof pieces / sizeof pieces[0])];
    Ini r(text);
    ASSERT_TRUE(r.code == 0 || r.code == ExitFatal || r.code == 75) << text;
    // The limit on targets must hold even when the run stopped with an error.
    ASSERT_LE(r.c.Driver.Targets.size(), 16u);
  }
}

// Without KVR: a build directory holds KVR.INI beside the compiler, an
// installation in lib/kvr/ beside the compiler's bin/.
TEST(Configuration, DefaultDirectoryIsTheProgramsOrTheInstalledOne) {
  TestDir t;
  const std::string bin = t.Path + "/usr/bin/", lib = t.Path + "/usr/lib/kvr/";
  t.Write("usr/bin/kvr", "");
  EXPECT_EQ(DefaultKvrDirectory(bin), bin);  // neither: the program's own directory
  // An empty file is enough, as only its existence is tested.
  t.Write("usr/lib/kvr/KVR.INI", "");
  EXPECT_EQ(DefaultKvrDirectory(bin), lib);
  t.Write("usr/bin/kvr.ini", "");
  EXPECT_EQ(DefaultKvrDirectory(bin), bin);  // the build directory's layout comes first
  EXPECT_EQ(DefaultKvrDirectory(""), "");
}
