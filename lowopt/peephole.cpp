// The optimizer driver, the three peephole passes and MergeLabels.
#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "context/compiler.h"
#include "context/diag.h"
#include "lowopt/analysis.h"
#include "lowopt/fpu.h"
#include "lowopt/loops.h"
#include "lowopt/lowopt.h"

namespace {

constexpr int kTargetK6 = 7;
// A scan normally reaches its fixed point in one or two rounds because the
// scan steps back after deleting its anchor; the bound keeps contrived lists
// linear as well.
constexpr int kMaxScans = 8;

enum class Outcome { None, Rewritten, AnchorDeleted };

// Runs rule on every unlocked instruction, scan after scan, until a whole scan
// changes nothing. After a rewrite that keeps the anchor the same anchor is
// tried again when stay is set (so it can absorb several neighbours), else the
// scan moves on. When the anchor itself is deleted the scan resumes 'back'
// records before it, the first anchor whose window can have changed.
template <class Rule>
void RunScans(InstructionList& list, int back, bool stay, Rule rule) {
  for (int scan = 0; scan < kMaxScans; ++scan) {
    bool changed = false;
    Instruction* p = list.First();
    while (p) {
      if (!IsFree(p)) {
        p = p->Next;
        continue;
      }
      Instruction* resume = p;
      for (int i = 0; i < back && resume->Prev; ++i) resume = resume->Prev;
      if (resume == p) resume = p->Next;  // nothing before p: go on after it
      Instruction* next = p->Next;
      switch (rule(p)) {
        case Outcome::None: p = p->Next; break;
        case Outcome::Rewritten:
          changed = true;
          if (!stay) p = p->Next;
          break;
        case Outcome::AnchorDeleted:
          changed = true;
          p = back > 0 ? resume : next;
          break;
      }
    }
    if (!changed) break;
  }
}

// A register operand like o (kind, register and size).
Operand SameRegister(const Operand& o) { return RegOperand(o.Size, o.Reg); }

bool SameRegisterOperand(const Operand& a, const Operand& b) {
  return IsReg(a) && IsReg(b) && a.Reg == b.Reg && RegisterWidth(a) == RegisterWidth(b);
}

// Width of the memory access of a mov between a register and memory.
int AccessWidth(const Operand& mem, const Operand& reg) {
  return mem.Size > 0 ? mem.Size : RegisterWidth(reg);
}

// A 32-bit value cut to a register width, sign-extended again.
int32_t CutToWidth(int64_t v, int width) {
  if (width == 1) return static_cast<int8_t>(v);
  if (width == 2) return static_cast<int16_t>(v);
  return static_cast<int32_t>(static_cast<uint32_t>(v));
}

bool IsMoveOp(uint16_t op) { return op == OpMov || op == OpMovsx || op == OpMovzx; }

bool RegisterUsedBy(const MemRef& m, uint8_t reg) {
  return (RegisterBit(m.Base) | RegisterBit(m.Index)) & RegisterBit(reg);
}

// ---- SimplifySingles -----------------------------------------------------------

Outcome SimplifyOne(Compiler& c, InstructionList& list, Instruction* p, const LabelIndex& labels) {
  Operand& a = p->Operand1;
  Operand& b = p->Operand2;
  const bool twoOperands = p->Operand3.Kind == OperandNone;
  switch (p->Opcode) {
    case OpAdd: case OpSub: case OpShl: case OpShr:
      if (!IsImm0(b) || !twoOperands) return Outcome::None;
      // add and sub of 0 still set the flags; a shift by 0 does not.
      if ((p->Opcode == OpAdd || p->Opcode == OpSub) && FlagsLive(p->Next, FlagsArith, &labels))
        return Outcome::None;
      list.Delete(p);
      return Outcome::AnchorDeleted;
    case OpAnd: case OpImul:
      if (!IsReg(a) || !IsGeneralRegister(a.Reg) || !IsImm0(b) || !twoOperands) return Outcome::None;
      p->Opcode = OpXor;
      b = SameRegister(a);
      return Outcome::Rewritten;
    case OpMov:
      // xor also sets the flags, which mov leaves alone.
      if (!IsReg(a) || !IsGeneralRegister(a.Reg) || !IsImm0(b)) return Outcome::None;
      if (c.Switches.TargetProcessor == kTargetK6 || FlagsLive(p->Next, FlagsArith, &labels))
        return Outcome::None;
      p->Opcode = OpXor;
      b = SameRegister(a);
      return Outcome::Rewritten;
    case OpCmp:
      if (!IsReg(a) || !IsImm0(b)) return Outcome::None;
      p->Opcode = OpTest;
      b = SameRegister(a);
      return Outcome::Rewritten;
    case OpLea: {
      if (!IsReg(a) || !IsMem(b)) return Outcome::None;
      const MemRef& m = b.Mem;
      if (m.Kind == MemKindPort || m.Kind == MemKindFsRelative) return Outcome::None;
      if (m.Disp != 0 || m.Scale > 1 || !m.Name.empty() || (m.Base != 0) == (m.Index != 0))
        return Outcome::None;
      const uint8_t reg = m.Base != 0 ? m.Base : m.Index;
      b = RegOperand(b.Size, reg);
      p->Opcode = OpMov;
      return Outcome::Rewritten;
    }
    default: return Outcome::None;
  }
}

// ---- CoalesceCopies ------------------------------------------------------------

// d; ...; mov r2, r1  ->  d and what follows with r2 in place of r1, when r1
// is dead behind the copy, d sets all of r1 without reading it, the records
// from d on never touch r2 and name r1 only as a 32-bit operand or in an
// address (no implicit use): the value is computed in r2 at once. Within
// straight code of at most kCoalesceWindow records. True when the copy has
// been deleted.
constexpr int kCoalesceWindow = 8;

bool SetsWholeRegister(const Instruction& p, uint8_t reg) {
  if (!IsReg(p.Operand1) || p.Operand1.Reg != reg || RegisterWidth(p.Operand1) != 4) return false;
  switch (p.Opcode) {
    case OpMov: case OpMovzx: case OpMovsx: case OpLea:
      return !(ActualReads(p) & RegisterBit(reg));
    default: return false;
  }
}

bool CoalesceCopy(InstructionList& list, Instruction* q, const LabelIndex& labels) {
  if (q->Opcode != OpMov || !IsReg(q->Operand1) || !IsReg(q->Operand2) || RegisterWidth(q->Operand1) != 4 ||
      RegisterWidth(q->Operand2) != 4)
    return false;
  const uint8_t from = q->Operand2.Reg, to = q->Operand1.Reg;
  if (from == to || !IsAllocatableRegister(from) || !IsAllocatableRegister(to)) return false;
  const RegisterSet fromBit = RegisterBit(from), toBit = RegisterBit(to);
  std::vector<Instruction*> span;
  Instruction* d = nullptr;
  for (Instruction* p = q->Prev; p && !d; p = p->Prev) {
    if (IsCommentLine(p)) continue;
    if (!IsFree(p) || static_cast<int>(span.size()) == kCoalesceWindow) return false;
    const OpcodeInfoEntry* info = InfoOf(*p);
    if (!info || info->Category == CatTransfer || info->Category == CatFixed || info->Category == CatRepeat)
      return false;
    if (RecordRegisters(*p) & toBit) return false;
    span.push_back(p);
    if (SetsWholeRegister(*p, from)) d = p;
  }
  // A return hands eax and edx (a function's result) to the caller.
  if (!d || RegisterLive(q->Next, fromBit, (fromBit & (SetEax | SetEdx)) != 0, &labels)) return false;
  std::vector<Instruction> saved;
  for (Instruction* p : span) saved.push_back(*p);
  bool possible = true;
  for (Instruction* p : span) {
    for (int i = 0; i < 3; ++i) {
      Operand& o = p->Op(i);
      if (IsReg(o) && RegisterBit(o.Reg) == fromBit) {
        if (o.Reg != from || RegisterWidth(o) != 4) possible = false;  // al, ax: no such part of esi
        o.Reg = to;
      } else if (IsMem(o)) {
        if (o.Mem.Base == from) o.Mem.Base = to;
        if (o.Mem.Index == from) o.Mem.Index = to;
      }
    }
    // What still names r1 uses it implicitly (cdq, mul, a shift by cl).
    if (RecordRegisters(*p) & fromBit) possible = false;
  }
  if (!possible) {
    for (size_t k = 0; k < span.size(); ++k) *span[k] = saved[k];
    return false;
  }
  list.Delete(q);
  return true;
}

// ---- CombinePairs --------------------------------------------------------------

uint16_t FpuMemoryForm(uint16_t popping) {
  switch (popping) {
    case OpFaddp: return OpFadd;
    case OpFsubp: return OpFsub;
    case OpFmulp: return OpFmul;
    case OpFdivp: return OpFdiv;
    case OpFsubrp: return OpFsubr;
    case OpFdivrp: return OpFdivr;
    default: return 0;
  }
}

// mov r1, r2; q  ->  q reading r2 instead of r1, when q then no longer reads
// r1 and nothing needs the copy afterwards. q's operands that it writes keep
// their register. True when p has been deleted.
bool PropagateCopy(InstructionList& list, Instruction* p, Instruction* q, const LabelIndex& labels) {
  const Operand& from = p->Operand2;
  const Operand& to = p->Operand1;
  if (!IsReg(to) || !IsReg(from) || RegisterWidth(to) != 4 || RegisterWidth(from) != 4 ||
      !IsGeneralRegister(to.Reg) || !IsGeneralRegister(from.Reg) || to.Reg == from.Reg)
    return false;
  const RegisterSet copy = RegisterBit(to.Reg);
  const OpcodeInfoEntry* info = InfoOf(*q);
  if (!info || !(ActualReads(*q) & copy)) return false;
  // mov r2, r1 is the swap pattern's.
  if (q->Opcode == OpMov && IsReg(q->Operand1) && RegisterBit(q->Operand1.Reg) == RegisterBit(from.Reg))
    return false;
  const Operand saved[3] = {q->Operand1, q->Operand2, q->Operand3};
  bool possible = true;
  for (int i = 0; i < 3; ++i) {
    Operand& o = q->Op(i);
    if (IsReg(o) && o.Reg == to.Reg && RegisterWidth(o) == 4 && !(info->Writes & (SetOperand1 << i))) {
      o.Reg = from.Reg;
    } else if (IsMem(o)) {
      if (o.Mem.Base == to.Reg) o.Mem.Base = from.Reg;
      if (o.Mem.Index == to.Reg) {
        if (from.Reg == RegEsp) possible = false;  // esp is never an index
        o.Mem.Index = from.Reg;
      }
    }
  }
  if (possible && !(ActualReads(*q) & copy) && !RegisterLive(q, copy, false, &labels)) {
    list.Delete(p);
    return true;
  }
  q->Operand1 = saved[0];
  q->Operand2 = saved[1];
  q->Operand3 = saved[2];
  return false;
}

Outcome CombinePair(InstructionList& list, Instruction* p, const LabelIndex& labels) {
  Instruction* q = p->Next;
  if (!q || q->Locked) return Outcome::None;

  // jmp L; L:  -- the jump goes to the next line.
  if (p->Opcode == OpJmp && IsText(p->Operand1) && q->Kind == InstrLabel) {
    if (q->Text != p->Operand1.Text) return Outcome::None;
    list.Delete(p);
    return Outcome::AnchorDeleted;
  }
  if (q->Kind != InstrOp) return Outcome::None;

  // fld [m]; fop [m]  ->  fld [m]; fop st0, st0  (fld [m]: fld st0), the same
  // after fst qword [m] when st(0) is a Double: st(0) holds what [m] holds.
  if ((p->Opcode == OpFld || p->Opcode == OpFst) && p->OperandCount() == 1 && q->OperandCount() == 1 &&
      IsMemAccess(p->Operand1) && IsMemAccess(q->Operand1) && p->Operand1.Size == q->Operand1.Size &&
      (p->Operand1.Size == 8 || (p->Operand1.Size == 4 && p->Opcode == OpFld)) &&
      SameMemory(p->Operand1.Mem, q->Operand1.Mem)) {
    const uint16_t op = q->Opcode;
    const bool arithmetic = op == OpFadd || op == OpFsub || op == OpFsubr || op == OpFmul ||
                            op == OpFdiv || op == OpFdivr;
    if (!arithmetic && op != OpFld) return Outcome::None;
    if (p->Opcode == OpFst && !FpuRegisterIsDouble(p, 0)) return Outcome::None;
    q->Operand1 = FpuOperand(0);
    if (arithmetic) q->Operand2 = FpuOperand(0);
    return Outcome::Rewritten;
  }

  // fld [m]; fop-p  ->  fop [m]
  // fld st(i); fop-p  ->  fop st0, st(i)
  const bool fromRegister = p->Operand1.Kind == OperandFpu && p->Operand1.Number < 8;
  if (p->Opcode == OpFld && ((IsMem(p->Operand1) && p->Operand1.Size != 10) || fromRegister) &&
      p->Operand2.Kind == OperandNone) {
    const uint16_t form = FpuMemoryForm(q->Opcode);
    const bool plain = q->Operand1.Kind == OperandNone;
    const bool stackPair = q->Operand1.Kind == OperandFpu && q->Operand1.Number == 1 &&
                           q->Operand2.Kind == OperandFpu && q->Operand2.Number == 0 &&
                           q->Operand3.Kind == OperandNone;
    if (form == 0 || !(plain || stackPair)) return Outcome::None;
    p->Opcode = form;
    if (fromRegister) {
      p->Operand2 = p->Operand1;
      p->Operand1 = FpuOperand(0);
    }
    list.Delete(q);
    return Outcome::Rewritten;
  }

  // fstp qword [m]; fld qword [m]  ->  fst qword [m]  when st(0) is a Double,
  //   which the store leaves unchanged;
  // fstp tword [m]; fld tword [m]  ->  fld st0; fstp tword [m]  (always exact).
  if (p->Opcode == OpFstp && q->Opcode == OpFld && p->OperandCount() == 1 && q->OperandCount() == 1 &&
      IsMemAccess(p->Operand1) && IsMemAccess(q->Operand1) && p->Operand1.Size == q->Operand1.Size &&
      SameMemory(p->Operand1.Mem, q->Operand1.Mem)) {
    if (p->Operand1.Size == 8 && FpuRegisterIsDouble(p, 0)) {
      p->Opcode = OpFst;
      list.Delete(q);
      return Outcome::Rewritten;
    }
    if (p->Operand1.Size == 10) {
      q->Opcode = OpFstp;
      q->Operand1 = p->Operand1;
      p->Opcode = OpFld;
      p->Operand1 = FpuOperand(0);
      return Outcome::Rewritten;
    }
    return Outcome::None;
  }

  if (IsMoveOp(p->Opcode)) {
    const Operand& p1 = p->Operand1;
    const Operand& p2 = p->Operand2;
    if (p->Opcode == OpMov && PropagateCopy(list, p, q, labels)) return Outcome::AnchorDeleted;
    if (IsMoveOp(q->Opcode)) {
      const Operand& q1 = q->Operand1;
      const Operand& q2 = q->Operand2;
      // mov a, b; mov b, a  -- the second copies nothing new.
      if (p->Opcode == OpMov && q->Opcode == OpMov && IsReg(p1) && IsReg(p2) && IsReg(q1) &&
          IsReg(q2) && SameRegisterOperand(p1, q2) && SameRegisterOperand(p2, q1) &&
          IsGeneralRegister(p1.Reg) && IsGeneralRegister(p2.Reg)) {
        list.Delete(q);
        return Outcome::Rewritten;
      }
      // mov [m], r; mov r2, [m]  ->  mov [m], r; mov r2, r  (nothing when r2 is r)
      if (p->Opcode == OpMov && q->Opcode == OpMov && IsMemAccess(p1) && IsReg(p2) && IsReg(q1) &&
          IsMemAccess(q2) && SameMemory(p1.Mem, q2.Mem) && IsGeneralRegister(p2.Reg) &&
          IsGeneralRegister(q1.Reg) && RegisterWidth(p2) == RegisterWidth(q1) &&
          AccessWidth(p1, p2) == RegisterWidth(p2) && AccessWidth(q2, q1) == RegisterWidth(q1)) {
        if (SameRegisterOperand(p2, q1)) {
          list.Delete(q);
          return Outcome::Rewritten;
        }
        q->Operand2 = SameRegister(p2);
        return Outcome::Rewritten;
      }
      // Two stores to the same memory: the first one is overwritten. Stores
      // with different segment overrides may name different memory and are
      // left alone.
      if (p->Opcode == OpMov && q->Opcode == OpMov && IsMemAccess(p1) && IsReg(p2) &&
          IsMemAccess(q1) && IsReg(q2) && SameMemory(p1.Mem, q1.Mem) &&
          AccessWidth(p1, p2) == AccessWidth(q1, q2)) {
        list.Delete(p);
        return Outcome::AnchorDeleted;
      }
      // Two loads of the same memory, the address not changed by the first.
      if (p->Opcode == q->Opcode && IsReg(p1) && IsMemAccess(p2) && IsReg(q1) && IsMemAccess(q2) &&
          SameMemory(p2.Mem, q2.Mem) && p2.Size == q2.Size && !RegisterUsedBy(p2.Mem, p1.Reg) &&
          IsGeneralRegister(p1.Reg) && IsGeneralRegister(q1.Reg)) {
        if (SameRegisterOperand(p1, q1)) {
          list.Delete(q);
          return Outcome::Rewritten;
        }
        if (RegisterWidth(p1) != RegisterWidth(q1)) return Outcome::None;
        q->Opcode = OpMov;
        q->Operand2 = SameRegister(p1);
        return Outcome::Rewritten;
      }
      return Outcome::None;
    }
    // mov [m], r; cmp [m], imm  ->  cmp r, imm
    if (q->Opcode == OpCmp && p->Opcode == OpMov && IsMemAccess(p1) && IsReg(p2) &&
        IsMemAccess(q->Operand1) && IsImm(q->Operand2) && SameMemory(p1.Mem, q->Operand1.Mem)) {
      const int width = AccessWidth(p1, p2);
      if (RegisterWidth(p2) != width || (q->Operand1.Size != 0 && q->Operand1.Size != width))
        return Outcome::None;
      const int8_t size = q->Operand1.Size != 0 ? q->Operand1.Size : p2.Size;
      q->Operand1 = RegOperand(size, p2.Reg);
      return Outcome::Rewritten;
    }
    // mov x, c; inc x  ->  mov x, c + 1  (dec: c - 1), unless the flags of inc are read
    if (p->Opcode == OpMov && (q->Opcode == OpInc || q->Opcode == OpDec) && IsImm(p->Operand2) &&
        p->Operand3.Kind == OperandNone && q->Operand2.Kind == OperandNone) {
      const Operand& x = p->Operand1;
      const Operand& y = q->Operand1;
      int width = 0;
      if (IsReg(x) && IsGeneralRegister(x.Reg) && SameRegisterOperand(x, y))
        width = RegisterWidth(x);
      else if (IsMemAccess(x) && IsMemAccess(y) && SameMemory(x.Mem, y.Mem) && x.Size > 0 && x.Size == y.Size)
        width = x.Size;
      if (width == 0 || FlagsLive(q->Next, FlagsArith & ~FlagCF, &labels)) return Outcome::None;
      const int64_t v = int64_t{p->Operand2.Imm} + (q->Opcode == OpInc ? 1 : -1);
      p->Operand2.Imm = CutToWidth(v, width);
      list.Delete(q);
      return Outcome::Rewritten;
    }
    return Outcome::None;
  }

  // op r, [m]; mov [m], r  ->  op [m], r  (op commutative, r dead afterwards)
  if ((p->Opcode == OpAdd || p->Opcode == OpAnd || p->Opcode == OpOr || p->Opcode == OpXor) &&
      q->Opcode == OpMov && IsReg(p->Operand1) && IsMemAccess(p->Operand2) &&
      p->Operand3.Kind == OperandNone && IsMemAccess(q->Operand1) &&
      SameRegisterOperand(p->Operand1, q->Operand2) && SameMemory(p->Operand2.Mem, q->Operand1.Mem) &&
      IsGeneralRegister(p->Operand1.Reg) && !RegisterUsedBy(p->Operand2.Mem, p->Operand1.Reg)) {
    const int width = RegisterWidth(p->Operand1);
    if (AccessWidth(p->Operand2, p->Operand1) != width || AccessWidth(q->Operand1, q->Operand2) != width)
      return Outcome::None;
    if (RegisterLive(q->Next, RegisterBit(p->Operand1.Reg), false, &labels)) return Outcome::None;
    std::swap(p->Operand1, p->Operand2);
    list.Delete(q);
    return Outcome::Rewritten;
  }

  // shl r, k; add r, c  ->  lea r, [r * 2^k + c]  (lea leaves the flags alone)
  if (p->Opcode == OpShl && IsReg(p->Operand1) && IsImm(p->Operand2) &&
      (q->Opcode == OpAdd || q->Opcode == OpSub) && SameRegisterOperand(p->Operand1, q->Operand1) &&
      IsImm(q->Operand2) && q->Operand3.Kind == OperandNone) {
    const int k = p->Operand2.Imm & 0xFF;
    const uint8_t r = p->Operand1.Reg;
    if (k < 1 || k > 3 || RegisterWidth(p->Operand1) != 4 || r < RegEax || r > RegEbp || r == RegEsp)
      return Outcome::None;
    if (FlagsLive(q->Next, FlagsArith, &labels)) return Outcome::None;
    MemRef m;
    m.Kind = MemKindMemory;
    m.Index = r;
    m.Scale = static_cast<uint8_t>(1 << k);
    const uint32_t c = static_cast<uint32_t>(q->Operand2.Imm);
    m.Disp = static_cast<int32_t>(q->Opcode == OpAdd ? c : 0u - c);
    p->Opcode = OpLea;
    p->Operand2 = MemOperand(0, m);
    list.Delete(q);
    return Outcome::Rewritten;
  }

  // add r, c1; add r, c2  ->  add r, c1 + c2  (the same for sub)
  if ((p->Opcode == OpAdd || p->Opcode == OpSub) && q->Opcode == p->Opcode &&
      IsReg(p->Operand1) && IsImm(p->Operand2) && p->Operand3.Kind == OperandNone &&
      SameRegisterOperand(p->Operand1, q->Operand1) && IsImm(q->Operand2) &&
      q->Operand3.Kind == OperandNone) {
    // Carry, overflow and auxiliary carry of one addition differ from two.
    if (FlagsLive(q->Next, FlagCF | FlagOF | FlagAF, &labels)) return Outcome::None;
    const int64_t sum = static_cast<int64_t>(p->Operand2.Imm) + q->Operand2.Imm;
    p->Operand2 = ImmOperand(0, CutToWidth(sum, RegisterWidth(p->Operand1)));
    list.Delete(q);
    return Outcome::Rewritten;
  }
  return Outcome::None;
}

// ---- CombineTriples ------------------------------------------------------------

bool SetsZeroFlagOfResult(const Instruction& p) {
  switch (p.Opcode) {
    case OpShl: case OpShr:
      return IsImm(p.Operand2) && (p.Operand2.Imm & 31) != 0;  // a zero count sets nothing
    case OpAdd: case OpSub: case OpOr: case OpAnd: case OpXor:
      return p.Operand3.Kind == OperandNone;
    case OpNeg: case OpInc: case OpDec:
      return p.Operand2.Kind == OperandNone;
    default: return false;
  }
}

bool IsZeroJump(uint16_t op) { return op == OpJz || op == OpJnz || op == OpJe || op == OpJne; }

Outcome CombineTriple(InstructionList& list, Instruction* p, const LabelIndex& labels) {
  Instruction* q = p->Next;
  if (!IsFree(q)) return Outcome::None;
  Instruction* r = q->Next;
  if (!IsFree(r)) return Outcome::None;

  // op reg, ...; test reg, reg; jz/jnz  -- op has set the zero flag already.
  if (q->Opcode == OpTest && IsZeroJump(r->Opcode) && IsReg(p->Operand1) &&
      SetsZeroFlagOfResult(*p) && SameRegisterOperand(p->Operand1, q->Operand1) &&
      SameRegisterOperand(q->Operand1, q->Operand2)) {
    // test clears carry and overflow; the jump reads only the zero flag.
    if (FlagsLive(r, FlagCF | FlagOF | FlagAF, &labels)) return Outcome::None;
    list.Delete(q);
    return Outcome::Rewritten;
  }

  // fld A; fld B; fcompp  ->  fld B; fcomp A: B is compared with A either way,
  // and A needs no register of its own.
  if (r->Opcode == OpFcompp && r->OperandCount() == 0 && (p->Opcode == OpFld || p->Opcode == OpFild) &&
      p->OperandCount() == 1) {
    const Operand& a = p->Operand1;
    uint16_t compare = OpFcomp;
    Operand other = a;
    if (p->Opcode == OpFld && a.Kind == OperandFpu && a.Number < 7)
      other = FpuOperand(a.Number + 1);  // below B
    else if (p->Opcode == OpFild && IsMemAccess(a) && (a.Size == 2 || a.Size == 4))
      compare = OpFicomp;
    else if (!(p->Opcode == OpFld && IsMemAccess(a) && (a.Size == 4 || a.Size == 8)))
      return Outcome::None;
    const FpuStep b = DescribeFpu(*q);
    if (b.Kind != FpuStep::Moves || !b.Push || b.Pops != 0 || b.Dest >= 0) return Outcome::None;
    if (b.Value == FpuStep::Copy && b.Source == 0) {
      // B copies A: load A itself.
      q->Opcode = p->Opcode;
      q->Operand1 = a;
    } else if (b.Value == FpuStep::Copy) {
      q->Operand1 = FpuOperand(b.Source - 1);
    }
    *p = *q;
    q->Opcode = compare;
    q->Operand1 = other;
    q->Operand2.Reset();
    q->Operand3.Reset();
    list.Delete(r);
    return Outcome::Rewritten;
  }

  // mov r, x; op r, y; mov x, r  ->  op x, y  (x a register, r not needed afterwards)
  if (p->Opcode == OpMov && r->Opcode == OpMov && IsReg(p->Operand1) && IsReg(p->Operand2) &&
      RegisterWidth(p->Operand1) == 4 && SameRegisterOperand(p->Operand2, r->Operand1) &&
      SameRegisterOperand(p->Operand1, r->Operand2) && SameRegisterOperand(p->Operand1, q->Operand1) &&
      IsGeneralRegister(p->Operand1.Reg) && IsGeneralRegister(p->Operand2.Reg) &&
      p->Operand1.Reg != p->Operand2.Reg && q->Operand3.Kind == OperandNone) {
    const uint16_t op = q->Opcode;
    const Operand& y = q->Operand2;
    const RegisterSet temp = RegisterBit(p->Operand1.Reg);
    const bool binary = op == OpAdd || op == OpSub || op == OpAnd || op == OpOr || op == OpXor ||
                        (op == OpImul && !IsImm(y));
    const bool shift = (op == OpShl || op == OpShr || op == OpSar) && IsImm(y);
    const bool single = (op == OpInc || op == OpDec || op == OpNeg || op == OpNot) && y.Kind == OperandNone;
    const bool operandFits = (IsImm(y) && !shift && op != OpImul) ||
                             (IsReg(y) && IsGeneralRegister(y.Reg) && RegisterBit(y.Reg) != temp &&
                              RegisterWidth(y) == 4) ||
                             (IsMemAccess(y) && !RegisterUsedBy(y.Mem, p->Operand1.Reg));
    if (!((binary && operandFits) || shift || single)) return Outcome::None;
    if (RegisterLive(r->Next, temp, false, &labels)) return Outcome::None;
    p->Opcode = op;
    p->Operand1 = SameRegister(p->Operand2);
    p->Operand2 = y;
    list.Delete(q);
    list.Delete(r);
    return Outcome::Rewritten;
  }

  // mov reg, [m]; op reg, c; mov [m], reg  ->  op [m], c  (c a constant or another register)
  if (p->Opcode == OpMov && r->Opcode == OpMov && IsReg(p->Operand1) && IsMemAccess(p->Operand2) &&
      IsMemAccess(r->Operand1) && SameRegisterOperand(p->Operand1, r->Operand2) &&
      SameMemory(p->Operand2.Mem, r->Operand1.Mem) &&
      AccessWidth(p->Operand2, p->Operand1) == AccessWidth(r->Operand1, r->Operand2) &&
      AccessWidth(p->Operand2, p->Operand1) == RegisterWidth(p->Operand1) &&
      !RegisterUsedBy(p->Operand2.Mem, p->Operand1.Reg) &&
      SameRegisterOperand(p->Operand1, q->Operand1)) {
    const uint16_t op = q->Opcode;
    const bool withImmediate = (op == OpShl || op == OpShr || op == OpAdd || op == OpSub ||
                                op == OpOr || op == OpAnd || op == OpXor) &&
                               IsImm(q->Operand2) && q->Operand3.Kind == OperandNone;
    // Another register of the same width: op [m], r2.
    const bool withRegister = (op == OpAdd || op == OpSub || op == OpOr || op == OpAnd || op == OpXor) &&
                              IsReg(q->Operand2) && IsGeneralRegister(q->Operand2.Reg) &&
                              RegisterBit(q->Operand2.Reg) != RegisterBit(p->Operand1.Reg) &&
                              RegisterWidth(q->Operand2) == RegisterWidth(p->Operand1) &&
                              q->Operand3.Kind == OperandNone;
    const bool single = (op == OpInc || op == OpDec) && q->Operand2.Kind == OperandNone;
    if (!withImmediate && !withRegister && !single) return Outcome::None;
    // Afterwards the register holds the old value, not the new one.
    if (RegisterLive(r->Next, RegisterBit(p->Operand1.Reg), false, &labels)) return Outcome::None;
    const int8_t registerSize = static_cast<int8_t>(RegisterWidth(p->Operand1));
    const int8_t memorySize = p->Operand2.Size;
    Operand memory = MemOperand(registerSize, p->Operand2.Mem);
    Operand second;
    if (withImmediate) {
      // A shift count is always a byte: it takes no size of its own.
      const bool shift = op == OpShl || op == OpShr;
      second = ImmOperand(shift ? q->Operand2.Size : memorySize, q->Operand2.Imm);
    } else if (withRegister) {
      second = q->Operand2;
    }
    p->Opcode = op;
    p->Operand1 = memory;
    p->Operand2 = second;
    list.Delete(q);
    list.Delete(r);
    return Outcome::Rewritten;
  }
  return Outcome::None;
}

// ---- UseFcomi ------------------------------------------------------------------

uint16_t FlagsForm(uint16_t compare) {
  switch (compare) {
    case OpFcom: return OpFcomi;
    case OpFcomp: case OpFcompp: return OpFcomip;
    case OpFucom: return OpFucomi;
    case OpFucomp: case OpFucompp: return OpFucomip;
    default: return 0;
  }
}

bool IsStatusToAx(const Instruction* p) {
  return IsFree(p) && (p->Opcode == OpFstsw || p->Opcode == OpFnstsw) && p->OperandCount() == 1 &&
         IsReg(p->Operand1) && p->Operand1.Reg == RegEax && RegisterWidth(p->Operand1) == 2;
}

bool IsEaxOp(const Instruction* p, uint16_t op) {
  return IsOp(p, op) && p->OperandCount() == 1 && IsReg(p->Operand1) && p->Operand1.Reg == RegEax &&
         RegisterWidth(p->Operand1) == 4;
}

// May the status word that fstsw left in ax be read (other than by the sahf)?
// The code generator takes it for the sahf only: the code that follows
// (through conditional jumps and labels) is looked at until ax is written or
// control goes elsewhere; code beyond the records looked at counts as a read
// unless beyondReads is false.
bool StatusWordRead(const Instruction* p, bool beyondReads = true) {
  constexpr int kLook = 12;
  for (int i = 0; i < kLook && p; ++i, p = p->Next) {
    if (p->Kind == InstrLabel) continue;
    if (IsStatusToAx(p)) return false;
    if (p->Kind != InstrOp) {
      if (IsCommentLine(p)) continue;
      return true;
    }
    if (p->Locked) return true;
    if (ActualReads(*p) & SetEax) return true;
    if (!InfoOf(*p)) {
      for (int k = 0; k < 3; ++k)
        if (IsReg(p->Op(k)) && (RegisterBit(p->Op(k).Reg) & SetEax)) return true;
      continue;
    }
    if (p->Opcode == OpJmp || p->Opcode == OpCall || IsReturn(p->Opcode)) return false;
    const bool setsEax = IsReg(p->Operand1) && RegisterBit(p->Operand1.Reg) == SetEax &&
                         RegisterWidth(p->Operand1) == 4 && (ActualWrites(*p) & SetEax);
    if (setsEax) return false;
  }
  return beyondReads;
}

// compare; [push eax;] fstsw ax; sahf; [pop eax]  ->  the fcomi form of the
// compare (anchored there). fcomi sets ZF, PF and CF as sahf does from C3, C2
// and C0, and clears OF, SF and AF, which sahf would set from other status bits.
Outcome UseFcomiAt(InstructionList& list, Instruction* compare, const LabelIndex& labels) {
  const uint16_t form = FlagsForm(compare->Opcode);
  if (form == 0) return Outcome::None;
  Instruction* records[4];
  if (!MatchStatusToFlags(compare, labels, records)) return Outcome::None;
  Instruction *push = records[0], *status = records[1], *sahf = records[2], *pop = records[3];
  const bool both = compare->Opcode == OpFcompp || compare->Opcode == OpFucompp;
  int other = 1;
  if (both) {
    if (compare->OperandCount() != 0) return Outcome::None;
  } else if (compare->OperandCount() == 1 && compare->Operand1.Kind == OperandFpu && compare->Operand1.Number < 8) {
    other = compare->Operand1.Number;
  } else if (compare->OperandCount() != 0) {
    return Outcome::None;  // a memory operand: fcomi has no such form
  }
  compare->Opcode = form;
  compare->Operand1 = FpuOperand(0);
  compare->Operand2 = FpuOperand(static_cast<uint16_t>(other));
  if (both) {
    // The second register goes as well; fstp changes no flag.
    status->Opcode = OpFstp;
    status->Operand1 = FpuOperand(0);
  } else {
    list.Delete(status);
  }
  list.Delete(sahf);
  if (push) {
    list.Delete(push);
    list.Delete(pop);
  }
  return Outcome::Rewritten;
}

// ---- MergeLabels ---------------------------------------------------------------


// Only the compiler's own labels take part: "L" or "B" followed by digits.
// Routine labels of units whose names begin with L or B (LIB$_BUMP$) do not.
bool TakesPart(std::string_view name) {
  if (name.size() < 2 || (name[0] != 'L' && name[0] != 'B')) return false;
  for (size_t i = 1; i < name.size(); ++i)
    if (name[i] < '0' || name[i] > '9') return false;
  return true;
}
std::string_view LabelKey(std::string_view name) { return name; }

}  // namespace

