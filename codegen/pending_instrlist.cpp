// Stand-in until the assembly text writer lands: writes nothing.
#include "common/textfile.h"

struct Compiler;

void WriteInstructionList(Compiler&, TextFile&) {}
