// The records of the symbol table: symbols, symbol lists, scope nodes, type
// descriptors and the items of the constant pool.
//
// Ownership: a SymbolList owns the entries linked into it; SymbolLists,
// TypeEntries, scope nodes and entries that belong to no list are owned by
// SymbolState (symbols/state.h) and live for the whole run unless freed by the
// operations in symbols/symbols.h. Every pointer field below is non-owning.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct SymbolEntry;
struct SymbolList;
struct TypeEntry;
struct TreeNode;
struct Instruction;

// Longest stored name (internal names, AsmName, string constant values).
constexpr size_t MaxNameLength = 127;

// SymbolEntry::Kind (the enumerators are in the global scope too).
enum class SymbolKind : uint8_t {
  SymLabel = 0,
  SymConstant = 1,
  SymVariable = 2,  // also parameters, record and object fields, typed constants
  SymType = 3,
  SymProcedure = 4,  // also constructors, destructors, builtin procedures
  SymFunction = 5,   // also builtin functions
  SymUnit = 7,       // unit or program
  SymRegister = 8,   // a register named in an asm expression: the code
                     // generator places it in Register (never stored)
};
using enum SymbolKind;

// SymbolEntry::Flags
enum : uint16_t {
  FlagPublic = 1,      // declared in a unit interface (or heading without body)
  FlagImported = 2,    // imported routine (WIN32API)
  FlagDefined = 4,     // label defined, or variable ABSOLUTE on another variable
  FlagExternal = 8,    // EXTERNAL variable
  FlagReferenced = 16, // set by every successful lookup
};

// SymbolEntry::StorageClass (the enumerators are in the global scope too).
enum class StorageClass : uint8_t {
  ClassGlobal = 0,
  ClassLocal = 1,
  ClassVarParam = 2,
  ClassConstParam = 3,
  ClassValueParam = 4,
  ClassField = 5,
  ClassRegisterParam = 6,
};
using enum StorageClass;

// SymbolEntry::ConstClass (the enumerators are in the global scope too).
enum class ConstClass : uint8_t {
  ConstEnum = 0,
  ConstChar = 1,
  ConstInteger = 2,
  ConstString = 3,
  ConstReal = 5,
};
using enum ConstClass;

// SymbolEntry::RoutineFlags
enum : uint8_t {
  RoutineAssembler = 1,
  RoutineInline = 2 | 8,  // the INLINE directive sets both bits
  RoutineInlineCode = 8,  // the bit unit files test for stored inline code
  RoutineHeadingOnly = 4,
  RoutineExternal = 16,
  RoutineConstructor = 32,
  RoutineDestructor = 64,
  RoutineVirtual = 128,
};

// SymbolEntry::BuiltinNo (the enumerators are in the global scope too).
enum class BuiltinRoutine : uint8_t {
  BuiltinNone = 0,
  BuiltinWrite = 1,
  BuiltinWriteLn = 2,
  BuiltinRead = 3,
  BuiltinReadLn = 4,
  BuiltinSizeOf = 5,
  BuiltinDec = 6,
  BuiltinInc = 7,
  BuiltinSucc = 8,
  BuiltinPred = 9,
  BuiltinOrd = 10,
  BuiltinChr = 11,
  BuiltinNew = 12,
  BuiltinDispose = 13,
  BuiltinLength = 14,
  BuiltinAssigned = 15,
  BuiltinLow = 16,
  BuiltinHigh = 17,
  BuiltinInclude = 18,
  BuiltinExclude = 19,
};
using enum BuiltinRoutine;

// The value of a constant symbol, by ConstClass.
struct SymbolConstValue {
  int32_t Int = 0;    // integer and enumeration constants
  char Char = 0;      // character constants
  std::string Str;    // string constants (a unit file keeps 127 characters)
  double Real = 0.0;  // real constants
};

// A pair of instructions: the first and last of an instruction list.
struct InstructionRange {
  Instruction* First = nullptr;
  Instruction* Last = nullptr;
};

// One named entity. Every field starts zero. The fields of different kinds are
// kept apart here; the unit-file image overlays them as the file format says.
struct SymbolEntry {
  std::string Name;     // internal name ("_" + upper case), at most 127 characters
  std::string AsmName;  // assembler name; units and the program: source path
  SymbolEntry* Next = nullptr;  // links of the list that holds the entry
  SymbolEntry* Prev = nullptr;
  uint16_t Flags = 0;
  SymbolKind Kind = SymLabel;

