// Loop-invariant address arithmetic and strength reduction (HoistInvariants).
//
// Inside a loop region the pass follows what every general register holds as
// a linear form c + sum(k * x) over atoms x: memory cells the loop never
// writes, registers it never writes, and induction cells (dwords the loop
// changes only by a constant: inc, dec, add or sub of a constant, or a store
// of the cell plus a constant). An address whose registers (or one of them)
// hold such a form gets a register of its own that holds the form without
// its constant (which goes into the displacement): set where the loop is
// entered, and stepped beside the cell's step when the form has an induction
// cell. The register is one the loop does not otherwise use and that is dead
// behind it. A form is only given a register when the records that computed
// the old address registers die, more of them than the steps it needs;
// they are deleted.
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "lowopt/analysis.h"
#include "lowopt/loops.h"
#include "lowopt/lowopt.h"

namespace {

constexpr int kMaxGroupsPerLoop = 8;
constexpr int kWalkBudget = 20000;

bool IsFullRegister(const Operand& o) {
  return IsReg(o) && IsAllocatableRegister(o.Reg) && RegisterWidth(o) == 4;
}

// A dword variable addressed without registers: a global or absolute
// variable, or a frame slot.
bool IsCell(const Operand& o) {
  if (!IsMemAccess(o) || o.Size != 4) return false;
  const MemRef& m = o.Mem;
  return m.Segment == 0 && (m.Kind == MemKindMemory || m.Kind == 0) && m.Index == 0 &&
         (m.Base == 0 || m.Base == RegEbp);
}

// ---- Linear forms ----------------------------------------------------------------

struct Atom {
  uint8_t Reg = 0;  // a register the loop never writes, or 0 for a cell
  MemRef Cell;
  auto Key() const { return std::tie(Reg, Cell.Name, Cell.Base, Cell.Disp); }
  bool operator<(const Atom& o) const { return Key() < o.Key(); }
  bool operator==(const Atom& o) const { return Key() == o.Key(); }
};

struct Form {
  bool Known = false;
  uint32_t C = 0;
  std::vector<std::pair<Atom, uint32_t>> Terms;  // sorted by atom, no zero factors

  static Form Constant(uint32_t c) {
    Form f;
    f.Known = true;
    f.C = c;
    return f;
  }
  static Form Of(const Atom& a) {
    Form f;
    f.Known = true;
    f.Terms.push_back({a, 1});
    return f;
  }
  Form& Scale(uint32_t k) {
    C *= k;
    for (auto& t : Terms) t.second *= k;
    std::erase_if(Terms, [](const auto& t) { return t.second == 0; });
    return *this;
  }
  Form& Add(const Form& o, uint32_t k = 1) {
    if (!o.Known) return *this = Form();
    C += o.C * k;
    for (const auto& t : o.Terms) {
      auto it = std::lower_bound(Terms.begin(), Terms.end(), t.first,
                                 [](const auto& x, const Atom& a) { return x.first < a; });
      if (it != Terms.end() && it->first == t.first)
        it->second += t.second * k;
      else
        Terms.insert(it, {t.first, t.second * k});
    }
    std::erase_if(Terms, [](const auto& t) { return t.second == 0; });
    return *this;
  }
  bool IsConstant() const { return Known && Terms.empty(); }
  // The terms as text: forms with the same key differ only by their constant.
  std::string Key() const {
    std::string k;
    for (const auto& [a, f] : Terms)
      k += std::to_string(a.Reg) + ":" + a.Cell.Name + ":" + std::to_string(a.Cell.Base) + ":" +
           std::to_string(a.Cell.Disp) + "*" + std::to_string(f) + ";";
    return k;
  }
};

bool SameCell(const MemRef& a, const MemRef& b) {
  return a.Name == b.Name && a.Base == b.Base && a.Disp == b.Disp;
}

bool CheapFactor(uint32_t k) { return k == 1 || k == 2 || k == 4 || k == 8; }

// ---- The loop --------------------------------------------------------------------

struct Step {
  Instruction* At = nullptr;  // inc/dec/add/sub dword [cell], or mov dword [cell], reg
  MemRef Cell;
  uint32_t By = 0;
  bool Stored = false;  // mov: By comes from the register's form (cell + By)
};

// Which address registers of a use the form stands for.
enum class Part : uint8_t { Both, Base, Index };

struct Use {
  Instruction* At;
  int Operand;
  uint32_t C;  // the form's constant
  Part Of;
};

// Puts register f (0: none) in place of the registers of m that the form
// of a use stands for, and the form's constant into the displacement. A
// frame address keeps ebp as its base.
void Rewrite(MemRef& m, const Use& u, uint8_t f) {
  m.Disp += static_cast<int32_t>(u.C);
  switch (u.Of) {
    case Part::Both:
      if (m.Base == RegEbp) {
        m.Index = f;
      } else {
        m.Base = f;
        m.Index = 0;
      }
      m.Scale = 1;
      break;
    case Part::Base: m.Base = f; break;
    case Part::Index:
      m.Index = f;
      m.Scale = 1;
      break;
  }
  if (m.Base == 0 && m.Index != 0 && m.Scale <= 1) std::swap(m.Base, m.Index);
}

struct Group {
  Form Value;  // without its constant
  std::vector<Use> Uses;
};

// The loop as it will be once a group's uses name the new register: records
// that will be gone, and stand-ins (copies without the old address
// registers) for the records whose operands change.
struct Overlay {
  std::unordered_set<const Instruction*> Gone;
  std::unordered_map<const Instruction*, Instruction> StandIn;
  const Instruction& View(const Instruction* p) const {
    auto it = StandIn.find(p);
    return it == StandIn.end() ? *p : it->second;
  }
};

class LoopPass {
 public:
  LoopPass(InstructionList& list, const LoopRegion& r, const LabelIndex& labels,
           const std::unordered_set<std::string>& targets)
      : list_(list), r_(r), labels_(labels), targets_(targets) {}

