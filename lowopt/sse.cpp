// UseSse: the FPU code of loops that compute with Doubles only becomes
// scalar SSE2 code, on processors that have it.
//
// A loop region qualifies when it holds no call, return, asm code or
// indirect jump, when the FPU stack depth relative to its entry is known at
// every record (the same wherever a jump meets a label, 0 wherever the code
// enters), and when every FPU instruction in it has an SSE2 form: loads and
// stores of Doubles, loads of 32-bit integers, fldz, fld1, register copies,
// fxch, the arithmetic of Doubles and registers, fchs, fabs, fsqrt and the
// compares whose status word goes to the flags (fstsw ax / sahf, or the
// fcomi forms). Stack position k, counted from the bottom of the values the
// loop reaches, lives in xmm k. The values below the entry depth that the
// loop uses move from the FPU stack into their xmm registers on every way
// in (they must be exactly Doubles there), and every position in use goes
// back onto the FPU stack on every way out, so the code around the loop
// sees the FPU as before.
//
// SSE2 rounds every result to a Double as a store would: a Double that the
// FPU code kept on the stack with its wider exponent overflows at the
// instruction that computes it instead of at its store.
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

constexpr int kXmmRegisters = 8;
constexpr uint16_t kScratch = 7;  // xmm7, when the loop needs a scratch register

Operand Xmm(int n) { return XmmOperand(static_cast<uint16_t>(n)); }
Operand Qword(const Operand& m) {
  Operand o = m;
  o.Size = 8;
  return o;
}

bool IsQword(const Operand& o) { return IsMemAccess(o) && o.Size == 8; }

uint16_t ScalarOp(uint16_t op) {
  switch (op) {
    case OpFadd: case OpFaddp: return OpAddsd;
    case OpFsub: case OpFsubp: case OpFsubr: case OpFsubrp: return OpSubsd;
    case OpFmul: case OpFmulp: return OpMulsd;
    case OpFdiv: case OpFdivp: case OpFdivr: case OpFdivrp: return OpDivsd;
    default: return 0;
  }
}
bool Reversed(uint16_t op) { return op == OpFsubr || op == OpFsubrp || op == OpFdivr || op == OpFdivrp; }

bool IsCompare(uint16_t op) {
  switch (op) {
    case OpFcom: case OpFcomp: case OpFcompp: case OpFucom: case OpFucomp: case OpFucompp: case OpFtst:
      return true;
    default:
      return false;
  }
}
bool IsFlagsCompare(uint16_t op) { return op == OpFcomi || op == OpFcomip || op == OpFucomi || op == OpFucomip; }

// What an FPU instruction of the loop becomes; Ok false when it has no form.
struct Plan {
  bool Ok = false;
  bool Scratch = false;  // needs xmm7 (fxch and the reversed forms take it when it is free)
};

Plan PlanOf(const Instruction& p) {
  const uint16_t op = p.Opcode;
  const int n = p.OperandCount();
  const Operand& a = p.Operand1;
  const Operand& b = p.Operand2;
  const int ra = FpuNumber(a), rb = FpuNumber(b);
  Plan ok{true, false}, scratch{true, true}, no;
  switch (op) {
    case OpFld: return n == 1 && (IsQword(a) || ra >= 0) ? ok : no;
    case OpFild: return n == 1 && IsMemAccess(a) && a.Size == 4 ? ok : no;
    case OpFldz: return n == 0 ? ok : no;
    case OpFld1: return n == 0 ? ok : no;
    case OpFst: case OpFstp: return n == 1 && (IsQword(a) || ra >= 0) ? ok : no;
    case OpFxch:
      if (n == 0 || (n == 1 && ra >= 0) || (n == 2 && ra >= 0 && rb >= 0 && (ra == 0 || rb == 0))) return ok;
      return no;
    case OpFadd: case OpFsub: case OpFsubr: case OpFmul: case OpFdiv: case OpFdivr:
      if ((n == 1 && (IsQword(a) || ra >= 0)) || (n == 2 && ra >= 0 && rb >= 0 && (ra == 0 || rb == 0))) return ok;
      return no;
    case OpFaddp: case OpFsubp: case OpFsubrp: case OpFmulp: case OpFdivp: case OpFdivrp:
      if (n == 0 || (n == 1 && ra >= 1) || (n == 2 && ra >= 1 && rb == 0)) return ok;
      return no;
    case OpFchs: case OpFabs: return n == 0 ? scratch : no;
    case OpFsqrt: return n == 0 ? ok : no;
    case OpFcom: case OpFcomp: case OpFucom: case OpFucomp:
      if (n == 0 || (n == 1 && ra >= 0)) return ok;
      return n == 1 && (op == OpFcom || op == OpFcomp) && IsQword(a) ? ok : no;
    case OpFcompp: case OpFucompp: return n == 0 ? ok : no;
    case OpFtst: return n == 0 ? scratch : no;
    case OpFcomi: case OpFcomip: case OpFucomi: case OpFucomip:
      return (n == 1 && ra >= 0) || (n == 2 && ra == 0 && rb >= 0) ? ok : no;
    default:
      return no;
  }
}

