/*
 * Checks loop finding, content flags, register sets and the jump index on short listings in which
 * a bar separates the records. Parse turns the text into a list, FindLoops or RangeRegisters runs
 * on it, and jumps are compared as text through RecordText. The regions point into the parsed
 * list, so each list stays alive while its regions are examined.
 */
#include "lowopt/loops.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "lowopt/test_text.h"

using lowopt_test::Parse;
using lowopt_test::RecordText;

namespace {

// Joins the jumps with "; " in the order of the vector, so a comparison checks their order as well
// as their number.
std::string Texts(const std::vector<Instruction*>& jumps) {
  std::string t;
  for (const Instruction* p : jumps) t += (t.empty() ? "" : "; ") + RecordText(*p);
  return t;
}

// Counting records from 0, the inner region spans 5 to 9 and the outer 2 to 11, so the smaller one
// comes first and names index 1 as its Parent.
TEST(Loops, NestingInnermostFirst) {
  // A FOR loop around a WHILE loop whose condition sits at the bottom.
  InstructionList list = Parse(
      "mov dword [_I], 1 | dec dword [_I] | L2: | inc dword [_I] | jmp L5 | L4: | inc dword [_J] | L5: | "
      "cmp dword [_J], 10 | jl L4 | cmp dword [_I], 100 | jl L2 | ret");
  std::vector<LoopRegion> loops = FindLoops(list);
  ASSERT_EQ(loops.size(), 2u);
  const LoopRegion& inner = loops[0];
  const LoopRegion& outer = loops[1];
  EXPECT_EQ(inner.Head->Text, "L4");
  EXPECT_EQ(RecordText(*inner.Tail), "jl L4");
  EXPECT_EQ(inner.Parent, 1);
  EXPECT_EQ(inner.Depth, 2);
  // L5 lies in the middle of the inner region, so this jump enters it past the head. It is no
  // entry of the outer region, which contains the jump itself.
  EXPECT_EQ(Texts(inner.Entries), "jmp L5");
  EXPECT_FALSE(inner.FallsIn);  // behind jmp L5
  EXPECT_TRUE(inner.FallsOut);
  EXPECT_EQ(outer.Head->Text, "L2");
  EXPECT_EQ(outer.Parent, -1);
  EXPECT_EQ(outer.Depth, 1);
  EXPECT_TRUE(outer.Entries.empty());
  EXPECT_TRUE(outer.Exits.empty());
  EXPECT_TRUE(outer.FallsIn);
  EXPECT_FALSE(outer.HasCall || outer.HasLocked || outer.HasString || outer.HasPointerRead ||
               outer.HasPointerWrite || outer.HasReturn || outer.HasIndirectJump);
}

TEST(Loops, ExitsAndContents) {
  // Break to L9, Exit to the routine's exit label (not in the list), a run-time
  // check stub behind the code, a jump back to the head that is not the tail.
  InstructionList list = Parse(
      "L1: | cmp eax, 5 | je L9 | jo L30 | jz L1 | cmp eax, 7 | je L99 | mov dword [esi], eax | "
      "mov eax, dword [edi + 4] | jmp L1 | L9: | ret | L30: | call overflowerror");
  std::vector<LoopRegion> loops = FindLoops(list);
  ASSERT_EQ(loops.size(), 1u);
  const LoopRegion& g = loops[0];
  // jz L1 is missing because its label is inside the region; je L99 is listed although L99 is
  // nowhere in the list.
  EXPECT_EQ(Texts(g.Exits), "je L9; jo L30; je L99");
  EXPECT_FALSE(g.FallsOut);
  EXPECT_TRUE(g.FallsIn);  // the list starts with the head
  EXPECT_TRUE(g.HasPointerRead);
  EXPECT_TRUE(g.HasPointerWrite);
  // The ret and the call stand behind the tail, so they do not count as content of the loop.
  EXPECT_FALSE(g.HasCall);
  EXPECT_FALSE(g.HasReturn);
}

TEST(Loops, ContentFlags) {
  struct Case {
    const char* Body;
    // A pointer to member lets each row name the flag it expects to be set.
    bool LoopRegion::*Flag;
  };
  const Case cases[] = {
      {"call _P", &LoopRegion::HasCall},
      {"int 128", &LoopRegion::HasCall},
      {"!mov eax, 1", &LoopRegion::HasLocked},
      {"=db 0", &LoopRegion::HasLocked},
      {"rep | movsb", &LoopRegion::HasString},
      {"stosd", &LoopRegion::HasString},
      {"ret", &LoopRegion::HasReturn},
      {"jmp eax", &LoopRegion::HasIndirectJump},
      {"inc dword [eax]", &LoopRegion::HasPointerWrite},
      {"fstp qword [eax]", &LoopRegion::HasPointerWrite},
      {"fld qword [eax + ecx * 8]", &LoopRegion::HasPointerRead},
      {"cmp dword [fs:4], 0", &LoopRegion::HasPointerRead},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.Body);
    // Regions go by position, not by flow, so a body of ret or jmp eax still lies in the loop
    // closed by jnz L1.
    InstructionList list = Parse(std::string("L1: | ") + k.Body + " | jnz L1");
    std::vector<LoopRegion> loops = FindLoops(list);
    ASSERT_EQ(loops.size(), 1u);
    EXPECT_TRUE(loops[0].*k.Flag);
  }
  // Named, frame and stack accesses are no pointer accesses; comments are no code.
  InstructionList list = Parse(
      "L1: | =; line: 3 | mov eax, dword [_A + eax * 4] | mov dword [ebp - 8], eax | fild dword [esp] | "
      "fstp qword [_B + eax + edx * 8 - 16] | lea eax, [esi + 4] | jnz L1");
  // The lea operand has a pointer-like Base, esi, but only its address is computed, so it sets
  // neither flag.
  const LoopRegion g = FindLoops(list)[0];
  EXPECT_FALSE(g.HasPointerRead || g.HasPointerWrite || g.HasLocked);
}

