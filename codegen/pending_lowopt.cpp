// Stand-in until the low-level optimizer lands: leaves the list unchanged.
#include "instrlist/instr.h"

struct Compiler;

void OptimizeInstructionList(Compiler&, InstructionList&) {}
