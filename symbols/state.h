// State of the symbol table, the type descriptors and the constant pool, owned
// by the compiler context.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "symbols/records.h"

struct SymbolState {
  SymbolList* GlobalList = nullptr;   // bottom of the scope stack
  SymbolList* CurrentList = nullptr;  // where new declarations are added
  // The own list of the module being compiled (a unit's interface list, the
  // program's list); the units it uses lie below it on the scope stack.
  SymbolList* ModuleList = nullptr;
  ScopeNode* ScopeFirst = nullptr;    // bottom of the scope stack
  ScopeNode* ScopeTop = nullptr;      // top of the scope stack
  int32_t NestingDepth = 0;           // 0 outside routines
  StorageClass DeclClass = ClassGlobal;  // given to new variables/constants
  int32_t FrameSize = 0;              // local variable area of the routine being parsed
  std::string RoutinePrefix;          // _OUTER_INNER while INNER is parsed
  std::string UnitPrefix;             // name of the unit being compiled
  bool InInterface = false;           // new entries get FlagPublic
  SymbolEntry* CurrentMethod = nullptr;
  // While a unit is compiled in the middle of another module (for a uses
  // clause), the lists that were on the scope stack when it began: they
  // belong to the modules around it. Empty for the outermost file.
  std::vector<const SymbolList*> OpenModuleLists;

  ConstantPool Constants;     // the constant pool of the run
  uint32_t ConstCounter = 0;  // labels given to anonymous pool items

  // Owners of the records that live for the whole run (see symbols/records.h).
  std::unordered_map<SymbolList*, std::unique_ptr<SymbolList>> Lists;
  std::vector<std::unique_ptr<TypeEntry>> Types;
  std::vector<std::unique_ptr<SymbolEntry>> LooseSymbols;
  std::vector<std::unique_ptr<ScopeNode>> ScopeNodes;
  std::vector<ScopeNode*> FreeScopeNodes;
};
