// Block-wise run-length stream carrying the payload of a unit file.
//
// The stream cuts its data into blocks of at most BlockSize - 1 bytes and codes
// each block with a run-length code whose escape byte is the least frequent byte
// value of that block; a block that does not shrink is stored unchanged.
//
// File layout, little-endian, starting where the stream is opened (right after
// the 32-byte unit header):
//   stream header (8 bytes): BlockCount (2), BlockSize (2), reserved 0 (4)
//   BlockCount blocks, each: Method (2: 1 coded, 0 stored), Escape (1),
//     Length (2: data bytes + 1), reserved 0 (3), then Length bytes of which
//     the last carries no data.
//   Coded data: a byte other than Escape stands for itself; Escape, 0 is one
//   Escape byte; Escape, c, v (c = 1..255) is c copies of v.
//
// The unit file code opens the file through the host layer and writes the whole
// image at once, so that a unit file is replaced only by a complete one.
// The reader hands out exactly the bytes each block decodes to and then goes on
// with the next block (the writer makes every block but the last a full one).
// A short or malformed stream ends the run with the "Disk read error" run-time
// fault; it never reads or writes outside the buffers.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

struct Compiler;

// A binary file under the stream: an in-memory image with a current position
// (writing at the end appends, writing inside overwrites), or, for reading,
// an open file read from its current position.
struct RleFile {
  std::vector<uint8_t> Data;
  size_t Pos = 0;
  std::FILE* In = nullptr;  // when set, reads come from this file

  void WriteBytes(const uint8_t* p, size_t n);
  // Throws RuntimeFault(RleReadFault) when fewer than n bytes are left.
  void ReadBytes(uint8_t* p, size_t n);
};

// Run-time error code of a short or damaged stream ("Disk read error").
constexpr int RleReadFault = 100;
// Buffer size written into new streams.
constexpr uint16_t RleDefaultBlockSize = 8192;
constexpr size_t RleStreamHeaderSize = 8;
constexpr size_t RleBlockHeaderSize = 8;

struct RleStream {
  uint16_t BlockCount = 0;  // blocks written so far (writing)
  uint16_t BlockSize = 0;   // buffer size; a block holds BlockSize - 1 bytes
  // Writing: data collected for the next block. Reading: the packed bytes of
  // the block just read.
  std::vector<uint8_t> RawBuffer;
  // Writing: the packed block. Reading: the unpacked data of the current block.
  std::vector<uint8_t> PackedBuffer;
  uint16_t RawPos = 1;     // 1-based; writing: next free position in RawBuffer
  uint16_t PackedPos = 1;  // 1-based; reading: next unpacked byte to hand out
  uint16_t Unpacked = 0;   // reading: data bytes in the current block
  uint8_t Escape = 0;      // escape byte of the current block
  bool IsOpen = false;
  bool Writing = false;
  size_t HeaderPos = 0;    // file position of the stream header
  RleFile* File = nullptr;
};

// Writing: writes a provisional stream header at the file's position.
// Reading: reads the stream header and takes BlockSize from it (a size below 2
// is rejected as a damaged stream). Both allocate the two buffers; failure to
// do so is Fatal "RLE Unit Engine out of memory!".
void RleOpen(Compiler& c, RleStream& s, RleFile& file, bool writing);
// Appends count bytes (nothing for count <= 0).
void RleWrite(RleStream& s, const void* source, int32_t count);
// Takes the next count bytes of the stream.
void RleRead(RleStream& s, void* dest, int32_t count);
// Writing: writes the last block (also when empty) and rewrites the stream
// header with the final block count. Both: frees the buffers.
void RleClose(RleStream& s, bool writing);
