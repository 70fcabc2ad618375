/*
 * Converts an assembler definition between its strings and the fixed-size file image. Decoding and
 * encoding walk the same member table and use the same offset formula, so both directions agree on
 * where each text lies. Texts longer than their field come back shortened.
 */
#include "common/asmdef.h"

namespace {

// The position in this table is the field number and so fixes the file offset: swapping two
// entries would make existing images load into the wrong members.
std::string AsmDefinition::*const ShortFields[AsmShortFieldCount] = {
    &AsmDefinition::HeaderLine1,     &AsmDefinition::HeaderLine2,      &AsmDefinition::HeaderLine3,
    &AsmDefinition::ProgramTrailer,  &AsmDefinition::HeaderLine4,      &AsmDefinition::DataSection,
    &AsmDefinition::BssSection,      &AsmDefinition::EntryLabel,       &AsmDefinition::EndDirective,
    &AsmDefinition::ShortJumpPrefix, &AsmDefinition::Reserved2,        &AsmDefinition::Reserved3,
    &AsmDefinition::Reserved4,       &AsmDefinition::AlignLine,        &AsmDefinition::IncludeDirective,
    &AsmDefinition::IncludeQuote,    &AsmDefinition::SizePrefix1,      &AsmDefinition::SizePrefix2,
    &AsmDefinition::SizePrefix4,     &AsmDefinition::SizePrefix8,      &AsmDefinition::SizePrefix10,
    &AsmDefinition::SizePrefix16,    &AsmDefinition::OffsetPrefix,     &AsmDefinition::ByteData,
    &AsmDefinition::QwordData,       &AsmDefinition::ReservePrefix,    &AsmDefinition::ReserveSuffix,
    &AsmDefinition::ExternPrefix,    &AsmDefinition::ExternSuffix,     &AsmDefinition::PublicDirective,
    &AsmDefinition::FpuRegisterFormat,
};

std::string DecodeString(const uint8_t* at, size_t capacity) {
  size_t length = at[0] > capacity ? capacity : at[0];
  return std::string(reinterpret_cast<const char*>(at + 1), length);
}

// Writes only the length byte and the text; the rest of the field keeps what it held, so the
// caller must supply a zeroed buffer.
void EncodeString(uint8_t* at, size_t capacity, const std::string& text) {
  size_t length = text.size() > capacity ? capacity : text.size();
  at[0] = static_cast<uint8_t>(length);
  for (size_t i = 0; i < length; ++i) at[1 + i] = static_cast<uint8_t>(text[i]);
}

constexpr size_t ShortFieldOffset(int k) { return 1 + AsmNameCapacity + (1 + AsmFieldCapacity) * k; }
// With k one past the last field this gives the end of the image: 41 + 21 * 31 = 692.
static_assert(ShortFieldOffset(AsmShortFieldCount) == AsmDefinitionSize);

}  // namespace

// k is not checked and must lie in 0 to 30.
std::string& AsmShortField(AsmDefinition& def, int k) { return def.*ShortFields[k]; }
const std::string& AsmShortField(const AsmDefinition& def, int k) { return def.*ShortFields[k]; }

bool DecodeAsmDefinition(const uint8_t* data, size_t size, AsmDefinition& def) {
  // Tested before the first assignment, so a failed call leaves def unchanged.
  if (size < AsmDefinitionSize) return false;
  def.AssemblerName = DecodeString(data, AsmNameCapacity);
  for (int k = 0; k < AsmShortFieldCount; ++k)
    AsmShortField(def, k) = DecodeString(data + ShortFieldOffset(k), AsmFieldCapacity);
  return true;
}

AsmDefinitionImage EncodeAsmDefinition(const AsmDefinition& def) {
  AsmDefinitionImage image{};
  EncodeString(image.data(), AsmNameCapacity, def.AssemblerName);
  for (int k = 0; k < AsmShortFieldCount; ++k)
    EncodeString(image.data() + ShortFieldOffset(k), AsmFieldCapacity, AsmShortField(def, k));
  return image;
}
