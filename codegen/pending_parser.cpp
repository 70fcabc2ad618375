// Stand-in until the parser records the module name (ParserState::ModuleName).
#include <string>

#include "codegen/state.h"
#include "driver/compiler.h"

const std::string& ModuleName(Compiler& c) { return c.Codegen.PendingModuleName; }
