// State of the tree optimizer, owned by the compiler context.
#pragma once
#include <vector>

struct TreeNode;
struct TypeEntry;

struct TreeOptState {
  // Predefined types, found by InitTreeOptimizer.
  TypeEntry* DoubleType = nullptr;       // _DOUBLE
  TypeEntry* DwordType = nullptr;        // _DWORD
  TypeEntry* LongWordType = nullptr;     // _LONGWORD (unsigned 32-bit)
  TypeEntry* BooleanType = nullptr;      // _BOOLEAN
  TypeEntry* PointerType = nullptr;      // _POINTER
  TypeEntry* StringConstType = nullptr;  // shared by all string constants

  // Common subexpressions (-OC): the + and * nodes seen in the current
  // statement list, each with the number of the statement that holds it;
  // inactive outside statement lists.
  struct CseEntry {
    TreeNode* Node;
    unsigned Statement;
  };
  std::vector<CseEntry> CseList;
  unsigned CseStatement = 0;
  unsigned CseClears = 0;  // counts the times the list was emptied
  bool CseActive = false;

};
