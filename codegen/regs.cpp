// Register allocation, variable locations, loads, pushes and multiplication
// by constants.
#include <memory>
#include <string>
#include <vector>

#include "codegen/cgint.h"
#include "context/compiler.h"
#include "context/diag.h"
#include "lowopt/lowopt.h"
#include "symbols/symbols.h"
#include "tree/tree.h"

namespace cg {

namespace {

// Tracks which of six general registers are in use through bit masks in the codegen state, and
// emits the instructions that bring operands into them. Allocation falls back on spilling: when no
// register is left, an operand registered through OperandHold is moved to a frame temporary or the
// FPU stack and its Location is rewritten in place. Locations are built by fill_loc, corrected by
// ReachOuterFrame for variables of enclosing routines, and then used by the load, add and push
// routines. The usual pattern is to free the source's registers just before allocating the
// destination, so one register can serve as both.
constexpr uint32_t AllocatableSet =
    Bit(RegEax) | Bit(RegEdx) | Bit(RegEcx) | Bit(RegEbx) | Bit(RegEsi) | Bit(RegEdi);

// Both masks count: a reserved register is refused even if its free bit is set.
bool Available(const CodegenState& s, uint8_t r) {
  return (s.FreeRegisters & Bit(r)) != 0 && (s.ReservedRegisters & Bit(r)) == 0;
}

// Costs of shl, mov, lea, add, sub, the fastest and the slowest imul, per
// target processor. Processors 8 (K7) and 9 (P4) are of the same class as 4 to 6.
struct MulCosts {
  int Shl, Mov, Lea, Add, Sub, ImulMin, ImulMax;
};
// MultiplyByConstant indexes the rows by the target processor number, so their order matters; a
// number of 10 or more uses row 2.
constexpr MulCosts CostTable[10] = {
    {3, 2, 2, 2, 2, 9, 38},   // 0 I386
    {2, 1, 2, 1, 1, 11, 48},  // 1 I486
    {1, 1, 1, 1, 1, 10, 10},  // 2 PENT
    {1, 1, 1, 1, 1, 10, 10},  // 3 PMMX
    {1, 1, 1, 1, 1, 1, 2},    // 4 PPro
    {1, 1, 1, 1, 1, 1, 2},    // 5 PII
    {1, 1, 1, 1, 1, 1, 2},    // 6
    {1, 1, 1, 1, 1, 2, 2},    // 7 K6
    {1, 1, 1, 1, 1, 1, 2},    // 8 K7
    {1, 1, 1, 1, 1, 1, 2},    // 9 P4
};

// A register of a held operand that the spill can give back: one that
// AllocateRegister hands out (eax..ebx), or any for AllocateAnyRegister.
bool Releasable(const CodegenState& s, uint8_t r, bool anyRegister) {
  // Register number 0 means no register, so a location without a base or index fails here as well.
  if (r < RegEax || r > RegEdi || (s.ReservedRegisters & Bit(r))) return false;
  return anyRegister || r <= RegEbx;
}

// True for values that fit one 32-bit register. A missing type counts as TypeNone and gives false,
// as does an ordinal wider than 4 bytes.
bool ScalarValue(Compiler& c, const TypeEntry* t) {
  switch (t ? t->TypeKind : TypeNone) {
    case TypeOrdinal:
    case TypeBoolean:
    case TypeEnum:
    case TypePointer:
    case TypeProcedural:
      return GetSize(c, t) <= 4;
    default:
      return false;
  }
}

// The code that moves the held operand h out of its registers, at the end
// of the list; false when it cannot give back a register of the kind.
bool EmitSpill(Compiler& c, HeldOperand& h, bool anyRegister) {
  // Each refusal below comes before the first emitted instruction, so on false the list is
  // unchanged and the caller can try the next operand.
  CodegenState& s = c.Codegen;
  Location& loc = *h.Loc;
  if (loc.Kind == LocRegister) {
    // A held register can only be spilled as a value; the Real and Address kinds are handled for
    // memory operands alone.
    if (h.What != HeldOperand::Value || !Releasable(s, loc.Base, anyRegister)) return false;
    Location t = NewTemporary(c, 4);
    EmitMemReg(c, OpMov, 4, t, 4, loc.Base);
    FreeRegister(c, loc.Base);
    // This writes through to the Location owned by the holder, which from now on finds its operand
    // in the temporary.
    loc = t;
    return true;
  }
  if (loc.Kind != LocMemory) return false;
  // No other register is available at this point, so the operand's own base or index has to double
  // as the scratch register. That works because an instruction such as mov ecx, [ecx+4] computes
  // the address before it overwrites ecx.
  uint8_t reg = Releasable(s, loc.Base, anyRegister) ? loc.Base : Releasable(s, loc.Index, anyRegister) ? loc.Index : 0;
  if (!reg) return false;
  switch (h.What) {
    case HeldOperand::Value: {
      if (!ScalarValue(c, h.Type)) return false;
      // The load widens the value to 4 bytes. A later load with the narrower type still works,
      // since the low bytes come first in the temporary.
      EmitIntegerLoad(c, reg, h.Type, loc);
      FreeLocation(c, loc);
      Location t = NewTemporary(c, 4);
      EmitMemReg(c, OpMov, 4, t, 4, reg);
      loc = t;
      return true;
    }
    case HeldOperand::Real: {
      int32_t size = GetSize(c, h.Type);
      if (size != 4 && size != 8 && size != 10) return false;
      // A real needs no integer scratch register: it goes to the FPU stack, which frees both
      // address registers.
      EmitMem(c, OpFld, static_cast<int8_t>(size), loc);
      FreeLocation(c, loc);
      loc = Location();
      loc.Kind = LocFpuStack;
      return true;
    }
    case HeldOperand::Address: {
      Location whole = loc;
      // lea yields only the offset, so the segment is dropped. The temporary then holds the
      // operand's address, not its value.
      whole.Segment = 0;
      EmitRegMem(c, OpLea, 4, reg, 0, whole);
      FreeLocation(c, loc);
      Location t = NewTemporary(c, 4);
      EmitMemReg(c, OpMov, 4, t, 4, reg);
      loc = t;
      return true;
    }
  }
  return false;
}

// Moves the outermost held operand that can give back a register out of its
// registers. Its spill code moves from the end of the list to where the
// operand was set aside.
bool SpillHeldOperand(Compiler& c, bool anyRegister) {
  auto& held = c.Codegen.HeldOperands;
  // Operands below HoldFloor are skipped: the pending call has already saved their registers and
  // will restore them.
  for (size_t i = c.Codegen.HoldFloor; i < held.size(); ++i) {
    HeldOperand& h = held[i];
    if (h.Spilled) continue;
    InstructionList& list = c.Instr.List;
    // Remembered before EmitSpill appends, so that the new instructions can be told from the old
    // ones: they are all those after this record, or the whole list if it was empty.
    Instruction* last = list.Last();
    if (!EmitSpill(c, h, anyRegister)) continue;
    Instruction* first = last ? last->Next : list.First();
    Instruction* at = h.After;
    while (first) {
      Instruction* next = first->Next;
      std::unique_ptr<Instruction> p = list.Unlink(first);
      // Moving the insertion point along with each instruction keeps the spill code in its order.
      // A null After means the operand was held before any instruction existed, so the first one
      // goes to the head of the list.
      at = at ? list.InsertAfter(at, std::move(p)) : list.Prepend(std::move(p));
      first = next;
    }
    h.Spilled = true;
    return true;
  }
  return false;
}

}  // namespace

// The hold stores a pointer to loc and the last instruction so far. Both must stay in place while
// the hold lives, because a spill rewrites the first and inserts its code after the second.
OperandHold::OperandHold(Compiler& c, Location& loc, const TypeEntry* type, HeldOperand::Kind what)
    : c_(c), index_(c.Codegen.HeldOperands.size()) {
  HeldOperand h;
  h.Loc = &loc;
  h.Type = type;
  h.After = c.Instr.List.Last();
  h.What = what;
  c.Codegen.HeldOperands.push_back(h);
}

// Cuts the list back to its length before this hold, so holds must end in the reverse order of
// their creation, as nested scopes do.
OperandHold::~OperandHold() { c_.Codegen.HeldOperands.resize(index_); }

// A holder asks this after generating the other operand, to learn whether its Location now names a
// temporary or the FPU stack. The index is valid only while the hold exists.
bool OperandHold::Spilled() const { return c_.Codegen.HeldOperands[index_].Spilled; }

void ResetRegisters(Compiler& c) {
  c.Codegen.FreeRegisters = AllocatableSet;
  c.Codegen.ReservedRegisters = 0;
}

void ResetKeepingReserved(Compiler& c) {
  // Saved first because ResetRegisters clears the mask. The reserved registers are then taken out
  // of the free set again.
  uint32_t reserved = c.Codegen.ReservedRegisters;
  ResetRegisters(c);
  c.Codegen.ReservedRegisters = reserved;
  c.Codegen.FreeRegisters &= ~reserved;
}

bool IsFree(Compiler& c, uint8_t r) { return Available(c.Codegen, r); }

void TakeRegister(Compiler& c, uint8_t r) { c.Codegen.FreeRegisters &= ~Bit(r); }

// Returns one of eax, edx, ecx and ebx and marks it taken. In rotating mode it prefers the
// successor of the last one handed out: after eax comes edx, and after ebx comes eax. If that
// successor is busy, r stays 0 and the fixed order below decides.
uint8_t AllocateRegister(Compiler& c) {
  CodegenState& s = c.Codegen;
  uint8_t r = 0;
  if (c.Switches.ShuffleRegisters) {
    if (Available(s, RegEax) && (s.LastAllocated == 0 || s.LastAllocated == RegEbx))
      r = RegEax;
    else if (Available(s, RegEdx) && s.LastAllocated == RegEax)
      r = RegEdx;
    else if (Available(s, RegEcx) && s.LastAllocated == RegEdx)
      r = RegEcx;
    else if (Available(s, RegEbx) && s.LastAllocated == RegEcx)
      r = RegEbx;
  }
  if (r == 0) {
    for (uint8_t cand : {RegEax, RegEdx, RegEcx, RegEbx})
      if (Available(s, cand)) {
        r = cand;
        break;
      }
  }
  if (r == 0) {
    // A successful spill frees at least one register of the wanted kind, so the repeated call
    // finds it. Each operand is spilled at most once, which bounds the recursion.
    if (SpillHeldOperand(c, false)) return AllocateRegister(c);
    ReportError(c, "Out of registers!", c.Scanner.LineNumber);
  }
  if (c.Switches.ShuffleRegisters) s.LastAllocated = r;
  s.FreeRegisters &= ~Bit(r);
  return r;
}

// Like AllocateRegister, but edi and esi are allowed too. They come last because they have no byte
// form and AllocateRegister cannot hand them out.
uint8_t AllocateAnyRegister(Compiler& c) {
  CodegenState& s = c.Codegen;
  // Going through AllocateRegister keeps the rotation in step; since a candidate is available,
  // that call does not spill.
  for (uint8_t cand : {RegEax, RegEdx, RegEcx, RegEbx})
    if (Available(s, cand)) return AllocateRegister(c);
  for (uint8_t cand : {RegEdi, RegEsi})
    if (Available(s, cand)) {
      s.FreeRegisters &= ~Bit(cand);
      return cand;
    }
  if (SpillHeldOperand(c, true)) return AllocateAnyRegister(c);
  ReportError(c, "Out of registers!", c.Scanner.LineNumber);
}

// Numbers outside eax to edi, including 0 for no register, are ignored, so callers can pass the
// base and index of a location unchecked. A reserved register stays taken.
void FreeRegister(Compiler& c, uint8_t r) {
  if (r < RegEax || r > RegEdi) return;
  if (c.Codegen.ReservedRegisters & Bit(r)) return;
  c.Codegen.FreeRegisters |= Bit(r);
}

// Only the allocator's masks change; loc keeps its contents. Callers rely on this when they free a
// location and then load from it, which is sound as long as no other code is emitted in between.
void FreeLocation(Compiler& c, const Location& loc) {
  switch (loc.Kind) {
    case LocRegister:
      FreeRegister(c, loc.Base);
      break;
    case LocMemory:
    case LocPort:
    case LocAbsolute:
      FreeRegister(c, loc.Base);
      FreeRegister(c, loc.Index);
      break;
    default:
      break;
  }
}

// Clears the segment and name as well, so nothing of a previous use of loc remains in the address.
void SetMemoryLocation(Location& loc, uint8_t base, uint8_t index, int32_t disp, uint8_t scale) {
  loc.Kind = LocMemory;
  loc.Segment = 0;
  loc.Name.clear();
  loc.Base = base;
  loc.Index = index;
  loc.Disp = disp;
  loc.Scale = scale;
}

// Decides how a CONST parameter travels: simple ordinals, enumerations, pointers and procedural
// values go by value. Other types, reals included, go by address, as does a missing type.
bool ConstPassedByValue(const TypeEntry* type) {
  if (!type) return false;
  switch (type->TypeKind) {
    case TypeEnum:
    case TypeBoolean:
    case TypeOrdinal:
    case TypePointer:
    case TypeProcedural:
      return true;
    default:
      return false;
  }
}

namespace {
// A parameter whose slot holds the address of the argument.
bool PassedByAddress(const SymbolEntry& sym) {
  // An open array parameter of any class: its address and high bound (the
  // callee's copy of a value open array replaces the address).
  if (IsOpenArray(sym.TypeRef)) return true;
  // What remains after this is a value parameter, which is false, or a CONST parameter, which
  // depends on its type.
  if (sym.StorageClass == ClassVarParam) return true;
  return sym.StorageClass == ClassConstParam && !ConstPassedByValue(sym.TypeRef);
}
}  // namespace

// Sets the address parts of loc for a symbol, with disp as an extra offset inside the variable.
// The base argument is used only for globals; other classes choose their own. Kind is set only for
// register parameters, so for the rest the caller must have set it. Some cases emit a load and
// take a register, which the caller has to free.
void fill_loc(Compiler& c, Location& loc, SymbolEntry& sym, uint8_t base, uint8_t index,
              int32_t disp, uint8_t scale) {
  switch (sym.StorageClass) {
    case ClassGlobal:
      loc.Base = base;
      loc.Index = index;
      loc.Disp = disp;
      loc.Scale = scale;
      break;
    case ClassLocal:
      loc.Base = RegEbp;
      loc.Index = index;
      loc.Scale = scale;
      // Locals are stored with a positive distance below ebp: Offset 8 with disp 2 gives [ebp-6].
      // Parameters and fields add their offset instead.
      loc.Disp = disp - sym.Offset;
      break;
    case ClassField:
      loc.Base = RegEsi;
      // While a WITH occupies esi, the object's address must be reloaded from its temporary.
      // Inside an asm block no code may be slipped in, so the field stays relative to esi.
      if (c.Codegen.SelfSavedAt && !InAsmBlock(c)) {
        loc.Base = AllocateAnyRegister(c);
        EmitRegMem(c, OpMov, 4, loc.Base, 4, Mem(RegEbp, -c.Codegen.SelfSavedAt));
      }
      loc.Index = index;
      loc.Scale = scale;
      loc.Disp = disp + sym.Offset;
      break;
    case ClassValueParam:
    case ClassVarParam:
    case ClassConstParam:
      // The slot itself is addressed here. An asm block gets the slot even for a parameter passed
      // by address, and must fetch the pointer on its own.
      if (InAsmBlock(c) || !PassedByAddress(sym)) {
        loc.Base = RegEbp;
        loc.Index = index;
        loc.Scale = scale;
        loc.Disp = disp + sym.Offset;
      } else if (sym.Level >= c.Codegen.CurrentLevel) {
        // The slot holds a pointer, which is loaded first; disp then counts from the argument, not
        // from ebp.
        uint8_t r = AllocateAnyRegister(c);
        EmitRegMem(c, OpMov, 4, r, 4, Mem(RegEbp, sym.Offset));
        loc.Base = r;
        loc.Index = index;
        loc.Scale = scale;
        loc.Disp = disp;
      } else {
        // The parameter belongs to an enclosing routine, so its slot cannot be reached through
        // this ebp. Base 0 is a placeholder that ReachOuterFrame replaces with the loaded pointer.
        loc.Base = 0;
        loc.Index = index;
        loc.Scale = scale;
        loc.Disp = disp;
      }
      break;
    case ClassRegisterParam: {
      uint8_t r = sym.Register;
      if (sym.Name == "csevar" && sym.LastReference) r = sym.LastReference->CseRegister;
      loc.Kind = LocRegister;
      loc.Base = r;
      // Reserving the register keeps FreeRegister from returning it to the pool when a location
      // that uses it is freed.
      c.Codegen.ReservedRegisters |= Bit(r);
      c.Codegen.FreeRegisters &= ~Bit(r);
      break;
    }
    default:
      Fatal(c, "[fill_loc] -> invalid identifier");
  }
}

// Must run after fill_loc, whose ebp or 0 base it replaces. Symbols of the current level, and
// classes that do not live in a frame, are left alone.
void ReachOuterFrame(Compiler& c, TreeNode& node) {
  SymbolEntry* sym = node.Sym;
  if (!sym) return;
  int d = c.Codegen.CurrentLevel - sym->Level;
  if (d <= 0) return;
  switch (sym->StorageClass) {
    case ClassLocal:
    case ClassValueParam:
    case ClassVarParam:
    case ClassConstParam: {
      uint8_t r = AllocateAnyRegister(c);
      // Each frame keeps the enclosing routine's frame pointer at [ebp+8]. For a variable two
      // levels out, d is 2: one load from [ebp+8], then one from [r+8].
      EmitRegMem(c, OpMov, 4, r, 4, Mem(RegEbp, 8));
      for (int i = 1; i < d; ++i) EmitRegMem(c, OpMov, 4, r, 4, Mem(r, 8));
      // For a parameter passed by address the frame pointer is followed once more, so r ends as
      // the argument's address.
      if (PassedByAddress(*sym) && !InAsmBlock(c)) EmitRegMem(c, OpMov, 4, r, 4, Mem(r, sym->Offset));
      // The location keeps its displacement and index; r replaces ebp (or
      // is the pointer of a VAR parameter).
      if (node.Location.Base == RegEbp || node.Location.Base == 0) node.Location.Base = r;
      break;
    }
    default:
      break;
  }
}

// Leaves a full 32-bit value in reg: narrow memory operands are sign- or zero-extended by their
// size class. It neither allocates nor frees registers, and reg may be one of those that address
// loc.
void EmitIntegerLoad(Compiler& c, uint8_t reg, const TypeEntry* type, const Location& loc) {
  if (loc.Kind == LocPort) {
    LoadFromPort(c, reg, type, loc);
    return;
  }
  if (loc.Kind == LocRegister) {  // already a value: widen it in place
    if (loc.Base != reg) EmitRegReg(c, OpMov, 4, reg, 4, loc.Base);
    return;
  }
  if (loc.Kind == LocImmediate) {
    EmitRegImm(c, OpMov, 4, reg, loc.Value);
    return;
  }
  TypeKind kind = KindOf(type);
  switch (kind) {
    case TypeBoolean:
    case TypeOrdinal: {
      int8_t size = static_cast<int8_t>(GetSize(c, type));
      switch (type->SizeClass) {
        case SizeSigned8:
        case SizeSigned16:
          EmitRegMem(c, OpMovsx, 4, reg, size, loc);
          break;
        case SizeUnsigned8:
        case SizeUnsigned16:
        case SizeChar:
          EmitRegMem(c, OpMovzx, 4, reg, size, loc);
          break;
        case Size32:
        case SizeDword:
          EmitRegMem(c, OpMov, 4, reg, 4, loc);
          break;
        default:
          break;
      }
      break;
    }
    case TypeEnum:
    case TypePointer:
    case TypeProcedural:
      EmitRegMem(c, OpMov, 4, reg, 4, loc);
      break;
    default:
      Fatal(c, "EmitIntegerLoad: cannot load variable (" + std::to_string(c.Scanner.LineNumber) + ")");
  }
}

// The in instruction delivers only to al, ax or eax and takes its port from dx or an 8-bit
// constant. So eax and edx are pushed if they are in use, except when one of them is the
// destination.
void LoadFromPort(Compiler& c, uint8_t reg, const TypeEntry* type, const Location& loc) {
  bool saveEax = reg != RegEax && !IsFree(c, RegEax);
  bool saveEdx = reg != RegEdx && !IsFree(c, RegEdx);
  if (saveEax) EmitReg(c, OpPush, 4, RegEax);
  if (saveEdx) EmitReg(c, OpPush, 4, RegEdx);
  int8_t size = static_cast<int8_t>(GetSize(c, type));
  if (size != 1 && size != 2) size = 4;
  // Constant ports up to 255 fit the immediate form; anything else has to go through dx.
  if (loc.Disp >= 256 || loc.Base || loc.Index) {
    if (loc.Base && loc.Index) {
      EmitRegMem(c, OpMov, 4, RegEdx, 4, loc);
    } else if (loc.Index || loc.Base) {
      uint8_t r = loc.Index ? loc.Index : loc.Base;
      if (loc.Disp == 0) {
        if (r != RegEdx) EmitRegReg(c, OpMov, 4, RegEdx, 4, r);
      } else {
        Location a = Mem(r, loc.Disp);
        EmitRegMem(c, OpLea, 4, RegEdx, 0, a);
      }
    } else {
      EmitRegImm(c, OpMov, 4, RegEdx, loc.Disp);
    }
    EmitRegReg(c, OpIn, size, RegEax, 2, RegEdx);
  } else {
    EmitRegImm(c, OpIn, size, RegEax, loc.Disp);
  }
  uint8_t sc = KindOf(type) == TypeOrdinal || KindOf(type) == TypeBoolean ? type->SizeClass : 255;
  // A narrow in leaves the upper bits of eax as they were, so they are filled here: by sign for
  // signed types, by masking for unsigned ones.
  if (sc == SizeSigned8 || sc == SizeSigned16)
    EmitRegReg(c, OpMovsx, 4, RegEax, size, RegEax);
  else if (sc == SizeUnsigned8)
    EmitRegImm(c, OpAnd, 4, RegEax, 255);
  else if (sc == SizeUnsigned16)
    EmitRegImm(c, OpAnd, 4, RegEax, 65535);
  // The result must leave eax before the pops restore it. reg is never a register about to be
  // popped, as the save conditions exclude it.
  if (reg != RegEax) EmitRegReg(c, OpMov, 4, reg, 4, RegEax);
  if (saveEdx) EmitReg(c, OpPop, 4, RegEdx);
  if (saveEax) EmitReg(c, OpPop, 4, RegEax);
}

// Adds src to the register dest.Base and frees the registers of src. Only a 4-byte memory operand
// can be added directly; narrower ones are widened in a scratch register first.
void AddToRegister(Compiler& c, Location& dest, const Location& src, const TypeEntry* type) {
  int8_t s = static_cast<int8_t>(GetSize(c, type));
  uint8_t d = dest.Base;
  switch (src.Kind) {
    case LocPort: {
      uint8_t t = AllocateRegister(c);
      LoadFromPort(c, t, type, src);
      EmitRegReg(c, OpAdd, 4, d, 4, t);
      FreeRegister(c, t);
      FreeLocation(c, src);
      break;
    }
    case LocImmediate:
      if (src.Value == 1)
        EmitReg(c, OpInc, 4, d);
      else
        EmitRegImm(c, OpAdd, 4, d, src.Value);
      break;
    case LocRegister:
      EmitRegReg(c, OpAdd, 4, d, 4, src.Base);
      FreeLocation(c, src);
      break;
    default:
      if (s == 4) {
        EmitRegMem(c, OpAdd, 4, d, 4, src);
        FreeLocation(c, src);
      } else {
        // Freed before the allocation so that the scratch register may be one that addresses src,
        // which also makes a spill less likely.
        FreeLocation(c, src);
        uint8_t t = AllocateAnyRegister(c);
        EmitIntegerLoad(c, t, type, src);
        EmitRegReg(c, OpAdd, 4, d, 4, t);
        FreeRegister(c, t);
      }
      break;
  }
}

// The whole register is pushed even for 1- and 2-byte types, since a stack slot takes 4 bytes.
void EmitPushRegister(Compiler& c, const TypeEntry* type, const Location& loc) {
  TypeKind kind = KindOf(type);
  if (kind == TypeEnum || kind == TypePointer || kind == TypeProcedural) {
    EmitReg(c, OpPush, 4, loc.Base);
  } else if (kind == TypeOrdinal || kind == TypeBoolean) {
    int32_t s = GetSize(c, type);
    if (s != 1 && s != 2 && s != 4) Fatal(c, "invalid register size");
    EmitReg(c, OpPush, 4, loc.Base);
  } else {
    Fatal(c, "EmitPushRegister: unsupported type");
  }
}

void EmitPushMemory(Compiler& c, const TypeEntry* type, const Location& loc) {
  // Taken while the registers of loc are still marked in use, so t does not collide with them. It
  // is given back at the end even if the type did not need it.
  uint8_t t = AllocateAnyRegister(c);
  TypeKind kind = KindOf(type);
  int32_t s = GetSize(c, type);
  switch (kind) {
    case TypeEnum:
    case TypePointer:
    case TypeProcedural:
      EmitMem(c, OpPush, 4, loc);
      break;
    case TypeBoolean:
    case TypeOrdinal:
      if (s == 1 || s == 2) {
        EmitIntegerLoad(c, t, type, loc);
        EmitReg(c, OpPush, 4, t);
      } else if (s == 4) {
        EmitMem(c, OpPush, 4, loc);
      } else {
        Fatal(c, "invalid immediate");
      }
      break;
    case TypeReal:
      if (s == 8) {
        // The stack grows downwards, so the high half is pushed first and the low half ends at the
        // lower address, as a double is laid out in memory.
        Location hi = loc;
        hi.Disp += 4;
        EmitMem(c, OpPush, 4, hi);
        EmitMem(c, OpPush, 4, loc);
      } else {
        // Reals of other sizes are converted by the FPU and always arrive as 8 bytes. fstp pops,
        // so the FPU stack is left as it was.
        EmitMem(c, OpFld, static_cast<int8_t>(s), loc);
        EmitRegImm(c, OpSub, 4, RegEsp, 8);
        EmitMem(c, OpFstp, 8, Mem(RegEsp));
      }
      break;
    default:
      Fatal(c, "EmitPushMemory: unsupported type");
  }
  FreeRegister(c, t);
}

void PushAddress(Compiler& c, const Location& loc) {
  bool onlyBase = loc.Base && !loc.Index;
  // An index alone equals the address only when it is not scaled; otherwise lea has to compute it.
  bool onlyIndex = !loc.Base && loc.Index && loc.Scale <= 1;
  if (!loc.Base && !loc.Index) {
    EmitMem(c, OpPush, -1, loc);
  } else if ((onlyBase || onlyIndex) && loc.Disp == 0 && loc.Name.empty()) {
    EmitReg(c, OpPush, 4, onlyBase ? loc.Base : loc.Index);
  } else {
    uint8_t t = AllocateAnyRegister(c);
    EmitRegMem(c, OpLea, 4, t, 0, loc);
    EmitReg(c, OpPush, 4, t);
    FreeRegister(c, t);
  }
}

void PushImmediate(Compiler& c, int32_t value) { EmitImm(c, OpPush, 4, value); }

// The result is capped at 30, which is also what 0 gives. Odd values give 0, and 12 gives 2.
int TrailingZeroBits(int32_t value) {
  uint32_t v = static_cast<uint32_t>(value);
  for (int n = 30; n >= 1; --n)
    if ((v & ((uint32_t{1} << n) - 1)) == 0) return n;
  return 0;
}

// A result of 0 is ambiguous: it stands for the value 1 and also for anything that is not a power
// of two up to 2^29.
int ExactLog2(int32_t value) {
  for (int k = 0; k <= 29; ++k)
    if (value == (int32_t{1} << k)) return k;
  return 0;
}

namespace {

// One step of a multiplication by shifts and lea: the factor it takes out of
// the constant (2 = add r, r; 2^n = shl; 3, 5, 9 = lea; 7, 11, 13 with edi).
struct MulStep {
  int Factor = 0;
  int Shift = 0;         // for 2^n, n
  int Instructions = 0;  // how many instructions the step emits
  int Cost = 0;          // its cost for the target processor
  bool UsesEdi = false;
};

// The steps that make value out of 1, or false when a factor other than 2,
// 3, 5, 7, 9, 11 and 13 remains or value is below 1 (7, 11 and 13 need edi, so a register that is
// edi itself does without them).
bool PlanMultiplication(int32_t value, uint8_t reg, unsigned proc, const MulCosts& k, std::vector<MulStep>& steps) {
  int32_t v = value;
  const bool ediFree = reg != RegEdi;
  // Powers of two go first, then the odd factors, with 9 tried before 3 so that it costs one lea
  // and not two. For 88, three zero bits give shl 3, and the remaining 11 gives the step with edi.
  while (v > 1) {
    MulStep st;
    const int n = TrailingZeroBits(v);
    if (n == 1) {
      st = {2, 0, 1, k.Add, false};
    } else if (n > 1) {
      st = {0, n, 1, k.Shl, false};
    } else if (v % 13 == 0 && ediFree) {
      st = {13, 0, 4, proc == 2 ? k.Shl + k.Mov + k.Lea + k.Add : 0, true};
    } else if (v % 11 == 0 && ediFree) {
      st = {11, 0, 4, k.Shl + k.Mov + k.Lea + k.Add, true};
    } else if (v % 9 == 0) {
      st = {9, 0, 1, k.Lea, false};
    } else if (v % 7 == 0 && ediFree) {
      st = {7, 0, 3, k.Mov + k.Shl + k.Sub, true};
    } else if (v % 5 == 0) {
      st = {5, 0, 1, k.Lea, false};
    } else if (v % 3 == 0) {
      st = {3, 0, 1, k.Lea, false};
    } else {
      return false;
    }
    // The division is exact, because the step was chosen for a factor that divides v.
    v = st.Factor != 0 ? v / st.Factor : v >> st.Shift;
    steps.push_back(st);
  }
  return v == 1;  // 0 and negative constants take imul
}

}  // namespace

// Multiplies reg in place, by the planned steps if they are cheap enough and by imul otherwise.
// For 1 the plan is empty and nothing is emitted.
void MultiplyByConstant(Compiler& c, uint8_t reg, int32_t value) {
  unsigned proc = c.Switches.TargetProcessor;
  const MulCosts& k = CostTable[proc < 10 ? proc : 2];
  std::vector<MulStep> steps;
  bool sequence = PlanMultiplication(value, reg, proc, k, steps);
  int sum = 0, instructions = 0;
  bool usesEdi = false;
  for (const MulStep& st : steps) {
    sum += st.Cost;
    instructions += st.Instructions;
    usesEdi |= st.UsesEdi;
  }
  // The limit is the mean imul cost, rounded down. On row 0 it is 23, so 10 as add and lea,
  // costing 4, stays a sequence. On row 4 it is 1, so even a single step of cost 1 gives way to
  // imul.
  if (sum >= (k.ImulMin + k.ImulMax) / 2) sequence = false;
  // At the highest levels the code is meant for current processors, whose
  // imul takes three cycles: a longer dependent sequence is slower.
  if (c.Switches.OptimizeLevel >= kLevelAll && instructions > 2) sequence = false;
  if (!sequence) {
    EmitRegImm(c, OpImul, 4, reg, value);
    return;
  }
  // edi serves as scratch without being allocated, so it is saved if anyone holds or reserves it.
  // PlanMultiplication makes sure that reg itself is not edi here.
  const bool saveEdi = usesEdi && !IsFree(c, RegEdi);
  if (saveEdi) EmitReg(c, OpPush, 4, RegEdi);
  // Computes reg + reg * scale, so scales 2, 4 and 8 multiply by 3, 5 and 9.
  auto leaSelf = [&](uint8_t scale) {
    Location a;
    a.Kind = LocMemory;
    a.Base = reg;
    a.Index = reg;
    a.Scale = scale;
    EmitRegMem(c, OpLea, 4, reg, 0, a);
  };
  for (const MulStep& st : steps) {
    switch (st.Factor) {
      case 0: EmitRegImm(c, OpShl, 4, reg, st.Shift); break;
      case 2: EmitRegReg(c, OpAdd, 4, reg, 4, reg); break;
      case 3: leaSelf(2); break;
      case 5: leaSelf(4); break;
      case 9: leaSelf(8); break;
      case 7:
        // The original value is kept in edi: shifting by 3 gives 8r, and subtracting edi leaves
        // 7r.
        EmitRegReg(c, OpMov, 4, RegEdi, 4, reg);
        EmitRegImm(c, OpShl, 4, reg, 3);
        EmitRegReg(c, OpSub, 4, reg, 4, RegEdi);
        break;
      default:  // 11 and 13: (4 or 2) * r * (3 or 5) + r
        EmitRegReg(c, OpMov, 4, RegEdi, 4, reg);
        // For 13 the shift gives 4r, lea makes it 12r and the final add 13r. For 11 the values are
        // 2r, 10r and 11r.
        EmitRegImm(c, OpShl, 4, reg, st.Factor == 13 ? 2 : 1);
        leaSelf(st.Factor == 13 ? 2 : 4);
        EmitRegReg(c, OpAdd, 4, reg, 4, RegEdi);
        break;
    }
  }
  if (saveEdi) EmitReg(c, OpPop, 4, RegEdi);
}

// Rewrites loc to name the register that now holds the value. A location already in a register is
// returned as it is, even if that is esi or edi and anyRegister is false; ToByteRegister deals
// with that case.
uint8_t ToRegister(Compiler& c, Location& loc, const TypeEntry* type, bool anyRegister) {
  if (loc.Kind == LocRegister) return loc.Base;
  FreeLocation(c, loc);
  uint8_t r = anyRegister ? AllocateAnyRegister(c) : AllocateRegister(c);
  EmitIntegerLoad(c, r, type, loc);
  loc = Location();
  loc.Kind = LocRegister;
  loc.Base = r;
  return r;
}

// Only eax, edx, ecx and ebx have byte forms in 32-bit code, so a value in another register is
// copied to one of them. loc must already be a register location.
uint8_t ToByteRegister(Compiler& c, Location& loc) {
  uint8_t r = loc.Base;
  if (r >= RegEax && r <= RegEbx) return r;
  uint8_t t = AllocateRegister(c);
  EmitRegReg(c, OpMov, 4, t, 4, r);
  FreeRegister(c, r);
  loc.Base = t;
  return t;
}

}  // namespace cg
