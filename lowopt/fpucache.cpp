// CacheFpuVariables: Double and Extended variables kept at the bottom of the
// FPU stack over loops that make no call.
//
// A loop region qualifies when it holds no call, return, asm code, string
// instruction or indirect jump, when the stack depth relative to the loop's
// entry is known at every record and is 0 wherever the code enters or
// leaves the loop, and when no instruction reaches below that depth. Its
// cells are qword and tword variables (globals by name, frame slots by
// their ebp offset) that the region accesses only with FPU instructions of
// their size whose register forms exist (fld, fst, fstp, the arithmetic
// ones, fcom, fcomp), that nothing else in the region may touch: no other
// access overlapping them, no indexed access of the same variable (or of
// the frame, for a frame slot) that writes, or that reads an Extended cell
// the region writes, no write through a pointer, and no read through a
// pointer of an Extended cell the region writes. A Double cell takes only values that are
// exactly Doubles (FpuRegisterIsDouble), so that keeping it in a register
// gives what a store and reload would.
//
// The cells are loaded on every way into the region (before its head, or
// before an entry jump) and popped on every way out: behind a tail that
// falls through, and in stubs that the exit jumps take. Inside, cell k lies
// at st(d + k) where d is the depth of the region's own values, and every
// access of it takes the register form. A Double's stores go to memory as
// well (write-through), an Extended is stored back on the way out when the
// region writes it.
#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "context/compiler.h"
#include "lowopt/analysis.h"
#include "lowopt/fpu.h"
#include "lowopt/loops.h"
#include "lowopt/lowopt.h"

