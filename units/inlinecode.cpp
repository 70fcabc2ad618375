/*
 * Stores the instruction list of an inline routine in a compressed unit stream and rebuilds it on
 * loading. Both directions use the same layout, a count and then fixed-size images, so they have
 * to change together.
 */
#include "units/inlinecode.h"

#include <span>
#include <string>
#include <vector>

#include "context/compiler.h"
#include "context/diag.h"
#include "instrlist/image.h"
#include "units/rle.h"

void WriteInlineCode(Compiler& c, RleStream& s, const SymbolEntry& routine) {
  std::vector<const Instruction*> code;
  for (const Instruction* p = routine.InlineCode.First; p; p = p->Next) {
    code.push_back(p);
    if (p == routine.InlineCode.Last) break;
  }
  if (code.size() > 0xFFFF)
    Fatal(c, "INLINE routine " + routine.Name + " too long for a unit file (more than 65535 instructions)");
  // Low byte first: 300 instructions (0x012C) are stored as 2C 01.
  const uint8_t count[2] = {static_cast<uint8_t>(code.size()), static_cast<uint8_t>(code.size() >> 8)};
  RleWrite(s, count, 2);
  uint8_t image[InstructionImageSize];
  for (const Instruction* p : code) {
    if (!EncodeInstructionImage(*p, image))
      Fatal(c, "INLINE routine " + routine.Name + " cannot be stored in a unit file (text too long)");
    RleWrite(s, image, InstructionImageSize);
  }
}

bool ReadInlineCode(Compiler& c, RleStream& s, InstructionRange& code) {
  uint8_t count[2];
  RleRead(s, count, 2);
  const uint32_t n = count[0] | count[1] << 8;
  InstructionList list;
  uint8_t image[InstructionImageSize];
  for (uint32_t i = 0; i < n; ++i) {
    RleRead(s, image, InstructionImageSize);
    auto p = std::make_unique<Instruction>();
    if (!DecodeInstructionImage(image, *p)) return false;
    list.Append(std::move(p));
  }
  // The range points into records that list owns, so the list is handed to c.Units to keep them
  // alive. On a malformed image the function returns earlier and leaves code untouched.
  code = InstructionRange{list.First(), list.Last()};
  if (n) c.Units.InlineCode.push_back(std::move(list));
  return true;
}
