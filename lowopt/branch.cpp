// BranchRemover: the jump structure of if-then-else statements, boolean
// assignments and loops, rewritten with fewer or no branches.
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "context/compiler.h"
#include "context/diag.h"
#include "lowopt/analysis.h"
#include "lowopt/lowopt.h"

namespace {


// PatternWindow: a record and its nine successors (nil past the end).
struct PatternWindow {
  Instruction* w[10]{};
  explicit PatternWindow(Instruction* p) {
    for (int i = 0; i < 10; ++i) {
      w[i] = p;
      p = p ? p->Next : nullptr;
    }
  }
  // The first n records exist and none is Locked.
  bool Has(int n) const {
    for (int i = 0; i < n; ++i)
      if (!w[i] || w[i]->Locked) return false;
    return true;
  }
  Instruction* operator[](int i) const { return w[i]; }
};

bool IsInstr(const Instruction* p) { return p && p->Kind == InstrOp; }
const std::string* Target(const Instruction* p) {
  return IsInstr(p) && IsText(p->Operand1) ? &p->Operand1.Text : nullptr;
}
bool TargetIs(const Instruction* p, const Instruction* label) {
  const std::string* t = Target(p);
  return t && IsLabelLine(label) && *t == label->Text;
}
bool IsTextJump(const Instruction* p) { return IsInstr(p) && p->Opcode == OpJmp && Target(p); }
int Condition(const Instruction* p) { return IsInstr(p) ? ConditionIndex(p->Opcode) : -1; }


// The operand equality of the hoisting phase: same size and kind, and the
// same register, location, value or text.
bool EqualOperand(const Operand& a, const Operand& b) {
  if (a.Size != b.Size || a.Kind != b.Kind) return false;
  switch (a.Kind) {
    case OperandNone: return true;
    case OperandRegister: return a.Reg == b.Reg;
    case OperandMemory: return SameMemory(a.Mem, b.Mem);
    case OperandImmediate: return a.Imm == b.Imm;
    case OperandText: return a.Text == b.Text;
    case OperandFpu: case OperandMmx: return a.Number == b.Number;
    default: return false;
  }
}

bool EqualMoves(const Instruction* a, const Instruction* b) {
  return IsOp(a, OpMov) && IsOp(b, OpMov) && EqualOperand(a->Operand1, b->Operand1) &&
         EqualOperand(a->Operand2, b->Operand2) && a->Operand3.Kind == OperandNone &&
         b->Operand3.Kind == OperandNone;
}

// "mov r, s" that a cmov can replace: a general register of more than one
// byte loaded from a register or from memory that cannot fault (a cmov reads
// its source whatever the condition).
bool IsCmovMove(const Instruction* p) {
  if (!IsOp(p, OpMov) || p->Operand3.Kind != OperandNone) return false;
  const Operand& a = p->Operand1;
  const Operand& b = p->Operand2;
  if (!IsReg(a) || !IsGeneralRegister(a.Reg) || RegisterWidth(a) == 1) return false;
  if (IsReg(b)) return IsGeneralRegister(b.Reg) && RegisterWidth(b) == RegisterWidth(a);
  return IsMemAccess(b) && b.Mem.Kind == MemKindMemory && IsSafeMemory(b.Mem);
}

// "mov X, i" with X memory.
bool IsMemoryConstantMove(const Instruction* p) {
  return IsOp(p, OpMov) && IsMemAccess(p->Operand1) && IsImm(p->Operand2) &&
         p->Operand3.Kind == OperandNone;
}

RegisterSet NamedRegisters(const Instruction* p) {
  RegisterSet set = 0;
  if (!p) return set;
  for (int i = 0; i < 3; ++i) {
    const Operand& o = p->Op(i);
    if (o.Kind == OperandRegister) set |= RegisterBit(o.Reg);
    if (o.Kind == OperandText) set |= TextRegisters(o.Text);
    if (o.Kind == OperandMemory) set |= RegisterBit(o.Mem.Base) | RegisterBit(o.Mem.Index);
  }
  return set;
}

// FindFreeRegister: the first of eax, edx, ecx, ebx that neither instruction
// names; 0 when there is none.
uint8_t FindFreeRegister(const Instruction* a, const Instruction* b) {
  const RegisterSet named = NamedRegisters(a) | NamedRegisters(b);
  for (uint8_t r : {RegEax, RegEdx, RegEcx, RegEbx})
    if (!(named & RegisterBit(r))) return r;
  return 0;
}

void MakeInstruction(Instruction* p, uint16_t op, Operand a = {}, Operand b = {}) {
  p->Kind = InstrOp;
  p->Text.clear();
  p->Opcode = op;
  p->Operand1 = std::move(a);
  p->Operand2 = std::move(b);
  p->Operand3 = Operand{};
}

Operand Reg32(uint8_t r) { return RegOperand(4, r); }

class Remover {
 public:
  Remover(Compiler& c, InstructionList& list) : c_(c), list_(list) {}

