#include "driver/driver.h"

#include <gtest/gtest.h>

#include "common/stop.h"

#include <chrono>
#include <filesystem>

#include "context/compiler.h"
#include "context/diag.h"
#include "driver/testdir.h"
#include "host/host.h"
#include "scanner/scanner.h"
#include "symbols/symbols.h"
#include "units/unitfile.h"

namespace {

namespace fs = std::filesystem;

// An installation directory (KVR) with KVR.INI, a definition file and,
// optionally, the system unit's source; the test runs in work/.
struct Installation {
  TestDir t;
  std::string savedKvr = GetEnv("KVR");
  explicit Installation(bool withSystemSource = true) {
    t.Write("inst/KVR.INI",
            "[TARGET TEST]\r\nCOMMENT = 'Test target'\r\nSYSTEMUNIT = SYSTEM.PAS\r\n"
            "ASSEMBLER = 'as $NAME'\r\nLINKER = 'ld $LIST'\r\n"
            "ASMDEF = T.DEF\r\n[COMPILER]\r\nTARGET = TEST\r\n");
    AsmDefinition def;
    def.AssemblerName = "Test";
    AsmDefinitionImage image = EncodeAsmDefinition(def);
    t.Write("inst/t.def", std::string(reinterpret_cast<const char*>(image.data()), image.size()));
    if (withSystemSource) t.Write("inst/system.pas", "unit System;\ninterface\nimplementation\nend.\n");
    t.Write("work/.keep", "");
    t.Enter();
    (void)!::chdir((t.Path + "/work").c_str());
    setenv("KVR", (t.Path + "/inst").c_str(), 1);
  }
  ~Installation() {
    if (savedKvr.empty())
      unsetenv("KVR");
    else
      setenv("KVR", savedKvr.c_str(), 1);
  }
};

struct KvrRun {
  Compiler c;
  std::string out;
  int code = -1;
  explicit KvrRun(std::vector<std::string> args) {
    c.Out.CaptureTo(&out);
    code = KvrMain(c, args, "Friday 2-Jul-1999");
  }
  // The output after the first four lines (banner, second line, CPU, Target).
  std::string AfterTarget() const {
    size_t at = out.find("\nTarget: ");
    if (at == std::string::npos) return "(no Target line) " + out;
    size_t end = out.find('\n', at + 1);
    return out.substr(end + 1);
  }
};

void SetAge(const std::string& path, int hoursAgo) {
  auto when = fs::file_time_type::clock::now() - std::chrono::hours(hoursAgo);
  fs::last_write_time(path, when);
}

// Writes NAME.KVR for a unit whose interface holds one variable.
void WriteUnitFile(const std::string& base, const std::string& unitName) {
  Compiler c;
  SymbolList* list = NewSymbolList(c);
  auto unit = NewSymbol();
  unit->Name = "_" + unitName;
  unit->Kind = SymUnit;
  unit->UnitList = list;
  AppendSymbol(*list, std::move(unit));
  auto var = NewSymbol();
  var->Name = "_" + unitName + "VAR";
  var->Kind = SymVariable;
  var->Flags = FlagPublic;
  AppendSymbol(*list, std::move(var));
  SaveUnit(c, base, list);
}

int ScopeDepth(Compiler& c) {
  int n = 0;
  for (ScopeNode* s = c.Symbols.ScopeTop; s; s = s->Outer) ++n;
  return n;
}

// Runs a uses clause from text in a context with a global list.
struct Uses {
  Compiler c;
  std::string out;
  int code = -1;
  explicit Uses(const std::string& text, bool rebuild = false) {
    c.Out.CaptureTo(&out);
    c.Switches.RebuildAll = rebuild;
    code = RunWithHandler(c, [&] {
      c.Symbols.GlobalList = NewSymbolList(c);
      PushScope(c.Symbols, c.Symbols.GlobalList);
      c.Symbols.CurrentList = c.Symbols.GlobalList;
      OpenStringSource(c, "MAIN.PAS", text);
      StartScanner(c);
      ParseUsesClause(c);
    });
  }
};

}  // namespace

TEST(Driver, StartUpLinesComeFirstThenTheUsageText) {
  Installation inst;
  KvrRun r({});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out.rfind("KVR ", 0), 0u) << r.out;
  size_t first = r.out.find('\n');
  EXPECT_EQ(r.out.substr(first - 21, 21), "  [Friday 2-Jul-1999]");
  size_t second = r.out.find('\n', first + 1);
  EXPECT_EQ(r.out.substr(second + 1, 5), "CPU: ");
  EXPECT_EQ(r.AfterTarget().rfind("Usage : KVR <options> <source> [.PAS]\n", 0), 0u) << r.out;
  EXPECT_NE(r.out.find("\nTarget: Test target\n"), std::string::npos);
}

