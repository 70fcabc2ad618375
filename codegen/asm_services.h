// Services of the code generator used by the inline assembler for operand
// expressions.
#pragma once

struct Compiler;
struct TreeNode;

// Generates the code of the node, which leaves its value in its Location.
void GenerateNode(Compiler& c, TreeNode*& slot);
// Makes all allocatable registers free again.
void ResetRegisters(Compiler& c);
