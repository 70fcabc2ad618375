/*
 * Tests for the tree optimizer. Each test builds a syntax tree by hand, runs OptimizeTree on it
 * and examines the node kinds, types, locations and constants that are left. The fixture declares
 * the builtin types first, because InitTreeOptimizer looks them up by name. Opt serves trees that
 * must pass and OptExit those that may stop with a compile error; both record the root, which the
 * destructor frees. Variables come from one global list and are found by name, so two nodes for
 * the same name share one symbol, which the tests of x + x and of common subexpressions rely on.
 */
#include "treeopt/treeopt.h"

#include <gtest/gtest.h>

#include <cmath>

#include "context/compiler.h"
#include "context/diag.h"
#include "symbols/symbols.h"
#include "tree/tree.h"

namespace {

// A compiler with the builtin types declared and a few variables.
struct TreeOptTest : ::testing::Test {
  Compiler c;
  // Collects what the compiler prints. It grows through a whole test, so a check for a later
  // message needs a clear() first, or an earlier message would satisfy it.
  std::string out;
  SymbolList* global = nullptr;
  TypeEntry* integer = nullptr;  // -2147483648..2147483647 (class 2)
  TypeEntry* byte = nullptr;     // 0..255
  TypeEntry* real = nullptr;     // double
  TypeEntry* boolean = nullptr;
  TypeEntry* dword = nullptr;

  // The scope is pushed before any type is declared, and InitTreeOptimizer comes last because
  // _DWORD, _BOOLEAN, _DOUBLE and _POINTER must exist by then. _INTEGER and _BYTE are there for
  // the tests alone.
  TreeOptTest() {
    c.Out.CaptureTo(&out);
    global = NewSymbolList(c);
    PushScope(c.Symbols, global);
    // The lowest integer is written as -2147483647 - 1 because the literal 2147483648 does not fit
    // an int, so a minus in front of it would work on a wider type.
    dword = Type("_DWORD", TypeOrdinal, -2147483647 - 1, 2147483647, SizeDword);
    boolean = Type("_BOOLEAN", TypeBoolean, 0, 1, SizeUnsigned8);
    real = Type("_DOUBLE", TypeReal, 0, 0, 0);
    real->RealClass = RealDouble;
    Type("_POINTER", TypePointer, 0, 0, 0);
    // Same range as _DWORD but a different size class and a separate type entry, so an expectation
    // on Typ can tell a variable's own type from the type the optimizer gives its results.
    integer = Type("_INTEGER", TypeOrdinal, -2147483647 - 1, 2147483647, Size32);
    byte = Type("_BYTE", TypeOrdinal, 0, 255, SizeUnsigned8);
    InitTreeOptimizer(c);
  }
  // Frees the recorded trees while the compiler still exists; the members are destroyed only after
  // this body has run.
  ~TreeOptTest() override {
    for (TreeNode* t : trees) FreeTree(t);
  }

  // Makes a new type and a new symbol on every call and, unlike Sym, does not look for the name
  // first. A test therefore declares a name once and keeps the pointer.
  TypeEntry* Type(const std::string& name, TypeKind kind, int32_t low, int32_t high, uint8_t cls) {
    TypeEntry* t = NewType(c, kind);
    t->Low = low;
    t->High = high;
    t->SizeClass = cls;
    auto e = NewSymbol();
    e->Name = name;
    e->Kind = SymType;
    e->TypeRef = t;
    AddSymbol(c, *global, std::move(e));
    return t;
  }
  // When the name is already there, type and kind are ignored and the existing symbol is returned.
  // The first use in a test decides: after Var("_B8", byte), a plain Var("_B8") is still a byte.
  SymbolEntry* Sym(const std::string& name, TypeEntry* type, SymbolKind kind = SymVariable) {
    if (SymbolEntry* e = FindInList(global, name)) return e;
    auto e = NewSymbol();
    e->Name = name;
    e->Kind = kind;
    e->TypeRef = type;
    return AddSymbol(c, *global, std::move(e));
  }
  // A fresh node each time over a shared symbol, since every tree owns its nodes. Without a type
  // the variable is an integer.
  TreeNode* Var(const std::string& name, TypeEntry* type = nullptr) {
    return NewVariable(c, Sym(name, type ? type : integer));
  }
  // The constant is made without a type, so the type found on it afterwards was put there by the
  // optimizer.
  TreeNode* Int(int32_t v) { return NewIntConst(c, v, nullptr); }
  TreeNode* Real(double v) { return NewRealConst(c, v); }
  TreeNode* Bin(NodeKind kind, TreeNode* l, TreeNode* r) { return NewBinary(c, kind, l, r); }
  // Optimizes and keeps the tree for freeing at the end.
  TreeNode* Opt(TreeNode* t) {
    // Passes the local pointer by reference, so the root recorded and returned below is the one
    // after any replacement; the caller must go on with the returned pointer, not with the one it
    // passed in. There is no error handler here, so a tree that may fail belongs in OptExit.
    OptimizeTree(c, t);
    trees.push_back(t);
    return t;
  }
  // Returns the exit code: 0 when the tree passes, 75 in the tests that expect a compile error.
  // The root is optimized in its place in the vector, so whatever tree stands there when an error
  // breaks off is still freed at the end. The reference holds only as long as nothing else is
  // added to the vector.
  int OptExit(TreeNode* t) {
    trees.push_back(nullptr);
    TreeNode*& slot = trees.back();
    slot = t;
    return RunWithHandler(c, [&] { OptimizeTree(c, slot); });
  }
  // Chains the statements through Left, each hanging in the Right of its link. The slot moves on
  // to the Left of the newest link, which keeps source order: the second statement is
  // block->Left->Left->Right. An empty list leaves the block's Left nil.
  TreeNode* Block(std::initializer_list<TreeNode*> statements) {
    TreeNode* block = NewUnary(c, NodeBlock, nullptr);
    TreeNode** slot = &block->Left;
    for (TreeNode* s : statements) {
      *slot = NewBinary(c, NodeStatement, nullptr, s);
      slot = &(*slot)->Left;
    }
    return block;
  }
  // Puts each argument in front of the list, as the parser does. For {a, b} call->Left holds b and
  // call->Left->Right holds a, with the value itself in the Left of its link.
  TreeNode* Call(SymbolEntry* routine, std::initializer_list<TreeNode*> args) {
    TreeNode* call = NewCall(c, routine);
    for (TreeNode* a : args) call->Left = NewArg(c, a, call->Left);
    return call;
  }
  // The routine number is what makes the symbol a builtin; it gets no type, so the result type has
  // to come from the optimizer's own handling of that number.
  SymbolEntry* Builtin(const std::string& name, BuiltinRoutine no) {
    SymbolEntry* e = Sym(name, nullptr, SymFunction);
    e->BuiltinNo = no;
    return e;
  }