TEST(Driver, StopsBeforeCompiling) {
  Installation inst;
  struct Case {
    std::vector<std::string> args;
    const char* after;
  } cases[] = {
      {{"-Dh"}, "\n\xFE Error: missing filename\n"},
      {{"-Q", "x"}, "\n\xFE Error: Invalid commandline switch\n"},
      {{"x"}, "Compiling...\n\n\xFE Error: SYSTEM.PAS not found\n"},
  };
  fs::remove(inst.t.Path + "/inst/system.pas");
  for (auto& k : cases) {
    KvrRun r(k.args);
    EXPECT_EQ(r.code, ExitFatal);
    EXPECT_EQ(r.AfterTarget(), k.after) << r.out;
  }
  // The system unit's source is required even when its unit file exists.
  inst.t.Write("inst/SYSTEM.KVR", "");
  KvrRun r({"x"});
  EXPECT_EQ(r.AfterTarget(), "Compiling...\n\n\xFE Error: SYSTEM.PAS not found\n");
}

TEST(Driver, MissingConfigurationAndDefinition) {
  Installation inst;
  fs::remove(inst.t.Path + "/inst/t.def");
  KvrRun noDef({"x"});
  EXPECT_EQ(noDef.code, ExitFatal);
  EXPECT_NE(noDef.out.find("\n\n\xFE Error: Assembler definition file (T.DEF) not found\n"), std::string::npos)
      << noDef.out;
  fs::remove(inst.t.Path + "/inst/KVR.INI");
  std::string savedPath = GetEnv("PATH");
  setenv("PATH", "/nonexistent", 1);
  KvrRun noIni({"x"});
  setenv("PATH", savedPath.c_str(), 1);
  EXPECT_EQ(noIni.code, ExitFatal);
  size_t cpu = noIni.out.find("CPU: ");
  ASSERT_NE(cpu, std::string::npos);
  EXPECT_EQ(noIni.out.substr(noIni.out.find('\n', cpu) + 1), "\n\xFE Error: KVR.INI not found\n");
}

TEST(Driver, SystemUnitWithoutUnitFileIsCompiledFromSource) {
  Installation inst;
  KvrRun r({"-Cs"});
  // CompileFile has created the system unit's output files next to its source.
  EXPECT_TRUE(inst.t.Has("inst/SYSTEM.ASM")) << r.out;
  EXPECT_TRUE(inst.t.Has("inst/SYSTEM.ASI")) << r.out;
  EXPECT_TRUE(r.c.Switches.CompileSystemUnit);
  EXPECT_EQ(r.c.Switches.OptimizeLevel, 0);
  EXPECT_NE(r.out.find("Compiling...\n"), std::string::npos);
}

TEST(Driver, SourceIsNewerComparesStamps) {
  TestDir t;
  t.Write("a.pas", "");
  t.Write("a.kvr", "");
  t.Write("b.pas", "");
  t.Write("b.kvr", "");
  SetAge(t.Path + "/a.pas", 5);
  SetAge(t.Path + "/a.kvr", 1);
  SetAge(t.Path + "/b.pas", 1);
  SetAge(t.Path + "/b.kvr", 5);
  std::string p = t.Path + "/";
  EXPECT_FALSE(SourceIsNewer(p + "A.PAS", p + "A.KVR"));
  EXPECT_TRUE(SourceIsNewer(p + "B.PAS", p + "B.KVR"));
  SetAge(t.Path + "/b.kvr", 1);
  fs::last_write_time(t.Path + "/b.kvr", fs::last_write_time(t.Path + "/b.pas"));
  EXPECT_TRUE(SourceIsNewer(p + "B.PAS", p + "B.KVR"));  // equal stamps count as newer
  EXPECT_FALSE(SourceIsNewer(p + "C.PAS", p + "A.KVR"));  // a missing source is older
  EXPECT_TRUE(SourceIsNewer(p + "A.PAS", p + "C.KVR"));   // ... and a missing unit file too
}