  bool Run();  // one group; false when nothing was done

 private:
  void Scan();
  bool Inside(const Instruction* p) const { return pos_.count(p) != 0; }
  std::vector<Instruction*> Successors(Instruction* p) const;
  bool Reaches(Instruction* from, const Instruction* avoid, const Instruction* goal) const;
  bool StoreReaches(size_t i, const MemRef& cell) const;
  bool MayWrite(const MemRef& cell) const;
  bool InInnerCycle(Instruction* p) const;
  void FindSteps();
  const Step* StepOf(const MemRef& cell) const;
  Form CellForm(const Operand& o) const;
  const Instruction* Evaluate();
  Instruction* EntryPoint() const;
  void Transfer(Instruction& p, std::array<Form, 8>& regs) const;
  bool DeadAtExits(uint8_t reg, const Overlay& ov) const;
  Overlay Tentative(const Group& g) const;
  bool Dead(const Instruction* p, const Overlay* ov) const;
  int StepCount(const Form& v) const;
  uint8_t PickRegister(RegisterSet avoid, bool forTemp, const Form& v, const Overlay& ov) const;
  bool Materialize(const Form& v, uint8_t f, const Overlay& ov,
                   std::vector<std::unique_ptr<Instruction>>& code) const;
  void RemoveDeadCode();

  InstructionList& list_;
  const LoopRegion& r_;
  const LabelIndex& labels_;
  const std::unordered_set<std::string>& targets_;

