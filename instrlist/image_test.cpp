/*
 * Pins the stored byte image of an Instruction from both directions: the exact bytes the encoder
 * writes, and which images the decoder accepts or refuses. Records mostly come from the Emit
 * functions on a fresh Compiler, whose list owns them, and pass through Encode, which also expects
 * the encoder to report success. Decoded records are compared field by field through ExpectSame.
 * The rejection tests spoil single fields of a good image, and the last test sends pseudo-random
 * bytes through decoding, encoding and the list writer.
 */
#include "instrlist/image.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "context/compiler.h"
#include "instrlist/writer.h"

namespace {

using Image = std::array<uint8_t, InstructionImageSize>;

// Serves only records whose texts fit their fields: a false return from the encoder fails the test
// here.
Image Encode(const Instruction& p) {
  Image b{};
  EXPECT_TRUE(EncodeInstructionImage(p, b));
  return b;
}

// Prev, Next and Line are not compared: the decoder ignores stored links, and the layout has no
// place for Line.
void ExpectSame(const Instruction& a, const Instruction& b) {
  EXPECT_EQ(a.Locked, b.Locked);
  EXPECT_EQ(a.Kind, b.Kind);
  EXPECT_EQ(a.Text, b.Text);
  EXPECT_EQ(a.Opcode, b.Opcode);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(SameOperand(a.Op(i), b.Op(i))) << "operand " << i;
}

// 79 characters is the longest Name the image holds, and the negative Disp shows that the sign
// survives in four bytes.
MemRef FullMemRef() {
  MemRef m;
  m.Segment = RegFs;
  m.Kind = MemKindMemory;
  m.Base = RegEbx;
  m.Index = RegEsi;
  m.Scale = 4;
  m.Disp = -123456;
  m.Name = std::string(79, 'N');
  return m;
}

}  // namespace

TEST(InstructionImage, ByteLayout) {
  Compiler c;
  // Makes NewInstruction set Locked to 1, which byte 8 must show; this relies on OptimizeInlineAsm
  // being off in a new Compiler.
  c.Instr.InAsmBlock = true;
  Instruction* p = EmitMemImm(c, OpMov, 4, FullMemRef(), -2);
  Image b = Encode(*p);
  EXPECT_EQ(b[8], 1);     // Locked
  EXPECT_EQ(b[9], 3);     // Kind
  EXPECT_EQ(b[10], 2);    // Opcode mov, little-endian
  EXPECT_EQ(b[11], 0);
  EXPECT_EQ(b[12], 4);    // Operand1.Size
  EXPECT_EQ(b[13], 2);    // Operand1.Kind memory
  EXPECT_EQ(b[14], RegFs);
  EXPECT_EQ(b[15], MemKindMemory);
  EXPECT_EQ(b[16], RegEbx);
  EXPECT_EQ(b[17], RegEsi);
  EXPECT_EQ(b[18], 4);
  // Operand1 starts at 12 and its payload at 14, so after five one-byte MemRef fields Disp takes
  // bytes 19 to 22.
  EXPECT_EQ(b[19] | b[20] << 8 | b[21] << 16 | b[22] << 24, -123456);
  EXPECT_EQ(b[23], 79);   // Name length
  EXPECT_EQ(b[24], 'N');
  EXPECT_EQ(b[142], 0);   // Operand2.Size
  EXPECT_EQ(b[143], 3);   // immediate
  // -2 is 0xFFFFFFFE, so 0xFE comes first and 0xFF last.
  EXPECT_EQ(b[144], 0xFE);
  EXPECT_EQ(b[147], 0xFF);
  EXPECT_EQ(b[273], 0);   // no Operand3
  for (int i = 0; i < 8; ++i) EXPECT_EQ(b[i], 0);  // links

  Instruction line;
  line.Kind = InstrLine;
  line.Text = "public _X";
  b = Encode(line);
  EXPECT_EQ(b[9], 2);
  EXPECT_EQ(b[10], 9);
  EXPECT_EQ(b[11], 'p');

  p = EmitFpu(c, OpFld, 0x1234);
  b = Encode(*p);
  EXPECT_EQ(b[13], OperandFpu);
  EXPECT_EQ(b[14], 0x34);
  EXPECT_EQ(b[15], 0x12);
}

TEST(InstructionImage, RoundTripsEveryShape) {
  Compiler c;
  MemRef m = FullMemRef();
  EmitLabel(c, "_P@LOOP");
  EmitLine(c, std::string(127, 'L'));
  // Set after the label and the line, so the round trip covers records with Locked 0 as well as 1.
  c.Instr.InAsmBlock = true;
  EmitOp(c, OpCdq);
  EmitRegMem(c, OpMov, 2, RegEax, 2, m);
  EmitRegText(c, OpMov, 4, RegEax, SizeAddressOf, std::string(127, 'T'));
  EmitImmReg(c, OpOut, -1, 1, RegAl);
  EmitRegRegReg(c, OpImul, 4, RegEax, 4, RegEbx, 4, RegEcx);
  EmitRegRegImm(c, OpShld, 4, RegEax, 4, RegEdx, 0x7FFFFFFF);
  EmitFpuFpu(c, OpFadd, 0, 7);
  EmitMmxReg(c, OpMovd, 3, 4, RegEsi);
  EmitMemMmx(c, OpMovq, 8, m, 65535);
  EmitText(c, OpCall, 16, "_WRITELN");
  c.Instr.List.Last()->Locked = 0x5A;  // kept byte for byte

  for (const Instruction* p = c.Instr.List.First(); p; p = p->Next) {
    Image b = Encode(*p);
    Instruction back;
    std::string why;
    ASSERT_TRUE(DecodeInstructionImage(b, back, &why)) << why;
    ExpectSame(*p, back);
    EXPECT_EQ(back.Prev, nullptr);
    EXPECT_EQ(back.Next, nullptr);
    // Comparing bytes also covers what ExpectSame does not look at, such as the zero padding.
    EXPECT_EQ(Encode(back), b);
  }
}

