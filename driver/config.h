// KVR.INI: the targets the compiler knows and its own settings.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

struct Compiler;

// Finds KVR.INI (current directory, %KVR%, %KVR%\BIN\, then PATH), reads it and
// applies it: c.Driver.Targets and SelectedTarget are set, the OPTIONS values
// are placed in c.Driver.ExtraOptions, and the selected target's name becomes a
// conditional symbol. Stops with Fatal on any error.
void ReadConfiguration(Compiler& c);

// Reads and applies configuration text (what ReadConfiguration does once the
// file has been found and read).
void ApplyConfiguration(Compiler& c, std::string_view text);

// The installation directory: the value of KVR, or, when that is not set,
// DefaultKvrDirectory of the directory that holds the running compiler.
std::string KvrDirectory();
// For a compiler in programDir: programDir itself when it holds KVR.INI (a
// build directory), else the directory of an installed compiler's files
// (InstalledFilesDirectory, lib/kvr/ beside bin/) when that holds KVR.INI,
// else programDir.
std::string DefaultKvrDirectory(std::string_view programDir);
// Whether the file belongs to the installed compiler's files of the running
// compiler (its lib/kvr/ directory, whatever KVR says). Those are used as
// they are: the compiler never writes there.
bool IsInstalledFile(std::string_view name);

// The search list for KVR.INI.
std::string ConfigSearchList();

// The decimal text of a 32-bit signed integer.
std::string IntToStr(int32_t value);
