// Rewrites of a routine's generated body that need the whole body: the
// function result set in eax where it is set last, the routine without a
// frame of its own, and the static link kept in a register.
#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "codegen/cgint.h"
#include "codegen/state.h"
#include "context/compiler.h"
#include "lowopt/analysis.h"
#include "lowopt/loops.h"
#include "lowopt/opcodeinfo.h"

namespace cg {

namespace {

bool IsComment(const Instruction* p) { return p->Kind == InstrLine && IsCommentLine(p); }

// The record before p that is not a comment line (nil at the front).
Instruction* PreviousRecord(Instruction* p) {
  for (p = p ? p->Prev : nullptr; p && IsComment(p); p = p->Prev) {
  }
  return p;
}

bool IsLabelJump(const Instruction& p) { return p.Kind == InstrOp && IsAnyJump(p.Opcode) && IsText(p.Operand1); }

// A plain store of a register or a constant into [ebp - slot], size bytes.
bool IsSlotStore(const Instruction* p, int32_t slot, int8_t size) {
  if (!p || p->Kind != InstrOp || p->Locked || p->Opcode != OpMov || p->Operand3.Kind != OperandNone) return false;
  const Operand& to = p->Operand1;
  const Operand& from = p->Operand2;
  if (!IsMem(to) || to.Size != size) return false;
  const MemRef& m = to.Mem;
  if (m.Base != RegEbp || m.Index || !m.Name.empty() || m.Segment || m.Disp != -slot) return false;
  return (IsReg(from) && from.Size == size) || IsImm(from);
}

// Every register an instruction names or changes, implicitly as well;
// false for a record the tables do not describe (the callers then leave
// the routine alone).
bool TouchedRegisters(const Instruction& p, RegisterSet& set) {
  set = 0;
  if (p.Kind == InstrLabel || IsComment(&p)) return true;
  if (p.Kind != InstrOp) return false;
  if (p.Opcode >= OpFirstRepeat && p.Opcode <= OpLastRepeat) {
    // rep movsb: the prefix carries the string instruction as text.
    set = SetEcx | SetEsi | SetEdi | SetEax;
    return true;
  }
  if (const OpcodeInfoEntry* info = InfoOf(p)) {
    if (info->Category & CatFixed) return false;
    set = ActualReads(p) | ActualWrites(p);
    if (p.Opcode >= OpFirstString && p.Opcode <= OpLastString) set |= SetEcx | SetEsi | SetEdi | SetEax;
    return true;
  }
  // FPU and MMX instructions: their operands only.
  for (int i = 0; i < 3; ++i) {
    const Operand& o = p.Op(i);
    if (o.Kind == OperandRegister) set |= RegisterBit(o.Reg);
    if (o.Kind == OperandMemory) set |= RegisterBit(o.Mem.Base) | RegisterBit(o.Mem.Index);
    if (o.Kind == OperandText) set |= TextRegisters(o.Text);
  }
  if (p.Opcode == OpFnstsw || p.Opcode == OpFstsw) set |= SetEax;
  return true;
}

bool IsCall(const Instruction& p) {
  return p.Kind == InstrOp && (p.Opcode == OpCall || (p.Opcode >= OpInt && p.Opcode <= OpInto));
}

bool IsRegisters(const Instruction* p, uint16_t op, uint8_t a, uint8_t b) {
  return p && p->Kind == InstrOp && !p->Locked && p->Opcode == op && IsReg(p->Operand1) &&
         p->Operand1.Size == 4 && p->Operand1.Reg == a && (b ? IsReg(p->Operand2) && p->Operand2.Size == 4 &&
                                                                 p->Operand2.Reg == b
                                                           : p->Operand2.Kind == OperandNone) &&
         p->Operand3.Kind == OperandNone;
}

// The result of a commutative operation of a call's result (eax) and a
// value saved around the call, stored last: mov r, eax; pop eax; op r, eax;
// mov [slot], r becomes pop r; op eax, r (r is not read after the store).
bool CombineInEax(InstructionList& list, Instruction* store) {
  const uint8_t r = store->Operand2.Reg;
  Instruction* operation = store->Prev;
  if (r == RegEax || r < RegEax || r > RegEdi || !operation) return false;
  const uint16_t op = operation->Opcode;
  if (op != OpAdd && op != OpImul && op != OpAnd && op != OpOr && op != OpXor) return false;
  Instruction* pop = operation->Prev;
  Instruction* copy = pop ? pop->Prev : nullptr;
  if (!IsRegisters(operation, op, r, RegEax) || !IsRegisters(pop, OpPop, RegEax, 0) ||
      !IsRegisters(copy, OpMov, r, RegEax))
    return false;
  list.Delete(copy);
  pop->Operand1.Reg = r;
  operation->Operand1.Reg = RegEax;
  operation->Operand2.Reg = r;
  list.Delete(store);
  return true;
}

}  // namespace

bool SetResultInRegister(Compiler& c, int exitLabel, int32_t slot, int8_t size) {
  InstructionList& list = c.Instr.List;
  if (size != 1 && size != 2 && size != 4) return false;
  // The labels right before the end, the exit label among them.
  std::vector<std::string> tail{LabelText(exitLabel)};
  Instruction* last = list.Last();
  while (last && (last->Kind == InstrLabel || IsComment(last))) {
    if (last->Kind == InstrLabel) tail.push_back(last->Text);
    last = last->Prev;
  }
  auto inTail = [&](const std::string& text) { return std::find(tail.begin(), tail.end(), text) != tail.end(); };
  // The stores that end the paths to the end of the body.
  std::vector<Instruction*> stores;
  if (IsSlotStore(last, slot, size)) {
    stores.push_back(last);
  } else if (!last || last->Kind != InstrOp || last->Opcode != OpJmp) {
    return false;  // the body falls through to the end from anything else
  }
  for (Instruction* p = list.First(); p; p = p->Next) {
    if (p->Kind != InstrOp) continue;
    bool named = false;
    for (int i = 0; i < 3; ++i) named |= IsText(p->Op(i)) && inTail(p->Op(i).Text);
    if (!named) continue;
    if (p->Locked || p->Opcode != OpJmp || !IsLabelJump(*p)) return false;
    Instruction* store = PreviousRecord(p);
    if (!IsSlotStore(store, slot, size)) return false;
    stores.push_back(store);
  }
  for (Instruction* p : stores) {
    const Operand from = p->Operand2;
    const bool same = IsReg(from) && (from.Reg == RegEax || (size == 1 && from.Reg == RegAl) ||
                                      (size == 2 && from.Reg == RegAx));
    if (same) {
      list.Delete(p);
      continue;
    }
    if (size == 4 && IsReg(from) && CombineInEax(list, p)) continue;
    p->Operand1 = RegOperand(size, RegEax);
    if (IsImm(from)) p->Operand2.Size = 0;
  }
  return true;
}

bool ReferencesSlot(Compiler& c, int32_t slot) {
  for (const Instruction* p = c.Instr.List.First(); p; p = p->Next) {
    if (p->Kind != InstrOp) continue;
    for (int i = 0; i < 3; ++i) {
      const Operand& o = p->Op(i);
      if (o.Kind == OperandMemory && o.Mem.Base == RegEbp && o.Mem.Disp == -slot) return true;
      if (o.Kind == OperandText && o.Text.find("ebp") != std::string::npos) return true;
    }
  }
  return false;
}

namespace {

// [ebp + d] of a parameter or a local, else nothing of ebp: a memory
// operand with ebp as its base only, never ebp as a register or in a text.
bool ParametersOnly(const Instruction& p) {
  if (ActualWrites(p) & SetEbp) return false;
  for (int i = 0; i < 3; ++i) {
    const Operand& o = p.Op(i);
    if (o.Kind == OperandRegister && RegisterBit(o.Reg) == SetEbp) return false;
    if (o.Kind == OperandText && (TextRegisters(o.Text) & SetEbp)) return false;
    // (Not the saved ebp nor the return address.)
    if (o.Kind == OperandMemory &&
        (o.Mem.Index == RegEbp || (o.Mem.Base == RegEbp && o.Mem.Disp >= 0 && o.Mem.Disp < 8)))
      return false;
  }
  return true;
}

// The change of esp by an instruction of the body, in bytes pushed; false
// for a change that is not a plain push, pop or adjustment by a constant.
bool StackEffect(const Instruction& p, int32_t& delta) {
  delta = 0;
  const OpcodeInfoEntry* info = InfoOf(p);
  const RegisterSet writes = ActualWrites(p);
  if (p.Opcode == OpPush || p.Opcode == OpPop) {
    if (p.Operand1.Size == 2) return false;
    delta = p.Opcode == OpPush ? 4 : -4;
    return true;
  }
  if (info && (info->Category & (CatPush | CatPop))) return false;
  if (!(writes & SetEsp)) return true;
  if ((p.Opcode == OpSub || p.Opcode == OpAdd) && IsReg(p.Operand1) && p.Operand1.Reg == RegEsp &&
      IsImm(p.Operand2)) {
    delta = p.Opcode == OpSub ? p.Operand2.Imm : -p.Operand2.Imm;
    return true;
  }
  return false;
}

}  // namespace

namespace {

// The instructions of the frame: push ebp and mov ebp, esp of the
// prologue, mov esp, ebp and pop ebp of each epilogue.
bool IsFrameInstruction(const Instruction& p) {
  if (p.Kind != InstrOp || p.Locked) return false;
  const Operand& a = p.Operand1;
  const Operand& b = p.Operand2;
  if ((p.Opcode == OpPush || p.Opcode == OpPop) && IsReg(a) && a.Reg == RegEbp && b.Kind == OperandNone)
    return true;
  return p.Opcode == OpMov && IsReg(a) && IsReg(b) && a.Size == 4 && b.Size == 4 &&
         ((a.Reg == RegEbp && b.Reg == RegEsp) || (a.Reg == RegEsp && b.Reg == RegEbp));
}

bool IsReturn(uint16_t op) { return op == OpRet || op == OpRetn || op == OpRetf || op == OpIret; }

}  // namespace

namespace {

// The record of CallPops for call p (the same record with the same
// operand), nil when there is none.
const CodegenState::CallPop* NotedCall(Compiler& c, const Instruction& p) {
  for (const CodegenState::CallPop& k : c.Codegen.CallPops)
    if (k.Call == &p && SameOperand(k.Target, p.Operand1)) return &k;
  return nullptr;
}

}  // namespace

bool PushedBytes(Compiler& c, const Instruction* from, const Instruction* to, int32_t& bytes) {
  bytes = 0;
  for (const Instruction* p = from; p && p != to; p = p->Next) {
    if (p->Kind == InstrLabel || IsComment(p)) continue;
    if (p->Kind != InstrOp || p->Locked || IsAnyJump(p->Opcode) || IsReturn(p->Opcode)) return false;
    int32_t delta = 0;
    if (IsCall(*p)) {
      const CodegenState::CallPop* noted = NotedCall(c, *p);
      if (!noted) return false;
      delta = -noted->Bytes;
    } else if (!StackEffect(*p, delta)) {
      return false;
    }
    bytes += delta;
  }
  return bytes >= 0;
}

void DropFrame(Compiler& c, bool locals) {
  InstructionList& list = c.Instr.List;
  int pushes = 0, sets = 0;  // push ebp, mov ebp, esp: the prologue's only (no static link pushed)
  for (const Instruction* p = list.First(); p; p = p->Next) {
    if (IsFrameInstruction(*p)) {
      pushes += p->Opcode == OpPush;
      sets += p->Opcode == OpMov && p->Operand1.Reg == RegEbp;
      continue;
    }
    RegisterSet set;
    if (p->Kind == InstrLine && p->Text == c.Driver.Asm.AlignLine) continue;  // before the routine's label
    if (!TouchedRegisters(*p, set)) return;
    if (!(set & SetEbp)) continue;
    if (!ParametersOnly(*p)) return;
  }
  if (pushes != 1 || sets != 1) return;
  // The variables are reached through esp: the bytes pushed at each
  // instruction must be known, the same on every path to a label and none
  // at a return. With locals push ebp becomes sub esp, 4 (the slot keeps
  // their places), mov esp, ebp an add of what was pushed after it and pop
  // ebp an add of 4; without them the three go.
  const int32_t slot = locals ? 4 : 0;
  std::unordered_map<std::string, int32_t> at;  // bytes pushed at each label
  std::vector<std::pair<Instruction*, int32_t>> uses, releases;
  for (bool changed = true; changed;) {
    changed = false;
    uses.clear();
    releases.clear();
    bool known = true;
    int32_t depth = 0;
    auto reach = [&](const std::string& label) {
      auto it = at.find(label);
      if (it == at.end()) {
        at.emplace(label, depth);
        changed = true;
        return true;
      }
      return it->second == depth;
    };
    for (Instruction* p = list.First(); p; p = p->Next) {
      if (p->Kind == InstrLabel) {
        if (known) {
          if (!reach(p->Text)) return;
        } else if (auto it = at.find(p->Text); it != at.end()) {
          known = true;
          depth = it->second;
        }
        continue;
      }
      if (p->Kind != InstrOp || !known) continue;
      if (IsFrameInstruction(*p)) {
        if (p->Opcode == OpPush) depth += slot;
        if (p->Opcode == OpPop) depth -= slot;
        if (p->Opcode == OpMov && p->Operand1.Reg == RegEsp) {
          if (depth < slot) return;
          releases.emplace_back(p, depth - slot);
          depth = slot;
        }
        continue;
      }
      if (IsCall(*p)) {
        // The callee takes its arguments, pushed here, off the stack.
        const CodegenState::CallPop* noted = NotedCall(c, *p);
        if (!noted || noted->Bytes > depth) return;
        depth -= noted->Bytes;
        continue;
      }
      if (IsAnyJump(p->Opcode)) {
        if (!IsLabelJump(*p) || !reach(p->Operand1.Text)) return;
        if (p->Opcode == OpJmp) known = false;
        continue;
      }
      if (IsReturn(p->Opcode)) {
        if (depth != 0) return;
        known = false;
        continue;
      }
      RegisterSet set;
      TouchedRegisters(*p, set);
      if (set & SetEbp) uses.emplace_back(p, depth);
      int32_t delta;
      if (!StackEffect(*p, delta)) return;
      depth += delta;
    }
  }
  size_t count = 0;
  for (const Instruction* p = list.First(); p; p = p->Next) {
    RegisterSet set;
    if (!IsFrameInstruction(*p) && TouchedRegisters(*p, set)) count += (set & SetEbp) != 0;
  }
  if (count != uses.size()) return;  // a use on no path the scan followed
  auto adjust = [](Instruction* p, uint16_t op, int32_t bytes) {
    p->Opcode = op;
    p->Operand1 = RegOperand(4, RegEsp);
    p->Operand2 = ImmOperand(0, bytes);
  };
  for (auto& [p, bytes] : releases) adjust(p, OpAdd, bytes);
  for (Instruction* p = list.First(); p;) {
    Instruction* next = p->Next;
    if (IsFrameInstruction(*p) && p->Opcode != OpMov && slot)
      adjust(p, p->Opcode == OpPush ? OpSub : OpAdd, slot);
    else if (IsFrameInstruction(*p))
      list.Delete(p);  // mov ebp, esp; push and pop ebp without locals
    p = next;
  }
  // Adjustments side by side become one; an adjustment by nothing goes.
  for (Instruction* p = list.First(); p;) {
    Instruction* next = p->Next;
    auto isAdjust = [](const Instruction* q) {
      return q && q->Kind == InstrOp && !q->Locked && (q->Opcode == OpAdd || q->Opcode == OpSub) &&
             IsReg(q->Operand1) && q->Operand1.Reg == RegEsp && IsImm(q->Operand2);
    };
    auto amount = [](const Instruction* q) { return q->Opcode == OpSub ? q->Operand2.Imm : -q->Operand2.Imm; };
    if (isAdjust(p) && isAdjust(next) && !FlagsLive(next->Next, FlagsArith, nullptr)) {
      const int32_t total = amount(p) + amount(next);
      list.Delete(p);
      adjust(next, total >= 0 ? OpSub : OpAdd, total >= 0 ? total : -total);
      p = next;
      continue;
    }
    if (isAdjust(p) && p->Operand2.Imm == 0 && !FlagsLive(next, FlagsArith, nullptr)) list.Delete(p);
    p = next;
  }
// [ebp + d] with the frame is [esp + d - 4] at the entry.
  for (auto& [p, depth] : uses)
    for (int i = 0; i < 3; ++i) {
      MemRef& m = p->Op(i).Mem;
      if (p->Op(i).Kind == OperandMemory && m.Base == RegEbp) {
        m.Base = RegEsp;
        m.Disp += depth - 4;
      }
    }
}

namespace {

// [frame + 8]: where a nested routine whose frame is in register frame
// finds its static link.
bool IsStaticLink(const Operand& o, uint8_t frame) {
  return IsMemAccess(o) && o.Size == 4 && o.Mem.Base == frame && !o.Mem.Index && o.Mem.Name.empty() &&
         !o.Mem.Segment && o.Mem.Disp == 8;
}

// mov r, [frame + 8] (r a general register other than ebp and esp).
bool IsLinkLoad(const Instruction& p, uint8_t frame) {
  return p.Kind == InstrOp && !p.Locked && p.Opcode == OpMov && IsReg(p.Operand1) && p.Operand1.Size == 4 &&
         p.Operand1.Reg >= RegEax && p.Operand1.Reg <= RegEdi && IsStaticLink(p.Operand2, frame);
}

bool IsLinkPush(const Instruction& p, uint8_t frame) {
  return p.Kind == InstrOp && !p.Locked && p.Opcode == OpPush && IsStaticLink(p.Operand1, frame);
}

// After mov x, link (link holding the static link): the addresses that
// use x until x gets another value use link instead (up to a label, jump or
// call), and the copy goes when x is not read afterwards. eaxLive: eax holds
// the function's result at the end of the body.
void ForwardLink(InstructionList& list, Instruction* copy, uint8_t link, const LabelIndex& labels, bool eaxLive) {
  const RegisterSet x = RegisterBit(copy->Operand1.Reg);
  Instruction* q = copy->Next;
  for (; q; q = q->Next) {
    if (IsComment(q)) continue;
    if (q->Kind != InstrOp || q->Locked || IsAnyJump(q->Opcode) || IsCall(*q) || IsReturn(q->Opcode)) break;
    RegisterSet touched;
    if (!TouchedRegisters(*q, touched)) return;
    if (!(touched & x)) continue;
    // mov x, ... (movzx, movsx, lea): x gets a new value in full.
    const bool replaced = (q->Opcode == OpMov || q->Opcode == OpMovzx || q->Opcode == OpMovsx ||
                           q->Opcode == OpLea) && IsReg(q->Operand1) && q->Operand1.Size == 4 &&
                          RegisterBit(q->Operand1.Reg) == x;
    const OpcodeInfoEntry* info = InfoOf(*q);
    bool value = !info || ((info->Reads | info->Writes) & ~SetRoles & x);  // an implicit use
    for (int i = replaced ? 1 : 0; i < 3; ++i) {
      const Operand& o = q->Op(i);
      value |= (o.Kind == OperandRegister && (RegisterBit(o.Reg) & x)) ||
               (o.Kind == OperandText && (TextRegisters(o.Text) & x));
    }
    if (value) return;  // x read as a value: the copy stays
    for (int i = 0; i < 3; ++i) {
      MemRef& m = q->Op(i).Mem;
      if (q->Op(i).Kind != OperandMemory) continue;
      if (RegisterBit(m.Base) == x) m.Base = link;
      if (RegisterBit(m.Index) == x) m.Index = link;
    }
    if (replaced) {
      list.Delete(copy);
      return;
    }
  }
  const bool live = q ? RegisterLive(q, x, false, &labels) : (x == SetEax && eaxLive);
  if (!live) list.Delete(copy);
}

std::unique_ptr<Instruction> LinkLoad(Compiler& c, uint8_t link, uint8_t frame) {
  auto p = NewInstruction(c);
  p->Kind = InstrOp;
  p->Opcode = OpMov;
  p->Operand1 = RegOperand(4, link);
  MemRef m;
  m.Kind = MemKindMemory;
  m.Base = frame;
  m.Disp = 8;
  p->Operand2 = MemOperand(4, m);
  p->Line = c.Instr.Line;
  return p;
}

// The static link of the frame in register frame kept in a free register,
// which is returned (0: none free, or too few loads to pay).
uint8_t HoldLink(Compiler& c, uint8_t frame, bool eaxLive) {
  InstructionList& list = c.Instr.List;
  // A register that nothing in the routine names or changes (calls aside).
  RegisterSet used = 0;
  int loads = 0;
  for (const Instruction* p = list.First(); p; p = p->Next) {
    RegisterSet set;
    if (!TouchedRegisters(*p, set)) return 0;
    used |= set;
    loads += IsLinkLoad(*p, frame) || IsLinkPush(*p, frame);
    for (int i = 0; i < 3; ++i)
      if (IsStaticLink(p->Op(i), frame) && OperandWritten(*p, i)) return 0;
  }
  if (loads < 2) return 0;
  uint8_t link = 0;
  for (uint8_t r : {RegEbx, RegEdi, RegEsi, RegEcx, RegEdx})
    if (!(used & RegisterBit(r))) {
      link = r;
      break;
    }
  if (!link) return 0;
  // Whether link holds the static link at each label, on every path to it:
  // it does after a load of the link (which loads link when it does not
  // hold it yet) until a call. Entry: loaded first when a load comes before
  // the first call.
  bool atEntry = false;
  for (const Instruction* p = list.First(); p && frame == RegEbp; p = p->Next) {
    if (IsCall(*p)) break;
    if (IsLinkLoad(*p, frame)) {
      atEntry = true;
      break;
    }
  }
  enum State : uint8_t { Unreached, Held, Lost };
  auto meet = [](State a, State b) { return a == Unreached ? b : b == Unreached ? a : a == b ? a : Lost; };
  std::unordered_map<std::string, State> at;
  std::vector<std::pair<Instruction*, State>> uses;
  for (bool changed = true; changed;) {
    changed = false;
    uses.clear();
    State state = atEntry ? Held : Lost;
    auto reach = [&](const std::string& label) {
      State& s = at.try_emplace(label, Unreached).first->second;
      const State m = meet(s, state);
      changed |= m != s;
      s = m;
    };
    for (Instruction* p = list.First(); p; p = p->Next) {
      if (p->Kind == InstrLabel) {
        reach(p->Text);
        state = at[p->Text];
        continue;
      }
      if (p->Kind != InstrOp || state == Unreached) continue;
      if (IsLinkLoad(*p, frame) || IsLinkPush(*p, frame)) {
        uses.emplace_back(p, state);
        if (IsLinkLoad(*p, frame)) state = Held;
      } else if (IsCall(*p)) {
        state = Lost;
      } else if (IsAnyJump(p->Opcode)) {
        if (!IsLabelJump(*p)) return 0;
        reach(p->Operand1.Text);
        if (p->Opcode == OpJmp) state = Unreached;
      } else if (IsReturn(p->Opcode)) {
        state = Unreached;
      }
    }
  }
  if (atEntry) list.Prepend(LinkLoad(c, link, frame));
  const LabelIndex labels = IndexLabels(list);
  for (auto& [p, state] : uses) {
    if (IsLinkPush(*p, frame)) {
      if (state == Held) p->Operand1 = RegOperand(4, link);
      continue;
    }
    if (state != Held) list.InsertBefore(p, LinkLoad(c, link, frame));
    p->Operand2 = RegOperand(4, link);
    ForwardLink(list, p, link, labels, eaxLive);
  }
  return link;
}

}  // namespace

void HoldStaticLink(Compiler& c, int links, bool eaxLive) {
  if (c.Codegen.CopiedCode) return;
  uint8_t frame = RegEbp;
  for (int k = 0; k < links && frame; ++k) frame = HoldLink(c, frame, eaxLive);
}

}  // namespace cg
