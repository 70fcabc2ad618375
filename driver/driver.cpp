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
  const std::string path = HostCreatePath(name);
  if (!file->Create(path, path)) Fatal(c, "Cannot create " + name + " (" + LastErrorText() + ")");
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

namespace {

// The unit entry of that name on the scope stack, or nil: a routine or
// variable of the same name (a unit called ReadInt) is no unit.
SymbolEntry* FindUnit(Compiler& c, std::string_view name) {
  for (ScopeNode* n = c.Symbols.ScopeTop; n; n = n->Outer) {
    SymbolEntry* e = FindInList(n->List, name);
    if (e && e->Kind == SymUnit) return e;
    if (n == c.Symbols.ScopeFirst) break;
  }
  return nullptr;
}

}  // namespace

// ---- Compiling files ----------------------------------------------------------

void CompileFile(Compiler& c, std::string& name) {
  ScannerState outer = std::exchange(c.Scanner, ScannerState{});
  LanguageSwitches outerSwitches = std::exchange(c.Switches.Language, LanguageSwitches{});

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

  c.Scanner = std::move(outer);
  c.Switches.Language = outerSwitches;
}

void ParseUsesClause(Compiler& c) {
  Expect(c, TokUses);
  std::vector<SymbolList*> named;
  for (;;) {
    const std::string unitName = c.Scanner.TokenTextUpper;
    const int32_t nameLine = c.Scanner.TokenLine;
    const std::string internal = ExpectIdent(c);
    if (!FindUnit(c, internal)) {
      const std::string list = UnitSearchList();
      const std::string unitPath = SearchFile(unitName + ".KVR", list);
      const std::string sourcePath = SearchFile(unitName + ".PAS", list);
      std::string saved = std::exchange(c.Driver.SourceName, sourcePath);
      if (unitPath.empty() && sourcePath.empty()) ErrorAtLine(c, unitName + ".KVR not found", nameLine);
      bool compile = unitPath.empty() || c.Switches.RebuildAll || SourceIsNewer(sourcePath, unitPath);
      // A unit file that does not load is compiled again from its source.
      UnitFileFault fault = UnitFileFault::None;
      if (!compile && !TryLoadUnit(c, unitPath, unitName, fault)) {
        if (sourcePath.empty()) Fatal(c, UnitFileFaultMessage(fault, unitPath, unitName));
        compile = true;
      }
      if (compile) {
        // With -B a unit that has only its unit file cannot be rebuilt.
        if (sourcePath.empty()) ErrorAtLine(c, unitName + ".PAS not found", nameLine);
        for (const std::string& open : c.Driver.UnitsInProgress)
          if (open == unitName) ReportError(c, "Circular unit reference (" + unitName + ")", nameLine);
        std::string path = sourcePath;
        c.Driver.UnitsInProgress.push_back(unitName);
        CompileFile(c, path);
        c.Driver.UnitsInProgress.pop_back();
        if (SymbolEntry* unit = FindUnit(c, internal)) unit->UnitState = 0;
      }
      c.Driver.SourceName = std::move(saved);
      if (SymbolEntry* unit = FindUnit(c, internal)) unit->AsmName = CutName(sourcePath);
    }
    if (SymbolEntry* unit = FindUnit(c, internal)) named.push_back(unit->UnitList);
    if (c.Scanner.CurrentToken != TokComma) break;
    Expect(c, TokComma);
  }
  Expect(c, TokSemicolon);
  // The module's own names hide those of the units it uses (a unit compiled
  // for this clause was opened above it), and a unit named later hides the
  // names of one named earlier.
  if (SymbolList* module = c.Symbols.ModuleList) {
    PopScope(c, module);
    PushScope(c, module);
    for (SymbolList* unit : named) PlaceScopeBelow(c, unit, module);
  }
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

  UnitFileFault fault = UnitFileFault::None;
  bool compiled = noUnitFile || c.Switches.CompileSystemUnit || SourceIsNewer(path, unitFile) ||
                  !TryLoadUnit(c, unitFile, "SYSTEM", fault);
  if (compiled) {
    // The mark makes the unit parser enter the builtin identifiers.
    c.Switches.CompileSystemUnit = true;
    std::string source = path;
    CompileFile(c, source);
  } else {
    InitTreeOptimizer(c);
  }
  if (SymbolEntry* system = FindUnit(c, "_SYSTEM")) system->AsmName = CutName(path);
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
