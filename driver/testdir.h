// Test helper: a fresh temporary directory, removed again at the end of the
// test; Enter() makes it the current directory until then.
#pragma once
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

struct TestDir {
  std::string Path;
  std::string SavedCwd;

  TestDir() {
    char tmpl[] = "/tmp/kvrtestXXXXXX";
    const char* made = ::mkdtemp(tmpl);
    Path = made ? made : "/tmp";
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
