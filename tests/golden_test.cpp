// Golden tests of the generated assembler text: every NAME.pas in tests/golden
// (except system.pas, the tests' own system unit) is compiled by a whole run
// of the compiler in a temporary directory, and the NAME.ASM and NAME.ASI it
// writes must equal tests/golden/NAME.ASM and NAME.ASI byte for byte.
//
// - The first line of NAME.pas is "{ kvr OPTIONS }": the command-line options
//   of the run (for example "{ kvr -O- -Dl }"; "{ kvr }" for the defaults).
// - Units that NAME.pas uses sit in the folder tests/golden/NAME/ (U.pas); they
//   are compiled in the same run, and their output is compared with
//   tests/golden/NAME/U.ASM and U.ASI.
// - The system unit is tests/golden/system.pas, compiled once per test with
//   -Cs and then loaded from its unit file, so label numbers start at 1.
// - KVR_UPDATE_GOLDEN=1 rewrites the expected files from the current output
//   instead of comparing (read the diff before committing it).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "context/compiler.h"
#include "driver/driver.h"
#include "driver/testdir.h"
#include "host/host.h"

namespace {

namespace fs = std::filesystem;

const fs::path& GoldenDir() {
  static const fs::path dir = fs::path(KVR_SOURCE_DIR) / "tests" / "golden";
  return dir;
}

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool Updating() {
  const std::string v = GetEnv("KVR_UPDATE_GOLDEN");
  return !v.empty() && v != "0";
}

// The cases: base names of the .pas files of the golden folder, sorted.
std::vector<std::string> Cases() {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& f : fs::directory_iterator(GoldenDir(), ec)) {
    if (!f.is_regular_file() || f.path().extension() != ".pas") continue;
    std::string name = f.path().stem().string();
    if (name != "system") names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The options of the first line, "{ kvr OPTIONS }"; false when it is missing.
bool ReadOptions(const std::string& source, std::vector<std::string>& options) {
  std::string first = source.substr(0, source.find('\n'));
  if (!first.empty() && first.back() == '\r') first.pop_back();
  if (first.rfind("{ kvr", 0) != 0 || first.back() != '}') return false;
  std::istringstream words(first.substr(5, first.size() - 6));
  for (std::string w; words >> w;) options.push_back(w);
  return true;
}

// The file of dir whose name equals name without regard to case ("" if none).
fs::path FindNoCase(const fs::path& dir, const std::string& name) {
  std::error_code ec;
  for (const auto& f : fs::directory_iterator(dir, ec))
    if (UpperCaseName(f.path().filename().string()) == UpperCaseName(name)) return f.path();
  return {};
}

// The console output without the progress display (its lines end in a bare
// carriage return and are overwritten by the next one).
std::string WithoutProgress(const std::string& out) {
  std::string result;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    size_t cr = line.find_last_of('\r');
    result += (cr == std::string::npos ? line : line.substr(cr + 1)) + "\n";
  }
  return result;
}

// Where two texts first differ, by line (1-based), with both lines shown.
std::string FirstDifference(const std::string& expected, const std::string& actual) {
  std::istringstream e(expected), a(actual);
  std::string le, la;
  for (int line = 1;; ++line) {
    bool he = static_cast<bool>(std::getline(e, le)), ha = static_cast<bool>(std::getline(a, la));
    if (!he && !ha) return "the texts differ only in their last line end";
    if (!he || !ha || le != la) {
      auto show = [](bool has, std::string s) {
        if (!has) return std::string("(end of text)");
        if (!s.empty() && s.back() == '\r') s.pop_back();
        return "\"" + s + "\"";
      };
      return "first difference in line " + std::to_string(line) + ":\n  expected " + show(he, le) +
             "\n  actual   " + show(ha, la);
    }
  }
}

int RunKvr(const std::vector<std::string>& args, std::string& out) {
  Compiler c;
  out.clear();
  c.Out.CaptureTo(&out);
  return KvrMain(c, args, "Golden");
}

// A compiler installation of its own (KVR.INI, the NASM definition of the
// build, the golden system unit compiled to its unit file) and a work folder.
class Installation {
 public:
  TestDir Dir;
  fs::path Inst = fs::path(Dir.Path) / "inst";
  fs::path Work = fs::path(Dir.Path) / "work";

