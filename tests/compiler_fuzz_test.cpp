// The whole compiler on damaged programs: the programs of tests/programs,
// mutated at random (tokens and lines deleted, duplicated and swapped,
// truncation, inserted keywords, punctuation and bytes), are compiled in-process
// through KvrMain at several optimisation levels. Every case must end with exit
// code 0 (compiled, or a fatal error with its message) or 75 (an error with its
// message): never a signal, a sanitizer report, a hang or a run-time fault.
//
// A child process runs the cases one after another, so that a crash or a
// loop is reported with the case that caused it and a time budget can be
// enforced. A second test damages KVR.INI, the assembler definition and the
// system unit's unit file, and tries random command lines. A third one
// builds mutated programs with -Bx against the real installation (system
// unit, assembler, linker): every case in which the assembler or the linker
// rejects what the compiler wrote counts as a failure.
//   KVR_FUZZ_CASES      number of mutated cases (default 2000; a quarter of
//                       it for the damaged installation files)
//   KVR_FUZZ_SEED       seed of the run (default 1)
//   KVR_FUZZ_ONLY       run only this case number (to reproduce a failure)
//   KVR_FUZZ_BUDGET_MS  time budget per case (default 10000)
//   KVR_FUZZ_VERBOSE    list the outcome of every case on stderr
//   KVR_FUZZ_BX_CASES   number of -Bx cases (default 3000; a long run by
//                       hand: KVR_FUZZ_BX_CASES=25000)
// A failing case is written to $TMPDIR/kvr-fuzz-SEED-CASE.pas.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "common/stop.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/asmdef.h"
#include "context/compiler.h"
#include "context/diag.h"
#include "driver/driver.h"
#include "driver/testdir.h"
#include "host/host.h"

namespace {

namespace fs = std::filesystem;

uint64_t EnvNumber(const char* name, uint64_t fallback) {
  const char* v = std::getenv(name);
  if (!v || !*v) return fallback;
  return std::strtoull(v, nullptr, 0);
}

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A system unit with the interface of the real one (every type, variable and
// routine the programs and the generated code use: HeapSize, ProgramExit,
// WriteSInt, GetMem, ...) and empty bodies, so that it compiles fast and the
// fuzzing does not depend on the run-time library's code.
std::string MinimalSystemUnit() {
  const std::string rtl = ReadText(fs::path(KVR_SOURCE_DIR) / "rtl" / "system.pas");
  size_t from = rtl.find("\ninterface");
  size_t to = rtl.find("\nimplementation");
  if (from == std::string::npos || to == std::string::npos) return {};
  std::string iface = rtl.substr(from, to - from);
  std::string impl = "\nimplementation\n";
  size_t at = 0;
  while (at < iface.size()) {
    size_t end = iface.find('\n', at);
    if (end == std::string::npos) end = iface.size();
    std::string line = iface.substr(at, end - at);
    if (line.rfind("procedure ", 0) == 0 || line.rfind("function ", 0) == 0) impl += line + " begin end;\n";
    at = end + 1;
  }
  return "unit System;\n" + iface + impl + "end.\n";
}

void SetAge(const fs::path& path, int hoursAgo) {
  std::error_code ec;
  fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(hoursAgo), ec);
}

// A fresh folder below the build folder, removed at the end.
struct WorkDir {
  std::string Path;
  std::string SavedCwd = fs::current_path().string();
  WorkDir() : Path(MakeTestDirectory(KVR_BINARY_DIR, "FUZZ")) {}
  ~WorkDir() {
    (void)!::chdir(SavedCwd.c_str());
    std::error_code ec;
    if (!Path.empty()) fs::remove_all(Path, ec);
  }
  void Write(const std::string& rel, const std::string& text) const {
    fs::path p = fs::path(Path) / rel;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
  }
  bool Has(const std::string& rel) const { return fs::exists(fs::path(Path) / rel); }
};

struct Job {
  std::vector<std::string> args;
  std::string source;
  // Files of the installation (KVR.INI, the definition, SYSTEM.KVR) replaced
  // for this job only: name below the sandbox and content.
  std::vector<std::pair<std::string, std::string>> files = {};
};

// Separates the compiler's console output from what the tools printed.
const std::string kToolsMark = "\n\x01tools\x01\n";

struct Outcome {
  enum Kind { Ended, Crashed, Hung } kind = Crashed;
  int code = -1;     // the compiler's exit code (Ended)
  int status = 0;    // the child's wait status
  std::string out;   // the compiler's console output
  bool written = false;  // P.ASM was written
  bool linked = false;   // the program P was linked
  bool unit = false;     // P.KVR was written (the source became a unit)
  std::string tools;     // what the batch file's tools printed
};

// An installation (KVR.INI, the definition file, the minimal system unit,
// compiled once) and a work folder with the units the programs use.
class Sandbox {
 public:
  // real: the build's own KVR.INI, definitions, helper scripts and system
  // unit, compiled with -Bx, so that -Bx assembles and links for real.
  explicit Sandbox(bool real = false) {
    if (real) {
      const fs::path bin = KVR_BINARY_DIR;
      t_.Write("inst/KVR.INI", ReadText(bin / "KVR.INI"));
      t_.Write("inst/system.pas", ReadText(bin / "system.pas"));
      std::error_code ec;
      for (const auto& e : fs::directory_iterator(bin / "targets", ec)) {
        if (e.path().extension() == ".src") continue;
        fs::create_directories(fs::path(t_.Path) / "inst" / "targets");
        fs::copy_file(e.path(), fs::path(t_.Path) / "inst" / "targets" / e.path().filename(), ec);
      }
    } else {
      WriteFuzzInstallation();
    }
    SetUp(real);
  }