// The status word of a compare going to the flags: [push eax;] fstsw ax;
// sahf [; pop eax], as UseFcomi takes it.
struct StatusRecords {
  Instruction* Records[4] = {};
};

class SseLoops {
 public:
  SseLoops(Compiler& c, InstructionList& list) : c_(c), list_(list), labels_(IndexLabels(list)) {}

  void Run() {
    std::vector<LoopRegion> loops = FindLoops(list_);
    std::vector<bool> converted(loops.size(), false);
    // Outermost first: a loop that converts takes the loops inside with it.
    for (size_t k = loops.size(); k-- > 0;) {
      bool inside = false;
      for (int q = loops[k].Parent; q >= 0; q = loops[q].Parent) inside |= converted[q];
      if (inside) continue;
      RefreshJumps(list_, loops[k]);
      converted[k] = Convert(loops[k]);
      if (converted[k]) labels_ = IndexLabels(list_);
    }
  }

 private:
  // Relative depths before every reached record of the region; false when
  // they are not known or do not agree.
  bool Depths(const LoopRegion& g, const std::unordered_set<const Instruction*>& entryTargets) {
    before_.clear();
    std::unordered_map<const Instruction*, int> at;  // labels of the region
    for (const Instruction* t : entryTargets) at[t] = 0;
    at[g.Head] = 0;
    bool changed = true;
    for (int round = 0; changed; ++round) {
      if (round > 8) return false;
      changed = false;
      int cur = 0;
      bool known = true;
      for (Instruction* p = g.Head;; p = p->Next) {
        if (p->Kind == InstrLabel) {
          auto it = at.find(p);
          if (it != at.end()) {
            if (known && cur != it->second) return false;
            cur = it->second;
            known = true;
          } else if (known) {
            at[p] = cur;
            changed = true;
          }
        }
        if (known) {
          before_[p] = cur;
          if (p->Kind == InstrOp && IsAnyJump(p->Opcode)) {
            if (!IsText(p->Operand1)) return false;
            auto t = labels_.find(p->Operand1.Text);
            const bool inRegion = t != labels_.end() && region_.count(t->second);
            if (inRegion) {
              auto it = at.find(t->second);
              if (it == at.end()) {
                at[t->second] = cur;
                changed = true;
              } else if (it->second != cur) {
                return false;
              }
            }
            if (p->Opcode == OpJmp) known = false;
          } else if (p->Kind == InstrOp) {
            const FpuStep s = DescribeFpu(*p);
            if (s.Kind == FpuStep::Opaque) return false;
            if (s.Kind == FpuStep::Moves) {
              const int pops = s.Pops;
              below_ = std::max({below_, s.Needs - cur, pops - cur});
              cur = s.DepthAfter(cur);
              top_ = std::max(top_, cur);
            }
          }
        }
        if (p == g.Tail) break;
      }
      fallOutDepth_ = cur;
    }
    return true;
  }

  bool StatusOf(Instruction* compare, StatusRecords& out) {
    return MatchStatusToFlags(compare, labels_, out.Records, true);
  }

  // Deletes the status records of a compare (keeping next valid).
  void DeleteStatus(Instruction* compare, Instruction*& next) {
    StatusRecords s;
    StatusOf(compare, s);
    for (Instruction*& r : s.Records) {
      if (!r) continue;
      if (r == next) next = r->Next;
      list_.Delete(r);
    }
  }