TEST(Driver, CompileFileNamesAndOutputFiles) {
  TestDir t;
  t.Write("sub/hello.pas", "program hello;\nbegin\nend.\n");
  t.Write("sub/prog.txt", "program prog;\nbegin\nend.\n");
  t.Enter();
  struct Case {
    const char* name;
    const char* full;
    const char* asmFile;
  } cases[] = {
      {"sub/hello", "SUB/HELLO.PAS", "sub/HELLO.ASM"},
      {"Sub\\Prog.txt", "SUB\\PROG.TXT", "sub/PROG.ASM"},
  };
  for (auto& k : cases) {
    Compiler c;
    std::string out;
    c.Out.CaptureTo(&out);
    std::string name = k.name;
    RunWithHandler(c, [&] { CompileFile(c, name); });
    EXPECT_EQ(name, k.full);
    EXPECT_TRUE(t.Has(k.asmFile)) << k.name << out;
  }
  EXPECT_TRUE(t.Has("sub/HELLO.ASI"));
  Compiler c;
  std::string out;
  c.Out.CaptureTo(&out);
  std::string missing = "nothing";
  EXPECT_EQ(RunWithHandler(c, [&] { CompileFile(c, missing); }), ExitFatal);
  EXPECT_EQ(out, "\n\xFE Error: NOTHING.PAS not found\n");
  EXPECT_FALSE(t.Has("NOTHING.ASM"));
}

TEST(Driver, UsesClauseLoadsUnitFiles) {
  Installation inst;
  WriteUnitFile(inst.t.Path + "/work/ALPHA", "ALPHA");
  fs::create_directories(inst.t.Path + "/inst/rtl");
  WriteUnitFile(inst.t.Path + "/inst/rtl/BETA", "BETA");
  Uses u("uses Alpha, beta, ALPHA; next");
  ASSERT_EQ(u.code, 0) << u.out;
  EXPECT_EQ(u.out, "");
  SymbolEntry* alpha = Lookup(u.c.Symbols, "_ALPHA");
  SymbolEntry* beta = Lookup(u.c.Symbols, "_BETA");
  ASSERT_TRUE(alpha && beta);
  EXPECT_EQ(alpha->UnitState, 1);
  EXPECT_EQ(alpha->AsmName, "");  // no source was found
  EXPECT_NE(Lookup(u.c.Symbols, "_BETAVAR"), nullptr);
  // Each unit's list was pushed once, over the global list.
  EXPECT_EQ(ScopeDepth(u.c), 3);
  EXPECT_EQ(u.c.Scanner.CurrentToken, TokIdent);
  EXPECT_EQ(u.c.Scanner.TokenTextUpper, "NEXT");
}

TEST(Driver, UsesClauseDecidesBetweenSourceAndUnitFile) {
  Installation inst;
  std::string w = inst.t.Path + "/work/";
  WriteUnitFile(w + "OLDSRC", "OLDSRC");
  inst.t.Write("work/oldsrc.pas", "unit OldSrc; interface implementation end.\n");
  SetAge(w + "oldsrc.pas", 5);
  {
    Uses u("uses OldSrc;");
    ASSERT_EQ(u.code, 0) << u.out;
    SymbolEntry* unit = Lookup(u.c.Symbols, "_OLDSRC");
    ASSERT_TRUE(unit);
    EXPECT_EQ(unit->UnitState, 1);
    EXPECT_EQ(unit->AsmName, ".\\OLDSRC.PAS");
    EXPECT_FALSE(inst.t.Has("work/OLDSRC.ASM"));
  }
  // With -B the source is compiled even though its unit file is newer.
  {
    Uses u("uses OldSrc;", true);
    EXPECT_TRUE(inst.t.Has("work/OLDSRC.ASM")) << u.out;
  }
  fs::remove(w + "OLDSRC.ASM");
  // A source newer than its unit file is compiled.
  WriteUnitFile(w + "NEWSRC", "NEWSRC");
  inst.t.Write("work/newsrc.pas", "unit NewSrc; interface implementation end.\n");
  SetAge(w + "NEWSRC.KVR", 5);
  {
    Uses u("uses NewSrc;");
    EXPECT_TRUE(inst.t.Has("work/NEWSRC.ASM")) << u.out;
  }
}