 private:
  void WriteFuzzInstallation() {
    // Below the build folder: the host layer matches names case-insensitively
    // by reading each folder of a path, and /tmp may be crowded.
    t_.Write("inst/KVR.INI",
             "[TARGET FUZZ]\r\nCOMMENT = 'Fuzz target'\r\nSYSTEMUNIT = SYSTEM.PAS\r\n"
             "ASSEMBLER = 'true $NAME'\r\nLINKER = 'true $LIST'\r\nASMDEF = FUZZ.DEF\r\n"
             "[COMPILER]\r\nTARGET = FUZZ\r\n");
    // The definition the build made for the NASM target; a default one otherwise.
    std::string def = ReadText(fs::path(KVR_BINARY_DIR) / "targets" / "nasm.def");
    if (def.size() != AsmDefinitionSize) {
      AsmDefinition d;
      d.AssemblerName = "Fuzz";
      AsmDefinitionImage image = EncodeAsmDefinition(d);
      def.assign(reinterpret_cast<const char*>(image.data()), image.size());
    }
    t_.Write("inst/fuzz.def", def);
    t_.Write("inst/system.pas", MinimalSystemUnit());
  }

  void SetUp(bool real) {
    for (const auto& e : fs::directory_iterator(fs::path(KVR_SOURCE_DIR) / "tests" / "programs")) {
      if (e.path().extension() != ".pas") continue;
      std::string text = ReadText(e.path());
      std::string head = text.substr(0, 400);
      std::transform(head.begin(), head.end(), head.begin(), ::tolower);
      if (head.find("\nunit ") != std::string::npos || head.rfind("unit ", 0) == 0) {
        t_.Write("work/" + e.path().filename().string(), text);
        SetAge(fs::path(t_.Path) / "work" / e.path().filename(), 5);
      } else {
        programs_.push_back({e.path().stem().string(), text});
      }
    }
    // The shipped library units (Crt, Dos, ...), which programs use as they
    // use the units above.
    for (const auto& e : fs::directory_iterator(fs::path(KVR_SOURCE_DIR) / "rtl")) {
      const std::string name = e.path().filename().string();
      if (e.path().extension() != ".pas" || name == "system.pas") continue;
      t_.Write("work/" + name, ReadText(e.path()));
      SetAge(fs::path(t_.Path) / "work" / name, 5);
    }
    std::sort(programs_.begin(), programs_.end());
    savedKvr_ = GetEnv("KVR");
    setenv("KVR", (t_.Path + "/inst").c_str(), 1);
    (void)!::chdir((t_.Path + "/work").c_str());
    SetAge(fs::path(t_.Path) / "inst" / "system.pas", 5);
    Outcome sys = Run({{real ? "-Bx" : "-Cs", real ? "-Cs" : ""}, ""}, 300000);
    systemReady_ = sys.kind == Outcome::Ended && sys.code == 0 && t_.Has("inst/SYSTEM.KVR") &&
                   (!real || t_.Has("inst/SYSTEM.OBJ"));
    systemOutput_ = sys.out + sys.tools;
    // Older than its unit file, so that every case loads the unit file.
    SetAge(fs::path(t_.Path) / "inst" / "system.pas", 5);
    if (!real)
      for (const char* f : {"inst/KVR.INI", "inst/fuzz.def", "inst/SYSTEM.KVR"})
        originals_.push_back({f, ReadText(fs::path(t_.Path) / f)});
  }

 public:
  ~Sandbox() {
    if (savedKvr_.empty())
      unsetenv("KVR");
    else
      setenv("KVR", savedKvr_.c_str(), 1);
  }

  bool SystemReady() const { return systemReady_; }
  const std::string& SystemOutput() const { return systemOutput_; }
  const std::vector<std::pair<std::string, std::string>>& Programs() const { return programs_; }

  // Writes the source to work/P.PAS and runs the compiler on it with the
  // options in a child process; an empty source runs the options alone.
  Outcome Run(const Job& job, int budgetMs) { return RunAll({job}, budgetMs)[0]; }

  // Runs the jobs one after another in child processes: one child runs many
  // jobs (forking a sanitized process is slow) and reports each outcome
  // through a pipe. When a child dies or a job takes longer than budgetMs, that
  // job is the culprit and a new child goes on with the next one.
  std::vector<Outcome> RunAll(const std::vector<Job>& jobs, int budgetMs) {
    std::vector<Outcome> results(jobs.size());
    size_t next = 0;
    while (next < jobs.size()) next = RunChild(jobs, next, budgetMs, results);
    return results;
  }

 private:
  // The child's part: runs jobs from first on, writing a record per job:
  // code (int), output written (char), output length (uint32), output.
  [[noreturn]] void ChildRuns(const std::vector<Job>& jobs, size_t first, int fd) {
    // A child that died may have left a replaced file behind.
    if (first > 0 && !jobs[first - 1].files.empty()) RestoreFiles();
    for (size_t k = first; k < jobs.size(); ++k) {
      for (const auto& [name, text] : jobs[k].files) t_.Write(name, text);
      std::error_code ec;
      for (const char* f : {"P.ASM", "P", "P.KVR", "P.OBJ"}) fs::remove(fs::path(t_.Path) / "work" / f, ec);
      // A unit compiled by a case whose batch file did not run has no object
      // file: it is compiled again rather than linked without one.
      for (const auto& e : fs::directory_iterator(fs::path(t_.Path) / "work", ec)) {
        fs::path obj = e.path();
        if (e.path().extension() == ".KVR" && !fs::exists(obj.replace_extension(".OBJ"))) fs::remove(e.path(), ec);
      }
      // The batch file's tools write to the child's standard output and
      // error: into a file, read back with the outcome.
      const std::string log = t_.Path + "/tools.log";
      std::fflush(nullptr);
      int logFd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      int savedOut = ::dup(1), savedErr = ::dup(2);
      if (logFd >= 0) {
        ::dup2(logFd, 1);
        ::dup2(logFd, 2);
        ::close(logFd);
      }
      std::vector<std::string> args = jobs[k].args;
      if (!jobs[k].source.empty()) {
        t_.Write("work/P.PAS", jobs[k].source);
        args.push_back("P.PAS");
      }
      std::string out;
      int code;
      {
        Compiler c;
        c.Out.CaptureTo(&out);
        code = KvrMain(c, args, "Fuzz");
      }
      std::fflush(nullptr);
      ::dup2(savedOut, 1);
      ::dup2(savedErr, 2);
      ::close(savedOut);
      ::close(savedErr);
      out += kToolsMark + ReadText(log);
      char written = t_.Has("work/P.ASM") ? 1 : 0;
      char flags = static_cast<char>((t_.Has("work/P") ? 1 : 0) | (t_.Has("work/P.KVR") ? 2 : 0));
      if (!jobs[k].files.empty()) RestoreFiles();
      uint32_t len = static_cast<uint32_t>(out.size());
      std::string msg(reinterpret_cast<const char*>(&code), sizeof code);
      msg += written;
      msg += flags;
      msg.append(reinterpret_cast<const char*>(&len), sizeof len);
      msg += out;
      for (size_t at = 0; at < msg.size();) {
        ssize_t n = ::write(fd, msg.data() + at, msg.size() - at);
        if (n <= 0) ::_exit(3);
        at += static_cast<size_t>(n);
      }
    }
    ::_exit(0);
  }

