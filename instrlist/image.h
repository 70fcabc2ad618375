// The 402-byte image of an Instruction, as inline routine bodies are stored
// in unit files. Little-endian, field by field:
//
//   0  Prev (4)    4  Next (4)  -- written as 0, ignored when read
//   8  Locked      9  Kind
//  10  Text: length byte + 127 characters            (label and text lines)
//  10  Opcode (2), 12 Operand1, 142 Operand2, 272 Operand3 (instructions)
//
// Operand (130 bytes): Size (signed), Kind, then a 128-byte payload: the
// register number (1 byte), a MemRef (89 bytes), the immediate (4 bytes),
// a text (length byte + 127 characters) or the FPU/MMX number (2 bytes).
// MemRef (89 bytes): Segment, Kind, Base, Index, Scale, Disp (4), Name
// (length byte + 79 characters). Unused bytes are written as zero.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "instrlist/instr.h"

constexpr size_t InstructionImageSize = 402;

// Writes the image of p into out (exactly InstructionImageSize bytes).
// Returns false when a text does not fit its field (a Text or text operand
// over 127 characters, a memory reference Name over 79): the image then
// holds the cut text and the caller must not store it as faithful.
bool EncodeInstructionImage(const Instruction& p, std::span<uint8_t, InstructionImageSize> out);

// Reads an image from the front of in into the contents of out (its links
// are left as they are; the image's are ignored). Every field
// is checked: the input must hold a whole image, Kind must be 0 to 3, texts
// must fit their fields, opcode and register numbers must be in their tables,
// operand kinds 0 to 6 with the present operands first. On failure out is
// left unspecified, false is returned and why (when given) says what was
// wrong.
bool DecodeInstructionImage(std::span<const uint8_t> in, Instruction& out, std::string* why = nullptr);
