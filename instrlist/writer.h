// The assembly text writer: prints instruction lists as assembler source.
//
// One line per record, ending in CR LF: a label as "NAME:", a text line and an
// instruction indented by six blanks; an instruction is its mnemonic, a tab
// (also without operands) and the operands separated by ", ". Size prefixes,
// the address-of prefix and the text of FPU stack registers come from the
// loaded assembler definition; immediates print in hexadecimal ("0FFh")
// unless decimal output (-Dd) is on. Records and operands of unknown kinds
// print nothing. When the definition has a short-jump prefix, every jump to a
// label that has no size gets one (ShortJumpPrefix or SizePrefix16, chosen by
// ChooseJumpForms), so that the assembler need not search for the sizes.
#pragma once
#include <string>

#include "common/asmdef.h"
#include "instrlist/instr.h"
#include "instrlist/jumpform.h"

struct Compiler;
class TextFile;

// Prints the current list (c.Instr.List) with the loaded definition
// (c.Driver.Asm) and the -Dd switch into out. The list is not changed.
void WriteInstructionList(Compiler& c, TextFile& out);

// Appends the text of every record of list to out.
void WriteInstructionList(const InstructionList& list, const AsmDefinition& def, bool decimal,
                          std::string& out);
// Appends the line of one record (with its line end; nothing for unknown kinds),
// an unsized jump in the given form.
void WriteInstruction(const Instruction& p, const AsmDefinition& def, bool decimal, std::string& out,
                      JumpForm form = JumpForm::AsWritten);
// Appends one operand, without a line end.
void WriteOperand(const Operand& o, const AsmDefinition& def, bool decimal, std::string& out);
// The address text of a memory reference, without brackets. An FS-relative
// reference prints with an fs override and without its symbol name.
std::string FormatMemRef(const MemRef& m);
void AppendMemRef(const MemRef& m, std::string& out);
