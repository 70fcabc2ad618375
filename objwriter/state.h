// State of the internal assembler, owned by the compiler context (c.Object).
#pragma once
#include <memory>
#include <string>

#include "objwriter/module.h"

struct ObjectState {
  // The object module of the module being compiled, when the selected target
  // has KVR write its object files; null otherwise. A unit compiled in the
  // middle of its user has its own (the user's waits, as its .ASM file does).
  std::unique_ptr<ObjectModule> Module;
  // The object file it is written to at the end of the module.
  std::string Path;
};
