// The host layer: every contact of the compiler with the operating system.
//
// The compiler speaks in DOS-style file names: "\" or "/" separate directories,
// names are matched without regard to case and formed in upper case, search
// lists are separated by ";". On this (Linux) host a name is turned into a host
// path by HostPath, which resolves it one component at a time, case-insensitively,
// against what exists on disk:
//   - a component that exists with exactly that spelling is taken as it is;
//   - otherwise an entry of the directory that equals it without regard to case
//     is taken (the first such entry in byte order, so the choice is stable);
//   - a component that matches nothing is kept as typed, and so is everything
//     after it (this is how new files get their upper-case names).
// The files the compiler writes go by HostCreatePath instead: the compiler's
// spelling, replacing a file of that name in another case, so that no second
// file differing only in case stands beside it, just as on a DOS host.
// A leading drive letter ("C:") is dropped; an absolute name starts at "/".
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

// DOS-style name -> host path (see above). An empty name gives "".
std::string HostPath(std::string_view name);

// True when name is not empty and names a regular file that can be opened for
// reading (the file is opened and closed again at once).
bool FileExists(std::string_view name);
// Whether the two names lead to the same existing file.
bool SameFile(std::string_view a, std::string_view b);

// Searches name in each directory of the ";"-separated list, in order. A
// directory is joined to the name with "\" unless it already ends in "\" or "/";
// empty entries are passed over. Returns the joined (DOS-style) name of the first
// existing file, or "" when there is none. A name that holds a directory itself
// is searched the same way (each entry is put in front of it).
std::string SearchFile(std::string_view name, std::string_view searchList);

// Value of an environment variable; "" when it is not set.
std::string GetEnv(const char* name);

// Sets an environment variable for this process and the programs it starts.
void SetEnv(const char* name, const std::string& value);

// The directories of PATH as a ";"-separated search list (the host separates
// them with ":"). "" when PATH is not set.
std::string GetPathSearchList();

// The directory of the running program, ending in "/" ("" when unknown).
std::string ExecutableDirectory();

// Where an installed compiler keeps its files on this host, for a program in
// programDir: lib/kvr/ beside the bin/ directory that holds the program
// ("/usr/bin/" gives "/usr/lib/kvr/"). "" when programDir is empty.
std::string InstalledFilesDirectory(std::string_view programDir);

// Whether the file (or directory) name lies in the directory dir or below it,
// symbolic links resolved; false when either of them does not exist.
bool IsInDirectory(std::string_view name, std::string_view dir);

// Packed DOS date/time stamp of the file's modification time in local time:
// high half ((year-1980) << 9 | month << 5 | day), low half
// (hour << 11 | minute << 5 | second / 2). Such stamps compare correctly as
// signed 32-bit numbers. False when the file does not exist.
bool GetFileTime(std::string_view name, int32_t& stamp);
// Packs a host time value (seconds since the epoch) as above, in local time.
int32_t PackDosTime(int64_t seconds);

// Size of the file in bytes; false when it does not exist.
bool GetFileSize(std::string_view name, int64_t& size);

// Splits a DOS-style path: dir is everything up to and including the last "\",
// "/" or ":"; ext is the rest from its last "." on (with the dot, "" when the
// rest has none); name is what lies between.
void SplitPath(std::string_view path, std::string& dir, std::string& name, std::string& ext);

// Reads the whole file into text. Returns 0, or 2 when it cannot be opened
// and 100 when reading fails.
int ReadFileText(std::string_view name, std::string& text);

// Opens a file by its DOS-style name with an fopen mode ("rb", "wb", ...).
std::FILE* HostOpen(std::string_view name, const char* mode);

// What running a batch file came to.
struct BatchOutcome {
  int StartError = 0;  // the host's error number when a command could not be started
  int ExitCode = 0;    // exit code of the command that failed (128 + signal), 0 = all ran
  std::string FailedCommand;  // that command's line (empty when COMSPEC ran the file)
  bool Succeeded() const { return StartError == 0 && ExitCode == 0; }
};

// Runs the batch file batchName (in the current directory) and waits for it to
// end. With COMSPEC set, that command processor is started with the arguments
// "/C" and batchName, and its exit code is the outcome. Without it, the file is
// run line by line: "@ECHO OFF", remarks (REM) and labels are passed over and
// every other line is run by "/bin/sh -c", in order, until one of them fails.
BatchOutcome RunBatch(std::string_view batchName);
// Line end of the batch file on this host.
inline constexpr std::string_view BatchLineEnd = "\n";

// ASCII upper case of a text (only a..z change).
std::string UpperCaseName(std::string_view text);
// Equality without regard to the case of a..z.
bool SameNameIgnoringCase(std::string_view a, std::string_view b);

// The host path of a file the compiler creates: its directories resolved as
// by HostPath, its own name kept as the compiler spells it (upper case). A file
// of that name in another spelling (x.asm left by another tool for X.ASM) is
// removed, so that the new file replaces it instead of standing beside it and
// the names derived from it (X.OBJ) agree.
std::string HostCreatePath(std::string_view name);
// The reason of the last failed file operation, as the host words it.
std::string LastErrorText();

// Renames a file (replacing an existing target) and deletes one; false on failure.
bool RenameFile(std::string_view from, std::string_view to);
bool DeleteFile(std::string_view name);