TEST(Driver, UsesClauseFailures) {
  Installation inst;
  WriteUnitFile(inst.t.Path + "/work/ONLYKVR", "ONLYKVR");
  struct Case {
    const char* text;
    bool rebuild;
    const char* out;
  } cases[] = {
      // Named at the line of the unit's name.
      {"uses Nowhere;", false, "\nMAIN.PAS (Line: 1) - Error: NOWHERE.KVR not found.\n"},
      {"uses\n\n  OnlyKvr\n\n  ;", true, "\nMAIN.PAS (Line: 3) - Error: ONLYKVR.PAS not found.\n"},
  };
  for (auto& k : cases) {
    Uses u(k.text, k.rebuild);
    EXPECT_EQ(u.code, 75) << k.text;
    EXPECT_EQ(u.out, k.out) << k.text;
  }
  Uses noSemicolon("uses OnlyKvr next");
  EXPECT_EQ(noSemicolon.code, 75);
  EXPECT_EQ(noSemicolon.out.rfind("\nMAIN.PAS (Line: 1) - Error: ", 0), 0u) << noSemicolon.out;
}

TEST(Driver, NestedCompileRestoresTheOuterFile) {
  Installation inst;
  inst.t.Write("work/inner.pas", "unit Inner;\ninterface\nconst X = 1;\nimplementation\nend.\n");
  Uses u("uses Inner;\n\n  next");
  ASSERT_EQ(u.code, 0) << u.out;
  EXPECT_NE(u.out.find(".\\INNER.PAS  100%\n"), std::string::npos) << u.out;
  EXPECT_TRUE(inst.t.Has("work/INNER.ASM"));
  EXPECT_TRUE(inst.t.Has("work/INNER.ASI"));
  // The outer file reads on where it was.
  EXPECT_EQ(u.c.Scanner.SourceFile->Name(), "MAIN.PAS");
  EXPECT_EQ(u.c.Scanner.CurrentToken, TokIdent);
  EXPECT_EQ(u.c.Scanner.TokenTextUpper, "NEXT");
  EXPECT_EQ(u.c.Scanner.LineNumber, 3);
  SymbolEntry* unit = Lookup(u.c.Symbols, "_INNER");
  ASSERT_TRUE(unit);
  EXPECT_EQ(unit->UnitState, 0);
  EXPECT_EQ(unit->AsmName, ".\\INNER.PAS");
  EXPECT_NE(Lookup(u.c.Symbols, "_X"), nullptr);
}

TEST(Driver, UnitCompiledFromSourceIsLoadedNextTime) {
  Installation inst;
  inst.t.Write("work/inner.pas", "unit Inner;\ninterface\nconst X = 1;\nimplementation\nend.\n");
  Uses u("uses Inner;");
  ASSERT_EQ(u.code, 0) << u.out;
  ASSERT_TRUE(inst.t.Has("work/INNER.KVR"));
  // The next run loads the unit file that this one wrote.
  SetAge(inst.t.Path + "/work/inner.pas", 5);
  Uses again("uses Inner;");
  ASSERT_EQ(again.code, 0) << again.out;
  EXPECT_EQ(again.out, "");
  EXPECT_EQ(Lookup(again.c.Symbols, "_INNER")->UnitState, 1);
}

TEST(Driver, OutputFilesGoByTheirHostPath) {
  TestDir t;
  t.Write("sub/x.pas", "");
  t.Enter();
  Compiler c;
  std::string out;
  c.Out.CaptureTo(&out);
  std::unique_ptr<TextFile> asi, src;
  EXPECT_EQ(RunWithHandler(c, [&] {
              CreateOutputFile(c, asi, "SUB\\X.ASI");
              OpenSourceFile(c, src, "SUB\\X.PAS");
            }),
            0);
  ASSERT_TRUE(asi && asi->IsOpen()) << out;
  EXPECT_EQ(asi->Name(), "sub/X.ASI");  // the include line of the .ASM file names this
  EXPECT_EQ(src->Name(), "SUB\\X.PAS");  // diagnostics name the source as it was opened
  CloseTextFile(asi);
  CloseTextFile(src);
  EXPECT_FALSE(asi);
  EXPECT_TRUE(t.Has("sub/X.ASI"));
  // A file that cannot be created is named with the reason.
  EXPECT_EQ(RunWithHandler(c, [&] { CreateOutputFile(c, asi, "NODIR\\X.ASM"); }), ExitFatal);
  EXPECT_EQ(out, "\n\xFE Error: Cannot create NODIR\\X.ASM (No such file or directory)\n");
  std::filesystem::create_directory(t.Path + "/sub/X.ASM");
  out.clear();
  EXPECT_EQ(RunWithHandler(c, [&] { CreateOutputFile(c, asi, "SUB\\X.ASM"); }), ExitFatal);
  EXPECT_EQ(out, "\n\xFE Error: Cannot create SUB\\X.ASM (Is a directory)\n");
  // A file of the same name in another spelling is replaced by the
  // compiler's spelling.
  t.Write("sub/x.asm", "left by another tool");
  std::filesystem::remove(t.Path + "/sub/X.ASM");
  ASSERT_EQ(RunWithHandler(c, [&] { CreateOutputFile(c, asi, "SUB\\X.ASM"); }), 0) << out;
  EXPECT_EQ(asi->Name(), "sub/X.ASM");
  CloseTextFile(asi);
  EXPECT_TRUE(t.Has("sub/X.ASM"));
  EXPECT_FALSE(t.Has("sub/x.asm"));
}

