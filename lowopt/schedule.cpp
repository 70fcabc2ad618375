// ScheduleInstructions and TrackLoads.
#include "lowopt/schedule.h"

#include <array>
#include <string>
#include <vector>

#include "context/compiler.h"
#include "lowopt/analysis.h"
#include "lowopt/lowopt.h"

namespace {

// ---- Memory accesses -----------------------------------------------------------

struct Access {
  const MemRef* Mem;
  int Width;  // bytes, 16 when not known
  bool Write;
};

struct Accesses {
  Access List[3];
  int Count = 0;
  bool UnknownRead = false;   // implicit access through esi, edi or ebx
  bool UnknownWrite = false;
};

int OperandAccessWidth(const Instruction& p, int i) {
  const Operand& o = p.Op(i);
  if (o.Size > 0) return o.Size;
  for (int j = 0; j < 3; ++j)
    if (j != i && IsReg(p.Op(j))) return RegisterWidth(p.Op(j));
  return 16;
}

Accesses MemoryAccesses(const Instruction& p) {
  Accesses a;
  const OpcodeInfoEntry* info = InfoOf(p);
  if (p.Opcode >= OpFirstString && p.Opcode <= OpLastString) {
    a.UnknownRead = true;
    a.UnknownWrite = true;
  }
  if (p.Opcode == OpXlatb) a.UnknownRead = true;
  // A bit test with a register offset reaches any dword of the bit string.
  if (p.Opcode >= OpBt && p.Opcode <= OpBts && IsMem(p.Operand1) && !IsImm(p.Operand2)) {
    a.UnknownRead = true;
    a.UnknownWrite = p.Opcode != OpBt;
  }
  for (int i = 0; i < 3; ++i)
    if (IsText(p.Op(i)) && p.Op(i).Text.find('[') != std::string::npos)
      a.UnknownRead = a.UnknownWrite = true;  // an address written as text
  if (p.Opcode == OpLea) return a;  // an address, not an access
  for (int i = 0; i < 3; ++i) {
    const Operand& o = p.Op(i);
    if (!IsMemAccess(o)) continue;
    // Without an entry (FPU, MMX) a memory operand may be written.
    const bool write = !info || (info->Writes & (SetOperand1 << i));
    a.List[a.Count++] = Access{&o.Mem, OperandAccessWidth(p, i), write};
  }
  return a;
}

bool IsFrameSlot(const MemRef& m) {
  return (m.Base == RegEbp || m.Base == RegEsp) && m.Index == 0 && m.Name.empty();
}

// True only when the two accesses certainly touch different bytes.
bool Distinct(const Access& x, const Access& y) {
  const MemRef& a = *x.Mem;
  const MemRef& b = *y.Mem;
  if (a.Segment != b.Segment || a.Kind != b.Kind) return false;
  auto apart = [&] {
    const int64_t a0 = a.Disp, b0 = b.Disp;
    return a0 + x.Width <= b0 || b0 + y.Width <= a0;
  };
  if (IsDirect(a) && IsDirect(b)) return a.Name != b.Name || apart();
  if ((IsFrameSlot(a) && IsDirect(b) && !b.Name.empty()) ||
      (IsFrameSlot(b) && IsDirect(a) && !a.Name.empty()))
    return true;  // the stack frame never overlaps global data
  if (a.Base == b.Base && a.Index == b.Index && a.Scale == b.Scale && a.Name == b.Name) return apart();
  return false;
}

bool MemoryConflict(const Instruction& p, const Instruction& q) {
  const Accesses a = MemoryAccesses(p);
  const Accesses b = MemoryAccesses(q);
  const bool aAny = a.Count > 0 || a.UnknownRead || a.UnknownWrite;
  const bool bAny = b.Count > 0 || b.UnknownRead || b.UnknownWrite;
  if ((a.UnknownWrite && bAny) || (b.UnknownWrite && aAny)) return true;
  for (int i = 0; i < a.Count; ++i) {
    if (a.List[i].Write && b.UnknownRead) return true;
    for (int j = 0; j < b.Count; ++j)
      if ((a.List[i].Write || b.List[j].Write) && !Distinct(a.List[i], b.List[j])) return true;
  }
  for (int j = 0; j < b.Count; ++j)
    if (b.List[j].Write && a.UnknownRead) return true;
  return false;
}

// Memory of the stack frame: addressed through ebp or esp.
bool TouchesStack(const Instruction& p) {
  for (int i = 0; i < 3; ++i) {
    const Operand& o = p.Op(i);
    if (o.Kind == OperandMemory &&
        ((RegisterBit(o.Mem.Base) | RegisterBit(o.Mem.Index)) & (SetEbp | SetEsp)))
      return true;
  }
  return false;
}

// An instruction that moves the stack pointer allocates or frees stack
// memory: frame accesses must stay on their side of it (memory below esp may
// be overwritten at any time).
bool StackConflict(const Instruction& a, const Instruction& b) {
  return ((ActualWrites(a) & SetEsp) && TouchesStack(b)) || ((ActualWrites(b) & SetEsp) && TouchesStack(a));
}

bool SameAddress(const MemRef& a, const MemRef& b) {
  return a.Base == b.Base && a.Index == b.Index && a.Disp == b.Disp && a.Name == b.Name;
}

// ---- Scheduling ----------------------------------------------------------------

// Candidates examined in each direction; keeps long blocks linear.
constexpr int kScheduleWindow = 16;

uint8_t CategoryOf(const Instruction* p) {
  const OpcodeInfoEntry* info = p && p->Kind == InstrOp ? InfoOf(*p) : nullptr;
  return info ? info->Category : static_cast<uint8_t>(CatFixed);
}

bool IsStackPair(const Instruction* a, const Instruction* b) {
  const uint8_t x = CategoryOf(a), y = CategoryOf(b);
  return (x == CatPush && y == CatPush) || (x == CatPop && y == CatPop);
}

// Neighbours that depend on each other and may not issue together.
bool BadNeighbours(const Instruction* a, const Instruction* b) {
  return DependsOn(a, b) && !IsStackPair(a, b);
}

// May a record take part in moving at all? Barriers end every search: labels
// and text lines, Locked code, FPU and MMX instructions, transfers of control,
// fixed instructions, repeat prefixes and the string instruction after one.
bool Movable(const Instruction* p) {
  if (!IsFree(p) || p->Opcode > OpcodeInfoLast) return false;
  const uint8_t cat = OpcodeInfo[p->Opcode].Category;
  if (cat == CatTransfer || cat == CatFixed || cat == CatRepeat) return false;
  return !(IsFree(p->Prev) && CategoryOf(p->Prev) == CatRepeat);
}

bool Independent(const Instruction* x, const Instruction* y) {
  return !DependsOn(x, y) && !DependsOn(y, x) && !FlagConflict(x, y) && !FlagConflict(y, x);
}

Instruction* SearchDown(Instruction* p, Instruction* next) {
  int budget = kScheduleWindow;
  for (Instruction* r = next->Next; r && budget-- > 0; r = r->Next) {
    if (!Movable(r)) return nullptr;
    if (DependsOn(p, r) || DependsOn(r, next)) continue;
    if (BadNeighbours(r->Prev, r->Next)) continue;
    bool canMove = true;
    for (Instruction* x = next; x != r && canMove; x = x->Next) canMove = Independent(x, r);
    if (canMove) return r;
  }
  return nullptr;
}

Instruction* SearchUp(Instruction* p, Instruction* next) {
  int budget = kScheduleWindow;
  for (Instruction* c = p->Prev; c && budget-- > 0; c = c->Prev) {
    if (!Movable(c)) return nullptr;
    if (DependsOn(p, c) || DependsOn(c, p) || DependsOn(c, next)) continue;
    if (BadNeighbours(c->Prev, c->Next)) continue;
    // c moves down past everything up to p, p included.
    bool canMove = true;
    for (Instruction* x = c->Next; canMove; x = x->Next) {
      canMove = Independent(x, c);
      if (x == p) break;
    }
    if (canMove) return c;
  }
  return nullptr;
}

// ---- Load tracking -------------------------------------------------------------

struct Slot {
  bool Valid = false;
  const Instruction* Filler = nullptr;
  int32_t Disp = -1;
  std::string Name;
  // Also remembered, so that only the very same access is replaced:
  uint8_t Kind = 0, Segment = 0;
  int Width = 0;  // bytes of the variable the register holds (its low part)
};

int SlotOf(uint8_t reg) { return reg >= RegEax && reg <= RegEbp ? reg - RegEax : -1; }

struct LoadSlots {
  std::array<Slot, 8> Slots;

