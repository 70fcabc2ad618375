/*
 * Checks the inline assembler from source text to instruction list. A body is wrapped in asm and
 * end, scanned and assembled in a fresh compiler, and the resulting list is written back as text
 * and compared with the expected listing; bad input is compared by its whole diagnostic line.
 * Tables of cases go through two runners, one for listings and one for errors, while tests that
 * need single operands, locks or the state afterwards look at the instructions directly. Symbols,
 * and the routine scope where one is wanted, must be in place before a body is assembled, because
 * names are looked up while it is parsed.
 */
#include "inlineasm/inlineasm.h"

#include <gtest/gtest.h>

#include "common/stop.h"

#include <string>
#include <string_view>

#include "context/compiler.h"
#include "context/diag.h"
#include "instrlist/writer.h"
#include "objwriter/module.h"
#include "scanner/scanner.h"
#include "symbols/symbols.h"

namespace {

// Gives the writer fixed spellings, so the expected listings do not depend on a configured target
// assembler. The # marks the place of the register number: st2 and st(2) in a body are both listed
// as st(2).
AsmDefinition Nasmish() {
  AsmDefinition d;
  d.SizePrefix1 = "byte ";
  d.SizePrefix2 = "word ";
  d.SizePrefix4 = "dword ";
  d.SizePrefix8 = "qword ";
  d.SizePrefix10 = "tword ";
  d.SizePrefix16 = "near";
  d.OffsetPrefix = "offset ";
  d.FpuRegisterFormat = "st(#)";
  return d;
}

// Assembles "asm" + body + "end" in a fresh compiler with a few symbols:
//   const MaxVal = 100; Letter = 'Z';
//   type TRec = record A: Integer; B: Word end (B at offset 4, size 8).
struct AsmRun {
  Compiler c;
  std::string out;  // console output: the diagnostics
  // The value before Assemble has run. It is none of the codes that the random test accepts.
  int exitCode = -1;

  // Fills the outermost scope. Names are stored in upper case with a leading underscore, the form
  // in which the parser finds them: MaxVal in a body reaches _MAXVAL.
  AsmRun() {
    c.Out.CaptureTo(&out);
    SymbolList* globals = NewSymbolList(c);
    PushScope(c.Symbols, globals);
    AddConst(*globals, "_MAXVAL", 100);
    // Built by hand because AddConst makes integer constants. As an operand the character counts
    // by its code, so mov al, Letter is listed with 05Ah.
    auto letter = NewSymbol();
    letter->Name = "_LETTER";
    letter->Kind = SymConstant;
    letter->ConstClass = ConstChar;
    letter->ConstValue.Char = 'Z';
    AddSymbol(c, *globals, std::move(letter));

    TypeEntry* integer = NewType(c, TypeOrdinal);
    integer->Low = INT32_MIN;
    integer->High = INT32_MAX;
    integer->SizeClass = Size32;
    TypeEntry* rec = NewType(c, TypeRecord);
    // The type name alone stands for this size: mov eax, TRec loads 8, while TRec.B loads 4, the
    // offset of the field.
    rec->Size = 8;
    rec->Fields = NewSymbolList(c);
    AddField(*rec->Fields, "_A", 0, integer);
    AddField(*rec->Fields, "_B", 4, integer);
    auto t = NewSymbol();
    t->Name = "_TREC";
    t->Kind = SymType;
    t->TypeRef = rec;
    AddSymbol(c, *globals, std::move(t));
    // Gets no field list, so that TEmpty.X ends in the fatal stop and not in the ordinary message
    // for a wrong field name.
    TypeEntry* empty = NewType(c, TypeRecord);
    auto e = NewSymbol();
    e->Name = "_TEMPTY";
    e->Kind = SymType;
    e->TypeRef = empty;
    AddSymbol(c, *globals, std::move(e));
    integer_ = integer;
    rec_ = rec;
    AddVar(*globals, "_G", ClassGlobal, 0, 0, integer);
    AddVar(*globals, "_R", ClassGlobal, 0, 0, rec);
    auto proc = NewSymbol();
    proc->Name = "_PROC";
    // Differs from the Pascal name on purpose of the check: call Proc must be listed with this
    // text, not with _PROC.
    proc->AsmName = "$_PROC$";
    proc->Kind = SymProcedure;
    proc->Depth = 1;
    AddSymbol(c, *globals, std::move(proc));
    // A unit is a known name that cannot be an operand, which leads to a different message than an
    // unknown identifier.
    auto u = NewSymbol();
    u->Name = "_SYSTEM";
    u->Kind = SymUnit;
    AddSymbol(c, *globals, std::move(u));
  }

  // Kept for EnterRoutine, whose variables share these types. The null initializers run before the
  // constructor body, so the pointers assigned there stay.
  TypeEntry* integer_ = nullptr;
  TypeEntry* rec_ = nullptr;

