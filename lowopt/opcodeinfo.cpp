/*
 * Builds a table, indexed by opcode number, of the registers, operand roles and flags that integer
 * x86 instructions read and write, and turns its entries into concrete register sets for a given
 * instruction. Fill writes the rows into a Builder, and Build's result initializes OpcodeInfo. At
 * run time InfoOf finds the row, Actual replaces its role bits by the registers of the operands,
 * and ActualReads and ActualWrites wrap the two, with imul taking its roles from its operand count
 * instead of its row. The register and name tables are indexed by numbers defined elsewhere, so
 * their order must follow those numberings.
 */
#include "lowopt/opcodeinfo.h"

namespace {

using Table = std::array<OpcodeInfoEntry, OpcodeInfoLast + 1>;

// Role bits stand for "whatever register operand 1, 2 or 3 names". They are placeholders in the
// rows and are gone from the sets that Actual returns.
constexpr RegisterSet O1 = SetOperand1, O2 = SetOperand2, O3 = SetOperand3;
constexpr RegisterSet EAX = SetEax, EBX = SetEbx, ECX = SetEcx, EDX = SetEdx,
                      ESI = SetEsi, EDI = SetEdi, EBP = SetEbp, ESP = SetEsp;
constexpr uint16_t CF = FlagCF, PF = FlagPF, AF = FlagAF, ZF = FlagZF, SF = FlagSF,
                   OF = FlagOF, DF = FlagDF, IF = FlagIF;
// A flag that an instruction leaves undefined counts as written, since its old value is lost
// either way: div, for one, is listed with all six.
constexpr uint16_t ARITH = FlagsArith;

// Flags tested by each of the 30 conditions, in the order of the set, cmov
// and conditional jump families of the mnemonic table (a, ae, b, ... z).
constexpr uint16_t kConditionFlags[30] = {
    CF | ZF,      CF,      CF,      CF | ZF, CF, ZF, ZF | SF | OF, SF | OF, SF | OF, ZF | SF | OF,
    CF | ZF,      CF,      CF,      CF | ZF, CF, ZF, ZF | SF | OF, SF | OF, SF | OF, ZF | SF | OF,
    OF,           PF,      SF,      ZF,      OF, PF, PF,           PF,      SF,      ZF,
};
// Position i here, position i in kConditionFlags and the i-th opcode after OpSeta, OpCmova and
// OpJa must mean the same condition. Synonyms keep separate places, so their flags must agree: "e"
// at 5 and "z" at 29 both test ZF.
constexpr const char* kConditionNames[30] = {
    "a", "ae", "b", "be", "c", "e", "g", "ge", "l", "le", "na", "nae", "nb", "nbe", "nc",
    "ne", "ng", "nge", "nl", "nle", "no", "np", "ns", "nz", "o", "p", "pe", "po", "s", "z",
};

// The names of the set, cmov and jump families, spelled from the condition
// names so that the Name column can be checked against the mnemonic table.
struct FamilyNames {
  // 90 is three families of 30 conditions. The longest names, such as "cmovnae", have 7
  // characters, so 8 leave room for a terminating zero; a longer prefix or condition needs a wider
  // row.
  char Text[90][8]{};
  uint8_t Length[90]{};
};

// Joins each prefix with each condition name in a constexpr function, so that the spellings exist
// as constants when the table is filled.
constexpr FamilyNames MakeFamilyNames() {
  FamilyNames f;
  const char* prefixes[3] = {"set", "cmov", "j"};
  for (int family = 0; family < 3; ++family)
    for (int i = 0; i < 30; ++i) {
      // Family 1 (cmov) with condition 11 ("nae") lands in slot 1 * 30 + 11 = 41 and becomes
      // "cmovnae" with length 7.
      const int slot = family * 30 + i;
      int n = 0;
      for (const char* s = prefixes[family]; *s; ++s) f.Text[slot][n++] = *s;
      for (const char* s = kConditionNames[i]; *s; ++s) f.Text[slot][n++] = *s;
      f.Length[slot] = static_cast<uint8_t>(n);
    }
  return f;
}

// The table's entries keep string views into this array, not copies of the text, so it must have
// static storage and outlive them. A local of MakeFamilyNames would leave the names dangling.
constexpr FamilyNames kFamilyNames = MakeFamilyNames();

// family is 0 for set, 1 for cmov and 2 for j, the order of the prefixes in MakeFamilyNames.
// Family(2, 11) reads slot 71 and gives "jnae".
constexpr std::string_view Family(int family, int i) {
  return std::string_view(kFamilyNames.Text[family * 30 + i], kFamilyNames.Length[family * 30 + i]);
}

// Starts from default entries, so an opcode without a row keeps an empty name, no registers, no
// flags and CatOrdinary. A forgotten row therefore looks like an instruction that touches nothing,
// not like an unknown one.
struct Builder {
  Table t{};
  constexpr void Set(uint16_t op, std::string_view name, RegisterSet reads, RegisterSet writes,
                     uint16_t flagsRead, uint16_t flagsWritten, uint8_t category) {
    // Replaces the whole entry: a second row for the same opcode silently wins over the first.
    t[op] = OpcodeInfoEntry{name, reads, writes, flagsRead, flagsWritten, category};
  }
};

// Columns are opcode, name, registers read, registers written, flags read, flags written and
// category. Registers an instruction uses without naming them are given directly: cdq reads EAX
// and writes EDX. A repeat prefix has its own row, which accounts for ECX, so the string
// instruction rows leave ECX out. The call row reads just its operand; argument registers come
// from ArgumentRegisters. No column describes memory accesses.
constexpr void Fill(Builder& b) {
  auto set = [&b](uint16_t op, std::string_view name, RegisterSet r, RegisterSet w, uint16_t fr,
                  uint16_t fw, uint8_t cat) { b.Set(op, name, r, w, fr, fw, cat); };
  constexpr RegisterSet ALL = EAX | EBX | ECX | EDX | ESI | EDI | EBP | ESP;

  set(OpNone, "", 0, 0, 0, 0, CatFixed);
  set(OpLea, "lea", O2, O1, 0, 0, 0);
  set(OpMov, "mov", O2, O1, 0, 0, 0);
  set(OpMovsx, "movsx", O2, O1, 0, 0, 0);
  set(OpMovzx, "movzx", O2, O1, 0, 0, 0);
  set(OpNop, "nop", 0, 0, 0, 0, 0);
  set(OpNot, "not", O1, O1, 0, 0, 0);
  set(OpPop, "pop", ESP, ESP | O1, 0, 0, CatPop);
  set(OpPopa, "popa", ESP, ALL, 0, 0, CatPop);
  set(OpPopad, "popad", ESP, ALL, 0, 0, CatPop);
  set(OpPopaw, "popaw", ESP, ALL, 0, 0, CatPop);
  set(OpPopf, "popf", ESP, ESP, 0, FlagsAll, CatPop);
  set(OpPopfd, "popfd", ESP, ESP, 0, FlagsAll, CatPop);
  set(OpPopfw, "popfw", ESP, ESP, 0, FlagsAll, CatPop);
  set(OpPush, "push", ESP | O1, ESP, 0, 0, CatPush);
  set(OpPusha, "pusha", ALL, ESP, 0, 0, CatPush);
  set(OpPushad, "pushad", ALL, ESP, 0, 0, CatPush);
  set(OpPushaw, "pushaw", ALL, ESP, 0, 0, CatPush);
  set(OpPushf, "pushf", ESP, ESP, FlagsAll, 0, CatPush);
  set(OpPushfd, "pushfd", ESP, ESP, FlagsAll, 0, CatPush);
  set(OpPushfw, "pushfw", ESP, ESP, FlagsAll, 0, CatPush);
  set(OpAdd, "add", O2, O1, 0, ARITH, 0);
  set(OpAnd, "and", O2, O1, 0, ARITH, 0);
  set(OpClc, "clc", 0, 0, 0, CF, 0);
  set(OpCld, "cld", 0, 0, 0, DF, 0);
  set(OpCli, "cli", 0, 0, 0, IF, CatFixed);
  set(OpCmc, "cmc", 0, 0, CF, CF, 0);
  set(OpCmp, "cmp", O1 | O2, 0, 0, ARITH, 0);
  set(OpDec, "dec", O1, O1, 0, PF | AF | ZF | SF | OF, 0);
  set(OpDiv, "div", O1 | EAX | EDX, EAX | EDX, 0, ARITH, 0);
  set(OpIdiv, "idiv", O1 | EAX | EDX, EAX | EDX, 0, ARITH, 0);
  set(OpImul, "imul", O1 | O2 | O3, EAX | EDX | O1, 0, ARITH, CatImul);
  set(OpInc, "inc", O1, O1, 0, PF | AF | ZF | SF | OF, 0);
  set(OpMul, "mul", O1 | EAX, EAX | EDX, 0, ARITH, 0);
  set(OpNeg, "neg", O1, O1, 0, ARITH, 0);
  set(OpOr, "or", O2, O1, 0, ARITH, 0);
  set(OpRol, "rol", O2, O1, 0, CF | OF, 0);
  set(OpRor, "ror", O2, O1, 0, CF | OF, 0);
  set(OpSahf, "sahf", EAX, 0, 0, CF | PF | AF | ZF | SF, 0);
  set(OpSal, "sal", O2, O1, 0, ARITH, 0);
  set(OpSar, "sar", O2, O1, 0, ARITH, 0);
  set(OpShl, "shl", O2, O1, 0, ARITH, 0);
  set(OpShld, "shld", O2 | O3, O1, 0, ARITH, 0);
  set(OpShr, "shr", O2, O1, 0, ARITH, 0);
  set(OpShrd, "shrd", O2 | O3, O1, 0, ARITH, 0);
  set(OpStc, "stc", 0, 0, 0, CF, 0);
  set(OpStd, "std", 0, 0, 0, DF, 0);
  set(OpSti, "sti", 0, 0, 0, IF, CatFixed);
  set(OpSub, "sub", O2, O1, 0, ARITH, 0);
  set(OpTest, "test", O1 | O2, 0, 0, ARITH, 0);
  set(OpXor, "xor", O2, O1, 0, ARITH, 0);
  set(OpAaa, "aaa", EAX, EAX, AF, ARITH, 0);
  set(OpAad, "aad", EAX, EAX, 0, ARITH, 0);
  set(OpAam, "aam", EAX, EAX, 0, ARITH, 0);
  set(OpAas, "aas", EAX, EAX, AF, ARITH, 0);
  set(OpAdc, "adc", O2, O1, CF, ARITH, 0);
  set(OpDaa, "daa", EAX, EAX, CF | AF, ARITH, 0);
  set(OpDas, "das", EAX, EAX, CF | AF, ARITH, 0);
  set(OpRcl, "rcl", O2, O1, CF, CF | OF, 0);
  set(OpRcr, "rcr", O2, O1, CF, CF | OF, 0);
  set(OpSbb, "sbb", O2, O1, CF, ARITH, 0);
  set(OpLahf, "lahf", 0, EAX, CF | PF | AF | ZF | SF, 0, 0);
  // Relies on the opcodes of each family being 30 consecutive numbers in the order of
  // kConditionNames. For i = 5 it fills OpSeta + 5 as "sete", OpCmova + 5 as "cmove" and OpJa + 5
  // as "je", all three reading ZF. Only the jumps get CatTransfer.
  for (int i = 0; i < 30; ++i) {
    const uint16_t flags = kConditionFlags[i];
    set(static_cast<uint16_t>(OpSeta + i), Family(0, i), 0, O1, flags,
        0, 0);
    set(static_cast<uint16_t>(OpCmova + i), Family(1, i), O2, O1,
        flags, 0, 0);
    set(static_cast<uint16_t>(OpJa + i), Family(2, i), 0, 0, flags,
        0, CatTransfer);
  }
  set(OpCall, "call", O1, 0, 0, 0, CatTransfer);
  set(OpInt, "int", 0, 0, 0, IF | FlagTF, CatTransfer);
  set(OpInt01, "int01", 0, 0, 0, IF | FlagTF, CatTransfer);
  set(OpInt1, "int1", 0, 0, 0, IF | FlagTF, CatTransfer);
  set(OpInt3, "int3", 0, 0, 0, IF | FlagTF, CatTransfer);
  set(OpInto, "into", 0, 0, OF, IF | FlagTF, CatTransfer);
  set(OpIret, "iret", 0, 0, 0, FlagsAll, CatTransfer);
  set(OpIretd, "iretd", 0, 0, 0, FlagsAll, CatTransfer);
  set(OpIretw, "iretw", 0, 0, 0, FlagsAll, CatTransfer);
  // jcxz, jecxz and the loop instructions transfer control like any jump:
  // nothing may be moved across them.
  set(OpJcxz, "jcxz", ECX, 0, 0, 0, CatTransfer);
  set(OpJecxz, "jecxz", ECX, 0, 0, 0, CatTransfer);
  set(OpJmp, "jmp", O1, 0, 0, 0, CatTransfer);
  set(OpLoop, "loop", ECX, ECX, 0, 0, CatTransfer);
  set(OpLoope, "loope", ECX, ECX, ZF, 0, CatTransfer);
  set(OpLoopne, "loopne", ECX, ECX, ZF, 0, CatTransfer);
  set(OpLoopnz, "loopnz", ECX, ECX, ZF, 0, CatTransfer);
  set(OpLoopz, "loopz", ECX, ECX, ZF, 0, CatTransfer);
  set(OpRep, "rep", ECX, ECX, 0, 0, CatRepeat);
  set(OpRepne, "repne", ECX, ECX, 0, 0, CatRepeat);
  set(OpRepe, "repe", ECX, ECX, 0, 0, CatRepeat);
  set(OpRet, "ret", 0, 0, 0, 0, CatTransfer);
  set(OpRetf, "retf", 0, 0, 0, 0, CatTransfer);
  set(OpRetn, "retn", 0, 0, 0, 0, CatTransfer);
  set(OpCmpsb, "cmpsb", ESI | EDI, ESI | EDI, DF, ARITH, 0);
  set(OpCmpsd, "cmpsd", ESI | EDI, ESI | EDI, DF, ARITH, 0);
  set(OpCmpsw, "cmpsw", ESI | EDI, ESI | EDI, DF, ARITH, 0);
  set(OpInsb, "insb", EDX | EDI, EDI, DF, 0, 0);
  set(OpInsd, "insd", EDX | EDI, EDI, DF, 0, 0);
  set(OpInsw, "insw", EDX | EDI, EDI, DF, 0, 0);
  set(OpLodsb, "lodsb", ESI, EAX | ESI, DF, 0, 0);
  set(OpLodsd, "lodsd", ESI, EAX | ESI, DF, 0, 0);
  set(OpLodsw, "lodsw", ESI, EAX | ESI, DF, 0, 0);
  set(OpMovsb, "movsb", ESI | EDI, ESI | EDI, DF, 0, 0);
  set(OpMovsd, "movsd", ESI | EDI, ESI | EDI, DF, 0, 0);
  set(OpMovsw, "movsw", ESI | EDI, ESI | EDI, DF, 0, 0);
  set(OpOutsb, "outsb", EDX | ESI, ESI, DF, 0, 0);
  set(OpOutsd, "outsd", EDX | ESI, ESI, DF, 0, 0);
  set(OpOutsw, "outsw", EDX | ESI, ESI, DF, 0, 0);
  set(OpScasb, "scasb", EAX | EDI, EDI, DF, ARITH, 0);
  set(OpScasd, "scasd", EAX | EDI, EDI, DF, ARITH, 0);
  set(OpScasw, "scasw", EAX | EDI, EDI, DF, ARITH, 0);
  set(OpStosb, "stosb", EAX | EDI, EDI, DF, 0, 0);
  set(OpStosd, "stosd", EAX | EDI, EDI, DF, 0, 0);
  set(OpStosw, "stosw", EAX | EDI, EDI, DF, 0, 0);
  set(OpAlign, "align", 0, 0, 0, 0, CatFixed);
  set(OpArpl, "arpl", O2, O1, 0, ZF, 0);
  set(OpBound, "bound", O1 | O2, 0, 0, 0, CatTransfer);
  set(OpBsf, "bsf", O2, O1, 0, ARITH, 0);
  set(OpBsr, "bsr", O2, O1, 0, ARITH, 0);
  set(OpBswap, "bswap", O1, O1, 0, 0, 0);
  set(OpBt, "bt", O1 | O2, 0, 0, CF, 0);
  set(OpBtc, "btc", O1 | O2, O1, 0, CF, 0);
  set(OpBtr, "btr", O1 | O2, O1, 0, CF, 0);
  set(OpBts, "bts", O1 | O2, O1, 0, CF, 0);
  set(OpCbw, "cbw", EAX, EAX, 0, 0, 0);
  set(OpClts, "clts", 0, 0, 0, 0, CatFixed);
  set(OpCdq, "cdq", EAX, EDX, 0, 0, 0);
  set(OpCmpxchg, "cmpxchg", EAX | O1 | O2, EAX | O1, 0, ARITH, 0);
  set(OpCmpxchg486, "cmpxchg486", EAX | O1 | O2, EAX | O1, 0, ARITH, 0);
  set(OpCmpxchg8b, "cmpxchg8b", EAX | EBX | ECX | EDX | O1, EAX | EDX | O1, 0, ZF, 0);
  set(OpCpuid, "cpuid", EAX | ECX, EAX | EBX | ECX | EDX, 0, 0, CatFixed);
  set(OpCwd, "cwd", EAX, EDX, 0, 0, 0);
  set(OpCwde, "cwde", EAX, EAX, 0, 0, 0);
  set(OpDb, "db", 0, 0, 0, 0, CatFixed);
  set(OpDd, "dd", 0, 0, 0, 0, CatFixed);
  set(OpDq, "dq", 0, 0, 0, 0, CatFixed);
  set(OpDt, "dt", 0, 0, 0, 0, CatFixed);
  set(OpDw, "dw", 0, 0, 0, 0, CatFixed);
  set(OpEnter, "enter", ESP | EBP, ESP | EBP, 0, 0, CatPush);
  set(OpEqu, "equ", 0, 0, 0, 0, CatFixed);
  set(OpHlt, "hlt", 0, 0, 0, 0, 0);
  set(OpIbts, "ibts", 0, 0, 0, 0, CatFixed);
  set(OpIcebp, "icebp", 0, 0, 0, 0, CatFixed);
  set(OpIn, "in", O2, O1, 0, 0, 0);
  set(OpIncbin, "incbin", 0, 0, 0, 0, CatFixed);
  set(OpInvd, "invd", 0, 0, 0, 0, CatFixed);
  set(OpInvlpg, "invlpg", 0, 0, 0, 0, CatFixed);
  set(OpLar, "lar", 0, 0, 0, 0, CatFixed);
  set(OpLds, "lds", O2, O1 | SetDs, 0, 0, 0);
  set(OpLeave, "leave", 0, EBP | ESP, 0, 0, CatPop);
  set(OpLes, "les", O2, O1 | SetEs, 0, 0, 0);
  set(OpLfs, "lfs", O2, O1 | SetFs, 0, 0, 0);
  set(OpLgdt, "lgdt", 0, 0, 0, 0, CatFixed);
  set(OpLgs, "lgs", O2, O1 | SetGs, 0, 0, 0);
  set(OpLidt, "lidt", 0, 0, 0, 0, CatFixed);
  set(OpLldt, "lldt", 0, 0, 0, 0, CatFixed);
  set(OpLmsw, "lmsw", O1, 0, 0, 0, 0);
  set(OpLoadall, "loadall", 0, 0, 0, 0, CatFixed);
  set(OpLoadall286, "loadall286", 0, 0, 0, 0, CatFixed);
  set(OpLsl, "lsl", 0, 0, 0, 0, CatFixed);
  set(OpLss, "lss", O2, O1 | SetSs, 0, 0, 0);
  set(OpLtr, "ltr", 0, 0, 0, 0, CatFixed);
  set(OpOut, "out", O1 | O2, 0, 0, 0, 0);
  set(OpRdmsr, "rdmsr", ECX, EAX | EDX, 0, 0, 0);
  set(OpRdpmc, "rdpmc", ECX, EAX | EDX, 0, 0, 0);
  set(OpRdtsc, "rdtsc", 0, EAX | EDX, 0, 0, 0);
  set(OpResb, "resb", 0, 0, 0, 0, CatFixed);
  set(OpResd, "resd", 0, 0, 0, 0, CatFixed);
  set(OpResq, "resq", 0, 0, 0, 0, CatFixed);
  set(OpRest, "rest", 0, 0, 0, 0, CatFixed);
  set(OpResw, "resw", 0, 0, 0, 0, CatFixed);
  set(OpRsm, "rsm", 0, 0, 0, 0, CatFixed);
  set(OpSalc, "salc", 0, 0, 0, 0, CatFixed);
  set(OpSgdt, "sgdt", 0, 0, 0, 0, CatFixed);
  set(OpSidt, "sidt", 0, 0, 0, 0, CatFixed);
  set(OpSldt, "sldt", 0, 0, 0, 0, CatFixed);
  set(OpSmi, "smi", 0, 0, 0, 0, CatFixed);
  set(OpSmsw, "smsw", 0, 0, 0, 0, CatFixed);
  set(OpStr, "str", 0, 0, 0, 0, CatFixed);
  set(OpUmov, "umov", 0, 0, 0, 0, CatFixed);
  set(OpVerr, "verr", O1, 0, 0, ZF, 0);
  set(OpVerw, "verw", O1, 0, 0, ZF, 0);
  set(OpWait, "wait", 0, 0, 0, 0, 0);
  set(OpWbinvd, "wbinvd", 0, 0, 0, 0, CatFixed);
  set(OpWrmsr, "wrmsr", EAX | ECX | EDX, 0, 0, 0, 0);
  set(OpXadd, "xadd", O1 | O2, O1 | O2, 0, ARITH, 0);
  set(OpXbts, "xbts", 0, 0, 0, 0, CatFixed);
  set(OpXchg, "xchg", O1 | O2, O1 | O2, 0, 0, 0);
  set(OpXlatb, "xlatb", EAX | EBX, EAX, 0, 0, 0);
}

constexpr Table Build() {
  Builder b;
  Fill(b);
  return b.t;
}

// Indexed by register number, with slot 0 for "no register". Overlapping registers share one bit,
// so al and ah count as the same register though they do not overlap; that can only add a
// dependency, not hide one. Note bp at index 6: it sits among the b registers but maps to SetEbp.
constexpr RegisterSet kRegisterBits[RegisterCount + 1] = {
    0,
    SetEax, SetEax, SetEax,  // ah al ax
    SetEbx, SetEbx, SetEbp, SetEbx,  // bh bl bp bx
    SetEcx, SetEcx, SetCs, SetEcx,  // ch cl cs cx
    SetEdx, SetEdi, SetEdx, SetDs, SetEdx,  // dh di dl ds dx
    SetEax, SetEdx, SetEcx, SetEbx, SetEsi, SetEdi, SetEsp, SetEbp,  // eax .. ebp
    SetEs, SetFs, SetGs, SetEsi, SetEsp, SetSs,  // es fs gs si sp ss
};

// Registers named by an operand for an actual set.
RegisterSet OperandRegisters(const Operand& o, bool forRead) {
  if (o.Kind == OperandRegister) return RegisterBit(o.Reg);
  // Text does not tell a register operand from an address, so its registers count in both
  // directions: "[ebx+4]" yields ebx in a write set too.
  if (o.Kind == OperandText) return TextRegisters(o.Text);
  // Storing through an address changes none of its registers, so a memory operand adds nothing to
  // a write set. An absent base or index is 0 and contributes no bit.
  if (o.Kind == OperandMemory && forRead) return RegisterBit(o.Mem.Base) | RegisterBit(o.Mem.Index);
  return 0;
}

// Keeps the fixed registers of roles and adds those of the operands whose role bit is set. For div
// ecx the read roles O1 | EAX | EDX first leave EAX | EDX (0x9); operand 1 then adds ECX (0x4),
// giving 0xD.
RegisterSet Actual(const Instruction& p, RegisterSet roles, bool forRead) {
  RegisterSet set = roles & ~SetRoles;
  // The three role bits are adjacent, so shifting SetOperand1 by i selects the role of operand i,
  // counted from 0.
  for (int i = 0; i < 3; ++i)
    if (roles & (SetOperand1 << i)) set |= OperandRegisters(p.Op(i), forRead);
  return set;
}

}  // namespace

