// The code generator keeps these two in its internal namespace; the inline
// assembler reaches them through these forwarders.
#include "codegen/cgint.h"
#include "inlineasm/links.h"

void GenerateNode(Compiler& c, TreeNode*& slot) { cg::GenerateNode(c, slot); }

void ResetRegisters(Compiler& c) { cg::ResetRegisters(c); }
