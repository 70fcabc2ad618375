/*
 * Carries out the compiler's file, time and process requests on Linux. DOS-style names pass
 * through HostPath, which matches them against the disk without regard to case, before a system
 * call sees them. Nothing is cached: each call looks at the disk again, so the same name can lead
 * elsewhere once files have been created or removed. Failures come back as values (an empty
 * string, false, a null pointer or an error number), and callers have to check them.
 */
#include "host/host.h"

#include <dirent.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

extern char** environ;

namespace {

// Changes only a..z whatever the locale, so names compare the same on every system.
char UpperChar(char ch) { return (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 'a' + 'A') : ch; }

bool IsSeparator(char ch) { return ch == '\\' || ch == '/'; }

bool Exists(const std::string& path) {
  struct stat st;
  // lstat does not follow links, so a symbolic link whose target is gone still counts as an entry
  // and keeps its spelling.
  return ::lstat(path.c_str(), &st) == 0;
}

// The entry of directory dir that equals component without regard to case: the
// exact spelling when it exists, otherwise the first match in byte order;
// "" when nothing matches.
std::string FindEntry(const std::string& dir, const std::string& component) {
  std::string joined = dir.empty() ? component : (dir.back() == '/' ? dir + component : dir + "/" + component);
  // An exact match is settled without reading the directory and wins over other spellings.
  if (Exists(joined)) return component;
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return {};
  std::string best;
  while (const dirent* e = ::readdir(d)) {
    std::string_view entry(e->d_name);
    if (entry == "." || entry == "..") continue;
    // readdir has no fixed order, so the smallest match is kept: of "x.asm" and "X.asm", "X.asm"
    // is taken for "X.ASM". best holds a copy because the next readdir may overwrite the entry.
    if (SameNameIgnoringCase(entry, component) && (best.empty() || entry < best)) best = entry;
  }
  ::closedir(d);
  return best;
}

}  // namespace

std::string UpperCaseName(std::string_view text) {
  std::string s(text);
  for (char& ch : s) ch = UpperChar(ch);
  return s;
}

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  // Also keeps the index into b within range below.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (UpperChar(a[i]) != UpperChar(b[i])) return false;
  return true;
}