  // Starts a child at job first; returns the job the next child starts with.
  size_t RunChild(const std::vector<Job>& jobs, size_t first, int budgetMs, std::vector<Outcome>& results) {
    int fds[2];
    if (::pipe(fds) != 0) return jobs.size();
    std::fflush(nullptr);
    pid_t pid = ::fork();
    if (pid < 0) return jobs.size();
    if (pid == 0) {
      ::close(fds[0]);
      ChildRuns(jobs, first, fds[1]);
    }
    ::close(fds[1]);
    constexpr size_t header = sizeof(int) + 2 + sizeof(uint32_t);
    std::string got;
    size_t k = first;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(budgetMs);
    bool hung = false;
    for (;;) {
      // Take every complete record.
      while (got.size() >= header) {
        uint32_t len;
        std::memcpy(&len, got.data() + sizeof(int) + 2, sizeof len);
        if (got.size() < header + len) break;
        Outcome& r = results[k++];
        r.kind = Outcome::Ended;
        std::memcpy(&r.code, got.data(), sizeof(int));
        r.written = got[sizeof(int)] != 0;
        r.linked = (got[sizeof(int) + 1] & 1) != 0;
        r.unit = (got[sizeof(int) + 1] & 2) != 0;
        r.out = got.substr(header, len);
        if (size_t at = r.out.find(kToolsMark); at != std::string::npos) {
          r.tools = r.out.substr(at + kToolsMark.size());
          r.out.resize(at);
        }
        got.erase(0, header + len);
        deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(budgetMs);
      }
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) {
        hung = true;
        break;
      }
      pollfd p{fds[0], POLLIN, 0};
      if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;  // the deadline is checked above
      char buf[8192];
      ssize_t n = ::read(fds[0], buf, sizeof buf);
      if (n <= 0) break;
      got.append(buf, static_cast<size_t>(n));
    }
    ::close(fds[0]);
    if (hung) ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (k >= jobs.size() && !hung) return k;
    // The job in progress hung or killed the child.
    Outcome& r = results[k];
    r.kind = hung ? Outcome::Hung : Outcome::Crashed;
    r.status = status;
    r.out = got.size() > header ? got.substr(header) : got;
    return k + 1;
  }

 public:

  const std::string& Original(const std::string& name) const {
    for (const auto& f : originals_)
      if (f.first == name) return f.second;
    static const std::string none;
    return none;
  }

 private:
  void RestoreFiles() {
    for (const auto& [name, text] : originals_) t_.Write(name, text);
  }

  std::vector<std::pair<std::string, std::string>> originals_;
  WorkDir t_;
  std::vector<std::pair<std::string, std::string>> programs_;
  std::string savedKvr_;
  bool systemReady_ = false;
  std::string systemOutput_;
};

// Empty when the outcome is acceptable, otherwise what went wrong.
// allowRuntime: a documented run-time error (a file that cannot be read, ...)
// is an acceptable end too, as it is for damaged installation files.
// quiet: exit code 0 needs no output (a command line that shows the usage
// text or compiles the system unit only).
std::string Judge(const Outcome& r, bool allowRuntime = false, bool quiet = false) {
  switch (r.kind) {
    case Outcome::Hung:
      return "hang (time budget exceeded)";
    case Outcome::Crashed:
      if (WIFSIGNALED(r.status)) return "crash: signal " + std::to_string(WTERMSIG(r.status));
      return "crash or sanitizer report: child exit status " + std::to_string(WEXITSTATUS(r.status));
    case Outcome::Ended:
      break;
  }
  if (r.code == 75) {
    if (r.out.find("Error: ") == std::string::npos) return "exit code 75 without an error message";
    return {};
  }
  if (r.code == ExitFatal) {
    if (r.out.find("\xFE Error: ") == std::string::npos) return "exit code 1 without a fatal message";
    return {};
  }
  if (r.code == 0) {
    if (r.out.find("\xFE Error: ") != std::string::npos) return "a fatal message with exit code 0";
    if (!quiet && !r.written) return "exit code 0 without output";
    return {};
  }
  if (r.code == 255 && allowRuntime) {
    size_t at = r.out.find("Runtime error: #");
    int code = at == std::string::npos ? -1 : std::atoi(r.out.c_str() + at + 16);
    if (code != 216 && !RuntimeErrorText(code).empty()) return {};
  }
  return "exit code " + std::to_string(r.code);
}

std::string Tail(const std::string& s, size_t n = 600) { return s.size() > n ? s.substr(s.size() - n) : s; }

// The last line of the output, for the verbose listing of the outcomes.
std::string LastLine(const std::string& s) {
  size_t end = s.find_last_not_of("\r\n");
  if (end == std::string::npos) return {};
  size_t start = s.find_last_of("\r\n", end);
  return s.substr(start == std::string::npos ? 0 : start + 1, end + 1 - (start == std::string::npos ? 0 : start + 1));
}

