// Processor identification for the informational "CPU: " line of the banner.
#pragma once
#include <cstdint>
#include <string>

#include "driver/state.h"

// What the identification instruction (and the FPU test) answered.
struct CpuidAnswers {
  bool HasCpuid = false;
  uint32_t MaxStandard = 0;
  std::string Vendor;          // 12 characters
  uint32_t Signature = 0;      // query 1, EAX
  uint32_t StdFeatures = 0;    // query 1, EDX
  uint8_t Cache[16] = {};      // query 2, EAX EBX ECX EDX
  uint32_t MaxExtended = 0;
  uint32_t ExtFeatures = 0;    // query 0x80000001, EDX
  char Brand[48] = {};         // queries 0x80000002..4
  bool FpuFound = false;       // FNINIT / FNSTSW answered
  uint8_t Class = 0;           // processor class found without CPUID (0 = none)
};

// The name of a row of the processor name table ("" beyond its end).
const char* CpuNameRow(int row);

// Fills info from the answers (naming, feature bits, brand text).
void ClassifyProcessor(const CpuidAnswers& answers, CpuInfo& info);

// Identifies the processor the compiler runs on.
void IdentifyProcessor(CpuInfo& info);

// "CPU: name, FPU: Yes, MMX: ..., 3DNow!: ..., CMOV: ..."
std::string ProcessorLine(const CpuInfo& info);
