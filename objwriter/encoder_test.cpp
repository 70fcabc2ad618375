// The encoder against the external assembler: every mnemonic of the table in
// every operand form of a fixed set is printed as the .ASM writer prints it
// and assembled by nasm; each line nasm takes must encode here to the same
// bytes, or (where x86 has two encodings) to bytes that decode to the same
// instruction. Lines nasm refuses must not encode here either, and those it
// takes encode here except the forms listed below. Where the library's path
// encodes a form too, its bytes decode to the same instruction.
#include <gtest/gtest.h>
#include <Zydis/Zydis.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "common/asmdef.h"
#include "host/host.h"
#include "driver/testdef.h"
#include "driver/testdir.h"
#include "instrlist/writer.h"
#include "objwriter/encoder.h"
#include "objwriter/module.h"

namespace {

MemRef Mem(uint8_t base, uint8_t index, uint8_t scale, int32_t disp, std::string name = {}, uint8_t seg = 0) {
  MemRef m;
  m.Kind = MemKindMemory;
  m.Base = base;
  m.Index = index;
  m.Scale = scale;
  m.Disp = disp;
  m.Name = std::move(name);
  m.Segment = seg;
  return m;
}

// The operand forms tried with every mnemonic.
std::vector<std::vector<Operand>> OperandForms() {
  const MemRef addresses[] = {
      Mem(RegEbp, 0, 1, -8),        Mem(0, 0, 1, 0, "_X"),        Mem(RegEsi, RegEbx, 4, 12),
      Mem(RegEax, 0, 1, 0),         Mem(RegEsp, 0, 1, 4),         Mem(RegEbp, 0, 1, 0),
      Mem(0, RegEcx, 2, 0),         Mem(RegEdx, 0, 1, 1000, "_X"), Mem(0, RegEdi, 4, 4, "_X"),
      Mem(0, 0, 1, 1234, "", RegFs), Mem(RegEbx, 0, 1, 4, "", RegEs),
  };
  std::vector<std::vector<Operand>> forms;
  auto add = [&](std::vector<Operand> ops) { forms.push_back(std::move(ops)); };
  add({});
  const int8_t sizes[] = {1, 2, 4, 8, 10};
  const uint8_t regs[] = {RegEax, RegEcx, RegEbx, RegEsp, RegEsi};
  for (int8_t s : {1, 2, 4})
    for (uint8_t r : regs) {
      if (s == 1 && (r == RegEsp || r == RegEsi)) continue;
      add({RegOperand(s, r)});
      add({RegOperand(s, r), RegOperand(s, RegEdx)});
      add({RegOperand(s, RegEdx), RegOperand(s, r)});
      add({RegOperand(s, r), ImmOperand(0, 5)});
      add({RegOperand(s, r), ImmOperand(0, 1000)});
      add({RegOperand(s, r), ImmOperand(0, -1)});
      add({RegOperand(s, r), ImmOperand(0, 1)});
      add({RegOperand(s, r), RegOperand(1, RegEcx)});
    }
  add({RegOperand(0, RegAh)});
  add({RegOperand(0, RegAh), RegOperand(0, RegBh)});
  add({RegOperand(4, RegEax), RegOperand(1, RegEbx)});
  add({RegOperand(4, RegEax), RegOperand(2, RegEbx)});
  add({RegOperand(2, RegEax), RegOperand(1, RegEbx)});
  add({RegOperand(4, RegEax), RegOperand(4, RegEbx), ImmOperand(0, 5)});
  add({RegOperand(4, RegEax), RegOperand(4, RegEbx), ImmOperand(0, 1000)});
  add({RegOperand(2, RegEax), RegOperand(2, RegEbx), ImmOperand(0, 3)});
  add({RegOperand(4, RegEax), RegOperand(4, RegEbx), RegOperand(1, RegEcx)});
  add({RegOperand(2, RegEax), RegOperand(2, RegEbx), RegOperand(1, RegEcx)});
  add({RegOperand(2, RegEdx), RegOperand(1, RegEax)});
  add({RegOperand(1, RegEax), RegOperand(2, RegEdx)});
  add({RegOperand(4, RegEax), RegOperand(2, RegEdx)});
  add({RegOperand(2, RegEdx), RegOperand(4, RegEax)});
  for (uint8_t seg : {RegDs, RegEs, RegFs, RegGs, RegSs, RegCs}) {
    add({RegOperand(0, seg), RegOperand(0, RegAx)});
    add({RegOperand(0, RegAx), RegOperand(0, seg)});
    add({RegOperand(0, seg), MemOperand(2, Mem(RegEbp, 0, 1, -8))});
    add({MemOperand(2, Mem(RegEbp, 0, 1, -8)), RegOperand(0, seg)});
  }
  for (const MemRef& m : addresses) {
    add({MemOperand(0, m)});
    for (int8_t s : sizes) add({MemOperand(s, m)});
    for (int8_t s : {1, 2, 4}) {
      const uint8_t r = RegEdx;
      add({MemOperand(s, m), RegOperand(s, r)});
      add({RegOperand(s, r), MemOperand(s, m)});
      add({RegOperand(s, r), MemOperand(0, m)});
      add({MemOperand(0, m), RegOperand(s, r)});
      add({MemOperand(s, m), ImmOperand(0, 5)});
      add({MemOperand(s, m), ImmOperand(0, 1000)});
      add({MemOperand(s, m), ImmOperand(0, 1)});
      add({MemOperand(s, m), RegOperand(1, RegEcx)});
    }
    add({RegOperand(4, RegEax), MemOperand(1, m)});
    add({RegOperand(4, RegEax), MemOperand(2, m)});
    add({RegOperand(2, RegEax), MemOperand(1, m)});
    add({RegOperand(4, RegEax), MemOperand(4, m), ImmOperand(0, 7)});
    add({RegOperand(4, RegEax), MemOperand(4, m), ImmOperand(0, 700)});
    add({MemOperand(4, m), RegOperand(4, RegEax), ImmOperand(0, 3)});
    add({MemOperand(4, m), RegOperand(4, RegEax), RegOperand(1, RegEcx)});
    add({MemOperand(2, m), RegOperand(2, RegEax), ImmOperand(0, 3)});
    add({MmxOperand(3), MemOperand(0, m)});
    add({MmxOperand(3), MemOperand(8, m)});
    add({MmxOperand(3), MemOperand(4, m)});
    add({MemOperand(0, m), MmxOperand(3)});
    add({MemOperand(8, m), MmxOperand(3)});
    add({MemOperand(4, m), MmxOperand(3)});
    for (int8_t size : {0, 4, 8, 16}) {
      add({XmmOperand(3), MemOperand(size, m)});
      add({MemOperand(size, m), XmmOperand(3)});
    }
    // An address as a value is a name with a displacement.
    if (!m.Base && !m.Index && !m.Segment && !m.Name.empty()) add({MemOperand(-1, m)});
  }
  for (int32_t v : {0, 1, 3, 5, 127, 128, 255, 1000, -1, -129, 70000}) {
    add({ImmOperand(0, v)});
    add({ImmOperand(4, v)});
    add({ImmOperand(2, v)});
  }
  add({ImmOperand(0, 8), ImmOperand(0, 1)});
  add({ImmOperand(0, 1), ImmOperand(0, 2), ImmOperand(0, 3)});
  add({ImmOperand(0, 16), RegOperand(1, RegEax)});
  add({ImmOperand(0, 16), RegOperand(2, RegEax)});
  add({ImmOperand(0, 16), RegOperand(4, RegEax)});
  add({RegOperand(1, RegEax), ImmOperand(0, 16)});
  add({RegOperand(2, RegEdx), RegOperand(1, RegEax)});
  add({RegOperand(2, RegEdx), RegOperand(2, RegEax)});
  add({RegOperand(2, RegEdx), RegOperand(4, RegEax)});
  add({RegOperand(1, RegEax), RegOperand(2, RegEdx)});
  add({RegOperand(4, RegEax), RegOperand(2, RegEdx)});
  for (uint16_t i : {0, 1, 3, 7}) {
    add({FpuOperand(i)});
    add({FpuOperand(0), FpuOperand(i)});
    add({FpuOperand(i), FpuOperand(0)});
  }
  for (uint16_t i : {0, 5}) {
    add({MmxOperand(i)});
    add({MmxOperand(2), MmxOperand(i)});
    add({MmxOperand(i), ImmOperand(0, 3)});
    add({MmxOperand(i), RegOperand(4, RegEax)});
    add({RegOperand(4, RegEax), MmxOperand(i)});
  }
  for (uint16_t i : {0, 6, 7}) {
    add({XmmOperand(i)});
    add({XmmOperand(2), XmmOperand(i)});
    add({XmmOperand(i), ImmOperand(0, 3)});
    add({XmmOperand(i), RegOperand(4, RegEax)});
    add({XmmOperand(i), RegOperand(2, RegEax)});
    add({RegOperand(4, RegEax), XmmOperand(i)});
    add({XmmOperand(i), MmxOperand(1)});
  }
  add({TextOperand(0, "_X")});
  add({TextOperand(4, "_X")});
  add({TextOperand(8, "[_X]")});
  add({TextOperand(4, "[_X]")});
  add({RegOperand(4, RegEax), TextOperand(0, "_X")});
  add({RegOperand(4, RegEax), TextOperand(4, "[_X]")});
  add({MemOperand(4, Mem(RegEbp, 0, 1, -8)), TextOperand(0, "_X")});
  return forms;
}

int RegSize(const Operand& o) {
  if (o.Reg >= RegEax && o.Reg <= RegEbx) return o.Size == 1 || o.Size == 2 ? o.Size : 4;
  return o.Reg >= RegEsi && o.Reg <= RegEbp ? 4 : 2;
}

// Forms nasm takes and this encoder refuses on purpose (a compile error,
// never a wrong byte): a symbol in a field narrower than 32 bits, an
// immediate that does not fit its field (nasm cuts it with a warning), a
// number where an address belongs, segment forms of the 8086.
bool RefusedOnPurpose(const Instruction& p) {
  if (p.Opcode == OpPop && p.Operand1.Kind == OperandRegister && p.Operand1.Reg == RegCs) return true;
  // A selector in a 32-bit register for a 16-bit result.
  if ((p.Opcode == OpLar || p.Opcode == OpLsl) && p.Operand2.Kind == OperandRegister &&
      RegSize(p.Operand2) == 4 && RegSize(p.Operand1) == 2)
    return true;
  if (p.Opcode == OpMov && p.Operand1.Kind == OperandRegister && p.Operand1.Reg == RegCs) return true;
  for (int i = 0; i < p.OperandCount(); ++i) {
    const Operand& o = p.Op(i);
    // xmm registers only with the scalar SSE2 mnemonics and movq, pcmpeqd, psllq, psrlq.
    const bool sse = (p.Opcode >= OpAddsd && p.Opcode <= OpStmxcsr) || p.Opcode == OpMovq ||
                     p.Opcode == OpPcmpeqd || p.Opcode == OpPsllq || p.Opcode == OpPsrlq;
    if (o.Kind == OperandXmm && !sse) return true;
    if (o.Kind == OperandText && !IsBracketedName(o.Text)) return true;
    if (o.Kind == OperandMemory && o.Size == SizeAddressOf) return true;
    if (o.Kind == OperandImmediate && (o.Imm < -128 || o.Imm > 255)) return true;
    if (o.Kind == OperandImmediate && p.Opcode == OpLea) return true;
    if (o.Kind == OperandImmediate && (p.Opcode == OpJmp || p.Opcode == OpCall)) return true;
    // Bit numbers and ports are unsigned bytes.
    const bool unsignedByte = (p.Opcode >= OpBt && p.Opcode <= OpBts) || p.Opcode == OpIn || p.Opcode == OpOut;
    if (o.Kind == OperandImmediate && unsignedByte && o.Imm < 0) return true;
  }
  return false;
}

bool IsJumpOrCall(uint16_t op) { return IsAnyJump(op) || op == OpCall; }

// Forms that nasm takes and that this target leaves out on purpose: the
// pseudo-instructions of the writer (reserving, aligning) and instructions
// of processors before the 486 that no 32-bit program needs.
bool LeftOut(const Instruction& p) {
  switch (p.Opcode) {
    case OpResb: case OpResw: case OpResd: case OpResq: case OpRest: case OpAlign:
    case OpEqu: case OpIncbin: case OpCmpxchg486: case OpIbts: case OpXbts: case OpUmov:
      return true;
    default:
      return false;
  }
}

struct Listed {
  std::vector<uint8_t> Bytes;
  bool Error = false;
};

// Runs nasm on the lines; per line its bytes from the listing, or an error.
bool Assemble(const std::string& dir, const std::vector<std::string>& lines, std::vector<Listed>& out) {
  const std::string asmPath = dir + "/forms.asm", lst = dir + "/forms.lst", err = dir + "/forms.err";
  {
    std::ofstream f(asmPath);
    f << "BITS 32\nEXTERN _X\nSECTION .text\n";
    for (const std::string& l : lines) f << l << "\n";
  }
  constexpr int kHeader = 3;
  const std::string cmd = "nasm -f elf32 -w-all -o " + dir + "/forms.o -l " + lst + " " + asmPath + " 2> " + err;
  const int rc = std::system(cmd.c_str());
  out.assign(lines.size(), Listed{});
  // Errors: "FILE:LINE: error: ..."
  std::ifstream e(err);
  std::string line;
  bool anyError = false;
  while (std::getline(e, line)) {
    size_t colon = line.find(".asm:");
    if (colon == std::string::npos || line.find("error") == std::string::npos) continue;
    const int n = std::atoi(line.c_str() + colon + 5) - kHeader - 1;
    if (n >= 0 && n < static_cast<int>(lines.size())) out[n].Error = anyError = true;
  }
  if (rc != 0) return anyError;
  // Listing: "LINE ADDRESS BYTES SOURCE"; a long instruction continues on a
  // line with a "-" after its bytes.
  std::ifstream l(lst);
  int current = -1;
  while (std::getline(l, line)) {
    std::istringstream s(line);
    std::string number, address, hex;
    if (!(s >> number)) continue;
    const int n = std::atoi(number.c_str()) - kHeader - 1;
    if (!(s >> address >> hex)) continue;
    if (address.size() != 8 || hex.empty()) continue;
    if (n >= 0 && n < static_cast<int>(lines.size())) current = n;
    if (current < 0) continue;
    std::string digits;
    for (char ch : hex)
      if (std::isxdigit(static_cast<unsigned char>(ch))) digits += ch;
    for (size_t i = 0; i + 1 < digits.size(); i += 2)
      out[current].Bytes.push_back(static_cast<uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
  }
  return true;
}

std::string Decode(const uint8_t* b, size_t n) {
  ZydisDisassembledInstruction d;
  if (ZYAN_FAILED(ZydisDisassembleIntel(ZYDIS_MACHINE_MODE_LEGACY_32, 0, b, n, &d)) || d.info.length != n)
    return "?";
  return d.text;
}

std::string Hex(const uint8_t* b, size_t n) {
  std::string s;
  char buf[4];
  for (size_t i = 0; i < n; ++i) {
    std::snprintf(buf, sizeof buf, "%02X", b[i]);
    s += buf;
  }
  return s;
}

class EncoderAgainstNasm : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("nasm -v > /dev/null 2>&1") != 0) GTEST_SKIP() << "nasm is not installed";
    ASSERT_TRUE(LoadBuiltNasmDefinition(def_));
    dir_ = tmp_.Path;
  }
  AsmDefinition def_;
  TestDir tmp_;
  std::string dir_;
};

