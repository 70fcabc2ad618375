// Test fixture of the parser tests: parses a source text in parse-only mode
// and records every finished body as an S-expression.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "context/compiler.h"
#include "context/diag.h"
#include "parser/parser.h"
#include "scanner/scanner.h"
#include "symbols/symbols.h"

// Standard types most test programs use.
inline constexpr const char* kPrelude =
    "type integer = -2147483647..2147483647; char = #0..#255; byte = 0..255;\n"
    "  word = 0..65535; real = 5.0e-324..1.7e308;\n";

// Renders a tree: (kind children...) with names and values where they matter.
std::string Dump(const TreeNode* n);

struct ParseRun {
  std::unique_ptr<Compiler> c = std::make_unique<Compiler>();
  std::string out;       // console output (diagnostics)
  int code = -1;         // exit code
  std::map<std::string, std::string> bodies;  // routine Name / "main" / "init" -> dump
  std::function<void(TreeNode*)> inspect;     // sees the main block or initialisation part
  // Sees every finished body while the routine's locals still exist.
  std::function<void(BodyKind, SymbolEntry*, TreeNode*)> hook;
  // Parses src; the global list holds the builtins.
  int Parse(const std::string& src);
  // The routine's entry found through the symbol table after the run.
  SymbolEntry* Find(const std::string& name) { return Lookup(c->Symbols, name); }
  std::string Main() { return bodies["main"]; }
};
