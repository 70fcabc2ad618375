/*
 * Checks the instruction list against a real Compiler: the register and mnemonic tables, the
 * linking operations, the record copies and the operands that the emit calls fill in. Most tests
 * build the current list c.Instr.List with emit calls, rearrange it, and compare its opcodes in
 * order through the helper Opcodes. That helper also checks the links, so a comparison of opcodes
 * covers the structure of the list as well. Each test makes its own Compiler or needs none, so no
 * state passes from one test to the next.
 */
#include "instrlist/instr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "context/compiler.h"

namespace {

// Opcodes of the current list in order, walked forwards and checked against
// the backward walk, so that every link is verified.
std::vector<uint16_t> Opcodes(const InstructionList& list) {
  std::vector<uint16_t> fwd, back;
  const Instruction* prev = nullptr;
  for (const Instruction* p = list.First(); p; p = p->Next) {
    // For the first record prev is still null, so this also requires that the head has no
    // predecessor. A copied chain that still pointed back into its source would fail here.
    EXPECT_EQ(p->Prev, prev);
    fwd.push_back(p->Opcode);
    prev = p;
  }
  // After the loop prev is the last record reached, or null for an empty list, and Last() must
  // agree in both cases.
  EXPECT_EQ(list.Last(), prev);
  for (const Instruction* p = list.Last(); p; p = p->Prev) back.insert(back.begin(), p->Opcode);
  EXPECT_EQ(fwd, back);
  return fwd;
}

using Ops = std::vector<uint16_t>;

}  // namespace

// The numbers written as literals pin the stored values themselves, which a comparison through the
// enum names alone would not. 31 and 461 are the first numbers past the two tables and must give
// an empty text.
TEST(InstructionTables, NumbersAndTextsAreTheFileFormat) {
  EXPECT_EQ(RegisterName(RegAh), "ah");
  EXPECT_EQ(RegisterName(RegEax), "eax");
  EXPECT_EQ(RegisterName(RegEbp), "ebp");
  EXPECT_EQ(RegisterName(RegSs), "ss");
  EXPECT_EQ(RegisterName(0), "");
  EXPECT_EQ(RegisterName(31), "");
  EXPECT_EQ(MnemonicName(OpLea), "lea");
  EXPECT_EQ(MnemonicName(20), "pushfw");
  EXPECT_EQ(MnemonicName(OpRep), "rep");
  EXPECT_EQ(MnemonicName(OpCmpsb), "cmpsb");
  EXPECT_EQ(MnemonicName(OpStosw), "stosw");
  EXPECT_EQ(MnemonicName(210), "cmpxchg486");
  EXPECT_EQ(MnemonicName(OpMovq), "movq");
  EXPECT_EQ(MnemonicName(OpPxor), "pxor");
  EXPECT_EQ(MnemonicName(OpAddsd), "addsd");
  EXPECT_EQ(MnemonicName(OpStmxcsr), "stmxcsr");
  EXPECT_EQ(OpStmxcsr, MnemonicCount);
  EXPECT_EQ(MnemonicName(0), "");
  EXPECT_EQ(MnemonicName(461), "");
  // Every entry is found again under its own number.
  for (unsigned op = 1; op <= MnemonicCount; ++op) {
    ASSERT_FALSE(MnemonicName(op).empty()) << op;
    ASSERT_LE(MnemonicName(op).size(), 15u) << op;
    // The round trip also shows that the names are unique: if two numbers shared a text, the
    // look-up could return only one of them and the other would fail.
    EXPECT_EQ(FindMnemonic(MnemonicName(op)), op) << MnemonicName(op);
  }
  for (unsigned r = 1; r <= RegisterCount; ++r) EXPECT_EQ(FindRegister(RegisterName(r)), r);
}

// The rejected names are near misses: "e" is only the start of a register name, while "eaxx" and
// the long "prefetchw..." text begin with a valid name and run on. A look-up that matched prefixes
// would accept some of them.
TEST(InstructionTables, LookupIgnoresCaseAndRejectsOthers) {
  EXPECT_EQ(FindMnemonic("MOV"), OpMov);
  EXPECT_EQ(FindMnemonic("PxOr"), OpPxor);
  EXPECT_EQ(FindMnemonic("movx"), 0);
  EXPECT_EQ(FindMnemonic(""), 0);
  EXPECT_EQ(FindMnemonic("prefetchwxxxxxxxxxx"), 0);
  EXPECT_EQ(FindRegister("SS"), RegSs);
  EXPECT_EQ(FindRegister("Eax"), RegEax);
  EXPECT_EQ(FindRegister("st0"), 0);
  EXPECT_EQ(FindRegister("e"), 0);
  EXPECT_EQ(FindRegister("eaxx"), 0);
}

