// Symbol table operations: symbols and symbol lists, the scope stack, type
// descriptors (GetSize, GetType, size classes) and the constant pool.
//
// Names are passed in their internal form ("_" + upper case). Names longer
// than 127 characters are cut when stored and when looked up.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "symbols/records.h"

struct Compiler;
struct SymbolState;

// ---- Symbols and lists -------------------------------------------------------

// A name cut to the stored maximum of 127 characters (an identifier: its
// first 126 characters are significant).
std::string CutName(std::string_view name);
// A name built of several parts (a nested routine's prefix and name, a label,
// an assembler name) made to fit max characters without merging it with
// another: a longer one keeps its start and ends in "$" and a 64-bit hash of
// the whole name in hex. The same parts always give the same name.
std::string FitName(std::string_view name, size_t max = MaxNameLength);
// Longest assembler name made from Pascal names (variables, typed constants,
// routine labels), so that the labels derived from it ("_", "VMT", "ALIGN" in
// front) stay within the 127 characters of an instruction's text.
constexpr size_t MaxAsmName = 120;

// A new zero-filled entry; give it to a list with AddSymbol or AppendSymbol.
std::unique_ptr<SymbolEntry> NewSymbol();
// A new empty list, owned by the symbol state until FreeSymbolList.
SymbolList* NewSymbolList(Compiler& c);
// Checks for a duplicate in the list (stops with "Duplicate identifier (_X)"
// at the current line), then appends the entry. Name and AsmName are cut to
// 127 characters. Returns the entry, now owned by the list.
SymbolEntry* AddSymbol(Compiler& c, SymbolList& list, std::unique_ptr<SymbolEntry> entry);
// Appends without the duplicate check (unit loading, internal entries).
SymbolEntry* AppendSymbol(SymbolList& list, std::unique_ptr<SymbolEntry> entry);
// Keeps an entry that belongs to no list alive for the rest of the run
// (a symbol of another unit reached from a loaded unit, "csevar" symbols).
SymbolEntry* KeepSymbol(Compiler& c, std::unique_ptr<SymbolEntry> entry);
// The newest entry of that name in the list, or nil; marks it referenced (and
// the whole overload chain of a routine that is not a method).
SymbolEntry* FindInList(const SymbolList* list, std::string_view name);
// FindInList on every list of the scope stack from the top down; first hit.
SymbolEntry* Lookup(SymbolState& s, std::string_view name);
// FindInList on the system unit's list (the lowest list on the scope stack
// that starts with the unit entry "_SYSTEM"): the run-time routines and the
// standard variables and types that generated code relies on, whatever the
// program, its units and routines call their own names. Lookup when no
// system unit is on the stack.
SymbolEntry* LookupSystem(SymbolState& s, std::string_view name);
// Pushes a node for the list on top of the scope stack.
void PushScope(SymbolState& s, SymbolList* list);
// Removes the innermost-from-the-bottom node of that list, wherever it is on
// the stack. Nil, or a list that is not on the stack, does nothing.
void PopScope(SymbolState& s, SymbolList* list);
// Moves the list's node (a new one when the list is not on the stack)
// directly below the node of anchor, so that the anchor's names hide the
// list's and the list's hide those further down. Without the anchor on the
// stack the list goes on top.
void PlaceScopeBelow(SymbolState& s, SymbolList* list, SymbolList* anchor);
// The first entry of the routine's overload chain (starting with the routine
// itself) whose AsmName equals asmName, or nil.
SymbolEntry* FindOverload(SymbolEntry* routine, std::string_view asmName);
// Unlinks and frees the last entry of the list.
void DeleteLastSymbol(SymbolList& list);
// Frees every entry of the list and the list itself; list := nil.
// TypeEntries and strings the entries refer to are not touched.
void FreeSymbolList(Compiler& c, SymbolList*& list);
// Empties the scope stack (start-up).
void ClearScopeStack(SymbolState& s);
// RoutinePrefix := prefix, fitted to 127 characters (FitName).
void SetRoutinePrefix(Compiler& c, std::string_view prefix);

// ---- Types -------------------------------------------------------------------

