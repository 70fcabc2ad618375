// Operators: arithmetic, logical, shifts, comparisons and the jump mode of
// conditions.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "codegen/cgint.h"
#include "context/compiler.h"
#include "context/diag.h"
#include "lowopt/lowopt.h"
#include "symbols/symbols.h"
#include "tree/tree.h"

namespace cg {

namespace {

bool IsReserved(Compiler& c, uint8_t r) { return (c.Codegen.ReservedRegisters & Bit(r)) != 0; }

// The width of an integer operation on a value of the type: a byte or a
// word for those sizes, else a dword (unlike GetSize, which gives the
// storage size, 0 for nil).
int8_t OperandSize(Compiler& c, const TypeEntry* t) {
  int32_t s = GetSize(c, t);
  return static_cast<int8_t>(s == 1 || s == 2 ? s : 4);
}

// A value held in a register while the other operand is computed is moved to
// a frame temporary when computing that operand calls a routine (which may
// change every register) or when registers run short.
void SpillIfNeeded(Compiler& c, TreeNode& left, const TreeNode* right) {
  Location& l = left.Location;
  if (!right) return;
  int free = 0;
  for (uint8_t r : {RegEax, RegEdx, RegEcx, RegEbx})
    if (IsFree(c, r)) ++free;
  bool simple = right->NodeKind == NodeVariable || right->NodeKind == NodeIntConst ||
                right->NodeKind == NodeCharConst || right->NodeKind == NodeRealConst;
  if (simple || free >= 2) return;
  if (l.Kind == LocRegister && !IsReserved(c, l.Base)) {
    Location t = NewTemporary(c, 4);
    EmitMemReg(c, OpMov, 4, t, 4, l.Base);
    FreeRegister(c, l.Base);
    l = t;
    return;
  }
  // An element or a pointer target keeps its address registers until it is
  // used: its value goes to a temporary instead, loaded through one of them.
  TypeKind k = KindOf(left.Typ);
  bool integer = k == TypeOrdinal || k == TypeEnum || k == TypeBoolean || k == TypePointer;
  if (l.Kind != LocMemory || !integer || GetSize(c, left.Typ) > 4) return;
  auto held = [&](uint8_t r) { return r >= RegEax && r <= RegEbx && !IsReserved(c, r); };
  uint8_t reg = held(l.Base) ? l.Base : held(l.Index) ? l.Index : 0;
  if (!reg) return;
  EmitIntegerLoad(c, reg, left.Typ, l);
  if (l.Base != reg) FreeRegister(c, l.Base);
  if (l.Index != reg) FreeRegister(c, l.Index);
  Location t = NewTemporary(c, 4);
  EmitMemReg(c, OpMov, 4, t, 4, reg);
  FreeRegister(c, reg);
  l = t;
}

// Left operand into the node's location, right operand generated.
void GenOperands(Compiler& c, TreeNode& n) {
  GenerateNode(c, n.Left);
  if (n.Left) SpillIfNeeded(c, *n.Left, n.Right);
  if (n.Left) n.Location = n.Left->Location;
  OperandHold hold(c, n.Location, n.Left ? n.Left->Typ : nullptr);
  GenerateNode(c, n.Right);
}

// The common pattern of the commutative integer operators: afterwards the
// node's location is a register (never a register parameter's) and the
// right operand is anything. For addition, reserved registers are left to
// the caller (keepReserved).
void CommonPattern(Compiler& c, TreeNode& n, bool anyRegister, bool keepReserved) {
  GenOperands(c, n);
  Location& l = n.Location;
  Location& r = n.Right->Location;
  if (l.Kind != LocRegister && r.Kind != LocRegister) {
    FreeLocation(c, l);
    uint8_t reg = anyRegister ? AllocateAnyRegister(c) : AllocateRegister(c);
    if (l.Kind == LocImmediate)
      EmitRegImm(c, OpMov, 4, reg, l.Value);
    else
      EmitIntegerLoad(c, reg, n.Left->Typ, l);
    l = RegLoc(reg);
  } else if (r.Kind == LocRegister && !(keepReserved && IsReserved(c, r.Base))) {
    SwapLocations(l, r);
  }
  if (l.Kind == LocRegister && IsReserved(c, l.Base) && !keepReserved) {
    uint8_t reg = anyRegister ? AllocateAnyRegister(c) : AllocateRegister(c);
    EmitRegReg(c, OpMov, 4, reg, 4, l.Base);
    l = RegLoc(reg);
  }
}

// op register, right operand.
void ApplyRight(Compiler& c, TreeNode& n, uint16_t op, int8_t size) {
  uint8_t d = n.Location.Base;
  Location& r = n.Right->Location;
  switch (r.Kind) {
    case LocRegister:
      EmitRegReg(c, op, size, d, size, r.Base);
      break;
    case LocImmediate:
      EmitRegImm(c, op, size, d, r.Value);
      break;
    case LocPort: {
      uint8_t t = AllocateRegister(c);
      LoadFromPort(c, t, n.Right->Typ, r);
      EmitRegReg(c, op, size, d, size, t);
      FreeRegister(c, t);
      break;
    }
    default:
      if (op == OpImul && size != 4) {
        FreeLocation(c, r);
        uint8_t t = AllocateAnyRegister(c);
        EmitIntegerLoad(c, t, n.Right->Typ, r);
        EmitRegReg(c, op, 4, d, 4, t);
        FreeRegister(c, t);
        return;
      }
      EmitRegMem(c, op, size, d, size, r);
      break;
  }
  FreeLocation(c, r);
}

void KeepCse(Compiler& c, TreeNode& n) {
  if (!n.IsCseSource || n.Location.Kind != LocRegister) return;
  uint8_t t = AllocateAnyRegister(c);
  EmitRegReg(c, OpMov, 4, t, 4, n.Location.Base);
  n.CseRegister = t;
}

// Real operands of a binary operator onto the FPU stack, then the operator.
// The reversed form is used when the right value reached the stack first.
void RealBinary(Compiler& c, TreeNode& n, uint16_t op, uint16_t reversed) {
  GenerateNode(c, n.Left);
  if (!n.Left) return;
  Location& l = n.Left->Location;
  if (n.Right && ContainsCall(n.Right)) {
    // The left value waits for the call in a temporary of its own: neither
    // the call nor its nested calls can change it there, and it takes no
    // room on the FPU stack, whose eight places deep nesting would use up.
    int8_t size = static_cast<int8_t>(GetSize(c, n.Left->Typ));
    if (l.Kind != LocFpuStack) {
      EmitMem(c, OpFld, size, l);
      FreeLocation(c, l);
    }
    l = Location();
    l.Kind = LocFpuStack;
    if (size == 4 || size == 8 || size == 10) {
      l = NewTemporary(c, size);
      EmitMem(c, OpFstp, size, l);
    }
  }
  {
    OperandHold hold(c, l, n.Left->Typ, HeldOperand::Real);
    GenerateNode(c, n.Right);
  }
  if (!n.Right) return;
  Location& r = n.Right->Location;
  bool leftOnStack = l.Kind == LocFpuStack;
  bool rightOnStack = r.Kind == LocFpuStack;
  if (!leftOnStack) EmitMem(c, OpFld, static_cast<int8_t>(GetSize(c, n.Left->Typ)), l);
  if (!rightOnStack) EmitMem(c, OpFld, static_cast<int8_t>(GetSize(c, n.Right->Typ)), r);
  EmitFpuFpu(c, rightOnStack && !leftOnStack ? reversed : op, 1, 0);
  FreeLocation(c, l);
  FreeLocation(c, r);
  n.Location = Location();
  n.Location.Kind = LocFpuStack;
}

// Appends the generated string or character part to the string at target,
// cut at limit characters.
void AppendToString(Compiler& c, const Location& target, TreeNode& part, int32_t limit) {
  Location& r = part.Location;
  if (KindOf(part.Typ) == TypeOrdinal) {
    uint8_t t = AllocateRegister(c);
    int skip = NewLabel(c);
    bool saveEdi = !IsFree(c, RegEdi);
    if (saveEdi) EmitReg(c, OpPush, 4, RegEdi);
    EmitMemImm(c, OpCmp, 1, target, limit);
    EmitText(c, OpJz, 0, LabelText(skip));
    EmitMem(c, OpInc, 1, target);
    EmitRegMem(c, OpLea, 4, RegEdi, 0, target);
    EmitRegMem(c, OpMovzx, 4, t, 1, target);
    EmitRegReg(c, OpAdd, 4, RegEdi, 4, t);
    if (r.Kind == LocImmediate) {
      EmitMemImm(c, OpMov, 1, Mem(RegEdi), r.Value & 255);
    } else if (r.Kind == LocRegister) {
      uint8_t cr = ToByteRegister(c, r);
      EmitMemReg(c, OpMov, 1, Mem(RegEdi), 1, cr);
    } else {
      EmitRegMem(c, OpMov, 1, t, 1, r);
      EmitMemReg(c, OpMov, 1, Mem(RegEdi), 1, t);
    }
    PlaceLabel(c, skip);
    if (saveEdi) EmitReg(c, OpPop, 4, RegEdi);
    FreeRegister(c, t);
    FreeLocation(c, r);
  } else {
    FreeLocation(c, r);
    if (limit == 255)
      StrCat(c, target, r);
    else
      StrAppend(c, target, r, limit);
  }
}

void StringConcat(Compiler& c, TreeNode& n) {
  GenerateNode(c, n.Left);
  if (!n.Left) return;
  Location left = n.Left->Location;
  bool chain = n.Left->NodeKind == NodeAdd && IsString(n.Left->Typ);
  if (!chain) {
    if (KindOf(n.Left->Typ) == TypeOrdinal) {
      // The rest of the chain is appended to this string: it gets the room
      // of a whole string.
      Location t = NewTemporary(c, 256);
      EmitMemImm(c, OpMov, 1, t, 1);
      Location t1 = t;
      t1.Disp += 1;
      if (left.Kind == LocImmediate) {
        EmitMemImm(c, OpMov, 1, t1, left.Value & 255);
      } else if (left.Kind == LocRegister) {
        uint8_t r = ToByteRegister(c, left);
        EmitMemReg(c, OpMov, 1, t1, 1, r);
      } else {
        FreeLocation(c, left);
        uint8_t r = AllocateRegister(c);
        EmitRegMem(c, OpMov, 1, r, 1, left);
        EmitMemReg(c, OpMov, 1, t1, 1, r);
        FreeRegister(c, r);
      }
      FreeLocation(c, left);
      left = t;
    } else {
      Location t = NewTemporary(c, 256);
      FreeLocation(c, left);
      StrCopy(c, t, left, 255);
      left = t;
    }
  }
  GenerateNode(c, n.Right);
  if (n.Right) AppendToString(c, left, *n.Right, 255);
  n.Location = left;
}

// In-place appending (s := s + a + b): which parts may be evaluated after
// the target has already taken the parts before them.

// Built-in functions that only compute a value.
bool PureBuiltin(BuiltinRoutine b) {
  return b == BuiltinOrd || b == BuiltinChr || b == BuiltinLength || b == BuiltinSizeOf || b == BuiltinSucc ||
         b == BuiltinPred || b == BuiltinLow || b == BuiltinHigh || b == BuiltinAssigned;
}

// A call that changes no variable of the program: a pure built-in, or a
// function of the system unit that takes no VAR parameter.
bool CallWithoutSideEffects(const TreeNode& n) {
  const SymbolEntry* f = n.Sym;
  if (!f || !f->IsRoutine() || n.Value.Symbol) return false;
  if (f->BuiltinNo != BuiltinNone) return PureBuiltin(f->BuiltinNo);
  if (f->Kind != SymFunction || f->AsmName.rfind("SYSTEM$", 0) != 0) return false;
  for (const SymbolEntry* p = f->ParamList ? f->ParamList->First : nullptr; p; p = p->Next)
    if (p->StorageClass == ClassVarParam) return false;
  return true;
}

bool ScalarType(const TypeEntry* t) {
  const TypeKind k = KindOf(t);
  return k == TypeOrdinal || k == TypeBoolean || k == TypeEnum || k == TypeReal || k == TypePointer;
}

// The expression calls nothing that could change a variable and, when
// target is given, reads no memory that could be the target's: target
// names it directly (byName) or through a reference.
bool SafeToDelay(const TreeNode* n, const SymbolEntry* target, bool byName) {
  if (!n) return true;
  switch (n->NodeKind) {
    case NodeIntConst: case NodeCharConst: case NodeStringConst: case NodeRealConst: case NodeSetConst:
      return true;
    case NodeVariable: {
      const SymbolEntry* v = n->Sym;
      if (!v || KindOf(v->TypeRef) == TypeProcedural) return false;  // it may be a call
      if (!target) return true;
      if (v == target || v->IsAbsolute) return false;
      const bool byReference = v->StorageClass == ClassVarParam || v->StorageClass == ClassConstParam;
      return ScalarType(v->TypeRef) || (byName && !byReference);
    }
    case NodeCall:
      if (!CallWithoutSideEffects(*n)) return false;
      break;
    case NodeDeref:
      if (target && !ScalarType(n->Typ)) return false;
      break;
    case NodeArg: case NodeField: case NodeIndex: case NodeTypecast: case NodeAdd: case NodeSub: case NodeMul:
    case NodeDivide: case NodeDiv: case NodeMod: case NodeAnd: case NodeOr: case NodeXor: case NodeShl:
    case NodeShr: case NodeNegate: case NodeNot: case NodeLess: case NodeLessEqual: case NodeGreater:
    case NodeGreaterEqual: case NodeEqual: case NodeNotEqual:
      break;
    default:
      return false;
  }
  return SafeToDelay(n->Left, target, byName) && SafeToDelay(n->Right, target, byName) &&
         SafeToDelay(n->Third, target, byName);
}

}  // namespace

void SwapLocations(Location& a, Location& b) { std::swap(a, b); }

Location NewTemporary(Compiler& c, int32_t size) {
  c.Codegen.CurrentFrameSize += size;
  return Mem(RegEbp, -c.Codegen.CurrentFrameSize);
}

// s := s + a + b ...: the parts are appended to s itself, without a
// temporary, when evaluating them cannot change s (the first part) or see
// what was appended (the others). Returns false, having generated nothing,
// for any other assignment.
bool AppendInPlace(Compiler& c, TreeNode& n) {
  TreeNode* target = n.Left;
  if (!target || target->NodeKind != NodeVariable || !target->Sym || KindOf(target->Typ) != TypeString)
    return false;
  std::vector<TreeNode*> chain;  // the + nodes, innermost (leftmost) first
  TreeNode* p = n.Right;
  for (; p && p->NodeKind == NodeAdd && IsString(p->Typ) && p->Right; p = p->Left) chain.push_back(p);
  if (chain.empty() || !p || p->NodeKind != NodeVariable || p->Sym != target->Sym) return false;
  std::reverse(chain.begin(), chain.end());
  const SymbolEntry* s = target->Sym;
  const bool byName =
      (s->StorageClass == ClassGlobal || s->StorageClass == ClassLocal || s->StorageClass == ClassValueParam) &&
      !s->IsAbsolute;
  for (size_t i = 0; i < chain.size(); ++i)
    if (!SafeToDelay(chain[i]->Right, i == 0 ? nullptr : s, byName)) return false;
  const int32_t limit = target->Typ->MaxLength;
  for (TreeNode* add : chain) {
    GenerateNode(c, add->Right);
    if (!add->Right) return true;
    TreeNode t;
    t.NodeKind = NodeVariable;
    t.Sym = target->Sym;
    t.Typ = target->Typ;
    t.Line = n.Line;
    VariableLocation(c, t);
    AppendToString(c, t.Location, *add->Right, limit);
    FreeLocation(c, t.Location);
  }
  return true;
}

// v := v op e for a dword variable v and op one of + - and or xor (v on
// either side of a commutative op): e is computed first and combined with v
// in memory, when computing e cannot change v and no check follows. Returns
// false, having generated nothing, for any other assignment.
bool AssignInPlace(Compiler& c, TreeNode& n) {
  TreeNode* target = n.Left;
  TreeNode* e = n.Right;
  if (!target || !e || target->NodeKind != NodeVariable || !target->Sym || n.Checks || e->Checks ||
      e->IsCseSource)
    return false;
  const SymbolEntry* s = target->Sym;
  if (s->Kind != SymVariable || s->StorageClass == ClassRegisterParam || s->CseSource ||
      KindOf(target->Typ) != TypeOrdinal || GetSize(c, target->Typ) != 4 || KindOf(e->Typ) != TypeOrdinal ||
      GetSize(c, e->Typ) != 4)
    return false;
  uint16_t op;
  switch (e->NodeKind) {
    case NodeAdd: op = OpAdd; break;
    case NodeSub: op = OpSub; break;
    case NodeAnd: op = OpAnd; break;
    case NodeOr: op = OpOr; break;
    case NodeXor: op = OpXor; break;
    default: return false;
  }
  auto isTarget = [&](const TreeNode* v) { return v && v->NodeKind == NodeVariable && v->Sym == s; };
  TreeNode** other = isTarget(e->Left) ? &e->Right : nullptr;
  if (!other && op != OpSub && isTarget(e->Right)) other = &e->Left;
  if (!other || !*other || KindOf((*other)->Typ) != TypeOrdinal || !SafeToDelay(*other, nullptr, false))
    return false;
  GenerateNode(c, *other);
  if (!*other) return true;
  Location& r = (*other)->Location;
  uint8_t reg = 0;
  if (r.Kind != LocImmediate) reg = ToRegister(c, r, (*other)->Typ, true);
  GenerateNode(c, n.Left);
  if (!n.Left) return true;
  Location& t = n.Left->Location;
  if (!reg && (op == OpAdd || op == OpSub) && (r.Value == 1 || r.Value == -1)) {
    // No check reads the carry that inc and dec leave alone.
    const uint16_t step = (op == OpAdd) == (r.Value == 1) ? OpInc : OpDec;
    if (t.Kind == LocRegister)
      EmitReg(c, step, 4, t.Base);
    else
      EmitMem(c, step, 4, t);
  } else if (t.Kind == LocRegister) {
    if (reg)
      EmitRegReg(c, op, 4, t.Base, 4, reg);
    else
      EmitRegImm(c, op, 4, t.Base, r.Value);
  } else if (reg) {
    EmitMemReg(c, op, 4, t, 4, reg);
  } else {
    EmitMemImm(c, op, 4, t, r.Value);
  }
  FreeRegister(c, reg);
  FreeLocation(c, t);
  return true;
}

void GenAddition(Compiler& c, TreeNode& n) {
  if (KindOf(n.Typ) == TypeSet) {
    GenSetOperation(c, n);
    return;
  }
  if (IsReal(n.Typ)) {
    RealBinary(c, n, OpFaddp, OpFaddp);
    return;
  }
  if (IsString(n.Typ)) {
    StringConcat(c, n);
    return;
  }
  CommonPattern(c, n, true, true);
  if (!n.Right) return;
  Location& l = n.Location;
  Location& r = n.Right->Location;
  const OverflowCheck check = PlanOverflowCheck(c, n);
  if (check.Kind == OverflowCheck::Flags && l.Kind == LocRegister && IsReserved(c, l.Base)) {
    // {$Q+}: the sum goes to a copy (lea would set no flags).
    uint8_t t = AllocateAnyRegister(c);
    EmitRegReg(c, OpMov, 4, t, 4, l.Base);
    l = RegLoc(t);
  }
  if (l.Kind == LocRegister && IsReserved(c, l.Base)) {
    // The sum goes to a new register; the register parameter keeps its value.
    uint8_t t = AllocateAnyRegister(c);
    Location a;
    a.Kind = LocMemory;
    a.Base = l.Base;
    if (r.Kind == LocMemory || r.Kind == LocAbsolute || r.Kind == LocPort) {
      FreeLocation(c, r);
      uint8_t u = AllocateAnyRegister(c);
      EmitIntegerLoad(c, u, n.Right->Typ, r);
      a.Index = u;
      EmitRegMem(c, OpLea, 4, t, 0, a);
      FreeRegister(c, u);
    } else if (r.Kind == LocRegister) {
      a.Index = r.Base;
      EmitRegMem(c, OpLea, 4, t, 0, a);
      FreeLocation(c, r);
    } else if (r.Kind == LocImmediate) {
      a.Disp = r.Value;
      EmitRegMem(c, OpLea, 4, t, 0, a);
    } else {
      ReportError(c, "Error in add optimizer, contact author!", n.Line);
    }
    l = RegLoc(t);
  } else {
    AddToRegister(c, l, r, n.Right->Typ);
  }
  EmitOverflowCheck(c, n, check);
  KeepCse(c, n);
}

void GenSubtraction(Compiler& c, TreeNode& n) {
  if (KindOf(n.Typ) == TypeSet) {
    GenSetOperation(c, n);
    return;
  }
  if (IsReal(n.Typ)) {
    RealBinary(c, n, OpFsubp, OpFsubrp);
    return;
  }
  GenOperands(c, n);
  if (!n.Right) return;
  Location& l = n.Location;
  Location& r = n.Right->Location;
  if (l.Kind != LocRegister) {
    FreeLocation(c, l);
    uint8_t reg = AllocateAnyRegister(c);
    if (l.Kind == LocImmediate)
      EmitRegImm(c, OpMov, 4, reg, l.Value);
    else
      EmitIntegerLoad(c, reg, n.Left->Typ, l);
    l = RegLoc(reg);
  } else if (IsReserved(c, l.Base)) {
    uint8_t reg = AllocateAnyRegister(c);
    EmitRegReg(c, OpMov, 4, reg, 4, l.Base);
    l = RegLoc(reg);
  }
  int8_t size = OperandSize(c, n.Typ);
  uint8_t d = l.Base;
  switch (r.Kind) {
    case LocRegister:
      EmitRegReg(c, OpSub, 4, d, 4, r.Base);
      break;
    case LocImmediate:
      if (r.Value == 1)
        EmitReg(c, OpDec, 4, d);
      else
        EmitRegImm(c, OpSub, 4, d, r.Value);
      break;
    case LocPort: {
      uint8_t t = AllocateRegister(c);
      LoadFromPort(c, t, n.Right->Typ, r);
      EmitRegReg(c, OpSub, 4, d, 4, t);
      FreeRegister(c, t);
      break;
    }
    default:
      if (size == 4) {
        EmitRegMem(c, OpSub, 4, d, 4, r);
      } else {
        FreeLocation(c, r);
        uint8_t t = AllocateAnyRegister(c);
        EmitIntegerLoad(c, t, n.Right->Typ, r);
        EmitRegReg(c, OpSub, 4, d, 4, t);
        FreeRegister(c, t);
      }
      break;
  }
  FreeLocation(c, r);
  EmitOverflowCheck(c, n, PlanOverflowCheck(c, n));
}

void GenMultiplication(Compiler& c, TreeNode& n) {
  if (KindOf(n.Typ) == TypeSet) {
    GenSetOperation(c, n);
    return;
  }
  if (IsReal(n.Typ)) {
    RealBinary(c, n, OpFmulp, OpFmulp);
    return;
  }
  CommonPattern(c, n, false, false);
  if (!n.Right) return;
  Location& r = n.Right->Location;
  // {$Q+}: imul sets the overflow flag; a sequence of shifts and adds for a
  // constant factor would not.
  const OverflowCheck check = PlanOverflowCheck(c, n);
  if (r.Kind == LocImmediate && check.Kind != OverflowCheck::Flags)
    MultiplyByConstant(c, n.Location.Base, r.Value);
  else
    ApplyRight(c, n, OpImul, 4);
  EmitOverflowCheck(c, n, check);
  KeepCse(c, n);
}

void GenRealDivision(Compiler& c, TreeNode& n) {
  if (!IsReal(n.Typ)) ReportError(c, "floating point number expected", n.Line);
  RealBinary(c, n, OpFdivp, OpFdivrp);
}

// The magic number and shift of the signed division by the constant d
// (3 <= d < 2^31): q = hi(n * m) (+ n when m is negative as a signed value)
// >> s, plus 1 for a negative dividend.
void DivisionMagic(uint32_t d, int32_t& magic, int& shift) {
  const uint32_t two31 = 0x80000000u;
  uint32_t t = two31;  // n is positive only for the divisor range used here
  uint32_t anc = t - 1 - t % d;
  int p = 31;
  uint32_t q1 = two31 / anc, r1 = two31 - q1 * anc;
  uint32_t q2 = two31 / d, r2 = two31 - q2 * d;
  uint32_t delta;
  do {
    ++p;
    q1 *= 2;
    r1 *= 2;
    if (r1 >= anc) {
      ++q1;
      r1 -= anc;
    }
    q2 *= 2;
    r2 *= 2;
    if (r2 >= d) {
      ++q2;
      r2 -= d;
    }
    delta = d - r2;
  } while (q1 < delta || (q1 == delta && r1 == 0));
  magic = static_cast<int32_t>(q2 + 1);
  shift = p - 32;
}

void GenDivMod(Compiler& c, TreeNode& n) {
  bool isDiv = n.NodeKind == NodeDiv;
  GenOperands(c, n);
  if (!n.Right) return;
  Location& l = n.Location;
  Location& r = n.Right->Location;
  uint8_t a;
  if (l.Kind == LocRegister && !IsReserved(c, l.Base)) {
    a = l.Base;
  } else {
    FreeLocation(c, l);
    a = AllocateAnyRegister(c);
    if (l.Kind == LocImmediate)
      EmitRegImm(c, OpMov, 4, a, l.Value);
    else if (l.Kind == LocRegister)
      EmitRegReg(c, OpMov, 4, a, 4, l.Base);
    else
      EmitIntegerLoad(c, a, n.Left->Typ, l);
  }
  if (a == RegEdi) {  // edi is the scratch register of the sequences below
    uint8_t t = AllocateRegister(c);
    EmitRegReg(c, OpMov, 4, t, 4, a);
    FreeRegister(c, a);
    a = t;
  }
  l = RegLoc(a);
  bool divisorInEdi = r.Kind == LocRegister && r.Base == RegEdi;
  bool saveEdi = !IsFree(c, RegEdi) && !divisorInEdi;
  bool constant = r.Kind == LocImmediate;
  int32_t cv = constant ? r.Value : 0;
  int k = constant ? ExactLog2(cv) : 0;
  // An unsigned 32-bit dividend: a power of two is a shift or a mask,
  // any other divisor goes through div (edx cleared).
  const bool unsignedDivide = IsUnsigned32(n.Typ);
  if (unsignedDivide && constant && k != 0) {
    if (isDiv) EmitRegImm(c, OpShr, 4, a, k);
    else EmitRegImm(c, OpAnd, 4, a, cv - 1);
    return;
  }
  if (isDiv && constant && k != 0) {
    // Truncating division by 2^k: a negative dividend is biased by 2^k - 1.
    if (saveEdi) EmitReg(c, OpPush, 4, RegEdi);
    EmitRegReg(c, OpMov, 4, RegEdi, 4, a);
    EmitRegImm(c, OpSar, 4, RegEdi, 31);
    EmitRegImm(c, OpShr, 4, RegEdi, 32 - k);
    EmitRegReg(c, OpAdd, 4, a, 4, RegEdi);
    EmitRegImm(c, OpSar, 4, a, k);
    if (saveEdi) EmitReg(c, OpPop, 4, RegEdi);
    return;
  }
  if (!isDiv && constant && k != 0 && c.Switches.OptimizeLevel > 0) {
    // Remainder of 2^k: the dividend less its quotient's multiple, the
    // quotient truncated as above.
    if (saveEdi) EmitReg(c, OpPush, 4, RegEdi);
    EmitRegReg(c, OpMov, 4, RegEdi, 4, a);
    EmitRegImm(c, OpSar, 4, RegEdi, 31);
    EmitRegImm(c, OpShr, 4, RegEdi, 32 - k);
    EmitRegReg(c, OpAdd, 4, RegEdi, 4, a);
    EmitRegImm(c, OpAnd, 4, RegEdi, -cv);
    EmitRegReg(c, OpSub, 4, a, 4, RegEdi);
    if (saveEdi) EmitReg(c, OpPop, 4, RegEdi);
    return;
  }
  bool saveEax = false, saveEdx = false;
  if (constant && cv >= (isDiv ? 5 : 3) && c.Switches.OptimizeLevel > 0 && !unsignedDivide) {
    int32_t magic;
    int shift;
    DivisionMagic(static_cast<uint32_t>(cv), magic, shift);
    if (a != RegEdx && !IsFree(c, RegEdx)) saveEdx = true;
    if (a != RegEax && !IsFree(c, RegEax)) saveEax = true;
    if (saveEdi) EmitReg(c, OpPush, 4, RegEdi);
    if (saveEdx) EmitReg(c, OpPush, 4, RegEdx);
    if (saveEax) EmitReg(c, OpPush, 4, RegEax);
    EmitRegReg(c, OpMov, 4, RegEdi, 4, a);
    EmitRegImm(c, OpMov, 4, RegEax, magic);
    EmitReg(c, OpImul, 4, RegEdi);
    if (magic < 0) EmitRegReg(c, OpAdd, 4, RegEdx, 4, RegEdi);
    if (shift > 0) EmitRegImm(c, OpSar, 4, RegEdx, shift);
    if (isDiv) {
      EmitRegImm(c, OpShr, 4, RegEdi, 31);
      EmitRegReg(c, OpAdd, 4, RegEdx, 4, RegEdi);
      if (a != RegEdx) EmitRegReg(c, OpMov, 4, a, 4, RegEdx);
    } else {
      // The remainder: the dividend (still in edi) less quotient * d.
      EmitRegReg(c, OpMov, 4, RegEax, 4, RegEdi);
      EmitRegImm(c, OpShr, 4, RegEax, 31);
      EmitRegReg(c, OpAdd, 4, RegEdx, 4, RegEax);
      if (cv == 3 || cv == 5 || cv == 9) {
        // One lea multiplies by these on every processor.
        Location q;
        q.Kind = LocMemory;
        q.Base = RegEdx;
        q.Index = RegEdx;
        q.Scale = static_cast<uint8_t>(cv - 1);
        EmitRegMem(c, OpLea, 4, RegEdx, 0, q);
      } else {
        EmitRegImm(c, OpImul, 4, RegEdx, cv);
      }
      EmitRegReg(c, OpSub, 4, RegEdi, 4, RegEdx);
      EmitRegReg(c, OpMov, 4, a, 4, RegEdi);
    }
  } else {
    if (saveEdi) EmitReg(c, OpPush, 4, RegEdi);
    if (r.Kind == LocRegister) {
      if (r.Base != RegEdi) EmitRegReg(c, OpMov, 4, RegEdi, 4, r.Base);
    } else if (r.Kind == LocImmediate) {
      EmitRegImm(c, OpMov, 4, RegEdi, r.Value);
    } else {
      EmitIntegerLoad(c, RegEdi, n.Right->Typ, r);
    }
    FreeLocation(c, r);
    if (a == RegEdx) {
      if (!IsFree(c, RegEax)) saveEax = true;
      if (saveEax) EmitReg(c, OpPush, 4, RegEax);
      EmitRegReg(c, OpMov, 4, RegEax, 4, RegEdx);
    } else {
      if (!IsFree(c, RegEdx)) saveEdx = true;
      if (saveEdx) EmitReg(c, OpPush, 4, RegEdx);
      if (a != RegEax) {
        if (!IsFree(c, RegEax)) saveEax = true;
        if (saveEax) EmitReg(c, OpPush, 4, RegEax);
        EmitRegReg(c, OpMov, 4, RegEax, 4, a);
      }
    }
    // cdq is slow on the 486, Pentium and K6 only; the highest levels aim at
    // current processors.
    uint8_t proc = c.Switches.TargetProcessor;
    if (unsignedDivide) {
      EmitRegReg(c, OpXor, 4, RegEdx, 4, RegEdx);
    } else if ((proc == 1 || proc == 2 || proc == 7) && c.Switches.OptimizeLevel < kLevelAll) {
      EmitRegReg(c, OpMov, 4, RegEdx, 4, RegEax);
      EmitRegImm(c, OpSar, 4, RegEdx, 31);
    } else {
      EmitOp(c, OpCdq);
    }
    EmitReg(c, unsignedDivide ? OpDiv : OpIdiv, 4, RegEdi);
    if (isDiv) {
      if (a != RegEax) EmitRegReg(c, OpMov, 4, a, 4, RegEax);
    } else {
      if (a != RegEdx) EmitRegReg(c, OpMov, 4, a, 4, RegEdx);
    }
  }
  if (saveEax) EmitReg(c, OpPop, 4, RegEax);
  if (saveEdx) EmitReg(c, OpPop, 4, RegEdx);
  if (saveEdi) EmitReg(c, OpPop, 4, RegEdi);
  FreeLocation(c, r);
}

void GenNegation(Compiler& c, TreeNode& n) {
  GenerateNode(c, n.Left);
  if (!n.Left) return;
  n.Location = n.Left->Location;
  Location& l = n.Location;
  if (IsReal(n.Typ) || IsReal(n.Left->Typ)) {
    if (l.Kind == LocMemory || l.Kind == LocAbsolute) {
      EmitMem(c, OpFld, static_cast<int8_t>(GetSize(c, n.Left->Typ)), l);
      FreeLocation(c, l);
    } else if (l.Kind != LocFpuStack) {
      ReportError(c, "Can't negate real", n.Line);
    }
    EmitOp(c, OpFchs);
    l = Location();
    l.Kind = LocFpuStack;
    return;
  }
  TypeKind k = KindOf(n.Typ);
  if (k != TypeOrdinal && k != TypeBoolean && k != TypeNone) return;
  if (l.Kind == LocImmediate) {
    l.Value = static_cast<int32_t>(0u - static_cast<uint32_t>(l.Value));
    return;
  }
  if (l.Kind != LocRegister || IsReserved(c, l.Base)) {
    Location src = l;
    FreeLocation(c, src);
    uint8_t r = AllocateAnyRegister(c);
    EmitIntegerLoad(c, r, n.Left->Typ, src);
    l = RegLoc(r);
  }
  EmitReg(c, OpNeg, 4, l.Base);
  if (k == TypeOrdinal) JumpOnOverflow(c, n);
}

void GenNot(Compiler& c, TreeNode& n) {
  GenerateNode(c, n.Left);
  if (!n.Left) return;
  n.Location = n.Left->Location;
  Location& l = n.Location;
  TypeKind k = KindOf(n.Typ);
  if (k == TypeSet) return;
  if (l.Kind == LocImmediate) {
    l.Value = k == TypeBoolean ? (l.Value ^ 1) : ~l.Value;
    return;
  }
  if (l.Kind != LocRegister || IsReserved(c, l.Base) ||
      (k == TypeBoolean && (l.Base == RegEsi || l.Base == RegEdi))) {
    Location src = l;
    FreeLocation(c, src);
    uint8_t r = AllocateRegister(c);
    EmitIntegerLoad(c, r, n.Left->Typ ? n.Left->Typ : n.Typ, src);
    l = RegLoc(r);
  }
  if (k == TypeBoolean)
    EmitRegImm(c, OpXor, 1, l.Base, 1);
  else
    EmitReg(c, OpNot, 4, l.Base);
}

namespace {

// True when evaluating the node has no effect and cannot fail, so that it
// may as well be evaluated when its value is not needed: constants, plain
// variables, their fields and constant-indexed elements, and ordinal
// comparisons and boolean operators on such.
bool WithoutEffects(const TreeNode* n) {
  if (!n) return true;
  switch (n->NodeKind) {
    case NodeIntConst: case NodeCharConst:
      return true;
    case NodeVariable:
      return n->Sym && n->Sym->Kind == SymVariable;
    case NodeField:
      return WithoutEffects(n->Left);
    case NodeIndex: {
      TypeKind k = n->Left ? KindOf(n->Left->Typ) : TypeNone;
      return (k == TypeArray || k == TypeString) && n->Right &&
             (n->Right->NodeKind == NodeIntConst || n->Right->NodeKind == NodeCharConst) &&
             WithoutEffects(n->Left);
    }
    case NodeLess: case NodeLessEqual: case NodeGreater:
    case NodeGreaterEqual: case NodeEqual: case NodeNotEqual: {
      for (const TreeNode* o : {n->Left, n->Right}) {
        TypeKind k = o ? KindOf(o->Typ) : TypeNone;
        if (k != TypeOrdinal && k != TypeEnum && k != TypeBoolean && k != TypePointer) return false;
      }
      return WithoutEffects(n->Left) && WithoutEffects(n->Right);
    }
    case NodeNot:
      return WithoutEffects(n->Left);
    case NodeAnd: case NodeOr: case NodeXor:
      return KindOf(n->Typ) == TypeBoolean && WithoutEffects(n->Left) && WithoutEffects(n->Right);
    default:
      return false;
  }
}

}  // namespace

void GenLogical(Compiler& c, TreeNode& n) {
  uint16_t op = n.NodeKind == NodeOr ? OpOr : n.NodeKind == NodeAnd ? OpAnd : OpXor;
  bool boolean = KindOf(n.Typ) == TypeBoolean;
  if (!boolean) {
    CommonPattern(c, n, false, false);
    if (n.Right) ApplyRight(c, n, op, OperandSize(c, n.Typ));
    return;
  }
  if (op != OpXor && !n.IsCompleteBoolean() && !WithoutEffects(n.Right)) {
    // Short-circuit evaluation: the right operand only when the left one
    // does not decide; the jumps leave 1 or 0 in a register.
    int isFalse = NewLabel(c), done = NewLabel(c);
    TreeNode* self = &n;
    GenJump(c, self, isFalse, false);
    uint8_t r = AllocateRegister(c);
    EmitRegImm(c, OpMov, 4, r, 1);
    EmitJump(c, OpJmp, done);
    PlaceLabel(c, isFalse);
    EmitRegImm(c, OpMov, 4, r, 0);
    PlaceLabel(c, done);
    n.Location = RegLoc(r);
    return;
  }
  // Booleans: both values are 0 or 1; the operator combines their bytes.
  GenOperands(c, n);
  if (!n.Right) return;
  Location& l = n.Location;
  Location& r = n.Right->Location;
  if (l.Kind == LocRegister && !IsReserved(c, l.Base)) {
    ToByteRegister(c, l);
  } else if (r.Kind == LocRegister && !IsReserved(c, r.Base)) {
    SwapLocations(l, r);
    ToByteRegister(c, l);
  } else {
    Location src = l;
    FreeLocation(c, src);
    uint8_t reg = AllocateRegister(c);
    if (src.Kind == LocImmediate)
      EmitRegImm(c, OpMov, 4, reg, src.Value);
    else
      EmitIntegerLoad(c, reg, n.Left->Typ, src);
    l = RegLoc(reg);
  }
  if (r.Kind == LocRegister && (r.Base == RegEsi || r.Base == RegEdi)) {
    ToByteRegister(c, r);
  }
  ApplyRight(c, n, op, 1);
}

void GenShift(Compiler& c, TreeNode& n) {
  uint16_t op = n.NodeKind == NodeShl ? OpShl : OpShr;
  GenOperands(c, n);
  if (!n.Right) return;
  int8_t size = OperandSize(c, n.Typ);
  Location& l = n.Location;
  Location& r = n.Right->Location;
  uint8_t b;
  if (l.Kind == LocRegister && !IsReserved(c, l.Base)) {
    b = l.Base;
  } else {
    FreeLocation(c, l);
    // A 32-bit value may be shifted in esi or edi when the others are taken.
    bool general = false;
    for (uint8_t g : {RegEax, RegEdx, RegEcx, RegEbx}) general = general || IsFree(c, g);
    b = general || size != 4 ? AllocateRegister(c) : AllocateAnyRegister(c);
    if (l.Kind == LocImmediate)
      EmitRegImm(c, OpMov, 4, b, l.Value);
    else if (l.Kind == LocRegister)
      EmitRegReg(c, OpMov, 4, b, 4, l.Base);
    else
      EmitRegMem(c, OpMov, size, b, size, l);
  }
  l = RegLoc(b);
  if (r.Kind == LocImmediate) {
    if (r.Value != 0) EmitRegImm(c, op, size, b, r.Value);
    return;
  }
  const TypeEntry* ct = n.Right->Typ;
  bool fullCount = !ct || (ct->SizeClass != SizeSigned8 && ct->SizeClass != SizeSigned16 &&
                           ct->SizeClass != SizeUnsigned8 && ct->SizeClass != SizeUnsigned16);
  uint8_t d;
  if (r.Kind == LocRegister && (!IsReserved(c, r.Base) || (r.Base == RegEcx && fullCount && b != RegEcx))) {
    // A register parameter in ecx counts as it is: the shift leaves it alone.
    d = r.Base;
  } else {
    FreeLocation(c, r);
    // The count only passes through its register on the way to ecx: esi
    // and edi do as well when the others are taken.
    bool general = false;
    for (uint8_t g : {RegEax, RegEdx, RegEcx, RegEbx}) general = general || IsFree(c, g);
    d = general || b == RegEcx ? AllocateRegister(c) : AllocateAnyRegister(c);
    if (r.Kind == LocRegister)
      EmitRegReg(c, OpMov, 4, d, 4, r.Base);
    else
      EmitIntegerLoad(c, d, n.Right->Typ, r);
  }
  const TypeEntry* rt = ct;
  if (rt && (rt->TypeKind == TypeOrdinal || rt->TypeKind == TypeBoolean) && r.Kind == LocRegister &&
      !IsReserved(c, d)) {
    switch (rt->SizeClass) {
      case SizeSigned8:
      case SizeSigned16:
        EmitRegReg(c, OpMovsx, 4, d, static_cast<int8_t>(GetSize(c, rt)), d);
        break;
      case SizeUnsigned8:
        EmitRegImm(c, OpAnd, 4, d, 255);
        break;
      case SizeUnsigned16:
        EmitRegImm(c, OpAnd, 4, d, 65535);
        break;
      default:
        break;
    }
  }
  if (b == RegEcx) {
    // The value is in the count register: exchange, shift in d.
    EmitRegReg(c, OpXchg, 4, b, 4, d);
    EmitRegReg(c, op, size, d, 1, RegEcx);
    FreeRegister(c, RegEcx);
    l = RegLoc(d);
  } else if (d == RegEcx) {
    EmitRegReg(c, op, size, b, 1, RegEcx);
    FreeRegister(c, d);
  } else if (IsFree(c, RegEcx)) {
    EmitRegReg(c, OpMov, 4, RegEcx, 4, d);
    FreeRegister(c, d);
    EmitRegReg(c, op, size, b, 1, RegEcx);
  } else {
    EmitReg(c, OpPush, 4, RegEcx);
    EmitRegReg(c, OpMov, 4, RegEcx, 4, d);
    FreeRegister(c, d);
    EmitRegReg(c, op, size, b, 1, RegEcx);
    EmitReg(c, OpPop, 4, RegEcx);
  }
}

namespace {

struct CondOps {
  uint16_t FalseSigned, FalseUnsigned, TrueSigned, TrueUnsigned, SetSigned, SetUnsigned;
};

const CondOps& OpsFor(NodeKind kind) {
  static const CondOps table[6] = {
      {OpJge, OpJae, OpJl, OpJb, OpSetl, OpSetb},      // <
      {OpJg, OpJa, OpJle, OpJbe, OpSetle, OpSetbe},    // <=
      {OpJle, OpJbe, OpJg, OpJa, OpSetg, OpSeta},      // >
      {OpJl, OpJb, OpJge, OpJae, OpSetge, OpSetae},    // >=
      {OpJnz, OpJnz, OpJz, OpJz, OpSetz, OpSetz},      // =
      {OpJz, OpJz, OpJnz, OpJnz, OpSetnz, OpSetnz},    // <>
  };
  return table[static_cast<int>(kind) - static_cast<int>(NodeLess)];
}

// Leaves the node's result: a jump or a 0/1 value in a byte register.
void ComparisonResult(Compiler& c, TreeNode& n, bool isSigned, int jumpLabel, bool jumpIfTrue,
                      uint8_t valueReg, std::optional<NodeKind> kind = std::nullopt) {
  const CondOps& ops = OpsFor(kind.value_or(n.NodeKind));
  if (jumpLabel) {
    uint16_t op = jumpIfTrue ? (isSigned ? ops.TrueSigned : ops.TrueUnsigned)
                             : (isSigned ? ops.FalseSigned : ops.FalseUnsigned);
    EmitJump(c, op, jumpLabel);
    if (valueReg) FreeRegister(c, valueReg);
    n.Location = Location();
    return;
  }
  uint8_t r = valueReg;
  if (!r || IsReserved(c, r) || r == RegEsi || r == RegEdi) {
    if (r) FreeRegister(c, r);
    r = AllocateRegister(c);
  }
  EmitReg(c, isSigned ? ops.SetSigned : ops.SetUnsigned, 1, r);
  EmitRegReg(c, OpMovzx, 4, r, 1, r);
  n.Location = RegLoc(r);
}

// The operand of a set operator under the conversions that balancing the
// operands put around it: the operators read each set with the bytes it
// really has, so a set is neither read beyond its storage nor cut short.
TreeNode*& SetOperand(TreeNode*& slot) {
  TreeNode** p = &slot;
  while (IsImplicitCast(*p) && (*p)->Left &&
         KindOf((*p)->Typ) == TypeSet && KindOf((*p)->Left->Typ) == TypeSet)
    p = &(*p)->Left;
  return *p;
}

// Bytes of a set operand's storage: the size of its type, 32 for constants
// and the temporaries of set operators (whose bit maps cover 0..255).
int32_t SetStorage(Compiler& c, const TreeNode& x) {
  if (x.NodeKind == NodeSetConst || x.NodeKind == NodeAdd || x.NodeKind == NodeSub || x.NodeKind == NodeMul)
    return 32;
  int32_t s = GetSize(c, x.Typ);
  return s > 0 && s <= 32 ? s : 32;
}

// Width of the next move over the bytes from..to of a set: 4, for the rest
// 2 and 1.
int8_t Chunk(int32_t from, int32_t to) {
  return static_cast<int8_t>(to - from >= 4 ? 4 : to - from >= 2 ? 2 : 1);
}

// Combines the first bytes of the set at src into dst: or (union), and
// (intersection) or and with the complement (difference).
void CombineSets(Compiler& c, const Location& dst, const Location& src, int32_t bytes, uint16_t op, bool complement) {
  uint8_t r = AllocateRegister(c);
  for (int32_t at = 0; at < bytes;) {
    int8_t w = Chunk(at, bytes);
    Location s2 = src, d2 = dst;
    s2.Disp += at;
    d2.Disp += at;
    EmitRegMem(c, OpMov, w, r, w, s2);
    if (complement) EmitReg(c, OpNot, w, r);
    EmitMemReg(c, op, w, d2, w, r);
    at += w;
  }
  FreeRegister(c, r);
}

// Clears the bytes from..to of a set in memory.
void ClearSetBytes(Compiler& c, const Location& dst, int32_t from, int32_t to) {
  for (int32_t at = from; at < to;) {
    int8_t w = Chunk(at, to);
    Location d2 = dst;
    d2.Disp += at;
    EmitMemImm(c, OpMov, w, d2, 0);
    at += w;
  }
}

// acc |= the bytes from..to of the set at x (bits that must be clear for a
// relation to hold).
void AccumulateBytes(Compiler& c, uint8_t acc, uint8_t t, const Location& x, int32_t from, int32_t to) {
  for (int32_t at = from; at < to;) {
    int8_t w = Chunk(at, to);
    Location x2 = x;
    x2.Disp += at;
    EmitRegMem(c, OpMov, w, t, w, x2);
    EmitRegReg(c, OpOr, w, acc, w, t);
    at += w;
  }
}

void SetComparison(Compiler& c, TreeNode& n, int jumpLabel, bool jumpIfTrue) {
  TreeNode*& left = SetOperand(n.Left);
  GenerateNode(c, left);
  TreeNode*& right = SetOperand(n.Right);
  GenerateNode(c, right);
  if (!left || !right) return;
  Location l = left->Location, r = right->Location;
  int32_t lb = SetStorage(c, *left), rb = SetStorage(c, *right);
  // = and <>: the bytes that differ; <= and >=: the elements of one side
  // missing from the other. Either is none when the relation holds. Bytes
  // that only one side has are clear on the other.
  NodeKind kind = n.NodeKind;
  bool subset = kind == NodeLessEqual || kind == NodeGreaterEqual;
  if (kind == NodeGreaterEqual) {
    std::swap(l, r);
    std::swap(lb, rb);
  }
  int32_t common = std::min(lb, rb);
  uint8_t acc = AllocateRegister(c), t = AllocateRegister(c);
  EmitRegReg(c, OpXor, 4, acc, 4, acc);
  for (int32_t at = 0; at < common;) {
    int8_t w = Chunk(at, common);
    Location l2 = l, r2 = r;
    l2.Disp += at;
    r2.Disp += at;
    if (subset) {
      EmitRegMem(c, OpMov, w, t, w, r2);
      EmitReg(c, OpNot, w, t);
      EmitRegMem(c, OpAnd, w, t, w, l2);
    } else {
      EmitRegMem(c, OpMov, w, t, w, l2);
      EmitRegMem(c, OpXor, w, t, w, r2);
    }
    EmitRegReg(c, OpOr, w, acc, w, t);
    at += w;
  }
  // Elements of the left side beyond the right one's bytes; for = and <>
  // also those of the right side beyond the left one's.
  AccumulateBytes(c, acc, t, l, common, lb);
  if (!subset) AccumulateBytes(c, acc, t, r, common, rb);
  EmitRegReg(c, OpTest, 4, acc, 4, acc);
  FreeRegister(c, t);
  FreeLocation(c, l);
  FreeLocation(c, r);
  NodeKind as = kind == NodeNotEqual ? NodeNotEqual : NodeEqual;
  if (kind != NodeEqual && kind != NodeNotEqual && !subset) ReportError(c, "Invalid set comparison", n.Line);
  FreeRegister(c, acc);
  ComparisonResult(c, n, false, jumpLabel, jumpIfTrue, 0, as);
}

// Clears the dwords of a temporary.
void ClearTemporary(Compiler& c, const Location& t, int32_t bytes) {
  uint8_t z = AllocateRegister(c);
  EmitRegReg(c, OpXor, 4, z, 4, z);
  for (int32_t at = 0; at < bytes; at += 4) {
    Location t2 = t;
    t2.Disp += at;
    EmitMemReg(c, OpMov, 4, t2, 4, z);
  }
  FreeRegister(c, z);
}

}  // namespace

void WidenSet(Compiler& c, TreeNode& n) {
  const TreeNode& src = *n.Left;
  if (KindOf(src.Typ) != TypeSet) return;
  int32_t have = SetStorage(c, src);
  int32_t want = GetSize(c, n.Typ);
  if (have >= want || want > 32 || (n.Location.Kind != LocMemory && n.Location.Kind != LocAbsolute)) return;
  // The set's bytes in a temporary whose bytes above them are clear, so
  // that the value has every byte its new type reads.
  Location t = NewTemporary(c, (want + 3) / 4 * 4);
  ClearTemporary(c, t, want);
  CopyBlock(c, have, t, n.Location);
  n.Location = t;
}

void GenSetOperation(Compiler& c, TreeNode& n) {
  TreeNode*& left = SetOperand(n.Left);
  GenerateNode(c, left);
  if (!left) return;
  int32_t lb = SetStorage(c, *left);
  Location t = NewTemporary(c, 32);
  Location l = left->Location;
  // The bytes above the left set's own are clear.
  if (lb < 32) ClearTemporary(c, t, 32);
  CopyBlock(c, lb, t, l);
  FreeLocation(c, l);
  if (n.Right) {
    TreeNode*& right = SetOperand(n.Right);
    GenerateNode(c, right);
    if (right) {
      Location r = right->Location;
      int32_t rb = SetStorage(c, *right);
      if (n.NodeKind == NodeAdd) {
        CombineSets(c, t, r, rb, OpOr, false);
      } else if (n.NodeKind == NodeMul) {
        CombineSets(c, t, r, std::min(lb, rb), OpAnd, false);
        // The right set has no elements beyond its bytes.
        if (rb < lb) ClearSetBytes(c, t, rb, lb);
      } else {
        CombineSets(c, t, r, std::min(lb, rb), OpAnd, true);
      }
      FreeLocation(c, r);
    }
  }
  n.Location = t;
}

// element IN set: the bit of the element in the set's bit map.
void GenIn(Compiler& c, TreeNode& n, int jumpLabel, bool jumpIfTrue) {
  TreeNode*& right = SetOperand(n.Right);
  GenerateNode(c, right);
  if (!right) return;
  Location set = right->Location;
  int32_t bytes = SetStorage(c, *right);
  GenerateNode(c, n.Left);
  if (!n.Left) return;
  Location& e = n.Left->Location;
  if (e.Kind == LocImmediate) {
    bool inside = e.Value >= 0 && e.Value < bytes * 8;
    if (!inside) {
      FreeLocation(c, set);
      if (jumpLabel) {
        if (!jumpIfTrue) EmitJump(c, OpJmp, jumpLabel);
        n.Location = Location();
      } else {
        n.Location = Location();
        n.Location.Kind = LocImmediate;
        n.Location.Value = 0;
      }
      return;
    }
    Location b = set;
    b.Disp += e.Value >> 3;
    EmitMemImm(c, OpTest, 1, b, 1 << (e.Value & 7));
    FreeLocation(c, set);
    ComparisonResult(c, n, false, jumpLabel, jumpIfTrue, 0, NodeNotEqual);
    return;
  }
  uint8_t r = ToRegister(c, e, n.Left->Typ, true);
  if (IsReserved(c, r)) {
    uint8_t t = AllocateAnyRegister(c);
    EmitRegReg(c, OpMov, 4, t, 4, r);
    r = t;
  }
  // Elements outside the bit map are not in the set.
  if (jumpLabel) {
    int skip = jumpIfTrue ? NewLabel(c) : jumpLabel;
    EmitRegImm(c, OpCmp, 4, r, bytes * 8 - 1);
    EmitJump(c, OpJa, skip);
    EmitMemReg(c, OpBt, 4, set, 4, r);
    EmitJump(c, jumpIfTrue ? OpJc : OpJnc, jumpLabel);
    if (jumpIfTrue) PlaceLabel(c, skip);
    FreeRegister(c, r);
    FreeLocation(c, set);
    n.Location = Location();
    return;
  }
  uint8_t v = AllocateRegister(c);
  int skip = NewLabel(c);
  EmitRegReg(c, OpXor, 4, v, 4, v);
  EmitRegImm(c, OpCmp, 4, r, bytes * 8 - 1);
  EmitJump(c, OpJa, skip);
  EmitMemReg(c, OpBt, 4, set, 4, r);
  EmitReg(c, OpSetc, 1, v);
  PlaceLabel(c, skip);
  FreeRegister(c, r);
  FreeLocation(c, set);
  n.Location = RegLoc(v);
}

namespace {

// Reals: both operands on the FPU stack, compared there, the result in the
// flags as an unsigned comparison's.
void RealComparison(Compiler& c, TreeNode& n, int jumpLabel, bool jumpIfTrue) {
  GenerateNode(c, n.Right);
  if (!n.Right) return;
  Location& r = n.Right->Location;
  if (r.Kind != LocFpuStack) {
    EmitMem(c, OpFld, static_cast<int8_t>(GetSize(c, n.Right->Typ)), r);
    FreeLocation(c, r);
  }
  GenerateNode(c, n.Left);
  if (!n.Left) return;
  Location& l = n.Left->Location;
  if (l.Kind != LocFpuStack) {
    EmitMem(c, OpFld, static_cast<int8_t>(GetSize(c, n.Left->Typ)), l);
    FreeLocation(c, l);
  }
  EmitOp(c, OpFcompp);
  bool eaxBusy = !IsFree(c, RegEax);
  if (eaxBusy) EmitReg(c, OpPush, 4, RegEax);
  EmitReg(c, OpFstsw, 2, RegEax);
  EmitOp(c, OpSahf);
  if (eaxBusy) EmitReg(c, OpPop, 4, RegEax);
  ComparisonResult(c, n, false, jumpLabel, jumpIfTrue, 0);
}

// A string compared with a character (rightChar: the right operand is the
// character): the string's length byte and first character against the
// image of a one-character string.
void CharStringComparison(Compiler& c, TreeNode& n, bool rightChar) {
  Location& l = n.Left->Location;
  Location& r = n.Right->Location;
  Location& ch = rightChar ? r : l;
  Location& str = rightChar ? l : r;
  if (ch.Kind == LocRegister || ch.Kind == LocFpuStack)
    ReportError(c, "invalid string comparison", n.Line);
  uint8_t t = 0;
  if (ch.Kind == LocImmediate) {
    int32_t image = (ch.Value & 255) * 256 + 1;
    if (rightChar) {
      EmitMemImm(c, OpCmp, 2, str, image);
    } else {
      t = AllocateRegister(c);
      EmitRegImm(c, OpMov, 4, t, image);
      EmitRegMem(c, OpCmp, 2, t, 2, str);
    }
  } else {
    t = AllocateRegister(c);
    EmitRegMem(c, OpMov, 1, t, 1, ch);
    EmitRegImm(c, OpShl, 4, t, 8);
    EmitRegImm(c, OpMov, 1, t, 1);
    if (rightChar)
      EmitMemReg(c, OpCmp, 2, str, 2, t);
    else
      EmitRegMem(c, OpCmp, 2, t, 2, str);
  }
  FreeLocation(c, l);
  FreeLocation(c, r);
  if (t) FreeRegister(c, t);
}

// Strings, or a string and a character.
void StringComparison(Compiler& c, TreeNode& n, int jumpLabel, bool jumpIfTrue) {
  GenerateNode(c, n.Left);
  if (!n.Left) return;
  SpillIfNeeded(c, *n.Left, n.Right);
  GenerateNode(c, n.Right);
  if (!n.Right) return;
  Location& l = n.Left->Location;
  Location& r = n.Right->Location;
  bool rightChar = !IsString(n.Right->Typ);
  bool leftChar = !IsString(n.Left->Typ);
  if (rightChar || leftChar) {
    CharStringComparison(c, n, rightChar);
  } else {
    StrCmp(c, l, r);
    FreeLocation(c, l);
    FreeLocation(c, r);
  }
  ComparisonResult(c, n, false, jumpLabel, jumpIfTrue, 0);
}

// Ordinals and pointers: cmp of a register with the other operand.
void IntegerComparison(Compiler& c, TreeNode& n, int jumpLabel, bool jumpIfTrue) {
  bool isSigned = n.IsSignedCompare();
  GenerateNode(c, n.Left);
  if (!n.Left) return;
  SpillIfNeeded(c, *n.Left, n.Right);
  Location l = n.Left->Location;
  {
    OperandHold hold(c, l, n.Left->Typ);
    GenerateNode(c, n.Right);
  }
  if (!n.Right) return;
  Location& r = n.Right->Location;
  uint8_t reg = 0;
  if (l.Kind != LocRegister) {
    FreeLocation(c, l);
    if (jumpLabel && r.Kind == LocImmediate && l.Kind != LocPort && l.Kind != LocImmediate) {
      EmitMemImm(c, OpCmp, OperandSize(c, n.Left->Typ), l, r.Value);
      ComparisonResult(c, n, isSigned, jumpLabel, jumpIfTrue, 0);
      return;
    }
    reg = jumpLabel ? AllocateAnyRegister(c) : AllocateRegister(c);
    if (l.Kind == LocImmediate)
      EmitRegImm(c, OpMov, 4, reg, l.Value);
    else
      EmitIntegerLoad(c, reg, n.Left->Typ, l);
  } else {
    reg = l.Base;
  }
  switch (r.Kind) {
    case LocRegister:
      EmitRegReg(c, OpCmp, 4, reg, 4, r.Base);
      break;
    case LocImmediate:
      if (r.Value == 0)
        EmitRegReg(c, OpTest, 4, reg, 4, reg);
      else
        EmitRegImm(c, OpCmp, 4, reg, r.Value);
      break;
    case LocPort: {
      uint8_t t = AllocateRegister(c);
      LoadFromPort(c, t, n.Right->Typ, r);
      EmitRegReg(c, OpCmp, 4, reg, 4, t);
      FreeRegister(c, t);
      break;
    }
    default: {
      int8_t rs = OperandSize(c, n.Right->Typ);
      if (rs == 4 || reg == RegEsi || reg == RegEdi) {
        if (rs == 4) {
          EmitRegMem(c, OpCmp, 4, reg, 4, r);
        } else {
          uint8_t t = AllocateAnyRegister(c);
          EmitIntegerLoad(c, t, n.Right->Typ, r);
          EmitRegReg(c, OpCmp, 4, reg, 4, t);
          FreeRegister(c, t);
        }
      } else {
        EmitRegMem(c, OpCmp, rs, reg, rs, r);
      }
      break;
    }
  }
  FreeLocation(c, r);
  if (IsReserved(c, reg)) reg = 0;
  ComparisonResult(c, n, isSigned, jumpLabel, jumpIfTrue, reg);
}

}  // namespace

void GenComparison(Compiler& c, TreeNode& n, int jumpLabel, bool jumpIfTrue) {
  if (!n.Left || !n.Right) return;
  // A string compared with a character: the comparison handles both as they
  // are, without the conversion that balancing the operands put in between.
  for (TreeNode** side : {&n.Left, &n.Right}) {
    TreeNode* x = *side;
    if (IsImplicitCast(x) && x->Left && IsString(x->Left->Typ) != IsString(x->Typ) &&
        (IsString(x->Left->Typ) || IsString(x->Typ)) && CharArrayLength(x->Left->Typ) < 0) {
      *side = x->Left;
      x->Left = nullptr;
      FreeTree(x);
    }
  }
  if (KindOf(n.Left->Typ) == TypeSet || KindOf(n.Right->Typ) == TypeSet) {
    SetComparison(c, n, jumpLabel, jumpIfTrue);
    return;
  }
  if (IsReal(n.Left->Typ) || IsReal(n.Right->Typ))
    RealComparison(c, n, jumpLabel, jumpIfTrue);
  else if (IsString(n.Left->Typ) || IsString(n.Right->Typ))
    StringComparison(c, n, jumpLabel, jumpIfTrue);
  else
    IntegerComparison(c, n, jumpLabel, jumpIfTrue);
}

void GenJump(Compiler& c, TreeNode*& slot, int label, bool jumpIfTrue) {
  TreeNode* n = slot;
  if (!n) return;
  bool boolean = KindOf(n->Typ) == TypeBoolean || n->Typ == nullptr;
  switch (n->NodeKind) {
    case NodeLess: case NodeLessEqual: case NodeGreater:
    case NodeGreaterEqual: case NodeEqual: case NodeNotEqual:
      GenComparison(c, *n, label, jumpIfTrue);
      return;
    case NodeIn:
      GenIn(c, *n, label, jumpIfTrue);
      return;
    case NodeAnd:
      if (!boolean || n->IsCompleteBoolean()) break;  // {$B+}: both operands, then the test
      if (!jumpIfTrue) {
        GenJump(c, n->Left, label, false);
        GenJump(c, n->Right, label, false);
      } else {
        int skip = NewLabel(c);
        GenJump(c, n->Left, skip, false);
        GenJump(c, n->Right, label, true);
        PlaceLabel(c, skip);
      }
      return;
    case NodeOr:
      if (!boolean || n->IsCompleteBoolean()) break;
      if (jumpIfTrue) {
        GenJump(c, n->Left, label, true);
        GenJump(c, n->Right, label, true);
      } else {
        int skip = NewLabel(c);
        GenJump(c, n->Left, skip, true);
        GenJump(c, n->Right, label, false);
        PlaceLabel(c, skip);
      }
      return;
    case NodeNot:
      if (KindOf(n->Typ) != TypeBoolean) break;
      GenJump(c, n->Left, label, !jumpIfTrue);
      return;
    case NodeIntConst:
      if ((n->Value.Int != 0) == jumpIfTrue) EmitJump(c, OpJmp, label);
      return;
    case NodeCall:
      if (JumpOnOdd(c, *n, label, jumpIfTrue)) return;
      break;
    default:
      break;
  }
  GenerateNode(c, slot);
  n = slot;
  if (!n) return;
  Location& l = n->Location;
  uint16_t op = jumpIfTrue ? OpJnz : OpJz;
  switch (l.Kind) {
    case LocRegister: {
      int8_t ts = l.Base <= RegEbx ? OperandSize(c, n->Typ) : 4;
      EmitRegReg(c, OpTest, ts, l.Base, ts, l.Base);
      EmitJump(c, op, label);
      break;
    }
    case LocImmediate:
      if ((l.Value != 0) == jumpIfTrue) EmitJump(c, OpJmp, label);
      break;
    case LocMemory:
    case LocAbsolute:
      EmitMemImm(c, OpCmp, OperandSize(c, n->Typ), l, 0);
      EmitJump(c, op, label);
      break;
    case LocPort: {
      uint8_t t = AllocateRegister(c);
      LoadFromPort(c, t, n->Typ, l);
      EmitRegReg(c, OpTest, 4, t, 4, t);
      EmitJump(c, op, label);
      FreeRegister(c, t);
      break;
    }
    default:
      break;
  }
  FreeLocation(c, l);
}

namespace {

// Whether every value of type t is a possible set element (0..255).
bool HoldsSetElements(const TypeEntry* t) {
  int32_t low, high;
  return OrdinalBounds(t, low, high) && low >= 0 && high <= 255 && low <= high;
}

// The bound r of a range lo..hi of a set constructor (limit 0 for lo, 255
// for hi) brought into 0..255 where its type allows other values; under
// {$R+} a bound outside is an error.
void LimitSetElement(Compiler& c, const TreeNode& range, uint8_t r, const TypeEntry* type, int32_t limit) {
  if (HoldsSetElements(type)) return;
  if (range.Checks & CheckRange) {
    EmitRegImm(c, OpCmp, 4, r, 255);
    JumpToError(c, OpJa, true);
    return;
  }
  int inside = NewLabel(c);
  EmitRegImm(c, OpCmp, 4, r, limit);
  EmitJump(c, limit == 0 ? OpJge : OpJle, inside);
  EmitRegImm(c, OpMov, 4, r, limit);
  PlaceLabel(c, inside);
}

}  // namespace

void GenSetConstructor(Compiler& c, TreeNode& n) {
  RefuseBadSetElement(c, n);
  int label = NewLabel(c);
  std::string name = LabelText(label);
  for (int i = 0; i < 32; ++i) {
    auto e = NewConstEntry();
    e->ConstKind = PoolInt32;
    e->Size = 1;
    e->Value.Int = n.Value.Set ? (*n.Value.Set)[i] : 0;
    e->Label = name;
    AddConstant(c, std::move(e), true);
  }
  n.Location = NamedMem(name);
  if (!n.Left) return;
  // Elements that are not constants are added at run time to a copy.
  Location set = NewTemporary(c, 32);
  CopyBlock(c, 32, set, n.Location);
  // The elements hang on argument links (or form a single element).
  for (TreeNode* link = n.Left; link;) {
    TreeNode* e = link->NodeKind == NodeArg ? link->Left : link;
    TreeNode* next = link->NodeKind == NodeArg ? link->Right : nullptr;
    link = next;
    if (!e) continue;
    if (e->NodeKind == NodeRange || e->NodeKind == NodeOtherRange) {
      GenerateNode(c, e->Left);
      if (!e->Left) continue;
      uint8_t lo = ToRegister(c, e->Left->Location, e->Left->Typ, true);
      if (IsReserved(c, lo)) {
        uint8_t t = AllocateAnyRegister(c);
        EmitRegReg(c, OpMov, 4, t, 4, lo);
        lo = t;
      }
      GenerateNode(c, e->Right);
      if (!e->Right) continue;
      uint8_t hi = ToRegister(c, e->Right->Location, e->Right->Typ, true);
      if (IsReserved(c, hi) && !HoldsSetElements(e->Right->Typ)) {
        uint8_t t = AllocateAnyRegister(c);
        EmitRegReg(c, OpMov, 4, t, 4, hi);
        hi = t;
      }
      LimitSetElement(c, *e, lo, e->Left->Typ, 0);
      LimitSetElement(c, *e, hi, e->Right->Typ, 255);
      int top = NewLabel(c), done = NewLabel(c);
      PlaceLabel(c, top);
      EmitRegReg(c, OpCmp, 4, lo, 4, hi);
      EmitJump(c, OpJg, done);
      EmitMemReg(c, OpBts, 4, set, 4, lo);
      EmitReg(c, OpInc, 4, lo);
      EmitJump(c, OpJmp, top);
      PlaceLabel(c, done);
      FreeRegister(c, lo);
      FreeRegister(c, hi);
    } else {
      TreeNode* slot = e;
      GenerateNode(c, slot);
      uint8_t r = ToRegister(c, e->Location, e->Typ, true);
      int skip = -1;
      if (!HoldsSetElements(e->Typ)) {
        // A value outside 0..255 is no element; under {$R+} it is an error.
        EmitRegImm(c, OpCmp, 4, r, 255);
        if (e->Checks & CheckRange) {
          JumpToError(c, OpJa, true);
        } else {
          skip = NewLabel(c);
          EmitJump(c, OpJa, skip);
        }
      }
      EmitMemReg(c, OpBts, 4, set, 4, r);
      if (skip >= 0) PlaceLabel(c, skip);
      FreeRegister(c, r);
    }
  }
  n.Location = set;
}

bool ContainsCall(const TreeNode* n) {
  if (!n) return false;
  switch (n->NodeKind) {
    case NodeCall:
      // Odd, Abs and Sqr of the system unit are no calls.
      if (InlineSystemFunction(n->Sym) && !n->Right && !n->Value.Symbol) return ContainsCall(n->Left);
      return true;
    case NodeAdd:
      if (IsString(n->Typ)) return true;
      break;
    case NodeLess: case NodeLessEqual: case NodeGreater:
    case NodeGreaterEqual: case NodeEqual: case NodeNotEqual:
      if ((n->Left && IsString(n->Left->Typ)) || (n->Right && IsString(n->Right->Typ))) return true;
      break;
    case NodeStringConst: case NodeCharConst: case NodeIntConst:
    case NodeRealConst: case NodeVariable: case NodeSetConst:
      return false;
    default:
      break;
  }
  return ContainsCall(n->Left) || ContainsCall(n->Right);
}

}  // namespace cg
