// Temporary stand-in until the tree optimizer lands; weak, so the real
// definition takes its place as soon as it is linked in. Leaves the tree as
// it is.
#include "inlineasm/links.h"

__attribute__((weak)) void OptimizeTree(Compiler&, TreeNode*&) {}
