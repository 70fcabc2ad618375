// The FPU stack model and the peephole rules that rely on it.
#include <gtest/gtest.h>

#include <functional>

#include "context/compiler.h"
#include "lowopt/fpu.h"
#include "lowopt/lowopt.h"
#include "lowopt/pass_cases.h"
#include "lowopt/test_text.h"
#include "symbols/symbols.h"

using lowopt_test::Dump;
using lowopt_test::Parse;

namespace {

// The last record of the list is the probe: does st(reg) hold a Double just
// before it?
struct DoubleCase {
  const char* Input;
  int Reg;
  bool Expected;
};

TEST(FpuRegisterIsDouble, FollowsTheValueBack) {
  const DoubleCase cases[] = {
      {"fld qword [_A] | fstp qword [_X]", 0, true},
      {"fld dword [_S] | fstp qword [_X]", 0, true},
      {"fild dword [_I] | fstp qword [_X]", 0, true},
      {"fild word [_I] | fstp qword [_X]", 0, true},
      {"fld1 | fstp qword [_X]", 0, true},
      // 64 bits of mantissa: an Extended, a 64-bit integer, pi.
      {"fld tbyte [_E] | fstp qword [_X]", 0, false},
      {"fild qword [_I] | fstp qword [_X]", 0, false},
      {"fldpi | fstp qword [_X]", 0, false},
      // Arithmetic rounds to 53 bits, whatever its operands.
      {"fld tbyte [_E] | fadd qword [_A] | fstp qword [_X]", 0, true},
      {"fld tbyte [_E] | fld tbyte [_F] | fmulp st(1), st(0) | fstp qword [_X]", 0, true},
      {"fld tbyte [_E] | fsqrt | fstp qword [_X]", 0, true},
      {"fld tbyte [_E] | fsin | fstp qword [_X]", 0, false},
      // Copies, sign changes and exchanges keep what the value was.
      {"fld tbyte [_E] | fchs | fstp qword [_X]", 0, false},
      {"fld qword [_A] | fabs | fstp qword [_X]", 0, true},
      {"fld qword [_A] | fld tbyte [_E] | fxch st(1) | fstp qword [_X]", 0, true},
      {"fld qword [_A] | fld tbyte [_E] | fxch st(1) | fstp qword [_X]", 1, false},
      {"fld qword [_A] | fld tbyte [_E] | fld st(1) | fstp qword [_X]", 0, true},
      {"fld tbyte [_E] | fld qword [_A] | fld st(1) | fstp qword [_X]", 0, false},
      {"fld tbyte [_E] | fld qword [_A] | fst st(1) | fstp qword [_X]", 1, true},
      {"fld tbyte [_E] | fld qword [_A] | fstp st(1) | fstp qword [_X]", 0, true},
      // Pops renumber what lies below.
      {"fld qword [_A] | fld tbyte [_E] | fstp tbyte [_F] | fstp qword [_X]", 0, true},
      {"fld tbyte [_E] | fld qword [_A] | fld qword [_B] | fcompp | fstp qword [_X]", 0, false},
      {"fld qword [_A] | fld tbyte [_E] | fld tbyte [_F] | faddp st(2), st(0) | fstp qword [_X]", 1, true},
      // Integer code and a conditional jump's fall-through pass.
      {"fld tbyte [_E] | mov eax, 1 | jz L1 | =; line: 3 | fstp qword [_X]", 0, false},
      {"fld qword [_A] | mov eax, 1 | jz L1 | =; line: 3 | fstp qword [_X]", 0, true},
      // What came before a label, a call or an opaque instruction is not known.
      {"fld qword [_A] | L1: | fstp qword [_X]", 0, false},
      {"fld qword [_A] | call _F | fstp qword [_X]", 0, false},
      {"call _F | fstp qword [_X]", 0, false},
      {"fld qword [_A] | fldcw word [_W] | fstp qword [_X]", 0, false},
      {"fld qword [_A] | !nop | fstp qword [_X]", 0, false},
      {"fld qword [_A] | jmp L1 | fstp qword [_X]", 0, false},
      {"fld qword [_A] | emms | fstp qword [_X]", 0, false},
      {"fstp qword [_X]", 0, false},
      // Below what the straight code loaded.
      {"fld qword [_A] | fstp qword [_X]", 1, false},
  };
  for (const DoubleCase& k : cases) {
    SCOPED_TRACE(k.Input);
    InstructionList list = Parse(k.Input);
    EXPECT_EQ(FpuRegisterIsDouble(list.Last(), k.Reg), k.Expected);
  }
}

TEST(DescribeFpu, DepthOfTheForms) {
  struct Form {
    const char* Input;
    int Needs, After;  // depth after the step from depth Needs; -1: opaque
  };
  const Form forms[] = {
      {"fld qword [_A]", 0, 1},     {"fld st(3)", 4, 5},          {"fstp st(2)", 3, 2},
      {"fst st(1)", 2, 2},          {"fadd qword [_A]", 1, 1},    {"fadd st(0), st(3)", 4, 4},
      {"fadd st(2), st(0)", 3, 3},  {"faddp", 2, 1},              {"fsubrp st(3), st(0)", 4, 3},
      {"fcompp", 2, 0},             {"fcomp st(4)", 5, 4},        {"fcomip st(0), st(2)", 3, 2},
      {"fcom", 2, 2},               {"fxch st(3)", 4, 4},         {"fistp dword [_I]", 1, 0},
      {"fstp tbyte [_E]", 1, 0},    {"fpatan", 2, 1},             {"ficomp word [_I]", 1, 0},
      {"fadd", -1, -1},             {"fst tbyte [_E]", -1, -1},   {"fptan", -1, -1},
      {"finit", -1, -1},            {"ffree st(1)", -1, -1},      {"call _F", -1, -1},
      {"ret", -1, -1},              {"movq mm0, mm1", -1, -1},    {"fcmove st(0), st(1)", -1, -1},
  };
  for (const Form& f : forms) {
    SCOPED_TRACE(f.Input);
    InstructionList list = Parse(f.Input);
    const FpuStep s = DescribeFpu(*list.First());
    if (f.Needs < 0) {
      EXPECT_EQ(s.Kind, FpuStep::Opaque);
      continue;
    }
    ASSERT_EQ(s.Kind, FpuStep::Moves);
    EXPECT_EQ(s.Needs, f.Needs);
    EXPECT_EQ(s.DepthAfter(f.Needs), f.After);
  }
  for (const char* none : {"mov eax, 1", "jnz L1", "fstsw ax", "fnstcw word [_W]", "align 4"}) {
    InstructionList list = Parse(none);
    EXPECT_EQ(DescribeFpu(*list.First()).Kind, FpuStep::None) << none;
  }
}

using Case = lowopt_test::PassCase;

void RunCases(const lowopt_test::Pass& pass, const std::vector<Case>& cases, uint8_t target = 2) {
  lowopt_test::RunPassCases(pass, cases, target);
}

TEST(CombinePairs, StoreAndReload) {
  RunCases(CombinePairs, {
      // The store and reload of a Double give back what st(0) holds.
      {"fld qword [_A] | fmul qword [_B] | fstp qword [_X] | fld qword [_X]",
       "fld qword [_A] | fmul qword [_B] | fst qword [_X]"},
      {"fild dword [_I] | fstp qword [ebp - 8] | fld qword [ebp - 8] | fadd qword [_A]",
       "fild dword [_I] | fst qword [ebp - 8] | fadd qword [_A]"},
      // An Extended goes back through a register copy.
      {"fld tbyte [_E] | fstp tbyte [_F] | fld tbyte [_F]", "fld tbyte [_E] | fld st(0) | fstp tbyte [_F]"},
      {"call _F | fstp tbyte [_F] | fld tbyte [_F]", "call _F | fld st(0) | fstp tbyte [_F]"},
      // What st(0) holds after a load or an exact store serves the next use.
      {"fld qword [_A] | fmul qword [_A]", "fld qword [_A] | fmul st(0), st(0)"},
      {"fld dword [_S] | fadd dword [_S]", "fld dword [_S] | fadd st(0), st(0)"},
      {"fld qword [_A] | fadd qword [_B] | fst qword [_X] | fsubr qword [_X]",
       "fld qword [_A] | fadd qword [_B] | fst qword [_X] | fsubr st(0), st(0)"},
      {"fld qword [_A] | fld qword [_A] | faddp", "fld qword [_A] | fadd st(0), st(0)"},
      {"fld qword [_A] | fadd qword [_B] | fstp qword [_X] | fld qword [_X] | fmul qword [_X]",
       "fld qword [_A] | fadd qword [_B] | fst qword [_X] | fmul st(0), st(0)"},
  });
}

TEST(CombinePairs, StoreAndReloadLeftAlone) {
  RunCases(CombinePairs, {
      // The store rounds: an Extended, a 64-bit integer, a call's result,
      // a Single.
      {"fld tbyte [_E] | fstp qword [_X] | fld qword [_X]", nullptr},
      {"fild qword [_I] | fstp qword [_X] | fld qword [_X]", nullptr},
      {"call _F | fstp qword [_X] | fld qword [_X]", nullptr},
      {"fld qword [_A] | fadd qword [_B] | fstp dword [_S] | fld dword [_S]", nullptr},
      {"fld qword [_A] | fadd qword [_B] | fst dword [_S] | fadd dword [_S]", nullptr},
      {"fld tbyte [_E] | fst qword [_X] | fmul qword [_X]", nullptr},
      // Other memory, other widths, a segment override, a label between.
      {"fld qword [_A] | fstp qword [_X] | fld qword [_Y]", nullptr},
      {"fld qword [_A] | fstp qword [_X] | fld dword [_X]", nullptr},
      {"fld qword [_A] | fstp qword [fs:_X] | fld qword [_X]", nullptr},
      {"fld qword [_A] | fstp qword [_X] | L1: | fld qword [_X]", nullptr},
      {"fld qword [_A] | fld qword [_B] | fmul qword [_A]", nullptr},
      {"fld qword [_A] | fcom qword [_A]", nullptr},
      // Locked code is never part of a pattern.
      {"fld qword [_A] | fstp qword [_X] | !fld qword [_X]", nullptr},
      {"fld qword [_A] | !fstp qword [_X] | fld qword [_X]", nullptr},
  });
}

TEST(CombineTriples, CompareWithoutSecondLoad) {
  RunCases(CombineTriples, {
      {"fld qword [_B] | fld qword [_A] | fcompp", "fld qword [_A] | fcomp qword [_B]"},
      {"fld dword [_S] | fld qword [_A] | fcompp", "fld qword [_A] | fcomp dword [_S]"},
      {"fild dword [_I] | fld qword [_A] | fcompp", "fld qword [_A] | ficomp dword [_I]"},
      {"fld st(2) | fld qword [_A] | fcompp", "fld qword [_A] | fcomp st(3)"},
      {"fld qword [_B] | fld1 | fcompp", "fld1 | fcomp qword [_B]"},
      // B's registers were numbered with A on the stack.
      {"fld qword [_B] | fld st(2) | fcompp", "fld st(1) | fcomp qword [_B]"},
      {"fld qword [_B] | fld st(0) | fcompp", "fld qword [_B] | fcomp qword [_B]"},
      {"fld st(1) | fld st(0) | fcompp", "fld st(1) | fcomp st(2)"},
  });
  RunCases(CombineTriples, {
      // No memory form for an Extended or a 64-bit integer.
      {"fld tbyte [_E] | fld qword [_A] | fcompp", nullptr},
      {"fild qword [_I] | fld qword [_A] | fcompp", nullptr},
      {"fld st(7) | fld qword [_A] | fcompp", nullptr},
      // B is not a plain load.
      {"fld qword [_B] | fadd qword [_A] | fcompp", nullptr},
      {"fld qword [_B] | fld qword [_A] | fucompp", nullptr},
      {"fld qword [_B] | fld qword [_A] | !fcompp", nullptr},
  });
}

TEST(UseFcomi, FlagsFromTheCompare) {
  const uint8_t pentiumII = 5;
  RunCases(UseFcomi, {
      {"fcomp st(2) | fstsw ax | sahf | ja L1 | mov eax, 1 | L1: | ret",
       "fcomip st(0), st(2) | ja L1 | mov eax, 1 | L1: | ret"},
      {"fcom st(1) | fstsw ax | sahf | jz L1 | L1: | ret", "fcomi st(0), st(1) | jz L1 | L1: | ret"},
      {"fucomp | fstsw ax | sahf | jb L1 | L1: | ret", "fucomip st(0), st(1) | jb L1 | L1: | ret"},
      {"fcompp | fstsw ax | sahf | jae L1 | L1: | ret", "fcomip st(0), st(1) | fstp st(0) | jae L1 | L1: | ret"},
      {"fcompp | push eax | fstsw ax | sahf | pop eax | seta dl | ret",
       "fcomip st(0), st(1) | fstp st(0) | seta dl | ret"},
  }, pentiumII);
  RunCases(UseFcomi, {
      // Sign, overflow or the status word in ax are read.
      {"fcompp | fstsw ax | sahf | js L1 | L1: | ret", nullptr},
      {"fcompp | fstsw ax | sahf | jl L1 | L1: | ret", nullptr},
      {"fcompp | fstsw ax | sahf | jz L1 | mov dword [_X], eax | L1: | ret", nullptr},
      // A memory operand has no fcomi form.
      {"fcomp qword [_A] | fstsw ax | sahf | ja L1 | L1: | ret", nullptr},
      {"fcompp | push eax | fstsw ax | sahf | ja L1 | L1: | ret", nullptr},
      {"fcompp | fstsw word [_W] | sahf | ja L1 | L1: | ret", nullptr},
      {"fcompp | !fstsw ax | sahf | ja L1 | L1: | ret", nullptr},
  }, pentiumII);
}

TEST(UseFcomi, OnlyOnProcessorsWithIt) {
  const char* code = "fld st(1) | fld qword [_A] | fcompp | fstsw ax | sahf | ja L1 | L1: | ret";
  for (int target = 0; target <= 8; ++target) {
    Compiler c;
    c.Switches.OptimizeLevel = 1;
    c.Switches.TargetProcessor = static_cast<uint8_t>(target);
    InstructionList list = Parse(code);
    OptimizeInstructionList(c, list);
    const bool fcomi = target == 4 || target == 5 || target == 6 || target == 8;
    EXPECT_EQ(Dump(list), fcomi ? "fld qword [_A] | fcomip st(0), st(2) | ja L1 | L1: | ret"
                                : "fld qword [_A] | fcomp st(2) | fstsw ax | sahf | ja L1 | L1: | ret")
        << target;
  }
}

}  // namespace

