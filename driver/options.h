// The command line: KVR <options> <source>.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct Compiler;

// Reads the KVR.INI options (c.Driver.ExtraOptions, split at blanks) followed by
// args (the program's arguments without its own name) into c.Switches and
// returns the source name (the last argument that is not a switch, as typed; ""
// when there is none). Without any argument at all the usage text is shown.
// May end the run: usage text, compiler information, fatal option errors.
std::string ParseCommandLine(Compiler& c, const std::vector<std::string>& args);

// Applies one switch argument (starting with "-" or "/").
void ApplySwitch(Compiler& c, std::string_view argument);

// Prints the usage text and ends the run with exit code 0.
[[noreturn]] void ShowUsage(Compiler& c);
// Prints an empty line, the compiler information block and the usage text, and
// ends the run with exit code 0.
[[noreturn]] void ShowCompilerInfo(Compiler& c);

// Reads text as a signed 32-bit integer: leading blanks, an optional sign, then
// decimal digits or "$" and hexadecimal digits. False when it is not a valid
// integer (empty, stray characters, overflow).
bool ParseInteger32(std::string_view text, int32_t& value);

