// tabgen <name>: NAME.src -> NAME.def (692-byte assembler definition).
#include <string>
#include <vector>

#include "common/console.h"
#include "tools/lib/tabgen.h"

int main(int argc, char** argv) {
  Console out;
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  try {
    return TabgenMain(out, args);
  } catch (...) {
    return 255;
  }
}
