#include "units/rle.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "common/stop.h"
#include "context/compiler.h"
#include "context/diag.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Writes data through a stream in pieces of the given size; returns the file.
RleFile Pack(const Bytes& data, size_t piece = 400) {
  Compiler c;
  RleFile f;
  RleStream s;
  RleOpen(c, s, f, true);
  for (size_t i = 0; i < data.size(); i += piece)
    RleWrite(s, data.data() + i, static_cast<int32_t>(std::min(piece, data.size() - i)));
  RleClose(s, true);
  return f;
}

Bytes Unpack(RleFile f, size_t size, size_t piece = 400) {
  Compiler c;
  f.Pos = 0;
  RleStream s;
  RleOpen(c, s, f, false);
  Bytes out(size);
  for (size_t i = 0; i < size; i += piece)
    RleRead(s, out.data() + i, static_cast<int32_t>(std::min(piece, size - i)));
  RleClose(s, false);
  return out;
}

uint16_t At16(const Bytes& b, size_t pos) { return static_cast<uint16_t>(b[pos] | b[pos + 1] << 8); }

Bytes RandomBytes(size_t n, unsigned seed, int range = 256) {
  std::mt19937 rng(seed);
  Bytes b(n);
  for (auto& x : b) x = static_cast<uint8_t>(rng() % range);
  return b;
}

// A stream file of hand-made blocks: (method, escape, bytes including the final
// byte of no meaning).
struct Block {
  uint16_t Method;
  uint8_t Escape;
  Bytes Data;
};
RleFile Handmade(const std::vector<Block>& blocks, uint16_t blockSize = 8192) {
  RleFile f;
  Bytes& d = f.Data;
  d = {static_cast<uint8_t>(blocks.size()), static_cast<uint8_t>(blocks.size() >> 8),
       static_cast<uint8_t>(blockSize), static_cast<uint8_t>(blockSize >> 8), 0, 0, 0, 0};
  for (const Block& b : blocks) {
    const size_t len = b.Data.size();
    Bytes h = {static_cast<uint8_t>(b.Method), 0, b.Escape, static_cast<uint8_t>(len),
               static_cast<uint8_t>(len >> 8), 0, 0, 0};
    d.insert(d.end(), h.begin(), h.end());
    d.insert(d.end(), b.Data.begin(), b.Data.end());
  }
  return f;
}

TEST(Rle, RoundTripsDataOfEveryShape) {
  struct Case {
    const char* What;
    Bytes Data;
  };
  Bytes allValues;
  for (int r = 0; r < 40; ++r)
    for (int v = 0; v < 256; ++v) allValues.push_back(static_cast<uint8_t>(v));
  Bytes escapes;  // runs of 1, 2, 3 ... of one value around a rare one
  for (int r = 1; r < 300; ++r) {
    escapes.insert(escapes.end(), r % 7, 0x00);
    escapes.insert(escapes.end(), r % 5, 0x41);
    escapes.push_back(static_cast<uint8_t>(r));
  }
  std::vector<Case> cases = {
      {"empty", {}},
      {"one byte", {42}},
      {"random", RandomBytes(50000, 1)},
      {"few values", RandomBytes(30000, 2, 3)},
      {"one value", Bytes(20000, 7)},
      {"one block minus one", RandomBytes(8190, 3, 4)},
      {"one block", RandomBytes(8191, 4, 4)},
      {"one block plus one", RandomBytes(8192, 5, 4)},
      {"three blocks", RandomBytes(3 * 8191, 6, 16)},
      {"every value", allValues},
      {"escape runs", escapes},
  };
  for (const Case& k : cases) {
    for (size_t piece : {1, 2, 402, 8191, 9000}) {
      SCOPED_TRACE(std::string(k.What) + " in pieces of " + std::to_string(piece));
      RleFile f = Pack(k.Data, piece);
      EXPECT_EQ(Unpack(f, k.Data.size(), 7 + piece % 13), k.Data);
      // The header counts every block, the final one included.
      EXPECT_EQ(At16(f.Data, 0), k.Data.size() / 8191 + 1);
      EXPECT_EQ(At16(f.Data, 2), 8192);
    }
  }
}