// A system unit with what every program needs: the heap size and the exit.
const char* SmallSystemUnit =
    "unit System;\n"
    "interface\n"
    "type Integer = -2147483647..2147483647;\n"
    "var HeapSize: Integer; external;\n"
    "procedure ProgramExit;\n"
    "implementation\n"
    "procedure ProgramExit; 'programexit';\n"
    "begin\n"
    "end;\n"
    "end.\n";

TEST(Driver, WholeRunsWriteTheBatchFile) {
  Installation inst;
  inst.t.Write("inst/system.pas", SmallSystemUnit);
  {
    KvrRun r({"-Cs", "-Ba"});
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("SYSTEM.PAS  100%\n"), std::string::npos) << r.out;
    EXPECT_TRUE(inst.t.Has("inst/SYSTEM.KVR"));
    std::string bat = inst.t.Read("work/C.BAT");
    EXPECT_NE(bat.find("\nas  " + inst.t.Path + "/inst/SYSTEM.ASM\n"), std::string::npos) << bat;
    EXPECT_EQ(bat.find("ld "), std::string::npos) << bat;
  }
  SetAge(inst.t.Path + "/inst/system.pas", 5);
  inst.t.Write("work/hello.pas", "program Hello;\nvar I: Integer;\nbegin\n  I := 1;\nend.\n");
  {
    KvrRun r({"-Ba", "hello"});
    ASSERT_EQ(r.code, 0) << r.out;
    // The system unit was loaded, so only the program was compiled.
    EXPECT_EQ(r.out.find("SYSTEM.PAS  100%"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\rHELLO.PAS  100%\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.c.Driver.SourceName, "HELLO.PAS");
    EXPECT_TRUE(inst.t.Has("work/HELLO.ASM"));
    std::string bat = inst.t.Read("work/C.BAT");
    EXPECT_EQ(bat.substr(bat.find("REM  Target: ")),
              "REM  Target: Test target (TEST)\n"
              "as HELLO.ASM\n"
              "ld HELLO.OBJ " + inst.t.Path + "/inst/SYSTEM.OBJ\n");
  }
  // Files left by another tool in lower case: the module's .ASM and .OBJ
  // keep the compiler's spelling, so that the batch file assembles and links
  // one and the same object.
  inst.t.Write("work/hello.asm", "; another tool");
  inst.t.Write("work/hello.obj", "old object");
  std::filesystem::remove(inst.t.Path + "/work/HELLO.ASM");
  std::filesystem::remove(inst.t.Path + "/work/HELLO.ASI");
  {
    KvrRun r({"-Ba", "hello"});
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_TRUE(inst.t.Has("work/HELLO.ASM"));
    EXPECT_FALSE(inst.t.Has("work/hello.asm"));
    std::string bat = inst.t.Read("work/C.BAT");
    EXPECT_NE(bat.find("as HELLO.ASM\nld HELLO.OBJ "), std::string::npos) << bat;
  }
  // A batch file that cannot be written is named.
  std::filesystem::remove(inst.t.Path + "/work/C.BAT");
  std::filesystem::create_directory(inst.t.Path + "/work/C.BAT");
  {
    KvrRun r({"-Ba", "hello"});
    EXPECT_EQ(r.code, ExitFatal) << r.out;
    EXPECT_NE(r.out.find("\xFE Error: Cannot create C.BAT (Is a directory)"), std::string::npos) << r.out;
  }
}

