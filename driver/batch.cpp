#include "driver/batch.h"

#include <set>

#include "common/diag.h"
#include "common/stop.h"
#include "driver/compiler.h"
#include "driver/config.h"
#include "driver/host.h"
#include "symbols/records.h"

namespace {

// The name of the module whose heading was read last (kept by the parser).
template <class P>
std::string LastModuleName(const P& parser) {
  if constexpr (requires { parser.ModuleName; })
    return std::string(parser.ModuleName);
  else
    return std::string();
}

// A file name as the batch file's command processor needs it: the host's
// spelling of the path, quoted when it holds characters the shell would split
// or interpret. A file the batch run makes (made: the object file of a module
// compiled in this run) keeps the compiler's spelling, as its .ASM file does.
std::string BatchName(std::string_view name, bool made = false) {
  std::string path = made ? HostCreatePath(name) : HostPath(name);
  bool plain = !path.empty();
  for (char ch : path) {
    bool safe = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
                std::string_view("_./-+,:=@%").find(ch) != std::string_view::npos;
    if (!safe) plain = false;
  }
  if (plain) return path;
  std::string quoted = "'";
  for (char ch : path) {
    if (ch == '\'')
      quoted += "'\\''";
    else
      quoted += ch;
  }
  return quoted + "'";
}

std::string WithoutExtension(std::string_view path) {
  std::string dir, name, ext;
  SplitPath(path, dir, name, ext);
  return dir + name;
}

}  // namespace

bool ReplacePlaceholder(std::string& line, std::string_view placeholder, std::string_view value) {
  size_t at = line.find(placeholder);
  if (at == std::string::npos || placeholder.empty()) return false;
  size_t after = at + placeholder.size();
  if (after < line.size() && line[after] != '.' && line[after] != ' ') return false;
  line.replace(at, placeholder.size(), value);
  return true;
}

std::string BatchFileText(Compiler& c, std::string_view sourceName) {
  const TargetEntry& t = c.Driver.SelectedTarget;
  std::string text;
  auto line = [&](const std::string& s) {
    text += s;
    text += BatchLineEnd;
  };
  const std::string base = WithoutExtension(sourceName);
  line("@ECHO OFF");
  line("REM  Batch file to compile: " + LastModuleName(c.Parser));
  line("REM  Target: " + t.Comment + " (" + t.Name + ")");
  // Without a main source (-Cs alone) only the modules compiled in this run
  // are assembled; there is nothing to link.
  const bool program = !base.empty();
  std::string objects;
  if (program) {
    std::string assemble = t.Assembler;
    ReplacePlaceholder(assemble, "$NAME", BatchName(base + ".ASM"));
    line(assemble);  // the main module's line is written in any case
    objects = BatchName(base + ".OBJ", true);
  }
  // The units, from the top of the scope stack down. A unit that appears in
  // more than one list is assembled and linked once.
  std::set<std::string> seen{base};
  for (const ScopeNode* scope = c.Symbols.ScopeTop; scope; scope = scope->Outer) {
    if (!scope->List) continue;
    for (const SymbolEntry* e = scope->List->First; e; e = e->Next) {
      if (e->Kind != SymUnit || e->AsmName.empty()) continue;
      std::string unitBase = WithoutExtension(e->AsmName);
      if (!seen.insert(unitBase).second) continue;
      if (e->UnitState == 0) {
        std::string unitLine = t.Assembler;
        if (ReplacePlaceholder(unitLine, "$NAME", " " + BatchName(unitBase + ".ASM"))) line(unitLine);
      }
      objects += " " + BatchName(unitBase + ".OBJ", e->UnitState == 0);
    }
  }
  if (!program) return text;
  std::string link = t.Linker;
  if (ReplacePlaceholder(link, "$LIST", objects)) line(link);
  std::string tool = t.Tool;
  if (ReplacePlaceholder(tool, "$NAME", BatchName(base + ".EXE"))) line(tool);
  return text;
}

void WriteBatchFile(Compiler& c, std::string_view sourceName) {
  std::string text = BatchFileText(c, sourceName);
  std::FILE* f = std::fopen(HostCreatePath("C.BAT").c_str(), "wb");
  if (!f) Fatal(c, "Cannot create C.BAT (" + LastErrorText() + ")");
  bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  if (std::fclose(f) != 0 || !written) Fatal(c, "Cannot write C.BAT (" + LastErrorText() + ")");
}

void RunBatchFile(Compiler& c, std::string_view sourceName) {
  WriteBatchFile(c, sourceName);
  // The target's command lines may name their tools by the installation
  // directory ($KVR), also when that is only the default.
  if (GetEnv("KVR").empty()) SetEnv("KVR", KvrDirectory());
  c.Out.Flush();
  int error = RunBatch("C.BAT");
  if (error != 0) Fatal(c, "Executing batchfile, error: " + std::to_string(error));
}
