/*
 * Names the processor and its features for the banner. IdentifyProcessor collects the raw CPUID
 * answers, ClassifyProcessor turns them into a row of NameTable plus feature flags and a final
 * name, and ProcessorLine formats the result. Only IdentifyProcessor queries the hardware, so
 * classification can be run on made-up answers.
 */
#include "driver/cpu.h"

#include <cstring>

#if defined(__i386__) || defined(__x86_64__)
#include <cpuid.h>
// Marks that cpuid.h is included; IdentifyProcessor compiles its queries only then.
#define KVR_HAVE_CPUID 1
#endif

namespace {

// The position of a name is its meaning: ClassifyProcessor uses literal row numbers, and rows 0 to
// 11 are also reached by family or class number. Inserting a row in the middle would shift the
// names after it.
constexpr const char* NameTable[] = {
    "ERROR!",
    "086",
    "186",
    "286",
    "386",
    "486",
    "Unknown 586",
    "Unknown 586",
    "Unknown 686",
    "Unknown 786",
    "Unknown 886",
    "Unknown 986",
    "Intel Pentium",
    "Intel Pentium Pro",
    "Intel Pentium MMX",
    "Intel Pentium 2",
    "Intel Celeron",
    "Intel Celeron A",
    "Intel Pentium Xeon",
    "Intel Pentium III",
    "Intel Pentium III Celeron A",
    "Intel Pentium III Xeon",
    "Intel Unknown (MMX Support)",
    "am486 Enhanced or Am5x86",
    "AMD K5",
    "AMD K6",
    "AMD K6-2 3DNOW!",
    "AMD K6-2 XT 3DNOW!",
    "AMD K6-III 3DNOW!",
    "Cyrix 5x86",
    "Cyrix MediaGX",
    "Cyrix 6x86",
    "Cyrix 6x86MX",
    "Cyrix MediaGX MMX Enhanced",
    "Cyrix EMMX",
    "UMC 586",
    "Centaur WinChip MMX",
    "Centaur WinChip 3DNOW!",
    "NexGen 586",
    "Rise mP6",
    "Rise mP4",
};
constexpr int NameCount = sizeof NameTable / sizeof NameTable[0];

bool Bit(uint32_t value, int n) { return (value >> n) & 1u; }

}  // namespace

const char* CpuNameRow(int row) { return row >= 0 && row < NameCount ? NameTable[row] : ""; }

// The steps override each other in order: family, vendor row, Class, then brand text for the name,
// and last the type words around it.
void ClassifyProcessor(const CpuidAnswers& a, CpuInfo& info) {
  // Clears what an earlier call left, since the code below sets many fields only under a
  // condition.
  info = CpuInfo{};
  // Four bits each from the bottom up: 0x0672 gives stepping 2, model 7, family 6 and type 0.
  uint32_t stepping = a.Signature & 15, model = (a.Signature >> 4) & 15, family = (a.Signature >> 8) & 15,
           type = (a.Signature >> 12) & 15;
  if (a.HasCpuid) {
    info.StdFeatures = a.StdFeatures;
    info.ExtFeatures = a.ExtFeatures;
    std::memcpy(info.CacheDescriptors, a.Cache, sizeof a.Cache);
    // A provisional row, which stays when the vendor is not one of those below.
    info.CpuIndex = static_cast<uint8_t>(family);
    info.HasFpu = Bit(a.StdFeatures, 0);
    info.HasMmx = Bit(a.StdFeatures, 23);
    info.HasSse = Bit(a.StdFeatures, 25);
    info.HasCmov = Bit(a.StdFeatures, 15);
    info.HasTsc = Bit(a.StdFeatures, 4);
    info.HasPsn = Bit(a.StdFeatures, 18);
    info.Has3DNow = Bit(a.ExtFeatures, 31);
    const std::string& v = a.Vendor;
    uint8_t& row = info.CpuIndex;
    if (v == "GenuineIntel") {
      row = info.HasMmx ? 14 : 12;
      // The first byte is the number of times query 2 must be run; with 1, the other 15 bytes are
      // the complete set of descriptors.
      if (a.Cache[0] == 1) {
        for (int i = 1; i < 16; ++i) switch (a.Cache[i]) {
            case 0x40: row = 16; break;
            case 0x41: row = 17; break;
            case 0x42: row = 13; break;
            case 0x43: row = 15; break;
            case 0x44:
            case 0x45: row = 18; break;
            default: break;
          }
      }
      // Must follow the descriptor loop, as it moves the row found there to its SSE counterpart:
      // 0x43 gives row 15, and SSE makes it 19.
      if (info.HasSse) {
        if (row == 15) row = 19;
        else if (row == 17) row = 20;
        else if (row == 18) row = 21;
      }
    } else if (v == "AuthenticAMD") {
      if (info.HasMmx) {
        if (model == 6 || model == 7) row = 25;
        else if (model == 8) row = stepping == 12 ? 27 : 26;
        else if (model == 9) row = 28;
        else row = 25;
      } else {
        row = family == 4 ? 23 : 24;
      }
    } else if (v == "CyrixInstead") {
      if (info.HasMmx) row = family == 5 ? 33 : 32;
      else row = family == 4 ? 30 : 31;
    } else if (v == "UMC UMC UMC ") {
      row = 35;
    } else if (v == "NexGenDriven") {
      row = 38;
    } else if (v == "CentaurHauls") {
      row = info.Has3DNow ? 37 : 36;
    } else if (v == "RiseRiseRise") {
      row = 39;
    }
  }
  if (a.Class != 0) info.CpuIndex = a.Class;
  if (a.FpuFound) info.HasFpu = true;
  // Class can hold values up to 255, so this keeps the table access below in range; row 0 is the
  // error name.
  if (info.CpuIndex >= NameCount) info.CpuIndex = 0;
  info.CpuName = NameTable[info.CpuIndex];
  // The generic "Unknown" rows say little alone, so the vendor text is added in quotes.
  if (info.CpuIndex >= 6 && info.CpuIndex <= 11) info.CpuName += "\"" + a.Vendor + "\"";
  // The brand may fill all 48 bytes without a terminator, so its length is bounded.
  if (a.HasCpuid && a.Brand[0] != 0) info.CpuName = std::string(a.Brand, strnlen(a.Brand, sizeof a.Brand));
  if (type & 1) info.CpuName += " Overdrive";
  if (type & 2) info.CpuName = "Dual " + info.CpuName;
}