  // The compare after fld st(i) that pops the copy again (fcomp with a
  // Double or a register other than the copy, fcomip st0, st(j)), or nil.
  static Instruction* CopyCompared(Instruction* p) {
    if (p->Opcode != OpFld || p->OperandCount() != 1 || p->Operand1.Kind != OperandFpu) return nullptr;
    Instruction* q = p->Next;
    if (!IsFree(q)) return nullptr;
    if ((q->Opcode == OpFcomp || q->Opcode == OpFucomp) && q->OperandCount() == 1 &&
        ((q->Operand1.Kind == OperandFpu && q->Operand1.Number >= 1 && q->Operand1.Number < 8) ||
         (q->Opcode == OpFcomp && IsQword(q->Operand1))))
      return q;
    if ((q->Opcode == OpFcomip || q->Opcode == OpFucomip) && q->OperandCount() == 2 && IsFpuRegister(q->Operand1, 0) &&
        q->Operand2.Kind == OperandFpu && q->Operand2.Number >= 1 && q->Operand2.Number < 8)
      return q;
    return nullptr;
  }

  bool Convert(LoopRegion& g) {
    if (g.HasCall || g.HasLocked || g.HasReturn || g.HasIndirectJump) return false;
    region_.clear();
    bool anyFpu = false;
    for (Instruction* p = g.Head;; p = p->Next) {
      region_.insert(p);
      if (p->Kind == InstrOp) {
        for (int i = 0; i < 3; ++i)
          if (p->Op(i).Kind == OperandXmm) return false;
        anyFpu |= IsFpuOpcode(p->Opcode);
      }
      if (p == g.Tail) break;
    }
    if (!anyFpu) return false;
    std::unordered_set<const Instruction*> entryTargets;
    for (Instruction* e : g.Entries) {
      if (e->Opcode != OpJmp) return false;
      entryTargets.insert(labels_.at(e->Operand1.Text));
    }
    below_ = 0;
    top_ = 0;
    if (!Depths(g, entryTargets)) return false;
    // Every FPU record must be reached, have a form, and a compare its
    // status records.
    bool scratch = false;
    std::unordered_set<const Instruction*> status;
    for (Instruction* p = g.Head;; p = p->Next) {
      if (p->Kind == InstrOp && IsFpuOpcode(p->Opcode) && !status.count(p)) {
        if (!before_.count(p)) return false;
        const Plan plan = PlanOf(*p);
        if (!plan.Ok) return false;
        scratch |= plan.Scratch;
        if (IsCompare(p->Opcode)) {
          StatusRecords s;
          if (!StatusOf(p, s)) return false;
          for (Instruction* r : s.Records)
            if (r) status.insert(r);
        }
      } else if (p->Kind == InstrOp && (p->Opcode == OpSahf || p->Opcode == OpLahf) && !status.count(p)) {
        return false;
      }
      if (p == g.Tail) break;
    }
    const int positions = below_ + top_;
    if (positions > (scratch ? kXmmRegisters - 1 : kXmmRegisters)) return false;
    scratchFree_ = positions < kXmmRegisters;
    // The values the loop finds on the stack must be Doubles.
    for (int i = 0; i < below_; ++i) {
      if (g.FallsIn && !FpuRegisterIsDouble(g.Head, i)) return false;
      for (Instruction* e : g.Entries)
        if (!FpuRegisterIsDouble(e, i)) return false;
    }

    // Rewrite the loop.
    for (Instruction* p = g.Head;;) {
      Instruction* next = p == g.Tail ? nullptr : p->Next;
      if (p->Kind == InstrOp && IsFpuOpcode(p->Opcode)) {
        // fxch st(i); fstp st0 is fstp st(i): one copy instead of a swap.
        if (p->Opcode == OpFxch && IsOp(next, OpFstp) && next->OperandCount() == 1 &&
            IsFpuRegister(next->Operand1, 0)) {
          const int other = p->OperandCount() == 0 ? 1 : p->OperandCount() == 1 ? p->Operand1.Number
                                                                               : p->Operand1.Number + p->Operand2.Number;
          p->Opcode = OpFstp;
          p->Operand1 = FpuOperand(static_cast<uint16_t>(other));
          p->Operand2 = Operand();
          list_.Delete(next);
          next = p->Next;
        }
        if (Instruction* compare = CopyCompared(p)) {
          // fld st(i) and a compare that pops it: st(i) is compared itself.
          next = compare->Next;
          DeleteStatus(compare, next);
          const int top = below_ + before_.at(p) - 1;
          const Operand& c = compare->Opcode == OpFcomp || compare->Opcode == OpFucomp ? compare->Operand1
                                                                                       : compare->Operand2;
          const Operand src = c.Kind == OperandFpu ? Xmm(top + 1 - c.Number) : Qword(c);
          const bool unordered = compare->Opcode == OpFucomp || compare->Opcode == OpFucomip;
          auto r = MakeOpRecord(unordered ? OpUcomisd : OpComisd, Xmm(top - p->Operand1.Number), src);
          r->Line = compare->Line;
          list_.InsertBefore(p, std::move(r));
          list_.Delete(compare);
          list_.Delete(p);
        } else {
          if (IsCompare(p->Opcode)) DeleteStatus(p, next);
          Rewrite(p, before_.at(p));
        }
      }
      if (!next) break;
      p = next;
    }

    // The ways in and out.
    for (Instruction* e : g.Entries) InsertBefore(e, MovesIn(FlagsRead(e)));
    if (g.FallsIn) InsertBefore(g.Head, MovesIn(FlagsRead(g.Head)));
    std::vector<std::pair<Instruction*, std::string>> stubs;  // exit, target
    for (Instruction* x : g.Exits) {
      const auto d = before_.find(x);
      if (d == before_.end()) continue;  // never reached
      if (x->Opcode == OpJmp) {
        InsertBefore(x, MovesOut(below_ + d->second, FlagsRead(x)));
      } else {
        stubs.emplace_back(x, x->Operand1.Text);
        x->Operand1.Text = NewLabel();
      }
    }
    Instruction* at = g.Tail;
    if (g.FallsOut) at = InsertAfter(at, MovesOut(below_ + fallOutDepth_, FlagsRead(g.Tail->Next)));
    if (stubs.empty()) return true;
    std::string after = NewLabel();
    if (g.FallsOut) at = list_.InsertAfter(at, MakeOpRecord(OpJmp, TextOperand(0, after)));
    for (auto& [x, target] : stubs) {
      at = list_.InsertAfter(at, MakeLabelRecord(x->Operand1.Text));
      const auto t = labels_.find(target);
      at = InsertAfter(at, MovesOut(below_ + before_.at(x), t == labels_.end() || FlagsRead(t->second)));
      at = list_.InsertAfter(at, MakeOpRecord(OpJmp, TextOperand(0, target)));
    }
    if (g.FallsOut) list_.InsertAfter(at, MakeLabelRecord(after));
    return true;
  }

