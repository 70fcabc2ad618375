/*
 * Finds loops by record position alone, without a flow graph: a label with a jump back to it opens
 * a region that ends at the last such jump. FindLoops numbers the records, sorts the regions by
 * size, collects their content flags and lets RefreshJumps fill in the jumps that cross their
 * borders. RefreshJumps relies on a JumpIndex, which keeps the jumps to a label in list order and
 * must be told of changed jumps before it is used again. The operand and register queries use the
 * opcode table and fall back on mnemonic and operand kind.
 */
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
  // A prefix also covers the longer forms: fst matches fstp, fist matches fistp.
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

// Null for anything but a jump to a named label, so an indirect jump (jmp eax) gives null too. The
// pointer refers to the record's own operand text and follows later changes to it.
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
  // Tested before the name, so that a segment override counts even on a named operand, and fs:4
  // counts although it has no Base or Index.
  if (o.Mem.Segment != 0 || o.Mem.Kind == MemKindFsRelative) return true;
  if (!o.Mem.Name.empty()) return false;
  // One such register is enough: [ebp + eax * 4] is a pointer access because of its Index, [ebp -
  // 8] is not.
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
    // Text operands are searched separately, so that the cl in shl edx, 'cl' counts as ecx.
    for (int i = 0; i < 3; ++i)
      if (IsText(p.Op(i))) set |= TextRegisters(p.Op(i).Text);
  } else {
    for (int i = 0; i < 3; ++i) set |= OperandRegisterSet(p.Op(i));
  }
  return set & SetGeneral;
}

RegisterSet RangeRegisters(const Instruction* first, const Instruction* last) {
  RegisterSet set = 0;
  // A null last never matches, so the walk goes on to the end of the list.
  for (const Instruction* p = first; p; p = p->Next) {
    set |= RecordRegisters(*p);
    if (p == last) break;
  }
  return set;
}

// FallsOut and FallsIn of a region whose Head and Tail are set.
static void SetFalls(LoopRegion& region) {
  region.FallsOut = region.Tail->Opcode != OpJmp;
  const Instruction* before = region.Head->Prev;
  // Looks only at the record directly before Head: a comment or label between a jmp and Head makes
  // FallsIn true.
  region.FallsIn = !before || !(before->Kind == InstrOp && (before->Opcode == OpJmp || IsReturnOp(before->Opcode)));
}

// Places are spaced out, so that a jump linked between two others takes the
// place half-way between theirs.
constexpr long kPlaceStep = 1L << 20;

JumpIndex::JumpIndex(const InstructionList& list) : list_(list) { Number(); }

void JumpIndex::Number() {
  byLabel_.clear();
  place_.clear();
  long place = 0;
  // The place advances for records that are no jumps too, which leaves at least a whole step
  // between neighbouring jumps.
  for (Instruction* p = list_.First(); p; p = p->Next) Add(p, place += kPlaceStep);
}

// p must already be linked, since its place comes from the nearest indexed jumps on both sides.
// Without one before it the lower bound is 0; without one after it, p goes a whole step behind the
// lower bound.
void JumpIndex::Linked(Instruction* p) {
  if (!JumpTarget(*p)) return;
  long before = 0, after = -1;
  for (const Instruction* q = p->Prev; q; q = q->Prev)
    if (auto it = place_.find(q); it != place_.end()) {
      before = it->second;
      break;
    }
  for (const Instruction* q = p->Next; q; q = q->Next)
    if (auto it = place_.find(q); it != place_.end()) {
      after = it->second;
      break;
    }
  if (after < 0) return Add(p, before + kPlaceStep);
  // A gap of 2 still has a free place in the middle; with a gap of 1 the whole list is numbered
  // afresh, which picks up p as well.
  if (after - before >= 2) return Add(p, before + (after - before) / 2);
  Number();
}

void JumpIndex::Add(Instruction* p, long place) {
  const std::string* t = JumpTarget(*p);
  if (!t) return;
  place_[p] = place;
  auto it = byLabel_.find(*t);
  if (it == byLabel_.end()) it = byLabel_.emplace(*t, std::vector<std::pair<long, Instruction*>>{}).first;
  auto& v = it->second;
  // Keeps the label's vector sorted by place, which is what gives To its list order.
  v.insert(std::upper_bound(v.begin(), v.end(), std::make_pair(place, p),
                            [](const auto& a, const auto& b) { return a.first < b.first; }),
           {place, p});
}

