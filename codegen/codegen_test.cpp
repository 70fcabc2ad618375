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
#include "common/diag.h"
#include "common/stop.h"
#include "driver/compiler.h"
#include "parser/tree.h"
#include "symbols/symbols.h"

namespace {

using namespace cg;

class CodegenTest : public ::testing::Test {
 protected:
  Compiler c;
  std::string asmPath, asiPath;
  TypeEntry* longint = nullptr;
  TypeEntry* byteType = nullptr;
  SymbolList* globals = nullptr;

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
    // Tests run in parallel processes: each gets files of its own.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string dir = ::testing::TempDir() + "/" + info->test_suite_name() + "." + info->name() +
                            "." + std::to_string(getpid());
    std::filesystem::create_directories(dir);
    asmPath = dir + "/cg_test.asm";
    asiPath = dir + "/cg_test.asi";
    c.Scanner.AsmFile = std::make_unique<TextFile>();
    c.Scanner.AsiFile = std::make_unique<TextFile>();
    ASSERT_TRUE(c.Scanner.AsmFile->Create(asmPath, "CG_TEST.ASM"));
    ASSERT_TRUE(c.Scanner.AsiFile->Create(asiPath, "CG_TEST.ASI"));
    longint = NewType(c, TypeOrdinal);
    longint->Low = INT32_MIN;
    longint->High = INT32_MAX;
    longint->SizeClass = Size32;
    byteType = NewType(c, TypeOrdinal);
    byteType->Low = 0;
    byteType->High = 255;
    byteType->SizeClass = SizeUnsigned8;
    globals = NewSymbolList(c);
    PushScope(c, globals);
  }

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
    n->Typ = s->TypeRef;
    n->Location.Kind = LocMemory;
    return n;
  }
  TreeNode* Int(int32_t v) {
    TreeNode* n = NewIntConst(c, v, longint);
    n->Location.Kind = LocImmediate;
    n->Location.Value = v;
    return n;
  }
  TreeNode* Bin(uint8_t kind, TreeNode* l, TreeNode* r, TypeEntry* t) {
    TreeNode* n = NewBinary(c, kind, l, r);
    n->Typ = t;
    return n;
  }
  TreeNode* Block(std::initializer_list<TreeNode*> stmts) {
    TreeNode* block = NewNode(c);
    block->NodeKind = NodeBlock;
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
    FreeTree(body);
    return Output();
  }
  std::string Output() {
    c.Scanner.AsmFile->Close();
    std::ifstream in(asmPath, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string s = ss.str(), out;
    for (char ch : s)
      if (ch != '\r') out += ch;
    return out;
  }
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
  EXPECT_EQ(AllocateAnyRegister(c), RegEdi);
  EXPECT_EQ(AllocateAnyRegister(c), RegEsi);
  std::string out;
  c.Out.CaptureTo(&out);
  EXPECT_EQ(RunWithHandler(c, [&] { AllocateRegister(c); }), ExitError);
  EXPECT_NE(out.find("Out of registers!"), std::string::npos);
  // Freeing esp or a reserved register changes nothing.
  ResetRegisters(c);
  c.Codegen.ReservedRegisters = Bit(RegEax);
  FreeRegister(c, RegEsp);
  FreeRegister(c, RegEax);
  EXPECT_EQ(AllocateRegister(c), RegEdx);
}

TEST_F(CodegenTest, RotatingRegisters) {
  c.Switches.ShuffleRegisters = true;
  ResetRegisters(c);
  uint8_t a = AllocateRegister(c);
  EXPECT_EQ(a, RegEax);
  FreeRegister(c, a);
  EXPECT_EQ(AllocateRegister(c), RegEdx);
}

TEST_F(CodegenTest, FramelessAndFramedProcedures) {
  SymbolEntry p = Procedure("$_P$");
  std::string text = Routine(p, Block({}));
  EXPECT_EQ(text, "ALIGN 4\n$_P$:\nL1:\n      ret\t\n");
}

TEST_F(CodegenTest, ProcedureWithParametersGetsFrame) {
  SymbolEntry p = Procedure("$_Q$$LONGINT");
  p.ParamSize = 8;
  std::string text = Routine(p, Block({}));
  EXPECT_EQ(text,
            "      ALIGN 4\n$_Q$$LONGINT:\n      push\tebp\n      mov\tebp, esp\nL1:\n"
            "      mov\tesp, ebp\n      pop\tebp\n      ret\t08h\n");
}

