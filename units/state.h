// State of this subsystem, owned by the compiler context.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "instrlist/instr.h"

// A unit named in a uses clause of another unit, as its unit file records it:
// the used unit's interface fingerprint at the time the user was compiled.
struct UnitUse {
  std::string Name;  // upper case
  bool Implementation = false;  // named in the implementation part
  uint64_t Fingerprint = 0;
};

// What a unit file records besides the interface's records: the fingerprint
// of the interface (a hash of its tokens and of the interfaces it uses) and
// the units it uses, interface first, in the order of their uses clauses.
struct UnitFileInfo {
  uint64_t Fingerprint = 0;
  bool LineTable = false;  // the unit's module carries a line table (LINES$$NAME)
  std::vector<UnitUse> Uses;
};

// One unit of the run, from the moment its heading was read or its unit file
// was chosen.
struct UnitRecord {
  std::string Name;        // upper case
  std::string ObjectBase;  // directory and name of its object file, without ".OBJ"
  bool Compiled = false;   // compiled from source in this run (the batch file assembles it)
  bool InterfaceDone = false;  // its interface is complete (compiled past it, or loaded)
  UnitFileInfo Info;
};

struct UnitFileState {
  // The instruction lists of INLINE routines loaded from unit files; they live
  // for the rest of the run.
  std::vector<InstructionList> InlineCode;
  // The units of the run by name, and the order in which they were completed:
  // every unit comes after the units it uses (except around a cycle through
  // implementation parts). Units are initialised and linked in this order.
  std::map<std::string, UnitRecord> Records;
  std::vector<std::string> Order;
};
