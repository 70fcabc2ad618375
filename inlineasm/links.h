// Services of the tree optimizer and the code generator used by the inline
// assembler for operand expressions.
#pragma once

struct Compiler;
struct TreeNode;

// Completes and folds the expression tree in slot (the node may be replaced).
void OptimizeTree(Compiler& c, TreeNode*& slot);
// Generates the code of the node, which leaves its value in its Location.
void GenerateNode(Compiler& c, TreeNode*& slot);
// Makes all allocatable registers free again.
void ResetRegisters(Compiler& c);
