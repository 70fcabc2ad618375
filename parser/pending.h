// Entry points of other subsystems the parser calls (inline assembler, uses
// clause), declared here until their own headers provide them.
#pragma once

struct Compiler;

// Inline assembler: reads an asm block up to its END (not consumed) into the
// current instruction list.
void AssembleBlock(Compiler& c);
// Driver: parses a uses clause (current token USES) and makes the units known.
void ParseUsesClause(Compiler& c);
