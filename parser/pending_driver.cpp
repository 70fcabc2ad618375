// Stand-in for the driver's uses clause.
#include "common/diag.h"
#include "parser/pending.h"

void ParseUsesClause(Compiler& c) { Fatal(c, "Units are not available"); }