  // Offsets are passed as positive distances, and the storage class decides the side of the frame:
  // L with ClassLocal and 4 is listed as ebp - 4, A with ClassValueParam and 8 as ebp + 8. Globals
  // are reached by AsmName instead.
  SymbolEntry* AddVar(SymbolList& list, const char* name, StorageClass storage, int32_t level, int32_t offset,
                      TypeEntry* type) {
    auto s = NewSymbol();
    s->Name = name;
    s->AsmName = name;
    s->Kind = SymVariable;
    s->StorageClass = storage;
    s->Level = level;
    s->Offset = offset;
    s->TypeRef = type;
    return AddSymbol(c, list, std::move(s));
  }

  // The scope of a routine at nesting depth 1 (prefix _P): locals L (at
  // ebp - 4) and LR: TRec (ebp - 16), value parameter A (ebp + 8), VAR
  // parameter V (ebp + 12).
  void EnterRoutine() {
    SymbolList* locals = NewSymbolList(c);
    PushScope(c.Symbols, locals);
    // Equal to the level given to the variables below, so they are addressed directly from ebp.
    // With a greater depth they would be reached through the static link.
    c.Symbols.NestingDepth = 1;
    SetRoutinePrefix(c, "_P");
    AddVar(*locals, "_L", ClassLocal, 1, 4, integer_);
    AddVar(*locals, "_LR", ClassLocal, 1, 16, rec_);
    AddVar(*locals, "_A", ClassValueParam, 1, 8, integer_);
    AddVar(*locals, "_V", ClassVarParam, 1, 12, integer_);
  }

  void AddConst(SymbolList& list, const char* name, int32_t value) {
    auto s = NewSymbol();
    s->Name = name;
    s->Kind = SymConstant;
    s->ConstClass = ConstInteger;
    s->ConstValue.Int = value;
    AddSymbol(c, list, std::move(s));
  }
  // A field needs no assembler name, as it just adds its offset to the address of the record: R.B
  // becomes _R + 4.
  void AddField(SymbolList& list, const char* name, int32_t offset, TypeEntry* type) {
    auto s = NewSymbol();
    s->Name = name;
    s->Kind = SymVariable;
    s->StorageClass = ClassField;
    s->Offset = offset;
    s->TypeRef = type;
    AddSymbol(c, list, std::move(s));
  }

  // The instructions as text: one line each, "; " between them, the six
  // blanks of indentation dropped and the tab shown as a blank.
  std::string Listing() {
    std::string text;
    WriteInstructionList(c.Instr.List, Nasmish(), false, text);
    std::string shown;
    size_t pos = 0;
    while (pos < text.size()) {
      // Each line has to end in CR LF, since the next search starts two characters after the place
      // found here.
      size_t end = text.find("\r\n", pos);
      std::string line = text.substr(pos, end - pos);
      pos = end + 2;
      if (line.starts_with("      ")) line.erase(0, 6);
      // Must come before tabs turn into blanks; otherwise a mnemonic without operands could keep a
      // blank at its end and differ from the expected text.
      if (line.ends_with('\t')) line.pop_back();
      for (char& ch : line)
        if (ch == '\t') ch = ' ';
      if (!shown.empty()) shown += "; ";
      shown += line;
    }
    return shown;
  }

