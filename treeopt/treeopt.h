// The tree optimizer: completes syntax trees (types, conversions, location
// kinds) and folds and rewrites them before code generation.
#pragma once

struct Compiler;
struct SymbolEntry;
struct TreeNode;
struct TypeEntry;

// Finds the predefined types (_DOUBLE, _DWORD, _BOOLEAN, _POINTER) and makes
// the shared string-constant type. Runs at the start of each program and unit
// compilation, once the builtin identifiers exist.
void InitTreeOptimizer(Compiler& c);

// Optimizes the tree in slot; the node in the slot may be replaced (wrapped
// in a conversion, folded, or replaced by a common subexpression). A nil slot
// is left alone. Errors stop at the line of the offending node.
void OptimizeTree(Compiler& c, TreeNode*& slot);

// A whole number above the integer range and within 4294967295 (a real
// constant, 3000000000) given for an unsigned 32-bit target (LongWord)
// becomes the integer constant of that type it is; any other node is left
// alone.
void WholeRealAsUnsigned(Compiler& c, TreeNode* n, TypeEntry* target);

// The routine, or the overload along its chain, whose parameters agree with
// the arguments (args: the call's argument links as the parser builds them,
// last argument first). A pair agrees when either type is missing or
// untyped, or both have the same kind (files also the same file class);
// characters and integers are told apart in a first, strict round, and
// only the second round lets a character stand for a string. An
// argument under an implicit conversion counts with its own type. Nil when
// no overload agrees.
SymbolEntry* MatchOverload(SymbolEntry* routine, const TreeNode* args);
