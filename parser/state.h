// State of the parser, owned by the compiler context.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "instrlist/instr.h"

struct Compiler;
struct SymbolEntry;
struct SymbolList;
struct TreeNode;
struct TypeEntry;
struct UnitFileInfo;

// The module-level events the parser reports to the driver, which makes the
// units of a uses clause available (compiling them from source in the middle
// of their user) and keeps the record of the unit being compiled. The driver
// calls the parser, so the parser reaches it through these entries, which the
// driver fills in (ConnectModules) before it parses a file.
struct ModuleEvents {
  // The uses clause (current token USES) up to its semicolon.
  void (*UsesClause)(Compiler& c) = nullptr;
  // The module's heading has been read: name (upper case, no "_") at line.
  void (*Heading)(Compiler& c, const std::string& name, bool isUnit, int32_t line) = nullptr;
  // The unit's interface is complete.
  void (*InterfaceDone)(Compiler& c) = nullptr;
  // The unit has been compiled: what its unit file records (nil when none).
  const UnitFileInfo* (*UnitDone)(Compiler& c) = nullptr;
};

// What a finished tree handed to the code generator is.
enum class BodyKind { Routine, UnitInit, MainProgram };

struct ParserState {
  // The internal name of the program ("_" + name) or the unit's name (upper
  // case, no "_"); written into the .ASM header.
  std::string ModuleName;

  // RoutinePrefix of every routine whose heading or body is being read,
  // outermost first. A routine nested in one of them is found by its simple
  // name: the prefixes are tried from the innermost outwards.
  std::vector<std::string> PrefixStack;
  // Simple internal names of nested routines declared so far; only these
  // names are tried with the routine prefixes.
  std::unordered_set<std::string> NestedNames;
  // Routines whose bodies are being read, outermost first: the entry that is
  // generated and, for a method, the method's entry in its object.
  struct Body {
    SymbolEntry* Entry;
    SymbolEntry* Method;
  };
  std::vector<Body> BodyStack;
  // Labels declared so far (statements look for a label only when there are).
  int32_t LabelsDeclared = 0;
  // While an object type is read: the list its type is declared in, where
  // forward placeholders and anonymous pointer targets of its fields go.
  SymbolList* ObjectOuterList = nullptr;
  // The type section's entry of the object type about to be read, which
  // ObjectType completes at once.
  SymbolEntry* ObjectTypeEntry = nullptr;
  // While a unit's implementation part is read: its interface declarations,
  // whose routines get their bodies there.
  SymbolList* InterfaceList = nullptr;
  // Forward pointer-target placeholders not yet resolved, with the line
  // where each is named.
  struct ForwardUse {
    SymbolEntry* Target;
    int32_t Line;
  };
  std::vector<ForwardUse> Forwards;
  // Pointer types of the type section being read whose target name was
  // found outside the section's list (in a unit or an outer scope): a type
  // of that name declared further on in the section is the one meant.
  struct OuterTarget {
    TypeEntry* Pointer;
    std::string Name;
    SymbolList* List;
  };
  std::vector<OuterTarget> OuterTargets;
  // The GOTO statements of the bodies being read: the label and the line.
  struct GotoUse {
    SymbolEntry* Label;
    int32_t Line;
  };
  std::vector<GotoUse> Gotos;
  // The bit maps of the set constants declared in this compilation, so that
  // later constant declarations can combine them (Letters + Digits).
  std::map<const SymbolEntry*, std::array<uint8_t, 32>> SetConstants;
  // The characters of the PChar items of the typed constant being read
  // (label, text): placed after it, each under its own label.
  std::vector<std::pair<std::string, std::string>> PendingPChars;

  // Recursion depth of expressions, statements and types; bounded so that a
  // pathological source stops with an error instead of exhausting the stack.
  int32_t Depth = 0;
  // Binary operators on the current path of the expression being read: a
  // left-deep chain of them is as deep a tree as that many nestings.
  int32_t ChainDepth = 0;
  // Set for the next identifier factor (the argument of Assigned, the
  // operand of @): a procedural variable then stands for itself, not a call.
  bool KeepProcedural = false;
  // A name read already (Unit.Name where a type was expected) that the next
  // factor stands for: a constant of a unit that starts a subrange.
  SymbolEntry* PendingName = nullptr;
  // The name after "Unit." of the last unit-qualified type name read,
  // without "_" (a parameter's type in the signature label).
  std::string QualifiedTypeName;

  // Object expressions of the enclosing WITH statements, innermost last: a
  // method found through a WITH is called on that object.
  std::vector<std::pair<TypeEntry*, const TreeNode*>> WithObjects;

  // Instruction lists of asm blocks. Asm nodes and INLINE routines refer to
  // them; they are kept to the end of the run.
  std::vector<InstructionList> AsmLists;

  // Parse without generating code or writing unit files (tests, benchmarks).
  // OnBody, when set, sees every finished tree in either mode right before it
  // would go to the code generator (routine is nil for a unit's
  // initialisation part and the main program).
  bool ParseOnly = false;
  std::function<void(BodyKind, SymbolEntry* routine, TreeNode* body)> OnBody;

  ModuleEvents Modules;
};
