// Stand-in for the unit-file writer: writes nothing.
#include "parser/pending.h"

void SaveUnit(Compiler&, const std::string&, SymbolList*) {}