  // Runs the block; "" on success (then the listing is in Listing()), else
  // the diagnostic line.
  std::string Assemble(std::string_view body, bool wholeBody = true) {
    // Nothing is put between the parts, so a body has to begin and end with a blank or a line end.
    // Without them a word at either edge would join asm or end.
    std::string src = "asm";
    src += body;
    src += "end.";
    // A stop inside the lambda comes back as an exit code and skips the remaining steps, so the
    // expectations in it are checked for blocks that were parsed up to their END.
    exitCode = RunWithHandler(c, [&] {
      OpenStringSource(c, "T.PAS", src);
      StartScanner(c);
      // Switched on before the first token after ASM is read, so that a line end directly behind
      // ASM is already scanned in line mode.
      SetAsmLineMode(c, true);
      NextToken(c);
      AssembleBlock(c);
      // END must still be the current token, with line mode already off, so that the next token is
      // read by the ordinary rules of Pascal.
      EXPECT_EQ(c.Scanner.CurrentToken, TokEnd);
      EXPECT_FALSE(c.Scanner.AsmLineMode);
      EXPECT_FALSE(c.Instr.InAsmBlock);
      NextToken(c);
      // Line ends are blanks again; the block ended at its own END.
      if (wholeBody) {
        EXPECT_EQ(c.Scanner.CurrentToken, TokDot);
      }
    });
    // Line feeds are cut at both ends and nothing else, so a second message or other extra output
    // makes the comparison fail.
    std::string diag = out;
    while (!diag.empty() && (diag.front() == '\n')) diag.erase(0, 1);
    while (!diag.empty() && (diag.back() == '\n')) diag.pop_back();
    return diag;
  }
};

struct AsmCase {
  const char* source;   // between "asm" and "end"
  const char* listing;  // instructions, "; " between them
};

// The prefix is set after EnterRoutine and replaces the _P made there; cases in a routine that
// expect labels such as _P@X must pass it again. A fresh AsmRun for each case keeps instructions
// of one body out of the next listing.
void RunTable(const AsmCase* cases, size_t n, const char* prefix = "", bool inRoutine = false) {
  for (size_t i = 0; i < n; ++i) {
    AsmRun r;
    if (inRoutine) r.EnterRoutine();
    SetRoutinePrefix(r.c, prefix);
    std::string diag = r.Assemble(cases[i].source);
    EXPECT_EQ(diag, "") << cases[i].source;
    EXPECT_EQ(r.Listing(), cases[i].listing) << cases[i].source;
  }
}

struct ErrorCase {
  const char* source;
  const char* message;  // the whole diagnostic line
};

// Runs each case inside the routine, because some of them name the local L. A wrong message and a
// missing stop are reported separately.
void RunErrors(const ErrorCase* cases, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    AsmRun r;
    r.EnterRoutine();
    EXPECT_EQ(r.Assemble(cases[i].source), cases[i].message) << cases[i].source;
    EXPECT_NE(r.exitCode, 0) << cases[i].source;
    // The block state has to be left on the error path too, not just when END is reached.
    EXPECT_FALSE(r.c.Instr.InAsmBlock);
  }
}

}  // namespace

// Words are tried in upper, lower and mixed case. A bare st gives -1 here although it is accepted
// as an operand meaning st(0), so the operand parser has to treat it apart from this look-up.
TEST(InlineAssembler, Lookups) {
  EXPECT_EQ(LookupMnemonic("MOV"), OpMov);
  EXPECT_EQ(LookupMnemonic("pxor"), OpPxor);
  EXPECT_EQ(LookupMnemonic("x"), 0);
  EXPECT_EQ(LookupRegister("SS"), RegSs);
  EXPECT_EQ(LookupFpuMmx("ST3"), 3);
  EXPECT_EQ(LookupFpuMmx("mm7"), 107);
  EXPECT_EQ(LookupFpuMmx("st8"), -1);
  EXPECT_EQ(LookupFpuMmx("st"), -1);
  EXPECT_EQ(SizeKeyword("tbyte"), 10);
  EXPECT_EQ(SizeKeyword("Offset"), -1);
  EXPECT_EQ(SizeKeyword("near"), 16);
  EXPECT_EQ(SizeKeyword("far"), 0);
  EXPECT_EQ(RegSize(RegAh), 1);
  EXPECT_EQ(RegSize(RegEbp), 4);
  EXPECT_EQ(RegSize(RegSi), 2);
  EXPECT_EQ(RegSize(RegSs), 2);
  EXPECT_EQ(RegSize(0), 0);
  int32_t v = 0;
  EXPECT_TRUE(PackChars("AB", v));
  // 'A' is 41h and 'B' is 42h; the first character ends up in the higher byte.
  EXPECT_EQ(v, 0x4142);
  EXPECT_TRUE(PackChars("ABCD", v));
  EXPECT_EQ(v, 0x41424344);
  // Characters above 7Fh must be packed as unsigned bytes. Four times FFh fills all 32 bits, which
  // is -1 as a signed value.
  EXPECT_TRUE(PackChars("\xff\xff\xff\xff", v));
  EXPECT_EQ(v, -1);
  EXPECT_FALSE(PackChars("", v));
  EXPECT_FALSE(PackChars("ABCDE", v));
}

