/*
 * Checks the opcode, register-set and condition tables first, then the dependency tests built on
 * such facts, then the two passes ScheduleInstructions and TrackLoads. Code is written as one line
 * of text with records separated by bars: Parse turns it into an InstructionList, the function
 * under test reads or rewrites that list, and Dump turns a rewritten list back into text for
 * comparison. The table tests share nothing and can run in any order. The pass tests go through
 * RunCases, which builds a new compiler and list for each case.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "context/compiler.h"
#include "lowopt/analysis.h"
#include "lowopt/lowopt.h"
#include "lowopt/opcodeinfo.h"
#include "lowopt/schedule.h"
#include "lowopt/test_text.h"

using lowopt_test::Dump;
using lowopt_test::Parse;

namespace {

// ---- OpcodeInfo ---------------------------------------------------------------

TEST(OpcodeInfo, NamesFollowTheMnemonicTable) {
  // Rows are found by opcode number alone, so one row missing or inserted would shift the ones
  // behind it. The bound is inclusive: OpcodeInfoLast is itself a valid index.
  for (unsigned op = 0; op <= OpcodeInfoLast; ++op) EXPECT_EQ(OpcodeInfo[op].Name, MnemonicName(op)) << op;
}

// Works out the expected category from the mnemonic and compares it with the table, so an opcode
// that is in none of the sets must be CatOrdinary. A new opcode with special behaviour has to be
// added to a set here as well as to the table.
TEST(OpcodeInfo, Categories) {
  const std::set<std::string> transfer = {
      "call", "int", "int01", "int1", "int3", "into", "iret", "iretd", "iretw", "ret", "retf", "retn",
      "bound", "jmp",
      // Moving code across these would change how often it runs.
      "jcxz", "jecxz", "loop", "loope", "loopne", "loopnz", "loopz"};
  const std::set<std::string> push = {"push", "pusha", "pushad", "pushaw", "pushf", "pushfd", "pushfw", "enter"};
  const std::set<std::string> pop = {"pop", "popa", "popad", "popaw", "popf", "popfd", "popfw", "leave"};
  const std::set<std::string> repeat = {"rep", "repne", "repe"};
  const std::set<std::string> fixed = {
      "", "cli", "sti", "align", "clts", "cpuid", "db", "dd", "dq", "dt", "dw", "equ", "ibts", "icebp",
      "incbin", "invd", "invlpg", "lar", "lgdt", "lidt", "lldt", "loadall", "loadall286", "lsl", "ltr",
      "resb", "resd", "resq", "rest", "resw", "rsm", "salc", "sgdt", "sidt", "sldt", "smi", "smsw", "str",
      "umov", "wbinvd", "xbts"};
  for (unsigned op = 0; op <= OpcodeInfoLast; ++op) {
    const std::string name(MnemonicName(op));
    uint8_t expected = CatOrdinary;
    // Conditional jumps are recognized through ConditionIndex, but jmp has index -1 and must
    // therefore be listed by name in the transfer set. The tests below overwrite this result, so
    // the last match wins.
    if (transfer.count(name) || ConditionIndex(static_cast<uint16_t>(op)) >= 0) expected = CatTransfer;
    if (push.count(name)) expected = CatPush;
    if (pop.count(name)) expected = CatPop;
    if (repeat.count(name)) expected = CatRepeat;
    if (fixed.count(name)) expected = CatFixed;
    if (name == "imul") expected = CatImul;
    EXPECT_EQ(OpcodeInfo[op].Category, expected) << name;
  }
}

// A row's masks mix fixed registers with placeholders for operand slots, which ActualReads and
// ActualWrites resolve for a given instruction. Two-operand arithmetic such as add lists its
// target only under Writes, so code that asks for reads alone does not see that the old value is
// used. The rows for call and ret name no fixed registers, so these masks say nothing about what a
// called routine touches.
TEST(OpcodeInfo, TellingRows) {
  struct Row {
    uint16_t Op;
    RegisterSet Reads, Writes;
    uint16_t FlagsRead, FlagsWritten;
  };
  const RegisterSet O1 = SetOperand1, O2 = SetOperand2, O3 = SetOperand3;
  const uint16_t A = FlagsArith;
  // inc and dec leave the carry alone, hence the mask without FlagCF: a carry set by an earlier
  // add is still there for a jc or adc behind an inc. adc is the opposite case, reading FlagCF and
  // writing the whole arithmetic set.
  for (const Row& r : std::initializer_list<Row>{
           {OpMov, O2, O1, 0, 0}, {OpLea, O2, O1, 0, 0}, {OpMovsx, O2, O1, 0, 0},
           {OpAdd, O2, O1, 0, A}, {OpOr, O2, O1, 0, A}, {OpXor, O2, O1, 0, A}, {OpShl, O2, O1, 0, A},
           {OpAdc, O2, O1, FlagCF, A}, {OpInc, O1, O1, 0, A & ~FlagCF}, {OpDec, O1, O1, 0, A & ~FlagCF},
           {OpNot, O1, O1, 0, 0}, {OpCmp, O1 | O2, 0, 0, A}, {OpTest, O1 | O2, 0, 0, A},
           {OpMul, O1 | SetEax, SetEax | SetEdx, 0, A}, {OpDiv, O1 | SetEax | SetEdx, SetEax | SetEdx, 0, A},
           {OpImul, O1 | O2 | O3, SetEax | SetEdx | O1, 0, A}, {OpCdq, SetEax, SetEdx, 0, 0},
           {OpPush, SetEsp | O1, SetEsp, 0, 0}, {OpPop, SetEsp, SetEsp | O1, 0, 0},
           {OpLeave, 0, SetEbp | SetEsp, 0, 0}, {OpSeta, 0, O1, FlagCF | FlagZF, 0},
           {OpCmova, O2, O1, FlagCF | FlagZF, 0}, {OpJe, 0, 0, FlagZF, 0}, {OpJmp, O1, 0, 0, 0},
           {OpCall, O1, 0, 0, 0}, {OpRet, 0, 0, 0, 0}, {OpRep, SetEcx, SetEcx, 0, 0},
           {OpMovsd, SetEsi | SetEdi, SetEsi | SetEdi, FlagDF, 0}, {OpXchg, O1 | O2, O1 | O2, 0, 0}, {OpCli, 0, 0, 0, FlagIF}}) {
    const OpcodeInfoEntry& e = OpcodeInfo[r.Op];
    EXPECT_EQ(e.Reads, r.Reads) << e.Name;
    EXPECT_EQ(e.Writes, r.Writes) << e.Name;
    EXPECT_EQ(e.FlagsRead, r.FlagsRead) << e.Name;
    EXPECT_EQ(e.FlagsWritten, r.FlagsWritten) << e.Name;
  }
}

// Relies on the setcc, cmovcc and jcc opcodes each being numbered consecutively and in the same
// condition order, so that one offset i picks the same condition in all three families.
TEST(OpcodeInfo, ConditionFamiliesAgree) {
  for (int i = 0; i < ConditionCount; ++i) {
    const OpcodeInfoEntry& set = OpcodeInfo[OpSeta + i];
    const OpcodeInfoEntry& cmov = OpcodeInfo[OpCmova + i];
    const OpcodeInfoEntry& jump = OpcodeInfo[OpJa + i];
    // Without this check, three rows that were all left at zero would agree with each other and
    // pass.
    EXPECT_NE(jump.FlagsRead, 0) << jump.Name;
    EXPECT_EQ(set.FlagsRead, jump.FlagsRead) << set.Name;
    EXPECT_EQ(cmov.FlagsRead, jump.FlagsRead) << cmov.Name;
    EXPECT_EQ(set.Writes, SetOperand1);
    EXPECT_EQ(cmov.Reads, SetOperand2);
    // Opposite conditions test the same flags.
    EXPECT_EQ(OpcodeInfo[ConditionTable(i).OppositeJump].FlagsRead, jump.FlagsRead) << jump.Name;
  }
}

// Partial registers share the bit of the full register, so a write to al counts as a write to eax.
// This is coarser than the hardware, as ah and al also appear to overlap, but it errs towards
// keeping the order.
TEST(RegisterSet, BitsOfRegisterNumbers) {
  const std::pair<const char*, RegisterSet> cases[] = {
      {"ah", SetEax}, {"al", SetEax}, {"ax", SetEax}, {"eax", SetEax}, {"bh", SetEbx}, {"bl", SetEbx},
      {"bx", SetEbx}, {"ebx", SetEbx}, {"ch", SetEcx}, {"cl", SetEcx}, {"cx", SetEcx}, {"ecx", SetEcx},
      {"dh", SetEdx}, {"dl", SetEdx}, {"dx", SetEdx}, {"edx", SetEdx}, {"si", SetEsi}, {"esi", SetEsi},
      {"di", SetEdi}, {"edi", SetEdi}, {"bp", SetEbp}, {"ebp", SetEbp}, {"sp", SetEsp}, {"esp", SetEsp},
      {"cs", SetCs}, {"ds", SetDs}, {"es", SetEs}, {"fs", SetFs}, {"gs", SetGs}, {"ss", SetSs}};
  for (auto& [name, bit] : cases) EXPECT_EQ(RegisterBit(FindRegister(name)), bit) << name;
  // Numbers that stand for no register must give the empty set and not a stray bit, which would
  // invent dependencies.
  EXPECT_EQ(RegisterBit(0), 0u);
  EXPECT_EQ(RegisterBit(200), 0u);
}

// The checks walk the parsed list in step with the text, one p->Next for each instruction, so an
// instruction added to the text needs its own checks at the same place.
TEST(RegisterSet, ActualSets) {
  InstructionList list = Parse("mov dword [esi + edi * 4], eax | add eax, dword [ebx] | imul ecx, edx, 3 | "
                               "imul ecx, dword [ebx] | imul ebx | idiv ecx | xchg esi, edi | stosb | "
                               "push dword [ebp + 8] | fld qword [esi]");
  const Instruction* p = list.First();
  // Registers that form an address are reads even when the memory operand is the target. The store
  // therefore reads esi, edi and eax and writes no register.
  EXPECT_EQ(ActualReads(*p), SetEsi | SetEdi | SetEax);
  EXPECT_EQ(ActualWrites(*p), 0u);
  p = p->Next;
  // eax is missing from the reads although add uses its old value. Dependence on an earlier load
  // of eax is still found, because both instructions write eax.
  EXPECT_EQ(ActualReads(*p), SetEbx);
  EXPECT_EQ(ActualWrites(*p), SetEax);
  // imul by its form: the three-operand one does not read its target, the
  // two-operand ones leave edx:eax alone, the one-operand one takes eax.
  p = p->Next;
  EXPECT_EQ(ActualReads(*p), SetEdx);
  EXPECT_EQ(ActualWrites(*p), SetEcx);
  p = p->Next;
  EXPECT_EQ(ActualReads(*p), SetEcx | SetEbx);
  EXPECT_EQ(ActualWrites(*p), SetEcx);
  p = p->Next;
  EXPECT_EQ(ActualReads(*p), SetEbx | SetEax);
  EXPECT_EQ(ActualWrites(*p), SetEax | SetEdx);
  // Division reads the dividend in edx:eax, xchg both operands, the string
  // instructions their pointers.
  p = p->Next;
  EXPECT_EQ(ActualReads(*p), SetEcx | SetEax | SetEdx);
  EXPECT_EQ(ActualWrites(*p), SetEax | SetEdx);
  p = p->Next;
  EXPECT_EQ(ActualReads(*p), SetEsi | SetEdi);
  EXPECT_EQ(ActualWrites(*p), SetEsi | SetEdi);
  p = p->Next;
  EXPECT_EQ(ActualReads(*p), SetEax | SetEdi);
  EXPECT_EQ(ActualWrites(*p), SetEdi);
  p = p->Next;
  // esp comes from the table row of push, ebp from the address of the operand.
  EXPECT_EQ(ActualReads(*p), SetEsp | SetEbp);
  EXPECT_EQ(ActualWrites(*p), SetEsp);
  p = p->Next;
  // An empty set here does not mean independence, since esi is used in the address and is still
  // not reported. Callers have to stop at such instructions by other means, as the fld case of
  // ScheduleInstructions expects.
  EXPECT_EQ(ActualReads(*p), 0u);  // no entry above 270
}

// Synonyms such as jnae keep rows of their own, and the opposite is spelled to match: jnae pairs
// with jae.
TEST(ConditionTable, RowsAndOpposites) {
  const ConditionRow& jnae = ConditionTable(ConditionIndex(OpJnae));
  EXPECT_EQ(jnae.Jump, OpJnae);
  EXPECT_EQ(jnae.Cmov, OpCmovnae);
  EXPECT_EQ(jnae.Set, OpSetnae);
  EXPECT_EQ(jnae.OppositeJump, OpJae);
  EXPECT_EQ(jnae.OppositeCmov, OpCmovae);
  EXPECT_EQ(jnae.OppositeSet, OpSetae);
  EXPECT_EQ(ConditionTable(ConditionIndex(OpJpe)).OppositeJump, OpJpo);
  EXPECT_EQ(ConditionTable(ConditionIndex(OpJpo)).OppositeJump, OpJpe);
  EXPECT_EQ(ConditionTable(ConditionIndex(OpJz)).OppositeJump, OpJnz);
  for (int i = 0; i < ConditionCount; ++i) {
    const ConditionRow& row = ConditionTable(i);
    EXPECT_NE(row.OppositeJump, row.Jump);
    // Taking the opposite twice must lead back to the same spelling, not just to the same
    // condition. Two rows that named the same opposite would fail here for one of them.
    EXPECT_EQ(ConditionTable(ConditionIndex(row.OppositeJump)).OppositeJump, row.Jump);
  }
  // -1 marks an opcode without a condition, so the result must be tested before it is used as an
  // index into ConditionTable. The other two checks pin the order of the rows.
  EXPECT_EQ(ConditionIndex(OpJmp), -1);
  EXPECT_EQ(ConditionIndex(OpJa), 0);
  EXPECT_EQ(ConditionIndex(OpJz), 29);
}

// ---- DependsOn / FlagConflict -------------------------------------------------

TEST(DependsOn, Cases) {
  struct Case {
    const char* Pair;
    bool Expected;
  };
  // Overlap is decided by byte ranges. A dword at _X covers bytes 0 to 3, so a byte at _X + 3
  // meets it and a dword at _X + 4 does not; [ebp - 4] covers -4 to -1, which [ebp - 2] meets and
  // [ebp - 8] misses. With a bit offset in ebx, bit 32 of [ebp - 64] already lies at ebp - 60,
  // while the constant 3 stays inside the dword. bt only reads, so it conflicts with a later store
  // but not with a later load.
  for (const Case& k : std::initializer_list<Case>{
           {"mov eax, [_X] | add eax, 1", true},
           {"mov eax, [_X] | mov ebx, [_Y]", false},
           {"mov [_X], eax | mov edx, [_X]", true},
           {"mov edx, [_X] | mov [_X], eax", true},  // a load must stay before the store
           {"mov [esi], eax | mov edx, [edi]", true},  // pointers may meet
           {"mov [_X], eax | mov edx, [_Y]", false},
           {"mov [_X], eax | mov edx, [_X + 4]", false},
           {"mov [_X], eax | mov dl, byte [_X + 3]", true},
           {"mov [ebp - 4], eax | mov edx, [ebp - 8]", false},
           {"mov [ebp - 4], eax | mov edx, [ebp - 2]", true},
           {"mov [ebp - 4], eax | mov edx, [_Y]", false},
           {"mov [fs:1024], eax | mov edx, [_Y]", true},
           {"stosd | mov edx, [_Y]", true},
           // A bit offset in a register reaches beyond the dword named.
           {"bts dword [ebp - 64], ebx | mov dword [ebp - 60], eax", true},
           {"bt dword [_S], ebx | mov dword [_S + 28], eax", true},
           {"bt dword [_S], ebx | mov eax, dword [_S + 28]", false},
           {"bts dword [ebp - 64], 3 | mov dword [ebp - 60], eax", false},
           {"push eax | push ebx", true},
           // Frame memory is allocated and freed by moving esp.
           {"sub esp, 4 | mov dword [ebp - 4], eax", true},
           {"mov esp, ebp | mov eax, dword [ebp - 8]", true},
           {"push ebx | mov eax, dword [ebp + 8]", true},
           {"sub esp, 4 | mov dword [_X], eax", false},
           {"mov eax, 1 | L1:", false},
           // A shift count written as the text "cl".
           {"mov ecx, edx | shl eax, 'cl'", true},
           {"shl eax, 'cl' | mov ecx, 5", true},
           {"mov ebx, edx | shl eax, 'cl'", false},
           {"call SYSTEM$_OUTPUT | mov ecx, 5", false},
       }) {
    SCOPED_TRACE(k.Pair);
    InstructionList list = Parse(k.Pair);
    const Instruction* a = list.First();
    const Instruction* b = a->Next;
    // DependsOn is directional, so both orders are asked: true means that the two may not be
    // swapped. False for a label or a call does not permit moving code across it; the pass has to
    // stop there itself.
    EXPECT_EQ(DependsOn(a, b) || DependsOn(b, a), k.Expected);
  }
  EXPECT_FALSE(DependsOn(nullptr, nullptr));
}

// Only the flags written by the first argument count. add before jz conflicts, but with the
// arguments exchanged jz writes no flags and the answer is false. Code that wants to swap two
// instructions must ask both ways.
TEST(FlagConflict, Cases) {
  InstructionList list = Parse("add eax, 1 | jz L1 | mov ebx, 2 | adc ecx, 0");
  const Instruction* add = list.First();
  const Instruction* jz = add->Next;
  const Instruction* mov = jz->Next;
  const Instruction* adc = mov->Next;
  EXPECT_TRUE(FlagConflict(add, jz));
  EXPECT_FALSE(FlagConflict(jz, add));
  EXPECT_FALSE(FlagConflict(add, mov));
  EXPECT_TRUE(FlagConflict(add, adc));
  EXPECT_FALSE(FlagConflict(nullptr, add));
}

// ---- ScheduleInstructions -----------------------------------------------------

struct Case {
  const char* Input;
  const char* Expected;  // nullptr: unchanged
};

// Runs the pass on each case with its own Compiler, so no counter or setting carries over.
// Messages of all the cases are appended to output, which is not cleared here; a caller that uses
// the same string again must clear it first.
void RunCases(void (*pass)(Compiler&, InstructionList&), std::initializer_list<Case> cases,
              std::string* output = nullptr) {
  for (const Case& k : cases) {
    SCOPED_TRACE(k.Input);
    Compiler c;
    std::string out;
    c.Out.CaptureTo(&out);
    InstructionList list = Parse(k.Input);
    pass(c, list);
    // An unchanged case is compared with the dump of a freshly parsed input, not with the input
    // text itself, because Dump may spell things differently: 'cl' in quotes comes out as cl.
    EXPECT_EQ(Dump(list), k.Expected ? k.Expected : Dump(Parse(k.Input)));
    if (output) *output += out;
  }
}

// In the first row add needs the eax loaded just before it, while the load of ebx touches neither
// eax nor _X, so it can fill the gap. The second row finds its filler above the pair instead of
// below. In the fourth the store at ebp - 8 ends at ebp - 5, just below the dword that was loaded.
TEST(ScheduleInstructions, PullsIndependentInstructionsBetween) {
  RunCases(ScheduleInstructions, {
      {"mov eax, [_X] | add eax, 1 | mov ebx, [_Y]", "mov eax, [_X] | mov ebx, [_Y] | add eax, 1"},
      {"mov ebx, [_Y] | mov eax, [_X] | add eax, 1", "mov eax, [_X] | mov ebx, [_Y] | add eax, 1"},
      {"mov eax, [_X] | add eax, 1 | mov ebx, [_Y] | add ebx, 1",
       "mov eax, [_X] | mov ebx, [_Y] | add eax, 1 | add ebx, 1"},
      {"mov eax, [ebp - 4] | add eax, 1 | mov [ebp - 8], ecx", "mov eax, [ebp - 4] | mov [ebp - 8], ecx | add eax, 1"},
      // The cmp may pass a load: jz still reads the flags of the add.
      {"cmp ecx, 1 | mov eax, [_X] | add eax, 1 | jz L1 | L1:", "mov eax, [_X] | cmp ecx, 1 | add eax, 1 | jz L1 | L1:"},
  });
}

// Code behind a jump, call or return may run under other conditions, and code behind a label can
// be reached from elsewhere, so nothing may be pulled across them. Two rows do expect a change:
// there an unrelated instruction moves up, while the guarded one stays put. For example, the store
// to _I passes sub esp, 4, but the store to [ebp - 4] remains below it.
TEST(ScheduleInstructions, LeavesAlone) {
  RunCases(ScheduleInstructions, {
      {"push eax | push ebx | mov ecx, [_Z]", nullptr},
      {"pop eax | pop ebx | mov ecx, [_Z]", nullptr},
      {"mov eax, [_X] | add eax, 1 | jmp L1 | mov ebx, [_Y]", nullptr},
      {"mov eax, [_X] | add eax, 1 | L1: | mov ebx, [_Y]", nullptr},
      {"mov eax, [_X] | add eax, 1 | call _P | mov ebx, [_Y]", nullptr},
      {"mov eax, [_X] | add eax, 1 | ret | mov ebx, [_Y]", nullptr},
      {"mov eax, [_X] | add eax, 1 | loop L1 | mov ebx, [_Y] | L1:", nullptr},
      {"mov eax, [_X] | add eax, 1 | db 0 | mov ebx, [_Y]", nullptr},
      {"mov eax, [_X] | add eax, 1 | fld dword [_F] | mov ebx, [_Y]", nullptr},
      {"mov eax, [_X] | add eax, 1 | !mov ebx, [_Y]", nullptr},
      {"mov ebx, [_Y] | !mov eax, [_X] | add eax, 1", nullptr},
      {"mov ebx, [_Y] | L1: | mov eax, [_X] | add eax, 1", nullptr},
      // Through pointers that may meet, order is kept.
      {"mov [esi], eax | mov edx, [esi] | mov ecx, [edi]", nullptr},
      {"mov eax, [_X] | add eax, 1 | mov [_X], ebx", nullptr},
      // Moving the second add would change whose carry jc reads.
      {"mov eax, [_X] | add eax, 1 | add ebx, 2 | jc L1 | L1:", nullptr},
      // Moving the cmp below the add would change whose flags jz reads.
      {"cmp ecx, 1 | add eax, 1 | mov ebx, eax | jz L1 | L1:", nullptr},
      // A repeat prefix keeps its string instruction.
      {"mov ecx, [_N] | add ecx, 1 | rep | movsb", nullptr},
      {"mov ecx, 4 | rep | movsd | mov eax, [_X]", nullptr},
      // Pulling the load out would leave add and the store depending.
      {"mov eax, [_X] | add eax, 1 | mov ebx, [_Y] | mov [_Z], eax", nullptr},
      // The frame is not touched outside its allocation.
      {"push ebp | mov ebp, esp | sub esp, 4 | mov dword [_I], 1 | mov eax, dword [_N] | mov dword [ebp - 4], eax",
       "push ebp | mov dword [_I], 1 | mov ebp, esp | sub esp, 4 | mov eax, dword [_N] | mov dword [ebp - 4], eax"},
      {"mov eax, dword [ebp - 8] | mov esp, ebp | pop ebp | ret", nullptr},
      // The shift count, written as text, stays behind its load.
      {"mov eax, 1 | mov edx, dword [_N] | mov ecx, edx | shl eax, 'cl' | push eax",
       "mov edx, dword [_N] | mov eax, 1 | mov ecx, edx | shl eax, cl | push eax"},
      {"", ""},
  });
}

// ---- TrackLoads ---------------------------------------------------------------

TEST(TrackLoads, ReplacesLoadsOfRememberedVariables) {
  // The pass remembers which register holds a variable, after a load as well as after a store.
  // When eax was loaded from _X and ecx is then stored to it, a later load takes ecx, the newer
  // value. A load into the register that already holds the variable is deleted outright. Something
  // stands between the two accesses in each row, because a load directly behind the first one is
  // left alone.
  RunCases(TrackLoads, {
      {"mov eax, [_X] | mov [_Y], ecx | mov edx, [_X]", "mov eax, [_X] | mov [_Y], ecx | mov edx, eax"},
      {"mov eax, [_X] | nop | mov eax, [_X]", "mov eax, [_X] | nop"},
      {"mov eax, [_X] | nop | add ecx, [_X]", "mov eax, [_X] | nop | add ecx, eax"},
      {"mov [_X], ecx | nop | mov edx, [_X]", "mov [_X], ecx | nop | mov edx, ecx"},
      {"mov eax, [_X] | mov [_X], ecx | nop | mov edx, [_X]", "mov eax, [_X] | mov [_X], ecx | nop | mov edx, ecx"},
      {"mov eax, [_X] | mov [ebp - 4], ecx | nop | mov edx, [_X]",
       "mov eax, [_X] | mov [ebp - 4], ecx | nop | mov edx, eax"},
      {"mov eax, [_X] | mov ebx, eax | nop | mov ecx, [_X + 4] | mov edx, [_X]",
       "mov eax, [_X] | mov ebx, eax | nop | mov ecx, [_X + 4] | mov edx, eax"},
      {"mov al, byte [_C] | nop | mov dl, byte [_C]", "mov al, byte [_C] | nop | mov dl, al"},
      {"mov eax, [_X] | =; line: 3 | mov edx, [_X]", "mov eax, [_X] | =; line: 3 | mov edx, eax"},
      // After the deleted load its successor is examined as usual.
      {"mov eax, [_X] | nop | mov eax, [_X] | mov [_X], ecx | nop | mov edx, [_X]",
       "mov eax, [_X] | nop | mov [_X], ecx | nop | mov edx, ecx"},
  });
}

TEST(TrackLoads, ForgetsWhenTheVariableOrRegisterChanges) {
  // The nop in most rows matters: without it the load could stay unchanged merely because it
  // follows the first one directly, and the row would not show that the variable was forgotten.
  // Writing a part of the register, as mov al, 1 does, is enough to forget it. In the last group
  // the value is still known, but the later access wants another size, another address or the
  // address itself; esi also has no byte register to offer for dl.
  RunCases(TrackLoads, {
      {"mov eax, [_X] | mov edx, [_X]", nullptr},  // eax was loaded just before
      {"mov eax, [_X] | add eax, 1 | nop | mov edx, [_X]", nullptr},
      {"mov eax, [_X] | add dword [_X], 1 | nop | mov edx, [_X]", nullptr},
      {"mov eax, [_X] | inc dword [_X] | nop | mov edx, [_X]", nullptr},
      {"mov eax, [_X] | mov [esi], ecx | nop | mov edx, [_X]", nullptr},
      {"mov eax, [_X] | xchg ecx, [_X] | nop | mov edx, [_X]", nullptr},
      {"mov eax, [_X] | fstp dword [_X] | nop | mov edx, [_X]", nullptr},
      {"mov eax, [_X] | pop dword [_X] | nop | mov edx, [_X]", nullptr},
      {"mov eax, [_X] | setz byte [_X] | nop | mov edx, [_X]", nullptr},
      {"mov eax, [_X] | rep | stosd | mov edx, [_X]", nullptr},
      {"mov eax, [_X] | L1: | nop | mov edx, [_X]", nullptr},
      {"mov eax, [_X] | call _P | nop | mov edx, [_X]", nullptr},
      {"mov eax, [_X] | !nop | nop | mov edx, [_X]", nullptr},
      {"mov eax, [_X] | =db 0 | nop | mov edx, [_X]", nullptr},
      {"mov eax, [_X] | mul ecx | nop | mov edx, [_X]", nullptr},
      {"mov eax, [_X] | mov al, 1 | nop | mov edx, [_X]", nullptr},
      {"mov eax, [_X] | mov eax, ebx | nop | mov edx, [_X]", nullptr},
      {"mov eax, [_X] | mov ax, bx | nop | mov edx, [_X]", nullptr},
      // Other accesses than the one remembered.
      {"mov al, byte [_X] | nop | mov edx, dword [_X]", nullptr},
      {"mov eax, [_X] | nop | movzx edx, byte [_X]", nullptr},
      {"mov eax, [_X] | nop | lea edx, [_X]", nullptr},
      {"mov eax, offset [_X] | nop | mov edx, [_X]", nullptr},
      {"mov eax, [_X] | nop | mov edx, offset [_X]", nullptr},
      {"mov eax, [_X] | nop | mov edx, [fs:_X]", nullptr},
      {"mov eax, [_X] | nop | mov edx, [_X + esi]", nullptr},
      {"mov esi, [_X] | nop | mov dl, byte [_X]", nullptr},
  });
}

// The message appears once for each remembered variable that the compare is checked against,
// whether or not it matches.
TEST(TrackLoads, CompareWithMemoryOperand) {
  std::string out;
  RunCases(TrackLoads, {{"mov eax, [_X] | nop | cmp dword [_X], 5", "mov eax, [_X] | nop | cmp eax, 5"}}, &out);
  EXPECT_EQ(out, "Left is Memory with cmp or test\n");
  out.clear();
  // Two variables are remembered, _X in eax and _Y in ebx, so two messages are expected although
  // _Z matches neither and the code stays as it is.
  RunCases(TrackLoads,
           {{"mov eax, [_X] | mov ebx, [_Y] | nop | test dword [_Z], 1", nullptr}}, &out);
  EXPECT_EQ(out, "Left is Memory with cmp or test\nLeft is Memory with cmp or test\n");
  out.clear();
  // With nothing remembered there is nothing to check against, so a memory operand on the left
  // gives no message.
  RunCases(TrackLoads, {{"cmp dword [_Z], 1", nullptr}}, &out);
  EXPECT_EQ(out, "");
}

}  // namespace