// A new zero-filled type descriptor of the given kind, kept for the whole run.
TypeEntry* NewType(Compiler& c, TypeKind kind = TypeUntyped);
// Storage size in bytes. Nil gives 0. An unknown kind stops with
// "GetSize: error determining type" at the current line.
int32_t GetSize(Compiler& c, const TypeEntry* type);
// Basic kind of a variable's type (arrays give their element's kind). Other
// kinds stop with the fatal "[GetType] -> Cannot determine variable type".
TypeKind GetType(Compiler& c, const TypeEntry* type);
// SizeClass of the ordinal subrange low..high (characters when isChar).
uint8_t OrdinalSizeClass(int32_t low, int32_t high, bool isChar);
// RealClass of the real subrange low..high.
uint8_t RealSizeClass(double low, double high);
// Number of elements of an enumeration type (its first element's entry).
int32_t EnumCount(const TypeEntry* type);
// ---- Type tests (each is false for nil) --------------------------------------
inline bool IsReal(const TypeEntry* t) { return t && t->TypeKind == TypeReal; }
inline bool IsString(const TypeEntry* t) { return t && t->TypeKind == TypeString; }
inline bool IsBoolean(const TypeEntry* t) { return t && t->TypeKind == TypeBoolean; }
// A character type: Char or a subrange of it.
inline bool IsCharType(const TypeEntry* t) {
  return t && t->TypeKind == TypeOrdinal && t->SizeClass == SizeChar;
}
// The unsigned 32-bit integer type (LongWord, Cardinal): the 32-bit class
// with the bounds 0 and 4294967295, whose high bound reads -1 as a 32-bit
// signed number.
inline bool IsUnsigned32(const TypeEntry* t) {
  return t && t->TypeKind == TypeOrdinal && t->SizeClass == SizeDword && t->Low == 0 && t->High == -1;
}
// A pointer to a character type (PChar): its value is the address of a
// string of characters ended by #0.
inline bool IsCharPointer(const TypeEntry* t) {
  return t && t->TypeKind == TypePointer && t->Target && IsCharType(t->Target->TypeRef);
}
// The ordinal kinds: enumerations, booleans, integer and character subranges.
inline bool IsOrdinalKind(TypeKind k) { return k == TypeEnum || k == TypeBoolean || k == TypeOrdinal; }
inline bool IsOrdinal(const TypeEntry* t) { return t && IsOrdinalKind(t->TypeKind); }
// An ordinal type or a pointer: where a pointer counts as a number (Inc,
// Dec, Succ, Pred, an array's index type, range checks).
inline bool IsOrdinalOrPointer(const TypeEntry* t) {
  return t && (IsOrdinalKind(t->TypeKind) || t->TypeKind == TypePointer);
}
// An ordinal type other than a boolean: an enumeration or an integer or
// character subrange (where a boolean's 0/1 rules out arithmetic).
inline bool IsEnumOrSubrange(const TypeEntry* t) {
  return t && (t->TypeKind == TypeEnum || t->TypeKind == TypeOrdinal);
}

// An open array parameter's type: array of T, indexed from 0, its length
// known at run time only.
inline bool IsOpenArray(const TypeEntry* type) {
  return type && type->TypeKind == TypeArray && !type->IndexType;
}
// The hidden value parameter beside an open array parameter that holds its
// high bound (the slot after the address), of the given integer type; made
// on first use.
SymbolEntry* OpenArrayHighBound(Compiler& c, SymbolEntry& param, TypeEntry* integerType);
// Low and high ordinal of an ordinal type (enumeration, boolean, subrange);
// false for other kinds.
bool OrdinalBounds(const TypeEntry* type, int32_t& low, int32_t& high);
// Number of characters of an array of characters (one index, elements of
// a character type); -1 for any other type.
int32_t CharArrayLength(const TypeEntry* type);
// An array of characters indexed from 0 (array[0..N] of Char): what may hold
// a null-terminated string where a PChar is wanted. Its length, or -1.
int32_t ZeroBasedCharArray(const TypeEntry* type);
// Bytes a set of this base type occupies: high div 8 + 1 for a subrange
// within 0..255, an enumeration or a boolean (the bit map numbers elements
// from 0, so a set of 10..20 takes 3 bytes); 0 for any other base.
int32_t SetSizeFor(const TypeEntry* base);

// ---- Constant pool -----------------------------------------------------------

// A new zero-filled pool item.
std::unique_ptr<ConstEntry> NewConstEntry();
// Adds the item to the pool of the run (c.Symbols.Constants) or shares an
// anonymous item ("C" + number) with the same data; returns the label under
// which the data will be found.
std::string AddConstant(Compiler& c, std::unique_ptr<ConstEntry> entry, bool shareStrings);
// The label of the anonymous 8-byte real item of exactly x's bits that
// AddConstant shares (one not yet written), or "" when there is none.
std::string SharedRealLabel(const Compiler& c, double x);
// An integer item (PoolInteger) of size bytes under label.
std::string AddIntConstant(Compiler& c, std::string_view label, int32_t value, int32_t size);
// A 4-byte item holding the address of the label target (PoolAddress).
std::string AddAddressConstant(Compiler& c, std::string_view label, std::string_view target);
// Frees every item of the pool.
void FreeConstantPool(Compiler& c);
