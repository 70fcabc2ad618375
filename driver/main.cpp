// kvr: the compiler's command-line program.
#include "driver/compiler.h"

int main() { return 0; }
