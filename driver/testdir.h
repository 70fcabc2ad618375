// Test helper: a fresh temporary directory, removed again at the end of the
// test; Enter() makes it the current directory until then.
#pragma once
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

// Makes a new directory below parent named NAME.PID.NUMBER and returns its
// path ("" when none can be made). NAME is given in upper case: the compiler
// forms file names in upper case, and a component that exists as the compiler
// spells it is found without reading the directory it is in (a crowded /tmp
// would be read for every file a test opens).
inline std::string MakeTestDirectory(const std::string& parent, const std::string& name) {
  static unsigned counter = 0;
  for (int tries = 0; tries < 1000; ++tries) {
    std::string path = parent + "/" + name + "." + std::to_string(::getpid()) + "." + std::to_string(++counter);
    if (::mkdir(path.c_str(), 0700) == 0) return path;
    if (errno != EEXIST) break;
  }
  return {};
}

struct TestDir {
  std::string Path;
  std::string SavedCwd;

  TestDir() {
    Path = MakeTestDirectory("/tmp", "KVRTEST");
    if (Path.empty()) Path = "/tmp";
  }
  ~TestDir() {
    if (!SavedCwd.empty()) (void)!::chdir(SavedCwd.c_str());
    std::error_code ec;
    if (Path != "/tmp") std::filesystem::remove_all(Path, ec);
  }
  TestDir(const TestDir&) = delete;
  TestDir& operator=(const TestDir&) = delete;

  // Writes a file below the directory (relative name with "/"), making folders.
  void Write(const std::string& rel, const std::string& text) const {
    std::filesystem::path p = std::filesystem::path(Path) / rel;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
  }
  std::string Read(const std::string& rel) const {
    std::ifstream in(std::filesystem::path(Path) / rel, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  bool Has(const std::string& rel) const { return std::filesystem::exists(std::filesystem::path(Path) / rel); }
  void Enter() {
    if (SavedCwd.empty()) SavedCwd = std::filesystem::current_path().string();
    (void)!::chdir(Path.c_str());
  }
  std::string Leaf() const { return std::filesystem::path(Path).filename().string(); }
};
