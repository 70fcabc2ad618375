// Whole runs of the compiler: a program compiles to the same output whether
// the unit it uses is compiled in the same run or loaded from its unit file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "context/compiler.h"
#include "driver/driver.h"
#include "driver/testdir.h"
#include "host/host.h"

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


// A damaged unit file never gives a wrong program nor a run-time fault: with
// its source beside it the unit is compiled again and the program comes out
// as from the intact file; without the source the run stops naming the file.
// Every length of a cut file and a change of every single byte are tried.
TEST(UnitRun, DamagedUnitFilesAreCompiledAgainOrNamed) {
  BuiltInstallation inst;
  ASSERT_TRUE(inst.Ok) << "the build has no KVR.INI, system.pas or targets/nasm.def";
  const std::string unitSource =
      "unit Parts;\ninterface\n"
      "type Kind = (Bolt, Nut, Gear);\n"
      "  PPart = ^Part;\n"
      "  Part = record kind: Kind; size: integer; name: string[12]; next: PPart end;\n"
      "  TCounter = object n: integer; procedure Add(k: integer); virtual; end;\n"
      "const Limit = 1234; Label1 = 'parts'; Scale = 0.5;\n"
      "var stock: array[Kind] of integer; total: integer;\n"
      "function Weight(const p: Part): integer;\n"
      "function Twice(x: integer): integer;\n"
      "implementation\n"
      "function Twice(x: integer): integer; inline;\nasm\n  mov eax, [esp + 4]\n  add eax, eax\nend;\n"
      "procedure TCounter.Add(k: integer); begin n := n + k end;\n"
      "function Weight(const p: Part): integer; begin Weight := p.size * Ord(p.kind) + Limit end;\n"
      "begin total := 0 end.\n";
  inst.Dir.Write("work/PARTS.PAS", unitSource);
  inst.Dir.Write("work/P.PAS",
                 "program P;\nuses Parts;\n"
                 "var q: Part; c: TCounter; i: integer;\n"
                 "begin\n"
                 "  q.kind := Gear; q.size := 3; q.name := Label1; q.next := nil;\n"
                 "  stock[Nut] := Weight(q); i := Twice(Limit); c.n := 0; c.Add(i);\n"
                 "  writeln(stock[Nut], ' ', q.name, ' ', Scale:3:1, ' ', c.n, ' ', total)\n"
                 "end.\n");
  inst.Age("inst/system.pas");
  inst.Age("work/PARTS.PAS");
  std::string out;
  ASSERT_EQ(RunKvr({"-Cs"}, out), 0) << out;
  ASSERT_EQ(RunKvr({"P"}, out), 0) << out;
  const std::string program = inst.Dir.Read("work/P.ASM");
  const std::string intact = inst.Dir.Read("work/PARTS.KVR");
  ASSERT_GT(intact.size(), 100u);

  // Each damaged file is tried without the source (the run stops with the
  // message, or, where the damage cannot matter, compiles the same program)
  // and, for a sample, with it (the unit is compiled again).
  // A changed signature or format version is named as such.
  const std::string damaged = "PARTS.KVR is damaged", notAUnit = "incorrect unit version (PARTS.KVR)";
  auto tryFile = [&](const std::string& file, bool withSource, const std::string& what) {
    SCOPED_TRACE(what + (withSource ? ", with the source" : ", without the source"));
    inst.Dir.Write("work/PARTS.KVR", file);
    std::error_code ec;
    fs::remove(fs::path(inst.Dir.Path) / "work/P.ASM", ec);
    if (withSource) {
      inst.Dir.Write("work/PARTS.PAS", unitSource);
      inst.Age("work/PARTS.PAS");
    } else {
      fs::remove(fs::path(inst.Dir.Path) / "work/PARTS.PAS", ec);
    }
    const int code = RunKvr({"P"}, out);
    if (code == 0) {
      EXPECT_EQ(inst.Dir.Read("work/P.ASM"), program) << out;
    } else {
      EXPECT_FALSE(withSource) << out;
      EXPECT_EQ(code, 1) << out;
      EXPECT_TRUE(out.find(damaged) != std::string::npos || out.find(notAUnit) != std::string::npos) << out;
    }
    return code;
  };
  int stopped = 0;
  for (size_t n = 0; n < intact.size(); ++n) {
    stopped += tryFile(intact.substr(0, n), false, "cut at " + std::to_string(n)) != 0;
    if (n % 97 == 0) tryFile(intact.substr(0, n), true, "cut at " + std::to_string(n));
  }
  EXPECT_EQ(stopped, static_cast<int>(intact.size()));
  for (size_t n = 0; n < intact.size(); ++n) {
    std::string file = intact;
    file[n] = static_cast<char>(file[n] ^ (1 << (n % 8)));
    tryFile(file, false, "byte " + std::to_string(n) + " changed");
    if (n % 89 == 0) tryFile(file, true, "byte " + std::to_string(n) + " changed");
  }
  // A file without a checksum (written before there was one) still loads,
  // and when cut it is compiled again too.
  std::string unchecked = intact;
  unchecked[16] = 0;
  EXPECT_EQ(tryFile(unchecked, false, "no checksum"), 0);
  EXPECT_EQ(tryFile(unchecked.substr(0, unchecked.size() - 3), true, "no checksum, cut"), 0);
  EXPECT_EQ(tryFile(unchecked.substr(0, unchecked.size() / 2), false, "no checksum, cut"), 1);

  // A damaged system unit file is compiled again from the system unit's source.
  const std::string system = inst.Dir.Read("inst/SYSTEM.KVR");
  inst.Dir.Write("inst/SYSTEM.KVR", system.substr(0, system.size() / 3));
  inst.Age("inst/system.pas");
  // (Compiled in the same run, it numbers the program's constants on.)
  inst.Dir.Write("work/PARTS.KVR", intact);
  EXPECT_EQ(RunKvr({"P"}, out), 0) << out;
  EXPECT_NE(out.find("SYSTEM.PAS  100%"), std::string::npos) << out;
  EXPECT_EQ(inst.Dir.Read("inst/SYSTEM.KVR"), system);
}

}  // namespace