// The operand already names the new label when this is called, so the old entry can only be found
// through from. The jump has not moved and keeps its place.
void JumpIndex::Retargeted(Instruction* p, const std::string& from) {
  auto at = place_.find(p);
  if (at == place_.end()) return;
  const long place = at->second;
  place_.erase(at);
  if (auto it = byLabel_.find(from); it != byLabel_.end()) {
    auto& v = it->second;
    v.erase(std::remove(v.begin(), v.end(), std::make_pair(place, p)), v.end());
  }
  Add(p, place);
}

// A label whose jumps have all been retargeted keeps an empty vector, so a caller can get that
// instead of nullptr. Renumbering the index invalidates the pointer.
const std::vector<std::pair<long, Instruction*>>* JumpIndex::To(std::string_view label) const {
  auto it = byLabel_.find(std::string(label));
  return it == byLabel_.end() ? nullptr : &it->second;
}

// Tail must be reachable from Head. Only the region itself is walked; jumps from elsewhere come
// from the index, by looking up each label inside and dropping the jumps that are records of the
// region.
void RefreshJumps(const JumpIndex& jumps, LoopRegion& region) {
  std::unordered_set<std::string_view> inside;
  std::unordered_set<const Instruction*> records;
  for (const Instruction* p = region.Head; p; p = p->Next) {
    records.insert(p);
    if (p->Kind == InstrLabel) inside.insert(p->Text);
    if (p == region.Tail) break;
  }
  region.Entries.clear();
  region.Exits.clear();
  // An indirect jump has no label to test and is not listed here; only HasIndirectJump tells of
  // it.
  for (Instruction* p = region.Head; p != region.Tail; p = p->Next)
    if (const std::string* t = JumpTarget(*p); t && !inside.count(*t)) region.Exits.push_back(p);
  std::vector<std::pair<long, Instruction*>> entries;
  for (std::string_view label : inside)
    if (const auto* to = jumps.To(label))
      for (const auto& j : *to)
        if (!records.count(j.second)) entries.push_back(j);
  // The labels come out of a hash set in no fixed order; sorting by place restores list order.
  std::sort(entries.begin(), entries.end());
  for (const auto& j : entries) region.Entries.push_back(j.second);
  SetFalls(region);
}

void RefreshJumps(const InstructionList& list, LoopRegion& region) { RefreshJumps(JumpIndex(list), region); }

std::vector<LoopRegion> FindLoops(const InstructionList& list) {
  std::vector<const Instruction*> records;
  std::unordered_map<std::string_view, int> labelAt;
  for (const Instruction* p = list.First(); p; p = p->Next) {
    // emplace keeps the first position if a label occurs twice.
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
    // Jumps at positions 4 and 9 back to a label at 0 give one region, 0 to 9, not two.
    if (t <= i) tailOf[t] = std::max(tailOf[t], i);
  }

  struct Span {
    int Head, Tail;
  };
  std::vector<Span> spans;
  for (auto [head, tail] : tailOf) spans.push_back({head, tail});
  // Size first puts an enclosed region before the one around it. Heads are unique, so the
  // tie-break makes the order independent of the hash map.
  std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) {
    return a.Tail - a.Head != b.Tail - b.Head ? a.Tail - a.Head < b.Tail - b.Head : a.Head < b.Head;
  });

  // One index serves all regions, as the list does not change here.
  const JumpIndex jumps(list);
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
    RefreshJumps(jumps, g);
  }
  // Parents: the smallest later region that holds this one.
  for (size_t r = 0; r < spans.size(); ++r)
    for (size_t q = r + 1; q < spans.size(); ++q)
      if (spans[q].Head <= spans[r].Head && spans[r].Tail <= spans[q].Tail) {
        // The first match is the smallest enclosing region, because the spans are sorted by size.
        // Overlapping regions that do not nest fail the test and do not become parents.
        regions[r].Parent = static_cast<int>(q);
        break;
      }
  // Goes from last to first because a parent has the higher index, so its Depth is final before
  // its children read it.
  for (size_t r = spans.size(); r-- > 0;)
    regions[r].Depth = regions[r].Parent < 0 ? 1 : regions[regions[r].Parent].Depth + 1;
  return regions;
}
