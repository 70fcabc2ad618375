// ComputeInPlace: results that go into an FPU register of their own (a
// variable kept on the stack) are computed in that register instead of on
// top of the stack and copied down. The copy (fstp st(j)) lies on the
// dependency chain of every loop that updates the variable; an fxch does
// not.
//
// Three shapes, each a run of adjacent unlocked instructions (no label in
// between), the stores to memory (fst) that follow the result kept where
// they are and storing the same value:
//   fld st(k); ops on st(0); fst ...; fstp st(d+1)
//     (x := x op ..., d = k; x := y op x ..., the first op reading st(d))
//     -> the ops on st(d) itself: brought to the top with fxch st(d) and
//        back with another one (none when d is 0);
//   op st0, st(j); fst ...; fstp st(j)   (x := ... op x)
//     -> the reversed popping form op-r-p st(j), st0, when j is 1 or no
//        store follows (the result then lies where the stores read it);
//   arithmetic into st(0) (also faddp st1 and the like); fst ...; fstp st(j), j > 0
//     -> fxch st(j); fstp st(0): the result is swapped into place and the
//        old value popped.
#include <vector>

#include "context/compiler.h"
#include "symbols/symbols.h"
#include "lowopt/analysis.h"
#include "lowopt/fpu.h"
#include "lowopt/lowopt.h"

namespace {

bool IsArithmetic(uint16_t op) {
  return op == OpFadd || op == OpFsub || op == OpFsubr || op == OpFmul || op == OpFdiv || op == OpFdivr;
}

// st0 := st0 op st(j) as st(j) := st0 op st(j), popping.
uint16_t ReversedPopping(uint16_t op) {
  switch (op) {
    case OpFadd: return OpFaddp;
    case OpFmul: return OpFmulp;
    case OpFsub: return OpFsubrp;
    case OpFsubr: return OpFsubp;
    case OpFdiv: return OpFdivrp;
    case OpFdivr: return OpFdivp;
    default: return 0;
  }
}

// st0 := st0 op x as st0 := x op st0.
uint16_t OperandsSwapped(uint16_t op) {
  switch (op) {
    case OpFsub: return OpFsubr;
    case OpFsubr: return OpFsub;
    case OpFdiv: return OpFdivr;
    case OpFdivr: return OpFdiv;
    default: return op;
  }
}

// fst to memory of a Single or a Double (what the code generator writes
// for a variable's store).
bool IsMemoryStore(const Instruction* p) {
  return IsOp(p, OpFst) && p->OperandCount() == 1 && IsMemAccess(p->Operand1) &&
         (p->Operand1.Size == 4 || p->Operand1.Size == 8);
}

bool IsPopTo(const Instruction* p, int j) {
  return IsOp(p, OpFstp) && p->OperandCount() == 1 && FpuNumber(p->Operand1) == j;
}

// The first record behind the stores that follow p.
Instruction* BehindStores(Instruction* p) {
  Instruction* q = p->Next;
  while (IsMemoryStore(q)) q = q->Next;
  return q;
}

// An instruction that changes st(0) alone, reading memory or the registers
// (st(x) for x in its FPU operands): the ops of the first shape.
bool ChangesTopOnly(const Instruction& p) {
  const int n = p.OperandCount();
  if (IsArithmetic(p.Opcode)) {
    if (n == 1) return IsMemAccess(p.Operand1) && (p.Operand1.Size == 4 || p.Operand1.Size == 8);
    return n == 2 && FpuNumber(p.Operand1) == 0 && FpuNumber(p.Operand2) >= 0;
  }
  return (p.Opcode == OpFchs || p.Opcode == OpFabs) && n == 0;
}

// An arithmetic instruction whose result ends up in st(0): op st0, x;
// op-p st1, st0 (the two values on top combined); fchs, fabs.
bool LeavesResultOnTop(const Instruction& p) {
  const int n = p.OperandCount();
  if (IsArithmetic(p.Opcode)) return n == 1 || (n == 2 && FpuNumber(p.Operand1) == 0);
  if (p.Opcode == OpFchs || p.Opcode == OpFabs) return n == 0;
  switch (p.Opcode) {
    case OpFaddp: case OpFsubp: case OpFsubrp: case OpFmulp: case OpFdivp: case OpFdivrp:
      return n == 0 || (n >= 1 && FpuNumber(p.Operand1) == 1 && (n == 1 || FpuNumber(p.Operand2) == 0));
    default: return false;
  }
}

class InPlace {
 public:
  explicit InPlace(InstructionList& list) : list_(list) {}

  void Run() {
    // Each rewrite leaves the records before its anchor alone and returns
    // the record to go on with.
    for (Instruction* p = list_.First(); p;) {
      Instruction* next = nullptr;
      if (IsFree(p)) next = LoadedUpdate(p);
      if (!next && IsFree(p)) next = ReversedUpdate(p);
      if (!next && IsFree(p)) next = SwapIntoPlace(p);
      p = next ? next : p->Next;
    }
  }

