/*
 * Checks the naming rules on hand-made CPUID answers, so the results do not depend on the machine;
 * only the last test queries the real processor.
 */
#include "driver/cpu.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

CpuidAnswers Intel(uint32_t signature, uint32_t features) {
  CpuidAnswers a;
  a.HasCpuid = true;
  a.MaxStandard = 2;
  a.Vendor = "GenuineIntel";
  a.Signature = signature;
  a.StdFeatures = features;
  a.FpuFound = true;
  return a;
}

}  // namespace

TEST(Processor, IntelRowsFromCacheDescriptorsAndSse) {
  CpuInfo info;
  // Family 6 with MMX, SSE, CMOV and FPU; the descriptor 0x43 set below selects row 15, which SSE
  // turns into 19.
  CpuidAnswers a = Intel(0x0672, 1u << 23 | 1u << 25 | 1u << 15 | 1u);
  a.Cache[0] = 1;
  a.Cache[3] = 0x43;  // 512 KB second-level cache
  ClassifyProcessor(a, info);
  EXPECT_EQ(info.CpuName, "Intel Pentium III");
  EXPECT_EQ(ProcessorLine(info), "CPU: Intel Pentium III, FPU: Yes, MMX: Yes, 3DNow!: No, CMOV: Yes");
  a.Cache[5] = 0x41;  // the last matching byte wins
  ClassifyProcessor(a, info);
  EXPECT_EQ(info.CpuName, "Intel Pentium III Celeron A");
  // Without MMX and with no descriptors the row stays at 12.
  ClassifyProcessor(Intel(0x0543, 1u), info);
  EXPECT_EQ(info.CpuName, "Intel Pentium");
}

TEST(Processor, BrandTextTypeBitsAndUnknownVendors) {
  CpuInfo info;
  // The type field is 3, so both "Dual" and "Overdrive" apply, around the brand text.
  CpuidAnswers a = Intel(0x3543, 1u);
  std::strcpy(a.Brand, "Some Brand CPU");
  ClassifyProcessor(a, info);
  EXPECT_EQ(info.CpuName, "Dual Some Brand CPU Overdrive");
  CpuidAnswers other = Intel(0x0612, 0);
  other.Vendor = "SomeoneElse!";
  ClassifyProcessor(other, info);
  EXPECT_EQ(info.CpuName, "Unknown 586\"SomeoneElse!\"");  // rows 6 and 7 share the name
  // Model 8 with stepping 12 selects row 27; another stepping would give 26.
  CpuidAnswers amd = Intel(0x058C, 1u << 23);
  amd.Vendor = "AuthenticAMD";
  amd.ExtFeatures = 1u << 31;
  ClassifyProcessor(amd, info);
  EXPECT_EQ(info.CpuName, "AMD K6-2 XT 3DNOW!");
  EXPECT_TRUE(info.Has3DNow);
}

TEST(Processor, WithoutCpuidTheClassDecides) {
  CpuInfo info;
  CpuidAnswers a;
  // With HasCpuid false, Class is used directly as the row.
  a.Class = 4;
  a.FpuFound = true;
  ClassifyProcessor(a, info);
  EXPECT_EQ(ProcessorLine(info), "CPU: 386, FPU: Yes, MMX: No, 3DNow!: No, CMOV: No");
}

// The processor is unknown here, so only the form of the line is checked.
TEST(Processor, HostLineIsWellFormed) {
  CpuInfo info;
  IdentifyProcessor(info);
  std::string line = ProcessorLine(info);
  EXPECT_EQ(line.rfind("CPU: ", 0), 0u);
  EXPECT_NE(line.find(", FPU: "), std::string::npos);
  EXPECT_NE(line.find(", CMOV: "), std::string::npos);
  EXPECT_FALSE(info.CpuName.empty());
}
