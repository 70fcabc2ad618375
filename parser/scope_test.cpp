// Which declaration a name means: own routines beside built-ins and the
// routines of outer scopes, inner scopes hiding outer ones, the result type
// of a function beside its parameters, and the standard jump names.
#include <gtest/gtest.h>

#include <algorithm>

#include "parser/parse_fixture.h"

namespace {

std::string Program(const std::string& decls, const std::string& body = "") {
  return std::string("program testprog;\n") + kPrelude + decls + "\nbegin\n" + body + "\nend.\n";
}

struct Parsed : ParseRun {
  explicit Parsed(const std::string& src) { Parse(src); }
};

// The callee of every call in the main block, in the order of the calls.
std::vector<const SymbolEntry*> Callees(const TreeNode* n) {
  std::vector<const SymbolEntry*> v;
  if (!n) return v;
  for (const TreeNode* k : {n->Left, n->Right, n->Third}) {
    auto more = Callees(k);
    v.insert(v.end(), more.begin(), more.end());
  }
  if (n->NodeKind == NodeCall) v.push_back(n->Sym);
  return v;
}

// A program's routine named like a built-in is an entry of its own that
// hides the built-in instead of joining it as an overload; overloads
// declared together in one scope still chain.
TEST(NameScopes, OwnRoutinesHideBuiltins) {
  Parsed r(Program("procedure Write(const s: string); begin end;\n"
                   "procedure Write(var a: integer); begin end;\n"
                   "function Length(x: integer): integer; begin Length := x end;\n"
                   "var a: integer;",
                   "Write('x'); Write(a); a := Length(3); writeln(a)"));
  ASSERT_EQ(r.code, 0) << r.out;
  Compiler& c = *r.c;
  SymbolEntry* builtinWrite = FindInList(c.Symbols.GlobalList, "_WRITE");
  SymbolEntry* builtinLength = FindInList(c.Symbols.GlobalList, "_LENGTH");
  ASSERT_TRUE(builtinWrite && builtinLength);
  EXPECT_EQ(builtinWrite->Overload, nullptr);
  EXPECT_EQ(builtinLength->Overload, nullptr);
  SymbolEntry* own = r.Find("_WRITE");
  ASSERT_NE(own, builtinWrite);
  EXPECT_EQ(own->BuiltinNo, BuiltinNone);
  ASSERT_TRUE(own->Overload);
  EXPECT_EQ(own->Overload->AsmName, "$_WRITE$$INTEGER");
  EXPECT_EQ(r.Find("_LENGTH")->BuiltinNo, BuiltinNone);
}

TEST(NameScopes, CallsNameTheInnermostDeclaration) {
  ParseRun r;
  std::vector<const SymbolEntry*> mainCalls;
  r.inspect = [&](TreeNode* body) { mainCalls = Callees(body); };
  r.Parse(Program("function Pos(const a, b: string): integer; begin Pos := 1 end;\n"
                  "procedure P;\n"
                  "  procedure Write(x: integer); begin end;\n"
                  "begin Write(1) end;\n"
                  "procedure Q;\n"
                  "  procedure R; begin end;\n"
                  "  procedure S; var R: integer; begin R := 1 end;\n"
                  "begin R end;",
                  "P; writeln(Pos('a', 'b'))"));
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(r.bodies["_P"], "(block (call _P_WRITE 1))");
  EXPECT_EQ(r.bodies["_Q_S"], "(block (:= _R 1))") << "a local hides the enclosing routine's nested R";
  EXPECT_EQ(r.bodies["_Q"], "(block (call _Q_R))");
  std::vector<std::string> calls;
  for (const SymbolEntry* e : mainCalls) calls.push_back(e->Name + (e->BuiltinNo != BuiltinNone ? " builtin" : ""));
  std::sort(calls.begin(), calls.end());
  EXPECT_EQ(calls, (std::vector<std::string>{"_P", "_POS", "_WRITELN builtin"}));
}

// Within one scope a name is still declared once; a unit's implementation
// gives the bodies of its interface headings, overloads included.
TEST(NameScopes, OneScopeKeepsItsRules) {
  ParseRun dup;
  dup.Parse(Program("var Write: integer;\nprocedure Write; begin end;"));
  EXPECT_NE(dup.out.find("Duplicate identifier"), std::string::npos) << dup.out;

  Parsed u(std::string("unit u;\ninterface\n") + kPrelude +
           "procedure Write(a: integer);\nprocedure Write(a: char);\n"
           "implementation\n"
           "procedure Write(a: char); begin end;\n"
           "procedure Write(a: integer); begin end;\n"
           "end.\n");
  ASSERT_EQ(u.code, 0) << u.out;
  SymbolEntry* w = u.Find("_WRITE");
  ASSERT_TRUE(w && w->Overload);
  EXPECT_EQ(w->Overload->Overload, nullptr);
  EXPECT_EQ(w->RoutineFlags & RoutineHeadingOnly, 0);
  EXPECT_EQ(w->Overload->RoutineFlags & RoutineHeadingOnly, 0);
}

TEST(NameScopes, ResultTypeIsLookedUpOutsideTheParameters) {
  Parsed r(Program("type t = string[5]; pf = function(t: integer): t;\n"
                   "function f(t: integer): t; begin f := 'x' end;\n"
                   "var g: pf;"));
  ASSERT_EQ(r.code, 0) << r.out;
  TypeEntry* t = r.Find("_T")->TypeRef;
  EXPECT_EQ(r.Find("_F")->ResultType, t);
  EXPECT_EQ(r.Find("_F")->ParamSize, 8) << "a string result comes back through a hidden address";
  EXPECT_EQ(r.Find("_PF")->TypeRef->ElementType, t);
}

// Break, Continue and Exit are the jumps unless a declaration of that name
// is visible.
TEST(NameScopes, StandardJumpsGiveWayToDeclarations) {
  struct Case {
    const char* decls;
    const char* body;
    const char* tree;
  } cases[] = {
      {"var a: integer;", "while a < 1 do begin break; continue end; exit",
       "(block (while (< _A 1) (block break continue)) exit)"},
      {"var exit, break, continue: integer;", "exit := 1; break := exit; continue := 2",
       "(block (:= _EXIT 1) (:= _BREAK _EXIT) (:= _CONTINUE 2))"},
      {"procedure Exit; begin end;", "Exit", "(block (call _EXIT))"},
  };
  for (const Case& k : cases) {
    ParseRun r;
    r.Parse(Program(k.decls, k.body));
    EXPECT_EQ(r.code, 0) << k.body << ": " << r.out;
    EXPECT_EQ(r.Main(), k.tree) << k.body;
  }
}

}  // namespace