TEST(InstructionList, DeleteFirstLastAndOnly) {
  Compiler c;
  EmitOp(c, OpNop);
  // DeleteInstruction takes the pointer by reference to null it, so it needs a variable and not
  // the result of First().
  Instruction* only = c.Instr.List.First();
  DeleteInstruction(c, only);
  EXPECT_EQ(only, nullptr);
  EXPECT_EQ(c.Instr.List.First(), nullptr);
  EXPECT_EQ(c.Instr.List.Last(), nullptr);

  Instruction* a = EmitOp(c, OpCld);
  EmitOp(c, OpStd);
  Instruction* m = EmitOp(c, OpCli);
  Instruction* z = EmitOp(c, OpSti);
  // The deletions take the head, then the tail, then a record that has become the tail. The std
  // record, to which no pointer was kept, is left for DeleteLastInstruction.
  DeleteInstruction(c, a);
  EXPECT_EQ(a, nullptr);
  EXPECT_EQ(Opcodes(c.Instr.List), (Ops{OpStd, OpCli, OpSti}));
  DeleteInstruction(c, z);
  EXPECT_EQ(Opcodes(c.Instr.List), (Ops{OpStd, OpCli}));
  DeleteInstruction(c, m);
  EXPECT_EQ(Opcodes(c.Instr.List), (Ops{OpStd}));
  DeleteLastInstruction(c);
  EXPECT_TRUE(c.Instr.List.Empty());
  DeleteLastInstruction(c);  // nothing on an empty list
  EXPECT_TRUE(c.Instr.List.Empty());
}

TEST(InstructionList, PrependInsertAndAppendLists) {
  Compiler c;
  PrependReg(c, OpPush, 4, RegEbp);  // on an empty list: both ends
  EXPECT_EQ(c.Instr.List.First(), c.Instr.List.Last());
  EmitOp(c, OpRet);
  PrependLabel(c, "_P");
  // A label record has no opcode, so the 0 in the expected lists marks the place of "_P".
  EXPECT_EQ(Opcodes(c.Instr.List), (Ops{0, OpPush, OpRet}));
  EXPECT_EQ(c.Instr.List.First()->Kind, InstrLabel);

  // The insert returns the record already linked, and its opcode is filled in afterwards.
  // Inserting before First() must also move the head of the list.
  InsertInstructionBefore(c, c.Instr.List.First(), NewInstruction(c))->Opcode = OpNop;
  InsertInstructionBefore(c, c.Instr.List.Last(), NewInstruction(c))->Opcode = OpLeave;
  EXPECT_EQ(Opcodes(c.Instr.List), (Ops{OpNop, 0, OpPush, OpLeave, OpRet}));

  // A saved list (as an asm statement keeps it) appended to the current one.
  InstructionList saved = TakeInstructionList(c);
  EXPECT_TRUE(c.Instr.List.Empty());
  AppendInstructionList(c, std::move(saved));
  EXPECT_TRUE(saved.Empty());
  EXPECT_EQ(c.Instr.List.Count(), 5u);
  EmitOp(c, OpHlt);
  InstructionList tail = TakeInstructionList(c);
  EmitOp(c, OpClc);
  AppendInstructionList(c, std::move(tail));
  EXPECT_EQ(Opcodes(c.Instr.List), (Ops{OpClc, OpNop, 0, OpPush, OpLeave, OpRet, OpHlt}));
  AppendInstructionList(c, InstructionList{});  // nothing to append
  EXPECT_EQ(c.Instr.List.Count(), 7u);

  // Unlink and re-insert moves a record.
  Instruction* clc = c.Instr.List.First();
  // The order in which the two arguments are evaluated is not fixed. It does not matter here: clc
  // is the head of seven records, so Last() is the hlt record before and after the Unlink.
  c.Instr.List.InsertAfter(c.Instr.List.Last(), c.Instr.List.Unlink(clc));
  EXPECT_EQ(Opcodes(c.Instr.List), (Ops{OpNop, 0, OpPush, OpLeave, OpRet, OpHlt, OpClc}));

  // A bare pair, as a syntax-tree node keeps it, goes back into a list whole.
  auto [first, last] = TakeInstructionList(c).Release();
  EXPECT_TRUE(c.Instr.List.Empty());
  // With cld already in the list, the bare pair has to be joined to an existing tail and not just
  // become the whole list.
  EmitOp(c, OpCld);
  AppendInstructionList(c, first, last);
  EXPECT_EQ(Opcodes(c.Instr.List), (Ops{OpCld, OpNop, 0, OpPush, OpLeave, OpRet, OpHlt, OpClc}));
  // Two steps from cld lead past nop to the label, so the copy starts in the middle of the chain
  // and must hold the six records from there on.
  EXPECT_EQ(Opcodes(InstructionList::CopyChain(c.Instr.List.First()->Next->Next)),
            (Ops{0, OpPush, OpLeave, OpRet, OpHlt, OpClc}));
  Instruction* cld = c.Instr.List.First();
  DeleteInstruction(c, cld);

  InstructionList copy = c.Instr.List.Copy();
  // The originals are freed before the copy is read, so the copy must own separate records.
  FreeInstructionList(c);
  EXPECT_TRUE(c.Instr.List.Empty());
  EXPECT_EQ(Opcodes(copy), (Ops{OpNop, 0, OpPush, OpLeave, OpRet, OpHlt, OpClc}));
}

