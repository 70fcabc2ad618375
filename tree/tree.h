// The syntax tree: one TreeNode per expression or statement.
//
// A tree owns its nodes through Left, Right, Third and (FOR only) Value.Body;
// it is released with FreeTree (or held by a TreeHolder). Every other pointer
// in a node (Sym, Typ, Value.Type, Value.Symbol, Value.CseNode, Value.Asm) is
// a non-owning reference.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "symbols/records.h"
#include "tree/location.h"

struct Compiler;

// TreeNode::NodeKind. The enumerators are in the global scope too (using
// enum below), so that code names them as NodeAdd, not NodeKind::NodeAdd.
enum class NodeKind : uint8_t {
  NodeRange = 0,      // range of two integer or two character constants
  NodeAssign = 1,
  NodeLess = 2,
  NodeLessEqual = 3,
  NodeGreater = 4,
  NodeGreaterEqual = 5,
  NodeEqual = 6,
  NodeNotEqual = 7,
  NodeAdd = 8,
  NodeSub = 9,
  NodeOr = 10,
  NodeXor = 11,
  NodeIn = 12,
  NodeMul = 13,
  NodeDivide = 14,    // real division (/)
  NodeDiv = 15,
  NodeMod = 16,
  NodeAnd = 17,
  NodeShl = 18,
  NodeShr = 19,
  NodeNegate = 20,
  NodeNot = 21,
  NodeOtherRange = 23,  // range whose bounds are not both integer or char constants
  NodeFor = 24,
  NodeWhile = 25,
  NodeRepeat = 26,
  NodeIf = 27,
  NodeAsm = 28,
  NodeWith = 29,
  NodeBreak = 30,
  NodeContinue = 31,
  NodeExit = 32,
  NodeBlock = 33,
  NodeStatement = 34,   // statement link
  NodeVariable = 35,
  NodeTypecast = 36,
  NodeLabelDef = 37,
  NodeGoto = 38,
  NodeCall = 40,
  NodeResultTarget = 41,
  NodeArg = 42,         // argument link
  NodeIndex = 43,
  NodeDeref = 44,
  NodeCase = 45,
  NodeCaseItem = 46,
  NodeAddress = 48,
  NodeField = 49,
  NodeIntConst = 50,
  NodeCharConst = 51,
  NodeStringConst = 52,
  NodeRealConst = 53,
  NodeSetConst = 54,
  NodePCharConst = 55,  // string constant used as a pointer to characters
};
using enum NodeKind;

// TreeNode::Checks: {$R+} and {$Q+} where the node was made; CheckChr marks
// the conversion of Chr, whose argument is range-checked.
enum : uint8_t {
  CheckRange = 1,
  CheckOverflow = 2,
  CheckChr = 4,
};

// Longest label name kept in GOTO and label-definition nodes.
constexpr size_t MaxTreeLabelLength = 10;

// The bit map of a set constant: bit b of byte b div 8 for element b.
using SetBits = std::array<uint8_t, 32>;

// The value of a node; which member is used depends on the kind.
struct TreeValue {
  int32_t Int = 0;      // integer constants; comparisons: IsSignedCompare;
                        // argument links: IsWidthItem
  char Char = 0;        // character constants
  double Real = 0.0;    // real constants
  std::string Str;      // string and PChar constants; label names (label, goto)
  std::unique_ptr<SetBits> Set;   // set constants
  TypeEntry* Type = nullptr;      // typecast: the target type
  SymbolEntry* Symbol = nullptr;  // field access: the field; method call: the method
  TreeNode* Body = nullptr;       // FOR: the body statement (owned)
  TreeNode* CseNode = nullptr;    // variables: the + or * node that uses them
                                  // (common subexpressions; not owned)
  InstructionRange Asm;           // asm block: its instruction list (not owned)
};

// TreeNode::Flag of a call compiled under {$I-}: an I/O error of a
// system routine is recorded for IOResult instead of ending the program.
constexpr uint8_t CallWithoutIoChecks = 2;
// TreeNode::Flag of a call written as a statement (a function called for its
// effect): a real result it leaves on the FPU stack is dropped.
constexpr uint8_t CallAsStatement = 4;

struct TreeNode {
  // The fields every pass reads come first, so they share a cache line.
  ::NodeKind NodeKind = NodeRange;
  uint8_t Flag = 0;             // by the kind of node: read and set it through
                                // the accessors below
  uint8_t IsCseSource = 0;
  uint8_t CseRegister = 0;
  int32_t Line = 0;             // scanner line when the node was made
  uint8_t Checks = 0;           // CheckRange / CheckOverflow: the run-time checks
                                // switched on where the node was made
  TreeNode* Left = nullptr;
  TreeNode* Right = nullptr;
  TreeNode* Third = nullptr;    // IF: else; CASE: else; case item: statement
  SymbolEntry* Sym = nullptr;
  TypeEntry* Typ = nullptr;     // type of the value, nil while unknown
  ::Location Location;          // where the code generator keeps the value
  TreeValue Value;