  std::unordered_map<const Instruction*, int> pos_;
  bool anyMemory_ = false;  // some record may write any variable
  std::vector<MemRef> stores_;
  std::vector<int8_t> storeSizes_;
  RegisterSet written_ = 0;
  std::vector<Step> steps_;
  std::map<std::string, Group> groups_;
};

// imul with two or three operands: only its first operand changes (the
// opcode entry also names edx:eax, for the form with one operand).
bool IsImulOfOperands(const Instruction& p) { return p.Opcode == OpImul && p.OperandCount() >= 2; }

RegisterSet OperandRegisters(const Operand& o) {
  if (IsReg(o)) return RegisterBit(o.Reg);
  if (IsMem(o)) return RegisterBit(o.Mem.Base) | RegisterBit(o.Mem.Index);
  return 0;
}

// The general registers a record references (RecordRegisters, without the
// registers imul of operands does not touch).
RegisterSet Referenced(const Instruction& p) {
  if (p.Kind == InstrOp && IsImulOfOperands(p))
    return OperandRegisters(p.Operand1) | OperandRegisters(p.Operand2) | OperandRegisters(p.Operand3);
  return RecordRegisters(p);
}

// The general registers a record may change: the opcode entry's (every one
// for a call); for FPU and MMX records their register and text operands.
RegisterSet WrittenRegisters(const Instruction& p) {
  if (p.Kind != InstrOp) return 0;
  if (IsImulOfOperands(p)) return RegisterBit(p.Operand1.Reg);
  if (p.Opcode == OpCall || (p.Opcode >= OpInt && p.Opcode <= OpInto)) return SetGeneral;
  if (InfoOf(p)) return ActualWrites(p) & SetGeneral;
  RegisterSet set = 0;
  for (int i = 0; i < 3; ++i) {
    if (IsReg(p.Op(i))) set |= RegisterBit(p.Op(i).Reg);
    if (IsText(p.Op(i))) set |= TextRegisters(p.Op(i).Text);
  }
  return set & SetGeneral;
}

uint8_t RegOfBit(int i) {
  static const uint8_t regs[8] = {RegEax, RegEbx, RegEcx, RegEdx, RegEsi, RegEdi, RegEbp, RegEsp};
  return regs[i];
}
int BitIndex(uint8_t reg) {
  const RegisterSet b = RegisterBit(reg);
  for (int i = 0; i < 8; ++i)
    if (b == (1u << i)) return i;
  return -1;
}

void LoopPass::Scan() {
  pos_.clear();
  stores_.clear();
  storeSizes_.clear();
  anyMemory_ = r_.HasCall || r_.HasString || r_.HasLocked || r_.HasPointerWrite;
  written_ = 0;
  int n = 0;
  for (Instruction* p = r_.Head;; p = p->Next) {
    pos_.emplace(p, n++);
    if (p->Kind == InstrOp) {
      written_ |= WrittenRegisters(*p);
      for (int i = 0; i < 3; ++i)
        if (IsMem(p->Op(i)) && OperandWritten(*p, i)) {
          stores_.push_back(p->Op(i).Mem);
          storeSizes_.push_back(p->Op(i).Size);
          const MemRef& m = p->Op(i).Mem;
          if (m.Segment != 0 || m.Kind == MemKindFsRelative) anyMemory_ = true;
        }
    }
    if (p == r_.Tail) break;
  }
}

// May store i of the loop reach the dword cell?
bool LoopPass::StoreReaches(size_t i, const MemRef& cell) const {
  const MemRef& w = stores_[i];
  const bool frame = w.Base == RegEbp || w.Base == RegEsp;
  if (w.Name.empty() && !frame && (w.Base != 0 || w.Index != 0)) return true;  // through a pointer
  if (frame != (cell.Base == RegEbp)) return false;
  if (!frame && w.Name != cell.Name) return false;
  if (w.Base == RegEsp || w.Index != 0 || (!frame && w.Base != 0) || storeSizes_[i] <= 0) return true;
  const int64_t from = w.Disp, to = from + storeSizes_[i];
  return from < static_cast<int64_t>(cell.Disp) + 4 && cell.Disp < to;
}

bool LoopPass::MayWrite(const MemRef& cell) const {
  if (anyMemory_) return true;
  for (size_t i = 0; i < stores_.size(); ++i)
    if (StoreReaches(i, cell)) return true;
  return false;
}

std::vector<Instruction*> LoopPass::Successors(Instruction* p) const {
  std::vector<Instruction*> s;
  auto add = [&](Instruction* q) {
    if (q && Inside(q)) s.push_back(q);
  };
  if (p->Kind == InstrOp && IsAnyJump(p->Opcode) && IsText(p->Operand1)) {
    auto it = labels_.find(p->Operand1.Text);
    if (it != labels_.end()) add(it->second);
    if (p->Opcode != OpJmp) add(p->Next);
    return s;
  }
  if (p != r_.Tail) add(p->Next);
  return s;
}

// Is goal reachable from from inside the region without passing avoid?
bool LoopPass::Reaches(Instruction* from, const Instruction* avoid, const Instruction* goal) const {
  std::vector<Instruction*> pending{from};
  std::unordered_set<const Instruction*> seen{from};
  while (!pending.empty()) {
    Instruction* p = pending.back();
    pending.pop_back();
    if (p == goal) return true;
    for (Instruction* q : Successors(p))
      if (q != avoid && seen.insert(q).second) pending.push_back(q);
  }
  return false;
}

// Can p run again without passing the head?
bool LoopPass::InInnerCycle(Instruction* p) const {
  for (Instruction* q : Successors(p))
    if (q != r_.Head && Reaches(q, r_.Head, p)) return true;
  return false;
}

// Cells the loop changes by a constant and in no other way: inc, dec, add
// or sub of a constant, or a store of a register that holds the cell plus a
// constant (Evaluate checks the form). A register that holds a form of the
// cell then stays right wherever the cell is stepped, whatever the path; a
// step that can run more than once per iteration (in an inner loop) would
// cost more than it saves.
void LoopPass::FindSteps() {
  steps_.clear();
  if (anyMemory_) return;
  for (Instruction* p = r_.Head;; p = p->Next) {
    const uint16_t op = p->Opcode;
    if (IsFree(p) && (op == OpInc || op == OpDec || op == OpAdd || op == OpSub || op == OpMov) &&
        IsCell(p->Operand1)) {
      const bool withImm = op == OpAdd || op == OpSub;
      const bool shape = op == OpMov ? IsFullRegister(p->Operand2)
                         : withImm   ? IsImm(p->Operand2) && p->Operand3.Kind == OperandNone
                                     : p->Operand2.Kind == OperandNone;
      const MemRef& cell = p->Operand1.Mem;
      int reaching = 0;  // stores that reach the cell: this one only
      for (size_t i = 0; i < stores_.size(); ++i) reaching += StoreReaches(i, cell);
      if (shape && reaching == 1 && !StepOf(cell) && !InInnerCycle(p)) {
        const uint32_t k = withImm ? static_cast<uint32_t>(p->Operand2.Imm) : 1u;
        steps_.push_back({p, cell, (op == OpDec || op == OpSub) ? 0u - k : k, op == OpMov});
      }
    }
    if (p == r_.Tail) break;
  }
}

const Step* LoopPass::StepOf(const MemRef& cell) const {
  for (const Step& s : steps_)
    if (SameCell(s.Cell, cell)) return &s;
  return nullptr;
}

// The form of a dword operand read from memory: an atom when the loop
// never writes the cell or only steps it.
Form LoopPass::CellForm(const Operand& o) const {
  if (!IsCell(o)) return Form();
  if (!MayWrite(o.Mem) || StepOf(o.Mem)) {
    Atom a;
    a.Cell = o.Mem;
    a.Cell.Segment = 0;
    return Form::Of(a);
  }
  return Form();
}

void LoopPass::Transfer(Instruction& p, std::array<Form, 8>& regs) const {
  auto kill = [&](RegisterSet set) {
    for (int i = 0; i < 8; ++i)
      if (set & (1u << i)) regs[i] = Form();
  };
  if (p.Kind != InstrOp) return;
  const Operand& a = p.Operand1;
  const Operand& b = p.Operand2;
  auto source = [&](const Operand& o) -> Form {
    if (IsImm(o)) return Form::Constant(static_cast<uint32_t>(o.Imm));
    if (IsFullRegister(o)) return regs[BitIndex(o.Reg)];
    return CellForm(o);
  };
  Form result;
  bool handled = IsFullRegister(a);
  const int n = p.OperandCount();
  if (handled) {
    const Form& old = regs[BitIndex(a.Reg)];
    switch (p.Opcode) {
      case OpMov:
        if (n == 2) result = source(b);
        break;
      case OpLea:
        if (n == 2 && IsMem(b) && b.Mem.Name.empty() && b.Mem.Segment == 0 && b.Mem.Base != RegEsp &&
            b.Mem.Kind == MemKindMemory) {
          result = Form::Constant(static_cast<uint32_t>(b.Mem.Disp));
          if (b.Mem.Base) result.Add(regs[BitIndex(b.Mem.Base)]);
          if (b.Mem.Index) result.Add(regs[BitIndex(b.Mem.Index)], b.Mem.Scale > 1 ? b.Mem.Scale : 1);
        }
        break;
      case OpAdd: case OpSub:
        if (n == 2) {
          result = old;
          result.Add(source(b), p.Opcode == OpSub ? 0u - 1u : 1u);
        }
        break;
      case OpInc: case OpDec:
        if (n == 1) {
          result = old;
          result.Add(Form::Constant(p.Opcode == OpInc ? 1u : 0u - 1u));
        }
        break;
      case OpNeg:
        if (n == 1 && old.Known) {
          result = old;
          result.Scale(0u - 1u);
        }
        break;
      case OpShl: case OpSal:
        if (n == 2 && IsImm(b) && old.Known) {
          result = old;
          result.Scale(1u << (b.Imm & 31));
        }
        break;
      case OpXor:
        if (n == 2 && IsFullRegister(b) && b.Reg == a.Reg) result = Form::Constant(0);
        break;
      case OpImul: {
        // The forms with two and three operands change only the destination.
        if (n < 2) {
          handled = false;
          break;
        }
        Form x, k;
        if (n == 2) x = old, k = source(b);
        if (n == 3 && IsImm(p.Operand3)) x = source(b), k = Form::Constant(static_cast<uint32_t>(p.Operand3.Imm));
        if (x.IsConstant() && k.Known) std::swap(x, k);
        if (k.IsConstant() && x.Known) {
          result = x;
          result.Scale(k.C);
        }
        break;
      }
      default: handled = false; break;
    }
  }
  if (handled) {
    regs[BitIndex(a.Reg)] = result;
    return;
  }
  kill(WrittenRegisters(p));
}

// Returns a store that FindSteps took for a step and that is none (the
// caller drops it and evaluates again), nil when all is well.
const Instruction* LoopPass::Evaluate() {
  groups_.clear();
  std::array<Form, 8> regs;
  auto reset = [&] {
    for (int i = 0; i < 8; ++i) {
      regs[i] = Form();
      const uint8_t reg = RegOfBit(i);
      if (!(written_ & (1u << i)) && reg != RegEsp && reg != RegEbp) {
        Atom a;
        a.Reg = reg;
        regs[i] = Form::Of(a);
      }
    }
  };
  reset();
  for (Instruction* p = r_.Head;; p = p->Next) {
    if (p->Kind == InstrLabel && targets_.count(p->Text)) reset();
    // lea computes addresses as arithmetic: its operand is no use.
    if (IsFree(p) && p->Opcode != OpLea) {
      for (int i = 0; i < 3; ++i) {
        const Operand& o = p->Op(i);
        if (!IsMem(o) || o.Mem.Segment != 0 || o.Mem.Kind != MemKindMemory) continue;
        const MemRef& m = o.Mem;
        if (m.Base == RegEsp || ((m.Base == 0 || m.Base == RegEbp) && m.Index == 0)) continue;
        if ((m.Base != 0 && m.Base != RegEbp && BitIndex(m.Base) < 0) || (m.Index != 0 && BitIndex(m.Index) < 0))
          continue;
        // The base (not ebp) and the scaled index: both known, or one of
        // them known and the other left in its register.
        const bool hasBase = m.Base != 0 && m.Base != RegEbp;
        Form base = hasBase ? regs[BitIndex(m.Base)] : Form::Constant(0);
        Form index = m.Index ? regs[BitIndex(m.Index)] : Form::Constant(0);
        index.Scale(m.Scale > 1 ? m.Scale : 1);
        Part of = Part::Both;
        Form v = base;
        if (base.Known && index.Known) {
          v.Add(index);
        } else if (base.Known && hasBase && m.Index != m.Base) {
          of = Part::Base;
        } else if (index.Known && m.Index && m.Index != m.Base) {
          of = Part::Index;
          v = index;
        } else {
          continue;
        }
        const uint32_t constant = v.C;
        v.C = 0;
        Group& g = groups_[v.Key()];
        if (g.Uses.empty()) g.Value = v;
        g.Uses.push_back({p, i, constant, of});
      }
    }
    Step* stored = nullptr;
    for (Step& s : steps_)
      if (s.At == p && s.Stored) stored = &s;
    if (stored) {
      // The stored register must hold the cell plus a constant.
      const Form& v = regs[BitIndex(p->Operand2.Reg)];
      if (!v.Known || v.Terms.size() != 1 || v.Terms[0].first.Reg != 0 ||
          !SameCell(v.Terms[0].first.Cell, stored->Cell) || v.Terms[0].second != 1)
        return p;
      stored->By = v.C;
    }
    Transfer(*p, regs);
    for (const Step& s : steps_) {
      if (s.At != p) continue;
      // A register loaded from the cell before the step holds the old value.
      for (Form& f : regs)
        for (const auto& [atom, k] : f.Terms)
          if (atom.Reg == 0 && SameCell(atom.Cell, s.Cell)) f.C -= k * s.By;
    }
    if (p == r_.Tail) break;
  }
  return nullptr;
}

// Is the value of reg at from dead: overwritten before any read on every
// path? Walks without a bound on the distance (up to kWalkBudget records).
// No routine preserves a register for its caller: a return reads only the
// result registers eax and edx, a call only eax, edx and ecx (the register
// parameters, loaded right before it) and esi (the object of a method,
// which its nested routines use). Code of asm blocks may read anything.
bool RegisterFree(const Instruction* from, uint8_t reg, const LabelIndex& labels, const Overlay* overlay) {
  const RegisterSet bit = RegisterBit(reg);
  const bool result = reg == RegEax || reg == RegEdx;
  std::vector<const Instruction*> pending{from};
  std::unordered_set<const Instruction*> visited;
  int budget = kWalkBudget;
  while (!pending.empty()) {
    const Instruction* p = pending.back();
    pending.pop_back();
    for (const Instruction* record = p;; record = record->Next) {
      if (--budget < 0) return false;
      if (!record) {  // the end of the list: the routine's epilogue follows
        if (result) return false;
        break;
      }
      if (record->Kind == InstrLabel) {
        if (!visited.insert(record).second) break;
        continue;
      }
      if (overlay && overlay->Gone.count(record)) continue;
      p = overlay ? &overlay->View(record) : record;
      if (p->Kind != InstrOp) {
        if (IsCommentLine(p)) continue;
        return false;
      }
      if (p->Locked) return false;
      const uint16_t op = p->Opcode;
      if (op == OpCall) {  // call [edi + 8] reads edi as well
        if (reg == RegEsi || reg == RegEax || reg == RegEdx || reg == RegEcx || (ActualReads(*p) & bit))
          return false;
        break;
      }
      if (op == OpRet || op == OpRetn || op == OpRetf) {
        if (result) return false;
        break;
      }
      if (IsAnyJump(op)) {
        if (reg == RegEcx && !IsJump(op)) return false;  // loop, jcxz: count in ecx
        if (!IsText(p->Operand1)) return false;
        auto it = labels.find(p->Operand1.Text);
        if (it != labels.end())
          pending.push_back(it->second);
        else if (result)
          return false;  // the routine's exit label: a return
        if (op == OpJmp) break;
        continue;
      }
      const OpcodeInfoEntry* info = InfoOf(*p);
      if (!info) {  // FPU, MMX
        if (RecordRegisters(*p) & bit) return false;
        continue;
      }
      if (info->Category == CatTransfer) return false;  // int, iret, bound
      const bool full = IsFullRegister(p->Operand1) && p->Operand1.Reg == reg;
      // mul and imul of one operand read eax and set edx:eax; div and idiv
      // read edx:eax.
      if (op == OpMul || (op == OpImul && p->OperandCount() == 1)) {
        if (reg == RegEax || (OperandRegisters(p->Operand1) & bit)) return false;
        if (reg == RegEdx) break;
        continue;
      }
      if (op == OpDiv || op == OpIdiv) {
        if (reg == RegEax || reg == RegEdx || (OperandRegisters(p->Operand1) & bit)) return false;
        continue;
      }
      if (IsImulOfOperands(*p)) {
        const int n = p->OperandCount();
        if (OperandRegisters(p->Operand2) & bit) return false;
        if (n == 2 && (OperandRegisters(p->Operand1) & bit)) return false;
        if (!(OperandRegisters(p->Operand1) & bit)) continue;
        if (full) break;
        return false;
      }
      if ((op == OpXor || op == OpSub) && full && IsFullRegister(p->Operand2) && p->Operand2.Reg == reg) break;
      if (ActualReads(*p) & bit) return false;
      if (ActualWrites(*p) & bit) {
        if ((op == OpMov || op == OpMovzx || op == OpMovsx || op == OpLea || op == OpPop) && full) break;
        if (op == OpCdq && reg == RegEdx) break;
        return false;
      }
    }
  }
  return true;
}

bool LoopPass::DeadAtExits(uint8_t reg, const Overlay& ov) const {
  for (const Instruction* e : r_.Exits) {
    auto it = labels_.find(e->Operand1.Text);
    if (it == labels_.end()) {  // the routine's exit label
      if (reg == RegEax || reg == RegEdx) return false;
      continue;
    }
    if (!RegisterFree(it->second, reg, labels_, &ov)) return false;
  }
  return !r_.FallsOut || RegisterFree(r_.Tail->Next, reg, labels_, &ov);
}

// A register for the new value (unreferenced in the loop, dead behind it)
// or, forTemp, a scratch register for the code before the head (dead there).
uint8_t LoopPass::PickRegister(RegisterSet avoid, bool forTemp, const Form& v, const Overlay& ov) const {
  for (const auto& [atom, k] : v.Terms) avoid |= RegisterBit(atom.Reg);
  RegisterSet used = 0;
  for (const Instruction* p = r_.Head;; p = p->Next) {
    if (!ov.Gone.count(p)) used |= Referenced(ov.View(p));
    if (p == r_.Tail) break;
  }
  for (uint8_t reg : {RegEdi, RegEbx, RegEcx, RegEdx, RegEax}) {
    if (avoid & RegisterBit(reg)) continue;
    if (forTemp ? RegisterFree(EntryPoint(), reg, labels_, &ov)
                : !(used & RegisterBit(reg)) && DeadAtExits(reg, ov))
      return reg;
  }
  return 0;
}

// The records that die once the group's uses no longer read their address
// registers.
Overlay LoopPass::Tentative(const Group& g) const {
  Overlay ov;
  for (const Use& u : g.Uses) {
    auto [it, fresh] = ov.StandIn.try_emplace(u.At, *u.At);
    Rewrite(it->second.Op(u.Operand).Mem, u, 0);
  }
  for (bool changed = true; changed;) {
    changed = false;
    for (const Instruction* p = r_.Tail; p != r_.Head; p = p->Prev) {
      if (ov.Gone.count(p)) continue;
      if (Dead(p, &ov)) {
        ov.Gone.insert(p);
        changed = true;
      }
    }
  }
  return ov;
}

MemRef Address(uint8_t base, uint8_t index, uint8_t scale, int32_t disp) {
  MemRef m;
  m.Kind = MemKindMemory;
  m.Base = base;
  m.Index = index;
  m.Scale = scale;
  m.Disp = disp;
  return m;
}

Operand AtomOperand(const Atom& a) {
  return a.Reg ? RegOperand(4, a.Reg) : MemOperand(4, a.Cell);
}

// reg := reg * k without a temporary: shifts and lea by 3, 5 and 9 where
// they make up the factor (imul would count as using edx:eax for the passes
// that follow), imul otherwise.
void Multiply(uint8_t reg, uint32_t k, std::vector<std::unique_ptr<Instruction>>& code) {
  const Operand r = RegOperand(4, reg);
  if (k == 1) return;
  if (k == 0u - 1u) {
    code.push_back(MakeOpRecord(OpNeg, r));
    return;
  }
  int shift = 0;
  uint32_t odd = k;
  while (odd && !(odd & 1)) odd >>= 1, ++shift;
  std::vector<uint8_t> factors;
  for (uint32_t f : {9u, 5u, 3u})
    while (odd % f == 0 && factors.size() < 4) odd /= f, factors.push_back(static_cast<uint8_t>(f - 1));
  if (odd != 1) {
    code.push_back(MakeOpRecord(OpImul, r, ImmOperand(0, static_cast<int32_t>(k))));
    return;
  }
  if (shift) code.push_back(MakeOpRecord(OpShl, r, ImmOperand(0, shift)));
  for (uint8_t f : factors) code.push_back(MakeOpRecord(OpLea, r, MemOperand(0, Address(reg, reg, f, 0))));
}

// Code that sets f to the form v (whose constant is 0); false when it needs
// a scratch register and there is none.
bool LoopPass::Materialize(const Form& v, uint8_t f, const Overlay& ov,
                           std::vector<std::unique_ptr<Instruction>>& code) const {
  std::vector<std::pair<Atom, uint32_t>> terms = v.Terms;
  // A term with factor 1 first: it needs no multiplication.
  std::stable_partition(terms.begin(), terms.end(), [](const auto& t) { return t.second == 1; });
  const Operand F = RegOperand(4, f);
  code.push_back(MakeOpRecord(OpMov, F, AtomOperand(terms[0].first)));
  Multiply(f, terms[0].second, code);
  uint8_t temp = 0;
  for (size_t i = 1; i < terms.size(); ++i) {
    const auto& [atom, k] = terms[i];
    if (k == 1) {
      code.push_back(MakeOpRecord(OpAdd, F, AtomOperand(atom)));
    } else if (k == 0u - 1u) {
      code.push_back(MakeOpRecord(OpSub, F, AtomOperand(atom)));
    } else if (atom.Reg && CheapFactor(k)) {
      code.push_back(MakeOpRecord(OpLea, F, MemOperand(0, Address(f, atom.Reg, static_cast<uint8_t>(k), 0))));
    } else {
      if (!temp) temp = PickRegister(RegisterBit(f) | SetEsi, true, v, ov);
      if (!temp) return false;
      const Operand T = RegOperand(4, temp);
      code.push_back(MakeOpRecord(OpMov, T, AtomOperand(atom)));
      if (CheapFactor(k)) {
        code.push_back(MakeOpRecord(OpLea, F, MemOperand(0, Address(f, temp, static_cast<uint8_t>(k), 0))));
      } else {
        Multiply(temp, k, code);
        code.push_back(MakeOpRecord(OpAdd, F, T));
      }
    }
  }
  return true;
}

// The register an instruction computes and nothing else (no memory, no
// other register), 0 for any other instruction.
uint8_t OnlyResult(const Instruction& p) {
  if (!IsFree(&p) || !IsReg(p.Operand1)) return 0;
  switch (p.Opcode) {
    case OpMov: case OpMovzx: case OpMovsx: case OpLea: case OpAdd: case OpSub: case OpShl:
    case OpSal: case OpShr: case OpSar: case OpAnd: case OpOr: case OpXor: case OpInc: case OpDec:
    case OpNeg: case OpNot:
      break;
    case OpImul:
      if (p.OperandCount() < 2) return 0;
      break;
    default: return 0;
  }
  for (int i = 1; i < 3; ++i) {
    const Operand& o = p.Op(i);
    if (IsMemAccess(o) && p.Opcode != OpLea && !IsSafeMemory(o.Mem)) return 0;
    if (o.Kind == OperandText) return 0;
  }
  const int bit = BitIndex(p.Operand1.Reg);
  return bit < 0 ? 0 : RegOfBit(bit);  // the 32-bit register
}

// Does p only compute a register that nobody reads (and flags nobody reads)?
bool LoopPass::Dead(const Instruction* p, const Overlay* ov) const {
  const uint8_t reg = OnlyResult(*p);
  if (!reg || reg == RegEsp || reg == RegEbp) return false;
  const uint16_t flags = InfoOf(*p)->FlagsWritten;
  return RegisterFree(p->Next, reg, labels_, ov) && (flags == 0 || !FlagsLive(p->Next, flags, &labels_));
}

void LoopPass::RemoveDeadCode() {
  for (bool changed = true; changed;) {
    changed = false;
    for (Instruction* p = r_.Tail; p && p != r_.Head;) {
      Instruction* prev = p->Prev;
      if (Dead(p, nullptr)) {
        list_.Delete(p);
        changed = true;
      }
      p = prev;
    }
  }
}

// Steps that a group's register needs beside its cells' steps.
int LoopPass::StepCount(const Form& v) const {
  int n = 0;
  for (const auto& [atom, k] : v.Terms)
    if (const Step* s = atom.Reg ? nullptr : StepOf(atom.Cell); s && k * s->By != 0) ++n;
  return n;
}

// Where the code that sets the new registers goes: before the head when the
// loop is only entered by falling into it, before the jump right before
// the head when that jump is the only way in (a loop with its test at the
// bottom); nil for other loops.
Instruction* LoopPass::EntryPoint() const {
  if (r_.Entries.empty()) return r_.FallsIn ? r_.Head : nullptr;
  Instruction* jump = r_.Entries[0];
  if (r_.Entries.size() == 1 && !r_.FallsIn && jump == r_.Head->Prev && jump->Opcode == OpJmp) return jump;
  return nullptr;
}

bool LoopPass::Run() {
  if (r_.HasLocked || r_.HasIndirectJump || r_.HasReturn) return false;
  Instruction* entry = EntryPoint();
  if (!entry) return false;
  Scan();
  FindSteps();
  while (const Instruction* wrong = Evaluate())
    std::erase_if(steps_, [wrong](const Step& s) { return s.At == wrong; });
  // Constant addresses need no register.
  bool folded = false;
  for (auto& [key, g] : groups_) {
    if (!g.Value.Terms.empty()) continue;
    for (const Use& u : g.Uses) Rewrite(u.At->Op(u.Operand).Mem, u, 0);
    folded = true;
  }
  if (folded) {
    RemoveDeadCode();
    return true;
  }
  if (FlagsLive(entry, FlagsArith, &labels_)) return false;
  // The group that saves the most records per iteration.
  struct Choice {
    const Group* G = nullptr;
    Overlay Ov;
    uint8_t F = 0;
    int Gain = 0;
    std::vector<std::unique_ptr<Instruction>> Code;
  } best;
  for (const auto& [key, g] : groups_) {
    if (g.Value.Terms.empty()) continue;
    Overlay ov = Tentative(g);
    const int gain = static_cast<int>(ov.Gone.size()) - StepCount(g.Value);
    if (gain < 1 || (best.G && (gain < best.Gain || (gain == best.Gain && g.Uses.size() <= best.G->Uses.size()))))
      continue;
    const uint8_t f = PickRegister(SetEsi | SetEsp | SetEbp, false, g.Value, ov);
    std::vector<std::unique_ptr<Instruction>> code;
    if (!f || !Materialize(g.Value, f, ov, code)) continue;
    best.G = &g;
    best.Ov = std::move(ov);
    best.F = f;
    best.Gain = gain;
    best.Code = std::move(code);
  }
  if (!best.G) return false;
  const Group& g = *best.G;
  const uint8_t f = best.F;
  const int32_t line = r_.Head->Next ? r_.Head->Next->Line : 0;
  for (auto& p : best.Code) {
    p->Line = line;
    list_.InsertBefore(entry, std::move(p));
  }
  for (const auto& [atom, k] : g.Value.Terms) {
    const Step* s = atom.Reg ? nullptr : StepOf(atom.Cell);
    if (!s || k * s->By == 0) continue;
    auto step = MakeOpRecord(OpLea, RegOperand(4, f), MemOperand(0, Address(f, 0, 1, static_cast<int32_t>(k * s->By))));
    step->Line = s->At->Line;
    list_.InsertAfter(s->At, std::move(step));
  }
  for (const Use& u : g.Uses) Rewrite(u.At->Op(u.Operand).Mem, u, f);
  for (const Instruction* p : best.Ov.Gone) {
    Instruction* q = const_cast<Instruction*>(p);
    list_.Delete(q);
  }
  RemoveDeadCode();
  return true;
}

}  // namespace

void HoistInvariants(Compiler&, InstructionList& list) {
  const std::vector<LoopRegion> loops = FindLoops(list);
  if (loops.empty()) return;
  const LabelIndex labels = IndexLabels(list);
  std::unordered_set<std::string> targets;
  for (const Instruction* p = list.First(); p; p = p->Next)
    if (p->Kind == InstrOp)
      for (int i = 0; i < 3; ++i)
        if (IsText(p->Op(i))) targets.insert(p->Op(i).Text);
  for (const LoopRegion& r : loops) {
    LoopPass pass(list, r, labels, targets);
    for (int i = 0; i < kMaxGroupsPerLoop && pass.Run(); ++i) {
    }
  }
}
