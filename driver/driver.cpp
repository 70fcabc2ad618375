#include "driver/driver.h"

#include <utility>

#include "common/diag.h"
#include "common/stop.h"
#include "driver/batch.h"
#include "driver/compiler.h"
#include "driver/config.h"
#include "driver/cpu.h"
#include "driver/host.h"
#include "driver/options.h"
#include "driver/target.h"
#include "scanner/scanner.h"
#include "symbols/symbols.h"
#include "treeopt/treeopt.h"
#include "units/unitfile.h"
#if __has_include("parser/parser.h")
#include "parser/parser.h"
#else
void ParseProgramOrUnit(Compiler& c);
#endif

namespace {

// The code generator's label counter starts again at 0 for the system unit.
template <class G>
void ResetLabelCounter(G& codegen) {
  if constexpr (requires { codegen.LabelCounter = 0; }) codegen.LabelCounter = 0;
}

}  // namespace

// ---- Files ---------------------------------------------------------------------

void OpenSourceFile(Compiler& c, std::unique_ptr<TextFile>& file, const std::string& name) {
  file = std::make_unique<TextFile>();
  if (!file->OpenRead(HostPath(name), name)) Fatal(c, name + " not found");
}

void CreateOutputFile(Compiler& c, std::unique_ptr<TextFile>& file, const std::string& name) {
  file = std::make_unique<TextFile>();
  // An output file goes by its host path: the .ASM file's include line names
  // the .ASI file, and the assembler reads that name on this host.
  const std::string path = HostPath(name);
  if (!file->Create(path, path)) Fatal(c, name + " not found");
}

void CloseTextFile(std::unique_ptr<TextFile>& file) {
  bool ok = !file || !file->IsOpen() || file->Close();
  file.reset();
  if (!ok) throw RuntimeFault(101);
}

// ---- Search lists and time stamps ---------------------------------------------

std::string SystemSearchList() { return ".\\;" + KvrDirectory() + ";" + GetPathSearchList(); }

std::string UnitSearchList() {
  std::string kvr = KvrDirectory();
  return ".\\;" + kvr + ";" + kvr + "\\RTL\\;" + GetPathSearchList();
}

bool SourceIsNewer(std::string_view source, std::string_view unitFile) {
  int32_t sourceTime = 0, unitTime = 0;
  if (!GetFileTime(source, sourceTime)) return false;
  if (!GetFileTime(unitFile, unitTime)) return true;
  return sourceTime >= unitTime;
}

// ---- Compiling files ----------------------------------------------------------

void CompileFile(Compiler& c, std::string& name) {
  ScannerState outer = std::exchange(c.Scanner, ScannerState{});
  // Each module writes its own data: a unit compiled in the middle of its
  // user (a uses clause) starts with an empty constant pool, and the user's
  // pool (its VMTs and typed constants so far) waits until it is back.
  ConstantPool outerPool = std::exchange(c.Symbols.Constants, ConstantPool{});

  std::string dir, base, ext;
  SplitPath(name, dir, base, ext);
  if (ext.empty()) ext = ".PAS";
  const std::string full = UpperCaseName(dir + base + ext);
  const std::string baseName = UpperCaseName(dir + base);
  name = full;

  OpenSourceFile(c, c.Scanner.SourceFile, full);
  int64_t size = 0;
  if (!GetFileSize(full, size)) size = 0;
  if (size > INT32_MAX) size = INT32_MAX;
  StartProgress(c, c.Driver.SourceName, size);
  CreateOutputFile(c, c.Scanner.AsiFile, baseName + ".ASI");
  CreateOutputFile(c, c.Scanner.AsmFile, baseName + ".ASM");

  StartScanner(c);
  ParseProgramOrUnit(c);

  CloseTextFile(c.Scanner.SourceFile);
  CloseTextFile(c.Scanner.AsiFile);
  CloseTextFile(c.Scanner.AsmFile);
  c.Out.WriteLn(full + "  100%");

  FreeConstantPool(c);
  c.Symbols.Constants = std::move(outerPool);
  c.Scanner = std::move(outer);
}