TEST(Driver, AFailingBatchStepEndsTheRunWithExitCode1) {
  Installation inst;
  inst.t.Write("inst/system.pas", SmallSystemUnit);
  inst.t.Write("work/hello.pas", "program Hello;\nbegin\nend.\n");
  struct Case {
    const char* assembler;
    const char* linker;
    const char* message;  // "" for success
  } cases[] = {
      {"false $NAME", "true $LIST", "\n\xFE Error: Assembling HELLO.ASM failed (exit code 1)\n"},
      {"true $NAME", "false $LIST", "\n\xFE Error: Linking HELLO failed (exit code 1)\n"},
      {"true $NAME", "true $LIST", ""},
  };
  for (const Case& k : cases) {
    inst.t.Write("inst/KVR.INI", std::string("[TARGET TEST]\r\nCOMMENT = 'Test target'\r\nSYSTEMUNIT = SYSTEM.PAS\r\n") +
                                     "ASSEMBLER = '" + k.assembler + "'\r\nLINKER = '" + k.linker +
                                     "'\r\nASMDEF = T.DEF\r\n[COMPILER]\r\nTARGET = TEST\r\n");
    // Each case compiles the system unit (a unit file written by the case
    // before may look up to date when a two-second stamp boundary has passed,
    // and then its object file, never made by these commands, is missing).
    std::filesystem::remove(inst.t.Path + "/inst/SYSTEM.KVR");
    KvrRun r({"-Bx", "hello"});
    const std::string out = r.out;
    // The compiler's own output comes first, unchanged; the failed step ends it.
    EXPECT_NE(out.find("HELLO.PAS  100%\n"), std::string::npos) << out;
    if (*k.message) {
      EXPECT_EQ(r.code, ExitFatal) << k.assembler;
      ASSERT_GE(out.size(), std::string(k.message).size());
      EXPECT_EQ(out.substr(out.size() - std::string(k.message).size()), k.message) << out;
    } else {
      EXPECT_EQ(r.code, 0) << out;
    }
  }
}

TEST(Driver, UnitsNamedWronglyOrCircularly) {
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, const char*>> files;  // work/NAME, text; the first is compiled
    const char* message;
  } cases[] = {
      {"interface cycle",
       {{"p.pas", "program p;\nuses ua;\nbegin end.\n"},
        {"ua.pas", "unit ua;\ninterface\nuses ub;\nconst A = 1;\nimplementation\nend.\n"},
        {"ub.pas", "unit ub;\ninterface\nuses ua;\nconst B = A;\nimplementation\nend.\n"}},
       ".\\UB.PAS (Line: 3) - Error: Circular unit reference (UA)."},
      // The interface that the implementation part wants is not complete yet,
      // and the unit of that interface is the file compiled (for a uses
      // clause ub would be compiled first).
      {"interface uses a unit whose implementation uses it back, compiled alone",
       {{"ua.pas", "unit ua;\ninterface\nuses ub;\nimplementation\nend.\n"},
        {"ub.pas", "unit ub;\ninterface\nimplementation\n\nuses ua;\nend.\n"}},
       ".\\UB.PAS (Line: 5) - Error: Circular unit reference (UA)."},
      {"a unit using itself in its interface",
       {{"ua.pas", "unit ua;\ninterface\nuses ua;\nimplementation\nend.\n"}},
       "UA.PAS (Line: 3) - Error: Circular unit reference (UA)."},
      {"a unit using itself in its implementation",
       {{"p.pas", "program p;\nuses ua;\nbegin end.\n"},
        {"ua.pas", "unit ua;\ninterface\nimplementation\nuses ub, ua;\nend.\n"},
        {"ub.pas", "unit ub;\ninterface\nimplementation\nend.\n"}},
       ".\\UA.PAS (Line: 4) - Error: Circular unit reference (UA)."},
      {"unit named unlike its file",
       {{"p.pas", "program p;\nuses ua;\nbegin end.\n"}, {"ua.pas", "\nunit other;\ninterface\nimplementation\nend.\n"}},
       ".\\UA.PAS (Line: 2) - Error: Unit name mismatch: .\\UA.PAS holds unit OTHER, not UA."},
      {"unit named unlike its file, compiled alone",
       {{"ua.pas", "unit other;\ninterface\nimplementation\nend.\n"}},
       "UA.PAS (Line: 1) - Error: Unit name mismatch: UA.PAS holds unit OTHER, not UA."},
      {"uses of a program",
       {{"p.pas", "program p;\nuses ua;\nbegin end.\n"}, {"ua.pas", "program ua;\nbegin end.\n"}},
       ".\\UA.PAS (Line: 1) - Error: Unit expected: .\\UA.PAS holds a program, not unit UA."},
      {"a program named like a unit it uses",
       {{"p.pas", "program ua;\n\nuses ua;\nbegin end.\n"}, {"ua.pas", "unit ua;\ninterface\nimplementation\nend.\n"}},
       "P.PAS (Line: 3) - Error: Duplicate identifier (_UA)."},
      {"uses of a program without heading",
       {{"p.pas", "program p;\nuses ua;\nbegin end.\n"}, {"ua.pas", "\n\nbegin end.\n"}},
       ".\\UA.PAS (Line: 3) - Error: Unit expected: .\\UA.PAS holds a program, not unit UA."},
  };
  for (const Case& k : cases) {
    Installation inst;
    inst.t.Write("inst/system.pas", SmallSystemUnit);
    for (const auto& [name, text] : k.files) inst.t.Write(std::string("work/") + name, text);
    KvrRun r({k.files[0].first});
    EXPECT_EQ(r.code, 75) << k.what << "\n" << r.out;
    EXPECT_NE(r.out.find(std::string("\n") + k.message + "\n"), std::string::npos) << k.what << "\n" << r.out;
  }
}

