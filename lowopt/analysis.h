// Helpers shared by the passes of the low-level optimizer: record tests,
// operand widths, conditions, memory identity and bounded liveness checks.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "instrlist/instr.h"
#include "lowopt/opcodeinfo.h"

// An unlocked machine instruction: what a pattern may use.
inline bool IsFree(const Instruction* p) { return p && p->Kind == InstrOp && !p->Locked; }
inline bool IsLabelLine(const Instruction* p) { return p && p->Kind == InstrLabel; }
inline bool IsOp(const Instruction* p, uint16_t op) { return IsFree(p) && p->Opcode == op; }
// A text line that is only a comment (for instance "; line: 12").
bool IsCommentLine(const Instruction* p);
// ret, retf, retn and the iret forms.
bool IsReturn(uint16_t op);

inline bool IsReg(const Operand& o) { return o.Kind == OperandRegister; }
inline bool IsMem(const Operand& o) { return o.Kind == OperandMemory; }
inline bool IsImm(const Operand& o) { return o.Kind == OperandImmediate; }
inline bool IsImm0(const Operand& o) { return o.Kind == OperandImmediate && o.Imm == 0; }
inline bool IsText(const Operand& o) { return o.Kind == OperandText; }

// General (not segment) register numbers.
bool IsGeneralRegister(unsigned reg);
// The 32-bit registers that passes may give a value: eax to edi, not esp or ebp.
inline bool IsAllocatableRegister(unsigned reg) { return reg >= RegEax && reg <= RegEdi; }
// Width in bytes of a register operand: its Size when 1, 2 or 4, otherwise
// the width of the register number itself.
int RegisterWidth(const Operand& o);

// The same memory: SameLocation, and also the same kind and segment override
// (fs:[x] and [x] are different memory); never for I/O ports, whose every
// access counts.
bool SameMemory(const MemRef& a, const MemRef& b);
// A memory operand that is an access to memory (not an address-of operand).
inline bool IsMemAccess(const Operand& o) { return o.Kind == OperandMemory && o.Size != SizeAddressOf; }
// A memory reference without Base and Index: a global or absolute variable.
inline bool IsDirect(const MemRef& m) { return m.Base == 0 && m.Index == 0; }
// A reference that cannot fault: direct, or relative to ebp or esp only.
bool IsSafeMemory(const MemRef& m);

// ---- Conditions ----------------------------------------------------------------
// ConditionTable: one row per conditional jump, in the order of the mnemonic
// table; each holds the jump, cmov and set instruction of its condition and of
// the opposite one.
struct ConditionRow {
  uint16_t Jump, Cmov, Set;
  uint16_t OppositeJump, OppositeCmov, OppositeSet;
};
constexpr int ConditionCount = 30;
const ConditionRow& ConditionTable(int index);
// Row of a conditional jump mnemonic, -1 for any other mnemonic.
int ConditionIndex(uint16_t op);

// ---- Labels --------------------------------------------------------------------
// Label lines by name, for following jumps.
using LabelIndex = std::unordered_map<std::string, Instruction*>;
LabelIndex IndexLabels(const InstructionList& list);

// ---- Liveness -------------------------------------------------------------------
// The checks walk forward from a record along every path (following jumps
// through labels when an index is given) for a bounded number of records;
// anything they cannot see through counts as a use.

// May one of the flags in mask be read, starting at record from?
bool FlagsLive(const Instruction* from, uint16_t mask, const LabelIndex* labels);
// May the 32-bit register of bit reg be read, starting at record from? With
// exitReads, a return counts as a use (the caller may expect the register to
// be preserved); otherwise the value is dead at a return.
bool RegisterLive(const Instruction* from, RegisterSet reg, bool exitReads, const LabelIndex* labels);
