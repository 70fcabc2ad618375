// State of this subsystem, owned by the compiler context.
#pragma once
#include <vector>

#include "instrlist/instr.h"

struct UnitFileState {
  // The instruction lists of INLINE routines loaded from unit files; they live
  // for the rest of the run.
  std::vector<InstructionList> InlineCode;
};
