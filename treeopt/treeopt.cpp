// The tree optimizer: one recursive walk over a syntax tree that types every
// expression, inserts conversions, sets the location kinds of leaves, folds
// constants and built-in functions, and (with -OC) reuses common
// subexpressions.
#include "treeopt/treeopt.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "context/compiler.h"
#include "context/diag.h"
#include "instrlist/instr.h"
#include "symbols/symbols.h"
#include "tree/tree.h"

namespace {

constexpr size_t MaxStringConstant = 255;

// ---- Type tests ----------------------------------------------------------------

// Values that div, mod, the shifts, the bit operators and not cannot take:
// reals, strings, structures, sets, files, procedures.
bool NoBitsOperand(const TypeEntry* t) {
  if (!t) return false;
  switch (t->TypeKind) {
    case TypeReal: case TypeString: case TypeArray: case TypeRecord: case TypeObject:
    case TypeSet: case TypeFile: case TypeProcedural:
      return true;
    default:
      return false;
  }
}
bool IsSignedClass(uint8_t sizeClass) {
  return sizeClass == SizeSigned8 || sizeClass == SizeSigned16 || sizeClass == Size32 ||
         sizeClass == SizeDword;
}

bool IsComparison(NodeKind kind) { return kind >= NodeLess && kind <= NodeNotEqual; }
bool IsNumericConst(const TreeNode* n) {
  return n && (n->NodeKind == NodeIntConst || n->NodeKind == NodeRealConst);
}
bool IsIntConst(const TreeNode* n) { return n && n->NodeKind == NodeIntConst; }
// The value of an integer constant; one of the unsigned 32-bit type reads
// its bits as unsigned.
int64_t IntConstValue(const TreeNode* n) {
  return IsUnsigned32(n->Typ) ? int64_t{static_cast<uint32_t>(n->Value.Int)} : n->Value.Int;
}

// Whether a value of e's type can be stored into an element of type t: a
// string takes text, a real a number, other types their own kind.
bool ElementFits(const TypeEntry* t, const TreeNode* e) {
  const TypeEntry* v = e->Typ;
  if (!t || !v) return true;
  const bool text = IsCharType(v) || v->TypeKind == TypeString || e->NodeKind == NodeStringConst ||
                    CharArrayLength(v) >= 0;
  switch (t->TypeKind) {
    case TypeString: return text;
    case TypeReal: return v->TypeKind == TypeReal || (v->TypeKind == TypeOrdinal && !IsCharType(v));
    case TypeOrdinal: return v->TypeKind == TypeOrdinal && IsCharType(t) == IsCharType(v);
    case TypeRecord: case TypeObject: case TypeArray: return t == v;
    case TypePointer: case TypeProcedural:  // nil is an integer constant
      return v->TypeKind == t->TypeKind || v->TypeKind == TypePointer || e->NodeKind == NodeIntConst;
    default: return t->TypeKind == v->TypeKind;
  }
}

// Whether t is a file type or a record, object or array with a file in it.
bool HoldsFile(const TypeEntry* t, int depth = 0) {
  if (!t || depth > 64) return false;
  switch (t->TypeKind) {
    case TypeFile: return true;
    case TypeArray: return HoldsFile(t->ElementType, depth + 1);
    case TypeRecord: case TypeObject:
      for (const SymbolEntry* f = t->Fields ? t->Fields->First : nullptr; f; f = f->Next)
        if (f->Kind == SymVariable && HoldsFile(f->TypeRef, depth + 1)) return true;
      return false;
    default: return false;
  }
}

// Whether nil is a value of type t.
bool TakesNil(const TypeEntry* t) {
  return !t || t->TypeKind == TypePointer || t->TypeKind == TypeProcedural || t->TypeKind == TypeUntyped;
}

// A set constructor given for an open array: one of elements that are no
// sets, or, for an array of sets, one whose elements are sets (otherwise it
// is a single set, an array of one element).
bool IsArrayConstructor(const TreeNode* n, const TypeEntry* openArray) {
  if (n->NodeKind != NodeSetConst || !openArray->ElementType) return false;
  if (n->IsOpenArrayConstructor()) return true;
  if (!n->IsSetConstructor()) return false;
  const TreeNode* first = n->Third ? n->Third->Left : nullptr;
  return openArray->ElementType->TypeKind != TypeSet || (first && first->Typ && first->Typ->TypeKind == TypeSet);
}

// The subkind that distinguishes types of one kind beyond their size.
int Subkind(const TypeEntry* t) {
  switch (t->TypeKind) {
    // The two 32-bit classes hold the same values.
    case TypeBoolean: case TypeOrdinal: return t->SizeClass == SizeDword ? int(Size32) : int(t->SizeClass);
    case TypeReal: return t->RealClass;
    case TypeFile: return t->FileClass;
    default: return 0;
  }
}

NodeKind NegatedComparison(NodeKind kind) {
  switch (kind) {
    case NodeLess: return NodeGreaterEqual;
    case NodeGreaterEqual: return NodeLess;
    case NodeLessEqual: return NodeGreater;
    case NodeGreater: return NodeLessEqual;
    case NodeEqual: return NodeNotEqual;
    default: return NodeEqual;
  }
}

// A type the system unit declares (by its upper-case name with "_"), or nil.
TypeEntry* PredefinedType(Compiler& c, std::string_view name);

class Optimizer {
 public:
  explicit Optimizer(Compiler& c) : c_(c), s_(c.TreeOpt) {}

  void Optimize(TreeNode*& slot);

 private:
  Compiler& c_;
  TreeOptState& s_;

  bool SameKindAndSize(const TypeEntry* a, const TypeEntry* b) {
    return a->TypeKind == b->TypeKind && GetSize(c_, a) == GetSize(c_, b);
  }

  [[noreturn]] void ErrorAt(const TreeNode* n, std::string_view message) {
    ReportError(c_, message, n->Line);
  }

  TypeEntry* NewCharType() {
    TypeEntry* t = NewType(c_, TypeOrdinal);
    t->Low = 0;
    t->High = 255;
    t->SizeClass = SizeChar;
    return t;
  }

  // Wraps the node in slot in a conversion to type (finished at once: its
  // type and its operand's location).
  void Convert(TreeNode*& slot, TypeEntry* type) {
    TreeNode* operand = slot;
    if (CharsConstant(operand, type)) return;
    TreeNode* conv = NewTypecast(c_, operand, type, false);
    conv->Line = operand->Line;
    conv->Checks = operand->Checks;
    conv->Typ = type;
    conv->Location = operand->Location;
    slot = conv;
  }

  // A string or character constant given for an array of characters
  // becomes the array's bytes: its characters, padded with #0.
  bool CharsConstant(TreeNode* n, TypeEntry* type) {
    int32_t length = CharArrayLength(type);
    if (length < 0 || (n->NodeKind != NodeStringConst && n->NodeKind != NodeCharConst)) return false;
    std::string text = n->NodeKind == NodeCharConst ? std::string(1, n->Value.Char) : n->Value.Str;
    if (text.size() > size_t(length)) ErrorAt(n, "type mismatch");
    text.resize(size_t(length), '\0');
    n->NodeKind = NodePCharConst;
    n->Value.Str = std::move(text);
    n->Typ = type;
    n->Location = Location{};
    n->Location.Kind = LocMemory;
    return true;
  }

  // Text given where a pointer to characters is wanted: a string or
  // character constant becomes a null-terminated constant, an array of
  // characters indexed from 0 (in memory) its address. False for anything
  // else.
  bool CharsAsPointer(TreeNode*& slot, TypeEntry* pointer) {
    TreeNode* n = slot;
    if (!n || !IsCharPointer(pointer) || c_.Instr.InAsmBlock) return false;
    if (n->NodeKind == NodeCharConst) {
      n->Value.Str = std::string(1, n->Value.Char);
      n->Typ = s_.StringConstType;
      n->NodeKind = NodePCharConst;
      return true;
    }
    if (n->NodeKind == NodeStringConst || n->NodeKind == NodePCharConst) {
      n->NodeKind = NodePCharConst;
      return true;
    }
    if (ZeroBasedCharArray(n->Typ) < 0 || n->Location.Kind != LocMemory) return false;
    TreeNode* addr = NewUnary(c_, NodeAddress, n);
    addr->Line = n->Line;
    addr->Typ = pointer;
    slot = addr;
    return true;
  }

  // An array of characters next to a string, a character or another such
  // array is compared and joined as the string of its characters.
  void CharArraysAsStrings(TreeNode*& a, TreeNode*& b) {
    if (!a || !b) return;
    auto text = [](const TreeNode* x) {
      return IsString(x->Typ) || IsCharType(x->Typ) || x->NodeKind == NodeStringConst ||
             x->NodeKind == NodeCharConst || CharArrayLength(x->Typ) >= 0;
    };
    if (!text(a) || !text(b)) return;
    for (TreeNode** side : {&a, &b})
      if (CharArrayLength((*side)->Typ) >= 0) Convert(*side, s_.StringConstType);
  }

  // Finishes a node that has just become a constant: its type and location.
  void FinishConstant(TreeNode* n) {
    switch (n->NodeKind) {
      case NodeIntConst:
        n->Location.Kind = LocImmediate;
        n->Location.Value = n->Value.Int;
        if (!n->Typ) n->Typ = s_.DwordType;
        break;
      case NodeCharConst:
        n->Location.Kind = LocImmediate;
        n->Location.Value = static_cast<uint8_t>(n->Value.Char);
        if (!n->Typ) n->Typ = NewCharType();
        break;
      case NodeStringConst:
        n->Location.Kind = LocMemory;
        n->Typ = s_.StringConstType;
        break;
      case NodeRealConst:
        n->Location.Kind = LocFpuStack;
        if (!n->Typ) n->Typ = s_.DoubleType;
        break;
      default:
        break;
    }
  }

  // Turns n into a constant of the given kind, dropping its children.
  void BecomeConstant(TreeNode* n, NodeKind kind) {
    ForgetCse(n->Left);
    ForgetCse(n->Right);
    FreeTree(n->Left);
    FreeTree(n->Right);
    n->NodeKind = kind;
    n->Flag = 0;
    n->Sym = nullptr;
    n->Typ = nullptr;
    n->Value.Symbol = nullptr;
  }

  // Drops common-subexpression entries that lie inside a subtree about to
  // be freed, so that the list never refers to a freed node.
  void ForgetCse(const TreeNode* subtree) {
    if (!subtree || s_.CseList.empty()) return;
    std::vector<const TreeNode*> pending{subtree};
    while (!pending.empty()) {
      const TreeNode* n = pending.back();
      pending.pop_back();
      if (n->NodeKind == NodeAdd || n->NodeKind == NodeMul)
        std::erase_if(s_.CseList, [n](const TreeOptState::CseEntry& e) { return e.Node == n; });
      for (const TreeNode* child : {n->Left, n->Right, n->Third, n->Value.Body})
        if (child) pending.push_back(child);
    }
  }

  bool FoldConstants(TreeNode* n);
  SymbolEntry* PackAsMove(TreeNode* n, const SymbolEntry& routine);
  bool FoldTextComparison(TreeNode* n);
  bool FoldWideIntegers(TreeNode* n);
  void BalanceOperands(TreeNode*& left, TreeNode*& right);
  void ConvertArguments(TreeNode* arg, SymbolEntry* formal, bool optimize = true);
  void ArrayConstructor(TreeNode* set, const SymbolEntry& formal);
  bool TryCommonSubexpression(TreeNode*& slot);

