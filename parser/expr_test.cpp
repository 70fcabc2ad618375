// Expression and statement trees of parsed programs.
#include <algorithm>
#include <gtest/gtest.h>

#include "parser/parse_fixture.h"

namespace {

// The body starts on a line of its own and the closing end follows on another, so callers pass
// bare statements. Everything in kPrelude comes first, so line numbers in messages count its lines
// too.
std::string Program(const std::string& decls, const std::string& body) {
  return std::string("program testprog;\n") + kPrelude + decls + "\nbegin\n" + body + "\nend.\n";
}

// Parses a program and returns its main block.
std::string MainOf(const std::string& decls, const std::string& body) {
  // Each call parses in a new ParseRun, so declarations from one case can't be seen by the next.
  ParseRun r;
  r.Parse(Program(decls, body));
  // EXPECT rather than ASSERT, because gtest's fatal assertions only compile in functions that
  // return void. After a failed parse the caller still compares the tree, and the parser's output
  // is printed here.
  EXPECT_EQ(r.code, 0) << r.out;
  return r.Main();
}

// Identifiers appear in the dumps in upper case with a leading underscore, so x is expected as _X.
const char* kVars = "var a, b, c, x, y: integer; s: string; p: ^integer; ch: char; ok: boolean;";

// Each dump is a prefix form whose nesting shows the grouping. Comparisons and in bind loosest and
// group to the left, so a < b < c becomes (< (< _A _B) _C). The signs and not bind tighter than *
// and and, and div, mod, shl and shr share one level. Unary plus leaves no node.
TEST(ExpressionParser, OperatorLevelsAndAssociativity) {
  struct Case {
    const char* src;
    const char* tree;
  } cases[] = {
      {"x := a + b * c", "(block (:= _X (+ _A (* _B _C))))"},
      {"ok := a = b + c", "(block (:= _OK (= _A (+ _B _C))))"},
      {"x := a - b - c", "(block (:= _X (- (- _A _B) _C)))"},
      {"ok := a < b < c", "(block (:= _OK (< (< _A _B) _C)))"},
      {"x := -a * b", "(block (:= _X (* (neg _A) _B)))"},
      {"ok := not ok and ok", "(block (:= _OK (and (not _OK) _OK)))"},
      {"x := (a + b) * c", "(block (:= _X (* (+ _A _B) _C)))"},
      {"x := a div b mod c shl 1 shr 2", "(block (:= _X (shr (shl (mod (div _A _B) _C) 1) 2)))"},
      {"ok := (a or b) xor c in [1]", "(block (:= _OK (in (xor (or _A _B) _C) [1])))"},
      {"x := y := 0", "(block (:= _X (:= _Y 0)))"},
      {"x := +a", "(block (:= _X _A))"},
      {"p := @x", "(block (:= _P (@ _X)))"},
      {"x := p^", "(block (:= _X (^ _P)))"},
      {"p := nil", "(block (:= _P 0))"},
      {"ch := s[a]", "(block (:= _CH (index _S _A)))"},
      {"x := p[a]", "(block (:= _X (index _P _A)))"},
  };
  // EXPECT lets the loop go on after a mismatch, and the streamed source text tells which row
  // failed.
  for (const Case& k : cases) EXPECT_EQ(MainOf(kVars, k.src), k.tree) << k.src;
}

TEST(ExpressionParser, ConstantsAndRanges) {
  // A quoted literal of one character dumps as a char in single quotes, a longer one as a string
  // in double quotes. Both hex notations give 255.
  EXPECT_EQ(MainOf(kVars, "s := 'abc'; ch := 'a'; x := $FF; x := 0FFh"),
            "(block (:= _S \"abc\") (:= _CH 'a') (:= _X 255) (:= _X 255))");
  // A range of constants, and one of reals.
  ParseRun r;
  // The body is empty because only the type declarations are examined, through the symbol table.
  r.Parse(Program("type r1 = 'a'..'z'; r2 = 1..10; r3 = 1.5..2.5;", ""));
  // Fatal, since the lookups below dereference the entries that Find returns.
  ASSERT_EQ(r.code, 0) << r.out;
  TypeEntry* r1 = r.Find("_R1")->TypeRef;
  EXPECT_EQ(r1->TypeKind, TypeOrdinal);
  EXPECT_EQ(r1->SizeClass, SizeChar);
  EXPECT_EQ(r.Find("_R2")->TypeRef->High, 10);
  EXPECT_EQ(r.Find("_R3")->TypeRef->TypeKind, TypeReal);
}

TEST(ExpressionParser, SetConstructor) {
  // Constant elements are merged into one set: 3..5 is expanded to 3 4 5, and 'A' counts by its
  // ordinal, 65.
  EXPECT_EQ(MainOf(kVars, "ok := a in [1, 3..5, 'A']"), "(block (:= _OK (in _A [1 3 4 5 65])))");
  // The dump prints just the constant members, so a set holding the variable x looks the same as
  // an empty one. The inspection further down is what shows that x is kept.
  EXPECT_EQ(MainOf(kVars, "ok := a in [x]"), "(block (:= _OK (in _A [])))");
  EXPECT_EQ(MainOf(kVars, "ok := a in []"), "(block (:= _OK (in _A [])))");
  // The dump for 0..1000 must be as long as the one for 0..255, so elements above 255 add nothing
  // to the printed set.
  EXPECT_EQ(MainOf(kVars, "ok := a in [0..1000]").size(), MainOf(kVars, "ok := a in [0..255]").size());
  // Elements that are not constants stay on argument links beside the bit map.
  ParseRun r;
  std::vector<std::string> kept;
  bool two = false;
  // The callback must be installed before Parse, which hands it the body's tree. Results go into
  // the captured locals so they can be checked afterwards.
  r.inspect = [&](TreeNode* body) {
    // The steps are statement link, assignment, the in node, then its right operand.
    TreeNode* set = body->Left->Right->Right->Right;  // ok := a in [...]
    // A fatal assertion inside a lambda leaves only the lambda. The test body goes on, and the
    // checks on two and kept then fail as well.
    ASSERT_EQ(set->NodeKind, NodeSetConst);
    // Element 2 is bit 2 of the first unit of the bit map, and 1 << 2 is 4.
    two = ((*set->Value.Set)[0] & 4) != 0;
    // Each link holds its element on Left and the next link on Right.
    for (TreeNode* link = set->Left; link; link = link->Right) kept.push_back(Dump(link->Left));
  };
  r.Parse(Program(kVars, "ok := a in [x, 2, a..x]"));
  EXPECT_TRUE(two);
  // The links run from the last element to the first, so a..x comes before x. The constant 2 is
  // missing here because it went into the bit map.
  EXPECT_EQ(kept, (std::vector<std::string>{"(range _A _X)", "_X"})) << r.out;
}

TEST(ExpressionParser, CallsAndArgumentOrder) {
  const char* decls =
      "var a, b, c, x: integer;\n"
      "procedure f(i, j, k: integer); begin end;\n"
      "function g: integer; begin g := 1 end;\n";
  // The dump shows arguments in source order, although the list is stored the other way round, as
  // the end of this test checks.
  EXPECT_EQ(MainOf(decls, "f(a, b, c)"), "(block (call _F _A _B _C))");
  // A function without parameters gives the same call node with or without parentheses.
  EXPECT_EQ(MainOf(decls, "x := g; x := g()"), "(block (:= _X (call _G)) (:= _X (call _G)))");
  EXPECT_EQ(MainOf(decls, "writeln(x:10:2, a)"), "(block (call _WRITELN _X :10 :2 _A))");
  // Low and High are constants of the bound's type.
  const char* bounds =
      "type day = (mo, tu, we); var x: integer; s: string[7]; ch: char; d: day;\n"
      "  arr: array['b'..'k'] of day; m: array[-2..5, 1..3] of byte;\n"
      "  ok: boolean; sub: array[low(day)..high(day)] of byte;\n";
  // The first value is folded as 7 + (-2) + 3 = 8: the declared length of s, the lower bound of
  // m's first dimension and the upper bound of its second. The others keep the bound's own type,
  // so high(arr) is the char 'k' and high(day) is the ordinal 2.
  EXPECT_EQ(MainOf(bounds, "x := high(s) + low(m) + high(m[1]); ch := high(arr); d := high(day); ok := low(ok)"),
            "(block (:= _X 8) (:= _CH 'k') (:= _D 2) (:= _OK 0))");
  // The bounds low(day)..high(day) are 0..2, so sub takes 3 bytes and the sum is 2 - 0 + 3 = 5.
  EXPECT_EQ(MainOf(bounds, "x := high(sub) - low(sub) + sizeof(sub)"), "(block (:= _X 5))");
  // Include and Exclude are assignments of a union and a difference.
  EXPECT_EQ(MainOf("var cs: set of char; ch: char;", "include(cs, 'a'); exclude(cs, ch)"),
            "(block (:= _CS (+ _CS [97])) (:= _CS (- _CS [])))");
  // Concat of more than two strings: nested calls of the two-string Concat.
  const char* strings =
      "var s, t: string;\n"
      "function concat(const a, b: string): string; begin concat := a end;\n";
  // Four arguments become three calls nested to the left: s with 'x', that result with t, and then
  // with 'y'.
  EXPECT_EQ(MainOf(strings, "s := concat(s, 'x', t, 'y')"),
            "(block (:= _S (call _CONCAT (call _CONCAT (call _CONCAT _S 'x') _T) 'y')))");
  EXPECT_EQ(MainOf(strings, "s := concat(s, t)"), "(block (:= _S (call _CONCAT _S _T)))");
  // The argument list starts with the link of the last argument.
  ParseRun r;
  std::string head;
  // From the call node, Left is the first argument link, and Left of that is the argument itself.
  r.inspect = [&](TreeNode* body) { head = Dump(body->Left->Right->Left->Left); };
  r.Parse(Program(decls, "f(a, b, c)"));
  ASSERT_EQ(r.code, 0);
  EXPECT_EQ(head, "_C");
}

TEST(ExpressionParser, ParenthesesRequired) {
  ParseRun r;
  // The switch has to be set before Parse for it to affect this program.
  r.c->Switches.ParenthesesRequired = true;
  r.Parse(Program("function g: integer; begin g := 1 end; var x: integer;", "x := g"));
  EXPECT_EQ(r.code, 75);
  EXPECT_NE(r.out.find("( expected"), std::string::npos) << r.out;
  // A function's own name takes its result without parentheses; a call of
  // it, also in its own body, needs them.
  ParseRun own;
  own.c->Switches.ParenthesesRequired = true;
  // In h.a := 2 the name h stands for the result record inside its own body, so no parentheses are
  // asked for there, just as in g := 1.
  own.Parse(Program("function g: integer; begin g := 1 end;\n"
                    "type r = record a: integer end; function h: r; begin h.a := 2 end;\n"
                    "var x: integer;",
                    "x := g()"));
  EXPECT_EQ(own.code, 0) << own.out;
  EXPECT_EQ(own.Main(), "(block (:= _X (call _G)))");
  ParseRun call;
  call.c->Switches.ParenthesesRequired = true;
  // The newline puts the call on a different line from g := 1, so the reported line shows which
  // use of g was rejected.
  const std::string src = Program("function g: integer; begin g := 1;\nif g > 0 then g := 0 end;", "");
  call.Parse(src);
  EXPECT_EQ(call.code, 75);
  // Counting the newlines ahead of the call keeps the expected line right when kPrelude changes
  // length. The search takes the first "if g", so that text must not occur earlier in the source.
  const auto line = 1 + std::count(src.begin(), src.begin() + src.find("if g"), '\n');
  EXPECT_NE(call.out.find("Line: " + std::to_string(line) + ") - Error: ( expected"), std::string::npos)
      << call.out;
}

TEST(ExpressionParser, RecordsObjectsAndUnknownNames) {
  const char* decls =
      "type rec = record a: integer; inner: record b: char end end;\n"
      "var r: rec; x: integer; ch: char; arr: array[1..3, 0..1] of rec;";
  EXPECT_EQ(MainOf(decls, "x := r.a; ch := r.inner.b"),
            "(block (:= _X (. _R _A)) (:= _CH (. (. _R _INNER) _B)))");
  // Indexes separated by a comma give one index node per dimension, with the first index
  // innermost.
  EXPECT_EQ(MainOf(decls, "x := arr[1, 0].a"), "(block (:= _X (. (index (index _ARR 1) 0) _A)))");
  ParseRun r;
  r.Parse(Program(decls, "x := r.zz"));
  // A known record with a missing field and an undeclared name give different messages, and the
  // second one quotes the name in its stored form, _FOO.
  EXPECT_EQ(r.code, 75);
  EXPECT_NE(r.out.find("Field expected"), std::string::npos) << r.out;
  ParseRun u;
  u.Parse(Program(decls, "x := foo"));
  EXPECT_NE(u.out.find("Unknown identifier (_FOO)"), std::string::npos) << u.out;
}

TEST(ExpressionParser, ProceduralValues) {
  const char* decls =
      "type fn = function(a: integer): integer; proc = procedure;\n"
      "  ops = record f: fn end;\n"
      "var f: fn; q: proc; x: integer; r: ops; tab: array[1..2] of fn; ok: boolean;\n"
      "function twice(a: integer): integer; begin twice := a * 2 end;\n"
      "procedure hello; begin end;\n";
  // A procedural variable is called when it has arguments or stands alone as a statement, and the
  // node is the same as for a declared routine.
  EXPECT_EQ(MainOf(decls, "x := f(3); q"), "(block (:= _X (call _F 3)) (call _Q))");
  // When the target is procedural, a bare routine name on the right is taken as its address
  // instead of being called.
  EXPECT_EQ(MainOf(decls, "f := twice; q := hello"),
            "(block (:= _F (@ _TWICE)) (:= _Q (@ _HELLO)))");
  // One procedural variable assigned to another is copied, not called.
  EXPECT_EQ(MainOf(decls + std::string("var g: fn; p: proc;\n"), "g := f; p := q; x := g(1)"),
            "(block (:= _G _F) (:= _P _Q) (:= _X (call _G 1)))");
  // The same rule has to hold when either side is a field or an array element.
  EXPECT_EQ(MainOf(decls, "r.f := twice; tab[1] := f; tab[2] := r.f"),
            "(block (:= (. _R _F) (@ _TWICE)) (:= (index _TAB 1) _F) (:= (index _TAB 2) (. _R _F)))");
  // A callee that is not a plain name gives pcall, with the callee expression first and the
  // arguments after it.
  EXPECT_EQ(MainOf(decls, "x := r.f(2) + tab[1](x)"),
            "(block (:= _X (+ (pcall (. _R _F) 2) (pcall (index _TAB 1) _X))))");
  EXPECT_EQ(MainOf(decls, "ok := assigned(f)"), "(block (:= _OK (call _ASSIGNED _F)))");
  // The call through a procedural function has the function's result type.
  ParseRun r;
  TypeEntry* seen = nullptr;
  r.Parse(Program(decls, "x := f(1)"));
  ASSERT_EQ(r.code, 0) << r.out;
  SymbolEntry* fn = r.Find("_FN");
  ASSERT_TRUE(fn && fn->TypeRef);
  // ElementType of a function type is its result type. The pointers are compared, so it must be
  // the very entry that _INTEGER refers to.
  seen = fn->TypeRef->ElementType;
  EXPECT_EQ(seen, r.Find("_INTEGER")->TypeRef);
}

TEST(StatementParser, StatementForms) {
  struct Case {
    const char* src;
    const char* tree;
  } cases[] = {
      {"a := 1 b := 2", "(block (:= _A 1) (:= _B 2))"},
      {"a := 1;", "(block (:= _A 1))"},
      {";", "(block nil)"},
      {"", "(block)"},
      {"if ok then else a := 1", "(block (if _OK nil (:= _A 1)))"},
      {"if ok then a := 1 else a := 2", "(block (if _OK (:= _A 1) (:= _A 2)))"},
      {"for i := 10 downto 1 do ;", "(block (fordown (:= _I 10) (> _I 1) nil))"},
      {"for i := 1 to a + 1 do b := i", "(block (for (:= _I 1) (< _I (+ _A 1)) (:= _B _I)))"},
      {"while ok do a := 1", "(block (while _OK (:= _A 1)))"},
      {"repeat a := 1; b := 2 until ok", "(block (repeat _OK (block (:= _A 1) (:= _B 2))))"},
      {"case a of 1, 2: b := 1; 3: b := 2 end",
       "(block (case _A [3: (:= _B 2)] [2: (:= _B 1)] [1: nil] else nil))"},
      {"case a of 1: b := 1; end", "(block (case _A [1: (:= _B 1)] else nil))"},
      {"case a of 1..5: b := 1 else b := 2; end", "(block (case _A [(.. 1 5): (:= _B 1)] else (:= _B 2)))"},
      {"case a of 1: b := 1 else b := 2 end", "(block (case _A [1: (:= _B 1)] else (:= _B 2)))"},
      {"case a of 1: ; 2, 3: b := 1; 4: end", "(block (case _A [4: (block)] [3: (:= _B 1)] [2: nil] [1: (block)] else nil))"},
      {"case a of 1: else b := 2 end", "(block (case _A [1: (block)] else (:= _B 2)))"},
      {"case a of 1: b := 1 else b := 2; a := 3; end",
       "(block (case _A [1: (:= _B 1)] else (block (:= _B 2) (:= _A 3))))"},
      {"case a of 1: b := 1 else if ok then b := 2 else b := 3; a := 4 end",
       "(block (case _A [1: (:= _B 1)] else (block (if _OK (:= _B 2) (:= _B 3)) (:= _A 4))))"},
      {"begin break; continue; exit end", "(block (block break continue exit))"},
      {"asm end", "(block asm)"},
  };
  const char* decls = "var a, b, i: integer; ok: boolean;";
  // Case arms are listed from the last label to the first. Labels sharing a statement leave it on
  // the last of them and nil on the others, so 1, 2: gives [2: (:= _B 1)] [1: nil]. An arm with an
  // empty statement shows (block), which keeps it apart from a shared label. Several statements
  // after else are gathered in a block, while a single one stands bare.
  for (const Case& k : cases) EXPECT_EQ(MainOf(decls, k.src), k.tree) << k.src;
}

TEST(StatementParser, SkippedAsmBlocks) {
  ParseRun r;
  r.c->Switches.AsmBlocksSkipped = true;
  // The unclosed quote in the first block must not start a string literal, or the end that closes
  // the block would be swallowed. Both blocks must still leave one asm node each.
  r.Parse("begin\n asm mov eax, 1\n  push ebx ; 'text\n end;\n asm end\nend.");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(r.Main(), "(block asm asm)");
}

TEST(StatementParser, WithOpensFieldsOnlyInside) {
  const char* decls =
      "type rec = record x: integer; y: integer end; r2 = record z: integer end;\n"
      "  obj = object f: integer; procedure m; end;\n"
      "procedure obj.m; begin end;\n"
      "var r: rec; q: r2; o: obj; x: integer;";
  EXPECT_EQ(MainOf(decls, "with r do x := 1; x := 2"), "(block (with _R (:= _X 1)) (:= _X 2))");
  // A list of records nests one with inside the other, and both stay open: z comes from q and y
  // from r.
  EXPECT_EQ(MainOf(decls, "with r, q do z := y"), "(block (with _R (with _Q (:= _Z _Y))))");
  // A bare method name inside the with becomes a method call that takes the with's object, _O, as
  // its receiver.
  EXPECT_EQ(MainOf(decls, "with o do begin f := 1; m end"), "(block (with _O (block (:= _F 1) (mcall _M _O))))");
  ParseRun r;
  r.Parse(Program(decls, "with x do ;"));
  EXPECT_EQ(r.code, 75);
  EXPECT_NE(r.out.find("Error in WITH expression"), std::string::npos) << r.out;
  // After the WITH the field is gone again.
  ParseRun s;
  // z is declared only as a field of r2, so it can be found just while q is open.
  s.Parse(Program(decls, "with q do ; z := 1"));
  EXPECT_NE(s.out.find("Unknown identifier (_Z)"), std::string::npos) << s.out;
}

TEST(StatementParser, LabelsAndGoto) {
  ParseRun r;
  // The two local labels differ only in their last character, so both must keep their full length
  // to stay distinct.
  r.Parse(Program(
      "label 10, done;\n"
      "procedure p; label l_with_a_long_name_1, l_with_a_long_name_2;\n"
      "begin l_with_a_long_name_1: goto l_with_a_long_name_2; l_with_a_long_name_2: end;\n",
      "10: goto done; done:"));
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(r.Main(), "(block (label _10) (goto _DONE) (label _DONE))");
  // Labels local to a procedure carry its name as a prefix, here _P_, while those of the main
  // program do not.
  EXPECT_EQ(r.bodies["_P"],
            "(block (label _P_L_WITH_A_LONG_NAME_1) (goto _P_L_WITH_A_LONG_NAME_2) "
            "(label _P_L_WITH_A_LONG_NAME_2))");
}

}  // namespace