bool TargetHasCmov(int targetProcessor) {
  return targetProcessor == 4 || targetProcessor == 5 || targetProcessor == 6 || targetProcessor == 8 ||
         targetProcessor == 9;
}

bool TargetHasSse2(int targetProcessor) { return targetProcessor == 9; }

bool MatchStatusToFlags(Instruction* compare, const LabelIndex& labels, Instruction* records[4], bool generatedOnly) {
  Instruction* push = IsEaxOp(compare->Next, OpPush) ? compare->Next : nullptr;
  Instruction* status = push ? push->Next : compare->Next;
  if (!IsStatusToAx(status) || !IsOp(status->Next, OpSahf)) return false;
  Instruction* sahf = status->Next;
  Instruction* pop = push && IsEaxOp(sahf->Next, OpPop) ? sahf->Next : nullptr;
  if (push && !pop) return false;
  Instruction* after = pop ? pop->Next : sahf->Next;
  // (sahf writes SF and AF but not OF: each is asked about on its own.)
  if (FlagsLive(after, FlagSF | FlagAF, &labels) || FlagsLive(after, FlagOF, &labels)) return false;
  if (!pop && StatusWordRead(after, !generatedOnly)) return false;
  records[0] = push;
  records[1] = status;
  records[2] = sahf;
  records[3] = pop;
  return true;
}

