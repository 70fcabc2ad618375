// The NASM target: its definition, as built, gives output that the assembler
// takes (when nasm is installed).
#include <gtest/gtest.h>

#include <string>

#include "common/asmdef.h"
#include "driver/testdir.h"
#include "host/host.h"

namespace {

bool LoadBuiltDefinition(AsmDefinition& def) {
  std::FILE* f = HostOpen(std::string(KVR_BINARY_DIR) + "/targets/nasm.def", "rb");
  if (!f) return false;
  uint8_t image[AsmDefinitionSize + 1];
  size_t n = std::fread(image, 1, sizeof image, f);
  std::fclose(f);
  return n == AsmDefinitionSize && DecodeAsmDefinition(image, n, def);
}

// A module laid out as the code generator lays out a program.
std::string ProgramText(const AsmDefinition& d) {
  std::string s;
  auto ln = [&](const std::string& t) { s += t + "\r\n"; };
  ln("; Program: _HELLO");
  ln("; Assembler: " + d.AssemblerName);
  ln(d.HeaderLine1);
  ln(d.HeaderLine2);
  ln(d.HeaderLine3);
  ln(d.HeaderLine4);
  ln(d.IncludeDirective + " " + d.IncludeQuote + "HELLO.ASI" + d.IncludeQuote);
  ln("");
  ln(d.AlignLine);
  ln(d.EntryLabel + ":");
  ln("      mov\teax, " + d.SizePrefix4 + "[ebp - 8]");
  ln("      mov\t" + d.SizePrefix1 + "[_X + esi * 4 + 4], 0FFh");
  ln("      mov\t" + d.SizePrefix2 + "[fs:1234], 0h");
  ln("      fld\t" + d.SizePrefix10 + "[_R]");
  ln("      fld\t" + d.SizePrefix8 + "[_R]");
  // Size 16 is the near form of jumps.
  ln("      jz\t" + d.SizePrefix16 + " L9");
  ln("L9:");
  std::string st1 = d.FpuRegisterFormat, st0 = d.FpuRegisterFormat;
  st1.replace(st1.find('#'), 1, "1");
  st0.replace(st0.find('#'), 1, "0");
  ln("      fadd\t" + st0 + ", " + st1);
  ln("      push\t" + d.OffsetPrefix + "_X");
  ln("      call\tprogramexit");
  ln("      ret\t");
  ln(";--- Global variables, initialized");
  ln(d.DataSection);
  ln(d.AlignLine);
  ln("C1\t" + d.ByteData + "\t5, 72, 101, 108, 108, 111");
  ln("ALIGN$C1\t" + d.ReservePrefix + "\t2\t" + d.ReserveSuffix);
  ln("_R\t" + d.QwordData + "\t 1.5000000000000000E+00");
  ln("\tDD\t" + d.OffsetPrefix + "\t_X");
  ln(";--- Global variables, uninitialized");
  ln(d.BssSection);
  ln(d.AlignLine);
  ln("_X\t" + d.ReservePrefix + "\t4\t" + d.ReserveSuffix);
  ln(d.ProgramTrailer);
  ln("");
  ln(d.EndDirective + " MAIN");
  return s;
}

}  // namespace

TEST(NasmTarget, DefinitionFields) {
  AsmDefinition d;
  ASSERT_TRUE(LoadBuiltDefinition(d));
  EXPECT_EQ(d.SizePrefix4, "dword ");
  EXPECT_EQ(d.FpuRegisterFormat, "st#");
  EXPECT_EQ(d.PublicDirective, "GLOBAL");
  EXPECT_EQ(d.ExternPrefix, "EXTERN ");
  EXPECT_EQ(d.EntryLabel, "_start");
  EXPECT_FALSE(d.EndDirective.empty());
}

TEST(NasmTarget, OutputAssembles) {
  AsmDefinition d;
  ASSERT_TRUE(LoadBuiltDefinition(d));
  if (SearchFile("nasm", GetPathSearchList()).empty()) GTEST_SKIP() << "nasm is not installed";
  TestDir t;
  t.Enter();
  t.Write("HELLO.ASI", d.PublicDirective + " " + d.EntryLabel + "\r\n" + d.ExternPrefix + "programexit" +
                           d.ExternSuffix + "\r\n" + d.PublicDirective + " _X\r\n");
  t.Write("HELLO.ASM", ProgramText(d));
  t.Write("C.BAT", "nasm -f elf32 -w-zeroing -o HELLO.OBJ HELLO.ASM > NASM.LOG 2>&1\n");
  unsetenv("COMSPEC");
  ASSERT_TRUE(RunBatch("C.BAT").Succeeded());
  EXPECT_TRUE(t.Has("HELLO.OBJ")) << t.Read("NASM.LOG");
  EXPECT_EQ(t.Read("NASM.LOG"), "");
  // A unit's module ends in the end directive alone.
  std::string unit = ProgramText(d);
  unit.resize(unit.rfind(d.EndDirective + " MAIN"));
  t.Write("HELLO.ASM", unit + d.EndDirective + "\r\n");
  ASSERT_TRUE(RunBatch("C.BAT").Succeeded());
  EXPECT_EQ(t.Read("NASM.LOG"), "");
}