  // Flag and Value.Int as marks, by the kind of node.
  // FOR: counts down (DOWNTO).
  bool IsDownto() const { return Flag == 1; }
  // Typecast: written in the source (Integer(x)), not one the compiler
  // inserted to convert an operand; only an explicit cast may change the
  // representation freely (a record's bytes as an integer, char to integer).
  bool IsExplicitCast() const { return Flag == 1; }
  void MarkExplicitCast() { Flag = 1; }
  // Call: of the ancestor's method itself (INHERITED), without virtual dispatch.
  bool IsInheritedCall() const { return (Flag & 1) != 0; }
  void MarkInheritedCall() { Flag |= 1; }
  // Call: compiled under {$I-} (CallWithoutIoChecks).
  bool IsWithoutIoChecks() const { return (Flag & CallWithoutIoChecks) != 0; }
  // Call: written as a statement (CallAsStatement).
  bool IsCallStatement() const { return (Flag & CallAsStatement) != 0; }
  void MarkCallStatement() { Flag |= CallAsStatement; }
  // and/or: both operands are evaluated ({$B+}).
  bool IsCompleteBoolean() const { return Flag == 1; }
  void MarkCompleteBoolean() { Flag = 1; }
  // Set constant: written as a constructor [a, b] (it may stand for an open
  // array), or already made the elements of an open array constructor.
  bool IsSetConstructor() const { return Flag == 1; }
  void MarkSetConstructor() { Flag = 1; }
  bool IsOpenArrayConstructor() const { return Flag == 2; }
  void MarkOpenArrayConstructor() { Flag = 2; }
  // Set constant: the line of a constant element outside 0..255 (0 when
  // there is none). A set cannot hold it, an open array constructor can, so
  // it is refused only where the constant is taken as a set
  // (RefuseBadSetElement).
  int32_t BadElementLine() const { return Value.Int; }
  void MarkBadElement(int32_t line) {
    if (!Value.Int) Value.Int = line;
  }
  // Integer constant: written as nil, a value for pointers and procedural
  // variables only.
  bool IsNil() const { return NodeKind == NodeIntConst && Flag == 1; }
  void MarkNil() { Flag = 1; }
  // Comparison: of signed operands (set by the tree optimizer).
  bool IsSignedCompare() const { return Value.Int == 1; }
  void SetSignedCompare(bool isSigned) { Value.Int = isSigned ? 1 : 0; }
  // Argument link of Write/Str: a width or precision item (x:8:2).
  bool IsWidthItem() const { return Value.Int == 1; }
  void MarkWidthItem() { Value.Int = 1; }

  // Nodes come from a free list of node-sized blocks: a compilation makes and
  // frees millions of them, and the general allocator was a quarter of the
  // parse time.
  static void* operator new(size_t size);
  static void operator delete(void* p, size_t size) noexcept;
};

// ---- Constructors (Line := the scanner's current line) ---------------------
TreeNode* NewNode(Compiler& c);
TreeNode* NewBinary(Compiler& c, ::NodeKind kind, TreeNode* left, TreeNode* right);
TreeNode* NewUnary(Compiler& c, ::NodeKind kind, TreeNode* left);
TreeNode* NewVariable(Compiler& c, SymbolEntry* sym);
TreeNode* NewTypecast(Compiler& c, TreeNode* expr, TypeEntry* type, bool explicitCast);
TreeNode* NewFieldAccess(Compiler& c, SymbolEntry* sym, SymbolEntry* field, TreeNode* expr);
TreeNode* NewCall(Compiler& c, SymbolEntry* routine);
TreeNode* NewMethodCall(Compiler& c, SymbolEntry* instance, SymbolEntry* method,
                        TreeNode* objectExpr);
TreeNode* NewIntConst(Compiler& c, int32_t value, TypeEntry* type);
TreeNode* NewCharConst(Compiler& c, char ch);
TreeNode* NewRealConst(Compiler& c, double x);
TreeNode* NewNil(Compiler& c);
TreeNode* NewStringConst(Compiler& c, std::string_view s);
TreeNode* NewAsmBlock(Compiler& c, InstructionRange list);
TreeNode* NewIf(Compiler& c, TreeNode* cond, TreeNode* thenPart, TreeNode* elsePart);
TreeNode* NewCase(Compiler& c, TreeNode* selector, TreeNode* items, TreeNode* elsePart);
TreeNode* NewCaseItem(Compiler& c, TreeNode* previous, TreeNode* label, TreeNode* statement);
TreeNode* NewRepeat(Compiler& c, TreeNode* cond, TreeNode* block);
TreeNode* NewWhile(Compiler& c, TreeNode* cond, TreeNode* body);
TreeNode* NewBreak(Compiler& c);
TreeNode* NewContinue(Compiler& c);
TreeNode* NewExit(Compiler& c);
TreeNode* NewGoto(Compiler& c, std::string_view label);
TreeNode* NewLabelDef(Compiler& c, SymbolEntry* label);
TreeNode* NewFor(Compiler& c, TreeNode* assign, TreeNode* limit, TreeNode* body, bool downto);
TreeNode* NewWith(Compiler& c, TreeNode* expr, TreeNode* body);
TreeNode* NewArg(Compiler& c, TreeNode* expr, TreeNode* previous);

// ---- Tree operations ---------------------------------------------------------
// Frees the subtree (children, the FOR body, the strings and set bit maps of
// its nodes; not the instruction lists of asm blocks); node := nil.
void FreeTree(TreeNode*& node);
// A deep copy of the subtree (nil gives nil).
TreeNode* CopyTree(const TreeNode* node);
// Reverses a list linked through Right and returns the new head.
TreeNode* ReverseList(TreeNode* head);
// A typecast the compiler inserted (not written in the source).
inline bool IsImplicitCast(const TreeNode* n) {
  return n && n->NodeKind == NodeTypecast && n->Flag == 0;
}
// True when n is a CONST parameter or an element or field of one (not what
// a pointer in it points to): a value that may not be changed.
bool InConstParameter(const TreeNode* n);
// Reports "Constant out of range" for a set constant with an element outside
// 0..255 (BadElementLine).
void RefuseBadSetElement(Compiler& c, const TreeNode& n);

// Holds a tree and frees it when it goes out of scope (error paths included).
struct TreeDeleter {
  void operator()(TreeNode* node) const { FreeTree(node); }
};
using TreeHolder = std::unique_ptr<TreeNode, TreeDeleter>;
