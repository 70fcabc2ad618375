/*
 * Checks the image layout against literal offsets, then the round trip and the handling of
 * oversized texts and length bytes.
 */
#include "common/asmdef.h"

#include <gtest/gtest.h>

TEST(AsmDefinitionImage, RoundTripAndOffsets) {
  AsmDefinition def;
  def.AssemblerName = "Test assembler";
  // Each field gets a different text, so one stored in another's place shows up.
  for (int k = 0; k < AsmShortFieldCount; ++k) AsmShortField(def, k) = "f" + std::to_string(k);
  def.SizePrefix4 = "dword ";
  AsmDefinitionImage image = EncodeAsmDefinition(def);
  EXPECT_EQ(image[0], 14);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&image[1]), 14), "Test assembler");
  // HeaderLine1 at 41, SizePrefix4 at 419, FpuRegisterFormat at 671.
  EXPECT_EQ(image[41], 2);
  EXPECT_EQ(image[42], 'f');
  EXPECT_EQ(image[419], 6);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&image[420]), 6), "dword ");
  EXPECT_EQ(image[671], 3);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&image[672]), 3), "f30");
  EXPECT_EQ(image[691], 0);
  AsmDefinition back;
  ASSERT_TRUE(DecodeAsmDefinition(image.data(), image.size(), back));
  for (int k = 0; k < AsmShortFieldCount; ++k) EXPECT_EQ(AsmShortField(back, k), AsmShortField(def, k));
  EXPECT_EQ(back.AssemblerName, def.AssemblerName);
  // Field number 8 is named here as a member; the loop above uses AsmShortField on both sides and
  // would not notice a reordered table.
  EXPECT_EQ(back.EndDirective, "f8");
}

TEST(AsmDefinitionImage, LongTextsAreCutAndLengthBytesClamped) {
  AsmDefinition def;
  def.AssemblerName = std::string(50, 'a');
  def.HeaderLine1 = std::string(30, 'b');
  AsmDefinitionImage image = EncodeAsmDefinition(def);
  EXPECT_EQ(image[0], 40);
  EXPECT_EQ(image[41], 20);
  // Offset 62 = 41 + 21 is the length byte of HeaderLine2: the cut text did not run into it.
  EXPECT_EQ(image[62], 0);
  image[41] = 255;   // a length byte beyond the field's capacity
  image[671] = 200;  // ... and in the last field, at the end of the record
  AsmDefinition back;
  ASSERT_TRUE(DecodeAsmDefinition(image.data(), image.size(), back));
  EXPECT_EQ(back.HeaderLine1, std::string(20, 'b'));
  EXPECT_EQ(back.FpuRegisterFormat.size(), 20u);
  // One byte short of a full image is refused.
  EXPECT_FALSE(DecodeAsmDefinition(image.data(), 691, back));
}