 private:
  // fld st(k); ops and stores; fstp st(d+1): the result replaces register d.
  // With d = k the ops work on register k itself; otherwise the first op
  // must read register d (x := y op x), and the ops work on register d,
  // starting with y op x in the reversed form. Either way the other ops
  // must not read the old value of register d.
  Instruction* LoadedUpdate(Instruction* load) {
    if (load->Opcode != OpFld || load->OperandCount() != 1) return nullptr;
    const int k = FpuNumber(load->Operand1);
    if (k < 0 || k > 6) return nullptr;
    std::vector<Instruction*> ops;
    Instruction* q = load->Next;
    for (; IsFree(q) && (ChangesTopOnly(*q) || IsMemoryStore(q)); q = q->Next)
      if (!IsMemoryStore(q)) ops.push_back(q);
    if (ops.empty() || !IsFree(q) || q->Opcode != OpFstp || q->OperandCount() != 1) return nullptr;
    Instruction* pop = q;
    const int d = FpuNumber(pop->Operand1) - 1;
    if (d < 0) return nullptr;
    // Registers numbered after the load: st(x) is st(x - 1) before it.
    Instruction* first = ops.front();
    const bool reversed = d != k;
    if (reversed && !(IsArithmetic(first->Opcode) && first->OperandCount() == 2 &&
                      FpuNumber(first->Operand2) == d + 1))
      return nullptr;
    for (size_t i = reversed ? 1 : 0; i < ops.size(); ++i)
      if (ops[i]->OperandCount() == 2 && FpuNumber(ops[i]->Operand2) == d + 1) return nullptr;
    // Renumber: the stack is one shorter, st(0) and st(d) exchanged.
    for (size_t i = reversed ? 1 : 0; i < ops.size(); ++i) {
      Instruction* o = ops[i];
      if (o->OperandCount() != 2) continue;
      const int x = FpuNumber(o->Operand2);
      if (x == 0) continue;
      o->Operand2 = FpuOperand(static_cast<uint16_t>(x - 1 == 0 ? d : x - 1));
    }
    if (reversed) {
      // st(0) := st(k) op st(0), st(k) now where it lies after the exchange.
      first->Opcode = OperandsSwapped(first->Opcode);
      first->Operand2 = FpuOperand(static_cast<uint16_t>(k == 0 ? d : k));
    }
    Instruction* next = pop->Next;
    if (d == 0) {
      list_.Delete(load);
      list_.Delete(pop);
    } else {
      // The stores before the swap back read the result in st(0).
      load->Opcode = OpFxch;
      load->Operand1 = FpuOperand(static_cast<uint16_t>(d));
      pop->Opcode = OpFxch;
      pop->Operand1 = FpuOperand(static_cast<uint16_t>(d));
    }
    return next ? next : list_.Last();
  }

  // op st0, st(j); fst ...; fstp st(j).
  Instruction* ReversedUpdate(Instruction* op) {
    if (!IsArithmetic(op->Opcode) || op->OperandCount() != 2 || FpuNumber(op->Operand1) != 0) return nullptr;
    const int j = FpuNumber(op->Operand2);
    if (j < 1) return nullptr;
    Instruction* pop = BehindStores(op);
    if (!IsPopTo(pop, j) || (j > 1 && pop != op->Next)) return nullptr;
    op->Opcode = ReversedPopping(op->Opcode);
    op->Operand1 = FpuOperand(static_cast<uint16_t>(j));
    op->Operand2 = FpuOperand(0);
    list_.Delete(pop);
    return op->Next ? op->Next : op;
  }

  // arithmetic into st(0); fst ...; fstp st(j).
  Instruction* SwapIntoPlace(Instruction* op) {
    if (!LeavesResultOnTop(*op)) return nullptr;
    Instruction* pop = BehindStores(op);
    if (!IsFree(pop) || pop->Opcode != OpFstp || pop->OperandCount() != 1) return nullptr;
    const int j = FpuNumber(pop->Operand1);
    if (j < 1) return nullptr;
    pop->Operand1 = FpuOperand(0);
    list_.InsertBefore(pop, MakeOpRecord(OpFxch, FpuOperand(static_cast<uint16_t>(j))));
    return pop->Next ? pop->Next : pop;
  }

  InstructionList& list_;
};

}  // namespace

void ComputeInPlace(Compiler&, InstructionList& list) { InPlace(list).Run(); }

void LoadConstantsDirectly(Compiler& c, InstructionList& list) {
  const std::string zero = SharedRealLabel(c, 0.0), one = SharedRealLabel(c, 1.0);
  if (zero.empty() && one.empty()) return;
  for (Instruction* p = list.First(); p; p = p->Next) {
    if (!IsOp(p, OpFld) || p->OperandCount() != 1 || !IsMemAccess(p->Operand1) || p->Operand1.Size != 8) continue;
    const MemRef& m = p->Operand1.Mem;
    if (m.Name.empty() || m.Base != 0 || m.Index != 0 || m.Disp != 0 || m.Segment != 0) continue;
    if (m.Name != zero && m.Name != one) continue;
    p->Opcode = m.Name == zero ? OpFldz : OpFld1;
    p->Operand1.Reset();
  }
}
