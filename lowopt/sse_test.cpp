// UseSse: Double loops in scalar SSE2 code.
#include <gtest/gtest.h>

#include "context/compiler.h"
#include "lowopt/lowopt.h"
#include "lowopt/pass_cases.h"
#include "lowopt/test_text.h"

using lowopt_test::PassCase;
using lowopt_test::RunPassCases;

namespace {

// Feeds short instruction lists, written as text, to the SSE2 conversion and checks what comes
// out. The first test hands the pass itself and a table of before and after texts to the shared
// case runner; nullptr in place of the second text marks a list that is left alone. The second
// test goes through the optimizer driver with a new compiler for each setting and only looks for
// SSE registers in the printed list, so it checks when the conversion happens, not its exact
// output. Both rely on 9 being the processor number that allows it.
constexpr uint8_t kP4 = 9;

// In the expected texts a value's xmm number is its position counted from the bottom of the FPU
// stack. Before a loop the stack is emptied from the top: with two values, the first fstp feeds
// xmm1 and the second xmm0. Behind the loop they are pushed back from xmm0 upward, which restores
// the order that the following x87 code relies on. With seven values present, fld st(6) therefore
// copies xmm0, and the copy lands in xmm7.
TEST(UseSse, TurnsDoubleLoopsIntoScalarSse2) {
  // For fld1, 64 one bits shifted left by 54 leave ten ones, and the shift right by 2 moves them
  // to bits 52 to 61, which is the double 1.0. The masks of fchs and fabs are all ones shifted
  // left by 63 (the sign alone) and right by 1 (all but the sign). With all registers in use, sub
  // esp, 8 turns the operand [esp + 4] into [esp + 12]. Jumps out of a loop go to SS stubs that
  // refill the FPU stack first; the normal way out jumps over them.
  RunPassCases(UseSse, {
      // An accumulator cached below the loop, an indexed load, the arithmetic forms.
      {"fldz | L1: | fld qword [_A + eax * 8] | fmul st(0), st(0) | faddp st(1), st(0) | fst qword [_S] | "
       "inc eax | cmp eax, 10 | jl L1 | fstp qword [_T] | ret",
       "fldz | sub esp, 8 | fstp qword [esp] | movq xmm0, qword [esp] | add esp, 8 | L1: | "
       "movq xmm1, qword [_A + eax * 8] | mulsd xmm1, xmm1 | addsd xmm0, xmm1 | movq qword [_S], xmm0 | "
       "inc eax | cmp eax, 10 | jl L1 | sub esp, 8 | movq qword [esp], xmm0 | fld qword [esp] | "
       "add esp, 8 | fstp qword [_T] | ret"},
      // Reversed forms (through xmm7), fxch, fchs, fabs, fsqrt, fld1, fild.
      {"fld qword [_X] | L1: | fld1 | fsubr st(0), st(1) | fdivr qword [_C] | fxch st(1) | fchs | fabs | "
       "fsqrt | fild dword [_I] | fsubrp st(1), st(0) | fstp st(1) | dec ecx | jnz L1 | fstp qword [_X] | "
       "ret",
       "fld qword [_X] | sub esp, 8 | fstp qword [esp] | movq xmm0, qword [esp] | "
       "add esp, 8 | L1: | pcmpeqd xmm1, xmm1 | psllq xmm1, 54 | psrlq xmm1, 2 | "
       "movapd xmm7, xmm0 | subsd xmm7, xmm1 | movapd xmm1, xmm7 | movq xmm7, qword [_C] | "
       "divsd xmm7, xmm1 | movapd xmm1, xmm7 | movapd xmm7, xmm1 | movapd xmm1, xmm0 | movapd xmm0, xmm7 | "
       "pcmpeqd xmm7, xmm7 | psllq xmm7, 63 | xorpd xmm1, xmm7 | pcmpeqd xmm7, xmm7 | psrlq xmm7, 1 | "
       "andpd xmm1, xmm7 | sqrtsd xmm1, xmm1 | cvtsi2sd xmm2, dword [_I] | movapd xmm7, xmm2 | "
       "subsd xmm7, xmm1 | movapd xmm1, xmm7 | movapd xmm0, xmm1 | dec ecx | jnz L1 | sub esp, 8 | "
       "movq qword [esp], xmm0 | fld qword [esp] | add esp, 8 | fstp qword [_X] | ret"},
      // Compares: memory with fstsw / sahf, fcompp, fcomip; a jump into the loop, a break and an exit through stubs.
      {"fld qword [_X] | jmp L5 | L1: | fld st(0) | fcomp qword [_L] | fstsw ax | sahf | ja L9 | "
       "fld qword [_Y] | fld st(1) | fcompp | fstsw ax | sahf | je L20 | fld qword [_Z] | "
       "fcomip st(0), st(1) | jb L1 | L5: | fadd qword [_D] | dec ecx | jnz L1 | L9: | fstp qword [_X] | "
       "ret | L20: | fstp qword [_W] | ret",
       "fld qword [_X] | sub esp, 8 | fstp qword [esp] | movq xmm0, qword [esp] | "
       "add esp, 8 | jmp L5 | L1: | comisd xmm0, qword [_L] | ja SS1 | "
       "movq xmm1, qword [_Y] | movapd xmm2, xmm0 | comisd xmm2, xmm1 | je SS2 | movq xmm1, qword [_Z] | "
       "comisd xmm1, xmm0 | jb L1 | L5: | addsd xmm0, qword [_D] | dec ecx | jnz L1 | sub esp, 8 | "
       "movq qword [esp], xmm0 | fld qword [esp] | add esp, 8 | jmp SS3 | SS1: | "
       "sub esp, 8 | movq qword [esp], xmm0 | fld qword [esp] | add esp, 8 | jmp L9 | "
       "SS2: | sub esp, 8 | movq qword [esp], xmm0 | fld qword [esp] | add esp, 8 | "
       "jmp L20 | SS3: | L9: | fstp qword [_X] | ret | L20: | fstp qword [_W] | ret"},
      // fxch st(i); fstp st0 is one copy; a copy compared and popped at once is
      // not made.
      {"fldz | fldz | L1: | fld st(1) | fadd qword [_A] | fxch st(2) | fstp st(0) | fld st(1) | fcomp st(1) | "
       "fstsw ax | sahf | jb L1 | fld st(0) | fcomip st(0), st(2) | ja L1 | ret",
       "fldz | fldz | sub esp, 8 | fstp qword [esp] | movq xmm1, qword [esp] | fstp qword [esp] | "
       "movq xmm0, qword [esp] | add esp, 8 | L1: | movapd xmm2, xmm0 | addsd xmm2, qword [_A] | "
       "movapd xmm0, xmm2 | comisd xmm0, xmm1 | jb L1 | comisd xmm1, xmm0 | ja L1 | sub esp, 8 | "
       "movq qword [esp], xmm0 | fld qword [esp] | movq qword [esp], xmm1 | fld qword [esp] | "
       "add esp, 8 | ret"},
      // Left alone: a Single, an Extended value found on the stack, fistp, the status word read otherwise, fsin.
      {"L1: | fld dword [_S] | fstp qword [_X] | dec ecx | jnz L1 | ret",
       nullptr},
      {"fld tbyte [_E] | L1: | fld st(0) | fstp qword [_X] | dec ecx | jnz L1 | fstp st(0) | ret",
       nullptr},
      {"L1: | fld qword [_A] | fistp dword [_I] | dec ecx | jnz L1 | ret",
       nullptr},
      {"L1: | fld qword [_A] | fcomp qword [_B] | fstsw ax | test ah, 65 | jz L1 | ret",
       nullptr},
      {"L1: | fld qword [_A] | fsin | fstp qword [_A] | dec ecx | jnz L1 | ret",
       nullptr},
      // Eight positions: no room for the scratch register of fchs; room without it.
      {"fldz | fldz | fldz | fldz | fldz | fldz | fldz | L1: | fld st(6) | fchs | fstp st(7) | dec ecx | "
       "jnz L1 | ret",
       nullptr},
      {"fldz | fldz | fldz | fldz | fldz | fldz | fldz | L1: | fld st(6) | fadd st(0), st(1) | fstp st(7) | "
       "dec ecx | jnz L1 | ret",
       "fldz | fldz | fldz | fldz | fldz | fldz | fldz | sub esp, 8 | fstp qword [esp] | "
       "movq xmm6, qword [esp] | fstp qword [esp] | movq xmm5, qword [esp] | fstp qword [esp] | "
       "movq xmm4, qword [esp] | fstp qword [esp] | movq xmm3, qword [esp] | fstp qword [esp] | "
       "movq xmm2, qword [esp] | fstp qword [esp] | movq xmm1, qword [esp] | fstp qword [esp] | "
       "movq xmm0, qword [esp] | add esp, 8 | L1: | movapd xmm7, xmm0 | addsd xmm7, xmm6 | "
       "movapd xmm0, xmm7 | dec ecx | jnz L1 | sub esp, 8 | movq qword [esp], xmm0 | "
       "fld qword [esp] | movq qword [esp], xmm1 | fld qword [esp] | movq qword [esp], xmm2 | "
       "fld qword [esp] | movq qword [esp], xmm3 | fld qword [esp] | movq qword [esp], xmm4 | "
       "fld qword [esp] | movq qword [esp], xmm5 | fld qword [esp] | movq qword [esp], xmm6 | "
       "fld qword [esp] | add esp, 8 | ret"},
      // All eight registers in use: a reversed form goes through the stack
      // (an esp operand moves with it), fxch swaps by three xors.
      {"fldz | fldz | fldz | fldz | fldz | fldz | fldz | L1: | fld st(6) | fdivr st(0), st(1) | fsubr qword [esp + 4] | "
       "fxch st(1) | fstp st(7) | dec ecx | jnz L1 | ret",
       "fldz | fldz | fldz | fldz | fldz | fldz | fldz | sub esp, 8 | fstp qword [esp] | "
       "movq xmm6, qword [esp] | fstp qword [esp] | movq xmm5, qword [esp] | fstp qword [esp] | "
       "movq xmm4, qword [esp] | fstp qword [esp] | movq xmm3, qword [esp] | fstp qword [esp] | "
       "movq xmm2, qword [esp] | fstp qword [esp] | movq xmm1, qword [esp] | fstp qword [esp] | "
       "movq xmm0, qword [esp] | add esp, 8 | L1: | movapd xmm7, xmm0 | sub esp, 8 | "
       "movq qword [esp], xmm7 | movapd xmm7, xmm6 | divsd xmm7, qword [esp] | add esp, 8 | "
       "sub esp, 8 | movq qword [esp], xmm7 | movq xmm7, qword [esp + 12] | "
       "subsd xmm7, qword [esp] | add esp, 8 | xorpd xmm7, xmm6 | xorpd xmm6, xmm7 | "
       "xorpd xmm7, xmm6 | movapd xmm0, xmm7 | dec ecx | jnz L1 | sub esp, 8 | "
       "movq qword [esp], xmm0 | fld qword [esp] | movq qword [esp], xmm1 | fld qword [esp] | "
       "movq qword [esp], xmm2 | fld qword [esp] | movq qword [esp], xmm3 | fld qword [esp] | "
       "movq qword [esp], xmm4 | fld qword [esp] | movq qword [esp], xmm5 | fld qword [esp] | "
       "movq qword [esp], xmm6 | fld qword [esp] | add esp, 8 | ret"},
  }, kP4);
}

// Only on processors with SSE2, only from -O2.
TEST(UseSse, OnlyForP4FromLevelTwo) {
  // The sum stays on the FPU stack across the loop and is converted under the right settings, so a
  // result without SSE code comes from the settings. No name in the text may contain "xmm",
  // because the check searches for it.
  const char* loop = "fldz | L1: | fadd qword [_A] | fst qword [_S] | dec ecx | jnz L1 | fstp st(0) | ret";
  // Processor 9 at level 1 and processor 5 at level 2 each miss just one of the two conditions, so
  // each condition is tested by itself.
  for (int proc : {2, 5, 9})
    for (int level : {1, 2}) {
      // A new compiler in each round keeps switches and label counters from carrying over to the
      // next combination.
      Compiler c;
      c.Switches.TargetProcessor = static_cast<uint8_t>(proc);
      c.Switches.OptimizeLevel = static_cast<int16_t>(level);
      // Parsed again in each round because the optimizer changes the list in place.
      InstructionList list = lowopt_test::Parse(loop);
      OptimizeInstructionList(c, list);
      // Compares two booleans, so it fails when SSE code is missing as well as when it appears
      // under the wrong setting. The streamed numbers tell which combination failed.
      EXPECT_EQ(lowopt_test::Dump(list).find("xmm") != std::string::npos, proc == 9 && level == 2) << proc << " " << level;
    }
}

}  // namespace