// ---- CacheFpuVariables ----------------------------------------------------------

TEST(CacheFpuVariables, KeepsCellsOverTheLoop) {
  RunCases(CacheFpuVariables, {
      // An accumulator (cell 0; a Double's stores go to memory as well) and a
      // value only read.
      {"L1: | fld qword [_S] | fadd qword [_A] | fstp qword [_S] | dec ecx | jnz L1 | ret",
       "fld qword [_A] | fld qword [_S] | L1: | fld st(0) | fadd st(0), st(2) | fst qword [_S] | fstp st(1) | "
       "dec ecx | jnz L1 | fstp st(0) | fstp st(0) | ret"},
      // Frame slots and Extended cells (stored back); the compare and store forms.
      {"L1: | fld tbyte [ebp - 10] | fld qword [ebp - 24] | fmul st(0), st(1) | fcom qword [_L] | fstp qword [ebp - 24] "
       "| fstp tbyte [ebp - 10] | dec ecx | jnz L1 | ret",
       "fld qword [_L] | fld qword [ebp - 24] | fld tbyte [ebp - 10] | L1: | fld st(0) | fld st(2) | "
       "fmul st(0), st(1) | fcom st(4) | fst qword [ebp - 24] | fstp st(3) | fstp st(1) | dec ecx | jnz L1 | "
       "fstp tbyte [ebp - 10] | fstp st(0) | fstp st(0) | ret"},
      // Break to the label behind the loop, an exit elsewhere, a jump into the loop.
      {"jmp L5 | L1: | fld qword [_X] | fmul qword [_C] | fstp qword [_X] | cmp eax, 1 | je L9 | cmp eax, 2 | "
       "je L20 | L5: | dec ecx | jnz L1 | L9: | ret | L20: | ret",
       "fld qword [_C] | fld qword [_X] | jmp L5 | L1: | fld st(0) | fmul st(0), st(2) | fst qword [_X] | fstp st(1) | "
       "cmp eax, 1 | je B1 | cmp eax, 2 | je B2 | L5: | dec ecx | jnz L1 | B1: | fstp st(0) | fstp st(0) | jmp B3 | "
       "B2: | fstp st(0) | fstp st(0) | jmp L20 | B3: | L9: | ret | L20: | ret"},
      // Values of the loop's own above the cells; the store of an Extended's
      // value to a Double stays in memory, the Extended and the other cell do not.
      {"L1: | fld qword [_A] | fld tbyte [_E] | fstp qword [_X] | fstp qword [_A] | fld qword [_X] | fstp dword [_S] | "
       "jnz L1 | ret",
       "fld tbyte [_E] | fld qword [_A] | L1: | fld st(0) | fld st(2) | fstp qword [_X] | fst qword [_A] | "
       "fstp st(1) | fld qword [_X] | fstp dword [_S] | jnz L1 | fstp st(0) | fstp st(0) | ret"},
      // A conditional jump into the loop loads the cells in a stub.
      {"jz L5 | L1: | fld qword [_X] | fmul qword [_C] | fstp qword [_X] | L5: | dec ecx | jnz L1 | ret",
       "jz B1 | fld qword [_C] | fld qword [_X] | L1: | fld st(0) | fmul st(0), st(2) | fst qword [_X] | fstp st(1) | "
       "L5: | dec ecx | jnz L1 | fstp st(0) | fstp st(0) | jmp B2 | B1: | fld qword [_C] | fld qword [_X] | jmp L5 | "
       "B2: | ret"},
      // An indexed read of another variable, a pointer read of a cell never written.
      {"L1: | fld qword [_V + eax * 8] | fadd qword [_C] | fadd qword [esi] | fstp qword [_V + eax * 8] | inc eax | "
       "jnz L1 | ret",
       "fld qword [_C] | L1: | fld qword [_V + eax * 8] | fadd st(0), st(1) | fadd qword [esi] | "
       "fstp qword [_V + eax * 8] | inc eax | jnz L1 | fstp st(0) | ret"},
  });
}