  Installation() : saved_(GetEnv("KVR")), hadKvr_(std::getenv("KVR") != nullptr) {}
  ~Installation() {
    if (hadKvr_)
      setenv("KVR", saved_.c_str(), 1);
    else
      unsetenv("KVR");
  }

  // Empty on success, otherwise what went wrong.
  std::string Prepare() {
    std::error_code ec;
    fs::create_directories(Inst / "targets", ec);
    fs::create_directories(Work, ec);
    const fs::path def = fs::path(KVR_BINARY_DIR) / "targets" / "nasm.def";
    fs::copy_file(def, Inst / "targets" / "nasm.def", ec);
    if (ec) return "cannot copy " + def.string() + " (is the build complete?)";
    fs::copy_file(GoldenDir() / "system.pas", Inst / "SYSTEM.PAS", ec);
    if (ec) return "cannot copy tests/golden/system.pas";
    Dir.Write("inst/KVR.INI",
              "[TARGET GOLDEN]\r\nCOMMENT = 'NASM for the golden tests'\r\nSYSTEMUNIT = SYSTEM.PAS\r\n"
              "ASMDEF = TARGETS\\NASM.DEF\r\n\r\n[COMPILER]\r\nTARGET = GOLDEN\r\n");
    // Older than the unit file made next, so that every run loads it.
    fs::last_write_time(Inst / "SYSTEM.PAS", fs::file_time_type::clock::now() - std::chrono::hours(1), ec);
    setenv("KVR", Inst.c_str(), 1);
    Dir.Enter();
    if (::chdir(Work.c_str()) != 0) return "cannot enter " + Work.string();
    std::string out;
    if (RunKvr({"-Cs"}, out) != 0 || !fs::exists(Inst / "SYSTEM.KVR"))
      return "the system unit does not compile:\n" + WithoutProgress(out);
    return "";
  }

 private:
  std::string saved_;
  bool hadKvr_;
};

// Compares (or, when updating, writes) one expected file.
void Check(const fs::path& golden, const fs::path& produced) {
  SCOPED_TRACE(golden.string());
  ASSERT_FALSE(produced.empty()) << "the compiler wrote no " << golden.filename();
  const std::string actual = ReadAll(produced);
  if (Updating()) {
    if (!fs::exists(golden) || ReadAll(golden) != actual) {
      std::ofstream(golden, std::ios::binary) << actual;
      std::printf("rewritten: %s\n", golden.string().c_str());
    }
    return;
  }
  ASSERT_TRUE(fs::exists(golden)) << "missing; run the test with KVR_UPDATE_GOLDEN=1 to write it";
  const std::string expected = ReadAll(golden);
  EXPECT_TRUE(expected == actual) << FirstDifference(expected, actual)
                                  << "\n(KVR_UPDATE_GOLDEN=1 rewrites the expected files)";
}

class GoldenTest : public ::testing::TestWithParam<std::string> {};

TEST_P(GoldenTest, OutputMatches) {
  const std::string name = GetParam();
  const fs::path source = GoldenDir() / (name + ".pas");
  std::vector<std::string> args;
  ASSERT_TRUE(ReadOptions(ReadAll(source), args)) << source << ": the first line must be \"{ kvr OPTIONS }\"";

  Installation inst;
  const std::string problem = inst.Prepare();
  ASSERT_EQ(problem, "");

  std::error_code ec;
  fs::copy_file(source, inst.Work / (name + ".pas"), ec);
  ASSERT_FALSE(ec) << source;
  std::vector<std::string> units;
  const fs::path unitDir = GoldenDir() / name;
  if (fs::is_directory(unitDir)) {
    for (const auto& f : fs::directory_iterator(unitDir)) {
      if (f.path().extension() != ".pas") continue;
      units.push_back(f.path().stem().string());
      fs::copy_file(f.path(), inst.Work / f.path().filename(), ec);
      ASSERT_FALSE(ec) << f.path();
    }
  }

  args.push_back(name);
  std::string out;
  ASSERT_EQ(RunKvr(args, out), 0) << WithoutProgress(out);

  for (const char* ext : {".ASM", ".ASI"}) {
    Check(GoldenDir() / (name + ext), FindNoCase(inst.Work, name + ext));
    for (const std::string& u : units) Check(unitDir / (u + ext), FindNoCase(inst.Work, u + ext));
  }
}

INSTANTIATE_TEST_SUITE_P(Golden, GoldenTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string id = info.param;
                           for (char& ch : id)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return id;
                         });

}  // namespace
