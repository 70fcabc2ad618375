// Code generator: register allocation, frames, statements, operators and
// global data, checked on the .ASM text of trees built by hand.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include <fstream>
#include <sstream>
#include <string>

#include "codegen/cgint.h"
#include "codegen/codegen.h"
#include "common/stop.h"
#include "context/compiler.h"
#include "context/diag.h"
#include "driver/testdir.h"
#include "symbols/symbols.h"
#include "tree/tree.h"

namespace {

using namespace cg;

// Fixture that plays the part of the earlier compiler passes: the helpers build typed trees and
// symbols by hand, Routine generates them, and the tests search the resulting text. Output closes
// the .ASM file, so a test that generates a second routine must call Create on asmPath again
// before it does so.
class CodegenTest : public ::testing::Test {
 public:
  Compiler c;
  TestDir tmp;
  // Kept because the results are read back from disk after the generator has closed its files.
  std::string asmPath, asiPath;
  TypeEntry* longint = nullptr;
  TypeEntry* byteType = nullptr;
  SymbolList* globals = nullptr;

  // Sets the assembler texts first, as the expected strings depend on them, then opens the
  // outputs, creates the types and opens a scope. The file checks are ASSERTs: a fatal failure
  // here makes gtest skip the test body, so no test runs without its output files.
  void SetUp() override {
    AsmDefinition& d = c.Driver.Asm;
    d.AlignLine = "ALIGN 4";
    d.SizePrefix1 = "byte ";
    d.SizePrefix2 = "word ";
    d.SizePrefix4 = "dword ";
    d.SizePrefix8 = "qword ";
    d.SizePrefix16 = "near";
    d.OffsetPrefix = "offset ";
    d.ByteData = "DB";
    d.QwordData = "DQ";
    d.ReservePrefix = "RESB";
    d.PublicDirective = "PUBLIC";
    d.ExternPrefix = "EXTRN ";
    d.ExternSuffix = ":NEAR";
    d.EndDirective = "END";
    d.EntryLabel = "START";
    // The generator's own output, without the low-level optimizer.
    c.Switches.OptimizeLevel = 0;
    // Tests run in parallel processes: each gets files of its own.
    const std::string& dir = tmp.Path;
    // The expected texts are the generated code itself, before any optimisation.
    c.Switches.OptimizeLevel = 0;
    asmPath = dir + "/cg_test.asm";
    asiPath = dir + "/cg_test.asi";
    c.Codegen.Output.Asm = std::make_unique<TextFile>();
    c.Codegen.Output.Asi = std::make_unique<TextFile>();
    ASSERT_TRUE(c.Codegen.Output.Asm->Create(asmPath, "CG_TEST.ASM"));
    ASSERT_TRUE(c.Codegen.Output.Asi->Create(asiPath, "CG_TEST.ASI"));
    // Bounds and SizeClass are filled in by hand and must agree: the signed 32-bit range goes with
    // Size32, and 0 to 255 below with SizeUnsigned8.
    longint = NewType(c, TypeOrdinal);
    longint->Low = INT32_MIN;
    longint->High = INT32_MAX;
    longint->SizeClass = Size32;
    byteType = NewType(c, TypeOrdinal);
    byteType->Low = 0;
    byteType->High = 255;
    byteType->SizeClass = SizeUnsigned8;
    globals = NewSymbolList(c);
    // From here on the list serves as a scope, and symbols added through Global land in it.
    PushScope(c.Symbols, globals);
  }

  // Both names get a leading underscore, so Global("X", t) is found as _X in the generated text.
  // The symbol is marked as referenced; a test that assigns Flags anew has to repeat that flag.
  SymbolEntry* Global(const std::string& name, TypeEntry* type) {
    auto e = NewSymbol();
    e->Name = "_" + name;
    e->AsmName = "_" + name;
    e->Kind = SymVariable;
    e->TypeRef = type;
    e->Flags = FlagReferenced;
    return AddSymbol(c, *globals, std::move(e));
  }

  TreeNode* Var(SymbolEntry* s) {
    TreeNode* n = NewVariable(c, s);
    // Type and location are set here because no semantic pass has run over these trees.
    n->Typ = s->TypeRef;
    n->Location.Kind = LocMemory;
    return n;
  }
  TreeNode* Int(int32_t v) {
    TreeNode* n = NewIntConst(c, v, longint);
    n->Location.Kind = LocImmediate;
    // The value is stored a second time in the location, since an immediate operand carries its
    // own number.
    n->Location.Value = v;
    return n;
  }
  // The tests pass a null type for assignments and comparisons and a real one for operators that
  // yield a value.
  TreeNode* Bin(NodeKind kind, TreeNode* l, TreeNode* r, TypeEntry* t) {
    TreeNode* n = NewBinary(c, kind, l, r);
    n->Typ = t;
    return n;
  }
  TreeNode* Block(std::initializer_list<TreeNode*> stmts) {
    TreeNode* block = NewNode(c);
    block->NodeKind = NodeBlock;
    // tail points at the slot that receives the next link, so the statements keep their order
    // without a special case for the first. Block({a, b}) gives block->Left = link1 with a on its
    // Right, and link1->Left = link2 with b on its Right. An empty list leaves the block without
    // links.
    TreeNode** tail = &block->Left;
    for (TreeNode* s : stmts) {
      TreeNode* link = NewNode(c);
      link->NodeKind = NodeStatement;
      link->Right = s;
      *tail = link;
      tail = &link->Left;
    }
    return block;
  }

