// Temporary stand-ins until the code generator exports these; weak, so the
// real definitions take their place as soon as they are linked in.
#include "common/diag.h"
#include "inlineasm/links.h"

__attribute__((weak)) void GenerateNode(Compiler& c, TreeNode*&) {
  Fatal(c, "Code generator not available");
}

__attribute__((weak)) void ResetRegisters(Compiler&) {}