  std::string NewLabel() { return "SS" + std::to_string(c_.LowOpt.SseLabelCounter++); }

  // May the code from p on read a flag that sub or add would change?
  bool FlagsRead(const Instruction* p) const {
    if (!p) return true;
    for (uint16_t flag : {FlagCF, FlagPF, FlagAF, FlagZF, FlagSF, FlagOF})
      if (FlagsLive(p, flag, &labels_)) return true;
    return false;
  }

  // esp - 8 and back: sub and add (which a routine without a frame counts),
  // or lea where the flags must stay.
  static std::unique_ptr<Instruction> MoveEsp(int32_t by, bool keepFlags) {
    if (!keepFlags) return MakeOpRecord(by < 0 ? OpSub : OpAdd, RegOperand(4, RegEsp), ImmOperand(0, by < 0 ? -by : by));
    MemRef m;
    m.Kind = MemKindMemory;
    m.Base = RegEsp;
    m.Scale = 1;
    m.Disp = by;
    Operand address = MemOperand(0, m);
    return MakeOpRecord(OpLea, RegOperand(4, RegEsp), address);
  }
  static Operand StackSlot() {
    MemRef m;
    m.Kind = MemKindMemory;
    m.Base = RegEsp;
    m.Scale = 1;
    return MemOperand(8, m);
  }