// Immediates are listed in hexadecimal behind a 0, so 10 appears as 0Ah and 128 as 080h. An
// instruction ends where its operands end: push eax pop ebx gives two without a separator, and a
// repeat prefix is an instruction of its own whether or not a line end follows it.
TEST(InlineAssembler, InstructionsAndOperandShapes) {
  const AsmCase cases[] = {
      {" mov eax, ebx ", "mov eax, ebx"},
      {" MOV EAX, DWORD PTR [EBX] ", "mov eax, dword [ebx]"},
      {" cld\r\n cdq ", "cld; cdq"},
      {"\n\n  nop\n\n", "nop"},
      {" push eax; pop ebx ", "push eax; pop ebx"},
      {" push eax pop ebx ", "push eax; pop ebx"},
      {" nop ; nop ", "nop; nop"},
      {" mov al, ah\n mov ax, si\n mov ax, ss ", "mov al, ah; mov ax, si; mov ax, ss"},
      {" mov al, 'A' ", "mov al, 041h"},
      {" mov ax, 'AB' ", "mov ax, 04142h"},
      {" mov eax, 'ABCD' ", "mov eax, 041424344h"},
      {" mov eax, 0FFh ", "mov eax, 0FFh"},
      {" mov eax, $10 ", "mov eax, 010h"},
      {" int 128 ", "int 080h"},
      {" push byte 1 ", "push byte 01h"},
      {" mov byte ptr [ebx], 1 ", "mov byte [ebx], 01h"},
      {" movzx eax, word [esi] ", "movzx eax, word [esi]"},
      {" mov [ebx], eax ", "mov [ebx], eax"},
      {" fstp qword [ebx] ", "fstp qword [ebx]"},
      {" fld tbyte ptr [ebx] ", "fld tword [ebx]"},
      {" in al, 60h\n out 60h, al ", "in al, 060h; out 060h, al"},
      {" imul eax, ebx, 10 ", "imul eax, ebx, 0Ah"},
      {" shld eax, edx, cl ", "shld eax, edx, cl"},
      {" imul eax, [ebx], 3 ", "imul eax, [ebx], 03h"},
      {" shrd [ebx], eax, 4 ", "shrd [ebx], eax, 04h"},
      {" enter 8, 0 ", "enter 08h, 0h"},
      {" rep movsb ", "rep; movsb"},
      {" repne scasb\n repe cmpsd ", "repne; scasb; repe; cmpsd"},
      {" rep\n movsd ", "rep; movsd"},
      {" mov eax, MaxVal ", "mov eax, 064h"},
      {" mov al, Letter ", "mov al, 05Ah"},
      {" mov eax, TRec ", "mov eax, 08h"},
      {" mov eax, TRec.B ", "mov eax, 04h"},
      {" mov eax, [ebx + TRec.B] ", "mov eax, [ebx + 4]"},
      {" { a comment } nop // another\n nop ", "nop; nop"},
  };
  RunTable(cases, std::size(cases));
}

// The sum is brought into one order: base, scaled index, displacement. The register with a factor
// becomes the index wherever it stands, so ecx*4 + ebx has base ebx, and constants are added up,
// so 8 + ebx + 4 gives ebx + 12. Displacements are listed in decimal, unlike immediates.
TEST(InlineAssembler, AddressSumsInAnyOrder) {
  const AsmCase cases[] = {
      {" mov eax, [ebx+ecx*4+8] ", "mov eax, [ebx + ecx * 4 + 8]"},
      {" mov eax, [ebx] ", "mov eax, [ebx]"},
      {" mov eax, [ebx + ecx] ", "mov eax, [ebx + ecx]"},
      {" mov eax, [ecx*4 + ebx] ", "mov eax, [ebx + ecx * 4]"},
      {" mov eax, [ebx + ecx*2] ", "mov eax, [ebx + ecx * 2]"},
      {" mov eax, [4*ecx] ", "mov eax, [ecx * 4]"},
      {" mov eax, [ecx shl 3] ", "mov eax, [ecx * 8]"},
      {" mov eax, [ebx + 8] ", "mov eax, [ebx + 8]"},
      {" mov eax, [8 + ebx] ", "mov eax, [ebx + 8]"},
      {" mov eax, [8 + ebx + 4] ", "mov eax, [ebx + 12]"},
      {" mov eax, [ebx - 4] ", "mov eax, [ebx - 4]"},
      {" mov eax, [ebx + -4] ", "mov eax, [ebx - 4]"},
      {" mov eax, [ebx - (4 - 2)] ", "mov eax, [ebx - 2]"},
      {" mov eax, [ebp + MaxVal] ", "mov eax, [ebp + 100]"},
      {" mov eax, [ebx + ecx*4 - 8] ", "mov eax, [ebx + ecx * 4 - 8]"},
      {" mov eax, [esi*2 + edi] ", "mov eax, [edi + esi * 2]"},
      {" mov eax, [1000] ", "mov eax, [1000]"},
      {" mov eax, [0] ", "mov eax, [0]"},
      {" mov eax, dword ptr fs:[ebx] ", "mov eax, dword [fs:ebx]"},
      {" mov eax, ptr es:[edi + 4] ", "mov eax, [es:edi + 4]"},
      {" lea esi, [esi + 'A'] ", "lea esi, [esi + 65]"},
  };
  RunTable(cases, std::size(cases));
}