TEST(CacheFpuVariables, LeavesAlone) {
  RunCases(CacheFpuVariables, {
      // A call, asm code, a string instruction, a return in the loop.
      {"L1: | fld qword [_S] | fadd qword [_A] | fstp qword [_S] | call _P | jnz L1 | ret", nullptr},
      {"L1: | fld qword [_S] | fadd qword [_A] | fstp qword [_S] | !nop | jnz L1 | ret", nullptr},
      {"L1: | fld qword [_S] | fadd qword [_A] | fstp qword [_S] | movsb | jnz L1 | ret", nullptr},
      {"L1: | fld qword [_S] | fadd qword [_A] | fstp qword [_S] | jz L2 | ret | L2: | jnz L1 | ret", nullptr},
      // Written through a pointer, by an indexed store to the same variable,
      // read as an integer, overlapped by a wider access, through the frame.
      {"L1: | fld qword [_S] | fadd qword [_A] | fstp qword [_S] | mov dword [eax], 0 | jnz L1 | ret", nullptr},
      {"L1: | fld qword [_S] | fmul st(0), st(0) | fstp qword [_S] | fldz | fstp qword [_S + eax * 8] | "
       "jnz L1 | ret", nullptr},
      {"L1: | fld qword [_S] | fadd st(0), st(0) | fstp qword [_S] | mov eax, dword [_S + 4] | jnz L1 | ret", nullptr},
      {"L1: | fld qword [_S] | fadd st(0), st(0) | fstp qword [_S] | fld tbyte [_S] | fstp st(0) | jnz L1 | ret",
       nullptr},
      {"L1: | fld qword [ebp - 8] | fadd st(0), st(0) | fstp qword [ebp - 8] | mov dword [ebp + eax - 16], 0 | "
       "jnz L1 | ret", nullptr},
      // A written Extended cell read through a pointer (a Double's memory is current).
      {"L1: | fld tbyte [_E] | fadd qword [eax] | fstp tbyte [_E] | jnz L1 | ret", nullptr},
      // Singles, results that are no Doubles.
      {"L1: | fld dword [_S] | fadd dword [_T] | fstp dword [_S] | jnz L1 | ret", nullptr},
      {"L1: | fldpi | fstp qword [_S] | jnz L1 | ret", nullptr},
      // Leaving with a value on the stack, reaching below the loop's entry.
      {"L1: | fld qword [_S] | fadd qword [_A] | jz L9 | fstp qword [_S] | jnz L1 | L9: | fstp st(0) | ret", nullptr},
      {"fld1 | L1: | fld qword [_S] | faddp | fst qword [_S] | jnz L1 | ret", nullptr},
      // The stack depth at the loop is not known (behind asm code) or leaves no room.
      {"!fld1 | L1: | fld qword [_S] | fadd qword [_A] | fstp qword [_S] | jnz L1 | ret", nullptr},
      {"fld1 | fld1 | fld1 | fld1 | fld1 | fld1 | fld1 | L1: | fld qword [_S] | fadd qword [_A] | fstp qword [_S] | "
       "jnz L1 | ret", nullptr},
      // A jump into the loop's middle by a conditional jump is taken through a
      // stub; an indirect jump anywhere stops the pass.
      {"jmp eax | L1: | fld qword [_S] | fadd qword [_A] | fstp qword [_S] | jnz L1 | ret", nullptr},
  });
}

