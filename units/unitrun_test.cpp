// Whole runs of the compiler: a program compiles to the same output whether
// the unit it uses is compiled in the same run or loaded from its unit file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "driver/compiler.h"
#include "driver/driver.h"
#include "driver/host.h"
#include "driver/testdir.h"

namespace {

namespace fs = std::filesystem;

// An installation made of the built configuration, NASM definition and system
// unit source, in a directory of its own; the runs happen in work/.
struct BuiltInstallation {
  TestDir Dir;
  std::string SavedKvr = GetEnv("KVR");
  bool Ok = true;

  BuiltInstallation() {
    const fs::path bin = KVR_BINARY_DIR;
    const fs::path inst = fs::path(Dir.Path) / "inst";
    std::error_code ec;
    fs::create_directories(inst / "targets", ec);
    fs::create_directories(fs::path(Dir.Path) / "work", ec);
    for (const char* f : {"KVR.INI", "system.pas", "targets/nasm.def"}) {
      fs::copy_file(bin / f, inst / f, ec);
      if (ec) Ok = false;
    }
    setenv("KVR", inst.c_str(), 1);
    Dir.Enter();
    (void)!::chdir((Dir.Path + "/work").c_str());
  }
  ~BuiltInstallation() {
    if (SavedKvr.empty())
      unsetenv("KVR");
    else
      setenv("KVR", SavedKvr.c_str(), 1);
  }
  void Age(const std::string& rel) const {
    fs::last_write_time(fs::path(Dir.Path) / rel, fs::file_time_type::clock::now() - std::chrono::hours(1));
  }
};

int RunKvr(const std::vector<std::string>& args, std::string& out) {
  Compiler c;
  out.clear();
  c.Out.CaptureTo(&out);
  return KvrMain(c, args, "Tuesday 22-Dec-2026");
}

TEST(UnitRun, ProgramOutputIsTheSameWithALoadedUnit) {
  BuiltInstallation inst;
  ASSERT_TRUE(inst.Ok) << "the build has no KVR.INI, system.pas or targets/nasm.def";
  inst.Dir.Write("work/SHAPES.PAS",
                 "unit Shapes;\ninterface\n"
                 "type Color = (Red, Green, Blue);\n"
                 "  Colors = set of Color;\n"
                 "  PNode = ^Node;\n"
                 "  Node = record key: integer; name: string[20]; next: PNode end;\n"
                 "  Grid = array[1..3, 1..4] of byte;\n"
                 "  Proc = procedure(var a: integer);\n"
                 "const Greeting = 'Hello'; Limit = 10; Ratio = 2.5; Mark = '*';\n"
                 "var count: integer; board: Grid; head: PNode; palette: Colors;\n"
                 "  alias: integer absolute count;\n"
                 "function Twice(x: integer): integer;\n"
                 "procedure Bump(var a: integer);\n"
                 "procedure Show(c: Color);\n"
                 "implementation\n"
                 "function Twice(x: integer): integer; begin Twice := x * 2 end;\n"
                 "procedure Bump(var a: integer); begin a := a + 1 end;\n"
                 "procedure Show(c: Color); begin writeln(Ord(c)) end;\n"
                 "begin count := 5 end.\n");
  inst.Dir.Write("work/P.PAS",
                 "program P;\nuses Shapes;\n"
                 "var n: Node; c: Color; h: Proc; i: integer;\n"
                 "begin\n"
                 "  writeln(Greeting, Mark, Limit, ' ', Ratio:4:1);\n"
                 "  writeln(Twice(count)); alias := 11; writeln(count);\n"
                 "  c := Succ(Red); Show(c); Show(Blue);\n"
                 "  board[2, 3] := 7; writeln(board[2, 3]);\n"
                 "  n.key := 3; n.name := 'node'; n.next := nil; head := @n; writeln(head^.key, head^.name);\n"
                 "  h := Bump; i := 1; h(i); writeln(i)\n"
                 "end.\n");
  inst.Age("inst/system.pas");
  inst.Age("work/SHAPES.PAS");
  std::string out;
  ASSERT_EQ(RunKvr({"-Cs"}, out), 0) << out;
  ASSERT_TRUE(inst.Dir.Has("inst/SYSTEM.KVR")) << out;

  // First run: SHAPES has no unit file yet and is compiled.
  ASSERT_EQ(RunKvr({"P"}, out), 0) << out;
  ASSERT_TRUE(inst.Dir.Has("work/SHAPES.KVR")) << out;
  EXPECT_NE(out.find("SHAPES.PAS  100%"), std::string::npos) << out;
  const std::string asmCompiled = inst.Dir.Read("work/P.ASM"), asiCompiled = inst.Dir.Read("work/P.ASI");
  const std::string unitFile = inst.Dir.Read("work/SHAPES.KVR");

  // Second run: the unit file is newer than the source and is loaded.
  inst.Dir.Write("work/SHAPES.ASM", "not rewritten");
  ASSERT_EQ(RunKvr({"P"}, out), 0) << out;
  EXPECT_EQ(out.find("SHAPES.PAS  100%"), std::string::npos) << out;
  EXPECT_EQ(inst.Dir.Read("work/SHAPES.ASM"), "not rewritten");
  EXPECT_EQ(inst.Dir.Read("work/SHAPES.KVR"), unitFile);
  EXPECT_EQ(inst.Dir.Read("work/P.ASM"), asmCompiled);
  EXPECT_EQ(inst.Dir.Read("work/P.ASI"), asiCompiled);
}

}  // namespace