  // Generates the block as a procedure and returns the .ASM text.
  std::string Routine(SymbolEntry& r, TreeNode* body) {
    GenerateRoutine(c, r, body);
    // The tree is gone after this call, so a test must set node fields before Routine and may not
    // touch its node pointers afterwards.
    FreeTree(body);
    return Output();
  }
  std::string Output() {
    // Closing comes first so that the whole text is on disk before it is read. The binary read and
    // the loop below drop carriage returns, which lets the expected strings use a plain newline.
    c.Codegen.Output.Asm->Close();
    std::ifstream in(asmPath, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string s = ss.str(), out;
    for (char ch : s)
      if (ch != '\r') out += ch;
    return out;
  }
  // Returns a symbol by value that is in no symbol list; the test owns it and may adjust its sizes
  // before generating. Depth 1 is a routine that is not nested, and the tests raise it to 2 for a
  // nested one.
  SymbolEntry Procedure(const std::string& asmName) {
    SymbolEntry r;
    r.Kind = SymProcedure;
    r.AsmName = asmName;
    r.Depth = 1;
    return r;
  }
};

TEST_F(CodegenTest, RegisterAllocationOrderAndExhaustion) {
  ResetRegisters(c);
  EXPECT_EQ(AllocateRegister(c), RegEax);
  EXPECT_EQ(AllocateRegister(c), RegEdx);
  EXPECT_EQ(AllocateRegister(c), RegEcx);
  EXPECT_EQ(AllocateRegister(c), RegEbx);
  // With the four general registers taken, AllocateAnyRegister goes on to edi and esi. After these
  // six nothing is left, and the next request has to stop the compiler.
  EXPECT_EQ(AllocateAnyRegister(c), RegEdi);
  EXPECT_EQ(AllocateAnyRegister(c), RegEsi);
  std::string out;
  c.Out.CaptureTo(&out);
  // The request ends in a stop, not a return value; RunWithHandler turns that stop into the exit
  // code compared here, while the message goes to the captured string.
  EXPECT_EQ(RunWithHandler(c, [&] { AllocateRegister(c); }), ExitError);
  EXPECT_NE(out.find("Out of registers!"), std::string::npos);
  // Freeing esp or a reserved register changes nothing.
  ResetRegisters(c);
  // With eax reserved the first allocation passes over it and yields edx, even though eax has just
  // been handed to FreeRegister.
  c.Codegen.ReservedRegisters = Bit(RegEax);
  FreeRegister(c, RegEsp);
  FreeRegister(c, RegEax);
  EXPECT_EQ(AllocateRegister(c), RegEdx);
}

// An operand held while another one is generated gives its registers back
// when they run out: the outermost first, with the code placed right after
// its own, and never one whose registers a call in progress has saved.
TEST_F(CodegenTest, HeldOperandsSpillWhenRegistersRunOut) {
  ResetRegisters(c);
  ResetInstructionList(c);
  c.Codegen.CurrentFrameSize = 0;
  // Lists the opcodes in order, so that the checks see where a spill was inserted and not just
  // that it happened.
  auto ops = [&] {
    std::vector<uint16_t> v;
    for (const Instruction* p = c.Instr.List.First(); p; p = p->Next) v.push_back(p->Opcode);
    return v;
  };
  // Outer: an element [eax + edx*4] of an integer array; inner: a value in ecx.
  uint8_t a = AllocateRegister(c), d = AllocateRegister(c);
  // The nop, cdq and cwde are mere markers. Each hold is opened right after one of them, so the
  // position of the spill code between the markers shows which operand it belongs to.
  EmitOp(c, OpNop);
  Location outer = Mem(a);
  outer.Index = d;
  outer.Scale = 4;
  {
    // The hold works on outer itself: once spilled, the variable describes a frame slot based on
    // ebp, and its old registers must no longer be used through it.
    OperandHold h1(c, outer, longint);
    EmitOp(c, OpCdq);
    Location inner = RegLoc(AllocateRegister(c));
    OperandHold h2(c, inner, longint);
    EmitOp(c, OpCwde);
    AllocateRegister(c);  // ebx: the last one
    // The outer operand's spill frees both its registers.
    EXPECT_EQ(AllocateRegister(c), RegEax);
    // Spilling the element released eax and edx together, so this request is met without touching
    // the inner operand.
    EXPECT_EQ(AllocateRegister(c), RegEdx);
    EXPECT_TRUE(h1.Spilled());
    EXPECT_FALSE(h2.Spilled());
    EXPECT_EQ(outer.Kind, LocMemory);
    EXPECT_EQ(outer.Base, RegEbp);
    // Two moves, as x86 has no mov from memory to memory: the element is loaded into a register
    // and then stored in the frame. They stand between nop and cdq, before the code of the inner
    // operand, although they were inserted last.
    EXPECT_EQ(ops(), (std::vector<uint16_t>{OpNop, OpMov, OpMov, OpCdq, OpCwde}));
    // The next one comes from the inner operand.
    EXPECT_EQ(AllocateRegister(c), RegEcx);
    EXPECT_TRUE(h2.Spilled());
    // The inner value is already in a register, so one store is enough, and it goes between cdq
    // and cwde.
    EXPECT_EQ(ops(), (std::vector<uint16_t>{OpNop, OpMov, OpMov, OpCdq, OpMov, OpCwde}));
    // Below the floor of a call nothing is spilled.
    ResetRegisters(c);
    for (int i = 0; i < 4; ++i) AllocateRegister(c);
    Location third = RegLoc(RegEax);
    OperandHold h3(c, third, longint);
    // Setting the floor to the current number of held operands puts h3 and those before it out of
    // reach, as during a call.
    c.Codegen.HoldFloor = c.Codegen.HeldOperands.size();
    // These two requests take edi and esi, which are still free. The third one below finds no free
    // register and nothing it may spill, so it must stop and leave h3 as it was.
    AllocateAnyRegister(c);
    AllocateAnyRegister(c);
    std::string out;
    c.Out.CaptureTo(&out);
    EXPECT_EQ(RunWithHandler(c, [&] { AllocateAnyRegister(c); }), ExitError);
    EXPECT_NE(out.find("Out of registers!"), std::string::npos);
    EXPECT_FALSE(h3.Spilled());
    c.Codegen.HoldFloor = 0;
  }
  // The holds take themselves off the list when their scope ends, whether they were spilled or
  // not.
  EXPECT_TRUE(c.Codegen.HeldOperands.empty());
}

TEST_F(CodegenTest, RotatingRegisters) {
  c.Switches.ShuffleRegisters = true;
  ResetRegisters(c);
  uint8_t a = AllocateRegister(c);
  EXPECT_EQ(a, RegEax);
  // eax is free again, yet the next request gets edx: with shuffling on, the search goes on from
  // the last register handed out.
  FreeRegister(c, a);
  EXPECT_EQ(AllocateRegister(c), RegEdx);
}

// Without parameters and locals no ebp frame is set up. The exit label L1 is written even though
// nothing jumps to it.
TEST_F(CodegenTest, FramelessAndFramedProcedures) {
  SymbolEntry p = Procedure("$_P$");
  std::string text = Routine(p, Block({}));
  EXPECT_EQ(text, "ALIGN 4\n$_P$:\nL1:\n      ret\t\n");
}

TEST_F(CodegenTest, ProcedureWithParametersGetsFrame) {
  SymbolEntry p = Procedure("$_Q$$LONGINT");
  // Parameters alone force a frame, since they are addressed through ebp. The routine removes them
  // itself: 8 bytes give ret 08h.
  p.ParamSize = 8;
  std::string text = Routine(p, Block({}));
  EXPECT_EQ(text,
            "      ALIGN 4\n$_Q$$LONGINT:\n      push\tebp\n      mov\tebp, esp\nL1:\n"
            "      mov\tesp, ebp\n      pop\tebp\n      ret\t08h\n");
}

TEST_F(CodegenTest, NestedFramelessProcedureRemovesStaticLink) {
  SymbolEntry p = Procedure("$_A_B$");
  // A nested routine receives its static link as a hidden 4-byte argument, so it returns with ret
  // 04h although its ParamSize is not set here.
  p.Depth = 2;
  EXPECT_NE(Routine(p, Block({})).find("ret\t04h"), std::string::npos);
}

TEST_F(CodegenTest, FunctionResultSlotIsAlignedAndShared) {
  SymbolEntry f = Procedure("$_F$");
  f.Kind = SymFunction;
  f.ResultType = longint;
  f.FrameSize = 6;
  TreeNode* target = NewNode(c);
  target->NodeKind = NodeResultTarget;
  target->Typ = longint;
  TreeNode* assign = Bin(NodeAssign, target, Int(7), nullptr);
  // A statement after the result's assignment keeps the result in its slot.
  SymbolEntry* x = Global("X", longint);
  std::string text = Routine(f, Block({assign, Bin(NodeAssign, Var(x), Int(1), nullptr)}));
  // The generator writes the final frame size back into the symbol: 6 is rounded up to 8. The
  // store of 7 and the load into eax at the exit must name the same slot, [ebp - 8].
  EXPECT_EQ(f.FrameSize, 8);
  EXPECT_NE(text.find("mov\tdword [ebp - 8], 07h"), std::string::npos) << text;
  EXPECT_NE(text.find("mov\teax, dword [ebp - 8]"), std::string::npos) << text;
  EXPECT_NE(text.find("sub\tesp, 08h"), std::string::npos) << text;
}

TEST_F(CodegenTest, AlignedStackFrameKeepsParametersReachable) {
  c.Switches.AlignStackFrame = true;
  SymbolEntry p = Procedure("$_S$");
  p.ParamSize = 4;
  // The 4 bytes are rounded up to 8 before the and instruction clears the low three bits of esp.
  // How far that moves esp is known only at run time, so the exit has to restore it from ebp.
  // Parameters lie at fixed distances from ebp, which is why ebp itself must stay unrounded.
  p.FrameSize = 4;
  std::string text = Routine(p, Block({}));
  // The frame pointer is not rounded; the stack pointer is.
  EXPECT_EQ(text.find("and\tebp"), std::string::npos) << text;
  EXPECT_NE(text.find("sub\tesp, 08h\n      and\tesp, 0FFFFFFF8h"), std::string::npos) << text;
  EXPECT_NE(text.find("mov\tesp, ebp"), std::string::npos) << text;
}

TEST_F(CodegenTest, AdditionAndAssignment) {
  SymbolEntry* x = Global("X", longint);
  SymbolEntry* y = Global("Y", longint);
  // Adding the constant 1 is expected as inc, on the register that already holds Y.
  TreeNode* sum = Bin(NodeAdd, Var(y), Int(1), longint);
  SymbolEntry p = Procedure("$_P$");
  std::string text = Routine(p, Block({Bin(NodeAssign, Var(x), sum, nullptr)}));
  EXPECT_NE(text.find("      mov\teax, dword [_Y]\n      inc\teax\n      mov\tdword [_X], eax\n"),
            std::string::npos)
      << text;
}

TEST_F(CodegenTest, ForLoopTestsBeforeFirstIteration) {
  SymbolEntry* i = Global("I", longint);
  SymbolEntry* n = Global("N", longint);
  TreeNode* init = Bin(NodeAssign, Var(i), Int(1), nullptr);
  TreeNode* test = Bin(NodeLess, Var(i), Var(n), nullptr);
  test->Value.Int = 1;
  // The entry test leaves with jg and the bottom test repeats with jl. With N = 1 the entry test 1
  // > 1 fails, the body runs once, and the bottom test then ends the loop; with N = 0 the jg skips
  // the body entirely.
  TreeNode* loop = NewFor(c, init, test, nullptr, false);
  SymbolEntry p = Procedure("$_P$");
  std::string text = Routine(p, Block({loop}));
  size_t entry = text.find("jg\tL");
  size_t top = text.find("L2:");  // L1 is the exit label of the routine
  ASSERT_NE(entry, std::string::npos) << text;
  EXPECT_LT(entry, top) << text;
  EXPECT_NE(text.find("jl\tL2"), std::string::npos) << text;
}

TEST_F(CodegenTest, DivisionByConstants) {
  c.Switches.OptimizeLevel = 1;  // the reciprocal sequences are chosen from level 1 on
  SymbolEntry* x = Global("X", longint);
  SymbolEntry* y = Global("Y", longint);
  auto divide = [&](int32_t d) {
    TreeNode* q = Bin(NodeDiv, Var(y), Int(d), longint);
    return Bin(NodeAssign, Var(x), q, nullptr);
  };
  SymbolEntry p = Procedure("$_P$");
  c.Switches.OptimizeLevel = 1;  // the multiplication by a reciprocal
  // Worked values for the sequences below. For -25 / 10 the high half of the product is -11, sar
  // by 2 gives -3, and adding the sign bit 1 gives -2; for 25 it is 10, then 2, plus 0. For -9 / 8
  // the shift by 29 leaves 7, and -9 + 7 = -2 shifted right by 3 gives -1, where the shift alone
  // would give -2.
  std::string text = Routine(p, Block({divide(10), divide(8), divide(1 << 30)}));
  // Division by 10: the multiplier 66666667h with a shift of 2 and the sign
  // correction of negative dividends.
  EXPECT_NE(text.find("mov\teax, 066666667h\n      imul\tedi\n      sar\tedx, 02h\n"
                      "      shr\tedi, 01Fh\n      add\tedx, edi"),
            std::string::npos)
      << text;
  // Division by 8 truncates negative dividends.
  EXPECT_NE(text.find("shr\tedi, 01Dh\n      add\teax, edi\n      sar\teax, 03h"), std::string::npos)
      << text;
  // This also covers the divisor 1 << 30, for which no sequence is spelled out above.
  EXPECT_EQ(text.find("idiv"), std::string::npos) << text;
}

TEST_F(CodegenTest, TypedConstantAndStringData) {
  auto e = NewConstEntry();
  e->ConstKind = PoolInteger;
  e->Size = 2;
  // 258 is 1 * 256 + 2, so with the low byte first the datum reads 2, 1. Two reserved bytes then
  // fill it up to 4.
  e->Value.Int = 258;
  e->Label = "_TC";
  AddConstant(c, std::move(e), false);
  auto s = NewConstEntry();
  s->ConstKind = PoolString;
  // Size does not count the length byte. The datum is the length 2, the two characters and two
  // zeros up to Size, 5 bytes in total, followed by 3 bytes of padding to reach 8.
  s->Size = 4;
  s->Value.Str = "ab";
  s->Label = "_S4";
  AddConstant(c, std::move(s), false);
  auto z = NewConstEntry();
  z->ConstKind = PoolString;
  // An empty string still takes one byte, its length 0. This entry has no label of its own and
  // appears under the numbered one, C1.
  z->Size = 0;
  AddConstant(c, std::move(z), true);
  WriteInitializedGlobals(c);
  std::string text = Output();
  EXPECT_NE(text.find("_TC\tDB\t2, 1\nALIGN$_TC\tRESB\t2\t\n"), std::string::npos) << text;
  EXPECT_NE(text.find("_S4\tDB\t2, 97, 98, 0, 0\nALIGN$_S4\tRESB\t3\t\n"), std::string::npos) << text;
  EXPECT_NE(text.find("C1\tDB\t0\n"), std::string::npos) << text;
}

TEST_F(CodegenTest, UninitializedGlobalsAndDeclarations) {
  // The assignment replaces the flags set by Global, so FlagReferenced is repeated. The single
  // byte is followed by 3 reserved ones to keep the next datum on a multiple of 4.
  Global("V", byteType)->Flags = FlagReferenced | FlagPublic;
  WriteUninitializedGlobals(c);
  std::string text = Output();
  EXPECT_NE(text.find("_V\tRESB\t1\t\nALIGN_V\tRESB\t3\t\n"), std::string::npos) << text;
  // Output closes just the .ASM file; the .ASI file must be closed here before it is read.
  c.Codegen.Output.Asi->Close();
  std::ifstream in(asiPath);
  std::string asi((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(asi.find("PUBLIC _V"), std::string::npos);
}

TEST_F(CodegenTest, MultiplyByConstantChoosesShiftsOrImul) {
  c.Switches.TargetProcessor = 2;
  ResetRegisters(c);
  ResetInstructionList(c);
  // 40 is 8 * 5: a shift by 3 and a lea that forms value + value * 4.
  MultiplyByConstant(c, RegEax, 40);
  ASSERT_EQ(c.Instr.List.Count(), 2u);
  EXPECT_EQ(c.Instr.List.First()->Opcode, OpShl);
  EXPECT_EQ(c.Instr.List.Last()->Opcode, OpLea);
  ResetInstructionList(c);
  MultiplyByConstant(c, RegEax, 1);
  EXPECT_EQ(c.Instr.List.Count(), 0u);
  c.Switches.TargetProcessor = 8;
  // The factor 1 above emitted nothing, so the list is still empty and the count below belongs to
  // this call. For this processor setting even a factor of 2 becomes an imul.
  MultiplyByConstant(c, RegEax, 2);
  ASSERT_EQ(c.Instr.List.Count(), 1u);
  EXPECT_EQ(c.Instr.List.First()->Opcode, OpImul);
  // At -Ox a sequence of more than two instructions gives way to imul.
  c.Switches.TargetProcessor = 2;
  c.Switches.OptimizeLevel = 255;
  // 24 is 8 * 3 and 10 is 2 * 5, which a shift and a lea can do. The factors with a count of 1
  // would need a longer sequence and become a single imul.
  for (auto [factor, count] : {std::pair{40, 2u}, std::pair{24, 2u}, std::pair{33, 1u}, std::pair{1200, 1u},
                               std::pair{7, 1u}, std::pair{10, 2u}}) {
    ResetInstructionList(c);
    MultiplyByConstant(c, RegEax, factor);
    EXPECT_EQ(c.Instr.List.Count(), count) << factor;
  }
  // edi is saved around a sequence that uses it, and only then.
  c.Switches.OptimizeLevel = 1;
  // Marking edi as taken forces the sequence for 7 to save it: push and pop enclose three working
  // instructions, five in total.
  TakeRegister(c, RegEdi);
  ResetInstructionList(c);
  MultiplyByConstant(c, RegEax, 7);
  ASSERT_EQ(c.Instr.List.Count(), 5u);
  EXPECT_EQ(c.Instr.List.First()->Opcode, OpPush);
  EXPECT_EQ(c.Instr.List.Last()->Opcode, OpPop);
  // At most one instruction leaves no room for a push and pop pair, so edi is not saved
  // needlessly.
  for (int32_t factor : {9, 1000003, 1}) {
    ResetInstructionList(c);
    MultiplyByConstant(c, RegEax, factor);
    EXPECT_LE(c.Instr.List.Count(), 1u) << factor;
  }
  // 40 is 101000 in binary, hence three trailing zeros. ExactLog2 reports exponents up to 29 here,
  // while 1 << 30 gives 0.
  EXPECT_EQ(TrailingZeroBits(40), 3);
  EXPECT_EQ(ExactLog2(1 << 29), 29);
  EXPECT_EQ(ExactLog2(1 << 30), 0);
}

// A routine symbol in the global list, with value parameters of type t.
SymbolEntry* MakeRoutine(CodegenTest& t, const std::string& name, int params, SymbolKind kind = SymProcedure) {
  auto e = NewSymbol();
  e->Name = name;
  e->AsmName = "$" + name + "$";
  e->Kind = kind;
  e->Depth = 1;
  if (params) {
    e->ParamList = NewSymbolList(t.c);
    for (int i = 0; i < params; ++i) {
      auto p = NewSymbol();
      p->Name = "_A" + std::to_string(i);
      p->Kind = SymVariable;
      p->StorageClass = ClassValueParam;
      p->TypeRef = t.longint;
      // The first parameter lies at ebp + 8, above the saved ebp and the return address, and the
      // next at ebp + 12. This fits callers that push the last argument first.
      p->Offset = 8 + 4 * i;
      p->Level = 1;
      AppendSymbol(*e->ParamList, std::move(p));
    }
  }
  e->ParamSize = 4 * params;
  return AddSymbol(t.c, *t.globals, std::move(e));
}

// Arguments in the parser's order: the head link holds the last argument.
TreeNode* Call(CodegenTest& t, SymbolEntry* r, std::initializer_list<TreeNode*> args) {
  TreeNode* n = NewCall(t.c, r);
  TreeNode* list = nullptr;
  // Each new link points to the list built so far. For {1, X} the head holds X and leads to 1, so
  // walking from the head meets the arguments in the order in which they are pushed.
  for (TreeNode* a : args) list = NewArg(t.c, a, list);
  n->Left = list;
  n->Typ = r->ResultType;
  return n;
}

// Lines appear in this order somewhere in the text.
::testing::AssertionResult InOrder(const std::string& text, std::initializer_list<std::string> lines) {
  size_t at = 0;
  for (const std::string& l : lines) {
    size_t f = text.find(l, at);
    if (f == std::string::npos) return ::testing::AssertionFailure() << "missing \"" << l << "\" in\n" << text;
    // The next search starts behind this match, so a line listed twice must occur twice. Other
    // code may stand in between; lines that have to be adjacent are therefore written as one
    // string.
    at = f + l.size();
  }
  return ::testing::AssertionSuccess();
}

TEST_F(CodegenTest, CallPushesArgumentsLastFirst) {
  SymbolEntry* x = Global("X", longint);
  SymbolEntry* p = MakeRoutine(*this, "_P", 2);
  SymbolEntry main = Procedure("$_M$");
  std::string text = Routine(main, Block({Call(*this, p, {Int(1), Var(x)})}));
  EXPECT_TRUE(InOrder(text, {"push\tdword [_X]", "push\tdword 01h", "call\t$_P$"}));
}

TEST_F(CodegenTest, NestedRoutinesGetTheirStaticLink) {
  SymbolEntry* q = MakeRoutine(*this, "_P_Q", 0);
  q->Depth = 2;
  SymbolEntry parent = Procedure("$_P$");
  // The caller is the enclosing routine, so the link it passes is its own ebp.
  std::string text = Routine(parent, Block({Call(*this, q, {})}));
  EXPECT_TRUE(InOrder(text, {"push\tebp\n      call\t$_P_Q$"}));
  c.Codegen.Output.Asm->Create(asmPath, "CG_TEST.ASM");
  // Here the routine calls itself. Caller and callee share the same parent, so it passes on the
  // link it received at [ebp + 8] instead of its own ebp.
  SymbolEntry self = *q;
  self.Name = "_P_Q";
  std::string again = Routine(self, Block({Call(*this, q, {})}));
  EXPECT_TRUE(InOrder(again, {"push\tdword [ebp + 8]\n      call\t$_P_Q$", "ret\t04h"}));
}

TEST_F(CodegenTest, StringFunctionResultGoesToATemporary) {
  TypeEntry* str = NewType(c, TypeString);
  // 20 characters and the length byte make 21 bytes, 015h, for the temporary at [ebp - 21]. Its
  // address is pushed before the argument, and the copy to S receives the limit 20 as 014h.
  str->MaxLength = 20;
  SymbolEntry* f = MakeRoutine(*this, "_F", 1, SymFunction);
  f->ResultType = str;
  SymbolEntry* s = Global("S", str);
  SymbolEntry main = Procedure("$_M$");
  TreeNode* call = Call(*this, f, {Int(3)});
  std::string text = Routine(main, Block({Bin(NodeAssign, Var(s), call, nullptr)}));
  EXPECT_TRUE(InOrder(text, {"sub\tesp, 015h", "lea\teax, [ebp - 21]", "push\teax", "push\tdword 03h",
                             "call\t$_F$", "push\tdword 014h", "push\teax", "push\toffset _S",
                             "call\tstrcopy"}));
}

TEST_F(CodegenTest, SetFunctionResultGoesThroughTheHiddenAddress) {
  TypeEntry* set = NewType(c, TypeSet);
  set->BaseType = byteType;
  // 256 possible elements at one bit each need 32 bytes, copied as eight dwords. The last one has
  // offset 28, which is [ebp - 4] in a temporary that starts at [ebp - 32].
  set->Size = 32;
  // The caller: a temporary for the result, its address pushed before the
  // argument, then the set copied out of it.
  SymbolEntry* f = MakeRoutine(*this, "_F", 1, SymFunction);
  f->ResultType = set;
  f->ParamSize = 8;  // the argument and the hidden address
  SymbolEntry* s = Global("S", set);
  SymbolEntry main = Procedure("$_M$");
  std::string text = Routine(main, Block({Bin(NodeAssign, Var(s), Call(*this, f, {Int(3)}), nullptr)}));
  EXPECT_TRUE(InOrder(text, {"sub	esp, 020h", "lea	eax, [ebp - 32]", "push	eax", "push	dword 03h",
                             "call	$_F$", "mov	eax, dword [ebp - 32]", "mov	dword [_S], eax",
                             "mov	eax, dword [ebp - 4]", "mov	dword [_S + 28], eax"}));
  // The function: its result is stored through the address above its
  // argument, which it removes with the argument.
  c.Codegen.Output.Asm->Create(asmPath, "CG_TEST.ASM");
  SymbolEntry fn = *f;
  fn.FrameSize = 0;
  TreeNode* target = NewNode(c);
  target->NodeKind = NodeResultTarget;
  target->Typ = set;
  std::string body = Routine(fn, Block({Bin(NodeAssign, target, Var(s), nullptr)}));
  // The caller pushes the hidden address before the argument, so it lies above it: the argument at
  // ebp + 8, the address at ebp + 12. Both are removed by ret 08h.
  EXPECT_TRUE(InOrder(body, {"push	ebp", "mov	eax, dword [ebp + 12]", "mov	dword [eax], edx",
                             "mov	dword [eax + 28], edx", "ret	08h"}));
  EXPECT_EQ(body.find("sub	esp"), std::string::npos) << body;
}

// A REGISTER routine: its parameters in eax, edx and ecx.
SymbolEntry* MakeRegisterRoutine(CodegenTest& t, const std::string& name, int params) {
  SymbolEntry* r = MakeRoutine(t, name, params);
  static constexpr uint8_t regs[3] = {RegEax, RegEdx, RegEcx};
  int i = 0;
  // Needs one to three parameters: MakeRoutine creates no list for zero, and regs has three
  // entries.
  for (SymbolEntry* p = r->ParamList->First; p; p = p->Next, ++i) {
    p->StorageClass = ClassRegisterParam;
    p->Register = regs[i];
    r->RegParamSet |= Bit(regs[i]);
  }
  // Nothing is passed on the stack, so the size set by MakeRoutine is cleared and the callee has
  // no arguments to remove.
  r->ParamSize = 0;
  return r;
}

TEST_F(CodegenTest, RegisterArgumentsDoNotOverwriteRegistersStillToBeRead) {
  // Inside f(a, b: longint); register: g(b, a). a (for edx) is computed
  // first, but b still has to be read from edx: a waits on the stack.
  SymbolEntry* g = MakeRegisterRoutine(*this, "_G", 2);
  SymbolEntry* f = MakeRegisterRoutine(*this, "_F", 2);
  SymbolEntry* a = f->ParamList->First;
  SymbolEntry* b = a->Next;
  // The first two pushes save f's own a and b across the call. The third holds a while eax is
  // loaded with b from edx; only then may pop edx overwrite edx. The last two pops restore the
  // saved pair in reverse order.
  std::string text = Routine(*f, Block({Call(*this, g, {Var(b), Var(a)})}));
  EXPECT_TRUE(InOrder(text, {"push\teax\n      push\tedx\n      push\teax\n      mov\teax, edx\n"
                             "      pop\tedx\n      call\t$_G$\n      pop\tedx\n      pop\teax\n"}));
  // In their own order nothing waits.
  c.Codegen.Output.Asm->Create(asmPath, "CG_TEST.ASM");
  std::string same = Routine(*f, Block({Call(*this, g, {Var(a), Var(b)})}));
  EXPECT_TRUE(InOrder(same, {"push\teax\n      push\tedx\n      call\t$_G$\n      pop\tedx\n      pop\teax\n"}));
}

TEST_F(CodegenTest, LiveRegistersSurviveACall) {
  // x := y * 2 + f(1): the product waits in a register while f runs.
  SymbolEntry* x = Global("X", longint);
  SymbolEntry* y = Global("Y", longint);
  SymbolEntry* f = MakeRoutine(*this, "_F", 1, SymFunction);
  f->ResultType = longint;
  TreeNode* product = Bin(NodeMul, Var(y), Int(3), longint);
  TreeNode* sum = Bin(NodeAdd, product, Call(*this, f, {Int(1)}), longint);
  SymbolEntry main = Procedure("$_M$");
  // The product is pushed before the argument, because f returns its result in eax as well. That
  // result must move to edx before pop eax brings the product back, or the pop would destroy it.
  std::string text = Routine(main, Block({Bin(NodeAssign, Var(x), sum, nullptr)}));
  EXPECT_TRUE(InOrder(text, {"mov\teax, dword [_Y]", "push\teax", "push\tdword 01h", "call\t$_F$",
                             "mov\tedx, eax", "pop\teax", "add\tedx, eax", "mov\tdword [_X], edx"}));
}

TEST_F(CodegenTest, WriteOfALongintAndWriteln) {
  SymbolEntry* x = Global("X", longint);
  // The writeln call names no file, so the generator takes this symbol and passes its address.
  auto out = NewSymbol();
  out->Name = "_OUTPUT";
  out->AsmName = "_OUTPUT";
  out->Kind = SymVariable;
  AddSymbol(c, *globals, std::move(out));
  auto wr = NewSymbol();
  wr->Name = "_WRITELN";
  wr->Kind = SymProcedure;
  // The call is told apart as a built-in by this number. One item and the line end become two
  // runtime calls, each with its own push of the file address, followed by the flush.
  wr->BuiltinNo = BuiltinWriteLn;
  SymbolEntry* writeln = AddSymbol(c, *globals, std::move(wr));
  SymbolEntry main = Procedure("$_M$");
  std::string text = Routine(main, Block({Call(*this, writeln, {Var(x)})}));
  EXPECT_TRUE(InOrder(text, {"push\tdword 0h", "push\tdword [_X]", "push\toffset _OUTPUT", "call\twritesint",
                             "push\toffset _OUTPUT", "call\twriteline", "call\tflushoutput"}));
}

TEST_F(CodegenTest, LineCommentsOncePerLine) {
  c.Switches.LineNumbers = true;
  SymbolEntry* x = Global("X", longint);
  TreeNode* a = Bin(NodeAssign, Var(x), Int(1), nullptr);
  TreeNode* b = Bin(NodeAssign, Var(x), Int(2), nullptr);
  a->Line = a->Left->Line = a->Right->Line = 5;
  b->Line = b->Left->Line = b->Right->Line = 5;
  SymbolEntry main = Procedure("$_M$");
  TreeNode* block = Block({a, b});
  block->Line = 5;
  // The links get the line too, so that no node in the tree carries another number that could
  // bring out a further comment.
  for (TreeNode* l = block->Left; l; l = l->Left) l->Line = 5;
  std::string text = Routine(main, block);
  EXPECT_TRUE(InOrder(text, {"; line: 5", "mov\tdword [_X], 01h", "mov\tdword [_X], 02h"}));
  // The second search starts one character past the first match and must find nothing.
  EXPECT_EQ(text.find("; line: 5", text.find("; line: 5") + 1), std::string::npos);
}

TEST_F(CodegenTest, MainProgramCallsUnitInitializationAndExits) {
  // The units of the run, in the order in which they were completed.
  c.Units.Order = {"A", "B"};
  auto heap = NewSymbol();
  heap->Name = "_HEAPSIZE";
  heap->AsmName = "_HEAPSIZE";
  heap->Kind = SymVariable;
  heap->TypeRef = longint;
  heap->Flags = FlagExternal;
  AddSymbol(c, *globals, std::move(heap));
  // 258 appears as the four bytes 2, 1, 0, 0, low byte first.
  c.Switches.HeapSize = 258;
  // The holder keeps ownership of the tree; the generator is merely lent the pointer, unlike in
  // Routine, which frees its tree.
  TreeHolder body(Block({}));
  GenerateMainProgram(c, body.get());
  std::string text = Output();
  EXPECT_TRUE(InOrder(text, {"START:", "call\t_A$MAIN", "call\t_B$MAIN", "L1:", "call\tprogramexit",
                             "_HEAPSIZE\tDB\t2, 1, 0, 0", "END MAIN"}));
  // No storage is reserved for the heap size besides its datum.
  EXPECT_EQ(text.find("_HEAPSIZE\tRESB"), std::string::npos) << text;
  c.Codegen.Output.Asi->Close();
  std::ifstream in(asiPath);
  std::string asi((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_TRUE(InOrder(asi, {"PUBLIC START", "EXTRN _A$MAIN:NEAR", "PUBLIC _HEAPSIZE"}));
}

TEST_F(CodegenTest, MainProgramWithoutHeapSizeStops) {
  std::string out;
  c.Out.CaptureTo(&out);
  // No _HEAPSIZE symbol was added to the globals, so the generator has nowhere to put the heap
  // size and must stop with a message that names it.
  TreeHolder body(Block({}));
  EXPECT_EQ(RunWithHandler(c, [&] { GenerateMainProgram(c, body.get()); }), ExitError);
  EXPECT_NE(out.find("HeapSize"), std::string::npos) << out;
}

TEST_F(CodegenTest, UnitInitializationHasItsOwnExit) {
  // An exit statement in a unit's body jumps to L1, from where ret leads back to the caller; the
  // program's end is left to the main program.
  TreeNode* exitNode = NewExit(c);
  TreeHolder body(Block({exitNode}));
  GenerateUnitInit(c, "U", body.get());
  std::string text = Output();
  EXPECT_TRUE(InOrder(text, {"_U$MAIN:", "jmp\tL1", "L1:", "ret", "END"}));
}

TEST_F(CodegenTest, UnknownNodeKindStops) {
  TreeNode* n = NewNode(c);
  n->NodeKind = static_cast<NodeKind>(39);  // no statement or expression has this kind
  n->Line = 12;
  std::string out;
  c.Out.CaptureTo(&out);
  SymbolEntry main = Procedure("$_M$");
  // Calls the generator directly, because the stop would leave Routine before it reached FreeTree.
  // The test frees the node itself.
  EXPECT_EQ(RunWithHandler(c, [&] { GenerateRoutine(c, main, n); }), ExitError);
  FreeTree(n);
  EXPECT_NE(out.find("Code-generator: 39"), std::string::npos) << out;
}

}  // namespace