TEST(InstructionList, CopiesCarryContentsNotLinks) {
  Compiler c;
  Instruction* a = EmitOp(c, OpCld);
  Instruction* b = EmitRegImm(c, OpMov, 4, RegEax, 7);
  Instruction* z = EmitOp(c, OpStd);
  Instruction copy = *b;
  EXPECT_EQ(copy.Prev, nullptr);
  EXPECT_EQ(copy.Next, nullptr);
  EXPECT_EQ(copy.Operand2.Imm, 7);
  *b = *a;  // rewriting a record in place keeps it in the list
  EXPECT_EQ(b->Opcode, OpCld);
  // The mov had two operands; assigning the bare cld clears them as well as changing the opcode.
  EXPECT_EQ(b->Operand1.Kind, OperandNone);
  EXPECT_EQ(b->Prev, a);
  EXPECT_EQ(b->Next, z);
  EXPECT_EQ(Opcodes(c.Instr.List), (Ops{OpCld, OpCld, OpStd}));
}

TEST(InstructionList, EmitOperationsFillTheirOperands) {
  Compiler c;
  MemRef m;
  m.Kind = MemKindMemory;
  m.Base = RegEbp;
  m.Disp = -8;
  const Instruction* p = EmitRegImm(c, OpMov, 1, RegEax, 5);
  EXPECT_EQ(p->Kind, InstrOp);
  EXPECT_EQ(p->Operand1.Kind, OperandRegister);
  EXPECT_EQ(p->Operand1.Size, 1);
  EXPECT_EQ(p->Operand2.Kind, OperandImmediate);
  EXPECT_EQ(p->Operand2.Size, 0);  // whatever the register's size
  EXPECT_EQ(p->Operand2.Imm, 5);
  EXPECT_EQ(p->OperandCount(), 2);

  p = EmitImmReg(c, OpOut, 0x60, 1, RegAl);
  // The size goes to the immediate here, the reverse of EmitRegImm, where the register gets it.
  EXPECT_EQ(p->Operand1.Size, 1);
  EXPECT_EQ(p->Operand2.Size, 0);

  p = EmitMemImm(c, OpMov, 4, m, 0);
  m.Disp = 99;  // the record keeps its own copy
  EXPECT_EQ(p->Operand1.Mem.Disp, -8);
  EXPECT_EQ(p->Operand1.Mem.Base, RegEbp);

  p = EmitRegRegImm(c, OpImul, 4, RegEax, 4, RegEbx, 10);
  EXPECT_EQ(p->OperandCount(), 3);
  EXPECT_EQ(p->Operand3.Size, 0);
  p = EmitFpuFpu(c, OpFadd, 0, 3);
  EXPECT_EQ(p->Operand2.Kind, OperandFpu);
  EXPECT_EQ(p->Operand2.Number, 3);
  p = EmitMmxMem(c, OpMovq, 2, 8, m);
  EXPECT_EQ(p->Operand1.Kind, OperandMmx);
  EXPECT_EQ(p->Operand2.Size, 8);
  p = EmitOp(c, OpCdq);
  EXPECT_EQ(p->OperandCount(), 0);
}