struct Rng {
  uint64_t s;
  explicit Rng(uint64_t seed) : s(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {
    for (int i = 0; i < 4; ++i) Next();
  }
  uint32_t Next() {
    s ^= s << 13;
    s ^= s >> 7;
    s ^= s << 17;
    return static_cast<uint32_t>(s >> 11);
  }
  size_t Below(size_t n) { return n ? Next() % n : 0; }
};

const char* kWords[] = {
    "begin", "end", "if", "then", "else", "while", "do", "for", "to", "downto", "repeat", "until",
    "case", "of", "with", "goto", "label", "var", "const", "type", "procedure", "function", "object",
    "record", "array", "set", "file", "string", "inherited", "virtual", "constructor", "destructor",
    "asm", "nil", "not", "and", "or", "xor", "shl", "shr", "div", "mod", "in", "unit", "interface",
    "implementation", "uses", "program", "absolute", "external", "register", "forward", "assembler",
    "inline", "packed", "private", "public", "exit", "break", "continue", "new", "dispose", "writeln",
    "write", "readln", "integer", "real", "char", "boolean", "byte", "pointer", "text", "self", "result",
    "i", "x", "p", "s", "sizeof", "ord", "chr", "succ", "pred", "inc", "dec", "high", "low", "length",
    "0", "1", "-1", "255", "65536", "2147483647", "4294967296", "1.5", "1e308", "1e-400", "$FF",
    "'a'", "''", "'abc'", "#13", "#0", "^A", "{$O-}", "{$R+}", "{$I-}", "{$DEFINE X}", "{$IFDEF X}",
    "{$ELSE}", "{$ENDIF}", "{ comment", "(*", "*)", "//", "@@l:", "eax", "mov", "[", "]", "(", ")",
    ":=", ";", ":", ",", ".", "..", "^", "@", "+", "-", "*", "/", "=", "<>", "<", ">", "<=", ">=",
};

enum TokKind { Space, Word, Other };
struct Tok {
  std::string text;
  TokKind kind;
};

// A rough Pascal token split: words and numbers, strings, comments, the rest
// character by character; whitespace is kept so that joining gives the text.
std::vector<Tok> SplitTokens(const std::string& s) {
  std::vector<Tok> out;
  size_t i = 0;
  while (i < s.size()) {
    size_t j = i + 1;
    unsigned char ch = static_cast<unsigned char>(s[i]);
    TokKind kind = Other;
    if (std::isspace(ch)) {
      while (j < s.size() && std::isspace(static_cast<unsigned char>(s[j]))) ++j;
      kind = Space;
    } else if (std::isalnum(ch) || ch == '_' || ch == '$') {
      while (j < s.size() && (std::isalnum(static_cast<unsigned char>(s[j])) || s[j] == '_' || s[j] == '.')) {
        if (s[j] == '.' && (j + 1 >= s.size() || !std::isdigit(static_cast<unsigned char>(s[j + 1])))) break;
        ++j;
      }
      kind = Word;
    } else if (ch == '\'') {
      while (j < s.size() && s[j] != '\'' && s[j] != '\n') ++j;
      if (j < s.size() && s[j] == '\'') ++j;
      kind = Word;
    } else if (ch == '{') {
      while (j < s.size() && s[j] != '}') ++j;
      if (j < s.size()) ++j;
      kind = Word;
    } else if ((ch == ':' || ch == '<' || ch == '>') && j < s.size() && (s[j] == '=' || s[j] == '>')) {
      ++j;
    } else if (ch == '.' && j < s.size() && s[j] == '.') {
      ++j;
    }
    out.push_back({s.substr(i, j - i), kind});
    i = j;
  }
  return out;
}

std::string JoinTokens(const std::vector<Tok>& toks) {
  std::string s;
  for (const Tok& t : toks) s += t.text;
  return s;
}

std::vector<std::string> SplitLines(const std::string& s) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < s.size()) {
    size_t end = s.find('\n', at);
    if (end == std::string::npos) end = s.size() - 1;
    lines.push_back(s.substr(at, end + 1 - at));
    at = end + 1;
  }
  return lines;
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l;
  return s;
}

// Indices of the non-space tokens.
std::vector<size_t> Solid(const std::vector<Tok>& toks) {
  std::vector<size_t> idx;
  for (size_t i = 0; i < toks.size(); ++i)
    if (toks[i].kind != Space) idx.push_back(i);
  return idx;
}

