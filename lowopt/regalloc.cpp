// Register promotion: dword variables kept in free registers over loops.
//
// A cell is a global ([name] or [name + disp], no base or index) or a frame
// slot ([ebp + disp]) that a loop accesses only as a whole dword. Within the
// loop every access that can take a register is rewritten to use the
// register; the few that cannot (fild, fistp ...) read and write memory,
// with the register written back before and loaded again after them. The
// register is loaded in front of the head, behind every jump into the loop,
// and written back where the loop is left (falling out behind its last jump,
// or by a jump out: Break, Exit, Goto and the run-time check stubs go
// through a stub that stores and jumps on). Code that may reach a cell by
// other means (through a pointer, string instructions) sees memory as it is:
// written-back cells before it, cells loaded again after it when it writes.
// Loops with calls, asm code, returns or indirect jumps are left alone.
//
// Only registers that the loop does not reference at all and that hold no
// value anybody may read later (a backward liveness analysis over the whole
// list) are used, so the rest of the code never notices. Inserted records
// are movs (they leave the flags alone) and labels of stubs.
#include <algorithm>
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "context/compiler.h"
#include "lowopt/analysis.h"
#include "lowopt/fpu.h"
#include "lowopt/loops.h"
#include "lowopt/lowopt.h"

namespace {

constexpr RegisterSet kAllocatable = SetEax | SetEcx | SetEdx | SetEbx | SetEsi | SetEdi;
// Registers a call may read that the code in front of it need not name
// (besides those the code generator marked it with, Instruction::CallArgs):
// register parameters (eax, edx, ecx) that a routine passes on as it got
// them, or that hold a common subexpression computed statements earlier.
// The object of a method (esi) is pushed right before the call, the static
// link and the other arguments too. With asm code in the list a call may
// take any register the asm code set (Liveness gets SetGeneral then).
constexpr RegisterSet kCallReads = SetEax | SetEcx | SetEdx;
// A function's result at a return.
constexpr RegisterSet kReturnReads = SetEax | SetEdx;
// Loops are assumed to run this many times when a one-time load or store
// is weighed against the accesses saved per iteration.
constexpr int kAssumedTrips = 4;

uint8_t RegisterOfBit(RegisterSet bit) {
  switch (bit) {
    case SetEax: return RegEax;
    case SetEcx: return RegEcx;
    case SetEdx: return RegEdx;
    case SetEbx: return RegEbx;
    case SetEsi: return RegEsi;
    default: return RegEdi;
  }
}

// ---- Liveness of the general registers over the whole list -----------------------

// The calls of the run-time check stubs end the program: nothing after them
// runs, and they take no registers.
bool NeverReturns(const Instruction& p) {
  return p.Kind == InstrOp && p.Opcode == OpCall && IsText(p.Operand1) &&
         (p.Operand1.Text == "rangeerror" || p.Operand1.Text == "overflowerror");
}

// Registers each record may read before it writes them (Use) and the ones it
// surely overwrites as a whole (Kill).
struct Effect {
  RegisterSet Use = 0, Kill = 0;
};

// callReads: what a call reads besides the arguments it is marked with.
Effect EffectOf(const Instruction& p, RegisterSet callReads) {
  if (p.Kind == InstrLine) return {IsCommentLine(&p) ? 0u : SetGeneral, 0};
  if (p.Kind != InstrOp) return {};
  if (p.Locked) return {SetGeneral, 0};
  if (NeverReturns(p)) return {};
  if (IsCallOp(p.Opcode)) return {CallArgumentRegisters(p, 0) | callReads | ActualReads(p), 0};
  if (IsReturnOp(p.Opcode)) return {kReturnReads, 0};
  const OpcodeInfoEntry* info = InfoOf(p);
  if (!info) return {RecordRegisters(p), 0};  // FPU, MMX: whatever they name
  // What an instruction writes it also reads (add eax, 1 uses eax's value,
  // and the flags with it), unless it overwrites a whole register (below).
  Effect e{(ActualReads(p) | ActualWrites(p)) & SetGeneral, 0};
  for (int i = 0; i < 3; ++i)
    if (IsText(p.Op(i))) e.Use |= TextRegisters(p.Op(i).Text);
  const Operand& o1 = p.Operand1;
  if (IsReg(o1) && RegisterWidth(o1) == 4) {
    const RegisterSet bit = RegisterBit(o1.Reg);
    switch (p.Opcode) {
      case OpMov: case OpMovzx: case OpMovsx: case OpLea: case OpPop:
        e.Kill = bit;
        if (!(ActualReads(p) & bit)) e.Use &= ~bit;  // mov eax, [eax] still reads it
        break;
      case OpXor: case OpSub:
        if (IsReg(p.Operand2) && p.Operand2.Reg == o1.Reg && RegisterWidth(p.Operand2) == 4) {
          e.Kill = bit;
          e.Use &= ~bit;
        }
        break;
      default: break;
    }
  }
  if (p.Opcode == OpCdq) {
    e.Kill = SetEdx;
    e.Use &= ~SetEdx;
  }
  return e;
}

// The registers a record may leave a value in that code behind it may
// expect there: what it writes; for a call the code generator marked, the
// result (whatever else it leaves is garbage); for other calls the
// registers run-time routines return values in (eax, edx; esi and edi of
// the object routines; ebx and ecx never carry anything out of them).
RegisterSet Defines(const Instruction& p) {
  if (p.Kind == InstrOp && p.Opcode == OpCall)
    return (p.CallArgs & CallKnown) ? kReturnReads : kReturnReads | SetEsi | SetEdi | ActualReads(p);
  return RecordRegisters(p);
}

// Live registers in front of each record of the list as it stands. entry:
// the registers that hold values when the list is entered (arguments).
class Liveness {
 public:
  Liveness(const InstructionList& list, RegisterSet entry) {
    std::vector<const Instruction*> records;
    std::unordered_map<std::string_view, size_t> labelAt;
    RegisterSet callReads = kCallReads;
    bool asmCode = false;
    for (const Instruction* p = list.First(); p; p = p->Next) {
      if (p->Kind == InstrLabel) labelAt.emplace(p->Text, records.size());
      if (p->Locked || (p->Kind == InstrLine && !IsCommentLine(p))) asmCode = true;
      records.push_back(p);
    }
    if (asmCode) callReads = SetGeneral;
    const size_t n = records.size();
    constexpr size_t kEnd = SIZE_MAX, kUnknown = SIZE_MAX - 1;
    struct Node {
      Effect E;
      bool FallsOn = true;
      size_t Target = kEnd;  // kEnd: none
    };
    std::vector<Node> nodes(n);
    for (size_t i = 0; i < n; ++i) {
      const Instruction& p = *records[i];
      Node& d = nodes[i];
      if (p.Kind != InstrOp) continue;
      if (IsReturnOp(p.Opcode) || NeverReturns(p)) d.FallsOn = false;
      if (IsAnyJump(p.Opcode)) {
        d.FallsOn = p.Opcode != OpJmp;
        auto it = IsText(p.Operand1) ? labelAt.find(p.Operand1.Text) : labelAt.end();
        d.Target = it == labelAt.end() ? kUnknown : it->second;
      }
    }
    // A call without the mark or a return reads only registers that some
    // code may have set on a way to it: a register nobody wrote holds
    // nothing it could expect. (Asm code may be entered from anywhere.)
    std::vector<RegisterSet> defined(n, asmCode ? SetGeneral : 0);
    if (n > 0) defined[0] |= entry;
    for (bool changed = !asmCode; changed;) {
      changed = false;
      auto reach = [&](size_t j, RegisterSet v) {
        if (j < n && (defined[j] | v) != defined[j]) {
          defined[j] |= v;
          changed = true;
        }
      };
      for (size_t i = 0; i < n; ++i) {
        const RegisterSet out = defined[i] | Defines(*records[i]);
        if (nodes[i].FallsOn) reach(i + 1, out);
        if (nodes[i].Target != kEnd) reach(nodes[i].Target, out);
      }
    }
    // Every call counts as reading the registers of kCallReads that code
    // may have set, a marked one too: freeing those as well would let inner
    // loops that run a few times per entry (the scans of a partition) take
    // registers whose loads and write-backs cost more than they save.
    for (size_t i = 0; i < n; ++i) {
      nodes[i].E = EffectOf(*records[i], callReads & defined[i]);
      if (records[i]->Kind == InstrOp && IsReturnOp(records[i]->Opcode)) nodes[i].E.Use &= defined[i];
    }
    std::vector<RegisterSet> in(n, 0);
    // Code never runs off the end of a list (it ends with a return, a jump
    // or a call that does not come back); a jump to a label elsewhere may
    // find any register in use.
    auto at = [&](size_t j) -> RegisterSet {
      if (j == kUnknown) return SetGeneral;
      return j >= n ? 0 : in[j];
    };
    // Backward sweeps until nothing changes; the live sets only grow.
    for (bool changed = true; changed;) {
      changed = false;
      for (size_t i = n; i-- > 0;) {
        const Node& d = nodes[i];
        RegisterSet out = 0;
        if (d.FallsOn) out |= at(i + 1);
        if (d.Target != kEnd) out |= at(d.Target);
        const RegisterSet v = d.E.Use | (out & ~d.E.Kill);
        if (v != in[i]) {
          in[i] = v;
          changed = true;
        }
      }
    }
    for (size_t i = 0; i < n; ++i) live_.emplace(records[i], in[i]);
  }
  // Live in front of p; records added after the analysis count as none.
  RegisterSet Before(const Instruction* p) const {
    auto it = live_.find(p);
    return it == live_.end() ? 0 : it->second;
  }

