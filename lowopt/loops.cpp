#include "lowopt/loops.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "lowopt/analysis.h"

namespace {

bool IsStringOp(uint16_t op) {
  return (op >= OpFirstString && op <= OpLastString) || (op >= OpFirstRepeat && op <= OpLastRepeat);
}

// FPU, MMX and SSE mnemonics (no opcode entry) that store into their memory operand.
bool StoresMemory(uint16_t op) {
  if (op == OpMovd || op == OpMovq || op == OpStmxcsr) return true;
  const std::string_view name = MnemonicName(op);
  for (std::string_view prefix : {"fst", "fist", "fbst", "fnst", "fsave", "fnsave"})
    if (name.substr(0, prefix.size()) == prefix) return true;
  return false;
}

// Registers named by an operand (memory: its Base and Index).
RegisterSet OperandRegisterSet(const Operand& o) {
  switch (o.Kind) {
    case OperandRegister: return RegisterBit(o.Reg);
    case OperandMemory: return RegisterBit(o.Mem.Base) | RegisterBit(o.Mem.Index) | RegisterBit(o.Mem.Segment);
    case OperandText: return TextRegisters(o.Text);
    default: return 0;
  }
}

const std::string* JumpTarget(const Instruction& p) {
  return p.Kind == InstrOp && IsAnyJump(p.Opcode) && IsText(p.Operand1) ? &p.Operand1.Text : nullptr;
}

}  // namespace

bool IsReturnOp(uint16_t op) {
  return op == OpRet || op == OpRetf || op == OpRetn || op == OpIret || op == OpIretd ||
         op == OpIretw;
}

bool IsCallOp(uint16_t op) { return op == OpCall || (op >= OpInt && op <= OpInto) || op == OpBound; }

bool IsPointerAccess(const Instruction& p, int i) {
  const Operand& o = p.Op(i);
  if (p.Kind != InstrOp || p.Opcode == OpLea || !IsMemAccess(o)) return false;
  if (o.Mem.Segment != 0 || o.Mem.Kind == MemKindFsRelative) return true;
  if (!o.Mem.Name.empty()) return false;
  auto viaPointer = [](uint8_t reg) { return reg != 0 && reg != RegEbp && reg != RegEsp; };
  return viaPointer(o.Mem.Base) || viaPointer(o.Mem.Index);
}

bool OperandWritten(const Instruction& p, int i) {
  if (p.Kind != InstrOp || p.Op(i).Kind == OperandNone) return false;
  if (const OpcodeInfoEntry* info = InfoOf(p)) return (info->Writes & (SetOperand1 << i)) != 0;
  return IsMem(p.Op(i)) && StoresMemory(p.Opcode);
}

bool OperandRead(const Instruction& p, int i) {
  if (p.Kind != InstrOp || p.Op(i).Kind == OperandNone) return false;
  if (const OpcodeInfoEntry* info = InfoOf(p)) {
    // The table marks the result of add, inc ... as written only; only
    // mov, movzx, movsx, lea, pop and setcc write without reading.
    const bool overwrites = p.Opcode == OpMov || p.Opcode == OpMovzx || p.Opcode == OpMovsx ||
                            p.Opcode == OpLea || p.Opcode == OpPop || (p.Opcode >= OpSeta && p.Opcode <= OpSetz);
    const RegisterSet role = SetOperand1 << i;
    return (info->Reads & role) != 0 || ((info->Writes & role) != 0 && !overwrites);
  }
  // fst/fist read a register and write memory; everything else reads.
  return !(IsMem(p.Op(i)) && StoresMemory(p.Opcode));
}

RegisterSet RecordRegisters(const Instruction& p) {
  constexpr RegisterSet everything = SetGeneral & ~SetEbp;
  if (p.Kind == InstrLine) return IsCommentLine(&p) ? 0 : everything;
  if (p.Kind != InstrOp) return 0;
  if (IsCallOp(p.Opcode)) return everything;
  RegisterSet set = 0;
  if (InfoOf(p)) {
    set = ActualReads(p) | ActualWrites(p);
    for (int i = 0; i < 3; ++i)
      if (IsText(p.Op(i))) set |= TextRegisters(p.Op(i).Text);
  } else {
    for (int i = 0; i < 3; ++i) set |= OperandRegisterSet(p.Op(i));
  }
  return set & SetGeneral;
}