  void Run() {
    MergeLabels(c_, list_);
    RemoveUnreachable();
    Hoist();
    if (c_.LowOpt.CmovAllowed) ConditionalMoves();
    MergeLabels(c_, list_);
    CleanUpJumps();
    Redirect();
    MergeLabels(c_, list_);
  }

 private:
  Compiler& c_;
  InstructionList& list_;
  std::unordered_map<std::string, int> jumpCounts_;
  LabelIndex labels_;

  // JumpCount for every name, counted once per phase. Counts only go down
  // within a phase, so a stale count errs on the safe side.
  void CountJumps() {
    jumpCounts_.clear();
    for (Instruction* p = list_.First(); p; p = p->Next)
      if (const std::string* t = Target(p)) ++jumpCounts_[*t];
  }
  int JumpCount(const std::string& name) const {
    auto it = jumpCounts_.find(name);
    return it == jumpCounts_.end() ? 0 : it->second;
  }

  std::string NewLabelName() { return "B" + std::to_string(c_.LowOpt.BranchLabelCounter++); }

  void Delete(Instruction* p) {
    if (IsLabelLine(p)) {
      auto it = labels_.find(p->Text);
      if (it != labels_.end() && it->second == p) labels_.erase(it);
    }
    list_.Delete(p);
  }

  // ---- Unreachable code ----------------------------------------------------------
  // Code after an unconditional jump up to the next label never runs. Locked
  // records and text lines other than comments end the stretch as well.
  void RemoveUnreachable() {
    for (Instruction* p = list_.First(); p && p->Next; p = p->Next) {
      PatternWindow w(p);
      if (!w.Has(2) || !IsOp(w[0], OpJmp) || IsLabelLine(w[1])) continue;
      Instruction* q = w[1];
      while (q && !IsLabelLine(q) && !q->Locked && (q->Kind == InstrOp || IsCommentLine(q) ||
                                                    q->Kind == InstrEmpty)) {
        Instruction* next = q->Next;
        list_.Delete(q);
        q = next;
      }
    }
  }

  // ---- Hoisting of common moves ----------------------------------------------------