TEST(Rle, BlockLayout) {
  // Empty stream: one empty stored block.
  EXPECT_EQ(Pack({}).Data, (Bytes{1, 0, 0, 0x20, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0}));

  // 8191 equal bytes: 32 runs of 255 and one of 31, 99 bytes coded, Length 100,
  // then an empty stored block.
  RleFile f = Pack(Bytes(8191, 0x55));
  const Bytes& d = f.Data;
  EXPECT_EQ(At16(d, 0), 2);
  EXPECT_EQ(At16(d, 8), 1);  // coded
  EXPECT_EQ(d[10], 0);       // the smallest unused value
  EXPECT_EQ(At16(d, 11), 100);
  for (int i = 0; i < 32; ++i) {
    EXPECT_EQ(d[16 + 3 * i], 0);
    EXPECT_EQ(d[17 + 3 * i], 255);
    EXPECT_EQ(d[18 + 3 * i], 0x55);
  }
  EXPECT_EQ((Bytes{d[112], d[113], d[114]}), (Bytes{0, 31, 0x55}));
  ASSERT_EQ(d.size(), 16u + 100 + 9);
  EXPECT_EQ((Bytes(d.begin() + 116, d.end())), (Bytes{0, 0, 0, 1, 0, 0, 0, 0, 0}));
}

TEST(Rle, EscapeCoding) {
  // The escape byte is the smallest of the least frequent values.
  Bytes data = {0, 0, 5, 5, 5, 5, 5, 5, 1, 0, 2, 0, 0, 0, 3};
  RleFile f = Pack(data);
  EXPECT_EQ(At16(f.Data, 8), 1);
  EXPECT_EQ(f.Data[10], 4);  // 4 is the smallest value that does not occur
  Bytes zeros;  // every value 1..255 twice, zero once: 0 is the escape byte
  for (int v = 1; v < 256; ++v) zeros.insert(zeros.end(), {static_cast<uint8_t>(v), static_cast<uint8_t>(v)});
  zeros.push_back(0);
  zeros.insert(zeros.end(), 300, 9);  // a long run so that the block shrinks
  RleFile g = Pack(zeros);
  EXPECT_EQ(At16(g.Data, 8), 1);
  EXPECT_EQ(g.Data[10], 0);
  const Bytes& d = g.Data;
  // 1,1 (a pair is written as is), ... then the lone zero as 0,0.
  EXPECT_EQ(d[16], 1);
  EXPECT_EQ(d[17], 1);
  EXPECT_EQ(d[16 + 510], 0);
  EXPECT_EQ(d[16 + 511], 0);
  EXPECT_EQ((Bytes{d[528], d[529], d[530], d[531], d[532], d[533]}), (Bytes{0, 255, 9, 0, 45, 9}));
  EXPECT_EQ(Unpack(g, zeros.size()), zeros);

  // Two escape bytes in a row code as escape,0,escape,0; three as a run.
  RleFile h = Handmade({{1, 7, {7, 0, 7, 0, 7, 3, 7, 9, 0xEE}}});
  EXPECT_EQ(Unpack(h, 6), (Bytes{7, 7, 7, 7, 7, 9}));
  Bytes pairs(100, 77);  // a run, so that the block shrinks
  pairs.insert(pairs.end(), {1, 2, 1, 2});
  for (int v = 3; v < 256; ++v) pairs.insert(pairs.end(), 3, static_cast<uint8_t>(v));
  pairs.insert(pairs.end(), {0, 0});
  RleFile p = Pack(pairs);
  ASSERT_EQ(At16(p.Data, 8), 1);
  ASSERT_EQ(p.Data[10], 0);
  const size_t end = 16 + At16(p.Data, 11) - 1;
  EXPECT_EQ((Bytes(p.Data.begin() + end - 4, p.Data.begin() + end)), (Bytes{0, 0, 0, 0}));
  EXPECT_EQ(Unpack(p, pairs.size()), pairs);
}

TEST(Rle, EqualCountsUseEscapeZero) {
  Bytes runs;
  for (int v = 255; v >= 0; --v) runs.insert(runs.end(), 20, static_cast<uint8_t>(v));
  RleFile f = Pack(runs);
  EXPECT_EQ(At16(f.Data, 8), 1);
  EXPECT_EQ(f.Data[10], 0);
  EXPECT_EQ(At16(f.Data, 11), 256 * 3 + 1);
  EXPECT_EQ(Unpack(f, runs.size()), runs);
}