TEST(Loops, OverlappingRegionsSeeEachOthersJumps) {
  // Two backward gotos that cross: A = L1..jmp L1, B = L2..jnz L2.
  InstructionList list = Parse("L1: | inc eax | L2: | dec ecx | jz L1 | inc edx | jnz L2 | ret");
  std::vector<LoopRegion> loops = FindLoops(list);
  ASSERT_EQ(loops.size(), 2u);
  // Both regions span four steps, 0 to 4 and 2 to 6, so the tie is broken by the position of the
  // head.
  EXPECT_EQ(loops[0].Head->Text, "L1");
  EXPECT_EQ(loops[1].Head->Text, "L2");
  EXPECT_EQ(loops[0].Parent, -1);
  EXPECT_EQ(loops[1].Parent, -1);
  // The same crossing seen from both sides: the tail of each region jumps into the other, or out
  // of it.
  EXPECT_EQ(Texts(loops[0].Entries), "jnz L2");
  EXPECT_EQ(Texts(loops[1].Exits), "jz L1");
}

// The expected sets include registers the text does not name, such as edx for cdq, esp for push
// and ecx for rep.
TEST(Loops, RegistersOfARange) {
  struct Case {
    const char* Code;
    RegisterSet Expected;
  };
  const Case cases[] = {
      {"mov eax, dword [_A + esi * 4]", SetEax | SetEsi},
      {"cdq | idiv ecx", SetEax | SetEdx | SetEcx},
      {"rep | movsb", SetEcx | SetEsi | SetEdi},
      {"push eax", SetEax | SetEsp},
      {"shl edx, 'cl'", SetEdx | SetEcx},
      {"call _P", SetGeneral & ~SetEbp},
      {"=db 0", SetGeneral & ~SetEbp},
      {"fld qword [ebx + edi * 8] | fstp st(1)", SetEbx | SetEdi},
      {"fnstsw %ax", SetEax},
      {"movd mm0, esi", SetEsi},
      {"L1: | =; line: 4 | fld1", 0},
      {"mov dword [ebp - 4], 3", SetEbp},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.Code);
    InstructionList list = Parse(k.Code);
    EXPECT_EQ(RangeRegisters(list.First(), list.Last()), k.Expected);
  }
  InstructionList list = Parse("mov eax, 1 | mov ecx, 2 | mov edx, 3");
  // Equal first and last cover a single record; the nullptr below extends the range to the end of
  // the list.
  EXPECT_EQ(RangeRegisters(list.First()->Next, list.First()->Next), SetEcx);
  EXPECT_EQ(RangeRegisters(list.First()->Next, nullptr), SetEcx | SetEdx);
}


TEST(Loops, RefreshedJumpsFollowTheChangesReportedToTheIndex) {
  // Entry stubs as register promotion makes them: jumps linked at the end and
  // in the middle, and jumps that go somewhere else; Entries stay in list order.
  InstructionList list = Parse("jmp L2 | L1: | inc eax | L2: | dec ecx | jnz L1 | jmp L7 | L5: | ret | L7: | ret");
  LoopRegion g = FindLoops(list)[0];
  JumpIndex jumps(list);
  EXPECT_EQ(Texts(g.Entries), "jmp L2");
  Instruction* first = list.First();
  // exchange writes L5 into the operand and returns the old L2, which is the label the index must
  // remove the jump from.
  jumps.Retargeted(first, std::exchange(first->Operand1.Text, "L5"));
  Instruction* stub = list.Append(MakeOpRecord(OpJmp, Parse("jmp L2").First()->Operand1));
  jumps.Linked(stub);
  // This goes in behind L5:, between jmp L7 at place 7 and the stub at place 8 (in steps), so it
  // gets the place half-way between.
  Instruction* before = list.InsertAfter(g.Tail->Next->Next, MakeOpRecord(OpJz, Parse("jz L1").First()->Operand1));
  jumps.Linked(before);
  RefreshJumps(jumps, g);
  // The jz was reported after the stub but comes first, as its place is lower. The first jump now
  // goes to L5, outside the region, and has dropped out.
  EXPECT_EQ(Texts(g.Entries), "jz L1; jmp L2");
  EXPECT_EQ(g.Entries.back(), stub);
  EXPECT_TRUE(g.Exits.empty());
}

}  // namespace
