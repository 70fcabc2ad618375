/*
 * Wraps a C file with a buffer of its own. Opening first discards any file still open, and reads
 * and writes without an open file do nothing.
 */
#include "common/textfile.h"

#include "common/stop.h"

bool TextFile::OpenRead(const std::string& hostPath, const std::string& name) {
  Discard();
  // The name is stored before the open is tried, so Name() gives it even after a failure.
  name_ = name;
  f_ = std::fopen(hostPath.c_str(), "rb");
  if (!f_) return false;
  buffer_ = new char[BufferSize];
  std::setvbuf(f_, buffer_, _IOFBF, BufferSize);
  return true;
}

bool TextFile::Create(const std::string& hostPath, const std::string& name) {
  Discard();
  name_ = name;
  f_ = std::fopen(hostPath.c_str(), "wb");
  if (!f_) return false;
  buffer_ = new char[BufferSize];
  std::setvbuf(f_, buffer_, _IOFBF, BufferSize);
  return true;
}

size_t TextFile::Read(char* dst, size_t n) {
  if (!f_) return 0;
  return std::fread(dst, 1, n, f_);
}

void TextFile::Write(std::string_view text) {
  if (!f_ || text.empty()) return;
  if (std::fwrite(text.data(), 1, text.size(), f_) != text.size()) throw RuntimeFault(101);
}

bool TextFile::Close() {
  bool ok = true;
  // fclose still flushes from buffer_, so the buffer may be deleted only afterwards.
  if (f_) ok = std::fclose(f_) == 0;
  f_ = nullptr;
  delete[] buffer_;
  buffer_ = nullptr;
  return ok;
}

void TextFile::Discard() {
  if (f_) std::fclose(f_);
  f_ = nullptr;
  delete[] buffer_;
  buffer_ = nullptr;
}
