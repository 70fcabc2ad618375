/*
 * Builds small trees by hand with the node constructors and checks the links, values and ownership
 * that come out. Trees sit in a TreeHolder, or go to FreeTree explicitly where the test also
 * checks that the pointer is cleared. Symbols are plain locals, which works because nodes only
 * refer to them. The last test uses a very long chain to exercise the explicit stacks of copying
 * and freeing.
 */
#include "tree/tree.h"

#include <gtest/gtest.h>

#include "context/compiler.h"

namespace {

struct TreeTest : ::testing::Test {
  Compiler c;
};

TEST_F(TreeTest, NodesRecordTheLineAndStartWithScaleOne) {
  // Must be set before the nodes are made, as NewNode reads it once at construction.
  c.Scanner.PrevTokenLine = 12;
  TreeHolder n(NewBinary(c, NodeAdd, NewIntConst(c, 1, nullptr), NewIntConst(c, 2, nullptr)));
  EXPECT_EQ(n->Line, 12);
  EXPECT_EQ(n->Left->Line, 12);
  EXPECT_EQ(n->Location.Scale, 1);
  EXPECT_EQ(n->Location.Kind, LocNone);
  EXPECT_EQ(n->Typ, nullptr);
  EXPECT_EQ(n->NodeKind, NodeAdd);
}

TEST_F(TreeTest, ConstructorsFillTheirFields) {
  SymbolEntry label;
  label.Name = "_MAIN_VERYLONGLABEL";
  TreeHolder g(NewGoto(c, label.Name));
  // Cut to MaxTreeLabelLength: "_MAIN_" is 6 characters, so 4 of the rest fit.
  EXPECT_EQ(g->Value.Str, "_MAIN_VERY");
  TreeHolder d(NewLabelDef(c, &label));
  EXPECT_EQ(d->Sym, &label);
  EXPECT_EQ(d->Value.Str, "_MAIN_VERY");
  TreeHolder f(NewFor(c, NewNode(c), NewNode(c), NewBreak(c), true));
  EXPECT_EQ(f->NodeKind, NodeFor);
  EXPECT_TRUE(f->IsDownto());
  EXPECT_EQ(f->Value.Body->NodeKind, NodeBreak);
  TreeHolder nil(NewNil(c));
  EXPECT_EQ(nil->NodeKind, NodeIntConst);
  EXPECT_EQ(nil->Value.Int, 0);
  TreeHolder s(NewStringConst(c, "abc"));
  EXPECT_EQ(s->Value.Str, "abc");
  TreeHolder i(NewIf(c, NewNode(c), nullptr, NewExit(c)));
  EXPECT_EQ(i->Third->NodeKind, NodeExit);
}

TEST_F(TreeTest, ArgumentListsComeLastFirstAndReverse) {
  // f(a, b, c): each argument link points to the one before it.
  TreeNode* args = nullptr;
  // Each new link becomes the head, giving 3 -> 2 -> 1.
  for (int v : {1, 2, 3}) args = NewArg(c, NewIntConst(c, v, nullptr), args);
  EXPECT_EQ(args->Left->Value.Int, 3);
  args = ReverseList(args);
  std::vector<int> order;
  for (TreeNode* a = args; a; a = a->Right) order.push_back(a->Left->Value.Int);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(ReverseList(nullptr), nullptr);
  FreeTree(args);
  EXPECT_EQ(args, nullptr);
}

TEST_F(TreeTest, CopyIsDeepAndIndependent) {
  SymbolEntry x;
  TreeNode* body = NewBinary(c, NodeAssign, NewVariable(c, &x), NewStringConst(c, "s"));
  TreeNode* loop = NewFor(c, NewBinary(c, NodeAssign, NewVariable(c, &x), NewIntConst(c, 1, nullptr)),
                          NewIntConst(c, 10, nullptr), body, false);
  TreeNode* cases = NewCaseItem(c, NewCaseItem(c, nullptr, NewIntConst(c, 1, nullptr), nullptr),
                                NewIntConst(c, 2, nullptr), loop);
  TreeNode* set = NewNode(c);
  set->NodeKind = NodeSetConst;
  // Byte 1, bit 2 stands for element 1 * 8 + 2 = 10.
  set->Value.Set = std::make_unique<SetBits>();
  (*set->Value.Set)[1] = 0x04;
  // The holder now owns every node above; loop, body and set stay usable as plain pointers while
  // it lives.
  TreeHolder tree(NewCase(c, NewVariable(c, &x), cases, set));

  TreeHolder copy(CopyTree(tree.get()));
  ASSERT_NE(copy.get(), tree.get());
  // Right is the last case item (label 2), whose statement is the loop; its Left is the item with
  // label 1.
  TreeNode* copiedLoop = copy->Right->Third;
  ASSERT_NE(copiedLoop, loop);
  EXPECT_EQ(copiedLoop->NodeKind, NodeFor);
  ASSERT_NE(copiedLoop->Value.Body, body);
  EXPECT_EQ(copiedLoop->Value.Body->Right->Value.Str, "s");
  EXPECT_EQ(copiedLoop->Left->Left->Sym, &x) << "symbols are shared, not copied";
  EXPECT_EQ(copy->Right->Left->Right->Value.Int, 1);
  ASSERT_NE(copy->Third->Value.Set, nullptr);
  EXPECT_NE(copy->Third->Value.Set.get(), set->Value.Set.get());
  EXPECT_EQ((*copy->Third->Value.Set)[1], 0x04);
  // Changing the copy leaves the original alone.
  copiedLoop->Value.Body->Right->Value.Str = "t";
  EXPECT_EQ(body->Right->Value.Str, "s");
  EXPECT_EQ(CopyTree(nullptr), nullptr);
}

TEST_F(TreeTest, LongStatementListsAreFreedAndCopiedWithoutDeepRecursion) {
  // BEGIN s1; s2; ... END with 300,000 statements linked through Left.
  TreeNode* block = NewUnary(c, NodeBlock, nullptr);
  // Points at the link to fill next, so appending needs no walk along the chain.
  TreeNode** slot = &block->Left;
  for (int i = 0; i < 300000; ++i) {
    *slot = NewBinary(c, NodeStatement, nullptr, NewExit(c));
    slot = &(*slot)->Left;
  }
  TreeNode* copy = CopyTree(block);
  int n = 0;
  for (TreeNode* s = copy->Left; s; s = s->Left) ++n;
  EXPECT_EQ(n, 300000);
  // Each statement leaves just its Left successor waiting while its Right leaf is freed, so the
  // pending stack never grows with the list.
  FreeTree(copy);
  FreeTree(block);
  EXPECT_EQ(block, nullptr);
  TreeNode* none = nullptr;
  FreeTree(none);
}

}  // namespace
