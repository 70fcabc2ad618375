// State of the instruction list, owned by the compiler context.
#pragma once
#include <memory>
#include <vector>

#include "instrlist/instr.h"

struct InstrListState {
  // The current list: the emit operations append to it.
  InstructionList List;
  // Set by the inline assembler while it parses an asm block; records created
  // then are Locked against the low-level optimizer (unless {$OI}).
  bool InAsmBlock = false;
  // Source line given to the records created from now on (Instruction::Line).
  int32_t Line = 0;
  // Records of lists reset or freed before, handed out again by
  // NewInstruction: every routine builds and frees a list of its own, and
  // reusing the records spares the allocator that churn.
  std::vector<std::unique_ptr<Instruction>> Spare;
};
