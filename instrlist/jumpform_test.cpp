/*
 * Builds small instruction lists in a fresh Compiler and checks the form chosen for every jump,
 * then the length bounds that choice rests on. Distances are made of nops, which count 2 bytes
 * each, so a case can sit exactly on the limit of a short jump. Forms turns the result into a
 * string that leaves the nops out, which keeps the expected values short whatever the distance.
 */
#include "instrlist/jumpform.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "context/compiler.h"

namespace {

// nop: bounded by 2 bytes.
void Nops(Compiler& c, int n) {
  for (int i = 0; i < n; ++i) EmitOp(c, OpNop);
}

// One letter per record other than the nop fillers: '.' as written, 'S'
// short, 'N' near.
std::string Forms(const InstructionList& list) {
  const std::vector<JumpForm> forms = ChooseJumpForms(list);
  std::string s;
  size_t i = 0;
  // The index moves in the loop header, so it keeps step with p when a nop is skipped; forms has
  // one entry for every record, nops included.
  for (const Instruction* p = list.First(); p; p = p->Next, ++i) {
    if (p->Kind == InstrOp && p->Opcode == OpNop) continue;
    s += forms[i] == JumpForm::Short ? 'S' : forms[i] == JumpForm::Near ? 'N' : '.';
  }
  return s;
}

struct JumpCase {
  const char* what;
  std::function<void(Compiler&)> emit;
  const char* forms;
};

}  // namespace

// Forward distances start at the end of the jump: 64 nops make 128 bytes, one too many. Backward
// distances include the 2 bytes of the short jump itself: 63 nops give 126 + 2 = 128, which still
// fits, and 64 give 130, which does not.
TEST(JumpForms, ShortOnlyWhereTheBoundOfTheDistanceFits) {
  const JumpCase cases[] = {
      {"forward, 126 bytes", [](Compiler& c) { EmitText(c, OpJmp, 0, "L1"), Nops(c, 63), EmitLabel(c, "L1"); }, "S."},
      {"forward, 127 bytes",
       [](Compiler& c) {
         // Nops alone give only even distances. The 16-bit inc is bounded by 3 bytes (2 and a size
         // prefix), so 62 * 2 + 3 reaches the limit of 127 exactly.
         EmitText(c, OpJnz, 0, "L1"), Nops(c, 62), EmitReg(c, OpInc, 2, RegEax), EmitLabel(c, "L1");
       },
       "S.."},
      {"forward, 128 bytes", [](Compiler& c) { EmitText(c, OpJnz, 0, "L1"), Nops(c, 64), EmitLabel(c, "L1"); }, "N."},
      {"backward, 128 bytes with the jump",
       [](Compiler& c) { EmitLabel(c, "L1"), Nops(c, 63), EmitText(c, OpJl, 0, "L1"); }, ".S"},
      {"backward, 130 bytes with the jump",
       [](Compiler& c) { EmitLabel(c, "L1"), Nops(c, 64), EmitText(c, OpJl, 0, "L1"); }, ".N"},
      {"across a comment line",
       [](Compiler& c) { EmitText(c, OpJmp, 0, "L1"), EmitLine(c, "; line: 3"), EmitLabel(c, "L1"); }, "S.."},
      {"across another text line",
       [](Compiler& c) { EmitText(c, OpJmp, 0, "L1"), EmitLine(c, "ALIGN 4"), EmitLabel(c, "L1"); }, "N.."},
      {"across data", [](Compiler& c) { EmitText(c, OpJe, 0, "L1"), EmitImm(c, OpDb, 0, 1), EmitLabel(c, "L1"); }, "N.."},
      {"to a name of another module", [](Compiler& c) { EmitText(c, OpJo, 0, "overflowerror"), EmitLabel(c, "L1"); }, "N."},
      {"to a label out of reach after one in reach",
       [](Compiler& c) { EmitText(c, OpJmp, 0, "L2"), EmitLabel(c, "L1"), Nops(c, 64), EmitLabel(c, "L2"); }, "N.."},
      {"written near", [](Compiler& c) { EmitText(c, OpJmp, 16, "L1"), EmitLabel(c, "L1"); }, ".."},
      {"through a register", [](Compiler& c) { EmitReg(c, OpJmp, 4, RegEax), EmitLabel(c, "L1"); }, ".."},
      {"loop and call", [](Compiler& c) { EmitText(c, OpLoop, 0, "L1"), EmitText(c, OpCall, 0, "L1"), EmitLabel(c, "L1"); },
       "..."},
  };
  for (const JumpCase& k : cases) {
    Compiler c;
    k.emit(c);
    EXPECT_EQ(Forms(c.Instr.List), k.forms) << k.what;
  }
}

TEST(JumpForms, ShortJumpsBringOthersInRange) {
  // 22 conditional jumps, each to the label right after it, between a jump
  // and its label: counted near they make 132 bytes, short only 44.
  Compiler c;
  // This jump is tested first, while the inner ones still count 6 bytes each, so round one leaves
  // it near. The inner jumps turn short in that round, and round two finds 22 * 2 = 44 bytes.
  EmitText(c, OpJmp, 0, "OUT");
  std::string expected = "S";
  for (int i = 0; i < 22; ++i) {
    std::string label = "M" + std::to_string(i);
    EmitText(c, OpJz, 0, label);
    EmitLabel(c, label);
    expected += "S.";
  }
  EmitLabel(c, "OUT");
  EXPECT_EQ(Forms(c.Instr.List), expected + ".");
}

TEST(JumpForms, LengthBoundsOfRecords) {
  Compiler c;
  MemRef far;
  far.Kind = MemKindMemory;
  far.Segment = RegEs;
  far.Base = RegEbx;
  far.Index = RegEsi;
  far.Scale = 4;
  far.Disp = 100000;
  EmitMemImm(c, OpMov, 2, far, 1000);  // es, 66, C7, ModRM, SIB, disp32, imm16: 11
  EmitOperands(c, OpPfadd, {MmxOperand(0), MemOperand(0, far)});  // es, 0F 0F, ModRM, SIB, disp32, suffix: 10
  EmitText(c, OpCall, 0, "F");
  // 2 bytes for opcode and ModRM and 6 for each memory operand add up to 20, which is cut to 15.
  EmitOperands(c, OpAdd, {MemOperand(4, far), MemOperand(4, far), MemOperand(4, far)});  // no such form
  EmitText(c, OpJnz, 0, "L1");
  EmitLabel(c, "L1");
  EmitLine(c, "ALIGN 16");
  std::vector<int> bounds;
  for (const Instruction* p = c.Instr.List.First(); p; p = p->Next) bounds.push_back(MaxEncodedLength(*p));
  ASSERT_EQ(bounds.size(), 7u);
  EXPECT_GE(bounds[0], 11);
  // No slack here: 4 for the opcode group, then SIB, segment prefix and a 4-byte displacement make
  // exactly 10; the mmx register adds nothing.
  EXPECT_GE(bounds[1], 10);
  EXPECT_EQ(bounds[2], 5);
  EXPECT_EQ(bounds[3], 15);  // never more than the longest instruction
  EXPECT_EQ(bounds[4], 6);   // counted near until the writer chooses
  EXPECT_EQ(bounds[5], 0);
  EXPECT_EQ(bounds[6], UnboundedLength);
}