  void Invalidate(int s) { Slots[s] = Slot{}; }
  void InvalidateAll() {
    for (int s = 0; s < 8; ++s) Invalidate(s);
  }
  void InvalidateSet(RegisterSet set) {
    for (int s = 0; s < 8; ++s)
      if (set & RegisterBit(RegEax + s)) Invalidate(s);
  }
  void Fill(int s, const Instruction* p, const MemRef& m, int width) {
    if (m.Kind == MemKindPort)
      Invalidate(s);  // a port gives a new value at every read
    else
      Slots[s] = Slot{true, p, m.Disp, m.Name, m.Kind, m.Segment, width};
  }
  bool Holds(int s, const MemRef& m, int width) const {
    const Slot& slot = Slots[s];
    return slot.Valid && IsDirect(m) && slot.Disp == m.Disp && slot.Name == m.Name &&
           slot.Kind == m.Kind && slot.Segment == m.Segment && slot.Width == width;
  }
  // Forgets every register that may hold the memory a write reaches.
  void Written(const MemRef& m) {
    if (IsFrameSlot(m)) return;  // locals never hold a tracked global
    if (!IsDirect(m)) {
      InvalidateAll();  // a write through a pointer may reach any variable
      return;
    }
    for (int s = 0; s < 8; ++s)
      if (Slots[s].Valid && Slots[s].Name == m.Name) Invalidate(s);
  }
};

// Instructions whose Operand2 memory is a plain read of a value, which a
// register holding that value can replace.
bool ReadsOperand2Value(uint16_t op) {
  switch (op) {
    case OpMov: case OpMovsx: case OpMovzx: case OpAdd: case OpAdc: case OpSub: case OpSbb:
    case OpAnd: case OpOr: case OpXor: case OpCmp: case OpTest: case OpImul:
      return true;
    default: return false;
  }
}

// Width of a memory operand's access, 0 when not known.
int KnownWidth(const Instruction& p, int i) {
  const Operand& o = p.Op(i);
  if (o.Size > 0) return o.Size;
  const Operand& other = p.Op(i == 0 ? 1 : 0);
  return IsReg(other) ? RegisterWidth(other) : 0;
}

// A register that can stand for a value of the given width when printed.
bool NarrowsTo(uint8_t reg, int width) { return width == 4 || (reg >= RegEax && reg <= RegEbx); }

RegisterSet WritesOf(const Instruction* p) {
  if (!p || p->Kind != InstrOp) return 0;
  if (InfoOf(*p)) return ActualWrites(*p);
  RegisterSet set = 0;  // FPU / MMX: any register operand may be written
  for (int i = 0; i < 3; ++i) {
    if (IsReg(p->Op(i))) set |= RegisterBit(p->Op(i).Reg);
    if (IsText(p->Op(i))) set |= TextRegisters(p->Op(i).Text);
  }
  return set;
}

int CountGeneral(RegisterSet set) {
  int n = 0;
  for (RegisterSet s = set & SetGeneral; s; s &= s - 1) ++n;
  return n;
}

}  // namespace