TEST_F(CodegenTest, NestedFramelessProcedureRemovesStaticLink) {
  SymbolEntry p = Procedure("$_A_B$");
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
  std::string text = Routine(f, Block({assign}));
  EXPECT_EQ(f.FrameSize, 8);
  EXPECT_NE(text.find("mov\tdword [ebp - 8], 07h"), std::string::npos) << text;
  EXPECT_NE(text.find("mov\teax, dword [ebp - 8]"), std::string::npos) << text;
  EXPECT_NE(text.find("sub\tesp, 08h"), std::string::npos) << text;
}

TEST_F(CodegenTest, AlignedStackFrameKeepsParametersReachable) {
  c.Switches.AlignStackFrame = true;
  SymbolEntry p = Procedure("$_S$");
  p.ParamSize = 4;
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
  TreeNode* loop = NewFor(c, init, test, nullptr, false);
  SymbolEntry p = Procedure("$_P$");
  std::string text = Routine(p, Block({loop}));
  size_t entry = text.find("jg\tnear L");
  size_t top = text.find("L2:");  // L1 is the exit label of the routine
  ASSERT_NE(entry, std::string::npos) << text;
  EXPECT_LT(entry, top) << text;
  EXPECT_NE(text.find("jl\tnear L2"), std::string::npos) << text;
}

TEST_F(CodegenTest, DivisionByConstants) {
  SymbolEntry* x = Global("X", longint);
  SymbolEntry* y = Global("Y", longint);
  auto divide = [&](int32_t d) {
    TreeNode* q = Bin(NodeDiv, Var(y), Int(d), longint);
    return Bin(NodeAssign, Var(x), q, nullptr);
  };
  SymbolEntry p = Procedure("$_P$");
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
  EXPECT_EQ(text.find("idiv"), std::string::npos) << text;
}

TEST_F(CodegenTest, TypedConstantAndStringData) {
  auto e = NewConstEntry();
  e->ConstKind = PoolInteger;
  e->Size = 2;
  e->Value.Int = 258;
  e->Label = "_TC";
  AddConstant(c, std::move(e), false);
  auto s = NewConstEntry();
  s->ConstKind = PoolString;
  s->Size = 4;
  s->Value.Str = "ab";
  s->Label = "_S4";
  AddConstant(c, std::move(s), false);
  auto z = NewConstEntry();
  z->ConstKind = PoolString;
  z->Size = 0;
  AddConstant(c, std::move(z), true);
  WriteInitializedGlobals(c);
  std::string text = Output();
  EXPECT_NE(text.find("_TC\tDB\t2, 1\nALIGN__TC\tRESB\t2\t\n"), std::string::npos) << text;
  EXPECT_NE(text.find("_S4\tDB\t2, 97, 98, 0, 0\nALIGN__S4\tRESB\t3\t\n"), std::string::npos) << text;
  EXPECT_NE(text.find("C1\tDB\t0\n"), std::string::npos) << text;
}

TEST_F(CodegenTest, UninitializedGlobalsAndDeclarations) {
  Global("V", byteType)->Flags = FlagReferenced | FlagPublic;
  WriteUninitializedGlobals(c);
  std::string text = Output();
  EXPECT_NE(text.find("_V\tRESB\t1\t\nALIGN_V\tRESB\t3\t\n"), std::string::npos) << text;
  c.Scanner.AsiFile->Close();
  std::ifstream in(asiPath);
  std::string asi((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(asi.find("PUBLIC _V"), std::string::npos);
}

TEST_F(CodegenTest, MultiplyByConstantChoosesShiftsOrImul) {
  c.Switches.TargetProcessor = 2;
  ResetRegisters(c);
  ResetInstructionList(c);
  MultiplyByConstant(c, RegEax, 40);
  ASSERT_EQ(c.Instr.List.Count(), 2u);
  EXPECT_EQ(c.Instr.List.First()->Opcode, OpShl);
  EXPECT_EQ(c.Instr.List.Last()->Opcode, OpLea);
  ResetInstructionList(c);
  MultiplyByConstant(c, RegEax, 1);
  EXPECT_EQ(c.Instr.List.Count(), 0u);
  c.Switches.TargetProcessor = 8;
  MultiplyByConstant(c, RegEax, 2);
  ASSERT_EQ(c.Instr.List.Count(), 1u);
  EXPECT_EQ(c.Instr.List.First()->Opcode, OpImul);
  EXPECT_EQ(TrailingZeroBits(40), 3);
  EXPECT_EQ(ExactLog2(1 << 29), 29);
  EXPECT_EQ(ExactLog2(1 << 30), 0);
}

}  // namespace