TEST(InstructionImage, StaleLinkAndPayloadBytesAreIgnored) {
  Compiler c;
  Image b = Encode(*EmitReg(c, OpPush, 4, RegEbx));
  for (int i = 0; i < 8; ++i) b[i] = 0xCC;  // link values of another process
  b[15] = 0x77;                             // payload bytes after the register
  // Operand2 spans 142 to 271 with its payload from 144; its Kind at 143 stays 0, so this byte
  // must not matter.
  b[200] = 0x55;                            // inside the absent Operand2's payload
  Instruction back;
  ASSERT_TRUE(DecodeInstructionImage(b, back));
  EXPECT_EQ(back.Operand1.Reg, RegEbx);
  EXPECT_EQ(back.Operand2.Kind, OperandNone);
}

TEST(InstructionImage, TooLongTextsAreReportedWhenEncoding) {
  Instruction p;
  p.Kind = InstrOp;
  p.Opcode = OpMov;
  MemRef m = FullMemRef();
  m.Name += "X";  // 80 characters: the image holds 79
  p.Operand1 = MemOperand(4, m);
  Image b{};
  EXPECT_FALSE(EncodeInstructionImage(p, b));
  EXPECT_EQ(b[23], 79);
  p.Kind = InstrLabel;
  p.Text = std::string(128, 'x');
  EXPECT_FALSE(EncodeInstructionImage(p, b));
  EXPECT_EQ(b[10], 127);
}

TEST(InstructionImage, CorruptImagesAreRejected) {
  Compiler c;
  MemRef m = FullMemRef();
  Image good = Encode(*EmitMemReg(c, OpMov, 4, m, 4, RegEax));
  Image text = Encode(*EmitText(c, OpJmp, 0, "L1"));
  Image label = Encode(*EmitLabel(c, "L1"));

  struct Case {
    const char* what;
    Image base;
    size_t at;
    uint8_t value;
  };
  const Case cases[] = {
      {"instruction kind", good, 9, 4},
      {"mnemonic number 461", good, 11, 1},
      {"operand kind", good, 13, 8},
      {"register number", good, 144, 31},
      {"segment register", good, 14, 200},
      {"base register", good, 16, 31},
      {"index register", good, 17, 255},
      {"memory name length", good, 23, 80},
      {"operand text length", text, 14, 128},
      {"label length", label, 10, 128},
  };
  for (const Case& k : cases) {
    Image b = k.base;
    b[k.at] = k.value;
    // An opcode takes two bytes; with mov's low byte 2 left in place, the high byte 1 would give
    // 258, a valid mnemonic.
    if (k.at == 11) b[10] = 0xCD;  // 0x01CD = 461
    Instruction out;
    std::string why;
    EXPECT_FALSE(DecodeInstructionImage(b, out, &why)) << k.what;
    EXPECT_FALSE(why.empty()) << k.what;
  }

  // Operand 3 present while operand 2 is absent.
  Image gap = Encode(*EmitReg(c, OpPush, 4, RegEax));
  gap[273] = OperandImmediate;
  Instruction out;
  EXPECT_FALSE(DecodeInstructionImage(gap, out));

  // An image cut short, at every length.
  for (size_t n = 0; n < InstructionImageSize; ++n)
    EXPECT_FALSE(DecodeInstructionImage(std::span<const uint8_t>(good.data(), n), out)) << n;

  // Number 460 is the last mnemonic; an empty record decodes as such.
  Image last = good;
  last[10] = 0xCC;
  last[11] = 0x01;
  EXPECT_TRUE(DecodeInstructionImage(last, out));
  EXPECT_EQ(out.Opcode, OpStmxcsr);
  Image empty{};
  EXPECT_TRUE(DecodeInstructionImage(empty, out));
  EXPECT_EQ(out.Kind, InstrEmpty);
}

TEST(InstructionImage, RandomBytesNeverDecodeIntoSomethingUnsafe) {
  uint32_t seed = 99;
  auto next = [&] {
    seed = seed * 1664525u + 1013904223u;
    // The low bits of a generator like this repeat in short cycles, so the top byte is used.
    return static_cast<uint8_t>(seed >> 24);
  };
  Compiler c;
  const Image base = Encode(*EmitMemReg(c, OpMov, 4, FullMemRef(), 4, RegEax));
  int decoded = 0;
  for (int round = 0; round < 20000; ++round) {
    // The index 8 + next() % 160 reaches bytes 8 to 167, which is everything from Locked through
    // Operand1 and the first 26 bytes of Operand2.
    Image b = base;
    // A few random bytes in the fields that are checked.
    for (int k = 0; k < 3; ++k) b[8 + next() % 160] = next();
    Instruction out;
    if (!DecodeInstructionImage(b, out)) continue;
    ++decoded;
    Image again{};
    EncodeInstructionImage(out, again);
    Instruction back;
    ASSERT_TRUE(DecodeInstructionImage(again, back));
    ExpectSame(out, back);
    std::string text;
    // out was never linked, so the copied chain has one record. The text is not compared; the
    // writer only has to get through it.
    WriteInstructionList(InstructionList::CopyChain(&out), AsmDefinition{}, false, text);
  }
  // Without this, a decoder that refused each image would pass the loop unnoticed.
  EXPECT_GT(decoded, 0);
}
