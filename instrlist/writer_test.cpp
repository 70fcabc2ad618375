/*
 * Checks the printed text of instruction lists byte by byte, tabs and CR LF included. The table
 * test emits each case into a fresh Compiler and prints it in hexadecimal and in decimal mode
 * through the string overload, with a fixed definition. The other tests change the definition
 * texts, plant unknown kinds in records, and send a long list through the TextFile overload to
 * compare the file with the expected text.
 */
#include "instrlist/writer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "common/textfile.h"
#include "context/compiler.h"

namespace {

AsmDefinition TestDefinition() {
  // ShortJumpPrefix is not set, so the writer chooses no jump sizes and jumps print as they were
  // emitted.
  AsmDefinition d;
  d.SizePrefix1 = "byte ";
  d.SizePrefix2 = "word ";
  d.SizePrefix4 = "dword ";
  d.SizePrefix8 = "qword ";
  d.SizePrefix10 = "tword ";
  // Stored without a trailing blank, unlike the prefixes above, because the writer adds one after
  // size 16.
  d.SizePrefix16 = "near";
  d.OffsetPrefix = "offset ";
  d.FpuRegisterFormat = "st(#)";
  return d;
}

// The defaults describe a plain memory operand without index or segment; a scale of 0 prints no
// factor, just as 1 does.
MemRef Mem(uint8_t base, int32_t disp, std::string name = "", uint8_t index = 0, uint8_t scale = 0,
           uint8_t segment = 0, uint8_t kind = MemKindMemory) {
  MemRef m;
  m.Kind = kind;
  m.Segment = segment;
  m.Base = base;
  m.Index = index;
  m.Scale = scale;
  m.Disp = disp;
  m.Name = std::move(name);
  return m;
}

struct WriterCase {
  const char* what;
  std::function<void(Compiler&)> emit;
  const char* text;     // hexadecimal mode
  const char* decimal;  // -Dd, when it differs
};

// Takes the definition and the number mode as arguments, so c.Driver.Asm and c.Switches have no
// influence on these tests.
std::string Written(Compiler& c, bool decimal, const AsmDefinition& def) {
  std::string out;
  WriteInstructionList(c.Instr.List, def, decimal, out);
  return out;
}

}  // namespace

