// AsmDefinition: the syntax of the target assembler, 32 short strings loaded from
// a 692-byte definition file (written by tabgen, read by the driver, printed by
// the code generator's frames and the assembly writer).
//
// File image, no header: AssemblerName at offset 0 (length byte + 40 characters),
// then 31 short fields of 21 bytes each (length byte + 20 characters), field k at
// offset 41 + 21 * k, in the order of the members below.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

struct AsmDefinition {
  std::string AssemblerName;      // "; Assembler: " + this in the output header
  std::string HeaderLine1;        // first line after the comment header
  std::string HeaderLine2;
  std::string HeaderLine3;
  std::string ProgramTrailer;     // end of a program, after the global data
  std::string HeaderLine4;
  std::string DataSection;        // before the initialised global data
  std::string BssSection;         // before the uninitialised global data
  std::string EntryLabel;         // label of the program's entry code
  std::string EndDirective;       // last line; a program's has " MAIN" after it
  std::string ShortJumpPrefix;    // before the target of a short jump, with its blank;
                                  // empty: the writer leaves jump sizes to the assembler
  std::string Reserved2;
  std::string Reserved3;
  std::string Reserved4;
  std::string AlignLine;          // after the section lines and before routine labels
  std::string IncludeDirective;   // IncludeDirective + " " + quote + NAME.ASI + quote
  std::string IncludeQuote;
  std::string SizePrefix1;        // operand size prefixes, with their own trailing blank
  std::string SizePrefix2;
  std::string SizePrefix4;
  std::string SizePrefix8;
  std::string SizePrefix10;
  std::string SizePrefix16;       // the writer adds the blank after this one
  std::string OffsetPrefix;       // address used as a value
  std::string ByteData;           // byte data directive
  std::string QwordData;          // 8-byte data directive
  std::string ReservePrefix;      // ReservePrefix + count + ReserveSuffix
  std::string ReserveSuffix;
  std::string ExternPrefix;       // ExternPrefix + name + ExternSuffix in the .ASI file
  std::string ExternSuffix;
  std::string PublicDirective;    // PublicDirective + " " + name in the .ASI file
  std::string FpuRegisterFormat;  // first "#" replaced by the stack register number
};

constexpr size_t AsmDefinitionSize = 692;
constexpr size_t AsmNameCapacity = 40;
constexpr size_t AsmFieldCapacity = 20;
constexpr int AsmShortFieldCount = 31;

using AsmDefinitionImage = std::array<uint8_t, AsmDefinitionSize>;

// The short field k (0 = HeaderLine1 ... 30 = FpuRegisterFormat).
std::string& AsmShortField(AsmDefinition& def, int k);
const std::string& AsmShortField(const AsmDefinition& def, int k);

// Decodes the first 692 bytes of data (false when size is smaller). A length
// byte above its field's capacity is taken as the capacity, so no text is ever
// read from outside its field.
bool DecodeAsmDefinition(const uint8_t* data, size_t size, AsmDefinition& def);
// Encodes the definition (texts cut to their capacity; unused bytes zero).
AsmDefinitionImage EncodeAsmDefinition(const AsmDefinition& def);
