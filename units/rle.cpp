/*
 * Stores a byte stream as a header followed by run-length coded blocks, in a file that is held in
 * memory or read from an open C stream. RleWrite collects bytes in RawBuffer and passes full
 * blocks to WriteBlock; RleRead takes bytes from PackedBuffer and calls ReadBlock when it runs
 * dry. RawPos and PackedPos count from 1, so a block holds at most BlockSize - 1 data bytes.
 * RleOpen has to come first, and a written stream needs RleClose, which writes the last block and
 * the final block count.
 */
#include "units/rle.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "common/stop.h"
#include "context/diag.h"

namespace {

void Put16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}

uint16_t Get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

void WriteStreamHeader(RleStream& s) {
  uint8_t h[RleStreamHeaderSize] = {};
  Put16(h, s.BlockCount);
  Put16(h + 2, s.BlockSize);
  s.File->WriteBytes(h, sizeof h);
}

// Packs the collected data into one block and writes it.
void WriteBlock(RleStream& s) {
  const size_t size = s.RawPos - 1u;
  const uint8_t* raw = s.RawBuffer.data();
  uint8_t* packed = s.PackedBuffer.data();

  // The least frequent byte value becomes the escape byte (smallest on a tie).
  uint32_t counts[256] = {};
  for (size_t i = 0; i < size; ++i) ++counts[raw[i]];
  unsigned escape = 0;
  for (unsigned v = 1; v < 256; ++v)
    if (counts[v] < counts[escape]) escape = v;
  const uint8_t esc = static_cast<uint8_t>(escape);

  // Code runs until the input is done or the output is no smaller than the
  // input; the packed buffer has 3 spare bytes for the last token.
  size_t in = 0, out = 0;
  while (in < size && out < size) {
    const uint8_t b = raw[in];
    size_t run = 1;
    while (in + run < size && run < 255 && raw[in + run] == b) ++run;
    in += run;
    // A run of five A becomes escape, 5, A. Runs of one or two are cheaper as plain bytes, unless
    // the byte is the escape itself, which is written as escape, 0 each time. Stored runs are thus
    // 3 to 255 long, and a count of 0 is free to mean a literal escape.
    if (run >= 3) {
      packed[out++] = esc;
      packed[out++] = static_cast<uint8_t>(run);
      packed[out++] = b;
    } else if (b == esc) {
      for (size_t k = 0; k < run; ++k) {
        packed[out++] = esc;
        packed[out++] = 0;
      }
    } else {
      for (size_t k = 0; k < run; ++k) packed[out++] = b;
    }
  }

  // If coding saved nothing, the raw bytes are stored. That also covers an empty block, where 0 <
  // 0 is false.
  const bool coded = in == size && out < size;
  const uint8_t* data = coded ? packed : raw;
  const size_t dataSize = coded ? out : size;

  uint8_t h[RleBlockHeaderSize] = {};
  Put16(h, coded ? 1 : 0);
  h[2] = coded ? esc : 0;
  // The stored length includes the padding byte, so an empty block has length 1.
  Put16(h + 3, static_cast<uint16_t>(dataSize + 1));
  s.File->WriteBytes(h, sizeof h);
  s.File->WriteBytes(data, dataSize);
  // The byte after the data carries nothing; it is written as 0.
  const uint8_t pad = 0;
  s.File->WriteBytes(&pad, 1);

  if (s.BlockCount == 0xFFFF) throw RuntimeFault(101);  // the count field is full
  ++s.BlockCount;
  s.RawPos = 1;
  s.PackedPos = 1;
}

[[noreturn]] void Damaged() { throw RuntimeFault(RleReadFault); }

// Reads the next block and unpacks it into PackedBuffer.
void ReadBlock(RleStream& s) {
  uint8_t h[RleBlockHeaderSize];
  s.File->ReadBytes(h, sizeof h);
  const uint16_t method = Get16(h);
  const uint8_t esc = h[2];
  const uint16_t length = Get16(h + 3);
  // The upper bound keeps the read below within RawBuffer.
  if (length < 1 || length > s.BlockSize || method > 1) Damaged();
  s.File->ReadBytes(s.RawBuffer.data(), length);
  s.Escape = esc;

  const uint8_t* in = s.RawBuffer.data();
  const size_t inSize = length - 1u;  // the last byte carries no data
  uint8_t* out = s.PackedBuffer.data();
  const size_t room = s.BlockSize - 1u;
  size_t n = 0;
  if (method == 0) {
    std::memcpy(out, in, inSize);
    n = inSize;
  } else {
    size_t i = 0;
    while (i < inSize) {
      const uint8_t b = in[i++];
      if (b != esc) {
        if (n >= room) Damaged();
        out[n++] = b;
        continue;
      }
      if (i >= inSize) Damaged();
      const uint8_t count = in[i++];
      if (count == 0) {
        if (n >= room) Damaged();
        out[n++] = esc;
        continue;
      }
      // n never exceeds room, so the subtraction cannot wrap.
      if (i >= inSize || room - n < count) Damaged();
      std::memset(out + n, in[i++], count);
      n += count;
    }
  }
  s.Unpacked = static_cast<uint16_t>(n);
  s.RawPos = length;
  s.PackedPos = 1;
}

}  // namespace