TEST(AssemblyWriter, LinesOfEveryShape) {
  const WriterCase cases[] = {
      {"label", [](Compiler& c) { EmitLabel(c, "_MAIN"); }, "_MAIN:\r\n", nullptr},
      {"text line", [](Compiler& c) { EmitLine(c, "; line: 3"); }, "      ; line: 3\r\n", nullptr},
      {"no operands ends in a tab", [](Compiler& c) { EmitOp(c, OpCdq); }, "      cdq\t\r\n", nullptr},
      {"reg, mem with size prefix",
       [](Compiler& c) { EmitRegMem(c, OpMov, 4, RegEax, 4, Mem(RegEbp, -8)); },
       "      mov\teax, dword [ebp - 8]\r\n", nullptr},
      {"byte and word names of eax..ebx",
       [](Compiler& c) {
         // The three lines together touch all four entries of the byte table and two of the word
         // table, so a wrong register order in them would show.
         EmitRegReg(c, OpMov, 1, RegEax, 1, RegEbx);
         EmitRegReg(c, OpMov, 2, RegEdx, 2, RegEcx);
         EmitRegReg(c, OpMov, 1, RegEcx, 1, RegEdx);
       },
       "      mov\tal, bl\r\n      mov\tdx, cx\r\n      mov\tcl, dl\r\n", nullptr},
      {"other registers keep their names",
       [](Compiler& c) {
         // Only eax to ebx are narrowed: esi keeps its name at size 2, and es at size 1. Size 0
         // leaves ebx at its full name.
         EmitRegReg(c, OpMov, 2, RegEsi, 4, RegEax);
         EmitReg(c, OpPush, 0, RegEbx);
         EmitReg(c, OpPop, 1, RegEs);
       },
       "      mov\tesi, eax\r\n      push\tebx\r\n      pop\tes\r\n", nullptr},
      {"immediates", [](Compiler& c) {
         // Zero has no digits of its own in hexadecimal, so only the leading "0" and the "h"
         // remain.
         EmitRegImm(c, OpMov, 4, RegEax, 0);
         EmitRegImm(c, OpMov, 4, RegEax, 255);
         // Hexadecimal shows the 32-bit pattern, eight F digits, while decimal keeps the sign.
         EmitRegImm(c, OpMov, 4, RegEax, -1);
         EmitImm(c, OpPush, 4, 0x1000);
         EmitRegImm(c, OpMov, 4, RegEax, INT32_MIN);
       },
       "      mov\teax, 0h\r\n      mov\teax, 0FFh\r\n      mov\teax, 0FFFFFFFFh\r\n"
       "      push\tdword 01000h\r\n      mov\teax, 080000000h\r\n",
       "      mov\teax, 0\r\n      mov\teax, 255\r\n      mov\teax, -1\r\n"
       "      push\tdword 4096\r\n      mov\teax, -2147483648\r\n"},
      {"three operands", [](Compiler& c) { EmitRegRegImm(c, OpImul, 4, RegEax, 4, RegEbx, 10); },
       "      imul\teax, ebx, 0Ah\r\n", "      imul\teax, ebx, 10\r\n"},
      {"memory forms",
       [](Compiler& c) {
         // Without name and registers the displacement is the whole address, so even 0 has to be
         // printed; beside other parts a 0 is dropped.
         EmitMem(c, OpInc, 4, Mem(0, 0));
         EmitMem(c, OpInc, 4, Mem(0, -5));
         EmitMem(c, OpInc, 0, Mem(0, 4, "_X", RegEsi, 4));
         EmitMem(c, OpInc, 0, Mem(0, 0, "_X", RegEsi, 1));
         EmitMem(c, OpInc, 0, Mem(RegEbx, 0, "", RegEcx, 4));
         // An index without a base opens the address, so no " + " may come before it.
         EmitMem(c, OpInc, 0, Mem(0, 0, "", RegEdi, 2));
         EmitMem(c, OpInc, 1, Mem(RegEbx, 8, "", 0, 0, RegEs));
         // The same displacement takes two paths: here it is the whole address and keeps its sign,
         // in the next line it follows ebp and prints as " - " and the magnitude.
         EmitMem(c, OpInc, 2, Mem(0, INT32_MIN));
         EmitMem(c, OpInc, 2, Mem(RegEbp, INT32_MIN));
       },
       "      inc\tdword [0]\r\n      inc\tdword [-5]\r\n      inc\t[_X + esi * 4 + 4]\r\n"
       "      inc\t[_X + esi]\r\n      inc\t[ebx + ecx * 4]\r\n      inc\t[edi * 2]\r\n"
       "      inc\tbyte [es:ebx + 8]\r\n      inc\tword [-2147483648]\r\n"
       "      inc\tword [ebp - 2147483648]\r\n",
       nullptr},
      {"fs-relative memory never prints its name",
       [](Compiler& c) {
         // With the name dropped nothing else is left, so the displacement 1234 prints as the
         // whole address.
         EmitRegMem(c, OpMov, 4, RegEax, 4, Mem(0, 1234, "_ABS", 0, 0, 0, MemKindFsRelative));
         // The fs override replaces the reference's own segment, here ds.
         EmitRegMem(c, OpMov, 4, RegEax, 0, Mem(RegEbx, 0, "_ABS", 0, 0, RegDs, MemKindFsRelative));
       },
       "      mov\teax, dword [fs:1234]\r\n      mov\teax, [fs:ebx]\r\n", nullptr},
      {"address-of",
       [](Compiler& c) {
         // An address-of operand is a value, not an access, so it prints without brackets; the
         // text operand below takes the same prefix.
         EmitMem(c, OpPush, SizeAddressOf, Mem(0, 0, "_S"));
         EmitMem(c, OpPush, SizeAddressOf, Mem(0, 8, "C12"));
         EmitRegText(c, OpMov, 4, RegEax, SizeAddressOf, "_TABLE");
       },
       "      push\toffset _S\r\n      push\toffset C12 + 8\r\n      mov\teax, offset _TABLE\r\n",
       nullptr},
      {"size 16 gets a blank after its prefix",
       [](Compiler& c) { EmitText(c, OpJz, 16, "L7"); }, "      jz\tnear L7\r\n", nullptr},
      {"sizes 8, 10 and sizes outside the table",
       [](Compiler& c) {
         EmitMem(c, OpFld, 8, Mem(RegEbp, -16));
         EmitMem(c, OpFstp, 10, Mem(RegEbp, -26));
         // Size 3 has no entry among the prefixes, so the operand prints with none.
         EmitMem(c, OpFild, 3, Mem(RegEbp, -4));
         EmitText(c, OpCall, 0, "_WRITELN");
       },
       "      fld\tqword [ebp - 16]\r\n      fstp\ttword [ebp - 26]\r\n      fild\t[ebp - 4]\r\n"
       "      call\t_WRITELN\r\n",
       nullptr},
      {"fpu and mmx registers",
       [](Compiler& c) {
         EmitFpuFpu(c, OpFadd, 0, 3);
         // The register number is printed as given, with no limit at st(7).
         EmitFpu(c, OpFld, 12);
         EmitMmxMmx(c, OpPxor, 0, 7);
         EmitMmxReg(c, OpMovd, 1, 4, RegEax);
         EmitMemMmx(c, OpMovq, 8, Mem(RegEsi, 0), 2);
       },
       "      fadd\tst(0), st(3)\r\n      fld\tst(12)\r\n      pxor\tmm0, mm7\r\n"
       "      movd\tmm1, eax\r\n      movq\tqword [esi], mm2\r\n",
       nullptr},
      {"immediate before a register",
       [](Compiler& c) { EmitImmReg(c, OpOut, 0x60, 1, RegAl); }, "      out\tbyte 060h, al\r\n",
       "      out\tbyte 96, al\r\n"},
  };
  const AsmDefinition def = TestDefinition();
  for (const WriterCase& k : cases) {
    Compiler c;
    k.emit(c);
    EXPECT_EQ(Written(c, false, def), k.text) << k.what;
    // A null decimal text means that both modes must print the same. The second pass reuses the
    // list, so it also depends on the first one leaving it unchanged.
    EXPECT_EQ(Written(c, true, def), k.decimal ? k.decimal : k.text) << k.what;
  }
}

