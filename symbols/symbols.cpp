// The symbol table: lists of symbols, the scope stack and the name lookups.
#include "symbols/symbols.h"

#include <cstring>

#include "context/compiler.h"
#include "context/diag.h"

namespace {

// Lists shorter than this are searched by walking them; longer ones keep an
// index from each name to the newest entry of that name.
constexpr int32_t IndexThreshold = 16;

// Fills the name index from scratch, oldest entry first, so that the last one written under a name
// is the newest. An entry replaced on the way stays reachable through SameNameBefore: for _A, _B,
// _A the index holds the second _A, whose SameNameBefore is the first. The list is const for
// callers because the index only speeds up the search and leaves the entries' order alone.
void BuildIndex(const SymbolList& list) {
  auto& mutableList = const_cast<SymbolList&>(list);
  mutableList.Index = std::make_unique<NameIndex>();
  mutableList.Index->reserve(static_cast<size_t>(list.Count) * 2);
  for (SymbolEntry* e = list.First; e; e = e->Next) {
    auto [it, inserted] = mutableList.Index->try_emplace(e->Name, e);
    e->SameNameBefore = inserted ? nullptr : it->second;
    it->second = e;
    if (e == list.Last) break;
  }
}

// Names of one list mostly differ in their length or their last character;
// testing those first keeps the short walks of small lists cheap.
inline bool SameName(const std::string& a, std::string_view b) {
  // The n == 0 test must come before a[n - 1], which would otherwise read in front of an empty
  // name.
  size_t n = a.size();
  return n == b.size() && (n == 0 || (a[n - 1] == b[n - 1] && std::memcmp(a.data(), b.data(), n - 1) == 0));
}

SymbolEntry* SearchList(const SymbolList& list, std::string_view name) {
  if (list.Index) {
    auto it = list.Index->find(name);
    if (it == list.Index->end()) return nullptr;
    // The hit is checked against the entry's present name, since the index still files it under
    // the name it had when it was indexed.
    if (it->second->Name == name) return it->second;
    // An entry was renamed after it was added: index again and retry once.
    BuildIndex(list);
    it = list.Index->find(name);
    return it == list.Index->end() || it->second->Name != name ? nullptr : it->second;
  }
  // Walks from the newest entry back, so a short list gives the same answer as an indexed one: the
  // latest declaration of the name.
  for (SymbolEntry* e = list.Last; e; e = e->Prev) {
    if (SameName(e->Name, name)) return e;
    if (e == list.First) break;
  }
  return nullptr;
}

// Marks the routine's overload chain referenced. The chain is walked with a
// second, half-speed pointer so that a cyclic chain ends the walk.
void MarkOverloads(SymbolEntry* routine) {
  SymbolEntry* slow = routine;
  bool advance = false;
  for (SymbolEntry* e = routine->Overload; e; e = e->Overload) {
    e->Flags |= FlagReferenced;
    // slow moves on every second step only. In a chain P, Q, P the walk marks Q, P, Q and stops
    // there, because slow has reached Q by then.
    if (advance) slow = slow->Overload;
    advance = !advance;
    if (e == slow) break;
  }
}

}  // namespace

std::string CutName(std::string_view name) {
  return std::string(name.substr(0, MaxNameLength));
}

std::string FitName(std::string_view name, size_t max) {
  constexpr size_t tail = 17;  // "$" and 16 hex digits
  // With max at 17 or less there is no room for a start in front of the hash, so the name is
  // simply cut.
  if (name.size() <= max || max <= tail) return std::string(name.substr(0, max));
  // The hash covers the whole name, including the part that is dropped, which is what keeps two
  // long names with the same start apart.
  uint64_t h = 14695981039346656037ull;  // FNV-1a
  for (unsigned char ch : name) h = (h ^ ch) * 1099511628211ull;
  static const char hex[] = "0123456789ABCDEF";
  // For max 127 this keeps 110 characters, and the 17 of the tail fill the name up to exactly max.
  std::string out(name.substr(0, max - tail));
  out += '$';
  // Writes the highest four bits first and keeps leading zeros, so the tail has a fixed width.
  for (int i = 15; i >= 0; --i) out += hex[(h >> (4 * i)) & 15];
  return out;
}

std::unique_ptr<SymbolEntry> NewSymbol() { return std::make_unique<SymbolEntry>(); }

SymbolList* NewSymbolList(Compiler& c) {
  auto list = std::make_unique<SymbolList>();
  SymbolList* raw = list.get();
  // The map is keyed by the list's own address, which is how FreeSymbolList finds the owner from a
  // plain pointer.
  c.Symbols.Lists.emplace(raw, std::move(list));
  return raw;
}

