// State of the internal assembler, owned by the compiler context (c.Object).
#pragma once
#include <memory>
#include <string>

class ObjectModule;
// Frees a module (where its type is complete, in objwriter/module.cpp).
struct ObjectModuleDeleter {
  void operator()(ObjectModule* m) const;
};
using ObjectModulePtr = std::unique_ptr<ObjectModule, ObjectModuleDeleter>;

struct ObjectState {
  // The object module of the module being compiled, when the selected target
  // has KVR write its object files; null otherwise. A unit compiled in the
  // middle of its user has its own (the user's waits, as its .ASM file does).
  ObjectModulePtr Module;
  // The object file it is written to at the end of the module.
  std::string Path;
};