bool SameLocation(const MemRef& a, const MemRef& b) {
  switch (a.Kind) {
    case 1: case 4: return a.Base == b.Base;
    case 2: case 5: case 6:
      return a.Base == b.Base && a.Index == b.Index && a.Scale == b.Scale && a.Disp == b.Disp &&
             a.Name == b.Name;
    case 3: return a.Base == b.Base && a.Index == b.Index && a.Scale == b.Scale && a.Disp == b.Disp;
    default: return false;
  }
}

// The three peephole passes rewrite and delete instructions only, never a
// label line: an index of the labels made before them serves all three.
namespace {

void SimplifySingles(Compiler& c, InstructionList& list, const LabelIndex& labels) {
  RunScans(list, 0, false, [&](Instruction* p) { return SimplifyOne(c, list, p, labels); });
}

void CombinePairs(InstructionList& list, const LabelIndex& labels) {
  RunScans(list, 1, true, [&](Instruction* p) { return CombinePair(list, p, labels); });
}

void CombineTriples(InstructionList& list, const LabelIndex& labels) {
  RunScans(list, 2, true, [&](Instruction* p) { return CombineTriple(list, p, labels); });
}

// mov r1, r2; add r1, r3  ->  lea r1, [r2 + r3], the same with add, sub,
// inc or dec of a constant, where nothing reads the flags behind them.
Outcome CopyIntoLea(InstructionList& list, Instruction* p, const LabelIndex& labels) {
  Instruction* q = p->Next;
  if (p->Opcode != OpMov || !IsFree(q) || !IsReg(p->Operand1) || !IsReg(p->Operand2) ||
      RegisterWidth(p->Operand1) != 4 || RegisterWidth(p->Operand2) != 4 || q->Operand3.Kind != OperandNone ||
      !SameRegisterOperand(p->Operand1, q->Operand1))
    return Outcome::None;
  const uint8_t to = p->Operand1.Reg, from = p->Operand2.Reg;
  if (!IsAllocatableRegister(to) || !IsAllocatableRegister(from) || to == from) return Outcome::None;
  MemRef m;
  m.Kind = MemKindMemory;
  m.Base = from;
  switch (q->Opcode) {
    case OpInc: m.Disp = 1; break;
    case OpDec: m.Disp = -1; break;
    case OpAdd: case OpSub:
      if (IsImm(q->Operand2)) {
        const uint32_t k = static_cast<uint32_t>(q->Operand2.Imm);
        m.Disp = static_cast<int32_t>(q->Opcode == OpAdd ? k : 0u - k);
      } else if (q->Opcode == OpAdd && IsReg(q->Operand2) && RegisterWidth(q->Operand2) == 4 &&
                 IsAllocatableRegister(q->Operand2.Reg) && q->Operand2.Reg != to) {
        m.Index = q->Operand2.Reg;
        m.Scale = 1;
      } else {
        return Outcome::None;
      }
      break;
    default: return Outcome::None;
  }
  if (FlagsLive(q->Next, InfoOf(*q)->FlagsWritten, &labels)) return Outcome::None;
  p->Opcode = OpLea;
  p->Operand2 = MemOperand(0, m);
  list.Delete(q);
  return Outcome::Rewritten;
}

// mov r1, r2; ...; q  ->  ...; q reading r2 (PropagateCopy) when the
// records between, at most kCoalesceWindow in straight code, touch neither
// register.
Outcome PropagateCopyOver(InstructionList& list, Instruction* p, const LabelIndex& labels) {
  if (p->Opcode != OpMov || !IsReg(p->Operand1) || !IsReg(p->Operand2)) return Outcome::None;
  const RegisterSet both = RegisterBit(p->Operand1.Reg) | RegisterBit(p->Operand2.Reg);
  Instruction* q = p->Next;
  for (int skipped = 0; q; q = q->Next) {
    if (IsCommentLine(q)) continue;
    if (!IsFree(q) || !InfoOf(*q)) return Outcome::None;
    const uint8_t category = InfoOf(*q)->Category;
    if (category == CatTransfer || category == CatFixed || category == CatRepeat) return Outcome::None;
    if (RecordRegisters(*q) & both) break;
    if (++skipped > kCoalesceWindow) return Outcome::None;
  }
  if (!q || q == p->Next) return Outcome::None;  // next to it: CombinePairs' case
  return PropagateCopy(list, p, q, labels) ? Outcome::AnchorDeleted : Outcome::None;
}

bool CoalesceCopies(InstructionList& list, const LabelIndex& labels) {
  bool changed = false;
  RunScans(list, 0, false, [&](Instruction* p) {
    if (!CoalesceCopy(list, p, labels)) return Outcome::None;
    changed = true;
    return Outcome::AnchorDeleted;
  });
  return changed;
}

}  // namespace