bool DependsOn(const Instruction* a, const Instruction* b) {
  if (!a || !b || a->Kind != InstrOp || b->Kind != InstrOp) return false;
  if (IsMem(a->Operand1) && ((IsMem(b->Operand1) && SameAddress(a->Operand1.Mem, b->Operand1.Mem)) ||
                             (IsMem(b->Operand2) && SameAddress(a->Operand1.Mem, b->Operand2.Mem))))
    return true;
  if (ActualWrites(*a) & (ActualReads(*b) | ActualWrites(*b))) return true;
  return MemoryConflict(*a, *b) || StackConflict(*a, *b);
}

bool FlagConflict(const Instruction* a, const Instruction* b) {
  if (!a || !b || a->Kind != InstrOp || b->Kind != InstrOp) return false;
  const OpcodeInfoEntry* x = InfoOf(*a);
  const OpcodeInfoEntry* y = InfoOf(*b);
  if (!x || !y) return true;
  return (x->FlagsWritten & (y->FlagsRead | y->FlagsWritten)) != 0;
}

void ScheduleInstructions(Compiler&, InstructionList& list) {
  Instruction* p = list.First();
  while (p) {
    Instruction* next = p->Next;
    // Two pushes or two pops pair although they depend on each other.
    if (!IsFree(p) || p->Opcode > OpcodeInfoLast || CategoryOf(p) == CatRepeat || !Movable(next) ||
        !BadNeighbours(p, next)) {
      p = next;
      continue;
    }
    Instruction* moved = SearchDown(p, next);
    if (!moved) moved = SearchUp(p, next);
    if (!moved) {
      p = next;
      continue;
    }
    list.InsertAfter(p, list.Unlink(moved));
    p = moved;
  }
}

