#include "driver/driver.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <utility>

#include "common/stop.h"
#include "common/version.h"
#include "context/compiler.h"
#include "context/diag.h"
#include "driver/batch.h"
#include "driver/config.h"
#include "driver/cpu.h"
#include "driver/options.h"
#include "driver/target.h"
#include "host/host.h"
#include "parser/parser.h"
#include "objwriter/output.h"
#include "scanner/scanner.h"
#include "symbols/symbols.h"
#include "treeopt/treeopt.h"
#include "units/unitfile.h"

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

std::string UnitSearchList(const std::string& near) {
  std::string kvr = KvrDirectory();
  return ".\\;" + (near.empty() ? std::string() : near + ";") + kvr + ";" + kvr + "\\RTL\\;" + GetPathSearchList();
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

namespace {

// Thrown when the implementation of unit First uses unit Blocked, whose
// interface is still being read (it uses First): see MakeUnitAvailable.
struct UnitOrderRetry {
  std::string Blocked, First;
};

bool IsModuleList(const ScopeNode* n) {
  return n->List && n->List->First && n->List->First->Kind == SymUnit;
}

// The scope node of a module's own list ("_" + name).
ScopeNode* ModuleNode(Compiler& c, const std::string& internalName) {
  for (ScopeNode* n = c.Symbols.ScopeTop; n; n = n->Outer)
    if (IsModuleList(n) && n->List->First->Name == internalName) return n;
  return nullptr;
}

}  // namespace

void CompileFile(Compiler& c, std::string& name) {
  ConnectModules(c);
  ScannerState outer = std::exchange(c.Scanner, ScannerState{});
  ModuleOutput outerOutput = std::exchange(c.Codegen.Output, ModuleOutput{});
  LanguageSwitches outerSwitches = std::exchange(c.Switches.Language, LanguageSwitches{});
  // Each module writes its own data: a unit compiled in the middle of its
  // user (a uses clause) starts with an empty constant pool, and the user's
  // pool (its VMTs and typed constants so far) waits until it is back.
  ConstantPool outerPool = std::exchange(c.Symbols.Constants, ConstantPool{});
  std::vector<const SymbolList*> outerModules = c.Symbols.OpenModuleLists;
  // A unit compiled for a uses clause sees the system unit and what its own
  // uses clauses name, none of the modules around it.
  std::vector<std::pair<SymbolList*, bool>> outerView;
  if (!c.Driver.FilesInProgress.empty()) {
    c.Symbols.OpenModuleLists.clear();
    for (ScopeNode* n = c.Symbols.ScopeTop; n; n = n->Outer) {
      c.Symbols.OpenModuleLists.push_back(n->List);
      outerView.emplace_back(n->List, n->Hidden);
      if (IsModuleList(n) && n->List->First->Name != "_SYSTEM") n->Hidden = true;
    }
  }

  std::string dir, base, ext;
  SplitPath(name, dir, base, ext);
  if (ext.empty()) ext = ".PAS";
  const std::string full = UpperCaseName(dir + base + ext);
  const std::string baseName = UpperCaseName(dir + base);
  name = full;
  c.Driver.FilesInProgress.push_back(full);

  OpenSourceFile(c, c.Scanner.SourceFile, full);
  int64_t size = 0;
  if (!GetFileSize(full, size)) size = 0;
  if (size > INT32_MAX) size = INT32_MAX;
  StartProgress(c, c.Driver.SourceName, size);
  CreateOutputFile(c, c.Codegen.Output.Asi, baseName + ".ASI");
  CreateOutputFile(c, c.Codegen.Output.Asm, baseName + ".ASM");
  ObjectState outerObject = std::exchange(c.Object, ObjectState{});
  BeginObjectModule(c, baseName);

  // The state of the module around this one comes back.
  auto restoreOuter = [&] {
    FreeConstantPool(c);
    c.Symbols.Constants = std::move(outerPool);
    c.Driver.FilesInProgress.pop_back();
    c.Symbols.OpenModuleLists = std::move(outerModules);
    // (Nodes are found again by their lists: a list may have moved.)
    for (auto [list, hidden] : outerView)
      for (ScopeNode* n = c.Symbols.ScopeTop; n; n = n->Outer)
        if (n->List == list) n->Hidden = hidden;
    c.Scanner = std::move(outer);
    c.Codegen.Output = std::move(outerOutput);
    c.Switches.Language = outerSwitches;
  };
  StartScanner(c);
  try {
    ParseProgramOrUnit(c);
  } catch (const UnitOrderRetry&) {
    // Abandoned: the unit is compiled again later; its output is rewritten.
    c.Scanner.SourceFile.reset();
    c.Codegen.Output = ModuleOutput{};
    c.Object = std::move(outerObject);
    restoreOuter();
    throw;
  }

  CloseTextFile(c.Scanner.SourceFile);
  CloseTextFile(c.Codegen.Output.Asi);
  CloseTextFile(c.Codegen.Output.Asm);
  EndObjectModule(c);
  c.Object = std::move(outerObject);
  c.Out.WriteLn(full + "  100%");
  restoreOuter();
}

// ---- Units of the run ------------------------------------------------------------

namespace {

UnitRecord* FindUnitRecord(Compiler& c, const std::string& name) {
  auto it = c.Units.Records.find(name);
  return it == c.Units.Records.end() ? nullptr : &it->second;
}

// The unit whose source is being compiled at the moment (nil for a program).
UnitRecord* UnitBeingCompiled(Compiler& c) {
  return c.Driver.UnitsInProgress.empty() ? nullptr : FindUnitRecord(c, c.Driver.UnitsInProgress.back());
}

// What compiling a unit for a uses clause may change before it is
// abandoned (UnitOrderRetry), taken before it starts.
struct UnitRunMark {
  std::vector<std::string> Records;
  size_t Order = 0, InProgress = 0, ForUses = 0, ModuleNames = 0, LineTables = 0;
  std::vector<SymbolList*> Scopes;
  SymbolList* CurrentList = nullptr;
  SymbolList* ModuleList = nullptr;
  std::string UnitPrefix, RoutinePrefix, ModuleName;
  bool InInterface = false;
  StorageClass DeclClass = ClassGlobal;
  int32_t FrameSize = 0, NestingDepth = 0;
  SymbolList* InterfaceList = nullptr;
  std::set<std::string> VmtsUsed, VmtsDefined;
};

UnitRunMark MarkUnitRun(Compiler& c) {
  UnitRunMark m;
  for (const auto& [name, record] : c.Units.Records) m.Records.push_back(name);
  m.Order = c.Units.Order.size();
  m.InProgress = c.Driver.UnitsInProgress.size();
  m.ForUses = c.Driver.UnitsForUses.size();
  m.ModuleNames = c.Codegen.ModuleNames.size();
  m.LineTables = c.Codegen.LineTables.size();
  for (ScopeNode* n = c.Symbols.ScopeTop; n; n = n->Outer) m.Scopes.push_back(n->List);
  const SymbolState& S = c.Symbols;
  m.CurrentList = S.CurrentList;
  m.ModuleList = S.ModuleList;
  m.UnitPrefix = S.UnitPrefix;
  m.RoutinePrefix = S.RoutinePrefix;
  m.InInterface = S.InInterface;
  m.DeclClass = S.DeclClass;
  m.FrameSize = S.FrameSize;
  m.NestingDepth = S.NestingDepth;
  m.ModuleName = c.Parser.ModuleName;
  m.InterfaceList = c.Parser.InterfaceList;
  m.VmtsUsed = c.Codegen.VmtsUsed;
  m.VmtsDefined = c.Codegen.VmtsDefined;
  return m;
}

// Forgets every unit that the abandoned compilation began, finished or not
// (one that finished is loaded from its unit file when it is needed again).
void RollBackUnitRun(Compiler& c, const UnitRunMark& m) {
  for (auto it = c.Units.Records.begin(); it != c.Units.Records.end();)
    it = std::find(m.Records.begin(), m.Records.end(), it->first) == m.Records.end() ? c.Units.Records.erase(it)
                                                                                      : std::next(it);
  c.Units.Order.resize(m.Order);
  c.Driver.UnitsInProgress.resize(m.InProgress);
  c.Driver.UnitsForUses.resize(m.ForUses);
  c.Codegen.ModuleNames.resize(m.ModuleNames);
  c.Codegen.LineTables.resize(m.LineTables);
  std::vector<SymbolList*> added;
  for (ScopeNode* n = c.Symbols.ScopeTop; n; n = n->Outer)
    if (std::find(m.Scopes.begin(), m.Scopes.end(), n->List) == m.Scopes.end()) added.push_back(n->List);
  for (SymbolList* list : added) PopScope(c.Symbols, list);
  SymbolState& S = c.Symbols;
  S.CurrentList = m.CurrentList;
  S.ModuleList = m.ModuleList;
  S.UnitPrefix = m.UnitPrefix;
  S.RoutinePrefix = m.RoutinePrefix;
  S.InInterface = m.InInterface;
  S.DeclClass = m.DeclClass;
  S.FrameSize = m.FrameSize;
  S.NestingDepth = m.NestingDepth;
  c.Parser.ModuleName = m.ModuleName;
  c.Parser.InterfaceList = m.InterfaceList;
  c.Codegen.VmtsUsed = m.VmtsUsed;
  c.Codegen.VmtsDefined = m.VmtsDefined;
}

void CompleteUnit(Compiler& c, UnitRecord& r) {
  r.InterfaceDone = true;
  c.Units.Order.push_back(r.Name);
}

std::string BaseOf(std::string_view path) {
  std::string dir, name, ext;
  SplitPath(path, dir, name, ext);
  return UpperCaseName(dir + name);
}

std::string DirectoryOf(std::string_view path) {
  std::string dir, name, ext;
  SplitPath(path, dir, name, ext);
  return dir;
}

// Loads a unit file when it is up to date: every unit it uses is made
// available first (loaded or compiled, the same way), and each must still
// have the interface it had when the unit file was written. Its own list is
// loaded before them, as compiling it would have pushed it before theirs.
// Returns false when the unit must be compiled instead; fault says why a
// file did not load at all (None: it is out of date).
bool LoadUpToDate(Compiler& c, const std::string& name, const std::string& unitPath,
                  const std::string& sourcePath, int32_t line, UnitFileFault& fault) {
  UnitFileInfo info;
  fault = UnitFileFault::None;
  if (ReadUsesRecord(unitPath, info) == UsesRecordState::Damaged) {
    fault = UnitFileFault::Damaged;
    return false;
  }
  SymbolList* list = TryLoadUnit(c, unitPath, name, fault);
  if (!list) return false;
  UnitRecord& r = c.Units.Records[name];
  r.Name = name;
  r.ObjectBase = BaseOf(unitPath);
  r.InterfaceDone = true;  // a unit that uses it back sees the interface loaded here
  r.Info = info;
  bool upToDate = true;
  for (const UnitUse& use : info.Uses) {
    MakeUnitAvailable(c, use.Name, line, DirectoryOf(unitPath));
    const UnitRecord* used = FindUnitRecord(c, use.Name);
    if (!used || used->Info.Fingerprint != use.Fingerprint) upToDate = false;
  }
  // An object file that is missing is made again where the source is at hand.
  const bool linking = c.Switches.CreateBatch || c.Switches.ExecuteBatch;
  if (linking && !sourcePath.empty() && !FileExists(r.ObjectBase + ".OBJ")) upToDate = false;
  if (upToDate) {
    AdoptObjectTypes(c, list);
    CompleteUnit(c, r);
    return true;
  }
  PopScope(c.Symbols, list);
  c.Units.Records.erase(name);
  return false;
}

}  // namespace

void MakeUnitAvailable(Compiler& c, const std::string& unitName, int32_t line, const std::string& near) {
  if (const UnitRecord* r = FindUnitRecord(c, unitName)) {
    // A unit whose interface is still being read cannot be used yet. When
    // the implementation of the unit being compiled uses it, and it was
    // compiled for a uses clause, that compilation is abandoned and this
    // unit is compiled first: its implementation then compiles that unit,
    // whose interface finds this one's complete.
    if (!r->InterfaceDone) {
      const UnitRecord* user = UnitBeingCompiled(c);
      auto& forUses = c.Driver.UnitsForUses;
      auto& reordered = c.Driver.UnitsReordered;
      if (user && user->InterfaceDone && !c.Symbols.InInterface &&
          std::find(forUses.begin(), forUses.end(), unitName) != forUses.end() &&
          std::find(reordered.begin(), reordered.end(), user->Name) == reordered.end()) {
        reordered.push_back(user->Name);
        throw UnitOrderRetry{unitName, user->Name};
      }
      ReportError(c, "Circular unit reference (" + unitName + ")", line);
    }
    return;
  }
  if (FindUnit(c, "_" + unitName)) return;  // a module of the run without a record
  const std::string list = UnitSearchList(near);
  const std::string unitPath = SearchFile(unitName + ".KVR", list);
  const std::string foundSource = SearchFile(unitName + ".PAS", list);
  // A source of the installation is never compiled (its output would land
  // beside it): the unit is used as if shipped without its source.
  const bool installed = IsInstalledFile(foundSource);
  const std::string sourcePath = installed ? std::string() : foundSource;
  if (unitPath.empty() && (foundSource.empty() || installed)) ErrorAtLine(c, unitName + ".KVR not found", line);
  std::string saved = std::exchange(c.Driver.SourceName, sourcePath);
  bool compile = unitPath.empty() || (c.Switches.RebuildAll && !installed) || SourceIsNewer(sourcePath, unitPath);
  UnitFileFault fault = UnitFileFault::None;
  if (!compile && !LoadUpToDate(c, unitName, unitPath, sourcePath, line, fault)) {
    // A unit file that does not load, or is out of date, is compiled again.
    if (sourcePath.empty() && fault != UnitFileFault::None) Fatal(c, UnitFileFaultMessage(fault, unitPath, unitName));
    if (installed)
      ErrorAtLine(c, unitName + ".KVR is out of date (" + unitName + ".PAS of the installation is not compiled again)", line);
    if (sourcePath.empty()) ErrorAtLine(c, unitName + ".KVR is out of date and " + unitName + ".PAS not found", line);
    compile = true;
  }
  if (compile) {
    // With -B a unit that has only its unit file cannot be rebuilt.
    if (sourcePath.empty()) ErrorAtLine(c, unitName + ".PAS not found", line);
    // The file of a module being compiled (the program's own, say).
    for (const std::string& open : c.Driver.FilesInProgress)
      if (SameFile(open, sourcePath))
        ReportError(c, "Circular unit reference (" + unitName + ")", line);
    std::string path = sourcePath;
    const std::string outer = std::exchange(c.Driver.ExpectedUnit, unitName);
    const UnitRunMark mark = MarkUnitRun(c);
    c.Driver.UnitsForUses.push_back(unitName);
    try {
      CompileFile(c, path);
    } catch (const UnitOrderRetry& retry) {
      if (retry.Blocked != unitName) throw;
      RollBackUnitRun(c, mark);
      c.Driver.ExpectedUnit = outer;
      c.Driver.SourceName = std::move(saved);
      MakeUnitAvailable(c, retry.First, line, near);
      // The units that the interfaces of this one and of those it uses name
      // are initialised before them: the first unit goes before the units
      // completed while it was compiled.
      auto& order = c.Units.Order;
      if (auto it = std::find(order.begin(), order.end(), retry.First); it != order.end() && mark.Order <= order.size()) {
        order.erase(it);
        order.insert(order.begin() + static_cast<std::ptrdiff_t>(std::min(mark.Order, order.size())), retry.First);
      }
      MakeUnitAvailable(c, unitName, line, near);
      return;
    }
    c.Driver.UnitsForUses.pop_back();
    c.Driver.ExpectedUnit = outer;
    if (SymbolEntry* unit = FindUnit(c, "_" + unitName)) unit->UnitState = 0;
  }
  c.Driver.SourceName = std::move(saved);
  if (SymbolEntry* unit = FindUnit(c, "_" + unitName)) unit->AsmName = CutName(foundSource);
}

void ParseUsesClause(Compiler& c) {
  Expect(c, TokUses);
  std::vector<SymbolList*> named;
  for (;;) {
    const std::string unitName = c.Scanner.TokenTextUpper;
    const int32_t line = c.Scanner.TokenLine;
    ExpectIdent(c);
    UnitRecord* user = UnitBeingCompiled(c);
    if (user && user->Name == unitName) ReportError(c, "Circular unit reference (" + unitName + ")", line);
    // A program named like a unit it uses.
    if (const SymbolList* module = c.Symbols.ModuleList;
        !user && module && module->First && module->First->Kind == SymUnit && module->First->Name == "_" + unitName)
      ReportError(c, "Duplicate identifier (_" + unitName + ")", line);
    std::vector<const SymbolList*> before;
    for (ScopeNode* n = c.Symbols.ScopeTop; n; n = n->Outer) before.push_back(n->List);
    // Beside the current directory, a unit is looked for beside the source
    // that names it.
    const auto& files = c.Driver.FilesInProgress;
    MakeUnitAvailable(c, unitName, line, files.empty() ? std::string() : DirectoryOf(files.back()));
    // The units that came with it (those it uses) stay out of sight unless
    // named too; the unit itself becomes visible, also when it came earlier.
    for (ScopeNode* n = c.Symbols.ScopeTop; n; n = n->Outer)
      if (IsModuleList(n) && std::find(before.begin(), before.end(), n->List) == before.end()) n->Hidden = true;
    if (ScopeNode* own = ModuleNode(c, "_" + unitName)) own->Hidden = false;
    user = UnitBeingCompiled(c);  // the records may have moved
    const UnitRecord* used = FindUnitRecord(c, unitName);
    if (user && used) {
      bool known = false;
      for (const UnitUse& u : user->Info.Uses) known = known || u.Name == unitName;
      if (!known) user->Info.Uses.push_back({unitName, !c.Symbols.InInterface, used->Info.Fingerprint});
      // An interface depends on the interfaces it uses.
      if (c.Symbols.InInterface) MixFingerprint(c.Scanner.Fingerprint, std::to_string(used->Info.Fingerprint));
    }
    if (SymbolEntry* unit = FindUnit(c, "_" + unitName)) named.push_back(unit->UnitList);
    if (c.Scanner.CurrentToken != TokComma) break;
    Expect(c, TokComma);
  }
  Expect(c, TokSemicolon);
  // The module's own names hide those of the units it uses (a unit compiled
  // for this clause was opened above it), and a unit named later hides the
  // names of one named earlier.
  if (SymbolList* module = c.Symbols.ModuleList) {
    PopScope(c.Symbols, module);
    PushScope(c.Symbols, module);
    for (SymbolList* unit : named) PlaceScopeBelow(c.Symbols, unit, module);
  }
}

void ModuleHeading(Compiler& c, const std::string& name, bool isUnit, int32_t line) {
  const std::string expected = std::exchange(c.Driver.ExpectedUnit, std::string());
  const std::string file = c.Scanner.SourceFile ? c.Scanner.SourceFile->Name() : c.Driver.SourceName;
  if (!isUnit) {
    if (!expected.empty()) ReportError(c, "Unit expected: " + file + " holds a program, not unit " + expected, line);
    return;
  }
  std::string dir, base, ext;
  SplitPath(c.Driver.SourceName, dir, base, ext);
  // The system unit goes by the name SYSTEM whatever its file is called.
  const std::string fileUnit = c.Switches.CompileSystemUnit ? std::string() : UpperCaseName(base);
  if (!fileUnit.empty() && name != fileUnit)
    ReportError(c, "Unit name mismatch: " + file + " holds unit " + name + ", not " + fileUnit, line);
  UnitRecord& r = c.Units.Records[name];
  r = UnitRecord{};
  r.Name = name;
  r.ObjectBase = UpperCaseName(dir + base);
  r.Compiled = true;
  c.Driver.UnitsInProgress.push_back(name);
  c.Scanner.Fingerprinting = true;
  c.Scanner.Fingerprint = 0xcbf29ce484222325ULL;
  // Every interface builds on the system unit's.
  if (const UnitRecord* system = FindUnitRecord(c, "SYSTEM"); system && name != "SYSTEM")
    MixFingerprint(c.Scanner.Fingerprint, std::to_string(system->Info.Fingerprint));
}

void UnitInterfaceDone(Compiler& c) {
  UnitRecord* r = UnitBeingCompiled(c);
  if (!r) return;
  c.Scanner.Fingerprinting = false;
  r->Info.Fingerprint = c.Scanner.Fingerprint;
  r->InterfaceDone = true;
}

const UnitFileInfo* UnitDone(Compiler& c) {
  UnitRecord* r = UnitBeingCompiled(c);
  if (!r) return nullptr;
  c.Driver.UnitsInProgress.pop_back();
  CompleteUnit(c, *r);
  return &r->Info;
}

bool PrepareSystemUnit(Compiler& c) {
  SetRoutinePrefix(c, "");
  c.Symbols.GlobalList = NewSymbolList(c);
  PushScope(c.Symbols, c.Symbols.GlobalList);
  c.Symbols.CurrentList = c.Symbols.GlobalList;
  FreeConstantPool(c);
  c.Scanner.LineNumber = 1;
  // The code generator's label counter starts again at 0 for the system unit.
  c.Codegen.LabelCounter = 0;

  const std::string& systemUnit = c.Driver.SelectedTarget.SystemUnit;
  const std::string path = SearchFile(systemUnit, SystemSearchList());
  std::string saved = std::exchange(c.Driver.SourceName, path);
  std::string dir, name, ext;
  SplitPath(path, dir, name, ext);
  const std::string unitFile = UpperCaseName(dir + name) + ".KVR";
  const bool noUnitFile = !FileExists(unitFile);
  if (!FileExists(path)) Fatal(c, systemUnit + " not found");

  UnitFileFault fault = UnitFileFault::None;
  UnitFileInfo info;
  bool compiled = false;
  if (IsInstalledFile(path)) {
    // The installed system unit is used as it is, whatever the time stamps
    // say: nothing is ever written into the installation.
    if (c.Switches.CompileSystemUnit)
      Fatal(c, "The installed " + systemUnit + " is not compiled again (compile a copy of it in the current directory)");
    if (!noUnitFile && ReadUsesRecord(unitFile, info) == UsesRecordState::Damaged)
      Fatal(c, UnitFileFaultMessage(UnitFileFault::Damaged, unitFile, "SYSTEM"));
    LoadUnit(c, unitFile, "SYSTEM");
  } else {
    compiled = noUnitFile || c.Switches.CompileSystemUnit || SourceIsNewer(path, unitFile) ||
               ReadUsesRecord(unitFile, info) == UsesRecordState::Damaged ||
               !TryLoadUnit(c, unitFile, "SYSTEM", fault);
  }
  if (compiled) {
    // The mark makes the unit parser enter the builtin identifiers.
    c.Switches.CompileSystemUnit = true;
    std::string source = path;
    CompileFile(c, source);
  } else {
    UnitRecord& r = c.Units.Records["SYSTEM"];
    r.Name = "SYSTEM";
    r.ObjectBase = BaseOf(unitFile);
    r.Info = info;
    CompleteUnit(c, r);
    InitTreeOptimizer(c);
  }
  if (SymbolEntry* system = FindUnit(c, "_SYSTEM")) system->AsmName = CutName(path);
  c.Driver.SourceName = std::move(saved);
  c.Scanner.LineNumber = 1;
  return compiled;
}

void ConnectModules(Compiler& c) {
  c.Parser.Modules = {ParseUsesClause, ModuleHeading, UnitInterfaceDone, UnitDone};
}

// ---- The run -------------------------------------------------------------------

void InitCompiler(Compiler& c) {
  c.Switches.TargetProcessor = 2;
  ClearScopeStack(c.Symbols);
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
    if ((c.Switches.CreateBatch || c.Switches.ExecuteBatch) && MainIsUnit(c, main))
      c.Out.WriteLn(main + " is a unit: its module is assembled, but only a program is linked");
    FreeConstantPool(c);
    c.Out.Flush();
  });
}