// Constant parts must be reduced to one number, also within an address. 100 div 7 mod 3 goes from
// left to right: 14, then 2. In ecx*(1+1) the factor is known only after folding, and it still has
// to be accepted as the scale 2.
TEST(InlineAssembler, ConstantExpressionsAreFolded) {
  const AsmCase cases[] = {
      {" mov eax, -1 ", "mov eax, 0FFFFFFFFh"},
      {" mov eax, 1 + 2 * 3 ", "mov eax, 07h"},
      {" mov eax, (1 + 2) * 3 ", "mov eax, 09h"},
      {" mov eax, MaxVal - 1 ", "mov eax, 063h"},
      {" mov eax, not 0 ", "mov eax, 0FFFFFFFFh"},
      {" mov eax, 1 shl 4 or 1 ", "mov eax, 011h"},
      {" mov eax, 100 div 7 mod 3 ", "mov eax, 02h"},
      {" and eax, 0F0h xor 0FFh ", "and eax, 0Fh"},
      {" mov eax, [ebx + 2*4] ", "mov eax, [ebx + 8]"},
      {" mov eax, [ebx + ecx*(1+1)] ", "mov eax, [ebx + ecx * 2]"},
      {" mov eax, [ebx + MaxVal div 4] ", "mov eax, [ebx + 25]"},
  };
  RunTable(cases, std::size(cases));
}

// Frame offsets, field offsets and constants end in one displacement: LR.B is -16 + 4 = -12, and
// R.B + 2 is _R + 6. A local brings ebp into the sum as a register, so LR + ecx has base ebp while
// ecx + LR has base ecx. For the VAR parameter V the operand is its slot at ebp + 12; the address
// held there is not followed.
TEST(InlineAssembler, PascalVariablesParametersAndFields) {
  const AsmCase cases[] = {
      {" mov eax, [G] ", "mov eax, [_G]"},
      {" mov eax, dword ptr [G] ", "mov eax, dword [_G]"},
      {" mov eax, G ", "mov eax, _G"},
      {" mov eax, offset G ", "mov eax, offset _G"},
      {" push offset R ", "push offset _R"},
      {" mov eax, [G + 4] ", "mov eax, [_G + 4]"},
      {" mov eax, [G + ebx*4] ", "mov eax, [_G + ebx * 4]"},
      {" mov eax, [ebx + G] ", "mov eax, [_G + ebx]"},
      {" mov eax, [R.B] ", "mov eax, [_R + 4]"},
      {" mov eax, [R.B + 2] ", "mov eax, [_R + 6]"},
      {" mov [R.A], eax ", "mov [_R], eax"},
      {" mov eax, [L] ", "mov eax, [ebp - 4]"},
      {" mov eax, [L + 2] ", "mov eax, [ebp - 2]"},
      {" mov eax, [A] ", "mov eax, [ebp + 8]"},
      {" mov eax, [V] ", "mov eax, [ebp + 12]"},
      {" mov ax, [LR.B] ", "mov ax, [ebp - 12]"},
      {" mov eax, [LR + ecx] ", "mov eax, [ebp + ecx - 16]"},
      {" mov eax, [ecx + LR] ", "mov eax, [ecx + ebp - 16]"},
      {" call Proc ", "call $_PROC$"},
      {" mov eax, offset Proc ", "mov eax, offset $_PROC$"},
      {" @x: jmp @x ", "_P@X:; jmp _P@X"},
  };
  RunTable(cases, std::size(cases), "_P", true);
}

TEST(InlineAssembler, VariablesOfAnEnclosingRoutineAreReachedThroughTheStaticLink) {
  AsmRun r;
  r.EnterRoutine();  // L belongs to the routine at depth 1
  SymbolList* inner = NewSymbolList(r.c);
  PushScope(r.c.Symbols, inner);
  r.c.Symbols.NestingDepth = 2;
  // A value that fits neither depth: the generated access must not depend on it, and it must be
  // found unchanged after the block.
  r.c.Codegen.CurrentLevel = 5;  // left over from an earlier routine
  ASSERT_EQ(r.Assemble(" mov eax, [L] "), "");
  // One instruction is added in front: it loads the frame pointer of the enclosing routine from
  // ebp + 8 into eax. The offset of L then counts from that frame, giving eax - 4.
  EXPECT_EQ(r.Listing(), "mov eax, dword [ebp + 8]; mov eax, [eax - 4]");
  // The added load has to be locked like the instruction written in the source.
  for (const Instruction* p = r.c.Instr.List.First(); p; p = p->Next) EXPECT_EQ(p->Locked, 1);
  EXPECT_EQ(r.c.Codegen.CurrentLevel, 5);
}

// The bare st and st(0) are the same operand, as are st2 and st(2). MMX registers mix with general
// registers, memory and immediates, depending on the instruction.
TEST(InlineAssembler, FpuAndMmxRegisters) {
  const AsmCase cases[] = {
      {" fld st(2) ", "fld st(2)"},
      {" fld st2 ", "fld st(2)"},
      {" fadd st, st1 ", "fadd st(0), st(1)"},
      {" fxch ST ", "fxch st(0)"},
      {" fmulp st(1), st ", "fmulp st(1), st(0)"},
      {" pxor mm0, mm1 ", "pxor mm0, mm1"},
      {" movd mm1, eax ", "movd mm1, eax"},
      {" movd eax, mm1 ", "movd eax, mm1"},
      {" movq mm2, [esi] ", "movq mm2, [esi]"},
      {" movq qword [edi], mm2 ", "movq qword [edi], mm2"},
      {" psllq mm0, 8 ", "psllq mm0, 08h"},
      {" emms ", "emms"},
  };
  RunTable(cases, std::size(cases));
}

