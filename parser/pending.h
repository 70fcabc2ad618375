// Entry points of other subsystems the parser calls (tree optimizer, inline
// assembler, unit files, uses clause), declared here until their own headers
// provide them.
#pragma once
#include <string>

struct Compiler;
struct TreeNode;
struct SymbolList;

// Tree optimizer: finishes and rewrites the tree in the slot (it may replace
// the node). InitTreeOptimizer finds the predefined types.
void OptimizeTree(Compiler& c, TreeNode*& slot);
void InitTreeOptimizer(Compiler& c);
// Inline assembler: reads an asm block up to its END (not consumed) into the
// current instruction list.
void AssembleBlock(Compiler& c);
// Unit files: writes baseName + ".KVR" from the unit's interface list.
void SaveUnit(Compiler& c, const std::string& baseName, SymbolList* unitList);
// Driver: parses a uses clause (current token USES) and makes the units known.
void ParseUsesClause(Compiler& c);