  // Before x: the below_ values on top of the FPU stack go to their xmm
  // registers (st0 is the highest position).
  // The records that move the below_ values on top of the FPU stack into
  // their xmm registers (st0 is the highest position), or positions 0 ..
  // count - 1 back onto the FPU stack.
  std::vector<std::unique_ptr<Instruction>> MovesIn(bool keepFlags) {
    std::vector<std::unique_ptr<Instruction>> out;
    if (below_ == 0) return out;
    out.push_back(MoveEsp(-8, keepFlags));
    for (int k = below_ - 1; k >= 0; --k) {
      out.push_back(MakeOpRecord(OpFstp, StackSlot()));
      out.push_back(MakeOpRecord(OpMovq, Xmm(k), StackSlot()));
    }
    out.push_back(MoveEsp(8, keepFlags));
    return out;
  }
  std::vector<std::unique_ptr<Instruction>> MovesOut(int count, bool keepFlags) {
    std::vector<std::unique_ptr<Instruction>> out;
    if (count == 0) return out;
    out.push_back(MoveEsp(-8, keepFlags));
    for (int k = 0; k < count; ++k) {
      out.push_back(MakeOpRecord(OpMovq, StackSlot(), Xmm(k)));
      out.push_back(MakeOpRecord(OpFld, StackSlot()));
    }
    out.push_back(MoveEsp(8, keepFlags));
    return out;
  }
  // Links records before x, or after at (returning the last), with the
  // line of the record next to them.
  void InsertBefore(Instruction* x, std::vector<std::unique_ptr<Instruction>> records) {
    for (auto& r : records) {
      r->Line = x->Line;
      list_.InsertBefore(x, std::move(r));
    }
  }
  Instruction* InsertAfter(Instruction* at, std::vector<std::unique_ptr<Instruction>> records) {
    for (auto& r : records) {
      r->Line = at->Line;
      at = list_.InsertAfter(at, std::move(r));
    }
    return at;
  }