  // TypeRef, split by what it refers to:
  //   constants, variables, types: their TypeEntry (nil for an untyped
  //   constant and a forward placeholder); methods: the object type that
  //   declares them.
  TypeEntry* TypeRef = nullptr;
  //   routines that are not methods: the next overload with the same Name.
  SymbolEntry* Overload = nullptr;
  //   units and the program: their own symbol list.
  SymbolList* UnitList = nullptr;

  // Variables.
  int32_t Offset = 0;
  int32_t Level = 0;
  ::StorageClass StorageClass = ClassGlobal;  // variables and constants
  uint8_t IsAbsolute = 0;
  SymbolEntry* AbsoluteOf = nullptr;
  uint8_t IsTypedConst = 0;
  uint8_t Register = 0;

  // Constants.
  ::ConstClass ConstClass = ConstEnum;
  SymbolConstValue ConstValue;

  // Types.
  uint8_t IsForward = 0;

  // Routines.
  SymbolList* ParamList = nullptr;
  int32_t FrameSize = 0;
  int32_t ParamSize = 0;
  TypeEntry* ResultType = nullptr;
  uint8_t Depth = 0;
  uint8_t RoutineFlags = 0;
  InstructionRange InlineCode;  // INLINE routines: their asm body (not owned)
  BuiltinRoutine BuiltinNo = BuiltinNone;
  uint16_t VmtSlot = 0;
  uint32_t RegParamSet = 0;
  // Functions with nested routines: the frame offset of the slot that holds
  // the result, so that the nested routines can set it (not stored in units).
  int32_t ResultSlot = 0;

  // Units.
  uint8_t UnitState = 0;  // 0 compiled from source in this run, 1 loaded

  // Kept for the tree optimizer and the code generator (not stored in units).
  TreeNode* LastReference = nullptr;  // the last variable node naming this symbol
  bool EightByteArray = false;        // an 8-byte array indexed from 0
  TreeNode* CseSource = nullptr;      // "csevar" symbols: the node whose value they reuse
  SymbolEntry* HighBound = nullptr;   // open array parameters: their hidden high-bound slot

  // Bookkeeping of the symbol table (not stored in units).
  SymbolEntry* SameNameBefore = nullptr;  // older entry of this name in the list
  ::StorageClass AddedClass = ClassGlobal;  // DeclClass when the entry was added
  int32_t AddedLevel = 0;   // NestingDepth when the entry was added

  bool IsRoutine() const { return Kind == SymProcedure || Kind == SymFunction; }
  // A routine declared inside an object type.
  bool IsMethod() const { return IsRoutine() && TypeRef != nullptr; }
};

// Hashes names for lookups by string_view without a copy.
struct NameHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using NameIndex = std::unordered_map<std::string, SymbolEntry*, NameHash, std::equal_to<>>;

// The entries of one scope in the order they were added, linked through
// Next/Prev. The list owns its entries. Change it only through AddSymbol,
// AppendSymbol, DeleteLastSymbol and FreeSymbolList, and do not rename an
// entry once it is in a list: the list keeps an index by name.
struct SymbolList {
  SymbolEntry* First = nullptr;
  SymbolEntry* Last = nullptr;
  int32_t Count = 0;

  SymbolList() = default;
  SymbolList(const SymbolList&) = delete;
  SymbolList& operator=(const SymbolList&) = delete;

  // Internal: storage of the entries and the index by name for long lists.
  std::vector<std::unique_ptr<SymbolEntry>> Owned;
  std::unique_ptr<NameIndex> Index;
};

// One node of the scope stack (bottom ScopeFirst, top ScopeTop).
struct ScopeNode {
  ScopeNode* Outer = nullptr;
  ScopeNode* Inner = nullptr;
  SymbolList* List = nullptr;
  // A unit's list that the module being compiled has not named in its uses
  // clauses (a unit used only by another unit): Lookup passes over it.
  bool Hidden = false;
};