  void Assignment(TreeNode* n);
  void Comparison(TreeNode* n);
  void RefuseWholeValues(const TreeNode* n);
  void Add(TreeNode*& slot);
  bool IndexedOperandFirst(const TreeNode* n) const;
  TypeEntry* PointerArithmetic(TreeNode* n);
  void MovedCharArray(TreeNode* n);
  void Arithmetic(TreeNode*& slot);
  void Multiply(TreeNode*& slot);
  void Divide(TreeNode* n);
  void Negate(TreeNode* n);
  void Not(TreeNode* n);
  void In(TreeNode* n);
  void For(TreeNode* n);
  void Condition(TreeNode* n, TreeNode*& cond);
  void Block(TreeNode* n);
  void Case(TreeNode* n);
  void Variable(TreeNode* n);
  void Call(TreeNode* n);
  void AddRecordSize(TreeNode* n, const SymbolEntry* routine);
  void RecordValues(TreeNode* link, const TreeNode* fileLink, TypeEntry* component);
  bool FoldSystemFunction(TreeNode* n, const SymbolEntry& routine);
  void Builtin(TreeNode* n, SymbolEntry* routine);
  void Index(TreeNode* n);
  void SetConstant(TreeNode* n);
  void NarrowConstant(TreeNode* n);
  void TypeBinary(TreeNode* n);
  void RefuseConstantOutside(const TreeNode* value, const TypeEntry* t);
  void WidenNarrow(TreeNode*& slot);
  // Runs a part that may not run at all (a nested statement, the right
  // operand of and/or): the common subexpressions it adds to the list are
  // dropped afterwards (all of them when the list was emptied on the way).
  void NestedStatement(TreeNode*& slot) {
    size_t keep = s_.CseList.size();
    unsigned clears = s_.CseClears;
    Optimize(slot);
    if (s_.CseClears != clears)
      ClearCse();
    else if (s_.CseList.size() > keep)
      s_.CseList.resize(keep);
  }
  void ClearCse() {
    s_.CseList.clear();
    ++s_.CseClears;
  }
};

// ---- Folding -----------------------------------------------------------------

bool Optimizer::FoldConstants(TreeNode* n) {
  TreeNode* l = n->Left;
  TreeNode* r = n->Right;
  if (!IsNumericConst(l) || !IsNumericConst(r)) return false;
  NodeKind kind = n->NodeKind;
  bool bothInt = l->NodeKind == NodeIntConst && r->NodeKind == NodeIntConst;
  double x = l->NodeKind == NodeIntConst ? double(IntConstValue(l)) : l->Value.Real;
  double y = r->NodeKind == NodeIntConst ? double(IntConstValue(r)) : r->Value.Real;
  const bool unsignedInt = bothInt && (IsUnsigned32(l->Typ) || IsUnsigned32(r->Typ));

  if (IsComparison(kind)) {
    bool result;
    if (bothInt) {
      int64_t a = IntConstValue(l), b = IntConstValue(r);
      result = kind == NodeLess ? a < b : kind == NodeLessEqual ? a <= b
             : kind == NodeGreater ? a > b : kind == NodeGreaterEqual ? a >= b
             : kind == NodeEqual ? a == b : a != b;
    } else {
      result = kind == NodeLess ? x < y : kind == NodeLessEqual ? x <= y
             : kind == NodeGreater ? x > y : kind == NodeGreaterEqual ? x >= y
             : kind == NodeEqual ? x == y : x != y;
    }
    BecomeConstant(n, NodeIntConst);
    n->Value.Int = result ? 1 : 0;
    n->Typ = s_.BooleanType;
    FinishConstant(n);
    return true;
  }

  if (bothInt && kind != NodeDivide) {
    // 32-bit arithmetic with wrap-around.
    uint32_t a = static_cast<uint32_t>(l->Value.Int), b = static_cast<uint32_t>(r->Value.Int);
    int32_t sa = l->Value.Int, sb = r->Value.Int;
    uint32_t v;
    switch (kind) {
      case NodeAdd: v = a + b; break;
      case NodeSub: v = a - b; break;
      case NodeMul: v = a * b; break;
      case NodeDiv:
      case NodeMod:
        if (sb == 0) ErrorAt(n, "Division by zero");
        if (unsignedInt)
          v = kind == NodeDiv ? a / b : a % b;
        else if (sb == -1)  // also covers the one overflowing case, minint div -1
          v = kind == NodeDiv ? 0u - a : 0u;
        else
          v = static_cast<uint32_t>(kind == NodeDiv ? sa / sb : sa % sb);
        break;
      case NodeOr: v = a | b; break;
      case NodeXor: v = a ^ b; break;
      case NodeAnd: v = a & b; break;
      case NodeShl: v = a << (b % 32); break;
      case NodeShr: v = a >> (b % 32); break;
      default: return false;
    }
    // AND, OR and XOR of two booleans stay a boolean.
    const bool boolean = (kind == NodeAnd || kind == NodeOr || kind == NodeXor) && l->Typ &&
                         r->Typ && l->Typ->TypeKind == TypeBoolean && r->Typ->TypeKind == TypeBoolean;
    // An unsigned 32-bit operand gives an unsigned result (a shift: the
    // value shifted).
    const bool shift = kind == NodeShl || kind == NodeShr;
    const bool unsignedResult = IsUnsigned32(l->Typ) || (!shift && IsUnsigned32(r->Typ));
    BecomeConstant(n, NodeIntConst);
    n->Value.Int = static_cast<int32_t>(v);
    n->Typ = boolean ? s_.BooleanType : unsignedResult ? s_.LongWordType : s_.DwordType;
    FinishConstant(n);
    return true;
  }

  double v;
  switch (kind) {
    case NodeAdd: v = x + y; break;
    case NodeSub: v = x - y; break;
    case NodeMul: v = x * y; break;
    case NodeDivide:
      if (y == 0.0) ErrorAt(n, "Division by zero");
      v = x / y;
      break;
    default: return false;  // div, mod, logic and shifts need integers
  }
  BecomeConstant(n, NodeRealConst);
  n->Value.Real = v;
  FinishConstant(n);
  return true;
}

// Two character or string constants compare as texts ('a' < 'b' in a
// constant declaration), character codes unsigned.
bool Optimizer::FoldTextComparison(TreeNode* n) {
  auto text = [](const TreeNode* x, std::string& t) {
    if (x && x->NodeKind == NodeCharConst) t.assign(1, x->Value.Char);
    else if (x && x->NodeKind == NodeStringConst) t = x->Value.Str;
    else return false;
    return true;
  };
  std::string a, b;
  if (!text(n->Left, a) || !text(n->Right, b)) return false;
  const int order = a.compare(b);  // as memcmp: unsigned characters
  const NodeKind kind = n->NodeKind;
  const bool result = kind == NodeLess ? order < 0 : kind == NodeLessEqual ? order <= 0
                    : kind == NodeGreater ? order > 0 : kind == NodeGreaterEqual ? order >= 0
                    : kind == NodeEqual ? order == 0 : order != 0;
  BecomeConstant(n, NodeIntConst);
  n->Value.Int = result ? 1 : 0;
  n->Typ = s_.BooleanType;
  FinishConstant(n);
  return true;
}

// A whole number beyond the integer range is a real constant (3000000000).
// div, mod, the bit operators and the shifts take such a constant as the
// integer it is, computed in 64 bits: a result in the integer range is an
// integer constant, a larger one a real constant again.
bool Optimizer::FoldWideIntegers(TreeNode* n) {
  TreeNode* l = n->Left;
  TreeNode* r = n->Right;
  if (!IsNumericConst(l) || !IsNumericConst(r)) return false;
  if (l->NodeKind != NodeRealConst && r->NodeKind != NodeRealConst) return false;
  int64_t a = 0, b = 0;
  for (auto [side, value] : {std::pair{l, &a}, std::pair{r, &b}}) {
    if (side->NodeKind == NodeIntConst) {
      if (side->Typ && side->Typ->TypeKind == TypeBoolean) return false;
      *value = IntConstValue(side);
      continue;
    }
    const double x = side->Value.Real;
    if (x != std::floor(x) || std::fabs(x) >= 9.2e18) return false;
    *value = static_cast<int64_t>(x);
  }
  const uint64_t ua = static_cast<uint64_t>(a), ub = static_cast<uint64_t>(b);
  int64_t v;
  switch (n->NodeKind) {
    case NodeDiv:
    case NodeMod:
      if (b == 0) ErrorAt(n, "Division by zero");
      v = n->NodeKind == NodeDiv ? a / b : a % b;
      break;
    case NodeOr: v = static_cast<int64_t>(ua | ub); break;
    case NodeXor: v = static_cast<int64_t>(ua ^ ub); break;
    case NodeAnd: v = static_cast<int64_t>(ua & ub); break;
    case NodeShl: v = static_cast<int64_t>(ua << (ub % 64)); break;
    case NodeShr: v = static_cast<int64_t>(ua >> (ub % 64)); break;
    default: return false;
  }
  if (v >= INT32_MIN && v <= INT32_MAX) {
    BecomeConstant(n, NodeIntConst);
    n->Value.Int = static_cast<int32_t>(v);
    n->Typ = s_.DwordType;
  } else {
    BecomeConstant(n, NodeRealConst);
    n->Value.Real = static_cast<double>(v);
  }
  FinishConstant(n);
  return true;
}

// ---- Balancing ---------------------------------------------------------------

void Optimizer::BalanceOperands(TreeNode*& left, TreeNode*& right) {
  if (!left || !right) return;
  WholeRealAsUnsigned(c_, right, left->Typ);
  WholeRealAsUnsigned(c_, left, right->Typ);
  TypeEntry* lt = left->Typ;
  TypeEntry* rt = right->Typ;
  if (!lt || !rt || lt == rt) return;
  for (const TreeNode* n : {left, right}) {
    if (IsComparison(n->NodeKind) || n->NodeKind == NodeCharConst ||
        n->NodeKind == NodeStringConst)
      return;
  }
  // Characters of different character types compare as they are.
  if (IsCharType(lt) && IsCharType(rt)) return;
  if (IsEnumOrSubrange(lt) && IsEnumOrSubrange(rt)) {
    if (GetSize(c_, lt) < 4) Convert(left, s_.DwordType);
    if (GetSize(c_, rt) < 4) Convert(right, s_.DwordType);
    lt = left->Typ;
    rt = right->Typ;
  }
  if (SameKindAndSize(lt, rt)) return;
  if (IsReal(lt) || left->NodeKind == NodeRealConst)
    Convert(right, lt);
  else
    Convert(left, rt);
}

// Each element of a set constructor given for an open array parameter
// (not a VAR one) becomes the assignment of the element to its slot of the
// caller's temporary array; the code generator places the slots (the
// targets have no symbol).
void Optimizer::ArrayConstructor(TreeNode* set, const SymbolEntry& formal) {
  if (formal.StorageClass == ClassVarParam) ErrorAt(set, "Variable identifier expected");
  TypeEntry* element = formal.TypeRef->ElementType;
  set->MarkOpenArrayConstructor();
  for (TreeNode* link = set->Third; link; link = link->Right) {
    TreeNode* e = link->Left;
    if (!e || !ElementFits(element, e)) ErrorAt(e ? e : set, "type mismatch");
    TreeNode* slot = NewNode(c_);
    slot->NodeKind = NodeVariable;
    slot->Typ = element;
    slot->Line = e->Line;
    slot->Location.Kind = LocMemory;
    TreeNode* assign = NewBinary(c_, NodeAssign, slot, e);
    assign->Line = e->Line;
    link->Left = assign;
    Assignment(assign);
  }
}

// Arguments come last first; the formals are walked from the last one back.
// Whether an argument of type a fits a record or object parameter of type p:
// one of the parameter's own type (an object one of a descendant type
// too). Records declared alike (the same fields at the same offsets) count
// as the same type, as a type read from unit files may have two entries.
bool RecordArgumentFits(const TypeEntry* p, const TypeEntry* a) {
  for (int guard = 0; a && guard < 1000; ++guard) {
    if (a == p) return true;
    if (a->TypeKind != TypeObject) break;
    a = a->Ancestor ? a->Ancestor->TypeRef : nullptr;
  }
  if (!a || a->TypeKind != TypeRecord || p->TypeKind != TypeRecord || a->Size != p->Size) return false;
  const SymbolEntry* x = p->Fields ? p->Fields->First : nullptr;
  const SymbolEntry* y = a->Fields ? a->Fields->First : nullptr;
  for (; x && y; x = x->Next, y = y->Next) {
    const TypeKind kx = x->TypeRef ? x->TypeRef->TypeKind : TypeUntyped;
    const TypeKind ky = y->TypeRef ? y->TypeRef->TypeKind : TypeUntyped;
    if (x->Name != y->Name || x->Offset != y->Offset || kx != ky) return false;
  }
  return !x && !y;
}

void Optimizer::ConvertArguments(TreeNode* arg, SymbolEntry* formal, bool optimize) {
  for (; arg; arg = arg->Right) {
    if (arg->NodeKind != NodeArg) {  // not an argument link: a lone expression
      break;
    }
    if (optimize) Optimize(arg->Left);
    TreeNode*& value = arg->Left;
    if (formal && value) {
      TypeEntry* ft = formal->TypeRef;
      TypeEntry* at = value->Typ;
      // A record or object parameter takes a value of its type.
      if (ft && at && (ft->TypeKind == TypeRecord || ft->TypeKind == TypeObject) && !RecordArgumentFits(ft, at))
        ErrorAt(value, "type mismatch");
      // A VAR set parameter is stored with all the bytes of its type.
      if (formal->StorageClass == ClassVarParam && ft && at && ft->TypeKind == TypeSet &&
          at->TypeKind == TypeSet && GetSize(c_, ft) != GetSize(c_, at))
        ErrorAt(value, "type mismatch");
      // An open array takes an array or a string constant as it is; a
      // single value stands for an array of one element, which it must
      // fill exactly.
      bool element = false;
      if (IsOpenArray(ft) && IsArrayConstructor(value, ft)) {
        if (value->IsSetConstructor()) ArrayConstructor(value, *formal);
        ft = nullptr;
      } else if (IsOpenArray(ft)) {
        const bool whole = at && (at->TypeKind == TypeArray || value->NodeKind == NodeStringConst);
        ft = whole ? nullptr : ft->ElementType;
        element = ft && at;
      }
      // A pointer to characters takes text as the address of its
      // characters (a string variable is no such text: its length byte
      // comes first).
      if (formal->StorageClass != ClassVarParam && CharsAsPointer(value, ft)) {
        value->Typ = ft;
        ft = nullptr;
      } else if (IsCharPointer(ft) && at && at->TypeKind == TypeString && !c_.Instr.InAsmBlock) {
        ErrorAt(value, "type mismatch");
      }
      // VAR and untyped parameters take the argument as it is (a conversion
      // has no address); a CONST parameter of the argument's kind takes the
      // argument's own storage, unless that is a set with fewer bytes than
      // the parameter's type reads.
      bool asItIs = !ft || formal->StorageClass == ClassVarParam || ft->TypeKind == TypeUntyped ||
                    (formal->StorageClass == ClassConstParam && at && at->TypeKind == ft->TypeKind &&
                     (!element || SameKindAndSize(ft, at)) &&
                     !(ft->TypeKind == TypeSet && GetSize(c_, at) < GetSize(c_, ft)));
      if (!asItIs) {
        WholeRealAsUnsigned(c_, value, ft);
        RefuseConstantOutside(value, ft);
        at = value->Typ;
        if (!at || SameKindAndSize(ft, at))
          value->Typ = ft;
        else
          Convert(value, ft);
      }
    }
    if (formal) formal = formal->Prev;
  }
}

// ---- Common subexpressions -----------------------------------------------------

// A variable that is stored nowhere but under its own name.
bool IsPlainVariable(const TreeNode* n) {
  if (!n || n->NodeKind != NodeVariable || !n->Sym) return false;
  const SymbolEntry* s = n->Sym;
  if (s->Kind != SymVariable || s->IsAbsolute || s->AbsoluteOf || s->IsTypedConst) return false;
  return s->StorageClass == ClassGlobal || s->StorageClass == ClassLocal ||
         s->StorageClass == ClassValueParam || s->StorageClass == ClassRegisterParam;
}

bool Optimizer::TryCommonSubexpression(TreeNode*& slot) {
  TreeNode* n = slot;
  // The reused value is held as a 32-bit integer: only integer operands
  // (not characters, reals, strings or sets) qualify.
  auto usable = [this](const TreeNode* o) {
    if (!o) return false;
    if (o->NodeKind == NodeIntConst) return true;
    if (!IsPlainVariable(o) || o->Sym->CseSource) return false;
    const TypeEntry* t = o->Sym->TypeRef;
    return t && t->TypeKind == TypeOrdinal && !IsCharType(t) && GetSize(c_, t) <= 4;
  };
  if (!usable(n->Left) || !usable(n->Right)) return false;
  auto operandsMatch = [](const TreeNode* earlier, const TreeNode* now) {
    if (earlier->NodeKind != now->NodeKind) return false;
    if (now->NodeKind == NodeIntConst) return earlier->Value.Int == now->Value.Int;
    return earlier->Sym == now->Sym && earlier->Sym && earlier->Sym->LastReference == earlier;
  };
  for (const TreeOptState::CseEntry& entry : s_.CseList) {
    TreeNode* e = entry.Node;
    if (entry.Statement == s_.CseStatement) continue;
    if (e == n || e->NodeKind != n->NodeKind || !e->Left || !e->Right) continue;
    if (!operandsMatch(e->Left, n->Left) || !operandsMatch(e->Right, n->Right)) continue;
    c_.Out.WriteLn("CSE!");
    auto sym = NewSymbol();
    sym->Name = "csevar";
    sym->Kind = SymVariable;
    sym->TypeRef = s_.DwordType;
    // The value lives in the register the code generator keeps for the
    // source node; the symbol and the new node both lead to that node.
    sym->StorageClass = ClassRegisterParam;
    sym->CseSource = e;
    sym->LastReference = e;
    e->IsCseSource = 1;
    SymbolEntry* var = KeepSymbol(c_, std::move(sym));
    TreeNode* replacement = NewVariable(c_, var);
    replacement->Line = n->Line;
    replacement->Value.CseNode = e;
    slot = replacement;
    FreeTree(n);
    Optimize(slot);
    return true;
  }
  s_.CseList.push_back({n, s_.CseStatement});
  for (TreeNode* o : {n->Left, n->Right})
    if (o->NodeKind == NodeVariable) o->Value.CseNode = n;
  return false;
}

// ---- Operators ---------------------------------------------------------------

void Optimizer::Assignment(TreeNode* n) {
  Optimize(n->Left);
  TreeNode* target = n->Left;
  if (!target) return;
  if (target->NodeKind >= NodeIntConst && target->NodeKind <= NodeRealConst) {
    ErrorAtLine(c_, "Variable expected", target->Line);
  }
  Optimize(n->Right);
  TreeNode*& source = n->Right;
  if (!source) return;
  if (target->NodeKind == NodeCall) {
    SymbolEntry* routine = target->Value.Symbol ? target->Value.Symbol : target->Sym;
    TypeEntry* procType = target->Typ;
    if (!procType && target->Sym && target->Sym->Kind == SymVariable) procType = target->Sym->TypeRef;
    const bool resultTarget = routine && routine->IsRoutine();
    if (!resultTarget && source->NodeKind == NodeCall && procType && procType->TypeKind == TypeProcedural) {
      // A routine assigned to a procedural variable: store its address.
      ForgetCse(target->Left);
      FreeTree(target->Left);
      target->NodeKind = NodeVariable;
      target->Typ = nullptr;
      Optimize(n->Left);
      source->NodeKind = NodeVariable;
      ForgetCse(source->Left);
      FreeTree(source->Left);
      TreeNode* addr = NewUnary(c_, NodeAddress, source);
      addr->Line = source->Line;
      n->Right = addr;
      Optimize(n->Right);
      n->Right->Typ = procType;
      n->Left->Typ = procType;
      if (!n->Typ) n->Typ = procType;
      return;
    }
    if (resultTarget) {
      // Assignment to a function's name sets its result. A procedural
      // variable given as a procedural result is its value, not a call (a
      // routine's address is taken by the code generator).
      target->NodeKind = NodeResultTarget;
      target->Typ = routine->ResultType;
      target->Location.Kind = LocMemory;
      const TypeEntry* rt = routine->ResultType;
      const TypeEntry* vt = source->Sym ? source->Sym->TypeRef : nullptr;
      if (rt && rt->TypeKind == TypeProcedural && source->NodeKind == NodeCall && !source->Left &&
          !source->Right && !source->Value.Symbol && source->Sym && source->Sym->Kind == SymVariable && vt &&
          vt->TypeKind == TypeProcedural) {
        source->NodeKind = NodeVariable;
        source->Typ = source->Sym->TypeRef;
        Optimize(n->Right);
      }
    } else {
      // A procedural variable given another value (nil, another variable).
      ForgetCse(target->Left);
      FreeTree(target->Left);
      target->NodeKind = NodeVariable;
      target->Typ = nullptr;
      Optimize(n->Left);
    }
  }
  TypeEntry* tt = n->Left->Typ;
  WholeRealAsUnsigned(c_, source, tt);
  RefuseConstantOutside(source, tt);
  TypeEntry* st = source->Typ;
  // A file is no value: neither it nor a structure that holds one is assigned.
  if (HoldsFile(tt) || HoldsFile(st) || (source->IsNil() && !TakesNil(tt))) ErrorAt(n, "type mismatch");
  bool textConst = source->NodeKind == NodeStringConst || source->NodeKind == NodeCharConst ||
                   source->NodeKind == NodePCharConst;
  if (CharsAsPointer(source, tt)) {
    // the constant's characters, or the array's address
  } else if (source->NodeKind == NodeIntConst &&
             (tt && (tt->TypeKind == TypePointer || tt->TypeKind == TypeProcedural))) {
    // nil (or an address constant) needs no conversion to a pointer.
    source->Typ = tt;
  } else if ((!textConst || CharArrayLength(tt) >= 0) && tt && st &&
             (tt->TypeKind != st->TypeKind || Subkind(tt) != Subkind(st) || GetSize(c_, tt) != GetSize(c_, st))) {
    Convert(source, tt);
  }
  if (!n->Typ) n->Typ = tt;
  // A store through a pointer, an index, a field, a VAR parameter or an
  // absolute variable may change any variable: nothing computed before it
  // can be reused after it.
  if (!IsPlainVariable(n->Left)) ClearCse();
}

namespace {

bool IsSetValue(const TreeNode* n) { return n && n->Typ && n->Typ->TypeKind == TypeSet; }

}  // namespace

void Optimizer::Comparison(TreeNode* n) {
  Optimize(n->Left);
  Optimize(n->Right);
  CharArraysAsStrings(n->Left, n->Right);
  RefuseWholeValues(n);
  // Sets are compared by =, <>, <= and >= only, whatever their size.
  if ((n->NodeKind == NodeLess || n->NodeKind == NodeGreater) && !c_.Instr.InAsmBlock &&
      (IsSetValue(n->Left) || IsSetValue(n->Right)))
    ErrorAt(n, "Invalid set comparison");
  if (n->Left && n->Right) {
    WholeRealAsUnsigned(c_, n->Right, n->Left->Typ);
    WholeRealAsUnsigned(c_, n->Left, n->Right->Typ);
  }
  if (FoldConstants(n) || FoldTextComparison(n)) return;
  TreeNode* l = n->Left;
  TreeNode* r = n->Right;
  if ((l && IsOpenArray(l->Typ)) || (r && IsOpenArray(r->Typ))) ErrorAt(n, "type mismatch");
  // A pointer is no text: P = 'abc' would compare an address.
  auto text = [](const TreeNode* x) {
    return x->NodeKind == NodeStringConst || x->NodeKind == NodeCharConst || IsString(x->Typ) || IsCharType(x->Typ);
  };
  auto pointer = [](const TreeNode* x) { return x->Typ && x->Typ->TypeKind == TypePointer; };
  if (l && r && !c_.Instr.InAsmBlock && ((pointer(l) && text(r)) || (text(l) && pointer(r))))
    ErrorAt(n, "type mismatch");
  if (l && l->Typ && l->Typ->TypeKind == TypeOrdinal) {
    // Unsigned only when both sides are unsigned (or a constant >= 0).
    bool rightUnsigned = r && ((IsIntConst(r) && r->Value.Int >= 0) ||
                               (r->Typ && r->Typ->TypeKind == TypeOrdinal &&
                                !IsSignedClass(r->Typ->SizeClass) && !IsIntConst(r)) ||
                               r->NodeKind == NodeCharConst);
    n->SetSignedCompare(IsSignedClass(l->Typ->SizeClass) || !rightUnsigned);
  }
  // An unsigned 32-bit operand makes the comparison unsigned; beside a
  // value that may be negative both are compared as reals, which hold
  // every value of either exactly (-1 < a LongWord).
  if (l && r && (IsUnsigned32(l->Typ) || IsUnsigned32(r->Typ)) && IsEnumOrSubrange(l->Typ) &&
      IsEnumOrSubrange(r->Typ)) {
    auto mayBeNegative = [](const TreeNode* x) {
      if (IsUnsigned32(x->Typ)) return false;
      if (x->NodeKind == NodeIntConst) return x->Value.Int < 0;
      int32_t low, high;
      return !OrdinalBounds(x->Typ, low, high) || low < 0;
    };
    if (mayBeNegative(l) || mayBeNegative(r)) {
      Convert(n->Left, s_.DoubleType);
      Convert(n->Right, s_.DoubleType);
    } else {
      n->SetSignedCompare(false);
    }
  }
  if (!n->Typ) {
    BalanceOperands(n->Left, n->Right);
    n->Typ = s_.BooleanType;
  }
  if (IndexedOperandFirst(n)) {
    // a < b = b > a
    std::swap(n->Left, n->Right);
    const NodeKind k = n->NodeKind;
    n->NodeKind = k == NodeLess ? NodeGreater : k == NodeGreater ? NodeLess
                : k == NodeLessEqual ? NodeGreaterEqual : k == NodeGreaterEqual ? NodeLessEqual : k;
  }
}

// Records, arrays, objects and files are no operands of an operator (arrays
// of characters have become strings before this is asked); nor is text
// an operand beside a number: a string beside an integer or a real, a
// character beside a real.
void Optimizer::RefuseWholeValues(const TreeNode* n) {
  if (c_.Instr.InAsmBlock) return;
  for (const TreeNode* side : {n->Left, n->Right}) {
    TypeKind k = side && side->Typ ? side->Typ->TypeKind : TypeUntyped;
    if (k == TypeRecord || k == TypeArray || k == TypeObject || k == TypeFile) ErrorAt(n, "type mismatch");
  }
  auto real = [](const TreeNode* x) { return IsReal(x->Typ) || x->NodeKind == NodeRealConst; };
  auto number = [&](const TreeNode* x) {
    return real(x) || (IsEnumOrSubrange(x->Typ) && !IsCharType(x->Typ) && x->NodeKind != NodeCharConst);
  };
  auto string = [](const TreeNode* x) { return IsString(x->Typ) || x->NodeKind == NodeStringConst; };
  auto character = [](const TreeNode* x) { return IsCharType(x->Typ) || x->NodeKind == NodeCharConst; };
  const TreeNode* l = n->Left;
  const TreeNode* r = n->Right;
  if (l && r &&
      ((string(l) && number(r)) || (number(l) && string(r)) || (character(l) && real(r)) || (real(l) && character(r))))
    ErrorAt(n, "type mismatch");
}

// An integer constant stored into an ordinal type narrower than its value
// (Byte := 256, a subrange 1..10 := 20): "Constant out of range", with or
// without range checks. A LongWord takes any 32-bit pattern ($FFFFFFFF).
void Optimizer::RefuseConstantOutside(const TreeNode* value, const TypeEntry* t) {
  int32_t low, high;
  if (!value || value->NodeKind != NodeIntConst || value->IsNil() || IsUnsigned32(t) || IsUnsigned32(value->Typ) ||
      !IsOrdinal(t) || !OrdinalBounds(t, low, high) || low > high)
    return;
  if (value->Value.Int < low || value->Value.Int > high) ErrorAt(value, "Constant out of range");
}

void Optimizer::TypeBinary(TreeNode* n) {
  if (!n->Typ) {
    // Arithmetic on two values of one integer type narrower than 32 bits is
    // done in 32 bits, as it is for two different narrow types: a Byte minus
    // a Byte may be negative, a Word times a Word may not fit a Word. The
    // bit operations and, or and xor stay in the operands' type.
    NodeKind kind = n->NodeKind;
    if (kind != NodeAnd && kind != NodeOr && kind != NodeXor) {
      WidenNarrow(n->Left);
      WidenNarrow(n->Right);
    }
    BalanceOperands(n->Left, n->Right);
    if (n->Left) n->Typ = n->Left->Typ;
    // A 32-bit operation with an unsigned 32-bit operand is unsigned (the
    // shifts keep the type of the value shifted).
    const bool shift = kind == NodeShl || kind == NodeShr;
    if (n->Right && IsUnsigned32(n->Right->Typ) && !shift && n->Typ && n->Typ->TypeKind == TypeOrdinal &&
        GetSize(c_, n->Typ) == 4)
      n->Typ = n->Right->Typ;
  }
}

// An integer operand narrower than 32 bits (not a character, not a constant)
// becomes a 32-bit value for an arithmetic operation.
void Optimizer::WidenNarrow(TreeNode*& slot) {
  TreeNode* n = slot;
  if (!n || !n->Typ || c_.Instr.InAsmBlock || IsNumericConst(n)) return;
  TypeEntry* t = n->Typ;
  if (t->TypeKind != TypeOrdinal || IsCharType(t) || GetSize(c_, t) >= 4) return;
  Convert(slot, s_.DwordType);
}

void Optimizer::Add(TreeNode*& slot) {
  TreeNode* n = slot;
  if (c_.Switches.CommonSubexpressions && s_.CseActive && TryCommonSubexpression(slot)) return;
  Optimize(n->Left);
  Optimize(n->Right);
  if (FoldConstants(n)) return;
  CharArraysAsStrings(n->Left, n->Right);
  MovedCharArray(n);
  RefuseWholeValues(n);
  TreeNode* l = n->Left;
  TreeNode* r = n->Right;
  if (!l || !r) return;
  auto text = [](const TreeNode* x, std::string& out) {
    if (x->NodeKind == NodeStringConst) { out = x->Value.Str; return true; }
    if (x->NodeKind == NodeCharConst) { out = std::string(1, x->Value.Char); return true; }
    return false;
  };
  std::string a, b;
  if (text(l, a) && text(r, b)) {
    if (a.size() + b.size() > MaxStringConstant) ErrorAt(n, "String constant too long");
    BecomeConstant(n, NodeStringConst);
    n->Value.Str = a + b;
    FinishConstant(n);
    return;
  }
  if (l->NodeKind == NodeIntConst) std::swap(n->Left, n->Right);
  l = n->Left;
  r = n->Right;
  if (l->NodeKind == NodeVariable && r->NodeKind == NodeVariable && l->Sym && l->Sym == r->Sym &&
      l->Sym->Kind != SymFunction && IsEnumOrSubrange(l->Sym->TypeRef) &&
      (!IsCharType(l->Typ) || c_.Instr.InAsmBlock)) {
    // x + x = x * 2 (two characters make a string instead)
    if (l->Sym->LastReference == r) l->Sym->LastReference = l;
    n->NodeKind = NodeMul;
    r->NodeKind = NodeIntConst;
    r->Sym = nullptr;
    r->Typ = nullptr;
    r->Value.Int = 2;
    r->Value.CseNode = nullptr;
    r->Location = Location{};
    FinishConstant(r);
    TypeBinary(n);
    return;
  }
  if (n->Typ) return;
  if (TypeEntry* pointer = PointerArithmetic(n)) {
    BalanceOperands(n->Left, n->Right);
    n->Typ = pointer;
    return;
  }
  if (IsCharType(l->Typ) && IsCharType(r->Typ) && !c_.Instr.InAsmBlock) {
    // Two characters make a string of two.
    n->Typ = s_.StringConstType;
  } else if (IsCharType(l->Typ) && IsString(r->Typ)) {
    n->Typ = r->Typ;
  } else if (IsCharType(r->Typ) && IsString(l->Typ)) {
    n->Typ = l->Typ;
  } else {
    BalanceOperands(n->Left, n->Right);
    l = n->Left;
    r = n->Right;
    if (!n->Typ && !c_.Instr.InAsmBlock) {
      if (IsNumericConst(l))
        n->Typ = r->Typ;
      else if (IsEnumOrSubrange(l->Typ) && IsEnumOrSubrange(r->Typ))
        n->Typ = IsUnsigned32(l->Typ) || IsUnsigned32(r->Typ) ? s_.LongWordType : s_.DwordType;
      else
        n->Typ = l->Typ;
    }
    if (IsEnumOrSubrange(n->Typ) && IndexedOperandFirst(n)) std::swap(n->Left, n->Right);
  }
}

// The operand of an integer sum or comparison that indexes more arrays is
// generated first, while the registers of the other are still free: c[i, j]
// + a[i, k] * b[k, j] would hold c's index register through the product.
// Only without calls, so that no side effect changes its order.
bool Optimizer::IndexedOperandFirst(const TreeNode* n) const {
  if (c_.Instr.InAsmBlock || !n->Left || !n->Right || !IsEnumOrSubrange(n->Left->Typ) ||
      !IsEnumOrSubrange(n->Right->Typ))
    return false;
  // The number of indexings in a subtree, or -1 when it holds a call.
  auto indexings = [](const TreeNode* root) {
    int count = 0;
    std::vector<const TreeNode*> pending{root};
    while (!pending.empty()) {
      const TreeNode* x = pending.back();
      pending.pop_back();
      if (x->NodeKind == NodeCall) return -1;
      if (x->NodeKind == NodeIndex) ++count;
      for (const TreeNode* child : {x->Left, x->Right, x->Third})
        if (child) pending.push_back(child);
    }
    return count;
  };
  const int left = indexings(n->Left);
  return left > 0 && indexings(n->Right) > left;
}

bool IsIntegerOperand(const TreeNode* x) {
  return IsIntConst(x) || (x->Typ && x->Typ->TypeKind == TypeOrdinal && !IsCharType(x->Typ));
}

// An array of characters indexed from 0 moved by an integer (Buf + 5,
// Buf - 1, 5 + Buf) stands for the address of its characters.
void Optimizer::MovedCharArray(TreeNode* n) {
  if (c_.Instr.InAsmBlock || !n->Left || !n->Right) return;
  if (CharArrayLength(n->Left->Typ) >= 0 && IsIntegerOperand(n->Right))
    CharsAsPointer(n->Left, PredefinedType(c_, "_PCHAR"));
  else if (CharArrayLength(n->Right->Typ) >= 0 && IsIntegerOperand(n->Left) && n->NodeKind == NodeAdd)
    CharsAsPointer(n->Right, PredefinedType(c_, "_PCHAR"));
}

// A sum or difference with a pointer operand: a pointer plus or minus an
// integer is a pointer of its type (its address moved by that many bytes),
// the difference of two pointers the integer distance between them. Other
// operands next to a pointer (characters, strings, reals, booleans, a
// second pointer in a sum) are a type mismatch. Nil without a pointer.
TypeEntry* Optimizer::PointerArithmetic(TreeNode* n) {
  if (c_.Instr.InAsmBlock || !n->Left || !n->Right) return nullptr;
  auto pointer = [](const TreeNode* x) { return x->Typ && x->Typ->TypeKind == TypePointer && !IsIntConst(x); };
  const TreeNode* l = n->Left;
  const TreeNode* r = n->Right;
  const bool lp = pointer(l), rp = pointer(r);
  if (!lp && !rp) return nullptr;
  if (n->NodeKind == NodeSub && lp && rp) return s_.DwordType;
  if (lp && IsIntegerOperand(r)) return l->Typ;
  if (rp && IsIntegerOperand(l) && n->NodeKind == NodeAdd) return r->Typ;
  ErrorAt(n, "type mismatch");
  return nullptr;
}

void Optimizer::Arithmetic(TreeNode*& slot) {
  TreeNode* n = slot;
  NodeKind kind = n->NodeKind;
  Optimize(n->Left);
  if (kind == NodeAnd || kind == NodeOr) {
    // The right operand of a boolean and/or may be skipped.
    NestedStatement(n->Right);
  } else {
    Optimize(n->Right);
  }
  if (kind == NodeSub) MovedCharArray(n);
  RefuseWholeValues(n);
  if (FoldWideIntegers(n)) return;
  // div, mod, the shifts and the bit operators take ordinal operands only.
  if (kind != NodeSub && ((n->Left && NoBitsOperand(n->Left->Typ)) || (n->Right && NoBitsOperand(n->Right->Typ))))
    ErrorAt(n, "type mismatch");
  if (FoldConstants(n)) return;
  if ((kind == NodeAnd || kind == NodeOr) && IsIntConst(n->Left) && IsBoolean(n->Left->Typ) &&
      n->Right && IsBoolean(n->Right->Typ)) {
    // A constant left operand of a boolean and/or: false and x, true or x
    // are that constant (x is not evaluated unless {$B+}); true and x,
    // false or x are x.
    const bool decides = (n->Left->Value.Int != 0) == (kind == NodeOr);
    if (!decides) {
      ForgetCse(n->Left);
      FreeTree(n->Left);
      slot = n->Right;
      n->Right = nullptr;
      FreeTree(n);
      return;
    }
    if (!n->IsCompleteBoolean()) {
      const int32_t v = n->Left->Value.Int;
      BecomeConstant(n, NodeIntConst);
      n->Value.Int = v;
      n->Typ = s_.BooleanType;
      FinishConstant(n);
      return;
    }
  }
  if ((kind == NodeAnd || kind == NodeXor || kind == NodeOr) && IsIntConst(n->Left))
    std::swap(n->Left, n->Right);
  if (kind == NodeOr) BalanceOperands(n->Left, n->Right);
  if (kind == NodeSub && !n->Typ) {
    if (TypeEntry* pointer = PointerArithmetic(n)) {
      BalanceOperands(n->Left, n->Right);
      n->Typ = pointer;
    }
  }
  TypeBinary(n);
  if (kind == NodeSub && !(n->Checks & CheckOverflow) && IsEnumOrSubrange(n->Typ) && IndexedOperandFirst(n)) {
    // a - b = -(b - a), with b generated first as in a sum (the same value
    // in 32-bit wrap-around, so not under overflow checks).
    std::swap(n->Left, n->Right);
    TreeNode* negated = NewUnary(c_, NodeNegate, n);
    negated->Line = n->Line;
    negated->Checks = n->Checks;
    negated->Typ = n->Typ;
    slot = negated;
  }
}

void Optimizer::Multiply(TreeNode*& slot) {
  TreeNode* n = slot;
  if (c_.Switches.CommonSubexpressions && s_.CseActive && TryCommonSubexpression(slot)) return;
  Optimize(n->Left);
  Optimize(n->Right);
  RefuseWholeValues(n);
  if (FoldConstants(n)) return;
  if (IsIntConst(n->Left)) std::swap(n->Left, n->Right);
  TypeBinary(n);
}

namespace {

// True when 1 / d is a normal double that is exactly the reciprocal of d:
// d is a power of two (either sign) well inside the exponent range.
bool ExactReciprocal(double d) {
  int exponent = 0;
  double mantissa = std::frexp(d, &exponent);
  return (mantissa == 0.5 || mantissa == -0.5) && exponent > -1020 && exponent < 1020;
}

}  // namespace

void Optimizer::Divide(TreeNode* n) {
  Optimize(n->Left);
  Optimize(n->Right);
  RefuseWholeValues(n);
  if (FoldConstants(n)) return;
  TreeNode* r = n->Right;
  double divisor = 0.0;
  if (IsNumericConst(r)) divisor = r->NodeKind == NodeIntConst ? double(r->Value.Int) : r->Value.Real;
  if (IsNumericConst(r) && divisor == 0.0) ErrorAt(n, "Division by zero");
  if (IsNumericConst(r) && ExactReciprocal(divisor)) {
    // a / 2^k = a * 2^-k: the same value, as the reciprocal is exact. Any
    // other divisor stays a division (a rounded reciprocal is not).
    TreeNode* reciprocal = NewRealConst(c_, 1.0 / divisor);
    reciprocal->Line = r->Line;
    FinishConstant(reciprocal);
    FreeTree(n->Right);
    n->Right = reciprocal;
    n->NodeKind = NodeMul;
  }
  if (!n->Typ) {
    n->Typ = s_.DoubleType;
    if (n->Left && !IsReal(n->Left->Typ) && n->Left->NodeKind != NodeRealConst)
      Convert(n->Left, s_.DoubleType);
    if (n->Right && !IsReal(n->Right->Typ) && n->Right->NodeKind != NodeRealConst)
      Convert(n->Right, s_.DoubleType);
  }
}

void Optimizer::Negate(TreeNode* n) {
  Optimize(n->Left);
  RefuseWholeValues(n);
  WidenNarrow(n->Left);
  TreeNode* operand = n->Left;
  if (!operand) return;
  n->Typ = operand->Typ;
  if (operand->NodeKind == NodeIntConst) {
    int32_t v = static_cast<int32_t>(0u - static_cast<uint32_t>(operand->Value.Int));
    TypeEntry* t = operand->Typ;
    BecomeConstant(n, NodeIntConst);
    n->Value.Int = v;
    n->Typ = t;
    FinishConstant(n);
  } else if (operand->NodeKind == NodeRealConst) {
    double v = -operand->Value.Real;  // -0.0 stays negative
    TypeEntry* t = operand->Typ;
    BecomeConstant(n, NodeRealConst);
    n->Value.Real = v;
    n->Typ = t;
    FinishConstant(n);
  }
}

void Optimizer::Not(TreeNode* n) {
  Optimize(n->Left);
  RefuseWholeValues(n);
  TreeNode* operand = n->Left;
  if (!operand) return;
  if (NoBitsOperand(operand->Typ)) ErrorAt(n, "type mismatch");
  // A subset test has no negated comparison: not (a <= b) stays a not.
  const bool subsetTest = (operand->NodeKind == NodeLessEqual || operand->NodeKind == NodeGreaterEqual) &&
                          (IsSetValue(operand->Left) || IsSetValue(operand->Right));
  if (IsComparison(operand->NodeKind) && !subsetTest) {
    // not (a < b) = a >= b
    n->NodeKind = NegatedComparison(operand->NodeKind);
    n->Left = operand->Left;
    n->Right = operand->Right;
    n->Typ = operand->Typ;
    n->Value.Int = operand->Value.Int;
    operand->Left = operand->Right = nullptr;
    FreeTree(operand);
    return;
  }
  if (operand->NodeKind == NodeIntConst) {
    int32_t v = IsBoolean(operand->Typ) ? (operand->Value.Int ^ 1) : ~operand->Value.Int;
    TypeEntry* t = operand->Typ;
    BecomeConstant(n, NodeIntConst);
    n->Value.Int = v;
    n->Typ = t;
    FinishConstant(n);
    return;
  }
  if (!n->Typ) n->Typ = operand->Typ;
}

void Optimizer::In(TreeNode* n) {
  Optimize(n->Left);
  Optimize(n->Right);
  TreeNode* e = n->Left;
  TreeNode* set = n->Right;
  if (e && set && set->NodeKind == NodeSetConst && !set->Left && set->Value.Set &&
      (e->NodeKind == NodeIntConst || e->NodeKind == NodeCharConst)) {
    RefuseBadSetElement(c_, *set);
    int32_t v = e->NodeKind == NodeIntConst ? e->Value.Int : static_cast<uint8_t>(e->Value.Char);
    bool member = v >= 0 && v <= 255 && ((*set->Value.Set)[size_t(v) / 8] >> (v % 8)) & 1;
    BecomeConstant(n, NodeIntConst);
    n->Value.Int = member ? 1 : 0;
    n->Typ = s_.BooleanType;
    FinishConstant(n);
    return;
  }
  if (!n->Typ) n->Typ = s_.BooleanType;
}

// ---- Statements --------------------------------------------------------------

void Optimizer::For(TreeNode* n) {
  Optimize(n->Left);
  TreeNode* assign = n->Left;
  if (assign && assign->Typ && !IsEnumOrSubrange(assign->Typ) && !IsBoolean(assign->Typ))
    ErrorAt(n, "Invalid FOR control variable");
  if (assign && assign->NodeKind == NodeAssign && n->Right &&
      !(n->Right->NodeKind == NodeLess || n->Right->NodeKind == NodeGreater) ) {
    // The limit is a value of the control variable's type: a LongWord
    // control and an integer limit (or the other way round) compare as the
    // control's type.
    TypeEntry* ct = assign->Left ? assign->Left->Typ : nullptr;
    Optimize(n->Right);
    if (ct && n->Right && n->Right->Typ && IsEnumOrSubrange(ct) && IsEnumOrSubrange(n->Right->Typ) &&
        IsUnsigned32(ct) != IsUnsigned32(n->Right->Typ)) {
      WholeRealAsUnsigned(c_, n->Right, ct);
      if (!IsNumericConst(n->Right)) Convert(n->Right, ct);
    }
    // The loop test: control < limit (TO) or control > limit (DOWNTO).
    TreeNode* test = NewNode(c_);
    test->Line = assign->Line;
    test->NodeKind = n->IsDownto() ? NodeGreater : NodeLess;
    test->Left = CopyTree(assign->Left);
    test->Right = n->Right;
    n->Right = test;
  }
  Optimize(n->Right);
  NestedStatement(n->Value.Body);
}

void Optimizer::Condition(TreeNode* n, TreeNode*& cond) {
  Optimize(cond);
  if (cond && !IsBoolean(cond->Typ) && cond->NodeKind != NodeIntConst)
    ErrorAt(n, "Boolean expression expected");
}

void Optimizer::Block(TreeNode* n) {
  ClearCse();
  s_.CseActive = true;
  for (TreeNode* link = n->Left; link; link = link->Left) {
    if (link->NodeKind != NodeStatement) {
      // Not a statement link: optimise it as the only statement.
      Optimize(n->Left);
      break;
    }
    // Within one statement the code may be generated in another order than
    // the tree is walked (arguments, operands): only the results of earlier
    // statements are reused.
    ++s_.CseStatement;
    Optimize(link->Right);
  }
  ClearCse();
  s_.CseActive = false;
}

void Optimizer::Case(TreeNode* n) {
  Optimize(n->Left);
  // The items are linked backwards from the last; handle them in source order.
  std::vector<TreeNode*> items;
  for (TreeNode* it = n->Right; it && it->NodeKind == NodeCaseItem; it = it->Left) items.push_back(it);
  if (n->Right && n->Right->NodeKind != NodeCaseItem) Optimize(n->Right);
  for (size_t i = items.size(); i-- > 0;) {
    TreeNode* it = items[i];
    if (it->Left && it->Left->NodeKind != NodeCaseItem) Optimize(it->Left);
    Optimize(it->Right);
    TreeNode* label = it->Right;
    if (label && n->Left && IsUnsigned32(n->Left->Typ)) {
      // Labels above the integer range of a LongWord selector.
      TypeEntry* t = n->Left->Typ;
      const bool range = label->NodeKind == NodeRange || label->NodeKind == NodeOtherRange;
      WholeRealAsUnsigned(c_, range ? label->Left : label, t);
      if (range) WholeRealAsUnsigned(c_, label->Right, t);
      if (range && IsIntConst(label->Left) && IsIntConst(label->Right)) label->NodeKind = NodeRange;
    }
    NestedStatement(it->Third);
  }
  NestedStatement(n->Third);
}

// ---- Leaves and accesses -------------------------------------------------------

void Optimizer::Variable(TreeNode* n) {
  SymbolEntry* sym = n->Sym;
  if (!sym) return;
  if (sym->Kind == SymVariable && sym->IsAbsolute)
    n->Location.Kind = LocAbsolute;
  else if (std::string_view name = sym->Name; name == "_PORT" || name == "_PORTW" || name == "_PORTL")
    n->Location.Kind = LocPort;
  else
    n->Location.Kind = LocMemory;
  if (sym->Kind == SymVariable && !sym->CseSource) sym->LastReference = n;
  InitMemRef(n->Location);
  bool typed = sym->Kind == SymVariable || sym->Kind == SymType || sym->Kind == SymConstant;
  TypeEntry* t = typed ? sym->TypeRef : nullptr;
  if ((sym->Kind == SymVariable || sym->Kind == SymType) && t && t->TypeKind == TypeArray &&
      GetSize(c_, t) == 8) {
    int32_t low, high;
    if (OrdinalBounds(t->IndexType, low, high) && low == 0) sym->EightByteArray = true;
  }
  n->Typ = t;
}

// The result type of a call of an overloaded routine, whose overload the
// code generator chooses: the result type that every overload taking this
// many arguments has in common (a program's function may share its name
// with a procedure of a unit), or none.
TypeEntry* OverloadResult(const SymbolEntry* routine, const TreeNode* args) {
  size_t count = 0;
  for (; args && args->NodeKind == NodeArg; args = args->Right) ++count;
  TypeEntry* result = nullptr;
  for (const SymbolEntry* r = routine; r; r = r->Overload) {
    size_t params = 0;
    for (const SymbolEntry* p = r->ParamList ? r->ParamList->First : nullptr; p; p = p->Next) ++params;
    if (params != count) continue;
    if (!r->ResultType || (result && result != r->ResultType)) return nullptr;
    result = r->ResultType;
  }
  return result;
}

// Reset and Rewrite of a typed file get the size of its records as a
// second argument, for the system unit's routines.
// Pack(A, I, Z) and Unpack(Z, A, I) copy the elements of Z from or to
// those of A from A[I] on. A packed array is laid out as any other, so the
// call becomes Move(A[I], Z, SizeOf(Z)) or Move(Z, A[I], SizeOf(Z)), its
// arguments optimised; returns Move.
SymbolEntry* Optimizer::PackAsMove(TreeNode* n, const SymbolEntry& routine) {
  const bool pack = routine.Name == "_PACK";
  TreeNode* links[3] = {};  // the argument links, the last argument's first
  int count = 0;
  for (TreeNode* link = n->Left; link && link->NodeKind == NodeArg; link = link->Right)
    if (count++ < 3) links[count - 1] = link;
  SymbolEntry* move = LookupSystem(c_.Symbols, "_MOVE");
  if (count != 3 || !move) ErrorAt(n, "Wrong number of parameters");
  TreeNode* a = (pack ? links[2] : links[1])->Left;
  TreeNode* index = (pack ? links[1] : links[0])->Left;
  TreeNode* z = (pack ? links[0] : links[2])->Left;
  if (!a || !index || !z) ErrorAt(n, "Wrong number of parameters");
  TreeNode* element = NewBinary(c_, NodeIndex, a, index);
  element->Line = a->Line;
  element->Checks = n->Checks;
  Optimize(element);
  Optimize(z);
  const TypeEntry* at = element->Left ? element->Left->Typ : nullptr;
  const TypeEntry* zt = z->Typ;
  if (!at || at->TypeKind != TypeArray || !zt || zt->TypeKind != TypeArray || !at->ElementType ||
      !zt->ElementType || at->ElementType->TypeKind != zt->ElementType->TypeKind ||
      GetSize(c_, at->ElementType) != GetSize(c_, zt->ElementType))
    ErrorAt(n, "type mismatch");
  links[2]->Left = pack ? element : z;  // the source
  links[1]->Left = pack ? z : element;  // the destination
  links[0]->Left = NewIntConst(c_, GetSize(c_, zt), s_.DwordType);
  n->Sym = move;
  return move;
}

// A record size given for a typed file is refused (but for the one added
// here, when the call is optimised again).
void Optimizer::AddRecordSize(TreeNode* n, const SymbolEntry* routine) {
  if (routine->Name != "_RESET" && routine->Name != "_REWRITE") return;
  TreeNode* file = n->Left;
  if (file && file->Right && !file->Right->Right) file = file->Right;
  if (!file || file->Right || !file->Left) return;
  const TypeEntry* t = file->Left->Typ;
  if (!t || t->TypeKind != TypeFile || t->FileClass != FileTyped || !t->ElementType) return;
  if (LookupSystem(c_.Symbols, routine->Name) != routine) return;
  const int32_t size = GetSize(c_, t->ElementType);
  if (file == n->Left) {
    n->Left = NewArg(c_, NewIntConst(c_, size, s_.DwordType), n->Left);
  } else if (const TreeNode* given = n->Left->Left; !IsIntConst(given) || given->Value.Int != size) {
    ErrorAt(given ? given : n, "Wrong number of parameters");
  }
}

void Optimizer::Call(TreeNode* n) {
  Optimize(n->Right);
  SymbolEntry* routine = n->Value.Symbol ? n->Value.Symbol : n->Sym;
  if (!routine) return;
  if (routine->IsRoutine() && routine->Overload) AddRecordSize(n, routine);
  if ((routine->Name == "_PACK" || routine->Name == "_UNPACK") && LookupSystem(c_.Symbols, routine->Name) == routine) {
    routine = PackAsMove(n, *routine);
    ConvertArguments(n->Left, routine->ParamList ? routine->ParamList->Last : nullptr, false);
  } else if (routine->IsRoutine() && routine->Overload && routine->BuiltinNo == BuiltinNone && n->Left) {
    // An overloaded routine: the arguments' own types choose the overload,
    // which then types the call and converts the arguments. The code
    // generator calls the same overload (it sees through the conversions).
    ConvertArguments(n->Left, nullptr);
    if (SymbolEntry* chosen = MatchOverload(routine, n->Left)) routine = chosen;
    ConvertArguments(n->Left, routine->ParamList ? routine->ParamList->Last : nullptr, false);
  } else if (routine->IsRoutine()) {
    SymbolEntry* last = routine->ParamList ? routine->ParamList->Last : nullptr;
    ConvertArguments(n->Left, last);
  } else {
    // A call through a procedural variable: the arguments are only
    // optimised, but for array constructors.
    ConvertArguments(n->Left, nullptr);
    const TypeEntry* pt = routine->TypeRef;
    SymbolEntry* formal = pt && pt->TypeKind == TypeProcedural && pt->Fields ? pt->Fields->Last : nullptr;
    for (TreeNode* arg = n->Left; arg && arg->NodeKind == NodeArg; arg = arg->Right) {
      if (!formal) break;
      if (arg->Left && IsOpenArray(formal->TypeRef) && IsArrayConstructor(arg->Left, formal->TypeRef) &&
          arg->Left->IsSetConstructor()) {
        ArrayConstructor(arg->Left, *formal);
      }
      formal = formal->Prev;
    }
  }
  if (routine->BuiltinNo != BuiltinNone) {
    // A built-in procedure may store through a VAR argument (Inc, Read,
    // FillChar ...), which can stand for another variable.
    if (routine->Kind == SymProcedure) ClearCse();
    Builtin(n, routine);
    return;
  }
  if (FoldSystemFunction(n, *routine)) return;
  // Any routine may change any variable.
  ClearCse();
  if (!n->Typ && routine->Overload) n->Typ = OverloadResult(routine, n->Left);
  if (!n->Typ) n->Typ = routine->ResultType;
  if (routine->Kind == SymFunction || (routine->Overload && n->Typ)) {
    TypeEntry* t = n->Typ;
    TypeKind k = t ? t->TypeKind : TypeUntyped;
    if (k == TypeBoolean || k == TypeEnum || k == TypeOrdinal || k == TypePointer) {
      n->Location.Kind = LocRegister;
      n->Location.Base = RegEax;
    } else if (k == TypeReal) {
      n->Location.Kind = LocFpuStack;
    } else {
      n->Location.Kind = LocMemory;
    }
  }
}

// The system unit's Odd, Abs, Sqr, Lo, Hi, Swap, Trunc and Round of a
// constant are constants themselves, so that they serve in constant
// declarations and bounds. A value that would overflow is left to the call.
bool Optimizer::FoldSystemFunction(TreeNode* n, const SymbolEntry& routine) {
  if (routine.Kind != SymFunction || routine.AsmName.rfind("SYSTEM$", 0) != 0) return false;
  const TreeNode* link = n->Left;
  if (n->Right || !link || link->NodeKind != NodeArg || link->Right || !link->Left) return false;
  const TreeNode* arg = link->Left;
  const std::string& name = routine.Name;
  TypeEntry* result = routine.ResultType;
  if (arg->NodeKind == NodeIntConst) {
    const int64_t x = arg->Value.Int;
    int64_t v;
    if (name == "_ODD") v = x & 1;
    else if (name == "_ABS") v = x < 0 ? -x : x;
    else if (name == "_SQR") v = x * x;
    else if (name == "_LO") v = x & 255;
    else if (name == "_HI") v = (x >> 8) & 255;
    else if (name == "_SWAP") v = (x & ~int64_t(65535)) | ((x & 255) << 8) | ((x >> 8) & 255);
    else return false;
    if (v > INT32_MAX || v < INT32_MIN) return false;
    BecomeConstant(n, NodeIntConst);
    n->Value.Int = static_cast<int32_t>(v);
    n->Typ = result;
    FinishConstant(n);
    return true;
  }
  if (arg->NodeKind != NodeRealConst || !std::isfinite(arg->Value.Real)) return false;
  const double x = arg->Value.Real;
  if (name == "_TRUNC" || name == "_ROUND") {
    const double v = name == "_TRUNC" ? std::trunc(x) : std::round(x);
    if (v > INT32_MAX || v < INT32_MIN) return false;
    BecomeConstant(n, NodeIntConst);
    n->Value.Int = static_cast<int32_t>(v);
  } else if (name == "_ABS" || name == "_SQR") {
    const double v = name == "_ABS" ? std::fabs(x) : x * x;
    BecomeConstant(n, NodeRealConst);
    n->Value.Real = v;
  } else {
    return false;
  }
  n->Typ = result;
  FinishConstant(n);
  return true;
}

// The values Write puts into a typed file: a number of another type is
// converted to the record's type, as an assignment would convert it.
void Optimizer::RecordValues(TreeNode* link, const TreeNode* fileLink, TypeEntry* component) {
  const TypeKind ck = component ? component->TypeKind : TypeUntyped;
  const bool number = ck == TypeOrdinal || ck == TypeReal;
  for (; link && link != fileLink && link->NodeKind == NodeArg; link = link->Right) {
    TreeNode*& value = link->Left;
    const TypeEntry* vt = value ? value->Typ : nullptr;
    if (value && value->IsNil() && !TakesNil(component)) ErrorAt(value, "type mismatch");
    if (!number || !vt || (vt->TypeKind != TypeOrdinal && vt->TypeKind != TypeReal)) continue;
    if (vt->TypeKind == TypeReal && ck == TypeOrdinal) continue;  // refused by the code generator
    if (ck == TypeOrdinal && IsCharType(component) != IsCharType(vt)) continue;
    if (vt->TypeKind != ck || Subkind(vt) != Subkind(component) || GetSize(c_, vt) != GetSize(c_, component))
      Convert(value, component);
  }
}

void Optimizer::Builtin(TreeNode* n, SymbolEntry* routine) {
  // The first argument in source order is the last link of the list.
  TreeNode* firstLink = n->Left;
  while (firstLink && firstLink->NodeKind == NodeArg && firstLink->Right) firstLink = firstLink->Right;
  TreeNode* arg = firstLink && firstLink->NodeKind == NodeArg ? firstLink->Left : nullptr;
  switch (routine->BuiltinNo) {
    case BuiltinWrite: case BuiltinWriteLn: case BuiltinRead: case BuiltinReadLn:
      // The arguments have been optimised; a parameter list converts them.
      if (arg && arg->Typ && arg->Typ->TypeKind == TypeFile && arg->Typ->FileClass == FileTyped) {
        if (routine->BuiltinNo == BuiltinWrite) RecordValues(n->Left, firstLink, arg->Typ->ElementType);
        return;
      }
      // An array of characters is written as the string of its characters;
      // an enumeration has no text form (Ord(x) writes its number).
      if (routine->BuiltinNo == BuiltinWrite || routine->BuiltinNo == BuiltinWriteLn)
        for (TreeNode* link = n->Left; link && link->NodeKind == NodeArg; link = link->Right) {
          if (link->Left && CharArrayLength(link->Left->Typ) >= 0) Convert(link->Left, s_.StringConstType);
          if (link->Left && !link->IsWidthItem() && link->Left->Typ && link->Left->Typ->TypeKind == TypeEnum)
            ErrorAt(link->Left, "Cannot write this variable");
        }
      if (routine->ParamList && routine->ParamList->Last)
        ConvertArguments(n->Left, routine->ParamList->Last);
      return;
    case BuiltinSizeOf: {
      if (!arg) return;
      int32_t size = GetSize(c_, arg->Typ);
      BecomeConstant(n, NodeIntConst);
      n->Value.Int = size;
      FinishConstant(n);
      return;
    }
    case BuiltinSucc: case BuiltinPred: {
      if (!arg) return;
      n->Typ = arg->Typ;
      if (arg->NodeKind == NodeIntConst) {
        uint32_t v = static_cast<uint32_t>(arg->Value.Int);
        v = routine->BuiltinNo == BuiltinSucc ? v + 1 : v - 1;
        TypeEntry* t = arg->Typ;
        BecomeConstant(n, NodeIntConst);
        n->Value.Int = static_cast<int32_t>(v);
        n->Typ = t;
        FinishConstant(n);
      } else if (arg->NodeKind == NodeCharConst) {
        char ch = static_cast<char>(arg->Value.Char + (routine->BuiltinNo == BuiltinSucc ? 1 : -1));
        TypeEntry* t = arg->Typ;
        BecomeConstant(n, NodeCharConst);
        n->Value.Char = ch;
        n->Typ = t;
        FinishConstant(n);
      }
      return;
    }
    case BuiltinOrd:
    case BuiltinChr: {
      if (!arg) return;
      bool ord = routine->BuiltinNo == BuiltinOrd;
      // Ord of a LongWord is the LongWord itself.
      TypeEntry* ordType = IsUnsigned32(arg->Typ) ? s_.LongWordType : s_.DwordType;
      if (arg->NodeKind == NodeIntConst || arg->NodeKind == NodeCharConst) {
        int32_t v = arg->NodeKind == NodeIntConst ? arg->Value.Int : static_cast<uint8_t>(arg->Value.Char);
        if (!ord && (v < 0 || v > 255)) ErrorAt(arg, "Constant out of range");
        BecomeConstant(n, ord ? NodeIntConst : NodeCharConst);
        if (ord) {
          n->Value.Int = v;
          n->Typ = ordType;
        } else {
          n->Value.Char = static_cast<char>(v);
        }
        FinishConstant(n);
        return;
      }
      // An explicit conversion of the argument.
      firstLink->Left = nullptr;
      ForgetCse(n->Left);
      FreeTree(n->Left);
      n->NodeKind = NodeTypecast;
      n->Left = arg;
      n->Sym = nullptr;
      n->Value.Symbol = nullptr;
      n->Value.Type = ord ? ordType : NewCharType();
      n->MarkExplicitCast();
      if (!ord && (n->Checks & CheckRange)) n->Checks |= CheckChr;
      n->Typ = n->Value.Type;
      n->Location = arg->Location;
      return;
    }
    case BuiltinLength: {
      routine->ResultType = s_.DwordType;
      n->Typ = s_.DwordType;
      // Constant for a string constant, a character and an array of
      // characters (its number of elements).
      int32_t len = -1;
      if (arg && arg->NodeKind == NodeStringConst) len = int32_t(arg->Value.Str.size());
      else if (arg && arg->NodeKind == NodeCharConst) len = 1;
      else if (arg) len = CharArrayLength(arg->Typ);
      if (len >= 0) {
        BecomeConstant(n, NodeIntConst);
        n->Value.Int = len;
        FinishConstant(n);
      }
      return;
    }
    case BuiltinAssigned:
      routine->ResultType = s_.BooleanType;
      n->Typ = s_.BooleanType;
      return;
    case BuiltinLow:
    case BuiltinHigh: {
      // The bound of an ordinal type, of an array's index type or (High)
      // the maximum length of a string: a constant of that type.
      TypeEntry* t = arg ? arg->Typ : nullptr;
      if (t && t->TypeKind == TypeArray) t = t->IndexType;
      int32_t low = 0, high = 0;
      if (t && t->TypeKind == TypeString) {
        high = t->MaxLength;
        t = s_.DwordType;
      } else if (!OrdinalBounds(t, low, high)) {
        ErrorAt(n, "Ordinal type expected");
      }
      int32_t v = routine->BuiltinNo == BuiltinLow ? low : high;
      if (IsCharType(t)) {
        BecomeConstant(n, NodeCharConst);
        n->Value.Char = static_cast<char>(v);
      } else {
        BecomeConstant(n, NodeIntConst);
        n->Value.Int = v;
      }
      n->Typ = t;
      FinishConstant(n);
      return;
    }
    default:
      return;
  }
}

void Optimizer::Index(TreeNode* n) {
  Optimize(n->Left);
  TreeNode* array = n->Left;
  if (array) n->Location = array->Location;
  Optimize(n->Right);
  TypeEntry* at = array ? array->Typ : nullptr;
  if (n->Right && !IsString(at) && n->Right->Typ != s_.DwordType) {
    Convert(n->Right, s_.DwordType);
  }
  if (!at) return;
  switch (at->TypeKind) {
    case TypeArray: n->Typ = at->ElementType; break;
    case TypeString:
      if (!at->ElementType) {
        at->ElementType = NewCharType();
        at->IndexType = at->ElementType;
      }
      n->Typ = at->ElementType;
      break;
    case TypePointer: n->Typ = at->Target ? at->Target->TypeRef : nullptr; break;
    default: break;
  }
}

// Byte(-1), ShortInt(200), Word(70000): an integer constant cast to a
// narrower integer type keeps the low bytes, read as that type reads them.
void Optimizer::NarrowConstant(TreeNode* n) {
  TreeNode* k = n->Left;
  // Byte(ShortInt(-1)): the inner cast has already narrowed its constant.
  if (k && k->NodeKind == NodeTypecast && k->Left && k->Left->NodeKind == NodeIntConst) {
    n->Left = k->Left;
    k->Left = nullptr;
    FreeTree(k);
    k = n->Left;
  }
  const TypeEntry* t = n->Value.Type;
  if (!k || k->NodeKind != NodeIntConst || !t || t->TypeKind != TypeOrdinal) return;
  uint32_t v = static_cast<uint32_t>(k->Value.Int);
  switch (t->SizeClass) {
    case SizeSigned8: k->Value.Int = static_cast<int8_t>(v & 0xFF); break;
    case SizeUnsigned8: k->Value.Int = static_cast<int32_t>(v & 0xFF); break;
    case SizeSigned16: k->Value.Int = static_cast<int16_t>(v & 0xFFFF); break;
    case SizeUnsigned16: k->Value.Int = static_cast<int32_t>(v & 0xFFFF); break;
    default: return;
  }
  k->Typ = n->Value.Type;
  k->Location.Value = k->Value.Int;
}

void Optimizer::SetConstant(TreeNode* n) {
  n->Location.Kind = LocMemory;
  // Elements that are not constants are kept, as argument links from Left,
  // for the code generator; those that have become constants join the map.
  TreeNode** slot = &n->Left;
  while (*slot) {
    TreeNode* link = *slot;
    TreeNode*& element = link->NodeKind == NodeArg ? link->Left : *slot;
    Optimize(element);
    if (link->NodeKind != NodeArg) break;
    TreeNode* e = link->Left;
    int32_t low = 0, high = -1;
    auto constValue = [](const TreeNode* x, int32_t& v) {
      if (x && x->NodeKind == NodeIntConst) { v = x->Value.Int; return true; }
      if (x && x->NodeKind == NodeCharConst) { v = static_cast<uint8_t>(x->Value.Char); return true; }
      return false;
    };
    bool constant = false;
    if (constValue(e, low)) {
      high = low;
      constant = true;
    } else if (e && (e->NodeKind == NodeRange || e->NodeKind == NodeOtherRange) &&
               constValue(e->Left, low) && constValue(e->Right, high)) {
      constant = true;
    }
    if (constant) {
      if (low <= high && (low < 0 || high > 255)) n->MarkBadElement(e->Line);
      if (!n->Value.Set) n->Value.Set = std::make_unique<SetBits>();
      for (int32_t v = std::max(low, 0); v <= std::min(high, 255); ++v)
        (*n->Value.Set)[size_t(v) / 8] |= uint8_t(1u << (v % 8));
      *slot = link->Right;
      link->Right = nullptr;
      FreeTree(link);
    } else {
      slot = &link->Right;
    }
  }
  if (!n->Value.Set) n->Value.Set = std::make_unique<SetBits>();
  if (n->Typ && n->Typ->TypeKind == TypeSet && n->Typ->Size == 0) {
    int32_t size = SetSizeFor(n->Typ->BaseType);
    n->Typ->Size = size > 0 ? size : 32;
  }
}

// ---- Dispatcher --------------------------------------------------------------

void Optimizer::Optimize(TreeNode*& slot) {
  TreeNode* n = slot;
  if (!n) return;
  switch (n->NodeKind) {
    case NodeRange:
    case NodeOtherRange:
      Optimize(n->Left);
      Optimize(n->Right);
      return;
    case NodeAssign:
      Assignment(n);
      return;
    case NodeLess: case NodeLessEqual: case NodeGreater:
    case NodeGreaterEqual: case NodeEqual: case NodeNotEqual:
      Comparison(n);
      return;
    case NodeAdd:
      Add(slot);
      return;
    case NodeSub: case NodeDiv: case NodeMod: case NodeShl: case NodeShr:
    case NodeAnd: case NodeXor: case NodeOr:
      Arithmetic(slot);
      return;
    case NodeMul:
      Multiply(slot);
      return;
    case NodeDivide:
      Divide(n);
      return;
    case NodeIn:
      In(n);
      return;
    case NodeNegate:
      Negate(n);
      return;
    case NodeNot:
      Not(n);
      return;
    // A loop runs its test and body again after they changed variables:
    // nothing is reused into, within or out of it.
    case NodeFor:
      ClearCse();
      For(n);
      ClearCse();
      return;
    case NodeWhile:
      ClearCse();
      Condition(n, n->Left);
      NestedStatement(n->Right);
      ClearCse();
      return;
    case NodeRepeat:
      ClearCse();
      NestedStatement(n->Right);
      Condition(n, n->Left);
      ClearCse();
      return;
    case NodeIf:
      Condition(n, n->Left);
      NestedStatement(n->Right);
      NestedStatement(n->Third);
      return;
    case NodeWith:
      Optimize(n->Left);
      NestedStatement(n->Right);
      return;
    case NodeCase:
      Case(n);
      return;
    case NodeCaseItem:
      // A lone item (normally reached through its CASE node).
      if (n->Left && n->Left->NodeKind == NodeCaseItem) Optimize(n->Left);
      Optimize(n->Right);
      Optimize(n->Third);
      return;
    case NodeBlock:
      Block(n);
      return;
    case NodeVariable:
      Variable(n);
      return;
    case NodeTypecast:
      Optimize(n->Left);
      // PChar('text'), PChar(Chars): the characters' address.
      if (CharsAsPointer(n->Left, n->Value.Type)) n->Left->Typ = n->Value.Type;
      NarrowConstant(n);
      if (n->Left) n->Location = n->Left->Location;
      n->Typ = n->Value.Type;
      return;
    case NodeCall:
      Call(n);
      return;
    case NodeIndex:
      Index(n);
      return;
    case NodeDeref: {
      Optimize(n->Left);
      TreeNode* p = n->Left;
      n->Location.Kind = LocMemory;
      if (p) p->Location.Kind = LocMemory;
      TypeEntry* pt = p ? p->Typ : nullptr;
      n->Typ = pt && pt->TypeKind == TypePointer && pt->Target ? pt->Target->TypeRef : nullptr;
      return;
    }
    case NodeAddress: {
      if (!n->Left && n->Value.Type && n->Value.Type->TypeKind == TypeObject) return;  // TypeOf(T): the VMT of T
      if (n->Left && n->Left->NodeKind == NodeCall) {
        FreeTree(n->Left->Left);
        n->Left->NodeKind = NodeVariable;
      }
      Optimize(n->Left);
      if (!n->Typ) n->Typ = s_.PointerType;
      // Built-in and INLINE routines have no code of their own to point at.
      const SymbolEntry* sym = n->Left ? n->Left->Sym : nullptr;
      const bool codeless = sym && (sym->BuiltinNo != BuiltinNone || (sym->RoutineFlags & RoutineInline & ~RoutineInlineCode));
      if (!n->Left || n->Left->Location.Kind != LocMemory || codeless)
        ErrorAt(n, "Error while loading address of variable");
      return;
    }
    case NodeField: {
      Optimize(n->Left);
      if (n->Left) {
        n->Location = n->Left->Location;
        if (n->Location.Kind != LocMemory && n->Location.Kind != LocAbsolute)
          ErrorAt(n, "invalid record");
      }
      n->Typ = n->Value.Symbol ? n->Value.Symbol->TypeRef : nullptr;
      return;
    }
    case NodeIntConst: case NodeCharConst: case NodeStringConst: case NodeRealConst:
      FinishConstant(n);
      return;
    case NodeSetConst:
      SetConstant(n);
      return;
    case NodeAsm: case NodeLabelDef:
      // Assembler may change any variable; a jump to a label passes by
      // what was computed before it.
      ClearCse();
      return;
    case NodeBreak: case NodeContinue: case NodeExit:
    case NodeGoto: case NodeResultTarget: case NodePCharConst:
      return;
    case NodeStatement: case NodeArg:
      break;  // parts of other nodes, optimized by them
  }
  // A kind the switch leaves out, or one no node has.
  ErrorAtLine(c_, "Optimizer: " + std::to_string(static_cast<int>(n->NodeKind)), n->Line);
}

TypeEntry* PredefinedType(Compiler& c, std::string_view name) {
  SymbolEntry* e = LookupSystem(c.Symbols, name);
  return e && e->Kind == SymType ? e->TypeRef : nullptr;
}

}  // namespace