// donor: another program, for lines spliced in from elsewhere.
std::string MutateOnce(Rng& rng, const std::string& text, const std::string& donor) {
  if (text.empty()) return kWords[rng.Below(std::size(kWords))];
  switch (rng.Below(15)) {
    case 12: {  // lines of another program
      std::vector<std::string> lines = SplitLines(text), more = SplitLines(donor);
      if (more.empty()) return text;
      size_t from = rng.Below(more.size()), n = 1 + rng.Below(8);
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(rng.Below(lines.size() + 1)),
                   more.begin() + static_cast<std::ptrdiff_t>(from),
                   more.begin() + static_cast<std::ptrdiff_t>(std::min(more.size(), from + n)));
      return JoinLines(lines);
    }
    case 13:
    case 14: {  // one identifier for another of the program: type and scope errors
      std::vector<Tok> toks = SplitTokens(text);
      std::vector<size_t> idents;
      for (size_t i = 0; i < toks.size(); ++i)
        if (toks[i].kind == Word && (std::isalpha(static_cast<unsigned char>(toks[i].text[0])) || toks[i].text[0] == '_'))
          idents.push_back(i);
      if (idents.size() < 2) return text;
      toks[idents[rng.Below(idents.size())]].text = toks[idents[rng.Below(idents.size())]].text;
      return JoinTokens(toks);
    }
    case 0:
    case 1:
    case 2: {  // delete, duplicate or replace a token
      std::vector<Tok> toks = SplitTokens(text);
      std::vector<size_t> solid = Solid(toks);
      if (solid.empty()) return text;
      size_t i = solid[rng.Below(solid.size())];
      switch (rng.Below(3)) {
        case 0: toks[i].text.clear(); break;
        case 1: toks[i].text += " " + toks[i].text; break;
        default: toks[i].text = toks[solid[rng.Below(solid.size())]].text; break;
      }
      return JoinTokens(toks);
    }
    case 3: {  // swap two tokens, near or far
      std::vector<Tok> toks = SplitTokens(text);
      std::vector<size_t> solid = Solid(toks);
      if (solid.size() < 2) return text;
      size_t a = rng.Below(solid.size());
      size_t b = rng.Below(2) ? std::min(solid.size() - 1, a + 1) : rng.Below(solid.size());
      std::swap(toks[solid[a]].text, toks[solid[b]].text);
      return JoinTokens(toks);
    }
    case 4:
    case 5: {  // insert a keyword, an identifier, a literal or punctuation
      std::vector<Tok> toks = SplitTokens(text);
      size_t i = rng.Below(toks.size() + 1);
      Tok t{std::string(" ") + kWords[rng.Below(std::size(kWords))] + " ", Word};
      toks.insert(toks.begin() + static_cast<std::ptrdiff_t>(i), t);
      return JoinTokens(toks);
    }
    case 6:
    case 7: {  // delete, duplicate or swap lines
      std::vector<std::string> lines = SplitLines(text);
      if (lines.empty()) return text;
      size_t a = rng.Below(lines.size());
      size_t n = 1 + rng.Below(3);
      switch (rng.Below(3)) {
        case 0: lines.erase(lines.begin() + a, lines.begin() + std::min(lines.size(), a + n)); break;
        case 1: lines.insert(lines.begin() + a, lines[rng.Below(lines.size())]); break;
        default: std::swap(lines[a], lines[rng.Below(lines.size())]); break;
      }
      return JoinLines(lines);
    }
    case 8:  // truncate
      return text.substr(0, rng.Below(text.size()));
    case 9: {  // random bytes, printable or not
      std::string s = text;
      size_t n = 1 + rng.Below(4);
      for (size_t k = 0; k < n; ++k) {
        size_t at = rng.Below(s.size() + 1);
        char ch = static_cast<char>(rng.Below(2) ? rng.Below(256) : 32 + rng.Below(95));
        if (rng.Below(2) && at < s.size())
          s[at] = ch;
        else
          s.insert(s.begin() + static_cast<std::ptrdiff_t>(at), ch);
      }
      return s;
    }
    case 10: {  // delete a stretch of characters
      std::string s = text;
      s.erase(rng.Below(s.size()), 1 + rng.Below(40));
      return s;
    }
    default: {  // change a number
      std::vector<Tok> toks = SplitTokens(text);
      std::vector<size_t> nums;
      for (size_t i = 0; i < toks.size(); ++i)
        if (toks[i].kind == Word && std::isdigit(static_cast<unsigned char>(toks[i].text[0]))) nums.push_back(i);
      if (nums.empty()) return text;
      static const char* values[] = {"0", "1", "-1", "255", "256", "65535", "2147483647", "2147483648",
                                     "4294967295", "99999999999999999999", "0.0", "1e4000", "-2147483648"};
      toks[nums[rng.Below(nums.size())]].text = values[rng.Below(std::size(values))];
      return JoinTokens(toks);
    }
  }
}

std::string Mutate(Rng& rng, std::string text, const std::string& donor = "") {
  size_t edits = 1 + rng.Below(4);
  for (size_t e = 0; e < edits; ++e) text = MutateOnce(rng, text, donor);
  return text;
}

std::vector<std::string> PickOptions(Rng& rng) {
  static const char* levels[] = {"-O-", "-O1", "-Ox"};
  std::vector<std::string> args{levels[rng.Below(std::size(levels))]};
  if (rng.Below(8) == 0) args.push_back("-Dh");
  if (rng.Below(8) == 0) args.push_back("-Cr");
  if (rng.Below(8) == 0) args.push_back("-Dl");
  if (rng.Below(10) == 0) args.push_back("-OpPII");
  if (rng.Below(10) == 0) args.push_back("-Sc");
  return args;
}

std::string Joined(const std::vector<std::string>& args) {
  std::string s;
  for (const std::string& a : args) s += a + " ";
  return s;
}

std::string SaveFailure(uint64_t seed, uint64_t n, const std::string& src) {
  std::string dir = GetEnv("TMPDIR");
  if (dir.empty()) dir = "/tmp";
  std::string path = dir + "/kvr-fuzz-" + std::to_string(seed) + "-" + std::to_string(n) + ".pas";
  std::ofstream(path, std::ios::binary) << src;
  return path;
}

int Budget() { return static_cast<int>(EnvNumber("KVR_FUZZ_BUDGET_MS", 10000)); }

// The enabled programs, as they are, compile at every level.
TEST(CompilerFuzz, ProgramsCompileAtEveryLevel) {
  Sandbox box;
  ASSERT_TRUE(box.SystemReady()) << box.SystemOutput();
  const std::string enabled = "\n" + ReadText(fs::path(KVR_SOURCE_DIR) / "tests" / "programs" / "ENABLED");
  std::vector<Job> jobs;
  std::vector<std::string> names;
  for (const auto& [name, src] : box.Programs()) {
    if (enabled.find("\n" + name + "\n") == std::string::npos) continue;
    for (const char* level : {"-O-", "-O1", "-Ox"}) {
      jobs.push_back({{level}, src});
      names.push_back(name + " " + level);
    }
  }
  ASSERT_FALSE(jobs.empty());
  std::vector<Outcome> results = box.RunAll(jobs, Budget());
  for (size_t k = 0; k < jobs.size(); ++k) {
    const Outcome& r = results[k];
    EXPECT_TRUE(r.kind == Outcome::Ended && r.code == 0 && r.written)
        << names[k] << ": " << Judge(r) << "\n" << Tail(r.out);
  }
}

// Sources that once crashed, hung or faulted.
struct Regression {
  const char* name;
  const char* options;
  std::string source;
  std::vector<std::pair<std::string, std::string>> files = {};  // more sources in work/
  const char* message = "";  // expected in the output, when given
};

