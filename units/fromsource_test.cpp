// Units compiled from source survive a unit file unchanged.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "context/compiler.h"
#include "context/diag.h"
#include "driver/testdir.h"
#include "instrlist/instr.h"
#include "parser/parse_fixture.h"
#include "parser/parser.h"
#include "scanner/scanner.h"
#include "symbols/symbols.h"
#include "units/graph_compare.h"
#include "units/unitfile.h"

namespace {

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened yields an empty
// string instead of an error, so the caller has to test for that.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Parses a unit, saves its interface, loads it into a fresh compiler and
// compares the two symbol graphs field by field.
// check, when given, then sees the loaded list.
void RoundTrip(const std::string& src, const std::string& unit,
               const std::function<void(SymbolList*)>& check = {}) {
  ParseRun r;
  ASSERT_EQ(r.Parse(src), 0) << r.out;
  // Symbols are looked up in upper case behind an underscore: the unit written as "Shapes" is
  // found as "_SHAPES". The unit argument therefore has to be upper case, whatever the source
  // says.
  SymbolEntry* self = r.Find("_" + unit);
  ASSERT_NE(self, nullptr);
  TestDir dir;
  const std::string base = dir.Path + "/" + unit;
  std::string out;
  // Messages now go to out, so a nonzero exit code is reported together with the text that
  // explains it.
  r.c->Out.CaptureTo(&out);
  ASSERT_EQ(RunWithHandler(*r.c, [&] { SaveUnit(*r.c, base, self->UnitList); }), 0) << out;

  // This compiler has not parsed the source, so what it knows of the unit's declarations came from
  // the file. SaveUnit was given the path without an extension, while LoadUnit gets the full name
  // with .KVR.
  Compiler b;
  b.Out.CaptureTo(&out);
  SymbolList* loaded = nullptr;
  ASSERT_EQ(RunWithHandler(b, [&] { loaded = LoadUnit(b, base + ".KVR", unit); }), 0) << out;
  GraphCompare g;
  g.List(self->UnitList, loaded);
  // The walk has left every pair of types it reached in Types. Each size is asked of the compiler
  // that holds that side.
  for (auto [x, y] : g.Types) EXPECT_EQ(GetSize(*r.c, x), GetSize(b, y));
  if (check) check(loaded);
}

// The program in ProgramsSeeTheSameUnit uses these names, so renaming or retyping a declaration
// here means changing it there too. PNode points to Node before Node is declared, and Node points
// back through next, which gives the saved graph a cycle. The alias variable adds a link from one
// variable to another.
const std::string kShapes = std::string("unit Shapes;\ninterface\n") + kPrelude +
                "const Max = 100; Letter = 'q'; Title = 'Shapes unit'; Ratio = 1.5;\n"
                "type Color = (Red, Green, Blue);\n"
                "  Colors = set of Color; Small = set of 0..15;\n"
                "  Name = string[20];\n"
                "  PNode = ^Node;\n"
                "  Node = record key: integer; name: Name; next: PNode end;\n"
                "  Grid = array[1..3, 1..4] of byte;\n"
                "  Proc = procedure(var a: integer; b: byte);\n"
                "  Func = function(x: real): real;\n"
                "  TShape = object x, y: integer;\n"
                "    constructor Init(ax, ay: integer);\n"
                "    procedure Draw; virtual;\n"
                "    function Area: real; virtual;\n"
                "  end;\n"
                "  PShape = ^TShape;\n"
                "  TCircle = object(TShape) r: integer;\n"
                "    procedure Draw; virtual;\n"
                "    function Area: real; virtual;\n"
                "  end;\n"
                "var count: integer; palette: Colors; board: Grid; head: PNode;\n"
                "  alias: byte absolute count;\n"
                "  f: text; shape: TCircle; hook: Proc;\n"
                "procedure Reset(var n: Node);\n"
                "function Larger(a, b: integer): integer;\n"
                "implementation\n"
                "constructor TShape.Init(ax, ay: integer); begin x := ax; y := ay end;\n"
                "procedure TShape.Draw; begin end;\n"
                "function TShape.Area: real; begin Area := 0 end;\n"
                "procedure TCircle.Draw; begin end;\n"
                "function TCircle.Area: real; begin Area := r * r * 3.14 end;\n"
                "procedure Reset(var n: Node); begin n.key := 0; n.next := nil end;\n"
                "function Larger(a, b: integer): integer;\n"
                "begin if a > b then Larger := a else Larger := b end;\n"
                "begin count := 0 end.\n";

TEST(UnitFromSource, EveryKindOfDeclaration) { RoundTrip(kShapes, "SHAPES"); }

// Parses more source in the compiler of r; returns the exit code.
int ParseMore(ParseRun& r, const std::string& src) {
  Compiler& c = *r.c;
  return RunWithHandler(c, [&] {
    // The order matters: the scanner starts on the source just opened, and the parser reads
    // through the scanner. The compiler is not reset, so the new source can use what it already
    // holds.
    OpenStringSource(c, "PROG.PAS", src);
    StartScanner(c);
    ParseProgramOrUnit(c);
  });
}

// A program sees the same declarations, whether the unit was compiled in the
// same run or loaded from its unit file.
TEST(UnitFromSource, ProgramsSeeTheSameUnit) {
  // There is no uses clause: the declarations are visible only because the unit is already in the
  // compiler. The constants stay inside the declared ranges, such as g[2, 3] in array[1..3, 1..4]
  // and [1, 3..5] in a set of 0..15.
  const std::string program =
      "var s: TCircle; p: PShape; n: Node; c: Color; k: Colors; q: Small; g: Grid;\n"
      "  nm: Name; fn: Func; h: Proc;\n"
      "begin\n"
      "  s.Init(1, 2); s.Draw; count := Larger(count, Max) + s.r;\n"
      "  k := [Red, Blue]; if Green in k then c := Blue else c := Succ(Red);\n"
      "  q := [1, 3..5]; g[2, 3] := 7; board[1, 1] := g[2, 3];\n"
      "  head := @n; head^.key := Ord(c); head^.next := nil; n.name := Title;\n"
      "  nm := n.name; nm[1] := Letter; alias := 3; h := nil; fn := nil;\n"
      "  Reset(n); palette := k + [Green];\n"
      "  writeln(count, ' ', Ratio, ' ', s.Area)\n"
      "end.\n";

  ParseRun compiled;
  ASSERT_EQ(compiled.Parse(kShapes), 0) << compiled.out;
  ASSERT_EQ(ParseMore(compiled, program), 0) << compiled.out;

  // The unit file comes from a separate compile that has seen the unit alone, not the program.
  ParseRun saver;
  ASSERT_EQ(saver.Parse(kShapes), 0) << saver.out;
  TestDir dir;
  const std::string base = dir.Path + "/SHAPES";
  ASSERT_EQ(RunWithHandler(*saver.c, [&] { SaveUnit(*saver.c, base, saver.Find("_SHAPES")->UnitList); }), 0);

  ParseRun loaded;
  // A trivial program is parsed first, so this run has also had one parse before ParseMore, but
  // its SHAPES declarations can come only from the file.
  ASSERT_EQ(loaded.Parse("begin end."), 0) << loaded.out;
  ASSERT_EQ(RunWithHandler(*loaded.c, [&] { LoadUnit(*loaded.c, base + ".KVR", "SHAPES"); }), 0) << loaded.out;
  ASSERT_EQ(ParseMore(loaded, program), 0) << loaded.out;

  EXPECT_EQ(compiled.Main(), loaded.Main());
  // Two runs that both gave "nil" would pass the comparison above without comparing any code.
  EXPECT_NE(compiled.Main(), "nil");
}

TEST(UnitFromSource, SystemUnit) {
  const std::string src = ReadText(std::string(KVR_SOURCE_DIR) + "/rtl/system.pas");
  // Tells a missing or unreadable source file apart from a failure to parse it.
  ASSERT_FALSE(src.empty());
  RoundTrip(src, "SYSTEM");
}

TEST(UnitFromSource, InlineRoutines) {
  RoundTrip(std::string("unit Fast;\ninterface\n") + kPrelude +
                "function Twice(x: integer): integer;\n"
                "procedure Pause;\n"
                "implementation\n"
                "function Twice(x: integer): integer; inline;\n"
                "asm\n  mov eax, [esp + 4]\n  add eax, eax\n@@done:\n  nop\nend;\n"
                "procedure Pause; inline; asm end;\n"
                "end.\n",
            "FAST", [](SymbolList* l) {
              int n = 0;
              // Four records are expected for Twice: mov, add, the label @@done and nop, so a
              // label counts as a record of its own. The loop ends at a null link, not at Last, so
              // a loaded list must not run on past its end. Pause has an empty body and must come
              // back with no records.
              for (const Instruction* p = FindInList(l, "_TWICE")->InlineCode.First; p; p = p->Next) ++n;
              EXPECT_EQ(n, 4);
              EXPECT_EQ(FindInList(l, "_PAUSE")->InlineCode.First, nullptr);
            });
}

// An open array parameter keeps its element type and has no index type
// after loading, in routines and in procedural types alike.
TEST(UnitFromSource, OpenArrayParameters) {
  RoundTrip(std::string("unit Vecs;\ninterface\n") + kPrelude +
                "type Pair = record a, b: integer end;\n"
                "  Reducer = function(const v: array of integer): integer;\n"
                "function Sum(const v: array of integer): integer;\n"
                "procedure Fill(var p: array of Pair; n: integer; w: array of char);\n"
                "implementation\n"
                "function Sum(const v: array of integer): integer; begin Sum := High(v) end;\n"
                "procedure Fill(var p: array of Pair; n: integer; w: array of char); begin end;\n"
                "end.\n",
            "VECS", [](SymbolList* l) {
              SymbolEntry* sum = FindInList(l, "_SUM");
              ASSERT_TRUE(sum && sum->ParamList);
              // The name joins the unit, the routine and its parameter type, here "array of
              // integer" without the spaces.
              EXPECT_EQ(sum->AsmName, "VECS$_SUM$$ARRAYOFINTEGER");
              const TypeEntry* v = sum->ParamList->First->TypeRef;
              EXPECT_TRUE(IsOpenArray(v));
              EXPECT_EQ(v->ElementType->TypeKind, TypeOrdinal);
              SymbolEntry* fill = FindInList(l, "_FILL");
              ASSERT_TRUE(fill && fill->ParamList);
              // The total fits 8 bytes for each of the two open arrays and 4 for the integer: 8 +
              // 4 + 8 = 20.
              EXPECT_EQ(fill->ParamSize, 20);
              const SymbolEntry* p = fill->ParamList->First;
              EXPECT_TRUE(IsOpenArray(p->TypeRef));
              // Compares addresses: the element type must be the very record that Pair names in
              // the loaded list, not an equal copy of it.
              EXPECT_EQ(p->TypeRef->ElementType, FindInList(l, "_PAIR")->TypeRef);
              // This is the position of w, the third parameter; that it equals ParamSize is a
              // coincidence of this parameter list.
              EXPECT_EQ(p->Next->Next->Offset, 20);
              EXPECT_TRUE(IsOpenArray(p->Next->Next->TypeRef));
              const TypeEntry* reducer = FindInList(l, "_REDUCER")->TypeRef;
              // A procedural type keeps its parameters in Fields, where a routine symbol has them
              // in ParamList.
              ASSERT_TRUE(reducer->Fields && reducer->Fields->First);
              EXPECT_TRUE(IsOpenArray(reducer->Fields->First->TypeRef));
            });
}

// With nothing declared, GraphCompare accepts either two null lists or two empty ones.
TEST(UnitFromSource, EmptyUnit) { RoundTrip("unit Empty; interface implementation end.", "EMPTY"); }

}  // namespace