SymbolEntry* AppendSymbol(SymbolList& list, std::unique_ptr<SymbolEntry> entry) {
  SymbolEntry* e = entry.get();
  // Must happen before the entry is indexed: FindInList cuts the name it looks for to the same
  // length, so a longer stored name would not match.
  if (e->Name.size() > MaxNameLength) e->Name.resize(MaxNameLength);
  if (e->AsmName.size() > MaxNameLength) e->AsmName.resize(MaxNameLength);
  e->Next = nullptr;
  e->Prev = list.Last;
  if (list.Last)
    list.Last->Next = e;
  else
    list.First = e;
  list.Last = e;
  ++list.Count;
  list.Owned.push_back(std::move(entry));
  if (list.Index) {
    auto [it, inserted] = list.Index->try_emplace(e->Name, e);
    e->SameNameBefore = inserted ? nullptr : it->second;
    it->second = e;
  } else if (list.Count >= IndexThreshold) {
    // Runs once the entry is linked and counted, so the 16th entry is part of the new index. Later
    // entries take the branch above.
    BuildIndex(list);
  }
  return e;
}

SymbolEntry* AddSymbol(Compiler& c, SymbolList& list, std::unique_ptr<SymbolEntry> entry) {
  SymbolState& s = c.Symbols;
  if (entry->Name.size() > MaxNameLength) entry->Name.resize(MaxNameLength);
  // Two entries of one list clash when they were declared in the same
  // declaration context (storage class and nesting depth); an entry of an
  // inner context hides the older one instead.
  if (SymbolEntry* old = FindInList(&list, entry->Name)) {
    // Only the newest entry of the name is compared. An _X added as ClassGlobal at depth 0 does
    // not clash with one added as ClassLocal at depth 1.
    if (old->AddedClass == s.DeclClass && old->AddedLevel == s.NestingDepth)
      ReportError(c, "Duplicate identifier (" + entry->Name + ")", c.Scanner.PrevTokenLine);
  }
  // Records the context that the next AddSymbol of this name compares with. AppendSymbol alone
  // leaves both fields as the caller set them.
  entry->AddedClass = s.DeclClass;
  entry->AddedLevel = s.NestingDepth;
  return AppendSymbol(list, std::move(entry));
}

SymbolEntry* KeepSymbol(Compiler& c, std::unique_ptr<SymbolEntry> entry) {
  c.Symbols.LooseSymbols.push_back(std::move(entry));
  return c.Symbols.LooseSymbols.back().get();
}

SymbolEntry* OpenArrayHighBound(Compiler& c, SymbolEntry& param, TypeEntry* integerType) {
  if (param.HighBound) return param.HighBound;
  auto e = NewSymbol();
  e->Name = CutName(param.Name + "$HIGH");
  e->Kind = SymVariable;
  e->Level = param.Level;
  e->StorageClass = ClassValueParam;
  // The bound lies four bytes after the array's address: a parameter at offset 8 has its bound at
  // 12.
  e->Offset = param.Offset + 4;
  e->TypeRef = integerType;
  // The entry goes into no symbol list, so the state keeps it alive, and param.HighBound makes
  // later calls return the same one.
  param.HighBound = KeepSymbol(c, std::move(e));
  return param.HighBound;
}

SymbolEntry* FindInList(const SymbolList* list, std::string_view name) {
  if (!list || !list->First) return nullptr;
  SymbolEntry* e = SearchList(*list, name.substr(0, MaxNameLength));
  if (!e) return nullptr;
  e->Flags |= FlagReferenced;
  if (e->IsRoutine() && !e->IsMethod()) MarkOverloads(e);
  return e;
}

SymbolEntry* Lookup(SymbolState& s, std::string_view name) {
  for (ScopeNode* n = s.ScopeTop; n; n = n->Outer) {
    if (n->Hidden) continue;
    if (SymbolEntry* e = FindInList(n->List, name)) return e;
    if (n == s.ScopeFirst) break;
  }
  return nullptr;
}

SymbolEntry* LookupSystem(SymbolState& s, std::string_view name) {
  for (ScopeNode* n = s.ScopeFirst; n; n = n->Inner) {
    const SymbolEntry* first = n->List ? n->List->First : nullptr;
    // Once the system list is found its answer is final, even nil: a name missing there is not
    // searched for in other lists.
    if (first && first->Kind == SymUnit && first->Name == "_SYSTEM") return FindInList(n->List, name);
    if (n == s.ScopeTop) break;
  }
  return Lookup(s, name);
}

void PushScope(SymbolState& s, SymbolList* list) {
  ScopeNode* node;
  // Nodes are reused before new ones are made, so all four fields have to be set again below.
  if (!s.FreeScopeNodes.empty()) {
    node = s.FreeScopeNodes.back();
    s.FreeScopeNodes.pop_back();
  } else {
    s.ScopeNodes.push_back(std::make_unique<ScopeNode>());
    node = s.ScopeNodes.back().get();
  }
  node->Outer = s.ScopeTop;
  node->Inner = nullptr;
  node->List = list;
  node->Hidden = false;
  if (!s.ScopeTop) {
    s.ScopeFirst = s.ScopeTop = node;
  } else {
    s.ScopeTop->Inner = node;
    s.ScopeTop = node;
  }
}