void SimplifySingles(Compiler& c, InstructionList& list) { SimplifySingles(c, list, IndexLabels(list)); }

void CoalesceCopies(Compiler&, InstructionList& list) { CoalesceCopies(list, IndexLabels(list)); }

void CombinePairs(Compiler&, InstructionList& list) { CombinePairs(list, IndexLabels(list)); }

void CombineTriples(Compiler&, InstructionList& list) { CombineTriples(list, IndexLabels(list)); }

void UseFcomi(Compiler&, InstructionList& list) {
  const LabelIndex labels = IndexLabels(list);
  RunScans(list, 0, false, [&](Instruction* p) { return UseFcomiAt(list, p, labels); });
}

void MergeLabels(Compiler& c, InstructionList& list) {
  // The tables are sorted vectors of views of the label texts of the list
  // (and of exitLabel): no label is deleted and no label text changes until
  // the last loop, which only looks up the texts of jumps. A routine has few
  // labels, and this runs once or more for every routine.
  //
  // Aliases: label name -> first label of its run of adjacent labels. A later
  // label of the same name replaces an earlier entry.
  using Alias = std::pair<std::string_view, std::string_view>;
  std::vector<Alias> aliases;
  aliases.reserve(64);
  std::string exitLabel = "L";
  exitLabel += std::to_string(c.Codegen.ExitLabel);
  aliases.emplace_back(LabelKey(exitLabel), LabelKey(exitLabel));

  std::string_view runFirst;
  bool inRun = false;
  for (Instruction* p = list.First(); p; p = p->Next) {
    if (p->Kind != InstrLabel) {
      inRun = false;
      continue;
    }
    if (!TakesPart(p->Text)) continue;
    if (!inRun) {
      runFirst = LabelKey(p->Text);
      inRun = true;
    }
    aliases.emplace_back(LabelKey(p->Text), runFirst);
  }
  // Stable: of the entries of one name the latest stays last.
  std::stable_sort(aliases.begin(), aliases.end(),
                   [](const Alias& a, const Alias& b) { return a.first < b.first; });
  auto alias = [&aliases](std::string_view name) -> const std::string_view* {
    auto it = std::upper_bound(aliases.begin(), aliases.end(), name,
                               [](std::string_view n, const Alias& a) { return n < a.first; });
    if (it == aliases.begin() || std::prev(it)->first != name) return nullptr;
    return &std::prev(it)->second;
  };

  // Redirect every use to the first label of its run and collect the uses.
  // Only jumps must reach a label; another instruction whose first operand
  // happens to begin with L or B (a call of a unit's routine) may name
  // something outside the list. Locked instructions keep their text.
  std::vector<std::string_view> usedLabels;
  usedLabels.reserve(64);
  for (Instruction* p = list.First(); p; p = p->Next) {
    if (p->Kind != InstrOp || !IsText(p->Operand1) || !TakesPart(p->Operand1.Text)) continue;
    if (!p->Locked) {
      if (const std::string_view* first = alias(LabelKey(p->Operand1.Text)))
        p->Operand1.Text = *first;
      else if (IsAnyJump(p->Opcode))
        Fatal(c, "Jump to nowhere [" + p->Operand1.Text + "]");
    }
    usedLabels.push_back(LabelKey(p->Operand1.Text));
  }
  std::sort(usedLabels.begin(), usedLabels.end());

  for (Instruction* p = list.First(); p;) {
    Instruction* next = p->Next;
    if (p->Kind == InstrLabel && !p->Locked && TakesPart(p->Text) &&
        !std::binary_search(usedLabels.begin(), usedLabels.end(), LabelKey(p->Text)))
      list.Delete(p);
    p = next;
  }
}

