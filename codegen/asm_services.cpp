// The code generator keeps these two in its internal namespace; the inline
// assembler reaches them through these forwarders.
#include "codegen/asm_services.h"
#include "codegen/cgint.h"

void GenerateNode(Compiler& c, TreeNode*& slot) { cg::GenerateNode(c, slot); }

void ResetRegisters(Compiler& c) { cg::ResetRegisters(c); }