TEST(CacheFpuVariables, RoomAfterCalls) {
  // A call may leave a real result: one register less for the cells, unless
  // the routine is known to return none, or the result is popped.
  std::string body;
  for (int i = 0; i < 8; ++i) {
    const std::string v = "[_V" + std::to_string(i) + "]";
    body += "fld qword " + v + " | fadd st(0), st(0) | fstp qword " + v + " | ";
  }
  struct Case {
    const char* Before;
    bool Procedure;  // the code generator noted _P as returning no real
    int Loads;
  };
  for (const Case& k : {Case{"", false, 7}, Case{"call _P | ", false, 6}, Case{"call _P | ", true, 7},
                        Case{"call _P | call _P | ", false, 5}, Case{"call _Q | fstp st(0) | ", false, 7}}) {
    SCOPED_TRACE(k.Before);
    Compiler c;
    if (k.Procedure) c.LowOpt.WithoutRealResult.insert("_P");
    InstructionList list = Parse(std::string(k.Before) + "L1: | " + body + "jnz L1 | ret");
    CacheFpuVariables(c, list);
    int loads = 0;
    for (const Instruction* p = list.First(); p && p->Kind != InstrLabel; p = p->Next) loads += p->Opcode == OpFld;
    EXPECT_EQ(loads, k.Loads);
  }
}

