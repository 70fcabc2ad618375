#include "lowopt/analysis.h"

#include <array>
#include <vector>

#include "lowopt/lowopt.h"

bool IsReturn(uint16_t op) {
  return op == OpRet || op == OpRetf || op == OpRetn || op == OpIret || op == OpIretd ||
         op == OpIretw;
}

bool IsCommentLine(const Instruction* p) {
  if (!p || p->Kind != InstrLine) return false;
  for (char ch : p->Text) {
    if (ch == ';') return true;
    if (ch != ' ' && ch != '\t') return false;
  }
  return false;
}

bool IsGeneralRegister(unsigned reg) {
  switch (reg) {
    case RegCs: case RegDs: case RegEs: case RegFs: case RegGs: case RegSs: return false;
    default: return reg >= 1 && reg <= RegisterCount;
  }
}

int RegisterWidth(const Operand& o) {
  if (o.Size == 1 || o.Size == 2 || o.Size == 4) return o.Size;
  switch (o.Reg) {
    case RegAh: case RegAl: case RegBh: case RegBl: case RegCh: case RegCl: case RegDh: case RegDl:
      return 1;
    case RegEax: case RegEdx: case RegEcx: case RegEbx: case RegEsi: case RegEdi: case RegEsp:
    case RegEbp:
      return 4;
    default: return 2;
  }
}

bool SameMemory(const MemRef& a, const MemRef& b) {
  // Every access of an I/O port counts.
  if (a.Kind == MemKindPort || b.Kind == MemKindPort) return false;
  return a.Kind == b.Kind && a.Segment == b.Segment && SameLocation(a, b);
}

bool IsSafeMemory(const MemRef& m) {
  if (m.Kind != MemKindMemory && m.Kind != MemKindFsRelative && m.Kind != 0) return false;
  if (m.Index != 0) return false;
  return m.Base == 0 || m.Base == RegEbp || m.Base == RegEsp;
}

// ---- Conditions ----------------------------------------------------------------

namespace {

struct Conditions {
  std::array<ConditionRow, ConditionCount> Rows{};
  Conditions() {
    // A condition's name is its jump's name without the "j"; the opposite of
    // "nX" is "X" and of "X" is "nX", except for the parity pair pe / po.
    auto condition = [](int i) { return MnemonicName(OpJa + i).substr(1); };
    for (int i = 0; i < ConditionCount; ++i) {
      std::string_view name = condition(i);
      std::string opposite = name == "pe"   ? "po"
                             : name == "po" ? "pe"
                             : name[0] == 'n' ? std::string(name.substr(1))
                                              : "n" + std::string(name);
      int j = 0;
      while (j < ConditionCount && condition(j) != opposite) ++j;
      auto row = [](int k) { return static_cast<uint16_t>(k); };
      Rows[i] = ConditionRow{row(OpJa + i), row(OpCmova + i), row(OpSeta + i),
                             row(OpJa + j), row(OpCmova + j), row(OpSeta + j)};
    }
  }
};

}  // namespace

const ConditionRow& ConditionTable(int index) {
  static const Conditions table;
  return table.Rows[index];
}

int ConditionIndex(uint16_t op) {
  return op >= OpJa && op < OpJa + ConditionCount ? op - OpJa : -1;
}


LabelIndex IndexLabels(const InstructionList& list) {
  LabelIndex index;
  for (Instruction* p = list.First(); p; p = p->Next)
    if (p->Kind == InstrLabel) index.emplace(p->Text, p);
  return index;
}

// ---- Liveness -------------------------------------------------------------------

namespace {

enum class Effect { Pass, Read, Kill };

constexpr int kLivenessBudget = 96;  // records examined per question

// A jump that may also fall through.
bool IsBranch(uint16_t op) { return op != OpJmp && IsAnyJump(op); }

template <class Classify>
bool LiveFrom(const Instruction* from, const LabelIndex* labels, bool exitReads, Classify classify) {
  std::vector<const Instruction*> pending{from};
  std::vector<const Instruction*> visited;
  int budget = kLivenessBudget;
  auto target = [labels](const Instruction& p) -> const Instruction* {
    if (!labels || !IsText(p.Operand1)) return nullptr;
    auto it = labels->find(p.Operand1.Text);
    return it == labels->end() ? nullptr : it->second;
  };
  while (!pending.empty()) {
    const Instruction* p = pending.back();
    pending.pop_back();
    while (p) {
      if (--budget < 0) return true;
      if (p->Kind == InstrLabel) {
        bool seen = false;
        for (const Instruction* v : visited) seen = seen || v == p;
        if (seen) break;  // this path joins one already followed
        visited.push_back(p);
        p = p->Next;
        continue;
      }
      if (p->Kind != InstrOp) {
        if (IsCommentLine(p)) {
          p = p->Next;
          continue;
        }
        return true;
      }
      if (p->Locked) return true;
      Effect e = classify(*p);
      if (e == Effect::Read) return true;
      if (e == Effect::Kill) break;
      const uint16_t op = p->Opcode;
      if (IsReturn(op)) {
        if (exitReads) return true;
        break;
      }
      if (op == OpJmp) {
        p = target(*p);
        if (!p) return true;
        continue;
      }
      if (IsBranch(op)) {
        const Instruction* t = target(*p);
        if (!t) return true;
        pending.push_back(t);
      } else if (op <= OpcodeInfoLast && OpcodeInfo[op].Category == CatTransfer && op != OpCall) {
        return true;  // interrupts, bound: no telling what they read
      }
      p = p->Next;
    }
  }
  return false;
}

// Does a shift or rotate leave the flags alone when its count is 0?
bool CountMayBeZero(const Instruction& p) {
  switch (p.Opcode) {
    case OpRol: case OpRor: case OpRcl: case OpRcr: case OpSal: case OpSar: case OpShl:
    case OpShr:
      return !IsImm(p.Operand2) || (p.Operand2.Imm & 31) == 0;
    case OpShld: case OpShrd:
      return !IsImm(p.Operand3) || (p.Operand3.Imm & 31) == 0;
    default: return false;
  }
}

}  // namespace