TEST_F(EncoderAgainstNasm, EveryMnemonicInEveryFormEncodesAsNasmDoes) {
  const std::vector<std::vector<Operand>> forms = OperandForms();
  std::vector<Instruction> cases;
  std::vector<std::string> lines;
  for (uint16_t op = 1; op <= MnemonicCount; ++op) {
    if (IsJumpOrCall(op) && op != OpCall && op != OpJmp) continue;  // relative jumps: see the module test
    for (const std::vector<Operand>& ops : forms) {
      // A jump or call to a label is the module's business, not one line's.
      if (IsJumpOrCall(op) && ops.size() == 1 && ops[0].Kind == OperandText && !IsBracketedName(ops[0].Text)) continue;
      Instruction p;
      p.Kind = InstrOp;
      p.Opcode = op;
      for (size_t i = 0; i < ops.size(); ++i) p.Op(static_cast<int>(i)) = ops[i];
      if (LeftOut(p)) continue;
      std::string text;
      WriteInstruction(p, def_, false, text);
      while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
      cases.push_back(p);
      lines.push_back(text);
    }
  }
  // nasm reports some errors only once the lines with others are gone: the
  // lines it refuses are taken out until it takes every line left.
  // A repeat prefix with its string instruction as text.
  for (uint16_t op = OpFirstRepeat; op <= OpLastRepeat; ++op)
    for (const char* s : {"movsb", "stosd", "cmpsw", "scasb", "lodsw"}) {
      Instruction p;
      p.Kind = InstrOp;
      p.Opcode = op;
      p.Operand1 = TextOperand(0, s);
      std::string text;
      WriteInstruction(p, def_, false, text);
      cases.push_back(p);
      lines.push_back(text.substr(0, text.find('\r')));
    }
  std::vector<bool> refused(lines.size(), false);
  std::vector<std::string> good;
  std::vector<size_t> goodIndex;
  std::vector<Listed> bytes;
  for (int round = 0;; ++round) {
    ASSERT_LT(round, 5);
    good.clear();
    goodIndex.clear();
    for (size_t i = 0; i < lines.size(); ++i)
      if (!refused[i]) {
        good.push_back(lines[i]);
        goodIndex.push_back(i);
      }
    ASSERT_TRUE(Assemble(dir_, good, bytes));
    bool any = false;
    for (size_t k = 0; k < bytes.size(); ++k)
      if (bytes[k].Error) refused[goodIndex[k]] = any = true;
    if (!any) break;
  }
  ASSERT_GT(good.size(), 1000u);
  int exact = 0, equivalent = 0, accepted = 0, mnemonicsSeen = 0, refusedHere = 0, general = 0;
  std::vector<bool> seen(MnemonicCount + 1, false);
  for (size_t k = 0; k < goodIndex.size(); ++k) {
    const Instruction& p = cases[goodIndex[k]];
    const std::vector<uint8_t>& want = bytes[k].Bytes;
    if (want.empty()) continue;
    ++accepted;
    if (!seen[p.Opcode]) ++mnemonicsSeen;
    seen[p.Opcode] = true;
    Encoded e;
    std::string why;
    if (!EncodeInstruction(p, e, why)) {
      if (RefusedOnPurpose(p)) {
        ++refusedHere;
        continue;
      }
      ADD_FAILURE() << good[k] << ": nasm encodes " << Hex(want.data(), want.size()) << ", the encoder refuses ("
                    << why << ")";
      continue;
    }
    // Where the library encodes the form too, it gives the same instruction.
    Encoded g;
    std::string ignored;
    // (Not data, the forms without operands, nor the forms only the tables
    // take: movzx and movsx with their byte default, xchg in nasm's operand
    // order, the multi-byte nop.)
    const uint16_t op = p.Opcode;
    const bool tablesOnly = op == OpDb || op == OpDw || op == OpDd || op == OpDq || op == OpDt || op == OpMovzx ||
                            op == OpMovsx || op == OpXchg || op == OpNop || p.OperandCount() == 0;
    if (!tablesOnly && EncodeGeneral(p, g, ignored)) {
      ++general;
      const std::string a = Decode(want.data(), want.size()), b = Decode(g.Bytes, g.Length);
      EXPECT_EQ(a, b) << good[k] << ": the library path differs";
    }
    if (e.Length == want.size() && std::equal(want.begin(), want.end(), e.Bytes)) {
      ++exact;
      continue;
    }
    const std::string a = Decode(want.data(), want.size()), b = Decode(e.Bytes, e.Length);
    if (a == b && a != "?") {
      ++equivalent;
      continue;
    }
    ADD_FAILURE() << good[k] << ": nasm " << Hex(want.data(), want.size()) << " (" << a << "), encoder "
                  << Hex(e.Bytes, e.Length) << " (" << b << ")";
  }
  // Lines nasm refuses have no encoding here either.
  int refusedBoth = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!refused[i]) continue;
    Encoded e;
    std::string why;
    if (EncodeInstruction(cases[i], e, why) && e.Branch == BranchKind::None)
      ADD_FAILURE() << lines[i] << ": nasm refuses it, the encoder gives " << Hex(e.Bytes, e.Length);
    else
      ++refusedBoth;
  }
  // Every mnemonic (but the relative jumps and those left out) has at least
  // one form nasm takes.
  for (uint16_t op = 1; op <= MnemonicCount; ++op) {
    Instruction p;
    p.Opcode = op;
    if (!seen[op] && !LeftOut(p) && !(IsJumpOrCall(op) && op != OpCall && op != OpJmp))
      ADD_FAILURE() << MnemonicName(op) << ": no form of the table is taken by nasm";
  }
  std::printf(
      "[ encoder ] %d lines nasm takes: %d byte for byte, %d equivalent, %d refused here on purpose; "
      "%d refused by both; %d mnemonics; %d also through the library\n",
      accepted, exact, equivalent, refusedHere, refusedBoth, mnemonicsSeen, general);
}

}  // namespace