  void Hoist() {
    CountJumps();
    // Record order and label names, for the forward label searches.
    std::unordered_map<const Instruction*, size_t> order;
    std::unordered_map<std::string, std::vector<Instruction*>> byName;
    size_t n = 0;
    for (Instruction* p = list_.First(); p; p = p->Next) {
      order[p] = n++;
      if (p->Kind == InstrLabel) byName[p->Text].push_back(p);
    }
    auto labelAfter = [&](const std::string& name, const Instruction* from) -> Instruction* {
      auto it = byName.find(name);
      if (it == byName.end()) return nullptr;
      auto from_at = order.find(from);
      if (from_at == order.end()) return nullptr;
      for (Instruction* l : it->second) {
        auto l_at = order.find(l);
        if (l_at != order.end() && l_at->second > from_at->second) return l;
      }
      return nullptr;
    };

    Instruction* p = list_.First();
    while (p) {
      PatternWindow w(p);
      if (!w[5]) break;  // fewer than six records remain
      Instruction* L = nullptr;
      if (w.Has(6) && Condition(w[0]) >= 0 && Target(w[0])) L = labelAfter(*Target(w[0]), w[0]);
      const bool match = L && L != w[1] && !IsLabelLine(w[1]) && IsTextJump(L->Prev) &&
                         !L->Prev->Locked && *Target(L->Prev) != L->Text &&
                         labelAfter(*Target(L->Prev), L) != nullptr && JumpCount(L->Text) == 1;
      if (!match) {
        p = p->Next;
        continue;
      }
      Instruction* w0 = w[0];
      Instruction* a = w[1];
      Instruction* b = L->Next;
      while (true) {
        Instruction* a1 = a ? a->Next : nullptr;
        Instruction* b1 = b ? b->Next : nullptr;
        const bool equal = EqualMoves(a, b);
        const bool pairable = !equal && c_.LowOpt.CmovAllowed && IsOp(a, OpMov) && IsOp(b, OpMov) &&
                              a->Operand1.Size != 1 && b->Operand1.Size != 1 && EqualMoves(a1, b1);
        if (!equal && !pairable) break;
        if (equal) {
          list_.InsertBefore(w0, CloneInstruction(*a));
        } else {
          const int cond = Condition(w0);
          if (cond < 0) Fatal(c_, "Internal error in BranchRemover, #0001");
          const std::string x = NewLabelName();
          const std::string y = NewLabelName();
          auto jump = NewInstruction(c_);
          MakeInstruction(jump.get(), ConditionTable(cond).Jump, TextOperand(0, x));
          list_.InsertBefore(w0, std::move(jump));
          list_.InsertBefore(w0, CloneInstruction(*a));
          auto skip = NewInstruction(c_);
          MakeInstruction(skip.get(), OpJmp, TextOperand(0, y));
          list_.InsertBefore(w0, std::move(skip));
          list_.InsertBefore(w0, Label(x));
          list_.InsertBefore(w0, CloneInstruction(*b));
          list_.InsertBefore(w0, Label(y));
        }
        list_.Delete(a);
        list_.Delete(b);
        a = a1;
        b = b1;
      }
      p = w0->Next;
    }
  }

  std::unique_ptr<Instruction> Label(const std::string& name) {
    auto l = NewInstruction(c_);
    l->Kind = InstrLabel;
    l->Text = CutText(name);
    return l;
  }

  // ---- Conditional moves ---------------------------------------------------------

  // Tries the rules of a scan in order at p; returns the next position.
  template <class Rules>
  void Scan(Rules& rules, int count) {
    Instruction* p = list_.First();
    while (p) {
      bool applied = false;
      for (int i = 0; i < count && p; ++i) {
        Instruction* after = rules(i, p);
        if (after != p) {
          applied = true;
          p = after;
        }
      }
      if (!applied && p) p = p->Next;
    }
  }

  void ConditionalMoves() {
    CountJumps();
    auto rules = [this](int rule, Instruction* p) -> Instruction* {
      PatternWindow w(p);
      const int cond = Condition(w[0]);
      if (cond < 0) return p;
      const ConditionRow& row = ConditionTable(cond);
      switch (rule) {
        case 0:  // P1: jcc L; mov r, s; L:  ->  cmovncc r, s; L:
          if (!w.Has(3) || !IsCmovMove(w[1]) || !TargetIs(w[0], w[2])) return p;
          w[1]->Opcode = row.OppositeCmov;
          list_.Delete(w.w[0]);
          return w[2]->Next;
        case 1: {  // P2: jcc L1; mov r, s; jmp L2; L1: mov r', s'; L2:
          if (!w.Has(6) || !IsCmovMove(w[1]) || !IsTextJump(w[2]) || !TargetIs(w[0], w[3]) ||
              !IsCmovMove(w[4]) || !TargetIs(w[2], w[5]) || JumpCount(w[3]->Text) != 1)
            return p;
          if (EqualOperand(w[1]->Operand1, w[4]->Operand1)) {
            // mov r, s; cmovcc r, s': s' must not read the r just loaded.
            const RegisterSet r = RegisterBit(w[1]->Operand1.Reg);
            const Operand& s2 = w[4]->Operand2;
            if (IsReg(s2) ? (RegisterBit(s2.Reg) & r) != 0
                          : ((RegisterBit(s2.Mem.Base) | RegisterBit(s2.Mem.Index)) & r) != 0)
              return p;
          } else {
            w[1]->Opcode = row.OppositeCmov;
          }
          w[4]->Opcode = row.Cmov;
          list_.Delete(w.w[0]);
          list_.Delete(w.w[2]);
          return w[5]->Next;
        }
        case 2:  // P3: jcc L; mov r, s; jmp M; L:  ->  cmovncc r, s; jncc M; L:
          if (!w.Has(4) || !IsCmovMove(w[1]) || !IsTextJump(w[2]) || !TargetIs(w[0], w[3])) return p;
          w[1]->Opcode = row.OppositeCmov;
          w[2]->Opcode = row.OppositeJump;
          list_.Delete(w.w[0]);
          return w[3]->Next;
        default: return p;
      }
    };
    Scan(rules, 3);
  }

