// The assembler definition of the selected target.
#pragma once
#include <string>

struct Compiler;

// Searches the AsmDef file of the selected target in the current directory, the
// installation directory and PATH, loads it into c.Driver.Asm and writes
// "Target: " + the target's comment. Fatal when it is not found.
void FindAsmDefinition(Compiler& c);

// Reads the first 692 bytes of the file into c.Driver.Asm. Fatal when the file
// does not exist; a shorter file is run-time error 100.
void LoadAsmDefinition(Compiler& c, const std::string& path);
