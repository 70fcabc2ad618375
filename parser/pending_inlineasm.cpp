// Stand-in for the inline assembler: skips the block's tokens up to its END.
#include "parser/pending.h"
#include "scanner/scanner.h"

void AssembleBlock(Compiler& c) {
  while (c.Scanner.CurrentToken != TokEnd && c.Scanner.CurrentToken != TokEndOfInput) NextToken(c);
}