namespace {

constexpr int kFpuRegisters = 8;

// ---- Stack depths of the whole list ----------------------------------------------
// A set of possible depths 0 .. 8 (bit d: the stack may hold d values).
using DepthSet = uint16_t;
constexpr DepthSet kAnyDepth = (1u << (kFpuRegisters + 1)) - 1;

// What the depth walk knows besides the instructions.
struct DepthContext {
  const std::unordered_set<std::string>& WithoutRealResult;
  const std::string& AlignLine;  // the text line before routine labels
};

DepthSet StepDepths(const Instruction& p, DepthSet in, const DepthContext& known) {
  if (in == 0) return 0;  // not reached
  if (p.Kind == InstrLine) return IsCommentLine(&p) || p.Text == known.AlignLine ? in : kAnyDepth;
  if (p.Kind != InstrOp) return in;
  if (p.Locked) return kAnyDepth;
  const FpuStep s = DescribeFpu(p);
  switch (s.Kind) {
    case FpuStep::None: return in;
    case FpuStep::Opaque:
      // A routine called with d values on the stack returns with d, or
      // with d + 1 when its result is a real.
      if (p.Opcode == OpCall && IsText(p.Operand1) && known.WithoutRealResult.count(p.Operand1.Text)) return in;
      if (p.Opcode == OpCall) return (in | (in << 1)) & kAnyDepth;
      return kAnyDepth;
    case FpuStep::Moves: break;
  }
  DepthSet out = 0;
  // Fewer than Needs values would fault (invalid operation): not a depth
  // the program runs with.
  for (int d = s.Needs; d <= kFpuRegisters; ++d) {
    const int after = s.DepthAfter(d);
    if ((in & (1u << d)) && after <= kFpuRegisters) out |= static_cast<DepthSet>(1u << after);
  }
  return out != 0 ? out : kAnyDepth;
}

// The possible depths at every label of the list, the list entered with an
// empty stack. False when they are not known: an indirect jump, or no fixed
// point within the rounds.
bool LabelDepths(const InstructionList& list, const LabelIndex& labels, const DepthContext& known,
                 std::unordered_map<const Instruction*, DepthSet>& at) {
  constexpr int kRounds = 16;
  for (int round = 0; round < kRounds; ++round) {
    bool changed = false;
    auto join = [&](const Instruction* label, DepthSet d) -> DepthSet {
      DepthSet& m = at[label];
      if ((m | d) != m) {
        m |= d;
        changed = true;
      }
      return m;
    };
    DepthSet cur = 1;
    for (const Instruction* p = list.First(); p; p = p->Next) {
      if (p->Kind == InstrLabel) {
        cur = join(p, cur);
        continue;
      }
      if (p->Kind == InstrOp && IsAnyJump(p->Opcode)) {
        if (!IsText(p->Operand1)) return false;
        auto it = labels.find(p->Operand1.Text);
        if (it != labels.end()) join(it->second, cur);
        if (p->Opcode == OpJmp) cur = 0;
        continue;
      }
      if (p->Kind == InstrOp && IsReturn(p->Opcode)) {
        cur = 0;
        continue;
      }
      cur = StepDepths(*p, cur, known);
    }
    if (!changed) return true;
  }
  return false;
}

int HighestDepth(DepthSet d) {
  int h = -1;
  for (int i = 0; i <= kFpuRegisters; ++i)
    if (d & (1u << i)) h = i;
  return h;
}

// ---- Cells ---------------------------------------------------------------------

// Where a memory operand of the region may reach.
enum class Reach {
  Stack,    // esp relative: the region's own temporaries
  Direct,   // a global (by name) or a frame slot (ebp relative) at a fixed offset
  Indexed,  // some element of a named variable, or of the frame
  Pointer,  // anywhere
};

Reach ReachOf(const Instruction& p, int i) {
  const MemRef& m = p.Op(i).Mem;
  if (IsPointerAccess(p, i) || m.Kind != MemKindMemory) return Reach::Pointer;
  if (!m.Name.empty()) return m.Base == 0 && m.Index == 0 ? Reach::Direct : Reach::Indexed;
  if (m.Base == RegEsp) return Reach::Stack;
  if (m.Base == RegEbp) return m.Index == 0 ? Reach::Direct : Reach::Indexed;
  return Reach::Pointer;  // an absolute address
}

// The variable a Direct or Indexed reference belongs to: its name, or the
// frame ("" with ebp).
bool SameVariable(const MemRef& a, const MemRef& b) {
  return a.Name == b.Name && (!a.Name.empty() || (a.Base == RegEbp && b.Base == RegEbp));
}

// An FPU access of a whole cell that has a register form.
bool IsCellForm(const Instruction& p) {
  if (p.OperandCount() != 1 || !IsMemAccess(p.Operand1)) return false;
  const int8_t size = p.Operand1.Size;
  switch (p.Opcode) {
    case OpFld: case OpFstp: return size == 8 || size == 10;
    case OpFst: case OpFadd: case OpFsub: case OpFsubr: case OpFmul: case OpFdiv: case OpFdivr:
    case OpFcom: case OpFcomp:
      return size == 8;
    default: return false;
  }
}

bool IsCellStore(const Instruction& p) { return p.Opcode == OpFst || p.Opcode == OpFstp; }

struct Cell {
  MemRef Mem;
  int8_t Size = 0;
  int Score = 0;
  bool Written = false;
  bool Excluded = false;
  // A Double cell's stores also go to memory: its memory is always
  // current, and a value beyond a Double's range faults where it did.
  // An Extended's register and memory formats are the same: it is stored
  // back when the loop is left.
  bool WriteThrough() const { return Size == 8; }
  bool StoredBack() const { return Written && !WriteThrough(); }
};

struct Use {
  Instruction* P;
  int Cell;
};

// Another access of a variable: bytes [From, To) of it, To = From + 16
// when the width is not known.
struct Touch {
  MemRef Mem;
  int32_t From, To;
};

bool Overlaps(const Cell& c, const MemRef& m, int32_t from, int32_t to) {
  return SameVariable(c.Mem, m) && from < c.Mem.Disp + c.Size && c.Mem.Disp < to;
}

// ---- The pass ------------------------------------------------------------------

class FpuCache {
 public:
  FpuCache(Compiler& c, InstructionList& list) : c_(c), list_(list) {}