  // Roots only, each entered once. Entering a subtree, or the same root a second time, would free
  // it twice.
  std::vector<TreeNode*> trees;
};

// Relies on the six comparison kinds standing together in the enumeration, from NodeLess to
// NodeNotEqual.
bool IsComparison(NodeKind k) { return k >= NodeLess && k <= NodeNotEqual; }

// An operation on two integer constants and the 32-bit value it must fold to.
struct FoldCase {
  NodeKind Kind;
  int32_t A, B, Result;
};

// The count 33 shifts by 1, so 10 becomes 20. Shr fills with zeros: the 32 one bits of -1 shifted
// by 28 leave 15. 65536 * 65536 is 2 to the 32nd and wraps to 0. Division cuts toward zero and the
// remainder takes the dividend's sign: -7 is -3 * 2 - 1. The lowest integer div -1 wraps to itself
// with remainder 0, a case where plain C++ division would overflow.
TEST_F(TreeOptTest, IntegerFoldingWrapsAndTakesShiftCountsModulo32) {
  for (const FoldCase& t : {FoldCase{NodeShl, 10, 33, 20}, {NodeShr, -1, 28, 15}, {NodeAdd, 2147483647, 1, -2147483647 - 1},
                            {NodeSub, 3, 5, -2}, {NodeMul, 65536, 65536, 0}, {NodeDiv, -7, 2, -3},
                            {NodeMod, -7, 2, -1}, {NodeDiv, -2147483647 - 1, -1, -2147483647 - 1},
                            {NodeMod, -2147483647 - 1, -1, 0}, {NodeAnd, 12, 10, 8}, {NodeOr, 12, 10, 14},
                            {NodeXor, 12, 10, 6}, {NodeLess, 1, 2, 1}, {NodeGreaterEqual, 1, 2, 0}}) {
    TreeNode* n = Opt(Bin(t.Kind, Int(t.A), Int(t.B)));
    ASSERT_EQ(n->NodeKind, NodeIntConst) << int(t.Kind);
    EXPECT_EQ(n->Value.Int, t.Result) << int(t.Kind) << " " << t.A << " " << t.B;
    EXPECT_EQ(n->Location.Kind, LocImmediate);
    EXPECT_EQ(n->Location.Value, t.Result);
    // The node that held the operation is now a leaf, with its left operand detached.
    EXPECT_EQ(n->Left, nullptr);
    EXPECT_EQ(n->Typ, IsComparison(t.Kind) ? boolean : dword);
  }
}

// Both operands are true, so and and or give 1 and xor gives 0. The result must stay _BOOLEAN,
// unlike the same operations on integers, which fold to _DWORD.
TEST_F(TreeOptTest, BooleanConstantsStayBooleanThroughAndOrXor) {
  for (NodeKind kind : {NodeAnd, NodeOr, NodeXor}) {
    TreeNode* n = Opt(Bin(kind, Bin(NodeGreater, Int(3), Int(2)), Bin(NodeLess, Int(1), Int(2))));
    ASSERT_EQ(n->NodeKind, NodeIntConst) << int(kind);
    EXPECT_EQ(n->Value.Int, kind == NodeXor ? 0 : 1) << int(kind);
    EXPECT_EQ(n->Typ, boolean) << int(kind);
  }
}

// One real operand makes the whole operation real: 2 is compared as 2.0 and 4 multiplies as 4.0. A
// comparison still folds to an integer constant of type boolean.
TEST_F(TreeOptTest, RealFolding) {
  TreeNode* lt = Opt(Bin(NodeLess, Real(1.5), Int(2)));
  EXPECT_EQ(lt->NodeKind, NodeIntConst);
  EXPECT_EQ(lt->Value.Int, 1);
  EXPECT_EQ(lt->Typ, boolean);
  // The / operator gives a real even for two integers, 3.5 here, where div would give 3.
  TreeNode* q = Opt(Bin(NodeDivide, Int(7), Int(2)));
  EXPECT_EQ(q->NodeKind, NodeRealConst);
  EXPECT_EQ(q->Value.Real, 3.5);
  EXPECT_EQ(q->Location.Kind, LocFpuStack);
  TreeNode* p = Opt(Bin(NodeMul, Real(1.5), Int(4)));
  EXPECT_EQ(p->NodeKind, NodeRealConst);
  EXPECT_EQ(p->Value.Real, 6.0);
}

TEST_F(TreeOptTest, DivisionByConstantZeroIsACompileErrorAtItsLine) {
  for (NodeKind kind : {NodeDiv, NodeMod, NodeDivide}) {
    for (bool constantLeft : {true, false}) {
      // Without this the message of an earlier round would satisfy the search below.
      out.clear();
      c.Scanner.PrevTokenLine = 9;
      TreeNode* t = Bin(kind, constantLeft ? Int(5) : Var("_X"), Int(0));
      c.Scanner.PrevTokenLine = 30;
      int code = OptExit(t);
      if (kind != NodeDivide && !constantLeft) {
        // x div 0 is left to the run time.
        EXPECT_EQ(code, 0);
        continue;
      }
      EXPECT_EQ(code, 75) << int(kind);
      EXPECT_NE(out.find("(Line: 9) - Error: Division by zero."), std::string::npos) << out;
    }
  }
}

// The doubling is recognized by both operands naming the same symbol, though they are separate
// nodes. A constant on the left changes places with the variable, so later code finds it on the
// right.
TEST_F(TreeOptTest, AdditionRewrites) {
  // x + x = x * 2
  TreeNode* xx = Opt(Bin(NodeAdd, Var("_X"), Var("_X")));
  EXPECT_EQ(xx->NodeKind, NodeMul);
  EXPECT_EQ(xx->Right->NodeKind, NodeIntConst);
  EXPECT_EQ(xx->Right->Value.Int, 2);
  // The product keeps the variable's own type, whereas the sum of two different variables below is
  // a _DWORD.
  EXPECT_EQ(xx->Typ, integer);
  // x + y stays an addition; 2 + x becomes x + 2.
  TreeNode* xy = Opt(Bin(NodeAdd, Var("_X"), Var("_Y")));
  EXPECT_EQ(xy->NodeKind, NodeAdd);
  EXPECT_EQ(xy->Typ, dword);
  TreeNode* cx = Opt(Bin(NodeAdd, Int(2), Var("_X")));
  EXPECT_EQ(cx->Left->NodeKind, NodeVariable);
  EXPECT_EQ(cx->Right->Value.Int, 2);
  // A real variable twice is not an ordinal: no rewrite.
  EXPECT_EQ(Opt(Bin(NodeAdd, Var("_R", real), Var("_R", real)))->NodeKind, NodeAdd);
}

// Adding characters joins them and never adds their codes: 'a' + 'b' is the string "ab".
TEST_F(TreeOptTest, StringAndCharConstantsConcatenate) {
  TreeNode* s = Opt(Bin(NodeAdd, NewCharConst(c, 'a'), NewStringConst(c, "bc")));
  EXPECT_EQ(s->NodeKind, NodeStringConst);
  EXPECT_EQ(s->Value.Str, "abc");
  EXPECT_EQ(s->Location.Kind, LocMemory);
  EXPECT_EQ(s->Typ->TypeKind, TypeString);
  TreeNode* cc = Opt(Bin(NodeAdd, NewCharConst(c, 'a'), NewCharConst(c, 'b')));
  EXPECT_EQ(cc->NodeKind, NodeStringConst);
  EXPECT_EQ(cc->Value.Str, "ab");
  // Character variables added are a concatenation too, also in a chain.
  TypeEntry* ch = Type("_CHAR", TypeOrdinal, 0, 255, SizeChar);
  TreeNode* vv = Opt(Bin(NodeAdd, Bin(NodeAdd, Var("_C", ch), Var("_D", ch)), Var("_C", ch)));
  // Stops the test before the checks below would go through a nil type.
  ASSERT_TRUE(vv->Typ && vv->Left->Typ);
  EXPECT_EQ(vv->Typ->TypeKind, TypeString);
  EXPECT_EQ(vv->Left->Typ->TypeKind, TypeString);
  EXPECT_EQ(vv->Left->Left->NodeKind, NodeVariable);
  // 200 and 100 characters would make a constant of 300; this ends in a compile error and not in a
  // shortened string.
  EXPECT_EQ(OptExit(Bin(NodeAdd, NewStringConst(c, std::string(200, 'x')),
                        NewStringConst(c, std::string(100, 'y')))), 75);
}

TEST_F(TreeOptTest, OnlyDivisionByAPowerOfTwoBecomesMultiplication) {
  // A power of two has an exact reciprocal: the product is the quotient.
  struct Case {
    // Each divisor node is used in exactly one tree, which then owns it.
    TreeNode* divisor;
    double reciprocal;
  } exact[] = {{Int(4), 0.25}, {Int(-2), -0.5}, {Int(1), 1.0}, {Real(0.5), 2.0}, {Real(1024.0), 1.0 / 1024}};
  for (const Case& k : exact) {
    // The variable is an integer, so it has to be converted to real before it can meet the real
    // reciprocal.
    TreeNode* n = Opt(Bin(NodeDivide, Var("_A"), k.divisor));
    EXPECT_EQ(n->NodeKind, NodeMul) << k.reciprocal;
    ASSERT_EQ(n->Right->NodeKind, NodeRealConst);
    EXPECT_EQ(n->Right->Value.Real, k.reciprocal);
    EXPECT_EQ(n->Typ, real);
    EXPECT_EQ(n->Left->NodeKind, NodeTypecast) << "the integer operand is converted";
    EXPECT_EQ(n->Left->Typ, real);
  }
  // Any other divisor (whose reciprocal is rounded) stays a division.
  for (TreeNode* divisor : {Int(10), Int(1000), Int(3), Int(-7), Real(0.1), Real(1e300), Real(0x1p-1030)}) {
    // The last divisor is a power of two as well, but its reciprocal, 2 to the 1030th, is beyond
    // the largest double and would become infinity. So an exact power of two is not enough: the
    // reciprocal must also be representable.
    TreeNode* n = Opt(Bin(NodeDivide, Var("_R", real), divisor));
    EXPECT_EQ(n->NodeKind, NodeDivide);
    EXPECT_EQ(n->Typ, real);
    // An integer divisor such as 10 must arrive as a real too, even though the operation itself is
    // unchanged.
    EXPECT_EQ(n->Right->Typ, real);
  }
  TreeNode* d = Opt(Bin(NodeDivide, Var("_A"), Var("_B")));
  EXPECT_EQ(d->NodeKind, NodeDivide);
  EXPECT_EQ(d->Left->Typ, real);
  EXPECT_EQ(d->Right->Typ, real);
}

// In short evaluation a constant on the left may decide the result alone, and then the right side
// must not run. The function call stands for an operand with side effects, so whether it survives
// is what matters.
TEST_F(TreeOptTest, BooleanAndOrWithAConstantLeftOperand) {
  SymbolEntry* f = Sym("_F", boolean, SymFunction);
  // Builds a new call for each tree. The boolean type is set by hand because the symbol has no
  // ResultType to take it from.
  auto call = [&] {
    TreeNode* n = Call(f, {});
    n->Typ = boolean;
    return n;
  };
  // Boolean constants are made from comparisons that fold, 1 < 2 here and 1 > 2 below; a plain
  // Int(1) would count as an integer and select the bit operation.
  auto t = [&] { return Bin(NodeLess, Int(1), Int(2)); };
  auto fl = [&] { return Bin(NodeGreater, Int(1), Int(2)); };
  // false and f, true or f: the constant, f is not called.
  for (NodeKind kind : {NodeAnd, NodeOr}) {
    TreeNode* n = Opt(Bin(kind, kind == NodeAnd ? fl() : t(), call()));
    ASSERT_EQ(n->NodeKind, NodeIntConst) << int(kind);
    EXPECT_EQ(n->Value.Int, kind == NodeOr ? 1 : 0);
    EXPECT_EQ(n->Typ, boolean);
  }
  // true and f, false or f: f.
  for (NodeKind kind : {NodeAnd, NodeOr}) {
    TreeNode* n = Opt(Bin(kind, kind == NodeAnd ? t() : fl(), call()));
    EXPECT_EQ(n->NodeKind, NodeCall) << int(kind);
  }
  // Complete evaluation ({$B+}) keeps the call that does not decide.
  TreeNode* all = Bin(NodeAnd, fl(), call());
  // The mark belongs to this node and must be set before the tree is optimized.
  all->MarkCompleteBoolean();
  all = Opt(all);
  EXPECT_EQ(all->NodeKind, NodeAnd);
  // The constant has moved to the right, as in 2 + x, which leaves the call on the left.
  EXPECT_EQ(all->Left->NodeKind, NodeCall);
  // f and false: f is still called.
  TreeNode* right = Opt(Bin(NodeAnd, call(), fl()));
  EXPECT_EQ(right->NodeKind, NodeAnd);
  // Integers keep their bit operations.
  TreeNode* bits = Opt(Bin(NodeAnd, Int(0), Var("_I")));
  // The integer 0 on the left is not taken for false, so the variable stays in the tree.
  EXPECT_EQ(bits->NodeKind, NodeAnd);
}

// Not on a comparison turns the comparison round and drops the not: a < b becomes a >= b with the
// operands in their places. On an integer it flips the bits, so not 5 is -6.
TEST_F(TreeOptTest, NotAndNegation) {
  TreeNode* n = Opt(NewUnary(c, NodeNot, Bin(NodeLess, Var("_A"), Var("_B"))));
  EXPECT_EQ(n->NodeKind, NodeGreaterEqual);
  EXPECT_EQ(n->Left->Sym->Name, "_A");
  EXPECT_EQ(n->Typ, boolean);
  // The constant rule does not apply to the comparison that took its place.
  TreeNode* k = Opt(NewUnary(c, NodeNot, Bin(NodeEqual, Int(1), Var("_A"))));
  EXPECT_EQ(k->NodeKind, NodeNotEqual);
  TreeNode* five = Opt(NewUnary(c, NodeNot, Int(5)));
  EXPECT_EQ(five->NodeKind, NodeIntConst);
  EXPECT_EQ(five->Value.Int, -6);
  // A boolean is negated logically: true gives 0, where flipping the bits of 1 would give -2.
  TreeNode* t = Opt(NewUnary(c, NodeNot, Bin(NodeLess, Int(1), Int(2))));
  EXPECT_EQ(t->Value.Int, 0);
  EXPECT_EQ(t->Typ, boolean);
  // The lowest integer has no positive counterpart in 32 bits, so its negation wraps back to
  // itself.
  TreeNode* neg = Opt(NewUnary(c, NodeNegate, Int(-2147483647 - 1)));
  EXPECT_EQ(neg->Value.Int, -2147483647 - 1);
  TreeNode* nr = Opt(NewUnary(c, NodeNegate, Real(2.5)));
  EXPECT_EQ(nr->NodeKind, NodeRealConst);
  EXPECT_EQ(nr->Value.Real, -2.5);
  // Folding the negation as 0.0 - x would give +0.0 here. An equality check could not show this,
  // as -0.0 equals 0.0, hence signbit.
  TreeNode* nz = Opt(NewUnary(c, NodeNegate, Real(0.0)));
  ASSERT_EQ(nz->NodeKind, NodeRealConst);
  EXPECT_TRUE(std::signbit(nz->Value.Real)) << "-0.0 keeps its sign";
  TreeNode* pz = Opt(NewUnary(c, NodeNegate, NewUnary(c, NodeNegate, Real(0.0))));
  EXPECT_FALSE(std::signbit(pz->Value.Real));
}

// Arithmetic is done in 32 bits. With bytes 3 and 5 the difference has to be -2; left in a byte it
// would be 254.
TEST_F(TreeOptTest, NarrowOrdinalsAreWidenedAndIntegersMeetReals) {
  TreeNode* n = Opt(Bin(NodeSub, Var("_B8", byte), Var("_I")));
  ASSERT_EQ(n->Left->NodeKind, NodeTypecast);
  EXPECT_EQ(n->Left->Typ, dword);
  // The conversion is marked as implicit, which lets MatchOverload look through it to the
  // operand's own type.
  EXPECT_TRUE(IsImplicitCast(n->Left));
  EXPECT_EQ(n->Left->Left->Sym->Name, "_B8");
  // Two operands of one narrow type are widened as well, so that the result
  // is a 32-bit value (a byte minus a larger byte is negative); and, or and
  // xor keep the type, and so do comparisons.
  for (NodeKind kind : {NodeSub, NodeMul, NodeDiv, NodeMod, NodeShl, NodeShr}) {
    TreeNode* s = Opt(Bin(kind, Var("_B8", byte), Var("_C8", byte)));
    ASSERT_EQ(s->Left->NodeKind, NodeTypecast) << int(kind);
    ASSERT_EQ(s->Right->NodeKind, NodeTypecast) << int(kind);
    EXPECT_EQ(s->Typ, dword) << int(kind);
  }
  TreeNode* neg = Opt(NewUnary(c, NodeNegate, Var("_B8", byte)));
  ASSERT_EQ(neg->Left->NodeKind, NodeTypecast);
  EXPECT_EQ(neg->Typ, dword);
  for (NodeKind kind : {NodeAnd, NodeOr, NodeXor, NodeLess}) {
    TreeNode* s = Opt(Bin(kind, Var("_B8", byte), Var("_C8", byte)));
    EXPECT_EQ(s->Left->NodeKind, NodeVariable) << int(kind);
    EXPECT_EQ(s->Right->NodeKind, NodeVariable) << int(kind);
  }
  // Only the integer side is wrapped; the product takes the real type.
  TreeNode* m = Opt(Bin(NodeMul, Var("_I"), Var("_R", real)));
  ASSERT_EQ(m->Left->NodeKind, NodeTypecast);
  EXPECT_EQ(m->Left->Typ, real);
  EXPECT_EQ(m->Typ, real);
}

// Two separate type entries of the same character class, such as a named char type and one made
// for an indexed string. Differing entries alone must not bring in a conversion.
TEST_F(TreeOptTest, CharactersOfDifferentCharTypesCompareDirectly) {
  TypeEntry* ch = Type("_CHAR", TypeOrdinal, 0, 255, SizeChar);
  TypeEntry* indexed = NewType(c, TypeOrdinal);
  indexed->High = 255;
  indexed->SizeClass = SizeChar;
  TreeNode* n = Opt(Bin(NodeEqual, Var("_C", ch), Var("_D", indexed)));
  EXPECT_EQ(n->Left->NodeKind, NodeVariable);
  EXPECT_EQ(n->Right->NodeKind, NodeVariable);
  EXPECT_EQ(n->Value.Int, 0) << "characters compare unsigned";
}

// A bare routine name arrives as a call on either side of the assignment. The procedural type of
// the target decides that neither is called: the left becomes the variable and the right the
// address of the routine.
TEST_F(TreeOptTest, ProceduralVariables) {
  TypeEntry* proc = NewType(c, TypeProcedural);
  SymbolEntry* pv = Sym("_PV", proc);
  SymbolEntry* q = Sym("_Q", nullptr, SymProcedure);
  // pv := q stores the address of q.
  TreeNode* a = Opt(Bin(NodeAssign, NewCall(c, pv), NewCall(c, q)));
  EXPECT_EQ(a->Left->NodeKind, NodeVariable);
  ASSERT_EQ(a->Right->NodeKind, NodeAddress);
  EXPECT_EQ(a->Right->Left->Sym, q);
  // The address takes the target's type, so no conversion is needed between the two sides.
  EXPECT_EQ(a->Right->Typ, proc);
  // pv := nil is a plain store, not a function result, and nil needs no conversion.
  TreeNode* b = Opt(Bin(NodeAssign, NewCall(c, pv), NewNil(c)));
  EXPECT_EQ(b->Left->NodeKind, NodeVariable);
  EXPECT_EQ(b->Left->Typ, proc);
  // Nil ends as an integer constant used as an immediate value, with no typecast around it.
  EXPECT_EQ(b->Right->NodeKind, NodeIntConst);
  EXPECT_EQ(b->Right->Location.Kind, LocImmediate);
}

// Value.Int of a comparison node holds its signedness, 1 for signed and 0 for unsigned. Compared
// unsigned, -1 would count as 4294967295 and every byte would be below it.
TEST_F(TreeOptTest, ComparisonSignedness) {
  // A byte against a negative constant must compare signed.
  EXPECT_EQ(Opt(Bin(NodeLess, Var("_B8", byte), Int(-1)))->Value.Int, 1);
  // Neither a byte nor the constant 10 can be negative, so the unsigned comparison is right here.
  EXPECT_EQ(Opt(Bin(NodeLess, Var("_B8", byte), Int(10)))->Value.Int, 0);
  EXPECT_EQ(Opt(Bin(NodeLess, Var("_I"), Int(10)))->Value.Int, 1);
}

TEST_F(TreeOptTest, ConditionsMustBeBoolean) {
  // An integer constant passes as a condition, and the if is kept; an integer variable is refused
  // below.
  TreeNode* ok = Opt(NewIf(c, Int(1), nullptr, nullptr));
  EXPECT_EQ(ok->NodeKind, NodeIf);
  Opt(NewWhile(c, Bin(NodeLess, Var("_I"), Int(3)), nullptr));
  c.Scanner.PrevTokenLine = 21;
  EXPECT_EQ(OptExit(NewIf(c, Var("_I"), nullptr, nullptr)), 75);
  EXPECT_NE(out.find("(Line: 21) - Error: Boolean expression expected."), std::string::npos) << out;
  out.clear();
  // A repeat checks its condition in the same way, here with an empty body.
  EXPECT_EQ(OptExit(NewRepeat(c, Var("_I"), Block({}))), 75);
  EXPECT_NE(out.find("Boolean expression expected"), std::string::npos);
}

// The optimizer itself adds the loop test in Right: control variable < limit for to, > limit for
// downto. The initial assignment stays in Left and the loop body in Value.Body.
TEST_F(TreeOptTest, ForBuildsTheLoopTestAndChecksTheControlVariable) {
  for (bool downto : {false, true}) {
    TreeNode* f = Opt(NewFor(c, Bin(NodeAssign, Var("_I"), Int(1)), Var("_N"),
                             Bin(NodeAssign, Var("_S"), Var("_I")), downto));
    TreeNode* test = f->Right;
    ASSERT_EQ(test->NodeKind, downto ? NodeGreater : NodeLess);
    EXPECT_EQ(test->Left->Sym->Name, "_I");
    // A node hanging in two places of the tree would be freed twice, and a rewrite of one use
    // would change the other.
    EXPECT_NE(test->Left, f->Left->Left) << "the test has its own copy of the variable";
    EXPECT_EQ(test->Right->Sym->Name, "_N");
    EXPECT_EQ(test->Typ, boolean);
    EXPECT_EQ(f->Left->Right->Location.Kind, LocImmediate);
    // A location on a node inside the body shows that the body was optimized along with the loop.
    EXPECT_EQ(f->Value.Body->Right->Location.Kind, LocMemory);
  }
  c.Scanner.PrevTokenLine = 5;
  // The control variable must be an ordinal; a real one is refused even though the assignment of 1
  // to it would be valid.
  EXPECT_EQ(OptExit(NewFor(c, Bin(NodeAssign, Var("_R", real), Int(1)), Int(3), nullptr, false)), 75);
  EXPECT_NE(out.find("(Line: 5) - Error: Invalid FOR control variable."), std::string::npos) << out;
}

TEST_F(TreeOptTest, AssignmentTargetsAndConversions) {
  c.Scanner.PrevTokenLine = 3;
  EXPECT_EQ(OptExit(Bin(NodeAssign, Int(1), Int(2))), 75);
  EXPECT_NE(out.find("Variable expected"), std::string::npos);
  // A byte := integer gets a conversion; an integer := constant does not.
  TreeNode* a = Opt(Bin(NodeAssign, Var("_B8", byte), Var("_I")));
  // Storing 32 bits into a byte narrows the value, so a conversion to the target's type is put
  // around the right side.
  EXPECT_EQ(a->Right->NodeKind, NodeTypecast);
  EXPECT_EQ(a->Right->Typ, byte);
  TreeNode* b = Opt(Bin(NodeAssign, Var("_I"), Int(7)));
  EXPECT_EQ(b->Right->NodeKind, NodeIntConst) << "both 32-bit integer classes hold the same values";
  // Assigning to the function's name sets its result.
  SymbolEntry* f = Sym("_F", nullptr, SymFunction);
  // Gives the function the result type that the assignment target below must take on.
  f->ResultType = integer;
  TreeNode* r = Opt(Bin(NodeAssign, NewCall(c, f), Var("_I")));
  EXPECT_EQ(r->Left->NodeKind, NodeResultTarget);
  EXPECT_EQ(r->Left->Typ, integer);
  // The result being set lies in memory, whereas the value of a finished call comes back in a
  // register.
  EXPECT_EQ(r->Left->Location.Kind, LocMemory);
}

TEST_F(TreeOptTest, StringConstantsForCharacterPointersEndInZero) {
  TypeEntry* ch = Type("_CHAR", TypeOrdinal, 0, 255, SizeChar);
  TypeEntry* pchar = NewType(c, TypePointer);
  // A pointer type refers to its target through the symbol of the type, not the type entry, so
  // _CHAR must have been declared before this lookup.
  pchar->Target = FindInList(global, "_CHAR");
  TreeNode* a = Opt(Bin(NodeAssign, Var("_P", pchar), NewStringConst(c, "hi")));
  // The assignment to a character pointer changes the kind of the constant; Value.Str still holds
  // just the two characters.
  EXPECT_EQ(a->Right->NodeKind, NodePCharConst);
  EXPECT_EQ(a->Right->Value.Str, "hi");
  // A second pass leaves the finished node alone.
  TreeNode* again = a;
  // Called directly and not through Opt, which would record the same root again and have it freed
  // twice.
  OptimizeTree(c, again);
  EXPECT_EQ(again->Right->NodeKind, NodePCharConst);
  (void)ch;
}

// The items are linked through Left, with the label in Right and the statement in Third. Label 2
// has no statement of its own, which is how 2, 3: shares one branch.
TEST_F(TreeOptTest, CaseLabelsAndBranchesInSourceOrder) {
  // case i of 1: x := 1; 2, 3: x := 2 end
  TreeNode* items = NewCaseItem(c, nullptr, Int(1), Bin(NodeAssign, Var("_X"), Int(1)));
  items = NewCaseItem(c, items, Int(2), nullptr);
  items = NewCaseItem(c, items, Int(3), Bin(NodeAssign, Var("_X"), Int(2)));
  TreeNode* cs = Opt(NewCase(c, Var("_I"), items, NewExit(c)));
  // Every label must have been visited, not just the first; a label missed would have no immediate
  // location.
  for (TreeNode* it = cs->Right; it; it = it->Left) EXPECT_EQ(it->Right->Location.Kind, LocImmediate);
  EXPECT_EQ(cs->Right->Third->Right->Location.Kind, LocImmediate);
  EXPECT_EQ(cs->Left->Location.Kind, LocMemory);
}

// Calls of builtins with constant arguments are replaced by their value, and the argument list
// goes with them.
TEST_F(TreeOptTest, BuiltinFunctionsFold) {
  TreeNode* len = Opt(Call(Builtin("_LENGTH", BuiltinLength), {NewStringConst(c, "abc")}));
  EXPECT_EQ(len->NodeKind, NodeIntConst);
  EXPECT_EQ(len->Value.Int, 3);
  EXPECT_EQ(len->Left, nullptr);
  TreeNode* empty = Opt(Call(Builtin("_LENGTH", BuiltinLength), {NewStringConst(c, "")}));
  EXPECT_EQ(empty->Value.Int, 0);
  // The result is a character constant and no longer an integer, while the location still carries
  // the code 65.
  TreeNode* chr = Opt(Call(Builtin("_CHR", BuiltinChr), {Int(65)}));
  EXPECT_EQ(chr->NodeKind, NodeCharConst);
  EXPECT_EQ(chr->Value.Char, 'A');
  EXPECT_EQ(chr->Location.Value, 65);
  TreeNode* succ = Opt(Call(Builtin("_SUCC", BuiltinSucc), {Int(1)}));
  EXPECT_EQ(succ->Value.Int, 2);
  TreeNode* ord = Opt(Call(Builtin("_ORD", BuiltinOrd), {NewCharConst(c, 'A')}));
  EXPECT_EQ(ord->NodeKind, NodeIntConst);
  EXPECT_EQ(ord->Value.Int, 65);
  TypeEntry* rec = NewType(c, TypeRecord);
  rec->Size = 12;
  // SizeOf is given a type: a typecast without an operand, whose type is the record. The result is
  // the record's Size, 12.
  TreeNode* size = Opt(Call(Builtin("_SIZEOF", BuiltinSizeOf), {NewTypecast(c, nullptr, rec, true)}));
  EXPECT_EQ(size->NodeKind, NodeIntConst);
  EXPECT_EQ(size->Value.Int, 12);
  // Ord of a variable becomes an explicit conversion to _DWORD.
  TreeNode* ordVar = Opt(Call(Builtin("_ORD", BuiltinOrd), {Var("_B8", byte)}));
  // Ord changes only the type, so the call disappears and its argument is left under a conversion
  // marked as explicit, since the program asked for it.
  EXPECT_EQ(ordVar->NodeKind, NodeTypecast);
  EXPECT_TRUE(ordVar->IsExplicitCast());
  EXPECT_EQ(ordVar->Typ, dword);
  EXPECT_EQ(ordVar->Left->Sym->Name, "_B8");
}

// The call takes the function's ResultType. The type also decides where the value is found: an
// integer in a register, a real on the floating point stack.
TEST_F(TreeOptTest, FunctionResultsGetTheirLocation) {
  SymbolEntry* f = Sym("_G", nullptr, SymFunction);
  f->ResultType = integer;
  TreeNode* call = Opt(Call(f, {}));
  EXPECT_EQ(call->Typ, integer);
  EXPECT_EQ(call->Location.Kind, LocRegister);
  EXPECT_EQ(call->Location.Base, 17);
  SymbolEntry* g = Sym("_H", nullptr, SymFunction);
  g->ResultType = real;
  EXPECT_EQ(Opt(Call(g, {}))->Location.Kind, LocFpuStack);
}

TEST_F(TreeOptTest, CallOfAnOverloadTakesTheResultOfTheOverloadsThatFit) {
  // A procedure of three parameters (declared first) and a function of one
  // share a name; the code generator chooses between them later.
  auto params = [&](SymbolEntry* r, int n) {
    // Replaces the routine's parameter list with n integer VAR parameters; here only their number
    // sets the overloads apart.
    r->ParamList = NewSymbolList(c);
    for (int i = 0; i < n; ++i) {
      auto e = NewSymbol();
      e->Name = "_P" + std::to_string(i);
      e->Kind = SymVariable;
      e->StorageClass = ClassVarParam;
      e->TypeRef = integer;
      AppendSymbol(*r->ParamList, std::move(e));
    }
  };
  SymbolEntry* proc = Sym("_VAL", nullptr, SymProcedure);
  params(proc, 3);
  auto fn = NewSymbol();
  fn->Name = "_VAL";
  fn->Kind = SymFunction;
  fn->ResultType = integer;
  SymbolEntry* f = KeepSymbol(c, std::move(fn));
  params(f, 1);
  // f is not entered in the global list under its name; the call names proc, and only this link
  // leads to f.
  proc->Overload = f;
  // The node still refers to the procedure, but one argument fits only the function. Typed by the
  // procedure the sum would have an operand without a type.
  TreeNode* sum = Opt(Bin(NodeAdd, Call(proc, {Var("_I")}), Int(1)));
  ASSERT_EQ(sum->NodeKind, NodeAdd);
  EXPECT_EQ(sum->Left->Typ, integer);
  EXPECT_EQ(sum->Left->Location.Kind, LocRegister);
  EXPECT_EQ(sum->Typ, dword);
  // Three arguments: the procedure, no result.
  EXPECT_EQ(Opt(Call(proc, {Var("_I"), Var("_J"), Var("_K")}))->Typ, nullptr);
}

// An integer for a real value parameter is converted, a constant just takes the parameter's type,
// and a VAR argument is left alone because the routine works on the variable itself and not on a
// converted copy.
TEST_F(TreeOptTest, ArgumentsAreConvertedToTheirParameters) {
  SymbolEntry* p = Sym("_P", nullptr, SymProcedure);
  p->ParamList = NewSymbolList(c);
  struct Param {
    const char* Name;
    TypeEntry* Type;
    StorageClass Class;
  };
  for (const Param& q : {Param{"_A", real, ClassValueParam}, {"_B", integer, ClassValueParam},
                         {"_C", real, ClassVarParam}}) {
    auto e = NewSymbol();
    e->Name = q.Name;
    e->Kind = SymVariable;
    e->StorageClass = q.Class;
    e->TypeRef = q.Type;
    AppendSymbol(*p->ParamList, std::move(e));
  }
  TreeNode* call = Opt(Call(p, {Var("_I"), Int(3), Var("_J")}));
  // The list holds the last argument first.
  TreeNode* third = call->Left->Left;
  // One more step through Right goes to the argument before; the Left of each link is the
  // argument.
  TreeNode* second = call->Left->Right->Left;
  TreeNode* first = call->Left->Right->Right->Left;
  ASSERT_EQ(first->NodeKind, NodeTypecast);
  EXPECT_EQ(first->Typ, real);
  EXPECT_EQ(second->NodeKind, NodeIntConst);
  EXPECT_EQ(second->Typ, integer) << "same kind and size: the argument takes the parameter's type";
  EXPECT_EQ(third->NodeKind, NodeVariable) << "a VAR argument is never converted";
  EXPECT_EQ(third->Typ, integer);
}

// A call of an overloaded routine is typed by the overload its arguments
// choose (the code generator's rule), and its arguments are converted to
// that overload's parameters.
TEST_F(TreeOptTest, OverloadedCallsAreTypedByTheChosenOverload) {
  TypeEntry* str = NewType(c, TypeString);
  str->MaxLength = 255;
  TypeEntry* chr = Type("_CHAR", TypeOrdinal, 0, 255, SizeChar);
  // Builds one overload with a single value parameter. Each is given a result of its parameter's
  // type, so the type of a call tells which overload was chosen.
  auto overload = [&](TypeEntry* param, TypeEntry* result) {
    auto e = NewSymbol();
    e->Name = "_F";
    e->Kind = SymFunction;
    e->ResultType = result;
    e->ParamList = NewSymbolList(c);
    auto a = NewSymbol();
    a->Name = "_A";
    a->Kind = SymVariable;
    a->StorageClass = ClassValueParam;
    a->TypeRef = param;
    AppendSymbol(*e->ParamList, std::move(a));
    return KeepSymbol(c, std::move(e));
  };
  SymbolEntry* fInt = overload(integer, integer);
  SymbolEntry* fReal = overload(real, real);
  SymbolEntry* fChar = overload(chr, chr);
  SymbolEntry* fStr = overload(str, str);
  // The search order is integer, real, character, string. The character case must pass over the
  // integer overload although both are ordinals, while a byte has to accept it.
  fInt->Overload = fReal;
  fReal->Overload = fChar;
  fChar->Overload = fStr;
  struct Case {
    TreeNode* Arg;
    SymbolEntry* Chosen;
  } cases[] = {
      {Int(3), fInt},
      {Real(2.5), fReal},
      {Var("_CH", chr), fChar},
      {NewStringConst(c, "ab"), fStr},
      {Var("_B", byte), fInt},
  };
  for (const Case& k : cases) {
    TreeNode* call = Opt(Call(fInt, {k.Arg}));
    EXPECT_EQ(call->Typ, k.Chosen->ResultType);
    // The argument may by now be wrapped in a conversion, as the byte is for the integer
    // parameter. The choice must come out the same, because the argument still counts with its own
    // type.
    EXPECT_EQ(MatchOverload(fInt, call->Left), k.Chosen) << "the code generator's choice after typing";
  }
  // Typed by its overload, the call meets the rest of the expression: a
  // real result is added as a real.
  TreeNode* sum = Opt(Bin(NodeAdd, Call(fInt, {Real(1.5)}), Int(1)));
  EXPECT_EQ(sum->Typ->TypeKind, TypeReal);
  // The call may stand on either side of the sum, so it is looked for on both.
  TreeNode* arg = sum->Left->NodeKind == NodeCall ? sum->Left->Left->Left : sum->Right->Left->Left;
  EXPECT_EQ(arg->NodeKind, NodeRealConst) << "the real argument is not converted to the integer overload";
  // A character stands for a string only when no overload takes it.
  fChar->Overload = nullptr;
  fReal->Overload = fStr;
  EXPECT_EQ(Opt(Call(fInt, {Var("_CH", chr)}))->Typ, integer) << "an ordinal all the same";
  fInt->Overload = fStr;
  // The first overload now takes a real, so the string overload is the only one a character can
  // still fit. Its result type string shows that it was chosen.
  fInt->ParamList->First->TypeRef = real;
  EXPECT_EQ(Opt(Call(fInt, {Var("_CH", chr)}))->Typ, str);
}

TEST_F(TreeOptTest, ALaterOverloadWithTheSameParametersHidesTheEarlierOne) {
  // The system unit's Sqr(Integer) and Sqr(Double), then a program's own
  // Sqr(Integer): the program's is called for an integer argument.
  auto overload = [&](const std::string& asmName, TypeEntry* param) {
    auto e = NewSymbol();
    e->Name = "_SQR";
    // The assembler name is what sets the system unit's integer version apart from the program's;
    // name, parameter and result are the same.
    e->AsmName = asmName;
    e->Kind = SymFunction;
    e->ResultType = param;
    e->ParamList = NewSymbolList(c);
    auto a = NewSymbol();
    a->Name = "_X";
    a->Kind = SymVariable;
    a->StorageClass = ClassValueParam;
    a->TypeRef = param;
    AppendSymbol(*e->ParamList, std::move(a));
    return KeepSymbol(c, std::move(e));
  };
  SymbolEntry* sysInt = overload("SYSTEM$_SQR$$INTEGER", integer);
  SymbolEntry* sysReal = overload("SYSTEM$_SQR$$DOUBLE", real);
  SymbolEntry* own = overload("$_SQR$$INTEGER", integer);
  // The program's version stands last in the chain, so the search may not stop at the first
  // overload that fits: for an integer both sysInt and own fit, and own must win.
  sysInt->Overload = sysReal;
  sysReal->Overload = own;
  TreeNode* call = Opt(Call(sysInt, {Var("_I")}));
  EXPECT_EQ(MatchOverload(sysInt, call->Left), own);
  TreeNode* realCall = Opt(Call(sysInt, {Var("_R", real)}));
  EXPECT_EQ(MatchOverload(sysInt, realCall->Left), sysReal);
  // Of a constant, the system unit's Sqr is a constant; the program's own is called.
  TreeNode* folded = Opt(Call(sysInt, {Real(1.5)}));
  ASSERT_EQ(folded->NodeKind, NodeRealConst);
  EXPECT_EQ(folded->Value.Real, 2.25);
  EXPECT_NE(Opt(Call(sysInt, {Int(3)}))->NodeKind, NodeIntConst);
}

// The second of two equal expressions is replaced by a variable that stands for the value of the
// first, provided nothing in between can have changed the operands and the first was certainly
// computed. Each reuse prints CSE! once.
TEST_F(TreeOptTest, CommonSubexpressionsWithOC) {
  c.Switches.CommonSubexpressions = true;
  // New nodes over the same symbols on every call, so equality has to be found by comparing the
  // trees and not the pointers.
  auto sum = [&] { return Bin(NodeAdd, Var("_A"), Var("_B")); };
  TreeNode* block = Opt(Block({Bin(NodeAssign, Var("_X"), sum()), Bin(NodeAssign, Var("_Y"), sum())}));
  // From the block: first link, its statement in Right, then the right side of the assignment.
  TreeNode* first = block->Left->Right->Right;
  TreeNode* second = block->Left->Left->Right->Right;
  EXPECT_EQ(out, "CSE!\n");
  // Both sums are converted to the class of the integer variables.
  while (first->NodeKind == NodeTypecast) first = first->Left;
  while (second->NodeKind == NodeTypecast) second = second->Left;
  ASSERT_EQ(second->NodeKind, NodeVariable);
  EXPECT_EQ(second->Sym->Name, "csevar");
  EXPECT_EQ(second->Typ, dword);
  // The new symbol and the new node both point back at the first expression, which stays in the
  // tree and is marked as a source. Removing or replacing that node later would leave these
  // pointers dangling.
  EXPECT_EQ(second->Sym->CseSource, first);
  EXPECT_EQ(second->Sym->LastReference, first);
  EXPECT_EQ(second->Value.CseNode, first);
  EXPECT_EQ(second->Sym->StorageClass, ClassRegisterParam);
  EXPECT_EQ(first->IsCseSource, 1);

  // A use of a in between, or another operation, prevents it.
  out.clear();
  // The assignment to a makes the earlier sum stale, so it has to be computed again.
  Opt(Block({Bin(NodeAssign, Var("_X"), sum()), Bin(NodeAssign, Var("_A"), Int(1)),
             Bin(NodeAssign, Var("_Y"), sum())}));
  Opt(Block({Bin(NodeAssign, Var("_X"), sum()),
             Bin(NodeAssign, Var("_Y"), Bin(NodeMul, Var("_A"), Var("_B")))}));
  // Nor is a value computed only under a condition reused after it.
  Opt(Block({NewIf(c, Bin(NodeLess, Var("_I"), Int(0)), Bin(NodeAssign, Var("_X"), sum()), nullptr),
             Bin(NodeAssign, Var("_Y"), sum())}));
  // Within one statement the operands may be compiled in either order.
  Opt(Block({Bin(NodeAssign, Var("_X"), Bin(NodeMul, sum(), sum()))}));
  // The kept value is a 32-bit integer: reals and characters are not kept.
  auto realSum = [&] { return Bin(NodeAdd, Var("_R", real), Var("_S", real)); };
  Opt(Block({Bin(NodeAssign, Var("_RX", real), realSum()), Bin(NodeAssign, Var("_RY", real), realSum())}));
  TypeEntry* chr = Type("_CHAR", TypeOrdinal, 0, 255, SizeChar);
  auto charSum = [&] { return Bin(NodeAdd, Var("_C", chr), Var("_D", chr)); };
  Opt(Block({Bin(NodeAssign, Var("_X"), charSum()), Bin(NodeAssign, Var("_Y"), charSum())}));
  // One check for all the blocks since the clear above; a single reuse in any of them would show.
  EXPECT_EQ(out, "");
  // Bytes are.
  auto byteSum = [&] { return Bin(NodeAdd, Var("_B8", byte), Var("_B9", byte)); };
  // Byte operands are widened for the addition, so their sum is a 32-bit value that can be kept.
  Opt(Block({Bin(NodeAssign, Var("_X"), byteSum()), Bin(NodeAssign, Var("_Y"), byteSum())}));
  EXPECT_EQ(out, "CSE!\n");
  out.clear();
  // Without -OC nothing happens.
  c.Switches.CommonSubexpressions = false;
  Opt(Block({Bin(NodeAssign, Var("_X"), sum()), Bin(NodeAssign, Var("_Y"), sum())}));
  EXPECT_EQ(out, "");
}

// Elements known at compile time go into the bit map, one bit for each ordinal; the others stay in
// the argument list under Left to be added at run time.
TEST_F(TreeOptTest, SetConstructorsKeepNonConstantElements) {
  TreeNode* set = NewNode(c);
  set->NodeKind = NodeSetConst;
  set->Value.Set = std::make_unique<SetBits>();
  (*set->Value.Set)[0] = 0x02;  // [1] from the parser
  // The variable heads the list and 1 + 2 follows. It becomes constant only by folding, so the
  // elements must be optimized before they are sorted into map and list.
  set->Left = NewArg(c, Var("_I"), NewArg(c, Bin(NodeAdd, Int(1), Int(2)), nullptr));
  TypeEntry* enumType = NewType(c, TypeEnum);
  // The enumeration type heads its own chain of elements; the eleven added here carry the ordinals
  // 1 to 11, which makes twelve values.
  TypeEntry* last = enumType;
  for (int i = 1; i < 12; ++i) {
    last->NextElement = NewType(c, TypeUntyped);
    last = last->NextElement;
    last->Ordinal = uint16_t(i);
  }
  set->Typ = NewType(c, TypeSet);
  set->Typ->BaseType = enumType;
  Opt(set);
  EXPECT_EQ(set->Location.Kind, LocMemory);
  // Element 3 is bit 3, 0x08; with 0x02 for element 1 already in the map that makes 0x0A.
  EXPECT_EQ((*set->Value.Set)[0], 0x0A) << "1 + 2 folded into the map";
  ASSERT_NE(set->Left, nullptr);
  EXPECT_EQ(set->Left->Left->Sym->Name, "_I");
  EXPECT_EQ(set->Left->Right, nullptr);
  EXPECT_EQ(set->Typ->Size, 2) << "12 enumeration values need 2 bytes";
}

// The map byte 0x08 has only bit 3 set, so 3 in the set is true. With a variable on the left the
// test has to remain, here with a set that was given no map.
TEST_F(TreeOptTest, InFoldsForConstantSets) {
  TreeNode* set = NewNode(c);
  set->NodeKind = NodeSetConst;
  set->Value.Set = std::make_unique<SetBits>();
  (*set->Value.Set)[0] = 0x08;
  TreeNode* in = Opt(Bin(NodeIn, Int(3), set));
  EXPECT_EQ(in->NodeKind, NodeIntConst);
  EXPECT_EQ(in->Value.Int, 1);
  EXPECT_EQ(in->Typ, boolean);
  TreeNode* set2 = NewNode(c);
  set2->NodeKind = NodeSetConst;
  TreeNode* inVar = Opt(Bin(NodeIn, Var("_I"), set2));
  EXPECT_EQ(inVar->NodeKind, NodeIn);
  EXPECT_EQ(inVar->Typ, boolean);
}

TEST_F(TreeOptTest, AccessesAndTheirErrors) {
  TypeEntry* arr = NewType(c, TypeArray);
  arr->IndexType = byte;
  arr->ElementType = real;
  // The element type becomes the type of the access, and the byte index is widened to 32 bits for
  // the address calculation.
  TreeNode* idx = Opt(Bin(NodeIndex, Var("_ARR", arr), Var("_B8", byte)));
  EXPECT_EQ(idx->Typ, real);
  EXPECT_EQ(idx->Location.Kind, LocMemory);
  ASSERT_EQ(idx->Right->NodeKind, NodeTypecast);
  EXPECT_EQ(idx->Right->Typ, dword);

  TreeNode* addr = Opt(NewUnary(c, NodeAddress, Var("_I")));
  EXPECT_EQ(addr->Typ->TypeKind, TypePointer);
  c.Scanner.PrevTokenLine = 8;
  // A constant has no place in memory, so taking its address is an error.
  EXPECT_EQ(OptExit(NewUnary(c, NodeAddress, Int(3))), 75);
  EXPECT_NE(out.find("(Line: 8) - Error: Error while loading address of variable."), std::string::npos);
  // Built-in and INLINE routines have no address either (@WriteLn, @Inc).
  SymbolEntry* builtin = Sym("_WRITELN", nullptr, SymProcedure);
  builtin->BuiltinNo = BuiltinWriteLn;
  SymbolEntry* inlined = Sym("_FAST", nullptr, SymProcedure);
  inlined->RoutineFlags = RoutineInline;
  for (SymbolEntry* routine : {builtin, inlined}) {
    // Each routine must produce the message itself, not find the one from the round before.
    out.clear();
    EXPECT_EQ(OptExit(NewUnary(c, NodeAddress, NewVariable(c, routine))), 75) << routine->Name;
    EXPECT_NE(out.find("Error while loading address of variable."), std::string::npos) << routine->Name;
  }

  // An ordinary byte variable apart from its name, so it is the name that gives it a port
  // location. For the absolute variable below it is the IsAbsolute flag.
  SymbolEntry* port = Sym("_PORT", byte);
  EXPECT_EQ(Opt(NewVariable(c, port))->Location.Kind, LocPort);
  SymbolEntry* abs = Sym("_SCREEN", byte);
  abs->IsAbsolute = 1;
  EXPECT_EQ(Opt(NewVariable(c, abs))->Location.Kind, LocAbsolute);

  out.clear();
  // Field access without a record is reported as an error rather than followed through the nil
  // pointer.
  EXPECT_EQ(OptExit(NewFieldAccess(c, nullptr, nullptr, Int(1))), 75);
  EXPECT_NE(out.find("invalid record"), std::string::npos);
}

// Two elements of a 32-bit integer, index 0 to 1, make eight bytes. The mark goes on the symbol,
// so it holds for every use of the variable and not just for this node.
TEST_F(TreeOptTest, EightByteArraysAreMarked) {
  TypeEntry* arr = NewType(c, TypeArray);
  arr->IndexType = NewType(c, TypeOrdinal);
  arr->IndexType->High = 1;
  arr->IndexType->SizeClass = SizeUnsigned8;
  arr->ElementType = integer;
  TreeNode* v = Opt(Var("_Q", arr));
  EXPECT_TRUE(v->Sym->EightByteArray);
  EXPECT_EQ(v->Sym->LastReference, v);
}

// Writes the tree as text: the number of the node kind, then Left and Right, then Third and the
// loop body if present, with - for nil. Types, values and names are left out, so it shows changes
// of structure and kind but not, say, a constant that became another constant.
std::string Shape(const TreeNode* n) {
  if (!n) return "-";
  std::string s = std::to_string(static_cast<int>(n->NodeKind)) + "(" + Shape(n->Left) + "," + Shape(n->Right);
  if (n->Third) s += "," + Shape(n->Third);
  if (n->Value.Body) s += ";" + Shape(n->Value.Body);
  return s + ")";
}

// The body gathers rewrites that could be applied twice by mistake: a narrowing conversion, x / 4
// as a product, the added loop test, a widened index, a not that vanishes and a constant that
// changes sides.
TEST_F(TreeOptTest, ASecondPassChangesNothing) {
  TypeEntry* arr = NewType(c, TypeArray);
  arr->IndexType = byte;
  arr->ElementType = byte;
  TreeNode* body = Block({
      Bin(NodeAssign, Var("_B8", byte), Bin(NodeAdd, Var("_X"), Var("_Y"))),
      Bin(NodeAssign, Var("_R", real), Bin(NodeDivide, Var("_X"), Int(4))),
      NewFor(c, Bin(NodeAssign, Var("_I"), Int(1)), Var("_N"),
             Bin(NodeAssign, Bin(NodeIndex, Var("_ARR", arr), Var("_I")), Var("_B8", byte)), false),
      NewIf(c, NewUnary(c, NodeNot, Bin(NodeLess, Var("_B8", byte), Var("_X"))),
            Bin(NodeAssign, Var("_X"), Bin(NodeAdd, Int(2), Var("_X"))), nullptr),
  });
  TreeNode* once = Opt(body);
  std::string first = Shape(once);
  TreeNode* again = once;
  // Bypasses Opt because the root is already recorded; a second entry would free it twice.
  OptimizeTree(c, again);
  EXPECT_EQ(again, once);
  EXPECT_EQ(Shape(again), first);
}

// An argument link is valid only inside a list, never as a tree of its own, so it serves as the
// unknown kind. The 42 expected below is its place in the enumeration and changes if a kind is
// added before it.
TEST_F(TreeOptTest, UnknownNodeKindIsReportedWithItsNumber) {
  TreeNode* bad = NewNode(c);
  bad->NodeKind = NodeArg;
  EXPECT_EQ(OptExit(bad), 75);
  EXPECT_NE(out.find("Error: Optimizer: 42."), std::string::npos) << out;
}

}  // namespace