std::string Repeat(const std::string& s, int n) {
  std::string r;
  for (int i = 0; i < n; ++i) r += s;
  return r;
}

// "a0, a1, ..." with n names.
std::string Names(int n) {
  std::string r = "a0";
  for (int i = 1; i < n; ++i) r += ", a" + std::to_string(i);
  return r;
}

const Regression kRegressions[] = {
    // A uses clause naming the program itself, or a program that uses it.
    {"program uses its own file", "-O1", "program x;\nuses p;\nbegin end.\n", {}, "Circular unit reference (P)"},
    {"two programs use each other's files", "-O1", "program x;\nuses a;\nbegin end.\n",
     {{"work/A.PAS", "program y;\nuses p;\nbegin end.\n"}}, "A.PAS holds a program, not unit A"},
    // Long operator and qualifier chains make trees as deep as they are long.
    {"long sum", "-Ox", "var i: integer;\nbegin i := 1" + Repeat(" + i", 100000) + " end.\n", {}, "Expression too complex"},
    {"long product", "-O-", "var i: integer;\nbegin i := 1" + Repeat(" * i", 100000) + " end.\n", {},
     "Expression too complex"},
    {"long concatenation", "-O1", "var s: string;\nbegin s := s" + Repeat(" + 'ab'", 30000) + " end.\n", {},
     "Expression too complex"},
    // The longest chain allowed, in parentheses, in the sanitizer build too.
    {"chain at the limit", "-Ox",
     "var i: integer;\nbegin i := " + Repeat("(i + ", 190) + "i" + Repeat(" + i", 1990) + Repeat(")", 190) + " end.\n"},
    {"sum over the limit", "-Ox", "var i: integer;\nbegin i := i" + Repeat(" + i", 2999) + " end.\n", {},
     "Expression too complex"},
    // Expressions of the inline assembler nest as deep as Pascal ones.
    {"asm parentheses", "-O1", "begin asm\n  mov eax, " + Repeat("(", 100000) + "1" + Repeat(")", 100000) + "\nend end.\n",
     {}, "Nesting too deep"},
    {"asm sum", "-O1", "begin asm\n  mov eax, 1" + Repeat(" + 1", 100000) + "\nend end.\n", {}, "Nesting too deep"},
    {"asm address sum", "-Ox", "begin asm\n  mov eax, [ebx" + Repeat(" + 1", 100000) + "]\nend end.\n", {},
     "Nesting too deep"},
    {"asm signs", "-O1", "begin asm\n  mov eax, " + Repeat("not ", 100000) + "1\nend end.\n", {}, "Nesting too deep"},
    // The arguments of a call are passed one after another.
    {"very many arguments", "-Ox",
     "procedure p(" + Names(30001) + ": integer); begin end;\nbegin p(1" + Repeat(", 1", 30000) + ") end.\n"},
    {"long dereference chain", "-O1", "var p: pointer;\nbegin p" + Repeat("^", 100000) + " := 1 end.\n", {},
     "Nesting too deep"},
    {"empty source", "-O1", " "},
    // Constant indexes whose displacement wraps around at 32 bits.
    {"constant index far beyond an open array", "-Ox",
     "var i: integer;\nprocedure s(var v: array of integer); begin i := v[2147483647]; v[-2147483647] := i end;\n"
     "begin end.\n"},
    {"array whose low bound is near the end of the integers", "-O-",
     "var a: array[-2147483647..-2147483640] of integer; p: ^integer;\n"
     "begin a[-2147483640] := 1; p := @a[-2147483647]; p^ := a[-2147483644] end.\n"},
    // The items of a case statement are generated one after another.
    {"case with 100000 labels", "-O-", [] {
       std::string s = "var i, n: integer;\nbegin\n  case i of\n";
       for (int k = 0; k < 100000; ++k) s += "    " + std::to_string(k) + ": n := " + std::to_string(k % 10) + ";\n";
       return s + "  end\nend.\n";
     }()},
    // The size of a variable just below 2 GB, rounded up to the alignment.
    {"huge global variable", "-O1", "var a: array[1..2147483647] of Boolean;\nbegin end.\n"},
    {"huge local variable", "-Ox",
     "procedure p; var a: array[1..2147483647] of Boolean; begin a[1] := True end;\nbegin p end.\n"},
};

TEST(CompilerFuzz, Regressions) {
  Sandbox box;
  ASSERT_TRUE(box.SystemReady()) << box.SystemOutput();
  std::vector<Job> jobs;
  for (const Regression& g : kRegressions) jobs.push_back({{g.options}, g.source, g.files});
  // The largest of them (100,000 case labels) take seconds in the sanitizer
  // build, more on a busy machine: a hang is told apart with a longer budget.
  std::vector<Outcome> results = box.RunAll(jobs, 3 * Budget());
  for (size_t k = 0; k < jobs.size(); ++k) {
    const Regression& g = kRegressions[k];
    EXPECT_EQ(Judge(results[k]), "") << g.name << ":\n" << g.source.substr(0, 300) << "\n" << Tail(results[k].out);
    EXPECT_NE(results[k].out.find(g.message), std::string::npos) << g.name << ": " << Tail(results[k].out);
  }
}