void ParseUsesClause(Compiler& c) {
  Expect(c, TokUses);
  for (;;) {
    const std::string unitName = c.Scanner.TokenTextUpper;
    const std::string internal = ExpectIdent(c);
    if (!Lookup(c, internal)) {
      const std::string list = UnitSearchList();
      const std::string unitPath = SearchFile(unitName + ".KVR", list);
      const std::string sourcePath = SearchFile(unitName + ".PAS", list);
      std::string saved = std::exchange(c.Driver.SourceName, sourcePath);
      if (unitPath.empty() && sourcePath.empty()) Fatal(c, unitName + ".KVR not found");
      if (unitPath.empty() || c.Switches.RebuildAll || SourceIsNewer(sourcePath, unitPath)) {
        // With -B a unit that has only its unit file cannot be rebuilt.
        if (sourcePath.empty()) Fatal(c, unitName + ".PAS not found");
        for (const std::string& open : c.Driver.UnitsInProgress)
          if (open == unitName) ReportError(c, "Circular unit reference (" + unitName + ")", c.Scanner.LineNumber);
        std::string path = sourcePath;
        c.Driver.UnitsInProgress.push_back(unitName);
        CompileFile(c, path);
        c.Driver.UnitsInProgress.pop_back();
        if (SymbolEntry* unit = Lookup(c, internal)) unit->UnitState = 0;
      } else {
        LoadUnit(c, unitPath, unitName);
      }
      c.Driver.SourceName = std::move(saved);
      if (SymbolEntry* unit = Lookup(c, internal)) unit->AsmName = CutName(sourcePath);
    }
    if (c.Scanner.CurrentToken != TokComma) break;
    Expect(c, TokComma);
  }
  Expect(c, TokSemicolon);
}

bool PrepareSystemUnit(Compiler& c) {
  SetRoutinePrefix(c, "");
  c.Symbols.GlobalList = NewSymbolList(c);
  PushScope(c, c.Symbols.GlobalList);
  c.Symbols.CurrentList = c.Symbols.GlobalList;
  FreeConstantPool(c);
  c.Scanner.LineNumber = 1;
  ResetLabelCounter(c.Codegen);

  const std::string& systemUnit = c.Driver.SelectedTarget.SystemUnit;
  const std::string path = SearchFile(systemUnit, SystemSearchList());
  std::string saved = std::exchange(c.Driver.SourceName, path);
  std::string dir, name, ext;
  SplitPath(path, dir, name, ext);
  const std::string unitFile = UpperCaseName(dir + name) + ".KVR";
  const bool noUnitFile = !FileExists(unitFile);
  if (!FileExists(path)) Fatal(c, systemUnit + " not found");

  bool compiled = false;
  if (noUnitFile || c.Switches.CompileSystemUnit || SourceIsNewer(path, unitFile)) {
    // The mark makes the unit parser enter the builtin identifiers.
    c.Switches.CompileSystemUnit = true;
    std::string source = path;
    CompileFile(c, source);
    compiled = true;
  } else {
    LoadUnit(c, unitFile, "SYSTEM");
    InitTreeOptimizer(c);
  }
  if (SymbolEntry* system = Lookup(c, "_SYSTEM")) system->AsmName = CutName(path);
  c.Driver.SourceName = std::move(saved);
  c.Scanner.LineNumber = 1;
  return compiled;
}

// ---- The run -------------------------------------------------------------------

void InitCompiler(Compiler& c) {
  c.Switches.TargetProcessor = 2;
  ClearScopeStack(c);
}

int KvrMain(Compiler& c, const std::vector<std::string>& args, std::string_view buildDate) {
  return RunWithHandler(c, [&] {
    InitCompiler(c);
    c.Driver.BuildDate = std::string(buildDate);
    c.Out.WriteLn("KVR " + std::string(KvrVersion) + " - " + std::string(KvrDescription) + "  [" +
                  std::string(buildDate) + "]");
    c.Out.WriteLn("Translates Pascal programs and units into 32-bit x86 assembler source.");
    IdentifyProcessor(c.Driver.Cpu);
    c.Out.WriteLn(ProcessorLine(c.Driver.Cpu));
    ReadConfiguration(c);
    FindAsmDefinition(c);
    c.Driver.SourceName = ParseCommandLine(c, args);
    const bool systemOnly = c.Switches.CompileSystemUnit;
    if (c.Driver.SourceName.empty() && !systemOnly) Fatal(c, "missing filename");
    c.Out.WriteLn("Compiling...");
    PrepareSystemUnit(c);
    if (!systemOnly) {
      // An automatic rebuild of the system unit goes on with the main source;
      // the builtin identifiers belong to the system unit only.
      c.Switches.CompileSystemUnit = false;
      CompileFile(c, c.Driver.SourceName);
    }
    // After -Cs the batch file assembles the system unit only (a source name
    // given along with -Cs was not compiled).
    const std::string main = systemOnly ? std::string() : c.Driver.SourceName;
    if (c.Switches.CreateBatch) WriteBatchFile(c, main);
    if (c.Switches.ExecuteBatch) RunBatchFile(c, main);
    FreeConstantPool(c);
    c.Out.Flush();
  });
}
