// Stand-ins for host-layer operations that driver/host.h does not offer yet.
#include <cstdio>
#include <string>
#include <string_view>

#include "driver/host.h"

bool RenameFile(std::string_view from, std::string_view to) {
  return std::rename(HostPath(from).c_str(), HostPath(to).c_str()) == 0;
}

bool DeleteFile(std::string_view name) { return std::remove(HostPath(name).c_str()) == 0; }