void TrackLoads(Compiler& c, InstructionList& list) {
  LoadSlots slots;
  Instruction* p = list.First();
  while (p) {
    if (p->Kind != InstrOp) {
      if (!IsCommentLine(p)) slots.InvalidateAll();
      p = p->Next;
      continue;
    }
    const OpcodeInfoEntry* info = InfoOf(*p);
    if (p->Locked || (info && (info->Category == CatTransfer || info->Category == CatFixed))) {
      slots.InvalidateAll();
      p = p->Next;
      continue;
    }
    const RegisterSet written = WritesOf(p);
    const RegisterSet byPredecessor = WritesOf(p->Prev);

    if (CountGeneral(written) < 2) {
      // Loads of a remembered variable take the register instead. A register
      // the predecessor has just loaded is not used, so that the two
      // instructions can still pair.
      bool deleted = false;
      for (int s = 0; s < 8 && !deleted; ++s) {
        const uint8_t h = static_cast<uint8_t>(RegEax + s);
        if (!slots.Slots[s].Valid || (byPredecessor & RegisterBit(h))) continue;
        Operand& b = p->Operand2;
        if (info && ReadsOperand2Value(p->Opcode) && IsMemAccess(b) && IsDirect(b.Mem)) {
          const int width = KnownWidth(*p, 1);
          if (width != 0 && NarrowsTo(h, width) && slots.Holds(s, b.Mem, width)) {
            b = RegOperand(b.Size != 0 ? b.Size : static_cast<int8_t>(width), h);
            if (p->Opcode == OpMov && IsReg(p->Operand1) && p->Operand1.Reg == h &&
                RegisterWidth(p->Operand1) == width) {
              Instruction* next = p->Next;
              list.Delete(p);  // mov h, h: h keeps its value and its slot
              p = next;
              deleted = true;
              continue;
            }
          }
        }
        if ((p->Opcode == OpCmp || p->Opcode == OpTest) && IsMem(p->Operand1)) {
          c.Out.WriteLn("Left is Memory with cmp or test");
          const int width = KnownWidth(*p, 0);
          Operand& a = p->Operand1;
          if (IsMemAccess(a) && IsDirect(a.Mem) && width != 0 && NarrowsTo(h, width) &&
              slots.Holds(s, a.Mem, width))
            a = RegOperand(a.Size != 0 ? a.Size : static_cast<int8_t>(width), h);
        }
      }
      if (deleted) continue;
    }

    // Memory this instruction writes ends what the registers knew of it.
    const Accesses accesses = MemoryAccesses(*p);
    if (accesses.UnknownWrite) slots.InvalidateAll();
    for (int i = 0; i < accesses.Count; ++i)
      if (accesses.List[i].Write) slots.Written(*accesses.List[i].Mem);

    if (CountGeneral(written) >= 2) {
      slots.InvalidateSet(written);
      p = p->Next;
      continue;
    }
    const Operand& a = p->Operand1;
    const Operand& b = p->Operand2;
    if (p->Opcode == OpMov && IsReg(a) && IsMemAccess(b) && IsDirect(b.Mem)) {
      const int s = SlotOf(a.Reg);
      slots.InvalidateSet(written);
      if (s >= 0 && KnownWidth(*p, 1) == RegisterWidth(a)) slots.Fill(s, p, b.Mem, RegisterWidth(a));
    } else if (p->Opcode == OpMov && IsMemAccess(a) && IsDirect(a.Mem) && IsReg(b)) {
      const int s = SlotOf(b.Reg);
      if (s >= 0 && KnownWidth(*p, 0) == RegisterWidth(b)) slots.Fill(s, p, a.Mem, RegisterWidth(b));
    } else if (p->Opcode == OpMov && IsReg(a) && IsReg(b)) {
      const int s1 = SlotOf(a.Reg), s2 = SlotOf(b.Reg);
      if (s1 >= 0 && s2 >= 0 && RegisterWidth(a) == 4 && RegisterWidth(b) == 4)
        slots.Slots[s1] = slots.Slots[s2];
      else
        slots.InvalidateSet(written);
    } else {
      slots.InvalidateSet(written);
    }
    p = p->Next;
  }
}
