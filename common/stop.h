// Stopping the compiler: every error, fatal error and run-time fault ends the run
// by throwing CompilerStop after its message has been printed. main() catches it
// and returns the exit code, so the library itself never calls exit().
#pragma once
#include <exception>

struct CompilerStop : std::exception {
  int ExitCode;
  explicit CompilerStop(int code) : ExitCode(code) {}
  const char* what() const noexcept override { return "compiler stopped"; }
};

// Exit codes of the compiler.
constexpr int ExitOk = 0;
// A fatal error (a missing file, a bad option or configuration, an internal
// error) is a failed run too, so it does not share the code of success.
constexpr int ExitFatal = 1;
constexpr int ExitError = 75;
constexpr int ExitRuntime = 255;

// A run-time fault of the compiler itself (I/O failure, heap exhaustion, ...),
// carrying the error code of the run-time error table. The top level turns it
// into the one-line run-time error report and exit code 255.
struct RuntimeFault : std::exception {
  int Code;
  explicit RuntimeFault(int code) : Code(code) {}
  const char* what() const noexcept override { return "run-time fault"; }
};
