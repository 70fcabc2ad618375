// Buffered text files of the compiler: sources are read, .ASM/.ASI/C.BAT written.
// Each open file gets an 8192-byte buffer.
#pragma once
#include <cstdio>
#include <string>
#include <string_view>

class TextFile {
 public:
  static constexpr size_t BufferSize = 8192;
  TextFile() = default;
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;
  ~TextFile() { Discard(); }

  // The name under which the file was opened (used by diagnostics).
  const std::string& Name() const { return name_; }
  bool IsOpen() const { return f_ != nullptr; }
  bool OpenRead(const std::string& hostPath, const std::string& name);
  bool Create(const std::string& hostPath, const std::string& name);
  // Reads up to n bytes; returns the count (0 at end of file).
  size_t Read(char* dst, size_t n);
  void Write(std::string_view text);
  // Writes text followed by the source/output line end (CR LF).
  void WriteLn(std::string_view text = {}) {
    Write(text);
    Write("\r\n");
  }
  // Closes the file; returns false when flushing or closing failed.
  bool Close();

 private:
  void Discard();
  std::FILE* f_ = nullptr;
  std::string name_;
  char* buffer_ = nullptr;
};
