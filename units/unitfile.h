// Compiled unit files (NAME.KVR): the interface of a unit as images of its
// symbol, type and inline instruction records, behind a 32-byte header and
// carried by the RLE block stream (units/rle.h).
//
// Header (little-endian): "KVR", 0x1A, version 13 (2), checksum (4),
// SymbolCount (2), TypeCount (2), format flags (2), checksum mark (1),
// reserved (15). When the mark is 1, the checksum is the CRC-32 of the whole
// file with the checksum's own four bytes counted as zero; files without the
// mark (written before it) load unchecked.
// Payload: the 400-byte image of each symbol 1..SymbolCount (an INLINE routine
// followed by its instruction count (2) and 402-byte instruction images), then
// the 18-byte image of each type 1..TypeCount. A reference is stored as the
// record number (1-based, 0 for nil) in the low half of its 32-bit field.
//
// Numbers are given by a depth-first walk from the first entry of the unit's
// list, so symbol 1 is always that entry. Besides the links every reader
// converts (list links, types of constants/variables/types, overload chains,
// parameter lists and result types, array, record, file and pointer types),
// files written here also number the references that would otherwise be
// meaningless after loading, and say so with bit 0 of the format flags:
//   symbol: AbsoluteOf of a variable (offset 281), the own list of a unit
//     symbol (267, as the number of the list's first entry), the object type
//     that declares a method (reserved offset 304);
//   type: next element of an enumeration (6), index and element type of a
//     string (2, 6), base type of a set (1), parameter list of a procedural
//     type (1) and the result type of a procedural function type (5), member
//     list (5) and ancestor (9) of an object type.
// Files without that bit load with those references nil. Up to 65535 symbols
// and 65535 types fit the 16-bit numbers. A list is stored as the number of its
// first entry: a routine whose parameter list is empty loads without one, a
// record or object always has a (possibly empty) member list.
//
// Loading trusts nothing: every number, kind and string length is checked, an
// entry may belong to one list only, overload chains, ABSOLUTE overlays and the
// types contained in types (arrays, records, ancestors, ...) must not run in a
// circle, and types nest at most 1000 deep. The writer refuses too deep or
// self-containing types and unfaithful instruction images, so that what it
// writes from the records the compiler builds always loads.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include <vector>

#include "units/state.h"

struct Compiler;
struct SymbolList;

// Format version in the header.
constexpr uint16_t UnitFileVersion = 13;
// Bit of the header's format flags (offset 14): every reference is numbered.
constexpr uint16_t UnitFlagAllNumbered = 1;
// Bit of the format flags: the unit's object file holds its line table.
constexpr uint16_t UnitFlagLineTable = 2;
constexpr size_t UnitHeaderSize = 32;
constexpr size_t UnitChecksumAt = 6;
constexpr size_t UnitChecksumMarkAt = 16;
constexpr size_t SymbolImageSize = 400;
constexpr size_t TypeImageSize = 18;
// The most records of either kind one unit file holds.
constexpr uint32_t MaxUnitRecords = 65535;

// Writes the unit's list, with everything reachable from it, to
// baseName + ".KVR" (baseName: the unit source's directory and name without
// extension, upper case). The file is written under a temporary name and
// renamed into place, so an existing unit file is replaced only by a complete
// one. Too many records stop with a Fatal message; I/O failures are run-time
// errors.
// With info, the unit's interface fingerprint and the units it uses follow
// the stream (readers that do not look for them pass over them).
void SaveUnit(Compiler& c, std::string_view baseName, SymbolList* unitList, const UnitFileInfo* info = nullptr);

// The record of the uses behind a unit file's stream: Present (info filled),
// Missing (a file written without one), Damaged (unreadable, or a record that
// does not fit together).
enum class UsesRecordState { Present, Missing, Damaged };
UsesRecordState ReadUsesRecord(std::string_view fileName, UnitFileInfo& info);
UsesRecordState DecodeUsesRecord(const std::vector<uint8_t>& file, UnitFileInfo& info);

// Why a unit file did not load.
enum class UnitFileFault {
  None,
  Unreadable,  // cannot be opened or read
  NotAUnit,    // another signature or format version
  Damaged,     // short, checksum wrong, or records that do not fit together
};

// Reads the unit file fileName, rebuilds its records (owned by the symbol
// state for the rest of the run), marks the unit symbol "_" + unitName as
// loaded (UnitState 1, its list set), pushes the unit's list on the scope stack
// and returns it. Every loaded symbol has its referenced flag clear.
// A file that does not load gives nil and the fault, and leaves the scope
// stack as it was: the caller may compile the unit from its source instead.
SymbolList* TryLoadUnit(Compiler& c, std::string_view fileName, std::string_view unitName, UnitFileFault& fault);
// The fatal message for a unit file that did not load: "Couldn't open " +
// fileName, "Not a KVR unit or incorrect unit version (NAME.KVR)", or
// "NAME.KVR is damaged" (NAME: the unit name in upper case).
std::string UnitFileFaultMessage(UnitFileFault fault, std::string_view fileName, std::string_view unitName);
// TryLoadUnit, stopping with Fatal and that message when the file does not load.
SymbolList* LoadUnit(Compiler& c, std::string_view fileName, std::string_view unitName);

// A unit file holds its own copies of the object types of other units that
// its interface reaches (ancestors, pointer targets, field and parameter
// types). Once those units are available, this points the loaded unit's
// records at their object types instead of the copies, so that a descendant
// declared here is of the same family as the ancestor the other unit
// declares (parameters, assignments, TypeOf) and its inherited methods are
// the other unit's. A copy is known by the label of one of its own methods
// or by its VMT label, one without methods of its own by its ancestor and
// its fields.
void AdoptObjectTypes(Compiler& c, SymbolList* unitList);