TEST(CompilerFuzz, MutatedProgramsEndInAMessage) {
  Sandbox box;
  ASSERT_TRUE(box.SystemReady()) << box.SystemOutput();
  const auto& programs = box.Programs();
  ASSERT_FALSE(programs.empty());
  const uint64_t seed = EnvNumber("KVR_FUZZ_SEED", 1);
  const uint64_t cases = EnvNumber("KVR_FUZZ_CASES", 2000);
  const char* only = std::getenv("KVR_FUZZ_ONLY");
  const bool verbose = std::getenv("KVR_FUZZ_VERBOSE") != nullptr;
  int failures = 0;
  constexpr uint64_t kBatch = 500;
  for (uint64_t start = 0; start < cases && failures < 10; start += kBatch) {
    std::vector<Job> jobs;
    std::vector<uint64_t> numbers;
    std::vector<std::string> from;
    for (uint64_t n = start; n < std::min(cases, start + kBatch); ++n) {
      if (only && *only && n != std::strtoull(only, nullptr, 0)) continue;
      Rng rng(seed * 1000003 + n);
      const auto& [name, original] = programs[rng.Below(programs.size())];
      std::string src = Mutate(rng, original, programs[rng.Below(programs.size())].second);
      if (src.empty()) src = " ";
      jobs.push_back({PickOptions(rng), src});
      numbers.push_back(n);
      from.push_back(name);
    }
    std::vector<Outcome> results = box.RunAll(jobs, Budget());
    for (size_t k = 0; k < jobs.size(); ++k) {
      const Outcome& r = results[k];
      std::string fault = Judge(r);
      const uint64_t n = numbers[k];
      if (verbose)
        std::fprintf(stderr, "case %llu %s: %s\n", static_cast<unsigned long long>(n), from[k].c_str(),
                     fault.empty() ? LastLine(r.out).c_str() : fault.c_str());
      if (fault.empty()) continue;
      ADD_FAILURE() << "case " << n << " (KVR_FUZZ_SEED=" << seed << " KVR_FUZZ_ONLY=" << n << "), from "
                    << from[k] << ".pas, options " << Joined(jobs[k].args) << ": " << fault
                    << "\nsource: " << SaveFailure(seed, n, jobs[k].source) << "\n" << Tail(r.out);
      if (++failures >= 10) break;
    }
  }
}

// Whether the program P was compiled: its "100%" line.
bool CompiledProgram(const Outcome& r) {
  for (size_t at = r.out.find("P.PAS  100%"); at != std::string::npos; at = r.out.find("P.PAS  100%", at + 1))
    if (at == 0 || !std::isalnum(static_cast<unsigned char>(r.out[at - 1]))) return true;
  return false;
}

// Mutated programs built with -Bx: what the compiler accepts, the assembler
// and the linker accept too. Cases the compiler refuses end in a message, as
// above; the programs are not run.
TEST(CompilerFuzz, MutatedProgramsAssembleAndLink) {
  Sandbox box(true);
  ASSERT_TRUE(box.SystemReady()) << box.SystemOutput();
  const auto& programs = box.Programs();
  const uint64_t seed = EnvNumber("KVR_FUZZ_SEED", 1);
  const uint64_t cases = EnvNumber("KVR_FUZZ_BX_CASES", 3000);
  const char* only = std::getenv("KVR_FUZZ_ONLY");
  const bool verbose = std::getenv("KVR_FUZZ_VERBOSE") != nullptr;
  // The check sees a rejection: an external routine that no module defines
  // compiles and assembles, and the linker refuses it.
  {
    Outcome r = box.Run({{"-Bx"}, "procedure Missing; external 'missing_routine';\nbegin Missing end.\n"}, Budget());
    EXPECT_TRUE(CompiledProgram(r) && !r.linked && r.tools.find("missing_routine") != std::string::npos)
        << r.out << r.tools;
    r = box.Run({{"-Bx"}, "begin writeln('linked') end.\n"}, Budget());
    EXPECT_TRUE(CompiledProgram(r) && r.linked) << r.out << r.tools;
  }
  uint64_t ran = 0, compiled = 0, linked = 0, rejected = 0, other = 0;
  constexpr uint64_t kBatch = 250;
  for (uint64_t start = 0; start < cases; start += kBatch) {
    std::vector<Job> jobs;
    std::vector<uint64_t> numbers;
    std::vector<std::string> from;
    for (uint64_t n = start; n < std::min(cases, start + kBatch); ++n) {
      if (only && *only && n != std::strtoull(only, nullptr, 0)) continue;
      Rng rng(seed * 5000011 + n);
      const auto& [name, original] = programs[rng.Below(programs.size())];
      std::string src = Mutate(rng, original, programs[rng.Below(programs.size())].second);
      if (src.empty()) src = " ";
      std::vector<std::string> args = PickOptions(rng);
      args.insert(args.begin(), "-Bx");
      jobs.push_back({args, src});
      numbers.push_back(n);
      from.push_back(name);
    }
    std::vector<Outcome> results = box.RunAll(jobs, Budget());
    for (size_t k = 0; k < jobs.size(); ++k) {
      const Outcome& r = results[k];
      ++ran;
      std::string fault = Judge(r, false, true);
      const bool program = r.kind == Outcome::Ended && CompiledProgram(r) && !r.unit;
      compiled += program;
      linked += program && r.linked;
      if (fault.empty() && program && !r.linked) fault = "the assembler or the linker rejected the output";
      if (fault.empty()) continue;
      const bool rejection = program && !r.linked;
      rejection ? ++rejected : ++other;
      const uint64_t n = numbers[k];
      if (verbose) std::fprintf(stderr, "case %llu %s: %s\n", static_cast<unsigned long long>(n), from[k].c_str(), fault.c_str());
      if (rejected + other <= 10)
        ADD_FAILURE() << "case " << n << " (KVR_FUZZ_SEED=" << seed << " KVR_FUZZ_ONLY=" << n << "), from "
                      << from[k] << ".pas, options " << Joined(jobs[k].args) << ": " << fault
                      << "\nsource: " << SaveFailure(seed, n, jobs[k].source) << "\n" << Tail(r.out)
                      << "\ntools:\n" << Tail(r.tools, 1500);
    }
  }
  std::printf("-Bx fuzz: %llu cases, %llu programs compiled, %llu linked, %llu rejected by the assembler or "
              "linker, %llu other failures\n",
              static_cast<unsigned long long>(ran), static_cast<unsigned long long>(compiled),
              static_cast<unsigned long long>(linked), static_cast<unsigned long long>(rejected),
              static_cast<unsigned long long>(other));
  EXPECT_EQ(rejected + other, 0u);
}

