// The object module: jump sizes, symbols and relocations of the written ELF
// object, read back with readelf and the disassembler library.
#include <gtest/gtest.h>
#include <Zydis/Zydis.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "driver/testdir.h"
#include "objwriter/module.h"

namespace {

Instruction Op(uint16_t op, std::vector<Operand> ops = {}) {
  Instruction p;
  p.Kind = InstrOp;
  p.Opcode = op;
  for (size_t i = 0; i < ops.size(); ++i) p.Op(static_cast<int>(i)) = ops[i];
  return p;
}

MemRef Named(std::string name, int32_t disp = 0, uint8_t base = 0) {
  MemRef m;
  m.Kind = MemKindMemory;
  m.Name = std::move(name);
  m.Disp = disp;
  m.Base = base;
  m.Scale = 1;
  return m;
}

void Add(ObjectModule& m, const Instruction& p) {
  std::string why;
  ASSERT_TRUE(m.TextInstruction(p, why)) << why;
}

void Nops(ObjectModule& m, int n) {
  for (int i = 0; i < n; ++i) Add(m, Op(OpNop));
}

// The .text bytes of an object file (section 1).
std::vector<uint8_t> TextOf(const std::vector<uint8_t>& f) {
  auto u32 = [&](size_t at) { return f[at] | f[at + 1] << 8 | f[at + 2] << 16 | static_cast<uint32_t>(f[at + 3]) << 24; };
  const uint32_t shoff = u32(32);
  const uint32_t offset = u32(shoff + 40 + 16), size = u32(shoff + 40 + 20);
  return std::vector<uint8_t>(f.begin() + offset, f.begin() + offset + size);
}

struct Decoded {
  uint32_t Address;
  uint8_t Length;
  std::string Text;
};

std::vector<Decoded> Disassemble(const std::vector<uint8_t>& code) {
  std::vector<Decoded> out;
  for (uint32_t at = 0; at < code.size();) {
    ZydisDisassembledInstruction d;
    if (ZYAN_FAILED(ZydisDisassembleIntel(ZYDIS_MACHINE_MODE_LEGACY_32, at, code.data() + at, code.size() - at, &d)))
      break;
    out.push_back({at, d.info.length, d.text});
    at += d.info.length;
  }
  return out;
}

std::string Output(const std::string& command) {
  std::string text;
  if (std::FILE* p = popen(command.c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) text.append(buf, n);
    pclose(p);
  }
  return text;
}

TEST(ObjectModuleJumps, ShortWhereTheDistanceFitsNearOtherwiseUntilNoneGrows) {
  ObjectModule m;
  m.TextLabel("TOP");
  // 127 bytes ahead while the jz is short, then 131: near in the second pass.
  Add(m, Op(OpJmp, {TextOperand(0, "NEAR_AHEAD")}));
  Add(m, Op(OpJz, {TextOperand(16, "FAR_AHEAD")}));  // 128 bytes ahead: near
  Nops(m, 125);
  m.TextLabel("NEAR_AHEAD");
  Nops(m, 3);
  m.TextLabel("FAR_AHEAD");
  Add(m, Op(OpJnz, {TextOperand(0, "TOP")}));           // back over everything: near
  Add(m, Op(OpJmp, {TextOperand(0, "FAR_AHEAD")}));     // just behind: short
  Add(m, Op(OpJmp, {TextOperand(0, "ELSEWHERE")}));     // another module's: near, relocated
  std::vector<uint8_t> file;
  std::string error;
  ASSERT_TRUE(m.Finish(file, error)) << error;
  const std::vector<Decoded> code = Disassemble(TextOf(file));
  ASSERT_GE(code.size(), 131u);
  EXPECT_EQ(code[0].Length, 5);
  EXPECT_EQ(code[0].Text, "jmp 0x00000088");
  EXPECT_EQ(code[1].Length, 6);
  EXPECT_EQ(code[1].Text, "jz 0x0000008B");
  const Decoded& back = code[code.size() - 3];
  EXPECT_EQ(back.Length, 6);
  EXPECT_EQ(back.Text, "jnz 0x00000000");
  EXPECT_EQ(code[code.size() - 2].Length, 2);
  EXPECT_EQ(code.back().Length, 5);
}

TEST(ObjectModuleJumps, ShortOnlyJumpOutOfRangeIsRefused) {
  ObjectModule m;
  m.TextLabel("L");
  Nops(m, 200);
  Add(m, Op(OpLoop, {TextOperand(0, "L")}));
  std::vector<uint8_t> file;
  std::string error;
  EXPECT_FALSE(m.Finish(file, error));
  EXPECT_EQ(error, "Short jump out of range: loop L");
}

TEST(ObjectModuleJumps, LabelDefinedTwiceIsRefused) {
  ObjectModule m;
  m.TextLabel("L1");
  Add(m, Op(OpRet));
  m.DataLabel("L1");
  std::vector<uint8_t> file;
  std::string error;
  EXPECT_FALSE(m.Finish(file, error));
  EXPECT_EQ(error, "Label defined twice: L1");
}

TEST(ObjectModuleJumps, AlignmentPadsWithNops) {
  ObjectModule m;
  Add(m, Op(OpRet));
  m.TextAlign(4);
  m.TextLabel("R");
  Add(m, Op(OpJmp, {TextOperand(0, "R")}));
  std::vector<uint8_t> file;
  std::string error;
  ASSERT_TRUE(m.Finish(file, error));
  EXPECT_EQ(TextOf(file), (std::vector<uint8_t>{0xC3, 0x90, 0x90, 0x90, 0xEB, 0xFE}));
}

// A module with code, data, reserved space, public and external names, and
// a VMT (data holding addresses of code): its symbols and relocations as
// readelf shows them.
TEST(ObjectModuleElf, SymbolsAndRelocationsOfPublicExternalAndLocalNames) {
  if (std::system("readelf -v > /dev/null 2>&1") != 0) GTEST_SKIP() << "readelf is not installed";
  ObjectModule m;
  m.Public("_start");
  m.Public("VMTSHAPE");
  m.Public("_COUNT");
  m.Extern("strcopy");
  m.Extern("SYSTEM$_OUTPUT");
  m.Extern("UNUSED$EXTERN");
  m.TextAlign(4);
  m.TextLabel("_start");
  Add(m, Op(OpMov, {RegOperand(4, RegEax), MemOperand(4, Named("_COUNT"))}));            // bss, absolute
  Add(m, Op(OpPush, {MemOperand(SizeAddressOf, Named("SYSTEM$_OUTPUT", 8))}));          // external + 8
  Add(m, Op(OpCall, {TextOperand(0, "strcopy")}));                                        // external, relative
  Add(m, Op(OpCall, {TextOperand(0, "$_LOCAL$")}));                                       // resolved here
  Add(m, Op(OpMov, {MemOperand(4, Named("C1", 0, RegEbx)), ImmOperand(0, 5)}));          // data
  Add(m, Op(OpFld, {TextOperand(8, "[C2]")}));                                           // data
  Add(m, Op(OpRet));
  m.TextAlign(4);
  m.TextLabel("$_LOCAL$");
  Add(m, Op(OpRet));
  m.DataLabel("C1");
  const uint8_t bytes[] = {1, 2, 3, 4};
  m.DataBytes(bytes, 4);
  m.DataLabel("C2");
  m.DataZeros(8);
  m.DataLabel("VMTSHAPE");
  m.DataAddress("$_LOCAL$", 0);        // a method of this module
  m.DataAddress("SYSTEM$_OUTPUT", 0);  // another module's
  m.BssLabel("_COUNT");
  m.BssReserve(4);
  std::vector<uint8_t> file;
  std::string error;
  ASSERT_TRUE(m.Finish(file, error));
  TestDir tmp;
  const std::string path = tmp.Path + "/module.o";
  {
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  }
  const std::string symbols = Output("readelf -sW " + path);
  const std::string relocations = Output("readelf -rW " + path);
  // Symbol lines: value, binding and section of each name ("UND" = another module's).
  struct Sym {
    const char* Name;
    const char* Value;
    const char* Bind;
    const char* Section;
  };
  const Sym kSymbols[] = {
      {"$_LOCAL$", "00000028", "LOCAL", "1"}, {"C1", "00000000", "LOCAL", "2"},
      {"C2", "00000004", "LOCAL", "2"},       {"_start", "00000000", "GLOBAL", "1"},
      {"VMTSHAPE", "0000000c", "GLOBAL", "2"}, {"_COUNT", "00000000", "GLOBAL", "3"},
      {"strcopy", "00000000", "GLOBAL", "UND"}, {"SYSTEM$_OUTPUT", "00000000", "GLOBAL", "UND"},
  };
  for (const Sym& s : kSymbols) {
    bool found = false;
    std::istringstream lines(symbols);
    for (std::string line; std::getline(lines, line);) {
      std::istringstream w(line);
      std::string num, value, size, type, bind, vis, ndx, name;
      if (!(w >> num >> value >> size >> type >> bind >> vis >> ndx >> name) || name != s.Name) continue;
      found = true;
      EXPECT_EQ(value, s.Value) << s.Name;
      EXPECT_EQ(bind, s.Bind) << s.Name;
      EXPECT_EQ(ndx, s.Section) << s.Name;
    }
    EXPECT_TRUE(found) << s.Name << " missing in\n" << symbols;
  }
  // An external name nothing refers to stays out of the table.
  EXPECT_EQ(symbols.find("UNUSED$EXTERN"), std::string::npos);
  // Locals come before the first global (readelf checks sh_info).
  EXPECT_EQ(Output("readelf -sW " + path + " 2>&1 >/dev/null"), "");

  // Relocations: offset, type and symbol (a section for this module's names)
  // and the addend kept in the field.
  struct Rel {
    const char* Offset;
    const char* Type;
    const char* Symbol;
  };
  const Rel kRelocations[] = {
      {"00000001", "R_386_32", ".bss"},            // mov eax, [_COUNT]: A1 + address
      {"00000006", "R_386_32", "SYSTEM$_OUTPUT"},  // push SYSTEM$_OUTPUT + 8
      {"0000000b", "R_386_PC32", "strcopy"},       // call strcopy
      {"00000016", "R_386_32", ".data"},           // mov [C1 + ebx], 5
      {"00000020", "R_386_32", ".data"},           // fld [C2]
      {"0000000c", "R_386_32", ".text"},           // VMT: $_LOCAL$
      {"00000010", "R_386_32", "SYSTEM$_OUTPUT"},  // VMT: external
  };
  for (const Rel& r : kRelocations) {
    bool found = false;
    std::istringstream lines(relocations);
    for (std::string line; std::getline(lines, line);) {
      std::istringstream w(line);
      std::string offset, info, type, value, name;
      if (!(w >> offset >> info >> type) || offset != r.Offset) continue;
      w >> value >> name;
      if (name.empty()) name = value;  // a section symbol has no value column
      found = true;
      EXPECT_EQ(type, r.Type) << r.Offset;
      EXPECT_EQ(name, r.Symbol) << r.Offset;
    }
    EXPECT_TRUE(found) << r.Offset << " missing in\n" << relocations;
  }
  // The addends in the fields: C2 at 4 in .data, SYSTEM$_OUTPUT + 8, -4 for
  // the relative call, the local call resolved (to 0x28 from 0x14).
  const std::vector<uint8_t> text = TextOf(file);
  auto field = [&](size_t at) { return text[at] | text[at + 1] << 8 | text[at + 2] << 16 | text[at + 3] << 24; };
  EXPECT_EQ(field(0x20), 4);
  EXPECT_EQ(field(0x06), 8);
  EXPECT_EQ(field(0x0b), -4);
  EXPECT_EQ(field(0x10), 0x28 - 0x14);
}

}  // namespace
