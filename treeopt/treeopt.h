// The tree optimizer: completes syntax trees (types, conversions, location
// kinds) and folds and rewrites them before code generation.
#pragma once

struct Compiler;
struct TreeNode;

// Finds the predefined types (_DOUBLE, _DWORD, _BOOLEAN, _POINTER) and makes
// the shared string-constant type. Runs at the start of each program and unit
// compilation, once the builtin identifiers exist.
void InitTreeOptimizer(Compiler& c);

// Optimizes the tree in slot; the node in the slot may be replaced (wrapped
// in a conversion, folded, or replaced by a common subexpression). A nil slot
// is left alone. Errors stop at the line of the offending node.
void OptimizeTree(Compiler& c, TreeNode*& slot);