// Damage to binary files: bytes flipped, fields set to extreme values,
// stretches cut out or repeated, the end cut off.
std::string MutateBytes(Rng& rng, std::string data) {
  size_t edits = 1 + rng.Below(4);
  for (size_t e = 0; e < edits; ++e) {
    if (data.empty()) {
      data.push_back(static_cast<char>(rng.Below(256)));
      continue;
    }
    size_t at = rng.Below(data.size());
    switch (rng.Below(6)) {
      case 0: data[at] = static_cast<char>(data[at] ^ (1 << rng.Below(8))); break;
      case 1: data[at] = static_cast<char>(rng.Below(256)); break;
      case 2: {  // a little-endian field of 2 or 4 bytes
        static const uint32_t values[] = {0, 1, 0x7F, 0xFF, 0x7FFF, 0xFFFF, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF};
        uint32_t v = values[rng.Below(std::size(values))];
        size_t width = rng.Below(2) ? 2 : 4;
        for (size_t b = 0; b < width && at + b < data.size(); ++b) data[at + b] = static_cast<char>(v >> (8 * b));
        break;
      }
      case 3: data.erase(at, 1 + rng.Below(16)); break;
      case 4: data.insert(at, data.substr(rng.Below(data.size()), 1 + rng.Below(16))); break;
      default: data.resize(at); break;
    }
  }
  return data;
}

const char* kIniWords[] = {"[TARGET X]", "[COMPILER]", "[TARGET FUZZ]", "TARGET = X", "TARGET = FUZZ",
                           "ASMDEF = NONE.DEF", "ASMDEF = ", "SYSTEMUNIT = ", "SYSTEMUNIT = NONE.PAS",
                           "COMMENT = '", "ASSEMBLER = '$NAME $LIST $NAME'", "=", "[", "]", ";", "'", "\r\n"};

std::string MutateIni(Rng& rng, std::string text) {
  if (rng.Below(3) == 0) {
    std::vector<std::string> lines = SplitLines(text);
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(rng.Below(lines.size() + 1)),
                 std::string(kIniWords[rng.Below(std::size(kIniWords))]) + "\r\n");
    text = JoinLines(lines);
  }
  return Mutate(rng, text);
}

// Command lines: the options with random, missing or extreme arguments.
std::vector<std::string> RandomOptions(Rng& rng) {
  static const char* opts[] = {"-A", "-A1", "-A2", "-A4", "-A8", "-AF", "-A3", "-As", "-Ap", "-B", "-Ba",
                               "-Cs", "-Cr", "-Cc-", "-Dl", "-Dh", "-Dd", "-I", "-M", "-M0", "-M2147483647",
                               "-M2147483648", "-M99999999999999", "-M-1", "-O", "-O-", "-O0", "-O1", "-O9",
                               "-Ox", "-OD", "-OP", "-Op", "-OpPent", "-OpPII", "-OpPro", "-OpX", "-Sc", "-Sz",
                               "-Sp", "-S", "-D", "-C", "-", "/", "/O1", "-Z", "--", "-?", "P.PAS", "NONE.PAS",
                               "P", "p.pas", "A\\B\\C.PAS", ""};
  std::vector<std::string> args;
  size_t n = rng.Below(5);
  for (size_t i = 0; i < n; ++i) {
    std::string a = opts[rng.Below(std::size(opts))];
    if (rng.Below(6) == 0) a += static_cast<char>(32 + rng.Below(95));
    args.push_back(a);
  }
  return args;
}

// Damaged installation files and command lines end in a message too.
TEST(CompilerFuzz, DamagedInstallationsAndOptionsEndInAMessage) {
  Sandbox box;
  ASSERT_TRUE(box.SystemReady()) << box.SystemOutput();
  const uint64_t seed = EnvNumber("KVR_FUZZ_SEED", 1);
  const uint64_t cases = EnvNumber("KVR_FUZZ_CASES", 2000) / 4;
  std::string hello;
  for (const auto& [name, src] : box.Programs())
    if (name == "hello") hello = src;
  ASSERT_FALSE(hello.empty());
  std::vector<Job> jobs;
  for (uint64_t n = 0; n < cases; ++n) {
    Rng rng(seed * 7000003 + n);
    switch (rng.Below(4)) {
      case 0:
        jobs.push_back({{"-O1"}, hello, {{"inst/SYSTEM.KVR", MutateBytes(rng, box.Original("inst/SYSTEM.KVR"))}}});
        break;
      case 1:
        jobs.push_back({{"-Ox"}, hello, {{"inst/fuzz.def", MutateBytes(rng, box.Original("inst/fuzz.def"))}}});
        break;
      case 2:
        jobs.push_back({{"-O-"}, hello, {{"inst/KVR.INI", MutateIni(rng, box.Original("inst/KVR.INI"))}}});
        break;
      default:
        // SYSTEM.KVR is restored after the job, as -Cs compiles it again.
        jobs.push_back(
            {RandomOptions(rng), rng.Below(2) ? hello : "", {{"inst/SYSTEM.KVR", box.Original("inst/SYSTEM.KVR")}}});
        break;
    }
  }
  std::vector<Outcome> results = box.RunAll(jobs, Budget());
  int failures = 0;
  const bool verbose = std::getenv("KVR_FUZZ_VERBOSE") != nullptr;
  for (size_t k = 0; k < jobs.size() && failures < 10; ++k) {
    if (verbose) std::fprintf(stderr, "case %zu: %d %s\n", k, results[k].code, LastLine(results[k].out).c_str());
    const bool options = jobs[k].files[0].second == box.Original("inst/SYSTEM.KVR");
    std::string fault = Judge(results[k], true, options);
    if (fault.empty()) continue;
    ++failures;
    std::string what = "options " + Joined(jobs[k].args) + (options ? "" : ", damaged " + jobs[k].files[0].first);
    std::string saved = options ? "" : SaveFailure(seed, k, jobs[k].files[0].second);
    ADD_FAILURE() << "case " << k << " (KVR_FUZZ_SEED=" << seed << "), " << what << ": " << fault
                  << (saved.empty() ? "" : "\nfile: " + saved) << "\n" << Tail(results[k].out);
  }
}

}  // namespace