void InitTreeOptimizer(Compiler& c) {
  TreeOptState& s = c.TreeOpt;
  // Without the system unit's declarations (a unit compiled before them),
  // stand-ins with the builtin definitions keep every node typed.
  s.DoubleType = PredefinedType(c, "_DOUBLE");
  if (!s.DoubleType) {
    s.DoubleType = NewType(c, TypeReal);
    s.DoubleType->RealClass = RealDouble;
  }
  s.DwordType = PredefinedType(c, "_DWORD");
  if (!s.DwordType) {
    s.DwordType = NewType(c, TypeOrdinal);
    s.DwordType->Low = -2147483647 - 1;
    s.DwordType->High = 2147483647;
    s.DwordType->SizeClass = SizeDword;
  }
  s.LongWordType = PredefinedType(c, "_LONGWORD");
  if (!s.LongWordType) {
    s.LongWordType = NewType(c, TypeOrdinal);
    s.LongWordType->High = -1;
    s.LongWordType->SizeClass = SizeDword;
  }
  s.BooleanType = PredefinedType(c, "_BOOLEAN");
  if (!s.BooleanType) {
    s.BooleanType = NewType(c, TypeBoolean);
    s.BooleanType->High = 1;
    s.BooleanType->SizeClass = SizeUnsigned8;
  }
  s.PointerType = PredefinedType(c, "_POINTER");
  if (!s.PointerType) s.PointerType = NewType(c, TypePointer);
  s.StringConstType = NewType(c, TypeString);
  s.StringConstType->MaxLength = 255;
  s.CseList.clear();
  s.CseActive = false;
}

