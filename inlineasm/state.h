// State of the inline assembler, owned by the compiler context.
#pragma once
#include <array>
#include <memory>

#include "symbols/records.h"

struct InlineAsmState {
  // The register pseudo-variables of asm expressions: one SymRegister symbol
  // per register number, made when first named and kept for the whole run.
  std::array<std::unique_ptr<SymbolEntry>, 31> RegisterSymbols;
};
