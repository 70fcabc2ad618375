// The inline assembler: x86 instructions between ASM and END, parsed line by
// line into the current instruction list (one Instruction per mnemonic).
//
// Operands are registers (general, st0..st7 / st(n), mm0..mm7), immediates
// (constant expressions, Pascal constants, characters and strings of up to
// four characters), @labels (local to the enclosing routine), named Pascal
// variables and routines (as their assembler names), and memory references
// in brackets: any sum of registers, one register times 1, 2, 4 or 8, one
// Pascal variable (with .field qualifiers) and constants, in any order. A
// size keyword (BYTE, WORD, DWORD, QWORD, TBYTE, NEAR, OFFSET, optionally
// followed by PTR) and a segment override may stand in front. A type name
// gives its size, TYPE.FIELD the field's offset.
#pragma once
#include <cstdint>
#include <string_view>

struct Compiler;

// Parses an asm block: the current token is the first token after ASM; reads
// up to the END token, which it leaves as the current token, and appends the
// instructions to the current list. Instructions made meanwhile are Locked
// (unless {$OI}); the scanner is in line mode from here until END. Every
// instruction or operand that cannot be formed stops with an error at its line.
void AssembleBlock(Compiler& c);

// Table look-ups of a word as written (any case); 0 when it is none.
uint16_t LookupMnemonic(std::string_view word);  // one-character words are never mnemonics
uint8_t LookupRegister(std::string_view word);   // general registers 1..30
// st0..st7 give 0..7, mm0..mm7 give 100..107; -1 for any other word.
int LookupFpuMmx(std::string_view word);
// BYTE 1, WORD 2, DWORD 4, QWORD 8, TBYTE 10, NEAR 16, OFFSET -1; else 0.
int8_t SizeKeyword(std::string_view word);
// Width of a register: 1 for the byte registers, 4 for eax..ebp, 2 for the
// others, 0 for no register.
int8_t RegSize(uint8_t reg);
// The character codes of a string of 1 to 4 characters packed from the left
// ("AB" is 4142h); false for other lengths.
bool PackChars(std::string_view s, int32_t& value);