// A label becomes the routine prefix followed by its name in upper case, so @Loop and @loop meet
// and equal names in two routines with different prefixes stay apart. With an empty prefix, as in
// the main program, @a is just @A.
TEST(InlineAssembler, LabelsAreLocalToTheRoutine) {
  const AsmCase cases[] = {
      {"\n@done:\n jmp @done\n", "_P@DONE:; jmp _P@DONE"},
      {" @Loop: dec ecx\n jnz @loop ", "_P@LOOP:; dec ecx; jnz _P@LOOP"},
      {" jz near @x ", "jz near _P@X"},
      // The writer sizes the jump; short adds nothing.
      {" jmp short @x\n jnz SHORT @@1\n loop short @x ", "jmp _P@X; jnz _P@@1; loop _P@X"},
      {" push offset @x ", "push offset _P@X"},
      {" @@1: ", "_P@@1:"},
  };
  RunTable(cases, std::size(cases), "_P");
  const AsmCase mainProgram[] = {{" @a: jmp @a ", "@A:; jmp @A"}};
  RunTable(mainProgram, std::size(mainProgram), "");
}

// The prefix has 91 characters and the label 61, together 152, more than the 127 that are kept.
// Definition and jump must be cut at the same place, or the jump would name a label that is
// defined nowhere.
TEST(InlineAssembler, LongLabelsAreCutAlikeWhereDefinedAndUsed) {
  AsmRun r;
  SetRoutinePrefix(r.c, "_" + std::string(90, 'R'));
  const std::string label = "@" + std::string(60, 'x');
  ASSERT_EQ(r.Assemble(" " + label + ":\n jmp " + label + " "), "");
  const Instruction* def = r.c.Instr.List.First();
  ASSERT_EQ(def->Kind, InstrLabel);
  EXPECT_EQ(def->Text.size(), 127u);
  EXPECT_EQ(def->Next->Operand1.Text, def->Text);
}

TEST(InlineAssembler, InstructionsAreLockedUnlessTheOptimizerMayWorkOnThem) {
  for (bool optimize : {false, true}) {
    AsmRun r;
    r.c.Switches.OptimizeInlineAsm = optimize;
    ASSERT_EQ(r.Assemble(" @l: mov eax, ebx\n rep movsb "), "");
    // The label, mov, rep and movsb: a label and a prefix each take an entry and are locked like
    // the rest.
    ASSERT_EQ(r.c.Instr.List.Count(), 4u);
    for (const Instruction* p = r.c.Instr.List.First(); p; p = p->Next)
      EXPECT_EQ(p->Locked, optimize ? 0 : 1);
    // The lock belongs to the block: an instruction made after it is free for the optimizer under
    // either setting.
    EXPECT_EQ(EmitOp(r.c, OpNop)->Locked, 0);  // after the block
  }
}

// A register operand takes the width of the register: 1 for al, 2 for ax. Memory without a size
// keyword and a plain immediate keep 0, which leaves the size open; it is not filled in from the
// other operand.
TEST(InlineAssembler, OperandsKeepSizesAndRegisterWidths) {
  AsmRun r;
  ASSERT_EQ(r.Assemble(" mov al, [esi]\n mov ax, dx\n out 60h, al "), "");
  const Instruction* p = r.c.Instr.List.First();
  EXPECT_EQ(p->Operand1.Size, 1);
  EXPECT_EQ(p->Operand2.Size, 0);
  EXPECT_EQ(p->Operand2.Mem.Base, RegEsi);
  // Without an index the scale is 1, not 0.
  EXPECT_EQ(p->Operand2.Mem.Scale, 1);
  p = p->Next;
  EXPECT_EQ(p->Operand1.Size, 2);
  EXPECT_EQ(p->Operand2.Reg, RegDx);
  p = p->Next;
  EXPECT_EQ(p->Operand1.Kind, OperandImmediate);
  EXPECT_EQ(p->Operand1.Size, 0);
  EXPECT_EQ(p->Operand2.Size, 1);
}

