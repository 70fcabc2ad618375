// 32-bit ELF relocatable objects (i386): the few structures an object module
// needs, written field by field in little-endian order.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

// Section numbers of the written file.
enum : uint16_t {
  ElfText = 1,
  ElfData = 2,
  ElfBss = 3,
};

// Relocation types.
enum : uint8_t {
  R386_32 = 1,    // absolute 32-bit address
  R386_PC32 = 2,  // 32-bit displacement from the field
};

struct ElfSymbol {
  std::string_view Name;  // kept by the caller until the file is written
  uint32_t Value = 0;
  uint16_t Section = 0;  // 0 = undefined, else ElfText/ElfData/ElfBss
  bool Global = false;
};

struct ElfRelocation {
  uint32_t Offset = 0;
  uint32_t Symbol = 0;  // index in the symbol table (see WriteElfObject)
  uint8_t Type = R386_32;
};

struct ElfObject {
  std::vector<uint8_t> Text, Data;
  uint32_t BssSize = 0;
  // Local symbols first, then global ones; index 0 (the null symbol) and the
  // three section symbols (1 .text, 2 .data, 3 .bss) are added by the writer,
  // so Symbols[i] gets index i + 4.
  std::vector<ElfSymbol> Symbols;
  std::vector<ElfRelocation> TextRelocations, DataRelocations;
};

constexpr uint32_t ElfFirstSymbol = 4;
// Index of the section symbol of ElfText, ElfData or ElfBss.
constexpr uint32_t ElfSectionSymbol(uint16_t section) { return section; }

// Receives the bytes of a file in order.
using ElfSink = std::function<void(const uint8_t* bytes, size_t n)>;
void WriteElfObject(const ElfObject& object, const ElfSink& sink);
// The whole file at once.
std::vector<uint8_t> WriteElfObject(const ElfObject& object);
