// State of the instruction list, owned by the compiler context.
#pragma once
#include "instrlist/instr.h"

struct InstrListState {
  // The current list: the emit operations append to it.
  InstructionList List;
  // Set by the inline assembler while it parses an asm block; records created
  // then are Locked against the low-level optimizer (unless {$OI}).
  bool InAsmBlock = false;
};
