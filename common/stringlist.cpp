/*
 * Edits the chain of nodes by changing only the Next pointer of the node before the spot, so the
 * textless head makes the front of the list an ordinary case.
 */
#include "common/stringlist.h"

void StringList::Clear() {
  // Each step detaches the rest of the chain before the old node is destroyed, so destructors do
  // not nest.
  std::unique_ptr<StringNode> p = std::move(head_.Next);
  while (p) p = std::move(p->Next);
}

StringNode* AppendNode(StringNode* cursor) {
  auto node = std::make_unique<StringNode>();
  node->Next = std::move(cursor->Next);
  cursor->Next = std::move(node);
  return cursor->Next.get();
}

void AddString(StringList& list, std::string_view s) {
  StringNode* last = list.Head();
  while (last->Next) last = last->Next.get();
  AppendNode(last)->Text = std::string(s);
}

bool RemoveString(StringList& list, std::string_view s) {
  for (StringNode* prev = list.Head(); prev->Next; prev = prev->Next.get()) {
    if (prev->Next->Text == s) {
      // gone owns the removed node until its own Next has been handed to prev; the node is freed
      // on return.
      std::unique_ptr<StringNode> gone = std::move(prev->Next);
      prev->Next = std::move(gone->Next);
      return true;
    }
  }
  return false;
}

bool ContainsString(const StringList& list, std::string_view s) {
  for (const StringNode* n = list.First(); n; n = n->Next.get())
    if (n->Text == s) return true;
  return false;
}
