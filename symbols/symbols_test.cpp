/*
 * Checks the symbol lists, the scope stack and the name functions against small tables built by
 * hand. The fixture adds entries through AddSymbol, so the storage class and nesting depth set in
 * the compiler's state decide whether a repeated name hides the older one or is an error. Errors
 * are observed through the exit code of a guarded call and the captured output. The two
 * parameterized suites describe a stack as list indices from the bottom up and follow its links in
 * both directions after one operation. Several tests use more than 16 entries on purpose, to reach
 * the indexed search as well as the plain walk.
 */
#include "symbols/symbols.h"

#include <gtest/gtest.h>

#include "context/compiler.h"
#include "context/diag.h"

namespace {

struct SymbolsTest : ::testing::Test {
  Compiler c;
  std::string out;
  // Sends the compiler's output to out, so that tests can search the text of a message.
  SymbolsTest() { c.Out.CaptureTo(&out); }

  // Adds in the current declaration context: a test changes NestingDepth and DeclClass before the
  // call to declare something deeper.
  SymbolEntry* Add(SymbolList& list, const std::string& name, SymbolKind kind = SymVariable) {
    auto e = NewSymbol();
    e->Name = name;
    e->Kind = kind;
    return AddSymbol(c, list, std::move(e));
  }
  // Runs body and returns its exit code (0 when it returns normally).
  template <class F>
  int Run(F body) {
    // A reported error ends body early, so statements after the failing call in the same lambda
    // would not run.
    return RunWithHandler(c, body);
  }
};

TEST_F(SymbolsTest, NewestEntryOfANameHidesOlderOnesAndLookupGoesOutwards) {
  SymbolList* global = NewSymbolList(c);
  SymbolList* locals = NewSymbolList(c);
  PushScope(c.Symbols, global);
  SymbolEntry* gx = Add(*global, "_X");
  Add(*global, "_Y");
  EXPECT_EQ(Lookup(c.Symbols, "_X"), gx);

  // A routine's local X hides the global one while its list is on the stack.
  c.Symbols.NestingDepth = 1;
  // Depth and class are set before the local _X is added, as AddSymbol stores them in the entry.
  c.Symbols.DeclClass = ClassLocal;
  PushScope(c.Symbols, locals);
  SymbolEntry* lx = Add(*locals, "_X");
  EXPECT_EQ(Lookup(c.Symbols, "_X"), lx);
  EXPECT_NE(Lookup(c.Symbols, "_Y"), nullptr);
  PopScope(c.Symbols, locals);
  // Popping only takes the node away; the list and its _X still exist but are no longer found.
  EXPECT_EQ(Lookup(c.Symbols, "_X"), gx);
  EXPECT_EQ(Lookup(c.Symbols, "_Z"), nullptr);
  EXPECT_EQ(Lookup(c.Symbols, "_x"), nullptr) << "names are compared as stored";
}

TEST_F(SymbolsTest, InnerDeclarationInTheSameListHidesTheOuterOne) {
  SymbolList list;
  SymbolEntry* outer = Add(list, "_A");
  c.Symbols.NestingDepth = 1;
  c.Symbols.DeclClass = ClassLocal;
  // Same list and same name, but the context differs from the one stored in outer, so this is no
  // duplicate.
  SymbolEntry* inner = Add(list, "_A");
  EXPECT_EQ(FindInList(&list, "_A"), inner);
  // The list is too short for an index, so the older entry reappears simply because the backward
  // walk now meets it first.
  DeleteLastSymbol(list);
  EXPECT_EQ(FindInList(&list, "_A"), outer);
  EXPECT_EQ(list.Last, outer);
  EXPECT_EQ(outer->Next, nullptr);
}

TEST_F(SymbolsTest, DuplicateInOneDeclarationContextNamesTheInternalName) {
  c.Scanner.PrevTokenLine = 7;
  SymbolList list;
  Add(list, "_X");
  EXPECT_EQ(Run([&] { Add(list, "_X"); }), 75);
  EXPECT_NE(out.find("(Line: 7) - Error: Duplicate identifier (_X)."), std::string::npos) << out;
  // The check runs before the entry is appended, so the rejected one leaves no trace in the list.
  EXPECT_EQ(list.Count, 1);
}

TEST_F(SymbolsTest, DuplicateIsFoundInLongListsAndForEveryKind) {
  // Long enough for the list to be indexed by name.
  SymbolList list;
  // The index is built at the 16th entry; the other 84 and _T are entered into it one at a time.
  for (int i = 0; i < 100; ++i) Add(list, "_V" + std::to_string(i));
  Add(list, "_T", SymType);
  // A constant clashes with a variable: the check compares context and name, not the kind.
  EXPECT_EQ(Run([&] { Add(list, "_V42", SymConstant); }), 75);
  EXPECT_NE(out.find("Duplicate identifier (_V42)"), std::string::npos);
  // Emptied so that the next search cannot match the text of the first message.
  out.clear();
  EXPECT_EQ(Run([&] { Add(list, "_T", SymType); }), 75);
  EXPECT_NE(out.find("Duplicate identifier (_T)"), std::string::npos);
}

TEST_F(SymbolsTest, LookupMarksReferencedAndRoutinesMarkTheirOverloads) {
  SymbolList list;
  PushScope(c.Symbols, &list);
  SymbolEntry* p = Add(list, "_P", SymProcedure);
  auto q = NewSymbol();
  q->Name = "_P";
  q->Kind = SymProcedure;
  // The second _P is hung on the first by hand, because adding it to the list in the same context
  // would be a duplicate.
  p->Overload = KeepSymbol(c, std::move(q));
  SymbolEntry* v = Add(list, "_V");
  // Adding _P and _V has not marked _P, since the duplicate check marks only an entry of the name
  // it looks for.
  EXPECT_EQ(p->Flags & FlagReferenced, 0);
  EXPECT_EQ(Lookup(c.Symbols, "_P"), p);
  EXPECT_NE(p->Flags & FlagReferenced, 0);
  EXPECT_NE(p->Overload->Flags & FlagReferenced, 0);
  EXPECT_EQ(v->Flags & FlagReferenced, 0);
  FindInList(&list, "_V");
  EXPECT_NE(v->Flags & FlagReferenced, 0);
}

TEST_F(SymbolsTest, FindOverloadWalksTheChainByAsmName) {
  SymbolList list;
  SymbolEntry* p = Add(list, "_P", SymProcedure);
  p->AsmName = "$_P$$_INTEGER";
  auto q = NewSymbol();
  q->Kind = SymProcedure;
  q->AsmName = "$_P$$_CHAR";
  SymbolEntry* pq = KeepSymbol(c, std::move(q));
  p->Overload = pq;
  EXPECT_EQ(FindOverload(p, "$_P$$_INTEGER"), p);
  EXPECT_EQ(FindOverload(p, "$_P$$_CHAR"), pq);
  EXPECT_EQ(FindOverload(p, "$_P$$_REAL"), nullptr);
  // A damaged, cyclic chain ends the walk instead of hanging it.
  pq->Overload = p;
  // The walk visits p, q, p, q and ends there, as the slow pointer has moved on to q.
  EXPECT_EQ(FindOverload(p, "$_P$$_REAL"), nullptr);
  // Sends the same cyclic chain through MarkOverloads; the test passes here by returning at all.
  FindInList(&list, "_P");
}

TEST_F(SymbolsTest, NamesAreCutTo127Characters) {
  SymbolList list;
  // Exactly 127 characters, the underscore included, so whatever is appended to it lies beyond the
  // stored length.
  std::string a = "_" + std::string(126, 'A');
  SymbolEntry* e = Add(list, a + "BCD");
  EXPECT_EQ(e->Name.size(), 127u);
  // Identifiers that agree in their first 126 characters denote one entry.
  EXPECT_EQ(FindInList(&list, a + "XYZ"), e);
  EXPECT_EQ(FindInList(&list, a), e);
  // The Q is cut off before the comparison, which makes the name equal to the stored one.
  EXPECT_EQ(Run([&] { Add(list, a + "Q"); }), 75);
}

TEST_F(SymbolsTest, BuiltNamesAreFittedWithoutMerging) {
  const std::string start = "_" + std::string(130, 'A');
  // Both names have 133 characters and differ only in the last, so plain cutting to 127 would make
  // them equal.
  const std::string a = FitName(start + "_B"), b = FitName(start + "_C");
  EXPECT_EQ(a.size(), MaxNameLength);
  EXPECT_NE(a, b);
  EXPECT_EQ(a, FitName(start + "_B"));  // the same parts give the same name
  // 110 is what remains of 127 after the "$" and the 16 hex digits.
  EXPECT_EQ(a.compare(0, 110, start, 0, 110), 0);
  EXPECT_EQ(FitName("_SHORT"), "_SHORT");
  EXPECT_EQ(FitName(start + "_B", MaxAsmName).size(), MaxAsmName);
  SymbolList list;
  SymbolEntry* e = Add(list, a);
  EXPECT_NE(Add(list, b), e);
  EXPECT_EQ(FindInList(&list, a), e);
}

struct ScopeCase {
  const char* Name;
  std::vector<int> Pushed;  // indices of the lists pushed, bottom first
  // An index into the test's lists; -1 stands for nil.
  int Popped;
  std::vector<int> Left;    // what stays, bottom first
  friend void PrintTo(const ScopeCase& t, std::ostream* os) { *os << t.Name; }
};

class PopScopeTest : public ::testing::TestWithParam<ScopeCase> {};

TEST_P(PopScopeTest, RemovesTheRightNode) {
  Compiler c;
  SymbolList lists[4];  // all empty: equal contents must not be confused
  const ScopeCase& t = GetParam();
  for (int i : t.Pushed) PushScope(c.Symbols, &lists[i]);
  // A negative index must not reach the array, so it is turned into nil first.
  PopScope(c.Symbols, t.Popped < 0 ? nullptr : &lists[t.Popped]);
  std::vector<int> left;
  // The lists lie in one array, so subtracting its start from a node's list gives back the index
  // used in the case.
  for (ScopeNode* n = c.Symbols.ScopeFirst; n; n = n->Inner) left.push_back(int(n->List - lists));
  EXPECT_EQ(left, t.Left);
  // The links are consistent in both directions.
  std::vector<int> down;
  for (ScopeNode* n = c.Symbols.ScopeTop; n; n = n->Outer) down.insert(down.begin(), int(n->List - lists));
  EXPECT_EQ(down, t.Left);
  // The case Only leaves an empty stack, where both ends are nil and must not be followed.
  if (!left.empty()) {
    EXPECT_EQ(c.Symbols.ScopeFirst->Outer, nullptr);
    EXPECT_EQ(c.Symbols.ScopeTop->Inner, nullptr);
  }
}

// In PushedTwiceRemovesOuterOne the stack 0, 1, 2, 1 becomes 0, 2, 1: the search from the bottom
// meets the outer 1 first. The names also become part of the test names, so they have to be
// distinct and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, PopScopeTest,
    ::testing::Values(ScopeCase{"Top", {0, 1, 2}, 2, {0, 1}},
                      ScopeCase{"Middle", {0, 1, 2}, 1, {0, 2}},
                      ScopeCase{"Bottom", {0, 1, 2}, 0, {1, 2}},
                      ScopeCase{"Only", {1}, 1, {}},
                      ScopeCase{"PushedTwiceRemovesOuterOne", {0, 1, 2, 1}, 1, {0, 2, 1}},
                      ScopeCase{"NotOnStack", {0, 1}, 3, {0, 1}},
                      ScopeCase{"Nil", {0, 1}, -1, {0, 1}}),
    [](const auto& info) { return info.param.Name; });

