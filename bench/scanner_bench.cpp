// Scanner throughput: scans a generated source (comments, directives, strings,
// numbers, asm blocks mixed in) from a file and prints MB/s.
// Usage: scanner_bench [megabytes (default 16)] [repetitions (default 3)]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "context/compiler.h"
#include "context/diag.h"
#include "scanner/scanner.h"

namespace {

// Builds the text of one routine. The number goes into the routine's and the sum's names, so no
// two routines of a program declare the same ones.
std::string Routine(int n) {
  std::string id = std::to_string(n);
  std::string s;
  s += "{ Routine " + id + ": adds up the table and writes the result }\r\n";
  s += "procedure Compute" + id + "(var Table: array of Integer; Count: Integer);\r\n";
  s += "var\r\n  I, Sum" + id + ": Integer;  // running total\r\n  Name: string[40];\r\n";
  s += "  Ratio: Real;\r\nbegin\r\n";
  s += "  {$IFDEF KVR} Sum" + id + " := 0; {$ELSE} Sum" + id + " := -1; 'never' {$ENDIF}\r\n";
  s += "  for I := 1 to Count do\r\n    if (Table[I] <> $FF) and (Table[I] >= 10) then\r\n";
  s += "      Sum" + id + " := Sum" + id + " + Table[I] * 3 div 2 - I mod 7 shl 1;\r\n";
  s += "  (* the ratio of the sum to the count *)\r\n";
  s += "  Ratio := Sum" + id + " / 1.5E2 + 0.25;\r\n";
  s += "  Name := 'Compute' + 'It''s ' + #13#10 + 'done';\r\n";
  s += "  -- Ada-style comment\r\n";
  s += "  WriteLn(Name, ': ', Sum" + id + ":8, Ratio:10:3);\r\n";
  // Routines 0, 4, 8 and so on get an asm block, and every second one of those a nested comment
  // too: routine 4 has only the block, routine 8 has both.
  if (n % 4 == 0) s += "  asm\r\n    mov eax, 0FFh\r\n    add eax, [ebx+4]\r\n  end;\r\n";
  if (n % 8 == 0) s += "  {$C+} { nested { comment } here } {$C-}\r\n";
  s += "end;\r\n\r\n";
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  double megabytes = argc > 1 ? std::atof(argv[1]) : 16;
  int repetitions = argc > 2 ? std::atoi(argv[2]) : 3;
  // atof gives 0 for text that is no number, so such an argument ends up as 1 MB, not as the
  // default 16.
  if (megabytes <= 0) megabytes = 1;
  if (repetitions <= 0) repetitions = 1;

  std::string text = "program Bench;\r\n{$DEFINE FAST} {$M 65536}\r\n";
  // The size is tested before each routine is added, so the text passes the requested size by less
  // than one routine.
  for (int n = 0; text.size() < megabytes * 1e6; ++n) text += Routine(n);
  text += "begin\r\nend.\r\n";
  std::filesystem::path path = std::filesystem::temp_directory_path() / "kvr_scanner_bench.pas";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the first scan opens it. Binary mode keeps the CR LF pairs as generated.
  std::ofstream(path, std::ios::binary) << text;

  double best = 0;
  for (int rep = 0; rep < repetitions; ++rep) {
    // A new Compiler for each repetition keeps scanner state from carrying over; its construction
    // is not timed, but opening the file is.
    Compiler c;
    long long tokens = 0;
    auto start = std::chrono::steady_clock::now();
    int code = RunWithHandler(c, [&] {
      c.Scanner.SourceFile = std::make_unique<TextFile>();
      if (!c.Scanner.SourceFile->OpenRead(path.string(), "BENCH.PAS")) Fatal(c, "BENCH.PAS not found");
      StartScanner(c);
      while (c.Scanner.CurrentToken != TokEndOfInput) {
        ++tokens;
        if (c.Scanner.CurrentToken == TokAsm) {
          // Scan the block the way the inline assembler does.
          SetAsmLineMode(c, true);
          // The mode is already set here, so the first token after asm is scanned in it.
          NextToken(c);
          while (c.Scanner.CurrentToken != TokEnd && c.Scanner.CurrentToken != TokEndOfInput) {
            ++tokens;
            // TakeIntegerConstant has to move on to the next token itself, since NextToken is not
            // called on this path.
            if (c.Scanner.CurrentToken == TokIntConst) TakeIntegerConstant(c);
            else NextToken(c);
          }
          // Switched back while the block's end is still the current token, so that the token
          // after it is scanned in normal mode.
          SetAsmLineMode(c, false);
        }
        NextToken(c);
      }
    });
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (code != 0) {
      std::fprintf(stderr, "scan stopped with exit code %d\n", code);
      return 1;
    }
    // Megabytes are 1,000,000 bytes, as in the size argument: 16 MB in 0.5 s gives 32 MB/s.
    double rate = text.size() / 1e6 / seconds;
    std::printf("%.1f MB, %lld tokens, %d lines: %.3f s, %.1f MB/s\n", text.size() / 1e6, tokens,
                c.Scanner.LineNumber, seconds, rate);
    if (rate > best) best = rate;
  }
  std::printf("best: %.1f MB/s\n", best);
  std::filesystem::remove(path);
  return 0;
}
