// kvr: the compiler's command-line program.
#include <memory>
#include <string>
#include <vector>

#include "date.h"  // KVR_BUILD_DATE, from date.inc
#include "context/compiler.h"
#include "driver/driver.h"

int main(int argc, char** argv) {
  auto c = std::make_unique<Compiler>();
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  return KvrMain(*c, args, KVR_BUILD_DATE);
}