TEST(AssemblyWriter, DefinitionTextsArePrintedAsStored) {
  Compiler c;
  EmitFpuFpu(c, OpFxch, 1, 2);
  EmitMem(c, OpInc, 4, Mem(RegEbx, 0));
  EmitMem(c, OpPush, SizeAddressOf, Mem(0, 0, "_V"));
  // With empty texts the blank that follows a size 16 prefix is still there, hence the tab and the
  // blank before 01h in the expected text.
  EmitImm(c, OpPush, 16, 1);
  AsmDefinition def;  // every text empty
  EXPECT_EQ(Written(c, false, def),
            "      fxch\t, \r\n      inc\t[ebx]\r\n      push\t_V\r\n      push\t 01h\r\n");
  def.FpuRegisterFormat = "ST";  // no "#": the same text for every register
  def.SizePrefix4 = "dword ptr ";
  def.OffsetPrefix = "OFFSET FLAT:";
  def.SizePrefix16 = "short";
  EXPECT_EQ(Written(c, false, def), "      fxch\tST, ST\r\n      inc\tdword ptr [ebx]\r\n"
                                    "      push\tOFFSET FLAT:_V\r\n      push\tshort 01h\r\n");
  def.FpuRegisterFormat = "%st#(#)";  // only the first "#" is the number
  // Empties the current list, so that the text below holds only the fld.
  FreeInstructionList(c);
  EmitFpu(c, OpFld, 5);
  EXPECT_EQ(Written(c, false, def), "      fld\t%st5(#)\r\n");
}

TEST(AssemblyWriter, UnknownKindsPrintNothing) {
  Compiler c;
  EmitOp(c, OpNop);
  AppendInstruction(c, NewInstruction(c));  // Kind 0
  Instruction* odd = EmitReg(c, OpPush, 4, RegEax);
  // The kind is changed after the record was appended; the whole line must vanish, line end
  // included.
  odd->Kind = 9;
  Instruction* p = EmitRegImm(c, OpMov, 4, RegEax, 1);
  // The record itself stays valid, so its line is printed up to the comma, with nothing where the
  // operand would stand.
  p->Operand2.Kind = 8;
  EXPECT_EQ(Written(c, false, TestDefinition()), "      nop\t\r\n      mov\teax, \r\n");
}

TEST(AssemblyWriter, WritesTheCurrentListToTheOutputFile) {
  Compiler c;
  // This overload reads the definition and the number mode from the context, so both are set
  // before the list is written.
  c.Driver.Asm = TestDefinition();
  c.Switches.DecimalNumbers = true;
  std::string expected;
  // The text comes to 84780 bytes, so the 32768-byte buffer is flushed twice inside the loop and
  // once more for the rest.
  for (int i = 0; i < 3000; ++i) {  // more than one buffer's worth
    EmitLabel(c, "L" + std::to_string(i));
    EmitRegImm(c, OpAdd, 4, RegEax, i);
    expected += "L" + std::to_string(i) + ":\r\n      add\teax, " + std::to_string(i) + "\r\n";
  }
  // A writable array, because mkstemp puts the final name in place of the X characters.
  char path[] = "/tmp/kvr_writer_XXXXXX";
  int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  // Only the unique name is needed; TextFile opens the path itself.
  close(fd);
  {
    TextFile f;
    ASSERT_TRUE(f.Create(path, "TEST.ASM"));
    WriteInstructionList(c, f);
    // Closed before the file is read back, with the result checked, so a failure to finish the
    // output is reported here and not as a text mismatch.
    ASSERT_TRUE(f.Close());
  }
  // Binary mode keeps the CR LF pairs as they were written.
  std::FILE* in = std::fopen(path, "rb");
  ASSERT_NE(in, nullptr);
  std::string got;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, in)) > 0) got.append(buf, n);
  std::fclose(in);
  std::remove(path);
  EXPECT_EQ(got, expected);
  EXPECT_EQ(c.Instr.List.Count(), 6000u);  // the list is left as it was
}