namespace {

void PeepholePasses(Compiler& c, InstructionList& list) {
  {
    const LabelIndex labels = IndexLabels(list);
    CombineTriples(list, labels);
    CombinePairs(list, labels);
    SimplifySingles(c, list, labels);
    // From -O2 values are computed in the register they are copied to; the
    // copies that leaves in front of their use go on.
    if (c.Switches.OptimizeLevel >= kLevelRegisters) {
      if (CoalesceCopies(list, labels)) CombinePairs(list, labels);
      RunScans(list, 0, false, [&](Instruction* p) { return PropagateCopyOver(list, p, labels); });
      RunScans(list, 0, false, [&](Instruction* p) { return CopyIntoLea(list, p, labels); });
    }
  }
  MergeLabels(c, list);
}

}  // namespace

void OptimizeInstructionList(Compiler& c, InstructionList& list) {
  const int level = c.Switches.OptimizeLevel;
  c.LowOpt.CmovAllowed = TargetHasCmov(c.Switches.TargetProcessor);
  if (level >= kLevelPeephole) PeepholePasses(c, list);
  if (level >= kLevelLoops) HoistInvariants(c, list);
  if (level >= kLevelRegisters && PromoteRegisters(c, list)) PeepholePasses(c, list);
  if (level >= kLevelRegisters) {
    LoadConstantsDirectly(c, list);
    CacheFpuVariables(c, list);
    ComputeInPlace(c, list);
  }
  if (level >= kLevelPeephole && c.LowOpt.CmovAllowed) UseFcomi(c, list);
  if (level >= kLevelRegisters && TargetHasSse2(c.Switches.TargetProcessor)) UseSse(c, list);
  if (level >= kLevelAll) {
    ScheduleInstructions(c, list);
    TrackLoads(c, list);
    BranchRemover(c, list);
  }
}
