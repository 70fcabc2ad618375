// The compiler driver: start-up, the compilation of one file, the uses clause
// and the system unit.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/textfile.h"
#include "units/state.h"

struct Compiler;

// The whole run: banner, processor line, KVR.INI, assembler definition, command
// line (args without the program name), system unit, main source, batch file.
// buildDate is the text shown in the banner. Returns the exit code.
int KvrMain(Compiler& c, const std::vector<std::string>& args, std::string_view buildDate);

// Start-up state: processor target 2 and an empty scope stack (the predefined
// conditional symbols come with the scanner state).
void InitCompiler(Compiler& c);

// Creates the global symbol list and makes the system unit available, compiled
// from source (when its unit file is missing or not newer, or with -Cs) or
// loaded from its unit file. Returns true when it was compiled from source.
bool PrepareSystemUnit(Compiler& c);

// Compiles one source file into NAME.ASM and NAME.ASI (and NAME.KVR for a
// unit). name gets the default extension ".PAS" and is replaced by the full
// name in upper case. The scanner state of a file being compiled is saved
// around it and restored afterwards.
void CompileFile(Compiler& c, std::string& name);

// Parses a uses clause (current token USES) and makes every unit it names
// available: loaded from NAME.KVR, or compiled from NAME.PAS when that is not
// older than the unit file, when there is no unit file, or with -B.
void ParseUsesClause(Compiler& c);

// Makes the unit available (see ParseUsesClause); line is the line of its
// name in the uses clause, for errors. A unit file is loaded only when the
// units it uses still have the interfaces it was compiled with; otherwise it
// is compiled again from its source. near: the directory searched after the
// current one (see UnitSearchList).
void MakeUnitAvailable(Compiler& c, const std::string& unitName, int32_t line, const std::string& near = {});

// Hands the parser the four module events below (see ModuleEvents). CompileFile
// does it; a test or tool that runs the parser by itself calls it first.
void ConnectModules(Compiler& c);

// Called by the parser when a module's heading has been read (name: upper
// case, without "_"). A unit must be named like its file, and a file compiled
// for a uses clause must hold a unit; the unit's record starts here and its
// interface's fingerprint is gathered from here on.
void ModuleHeading(Compiler& c, const std::string& name, bool isUnit, int32_t line);
// The unit's interface is complete: its fingerprint is known, and units may
// use it from their implementation parts.
void UnitInterfaceDone(Compiler& c);
// The unit has been compiled; returns what its unit file records (nil when no
// unit is being compiled).
const UnitFileInfo* UnitDone(Compiler& c);

// True when the time stamp of source is not older than that of unitFile (equal
// stamps count as newer). A missing source counts as older, a missing unit
// file as older than any source.
bool SourceIsNewer(std::string_view source, std::string_view unitFile);

// The search lists: the assembler definition and the system unit source, and
// the units named in uses clauses. near, when not empty, is searched second
// for a unit: the directory of the source whose uses clause names it (or of
// the unit file that records it).
std::string SystemSearchList();
std::string UnitSearchList(const std::string& near = {});

// Text files of the compiler (8192-byte buffers). A file that cannot be opened
// or created stops with Fatal name + " not found". A source keeps the name it
// was opened under (diagnostics show it); an output file is named by its host
// path.
void OpenSourceFile(Compiler& c, std::unique_ptr<TextFile>& file, const std::string& name);
void CreateOutputFile(Compiler& c, std::unique_ptr<TextFile>& file, const std::string& name);
// Closes and frees the file (nil or closed files are passed over); a failure
// to write what was buffered is run-time error 101.
void CloseTextFile(std::unique_ptr<TextFile>& file);