namespace {

TEST(ExpressionParser, FieldsOfTheOwnFunctionResult) {
  ParseRun r;
  r.Parse(Program("type vec = record x, y: integer end;\n"
                  "function add(a, b: vec): vec; begin add.x := a.x + b.x; add.y := 0 end;\n"
                  "function other: vec; begin other := add(other, other) end;\n",
                  ""));
  ASSERT_EQ(r.code, 0) << r.out;
  // Before a dot, the function's own name refers to its result, which dumps as (kind41), and not
  // to a recursive call.
  EXPECT_EQ(r.bodies["_ADD"], "(block (:= (. (kind41) _X) (+ (. _A _X) (. _B _X))) (:= (. (kind41) _Y) 0))");
  // The same name means two things here: the result on the left of the assignment, and a recursive
  // call in each argument.
  EXPECT_EQ(r.bodies["_OTHER"], "(block (:= (kind41) (call _ADD (call _OTHER) (call _OTHER))))");
}

TEST(ExpressionParser, ProceduralOperandsOfAtAndAssigned) {
  const char* decls =
      "type fn = function(a: integer): integer;\n"
      "var f: fn; tab: array[1..2] of integer; p: pointer; ok: boolean;\n";
  // The @ covers the whole element, but f(1) inside the index is still an ordinary call.
  EXPECT_EQ(MainOf(decls, "p := @tab[f(1)]"), "(block (:= _P (@ (index _TAB (call _F 1)))))");
  // @f is the routine f holds, as an untyped pointer; @@f the variable's address.
  EXPECT_EQ(MainOf(decls, "p := @f"), "(block (:= _P (cast _F)))");
  EXPECT_EQ(MainOf(decls, "p := @@f"), "(block (:= _P (@ _F)))");
  // Only the argument of assigned is left uncalled. The f(2) after it must be a call again.
  EXPECT_EQ(MainOf(decls, "ok := assigned(f) and (f(2) = 3)"),
            "(block (:= _OK (and (call _ASSIGNED _F) (= (call _F 2) 3))))");
}

}  // namespace