  // ---- Jump cleanup and selects --------------------------------------------------

  // P7: jcc L1; mov X, i1; jmp L2; L1: mov X, i2; L2:  with L1 reached only
  // from the jcc.
  bool IsSelect(const PatternWindow& w) const {
    return w.Has(6) && Condition(w[0]) >= 0 && IsMemoryConstantMove(w[1]) && IsTextJump(w[2]) &&
           TargetIs(w[0], w[3]) && IsMemoryConstantMove(w[4]) && TargetIs(w[2], w[5]) &&
           w[1]->Operand1.Size == w[4]->Operand1.Size &&
           SameMemory(w[1]->Operand1.Mem, w[4]->Operand1.Mem) && JumpCount(w[3]->Text) == 1;
  }

  // A free register for a select after the cmp before the pattern: named by
  // neither the cmp nor the first move, and dead after the pattern.
  uint8_t SelectRegister(const PatternWindow& w) const {
    Instruction* cmp = w[0]->Prev;
    if (!IsOp(cmp, OpCmp)) return 0;
    const uint8_t r = FindFreeRegister(cmp, w[1]);
    if (r == 0 || RegisterLive(w[5], RegisterBit(r), true, &labels_)) return 0;
    return r;
  }

  Instruction* SelectBySetcc(const PatternWindow& w) {
    if (!IsSelect(w) || w[1]->Operand1.Size != 1) return w[0];
    const ConditionRow& row = ConditionTable(Condition(w[0]));
    const uint32_t i1 = static_cast<uint32_t>(w[1]->Operand2.Imm);
    const uint32_t i2 = static_cast<uint32_t>(w[4]->Operand2.Imm);
    uint16_t set = 0;
    uint32_t addend = 0;
    bool add = false;
    if (i1 == 0 && i2 == 1) {
      set = row.Set;
    } else if (i1 == 1 && i2 == 0) {
      set = row.OppositeSet;
    } else if (i2 - i1 == 1) {
      set = row.Set, add = true, addend = i1;
    } else if (i1 - i2 == 1) {
      set = row.OppositeSet, add = true, addend = i2;
    } else {
      return w[0];
    }
    if (add && FlagsLive(w[5], FlagsArith, &labels_)) return w[0];
    w[1]->Opcode = set;
    w[1]->Operand2 = Operand{};
    if (add) {
      w[4]->Opcode = OpAdd;
      w[4]->Operand2.Imm = static_cast<int32_t>(addend);
    } else {
      Delete(w.w[4]);
    }
    Delete(w.w[0]);
    Delete(w.w[2]);
    Delete(w.w[3]);
    return w[5]->Next;
  }

