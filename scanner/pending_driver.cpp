// Stand-ins for the driver's host layer, used until driver/host.h is there:
// DOS-style names ("\" or "/", any case) resolved on the host file system.
#if !__has_include("driver/host.h")
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace fs = std::filesystem;

namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
    if (x != y) return false;
  }
  return true;
}

}  // namespace

std::string HostPath(std::string_view name) {
  std::string path(name);
  for (char& ch : path)
    if (ch == '\\') ch = '/';
  std::error_code ec;
  if (fs::exists(path, ec)) return path;
  // Resolve each component without regard to case.
  fs::path result = path.size() && path[0] == '/' ? fs::path("/") : fs::path(".");
  for (const fs::path& part : fs::path(path).relative_path()) {
    fs::path exact = result / part;
    if (fs::exists(exact, ec)) {
      result = exact;
      continue;
    }
    bool found = false;
    for (fs::directory_iterator it(result, ec), end; !ec && it != end; it.increment(ec)) {
      if (SameIgnoringCase(it->path().filename().string(), part.string())) {
        result = it->path();
        found = true;
        break;
      }
    }
    if (!found) return path;
  }
  return result.string();
}

bool FileExists(std::string_view name) {
  std::error_code ec;
  return fs::is_regular_file(HostPath(name), ec);
}
#endif
