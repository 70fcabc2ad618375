// Programs and units parsed with code generation: the trees the parser hands
// over are accepted by the code generator and the unit writer.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "driver/driver.h"
#include "driver/testdir.h"
#include "host/host.h"
#include "parser/parse_fixture.h"

namespace {

class SeamTest : public ::testing::Test {
 protected:
  ParseRun r;
  TestDir tmp;
  std::string dir;

  void SetUp() override {
    Compiler& c = *r.c;
    AsmDefinition& d = c.Driver.Asm;
    d.AlignLine = "ALIGN 4";
    d.SizePrefix1 = "byte ";
    d.SizePrefix2 = "word ";
    d.SizePrefix4 = "dword ";
    d.PublicDirective = "PUBLIC";
    d.ExternPrefix = "EXTRN ";
    d.EndDirective = "END";
    d.EntryLabel = "START";
    dir = tmp.Path;
    c.Codegen.Output.Asm = std::make_unique<TextFile>();
    c.Codegen.Output.Asi = std::make_unique<TextFile>();
    ASSERT_TRUE(c.Codegen.Output.Asm->Create(dir + "/t.asm", "T.ASM"));
    ASSERT_TRUE(c.Codegen.Output.Asi->Create(dir + "/t.asi", "T.ASI"));
  }

  struct ErrorCase {
    const char* src;  // declarations and the main block
    const char* message;
    int line;         // within src; 0: the source compiles
  };
  // Generates each program (a short header, then its src) and expects it to
  // stop with its message at its line, or to compile.
  void ExpectErrors(const std::vector<ErrorCase>& cases) {
    const std::string header = std::string("program t;\n") + kPrelude +
                               "var heapsize: integer;\nprocedure programexit; external;\n";
    const int headerLines = static_cast<int>(std::count(header.begin(), header.end(), '\n'));
    for (const ErrorCase& k : cases) {
      r = ParseRun();
      SetUp();
      Generate(header + k.src);
      if (k.line == 0) {
        EXPECT_EQ(r.code, 0) << k.src << r.out;
        continue;
      }
      std::string want = "TEST.PAS (Line: " + std::to_string(headerLines + k.line) + ") - Error: " + k.message + ".";
      EXPECT_EQ(r.code, 75) << k.src << r.out;
      EXPECT_NE(r.out.find(want), std::string::npos) << k.src << "\nwanted: " << want << "\ngot: " << r.out;
    }
  }