// Builds the path from left to right, looking up each component in the directory resolved so far.
// With /src/HELLO.PAS on disk, "C:\SRC\Hello.pas" loses its drive, starts as "/", grows to "/src"
// and ends as "/src/HELLO.PAS". Without that file the last part stays "Hello.pas".
std::string HostPath(std::string_view name) {
  if (name.size() >= 2 && name[1] == ':' &&
      ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z')))
    name.remove_prefix(2);
  if (name.empty()) return {};
  std::string result;
  if (IsSeparator(name[0])) result = "/";
  // Turned off at the first component that matches nothing: nothing can exist below it, so the
  // rest is kept as typed.
  bool resolving = true;
  size_t pos = 0;
  while (pos < name.size()) {
    size_t end = pos;
    while (end < name.size() && !IsSeparator(name[end])) ++end;
    std::string component(name.substr(pos, end - pos));
    bool trailing = end < name.size();
    pos = end < name.size() ? end + 1 : end;
    // Doubled separators leave empty components, which collapse into one slash.
    if (component.empty()) continue;
    if (resolving && component != "." && component != "..") {
      std::string found = FindEntry(result, component);
      if (found.empty())
        resolving = false;
      else
        component = found;
    }
    if (!result.empty() && result.back() != '/') result += '/';
    result += component;
    if (trailing && pos >= name.size()) result += '/';
  }
  if (result.empty()) result = ".";
  return result;
}

bool SameFile(std::string_view a, std::string_view b) {
  struct stat sa, sb;
  if (a.empty() || b.empty()) return false;
  if (::stat(HostPath(a).c_str(), &sa) != 0 || ::stat(HostPath(b).c_str(), &sb) != 0) return false;
  // An inode number is unique only within its device, so both must agree. Links to one file count
  // as the same file.
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool FileExists(std::string_view name) {
  if (name.empty()) return false;
  std::string path = HostPath(name);
  struct stat st;
  // Directories and devices are refused here; the open below then tests the right to read.
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  std::fclose(f);
  return true;
}

std::FILE* HostOpen(std::string_view name, const char* mode) {
  if (name.empty()) return nullptr;
  return std::fopen(HostPath(name).c_str(), mode);
}

int ReadFileText(std::string_view name, std::string& text) {
  text.clear();
  std::FILE* f = HostOpen(name, "rb");
  if (!f) return 2;
  char buffer[8192];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
  // fread returns 0 both at the end and on an error, and the error flag must be read before the
  // file is closed.
  bool failed = std::ferror(f) != 0;
  std::fclose(f);
  return failed ? 100 : 0;
}

std::string SearchFile(std::string_view name, std::string_view searchList) {
  if (name.empty()) return {};
  size_t pos = 0;
  // For "A;B" pos goes 0, 2, 4 and the loop ends past the size 3. Equality is allowed because a
  // list ending in ";" leaves one last empty entry, which is skipped.
  while (pos <= searchList.size()) {
    size_t end = searchList.find(';', pos);
    if (end == std::string_view::npos) end = searchList.size();
    std::string_view dir = searchList.substr(pos, end - pos);
    pos = end + 1;
    if (dir.empty()) continue;
    std::string candidate(dir);
    if (!IsSeparator(candidate.back())) candidate += '\\';
    candidate += name;
    if (FileExists(candidate)) return candidate;
  }
  return {};
}

std::string GetEnv(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

void SetEnv(const char* name, const std::string& value) { ::setenv(name, value.c_str(), 1); }

// "/usr/bin:/bin" becomes "/usr/bin;/bin". An empty PATH entry, which a shell takes as the current
// directory, is passed over by SearchFile.
std::string GetPathSearchList() {
  std::string path = GetEnv("PATH");
  for (char& ch : path)
    if (ch == ':') ch = ';';
  return path;
}

std::string ExecutableDirectory() {
  char buffer[4096];
  ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return {};
  // readlink writes no terminating zero, so the length has to come from n.
  std::string path(buffer, static_cast<size_t>(n));
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string InstalledFilesDirectory(std::string_view programDir) {
  if (programDir.empty()) return {};
  std::string dir(programDir);
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  // The parent of the program's directory ("/" is its own parent).
  size_t slash = dir.rfind('/');
  // "/usr/bin/" has become "/usr/bin" and is cut to "/usr/". A name without any slash gives "", so
  // the result is then relative.
  dir = dir == "/" ? dir : slash == std::string::npos ? std::string() : dir.substr(0, slash + 1);
  return dir + "lib/kvr/";
}

bool IsInDirectory(std::string_view name, std::string_view dir) {
  if (name.empty() || dir.empty()) return false;
  // realpath allocates its result when given a null buffer, so both texts are freed below; free
  // accepts the null of a failed call.
  char* file = ::realpath(HostPath(name).c_str(), nullptr);
  char* base = ::realpath(HostPath(dir).c_str(), nullptr);
  bool inside = false;
  if (file && base) {
    std::string_view f(file), b(base);
    // The prefix must end at a component border: "/usr/lib2/x" starts with "/usr/lib" but does not
    // lie in it. The root already ends in its slash and needs no such test.
    inside = f.substr(0, b.size()) == b && (f.size() == b.size() || f[b.size()] == '/' || b == "/");
  }
  std::free(file);
  std::free(base);
  return inside;
}

int32_t PackDosTime(int64_t seconds) {
  std::time_t t = static_cast<std::time_t>(seconds);
  std::tm tm{};
  if (!::localtime_r(&t, &tm)) return 0;
  int year = tm.tm_year + 1900 - 1980;
  if (year < 0) return (1 << 5 | 1) << 16;  // before 1980: the earliest stamp, 1-Jan-1980
  // The year has seven bits, so 127 (2107) is the largest it can hold.
  if (year > 127) year = 127;
  // 15-Mar-2024 gives 44 << 9 | 3 << 5 | 15 = 22639.
  uint32_t date = static_cast<uint32_t>(year) << 9 | static_cast<uint32_t>(tm.tm_mon + 1) << 5 |
                  static_cast<uint32_t>(tm.tm_mday);
  // Seconds are stored halved, in the range 0..29. A leap second of 60 would give 30, so it is
  // lowered to 59 first.
  uint32_t time = static_cast<uint32_t>(tm.tm_hour) << 11 | static_cast<uint32_t>(tm.tm_min) << 5 |
                  static_cast<uint32_t>(tm.tm_sec > 59 ? 59 : tm.tm_sec) / 2;
  return static_cast<int32_t>(date << 16 | time);
}

bool GetFileTime(std::string_view name, int32_t& stamp) {
  if (name.empty()) return false;
  struct stat st;
  if (::stat(HostPath(name).c_str(), &st) != 0) return false;
  stamp = PackDosTime(static_cast<int64_t>(st.st_mtime));
  return true;
}

bool GetFileSize(std::string_view name, int64_t& size) {
  if (name.empty()) return false;
  struct stat st;
  if (::stat(HostPath(name).c_str(), &st) != 0) return false;
  size = static_cast<int64_t>(st.st_size);
  return true;
}

// "C:\SRC\X.PAS" gives "C:\SRC\", "X" and ".PAS". The dot is looked for only after the directory,
// so dots in folder names do not count. path must not be a view of one of the three results, as it
// is still read while they are assigned.
void SplitPath(std::string_view path, std::string& dir, std::string& name, std::string& ext) {
  size_t cut = path.find_last_of("\\/:");
  size_t nameStart = cut == std::string_view::npos ? 0 : cut + 1;
  dir.assign(path.substr(0, nameStart));
  std::string_view rest = path.substr(nameStart);
  size_t dot = rest.rfind('.');
  if (dot == std::string_view::npos) {
    name.assign(rest);
    ext.clear();
  } else {
    name.assign(rest.substr(0, dot));
    ext.assign(rest.substr(dot));
  }
}

namespace {

// Starts argv[0] (searched along PATH) and waits for it. Returns 0 when it ran,
// otherwise the error number of the failed start; status gets its exit code.
int SpawnAndWait(std::vector<std::string> args, int& status) {
  // The pointers lead into args, which therefore has to stay unchanged until the program is
  // started.
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  // Empties the compiler's own output buffers, so that its earlier text appears before that of the
  // started program.
  std::fflush(nullptr);
  pid_t pid;
  // posix_spawnp returns the error number itself instead of setting errno.
  int rc = ::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
  if (rc != 0) return rc;
  while (::waitpid(pid, &status, 0) < 0) {
    // A signal can interrupt the wait while the program still runs, so only other errors end it.
    if (errno != EINTR) return errno;
  }
  return 0;
}

// A line that a batch file's command processor does not hand on: "@ECHO OFF",
// "ECHO OFF", remarks (REM) and labels.
bool IsBatchControlLine(std::string_view line) {
  while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  if (!line.empty() && line.front() == '@') line.remove_prefix(1);
  std::string upper = UpperCaseName(line);
  while (!upper.empty() && (upper.back() == ' ' || upper.back() == '\t')) upper.pop_back();
  if (upper.empty() || upper == "ECHO OFF" || upper.front() == ':') return true;
  // REM must stand alone or be followed by a blank or tab; a command such as "REMOVE X" is still
  // run.
  return upper == "REM" || upper.rfind("REM ", 0) == 0 || upper.rfind("REM\t", 0) == 0;
}

}  // namespace

namespace {

// The exit code of a command that ended (a signal counts as 128 + its number).
int ExitCodeOf(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  // A command killed by signal 9 gives 137, as in a shell.
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return 1;
}

}  // namespace

BatchOutcome RunBatch(std::string_view batchName) {
  BatchOutcome out;
  int status = 0;
  std::string comspec = GetEnv("COMSPEC");
  if (!comspec.empty()) {
    out.StartError = SpawnAndWait({comspec, "/C", std::string(batchName)}, status);
    // status is filled in only when the start succeeded.
    if (out.StartError == 0) out.ExitCode = ExitCodeOf(status);
    return out;
  }
  // No command processor named: the batch file is run line by line, each
  // command by /bin/sh, after the batch-only lines have been passed over.
  std::string text;
  if (ReadFileText(batchName, text) != 0) {
    // Any failure to read the batch file is reported with this one number.
    out.StartError = ENOENT;
    return out;
  }
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(pos, end - pos);
    pos = end + 1;
    // Removes the rest of a CR LF line end, which the shell would take as part of the command.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (IsBatchControlLine(line)) continue;
    // Each line gets a shell of its own, so a directory change or variable set by one line is gone
    // in the next.
    out.StartError = SpawnAndWait({"/bin/sh", "-c", line}, status);
    if (out.StartError != 0) return out;
    out.ExitCode = ExitCodeOf(status);
    if (out.ExitCode != 0) {
      out.FailedCommand = line;
      return out;
    }
  }
  return out;
}

// May delete a file, so it belongs directly before the new one is written. With src/x.asm on disk,
// "SRC\X.ASM" gives "src/X.ASM", and src/x.asm is removed.
std::string HostCreatePath(std::string_view name) {
  const size_t cut = name.find_last_of("\\/");
  std::string path;
  if (cut == std::string_view::npos) {
    if (name.size() >= 2 && name[1] == ':') name.remove_prefix(2);
    path = std::string(name);
  } else {
    path = HostPath(name.substr(0, cut + 1));
    if (!path.empty() && path.back() != '/') path += '/';
    path += name.substr(cut + 1);
  }
  const std::string existing = HostPath(name);
  struct stat st;
  // If the wanted spelling exists, HostPath returns just that and nothing is removed. Directories
  // are left alone.
  if (existing != path && ::stat(existing.c_str(), &st) == 0 && S_ISREG(st.st_mode)) std::remove(existing.c_str());
  return path;
}

// Must be asked for straight after the failure, before another library call changes errno.
std::string LastErrorText() { return std::strerror(errno); }

bool RenameFile(std::string_view from, std::string_view to) {
  // An existing target in another case is replaced under its old spelling, because HostPath
  // resolves to it.
  return std::rename(HostPath(from).c_str(), HostPath(to).c_str()) == 0;
}

bool DeleteFile(std::string_view name) { return std::remove(HostPath(name).c_str()) == 0; }
