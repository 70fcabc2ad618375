#include <gtest/gtest.h>

#include <string>

#include "context/compiler.h"
#include "lowopt/lowopt.h"
#include "lowopt/pass_cases.h"
#include "lowopt/test_text.h"

using lowopt_test::Dump;
using lowopt_test::Parse;

namespace {

using Case = lowopt_test::PassCase;

void RunCases(const std::vector<Case>& cases) { lowopt_test::RunPassCases(PromoteRegisters, cases); }

// The loop of "for K := 1 to 10 do S := S + K" in the code generator's shape.
#define FOR_HEAD "mov dword [_K], 1 | dec dword [_K] | L1: | inc dword [_K] | "
#define FOR_TAIL "cmp dword [_K], 10 | jl L1 | "

TEST(PromoteRegisters, GlobalsOfALoop) {
  RunCases({
      // The busiest cell gets the first free register; loads in front of the
      // head, write-backs behind the last jump.
      {FOR_HEAD "mov eax, dword [_S] | add eax, dword [_K] | mov dword [_S], eax | " FOR_TAIL "ret",
       "mov dword [_K], 1 | dec dword [_K] | mov ebx, dword [_K] | mov esi, dword [_S] | L1: | inc ebx | "
       "mov eax, esi | add eax, ebx | mov esi, eax | cmp ebx, 10 | jl L1 | mov dword [_K], ebx | "
       "mov dword [_S], esi | ret"},
      // A cell that is only read is not written back; frame slots count too.
      // A read-modify-write access counts twice (a load and a store).
      {"L1: | mov eax, dword [ebp - 8] | add dword [_S], eax | dec dword [ebp - 4] | jnz L1 | ret",
       "mov ebx, dword [_S] | mov esi, dword [ebp - 4] | mov edi, dword [ebp - 8] | L1: | mov eax, edi | "
       "add ebx, eax | dec esi | jnz L1 | mov dword [_S], ebx | mov dword [ebp - 4], esi | ret"},
      // Inner loop first; the outer one takes over the inner's loads and
      // stores as accesses of its own.
      {"L1: | L2: | inc dword [_K] | cmp dword [_K], 5 | jl L2 | inc dword [_J] | cmp dword [_J], 5 | jl L1 | ret",
       "mov esi, dword [_J] | mov edi, dword [_K] | L1: | mov ebx, edi | L2: | inc ebx | cmp ebx, 5 | jl L2 | "
       "mov edi, ebx | inc esi | cmp esi, 5 | jl L1 | mov dword [_J], esi | mov dword [_K], edi | ret"},
  });
}

TEST(PromoteRegisters, WaysInAndOut) {
  RunCases({
      // Break to the label behind the loop: stores right there, the jump to
      // them; Exit to a label elsewhere and a check stub: stubs behind the code.
      {FOR_HEAD "cmp dword [_K], 7 | je L2 | jo L8 | cmp eax, 3 | je L9 | " FOR_TAIL "L2: | ret | L9: | ret | "
       "L8: | call overflowerror",
       "mov dword [_K], 1 | dec dword [_K] | mov ebx, dword [_K] | L1: | inc ebx | cmp ebx, 7 | je RP1 | "
       "jo RP2 | cmp eax, 3 | je RP3 | cmp ebx, 10 | jl L1 | RP1: | mov dword [_K], ebx | L2: | ret | L9: | "
       "ret | L8: | call overflowerror | RP2: | mov dword [_K], ebx | jmp L8 | RP3: | mov dword [_K], ebx | "
       "jmp L9"},
      // The jump to the condition of a WHILE loop takes the loads in front
      // of it; a jump into the loop from elsewhere loads through a stub.
      {"jmp L3 | L1: | inc dword [_K] | L3: | cmp dword [_K], 10 | jl L1 | ret",
       "mov ebx, dword [_K] | jmp L3 | L1: | inc ebx | L3: | cmp ebx, 10 | jl L1 | mov dword [_K], ebx | ret"},
      {"jz L3 | mov eax, 1 | L1: | inc dword [_K] | L3: | cmp dword [_K], 10 | jl L1 | ret",
       "jz RP1 | mov eax, 1 | mov ebx, dword [_K] | L1: | inc ebx | L3: | cmp ebx, 10 | jl L1 | "
       "mov dword [_K], ebx | ret | RP1: | mov ebx, dword [_K] | jmp L3"},
  });
}

TEST(PromoteRegisters, OtherAccessesSeeMemory) {
  RunCases({
      // A store through a pointer: written back in front, loaded again behind.
      {FOR_HEAD "mov eax, dword [_K] | add eax, dword [_K] | mov dword [edi], eax | " FOR_TAIL "ret",
       "mov dword [_K], 1 | dec dword [_K] | mov ebx, dword [_K] | L1: | inc ebx | mov eax, ebx | add eax, ebx | "
       "mov dword [_K], ebx | mov dword [edi], eax | mov ebx, dword [_K] | cmp ebx, 10 | jl L1 | "
       "mov dword [_K], ebx | ret"},
      // A read through a pointer only needs memory up to date; a string
      // instruction counts as both, in front of its prefix.
      {"L1: | inc dword [_K] | add eax, dword [_K] | add ecx, dword [_K] | mov edx, dword [_K] | "
       "mov eax, dword [esi] | add eax, dword [_K] | add ecx, dword [_K] | rep | movsb | jnz L1 | ret",
       "mov ebx, dword [_K] | L1: | inc ebx | add eax, ebx | add ecx, ebx | mov edx, ebx | mov dword [_K], ebx | "
       "mov eax, dword [esi] | add eax, ebx | add ecx, ebx | mov dword [_K], ebx | rep | movsb | "
       "mov ebx, dword [_K] | jnz L1 | mov dword [_K], ebx | ret"},
      // FPU accesses stay in memory: memory is current for fild (the loop's
      // globals are written through anyway), the register loaded after fistp.
      {FOR_HEAD "fild dword [_K] | fistp dword [_N] | add dword [_N], 2 | mov eax, dword [_N] | "
       "add eax, dword [_N] | " FOR_TAIL "ret",
       "mov dword [_K], 1 | dec dword [_K] | mov ebx, dword [_K] | mov esi, dword [_N] | L1: | inc ebx | "
       "mov dword [_K], ebx | fild dword [_K] | fistp dword [_N] | mov esi, dword [_N] | add esi, 2 | "
       "mov dword [_N], esi | mov eax, esi | add eax, esi | cmp ebx, 10 | jl L1 | mov dword [_K], ebx | "
       "mov dword [_N], esi | ret"},
      // Any FPU instruction may fault and run the exit procedures: a global
      // goes to memory wherever it changes, a frame slot stays in its register.
      {"L1: | inc dword [_K] | add dword [ebp - 8], 3 | fld qword [_X] | fmul st(0), st(0) | fstp qword [_X] | "
       "mov eax, dword [_K] | add eax, dword [ebp - 8] | cmp eax, 100 | jl L1 | ret",
       "mov ebx, dword [ebp - 8] | mov esi, dword [_K] | L1: | inc esi | mov dword [_K], esi | add ebx, 3 | "
       "fld qword [_X] | fmul st(0), st(0) | fstp qword [_X] | mov eax, esi | add eax, ebx | cmp eax, 100 | "
       "jl L1 | mov dword [ebp - 8], ebx | mov dword [_K], esi | ret"},
  });
}

TEST(PromoteRegisters, LeavesAlone) {
  const char* code[] = {
      // The address of the cell, another width, an indexed access of the
      // same variable, the name in a text operand.
      FOR_HEAD "lea eax, [_K] | " FOR_TAIL "ret",
      FOR_HEAD "mov byte [_K + 1], 0 | " FOR_TAIL "ret",
      FOR_HEAD "mov eax, dword [_K + eax * 4] | " FOR_TAIL "ret",
      FOR_HEAD "mov eax, _K | " FOR_TAIL "ret",
      FOR_HEAD "bt dword [_K], eax | " FOR_TAIL "ret",
      // Calls, asm code and returns end every promotion of the loop.
      FOR_HEAD "call _P | " FOR_TAIL "ret",
      FOR_HEAD "!mov eax, 1 | " FOR_TAIL "ret",
      FOR_HEAD "jz L5 | ret | L5: | " FOR_TAIL "ret",
      // An indexed frame access: no frame slot stays.
      "L1: | inc dword [ebp - 4] | mov eax, dword [ebp + eax * 4 - 40] | jnz L1 | ret",
      "L1: | inc dword [ebp - 4] | fld qword [ebp - 8] | jnz L1 | ret",
      // A cell written once with many ways out does not pay.
      "L1: | mov dword [_K], eax | jz L7 | jo L8 | jc L9 | jnz L1 | L7: | ret | L8: | ret | L9: | ret",
  };
  for (const char* k : code) RunCases({{k, nullptr}});
}

TEST(PromoteRegisters, OnlyRegistersNobodyNeeds) {
  RunCases({
      // ebx, esi and edi carry values through the loop: the cell stays.
      {"L1: | inc dword [_K] | jnz L1 | mov dword [_X], ebx | mov dword [_Y], esi | mov dword [_Z], edi | "
       "mov dword [_W], eax | mov dword [_W], ecx | mov dword [_W], edx | ret",
       nullptr},
      // add eax, 1 reads eax (for the flags that jz tests): eax stays too.
      {"L1: | inc dword [_K] | jnz L1 | add eax, 1 | jz L9 | mov dword [_X], ebx | mov dword [_Y], esi | "
       "mov dword [_Z], edi | mov dword [_W], ecx | mov dword [_W], edx | ret | L9: | ret",
       nullptr},
      // A call may take eax, ecx and edx (register parameters): edx stays
      // alone, ebx is used.
      {"mov eax, 1 | mov ecx, 2 | mov esi, 3 | mov edi, 4 | L1: | inc dword [_K] | jnz L1 | call _P | "
       "mov dword [_X], esi | mov dword [_Y], edi | ret",
       "mov eax, 1 | mov ecx, 2 | mov esi, 3 | mov edi, 4 | mov ebx, dword [_K] | L1: | inc ebx | jnz L1 | "
       "mov dword [_K], ebx | call _P | mov dword [_X], esi | mov dword [_Y], edi | ret"},
      // With asm code in the list a call may take any register.
      {"!mov ebx, 1 | L1: | inc dword [_K] | jnz L1 | call _P | mov dword [_X], esi | mov dword [_Y], edi | ret",
       nullptr},
  });
}

// The list of a routine that takes nothing in registers: a register that no
// code on the way to a call set holds nothing the call could take.
void RunEntryKnownCases(const std::vector<Case>& cases) {
  lowopt_test::RunPassCases(
      [](Compiler& c, InstructionList& list) {
        c.LowOpt.EntryArgs = CallKnown;
        PromoteRegisters(c, list);
      },
      cases);
}

TEST(PromoteRegisters, RegistersNobodySet) {
  // eax, ecx and edx hold nothing at the call: the cell takes ecx. With the
  // registers at the entry unknown, eax, ecx and edx stay alone.
  const char* code = "mov ebx, 1 | mov esi, 3 | mov edi, 4 | L1: | inc dword [_K] | jnz L1 | call _P | "
                     "mov dword [_X], ebx | mov dword [_X], esi | mov dword [_Y], edi | ret";
  RunCases({{code, nullptr}});
  RunEntryKnownCases({
      {code,
       "mov ebx, 1 | mov esi, 3 | mov edi, 4 | mov ecx, dword [_K] | L1: | inc ecx | jnz L1 | "
       "mov dword [_K], ecx | call _P | mov dword [_X], ebx | mov dword [_X], esi | mov dword [_Y], edi | ret"},
      // Set on the way (by code or by a run-time routine), ecx stays.
      {"mov ebx, 1 | mov esi, 3 | mov edi, 4 | mov ecx, 5 | L1: | inc dword [_K] | jnz L1 | call _P | "
       "mov dword [_X], ebx | mov dword [_X], esi | mov dword [_Y], edi | ret",
       nullptr},
      // A marked call leaves only its result behind; it takes what it is
      // marked with, and what code set of eax, ecx and edx.
      {"mov ebx, 1 | mov esi, 3 | mov edi, 4 | L1: | inc dword [_K] | jnz L1 | call _P takes() | "
       "mov dword [_X], ebx | mov dword [_X], esi | mov dword [_Y], edi | ret",
       "mov ebx, 1 | mov esi, 3 | mov edi, 4 | mov ecx, dword [_K] | L1: | inc ecx | jnz L1 | "
       "mov dword [_K], ecx | call _P takes() | mov dword [_X], ebx | mov dword [_X], esi | mov dword [_Y], edi | "
       "ret"},
      {"mov eax, 1 | mov ecx, 2 | mov edx, 2 | mov ebx, 3 | mov edi, 4 | L1: | inc dword [_K] | jnz L1 | "
       "call _P takes(eax ecx edx esi) | mov dword [_X], ebx | mov dword [_Y], edi | ret",
       nullptr},
      {"mov eax, 1 | mov ebx, 1 | mov esi, 3 | mov edi, 4 | L1: | inc dword [_K] | jnz L1 | call _P takes(eax) | "
       "mov dword [_X], ebx | mov dword [_X], esi | mov dword [_Y], edi | ret",
       "mov eax, 1 | mov ebx, 1 | mov esi, 3 | mov edi, 4 | mov ecx, dword [_K] | L1: | inc ecx | jnz L1 | "
       "mov dword [_K], ecx | call _P takes(eax) | mov dword [_X], ebx | mov dword [_X], esi | "
       "mov dword [_Y], edi | ret"},
      // The register of a call through the VMT counts whatever the mark.
      {"mov ebx, 1 | mov esi, 3 | L1: | inc dword [_K] | jnz L1 | call dword [edi + 12] takes(esi) | "
       "mov dword [_X], ebx | mov dword [_X], eax | mov dword [_X], ecx | mov dword [_X], edx | ret",
       nullptr},
  });
}

}  // namespace
