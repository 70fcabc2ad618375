// Code generator: the entry points through which the parser hands finished
// trees to code generation, and the writers of a module's head and data.
#pragma once
#include <string>

struct Compiler;
struct SymbolEntry;
struct TreeNode;

// Writes the head of NAME.ASM (module name, assembler, version, header lines
// and the include line of NAME.ASI). Called once per output file.
void WriteProgramHeader(Compiler& c);

// Generates, optimizes and writes the code of one routine; body is the
// routine's block tree after tree optimization.
void GenerateRoutine(Compiler& c, SymbolEntry& routine, TreeNode* body);

// Generates a unit's initialization part (body may be nil), then writes the
// module's data sections and the end directive. unitName has no leading "_".
void GenerateUnitInit(Compiler& c, const std::string& unitName, TreeNode* body);

// Generates the main block of a program, the unit initialization calls, the
// heap-size datum, the data sections and the trailer.
void GenerateMainProgram(Compiler& c, TreeNode* body);

// The two data sections of a module (both called by the two functions above).
void WriteUninitializedGlobals(Compiler& c);
void WriteInitializedGlobals(Compiler& c);

// One line of NAME.ASI: a public or an external declaration.
void DeclarePublic(Compiler& c, const std::string& name);
void DeclareExtern(Compiler& c, const std::string& name);
