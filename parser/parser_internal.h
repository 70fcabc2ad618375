// Helpers shared by the parser's translation units.
#pragma once
#include <string>

#include "context/compiler.h"
#include "context/diag.h"
#include "parser/links.h"
#include "parser/parser.h"
#include "scanner/scanner.h"
#include "symbols/symbols.h"
#include "tree/tree.h"

// Deepest nesting of expressions, statements and type expressions.
constexpr int32_t MaxParseDepth = 400;
// Most binary operators on one path of an expression tree.
// The optimizer and code generator recurse along such a path: 2000 leaves
// room on an 8 MB stack even in a build with sanitizers (about 3000 do not).
constexpr int32_t MaxChainDepth = 2000;

// Counts one level of recursion for the lifetime of the object.
class DepthGuard {
 public:
  explicit DepthGuard(Compiler& c) : c_(c) {
    if (++c_.Parser.Depth > MaxParseDepth) {
      c_.Parser.Depth = 0;
      ReportError(c_, "Nesting too deep", c_.Scanner.TokenLine);
    }
  }
  ~DepthGuard() {
    if (c_.Parser.Depth > 0) --c_.Parser.Depth;
  }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;

 private:
  Compiler& c_;
};

// Counts one level per step of an operator or qualifier chain (a + b + ...,
// p^^...), until the chain ends: such a chain is parsed by a loop but makes a
// tree as deep as it is long, which the optimizer and code generator recurse.
class DepthChain {
 public:
  explicit DepthChain(Compiler& c) : c_(c) {}
  void Step() {
    ++steps_;
    if (++c_.Parser.Depth > MaxParseDepth) {
      c_.Parser.Depth = 0;
      ReportError(c_, "Nesting too deep", c_.Scanner.TokenLine);
    }
  }
  ~DepthChain() { c_.Parser.Depth = c_.Parser.Depth > steps_ ? c_.Parser.Depth - steps_ : 0; }
  DepthChain(const DepthChain&) = delete;
  DepthChain& operator=(const DepthChain&) = delete;

 private:
  Compiler& c_;
  int32_t steps_ = 0;
};

inline uint8_t Tok(const Compiler& c) { return c.Scanner.CurrentToken; }

// Runs the tree optimizer over the held tree (it may replace the root).
inline void Optimize(Compiler& c, TreeHolder& tree) {
  TreeNode* p = tree.release();
  try {
    OptimizeTree(c, p);
  } catch (...) {
    FreeTree(p);
    throw;
  }
  tree.reset(p);
}

// A name as the source means it: a routine nested in one of the routines
// being read is found by its simple name; everything else by Lookup.
SymbolEntry* LookupName(Compiler& c, const std::string& name);
// After an identifier that named a unit: "." and a name of that unit.
SymbolEntry* UnitMember(Compiler& c, SymbolEntry* unit);
// The label name a statement or GOTO means by the current token.
std::string CurrentLabelName(Compiler& c);
// Reads the arguments of a call into call->Left when "(" follows (or when
// parentheses are required) and checks their number. procType: the type of
// the procedural value called, if it is one.
void CallArguments(Compiler& c, TreeNode* call, bool newDispose, const TypeEntry* procType = nullptr);
// Stops with "Wrong number of parameters" at the line unless the call has
// as many arguments as it may: a routine or method without overloads (the
// arguments of an overloaded one choose among them later) as it has
// parameters, a procedural value (of the type procType, or the called
// variable's) as its type has, a built-in as its rule allows.
void CheckArgumentCount(Compiler& c, const TreeNode* call, const TypeEntry* procType, int32_t line);
// Whether value, a routine named or a procedural value, cannot stand for a
// value of the procedural type want (false when want is no procedural type):
// the signatures differ in kind, parameters or result.
bool ProceduralMismatch(const TypeEntry* want, const TreeNode* value);
// A new character type (0..255, one byte).
TypeEntry* CharConstType(Compiler& c);
// An ordinal type of character size.
// Allocates a string type's character subrange used for indexing.
TypeEntry* StringIndexType(Compiler& c, TypeEntry* str);
// Integer or character constant node value; false for other nodes.
bool OrdinalConstValue(const TreeNode* n, int32_t& value);
// Stops with "Label not defined (name)" at the GOTO's line when a GOTO read
// since Gotos held `from` entries names a label that no statement defines;
// then forgets those GOTOs.
void CheckGotoTargets(Compiler& c, size_t from);