  // Replaces FPU record p (depth d before it) by its SSE2 records.
  void Rewrite(Instruction* p, int d) {
    const int top = below_ + d - 1;                   // position of st0
    auto pos = [&](int i) { return top - i; };       // position of st(i)
    const uint16_t op = p->Opcode;
    const int n = p->OperandCount();
    const Operand a = p->Operand1, b = p->Operand2;
    const int ra = FpuNumber(a), rb = FpuNumber(b);
    std::vector<std::unique_ptr<Instruction>> out;
    auto emit = [&](uint16_t o, const Operand& x, const Operand& y = Operand()) { out.push_back(MakeOpRecord(o, x, y)); };
    // dest := dest op src (reversed: src op dest), both positions, or src memory.
    auto arith = [&](uint16_t o, int dest, const Operand& src, bool reversed) {
      const uint16_t s = ScalarOp(o);
      if (!reversed) {
        emit(s, Xmm(dest), src);
      } else if (scratchFree_) {
        emit(src.Kind == OperandXmm ? OpMovapd : OpMovq, Xmm(kScratch), src);
        emit(s, Xmm(kScratch), Xmm(dest));
        emit(OpMovapd, Xmm(dest), Xmm(kScratch));
      } else if (src.Kind == OperandXmm && src.Number == dest) {
        emit(s, Xmm(dest), src);
      } else {
        // Every register holds a position: dest goes through the stack
        // (an esp-relative operand moves with it).
        Operand from = src;
        if (from.Kind == OperandMemory && from.Mem.Base == RegEsp) from.Mem.Disp += 8;
        const bool keepFlags = FlagsRead(p);
        out.push_back(MoveEsp(-8, keepFlags));
        emit(OpMovq, StackSlot(), Xmm(dest));
        emit(from.Kind == OperandXmm ? OpMovapd : OpMovq, Xmm(dest), from);
        emit(s, Xmm(dest), StackSlot());
        out.push_back(MoveEsp(8, keepFlags));
      }
    };
    auto copy = [&](int to, int from) {
      if (to != from) emit(OpMovapd, Xmm(to), Xmm(from));
    };
    auto allOnes = [&](int x) { emit(OpPcmpeqd, Xmm(x), Xmm(x)); };
    switch (op) {
      case OpFld:
        if (ra >= 0) copy(top + 1, pos(ra));
        else emit(OpMovq, Xmm(top + 1), Qword(a));
        break;
      case OpFild:
        emit(OpCvtsi2sd, Xmm(top + 1), a);
        break;
      case OpFldz:
        emit(OpXorpd, Xmm(top + 1), Xmm(top + 1));
        break;
      case OpFld1:  // all ones << 54 >> 2 = 3FF0000000000000h = 1.0
        allOnes(top + 1);
        emit(OpPsllq, Xmm(top + 1), ImmOperand(0, 54));
        emit(OpPsrlq, Xmm(top + 1), ImmOperand(0, 2));
        break;
      case OpFst: case OpFstp:
        if (ra >= 0) copy(pos(ra), top);
        else emit(OpMovq, Qword(a), Xmm(top));
        break;
      case OpFxch: {
        const int other = n == 0 ? 1 : n == 1 ? ra : ra + rb;
        if (other != 0 && scratchFree_) {
          emit(OpMovapd, Xmm(kScratch), Xmm(top));
          emit(OpMovapd, Xmm(top), Xmm(pos(other)));
          emit(OpMovapd, Xmm(pos(other)), Xmm(kScratch));
        } else if (other != 0) {
          emit(OpXorpd, Xmm(top), Xmm(pos(other)));
          emit(OpXorpd, Xmm(pos(other)), Xmm(top));
          emit(OpXorpd, Xmm(top), Xmm(pos(other)));
        }
        break;
      }
      case OpFadd: case OpFsub: case OpFsubr: case OpFmul: case OpFdiv: case OpFdivr:
        if (n == 1 && ra < 0) arith(op, top, Qword(a), Reversed(op));
        else if (n == 1) arith(op, top, Xmm(pos(ra)), Reversed(op));
        else if (ra == 0) arith(op, top, Xmm(pos(rb)), Reversed(op));
        else arith(op, pos(ra), Xmm(top), Reversed(op));
        break;
      case OpFaddp: case OpFsubp: case OpFsubrp: case OpFmulp: case OpFdivp: case OpFdivrp:
        arith(op, pos(n == 0 ? 1 : ra), Xmm(top), Reversed(op));
        break;
      case OpFchs:  // the sign bit: all ones << 63
        allOnes(kScratch);
        emit(OpPsllq, Xmm(kScratch), ImmOperand(0, 63));
        emit(OpXorpd, Xmm(top), Xmm(kScratch));
        break;
      case OpFabs:
        allOnes(kScratch);
        emit(OpPsrlq, Xmm(kScratch), ImmOperand(0, 1));
        emit(OpAndpd, Xmm(top), Xmm(kScratch));
        break;
      case OpFsqrt:
        emit(OpSqrtsd, Xmm(top), Xmm(top));
        break;
      case OpFtst:
        emit(OpXorpd, Xmm(kScratch), Xmm(kScratch));
        emit(OpComisd, Xmm(top), Xmm(kScratch));
        break;
      default: {
        const bool unordered = op == OpFucom || op == OpFucomp || op == OpFucompp || op == OpFucomi || op == OpFucomip;
        const uint16_t cmp = unordered ? OpUcomisd : OpComisd;
        if (IsFlagsCompare(op)) emit(cmp, Xmm(top), Xmm(pos(n == 1 ? ra : rb)));
        else if (n == 1 && ra < 0) emit(cmp, Xmm(top), Qword(a));
        else emit(cmp, Xmm(top), Xmm(pos(n == 1 ? ra : 1)));
        break;
      }
    }
    for (auto& r : out) {
      r->Line = p->Line;
      list_.InsertBefore(p, std::move(r));
    }
    list_.Delete(p);
  }

  Compiler& c_;
  InstructionList& list_;
  LabelIndex labels_;
  std::unordered_set<const Instruction*> region_;
  std::unordered_map<const Instruction*, int> before_;
  int below_ = 0;  // values below the entry depth that the loop reaches
  int top_ = 0;    // highest depth relative to the entry
  int fallOutDepth_ = 0;
  bool scratchFree_ = false;  // xmm7 holds no position
};

}  // namespace

void UseSse(Compiler& c, InstructionList& list) { SseLoops(c, list).Run(); }