  void Run() {
    labels_ = IndexLabels(list_);
    const DepthContext known{c_.LowOpt.WithoutRealResult, c_.Driver.Asm.AlignLine};
    if (!LabelDepths(list_, labels_, known, depths_)) return;
    loops_ = FindLoops(list_);
    Number();
    std::vector<bool> covered(loops_.size(), false);
    // Outermost first: a region that qualifies takes in its inner loops.
    for (size_t r = loops_.size(); r-- > 0;) {
      if (covered[r]) continue;
      if (!Cache(loops_[r])) continue;
      for (size_t q = 0; q < loops_.size(); ++q)
        if (Inside(loops_[q], loops_[r])) covered[q] = true;
    }
  }

 private:
  // Positions of the records, and the loop depth of each (for the weights).
  void Number() {
    int i = 0;
    for (const Instruction* p = list_.First(); p; p = p->Next) position_[p] = i++;
    loopDepth_.assign(i, 0);
    spans_.clear();
    for (const LoopRegion& g : loops_) {
      spans_.emplace_back(position_[g.Head], position_[g.Tail]);
      for (int k = spans_.back().first; k <= spans_.back().second; ++k)
        loopDepth_[k] = std::max(loopDepth_[k], g.Depth);
    }
  }

  int Pos(const Instruction* p) const { return position_.at(p); }
  // The positions of the head and the tail of g, one of loops_ (compared
  // for every pair of regions: no lookup).
  const std::pair<int, int>& Span(const LoopRegion& g) const { return spans_[&g - loops_.data()]; }
  bool InRegion(const Instruction* p, const LoopRegion& g) const {
    auto it = position_.find(p);
    return it != position_.end() && it->second >= Span(g).first && it->second <= Span(g).second;
  }
  bool Inside(const LoopRegion& inner, const LoopRegion& outer) const {
    return Span(inner).first >= Span(outer).first && Span(inner).second <= Span(outer).second;
  }

  const Instruction* Target(const Instruction& p) const {
    if (!IsText(p.Operand1)) return nullptr;
    auto it = labels_.find(p.Operand1.Text);
    return it == labels_.end() ? nullptr : it->second;
  }

  // The depth before every reached record of g, relative to its entry, and
  // the deepest; false when a depth is not known or not 0 where the code
  // leaves or enters, or when the region reaches below its entry depth.
  bool RegionDepths(const LoopRegion& g, const std::vector<const Instruction*>& starts) {
    before_.clear();
    maxDepth_ = 0;
    std::vector<std::pair<const Instruction*, int>> work;
    for (const Instruction* s : starts) work.emplace_back(s, 0);
    const Instruction* end = g.Tail->Next;
    while (!work.empty()) {
      auto [q, r] = work.back();
      work.pop_back();
      bool fellOut = true;
      for (; q != end; q = q->Next) {
        auto [it, fresh] = before_.emplace(q, r);
        if (!fresh) {
          if (it->second != r) return false;
          fellOut = false;
          break;
        }
        if (q->Kind != InstrOp) continue;
        if (IsAnyJump(q->Opcode)) {
          const Instruction* t = Target(*q);
          if (t && InRegion(t, g))
            work.emplace_back(t, r);
          else if (r != 0)
            return false;  // leaves with values of its own on the stack
          if (q->Opcode == OpJmp) {
            fellOut = false;
            break;
          }
          continue;
        }
        const FpuStep s = DescribeFpu(*q);
        if (s.Kind == FpuStep::Opaque) return false;
        if (s.Kind != FpuStep::Moves) continue;
        if (s.Needs > r) return false;  // a value from outside the loop
        r = s.DepthAfter(r);
        maxDepth_ = std::max(maxDepth_, r);
      }
      if (fellOut && r != 0) return false;
    }
    return true;
  }

