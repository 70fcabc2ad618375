// The one console writer: standard output in the program, a string in tests.
#pragma once
#include <cstdio>
#include <string>
#include <string_view>

class Console {
 public:
  Console() = default;
  explicit Console(std::FILE* out) : out_(out) {}
  // Capture everything into a string instead of a file (tests).
  void CaptureTo(std::string* sink) { sink_ = sink; }
  void Write(std::string_view text);
  void Write(char c) { Write(std::string_view(&c, 1)); }
  void WriteLn(std::string_view text = {}) {
    Write(text);
    Write(Eol);
  }
  void Flush();
  // Line end of console output: the host's own.
  static constexpr std::string_view Eol = "\n";

 private:
  std::FILE* out_ = stdout;
  std::string* sink_ = nullptr;
};
