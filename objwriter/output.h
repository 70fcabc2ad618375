// The internal assembler's side of the compiler: which target uses it, and
// the steps that feed the object module of the module being compiled from the
// same instruction lists and data that the .ASM file is written from.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

struct Compiler;
struct TargetEntry;
class InstructionList;
struct Instruction;
class ObjectModule;

// The ASSEMBLER entry of a target whose object files KVR writes itself.
constexpr std::string_view InternalAssemblerName = "*ELF32";
bool UsesInternalAssembler(const TargetEntry& target);

// Starts the object module of a module whose output files are base + ".ASM"
// and so on, when the selected target uses the internal assembler.
void BeginObjectModule(Compiler& c, const std::string& base);
// Writes base + ".OBJ" (Fatal when it cannot be written; an error in the
// source when a short jump cannot reach its label).
void EndObjectModule(Compiler& c);

// The object module being filled, or null.
ObjectModule* CurrentObject(Compiler& c);

// Assembles an instruction list (after the optimizer, as the .ASM file gets
// it). An instruction without encoding is an error at the current line.
void AssembleInstructionList(Compiler& c, const InstructionList& list);
// Checks that one instruction of the inline assembler can be encoded; the
// reason when not (empty when it can, or without the internal assembler).
std::string CheckEncodable(Compiler& c, const Instruction& p);
// The instruction as a line of the .ASM file, for messages.
std::string InstructionText(Compiler& c, const Instruction& p);
