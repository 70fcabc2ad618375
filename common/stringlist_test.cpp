/*
 * Tests the list through its public functions, reading it back as a vector of texts so that order
 * and duplicates are compared as well. The last test is about the depth of destruction rather than
 * content.
 */
#include "common/stringlist.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Texts(const StringList& list) {
  std::vector<std::string> r;
  for (const StringNode* n = list.First(); n; n = n->Next.get()) r.push_back(n->Text);
  return r;
}

TEST(StringList, AddRemoveContains) {
  StringList list;
  EXPECT_TRUE(list.Empty());
  AddString(list, "A");
  AddString(list, "B");
  AddString(list, "A");
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"A", "B", "A"}));
  EXPECT_TRUE(ContainsString(list, "B"));
  EXPECT_FALSE(ContainsString(list, "b"));  // exact comparison
  EXPECT_TRUE(RemoveString(list, "A"));     // only the first match goes
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"B", "A"}));
  EXPECT_FALSE(RemoveString(list, "C"));
  AddString(list, "");
  AddString(list, "D");
  // The empty text added before D is a node like the others, so the search must walk past it
  // instead of taking it for the end.
  EXPECT_TRUE(ContainsString(list, "D"));  // an empty entry hides nothing
  FreeStringList(list);
  EXPECT_TRUE(list.Empty());
}

TEST(StringList, CursorAppendsInOrder) {
  StringList list;
  StringNode* cursor = list.Head();
  for (const char* s : {"X", "Y", "Z"}) {
    cursor = AppendNode(cursor);
    cursor->Text = s;
  }
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"X", "Y", "Z"}));
  // Moving takes over the chain behind the head, which leaves the source an empty list that can
  // still be used.
  StringList moved = std::move(list);
  EXPECT_TRUE(list.Empty());
  EXPECT_EQ(Texts(moved), (std::vector<std::string>{"X", "Y", "Z"}));
}

TEST(StringList, LongListIsFreedWithoutDeepRecursion) {
  StringList list;
  StringNode* cursor = list.Head();
  // Continuing from the returned cursor keeps each append constant in time; AddString would walk
  // the whole list for each of the 200000 nodes.
  for (int i = 0; i < 200000; ++i) cursor = AppendNode(cursor);
  list.Clear();
  EXPECT_TRUE(list.Empty());
}

}  // namespace