  // The cells of g and their uses.
  void FindCells(const LoopRegion& g) {
    cells_.clear();
    uses_.clear();
    std::vector<Touch> touches;
    std::vector<std::pair<MemRef, bool>> indexed;  // variable, written
    bool pointerRead = false, pointerWrite = false;
    for (Instruction* p = g.Head; p != g.Tail->Next; p = p->Next) {
      if (p->Kind != InstrOp || p->Opcode == OpLea) continue;
      for (int i = 0; i < 3; ++i) {
        const Operand& o = p->Op(i);
        if (!IsMemAccess(o)) continue;
        const bool written = OperandWritten(*p, i);
        switch (ReachOf(*p, i)) {
          case Reach::Stack: break;
          case Reach::Pointer:
            pointerRead |= OperandRead(*p, i);
            pointerWrite |= written;
            break;
          case Reach::Indexed: indexed.emplace_back(o.Mem, written); break;
          case Reach::Direct:
            if (i == 0 && IsCellForm(*p)) {
              AddUse(p, g);
            } else {
              const int32_t width = o.Size > 0 ? o.Size : 16;
              touches.push_back({o.Mem, o.Mem.Disp, o.Mem.Disp + width});
            }
            break;
        }
      }
    }
    for (Cell& c : cells_) {
      if (pointerWrite || (pointerRead && c.StoredBack())) c.Excluded = true;
      for (const auto& [m, written] : indexed)
        if (SameVariable(c.Mem, m) && (written || c.StoredBack())) c.Excluded = true;
      for (const Touch& t : touches)
        if (Overlaps(c, t.Mem, t.From, t.To)) c.Excluded = true;
      for (const Cell& d : cells_)
        if (&d != &c && Overlaps(c, d.Mem, d.Mem.Disp, d.Mem.Disp + d.Size)) c.Excluded = true;
    }
  }

  void AddUse(Instruction* p, const LoopRegion& g) {
    const Operand& o = p->Operand1;
    int k = 0;
    while (k < static_cast<int>(cells_.size()) &&
           !(SameMemory(cells_[k].Mem, o.Mem) && cells_[k].Size == o.Size))
      ++k;
    if (k == static_cast<int>(cells_.size())) {
      Cell c;
      c.Mem = o.Mem;
      c.Size = o.Size;
      cells_.push_back(c);
    }
    Cell& c = cells_[k];
    if (IsCellStore(*p)) {
      c.Written = true;
      // Only a Double's value may stay in the register in its place.
      if (c.Size == 8 && !FpuRegisterIsDouble(p, 0)) c.Excluded = true;
    }
    // A read gains most: it no longer waits for the store before it.
    const int nesting = std::min(loopDepth_[Pos(p)] - g.Depth, 6);
    c.Score += (IsCellStore(*p) ? 1 : 2) << (3 * nesting);
    uses_.push_back({p, k});
  }

  std::string NewLabel() { return "B" + std::to_string(c_.LowOpt.BranchLabelCounter++); }

  // A Double the loop writes before it reads it on every path starts as
  // zero: its memory may hold anything (an uninitialised Double may be a
  // signalling NaN, whose load faults), and stays as it is until the loop
  // stores it. An Extended is stored back on the way out, so it keeps its
  // value (its load never faults).
  void InsertLoads(Instruction* before, const std::vector<int>& chosen) {
    for (size_t k = chosen.size(); k-- > 0;) {
      const Cell& c = cells_[chosen[k]];
      if ((liveIn_ & (1u << k)) || !c.WriteThrough())
        list_.InsertBefore(before, MakeOpRecord(OpFld, MemOperand(c.Size, c.Mem)));
      else
        list_.InsertBefore(before, MakeOpRecord(OpFldz));
    }
  }