// ---- ComputeInPlace ------------------------------------------------------------

TEST(ComputeInPlace, ResultsGoToTheirRegister) {
  RunCases(ComputeInPlace, {
      // x := x op ...: the ops work on the register itself, brought to the
      // top and back (none when it is on top); other registers renumbered.
      {"fld st(0) | fadd qword [_A] | fst qword [_S] | fstp st(1) | ret", "fadd qword [_A] | fst qword [_S] | ret"},
      {"fld st(2) | fmul st(0), st(0) | fsub st(0), st(1) | fadd st(0), st(4) | fst qword [_S] | fstp st(3) | ret",
       "fxch st(2) | fmul st(0), st(0) | fsub st(0), st(2) | fadd st(0), st(3) | fst qword [_S] | fxch st(2) | ret"},
      {"fld st(1) | fchs | fdivr qword [_A] | fstp st(2) | ret", "fxch st(1) | fchs | fdivr qword [_A] | fxch st(1) | ret"},
      // x := y op x ..., y in a register: the ops on x's register, the first
      // one with its operands exchanged.
      {"fld st(3) | fmul st(0), st(1) | fst qword [_P] | fadd st(0), st(0) | fadd st(0), st(7) | fst qword [_Z] | "
       "fstp st(1) | ret",
       "fmul st(0), st(3) | fst qword [_P] | fadd st(0), st(0) | fadd st(0), st(6) | fst qword [_Z] | ret"},
      {"fld st(0) | fsub st(0), st(3) | fdiv st(0), st(1) | fst qword [_S] | fstp st(3) | ret",
       "fxch st(2) | fsubr st(0), st(2) | fdiv st(0), st(2) | fst qword [_S] | fxch st(2) | ret"},
      {"fld st(2) | fdivr st(0), st(2) | fmul st(0), st(3) | fstp st(2) | ret",
       "fxch st(1) | fdiv st(0), st(2) | fmul st(0), st(2) | fxch st(1) | ret"},
      // x := ... op x: the reversed popping form, its result on top for the stores.
      {"fld qword [_A] | fmul qword [_B] | fadd st(0), st(1) | fst qword [_S] | fstp st(1) | ret",
       "fld qword [_A] | fmul qword [_B] | faddp st(1), st(0) | fst qword [_S] | ret"},
      {"fld qword [_A] | fsub st(0), st(1) | fstp st(1) | fld qword [_A] | fsubr st(0), st(1) | fstp st(1) | ret",
       "fld qword [_A] | fsubrp st(1), st(0) | fld qword [_A] | fsubp st(1), st(0) | ret"},
      {"fld qword [_A] | fdiv st(0), st(3) | fstp st(3) | fld qword [_A] | fdivr st(0), st(1) | fst qword [_S] | "
       "fstp st(1) | ret",
       "fld qword [_A] | fdivrp st(3), st(0) | fld qword [_A] | fdivp st(1), st(0) | fst qword [_S] | ret"},
      // Any other result is swapped into place, also one of two values combined.
      {"fld st(0) | fmul qword [_A] | fld st(1) | fdiv qword [_B] | fsubp st(1), st(0) | fst qword [_S] | fstp st(1) | "
       "ret",
       "fld st(0) | fmul qword [_A] | fld st(1) | fdiv qword [_B] | fsubp st(1), st(0) | fst qword [_S] | fxch st(1) | "
       "fstp st(0) | ret"},
      {"fld qword [_A] | fsub st(0), st(3) | fst qword [_S] | fstp st(3) | ret",
       "fld qword [_A] | fsub st(0), st(3) | fst qword [_S] | fxch st(3) | fstp st(0) | ret"},
      {"fld st(3) | fmul st(0), st(1) | fadd st(0), st(0) | fst qword [_S] | fst dword [_T] | fstp st(2) | ret",
       "fld st(3) | fmul st(0), st(1) | fadd st(0), st(0) | fst qword [_S] | fst dword [_T] | fxch st(2) | "
       "fstp st(0) | ret"},
  });
}