  Instruction* SelectByCarry(const PatternWindow& w) {
    if (!IsSelect(w)) return w[0];
    const uint16_t op = w[0]->Opcode;
    const bool carryClear = op == OpJae || op == OpJnb || op == OpJnc;
    const bool carrySet = op == OpJb || op == OpJc || op == OpJnae;
    if (!carryClear && !carrySet) return w[0];
    const uint8_t r = SelectRegister(w);
    if (r == 0 || FlagsLive(w[5], FlagsArith, &labels_)) return w[0];
    // sbb r, r gives -1 when the carry is set, 0 when it is clear; the value
    // for a set carry is 'low', for a clear one 'high'.
    const uint32_t i1 = static_cast<uint32_t>(w[1]->Operand2.Imm);
    const uint32_t i2 = static_cast<uint32_t>(w[4]->Operand2.Imm);
    const uint32_t whenSet = carryClear ? i1 : i2;
    const uint32_t whenClear = carryClear ? i2 : i1;
    Instruction* w2 = w[2];
    Instruction* w3 = w[3];
    labels_.erase(w3->Text);
    auto imm = [](uint32_t v) { return ImmOperand(0, static_cast<int32_t>(v)); };
    if (whenSet == 0 && whenClear == 1) {
      MakeInstruction(w2, OpInc, Reg32(r));
      list_.Delete(w3);
    } else if (whenClear == 0) {
      MakeInstruction(w2, OpAnd, Reg32(r), imm(whenSet));
      list_.Delete(w3);
    } else if (whenClear - whenSet == 1) {
      MakeInstruction(w2, OpAdd, Reg32(r), imm(whenClear));
      list_.Delete(w3);
    } else {
      MakeInstruction(w2, OpAnd, Reg32(r), imm(whenSet - whenClear));
      MakeInstruction(w3, OpAdd, Reg32(r), imm(whenClear));
    }
    Instruction* store = w[4];
    const Operand x = w[1]->Operand1;
    MakeInstruction(w[1], OpSbb, Reg32(r), Reg32(r));
    MakeInstruction(store, OpMov, x, RegOperand(x.Size, r));
    Delete(w.w[0]);
    return w[5]->Next;
  }

  Instruction* SelectBySetccRegister(const PatternWindow& w) {
    if (!IsSelect(w)) return w[0];
    const uint8_t r = SelectRegister(w);
    if (r == 0) return w[0];
    const ConditionRow& row = ConditionTable(Condition(w[0]));
    const uint32_t i1 = static_cast<uint32_t>(w[1]->Operand2.Imm);
    const uint32_t i2 = static_cast<uint32_t>(w[4]->Operand2.Imm);
    const Operand x = w[1]->Operand1;
    Instruction* cmp = w[0]->Prev;

    if (i1 == i2) {  // both arms store the same constant
      for (int i : {0, 2, 3, 4}) Delete(w.w[i]);
      return w[5]->Next;
    }
    struct New {
      uint16_t Op;
      Operand A, B;
    };
    std::vector<New> seq;
    auto imm = [](uint32_t v) { return ImmOperand(0, static_cast<int32_t>(v)); };
    auto lea = [&](uint32_t factor, uint32_t disp) {
      MemRef m;
      m.Kind = MemKindMemory;
      m.Base = r;
      m.Index = r;
      m.Scale = static_cast<uint8_t>(factor);
      m.Disp = static_cast<int32_t>(disp);
      seq.push_back({OpLea, Reg32(r), MemOperand(0, m)});
    };
    auto isLeaFactor = [](uint32_t d) { return d == 2 || d == 3 || d == 5 || d == 9; };
    const Operand r8 = RegOperand(1, r);
    bool flags = false;
    if (i1 == 0 && i2 == 1) {
      seq.push_back({row.Set, r8, {}});
    } else if (i1 == 1 && i2 == 0) {
      seq.push_back({row.OppositeSet, r8, {}});
    } else if (isLeaFactor(i1 - i2)) {
      seq.push_back({row.OppositeSet, r8, {}});
      lea(i1 - i2 - 1, i2);
    } else if (isLeaFactor(i2 - i1)) {
      seq.push_back({row.Set, r8, {}});
      lea(i2 - i1 - 1, i1);
    } else if (i1 == 0) {
      seq.push_back({row.OppositeSet, r8, {}});
      seq.push_back({OpDec, Reg32(r), {}});
      seq.push_back({OpAnd, Reg32(r), imm(i2)});
      flags = true;
    } else if (i2 == 0) {
      seq.push_back({row.Set, r8, {}});
      seq.push_back({OpDec, Reg32(r), {}});
      seq.push_back({OpAnd, Reg32(r), imm(i1)});
      flags = true;
    } else {
      seq.push_back({row.OppositeSet, r8, {}});
      seq.push_back({OpDec, Reg32(r), {}});
      seq.push_back({OpAnd, Reg32(r), imm(i2 - i1)});
      seq.push_back({OpAdd, Reg32(r), imm(i1)});
      flags = true;
    }
    if (flags && FlagsLive(w[5], FlagsArith, &labels_)) return w[0];
    seq.push_back({OpMov, x, RegOperand(x.Size, r)});

    auto zero = NewInstruction(c_);
    MakeInstruction(zero.get(), OpXor, Reg32(r), Reg32(r));
    list_.InsertBefore(cmp, std::move(zero));
    labels_.erase(w[3]->Text);
    for (int i = 0; i < 5; ++i) {
      if (i < static_cast<int>(seq.size()))
        MakeInstruction(w[i], seq[i].Op, seq[i].A, seq[i].B);
      else
        Delete(w[i]);
    }
    return w[5]->Next;
  }

