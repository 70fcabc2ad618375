// Diagnostics: the fixed forms of errors, hints, fatal errors and run-time faults.
// None of the stopping operations returns: each throws CompilerStop after printing.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

struct Compiler;

// A place in a source: the name of its file, as it was opened, and a line.
struct SourcePos {
  std::string File;
  int32_t Line = 0;
};

// The position of line in the file being compiled (no name when none is open).
SourcePos PosInSource(const Compiler& c, int32_t line);

// FILE (Line: n) - Error: message.   -> exit code 75; closes nothing.
[[noreturn]] void ReportErrorAt(Compiler& c, const SourcePos& at, std::string_view message);
// ReportErrorAt at line of the file being compiled.
[[noreturn]] void ReportError(Compiler& c, std::string_view message, int32_t line);
// Closes the .ASM, .ASI and source files, then ReportError at line.
[[noreturn]] void ErrorAtLine(Compiler& c, std::string_view message, int32_t line);
// ErrorAtLine at the line of the current token (where it starts).
[[noreturn]] void Error(Compiler& c, std::string_view message);
// Error(what + " expected").
[[noreturn]] void Expected(Compiler& c, std::string_view what);
// FILE(Line: n) - Hint: message.<CR>   only when hints are on; returns.
void ReportHint(Compiler& c, std::string_view message, int32_t line);
// <0xFE> Error: message   -> exit code 1.
[[noreturn]] void Fatal(Compiler& c, std::string_view message);
// Prints the run-time error line for code (at the scanner's current line) and
// returns the exit code 255. Used by the top level for RuntimeFault and bad_alloc.
int ReportRuntimeError(Compiler& c, int code);
// The text of a run-time error code ("File not found "), empty when unknown.
std::string_view RuntimeErrorText(int code);

// Runs body with the run-time error handler around it: CompilerStop gives its
// exit code, RuntimeFault, std::bad_alloc and other faults the run-time error
// report and 255. Returns the exit code.
template <class F>
int RunWithHandler(Compiler& c, F&& body);
int HandleCurrentException(Compiler& c);

template <class F>
int RunWithHandler(Compiler& c, F&& body) {
  try {
    body();
    return 0;
  } catch (...) {
    return HandleCurrentException(c);
  }
}