// Everything Build uses is a compile-time constant, so the table is constant-initialized and ready
// before any dynamic initializer can ask for it. The extern declaration in the header gives this
// const object external linkage.
const std::array<OpcodeInfoEntry, OpcodeInfoLast + 1> OpcodeInfo = Build();

const OpcodeInfoEntry* InfoOf(const Instruction& p) {
  // The pointer refers to the static table and stays valid; callers must handle null, which FPU
  // and MMX opcodes produce.
  return p.Opcode <= OpcodeInfoLast ? &OpcodeInfo[p.Opcode] : nullptr;
}

// Splits the text into words and looks up the short ones. "[ebx+esi*4+8]" gives SetEbx | SetEsi,
// which is 0x12. Empty text gives 0.
RegisterSet TextRegisters(std::string_view text) {
  RegisterSet set = 0;
  size_t i = 0;
  while (i < text.size()) {
    auto word = [](char ch) {
      // Digits and underscores belong to a word, so a symbol such as ax_1 is one word and does not
      // count as ax.
      return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_';
    };
    if (!word(text[i])) {
      ++i;
      continue;
    }
    size_t j = i;
    while (j < text.size() && word(text[j])) ++j;
    // No register in kRegisterBits has a name longer than three letters, so longer words skip the
    // lookup.
    if (j - i <= 3) set |= RegisterBit(FindRegister(text.substr(i, j - i)));
    // j is past i here because text[i] was a word character, so each round advances and the loop
    // ends.
    i = j;
  }
  return set;
}