 private:
  std::unordered_map<const Instruction*, RegisterSet> live_;
};

// ---- Cells --------------------------------------------------------------------------

// A global or frame dword: [Name + Disp] or [ebp + Disp].
struct CellKey {
  bool Frame = false;
  std::string Name;
  int32_t Disp = 0;
  bool operator<(const CellKey& o) const {
    return Frame != o.Frame ? Frame < o.Frame : Name != o.Name ? Name < o.Name : Disp < o.Disp;
  }
};

// The cell a memory reference may be: plain memory without segment,
// [name + disp] or [ebp + disp].
bool CellOf(const MemRef& m, CellKey& key) {
  if (m.Kind != MemKindMemory || m.Segment != 0 || m.Index != 0) return false;
  if (m.Base == 0 && !m.Name.empty()) {
    key = {false, m.Name, m.Disp};
    return true;
  }
  if (m.Base == RegEbp && m.Name.empty()) {
    key = {true, "", m.Disp};
    return true;
  }
  return false;
}

// Operand positions of instructions whose memory operand may become a
// register without any other change.
bool Rewritable(const Instruction& p, int i) {
  switch (p.Opcode) {
    case OpMov: case OpAdd: case OpSub: case OpAdc: case OpSbb: case OpAnd: case OpOr: case OpXor:
    case OpCmp: case OpTest: case OpXchg:
      return i <= 1;
    case OpInc: case OpDec: case OpNeg: case OpNot: case OpMul: case OpDiv: case OpIdiv:
    case OpPush: case OpPop: case OpShl: case OpShr: case OpSal: case OpSar: case OpRol: case OpRor:
    case OpRcl: case OpRcr:
      return i == 0;
    case OpImul:
      return p.OperandCount() == 1 ? i == 0 : i == 1;
    default:
      return p.Opcode >= OpCmova && p.Opcode <= OpCmovz && i == 1;
  }
}

// The text names the symbol: it holds the name with no identifier
// character right before or after it.
bool NamesSymbol(std::string_view text, std::string_view name) {
  auto part = [](char ch) {
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_' ||
           ch == '$' || ch == '@' || ch == '?' || ch == '.';
  };
  for (size_t at = text.find(name); at != std::string_view::npos; at = text.find(name, at + 1)) {
    const size_t end = at + name.size();
    if ((at == 0 || !part(text[at - 1])) && (end == text.size() || !part(text[end]))) return true;
  }
  return false;
}

struct Use {
  Instruction* Record;
  int Operand;
};

struct CellUse {
  MemRef Mem;                    // the reference, as written
  std::vector<Use> Rewrites;     // accesses that take the register
  std::vector<Instruction*> MemoryReads, MemoryWrites;  // the others
  bool Written = false;          // by a rewritten access: the register may be dirty
  int Weight = 0;                // memory operations saved, weighted by loop depth
  int SyncWeight = 0;            // weighted write-backs and loads in the loop
  bool Bad = false;
  uint8_t Reg = 0;
};

struct Access {
  CellKey Base;  // Disp of the access itself
  int Size;
};

class Promoter {
 public:
  Promoter(Compiler& c, InstructionList& list)
      : c_(c), list_(list), entry_(ArgumentRegisters(c.LowOpt.EntryArgs, SetGeneral)) {}