// Leading line ends in some bodies show that the line counted is that of the instruction. Several
// cases differ little from accepted forms: fs:[ebx] needs a size keyword or ptr in front, a single
// character may be added to an address but 'ABC' may not, and a global G may stand without
// brackets while the local L may not. The texts are compared letter by letter, including their
// spelling.
TEST(InlineAssembler, ErrorsStopAtTheLineOfTheInstruction) {
  const ErrorCase cases[] = {
      {" mov eax, ebx, [ecx] ", "T.PAS (Line: 1) - Error: Syntax error."},
      {" mov @x, eax ", "T.PAS (Line: 1) - Error: Syntax error."},
      {" mov eax, ebx, ecx, edx ", "T.PAS (Line: 1) - Error: Unknown identifier."},
      {"\n mov eax, fs:[ebx]\n", "T.PAS (Line: 2) - Error: Unknown identifier."},
      {"\n\n mov eax, ebx foo\n", "T.PAS (Line: 3) - Error: Unknown identifier."},
      {" foo eax ", "T.PAS (Line: 1) - Error: Unknown identifier."},
      {" mov eax, nosuch ", "T.PAS (Line: 1) - Error: Unknown identifier."},
      {" mov st, eax ", "T.PAS (Line: 1) - Error: Unknown identifier."},
      {" mov eax, [ebx*ecx] ", "T.PAS (Line: 1) - Error: Only muliply by constant allowed."},
      {" mov eax, [ebx*4 + ecx*2] ", "T.PAS (Line: 1) - Error: Error in expression."},
      {" mov eax, [ebx + ecx + edx] ", "T.PAS (Line: 1) - Error: Error in expression."},
      {" mov eax, [ebx - ecx] ", "T.PAS (Line: 1) - Error: Error in expression."},
      {" mov eax, [-ebx] ", "T.PAS (Line: 1) - Error: Error in expression."},
      {" mov eax, [ebx + ecx + 'ABC'] ", "T.PAS (Line: 1) - Error: error! assembly parser."},
      {" mov eax, [ebx + 'ABC'] ", "T.PAS (Line: 1) - Error: Error in expression."},
      {" mov eax, ['ABC'] ", "T.PAS (Line: 1) - Error: Error in expression."},
      {" mov eax, [ebx and 3] ", "T.PAS (Line: 1) - Error: Error in expression."},
      {" mov eax, 1.5 ", "T.PAS (Line: 1) - Error: Error in expression."},
      {" mov eax, @ ", "T.PAS (Line: 1) - Error: Label expected."},
      {" mov eax, ) ", "T.PAS (Line: 1) - Error: Assembly parser: Error in expression."},
      {" mov eax, System ", "T.PAS (Line: 1) - Error: Error in expression."},
      {" mov eax, dword ebx ", "T.PAS (Line: 1) - Error: Error in expression."},
      {" mov eax, dword fs:5 ", "T.PAS (Line: 1) - Error: Error in expression."},
      {" mov eax, 'ABCDE' ", "T.PAS (Line: 1) - Error: Error in expression."},
      {" mov eax, MaxVal.X ", "T.PAS (Line: 1) - Error: Unknown identifier."},
      {" mov eax, TRec.C ", "T.PAS (Line: 1) - Error: Field expected."},
      {" mov eax, TRec.A.B ", "T.PAS (Line: 1) - Error: Invalid qualifier."},
      {" mov eax, TRec.5 ", "T.PAS (Line: 1) - Error: Field expected."},
      {" fld st(8) ", "T.PAS (Line: 1) - Error: Error in expression."},
      {" fld st(x) ", "T.PAS (Line: 1) - Error: Error in expression."},
      {" fld st(1 ", "T.PAS (Line: 1) - Error: ) expected."},
      {" mov eax, [ebx ", "T.PAS (Line: 1) - Error: ] expected."},
      {" mov eax, (1 ", "T.PAS (Line: 1) - Error: ) expected."},
      {" @l nop ", "T.PAS (Line: 1) - Error: : expected."},
      {" mov eax, es ebx ", "T.PAS (Line: 1) - Error: Unknown identifier."},
      {" mov eax, L ", "T.PAS (Line: 1) - Error: Memory operands must be written in brackets."},
      {" mov eax, R.B ", "T.PAS (Line: 1) - Error: Memory operands must be written in brackets."},
      {" mov eax, [G + R] ", "T.PAS (Line: 1) - Error: Error in expression."},
      {" mov eax, [ebx - G] ", "T.PAS (Line: 1) - Error: Error in expression."},
      {" mov eax, [G * 2] ", "T.PAS (Line: 1) - Error: Only muliply by constant allowed."},
      {" mov eax, [ebx + G * 2] ", "T.PAS (Line: 1) - Error: Only muliply by constant allowed."},
      {" mov eax, [L + ebx + ecx] ", "T.PAS (Line: 1) - Error: Error in expression."},
      {" mov eax, [G.A] ", "T.PAS (Line: 1) - Error: Invalid qualifier."},
      {" mov eax, [R.Z] ", "T.PAS (Line: 1) - Error: Field expected."},
      {" mov eax, dword es ebx ", "T.PAS (Line: 1) - Error: : expected."},
  };
  RunErrors(cases, std::size(cases));
}

