/*
 * Checks how the batch file is built from a target's three command templates and the units of the
 * run, and then runs one through the shell. BatchSetup fills in the templates and Unit adds unit
 * records; the tests compare the resulting text line by line, since blanks, order and left-out
 * lines all matter.
 */
#include "driver/batch.h"

#include <gtest/gtest.h>

#include "common/stop.h"

#include "context/compiler.h"
#include "context/diag.h"
#include "driver/testdir.h"
#include "host/host.h"
#include "symbols/symbols.h"

TEST(Batch, ReplacePlaceholder) {
  // Each case gives a template line, the replacement asked for, and the expected result and line.
  // Only the first occurrence counts: in "$NAME1 $NAME" it is followed by a digit, so the second
  // one is not tried and the line stays as it was.
  struct Case {
    const char* line;
    const char* placeholder;
    const char* value;
    bool replaced;
    const char* result;
  } cases[] = {
      {"ASM32 $NAME", "$NAME", "HELLO.ASM", true, "ASM32 HELLO.ASM"},
      {"ASM32 $NAME.ASM", "$NAME", "HELLO.ASM", true, "ASM32 HELLO.ASM.ASM"},
      {"ASM32 $NAME -x", "$NAME", "A", true, "ASM32 A -x"},
      {"ASM32 $NAMEX", "$NAME", "A", false, "ASM32 $NAMEX"},
      {"ASM32 $NAME1 $NAME", "$NAME", "A", false, "ASM32 $NAME1 $NAME"},
      {"ASM32 $name", "$NAME", "A", false, "ASM32 $name"},
      {"$NAME $NAME", "$NAME", "A", true, "A $NAME"},
      {"LINK $LIST", "$LIST", " A.OBJ B.OBJ", true, "LINK  A.OBJ B.OBJ"},
      {"", "$LIST", "A", false, ""},
  };
  for (const auto& k : cases) {
    std::string line = k.line;
    EXPECT_EQ(ReplacePlaceholder(line, k.placeholder, k.value), k.replaced) << k.line;
    EXPECT_EQ(line, k.result) << k.line;
  }
}

namespace {

struct BatchSetup {
  Compiler c;
  BatchSetup(const char* assembler, const char* linker, const char* tool) {
    TargetEntry& t = c.Driver.SelectedTarget;
    t.Name = "DOS32";
    t.Comment = "DOS 32-bit";
    t.Assembler = assembler;
    t.Linker = linker;
    t.Tool = tool;
  }
  // A unit of the run, completed after those added before it.
  void Unit(const char* name, const char* objectBase, bool compiled) {
    // The record and the entry in Order belong together: BatchFileLines walks Order and looks up
    // each name in Records with at(), which throws for a name without a record.
    UnitRecord& r = c.Units.Records[name];
    r.Name = name;
    r.ObjectBase = objectBase;
    r.Compiled = compiled;
    r.InterfaceDone = true;
    c.Units.Order.push_back(name);
  }
};

}  // namespace

TEST(Batch, LinesForMainModuleUnitsAndTool) {
  TestDir t;
  t.Enter();
  // The empty tool template holds no $NAME, so no tool line is expected at the end.
  BatchSetup b("ASM32 $NAME", "LINK32 $LIST", "");
  // The system unit, loaded from its unit file, and a unit compiled in this
  // run: linked in the order in which they were completed.
  b.Unit("SYSTEM", "KVR/SYSTEM", false);
  // Compiled decides what a unit contributes: U gets an assembler line and a place in the link
  // list, SYSTEM above only the place in the link list.
  b.Unit("U", "P/U", true);
  std::string text = BatchFileText(b.c, "P/HELLO.PAS");
  // The second line names the module whose heading was read last.
  size_t first = text.find('\n'), second = text.find('\n', first + 1);
  ASSERT_NE(second, std::string::npos);
  EXPECT_EQ(text.substr(0, first + 1), "@ECHO OFF\n");
  // 28 is the length of the fixed text in front of the module name; the name itself is not
  // compared.
  EXPECT_EQ(text.substr(first + 1, 28), "REM  Batch file to compile: ");
  // The unit's line has two blanks after ASM32 because its name is inserted with a blank in front,
  // while the main module's is not.
  EXPECT_EQ(text.substr(second + 1),
            "REM  Target: DOS 32-bit (DOS32)\n"
            "ASM32 P/HELLO.ASM\n"
            "ASM32  P/U.ASM\n"
            "LINK32 P/HELLO.OBJ KVR/SYSTEM.OBJ P/U.OBJ\n");
  // Written to C.BAT in the current directory.
  WriteBatchFile(b.c, "P/HELLO.PAS");
  EXPECT_EQ(t.Read("C.BAT"), BatchFileText(b.c, "P/HELLO.PAS"));
}

