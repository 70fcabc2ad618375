/*
 * Models what an instruction does to the FPU register stack and uses that model to trace a
 * register's value back to where it was made. DescribeFpu settles records that are not FPU
 * instructions itself and hands the rest to a switch over the known forms; a form not covered
 * there is Opaque, which ends a trace. FpuRegisterIsDouble walks backwards over these steps,
 * renumbering the register as it undoes pops, pushes and exchanges.
 */
#include "lowopt/fpu.h"

#include <algorithm>

#include "lowopt/analysis.h"

namespace {

FpuStep Opaque() {
  FpuStep s;
  s.Kind = FpuStep::Opaque;
  return s;
}

FpuStep Moves(int needs) {
  FpuStep s;
  s.Kind = FpuStep::Moves;
  s.Needs = static_cast<uint8_t>(needs);
  return s;
}

// Only a copy needs anything on the stack: fld st(3) reads register 3 and so needs 4 values, while
// a load from memory needs none.
FpuStep Push(FpuStep::ValueKind value, int source = 0) {
  FpuStep s = Moves(value == FpuStep::Copy ? source + 1 : 0);
  s.Push = true;
  s.Value = value;
  s.Source = static_cast<uint8_t>(source);
  return s;
}

// Writes value to register dest, then pops.
FpuStep Write(int dest, FpuStep::ValueKind value, int pops = 0, int needs = 0) {
  // At least st(0) is involved, and the deepest register written, popped or read sets the depth:
  // faddp writes st(1), so 2 values are needed.
  FpuStep s = Moves(std::max({dest + 1, pops, needs, 1}));
  s.Dest = static_cast<int8_t>(dest);
  s.Value = value;
  s.Pops = static_cast<uint8_t>(pops);
  return s;
}

// Reads registers st(0) .. st(needs - 1), then pops.
FpuStep Reads(int needs, int pops) {
  FpuStep s = Moves(std::max({needs, pops, 1}));
  s.Pops = static_cast<uint8_t>(pops);
  return s;
}

bool IsMemoryOf(const Operand& o, std::initializer_list<int> sizes) {
  if (!IsMemAccess(o)) return false;
  return std::find(sizes.begin(), sizes.end(), o.Size) != sizes.end();
}

FpuStep DescribeFpuInstruction(const Instruction& p) {
  const Operand& a = p.Operand1;
  const Operand& b = p.Operand2;
  const int n = p.OperandCount();
  // -1 for an operand that is not st(n), so a test for zero or more also tests the operand's kind.
  const int ra = FpuNumber(a), rb = FpuNumber(b);
  const bool oneRegister = n == 1 && ra >= 0;
  switch (p.Opcode) {
    case OpFld:
      if (n == 1 && IsMemoryOf(a, {4, 8})) return Push(FpuStep::Double);
      if (n == 1 && IsMemoryOf(a, {10})) return Push(FpuStep::Wider);
      if (oneRegister) return Push(FpuStep::Copy, ra);
      return Opaque();
    case OpFild:
      // 16-bit and 32-bit integers fit a Double's 53-bit mantissa; a 64-bit one may not.
      if (n == 1 && IsMemoryOf(a, {2, 4})) return Push(FpuStep::Double);
      if (n == 1 && IsMemoryOf(a, {8})) return Push(FpuStep::Wider);
      return Opaque();
    case OpFbld:
      return n == 1 && IsMemAccess(a) ? Push(FpuStep::Wider) : Opaque();
    case OpFld1: case OpFldz:
      return n == 0 ? Push(FpuStep::Double) : Opaque();
    case OpFldpi: case OpFldl2e: case OpFldl2t: case OpFldlg2: case OpFldln2:
      return n == 0 ? Push(FpuStep::Wider) : Opaque();
    case OpFst: case OpFstp: {
      const int pops = p.Opcode == OpFstp ? 1 : 0;
      // The stored copy may be rounded, but the register keeps its value, so a store to memory
      // counts as a read.
      if (n == 1 && IsMemoryOf(a, {4, 8}) ) return Reads(1, pops);
      if (n == 1 && pops == 1 && IsMemoryOf(a, {10})) return Reads(1, pops);
      if (oneRegister) return Write(ra, FpuStep::Copy, pops);
      return Opaque();
    }
    case OpFist: case OpFistp: case OpFbstp: {
      const int pops = p.Opcode == OpFist ? 0 : 1;
      return n == 1 && IsMemAccess(a) ? Reads(1, pops) : Opaque();
    }
    case OpFadd: case OpFsub: case OpFsubr: case OpFmul: case OpFdiv: case OpFdivr:
      if (n == 1 && IsMemoryOf(a, {4, 8})) return Write(0, FpuStep::Double);
      if (oneRegister) return Write(0, FpuStep::Double, 0, ra + 1);
      if (n == 2 && ra >= 0 && rb >= 0 && (ra == 0 || rb == 0))
        return Write(ra, FpuStep::Double, 0, std::max(ra, rb) + 1);
      return Opaque();  // (the bare form pops, like faddp)
    case OpFiadd: case OpFisub: case OpFisubr: case OpFimul: case OpFidiv: case OpFidivr:
      return n == 1 && IsMemoryOf(a, {2, 4}) ? Write(0, FpuStep::Double) : Opaque();
    case OpFaddp: case OpFsubp: case OpFsubrp: case OpFmulp: case OpFdivp: case OpFdivrp:
      if (n == 0) return Write(1, FpuStep::Double, 1);
      if (oneRegister && ra >= 1) return Write(ra, FpuStep::Double, 1);
      if (n == 2 && ra >= 1 && rb == 0) return Write(ra, FpuStep::Double, 1);
      return Opaque();
    case OpFcom: case OpFcomp: case OpFucom: case OpFucomp: {
      const int pops = p.Opcode == OpFcomp || p.Opcode == OpFucomp ? 1 : 0;
      const bool memoryForm = p.Opcode == OpFcom || p.Opcode == OpFcomp;
      if (n == 0) return Reads(2, pops);
      if (n == 1 && memoryForm && IsMemoryOf(a, {4, 8})) return Reads(1, pops);
      if (oneRegister) return Reads(ra + 1, pops);
      return Opaque();
    }
    case OpFcompp: case OpFucompp:
      return n == 0 ? Reads(2, 2) : Opaque();
    case OpFicom: case OpFicomp:
      return n == 1 && IsMemoryOf(a, {2, 4}) ? Reads(1, p.Opcode == OpFicomp ? 1 : 0) : Opaque();
    case OpFcomi: case OpFcomip: case OpFucomi: case OpFucomip: {
      const int pops = p.Opcode == OpFcomip || p.Opcode == OpFucomip ? 1 : 0;
      if (oneRegister) return Reads(ra + 1, pops);
      if (n == 2 && ra == 0 && rb >= 0) return Reads(rb + 1, pops);
      return Opaque();
    }
    case OpFtst: case OpFxam:
      return n == 0 ? Reads(1, 0) : Opaque();
    // Copy with the default source 0: a sign change keeps whatever width st(0) had.
    case OpFchs: case OpFabs: case OpFrndint:
      // The rounded integer of a Double is a Double.
      return n == 0 ? Write(0, FpuStep::Copy) : Opaque();
    case OpFsqrt:
      return n == 0 ? Write(0, FpuStep::Double) : Opaque();
    // Precision control does not round these results, so they may keep 64 bits.
    case OpFsin: case OpFcos: case OpF2xm1:
      return n == 0 ? Write(0, FpuStep::Wider) : Opaque();
    case OpFprem: case OpFprem1: case OpFscale:
      return n == 0 ? Write(0, FpuStep::Wider, 0, 2) : Opaque();
    case OpFpatan: case OpFyl2x: case OpFyl2xp1:
      return n == 0 ? Write(1, FpuStep::Wider, 1) : Opaque();
    case OpFxch: {
      // In the two-operand form one number is 0, so the sum is the other one: st(0), st(3) gives
      // 3.
      int other = -1;
      if (n == 0) other = 1;
      else if (oneRegister) other = ra;
      else if (n == 2 && ra >= 0 && rb >= 0 && (ra == 0 || rb == 0)) other = ra + rb;
      if (other < 0) return Opaque();
      FpuStep s = Moves(other + 1);
      s.Swap = static_cast<int8_t>(other);
      return s;
    }
    case OpFstsw: case OpFnstsw: case OpFstcw: case OpFnstcw: case OpFnop:
      return FpuStep();
    default:
      // fptan and fsincos push only when the operand is in range; the state
      // instructions (finit, fldcw, fsave, ffree, fincstp ...) and the
      // conditional moves are not described.
      return Opaque();
  }
}

}  // namespace

