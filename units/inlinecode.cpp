// Temporary: the instruction image has not landed yet.
#include "units/inlinecode.h"

#include "common/diag.h"
#include "units/rle.h"

void WriteInlineCode(Compiler& c, RleStream& s, const InstructionRange& code) {
  if (code.First) Fatal(c, "INLINE routines cannot be stored in unit files yet");
  const uint8_t zero[2] = {0, 0};
  RleWrite(s, zero, 2);
}

InstructionRange ReadInlineCode(Compiler& c, RleStream& s) {
  uint8_t n[2];
  RleRead(s, n, 2);
  if (n[0] || n[1]) Fatal(c, "INLINE routines cannot be loaded from unit files yet");
  return {};
}