  // The chosen cells (bit k for chosen[k], slot gives k by cell) whose value
  // from before the loop may be read in it: a read reached by a path from a
  // way in that does not store the cell first.
  uint32_t LiveIn(const LoopRegion& g, const std::vector<const Instruction*>& starts,
                  const std::vector<int>& slot) const {
    std::unordered_map<const Instruction*, std::pair<int, bool>> access;  // slot, a store
    for (const Use& u : uses_)
      if (slot[u.Cell] >= 0) access[u.P] = {slot[u.Cell], IsCellStore(*u.P)};
    // The cells stored on every path to a record (the meet only shrinks).
    std::unordered_map<const Instruction*, uint32_t> stored;
    std::vector<std::pair<const Instruction*, uint32_t>> work;
    for (const Instruction* s : starts) work.emplace_back(s, 0);
    uint32_t live = 0;
    const Instruction* end = g.Tail->Next;
    while (!work.empty()) {
      auto [q, w] = work.back();
      work.pop_back();
      for (; q != end; q = q->Next) {
        auto [it, fresh] = stored.emplace(q, w);
        if (!fresh) {
          if ((it->second & w) == it->second) break;  // nothing new on this path
          it->second &= w;
        }
        w = it->second;
        if (auto a = access.find(q); a != access.end()) {
          const uint32_t bit = 1u << a->second.first;
          if (a->second.second)
            w |= bit;
          else if (!(w & bit))
            live |= bit;
        }
        if (q->Kind != InstrOp || !IsAnyJump(q->Opcode)) continue;
        const Instruction* t = Target(*q);
        if (t && InRegion(t, g)) work.emplace_back(t, w);
        if (q->Opcode == OpJmp) break;
      }
    }
    return live;
  }

  // Stores (or pops) the cells, the stack holding only them; after 'after'.
  Instruction* InsertStores(Instruction* after, const std::vector<int>& chosen) {
    for (int k : chosen) {
      const Cell& c = cells_[k];
      after = list_.InsertAfter(after, c.StoredBack() ? MakeOpRecord(OpFstp, MemOperand(c.Size, c.Mem)) : MakeOpRecord(OpFstp, FpuOperand(0)));
    }
    return after;
  }

