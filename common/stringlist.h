// StringList: a singly linked list of strings behind a head node that carries
// no text. Used for the conditional symbols and for lists of identifiers.
#pragma once
#include <memory>
#include <string>
#include <string_view>

struct StringNode {
  std::string Text;
  std::unique_ptr<StringNode> Next;
};

class StringList {
 public:
  StringList() = default;
  StringList(const StringList&) = delete;
  StringList& operator=(const StringList&) = delete;
  StringList(StringList&&) noexcept = default;
  StringList& operator=(StringList&& o) noexcept {
    if (this != &o) {
      Clear();
      head_.Next = std::move(o.head_.Next);
    }
    return *this;
  }
  ~StringList() { Clear(); }

  // The head node; its Next is the first node with text.
  StringNode* Head() { return &head_; }
  const StringNode* Head() const { return &head_; }
  const StringNode* First() const { return head_.Next.get(); }
  bool Empty() const { return !head_.Next; }
  // Frees every node (iteratively, so long lists cannot exhaust the stack).
  void Clear();

 private:
  StringNode head_;
};

// Appends a new empty node after cursor and returns it (the new cursor).
StringNode* AppendNode(StringNode* cursor);
// Appends s at the end of the list; duplicates are allowed.
void AddString(StringList& list, std::string_view s);
// Unlinks and frees the first node whose text equals s; false when there is none.
bool RemoveString(StringList& list, std::string_view s);
// True when a node's text equals s.
bool ContainsString(const StringList& list, std::string_view s);
// Frees every node.
inline void FreeStringList(StringList& list) { list.Clear(); }
