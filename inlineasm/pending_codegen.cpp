// Temporary: the code generator keeps these two in its internal namespace;
// until codegen/codegen.h exports them, they are forwarded from here.
#include "codegen/cgint.h"
#include "inlineasm/links.h"

void GenerateNode(Compiler& c, TreeNode*& slot) { cg::GenerateNode(c, slot); }

void ResetRegisters(Compiler& c) { cg::ResetRegisters(c); }