  bool Run() {
    std::vector<LoopRegion> loops = FindLoops(list_);
    if (loops.empty()) return false;
    for (const LoopRegion& g : loops)
      for (Instruction* p = g.Head; p; p = p->Next) {
        ++depth_[p];
        if (p == g.Tail) break;
      }
    Liveness live(list_, entry_);
    bool changed = false;
    JumpIndex jumps(list_);
    jumps_ = &jumps;
    for (LoopRegion& g : loops) {
      if (g.HasCall || g.HasLocked || g.HasReturn || g.HasIndirectJump) continue;
      RefreshJumps(jumps, g);
      changed |= Promote(g, loops, live);
    }
    return changed;
  }

 private:
  int DepthOf(const Instruction* p) const {
    auto it = depth_.find(p);
    return it == depth_.end() ? 0 : it->second;
  }
  static int WeightAt(int depth, int regionDepth) {
    const int d = std::min(std::max(depth - regionDepth, 0), 3);
    return 1 << (3 * d);
  }

  std::string NewLabel() { return "RP" + std::to_string(c_.LowOpt.PromoteLabelCounter++); }

  Instruction* Insert(Instruction* before, std::unique_ptr<Instruction> p, int depth) {
    Instruction* q = before ? list_.InsertBefore(before, std::move(p)) : list_.Append(std::move(p));
    depth_[q] = depth;
    jumps_->Linked(q);
    return q;
  }
  void Retarget(Instruction* jump, const std::string& label) {
    const std::string from = std::exchange(jump->Operand1.Text, label);
    jumps_->Retargeted(jump, from);
  }
  // Inserted records have no line (0): the line labels, placed where the
  // line of the code changes, stay where they were.
  static std::unique_ptr<Instruction> Move(const Operand& to, const Operand& from) {
    return MakeOpRecord(OpMov, to, from);
  }
  static std::unique_ptr<Instruction> Jump(const std::string& target) {
    return MakeOpRecord(OpJmp, TextOperand(0, target));
  }
  // Stores (or loads) of the chosen cells in front of record before (nil:
  // at the end of the list).
  void Stores(const std::vector<CellUse*>& cells, Instruction* before, int depth, bool globalsOnly = false) {
    for (CellUse* u : cells)
      if (u->Written && !(globalsOnly && IsFrameCell(*u)))
        Insert(before, Move(MemOperand(4, u->Mem), RegOperand(4, u->Reg)), depth);
  }
  static bool IsFrameCell(const CellUse& u) { return u.Mem.Base == RegEbp; }
  void Loads(const std::vector<CellUse*>& cells, Instruction* before, int depth) {
    for (CellUse* u : cells) Insert(before, Move(RegOperand(4, u->Reg), MemOperand(4, u->Mem)), depth);
  }
  // Where code in front of p goes: in front of its repeat prefix.
  static Instruction* InFrontOf(Instruction* p) {
    if (p->Prev && p->Prev->Kind == InstrOp && p->Prev->Opcode >= OpFirstRepeat && p->Prev->Opcode <= OpLastRepeat)
      return p->Prev;
    return p;
  }