namespace {

const TypeEntry* OwnArgumentType(const TreeNode* arg) {
  if (!arg) return nullptr;
  if (IsImplicitCast(arg) && arg->Left) return arg->Left->Typ;
  return arg->Typ;
}

// a: the parameter's type, b: the argument's.
bool TypesAgree(const TypeEntry* a, const TypeEntry* b, bool strict, const TreeNode* arg = nullptr) {
  if (!a || !b || a->TypeKind == TypeUntyped || b->TypeKind == TypeUntyped) return true;
  // An open array takes an array (first one of its element kind), or one
  // value of its element type.
  if (IsOpenArray(a)) {
    // A set constructor may stand for an array of its elements.
    if (arg && IsArrayConstructor(arg, a)) {
      for (const TreeNode* link = arg->Third; link; link = link->Right) {
        const TreeNode* e = link->Left && link->Left->NodeKind == NodeAssign ? link->Left->Right : link->Left;
        if (e && (!ElementFits(a->ElementType, e) || !TypesAgree(a->ElementType, OwnArgumentType(e), strict)))
          return false;
      }
      return true;
    }
    if (b->TypeKind != TypeArray) return TypesAgree(a->ElementType, b, strict);
    return !strict || TypesAgree(a->ElementType, b->ElementType, true);
  }
  // A character passes as a string of length 1, when nothing fits better.
  if (!strict && a->TypeKind == TypeString && b->TypeKind == TypeOrdinal && b->SizeClass == SizeChar)
    return true;
  if (a->TypeKind != b->TypeKind) return false;
  if (a->TypeKind == TypeFile) return a->FileClass == b->FileClass;
  if (strict && a->TypeKind == TypeOrdinal)
    return (a->SizeClass == SizeChar) == (b->SizeClass == SizeChar) && IsUnsigned32(a) == IsUnsigned32(b);
  return true;
}

// args: the argument types in source order.
bool ParametersAgree(const SymbolEntry& cand, const std::vector<const TypeEntry*>& args,
                     const std::vector<const TreeNode*>& nodes, bool strict) {
  const SymbolEntry* p = cand.ParamList ? cand.ParamList->First : nullptr;
  size_t i = 0;
  for (; p || i < args.size(); p = p ? p->Next : nullptr, ++i) {
    const TypeEntry* pt = p ? p->TypeRef : nullptr;
    const TypeEntry* at = i < args.size() ? args[i] : nullptr;
    if (!p) {
      if (at && at->TypeKind != TypeUntyped) return false;
    } else if (i >= args.size()) {
      if (pt && pt->TypeKind != TypeUntyped) return false;
    } else if (!TypesAgree(pt, at, strict, nodes[i])) {
      return false;
    }
  }
  return true;
}

}  // namespace