void RleFile::WriteBytes(const uint8_t* p, size_t n) {
  if (n == 0) return;
  // Writing past the end first fills the gap with zeros. After that, bytes that overlap existing
  // data replace it and the rest are appended: 8 bytes written 3 before the end overwrite 3 and
  // add 5.
  if (Pos > Data.size()) Data.resize(Pos);
  const size_t overlap = std::min(n, Data.size() - Pos);
  if (overlap) std::memcpy(Data.data() + Pos, p, overlap);
  Data.insert(Data.end(), p + overlap, p + n);
  Pos += n;
}

void RleFile::ReadBytes(uint8_t* p, size_t n) {
  if (In) {
    if (n && std::fread(p, 1, n, In) != n) throw RuntimeFault(RleReadFault);
    Pos += n;
    return;
  }
  // The position is tested first because the unsigned subtraction would wrap if it lay past the
  // end.
  if (Pos > Data.size() || Data.size() - Pos < n) throw RuntimeFault(RleReadFault);
  if (n) std::memcpy(p, Data.data() + Pos, n);
  Pos += n;
}

void RleOpen(Compiler& c, RleStream& s, RleFile& file, bool writing) {
  s.File = &file;
  s.Writing = writing;
  s.BlockCount = 0;
  s.HeaderPos = file.Pos;
  if (writing) {
    s.BlockSize = RleDefaultBlockSize;
    // Reserves the header's place with a block count of 0; RleClose writes it again with the real
    // count.
    WriteStreamHeader(s);
  } else {
    uint8_t h[RleStreamHeaderSize];
    file.ReadBytes(h, sizeof h);
    s.BlockSize = Get16(h + 2);
    // One unit of the block size is taken by the padding byte, so a size below 2 leaves no room
    // for data.
    if (s.BlockSize < 2) Damaged();
  }
  try {
    s.RawBuffer.assign(s.BlockSize, 0);
    s.PackedBuffer.assign(s.BlockSize + 3u, 0);
  } catch (const std::bad_alloc&) {
    s.RawBuffer = {};
    s.PackedBuffer = {};
    Fatal(c, "RLE Unit Engine out of memory!");
  }
  s.RawPos = 1;
  s.PackedPos = 1;
  s.Unpacked = 0;
  s.IsOpen = true;
}

void RleWrite(RleStream& s, const void* source, int32_t count) {
  const uint8_t* p = static_cast<const uint8_t*>(source);
  while (count > 0) {
    const int32_t n = std::min<int32_t>(count, s.BlockSize - s.RawPos);
    std::memcpy(s.RawBuffer.data() + (s.RawPos - 1), p, static_cast<size_t>(n));
    s.RawPos = static_cast<uint16_t>(s.RawPos + n);
    p += n;
    count -= n;
    // A full block is written at once, even when no more data follows.
    if (s.RawPos == s.BlockSize) WriteBlock(s);
  }
}

void RleRead(RleStream& s, void* dest, int32_t count) {
  uint8_t* p = static_cast<uint8_t*>(dest);
  while (count > 0) {
    const int32_t left = s.Unpacked - (s.PackedPos - 1);
    // A block may unpack to nothing, so this loops until some data is there or ReadBlock throws.
    if (left <= 0) {
      ReadBlock(s);
      continue;
    }
    const int32_t n = std::min(count, left);
    std::memcpy(p, s.PackedBuffer.data() + (s.PackedPos - 1), static_cast<size_t>(n));
    s.PackedPos = static_cast<uint16_t>(s.PackedPos + n);
    p += n;
    count -= n;
  }
}

void RleClose(RleStream& s, bool writing) {
  if (writing && s.IsOpen && s.Writing) {
    // Written even when no data is pending, so a written stream has at least one block.
    WriteBlock(s);
    const size_t end = s.File->Pos;
    s.File->Pos = s.HeaderPos;
    WriteStreamHeader(s);
    // Goes back to the end, so that whatever is written to the file next follows the stream and
    // does not overwrite its blocks.
    s.File->Pos = end;
  }
  s.RawBuffer = {};
  s.PackedBuffer = {};
  s.IsOpen = false;
  s.File = nullptr;
}
