// What each integer instruction reads and writes: registers, operand roles
// and flags, and how it may be moved. Used by the scheduler, the load
// tracking and the liveness checks of the other passes.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "instrlist/instr.h"

// A set of 24 bits: the 32-bit registers with everything that overlaps them
// (bits 0..7), the segment registers (8..13) and the operand roles (14..16).
using RegisterSet = uint32_t;

enum : RegisterSet {
  SetEax = 1u << 0, SetEbx = 1u << 1, SetEcx = 1u << 2, SetEdx = 1u << 3,
  SetEsi = 1u << 4, SetEdi = 1u << 5, SetEbp = 1u << 6, SetEsp = 1u << 7,
  SetCs = 1u << 8, SetDs = 1u << 9, SetEs = 1u << 10, SetFs = 1u << 11,
  SetGs = 1u << 12, SetSs = 1u << 13,
  SetOperand1 = 1u << 14, SetOperand2 = 1u << 15, SetOperand3 = 1u << 16,
};
constexpr RegisterSet SetGeneral = 0xFF;  // eax .. esp
constexpr RegisterSet SetRoles = SetOperand1 | SetOperand2 | SetOperand3;

// Flag bits of FlagsRead / FlagsWritten.
enum : uint16_t {
  FlagCF = 1u << 0, FlagPF = 1u << 1, FlagAF = 1u << 2, FlagZF = 1u << 3,
  FlagSF = 1u << 4, FlagTF = 1u << 5, FlagIF = 1u << 6, FlagDF = 1u << 7,
  FlagOF = 1u << 8,
};
constexpr uint16_t FlagsArith = FlagCF | FlagPF | FlagAF | FlagZF | FlagSF | FlagOF;
constexpr uint16_t FlagsAll = FlagsArith | FlagTF | FlagIF | FlagDF;

// OpcodeInfoEntry::Category.
enum : uint8_t {
  CatOrdinary = 0,
  CatTransfer = 1,  // jumps, calls, returns, interrupts
  CatPush = 2,
  CatPop = 4,
  CatImul = 8,
  CatRepeat = 16,   // repeat prefixes
  CatFixed = 64,    // never moved: directives, system instructions
};

struct OpcodeInfoEntry {
  std::string_view Name;  // the mnemonic, as in the instruction list's table
  RegisterSet Reads = 0;
  RegisterSet Writes = 0;
  uint16_t FlagsRead = 0;
  uint16_t FlagsWritten = 0;
  uint8_t Category = CatOrdinary;
};

// Mnemonics 0 .. OpcodeInfoLast have an entry; FPU and MMX ones do not.
constexpr uint16_t OpcodeInfoLast = OpXlatb;  // 270
extern const std::array<OpcodeInfoEntry, OpcodeInfoLast + 1> OpcodeInfo;

// The entry of an instruction's mnemonic, nil above OpcodeInfoLast.
const OpcodeInfoEntry* InfoOf(const Instruction& p);

// The bit of a register number (ah, al, ax, eax -> bit 0 ...), 0 for 0 and
// for numbers outside the table.
RegisterSet RegisterBit(unsigned reg);
// The registers a text operand may name: every word of the text that is a
// register name ("cl" of a shift count, a register inside an address).
RegisterSet TextRegisters(std::string_view text);

// The actual registers an instruction reads / writes: the role bits of its
// entry replaced by the registers of those operands. The read set also holds
// the Base and Index of every memory operand (an address is always read).
// Nothing for records that are not instructions or have no entry.
RegisterSet ActualReads(const Instruction& p);
RegisterSet ActualWrites(const Instruction& p);

// The registers of a set of arguments in the bits of Instruction::CallArgs
// (CallKnown with CallTakes...); unknown when CallKnown is missing.
RegisterSet ArgumentRegisters(uint8_t args, RegisterSet unknown);
// The registers a call reads besides those its operand names: for a call
// that the code generator marked the ones it passes arguments in, else
// unknown.
inline RegisterSet CallArgumentRegisters(const Instruction& p, RegisterSet unknown) {
  return ArgumentRegisters(p.CallArgs, unknown);
}