namespace {

// New(PType, Init(...)) as a function, and qualifier chains through array
// elements, pointers and object members.
TEST(ExpressionParser, NewAsFunctionAndPointerChains) {
  const char* decls =
      "type pshape = ^shape; shape = object legs: integer; constructor Init(n: integer);\n"
      "    function area: integer; virtual; end;\n"
      "constructor shape.Init(n: integer); begin legs := n end;\n"
      "function shape.area: integer; begin area := legs end;\n"
      "var p: pshape; zoo: array[1..2] of pshape; x: integer;";
  // The type argument dumps as (cast nil), and the constructor follows as a nested call with its
  // own arguments.
  EXPECT_EQ(MainOf(decls, "p := New(pshape, Init(3))"),
            "(block (:= _P (call _NEW (cast nil) (call _INIT 3))))");
  EXPECT_EQ(MainOf(decls, "x := zoo[1]^.legs; zoo[2]^.legs := x"),
            "(block (:= _X (. (^ (index _ZOO 1)) _LEGS)) (:= (. (^ (index _ZOO 2)) _LEGS) _X))");
  // In an mcall the method's name comes first and the dereferenced object after it.
  EXPECT_EQ(MainOf(decls, "x := zoo[1]^.area + New(pshape, Init(2))^.legs"),
            "(block (:= _X (+ (mcall _AREA (^ (index _ZOO 1))) "
            "(. (^ (call _NEW (cast nil) (call _INIT 2))) _LEGS))))");
  // A method called on the new object is named by the method, with the New
  // call as its object.
  ParseRun r;
  const TreeNode* call = nullptr;
  SymbolEntry* area = nullptr;
  r.inspect = [&](TreeNode* body) {
    call = body->Left->Right->Right;  // block -> statement link -> := -> value
    ASSERT_TRUE(call);
    area = call->Value.Symbol;
    EXPECT_EQ(call->Sym, area);
    ASSERT_TRUE(call->Right);
    EXPECT_EQ(call->Right->NodeKind, NodeDeref);
    // The New call has the pointer type passed as its first argument, which is what lets ^ and the
    // method name follow it.
    EXPECT_EQ(call->Right->Left->Typ, r.Find("_PSHAPE")->TypeRef);
  };
  r.Parse(Program(decls, "x := New(pshape, Init(2))^.area"));
  ASSERT_EQ(r.code, 0) << r.out;
  // The area pointer is still null if the callback never ran or stopped at its first assertion, so
  // this guards the dereference below.
  ASSERT_TRUE(area);
  EXPECT_EQ(area->Name, "_AREA");
}

}  // namespace
