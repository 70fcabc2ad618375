// The NASM target: its definition, as built, gives output that the assembler
// takes (when nasm is installed).
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "common/asmdef.h"
#include "context/compiler.h"
#include "driver/testdir.h"
#include "host/host.h"
#include "instrlist/jumpform.h"
#include "instrlist/writer.h"

namespace {

bool LoadBuiltDefinition(AsmDefinition& def) {
  std::FILE* f = HostOpen(std::string(KVR_BINARY_DIR) + "/targets/nasm.def", "rb");
  if (!f) return false;
  // The extra byte shows up a file that is too long: fread then returns more than
  // AsmDefinitionSize and the load fails, as it does for a short file.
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
  // The name must match the include file that OutputAssembles writes next to the module.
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
  // The # marks where the register number goes: "st#" becomes "st1". A format without it would
  // make replace throw, as find returns npos.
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
  // A length byte of 5 and the five characters of "Hello" take 6 bytes; the 2 reserved on the next
  // line bring the item to 8.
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
  // The trailing space counts, because the prefix is joined straight to the operand, as in "dword
  // [ebp - 8]".
  EXPECT_EQ(d.SizePrefix4, "dword ");
  EXPECT_EQ(d.FpuRegisterFormat, "st#");
  EXPECT_EQ(d.PublicDirective, "GLOBAL");
  EXPECT_EQ(d.ExternPrefix, "EXTERN ");
  EXPECT_EQ(d.EntryLabel, "_start");
  EXPECT_FALSE(d.EndDirective.empty());
}

TEST(NasmTarget, OutputAssembles) {
  AsmDefinition d;
  // The definition is loaded before the search for nasm, so a bad one fails the test even where
  // the assembler is not installed.
  ASSERT_TRUE(LoadBuiltDefinition(d));
  if (SearchFile("nasm", GetPathSearchList()).empty()) GTEST_SKIP() << "nasm is not installed";
  TestDir t;
  t.Enter();
  // The module calls programexit without defining it, so the include file has to declare it
  // external. It also makes the entry label and _X public.
  t.Write("HELLO.ASI", d.PublicDirective + " " + d.EntryLabel + "\r\n" + d.ExternPrefix + "programexit" +
                           d.ExternSuffix + "\r\n" + d.PublicDirective + " _X\r\n");
  t.Write("HELLO.ASM", ProgramText(d));
  // Both output streams go to the log, which must end up empty. The -w-zeroing switch keeps out
  // nasm's warning about space reserved in an initialized section, which the ALIGN$C1 line would
  // cause.
  t.Write("C.BAT", "nasm -f elf32 -w-zeroing -o HELLO.OBJ HELLO.ASM > NASM.LOG 2>&1\n");
  unsetenv("COMSPEC");
  ASSERT_TRUE(RunBatch("C.BAT").Succeeded());
  EXPECT_TRUE(t.Has("HELLO.OBJ")) << t.Read("NASM.LOG");
  EXPECT_EQ(t.Read("NASM.LOG"), "");
  // A unit's module ends in the end directive alone.
  std::string unit = ProgramText(d);
  // Cutting at the last end directive drops only the closing line; the same text is then assembled
  // with the directive and no start label.
  unit.resize(unit.rfind(d.EndDirective + " MAIN"));
  t.Write("HELLO.ASM", unit + d.EndDirective + "\r\n");
  ASSERT_TRUE(RunBatch("C.BAT").Succeeded());
  EXPECT_EQ(t.Read("NASM.LOG"), "");
}

namespace {

// The defaults describe a plain reference with no symbol, index or segment override, so a caller
// names only the parts that make its form special.
MemRef Address(uint8_t base, int32_t disp, const char* name = "", uint8_t index = 0, uint8_t scale = 1,
               uint8_t segment = 0) {
  MemRef m;
  m.Kind = MemKindMemory;
  m.Base = base;
  m.Disp = disp;
  m.Name = name;
  m.Index = index;
  m.Scale = scale;
  m.Segment = segment;
  return m;
}

// Instructions of the shapes the code generator writes and a selection of
// what the inline assembler accepts, with the addressing forms that make them
// longest.
void EmitForms(Compiler& c) {
  // Each form adds something to the x86 encoding: global has a symbol with a scaled index, 100000
  // is too big for a byte displacement, an esp base needs a SIB byte, an ebp base needs a
  // displacement even when it is 0, and es adds a prefix.
  const MemRef local = Address(RegEbp, -8), global = Address(0, 4, "_X", RegEsi, 4),
               wide = Address(RegEax, 100000, "", RegEbx, 8), stack = Address(RegEsp, 4),
               frame = Address(RegEbp, 0), seg = Address(RegEdi, 0, "", 0, 1, RegEs),
               fsRel = [] {
                 MemRef m = Address(0, 1234);
                 m.Kind = MemKindFsRelative;
                 return m;
               }();
  const MemRef mems[] = {local, global, wide, stack, frame, seg, fsRel};
  // The immediates are chosen by width: 5 fits in a byte, 1000 needs two and 100000 needs four.
  // The 2-byte operands add the operand-size prefix.
  for (uint16_t op : {OpMov, OpAdd, OpSub, OpAnd, OpOr, OpXor, OpCmp, OpAdc, OpSbb, OpTest}) {
    EmitRegReg(c, op, 4, RegEax, 4, RegEdx);
    EmitRegImm(c, op, 2, RegEcx, 1000);
    EmitRegImm(c, op, 4, RegEbx, -100000);
    EmitRegText(c, op, 4, RegEdx, 0, "_X");
    for (const MemRef& m : mems) {
      EmitRegMem(c, op, 4, RegEax, 4, m);
      EmitMemReg(c, op, 2, m, 2, RegEdx);
      EmitMemImm(c, op, 4, m, 100000);
      EmitMemImm(c, op, 2, m, 1000);
      EmitMemImm(c, op, 1, m, 5);
    }
  }
  for (const MemRef& m : mems) {
    EmitRegMem(c, OpLea, 4, RegEdi, 0, m);
    EmitMem(c, OpPush, 4, m);
    EmitMem(c, OpPop, 2, m);
    for (uint16_t op : {OpInc, OpDec, OpNot, OpNeg, OpMul, OpIdiv, OpSete}) EmitMem(c, op, 1, m);
    // A shift by 1 has an x86 encoding without a count byte, so counts of 3 and 1 cover both
    // forms.
    EmitMemImm(c, OpShr, 4, m, 3);
    EmitMemImm(c, OpRcl, 2, m, 1);
    // One of the longest forms: with wide it takes an opcode, ModRM and SIB byte, four bytes of
    // displacement and four of immediate, 11 in all.
    EmitOperands(c, OpImul, {RegOperand(4, RegEax), MemOperand(4, m), ImmOperand(0, 100000)});
    EmitRegMem(c, OpMovzx, 4, RegEax, 2, m);
    EmitRegMem(c, OpMovsx, 2, RegAx, 1, m);
    EmitRegMem(c, OpCmovge, 4, RegEax, 4, m);
    EmitMemImm(c, OpBt, 2, m, 3);
    EmitOperands(c, OpShld, {MemOperand(2, m), RegOperand(2, RegDx), ImmOperand(0, 4)});
    EmitMem(c, OpFld, 10, m);
    EmitMem(c, OpFstp, 8, m);
    EmitMem(c, OpFild, 4, m);
    EmitMem(c, OpFstsw, 2, m);
    EmitMem(c, OpFstcw, 2, m);
    EmitMmxMem(c, OpMovq, 0, 8, m);
    EmitMmxMem(c, OpPfadd, 1, 8, m);
    EmitMem(c, OpCall, 4, m);
    EmitMem(c, OpJmp, 4, m);
    EmitMem(c, OpCmpxchg8b, 8, m);
    EmitMemReg(c, OpXchg, 4, m, 4, RegEcx);
  }
  EmitOperands(c, OpMov, {RegOperand(4, RegEax), MemOperand(SizeAddressOf, Address(0, 4, "_X"))});
  EmitText(c, OpPush, 0, "_X");
  EmitText(c, OpCall, 0, "_X");
  EmitImm(c, OpPush, 2, 1000);
  EmitImm(c, OpRet, 0, 8);
  EmitImm(c, OpInt, 0, 0x80);
  EmitOperands(c, OpEnter, {ImmOperand(0, 16), ImmOperand(0, 1)});
  EmitReg(c, OpFstsw, 2, RegAx);
  EmitReg(c, OpBswap, 4, RegEdx);
  EmitFpuFpu(c, OpFaddp, 1, 0);
  EmitMmxMmx(c, OpPfrcpit1, 0, 1);
  EmitOperands(c, OpPsllw, {MmxOperand(2), ImmOperand(0, 3)});
  for (uint16_t op : {OpCdq, OpCwd, OpCbw, OpLeave, OpStosw, OpCmpsb, OpPushaw, OpFinit, OpFclex, OpFldpi})
    EmitOp(c, op);
}

// Each instruction's length in the object file assembled by command, from the
// addresses of the global labels I0, I1, ... around it.
std::vector<long> AssembledLengths(const std::string& command, size_t count, const std::string& body,
                                   std::string& log) {
  TestDir t;
  t.Enter();
  std::string text = "BITS 32\nSECTION .text\n";
  // There is one label more than there are instructions, so that the last one also has an end to
  // measure to.
  for (size_t i = 0; i <= count; ++i) text += "GLOBAL I" + std::to_string(i) + "\n";
  // The caller's body already holds the labels I0 up to the last instruction. _X is defined here
  // because the instructions refer to it.
  text += body + "I" + std::to_string(count) + ":\nSECTION .bss\n_X: resb 4\n";
  t.Write("F.ASM", text);
  t.Write("C.BAT", command + " -f elf32 -o F.OBJ F.ASM > AS.LOG 2>&1\nnm F.OBJ > NM.TXT\n");
  unsetenv("COMSPEC");
  const bool ok = RunBatch("C.BAT").Succeeded();
  // The log is read before the early return, so the caller can show why the assembler failed.
  log = t.Read("AS.LOG");
  if (!ok) return {};
  // nm sorts by name, which puts I10 before I2; the numeric key restores the order of the
  // instructions.
  std::map<size_t, long> at;
  std::istringstream nm(t.Read("NM.TXT"));
  for (std::string line; std::getline(nm, line);) {
    std::istringstream fields(line);
    std::string address, type, name;
    if (fields >> address >> type >> name && name.size() > 1 && name[0] == 'I')
      at[std::stoul(name.substr(1))] = std::stol(address, nullptr, 16);
  }
  std::vector<long> lengths;
  // A length is the distance to the next label: 0x10 and 0x17 give 7. The loop ends at the first
  // missing label, so a gap shows as a short result.
  for (size_t i = 0; i < count && at.count(i) && at.count(i + 1); ++i) lengths.push_back(at[i + 1] - at[i]);
  return lengths;
}

}  // namespace

// MaxEncodedLength has to be an upper bound, not an exact length: an instruction may assemble to
// fewer bytes but never to more. The test writes each emitted instruction between labels,
// assembles the whole with each assembler it finds and compares the distances.
TEST(NasmTarget, LengthBoundsHoldForTheAssemblers) {
  AsmDefinition d;
  ASSERT_TRUE(LoadBuiltDefinition(d));
  Compiler c;
  EmitForms(c);
  std::string body;
  std::vector<const Instruction*> records;
  for (const Instruction* p = c.Instr.List.First(); p; p = p->Next) {
    // The label is written before the record is stored, so the size is still this instruction's
    // own index. The stored pointers lead into the compiler's list, which must stay unchanged
    // until the last comparison.
    body += "I" + std::to_string(records.size()) + ":\n";
    WriteInstruction(*p, d, false, body);
    records.push_back(p);
  }
  // The two nasm entries differ in optimization level, which can change the encoding chosen for
  // the same text.
  for (const char* assembler : {"nasm -O1", "nasm -Ox", "yasm"}) {
    // The search needs the program name alone: "nasm -O1" is cut at the space to "nasm", while
    // "yasm" has none and is taken whole.
    const std::string program(assembler, std::string_view(assembler).find(' ') == std::string_view::npos
                                             ? std::string_view(assembler).size()
                                             : std::string_view(assembler).find(' '));
    if (SearchFile(program, GetPathSearchList()).empty()) continue;
    std::string log;
    const std::vector<long> lengths = AssembledLengths(assembler, records.size(), body, log);
    // This must stop the test on a mismatch, since the loop below indexes lengths by record
    // number.
    ASSERT_EQ(lengths.size(), records.size()) << assembler << "\n" << log;
    for (size_t i = 0; i < records.size(); ++i) {
      std::string line;
      WriteInstruction(*records[i], d, false, line);
      EXPECT_LE(lengths[i], MaxEncodedLength(*records[i])) << assembler << ": " << line;
    }
  }
}
