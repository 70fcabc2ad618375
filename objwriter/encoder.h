// The machine-code encoder of the object writer: one instruction record of
// the instruction list into the bytes of 32-bit x86 code.
//
// Common forms of the code generator are encoded by tables here; the rest
// (the inline assembler's long tail) goes through the general x86 encoder
// library. References to symbols leave their field to a fixup: an absolute
// 32-bit address (a memory operand's name, a label used as a value, data) or a
// 32-bit displacement relative to the end of the instruction (a call of a
// label). Relative jumps to a label are not encoded here: the object writer
// chooses their size once the addresses are known.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "instrlist/instr.h"

enum class FixupKind : uint8_t { Absolute32, Relative32 };

struct EncodedFixup {
  uint8_t Offset = 0;  // of the 32-bit field in the instruction's bytes
  FixupKind Kind = FixupKind::Absolute32;
  std::string_view Symbol;  // points into the instruction record
  int32_t Addend = 0;       // added to the symbol's address (relative: also to the field's place)
};

// What a relative jump to a label needs: the writer picks its form.
enum class BranchKind : uint8_t {
  None,
  Jump,       // jmp: EB cb or E9 cd
  Condition,  // jcc: 7x cb or 0F 8x cd
  ShortOnly,  // loop*, jcxz, jecxz: the bytes in Encoded, then one rel8
};

struct Encoded {
  uint8_t Bytes[32] = {};  // (data definitions: up to three 10-byte elements)
  uint8_t Length = 0;
  uint8_t FixupCount = 0;
  EncodedFixup Fixups[2];
  BranchKind Branch = BranchKind::None;
  uint8_t Condition = 0;     // BranchKind::Condition: the condition code 0..15
  std::string_view Target;   // the label of a branch
};

// Encodes one machine instruction (Kind InstrOp). The pseudo-instructions that
// reserve or align (resb..rest, align, equ, incbin) are the writer's, not the
// encoder's. Returns false with a reason when the instruction has no encoding.
bool EncodeInstruction(const Instruction& p, Encoded& out, std::string& why);

// Only the library path (for the tests that compare both paths).
bool EncodeGeneral(const Instruction& p, Encoded& out, std::string& why);

// The condition code (0..15) of a jcc, setcc or cmovcc mnemonic; -1 for others.
int ConditionCode(uint16_t op);

// The text of a text operand as the encoder reads it: a symbol name, a
// bracketed symbol ("[NAME]", a memory operand) or, after a repeat prefix, a
// string instruction.
bool IsBracketedName(std::string_view text);