// The bound is inclusive because the table has one slot more than there are registers, slot 0
// being "none".
RegisterSet RegisterBit(unsigned reg) { return reg <= RegisterCount ? kRegisterBits[reg] : 0; }

// imul by its form: imul r/m takes eax and writes edx:eax; imul r, r/m
// and imul r, r/m, imm write their first operand only, the three-operand
// form without reading it.
static RegisterSet ImulRoles(const Instruction& p, bool forRead) {
  // The imul row merges all forms and would make imul ebx, ecx write EAX and EDX as well. Here
  // that form reads EBX | ECX and writes EBX only.
  switch (p.OperandCount()) {
    case 1: return forRead ? (SetOperand1 | SetEax) : (SetEax | SetEdx);
    case 2: return forRead ? (SetOperand1 | SetOperand2) : SetOperand1;
    default: return forRead ? (SetOperand2 | SetOperand3) : SetOperand1;
  }
}

// A result of 0 can also mean "no entry": fld [ebx] gives 0 although it uses ebx. A caller that
// must tell the two apart asks InfoOf as well, as StatusWordRead does.
RegisterSet ActualReads(const Instruction& p) {
  const OpcodeInfoEntry* info = p.Kind == InstrOp ? InfoOf(p) : nullptr;
  if (!info) return 0;
  RegisterSet set = Actual(p, p.Opcode == OpImul ? ImulRoles(p, true) : info->Reads, true);
  // Covers memory operands whose role is not a read: mov [ebx+esi], eax has only O2 in its read
  // roles, which gives EAX, and this loop adds EBX and ESI.
  for (int i = 0; i < 3; ++i)
    if (p.Op(i).Kind == OperandMemory) set |= OperandRegisters(p.Op(i), true);
  return set;
}

// A bit here means that some part of the register changes, not that its old value is gone: mov al,
// 5 reports SetEax. Code that needs a full overwrite must check the operand width too, as
// SetsWholeRegister does.
RegisterSet ActualWrites(const Instruction& p) {
  const OpcodeInfoEntry* info = p.Kind == InstrOp ? InfoOf(p) : nullptr;
  if (!info) return 0;
  return Actual(p, p.Opcode == OpImul ? ImulRoles(p, false) : info->Writes, false);
}

RegisterSet ArgumentRegisters(uint8_t args, RegisterSet unknown) {
  // Known with no CallTakes bit set returns 0, a call that takes no register arguments. That
  // differs from a missing CallKnown, where the caller's own assumption is handed back unchanged.
  if (!(args & CallKnown)) return unknown;
  RegisterSet set = 0;
  if (args & CallTakesEax) set |= SetEax;
  if (args & CallTakesEdx) set |= SetEdx;
  if (args & CallTakesEcx) set |= SetEcx;
  if (args & CallTakesEsi) set |= SetEsi;
  return set;
}
