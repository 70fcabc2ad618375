#include "driver/batch.h"

#include "common/stop.h"
#include "context/compiler.h"
#include "context/diag.h"
#include "driver/config.h"
#include "host/host.h"
#include "objwriter/output.h"
#include "symbols/records.h"

namespace {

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

bool MainIsUnit(Compiler& c, std::string_view sourceName) {
  const std::string base = UpperCaseName(WithoutExtension(sourceName));
  if (base.empty()) return false;
  for (const auto& [name, unit] : c.Units.Records)
    if (unit.Compiled && unit.ObjectBase == base) return true;
  return false;
}

bool ReplacePlaceholder(std::string& line, std::string_view placeholder, std::string_view value) {
  size_t at = line.find(placeholder);
  if (at == std::string::npos || placeholder.empty()) return false;
  size_t after = at + placeholder.size();
  if (after < line.size() && line[after] != '.' && line[after] != ' ') return false;
  line.replace(at, placeholder.size(), value);
  return true;
}

std::vector<BatchLine> BatchFileLines(Compiler& c, std::string_view sourceName) {
  const TargetEntry& t = c.Driver.SelectedTarget;
  std::vector<BatchLine> lines;
  auto line = [&](const std::string& s, std::string step = {}) { lines.push_back({s, std::move(step)}); };
  const std::string base = WithoutExtension(sourceName);
  line("@ECHO OFF");
  line("REM  Batch file to compile: " + c.Parser.ModuleName);
  line("REM  Target: " + t.Comment + " (" + t.Name + ")");
  // Without a main source (-Cs alone) only the modules compiled in this run
  // are assembled; there is nothing to link. A unit as the main source is
  // assembled with them, and not linked either.
  const bool program = !base.empty() && !MainIsUnit(c, sourceName);
  // With the internal assembler the object files are written already.
  const bool assemble = !UsesInternalAssembler(t);
  std::string objects;
  if (!base.empty()) {
    std::string assembleLine = t.Assembler;
    ReplacePlaceholder(assembleLine, "$NAME", BatchName(base + ".ASM"));
    if (assemble) line(assembleLine, "Assembling " + base + ".ASM");  // the main module's line is written in any case
    objects = BatchName(base + ".OBJ", true);
  }
  // The units of the run, in the order in which they were completed: those
  // compiled in this run are assembled, and every one is linked from the
  // object file beside its source or unit file.
  for (const std::string& name : c.Units.Order) {
    const UnitRecord& unit = c.Units.Records.at(name);
    if (unit.ObjectBase == UpperCaseName(base)) continue;  // the main module
    if (unit.Compiled && assemble) {
      std::string unitLine = t.Assembler;
      if (ReplacePlaceholder(unitLine, "$NAME", " " + BatchName(unit.ObjectBase + ".ASM")))
        line(unitLine, "Assembling " + unit.ObjectBase + ".ASM");
    }
    objects += " " + BatchName(unit.ObjectBase + ".OBJ", unit.Compiled);
  }
  if (!program) return lines;
  std::string link = t.Linker;
  if (ReplacePlaceholder(link, "$LIST", objects)) line(link, "Linking " + base);
  std::string tool = t.Tool;
  if (ReplacePlaceholder(tool, "$NAME", BatchName(base + ".EXE"))) line(tool, "Running the tool on " + base + ".EXE");
  return lines;
}

std::string BatchFileText(Compiler& c, std::string_view sourceName) {
  std::string text;
  for (const BatchLine& l : BatchFileLines(c, sourceName)) {
    text += l.Text;
    text += BatchLineEnd;
  }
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
  // A unit loaded from its unit file links from the object file beside it.
  if (!MainIsUnit(c, sourceName) && !sourceName.empty()) {
    for (const std::string& name : c.Units.Order) {
      const UnitRecord& unit = c.Units.Records.at(name);
      if (!unit.Compiled && !FileExists(unit.ObjectBase + ".OBJ"))
        Fatal(c, unit.ObjectBase + ".OBJ not found (the object file of unit " + name + ")");
    }
  }
  // The target's command lines may name their tools by the installation
  // directory ($KVR), also when that is only the default.
  if (GetEnv("KVR").empty()) SetEnv("KVR", KvrDirectory());
  c.Out.Flush();
  const BatchOutcome run = RunBatch("C.BAT");
  if (run.StartError != 0) Fatal(c, "Executing batchfile, error: " + std::to_string(run.StartError));
  if (run.ExitCode == 0) return;
  // The step whose command failed; its own messages have been shown.
  std::string step = "Running C.BAT";
  for (const BatchLine& l : BatchFileLines(c, sourceName))
    if (l.Text == run.FailedCommand && !l.Step.empty()) step = l.Step;
  Fatal(c, step + " failed (exit code " + std::to_string(run.ExitCode) + ")");
}
