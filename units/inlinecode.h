// The instruction lists of INLINE routines in unit files: a 16-bit count, then
// that many 402-byte instruction images in list order.
#pragma once
#include "symbols/records.h"

struct Compiler;
struct RleStream;

// Writes the routine's InlineCode, from its first record along the links. A
// list too long for the count, or a record whose image would not be faithful,
// stops with Fatal (before the unit file is written).
void WriteInlineCode(Compiler& c, RleStream& s, const SymbolEntry& routine);
// Reads a list written by WriteInlineCode into fresh records that live for the
// rest of the run (owned by c.Units). False for a malformed image (a damaged
// unit file).
bool ReadInlineCode(Compiler& c, RleStream& s, InstructionRange& code);
