// State of the low-level optimizer, owned by the compiler context.
#pragma once
#include <cstdint>
#include <string>
#include <unordered_set>

struct LowOptState {
  // True when the target processor has conditional moves; set by the
  // optimizer driver for every list and read by the branch remover.
  bool CmovAllowed = false;
  // Number of the next "B" label of the branch remover. Never reset, so the
  // labels it creates are unique across the whole compilation.
  int32_t BranchLabelCounter = 1;
  // Number of the next "RP" label (stubs of the register promotion), never
  // reset either.
  int32_t PromoteLabelCounter = 1;
  // Number of the next "SS" label (ways out of loops in SSE2 code), never
  // reset either.
  int32_t SseLabelCounter = 1;
  // Routines (by their labels) that return no real on the FPU stack: the
  // code generator notes every one it calls directly, so that the FPU
  // cache knows the stack depth behind such a call.
  std::unordered_set<std::string> WithoutRealResult;
  // The registers that hold arguments when the list being optimized is
  // entered, in the bits of Instruction::CallArgs (register parameters, a
  // method's object in esi); 0 when not known (any register may). Set by
  // the code generator for each list.
  uint8_t EntryArgs = 0;
};
