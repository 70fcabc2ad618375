// Dependency tests of the instruction scheduler, exposed for tests.
#pragma once
#include "instrlist/instr.h"

// True when both are instructions and b must stay behind a: a's Operand1 is
// memory at the address of b's Operand1 or Operand2, a writes a register that
// b reads or writes, or a writes memory that b may read or write (or the
// other way round) and the two addresses cannot be told apart, or one moves
// the stack pointer and the other accesses the stack frame.
bool DependsOn(const Instruction* a, const Instruction* b);
// The flags written by a meet the flags read or written by b.
bool FlagConflict(const Instruction* a, const Instruction* b);