  std::string Generate(const std::string& src) {
    r.c->Parser.ParseOnly = false;
    // ParseRun::Parse switches code generation off; run the same steps here.
    Compiler& c = *r.c;
    c.Out.CaptureTo(&r.out);
    r.code = RunWithHandler(c, [&] {
      ConnectModules(c);
      c.Symbols.GlobalList = NewSymbolList(c);
      c.Symbols.CurrentList = c.Symbols.GlobalList;
      PushScope(c.Symbols, c.Symbols.GlobalList);
      EnterBuiltins(c);
      OpenStringSource(c, "TEST.PAS", src);
      StartScanner(c);
      ParseProgramOrUnit(c);
    });
    if (c.Codegen.Output.Asm) c.Codegen.Output.Asm->Close();
    std::ifstream in(dir + "/t.asm", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
};

TEST_F(SeamTest, ProgramIsGeneratedRoutineByRoutine) {
  std::string text = Generate(std::string("program demo;\n") + kPrelude +
                              "type rec = record a, b: integer end;\n"
                              "var heapsize: integer; g: integer; r: rec; s: string;\n"
                              "procedure programexit; external;\n"
                              "function twice(a: integer): integer; begin twice := a + a end;\n"
                              "procedure show(x: integer; var y: integer);\n"
                              "  procedure inner; begin y := y + 1 end;\n"
                              "begin inner; if x > 0 then y := twice(x) else y := 0 end;\n"
                              "begin\n"
                              "  g := 2; show(g, r.a); with r do b := a;\n"
                              "  for g := 1 to 10 do r.a := r.a + g;\n"
                              "  s := 'hi'; writeln(s, g:4)\n"
                              "end.\n");
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_NE(text.find("; Program: _DEMO"), std::string::npos) << text;
  size_t twice = text.find("$_TWICE$$INTEGER:");
  size_t inner = text.find("$_SHOW_INNER$:");
  size_t show = text.find("$_SHOW$$INTEGER$INTEGER:");
  size_t entry = text.find("START:");
  ASSERT_NE(twice, std::string::npos) << text;
  ASSERT_NE(inner, std::string::npos) << text;
  ASSERT_NE(show, std::string::npos) << text;
  ASSERT_NE(entry, std::string::npos) << text;
  // Source order, nested routines before their parent, the main program last.
  EXPECT_LT(twice, inner);
  EXPECT_LT(inner, show);
  EXPECT_LT(show, entry);
}

// A call passes one argument for each parameter: calls of plain routines,
// methods and procedural variables with one too few or too many stop where
// the call is read.
TEST_F(SeamTest, CallsWithTheWrongNumberOfArgumentsStop) {
  struct Case {
    const char* call;
    const char* message;  // nullptr: compiles
  } cases[] = {
      {"two(1, 2)", nullptr}, {"two(1)", "Wrong number of parameters"}, {"two(1, 2, 3)", "Wrong number of parameters"},
      {"none", nullptr}, {"none(1)", "Wrong number of parameters"}, {"none(1, 2)", "Wrong number of parameters"},
      {"g := pv(1, 2)", nullptr}, {"g := pv(1)", "Wrong number of parameters"}, {"o.m(1)", nullptr},
      {"o.m(1, 2)", "Wrong number of parameters"}, {"o.m", "Wrong number of parameters"}, {"g := one(g)", nullptr},
      {"g := one", "Wrong number of parameters"}, {"two(1, 2); none; g := one(g); o.m(3)", nullptr},
  };
  for (const Case& k : cases) {
    r = ParseRun();
    SetUp();
    Generate(std::string("program demo;\n") + kPrelude +
             "type fn = function(a, b: integer): integer;\n"
             "  obj = object x: integer; procedure m(a: integer); end;\n"
             "var heapsize: integer; g: integer; pv: fn; o: obj;\n"
             "procedure programexit; external;\n"
             "procedure two(a, b: integer); begin g := a + b end;\n"
             "procedure none; begin g := 0 end;\n"
             "function one(a: integer): integer; begin one := a end;\n"
             "procedure obj.m(a: integer); begin x := a end;\n"
             "begin\n  " + k.call + "\nend.\n");
    EXPECT_EQ(r.code, k.message ? 75 : 0) << k.call << "\n" << r.out;
    if (k.message) {
      std::string want = std::string("(Line: 13) - Error: ") + k.message + ".";
      EXPECT_NE(r.out.find(want), std::string::npos) << k.call << "\nwanted: " << want << "\ngot: " << r.out;
    }
  }
}

TEST_F(SeamTest, MethodsCalledBeforeTheirBodiesCallTheirCodeLabels) {
  // A method calls methods of its own object and of an ancestor whose bodies
  // come later; every call names a label that is defined.
  std::string text = Generate(std::string("program demo;\n") + kPrelude +
                              "type base = object n: integer; function first: integer;\n"
                              "  function second: integer; procedure bump; end;\n"
                              "  derived = object(base) function third: integer; end;\n"
                              "var heapsize: integer; d: derived;\n"
                              "procedure programexit; external;\n"
                              "function base.first: integer; begin bump; first := second + 1 end;\n"
                              "function derived.third: integer; begin third := second + first end;\n"
                              "function base.second: integer; begin second := n * 2 end;\n"
                              "procedure base.bump; begin n := n + 1 end;\n"
                              "begin d.n := 1; d.n := d.third end.\n");
  ASSERT_EQ(r.code, 0) << r.out;
  std::istringstream lines(text);
  std::string line;
  int calls = 0;
  while (std::getline(lines, line)) {
    size_t at = line.find("call\t");
    if (at == std::string::npos) continue;
    std::string label = line.substr(at + 5);
    if (!label.empty() && label.back() == '\r') label.pop_back();
    if (label.find("_BASE") == std::string::npos && label.find("_BUMP") == std::string::npos &&
        label.find("_SECOND") == std::string::npos)
      continue;
    ++calls;
    EXPECT_NE(text.find("\n" + label + ":\r\n"), std::string::npos) << label << "\n" << text;
  }
  EXPECT_GE(calls, 4) << text;
}

// Faults found while the code is generated stop at the line of the call or
// of the argument.
TEST_F(SeamTest, CallErrorsStopAtTheirLines) {
  ExpectErrors({
      {"var i: integer;\nbegin\n  readln(5);\nend.", "Variable identifier expected", 3},
      // A string parameter takes text, a character included, and nothing else.
      {"procedure p(const s: string);\nbegin\nend;\nbegin\n  p('a');\n  p(2.25)\nend.", "type mismatch", 6},
      {"procedure p(s: string);\nbegin\nend;\nbegin\n  p(#65);\n  p(3)\nend.", "type mismatch", 6},
      {"procedure p(const s: string);\nvar b: boolean;\nbegin\n  p(b)\nend;\nbegin\nend.", "type mismatch", 4},
      {"procedure p(x: double);\nbegin\nend;\nbegin\n  p(1);\n  p('abc')\nend.", "type mismatch", 6},
      {"var i: integer;\nbegin\n  read(i, i + 1);\nend.", "Variable identifier expected", 3},
      {"var i: integer;\nbegin\n  inc(i + 1);\nend.", "Variable expected", 3},
      // A cast used as a variable may not reach past the variable.
      {"var w: word;\nbegin\n  inc(integer(w));\nend.", "Invalid type conversion", 3},
      {"var b: byte;\nbegin\n  b := 1;\n  integer(b) := 2\nend.", "Invalid type conversion", 4},
      // A nested routine is no procedural value (it needs its parent's frame).
      {"type tp = procedure(x: integer);\nprocedure run(p: tp); begin end;\nprocedure outer;\n"
       "  procedure a(x: integer); begin end;\nbegin\n  run(a)\nend;\nbegin\nend.",
       "Invalid procedure or function reference", 6},
      {"type tf = function(x: integer): integer;\nvar f: tf;\nprocedure outer;\n"
       "  function a(x: integer): integer; begin a := x end;\nbegin\n  f := a\nend;\nbegin\nend.",
       "Invalid procedure or function reference", 6},
      {"type tp = procedure;\nvar p: tp;\nprocedure outer;\n  procedure a; begin end;\nbegin\n"
       "  p := @a\nend;\nbegin\nend.", "Invalid procedure or function reference", 6},
      // A range stands only in case labels, set constructors and types.
      {"var x: integer;\nbegin\n  x := 1..2\nend.", "Error in expression", 3},
      {"var s: string[5];\n    c: char;\nbegin\n  c := s[1..2]\nend.", "Error in expression", 4},
      // A CONST parameter is no variable to change.
      {"procedure p(const n: integer);\nbegin\n  inc(n)\nend;\nbegin\nend.", "Variable expected", 3},
      {"procedure p(const s: string);\nbegin\n  readln(s)\nend;\nbegin\nend.", "Variable identifier expected", 3},
      {"procedure q(var k: integer); begin end;\nprocedure p(const n: integer);\nbegin\n  q(n)\nend;\nbegin\nend.",
       "Variable identifier expected", 4},
      {"procedure q(var k: array of integer); begin end;\nprocedure p(const n: array of integer);\nbegin\n"
       "  q(n)\nend;\nbegin\nend.", "Variable identifier expected", 4},
      // An array or record of another size for a parameter of its kind.
      {"type a3 = array[1..3] of integer;\nprocedure q(var x: a3); begin end;\nvar z: array[1..2] of integer;\n"
       "begin\n  q(z); writeln\nend.", "type mismatch", 5},
      {"type r2 = record a, b: integer end;\nprocedure q(x: r2); begin end;\nvar z: record a: integer end;\n"
       "begin\n  q(z); writeln\nend.", "type mismatch", 5},
      // A jump of an asm block to a local label that the routine does not define.
      {"begin\n  asm\n    jmp @nowhere\n  end;\nend.", "unknown label", 4},
      // A real for a string parameter.
      {"procedure q(const s: string); begin end;\nbegin\n  q(2.25); writeln\nend.", "type mismatch", 3},
      {"procedure q(s: string); begin end;\nvar r: real;\nbegin\n  q(r); writeln\nend.", "type mismatch", 4},
      {"procedure p(a: integer); begin end;\nprocedure p(c: char); begin end;\nbegin\n  p();\nend.",
       "Cannot find overloaded procedure", 4},
      {"type o = object procedure m(var a: integer); end;\nprocedure o.m(var a: integer); begin end;\n"
       "var x: o;\nbegin\n  x.m(1);\nend.", "Variable identifier expected", 5},
      {"type tp = procedure(var a: integer);\nvar v: tp; i: integer;\nbegin\n  v(i + 1);\nend.",
       "Variable identifier expected", 4},
  });
}

// Read and Write of a typed file move whole records of its component type;
// the text forms (ReadLn, WriteLn, widths) and untyped files are refused.
TEST_F(SeamTest, TypedFileReadWriteChecksTheComponentType) {
  ExpectErrors({
      {"type r = record a, b: integer end;\nvar f: file of integer; x: r;\nbegin\n  write(f, x); writeln\nend.",
       "type mismatch", 4},
      {"type r = record a: integer end;\nvar f: file of r; i: integer;\nbegin\n  read(f, i); writeln\nend.",
       "type mismatch", 4},
      {"var f: file of double; i: integer;\nbegin\n  read(f, i); writeln\nend.", "type mismatch", 3},
      {"var f: file of integer; x: double;\nbegin\n  write(f, x); writeln\nend.", "type mismatch", 3},
      {"var f: file of integer;\nbegin\n  write(f, 'abc'); writeln\nend.", "type mismatch", 3},
      {"var f: file of string[10]; i: integer;\nbegin\n  write(f, i); writeln\nend.", "type mismatch", 3},
      {"var f: file of string[10]; s: string;\nbegin\n  read(f, s); writeln\nend.", "type mismatch", 3},
      {"var f: file of integer;\nbegin\n  read(f, 5); writeln\nend.", "Variable identifier expected", 3},
      {"var f: file of integer;\nbegin\n  writeln(f, 1); writeln\nend.", "Text file expected", 3},
      {"var f: file of integer; i: integer;\nbegin\n  readln(f, i); writeln\nend.", "Text file expected", 3},
      {"var f: file of integer; i: integer;\nbegin\n  write(f, i:5); writeln\nend.", "Text file expected", 3},
      {"var f: file; i: integer;\nbegin\n  write(f, i); writeln\nend.", "Invalid file type", 3},
      // An enumeration has no text form.
      {"type e = (r, g);\nvar x: e; f: text;\nbegin\n  writeln(f, 1,\n x)\nend.", "Cannot write this variable", 5},
      // nil is a value of a pointer file only; a pointer file takes no number.
      {"var f: file of integer;\nbegin\n  write(f, nil); writeln\nend.", "type mismatch", 3},
      {"type p = ^integer;\nvar f: file of p;\nbegin\n  write(f, 1); writeln\nend.", "type mismatch", 4},
      {"type p = ^integer;\nvar f: file of p; q: p;\nbegin\n  write(f, nil, q); writeln\nend.", nullptr, 0},
      // What fits: the very type, a number converted, a string of any length.
      {"type r = record a: integer end;\nvar f: file of r; x: r; g: file of double; i: integer;\n"
       "  h: file of string[5]; s: string;\nbegin\n  read(f, x); write(f, x, x); write(g, i, 2, i * 3);\n"
       "  write(h, s, 'a long constant', s); read(h, s[1])\nend.",
       "type mismatch", 6},
      {"type r = record a: integer end;\nvar f: file of r; x: r; g: file of double; i: integer;\n"
       "  h: file of string[5]; s: string;\nbegin\n  read(f, x); write(f, x, x); write(g, i, 2, i * 3);\n"
       "  write(h, s, 'a long constant', s)\nend.",
       nullptr, 0},
  });
}

// A set holds 0..255: a constant element outside is refused wherever the
// constructor is a set value, not where it is an open array constructor.
TEST_F(SeamTest, SetElementsOutsideASetStop) {
  ExpectErrors({
      {"var s: set of 0..10;\nbegin\n  s := [1,\n -1]\nend.", "Constant out of range", 4},
      {"var s: set of 0..255;\nbegin\n  s := [250..256]\nend.", "Constant out of range", 3},
      {"var s: set of 0..255;\nbegin\n  s := [];\n  include(s, 300)\nend.", "Constant out of range", 4},
      {"var i: integer;\nbegin\n  if i in [1, 300] then i := 0\nend.", "Constant out of range", 3},
      {"procedure q(const a: array of integer); begin end;\nvar i: integer; s: set of 0..255;\n"
       "begin\n  q([-1, 300]);\n  s := [i, 1..i, 300..299]\nend.",
       nullptr, 0},
  });
}

// Reset and Rewrite of a typed file get its record size; one given is
// refused. (Without a system unit the program's own overloads stand in.)
TEST_F(SeamTest, TypedFileResetGetsTheRecordSize) {
  const std::string decls =
      "type tf = file of byte;\nprocedure reset(var f: tf; n: integer); begin end;\n"
      "procedure reset(var f: file); begin end;\nvar g: file of record a, b: integer; c: char end;\n";
  ExpectErrors({
      {(decls + "begin\n  reset(g, 1); writeln\nend.").c_str(), "Wrong number of parameters", 6},
      {(decls + "begin\n  reset(g, 9); writeln\nend.").c_str(), nullptr, 0},
  });
  const std::string text = Generate(std::string("program t;\n") + kPrelude +
                                    "var heapsize: integer;\nprocedure programexit; external;\n" + decls +
                                    "begin\n  reset(g)\nend.\n");
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_NE(text.find("push\tdword 09h"), std::string::npos) << text;
}

// An open array is used element by element and passed on as an open
// array or untyped storage; its arguments are arrays of its element type
// or single values of it. (A statement follows each fault on its line: a node takes the scanner's line, which
// has moved on once the last token of a line is read.)
TEST_F(SeamTest, OpenArrayMisuseStopsAtItsLine) {
  ExpectErrors({
      {"procedure p(var a, b: array of integer);\nbegin\n  a := b; writeln\nend;\nbegin end.", "type mismatch", 3},
      {"var f: array[0..2] of integer;\nprocedure p(var a: array of integer);\nbegin\n  f := a; writeln\nend;\nbegin end.",
       "type mismatch", 4},
      {"procedure p(const a: array of integer);\nbegin\n  if a = a then writeln\nend;\nbegin end.", "type mismatch", 3},
      {"var s: string;\nprocedure p(const a: array of integer);\nbegin\n  s := a[0]; writeln\nend;\nbegin end.",
       "type mismatch", 4},
      {"procedure p(const a: array of const);\nbegin end;\nbegin end.", "array of const not supported", 1},
      {"var x: array of integer;\nbegin end.", "[ expected", 1},
      {"function f: array of integer;\nbegin end;\nbegin end.", "[ expected", 1},
      {"procedure p(const a: array of integer);\n  register;\nbegin end;\nbegin end.",
       "Open array parameters cannot be passed in registers", 2},
      // Arguments of the wrong element type or without storage.
      {"var c: array[1..3] of char;\nprocedure p(const a: array of integer); begin end;\nbegin\n  p(c); writeln\nend.",
       "type mismatch", 4},
      {"var b: array[1..3] of byte;\nprocedure p(var a: array of integer); begin end;\nbegin\n  p(b); writeln\nend.",
       "type mismatch", 4},
      {"var s: string;\nprocedure p(const a: array of char); begin end;\nbegin\n  p(s); writeln\nend.", "type mismatch", 4},
      {"var r: real;\nprocedure p(const a: array of integer); begin end;\nbegin\n  p(r); writeln\nend.", "type mismatch", 4},
      {"procedure p(var a: array of integer); begin end;\nbegin\n  p(5); writeln\nend.", "Variable identifier expected", 3},
      // An array constructor: not for VAR, and every element of the element type.
      {"procedure p(var a: array of integer); begin end;\nbegin\n  p([1, 2]); writeln\nend.",
       "Variable identifier expected", 3},
      {"procedure p(const a: array of integer); begin end;\nbegin\n  p([1, 'x']); writeln\nend.", "type mismatch", 3},
      {"procedure p(a: array of string); begin end;\nbegin\n  writeln;\n  p(['a', 2.5])\nend.", "type mismatch", 4},
      {"procedure p(const a: array of real); begin end;\nbegin\n  p([1.5, 'c']); writeln\nend.", "type mismatch", 3},
      {"type rec = record x: integer end;\nvar v: array[1..2] of rec;\nprocedure p(const a: array of rec); begin end;\n"
       "var w: array[1..2] of record x: integer end;\nbegin\n  p(v);\n  p(w); writeln\nend.", "type mismatch", 7},
      // An open array goes on only to an open array or untyped parameter.
      {"type row = array[0..2] of integer;\nprocedure q(x: row); begin end;\n"
       "procedure p(var a: array of integer);\nbegin\n  q(a); a[0] := 1\nend;\nbegin end.", "type mismatch", 5},
      {"type row = array[0..2] of integer;\nprocedure q(var x: row); begin end;\n"
       "procedure p(var a: array of integer);\nbegin\n  q(a); a[0] := 1\nend;\nbegin end.", "type mismatch", 5},
      {"procedure q(var x; n: integer); begin end;\nprocedure r(const x: array of integer); begin end;\n"
       "procedure p(var a: array of integer);\nbegin\n  q(a, SizeOf(a)); r(a); r(a[1]); q(a[0], 4)\nend;\n"
       "type pr = procedure(const x: array of integer);\n"
       "var i: integer; b: byte; c: array[-1..1] of integer; v: pr;\n"
       "begin\n  p(i); p(c); r(5); r(b); r(i + 1); v := r; v(c); v(i); v(7)\nend.", "", 0},
      {"type pr = procedure(const x: array of integer);\nprocedure r(const x: array of integer); begin end;\n"
       "var b: byte; v: pr;\nbegin\n  v := r;\n  v(b); writeln\nend.", "type mismatch", 6},
  });
}

}  // namespace

namespace {

TEST_F(SeamTest, UnitWritesItsUnitFile) {
  r.c->Driver.SourceName = dir + "/Ulib.pas";
  r.c->Switches.CompileSystemUnit = true;
  std::string text = Generate(std::string("unit ulib;\ninterface\n") + kPrelude +
                              "var counter: integer;\nprocedure bump(n: integer);\n"
                              "implementation\n"
                              "procedure bump(n: integer); begin counter := counter + n end;\n"
                              "begin counter := 1 end.\n");
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_NE(text.find("ULIB$_BUMP$$INTEGER:"), std::string::npos) << text;
  EXPECT_NE(text.find("_ULIB$MAIN"), std::string::npos) << text;
  bool found = false;
  for (const auto& f : std::filesystem::directory_iterator(dir))
    if (UpperCaseName(f.path().filename().string()) == "ULIB.KVR") found = true;
  EXPECT_TRUE(found);
  // The builtins belong to the system unit's interface.
  SymbolEntry* unit = r.Find("_ULIB");
  ASSERT_TRUE(unit && unit->UnitList);
  SymbolEntry* w = FindInList(unit->UnitList, "_WRITELN");
  ASSERT_TRUE(w);
  EXPECT_EQ(w->BuiltinNo, BuiltinWriteLn);
}

}  // namespace
