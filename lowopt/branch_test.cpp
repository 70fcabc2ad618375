/*
 * Checks how BranchRemover removes needless jumps and replaces branches by conditional moves,
 * setcc or carry arithmetic. A case is written as text, parsed to a list, rewritten in place and
 * dumped back for comparison, so expected strings must match the dump's spelling. The last test
 * runs OptimizeInstructionList instead, where the target processor decides about conditional
 * moves. A leading exclamation mark locks a record.
 */
#include <gtest/gtest.h>

#include <string>

#include "context/compiler.h"
#include "lowopt/lowopt.h"
#include "lowopt/test_text.h"

using lowopt_test::Dump;
using lowopt_test::Parse;

namespace {

struct Case {
  const char* Input;
  const char* Expected;  // nullptr: unchanged
};

// Each case gets a fresh Compiler, so label numbers used by one case do not show up in the next.
void RunCases(bool cmov, std::initializer_list<Case> cases) {
  for (const Case& k : cases) {
    SCOPED_TRACE(k.Input);
    Compiler c;
    c.LowOpt.CmovAllowed = cmov;
    InstructionList list = Parse(k.Input);
    BranchRemover(c, list);
    // An unchanged case is compared with its input parsed and dumped again, so mere differences in
    // spelling do not count as changes.
    EXPECT_EQ(Dump(list), k.Expected ? k.Expected : Dump(Parse(k.Input)));
  }
}

// In the third case, jne L1 around jmp L2 becomes je L2, and L1 goes because nothing refers to it.
// The last case is a cycle of two jumps, which must shrink to one jmp back to L1.
TEST(BranchRemover, JumpCleanup) {
  RunCases(false, {
      // Unreachable code, then the jump to the next line.
      {"jmp L1 | mov eax, 1 | add eax, 2 | L1: | ret", "ret"},
      {"jmp L1 | =; line: 7 | mov eax, 1 | L1: | ret", "ret"},
      {"jne L1 | jmp L2 | L1: | nop | L2: | ret", "je L2 | nop | L2: | ret"},
      {"jz L1 | jmp L1 | L1: | ret", "ret"},
      {"jz L1 | L1: | ret", "ret"},
      {"jnae L3 | jmp L4 | L3: | inc eax | L4: | ret", "jae L4 | inc eax | L4: | ret"},
      // A jump to a label followed by jmp L9 goes to L9 at once.
      {"jz L1 | inc eax | jz L2 | ret | L1: | jmp L9 | L2: | nop | L9: | ret",
       "jz L9 | inc eax | jz L2 | ret | jmp L9 | L2: | nop | L9: | ret"},
      {"jz L1 | ret | L1: | jmp L2 | L2: | jmp L1", "jz L1 | ret | L1: | jmp L1"},
  });
}

// A jump to the next line can go only if it has no other effect: call pushes a return address and
// loop decrements ecx, but jecxz merely tests ecx and is removed. A jmp over a locked mov stays,
// since the mov would otherwise be executed.
TEST(BranchRemover, JumpCleanupLeavesAlone) {
  RunCases(false, {
      {"L1: | jmp L1", nullptr},
      {"jmp L1 | !mov eax, 1 | L1: | ret", nullptr},
      {"!jmp L1 | mov eax, 1 | L1: | ret", nullptr},
      {"call L1 | L1: | ret", nullptr},
      {"loop L1 | L1: | ret", nullptr},
      {"jz L1 | loop L1 | L1: | ret", nullptr},
      {"jecxz L1 | L1: | ret", "ret"},
      {"jz L1 | call _P | L1: | ret", nullptr},
      {"jz L1 | !jmp L1 | L1: | ret", nullptr},
  });
}

// jl skips the move, so the move gets the inverted condition, cmovnl. When both arms write one
// register, the first value is loaded unconditionally and cmovl replaces it; mov leaves the flags
// of the cmp intact. Different registers need two moves with opposite conditions. An arm that
// cannot be converted, such as inc ecx, stays behind a jnl.
TEST(BranchRemover, ConditionalMoves) {
  RunCases(true, {
      {"cmp eax, ebx | jl L1 | mov eax, dword [_A] | L1: | ret", "cmp eax, ebx | cmovnl eax, dword [_A] | ret"},
      {"cmp eax, ebx | jb L1 | mov edx, ecx | L1: | ret", "cmp eax, ebx | cmovnb edx, ecx | ret"},
      {"cmp ecx, ebx | jl L1 | mov eax, dword [_A] | jmp L2 | L1: | mov eax, dword [_B] | L2: | ret",
       "cmp ecx, ebx | mov eax, dword [_A] | cmovl eax, dword [_B] | ret"},
      {"cmp ecx, ebx | jl L1 | mov eax, dword [_A] | jmp L2 | L1: | mov edx, dword [_B] | L2: | ret",
       "cmp ecx, ebx | cmovnl eax, dword [_A] | cmovl edx, dword [_B] | ret"},
      {"cmp ecx, ebx | jl L1 | mov eax, dword [_A] | jmp L2 | L1: | inc ecx | L2: | ret",
       "cmp ecx, ebx | cmovnl eax, dword [_A] | jnl L2 | inc ecx | L2: | ret"},
      {"cmp ecx, ebx | jl L1 | mov ax, word [ebp - 2] | L1: | ret", "cmp ecx, ebx | cmovnl ax, word [ebp - 2] | ret"},
  });
}

TEST(BranchRemover, ConditionalMovesLeaveAlone) {
  RunCases(false, {{"cmp eax, ebx | jl L1 | mov eax, dword [_A] | L1: | ret", nullptr}});
  // cmov has no byte form, no immediate source and no memory destination, which rules out the al,
  // constant, offset and store cases.
  RunCases(true, {
      // The load through a pointer must not happen when the branch skips it.
      {"test esi, esi | jz L1 | mov eax, dword [esi] | L1: | ret", nullptr},
      {"cmp eax, ebx | jl L1 | mov al, byte [_A] | L1: | ret", nullptr},
      {"cmp eax, ebx | jl L1 | mov eax, 5 | L1: | ret", nullptr},
      {"cmp eax, ebx | jl L1 | mov eax, offset [_A] | L1: | ret", nullptr},
      {"cmp eax, ebx | jl L1 | mov dword [_A], eax | L1: | ret", nullptr},
      {"cmp eax, ebx | jl L1 | !mov eax, dword [_A] | L1: | ret", nullptr},
      // The else arm reads the register the then arm's move would set first.
      {"cmp ecx, ebx | jl L1 | mov eax, dword [_A] | jmp L2 | L1: | mov eax, eax | L2: | ret",
       "cmp ecx, ebx | cmovnl eax, dword [_A] | jnl L2 | mov eax, eax | L2: | ret"},
      // L1 is reached from elsewhere as well.
      {"jz L1 | cmp ecx, ebx | jl L1 | mov eax, dword [_A] | jmp L2 | L1: | mov edx, dword [_B] | L2: | ret",
       "jz L1 | cmp ecx, ebx | cmovnl eax, dword [_A] | jnl L2 | L1: | mov edx, dword [_B] | L2: | ret"},
  });
}

// Constants that differ by one need no register: setcc writes 0 or 1 to the byte and an add
// supplies the smaller constant. For 4 and 5, setl gives 1 when the jump would be taken, so 1 + 4
// = 5. For 6 and 5 the fall-through arm has the larger value, hence setnl.
TEST(BranchRemover, SelectBySetccIntoMemory) {
  const char* shape = "cmp eax, ebx | jl L1 | mov byte [_B], %d | jmp L2 | L1: | mov byte [_B], %d | L2: | ret";
  auto code = [&](int i1, int i2) {
    char buf[200];
    std::snprintf(buf, sizeof buf, shape, i1, i2);
    return std::string(buf);
  };
  struct Select {
    int I1, I2;
    const char* Expected;
  };
  for (const Select& s : std::initializer_list<Select>{
           {0, 1, "cmp eax, ebx | setl byte [_B] | ret"},
           {1, 0, "cmp eax, ebx | setnl byte [_B] | ret"},
           {4, 5, "cmp eax, ebx | setl byte [_B] | add byte [_B], 4 | ret"},
           {6, 5, "cmp eax, ebx | setnl byte [_B] | add byte [_B], 5 | ret"},
       }) {
    const std::string input = code(s.I1, s.I2);
    RunCases(false, {{input.c_str(), s.Expected}});
  }
}

// sbb eax, eax turns the carry into -1 or 0. An and with the difference of the constants, then an
// add of the carry-clear constant, gives the result: for jae with 5 and 7, -1 becomes -2 and then
// 5, while 0 becomes 7. An and with -1 or an add of 0 is left out, and adding 1 becomes inc.
TEST(BranchRemover, SelectByCarry) {
  // jae: carry clear -> i2 (the else arm), carry set -> i1.
  const char* shape =
      "cmp ecx, ebx | %s L1 | mov dword [_X], %d | jmp L2 | L1: | mov dword [_X], %d | L2: | mov eax, 1 | ret";
  auto code = [&](const char* jump, int i1, int i2) {
    char buf[200];
    std::snprintf(buf, sizeof buf, shape, jump, i1, i2);
    return std::string(buf);
  };
  struct Select {
    const char* Jump;
    int I1, I2;
    const char* Middle;
  };
  // jb, jc and jnae jump on carry set, so there the carry selects I2: with 10 and 20 the mask
  // leaves 10 or 0, and adding 10 gives 20 or 10.
  for (const Select& s : std::initializer_list<Select>{
           {"jae", 5, 7, "and eax, -2 | add eax, 7"},
           {"jnc", 0, 1, "inc eax"},
           {"jnb", 9, 0, "and eax, 9"},
           {"jae", 3, 4, "add eax, 4"},
           {"jb", 1, 0, "inc eax"},
           {"jc", 0, 6, "and eax, 6"},
           {"jnae", 4, 3, "add eax, 4"},
           {"jb", 10, 20, "and eax, 10 | add eax, 10"},
       }) {
    const std::string input = code(s.Jump, s.I1, s.I2);
    const std::string expected =
        std::string("cmp ecx, ebx | sbb eax, eax | ") + s.Middle + " | mov dword [_X], eax | mov eax, 1 | ret";
    RunCases(false, {{input.c_str(), expected.c_str()}});
  }
}

// A signed condition is not in the carry, so setcc makes the 0 or 1. The xor comes before the cmp
// because setcc writes only al and a later xor would destroy the flags.
TEST(BranchRemover, SelectBySetccIntoRegister) {
  const char* shape =
      "cmp ecx, ebx | jl L1 | mov dword [_X], %d | jmp L2 | L1: | mov dword [_X], %d | L2: | mov eax, 1 | ret";
  auto code = [&](int i1, int i2) {
    char buf[200];
    std::snprintf(buf, sizeof buf, shape, i1, i2);
    return std::string(buf);
  };
  struct Select {
    int I1, I2;
    const char* Expected;
  };
  const char* tail = " | mov dword [_X], eax | mov eax, 1 | ret";
  // lea handles 5 and 2 as 1 + 1 * 2 + 2 = 5 or 0 + 2 = 2. No lea scale gives a difference of 7,
  // so for 0 and 7 dec turns 1 or 0 into the mask 0 or -1, and the condition is the opposite one:
  // less gives 0, then -1, then 7.
  for (const Select& s : std::initializer_list<Select>{
           {0, 1, "xor eax, eax | cmp ecx, ebx | setl al"},
           {1, 0, "xor eax, eax | cmp ecx, ebx | setnl al"},
           {5, 2, "xor eax, eax | cmp ecx, ebx | setnl al | lea eax, [eax + eax * 2 + 2]"},
           {1, 10, "xor eax, eax | cmp ecx, ebx | setl al | lea eax, [eax + eax * 8 + 1]"},
           {0, 7, "xor eax, eax | cmp ecx, ebx | setnl al | dec eax | and eax, 7"},
           {7, 0, "xor eax, eax | cmp ecx, ebx | setl al | dec eax | and eax, 7"},
           {10, 20, "xor eax, eax | cmp ecx, ebx | setnl al | dec eax | and eax, 10 | add eax, 10"},
       }) {
    const std::string input = code(s.I1, s.I2);
    const std::string expected = std::string(s.Expected) + tail;
    RunCases(false, {{input.c_str(), expected.c_str()}});
  }
  // Both arms store the same constant.
  RunCases(false, {{code(4, 4).c_str(), "cmp ecx, ebx | mov dword [_X], 4 | mov eax, 1 | ret"}});
  // A register named by the cmp or the store is not free.
  RunCases(false, {{"cmp eax, ebx | jl L1 | mov dword [edx], 0 | jmp L2 | L1: | mov dword [edx], 1 | L2: | xor ecx, ecx | ret",
                    "xor ecx, ecx | cmp eax, ebx | setl cl | mov dword [edx], ecx | xor ecx, ecx | ret"}});
}

// For 5 and 7, setae and lea give 1 + 1 + 5 = 7 or 5 without touching the flags, so the later jz
// still sees those of the cmp. 5 and 17 differ by 12, which no lea scale reaches, so the branch
// stays.
TEST(BranchRemover, SelectsNeedADeadRegister) {
  RunCases(false, {
      // eax is read after the pattern (and at a return the caller may still
      // expect it): the branch stays.
      {"cmp ecx, ebx | jl L1 | mov dword [_X], 0 | jmp L2 | L1: | mov dword [_X], 1 | L2: | mov edx, eax | ret", nullptr},
      {"cmp ecx, ebx | jl L1 | mov dword [_X], 0 | jmp L2 | L1: | mov dword [_X], 1 | L2: | ret", nullptr},
      {"cmp ecx, ebx | jae L1 | mov dword [_X], 5 | jmp L2 | L1: | mov dword [_X], 7 | L2: | push eax", nullptr},
      // The flags the select would change are read after it.
      {"cmp ecx, ebx | jae L1 | mov dword [_X], 5 | jmp L2 | L1: | mov dword [_X], 17 | L2: | mov eax, 1 | jz L3 | inc eax | L3: | ret",
       nullptr},
      // ... unless the select leaves the flags of the cmp alone.
      {"cmp ecx, ebx | jae L1 | mov dword [_X], 5 | jmp L2 | L1: | mov dword [_X], 7 | L2: | mov eax, 1 | jz L3 | inc eax | L3: | ret",
       "xor eax, eax | cmp ecx, ebx | setae al | lea eax, [eax + eax + 5] | mov dword [_X], eax | mov eax, 1 | jz L3 | inc eax | L3: | ret"},
      // No cmp before the jump.
      {"test ecx, ebx | jl L1 | mov dword [_X], 0 | jmp L2 | L1: | mov dword [_X], 1 | L2: | mov eax, 1 | ret", nullptr},
      // L1 is also reached from elsewhere.
      {"jz L1 | cmp ecx, ebx | jl L1 | mov dword [_X], 0 | jmp L2 | L1: | mov dword [_X], 1 | L2: | mov eax, 1 | ret",
       nullptr},
      // Different variables in the two arms.
      {"cmp ecx, ebx | jl L1 | mov dword [_X], 0 | jmp L2 | L1: | mov dword [_Y], 1 | L2: | mov eax, 1 | ret", nullptr},
      {"cmp ecx, ebx | jl L1 | mov dword [_X], 0 | jmp L2 | L1: | mov dword [fs:_X], 1 | L2: | mov eax, 1 | ret", nullptr},
      // All four registers named.
      {"cmp eax, ebx | jl L1 | mov dword [ecx + edx], 0 | jmp L2 | L1: | mov dword [ecx + edx], 1 | L2: | ret", nullptr},
  });
}

// A mov leaves the flags alone, so one that starts both arms can go between cmp and jump. If the
// arms are equal throughout, the branch disappears. With a second entry to L1, hoisting would take
// the move away from that path.
TEST(BranchRemover, HoistsCommonMoves) {
  RunCases(false, {
      {"cmp ecx, ebx | jl L1 | mov edx, 1 | mov dword [_X], 2 | jmp L2 | L1: | mov edx, 1 | mov dword [_X], 3 | L2: | ret",
       "cmp ecx, ebx | mov edx, 1 | jl L1 | mov dword [_X], 2 | jmp L2 | L1: | mov dword [_X], 3 | L2: | ret"},
      {"cmp ecx, ebx | jl L1 | mov edx, 1 | mov eax, 2 | jmp L2 | L1: | mov edx, 1 | mov eax, 2 | L2: | ret",
       "cmp ecx, ebx | mov edx, 1 | mov eax, 2 | ret"},
      // Different first moves stay without conditional moves.
      {"cmp ecx, ebx | jl L1 | mov edx, 1 | mov eax, 2 | jmp L2 | L1: | mov edx, 3 | mov eax, 2 | L2: | ret", nullptr},
      // The else arm is entered from elsewhere too.
      {"jz L1 | cmp ecx, ebx | jl L1 | mov edx, 1 | jmp L2 | L1: | mov edx, 1 | L2: | ret", nullptr},
  });
}

// Immediate moves have no cmov form, so the branch stays, but the common last move is shared
// behind the join under new labels. The counter lives in the Compiler; starting it again would
// give two lists the same label names.
TEST(BranchRemover, BranchLabelsAreNumberedAcrossLists) {
  const char* code =
      "cmp ecx, ebx | jl L1 | mov edx, 1 | mov eax, 2 | jmp L2 | L1: | mov edx, 3 | mov eax, 2 | L2: | ret";
  Compiler c;
  c.LowOpt.CmovAllowed = true;
  InstructionList first = Parse(code);
  BranchRemover(c, first);
  EXPECT_EQ(Dump(first), "cmp ecx, ebx | jl B1 | mov edx, 1 | jmp B2 | B1: | mov edx, 3 | B2: | mov eax, 2 | ret");
  InstructionList second = Parse(code);
  BranchRemover(c, second);
  EXPECT_EQ(Dump(second), "cmp ecx, ebx | jl B3 | mov edx, 1 | jmp B4 | B3: | mov edx, 3 | B4: | mov eax, 2 | ret");
  EXPECT_EQ(c.LowOpt.BranchLabelCounter, 5);
}

TEST(BranchRemover, ThroughTheDriver) {
  // -OpPII: jl L1; mov eax, [a]; L1: becomes a conditional move; -OpPENT
  // keeps the branch.
  const char* code = "cmp ecx, ebx | jl L1 | mov eax, dword [_A] | L1: | ret";
  for (uint8_t target : {uint8_t{5}, uint8_t{2}}) {
    Compiler c;
    // CmovAllowed is not set here: the result depends on what the driver makes of the target
    // processor.
    c.Switches.OptimizeLevel = 4;
    c.Switches.TargetProcessor = target;
    InstructionList list = Parse(code);
    OptimizeInstructionList(c, list);
    EXPECT_EQ(Dump(list), target == 5 ? "cmp ecx, ebx | cmovnl eax, dword [_A] | ret"
                                      : "cmp ecx, ebx | jl L1 | mov eax, dword [_A] | L1: | ret");
  }
}

}  // namespace
