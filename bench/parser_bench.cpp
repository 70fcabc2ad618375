// Parser benchmark: parses and optimises generated programs of 10,000 and
// 100,000 lines with many routines (no code generation) and prints the
// speed in lines per second and the peak memory of the process.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <vector>

#include "context/compiler.h"
#include "context/diag.h"
#include "parser/parser.h"
#include "scanner/scanner.h"
#include "symbols/symbols.h"

namespace {

// A program of about `lines` lines: global declarations, then routines with
// assignments, IF, WHILE, FOR, CASE, WITH, REPEAT and pointer accesses, every
// tenth with a nested function, then a main block. Dense puts each routine
// on about twelve long lines (about 41 characters a line); Typical lays the
// same code out one statement a line with indentation, a comment and a blank
// line per routine, plus a string assignment and a writeln, as the programs of
// the test corpus are written (about 18 characters a line).
enum class Layout { Dense, Typical };

std::string Generate(int lines, Layout layout, int& actual) {
  std::string s;
  s.reserve(static_cast<size_t>(lines) * 46);
  int n = 0;
  auto line = [&](const std::string& t) {
    s += t;
    s += "\r\n";
    ++n;
  };
  // Each routine as a list of lines for both layouts.
  auto dense = [&](const std::string& id, bool inner) {
    line("procedure R" + id + "(a, b: integer; var c: integer);");
    line("var x, y: integer; s: string;");
    if (inner) line("  function Inner(q: integer): integer; begin Inner := q * 2 + a end;");
    line("begin");
    line("  x := a + b * 2 - (g div 3); y := x mod 7;");
    line("  if (x > y) and (a <> b) then c := x else c := y;");
    line("  while x > 0 do begin x := x - 1; table[x mod 100 + 1] := x end;");
    line("  for y := 1 to limit do c := c + y shl 1;");
    line("  case a of 1: c := 0; 2, 3: c := 1; 4..9: c := 2 else c := 3 end;");
    line("  with r do begin a := x; b := y; name := greeting end;");
    line("  repeat c := c - 1 until c < 0;");
    if (inner) line("  c := Inner(c);");
    line("  if p <> nil then p^.a := r.b;");
    line("end;");
  };
  auto typical = [&](const std::string& id, bool inner) {
    line("{ R" + id + ": arithmetic, loops, a case and a record }");
    line("procedure R" + id + "(a, b: integer; var c: integer);");
    line("var");
    line("  x, y: integer;");
    line("  s: string;");
    if (inner) {
      line("");
      line("  function Inner(q: integer): integer;");
      line("  begin");
      line("    Inner := q * 2 + a;");
      line("  end;");
      line("");
    }
    for (const char* t : {"begin", "  x := a + b * 2 - (g div 3);", "  y := x mod 7;",
                          "  if (x > y) and (a <> b) then", "    c := x", "  else", "    c := y;",
                          "  while x > 0 do", "  begin", "    x := x - 1;", "    table[x mod 100 + 1] := x;",
                          "  end;", "  for y := 1 to limit do", "    c := c + y shl 1;", "  case a of",
                          "    1: c := 0;", "    2, 3: c := 1;", "    4..9: c := 2;", "  else", "    c := 3;",
                          "  end;", "  with r do", "  begin", "    a := x;", "    b := y;", "    name := greeting;",
                          "  end;", "  repeat", "    c := c - 1;", "  until c < 0;"})
      line(t);
    if (inner) line("  c := Inner(c);");
    line("  if p <> nil then");
    line("    p^.a := r.b;");
    line("  s := 'R" + id + ": ' + greeting;");
    line("  writeln(s, ' c = ', c, ', x + y = ', x + y);");
    line("end;");
    line("");
  };
  line("program bench;");
  line("type integer = dword; rec = record a, b: integer; name: string[20] end;");
  line("  arr = array[1..100] of integer; prec = ^rec;");
  line("const limit = 100; greeting = 'hello';");
  line("var g: integer; r: rec; table: arr; p: prec;");
  int routines = 0;
  while (n < lines - 4) {
    std::string id = std::to_string(routines++);
    bool inner = routines % 10 == 0;
    if (layout == Layout::Dense)
      dense(id, inner);
    else
      typical(id, inner);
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
    PushScope(c.Symbols, c.Symbols.GlobalList);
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
bool Run(int lines, Layout layout, int repeat) {
  int actual = 0;
  std::string src = Generate(lines, layout, actual);
  double best = 0;
  for (int i = 0; i < repeat; ++i) {
    double seconds = ParseOnce(src);
    if (seconds < 0) return false;
    if (i == 0 || seconds < best) best = seconds;
  }
  std::printf("%-7s %7d lines (%4.1f MB): %.3f s, %.0f lines/s, peak memory %.1f MB\n",
              layout == Layout::Dense ? "dense" : "typical", actual, src.size() / 1e6, best, actual / best,
              PeakKilobytes() / 1024.0);
  return true;
}

}  // namespace

// parser_bench [-r REPEAT] [-e LINES] [LINES...]: default 5 runs of 10,000
// and of 100,000 lines in both layouts; -e prints the typical program of
// LINES lines instead. Exit code 1 when a parse fails.
int main(int argc, char** argv) {
  int repeat = 5;
  std::vector<int> sizes;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "-r" && i + 1 < argc) {
      repeat = std::max(1, std::atoi(argv[++i]));
    } else if (a == "-e" && i + 1 < argc) {
      int actual = 0;
      std::fputs(Generate(std::max(10, std::atoi(argv[++i])), Layout::Typical, actual).c_str(), stdout);
      return 0;
    } else if (std::atoi(a.c_str()) > 0) {
      sizes.push_back(std::atoi(a.c_str()));
    } else {
      std::fprintf(stderr, "usage: parser_bench [-r REPEAT] [-e LINES] [LINES...]\n");
      return 2;
    }
  }
  if (sizes.empty()) sizes = {10000, 100000};
  // Each measurement runs in a child process of its own, so that the peak
  // memory printed is that of the one parse.
  for (Layout layout : {Layout::Dense, Layout::Typical})
    for (int lines : sizes) {
      std::fflush(nullptr);
      pid_t pid = fork();
      if (pid < 0) {
        std::perror("fork");
        return 2;
      }
      if (pid == 0) {
        bool ok = Run(lines, layout, repeat);
        std::fflush(nullptr);
        _exit(ok ? 0 : 1);
      }
      int status = 0;
      waitpid(pid, &status, 0);
      if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return 1;
    }
  return 0;
}
