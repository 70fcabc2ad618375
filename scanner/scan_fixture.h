// Test helpers: scanning a string in-process and collecting its tokens.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "context/compiler.h"
#include "context/diag.h"
#include "scanner/scanner.h"

struct ScannedToken {
  uint8_t Code;
  std::string Text;
  int32_t Line;  // TokenLine
};

struct ScanRun {
  Compiler c;
  std::string out;       // console output (diagnostics)
  int exitCode = -1;     // -1 while no stop happened
  std::vector<ScannedToken> tokens;  // up to, not including, the end of input

  ScanRun() { c.Out.CaptureTo(&out); }

  // Scans text to its end (at most maxTokens tokens). Returns false when the
  // scan stopped with a diagnostic (exitCode and out tell which).
  bool Scan(std::string_view text, size_t maxTokens = 100000) {
    tokens.clear();
    exitCode = RunWithHandler(c, [&] {
      OpenStringSource(c, "TEST.PAS", text);
      StartScanner(c);
      Collect(maxTokens);
    });
    return exitCode == 0 && out.empty();
  }
  void Collect(size_t maxTokens) {
    while (c.Scanner.CurrentToken != TokEndOfInput && tokens.size() < maxTokens) {
      tokens.push_back({c.Scanner.CurrentToken, c.Scanner.TokenText, c.Scanner.TokenLine});
      NextToken(c);
    }
  }
  // "code:text" of every token, separated by blanks.
  std::string Codes() const {
    std::string r;
    for (const auto& t : tokens) {
      if (!r.empty()) r += ' ';
      r += std::to_string(t.Code) + ":" + t.Text;
    }
    return r;
  }
  // Starts on text without collecting: for tests that drive the services.
  int Start(std::string_view text) {
    return RunWithHandler(c, [&] {
      OpenStringSource(c, "TEST.PAS", text);
      StartScanner(c);
    });
  }
  template <class F>
  int Run(F&& body) {
    return RunWithHandler(c, body);
  }
};