void PopScope(SymbolState& s, SymbolList* list) {
  if (!list) return;
  // Searches from the bottom, so a list that was pushed twice loses its outer node and keeps the
  // inner one.
  ScopeNode* node = s.ScopeFirst;
  while (node && node->List != list) node = node->Inner;
  if (!node) return;
  if (node == s.ScopeTop) {
    if (node == s.ScopeFirst) {
      s.ScopeFirst = s.ScopeTop = nullptr;
    } else {
      s.ScopeTop = node->Outer;
      s.ScopeTop->Inner = nullptr;
    }
  } else if (node == s.ScopeFirst) {
    s.ScopeFirst = node->Inner;
    s.ScopeFirst->Outer = nullptr;
  } else {
    // A node that is neither first nor top has a neighbour on both sides, so neither pointer needs
    // a test.
    node->Outer->Inner = node->Inner;
    node->Inner->Outer = node->Outer;
  }
  *node = ScopeNode{};
  s.FreeScopeNodes.push_back(node);
}

void PlaceScopeBelow(SymbolState& s, SymbolList* list, SymbolList* anchor) {
  if (!list || list == anchor) return;
  // The old node goes first, so that the list ends up with one moved node and the anchor is looked
  // up in the remaining stack.
  PopScope(s, list);
  ScopeNode* above = s.ScopeFirst;
  while (above && above->List != anchor) above = above->Inner;
  PushScope(s, list);
  if (!above) return;
  // Unlink the new top node and put it between above and its outer node.
  ScopeNode* node = s.ScopeTop;
  // The anchor's node is still on the stack below the new one, so node->Outer is not nil here.
  // Placing 1 below 3 in 0, 1, 2, 3 goes through 0, 2, 3, 1 and ends as 0, 2, 1, 3.
  s.ScopeTop = node->Outer;
  s.ScopeTop->Inner = nullptr;
  node->Outer = above->Outer;
  node->Inner = above;
  if (above->Outer)
    above->Outer->Inner = node;
  else
    s.ScopeFirst = node;
  above->Outer = node;
}

SymbolEntry* FindOverload(SymbolEntry* routine, std::string_view asmName) {
  SymbolEntry* slow = routine;
  bool advance = false;
  for (SymbolEntry* e = routine; e; e = e->Overload) {
    if (e->AsmName == asmName) return e;
    if (e != routine) {
      if (advance) slow = slow->Overload;
      advance = !advance;
      if (e == slow) break;
    }
  }
  return nullptr;
}

void DeleteLastSymbol(SymbolList& list) {
  SymbolEntry* e = list.Last;
  if (!e) return;
  // The index is corrected while e still exists. An older entry of the same name becomes visible
  // again; without one the name leaves the index.
  if (list.Index) {
    auto it = list.Index->find(e->Name);
    if (it != list.Index->end() && it->second == e) {
      if (e->SameNameBefore)
        it->second = e->SameNameBefore;
      else
        list.Index->erase(it);
    }
  }
  list.Last = e == list.First ? nullptr : e->Prev;
  if (list.Last)
    list.Last->Next = nullptr;
  else
    list.First = nullptr;
  --list.Count;
  // Searches from the back, where the last entry normally is. Erasing the owner destroys e, so
  // this has to be the last step.
  for (size_t i = list.Owned.size(); i-- > 0;) {
    if (list.Owned[i].get() == e) {
      list.Owned.erase(list.Owned.begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
  }
}

void FreeSymbolList(Compiler& c, SymbolList*& list) {
  if (!list) return;
  SymbolState& s = c.Symbols;
  // A freed list must not stay visible.
  for (ScopeNode* n = s.ScopeFirst; n;) {
    // Read before PopScope, which clears the node's links. As the walk also starts at the bottom,
    // the node PopScope removes is n itself, and a list pushed several times loses all its nodes.
    ScopeNode* inner = n->Inner;
    if (n->List == list) PopScope(s, list);
    n = inner;
  }
  if (s.CurrentList == list) s.CurrentList = nullptr;
  auto it = s.Lists.find(list);
  if (it != s.Lists.end()) {
    // Destroys the list together with its entries. A list that the state does not own, such as a
    // local variable, is only emptied in the other branch.
    s.Lists.erase(it);
  } else {
    list->Owned.clear();
    list->Index.reset();
    list->First = list->Last = nullptr;
    list->Count = 0;
  }
  list = nullptr;
}

void ClearScopeStack(SymbolState& s) {
  for (ScopeNode* n = s.ScopeFirst; n;) {
    // The link has to be saved before the node is reset. The lists themselves are not freed, only
    // their nodes are returned for reuse.
    ScopeNode* inner = n->Inner;
    *n = ScopeNode{};
    s.FreeScopeNodes.push_back(n);
    n = inner;
  }
  s.ScopeFirst = s.ScopeTop = nullptr;
}

void SetRoutinePrefix(Compiler& c, std::string_view prefix) {
  c.Symbols.RoutinePrefix = FitName(prefix);
}
