// Stand-ins for the code generator's entry points: they produce nothing.
#include "codegen/codegen.h"

void WriteProgramHeader(Compiler&) {}
void GenerateRoutine(Compiler&, SymbolEntry&, TreeNode*) {}
void GenerateUnitInit(Compiler&, const std::string&, TreeNode*) {}
void GenerateMainProgram(Compiler&, TreeNode*) {}
