// Syntax-tree nodes: constructors, freeing, copying and list reversal.
// Freeing and copying walk the tree with an explicit stack, so long statement
// and argument lists cannot exhaust the machine stack.
#include "tree/tree.h"

#include <new>
#include <vector>

#include "context/compiler.h"
#include "context/diag.h"

namespace {

// Sanitizer builds use the general allocator, so that a node used after
// FreeTree is still reported.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool PoolNodes = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool PoolNodes = false;
#else
constexpr bool PoolNodes = true;
#endif
#else
constexpr bool PoolNodes = true;
#endif

// Blocks are carved from chunks of NodesPerChunk nodes and kept on a free
// list when released; chunks live until the program ends. The pool is
// trivially destructible, so a node freed during shutdown is still safe.
struct NodePool {
  static constexpr size_t NodesPerChunk = 4096;
  union Block {
    Block* Next;
    alignas(TreeNode) unsigned char Bytes[sizeof(TreeNode)];
  };
  Block* FreeList = nullptr;
  Block* Bump = nullptr;
  Block* BumpEnd = nullptr;

  void* Take() {
    if (Block* b = FreeList) {
      FreeList = b->Next;
      return b;
    }
    if (Bump == BumpEnd) {
      Bump = static_cast<Block*>(::operator new(sizeof(Block) * NodesPerChunk));
      BumpEnd = Bump + NodesPerChunk;
    }
    return Bump++;
  }
  void Give(void* p) {
    auto* b = static_cast<Block*>(p);
    b->Next = FreeList;
    FreeList = b;
  }
};

thread_local NodePool Pool;

}  // namespace

void* TreeNode::operator new(size_t size) {
  if (!PoolNodes || size != sizeof(TreeNode)) return ::operator new(size);
  return Pool.Take();
}

void TreeNode::operator delete(void* p, size_t size) noexcept {
  if (!p) return;
  if (!PoolNodes || size != sizeof(TreeNode)) return ::operator delete(p);
  Pool.Give(p);
}

TreeNode* NewNode(Compiler& c) {
  auto* n = new TreeNode;  // every member has its initialiser
  n->Line = c.Scanner.PrevTokenLine;  // the last token read: nodes are made once their token is taken
  n->Location.Scale = 1;
  const LanguageSwitches& l = c.Switches.Language;
  n->Checks = static_cast<uint8_t>((l.RangeChecks ? CheckRange : 0) | (l.OverflowChecks ? CheckOverflow : 0));
  return n;
}

TreeNode* NewBinary(Compiler& c, NodeKind kind, TreeNode* left, TreeNode* right) {
  TreeNode* n = NewNode(c);
  n->NodeKind = kind;
  n->Left = left;
  n->Right = right;
  return n;
}

TreeNode* NewUnary(Compiler& c, NodeKind kind, TreeNode* left) {
  return NewBinary(c, kind, left, nullptr);
}

TreeNode* NewVariable(Compiler& c, SymbolEntry* sym) {
  TreeNode* n = NewBinary(c, NodeVariable, nullptr, nullptr);
  n->Sym = sym;
  return n;
}

TreeNode* NewTypecast(Compiler& c, TreeNode* expr, TypeEntry* type, bool explicitCast) {
  TreeNode* n = NewUnary(c, NodeTypecast, expr);
  n->Value.Type = type;
  if (explicitCast) n->MarkExplicitCast();
  return n;
}

TreeNode* NewFieldAccess(Compiler& c, SymbolEntry* sym, SymbolEntry* field, TreeNode* expr) {
  TreeNode* n = NewUnary(c, NodeField, expr);
  n->Sym = sym;
  n->Value.Symbol = field;
  return n;
}

TreeNode* NewCall(Compiler& c, SymbolEntry* routine) {
  TreeNode* n = NewBinary(c, NodeCall, nullptr, nullptr);
  n->Sym = routine;
  if (!c.Switches.Language.IoChecks) n->Flag = CallWithoutIoChecks;
  return n;
}

