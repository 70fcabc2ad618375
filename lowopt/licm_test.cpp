#include <gtest/gtest.h>

#include "context/compiler.h"
#include "lowopt/lowopt.h"
#include "lowopt/pass_cases.h"
#include "lowopt/test_text.h"

using lowopt_test::Dump;
using lowopt_test::Parse;

namespace {

using Case = lowopt_test::PassCase;

void RunCases(const std::vector<Case>& cases) { lowopt_test::RunPassCases(HoistInvariants, cases); }

// The inner loop of a matrix product, for K := 1 to 10 do ... A[I, K] ...,
// with rows of 160 bytes: A[I, K] is at _A + 160 * I + 8 * K - 168.
#define HEAD "mov dword [_K], 1 | dec dword [_K] | L1: | inc dword [_K] | "
#define ROW "mov eax, dword [_I] | shl eax, 5 | lea eax, [eax + eax * 4] | mov edx, dword [_K] | "
#define LOAD "fld qword [_A + eax + edx * 8 - 168] | fstp qword [_S] | "
// The code after the loop sets the result registers before the return.
#define END "xor eax, eax | xor edx, edx | ret"
#define TAIL "cmp dword [_K], 10 | jl L1 | " END

TEST(HoistInvariants, Rewrites) {
  RunCases({
      // The row is invariant, the column steps by 8 with K.
      {HEAD ROW LOAD TAIL,
       "mov dword [_K], 1 | dec dword [_K] | mov edi, dword [_I] | shl edi, 5 | lea edi, [edi + edi * 4] | "
       "mov ebx, dword [_K] | lea edi, [edi + ebx * 8] | L1: | inc dword [_K] | lea edi, [edi + 8] | "
       "fld qword [_A + edi - 168] | fstp qword [_S] | " TAIL},
      // downto: the register steps down.
      {"mov dword [_K], 10 | inc dword [_K] | L1: | dec dword [_K] | " ROW LOAD
       "cmp dword [_K], 1 | jg L1 | " END,
       "mov dword [_K], 10 | inc dword [_K] | mov edi, dword [_I] | shl edi, 5 | lea edi, [edi + edi * 4] | "
       "mov ebx, dword [_K] | lea edi, [edi + ebx * 8] | L1: | dec dword [_K] | lea edi, [edi - 8] | "
       "fld qword [_A + edi - 168] | fstp qword [_S] | cmp dword [_K], 1 | jg L1 | " END},
      // A frame variable as induction variable, a record array (24 bytes) in the frame.
      {"mov dword [ebp - 4], 1 | L1: | mov eax, dword [ebp - 4] | shl eax, 3 | lea eax, [eax + eax * 2] | "
       "mov eax, dword [ebp + eax - 200] | cmp eax, dword [ebp - 8] | jge L2 | inc dword [ebp - 4] | "
       "jmp L1 | L2: | " END,
       "mov dword [ebp - 4], 1 | mov edi, dword [ebp - 4] | shl edi, 3 | lea edi, [edi + edi * 2] | L1: | "
       "mov eax, dword [ebp + edi - 200] | cmp eax, dword [ebp - 8] | jge L2 | inc dword [ebp - 4] | "
       "lea edi, [edi + 24] | jmp L1 | L2: | " END},
      // K stepped on one path only: the register steps beside it.
      {"mov dword [_K], 1 | L1: | " ROW LOAD "cmp dword [_S], 0 | jz L2 | inc dword [_K] | L2: | " TAIL,
       "mov dword [_K], 1 | mov edi, dword [_I] | shl edi, 5 | lea edi, [edi + edi * 4] | "
       "mov ebx, dword [_K] | lea edi, [edi + ebx * 8] | L1: | fld qword [_A + edi - 168] | "
       "fstp qword [_S] | cmp dword [_S], 0 | jz L2 | inc dword [_K] | lea edi, [edi + 8] | L2: | " TAIL},
      // A loop entered by a jump to its test at the bottom; K := K + 2 through a register.
      {"mov dword [_K], 1 | jmp L2 | L1: | " ROW LOAD "mov ecx, dword [_K] | add ecx, 2 | mov dword [_K], ecx | "
       "L2: | cmp dword [_K], 9 | jle L1 | " END,
       "mov dword [_K], 1 | mov edi, dword [_I] | shl edi, 5 | lea edi, [edi + edi * 4] | mov ebx, dword [_K] | "
       "lea edi, [edi + ebx * 8] | jmp L2 | L1: | fld qword [_A + edi - 168] | fstp qword [_S] | "
       "mov ecx, dword [_K] | add ecx, 2 | mov dword [_K], ecx | lea edi, [edi + 16] | "
       "L2: | cmp dword [_K], 9 | jle L1 | " END},
      // J is stepped twice (no induction variable): only the row moves out.
      {"mov dword [_J], 0 | L1: | inc dword [_J] | mov eax, dword [_I] | shl eax, 5 | lea eax, [eax + eax * 4] | "
       "mov edx, dword [_J] | mov dword [_B + eax + edx * 4], 0 | inc dword [_J] | "
       "cmp dword [_J], 10 | jl L1 | " END,
       "mov dword [_J], 0 | mov edi, dword [_I] | shl edi, 5 | lea edi, [edi + edi * 4] | L1: | "
       "inc dword [_J] | mov edx, dword [_J] | mov dword [_B + edi + edx * 4], 0 | inc dword [_J] | "
       "cmp dword [_J], 10 | jl L1 | " END},
      // edi is read behind the loop (by the call through it), ecx may be an argument
      // of the call: ebx holds the address, edx is the scratch register.
      {HEAD ROW LOAD "cmp dword [_K], 10 | jl L1 | xor eax, eax | xor edx, edx | call dword [edi + 8] | ret",
       "mov dword [_K], 1 | dec dword [_K] | mov ebx, dword [_I] | shl ebx, 5 | lea ebx, [ebx + ebx * 4] | "
       "mov edx, dword [_K] | lea ebx, [ebx + edx * 8] | L1: | inc dword [_K] | lea ebx, [ebx + 8] | "
       "fld qword [_A + ebx - 168] | fstp qword [_S] | cmp dword [_K], 10 | jl L1 | xor eax, eax | "
       "xor edx, edx | call dword [edi + 8] | ret"},
      // A constant address needs no register.
      {"mov dword [_K], 5 | L1: | mov eax, 3 | mov dword [_A + eax * 4], 0 | dec dword [_K] | jnz L1 | " END,
       "mov dword [_K], 5 | L1: | mov dword [_A + 12], 0 | dec dword [_K] | jnz L1 | " END},
  });
}

TEST(HoistInvariants, LeavesAlone) {
  RunCases({
      // I changes inside the loop: directly, through a pointer, a call, an asm block,
      // a string instruction, an indexed store that may reach it.
      {HEAD ROW LOAD "mov dword [_I], ecx | " TAIL, nullptr},
      {HEAD ROW LOAD "mov ecx, dword [_P] | mov dword [ecx], 0 | " TAIL, nullptr},
      {HEAD ROW LOAD "call _F | " TAIL, nullptr},
      {HEAD ROW LOAD "!mov dword [_I], 0 | " TAIL, nullptr},
      {HEAD ROW LOAD "rep stosb | " TAIL, nullptr},
      // (The pointer P itself is invariant.)
      {HEAD ROW LOAD "mov ecx, dword [_P] | mov ecx, dword [ecx] | mov dword [_I + ecx * 4], 0 | " TAIL,
       "mov dword [_K], 1 | dec dword [_K] | mov edi, dword [_P] | L1: | inc dword [_K] | " ROW LOAD
       "mov ecx, dword [edi] | mov dword [_I + ecx * 4], 0 | " TAIL},
      {HEAD ROW LOAD "mov byte [_I + 1], 0 | " TAIL, nullptr},
      // A jump into the loop from outside.
      {"jmp L2 | " HEAD ROW LOAD "L2: | " TAIL, nullptr},
      // The flags of a compare before the head are read inside the loop.
      {"mov dword [_K], 0 | cmp ecx, 0 | L1: | setz bl | inc dword [_K] | " ROW LOAD TAIL, nullptr},
  });
}

}  // namespace