// A cycle through an implementation part, entered at the unit whose
// interface closes it: that unit's compilation is given up and the unit
// whose implementation uses it is compiled first, which compiles it in
// turn; the units are initialised in the order of their interfaces.
TEST(Driver, CycleThroughAnImplementationIsCompiledInTheOtherOrder) {
  Installation inst;
  inst.t.Write("inst/system.pas", SmallSystemUnit);
  inst.t.Write("work/p.pas", "program p;\nuses ua, ub;\nconst d = a + b;\nbegin end.\n");
  inst.t.Write("work/ua.pas", "unit ua;\ninterface\nuses ub;\nconst a = b + 1;\nimplementation\nend.\n");
  inst.t.Write("work/ub.pas", "unit ub;\ninterface\nconst b = 1;\nimplementation\nuses ua;\nconst c = a;\nend.\n");
  for (const char* option : {"-B", ""}) {
    KvrRun r(option[0] ? std::vector<std::string>{option, "p.pas"} : std::vector<std::string>{"p.pas"});
    EXPECT_EQ(r.code, 0) << option << "\n" << r.out;
  }
}

TEST(Driver, AChangedInterfaceRecompilesItsUsers) {
  Installation inst;
  inst.t.Write("inst/system.pas", SmallSystemUnit);
  const std::string w = inst.t.Path + "/work/";
  inst.t.Write("work/p.pas", "program p;\nuses ub;\nbegin end.\n");
  inst.t.Write("work/ua.pas", "unit ua;\ninterface\nconst K = 1;\nimplementation\nend.\n");
  inst.t.Write("work/ub.pas", "unit ub;\ninterface\nuses ua;\nconst L = K;\nimplementation\nuses uc;\nend.\n");
  inst.t.Write("work/uc.pas", "unit uc;\ninterface\nimplementation\nend.\n");
  // Sources older than the unit files made from them.
  auto age = [&](int hours) {
    for (const char* f : {"p.pas", "ua.pas", "ub.pas", "uc.pas", "UA.KVR", "UB.KVR", "UC.KVR"})
      if (inst.t.Has(std::string("work/") + f)) SetAge(w + f, std::isupper(f[0]) ? hours : 2 * hours);
  };
  // The units compiled from source, in the order they were completed.
  auto compiled = [&](const std::string& out) {
    std::string list;
    for (const char* u : {"UA", "UB", "UC"})
      if (out.find(std::string(".\\") + u + ".PAS  100%") != std::string::npos) list += u;
    return list;
  };
  {
    KvrRun r({"p"});
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(compiled(r.out), "UAUBUC");
    EXPECT_EQ(r.c.Units.Order, (std::vector<std::string>{"SYSTEM", "UA", "UC", "UB"}));
  }
  age(10);
  {
    // Everything loads; the order is the same.
    KvrRun r({"p"});
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(compiled(r.out), "");
    EXPECT_EQ(r.c.Units.Order, (std::vector<std::string>{"SYSTEM", "UA", "UC", "UB"}));
  }
  // ua's implementation changes: only ua is compiled again.
  inst.t.Write("work/ua.pas", "unit ua;\ninterface\nconst K = 1;\nimplementation\nvar x: Integer;\nend.\n");
  {
    KvrRun r({"p"});
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(compiled(r.out), "UA");
  }
  age(10);
  // Its interface changes: ub, which uses it, is compiled again too, but not
  // uc, which ub only uses.
  inst.t.Write("work/ua.pas", "unit ua;\ninterface\nconst K = 2;\nimplementation\nend.\n");
  {
    KvrRun r({"p"});
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(compiled(r.out), "UAUB");
    EXPECT_EQ(r.c.Units.Order, (std::vector<std::string>{"SYSTEM", "UA", "UC", "UB"}));
  }
  age(10);
  // Without ub's source, its out-of-date unit file cannot be used.
  inst.t.Write("work/ua.pas", "unit ua;\ninterface\nconst K = 3;\nimplementation\nend.\n");
  fs::remove(w + "ub.pas");
  {
    KvrRun r({"p"});
    EXPECT_EQ(r.code, 75) << r.out;
    EXPECT_NE(r.out.find("\nP.PAS (Line: 2) - Error: UB.KVR is out of date and UB.PAS not found.\n"), std::string::npos)
        << r.out;
  }
}