TEST(ComputeInPlace, LeavesAlone) {
  RunCases(ComputeInPlace, {
      // The old value is read after the load (x := x + x written as a read of
      // the register below the copy): at most swapped into place.
      {"fld st(0) | fadd st(0), st(1) | fst qword [_S] | fxch st(1) | ret", nullptr},
      {"fld st(2) | fsub st(0), st(3) | fchs | fstp st(3) | fld1 | ret",
       "fld st(2) | fsub st(0), st(3) | fchs | fxch st(3) | fstp st(0) | fld1 | ret"},
      // Copies, a pop to st(0), a store to another register (swapped), a label or
      // another instruction between, locked code, a compare that reads st(0).
      {"fld st(2) | fst qword [_S] | fstp st(1) | ret", nullptr},
      {"fld qword [_A] | fadd st(0), st(1) | fstp st(0) | ret", nullptr},
      {"fld st(1) | fadd qword [_A] | fstp st(1) | ret",
       "fld st(1) | fadd qword [_A] | fxch st(1) | fstp st(0) | ret"},
      {"fld st(0) | fadd qword [_A] | L1: | fstp st(1) | ret", nullptr},
      {"fld qword [_A] | fadd st(0), st(1) | fst qword [_S] | mov eax, 1 | fstp st(1) | ret", nullptr},
      {"fld st(0) | !fadd qword [_A] | fstp st(1) | ret", nullptr},
      {"fld qword [_A] | !fadd st(0), st(1) | fstp st(1) | ret", nullptr},
      {"fld st(0) | fadd qword [_A] | fcom qword [_B] | fstp st(1) | ret", nullptr},
      // A popping op whose result is not on top.
      {"fld st(1) | fld st(1) | fmulp st(2), st(0) | fst qword [_S] | fstp st(2) | ret", nullptr},
      // x := y op x whose later ops read the old x, or whose first op does
      // not read x: only the last op goes into x's register.
      {"fld st(1) | fsub st(0), st(1) | fadd st(0), st(1) | fstp st(1) | ret",
       "fld st(1) | fsub st(0), st(1) | faddp st(1), st(0) | ret"},
      {"fld st(1) | fadd qword [_A] | fsub st(0), st(1) | fstp st(1) | ret",
       "fld st(1) | fadd qword [_A] | fsubrp st(1), st(0) | ret"},
      {"fld st(1) | fadd qword [_A] | fsub st(0), st(3) | fstp st(3) | ret",
       "fld st(1) | fadd qword [_A] | fsubrp st(3), st(0) | ret"},
  });
}