TreeNode* NewMethodCall(Compiler& c, SymbolEntry* instance, SymbolEntry* method,
                        TreeNode* objectExpr) {
  TreeNode* n = NewBinary(c, NodeCall, nullptr, objectExpr);
  n->Sym = instance;
  n->Value.Symbol = method;
  return n;
}

TreeNode* NewIntConst(Compiler& c, int32_t value, TypeEntry* type) {
  TreeNode* n = NewBinary(c, NodeIntConst, nullptr, nullptr);
  n->Value.Int = value;
  n->Typ = type;
  return n;
}

TreeNode* NewCharConst(Compiler& c, char ch) {
  TreeNode* n = NewBinary(c, NodeCharConst, nullptr, nullptr);
  n->Value.Char = ch;
  return n;
}

TreeNode* NewRealConst(Compiler& c, double x) {
  TreeNode* n = NewBinary(c, NodeRealConst, nullptr, nullptr);
  n->Value.Real = x;
  return n;
}

TreeNode* NewNil(Compiler& c) {
  TreeNode* n = NewIntConst(c, 0, nullptr);
  n->MarkNil();
  return n;
}

TreeNode* NewStringConst(Compiler& c, std::string_view s) {
  TreeNode* n = NewBinary(c, NodeStringConst, nullptr, nullptr);
  n->Value.Str = std::string(s);
  return n;
}

TreeNode* NewAsmBlock(Compiler& c, InstructionRange list) {
  TreeNode* n = NewBinary(c, NodeAsm, nullptr, nullptr);
  n->Value.Asm = list;
  return n;
}

TreeNode* NewIf(Compiler& c, TreeNode* cond, TreeNode* thenPart, TreeNode* elsePart) {
  TreeNode* n = NewBinary(c, NodeIf, cond, thenPart);
  n->Third = elsePart;
  return n;
}

TreeNode* NewCase(Compiler& c, TreeNode* selector, TreeNode* items, TreeNode* elsePart) {
  TreeNode* n = NewBinary(c, NodeCase, selector, items);
  n->Third = elsePart;
  return n;
}

TreeNode* NewCaseItem(Compiler& c, TreeNode* previous, TreeNode* label, TreeNode* statement) {
  TreeNode* n = NewBinary(c, NodeCaseItem, previous, label);
  n->Third = statement;
  return n;
}

TreeNode* NewRepeat(Compiler& c, TreeNode* cond, TreeNode* block) {
  return NewBinary(c, NodeRepeat, cond, block);
}

TreeNode* NewWhile(Compiler& c, TreeNode* cond, TreeNode* body) {
  return NewBinary(c, NodeWhile, cond, body);
}

TreeNode* NewBreak(Compiler& c) { return NewBinary(c, NodeBreak, nullptr, nullptr); }
TreeNode* NewContinue(Compiler& c) { return NewBinary(c, NodeContinue, nullptr, nullptr); }
TreeNode* NewExit(Compiler& c) { return NewBinary(c, NodeExit, nullptr, nullptr); }

TreeNode* NewGoto(Compiler& c, std::string_view label) {
  TreeNode* n = NewBinary(c, NodeGoto, nullptr, nullptr);
  n->Value.Str = std::string(label.substr(0, MaxTreeLabelLength));
  return n;
}

TreeNode* NewLabelDef(Compiler& c, SymbolEntry* label) {
  TreeNode* n = NewBinary(c, NodeLabelDef, nullptr, nullptr);
  n->Sym = label;
  if (label) n->Value.Str = label->Name.substr(0, MaxTreeLabelLength);
  return n;
}

TreeNode* NewFor(Compiler& c, TreeNode* assign, TreeNode* limit, TreeNode* body, bool downto) {
  TreeNode* n = NewBinary(c, NodeFor, assign, limit);
  n->Value.Body = body;
  n->Flag = downto ? 1 : 0;  // IsDownto
  return n;
}

TreeNode* NewWith(Compiler& c, TreeNode* expr, TreeNode* body) {
  return NewBinary(c, NodeWith, expr, body);
}

TreeNode* NewArg(Compiler& c, TreeNode* expr, TreeNode* previous) {
  TreeNode* n = NewBinary(c, NodeArg, expr, previous);
  n->Value.Int = 0;
  return n;
}