TEST(InstructionList, TextsAreCutTo127Characters) {
  Compiler c;
  std::string longText(200, 'x');
  EXPECT_EQ(EmitLabel(c, longText)->Text.size(), 127u);
  EXPECT_EQ(EmitLine(c, longText)->Text.size(), 127u);
  EXPECT_EQ(PrependLine(c, longText)->Text.size(), 127u);
  EXPECT_EQ(EmitText(c, OpCall, 0, longText)->Operand1.Text.size(), 127u);
  // The size -1 is SizeAddressOf: the operand stands for the address of the symbol.
  EXPECT_EQ(EmitRegText(c, OpMov, 4, RegEax, -1, longText)->Operand2.Text.size(), 127u);
  EXPECT_EQ(EmitOperands(c, OpPush, {TextOperand(4, longText)})->Operand1.Text.size(), 127u);
  // Exactly 127 characters is the longest text that is kept whole.
  EXPECT_EQ(EmitLine(c, std::string(127, 'y'))->Text, std::string(127, 'y'));
}

// Locked is settled when a record is created, from InAsmBlock and OptimizeInlineAsm as they stand
// at that moment. Labels follow the same rule as instructions.
TEST(InstructionList, LockedInsideAsmBlocksUnlessOptimizerMayTouchThem) {
  Compiler c;
  EXPECT_EQ(EmitOp(c, OpNop)->Locked, 0);
  c.Instr.InAsmBlock = true;
  EXPECT_EQ(EmitOp(c, OpNop)->Locked, 1);
  EXPECT_EQ(EmitLabel(c, "@L")->Locked, 1);
  c.Switches.OptimizeInlineAsm = true;
  EXPECT_EQ(EmitOp(c, OpNop)->Locked, 0);
  c.Instr.InAsmBlock = false;
  EXPECT_EQ(EmitOp(c, OpNop)->Locked, 0);
}

TEST(InstructionList, InitMemRefByKind) {
  MemRef m;
  m.Segment = RegFs;
  m.Kind = MemKindMemory;
  m.Base = RegEbx;
  m.Index = RegEsi;
  m.Scale = 4;
  m.Disp = 12;
  m.Name = "_X";
  MemRef reg = m;
  reg.Kind = MemKindRegister;
  MemRef other = m;
  // A kind that InitMemRef has no case for loses only its Segment. The copies are taken before the
  // first call because that call clears m.
  other.Kind = 3;
  InitMemRef(m);
  EXPECT_EQ(m, (MemRef{0, MemKindMemory, 0, 0, 1, 0, ""}));
  InitMemRef(reg);
  // A register reference loses Segment and Base but keeps Index, Scale, Disp and Name.
  EXPECT_EQ(reg, (MemRef{0, MemKindRegister, 0, RegEsi, 4, 12, "_X"}));
  InitMemRef(other);
  EXPECT_EQ(other, (MemRef{0, 3, RegEbx, RegEsi, 4, 12, "_X"}));
}

TEST(InstructionList, SameOperandComparesOnlyThePayloadOfItsKind) {
  Operand a = RegOperand(4, RegEax), b = RegOperand(4, RegEax);
  b.Imm = 7;  // not part of a register operand
  EXPECT_TRUE(SameOperand(a, b));
  EXPECT_FALSE(SameOperand(a, RegOperand(2, RegEax)));
  EXPECT_FALSE(SameOperand(a, RegOperand(4, RegEbx)));
  EXPECT_FALSE(SameOperand(ImmOperand(0, 1), ImmOperand(0, 2)));
  // Both operands carry the number 1, so only the kind tells them apart.
  EXPECT_FALSE(SameOperand(FpuOperand(1), MmxOperand(1)));
  MemRef m{0, MemKindMemory, RegEbp, 0, 1, -4, ""};
  MemRef n = m;
  n.Disp = -8;
  EXPECT_TRUE(SameOperand(MemOperand(4, m), MemOperand(4, m)));
  EXPECT_FALSE(SameOperand(MemOperand(4, m), MemOperand(4, n)));
}