  bool Cache(const LoopRegion& g) {
    if (g.HasCall || g.HasLocked || g.HasString || g.HasReturn || g.HasIndirectJump) return false;
    // Not a region that holds code of one already cached.
    for (const Instruction* p = g.Head; p != g.Tail->Next; p = p->Next)
      if (!position_.count(p)) return false;
    // Regions that cross g without nesting.
    for (const LoopRegion& h : loops_) {
      const bool apart = Span(h).second < Span(g).first || Span(h).first > Span(g).second;
      if (!apart && !Inside(h, g) && !Inside(g, h)) return false;
    }
    std::vector<const Instruction*> starts{g.Head};
    DepthSet entryDepths = depths_[g.Head];
    for (const Instruction* e : g.Entries) {
      const Instruction* t = Target(*e);
      if (!t) return false;
      starts.push_back(t);
      entryDepths |= depths_[t];
    }
    const int entryDepth = HighestDepth(entryDepths);
    if (entryDepth < 0 || !RegionDepths(g, starts)) return false;
    const int room = kFpuRegisters - entryDepth - maxDepth_;
    if (room <= 0) return false;

    FindCells(g);
    std::vector<int> chosen;
    for (int k = 0; k < static_cast<int>(cells_.size()); ++k)
      if (!cells_[k].Excluded) chosen.push_back(k);
    std::stable_sort(chosen.begin(), chosen.end(),
                     [&](int a, int b) { return cells_[a].Score > cells_[b].Score; });
    if (chosen.size() > static_cast<size_t>(room)) chosen.resize(room);
    if (chosen.empty()) return false;
    std::vector<int> slot(cells_.size(), -1);
    for (size_t k = 0; k < chosen.size(); ++k) slot[chosen[k]] = static_cast<int>(k);
    liveIn_ = LiveIn(g, starts, slot);

    // Every access of a cell takes its register.
    for (const Use& u : uses_) {
      const int k = slot[u.Cell];
      auto it = before_.find(u.P);
      if (k < 0 || it == before_.end()) continue;  // not cached, or never reached
      const Operand reg = FpuOperand(static_cast<uint16_t>(it->second + k));
      Instruction& p = *u.P;
      if (IsCellStore(p) && cells_[u.Cell].WriteThrough())
        list_.InsertBefore(u.P, MakeOpRecord(OpFst, p.Operand1));
      switch (p.Opcode) {
        case OpFld: case OpFst: case OpFstp: case OpFcom: case OpFcomp: p.Operand1 = reg; break;
        default:
          p.Operand1 = FpuOperand(0);
          p.Operand2 = reg;
          break;
      }
    }

    // The ways in: falling into the head, and entry jumps (a jmp loads
    // before it, a conditional jump through a stub).
    std::vector<std::pair<Instruction*, std::string>> stubs;  // jump, target
    for (Instruction* e : g.Entries) {
      if (e->Opcode == OpJmp) {
        InsertLoads(e, chosen);
      } else {
        stubs.emplace_back(e, e->Operand1.Text);
        e->Operand1.Text = NewLabel();
      }
    }
    if (g.FallsIn) InsertLoads(g.Head, chosen);

    // The ways out: the label right behind the tail is reached through a
    // block of stores there, any other target through a stub of its own.
    std::vector<std::string> behindNames;
    for (const Instruction* l = g.Tail->Next; l && (l->Kind == InstrLabel || IsCommentLine(l)); l = l->Next)
      if (l->Kind == InstrLabel) behindNames.push_back(l->Text);
    std::string natural;
    std::vector<std::pair<Instruction*, std::string>> exitStubs;
    for (Instruction* x : g.Exits) {
      if (before_.find(x) == before_.end()) continue;  // never reached
      const std::string target = x->Operand1.Text;
      if (std::find(behindNames.begin(), behindNames.end(), target) != behindNames.end()) {
        if (natural.empty()) natural = NewLabel();
        x->Operand1.Text = natural;
      } else {
        exitStubs.emplace_back(x, target);
        x->Operand1.Text = NewLabel();
      }
    }
    Instruction* at = g.Tail;
    const bool outBehind = g.FallsOut || !natural.empty();
    if (!natural.empty()) at = list_.InsertAfter(at, MakeLabelRecord(natural));
    if (outBehind) at = InsertStores(at, chosen);
    if (stubs.empty() && exitStubs.empty()) return true;
    std::string after;
    if (outBehind) {
      after = NewLabel();
      at = list_.InsertAfter(at, MakeOpRecord(OpJmp, TextOperand(0, after)));
    }
    for (auto& [jump, target] : exitStubs) {
      at = list_.InsertAfter(at, MakeLabelRecord(jump->Operand1.Text));
      at = InsertStores(at, chosen);
      at = list_.InsertAfter(at, MakeOpRecord(OpJmp, TextOperand(0, target)));
    }
    for (size_t i = 0; i < stubs.size(); ++i) {
      Instruction* jump = stubs[i].first;
      at = list_.InsertAfter(at, MakeLabelRecord(jump->Operand1.Text));
      Instruction* jmp = list_.InsertAfter(at, MakeOpRecord(OpJmp, TextOperand(0, stubs[i].second)));
      InsertLoads(jmp, chosen);
      at = jmp;
    }
    if (!after.empty()) list_.InsertAfter(at, MakeLabelRecord(after));
    return true;
  }

  Compiler& c_;
  InstructionList& list_;
  LabelIndex labels_;
  std::unordered_map<const Instruction*, DepthSet> depths_;
  std::vector<LoopRegion> loops_;
  std::unordered_map<const Instruction*, int> position_;
  std::vector<std::pair<int, int>> spans_;
  std::vector<int> loopDepth_;
  std::unordered_map<const Instruction*, int> before_;
  int maxDepth_ = 0;
  uint32_t liveIn_ = 0;  // of the region being cached: see LiveIn
  std::vector<Cell> cells_;
  std::vector<Use> uses_;
};

}  // namespace

void CacheFpuVariables(Compiler& c, InstructionList& list) { FpuCache(c, list).Run(); }