bool FlagsLive(const Instruction* from, uint16_t mask, const LabelIndex* labels) {
  return LiveFrom(from, labels, false, [mask](const Instruction& p) {
    const OpcodeInfoEntry* info = InfoOf(p);
    if (!info) {
      constexpr uint16_t fpuFlags = FlagCF | FlagZF | FlagPF;
      if (p.Opcode >= OpFcmovb && p.Opcode <= OpFcmovu)
        return (mask & fpuFlags) ? Effect::Read : Effect::Pass;
      if (p.Opcode == OpFcomi || p.Opcode == OpFcomip || p.Opcode == OpFucomi || p.Opcode == OpFucomip)
        return (mask & ~fpuFlags) == 0 ? Effect::Kill : Effect::Pass;
      // comisd and ucomisd set ZF, PF and CF and clear OF, SF and AF.
      if (p.Opcode == OpComisd || p.Opcode == OpUcomisd) return Effect::Kill;
      return Effect::Pass;
    }
    if (p.Opcode == OpCall) return Effect::Kill;  // flags never survive a call
    if (info->FlagsRead & mask) return Effect::Read;
    if ((info->FlagsWritten & mask) == mask && !CountMayBeZero(p)) return Effect::Kill;
    return Effect::Pass;
  });
}

bool RegisterLive(const Instruction* from, RegisterSet reg, bool exitReads, const LabelIndex* labels) {
  return LiveFrom(from, labels, exitReads, [reg](const Instruction& p) {
    const OpcodeInfoEntry* info = InfoOf(p);
    if (!info) {
      for (int i = 0; i < 3; ++i) {
        const Operand& o = p.Op(i);
        if (o.Kind == OperandRegister && (RegisterBit(o.Reg) & reg)) return Effect::Read;
        if (o.Kind == OperandText && (TextRegisters(o.Text) & reg)) return Effect::Read;
        if (o.Kind == OperandMemory && ((RegisterBit(o.Mem.Base) | RegisterBit(o.Mem.Index)) & reg))
          return Effect::Read;
      }
      return Effect::Pass;
    }
    // A call reads what it passes arguments in (any register when the code
    // generator did not say); the others live on behind it, for all we know.
    if (p.Opcode == OpCall)
      return ((CallArgumentRegisters(p, SetGeneral) | ActualReads(p)) & reg) ? Effect::Read : Effect::Pass;
    if (p.Opcode == OpInt || p.Opcode == OpInt01 || p.Opcode == OpInt1 || p.Opcode == OpInt3 ||
        p.Opcode == OpInto || p.Opcode == OpBound)
      return Effect::Read;
    // A repeat prefix carries its string instruction as text (rep movsb),
    // which reads esi, edi and eax as well as the count.
    if (info->Category == CatRepeat && (reg & (SetEax | SetEcx | SetEsi | SetEdi))) return Effect::Read;
    const bool fullTarget = IsReg(p.Operand1) && RegisterBit(p.Operand1.Reg) == reg &&
                            RegisterWidth(p.Operand1) == 4;
    // xor r, r and sub r, r do not depend on the old value.
    if ((p.Opcode == OpXor || p.Opcode == OpSub) && fullTarget && IsReg(p.Operand2) &&
        p.Operand2.Reg == p.Operand1.Reg && RegisterWidth(p.Operand2) == 4)
      return Effect::Kill;
    if (ActualReads(p) & reg) return Effect::Read;
    if (ActualWrites(p) & reg) {
      switch (p.Opcode) {
        case OpMov: case OpMovzx: case OpMovsx: case OpLea: case OpPop:
          if (fullTarget) return Effect::Kill;
          break;
        case OpCdq:
          if (reg == SetEdx) return Effect::Kill;
          break;
        case OpMul: case OpImul:
          // The one-operand forms write all of edx (the high half).
          if (reg == SetEdx && p.Operand2.Kind == OperandNone) return Effect::Kill;
          break;
        default: break;
      }
      return Effect::Read;  // a partial or implicit write keeps the rest alive
    }
    return Effect::Pass;
  });
}