RegisterSet RangeRegisters(const Instruction* first, const Instruction* last) {
  RegisterSet set = 0;
  for (const Instruction* p = first; p; p = p->Next) {
    set |= RecordRegisters(*p);
    if (p == last) break;
  }
  return set;
}

void RefreshJumps(const InstructionList& list, LoopRegion& region) {
  std::unordered_set<std::string_view> inside;
  std::unordered_set<const Instruction*> records;
  for (const Instruction* p = region.Head; p; p = p->Next) {
    records.insert(p);
    if (p->Kind == InstrLabel) inside.insert(p->Text);
    if (p == region.Tail) break;
  }
  region.Entries.clear();
  region.Exits.clear();
  for (Instruction* p = list.First(); p; p = p->Next) {
    const std::string* t = JumpTarget(*p);
    if (!t || p == region.Tail) continue;
    const bool from = records.count(p) != 0, to = inside.count(*t) != 0;
    if (from && !to) region.Exits.push_back(p);
    if (!from && to) region.Entries.push_back(p);
  }
  region.FallsOut = region.Tail->Opcode != OpJmp;
  const Instruction* before = region.Head->Prev;
  region.FallsIn = !before || !(before->Kind == InstrOp && (before->Opcode == OpJmp || IsReturnOp(before->Opcode)));
}

std::vector<LoopRegion> FindLoops(const InstructionList& list) {
  std::vector<const Instruction*> records;
  std::unordered_map<const Instruction*, int> position;
  std::unordered_map<std::string_view, int> labelAt;
  for (const Instruction* p = list.First(); p; p = p->Next) {
    position.emplace(p, static_cast<int>(records.size()));
    if (p->Kind == InstrLabel) labelAt.emplace(p->Text, static_cast<int>(records.size()));
    records.push_back(p);
  }
  auto targetOf = [&](const Instruction& p) -> int {
    const std::string* t = JumpTarget(p);
    if (!t) return -1;
    auto it = labelAt.find(*t);
    return it == labelAt.end() ? -1 : it->second;
  };

  // Head position -> position of the last jump back to it.
  std::unordered_map<int, int> tailOf;
  for (int i = 0; i < static_cast<int>(records.size()); ++i) {
    const int t = targetOf(*records[i]);
    if (t < 0) continue;
    if (t <= i) tailOf[t] = std::max(tailOf[t], i);
  }

  struct Span {
    int Head, Tail;
  };
  std::vector<Span> spans;
  for (auto [head, tail] : tailOf) spans.push_back({head, tail});
  std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) {
    return a.Tail - a.Head != b.Tail - b.Head ? a.Tail - a.Head < b.Tail - b.Head : a.Head < b.Head;
  });

  std::vector<LoopRegion> regions(spans.size());
  for (size_t r = 0; r < spans.size(); ++r) {
    const Span s = spans[r];
    LoopRegion& g = regions[r];
    g.Head = const_cast<Instruction*>(records[s.Head]);
    g.Tail = const_cast<Instruction*>(records[s.Tail]);
    for (int i = s.Head; i <= s.Tail; ++i) {
      const Instruction& p = *records[i];
      if (p.Locked || (p.Kind == InstrLine && !IsCommentLine(&p))) g.HasLocked = true;
      if (p.Kind != InstrOp) continue;
      g.HasCall |= IsCallOp(p.Opcode);
      g.HasString |= IsStringOp(p.Opcode);
      g.HasReturn |= IsReturnOp(p.Opcode);
      if (IsAnyJump(p.Opcode) && !JumpTarget(p)) g.HasIndirectJump = true;
      for (int k = 0; k < 3; ++k)
        if (IsPointerAccess(p, k)) {
          g.HasPointerRead |= OperandRead(p, k);
          g.HasPointerWrite |= OperandWritten(p, k);
        }
    }
    RefreshJumps(list, g);
  }
  // Parents: the smallest later region that holds this one.
  for (size_t r = 0; r < spans.size(); ++r)
    for (size_t q = r + 1; q < spans.size(); ++q)
      if (spans[q].Head <= spans[r].Head && spans[r].Tail <= spans[q].Tail) {
        regions[r].Parent = static_cast<int>(q);
        break;
      }
  for (size_t r = spans.size(); r-- > 0;)
    regions[r].Depth = regions[r].Parent < 0 ? 1 : regions[regions[r].Parent].Depth + 1;
  return regions;
}