// TypeEntry::TypeKind (the enumerators are in the global scope too).
enum class TypeKind : uint8_t {
  TypeUntyped = 0,
  TypeEnum = 1,
  TypeBoolean = 2,
  TypeOrdinal = 3,  // integer and character subranges
  TypeArray = 4,
  TypeRecord = 5,
  TypeString = 6,
  TypeFile = 7,
  TypePointer = 8,
  TypeSet = 9,
  TypeProcedural = 10,
  TypeObject = 11,
  TypeReal = 12,
  TypeNone = 255,  // no type at all (a nil type); never in a descriptor
};
using enum TypeKind;

// SizeClass of ordinal types.
enum : uint8_t {
  SizeSigned8 = 0,
  SizeSigned16 = 1,
  Size32 = 2,
  SizeUnsigned8 = 3,
  SizeUnsigned16 = 4,
  SizeDword = 5,  // the builtin _DWORD
  SizeChar = 6,
};

// RealClass of real types.
enum : uint8_t {
  RealSingle = 7,
  RealDouble = 8,
  RealExtended = 9,
};

// FileClass of file types.
enum : uint8_t {
  FileText = 0,
  FileUntyped = 1,
  FileTyped = 2,
};

// One type. Which fields mean something depends on TypeKind:
//   TypeEnum: Ordinal, NextElement (chained from the first element)
//   TypeBoolean, TypeOrdinal (subrange): Low, High, SizeClass
//   TypeArray: IndexType, ElementType; an open array parameter (array of T)
//     has no IndexType
//   TypeRecord: Size, Fields
//   TypeString: MaxLength; IndexType/ElementType: character subrange for indexing
//   TypeFile: FileClass, ElementType (component of a typed file)
//   TypePointer: Target (type symbol, possibly a forward placeholder; nil untyped)
//   TypeSet: BaseType, Size
//   TypeProcedural: Fields (the parameter list)
//   TypeObject: Size (with the VMT pointer), Fields (fields and methods), Ancestor
//   TypeReal: RealLow, RealHigh, RealClass
struct TypeEntry {
  ::TypeKind TypeKind = TypeUntyped;
  uint16_t Ordinal = 0;
  TypeEntry* NextElement = nullptr;
  int32_t Low = 0;
  int32_t High = 0;
  uint8_t SizeClass = 0;
  TypeEntry* IndexType = nullptr;
  TypeEntry* ElementType = nullptr;
  int32_t Size = 0;
  SymbolList* Fields = nullptr;
  uint8_t MaxLength = 0;
  uint8_t FileClass = 0;
  SymbolEntry* Target = nullptr;
  TypeEntry* BaseType = nullptr;
  SymbolEntry* Ancestor = nullptr;
  double RealLow = 0.0;
  double RealHigh = 0.0;
  uint8_t RealClass = 0;
};

// ConstEntry::ConstKind (the enumerators are in the global scope too).
enum class PoolKind : uint8_t {
  PoolInteger = 0,
  PoolByte = 1,
  PoolInt32 = 2,     // also an integer item
  PoolString = 3,
  PoolPChar = 4,     // a string followed by a zero byte
  PoolReal = 5,
  PoolAddress = 6,
};
using enum PoolKind;

// The data of a constant-pool item, by ConstKind.
struct ConstValueData {
  int32_t Int = 0;    // integer, 32-bit integer and byte items
  double Real = 0.0;  // real items
  std::string Str;    // string and PChar items: the text; address items: the target label
};

// One initialised data item of the constant pool.
struct ConstEntry {
  ConstEntry* Prev = nullptr;
  ConstEntry* Next = nullptr;
  uint8_t Written = 0;  // set by the code generator once written
  int32_t Size = 0;     // bytes of data
  std::string Label;    // assembler label; empty until given
  PoolKind ConstKind = PoolInteger;
  ConstValueData Value;
};

// The constant pool: every item in the order added; owns its items.
struct ConstantPool {
  ConstEntry* First = nullptr;
  ConstEntry* Last = nullptr;

  ConstantPool() = default;
  ConstantPool(const ConstantPool&) = delete;
  ConstantPool& operator=(const ConstantPool&) = delete;
  ConstantPool(ConstantPool&&) = default;
  ConstantPool& operator=(ConstantPool&&) = default;

  // Internal: storage and the indexes used to share anonymous items.
  std::vector<std::unique_ptr<ConstEntry>> Owned;
  std::unordered_map<std::string, ConstEntry*> SharedByValue;
  std::unordered_map<std::string, ConstEntry*> SharedStrings;
};