FpuStep DescribeFpu(const Instruction& p) {
  if (p.Kind != InstrOp) return FpuStep();
  const uint16_t op = p.Opcode;
  if (IsFpuOpcode(op)) return DescribeFpuInstruction(p);
  if (op > OpFyl2xp1) return Opaque();  // MMX registers are the FPU's
  // Tested before the category check, so that no jump becomes Opaque through its category.
  if (IsAnyJump(op) || op == OpAlign) return FpuStep();  // (align pads with nops)
  if (op <= OpcodeInfoLast && (OpcodeInfo[op].Category & (CatTransfer | CatFixed))) return Opaque();
  return FpuStep();
}

// False also means unknown, so callers may rely only on true. For example, after fld qword, fld
// tbyte and fxch st(1), register 0 was register 1 before the fxch and register 0 before the second
// load, and there the first load made it, a Double.
bool FpuRegisterIsDouble(const Instruction* p, int reg) {
  constexpr int kBudget = 64;  // records looked at
  int k = reg;
  int budget = kBudget;
  for (const Instruction* q = p ? p->Prev : nullptr; q && --budget > 0; q = q->Prev) {
    // Another path may arrive at a label with different values on the stack.
    if (q->Kind == InstrLabel) return false;
    if (q->Kind != InstrOp) {
      if (IsCommentLine(q)) continue;
      return false;
    }
    // Code after a jmp with no label in between is never reached.
    if (q->Locked || q->Opcode == OpJmp) return false;
    const FpuStep s = DescribeFpu(*q);
    if (s.Kind == FpuStep::None) continue;
    if (s.Kind == FpuStep::Opaque) return false;
    // k numbers the register after q: find where its value was before q.
    FpuStep::ValueKind made = FpuStep::NoValue;
    // An exchange only renames: what is in st(0) now was in st(Swap) before.
    if (s.Swap >= 0) {
      if (k == 0) k = s.Swap;
      else if (k == s.Swap) k = 0;
      continue;
    }
    if (s.Push && k == 0) {
      made = s.Value;
    } else {
      // Undone in reverse order, push first and then pops, to get the number before q, which is
      // how Dest counts. For faddp st(2), st(0), register 1 becomes 2 and matches Dest.
      if (s.Push) --k;
      k += s.Pops;
      if (k == s.Dest) made = s.Value;
    }
    switch (made) {
      case FpuStep::NoValue: break;
      case FpuStep::Double: return true;
      case FpuStep::Wider: return false;
      // The search goes on for the register copied from, again numbered before q.
      case FpuStep::Copy: k = s.Source; break;
    }
    // The stack has eight registers, so a higher number cannot be followed any further.
    if (k >= 8) return false;
  }
  return false;
}
