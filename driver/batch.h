// The batch file C.BAT: assembles every module compiled in this run, links the
// program and runs the target's finishing tool, using the command lines of the
// selected target.
#pragma once
#include <string>
#include <string_view>
#include <vector>

struct Compiler;

// Replaces the first occurrence of placeholder in line by value, when the
// placeholder is at the end of the line or followed by "." or a blank; returns
// whether it did (the line is unchanged otherwise).
bool ReplacePlaceholder(std::string& line, std::string_view placeholder, std::string_view value);

// Whether the main source sourceName (its full name) was a unit: then the
// batch file assembles it but links nothing.
bool MainIsUnit(Compiler& c, std::string_view sourceName);

// One line of the batch file, and the step it stands for ("Assembling
// X.ASM", "Linking X", ...; empty for the lines that run nothing).
struct BatchLine {
  std::string Text;
  std::string Step;
};

// The lines of the batch file for the main source sourceName (its full name).
std::vector<BatchLine> BatchFileLines(Compiler& c, std::string_view sourceName);
std::string BatchFileText(Compiler& c, std::string_view sourceName);
// Writes C.BAT in the current directory.
void WriteBatchFile(Compiler& c, std::string_view sourceName);
// WriteBatchFile, then runs it through the command processor. Fatal when that
// cannot be started, and when a command of the batch file fails: the message
// names the step ("Assembling X.ASM failed (exit code 1)").
void RunBatchFile(Compiler& c, std::string_view sourceName);