TEST(Driver, AModuleSeesOnlyTheUnitsItNames) {
  struct Case {
    const char* program;
    int code;
  } cases[] = {
      {"program p;\nuses ua;\nconst Y = X;\nbegin end.\n", 75},      // ub's X: ua uses ub, p does not
      {"program p;\nuses ua;\nconst Y = ub.X;\nbegin end.\n", 75},   // nor ub itself
      {"program p;\nuses ua, ub;\nconst Y = X + ub.X;\nbegin end.\n", 0},
      {"program p;\nuses ub, ua;\nconst Y = X + A;\nbegin end.\n", 0},
  };
  for (const Case& k : cases) {
    for (bool loaded : {false, true}) {
      Installation inst;
      inst.t.Write("inst/system.pas", SmallSystemUnit);
      inst.t.Write("work/ua.pas", "unit ua;\ninterface\nconst A = 1;\nimplementation\nuses ub;\nend.\n");
      inst.t.Write("work/ub.pas", "unit ub;\ninterface\nconst X = 2;\nimplementation\nend.\n");
      inst.t.Write("work/p.pas", k.program);
      if (loaded) {
        inst.t.Write("work/q.pas", "program q;\nuses ua, ub;\nbegin end.\n");
        KvrRun first({"q"});
        ASSERT_EQ(first.code, 0) << first.out;
        for (const char* f : {"ua.pas", "ub.pas"}) SetAge(inst.t.Path + "/work/" + f, 5);
      }
      KvrRun r({"p"});
      EXPECT_EQ(r.code, k.code) << k.program << r.out;
      if (k.code) {
        EXPECT_NE(r.out.find("P.PAS (Line: "), std::string::npos) << r.out;
        EXPECT_NE(r.out.find(") - Error: Unknown identifier"), std::string::npos) << r.out;
      }
    }
  }
}

TEST(Driver, UnitsAreFoundBesideTheSourceThatNamesThem) {
  Installation inst;
  inst.t.Write("inst/system.pas", SmallSystemUnit);
  const std::string w = inst.t.Path + "/work/";
  inst.t.Write("work/src/p.pas", "program p;\nuses ua, uc;\nconst Y = A + C;\nbegin end.\n");
  inst.t.Write("work/src/ua.pas", "unit ua;\ninterface\nuses ub;\nconst A = B;\nimplementation\nend.\n");
  inst.t.Write("work/src/ub.pas", "unit ub;\ninterface\nconst B = 1;\nimplementation\nend.\n");
  // The current directory comes first.
  inst.t.Write("work/src/uc.pas", "unit uc;\ninterface\nimplementation\nend.\n");
  inst.t.Write("work/uc.pas", "unit uc;\ninterface\nconst C = 2;\nimplementation\nend.\n");
  {
    KvrRun r({"src/p"});
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_TRUE(inst.t.Has("work/src/UA.KVR") && inst.t.Has("work/src/UB.KVR") && inst.t.Has("work/UC.KVR")) << r.out;
    EXPECT_FALSE(inst.t.Has("work/src/UC.KVR"));
  }
  for (const char* f : {"src/p.pas", "src/ua.pas", "src/ub.pas", "uc.pas"}) SetAge(w + f, 5);
  {
    // Loaded: ub is found beside the unit file of ua that records it.
    KvrRun r({"src/p"});
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(r.out.find("UA.PAS  100%"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("UB.PAS  100%"), std::string::npos) << r.out;
  }
}
