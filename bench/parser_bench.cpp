// Parser benchmark: parses and optimises generated programs of 10,000 and
// 100,000 lines with many routines (no code generation) and prints the
// speed in lines per second and the peak memory of the process.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <vector>

#include "common/diag.h"
#include "driver/compiler.h"
#include "parser/parser.h"
#include "scanner/scanner.h"
#include "symbols/symbols.h"

namespace {

// A program of about `lines` lines: global declarations, then routines of
// twelve lines each, a few of them with nested routines, then a main block.
std::string Generate(int lines, int& actual) {
  std::string s;
  s.reserve(static_cast<size_t>(lines) * 40);
  int n = 0;
  auto line = [&](const std::string& t) {
    s += t;
    s += "\r\n";
    ++n;
  };
  line("program bench;");
  line("type integer = dword; rec = record a, b: integer; name: string[20] end;");
  line("  arr = array[1..100] of integer; prec = ^rec;");
  line("const limit = 100; greeting = 'hello';");
  line("var g: integer; r: rec; table: arr; p: prec;");
  int routines = 0;
  while (n < lines - 4) {
    std::string id = std::to_string(routines++);
    line("procedure R" + id + "(a, b: integer; var c: integer);");
    line("var x, y: integer; s: string;");
    if (routines % 10 == 0) {
      line("  function Inner(q: integer): integer; begin Inner := q * 2 + a end;");
    }
    line("begin");
    line("  x := a + b * 2 - (g div 3); y := x mod 7;");
    line("  if (x > y) and (a <> b) then c := x else c := y;");
    line("  while x > 0 do begin x := x - 1; table[x mod 100 + 1] := x end;");
    line("  for y := 1 to limit do c := c + y shl 1;");
    line("  case a of 1: c := 0; 2, 3: c := 1; 4..9: c := 2 else c := 3 end;");
    line("  with r do begin a := x; b := y; name := greeting end;");
    line("  repeat c := c - 1 until c < 0;");
    if (routines % 10 == 0) line("  c := Inner(c);");
    line("  if p <> nil then p^.a := r.b;");
    line("end;");
  }
  line("begin");
  line("  g := 1; R0(1, 2, g);");
  line("end.");
  actual = n;
  return s;
}

long PeakKilobytes() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

// Parses the program once; returns the seconds taken (negative on failure).
double ParseOnce(const std::string& src) {
  Compiler c;
  std::string sink;
  c.Out.CaptureTo(&sink);
  c.Parser.ParseOnly = true;
  auto start = std::chrono::steady_clock::now();
  int code = RunWithHandler(c, [&] {
    c.Symbols.GlobalList = NewSymbolList(c);
    c.Symbols.CurrentList = c.Symbols.GlobalList;
    PushScope(c, c.Symbols.GlobalList);
    EnterBuiltins(c);
    OpenStringSource(c, "BENCH.PAS", src);
    StartScanner(c);
    ParseProgramOrUnit(c);
  });
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (code != 0) {
    std::printf("exit code %d: %s\n", code, sink.c_str());
    return -1;
  }
  return seconds;
}

// Parses a program of about `lines` lines `repeat` times and prints the
// fastest run (the machine may be shared).
bool Run(int lines, int repeat) {
  int actual = 0;
  std::string src = Generate(lines, actual);
  double best = 0;
  for (int i = 0; i < repeat; ++i) {
    double seconds = ParseOnce(src);
    if (seconds < 0) return false;
    if (i == 0 || seconds < best) best = seconds;
  }
  std::printf("%7d lines: %.3f s, %.0f lines/s, peak memory %.1f MB\n", actual, best, actual / best,
              PeakKilobytes() / 1024.0);
  return true;
}

}  // namespace

// parser_bench [-r REPEAT] [LINES...]: default 5 runs of 10,000 and of
// 100,000 lines. Exit code 1 when a parse fails.
int main(int argc, char** argv) {
  int repeat = 5;
  std::vector<int> sizes;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "-r" && i + 1 < argc)
      repeat = std::max(1, std::atoi(argv[++i]));
    else if (std::atoi(a.c_str()) > 0)
      sizes.push_back(std::atoi(a.c_str()));
    else {
      std::fprintf(stderr, "usage: parser_bench [-r REPEAT] [LINES...]\n");
      return 2;
    }
  }
  if (sizes.empty()) sizes = {10000, 100000};
  for (int lines : sizes)
    if (!Run(lines, repeat)) return 1;
  return 0;
}
