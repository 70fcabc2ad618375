// Jump sizes chosen by the assembly text writer.
//
// The code generator and the low-level optimizer emit jumps to labels without
// a size. Left to the assembler, such jumps make it search for their sizes
// over many passes of the whole module; so the writer gives every one of them
// a size: short when the distance to its label certainly fits in a signed
// byte, near otherwise. The distance is bounded from above by the longest
// encoding of each instruction in between (MaxEncodedLength); a record whose
// length cannot be bounded (data, alignment, free text) makes every jump
// across it near. Jumps written with a size keep it.
#pragma once
#include <cstdint>
#include <vector>

#include "instrlist/instr.h"

enum class JumpForm : uint8_t {
  AsWritten,  // not a jump to a label without a size: printed unchanged
  Short,
  Near,
};

// A length no record reaches: what MaxEncodedLength gives for records whose
// length it cannot bound.
constexpr int UnboundedLength = 1 << 20;

// True for jmp and the conditional jumps with a text target and no size.
bool IsUnsizedJump(const Instruction& p);

// An upper bound of the length in bytes of the record's encoding in 32-bit
// code, for every instruction the list can hold (at most 15, the longest x86
// instruction); 0 for labels and comment lines; UnboundedLength for data and
// alignment directives and other text lines. An unsized jump counts as near.
int MaxEncodedLength(const Instruction& p);

// The form of every record of the list, in list order. Linear in the length
// of the list: a jump's label is looked for only among the records within a
// short jump's reach, and the choice is repeated a few times because every
// short jump brings others closer to their labels.
std::vector<JumpForm> ChooseJumpForms(const InstructionList& list);