struct PlaceCase {
  const char* Name;
  std::vector<int> Pushed;  // bottom first
  int Placed, Anchor;       // -1: nil
  std::vector<int> Left;    // bottom first
  friend void PrintTo(const PlaceCase& t, std::ostream* os) { *os << t.Name; }
};

class PlaceScopeTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(PlaceScopeTest, PutsTheListRightBelowTheAnchor) {
  Compiler c;
  // One list more than any case pushes, so that index 4 can be a list new to the stack.
  SymbolList lists[5];
  const PlaceCase& t = GetParam();
  for (int i : t.Pushed) PushScope(c.Symbols, &lists[i]);
  PlaceScopeBelow(c.Symbols, &lists[t.Placed], t.Anchor < 0 ? nullptr : &lists[t.Anchor]);
  std::vector<int> up, down;
  for (ScopeNode* n = c.Symbols.ScopeFirst; n; n = n->Inner) up.push_back(int(n->List - lists));
  for (ScopeNode* n = c.Symbols.ScopeTop; n; n = n->Outer) down.insert(down.begin(), int(n->List - lists));
  EXPECT_EQ(up, t.Left);
  EXPECT_EQ(down, t.Left);
  // No test for an empty stack is needed, because placing a list always leaves at least that list
  // on it.
  EXPECT_EQ(c.Symbols.ScopeFirst->Outer, nullptr);
  EXPECT_EQ(c.Symbols.ScopeTop->Inner, nullptr);
}