TEST(LoadConstantsDirectly, ZeroAndOneFromThePool) {
  Compiler c;
  auto real = [&](double x, const char* label) {
    auto e = NewConstEntry();
    e->ConstKind = PoolReal;
    e->Size = 8;
    e->Value.Real = x;
    if (label) e->Label = label;
    return AddConstant(c, std::move(e), true);
  };
  const std::string zero = real(0.0, nullptr), one = real(1.0, nullptr), minusZero = real(-0.0, nullptr);
  const std::string two = real(2.0, nullptr), typed = real(0.0, "_TZERO");
  const std::string in = "fld qword [" + zero + "] | fld qword [" + one + "] | fld qword [" + minusZero +
                         "] | fld qword [" + two + "] | fld qword [" + typed + "] | fadd qword [" + zero +
                         "] | fld qword [" + zero + " + 8] | fld qword [" + zero + " + eax * 8] | !fld qword [" +
                         zero + "] | ret";
  InstructionList list = Parse(in);
  LoadConstantsDirectly(c, list);
  // -0.0 is no fldz; a typed constant may be changed; only whole loads.
  EXPECT_EQ(Dump(list), "fldz | fld1 | fld qword [" + minusZero + "] | fld qword [" + two + "] | fld qword [_TZERO] | "
                        "fadd qword [" + zero + "] | fld qword [" + zero + " + 8] | fld qword [" + zero +
                        " + eax * 8] | !fld qword [" + zero + "] | ret");
}
