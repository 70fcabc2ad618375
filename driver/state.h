// State of the driver, owned by the compiler context (c.Driver).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "common/asmdef.h"

// One target section of KVR.INI. Texts are cut to their maximum lengths.
struct TargetEntry {
  std::string Name;        // at most 15 characters: the section head
  std::string Comment;     // at most 63: shown after "Target: "
  std::string SystemUnit;  // at most 63: file name of the system unit's source
  std::string Assembler;   // at most 63: command line assembling one module ($NAME)
  std::string Linker;      // at most 63: command line linking the program ($LIST)
  std::string Tool;        // at most 63: command line run last on the program ($NAME)
  std::string AsmDef;      // at most 31: file name of the assembler definition
};

// What the processor identification found (informational only).
struct CpuInfo {
  std::string CpuName;
  uint8_t CpuIndex = 0;
  bool HasFpu = false;
  bool HasMmx = false;
  bool Has3DNow = false;
  bool HasCmov = false;
  bool HasSse = false;
  bool HasTsc = false;
  bool HasPsn = false;
  uint32_t StdFeatures = 0;
  uint32_t ExtFeatures = 0;
  uint8_t CacheDescriptors[16] = {};
};

struct DriverState {
  // The name of the file currently being compiled (set from the command line,
  // and to a unit's or the system unit's source path while that is compiled).
  std::string SourceName;
  // Units being compiled from source, outermost first (their records are in
  // c.Units.Records).
  std::vector<std::string> UnitsInProgress;
  // The files being compiled, outermost first.
  std::vector<std::string> FilesInProgress;
  // Units being compiled for a uses clause, outermost first, and the units
  // compiled out of turn to resolve a cycle through an implementation part
  // (see MakeUnitAvailable).
  std::vector<std::string> UnitsForUses;
  std::vector<std::string> UnitsReordered;
  // The unit a uses clause is compiling (empty otherwise): the file must
  // hold that unit.
  std::string ExpectedUnit;
  // Targets read from KVR.INI (at most 16) and the one chosen.
  std::vector<TargetEntry> Targets;
  TargetEntry SelectedTarget;
  // OPTIONS values of KVR.INI, in the order in which they go in front of the
  // command-line arguments (a later entry comes first).
  std::vector<std::string> ExtraOptions;
  // The assembler syntax of the selected target (loaded at start-up).
  AsmDefinition Asm;
  CpuInfo Cpu;
  // Build date of the compiler, shown in the banner.
  std::string BuildDate;
};
