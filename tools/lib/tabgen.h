// tabgen: compiles the text form of an assembler definition (NAME.src, one
// field per line) into the 692-byte definition file NAME.def.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "common/asmdef.h"

class Console;

// Builds the definition from the text of a .src file: line 1 is AssemblerName
// (first 40 characters kept), lines 2 to 32 the 31 short fields (first 20 kept).
// Lines end in LF, CR LF or CR; missing lines give empty fields; further lines
// are ignored.
AsmDefinition ParseDefinitionSource(std::string_view text);

// The tool: args are the arguments without the program name. Messages go to
// out. Returns the exit code: 0 done, 1 usage, 2 input not found, 255 I/O
// failure afterwards.
int TabgenMain(Console& out, const std::vector<std::string>& args);