SymbolEntry* MatchOverload(SymbolEntry* routine, const TreeNode* args) {
  std::vector<const TypeEntry*> types;
  std::vector<const TreeNode*> nodes;
  for (const TreeNode* l = args; l && l->NodeKind == NodeArg; l = l->Right) {
    types.push_back(OwnArgumentType(l->Left));
    nodes.push_back(l->Left);
  }
  std::reverse(types.begin(), types.end());
  std::reverse(nodes.begin(), nodes.end());
  // Two overloads take the same parameters: the same count, types and kinds.
  auto sameParameters = [](const SymbolEntry* a, const SymbolEntry* b) {
    const SymbolEntry* p = a->ParamList ? a->ParamList->First : nullptr;
    const SymbolEntry* q = b->ParamList ? b->ParamList->First : nullptr;
    for (; p && q; p = p->Next, q = q->Next)
      if (p->TypeRef != q->TypeRef || p->StorageClass != q->StorageClass) return false;
    return !p && !q;
  };
  for (bool strict : {true, false}) {
    for (SymbolEntry* cand = routine; cand; cand = cand->Overload) {
      if (!ParametersAgree(*cand, types, nodes, strict)) continue;
      // A routine declared later with the same parameters (a program's own
      // Sqr beside the system unit's) hides the earlier one.
      SymbolEntry* chosen = cand;
      for (SymbolEntry* later = cand->Overload; later; later = later->Overload)
        if (sameParameters(later, chosen)) chosen = later;
      return chosen;
    }
  }
  return nullptr;
}

void WholeRealAsUnsigned(Compiler&, TreeNode* n, TypeEntry* target) {
  if (!n || n->NodeKind != NodeRealConst || !IsUnsigned32(target)) return;
  const double x = n->Value.Real;
  if (x != std::floor(x) || x < 2147483648.0 || x > 4294967295.0) return;
  n->NodeKind = NodeIntConst;
  n->Value.Int = static_cast<int32_t>(static_cast<uint32_t>(x));
  n->Value.Real = 0.0;
  n->Typ = target;
  n->Location.Kind = LocImmediate;
  n->Location.Value = n->Value.Int;
}

void OptimizeTree(Compiler& c, TreeNode*& slot) {
  if (!c.TreeOpt.DwordType) InitTreeOptimizer(c);
  Optimizer(c).Optimize(slot);
}
