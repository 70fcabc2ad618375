// Stand-in for the program-or-unit parser until parser/parser.h is there.
#if !__has_include("parser/parser.h")
#include "common/diag.h"
#include "driver/compiler.h"

void ParseProgramOrUnit(Compiler& c) { Fatal(c, "The parser is not available yet"); }
#endif