  // True when it kept a cell in a register.
  bool Promote(LoopRegion& g, const std::vector<LoopRegion>& loops, const Liveness& live);

  Compiler& c_;
  InstructionList& list_;
  const RegisterSet entry_;
  std::unordered_map<const Instruction*, int> depth_;
  JumpIndex* jumps_ = nullptr;  // the list's jumps, while Run goes through the loops
};

bool Promoter::Promote(LoopRegion& g, const std::vector<LoopRegion>& loops, const Liveness& live) {
  for (Instruction* j : g.Entries)
    if (!IsJump(j->Opcode)) return false;  // loop, jecxz: short jumps only
  for (Instruction* j : g.Exits)
    if (!IsJump(j->Opcode)) return false;
  if (g.FallsOut && !g.Tail->Next) return false;  // nothing behind the code to fall into

  std::map<CellKey, CellUse> cells;
  std::vector<Access> accesses;
  std::unordered_set<std::string> badNames;
  std::vector<const std::string*> texts;
  bool badFrame = false;
  RegisterSet referenced = 0, liveInside = 0;
  struct Sync {
    Instruction* Record;
    bool Writes;
    // A division by a variable may fault: the run-time error's exit
    // procedures must find the globals as the program left them.
    bool Fault = false;
  };
  std::vector<Sync> syncs;
  // An FPU instruction may fault as well (overflow, division by zero, an
  // invalid operation; reported at the next FPU instruction): a global's
  // register is written through to memory wherever it changes.
  bool fpuFaults = false;

  for (Instruction* p = g.Head; p; p = p->Next) {
    referenced |= RecordRegisters(*p);
    liveInside |= live.Before(p);
    if (p->Kind == InstrOp) {
      if (ActualWrites(*p) & SetEbp) badFrame = true;
      if (IsFpuOpcode(p->Opcode)) fpuFaults = true;
      bool pointerRead = false, pointerWrite = false;
      if (p->Opcode >= OpFirstString && p->Opcode <= OpLastString) pointerRead = pointerWrite = true;
      for (int i = 0; i < 3; ++i) {
        const Operand& o = p->Op(i);
        if (IsText(o)) {
          // A symbol as an operand: its address (or a jump target).
          if (TextRegisters(o.Text) & SetEbp) badFrame = true;
          texts.push_back(&o.Text);
          continue;
        }
        if (!IsMem(o)) continue;
        const MemRef& m = o.Mem;
        const bool frameRef = m.Base == RegEbp || m.Index == RegEbp;
        if (IsPointerAccess(*p, i)) {
          pointerRead |= OperandRead(*p, i);
          pointerWrite |= OperandWritten(*p, i);
          if (frameRef) badFrame = true;  // an indexed frame access
          continue;
        }
        CellKey key;
        if (p->Opcode == OpLea || o.Size == SizeAddressOf || o.Size <= 0 || !CellOf(m, key)) {
          // An address, an access of unknown width or an indexed access:
          // nothing of that variable (or of the frame) stays in a register.
          if (!m.Name.empty()) badNames.insert(m.Name);
          if (frameRef) badFrame = true;
          continue;
        }
        accesses.push_back({key, o.Size});
        if (o.Size != 4) continue;
        CellUse& u = cells[key];
        u.Mem = m;
        const int w = WeightAt(DepthOf(p), g.Depth);
        if (Rewritable(*p, i)) {
          // A read-modify-write access saves a load and a store.
          u.Rewrites.push_back({p, i});
          u.Weight += w * ((OperandRead(*p, i) ? 1 : 0) + (OperandWritten(*p, i) ? 1 : 0));
          u.Written |= OperandWritten(*p, i);
        } else if (InfoOf(*p)) {
          // An integer instruction that keeps memory (bt with a register
          // reaches the whole bit string, cmpxchg, bound ...).
          if (!m.Name.empty()) badNames.insert(m.Name);
          if (frameRef) badFrame = true;
        } else {
          // FPU and MMX accesses (fild, fistp, movd) read and write memory.
          if (OperandRead(*p, i)) u.MemoryReads.push_back(p);
          if (OperandWritten(*p, i)) u.MemoryWrites.push_back(p);
          if (!OperandRead(*p, i) && !OperandWritten(*p, i)) u.Bad = true;
        }
      }
      if (pointerRead || pointerWrite)
        syncs.push_back({p, pointerWrite});
      else if ((p->Opcode == OpDiv || p->Opcode == OpIdiv) && !IsImm(p->Operand1))
        syncs.push_back({p, false, true});
    }
    if (p == g.Tail) break;
  }

  // A jump right in front of the head into the loop (the jump to the
  // condition of a WHILE loop) takes the loads in front of it, for both
  // ways in.
  Instruction* intoLoop = g.Head->Prev;
  while (intoLoop && IsCommentLine(intoLoop)) intoLoop = intoLoop->Prev;
  if (!intoLoop || std::find(g.Entries.begin(), g.Entries.end(), intoLoop) == g.Entries.end()) intoLoop = nullptr;

  // Which cells may live in a register.
  std::vector<CellUse*> candidates;
  for (auto& [key, u] : cells) {
    if (key.Frame ? badFrame : badNames.count(key.Name) != 0) continue;
    bool bad = u.Bad;
    for (const std::string* t : texts)
      if (!key.Frame && NamesSymbol(*t, key.Name)) bad = true;
    for (const Access& a : accesses)
      if (a.Base.Frame == key.Frame && a.Base.Name == key.Name && !(a.Base.Disp == key.Disp && a.Size == 4) &&
          a.Base.Disp < key.Disp + 4 && key.Disp < a.Base.Disp + a.Size)
        bad = true;  // another width, or an overlapping access
    if (bad || u.Rewrites.empty()) continue;
    // The cost: write-backs in front of other readers, loads behind other
    // writers, per iteration; a load (and a store) at each way in (and out).
    const bool through = fpuFaults && !IsFrameCell(u);
    for (Instruction* p : u.MemoryReads)
      if (u.Written && !through) u.SyncWeight += WeightAt(DepthOf(p), g.Depth);
    for (Instruction* p : u.MemoryWrites) u.SyncWeight += WeightAt(DepthOf(p), g.Depth);
    if (through)
      for (const Use& a : u.Rewrites)
        if (OperandWritten(*a.Record, a.Operand)) u.SyncWeight += WeightAt(DepthOf(a.Record), g.Depth);
    for (const Sync& s : syncs)
      if (!(s.Fault && IsFrameCell(u)))
        u.SyncWeight += WeightAt(DepthOf(s.Record), g.Depth) * ((u.Written ? 1 : 0) + (s.Writes ? 1 : 0));
    const int ways = (g.FallsIn ? 1 : 0) + static_cast<int>(g.Entries.size()) - (intoLoop ? 1 : 0) +
                     (u.Written ? (g.FallsOut ? 1 : 0) + static_cast<int>(g.Exits.size()) : 0);
    if ((u.Weight - u.SyncWeight) * kAssumedTrips <= ways) continue;
    candidates.push_back(&u);
  }
  if (candidates.empty()) return false;
  std::stable_sort(candidates.begin(), candidates.end(), [](const CellUse* a, const CellUse* b) {
    return a->Weight - a->SyncWeight > b->Weight - b->SyncWeight;
  });

  // Free registers: untouched in the loop and dead all through it. Those the
  // enclosing loop uses anyway come first, the others stay for it.
  const RegisterSet freeSet = kAllocatable & ~referenced & ~liveInside;
  if (!freeSet) return false;
  RegisterSet parentUses = 0;
  if (g.Parent >= 0) parentUses = RangeRegisters(loops[g.Parent].Head, loops[g.Parent].Tail);
  std::vector<RegisterSet> order;
  for (RegisterSet pass : {parentUses, ~parentUses})
    for (RegisterSet bit : {SetEbx, SetEsi, SetEdi, SetEcx, SetEdx, SetEax})
      if ((freeSet & pass & bit) && std::find(order.begin(), order.end(), bit) == order.end()) order.push_back(bit);
  std::vector<CellUse*> chosen;
  for (size_t k = 0; k < candidates.size() && k < order.size(); ++k) {
    candidates[k]->Reg = RegisterOfBit(order[k]);
    chosen.push_back(candidates[k]);
  }

  // Rewrite the accesses.
  const int outer = g.Depth - 1;
  for (CellUse* u : chosen) {
    const bool through = fpuFaults && !IsFrameCell(*u);
    for (const Use& a : u->Rewrites) {
      const bool written = OperandWritten(*a.Record, a.Operand);
      a.Record->Op(a.Operand) = RegOperand(4, u->Reg);
      if (written && through)
        Insert(a.Record->Next, Move(MemOperand(4, u->Mem), RegOperand(4, u->Reg)), DepthOf(a.Record));
    }
    for (Instruction* p : u->MemoryReads)
      if (u->Written && !through) Insert(InFrontOf(p), Move(MemOperand(4, u->Mem), RegOperand(4, u->Reg)), DepthOf(p));
    for (Instruction* p : u->MemoryWrites)
      Insert(p->Next, Move(RegOperand(4, u->Reg), MemOperand(4, u->Mem)), DepthOf(p));
  }
  for (const Sync& s : syncs) {
    Stores(chosen, InFrontOf(s.Record), DepthOf(s.Record), s.Fault);
    if (s.Writes) Loads(chosen, s.Record->Next, DepthOf(s.Record));
  }
  // The ways in: in front of the head, and stubs behind the code for jumps
  // from outside.
  if (intoLoop)
    Loads(chosen, intoLoop, outer);
  else if (g.FallsIn)
    Loads(chosen, g.Head, outer);
  std::map<std::string, std::string> entryStubs, exitStubs;
  for (Instruction* j : g.Entries) {
    if (j == intoLoop) continue;
    std::string& stub = entryStubs[j->Operand1.Text];
    if (stub.empty()) {
      stub = NewLabel();
      Insert(nullptr, MakeLabelRecord(stub), 0);
      Loads(chosen, nullptr, 0);
      Insert(nullptr, Jump(j->Operand1.Text), 0);
    }
    Retarget(j, stub);
  }
  // The ways out: behind the last jump, and for jumps out, right there when
  // they go to the labels behind it, else through stubs behind the code.
  bool anyWritten = false;
  for (CellUse* u : chosen) anyWritten |= u->Written;
  if (!anyWritten) return true;
  std::unordered_set<std::string> behindTail;
  for (Instruction* p = g.Tail->Next; p && (p->Kind == InstrLabel || IsCommentLine(p)); p = p->Next)
    if (p->Kind == InstrLabel) behindTail.insert(p->Text);
  Instruction* after = g.Tail->Next;
  std::string here;
  for (Instruction* j : g.Exits)
    if (behindTail.count(j->Operand1.Text)) {
      if (here.empty()) here = NewLabel();
      Retarget(j, here);
    }
  if (!here.empty()) Insert(after, MakeLabelRecord(here), outer);
  if (g.FallsOut || !here.empty()) Stores(chosen, after, outer);
  for (Instruction* j : g.Exits) {
    if (j->Operand1.Text == here) continue;
    std::string& stub = exitStubs[j->Operand1.Text];
    if (stub.empty()) {
      stub = NewLabel();
      Insert(nullptr, MakeLabelRecord(stub), 0);
      Stores(chosen, nullptr, 0);
      Insert(nullptr, Jump(j->Operand1.Text), 0);
    }
    Retarget(j, stub);
  }
  return true;
}

}  // namespace

bool PromoteRegisters(Compiler& c, InstructionList& list) { return Promoter(c, list).Run(); }