TEST(Rle, IncompressibleDataIsStored) {
  Bytes all;
  for (int v = 0; v < 256; ++v) all.push_back(static_cast<uint8_t>(v));
  RleFile f = Pack(all);
  EXPECT_EQ(At16(f.Data, 8), 0);
  EXPECT_EQ(f.Data[10], 0);
  EXPECT_EQ(At16(f.Data, 11), 257);
  EXPECT_EQ(Bytes(f.Data.begin() + 16, f.Data.begin() + 16 + 256), all);
  // Random bytes do not shrink either.
  RleFile g = Pack(RandomBytes(8191, 9));
  EXPECT_EQ(At16(g.Data, 8), 0);
  EXPECT_EQ(At16(g.Data, 11), 8192);
}

TEST(Rle, ReadsHandmadeBlocks) {
  // A coded block, a stored block and a coded block with an escaped escape and
  // a run count below 3, all of any length; the last byte of each is skipped.
  RleFile f = Handmade({{1, 0xF0, {1, 0xF0, 4, 2, 3, 0xAA}},
                        {0, 0, {9, 8, 0xF0, 0xBB}},
                        {1, 0xF0, {0xF0, 0, 0xF0, 2, 6, 0xCC}}},
                       7);
  EXPECT_EQ(Unpack(f, 12, 5), (Bytes{1, 2, 2, 2, 2, 3, 9, 8, 0xF0, 0xF0, 6, 6}));
}

// Reading a damaged stream ends in the "Disk read error" run-time fault.
int ReadFault(RleFile f, size_t size) {
  try {
    Unpack(std::move(f), size, 1000);
  } catch (const RuntimeFault& e) {
    return e.Code;
  }
  return 0;
}

TEST(Rle, DamagedStreamsAreReadErrors) {
  const Bytes data = RandomBytes(20000, 11, 8);
  const RleFile good = Pack(data);
  // Every cut of the file, also in the middle of a header.
  for (size_t cut = 0; cut < good.Data.size(); cut += (cut < 64 ? 1 : 97)) {
    RleFile f = good;
    f.Data.resize(cut);
    EXPECT_EQ(ReadFault(f, data.size()), RleReadFault) << "cut at " << cut;
  }
  // Asking for more than was written runs into the end of the file.
  EXPECT_EQ(ReadFault(good, data.size() + 1), RleReadFault);
  EXPECT_EQ(ReadFault(good, data.size()), 0);

  struct Case {
    const char* What;
    RleFile File;
  };
  std::vector<Case> cases = {
      {"block size 0", Handmade({{0, 0, {1, 2, 0}}}, 0)},
      {"block size 1", Handmade({{0, 0, {1, 2, 0}}}, 1)},
      {"length 0", Handmade({{0, 0, {}}, {0, 0, {1, 2, 3, 0}}})},
      {"longer than a block", Handmade({{0, 0, Bytes(9, 1)}}, 8)},
      {"unknown method", Handmade({{2, 0, {1, 2, 3, 0}}})},
      {"escape at the end", Handmade({{1, 5, {1, 2, 5, 0}}})},
      {"run without value", Handmade({{1, 5, {1, 5, 3, 0}}})},
      {"run past the block", Handmade({{1, 5, {5, 255, 1, 5, 255, 1, 0}}}, 300)},
      {"bytes past the block", Handmade({{1, 5, {1, 2, 3, 4, 0}}}, 4)},
      {"escaped escape past the block", Handmade({{1, 5, {1, 2, 3, 5, 0, 0}}}, 4)},
  };
  for (const Case& k : cases) EXPECT_EQ(ReadFault(k.File, 3), RleReadFault) << k.What;

  // Blocks without data make no progress but use up the file.
  std::vector<Block> empty(1000, Block{0, 0, {0}});
  EXPECT_EQ(ReadFault(Handmade(empty), 1), RleReadFault);

  // The fault ends the run with the run-time error line.
  Compiler c;
  std::string out;
  c.Out.CaptureTo(&out);
  RleFile f = good;
  f.Data.resize(100);
  EXPECT_EQ(RunWithHandler(c, [&] { Unpack(f, data.size()); }), ExitRuntime);
  EXPECT_NE(out.find("Runtime error: #100 Disk read error"), std::string::npos) << out;
}

}  // namespace