TEST(InlineAssembler, WithTheInternalAssemblerAnInstructionWithoutEncodingStopsAtItsLine) {
  // Forms the external assemblers would take or refuse later, in the batch
  // run: with the internal assembler they stop the compilation at their line.
  const ErrorCase cases[] = {
      {"\n\n cmpxchg486 eax, ebx\n",
       "T.PAS (Line: 3) - Error: Instruction cannot be encoded: cmpxchg486 eax, ebx (not supported by this target)."},
      {" nop\n mov eax, byte [ebx] ",
       "T.PAS (Line: 2) - Error: Instruction cannot be encoded: mov eax, byte [ebx] (no such operand form)."},
      {" push al ", "T.PAS (Line: 1) - Error: Instruction cannot be encoded: push al (no such operand form)."},
      {" fld st(1), st(2) ", "T.PAS (Line: 1) - Error: Instruction cannot be encoded: fld st1, st2 (no such operand form)."},
      {" inc [ebx] ", "T.PAS (Line: 1) - Error: Instruction cannot be encoded: inc [ebx] (operation size not specified)."},
  };
  for (const ErrorCase& e : cases) {
    AsmRun r;
    r.EnterRoutine();
    // The presence of a module selects the internal assembler, so it has to be set before the body
    // is assembled. The module is owned by the compiler from here on.
    r.c.Object.Module = ObjectModulePtr(new ObjectModule);
    // The message shows the instruction as the .ASM file would.
    r.c.Driver.Asm.FpuRegisterFormat = "st#";
    // The messages expected above contain st1 and byte [ebx], so these two settings must agree
    // with them.
    r.c.Driver.Asm.SizePrefix1 = "byte ";
    EXPECT_EQ(r.Assemble(e.source), e.message) << e.source;
    // Without it, the line goes to the .ASM file as it is.
    AsmRun external;
    // Set up alike except for the module, so a stop here could not come from the encoding.
    external.EnterRoutine();
    EXPECT_EQ(external.Assemble(e.source), "") << e.source;
  }
}

// Two stops outside the usual pattern: a fatal one, whose message has neither file nor line, and a
// source that ends before END.
TEST(InlineAssembler, FatalAndEndOfInput) {
  AsmRun r;
  EXPECT_EQ(r.Assemble(" mov eax, TEmpty.X "), "\xfe Error: Record doesn't have fields");
  EXPECT_EQ(r.exitCode, ExitFatal);

  // Built without Assemble, which would append the missing end. Line mode is not switched on here
  // either, and it must be off after the stop.
  AsmRun open;
  int code = RunWithHandler(open.c, [&] {
    OpenStringSource(open.c, "T.PAS", "asm\n mov eax, ebx\n");
    StartScanner(open.c);
    NextToken(open.c);
    AssembleBlock(open.c);
  });
  EXPECT_EQ(code, 75);
  EXPECT_NE(open.out.find("Error: END expected."), std::string::npos) << open.out;
  EXPECT_FALSE(open.c.Scanner.AsmLineMode);
}

TEST(InlineAssembler, RandomTokenSoupStopsCleanly) {
  // Bad input ends in a diagnostic, never in a crash or a hang.
  const char* words[] = {"mov", "eax", ",", "[", "]", "+", "-", "*", "ebx", "4", "@l", ":", "st", "(",
                         ")", "fld", "rep", "movsb", "dword", "ptr", "fs", "\n", ";", "G", "R", ".",
                         "B", "TRec", "'AB'", "offset", "mm1", "st3", "L", "Proc", "1.5", "not", "shl",
                         "x", "@", "TEmpty", "MaxVal", "es", "push", "near", "end"};
  // A fixed start value gives the same bodies in every run, so a failure can be repeated.
  uint32_t seed = 12345;
  auto next = [&] {
    seed = seed * 1103515245u + 12345u;
    // Takes 15 bits from the upper half, because the lowest bits of such a generator repeat after
    // very few steps. The unsigned product may wrap, which is well defined.
    return (seed >> 16) & 0x7fff;
  };
  for (int round = 0; round < 3000; ++round) {
    AsmRun r;
    r.EnterRoutine();
    std::string body = " ";
    const int n = 1 + next() % 12;
    for (int i = 0; i < n; ++i) {
      body += words[next() % std::size(words)];
      body += ' ';
    }
    // The word list contains end, which can close the block early; the token after it is then not
    // the final dot, so that check is turned off.
    r.Assemble(body, false);
    // Success, a fatal stop and an ordinary error are the allowed results; the body is printed for
    // anything else.
    EXPECT_TRUE(r.exitCode == 0 || r.exitCode == ExitFatal || r.exitCode == 75) << body;
    EXPECT_FALSE(r.c.Instr.InAsmBlock);
  }
}
