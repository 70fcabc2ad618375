// Stand-in for the tree optimizer: folds integer constants and gives
// variables, fields, elements and constants their types, which is what the
// parser itself relies on.
#include <climits>

#include "parser/pending.h"
#include "parser/tree.h"
#include "symbols/symbols.h"
#include "driver/compiler.h"

namespace {

// Walks a tree from the leaves up, giving nodes their types and replacing integer operations on
// constants by their result. Children come first because a parent reads their types and values: in
// 2 + 3 * 4 the product becomes 12 before the sum becomes 14. Nodes are rewritten in place, so the
// root pointer that OptimizeTree receives stays the same.
void Fold(TreeNode*& n) {
  if (!n) return;
  Fold(n->Left);
  Fold(n->Right);
  Fold(n->Third);
  // The body of a FOR is in Value, which the three calls above do not reach; other kinds keep
  // other data there.
  if (n->NodeKind == NodeFor) Fold(n->Value.Body);
  TreeNode* l = n->Left;
  TreeNode* r = n->Right;
  switch (n->NodeKind) {
    case NodeVariable:
      if (n->Sym) n->Typ = n->Sym->TypeRef;
      break;
    case NodeField:
      if (n->Value.Symbol) n->Typ = n->Value.Symbol->TypeRef;
      break;
    case NodeTypecast:
      n->Typ = n->Value.Type;
      break;
    case NodeIndex:
      if (l && l->Typ && (l->Typ->TypeKind == TypeArray || l->Typ->TypeKind == TypeString))
        n->Typ = l->Typ->ElementType;
      break;
    case NodeDeref:
      // The type is read through the Target symbol at this moment, so a pointer type may be
      // declared before the type it points to.
      if (l && l->Typ && l->Typ->TypeKind == TypePointer && l->Typ->Target)
        n->Typ = l->Typ->Target->TypeRef;
      break;
    case NodeNegate:
      if (l && l->NodeKind == NodeIntConst) {
        // Unsigned arithmetic avoids signed overflow: the lowest integer, -2147483648, wraps to
        // itself.
        int32_t v = static_cast<int32_t>(0u - static_cast<uint32_t>(l->Value.Int));
        FreeTree(n->Left);
        n->NodeKind = NodeIntConst;
        n->Value.Int = v;
      } else if (l && l->NodeKind == NodeRealConst) {
        double v = -l->Value.Real;
        FreeTree(n->Left);
        n->NodeKind = NodeRealConst;
        n->Value.Real = v;
      }
      break;
    case NodeAdd: case NodeSub: case NodeMul: case NodeDiv: case NodeMod:
    case NodeAnd: case NodeOr: case NodeXor: case NodeShl: case NodeShr:
      if (l && r && l->NodeKind == NodeIntConst && r->NodeKind == NodeIntConst) {
        // The unsigned copies let results wrap, so 2147483647 + 1 gives -2147483648; the signed
        // ones serve division, where the sign matters.
        uint32_t a = static_cast<uint32_t>(l->Value.Int), b = static_cast<uint32_t>(r->Value.Int);
        int32_t sa = l->Value.Int, sb = r->Value.Int;
        uint32_t v = 0;
        switch (n->NodeKind) {
          case NodeAdd: v = a + b; break;
          case NodeSub: v = a - b; break;
          case NodeMul: v = a * b; break;
          // Division by zero and INT_MIN / -1 are undefined in C++, so both fold to 0. Otherwise
          // the quotient is cut towards zero: -7 div 2 is -3.
          case NodeDiv: v = (sb == 0 || (sa == INT_MIN && sb == -1)) ? 0 : static_cast<uint32_t>(sa / sb); break;
          case NodeMod: v = (sb == 0 || (sa == INT_MIN && sb == -1)) ? 0 : static_cast<uint32_t>(sa % sb); break;
          case NodeAnd: v = a & b; break;
          case NodeOr: v = a | b; break;
          case NodeXor: v = a ^ b; break;
          // Only the low five bits of the count are used, so 1 shl 33 gives 2.
          case NodeShl: v = a << (b & 31); break;
          // Zeros come in from the left even for negative values: -8 shr 1 is 2147483644.
          case NodeShr: v = a >> (b & 31); break;
        }
        // The operands can go now because v already holds the result.
        FreeTree(n->Left);
        FreeTree(n->Right);
        n->NodeKind = NodeIntConst;
        n->Value.Int = static_cast<int32_t>(v);
      }
      break;
    default:
      break;
  }
}

}  // namespace

void OptimizeTree(Compiler&, TreeNode*& slot) { Fold(slot); }
void InitTreeOptimizer(Compiler&) {}