TEST(Batch, OptionalLinesAndHostSpelling) {
  TestDir t;
  t.Write("src/hello.asm", "");
  t.Enter();
  // $NAMEX is no usable placeholder, since an X follows $NAME, and the linker line has no $LIST.
  // Only the tool line can be filled in.
  BatchSetup b("ASM32 $NAMEX", "LINK32", "STRIP $NAME");
  b.Unit("SYSTEM", "SYS", true);
  std::string text = BatchFileText(b.c, "SRC/HELLO.PAS");
  // The main module's assembler line is written even without a replacement;
  // no link line without $LIST; existing files are named as spelled on disk.
  EXPECT_NE(text.find("\nASM32 $NAMEX\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("LINK32"), std::string::npos) << text;
  EXPECT_NE(text.find("\nSTRIP src/HELLO.EXE\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("SYS"), std::string::npos) << text;  // its line has no usable $NAME

  // The blank in the directory name forces single quotes around the whole path.
  BatchSetup spaced("as $NAME", "ld $LIST", "");
  std::string quoted = BatchFileText(spaced.c, "MY DIR/A.PAS");
  EXPECT_NE(quoted.find("\nas 'MY DIR/A.ASM'\n"), std::string::npos) << quoted;
}

TEST(Batch, RunThroughTheShellAndFailureToStart) {
  TestDir t;
  t.Enter();
  // The test changes COMSPEC for the whole process, so the old value is kept and put back at the
  // end.
  std::string savedComspec = GetEnv("COMSPEC");
  unsetenv("COMSPEC");
  // With touch as the assembler, the file it creates proves that the command ran; the empty linker
  // and tool templates add no further lines.
  BatchSetup b("touch $NAME", "", "");
  std::string out;
  b.c.Out.CaptureTo(&out);
  EXPECT_EQ(RunWithHandler(b.c, [&] { RunBatchFile(b.c, "HELLO.PAS"); }), 0);
  EXPECT_TRUE(t.Has("HELLO.ASM"));
  setenv("COMSPEC", "/nonexistent/shell", 1);
  EXPECT_EQ(RunWithHandler(b.c, [&] { RunBatchFile(b.c, "HELLO.PAS"); }), ExitFatal);
  // Both runs write to the same string, so this also shows that the successful first run printed
  // nothing.
  EXPECT_EQ(out, "\n\xFE Error: Executing batchfile, error: 2\n");
  // GetEnv's result is taken as unset when it is empty, so the variable is removed then instead of
  // being set to an empty text.
  if (savedComspec.empty())
    unsetenv("COMSPEC");
  else
    setenv("COMSPEC", savedComspec.c_str(), 1);
}

TEST(Batch, SystemUnitAloneIsAssembledButNotLinked) {
  TestDir t;
  t.Enter();
  BatchSetup b("as $NAME", "ld $LIST", "strip $NAME");
  b.Unit("SYSTEM", "SYSTEM", true);
  // An empty source name means there is no main module: no assembler line is written for one, and
  // the list ends before the link and tool lines although both templates could be filled in.
  std::string text = BatchFileText(b.c, "");
  size_t target = text.find("REM  Target: ");
  ASSERT_NE(target, std::string::npos);
  EXPECT_EQ(text.substr(text.find('\n', target) + 1), "as  SYSTEM.ASM\n");
}