  void CleanUpJumps() {
    CountJumps();
    labels_ = IndexLabels(list_);
    auto rules = [this](int rule, Instruction* p) -> Instruction* {
      PatternWindow w(p);
      switch (rule) {
        case 0:  // P9: jmp L; L:
          if (!w.Has(2) || !IsOp(w[0], OpJmp) || !TargetIs(w[0], w[1])) return p;
          Delete(w.w[0]);
          return w[1]->Next;
        case 1:  // P4: jcc L; jmp L; L:
          if (!w.Has(3) || Condition(w[0]) < 0 || !IsInstr(w[1]) || !IsPureJump(w[1]->Opcode) ||
              !TargetIs(w[0], w[2]) || !TargetIs(w[1], w[2]))
            return p;
          Delete(w.w[0]);
          Delete(w.w[1]);
          return w[2]->Next;
        case 2: {  // P6: jcc L; jmp M; L:  ->  jncc M; L:
          const int cond = Condition(w[0]);
          if (!w.Has(3) || cond < 0 || !IsTextJump(w[1]) || !TargetIs(w[0], w[2])) return p;
          w[1]->Opcode = ConditionTable(cond).OppositeJump;
          Delete(w.w[0]);
          return w[2]->Next;
        }
        case 3:  // P5: jump to the next line
          if (!w.Has(2) || !IsInstr(w[0]) || !IsPureJump(w[0]->Opcode) || !TargetIs(w[0], w[1])) return p;
          Delete(w.w[0]);
          return w[1]->Next;
        case 4: return SelectBySetcc(w);
        case 5: return SelectByCarry(w);
        case 6: return SelectBySetccRegister(w);
        default: return p;
      }
    };
    Scan(rules, 7);
  }

  // ---- Redirection ---------------------------------------------------------------
  // A jump to a label that is directly followed by jmp M goes to M at once.
  void Redirect() {
    std::unordered_map<std::string, std::string> to;
    for (Instruction* p = list_.First(); p; p = p->Next)
      if (p->Kind == InstrLabel && IsTextJump(p->Next)) to.emplace(p->Text, *Target(p->Next));
    if (to.empty()) return;
    for (Instruction* p = list_.First(); p; p = p->Next) {
      if (!IsFree(p) || !IsAnyJump(p->Opcode) || !Target(p)) continue;
      std::string t = p->Operand1.Text;
      std::unordered_set<std::string> seen;
      for (auto it = to.find(t); it != to.end() && seen.insert(t).second; it = to.find(t))
        t = it->second;
      if (t != p->Operand1.Text) p->Operand1.Text = t;
    }
  }
};

}  // namespace

void BranchRemover(Compiler& c, InstructionList& list) { Remover(c, list).Run(); }
