// Test helper: the NASM target's definition as the build wrote it.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

#include "common/asmdef.h"
#include "host/host.h"

inline bool LoadBuiltNasmDefinition(AsmDefinition& def) {
  std::FILE* f = HostOpen(std::string(KVR_BINARY_DIR) + "/targets/nasm.def", "rb");
  if (!f) return false;
  uint8_t image[AsmDefinitionSize + 1];
  size_t n = std::fread(image, 1, sizeof image, f);
  std::fclose(f);
  return n == AsmDefinitionSize && DecodeAsmDefinition(image, n, def);
}