void IdentifyProcessor(CpuInfo& info) {
  CpuidAnswers a;
#ifdef KVR_HAVE_CPUID
  // Every x86 processor this program can run on has CPUID and an FPU, so the
  // flag and port tests for older processors are not needed here.
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  if (__get_cpuid(0, &eax, &ebx, &ecx, &edx)) {
    a.HasCpuid = true;
    a.MaxStandard = eax;
    char vendor[12];
    std::memcpy(vendor, &ebx, 4);
    std::memcpy(vendor + 4, &edx, 4);
    std::memcpy(vendor + 8, &ecx, 4);
    // The vendor text is spelled by EBX, EDX, ECX in that order and has no terminator, hence the
    // explicit length.
    a.Vendor.assign(vendor, 12);
    if (a.MaxStandard >= 1 && __get_cpuid(1, &eax, &ebx, &ecx, &edx)) {
      a.Signature = eax;
      a.StdFeatures = edx;
    }
    if (a.MaxStandard > 1 && __get_cpuid(2, &eax, &ebx, &ecx, &edx)) {
      std::memcpy(a.Cache, &eax, 4);
      std::memcpy(a.Cache + 4, &ebx, 4);
      std::memcpy(a.Cache + 8, &ecx, 4);
      std::memcpy(a.Cache + 12, &edx, 4);
    }
    a.MaxExtended = __get_cpuid_max(0x80000000u, nullptr);
    // 0x80000004 is the last query made in this block, so one test covers them all.
    if (a.MaxExtended >= 0x80000004u) {
      if (__get_cpuid(0x80000001u, &eax, &ebx, &ecx, &edx)) a.ExtFeatures = edx;
      // Three answers of 16 bytes fill Brand exactly; the last one starts at byte 32.
      for (unsigned q = 0; q < 3; ++q) {
        if (!__get_cpuid(0x80000002u + q, &eax, &ebx, &ecx, &edx)) break;
        std::memcpy(a.Brand + 16 * q, &eax, 4);
        std::memcpy(a.Brand + 16 * q + 4, &ebx, 4);
        std::memcpy(a.Brand + 16 * q + 8, &ecx, 4);
        std::memcpy(a.Brand + 16 * q + 12, &edx, 4);
      }
    }
  }
  a.FpuFound = true;
  ClassifyProcessor(a, info);
#else
  ClassifyProcessor(a, info);
  // Must come after ClassifyProcessor, which resets info and, with no answers, names row 0.
  info.CpuName = "not an x86 processor";
#endif
}

std::string ProcessorLine(const CpuInfo& info) {
  auto yn = [](bool b) { return b ? std::string("Yes") : std::string("No"); };
  return "CPU: " + info.CpuName + ", FPU: " + yn(info.HasFpu) + ", MMX: " + yn(info.HasMmx) +
         ", 3DNow!: " + yn(info.Has3DNow) + ", CMOV: " + yn(info.HasCmov);
}