namespace {

bool IsConstParameter(const SymbolEntry* s) {
  return s && s->Kind == SymVariable && s->StorageClass == ClassConstParam;
}

}  // namespace

void RefuseBadSetElement(Compiler& c, const TreeNode& n) {
  if (n.NodeKind == NodeSetConst && n.BadElementLine()) ReportError(c, "Constant out of range", n.BadElementLine());
}

bool InConstParameter(const TreeNode* n) {
  while (n) {
    switch (n->NodeKind) {
      case NodeVariable:
        return IsConstParameter(n->Sym);
      case NodeIndex:
        // Indexing a pointer reaches memory the parameter only points to.
        if (n->Left && n->Left->Typ && n->Left->Typ->TypeKind == TypePointer) return false;
        n = n->Left;
        break;
      case NodeField:
        // A field of a variable named by the node itself has no operand.
        if (!n->Left) return IsConstParameter(n->Sym);
        n = n->Left;
        break;
      case NodeTypecast:
        n = n->Left;
        break;
      default:
        return false;
    }
  }
  return false;
}

void FreeTree(TreeNode*& node) {
  if (!node) return;
  // A statement list is a chain through Right: it is followed in the loop,
  // the other children wait on the stack, so the stack stays as small as the
  // tree is deep and lives on the machine stack for ordinary trees.
  constexpr size_t Inline = 64;
  TreeNode* local[Inline];
  std::vector<TreeNode*> spill;
  size_t depth = 0;
  auto push = [&](TreeNode* n) {
    if (!n) return;
    if (depth < Inline)
      local[depth++] = n;
    else
      spill.push_back(n);
  };
  auto pop = [&]() -> TreeNode* {
    if (!spill.empty()) {
      TreeNode* n = spill.back();
      spill.pop_back();
      return n;
    }
    return depth ? local[--depth] : nullptr;
  };
  TreeNode* n = node;
  node = nullptr;
  while (n) {
    push(n->Left);
    push(n->Third);
    push(n->Value.Body);
    TreeNode* next = n->Right;
    delete n;
    n = next ? next : pop();
  }
}

TreeNode* CopyTree(const TreeNode* node) {
  if (!node) return nullptr;
  // Each pending item is a source node and the slot its copy goes into.
  struct Item {
    const TreeNode* Source;
    TreeNode** Slot;
  };
  TreeNode* root = nullptr;
  std::vector<Item> pending{{node, &root}};
  while (!pending.empty()) {
    Item item = pending.back();
    pending.pop_back();
    const TreeNode* s = item.Source;
    auto* d = new TreeNode;
    d->Line = s->Line;
    d->Sym = s->Sym;
    d->Typ = s->Typ;
    d->Location = s->Location;
    d->IsCseSource = s->IsCseSource;
    d->CseRegister = s->CseRegister;
    d->Checks = s->Checks;
    d->NodeKind = s->NodeKind;
    d->Flag = s->Flag;
    d->Value.Int = s->Value.Int;
    d->Value.Char = s->Value.Char;
    d->Value.Real = s->Value.Real;
    d->Value.Str = s->Value.Str;
    if (s->Value.Set) d->Value.Set = std::make_unique<SetBits>(*s->Value.Set);
    d->Value.Type = s->Value.Type;
    d->Value.Symbol = s->Value.Symbol;
    d->Value.CseNode = s->Value.CseNode;
    d->Value.Asm = s->Value.Asm;
    *item.Slot = d;
    if (s->Left) pending.push_back({s->Left, &d->Left});
    if (s->Right) pending.push_back({s->Right, &d->Right});
    if (s->Third) pending.push_back({s->Third, &d->Third});
    if (s->Value.Body) pending.push_back({s->Value.Body, &d->Value.Body});
  }
  return root;
}

TreeNode* ReverseList(TreeNode* head) {
  TreeNode* reversed = nullptr;
  while (head) {
    TreeNode* next = head->Right;
    head->Right = reversed;
    reversed = head;
    head = next;
  }
  return reversed;
}