// AnchorAtTheBottom covers the change of ScopeFirst: 2 goes under 0 and becomes the new bottom.
// With an anchor that is not on the stack, list 0 still leaves its old place and returns on top,
// giving 1, 2, 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlaceScopeTest,
    ::testing::Values(PlaceCase{"FromTopBelowAnchor", {0, 1, 2, 3}, 3, 2, {0, 1, 3, 2}},
                      PlaceCase{"FromBelowToJustUnderAnchor", {0, 1, 2, 3}, 1, 3, {0, 2, 1, 3}},
                      PlaceCase{"AnchorAtTheBottom", {0, 1, 2}, 2, 0, {2, 0, 1}},
                      PlaceCase{"NewListGoesBelowAnchor", {0, 1, 2}, 4, 2, {0, 1, 4, 2}},
                      PlaceCase{"AlreadyThere", {0, 1, 2}, 1, 2, {0, 1, 2}},
                      PlaceCase{"AnchorNotOnStackPushesOnTop", {0, 1, 2}, 0, 3, {1, 2, 0}},
                      PlaceCase{"NilAnchorPushesOnTop", {0, 1}, 4, -1, {0, 1, 4}}),
    [](const auto& info) { return info.param.Name; });

TEST_F(SymbolsTest, FreedListLeavesTheScopeStack) {
  // Made with NewSymbolList so that freeing takes the path that destroys the list, not the one
  // that only empties it.
  SymbolList* global = NewSymbolList(c);
  SymbolList* locals = NewSymbolList(c);
  PushScope(c.Symbols, global);
  PushScope(c.Symbols, locals);
  Add(*locals, "_L");
  FreeSymbolList(c, locals);
  EXPECT_EQ(locals, nullptr);
  EXPECT_EQ(c.Symbols.ScopeTop->List, global);
  EXPECT_EQ(Lookup(c.Symbols, "_L"), nullptr);
  ClearScopeStack(c.Symbols);
  EXPECT_EQ(c.Symbols.ScopeFirst, nullptr);
  EXPECT_EQ(c.Symbols.ScopeTop, nullptr);
}

TEST_F(SymbolsTest, ListKeepsOrderAndIndexStaysRightAcrossDeletes) {
  SymbolList list;
  std::vector<SymbolEntry*> added;
  for (int i = 0; i < 40; ++i) {
    // The second round of names is declared one routine deeper and hides the first.
    if (i == 20) c.Symbols.NestingDepth = 1;
    // Entries 0 to 19 and 20 to 39 carry the same names, so _N5 is entry 5 and later entry 25.
    added.push_back(Add(list, "_N" + std::to_string(i % 20)));
  }
  EXPECT_EQ(FindInList(&list, "_N5"), added[25]);
  int i = 0;
  for (SymbolEntry* e = list.First; e; e = e->Next, ++i) EXPECT_EQ(e, added[size_t(i)]);
  EXPECT_EQ(i, 40);
  // Removes the whole second round. Each delete has to hand the index entry back to the older
  // symbol, so _N5 leads to entry 5 again.
  for (int k = 0; k < 20; ++k) DeleteLastSymbol(list);
  EXPECT_EQ(list.Count, 20);
  EXPECT_EQ(FindInList(&list, "_N5"), added[5]);
  EXPECT_EQ(list.Last, added[19]);
}
}  // namespace
