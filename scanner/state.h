// Scanner state of the file being compiled. CompileFile saves and restores the
// whole record around the compilation of a unit in the middle of its user.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "common/textfile.h"

struct ScannerState {
  std::unique_ptr<TextFile> SourceFile;  // the source being read
  std::unique_ptr<TextFile> AsmFile;     // NAME.ASM
  std::unique_ptr<TextFile> AsiFile;     // NAME.ASI
  char CurrentChar = 0;
  char LookaheadChar = 0;
  uint8_t CurrentToken = 0;
  int32_t LineNumber = 1;
};
