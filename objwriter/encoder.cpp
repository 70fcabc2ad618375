/*
 * Turns one instruction into i386 machine code, together with fixups for fields that hold a
 * symbol's address and a branch description for jumps whose final form is left open.
 * EncodeInstruction is the way in: it settles labels, operandless mnemonics and data itself, then
 * sends a form with SSE mnemonics or xmm operands to EncodeSse alone. The rest goes through
 * EncodeCommon, then EncodeFpuMmx, and last EncodeGeneral, which asks the Zydis library. They
 * share the caller's Encoded, written through Out, so a form that fails halfway must have its
 * length and fixup count reset before the next encoder starts. The lookup tables are built once
 * and only read after that.
 */
#include "objwriter/encoder.h"

#include <Zydis/Zydis.h>

#include <array>
#include <cstring>
#include <string>
#include <unordered_map>

namespace {

// ---- Registers -----------------------------------------------------------------

// A register as the machine sees it: its width (1, 2, 4 bytes; 0 for a
// segment register) and its 3-bit code.
struct MachineReg {
  uint8_t Width = 0;
  uint8_t Code = 0;
  // Width 0 cannot serve as the sign of a missing register, since segment registers have it too;
  // this flag tells the two apart.
  bool Valid = false;
};

// Looks a register number up in two parallel tables. The code alone does not name a register: code
// 4 is ah with width 1 and esp with width 4, so callers need both values.
MachineReg Machine(uint8_t reg, int8_t size) {
  // Code and width of every register number of the table (index = number).
  static constexpr uint8_t kCode[] = {0, 4, 0, 0, 7, 3, 5, 3, 5, 1, 1, 1, 6, 7, 2, 3,
                                      2, 0, 2, 1, 3, 6, 7, 4, 5, 0, 4, 5, 6, 4, 2};
  // Shares its index with kCode. A new register needs an entry at the same place in both tables,
  // and both must reach as far as RegisterCount.
  static constexpr uint8_t kWidth[] = {0, 1, 1, 2, 1, 1, 2, 2, 1, 1, 0, 2, 1, 2, 1, 0,
                                       2, 4, 4, 4, 4, 4, 4, 4, 4, 0, 0, 0, 2, 2, 0};
  MachineReg r;
  // Number 0 means no register. It and numbers past the table come back with Valid false, width 0
  // and code 0, and the lookups below stay inside the arrays.
  if (reg == 0 || reg > RegisterCount) return r;
  r.Valid = true;
  r.Code = kCode[reg];
  r.Width = kWidth[reg];
  // eax..ebx narrowed by the operand size, as the text writer prints them.
  if (reg >= RegEax && reg <= RegEbx && (size == 1 || size == 2)) r.Width = static_cast<uint8_t>(size);
  return r;
}

// Segment registers have width 0, as a memory operand without a size has, so a width test cannot
// sort them out. EncodeCommon uses this to keep them out of its general register forms.
bool IsSegment(uint8_t reg) { return reg == RegCs || reg == RegDs || reg == RegEs || reg == RegFs || reg == RegGs || reg == RegSs; }

// MemPrefix writes the result without looking at it, so a MemView's Segment must be 0 or a segment
// register; the 0 returned for other registers would become a stray byte in the code.
uint8_t SegmentPrefix(uint8_t reg) {
  switch (reg) {
    case RegEs: return 0x26;
    case RegCs: return 0x2E;
    case RegSs: return 0x36;
    case RegDs: return 0x3E;
    case RegFs: return 0x64;
    case RegGs: return 0x65;
    default: return 0;
  }
}

// The range of a byte that the processor sign-extends. 127 fits, while 128 does not, since its
// byte 80 would read back as -128.
bool FitsInt8(int64_t v) { return v >= -128 && v <= 127; }

// ---- Output of one instruction -------------------------------------------------

struct Out {
  // Refers to the caller's object, so every write shows there at once and a reset of its Length
  // also moves the place of the next byte.
  Encoded& E;
  // Keeps the low 8 bits and does not test for room: the caller must know that the byte fits, as
  // EncodeData makes sure before each element.
  void Byte(uint32_t b) { E.Bytes[E.Length++] = static_cast<uint8_t>(b); }
  // Low byte first: 0x1234 becomes 34 12. Dword builds on this, so its four bytes run from lowest
  // to highest as well.
  void Word(uint32_t v) {
    Byte(v);
    Byte(v >> 8);
  }
  void Dword(uint32_t v) {
    Word(v);
    Word(v >> 16);
  }
  // The offset recorded is the current length, so this must be called right before the field's
  // four bytes are written. Called after them, it would point behind the field.
  void Fixup(FixupKind kind, std::string_view symbol, int32_t addend) {
    EncodedFixup& f = E.Fixups[E.FixupCount++];
    f.Offset = E.Length;
    f.Kind = kind;
    f.Symbol = symbol;
    f.Addend = addend;
  }
};

// The operand of a symbol's address: a memory reference of Size -1, or a text
// operand naming a label.
bool SymbolValue(const Operand& o, std::string_view& symbol, int32_t& addend) {
  // A bare label stands for its address with nothing added. The bracketed form "[NAME]" means the
  // contents there and is left to AsMemory.
  if (o.Kind == OperandText && !IsBracketedName(o.Text) && !o.Text.empty()) {
    symbol = o.Text;
    addend = 0;
    return true;
  }
  // With a base or index register the address is known only at run time and cannot be a constant
  // in the code, so such operands are refused, and fs-relative ones too.
  if (o.Kind == OperandMemory && o.Size == SizeAddressOf && o.Mem.Base == 0 && o.Mem.Index == 0 &&
      o.Mem.Kind != MemKindFsRelative) {
    symbol = o.Mem.Name;
    addend = o.Mem.Disp;
    return true;
  }
  return false;
}

// A memory operand, also a text operand "[NAME]".
struct MemView {
  // Zero means none for the segment, base and index. Scale starts at 1 so that a view holding just
  // a name passes the scale switch in ModRmMemory.
  uint8_t Segment = 0, Base = 0, Index = 0, Scale = 1;
  int32_t Disp = 0;
  std::string_view Name;
  // Zero when the operand gives no size; the encoders then take the size from the other operand or
  // fail.
  int8_t Size = 0;
};

// Gives both ways of writing a memory operand one shape, so that the encoders see a single form.
// An address-of operand is refused because its value is a constant, which SymbolValue handles. The
// view may be relied on only when the result is true.
bool AsMemory(const Operand& o, MemView& m) {
  if (o.Kind == OperandText && IsBracketedName(o.Text)) {
    // Callers may pass a view already used for another operand; clearing it drops old registers
    // and displacement, as just the name and size are set here.
    m = MemView{};
    // Cuts off the brackets: "[abc]" has 5 characters, and 3 taken from position 1 give "abc".
    // IsBracketedName asks for more than 2 characters, so the name is not empty.
    m.Name = std::string_view(o.Text).substr(1, o.Text.size() - 2);
    m.Size = o.Size;
    return true;
  }
  if (o.Kind != OperandMemory || o.Size == SizeAddressOf) return false;
  m.Segment = o.Mem.Segment;
  m.Base = o.Mem.Base;
  m.Index = o.Mem.Index;
  // A stored scale of 0 counts as 1.
  m.Scale = o.Mem.Scale > 1 ? o.Mem.Scale : 1;
  m.Disp = o.Mem.Disp;
  m.Name = o.Mem.Name;
  if (o.Mem.Kind == MemKindFsRelative) {
    // The fs segment replaces one given in the operand, and the name is dropped so that the
    // displacement is written as a plain number without a fixup.
    m.Segment = RegFs;
    m.Name = {};
  }
  m.Size = o.Size;
  // [index * 2] is shorter as [index + index]; a lone unscaled index is a base.
  if (!m.Base && m.Index && (m.Scale == 1 || (m.Scale == 2 && m.Name.empty()))) {
    // Without a base, ModRmMemory must write a 32-bit displacement. [ecx*2+8] would take 6 bytes
    // of ModRM, SIB and displacement; as [ecx+ecx+8] it takes 3. With a name the field stays 32
    // bits wide in both forms, so nothing would be gained and the scaled form is kept.
    m.Base = m.Index;
    // At scale 1 the register has moved to the base and must not be counted twice; at scale 2 it
    // stays as the index too, which makes up the doubling.
    if (m.Scale == 1) m.Index = 0;
    m.Scale = 1;
  }
  return true;
}

// The prefixes a memory operand needs (segment override), written first.
void MemPrefix(const MemView& m, Out& out) {
  if (m.Segment) out.Byte(SegmentPrefix(m.Segment));
}

// ModRM (+ SIB + displacement) of a memory operand with 32-bit addressing;
// false for what needs another addressing form.
bool ModRmMemory(const MemView& m, uint8_t regField, Out& out) {
  // Working copies, since the esp case below swaps the registers while the caller's view stays as
  // it was.
  uint8_t base = m.Base, index = m.Index, scale = m.Scale;
  MachineReg b = Machine(base, 0), x = Machine(index, 0);
  // 16-bit address registers would need the address-size prefix and a different ModRM layout. Each
  // failure in this method comes before its first byte, but the prefixes and opcode written by the
  // caller are still there.
  if ((base && b.Width != 4) || (index && x.Width != 4)) return false;
  // esp cannot be an index: an unscaled one swaps with the base.
  if (index == RegEsp) {
    // In the SIB byte index code 4 means no index, so esp cannot be scaled or used twice. With
    // scale 1 the order of a sum does not matter: [eax+esp] is written with base esp and index
    // eax.
    if (scale != 1 || base == RegEsp) return false;
    std::swap(base, index);
    std::swap(b, x);
  }
  uint8_t ss;
  switch (scale) {
    case 1: ss = 0; break;
    case 2: ss = 1; break;
    case 4: ss = 2; break;
    case 8: ss = 3; break;
    default: return false;
  }
  const bool named = !m.Name.empty();
  const uint8_t reg = static_cast<uint8_t>((regField & 7) << 3);
  // Writes one byte for mod 1 and four for mod 0 and 2. Mod 0 is passed just for the forms without
  // a base, where the processor still reads 32 bits. The addend goes into the field as well as
  // into the fixup.
  auto displacement = [&](uint8_t mod) {
    if (mod == 1) {
      out.Byte(static_cast<uint32_t>(m.Disp));
    } else if (mod == 2 || mod == 0) {
      if (named) out.Fixup(FixupKind::Absolute32, m.Name, m.Disp);
      out.Dword(static_cast<uint32_t>(m.Disp));
    }
  };
  if (!base && !index) {
    // Mod 0 with r/m 5 is a bare 32-bit address. With regField 3 and displacement 0x10 the bytes
    // are 1D 10 00 00 00.
    out.Byte(reg | 5);
    displacement(0);
    return true;
  }
  if (!base) {
    out.Byte(reg | 4);
    // SIB base 5 under mod 0 means no base, and the four displacement bytes must follow even when
    // they are zero. [ecx*4] with regField 0 gives 04 8D 00 00 00 00.
    out.Byte(static_cast<uint32_t>(ss << 6 | x.Code << 3 | 5));
    displacement(0);
    return true;
  }
  uint8_t mod;
  // A name needs a 32-bit field even with displacement 0, because the address is filled in later.
  // Base ebp (code 5) has no form without displacement, since mod 0 with that code means a bare
  // address: [ebp] becomes 45 00, with a zero byte.
  if (named || !FitsInt8(m.Disp))
    mod = 2;
  else if (m.Disp != 0 || b.Code == 5)
    mod = 1;
  else
    mod = 0;
  // r/m code 4 announces a SIB byte, so esp as a base needs one even without an index; its index
  // field is then 4, for none. [esp] with regField 0 becomes 04 24.
  if (index || b.Code == 4) {
    out.Byte(static_cast<uint32_t>(mod << 6) | reg | 4);
    out.Byte(static_cast<uint32_t>(ss << 6 | (index ? x.Code : 4) << 3 | b.Code));
  } else {
    out.Byte(static_cast<uint32_t>(mod << 6) | reg | b.Code);
  }
  // With a base, mod 0 has no displacement, but the helper would write four bytes for it, so it
  // must not be called here.
  if (mod != 0) displacement(mod);
  return true;
}

// ModRM of a register or memory operand.
bool ModRm(const Operand& o, uint8_t regField, Out& out) {
  if (o.Kind == OperandRegister) {
    // Mod 3 selects a register. With regField 2 and ecx the byte is C0 + 10 + 01 = D1.
    out.Byte(0xC0 | (regField & 7) << 3 | Machine(o.Reg, o.Size).Code);
    return true;
  }
  MemView m;
  // An operand that is neither a register nor memory gives false here, which is how the callers
  // notice immediates and other kinds they did not test for.
  return AsMemory(o, m) && ModRmMemory(m, regField, out);
}

// Width of a register or memory operand (0: memory without a size).
uint8_t Width(const Operand& o) {
  // A segment register also gives 0 here, so callers that accept width 0 as "no size" must have
  // ruled it out before.
  if (o.Kind == OperandRegister) return Machine(o.Reg, o.Size).Width;
  if (o.Kind == OperandMemory || o.Kind == OperandText) return o.Size > 0 ? static_cast<uint8_t>(o.Size) : 0;
  return 0;
}

// Must come before the size prefix and the opcode, because the override belongs to the front of
// the instruction. Registers and operands that are not memory write nothing.
void SegmentOf(const Operand& o, Out& out) {
  MemView m;
  if (o.Kind != OperandRegister && AsMemory(o, m)) MemPrefix(m, out);
}

// The operand-size prefix for 16-bit operations.
void SizePrefix(uint8_t width, Out& out) {
  // Byte operations have opcodes of their own and 32 bits is the default, so just width 2 needs
  // the prefix.
  if (width == 2) out.Byte(0x66);
}

// "op r/m, reg" (also "op reg, r/m", with rm the memory operand): the byte
// form's opcode, one more for words and dwords. False when the sizes differ.
bool RmReg(const Operand& rm, const Operand& reg, uint8_t byteOpcode, Out& out) {
  const uint8_t w = Width(reg);
  // Memory without a size takes the width of the register; memory with a size must agree with it,
  // and so must a second register.
  if (rm.Kind == OperandRegister ? Width(rm) != w : rm.Size > 0 && rm.Size != w) return false;
  SegmentOf(rm, out);
  SizePrefix(w, out);
  // For "add ecx, eax" the byte opcode is 00 and the width 4, so 01 is written, then ModRM C1 with
  // eax in the reg field and ecx in r/m.
  out.Byte(byteOpcode + (w == 1 ? 0u : 1u));
  return ModRm(rm, Machine(reg.Reg, reg.Size).Code, out);
}

// ---- Tables --------------------------------------------------------------------

// Instructions without operands: their bytes (first byte = count).
struct Bytes {
  // A count of 0 marks a mnemonic that has no form without operands; EncodeInstruction reports it
  // as needing some.
  uint8_t N = 0;
  // Three bytes hold the longest entries, such as 9B DB E2; a longer list would need a larger
  // array.
  uint8_t B[3] = {};
};

// Indexed by mnemonic number, with mnemonics not set below left at count 0. Besides bare
// instructions it also supplies both halves of a repeat prefix with its string instruction.
const std::array<Bytes, MnemonicCount + 1>& NoOperandTable() {
  static const std::array<Bytes, MnemonicCount + 1> table = [] {
    std::array<Bytes, MnemonicCount + 1> t{};
    // The list is copied without a length check, so it must fit in B.
    auto set = [&](uint16_t op, std::initializer_list<uint8_t> b) {
      Bytes x;
      for (uint8_t v : b) x.B[x.N++] = v;
      t[op] = x;
    };
    set(OpAaa, {0x37}); set(OpAas, {0x3F}); set(OpDaa, {0x27}); set(OpDas, {0x2F});
    set(OpAad, {0xD5, 0x0A}); set(OpAam, {0xD4, 0x0A});
    set(OpCbw, {0x66, 0x98}); set(OpCwde, {0x98}); set(OpCwd, {0x66, 0x99}); set(OpCdq, {0x99});
    set(OpClc, {0xF8}); set(OpCld, {0xFC}); set(OpCli, {0xFA}); set(OpCmc, {0xF5});
    set(OpStc, {0xF9}); set(OpStd, {0xFD}); set(OpSti, {0xFB}); set(OpHlt, {0xF4});
    set(OpInt3, {0xCC}); set(OpInto, {0xCE}); set(OpInt01, {0xF1}); set(OpInt1, {0xF1});
    set(OpIcebp, {0xF1}); set(OpSmi, {0xF1});
    set(OpIret, {0xCF}); set(OpIretd, {0xCF}); set(OpIretw, {0x66, 0xCF});
    set(OpLahf, {0x9F}); set(OpSahf, {0x9E}); set(OpLeave, {0xC9}); set(OpNop, {0x90});
    set(OpPopa, {0x61}); set(OpPopad, {0x61}); set(OpPopaw, {0x66, 0x61});
    set(OpPusha, {0x60}); set(OpPushad, {0x60}); set(OpPushaw, {0x66, 0x60});
    set(OpPopf, {0x9D}); set(OpPopfd, {0x9D}); set(OpPopfw, {0x66, 0x9D});
    set(OpPushf, {0x9C}); set(OpPushfd, {0x9C}); set(OpPushfw, {0x66, 0x9C});
    set(OpRet, {0xC3}); set(OpRetn, {0xC3}); set(OpRetf, {0xCB});
    set(OpCmpsb, {0xA6}); set(OpCmpsd, {0xA7}); set(OpCmpsw, {0x66, 0xA7});
    set(OpInsb, {0x6C}); set(OpInsd, {0x6D}); set(OpInsw, {0x66, 0x6D});
    set(OpLodsb, {0xAC}); set(OpLodsd, {0xAD}); set(OpLodsw, {0x66, 0xAD});
    set(OpMovsb, {0xA4}); set(OpMovsd, {0xA5}); set(OpMovsw, {0x66, 0xA5});
    set(OpOutsb, {0x6E}); set(OpOutsd, {0x6F}); set(OpOutsw, {0x66, 0x6F});
    set(OpScasb, {0xAE}); set(OpScasd, {0xAF}); set(OpScasw, {0x66, 0xAF});
    set(OpStosb, {0xAA}); set(OpStosd, {0xAB}); set(OpStosw, {0x66, 0xAB});
    set(OpXlatb, {0xD7}); set(OpWait, {0x9B}); set(OpSalc, {0xD6});
    set(OpRep, {0xF3}); set(OpRepe, {0xF3}); set(OpRepne, {0xF2});
    set(OpClts, {0x0F, 0x06}); set(OpCpuid, {0x0F, 0xA2}); set(OpInvd, {0x0F, 0x08});
    set(OpWbinvd, {0x0F, 0x09}); set(OpRdmsr, {0x0F, 0x32}); set(OpWrmsr, {0x0F, 0x30});
    set(OpRdtsc, {0x0F, 0x31}); set(OpRdpmc, {0x0F, 0x33}); set(OpRsm, {0x0F, 0xAA});
    set(OpLoadall, {0x0F, 0x07}); set(OpLoadall286, {0x0F, 0x05});
    set(OpEmms, {0x0F, 0x77}); set(OpFemms, {0x0F, 0x0E});
    set(OpF2xm1, {0xD9, 0xF0}); set(OpFabs, {0xD9, 0xE1}); set(OpFchs, {0xD9, 0xE0});
    set(OpFclex, {0x9B, 0xDB, 0xE2}); set(OpFnclex, {0xDB, 0xE2}); set(OpFcompp, {0xDE, 0xD9});
    set(OpFcos, {0xD9, 0xFF}); set(OpFdecstp, {0xD9, 0xF6}); set(OpFincstp, {0xD9, 0xF7});
    set(OpFinit, {0x9B, 0xDB, 0xE3}); set(OpFninit, {0xDB, 0xE3});
    set(OpFld1, {0xD9, 0xE8}); set(OpFldl2e, {0xD9, 0xEA}); set(OpFldl2t, {0xD9, 0xE9});
    set(OpFldlg2, {0xD9, 0xEC}); set(OpFldln2, {0xD9, 0xED}); set(OpFldpi, {0xD9, 0xEB});
    set(OpFldz, {0xD9, 0xEE}); set(OpFnop, {0xD9, 0xD0}); set(OpFpatan, {0xD9, 0xF3});
    set(OpFprem, {0xD9, 0xF8}); set(OpFprem1, {0xD9, 0xF5}); set(OpFptan, {0xD9, 0xF2});
    set(OpFrndint, {0xD9, 0xFC}); set(OpFscale, {0xD9, 0xFD}); set(OpFsin, {0xD9, 0xFE});
    set(OpFsincos, {0xD9, 0xFB}); set(OpFsqrt, {0xD9, 0xFA}); set(OpFtst, {0xD9, 0xE4});
    set(OpFucompp, {0xDA, 0xE9}); set(OpFxam, {0xD9, 0xE5}); set(OpFxtract, {0xD9, 0xF4});
    set(OpFyl2x, {0xD9, 0xF1}); set(OpFyl2xp1, {0xD9, 0xF9});
    set(OpFdisi, {0x9B, 0xDB, 0xE1}); set(OpFndisi, {0xDB, 0xE1});
    set(OpFeni, {0x9B, 0xDB, 0xE0}); set(OpFneni, {0xDB, 0xE0}); set(OpFsetpm, {0xDB, 0xE4});
    // The stack forms without operands: st1 (and st0 for the popping ones).
    set(OpFaddp, {0xDE, 0xC1}); set(OpFmulp, {0xDE, 0xC9}); set(OpFsubp, {0xDE, 0xE9});
    set(OpFsubrp, {0xDE, 0xE1}); set(OpFdivp, {0xDE, 0xF9}); set(OpFdivrp, {0xDE, 0xF1});
    set(OpFcom, {0xD8, 0xD1}); set(OpFcomp, {0xD8, 0xD9}); set(OpFucom, {0xDD, 0xE1});
    set(OpFucomp, {0xDD, 0xE9}); set(OpFxch, {0xD9, 0xC9});
    set(OpFadd, {0xDE, 0xC1}); set(OpFmul, {0xDE, 0xC9}); set(OpFsub, {0xDE, 0xE9});
    set(OpFsubr, {0xDE, 0xE1}); set(OpFdiv, {0xDE, 0xF9}); set(OpFdivr, {0xDE, 0xF1});
    set(OpFld, {0xD9, 0xC1}); set(OpFst, {0xDD, 0xD1}); set(OpFstp, {0xDD, 0xD9});
    set(OpFfree, {0xDD, 0xC1}); set(OpFcomi, {0xDB, 0xF1}); set(OpFcomip, {0xDF, 0xF1});
    set(OpFucomi, {0xDB, 0xE9}); set(OpFucomip, {0xDF, 0xE9});
    set(OpFcmovb, {0xDA, 0xC1}); set(OpFcmove, {0xDA, 0xC9}); set(OpFcmovbe, {0xDA, 0xD1});
    set(OpFcmovu, {0xDA, 0xD9}); set(OpFcmovnb, {0xDB, 0xC1}); set(OpFcmovne, {0xDB, 0xC9});
    set(OpFcmovnbe, {0xDB, 0xD1}); set(OpFcmovnu, {0xDB, 0xD9});
    return t;
  }();
  return table;
}

// Floating-point instructions on stack registers: the two bytes of the form
// "op st0, st(i)" (or the one-register form) and of "op st(i), st0"; the
// register number is added to the second byte.
struct FpuStackForm {
  uint8_t A0 = 0, A1 = 0;  // op st(i) / op st0, st(i)
  // B0 is 0 where an instruction has no form with st0 as the source; EncodeFpuMmx tests that.
  uint8_t B0 = 0, B1 = 0;  // op st(i), st0
};

// Gives nullptr for an unlisted mnemonic, else a pointer into a static table that stays valid. The
// forms of fsub, fsubr, fdiv and fdivr change places between the two directions: "fsub st0, st3"
// is D8 E3, but "fsub st3, st0" is DC EB, whose second byte starts from the base that fsubr has in
// the first form.
const FpuStackForm* FpuStack(uint16_t op) {
  static const std::unordered_map<uint16_t, FpuStackForm> table = {
      {OpFadd, {0xD8, 0xC0, 0xDC, 0xC0}},   {OpFmul, {0xD8, 0xC8, 0xDC, 0xC8}},
      {OpFsub, {0xD8, 0xE0, 0xDC, 0xE8}},   {OpFsubr, {0xD8, 0xE8, 0xDC, 0xE0}},
      {OpFdiv, {0xD8, 0xF0, 0xDC, 0xF8}},   {OpFdivr, {0xD8, 0xF8, 0xDC, 0xF0}},
      {OpFaddp, {0xDE, 0xC0, 0xDE, 0xC0}},  {OpFmulp, {0xDE, 0xC8, 0xDE, 0xC8}},
      {OpFsubp, {0xDE, 0xE8, 0xDE, 0xE8}},  {OpFsubrp, {0xDE, 0xE0, 0xDE, 0xE0}},
      {OpFdivp, {0xDE, 0xF8, 0xDE, 0xF8}},  {OpFdivrp, {0xDE, 0xF0, 0xDE, 0xF0}},
      {OpFcom, {0xD8, 0xD0, 0, 0}},         {OpFcomp, {0xD8, 0xD8, 0, 0}},
      {OpFucom, {0xDD, 0xE0, 0, 0}},        {OpFucomp, {0xDD, 0xE8, 0, 0}},
      {OpFcomi, {0xDB, 0xF0, 0, 0}},        {OpFcomip, {0xDF, 0xF0, 0, 0}},
      {OpFucomi, {0xDB, 0xE8, 0, 0}},       {OpFucomip, {0xDF, 0xE8, 0, 0}},
      {OpFcmovb, {0xDA, 0xC0, 0, 0}},       {OpFcmove, {0xDA, 0xC8, 0, 0}},
      {OpFcmovbe, {0xDA, 0xD0, 0, 0}},      {OpFcmovu, {0xDA, 0xD8, 0, 0}},
      {OpFcmovnb, {0xDB, 0xC0, 0, 0}},      {OpFcmovne, {0xDB, 0xC8, 0, 0}},
      {OpFcmovnbe, {0xDB, 0xD0, 0, 0}},     {OpFcmovnu, {0xDB, 0xD8, 0, 0}},
      {OpFld, {0xD9, 0xC0, 0, 0}},          {OpFst, {0xDD, 0xD0, 0, 0}},
      {OpFstp, {0xDD, 0xD8, 0, 0}},         {OpFxch, {0xD9, 0xC8, 0, 0}},
      {OpFfree, {0xDD, 0xC0, 0, 0}},
  };
  auto it = table.find(op);
  return it == table.end() ? nullptr : &it->second;
}

// Floating-point memory forms: opcode byte and ModRM reg field by operand size.
struct FpuMemForm {
  // Must equal the operand's size exactly; 0 is the entry for an operand written without one.
  int8_t Size;
  uint8_t Wait;  // 1: the waiting form (9B first)
  uint8_t Opcode, Field;
};

// Looks for an entry whose size is the same as the operand's, and leaves f alone when there is
// none. "fld [x]" without a size finds nothing, because its 4, 8 and 10 byte forms differ in their
// bytes and none can be preferred.
bool FpuMemory(uint16_t op, int8_t size, FpuMemForm& f) {
  static const std::unordered_multimap<uint16_t, FpuMemForm> table = [] {
    std::unordered_multimap<uint16_t, FpuMemForm> t;
    auto add = [&](uint16_t op, int8_t size, uint8_t wait, uint8_t opcode, uint8_t field) {
      t.emplace(op, FpuMemForm{size, wait, opcode, field});
    };
    // The position in these two arrays is the ModRM reg field, so their order is part of the
    // encoding and must not change. OpFsub stands at 4: with 8 bytes it gives DC /4, and OpFisub
    // at the same place with 2 bytes gives DE /4.
    const uint16_t arith[] = {OpFadd, OpFmul, OpFcom, OpFcomp, OpFsub, OpFsubr, OpFdiv, OpFdivr};
    const uint16_t integer[] = {OpFiadd, OpFimul, OpFicom, OpFicomp, OpFisub, OpFisubr, OpFidiv, OpFidivr};
    for (uint8_t n = 0; n < 8; ++n) {
      add(arith[n], 4, 0, 0xD8, n);
      add(arith[n], 8, 0, 0xDC, n);
      add(integer[n], 2, 0, 0xDE, n);
      add(integer[n], 4, 0, 0xDA, n);
    }
    // The 10-byte real can be loaded and stored with popping, so fld and fstp have that size and
    // fst does not.
    add(OpFld, 4, 0, 0xD9, 0); add(OpFld, 8, 0, 0xDD, 0); add(OpFld, 10, 0, 0xDB, 5);
    add(OpFst, 4, 0, 0xD9, 2); add(OpFst, 8, 0, 0xDD, 2);
    add(OpFstp, 4, 0, 0xD9, 3); add(OpFstp, 8, 0, 0xDD, 3); add(OpFstp, 10, 0, 0xDB, 7);
    add(OpFild, 2, 0, 0xDF, 0); add(OpFild, 4, 0, 0xDB, 0); add(OpFild, 8, 0, 0xDF, 5);
    add(OpFist, 2, 0, 0xDF, 2); add(OpFist, 4, 0, 0xDB, 2);
    add(OpFistp, 2, 0, 0xDF, 3); add(OpFistp, 4, 0, 0xDB, 3); add(OpFistp, 8, 0, 0xDF, 7);
    add(OpFbld, 10, 0, 0xDF, 4); add(OpFbstp, 10, 0, 0xDF, 6);
    // The packed decimal forms exist in one size, so the operand may also leave it out.
    add(OpFbld, 0, 0, 0xDF, 4); add(OpFbstp, 0, 0, 0xDF, 6);
    // Forms of one size, which may be left out.
    for (int8_t s : {0, 2}) {
      add(OpFldcw, s, 0, 0xD9, 5); add(OpFnstcw, s, 0, 0xD9, 7); add(OpFstcw, s, 1, 0xD9, 7);
      add(OpFnstsw, s, 0, 0xDD, 7); add(OpFstsw, s, 1, 0xDD, 7);
    }
    // These areas are entered with size 0 alone, so an operand that states a size does not match.
    add(OpFldenv, 0, 0, 0xD9, 4); add(OpFnstenv, 0, 0, 0xD9, 6); add(OpFstenv, 0, 1, 0xD9, 6);
    add(OpFrstor, 0, 0, 0xDD, 4); add(OpFnsave, 0, 0, 0xDD, 6); add(OpFsave, 0, 1, 0xDD, 6);
    return t;
  }();
  // A mnemonic has at most one entry for a size, so the order in which the multimap returns them
  // makes no difference.
  auto [from, to] = table.equal_range(op);
  for (auto it = from; it != to; ++it) {
    if (it->second.Size == size) {
      f = it->second;
      return true;
    }
  }
  return false;
}

// MMX instructions "op mm, mm/m64" (0F xx /r); 0 when none. Also the Cyrix
// extensions, whose memory-only forms are checked by the caller.
uint8_t MmxOpcode(uint16_t op) {
  // Zero can stand for none because no instruction listed here has the opcode 00.
  // EncodeInstruction also uses the result as a membership test, to stop these mnemonics before
  // the general path.
  switch (op) {
    case OpPackssdw: return 0x6B; case OpPacksswb: return 0x63; case OpPackuswb: return 0x67;
    case OpPaddb: return 0xFC; case OpPaddd: return 0xFE; case OpPaddsb: return 0xEC;
    case OpPaddsw: return 0xED; case OpPaddusb: return 0xDC; case OpPaddusw: return 0xDD;
    case OpPaddw: return 0xFD; case OpPand: return 0xDB; case OpPandn: return 0xDF;
    case OpPcmpeqb: return 0x74; case OpPcmpeqd: return 0x76; case OpPcmpeqw: return 0x75;
    case OpPcmpgtb: return 0x64; case OpPcmpgtd: return 0x66; case OpPcmpgtw: return 0x65;
    case OpPmaddwd: return 0xF5; case OpPmulhw: return 0xE5; case OpPmullw: return 0xD5;
    case OpPor: return 0xEB; case OpPsubb: return 0xF8; case OpPsubd: return 0xFA;
    case OpPsubsb: return 0xE8; case OpPsubsw: return 0xE9; case OpPsubusb: return 0xD8;
    case OpPsubusw: return 0xD9; case OpPsubw: return 0xF9; case OpPunpckhbw: return 0x68;
    case OpPunpckhdq: return 0x6A; case OpPunpckhwd: return 0x69; case OpPunpcklbw: return 0x60;
    case OpPunpckldq: return 0x62; case OpPunpcklwd: return 0x61; case OpPxor: return 0xEF;
    case OpPsllw: return 0xF1; case OpPslld: return 0xF2; case OpPsllq: return 0xF3;
    case OpPsraw: return 0xE1; case OpPsrad: return 0xE2; case OpPsrlw: return 0xD1;
    case OpPsrld: return 0xD2; case OpPsrlq: return 0xD3;
    case OpPaddsiw: return 0x51; case OpPaveb: return 0x50; case OpPdistib: return 0x54;
    case OpPmachriw: return 0x5E; case OpPmagw: return 0x52; case OpPmulhriw: return 0x5D;
    case OpPmulhrwc: return 0x59; case OpPmvgezb: return 0x5C; case OpPmvlzb: return 0x5B;
    case OpPmvnzb: return 0x5A; case OpPmvzb: return 0x58; case OpPsubsiw: return 0x55;
    default: return 0;
  }
}

// A register as the second operand of these is refused in EncodeFpuMmx, though the opcode lookup
// succeeds.
bool MmxMemoryOnly(uint16_t op) {
  return op == OpPdistib || op == OpPmachriw || op == OpPmvgezb || op == OpPmvlzb || op == OpPmvnzb ||
         op == OpPmvzb;
}

// The shifts by an immediate: opcode (0F 71/72/73) and ModRM reg field.
bool MmxShiftImmediate(uint16_t op, uint8_t& opcode, uint8_t& field) {
  // The opcode follows the element width (71 words, 72 dwords, 73 qwords) and the field the kind
  // of shift: 2 logical right, 4 arithmetic right, 6 left. There is no arithmetic shift of qwords.
  // On false both outputs are left unset and must not be read.
  switch (op) {
    case OpPsrlw: opcode = 0x71; field = 2; return true;
    case OpPsraw: opcode = 0x71; field = 4; return true;
    case OpPsllw: opcode = 0x71; field = 6; return true;
    case OpPsrld: opcode = 0x72; field = 2; return true;
    case OpPsrad: opcode = 0x72; field = 4; return true;
    case OpPslld: opcode = 0x72; field = 6; return true;
    case OpPsrlq: opcode = 0x73; field = 2; return true;
    case OpPsllq: opcode = 0x73; field = 6; return true;
    default: return false;
  }
}

// 3DNow! instructions: 0F 0F /r and this suffix byte.
uint8_t Amd3DNowSuffix(uint16_t op) {
  switch (op) {
    case OpPavgusb: return 0xBF; case OpPf2id: return 0x1D; case OpPfacc: return 0xAE;
    case OpPfadd: return 0x9E; case OpPfcmpeq: return 0xB0; case OpPfcmpge: return 0x90;
    case OpPfcmpgt: return 0xA0; case OpPfmax: return 0xA4; case OpPfmin: return 0x94;
    case OpPfmul: return 0xB4; case OpPfrcp: return 0x96; case OpPfrcpit1: return 0xA6;
    case OpPfrcpit2: return 0xB6; case OpPfrsqit1: return 0xA7; case OpPfrsqrt: return 0x97;
    case OpPfsub: return 0x9A; case OpPfsubr: return 0xAA; case OpPi2fd: return 0x0D;
    case OpPmulhrwa: return 0xB7;
    default: return 0;
  }
}

// The eight arithmetic operations of group 1 (add .. cmp), by ModRM field.
int AluField(uint16_t op) {
  // The number serves twice: times 8 it is the base of the opcodes with a register operand, and as
  // it stands it is the reg field of opcodes 80, 81 and 83. For cmp that is 38 and /7. None is -1,
  // since 0 is add.
  switch (op) {
    case OpAdd: return 0; case OpOr: return 1; case OpAdc: return 2; case OpSbb: return 3;
    case OpAnd: return 4; case OpSub: return 5; case OpXor: return 6; case OpCmp: return 7;
    default: return -1;
  }
}

// The shifts and rotations of group 2, by ModRM field.
int ShiftField(uint16_t op) {
  // sal and shl are one operation and share field 4; field 6 has no mnemonic here.
  switch (op) {
    case OpRol: return 0; case OpRor: return 1; case OpRcl: return 2; case OpRcr: return 3;
    case OpShl: case OpSal: return 4; case OpShr: return 5; case OpSar: return 7;
    default: return -1;
  }
}

// The one-operand operations of group 3 (F6/F7), by ModRM field.
int UnaryField(uint16_t op) {
  // Holds for the form with a single operand. imul is listed too, but its forms with two and three
  // operands are taken in EncodeCommon before this is asked.
  switch (op) {
    case OpNot: return 2; case OpNeg: return 3; case OpMul: return 4; case OpImul: return 5;
    case OpDiv: return 6; case OpIdiv: return 7;
    default: return -1;
  }
}

// al, ax and eax have code 0, but so has es, so the callers check first that the operand is not a
// segment register.
bool IsAccumulator(const Operand& o) { return o.Kind == OperandRegister && Machine(o.Reg, o.Size).Code == 0; }

// ---- The fast paths ------------------------------------------------------------

// A symbol's address plus addend as a 32-bit field, with its fixup.
void SymbolDword(std::string_view symbol, int32_t addend, Out& out) {
  out.Fixup(FixupKind::Absolute32, symbol, addend);
  out.Dword(static_cast<uint32_t>(addend));
}

// Data definitions: db, dw, dd, dq, dt with immediates (dd also with symbols).
bool EncodeData(const Instruction& p, int directiveWidth, Out& out) {
  // Writes the elements one after another and stops at the first that cannot be written. The
  // earlier ones are then still in the output, so it is no use to anyone after false.
  for (int i = 0; i < p.OperandCount(); ++i) {
    const Operand& o = p.Op(i);
    std::string_view symbol;
    int32_t addend = 0;
    // A size prefix sets the width of its element.
    const int width = o.Size > 0 ? o.Size : directiveWidth;
    // Tested before the first byte of each element, so a list too long for the array ends in false
    // instead of running over its end.
    if (out.E.Length + width > static_cast<int>(sizeof out.E.Bytes)) return false;
    if (o.Kind == OperandImmediate) {
      // Wider elements take the value as an unsigned 32-bit number (as the
      // hexadecimal text of the .ASM file reads).
      const int64_t v = width > 4 ? static_cast<int64_t>(static_cast<uint32_t>(o.Imm)) : o.Imm;
      // Low byte first: -1 in a dq is taken as FFFFFFFF and gives four FF bytes and four zero
      // bytes. In a ten-byte element k reaches 8 and 9, where shifting a 64-bit value that far is
      // undefined, so those bytes are filled in separately.
      for (int k = 0; k < width; ++k) out.Byte(static_cast<uint32_t>(k < 8 ? (v >> (8 * k)) : (v < 0 ? -1 : 0)));
    } else if ((width == 4 || width == 8) && SymbolValue(o, symbol, addend)) {
      SymbolDword(symbol, addend, out);
      // An address has 32 bits; the upper half of an eight-byte element is zero and no part of the
      // fixup.
      for (int k = 4; k < width; ++k) out.Byte(0);
    } else {
      return false;
    }
  }
  // A directive without elements counts as an error rather than as empty data.
  return p.OperandCount() > 0;
}

// An immediate of width bytes (1, 2, 4).
void Immediate(int32_t v, uint8_t width, Out& out) {
  // Higher bits are cut off without a check, so whether the value fits the width is for the caller
  // to decide.
  if (width == 1)
    out.Byte(static_cast<uint32_t>(v));
  else if (width == 2)
    out.Word(static_cast<uint32_t>(v));
  else
    out.Dword(static_cast<uint32_t>(v));
}

// The source of a mov: an immediate of width bytes, or a symbol's address
// (which only fits a 32-bit field).
bool ImmediateOrSymbol(const Operand& b, uint8_t width, std::string_view symbol, int32_t addend, Out& out) {
  // The symbol and addend matter just when the operand is not an immediate; the caller must then
  // have filled them with SymbolValue.
  if (b.Kind == OperandImmediate) {
    Immediate(b.Imm, width, out);
    return true;
  }
  // A symbol's address cannot go into a byte or word, so "mov ax, symbol" fails here, after its
  // opcode is out; the caller takes that back.
  if (width != 4) return false;
  SymbolDword(symbol, addend, out);
  return true;
}

// The common integer forms. Returns false (with nothing written) for forms it
// does not know; the general path takes those.
bool EncodeCommon(const Instruction& p, Out& out) {
  const uint16_t op = p.Opcode;
  const int n = p.OperandCount();
  const Operand& a = p.Operand1;
  const Operand& b = p.Operand2;
  // Prefixes and opcodes go out before it is known whether ModRM can be written, so the start is
  // kept to return to.
  const uint8_t start = out.E.Length;
  // Takes back a half-written form and yields false, which lets "RmReg(...) || fail()" clean up
  // and report in one expression. The fixup count goes back to 0, not to an earlier value, so this
  // method must be entered without fixups.
  auto fail = [&] {
    out.E.Length = start;
    out.E.FixupCount = 0;
    return false;
  };
  // Segment registers count as neither kind here. Just mov looks at them below; "push es", for
  // example, drops out and reaches the general path.
  const bool aReg = a.Kind == OperandRegister && !IsSegment(a.Reg);
  const bool bReg = b.Kind == OperandRegister && !IsSegment(b.Reg);
  MemView am, bm;
  const bool aMem = AsMemory(a, am), bMem = AsMemory(b, bm);

  if (const int field = AluField(op); field >= 0 && n == 2) {
    // add r/m, reg / reg, r/m / r/m, imm
    if ((aReg || aMem) && bReg) return RmReg(a, b, static_cast<uint8_t>(field * 8), out) || fail();
    // Two more than the store form is the opposite direction, with the register as the
    // destination. "sub eax, [x]" gives 5 * 8 + 2 = 2A, and RmReg adds one for the dword: 2B.
    if (aReg && bMem) return RmReg(b, a, static_cast<uint8_t>(field * 8 + 2), out) || fail();
    if ((aReg || aMem) && b.Kind == OperandImmediate) {
      const uint8_t w = Width(a);
      // With an immediate as the source nothing else tells the width, so memory without a size is
      // refused. EncodeGeneral then settles whether a size can be found or is missing.
      if (w != 1 && w != 2 && w != 4) return fail();
      SegmentOf(a, out);
      SizePrefix(w, out);
      const int32_t v = b.Imm;
      if (w == 1) {
        // al has an opcode of its own without ModRM, one byte shorter: "cmp al, 5" is 3C 05.
        if (aReg && IsAccumulator(a)) {
          out.Byte(static_cast<uint32_t>(field * 8 + 4));
        } else {
          out.Byte(0x80);
          if (!ModRm(a, static_cast<uint8_t>(field), out)) return fail();
        }
        out.Byte(static_cast<uint32_t>(v));
        return true;
      }
      // A word operation keeps just 16 bits, so the value is judged by those. For "add cx, 0xFFFF"
      // that is -1, which fits a byte: 66 83 C1 FF.
      const int32_t narrowed = w == 2 ? static_cast<int16_t>(v) : v;
      // Opcode 83 sign-extends its byte. It is tried before the accumulator form because "add eax,
      // 1" takes 3 bytes as 83 C0 01 but 5 with opcode 05.
      if (FitsInt8(narrowed)) {
        out.Byte(0x83);
        if (!ModRm(a, static_cast<uint8_t>(field), out)) return fail();
        out.Byte(static_cast<uint32_t>(v));
        return true;
      }
      if (aReg && IsAccumulator(a)) {
        out.Byte(static_cast<uint32_t>(field * 8 + 5));
      } else {
        out.Byte(0x81);
        if (!ModRm(a, static_cast<uint8_t>(field), out)) return fail();
      }
      Immediate(v, w, out);
      return true;
    }
    // A symbol's address as the source ends here as well and is encoded by the library, with its
    // field patched afterwards.
    return fail();
  }

  switch (op) {
    case OpMov: {
      if (n != 2) return fail();
      std::string_view symbol;
      int32_t addend = 0;
      // SymbolValue runs when the source is no immediate, and then fills the symbol and addend
      // that ImmediateOrSymbol needs.
      if (aReg && (b.Kind == OperandImmediate || SymbolValue(b, symbol, addend))) {
        const uint8_t w = Width(a);
        SizePrefix(w, out);
        // The register code is part of the opcode, so no ModRM is needed: "mov ecx, 5" is B9 05 00
        // 00 00.
        out.Byte(static_cast<uint32_t>((w == 1 ? 0xB0 : 0xB8) + Machine(a.Reg, a.Size).Code));
        if (!ImmediateOrSymbol(b, w, symbol, addend, out)) return fail();
        return true;
      }
      if (aMem && (b.Kind == OperandImmediate || SymbolValue(b, symbol, addend))) {
        const uint8_t w = Width(a);
        if (w != 1 && w != 2 && w != 4) return fail();
        MemPrefix(am, out);
        SizePrefix(w, out);
        out.Byte(w == 1 ? 0xC6 : 0xC7);
        // ModRM and displacement come before the immediate. If the address has a name and the
        // source is a symbol, this leaves two fixups, in the order of their offsets.
        if (!ModRmMemory(am, 0, out)) return fail();
        if (!ImmediateOrSymbol(b, w, symbol, addend, out)) return fail();
        return true;
      }
      // Segment registers: 8E /r and 8C /r.
      if (n == 2 && a.Kind == OperandRegister && IsSegment(a.Reg) && (bReg || bMem) && Width(b) != 1 &&
          Width(b) != 4) {
        // No operand-size prefix, even for a 16-bit register: the load takes 16 bits either way. A
        // 32-bit source register does not come here and is left to the general path.
        SegmentOf(b, out);
        out.Byte(0x8E);
        return ModRm(b, Machine(a.Reg, 0).Code, out) || fail();
      }
      if (n == 2 && b.Kind == OperandRegister && IsSegment(b.Reg) && (aReg || aMem) && Width(a) != 1) {
        SegmentOf(a, out);
        // A store to memory writes 16 bits whatever the prefix, but for a register the width of
        // the destination counts, so "mov ax, ds" gets 66.
        if (aReg) SizePrefix(Width(a), out);
        out.Byte(0x8C);
        return ModRm(a, Machine(b.Reg, 0).Code, out) || fail();
      }
      // The accumulator and a plain address: the short moffs forms.
      auto moffs = [&](const Operand& reg, const MemView& m, uint8_t opcode) {
        // The width comes from the accumulator; the memory operand may leave its size out but not
        // contradict it.
        const uint8_t w = Width(reg);
        if (m.Size > 0 && m.Size != w) return fail();
        MemPrefix(m, out);
        SizePrefix(w, out);
        out.Byte(static_cast<uint32_t>(opcode + (w == 1 ? 0 : 1)));
        // These forms have no ModRM, so the address follows the opcode directly and needs its own
        // fixup here instead of the one in ModRmMemory.
        if (!m.Name.empty()) out.Fixup(FixupKind::Absolute32, m.Name, m.Disp);
        out.Dword(static_cast<uint32_t>(m.Disp));
        return true;
      };
      // AsMemory has already turned a lone unscaled index into a base, so no base and no index
      // means a plain address. "mov eax, [x]" then takes 5 bytes, one fewer than with ModRM.
      if (aReg && bMem && IsAccumulator(a) && !bm.Base && !bm.Index) return moffs(a, bm, 0xA0);
      if (aMem && bReg && IsAccumulator(b) && !am.Base && !am.Index) return moffs(b, am, 0xA2);
      if ((aReg || aMem) && bReg) return RmReg(a, b, 0x88, out) || fail();
      if (aReg && bMem) return RmReg(b, a, 0x8A, out) || fail();
      return fail();
    }
    case OpXchg: {
      if (n != 2) return fail();
      // With the accumulator: the one-byte form.
      if (aReg && bReg && Width(a) == Width(b) && Width(a) != 1 && (IsAccumulator(a) || IsAccumulator(b))) {
        SizePrefix(Width(a), out);
        // The register that is not the accumulator goes into the opcode: "xchg eax, ecx" and "xchg
        // ecx, eax" are both 91. Byte registers have no such form, hence the width test.
        out.Byte(0x90u + Machine(IsAccumulator(a) ? b.Reg : a.Reg, IsAccumulator(a) ? b.Size : a.Size).Code);
        return true;
      }
      // Two registers as nasm writes them: the second in the r/m field.
      if (aReg && bReg) return RmReg(b, a, 0x86, out) || fail();
      if (aMem && bReg) return RmReg(a, b, 0x86, out) || fail();
      // An exchange has no direction, so memory as the second operand uses the same opcode as
      // memory as the first.
      if (aReg && bMem) return RmReg(b, a, 0x86, out) || fail();
      return fail();
    }
    case OpBswap:
      if (n != 1 || !aReg || Width(a) != 4) return fail();
      out.Byte(0x0F);
      out.Byte(0xC8u + Machine(a.Reg, a.Size).Code);
      return true;
    case OpNop:
      // The multi-byte nop (0F 1F /0).
      if (n == 1 && (aReg || aMem) && (Width(a) == 2 || Width(a) == 4)) {
        SegmentOf(a, out);
        SizePrefix(Width(a), out);
        out.Byte(0x0F);
        out.Byte(0x1F);
        return ModRm(a, 0, out) || fail();
      }
      return fail();
    case OpLea:
      if (n != 2 || !aReg || !bMem || Width(a) == 1) return fail();
      MemPrefix(bm, out);
      // The width is that of the destination. A size on the memory operand is not compared with
      // it, since lea reads no memory.
      SizePrefix(Width(a), out);
      out.Byte(0x8D);
      return ModRmMemory(bm, Machine(a.Reg, a.Size).Code, out) || fail();
    case OpMovzx:
    case OpMovsx: {
      if (n != 2 || !aReg || !(bReg || bMem)) return fail();
      // Into a word, a memory operand without a size is a byte.
      const uint8_t w = Width(a), from = bMem && b.Size == 0 && w == 2 ? 1 : Width(b);
      // Into a dword, memory without a size could be a byte or a word, so the width stays 0 and
      // the form is refused. EncodeInstruction does not hand movzx and movsx on to the general
      // path, so this ends in an error.
      if (from != 1 && from != 2) return fail();
      // The destination must be wider than the source; "movzx ax, cx" would extend nothing.
      if (w <= from) return fail();
      SegmentOf(b, out);
      SizePrefix(w, out);
      out.Byte(0x0F);
      // Words have the opcode after that of bytes: B6 and B7 for movzx, BE and BF for movsx.
      out.Byte(static_cast<uint32_t>((op == OpMovzx ? 0xB6 : 0xBE) + (from == 2 ? 1 : 0)));
      return ModRm(b, Machine(a.Reg, a.Size).Code, out) || fail();
    }
    case OpTest: {
      if (n != 2) return fail();
      // (test reg, mem is the same operation as test mem, reg.)
      if ((aReg || aMem) && bReg) return RmReg(a, b, 0x84, out) || fail();
      if (aReg && bMem) return RmReg(b, a, 0x84, out) || fail();
      if ((aReg || aMem) && b.Kind == OperandImmediate) {
        const uint8_t w = Width(a);
        if (w != 1 && w != 2 && w != 4) return fail();
        SegmentOf(a, out);
        SizePrefix(w, out);
        if (aReg && IsAccumulator(a)) {
          out.Byte(w == 1 ? 0xA8 : 0xA9);
        } else {
          out.Byte(w == 1 ? 0xF6 : 0xF7);
          if (!ModRm(a, 0, out)) return fail();
        }
        // test has no form with a sign-extended byte, unlike add or cmp, so the immediate has the
        // full width: "test ecx, 1" is F7 C1 01 00 00 00.
        Immediate(b.Imm, w, out);
        return true;
      }
      return fail();
    }
    case OpInc:
    case OpDec: {
      if (n != 1 || !(aReg || aMem)) return fail();
      const uint8_t w = Width(a);
      if (w != 1 && w != 2 && w != 4) return fail();
      SegmentOf(a, out);
      SizePrefix(w, out);
      // Word and dword registers have one-byte opcodes that include the register code, so "inc
      // ecx" is 41. Byte registers and memory need FE or FF with ModRM.
      if (aReg && w != 1) {
        out.Byte(static_cast<uint32_t>((op == OpInc ? 0x40 : 0x48) + Machine(a.Reg, a.Size).Code));
        return true;
      }
      out.Byte(w == 1 ? 0xFE : 0xFF);
      return ModRm(a, op == OpInc ? 0 : 1, out) || fail();
    }
    case OpPush:
    case OpPop: {
      if (n != 1) return fail();
      std::string_view symbol;
      int32_t addend = 0;
      if (aReg) {
        const uint8_t w = Width(a);
        // The stack takes words and dwords; there is no push or pop of a byte register.
        if (w == 1) return fail();
        SizePrefix(w, out);
        out.Byte(static_cast<uint32_t>((op == OpPush ? 0x50 : 0x58) + Machine(a.Reg, a.Size).Code));
        return true;
      }
      if (op == OpPush && a.Kind == OperandImmediate) {
        if (a.Size == 2) out.Byte(0x66);
        // A word is judged by its 16 bits, so 0xFFFF counts as -1 and takes the short form 66 6A
        // FF.
        const int32_t v = a.Size == 2 ? static_cast<int16_t>(a.Imm) : a.Imm;
        if (FitsInt8(v)) {
          out.Byte(0x6A);
          out.Byte(static_cast<uint32_t>(v));
        } else {
          out.Byte(0x68);
          Immediate(a.Imm, a.Size == 2 ? 2 : 4, out);
        }
        return true;
      }
      if (op == OpPush && SymbolValue(a, symbol, addend)) {
        // The address is not known yet, so the 32-bit form is used whatever the addend.
        out.Byte(0x68);
        SymbolDword(symbol, addend, out);
        return true;
      }
      if (aMem) {
        const uint8_t w = Width(a);
        // Memory without a size could be a word or a dword, so this leaves it to EncodeGeneral.
        if (w != 2 && w != 4) return fail();
        MemPrefix(am, out);
        SizePrefix(w, out);
        out.Byte(op == OpPush ? 0xFF : 0x8F);
        return ModRmMemory(am, op == OpPush ? 6 : 0, out) || fail();
      }
      return fail();
    }
    case OpImul:
      if (n == 2 && aReg && (bReg || bMem) && Width(a) != 1) {
        // The source may leave its size out, but a stated size must be that of the destination.
        if (Width(b) != 0 && Width(b) != Width(a)) return fail();
        SegmentOf(b, out);
        SizePrefix(Width(a), out);
        out.Byte(0x0F);
        out.Byte(0xAF);
        return ModRm(b, Machine(a.Reg, a.Size).Code, out) || fail();
      }
      if ((n == 2 || n == 3) && aReg && Width(a) != 1) {
        // imul reg, r/m, imm; "imul reg, imm" multiplies the register itself.
        const Operand& src = n == 3 ? b : a;
        // With two operands the destination is also the source and fills both ModRM fields: "imul
        // ecx, 10" becomes 6B C9 0A.
        const Operand& imm = n == 3 ? p.Operand3 : b;
        if (imm.Kind != OperandImmediate || !(src.Kind == OperandRegister || AsMemory(src, bm))) return fail();
        if (Width(src) != 0 && Width(src) != Width(a)) return fail();
        SegmentOf(src, out);
        SizePrefix(Width(a), out);
        const int32_t v = Width(a) == 2 ? static_cast<int16_t>(imm.Imm) : imm.Imm;
        out.Byte(FitsInt8(v) ? 0x6B : 0x69);
        if (!ModRm(src, Machine(a.Reg, a.Size).Code, out)) return fail();
        if (FitsInt8(v))
          out.Byte(static_cast<uint32_t>(v));
        else
          Immediate(imm.Imm, Width(a), out);
        return true;
      }
      // The form with a single operand is no error here; the group 3 code after the switch takes
      // it.
      break;
    case OpRet:
    case OpRetn:
    case OpRetf:
      if (n == 1 && a.Kind == OperandImmediate && (a.Size == 0 || a.Size == 2)) {
        out.Byte(op == OpRetf ? 0xCA : 0xC2);
        // The number of bytes to drop is a 16-bit field in 32-bit code too, and no size prefix is
        // written: "ret 4" is C2 04 00.
        out.Word(static_cast<uint32_t>(a.Imm));
        return true;
      }
      return fail();
    case OpCall:
    case OpJmp:
      // Indirect: through a register or memory.
      if (n == 1 && (aReg || aMem) && (Width(a) == 0 || Width(a) == 4)) {
        // Without a size the pointer counts as a dword, the default for a near target in 32-bit
        // code. Labels do not get this far, because EncodeInstruction handles them first.
        SegmentOf(a, out);
        out.Byte(0xFF);
        return ModRm(a, op == OpCall ? 2 : 4, out) || fail();
      }
      return fail();
    default:
      break;
  }
  if (const int field = UnaryField(op); field >= 0 && n == 1 && (aReg || aMem)) {
    const uint8_t w = Width(a);
    if (w != 1 && w != 2 && w != 4) return fail();
    SegmentOf(a, out);
    SizePrefix(w, out);
    out.Byte(w == 1 ? 0xF6 : 0xF7);
    return ModRm(a, static_cast<uint8_t>(field), out) || fail();
  }
  if (const int field = ShiftField(op); field >= 0 && n == 2 && (aReg || aMem)) {
    const uint8_t w = Width(a);
    if (w != 1 && w != 2 && w != 4) return fail();
    SegmentOf(a, out);
    SizePrefix(w, out);
    // The opcodes lie at fixed distances: C0/C1 take a count byte, 10 hex more (D0/D1) shifts by
    // one and 12 hex more (D2/D3) by cl.
    const uint8_t base = w == 1 ? 0xC0 : 0xC1;
    if (b.Kind == OperandImmediate && b.Imm == 1) {
      // "shl eax, 1" becomes D1 E0, one byte shorter than with a count byte.
      out.Byte(base + 0x10u);
      return ModRm(a, static_cast<uint8_t>(field), out) || fail();
    }
    // Width 1 and code 1 together mean cl, the one register that can hold a count.
    if (b.Kind == OperandRegister && Machine(b.Reg, b.Size).Width == 1 && Machine(b.Reg, b.Size).Code == 1) {
      out.Byte(base + 0x12u);
      return ModRm(a, static_cast<uint8_t>(field), out) || fail();
    }
    if (b.Kind == OperandImmediate) {
      out.Byte(base);
      if (!ModRm(a, static_cast<uint8_t>(field), out)) return fail();
      out.Byte(static_cast<uint32_t>(b.Imm));
      return true;
    }
    return fail();
  }
  // Conditional jumps have condition codes too but need a target, which EncodeInstruction has
  // dealt with before, so they are kept out here.
  if (const int cc = ConditionCode(op); cc >= 0 && !IsJump(op)) {
    // The result is a byte, so a width of 1 or memory without a size is accepted.
    if (op >= OpSeta && op <= OpSetz && n == 1 && (aReg || aMem) && Width(a) <= 1) {
      SegmentOf(a, out);
      out.Byte(0x0F);
      out.Byte(0x90u + static_cast<uint32_t>(cc));
      return ModRm(a, 0, out) || fail();
    }
    if (op >= OpCmova && op <= OpCmovz && n == 2 && aReg && (bReg || bMem) && Width(a) != 1) {
      if (Width(b) != 0 && Width(b) != Width(a)) return fail();
      SegmentOf(b, out);
      SizePrefix(Width(a), out);
      out.Byte(0x0F);
      // The condition code is the low half of the opcode: e has code 4, so cmove is 0F 44 and sete
      // above is 0F 94.
      out.Byte(0x40u + static_cast<uint32_t>(cc));
      return ModRm(b, Machine(a.Reg, a.Size).Code, out) || fail();
    }
  }
  return fail();
}

// Floating-point, MMX and 3DNow! forms.
bool EncodeFpuMmx(const Instruction& p, Out& out) {
  // This method does not take back what it has written when a form fails after its opcode, as
  // EncodeCommon does; EncodeInstruction resets the output after a false result.
  const uint16_t op = p.Opcode;
  const int n = p.OperandCount();
  const Operand& a = p.Operand1;
  const Operand& b = p.Operand2;
  MemView am, bm;
  const bool aMem = AsMemory(a, am), bMem = AsMemory(b, bm);
  if (const FpuStackForm* f = FpuStack(op)) {
    if (n == 1 && a.Kind == OperandFpu && a.Number < 8) {
      out.Byte(f->A0);
      // The register number is added to the second byte: "fadd st3" is D8 C3, the same as "fadd
      // st0, st3".
      out.Byte(f->A1 + a.Number);
      return true;
    }
    // These name a single register, so two operands are refused for them even though the table has
    // an entry.
    const bool oneRegister = op == OpFld || op == OpFst || op == OpFstp || op == OpFfree;
    if (n == 2 && !oneRegister && a.Kind == OperandFpu && b.Kind == OperandFpu && a.Number < 8 && b.Number < 8) {
      // (st0, st0 takes the second form where there is one, as nasm does.)
      if (a.Number == 0 && f->A0 != 0 && (f->B0 == 0 || f->A0 != f->B0) && !(b.Number == 0 && f->B0 != 0)) {
        // The popping forms have the same first byte in both directions and store into st(i), so
        // the comparison of A0 with B0 keeps them out of this branch; they must have st0 as the
        // source and use the next one.
        out.Byte(f->A0);
        out.Byte(f->A1 + b.Number);
        return true;
      }
      if (b.Number == 0 && f->B0 != 0) {
        out.Byte(f->B0);
        // The destination st(i) goes into the second byte here: "fsub st3, st0" is DC EB.
        out.Byte(f->B1 + a.Number);
        return true;
      }
      // fxch st(i), st0 and the like: the one-register form.
      if (b.Number == 0 && (op == OpFxch)) {
        out.Byte(f->A0);
        out.Byte(f->A1 + a.Number);
        return true;
      }
      return false;
    }
  }
  if (n == 1 && aMem) {
    FpuMemForm f;
    if (FpuMemory(op, a.Size > 0 ? a.Size : 0, f)) {
      // The wait byte is an instruction of its own. It must stand before the segment prefix, or
      // the prefix would apply to it and not to the store.
      if (f.Wait) out.Byte(0x9B);
      MemPrefix(am, out);
      out.Byte(f.Opcode);
      return ModRmMemory(am, f.Field, out);
    }
  }
  if ((op == OpFnstsw || op == OpFstsw) && n == 1 && a.Kind == OperandRegister && Machine(a.Reg, a.Size).Width == 2 &&
      Machine(a.Reg, a.Size).Code == 0) {
    // The status word can go to ax as well as to memory. The memory table has no entry for that,
    // so DF E0 is written directly, after a wait byte for fstsw.
    if (op == OpFstsw) out.Byte(0x9B);
    out.Byte(0xDF);
    out.Byte(0xE0);
    return true;
  }
  // Register numbers must fit the 3-bit fields of ModRM; larger ones make the operand count as no
  // MMX register.
  const bool aMmx = a.Kind == OperandMmx && a.Number < 8, bMmx = b.Kind == OperandMmx && b.Number < 8;
  // ModRm finds a register through the general register table, while an MMX operand has its number
  // in Number, hence a separate version.
  auto mmxModRm = [&](const Operand& rm, uint8_t field) {
    if (rm.Kind == OperandMmx) {
      out.Byte(0xC0u | field << 3 | rm.Number);
      return true;
    }
    MemView m;
    return AsMemory(rm, m) && ModRmMemory(m, field, out);
  };
  // MMX memory operands are 64-bit (the Cyrix memory-only forms take no size).
  const bool bQword = bMem && (b.Size == 0 || (b.Size == 8 && op != OpPdistib && op != OpPmachriw));
  // The destination is in the reg field: "paddb mm1, mm2" becomes 0F FC CA. The shifts by a
  // register or memory count are handled here too.
  if (const uint8_t opcode = MmxOpcode(op); opcode && n == 2 && aMmx && (bMmx || bQword)) {
    if (bMmx && MmxMemoryOnly(op)) return false;
    if (bMem) MemPrefix(bm, out);
    out.Byte(0x0F);
    out.Byte(opcode);
    return mmxModRm(b, static_cast<uint8_t>(a.Number));
  }
  if (uint8_t opcode, field; n == 2 && aMmx && b.Kind == OperandImmediate && MmxShiftImmediate(op, opcode, field)) {
    out.Byte(0x0F);
    out.Byte(opcode);
    // The reg field is taken up by the kind of shift, so the register goes into r/m: "psrlw mm3,
    // 5" becomes 0F 71 D3 05.
    out.Byte(0xC0u | field << 3 | a.Number);
    out.Byte(static_cast<uint32_t>(b.Imm));
    return true;
  }
  if (const uint8_t suffix = Amd3DNowSuffix(op); suffix && n == 2 && aMmx && (bMmx || bQword)) {
    if (bMem) MemPrefix(bm, out);
    out.Byte(0x0F);
    out.Byte(0x0F);
    if (!mmxModRm(b, static_cast<uint8_t>(a.Number))) return false;
    // The byte that selects the operation stands where an immediate would, after ModRM and
    // displacement, so it can be written only once those are out.
    out.Byte(suffix);
    return true;
  }
  if ((op == OpPrefetch || op == OpPrefetchw) && n == 1 && aMem && (a.Size == 0 || a.Size == 8)) {
    MemPrefix(am, out);
    out.Byte(0x0F);
    out.Byte(0x0D);
    return ModRmMemory(am, op == OpPrefetch ? 0 : 1, out);
  }
  if (op == OpMovd && n == 2) {
    // movd mm, r/m32 and movd r/m32, mm
    auto gp = [&](const Operand& o) {
      // The view bm serves as scratch space here and is overwritten whichever operand is tested.
      // The code below therefore goes back to the operand itself and does not read bm.
      return (o.Kind == OperandRegister && Machine(o.Reg, o.Size).Width == 4) ||
             (o.Kind != OperandRegister && AsMemory(o, bm) && (o.Size == 0 || o.Size == 4));
    };
    if (aMmx && gp(b)) {
      SegmentOf(b, out);
      out.Byte(0x0F);
      out.Byte(0x6E);
      return ModRm(b, static_cast<uint8_t>(a.Number), out);
    }
    if (bMmx && gp(a)) {
      SegmentOf(a, out);
      // The MMX register stays in the reg field in both directions; the opcode says which way the
      // data goes, 6E into it and 7E out of it.
      out.Byte(0x0F);
      out.Byte(0x7E);
      return ModRm(a, static_cast<uint8_t>(b.Number), out);
    }
    return false;
  }
  if (op == OpMovq && n == 2) {
    if (aMmx && (bMmx || (bMem && (b.Size == 0 || b.Size == 8)))) {
      if (bMem) MemPrefix(bm, out);
      out.Byte(0x0F);
      out.Byte(0x6F);
      return mmxModRm(b, static_cast<uint8_t>(a.Number));
    }
    if (aMem && bMmx && (a.Size == 0 || a.Size == 8)) {
      MemPrefix(am, out);
      out.Byte(0x0F);
      out.Byte(0x7F);
      return ModRmMemory(am, static_cast<uint8_t>(b.Number), out);
    }
  }
  return false;
}

// Scalar SSE2 forms (and the xmm forms of movq, pcmpeqd, psllq and psrlq): the
// mandatory prefix, 0F, the opcode and ModRM, with xmm registers numbered
// 0 to 7.
bool EncodeSse(const Instruction& p, Out& out) {
  struct SseForm {
    uint16_t Op;
    uint8_t Prefix, Opcode;
    int8_t MemSize;  // the size a memory operand may give besides none (0: none)
  };
  static constexpr SseForm kForms[] = {
      {OpAddsd, 0xF2, 0x58, 8},  {OpMulsd, 0xF2, 0x59, 8},   {OpSubsd, 0xF2, 0x5C, 8},
      {OpDivsd, 0xF2, 0x5E, 8},  {OpSqrtsd, 0xF2, 0x51, 8},  {OpMovq, 0xF3, 0x7E, 8},
      {OpComisd, 0x66, 0x2F, 8}, {OpUcomisd, 0x66, 0x2E, 8}, {OpMovapd, 0x66, 0x28, 0},
      {OpXorpd, 0x66, 0x57, 0}, {OpAndpd, 0x66, 0x54, 0},  {OpPcmpeqd, 0x66, 0x76, 0},
      {OpPsllq, 0x66, 0xF3, 0}, {OpPsrlq, 0x66, 0xD3, 0},  {OpCvtsi2sd, 0xF2, 0x2A, 4},
  };
  const uint16_t op = p.Opcode;
  const int n = p.OperandCount();
  const Operand& a = p.Operand1;
  const Operand& b = p.Operand2;
  // Just eight registers can be named in 32-bit mode; higher numbers would not fit the 3-bit
  // fields.
  auto xmm = [](const Operand& o) { return o.Kind == OperandXmm && o.Number < 8; };
  MemView m;
  // Stands before the operand count test below because these two take a single memory operand.
  if ((op == OpLdmxcsr || op == OpStmxcsr) && n == 1 && AsMemory(a, m) && (a.Size == 0 || a.Size == 4)) {
    MemPrefix(m, out);
    out.Byte(0x0F);
    out.Byte(0xAE);
    return ModRmMemory(m, op == OpLdmxcsr ? 2 : 3, out);
  }
  if (n != 2) return false;
  const SseForm* f = nullptr;
  // Each mnemonic has one row, so going on after a match changes nothing.
  for (const SseForm& k : kForms)
    if (k.Op == op) f = &k;
  if (!f) return false;
  // psllq / psrlq xmm, imm8
  if ((op == OpPsllq || op == OpPsrlq) && xmm(a) && b.Kind == OperandImmediate) {
    out.Byte(0x66);
    out.Byte(0x0F);
    out.Byte(0x73);
    // The kind of shift takes the reg field and the register goes into r/m: "psllq xmm2, 3"
    // becomes 66 0F 73 F2 03.
    out.Byte(0xC0u | (op == OpPsllq ? 6u : 2u) << 3 | a.Number);
    out.Byte(static_cast<uint32_t>(b.Imm));
    return true;
  }
  // (The 16-byte forms take no size: the writer has no name for 16 bytes.)
  auto memory = [&](const Operand& o) { return AsMemory(o, m) && (o.Size == 0 || o.Size == f->MemSize); };
  // The store forms: movq m64, xmm and movapd m128, xmm.
  if ((op == OpMovq || op == OpMovapd) && xmm(b) && memory(a)) {
    MemPrefix(m, out);
    // The store of movq has a prefix and opcode unlike those of its load (66 0F D6 against F3 0F
    // 7E), so the table row cannot serve. For movapd the store is the load's opcode plus one, 29.
    out.Byte(op == OpMovq ? 0x66 : f->Prefix);
    out.Byte(0x0F);
    out.Byte(op == OpMovq ? 0xD6 : f->Opcode + 1u);
    return ModRmMemory(m, static_cast<uint8_t>(b.Number), out);
  }
  if (!xmm(a)) return false;
  if (op == OpCvtsi2sd && b.Kind == OperandRegister) {
    // The source is a general register of 32 bits; ModRm puts it into r/m and the xmm register
    // goes into the reg field.
    if (Machine(b.Reg, b.Size).Width != 4) return false;
    out.Byte(f->Prefix);
    out.Byte(0x0F);
    out.Byte(f->Opcode);
    return ModRm(b, static_cast<uint8_t>(a.Number), out);
  }
  // A conversion from an integer has no source in an xmm register, so two of them are refused for
  // it and fail at the memory test below.
  if (xmm(b) && op != OpCvtsi2sd) {
    out.Byte(f->Prefix);
    out.Byte(0x0F);
    out.Byte(f->Opcode);
    out.Byte(0xC0u | a.Number << 3 | b.Number);
    return true;
  }
  // Besides testing the operand, this fills the view m that the lines below read.
  if (!memory(b)) return false;
  MemPrefix(m, out);
  out.Byte(f->Prefix);
  out.Byte(0x0F);
  out.Byte(f->Opcode);
  return ModRmMemory(m, static_cast<uint8_t>(a.Number), out);
}

// ---- The general path ----------------------------------------------------------

ZydisRegister ZydisReg(uint8_t reg, int8_t size) {
  // Adds the 3-bit code to the first register of a group, which works because the library lists
  // each group in the order of the machine codes: al, cl, dl, bl, ah and so on, and es, cs, ss,
  // ds, fs, gs. Width 0 means a segment register here, as invalid numbers have left already.
  const MachineReg r = Machine(reg, size);
  if (!r.Valid) return ZYDIS_REGISTER_NONE;
  switch (r.Width) {
    case 1: return static_cast<ZydisRegister>(ZYDIS_REGISTER_AL + r.Code);
    case 2: return static_cast<ZydisRegister>(ZYDIS_REGISTER_AX + r.Code);
    case 4: return static_cast<ZydisRegister>(ZYDIS_REGISTER_EAX + r.Code);
    default: return static_cast<ZydisRegister>(ZYDIS_REGISTER_ES + r.Code);
  }
}

// The library's mnemonic of each table mnemonic (its own names, or the
// canonical name of a synonym).
ZydisMnemonic ZydisMnemonicOf(uint16_t op) {
  // Matches the two sets of mnemonics by name, once, at the first call; later calls are an array
  // lookup. A mnemonic whose name the library does not know is entered as invalid, and GeneralOnce
  // reports it.
  static const std::array<ZydisMnemonic, MnemonicCount + 1> table = [] {
    std::array<ZydisMnemonic, MnemonicCount + 1> t{};
    std::unordered_map<std::string, ZydisMnemonic> names;
    for (int m = 1; m <= ZYDIS_MNEMONIC_MAX_VALUE; ++m)
      if (const char* s = ZydisMnemonicGetString(static_cast<ZydisMnemonic>(m)))
        names.emplace(s, static_cast<ZydisMnemonic>(m));
    static const std::pair<const char*, const char*> kSynonyms[] = {
        {"sal", "shl"}, {"wait", "fwait"}, {"xlatb", "xlat"}, {"cmpxchg486", ""}, {"retn", "ret"}};
    for (uint16_t op = 1; op <= MnemonicCount; ++op) {
      std::string name(MnemonicName(op));
      for (auto [from, to] : kSynonyms)
        if (name == from) name = to;
      auto it = names.find(name);
      t[op] = it == names.end() ? ZYDIS_MNEMONIC_INVALID : it->second;
    }
    return t;
  }();
  return op <= MnemonicCount ? table[op] : ZYDIS_MNEMONIC_INVALID;
}

// A placeholder that keeps a symbol's field 32 bits wide; the field is
// patched with the addend once the library has placed it.
constexpr int64_t kPlaceholder = 0x7A5A5A5A;

// Finds where the encoder has put the displacement and immediate fields, so it must be set to the
// same 32-bit mode as the requests in GeneralOnce.
const ZydisDecoder& Decoder() {
  static const ZydisDecoder decoder = [] {
    ZydisDecoder d;
    ZydisDecoderInit(&d, ZYDIS_MACHINE_MODE_LEGACY_32, ZYDIS_STACK_WIDTH_32);
    return d;
  }();
  return decoder;
}

// Makes a single attempt, with memSize standing in for a size that a memory operand lacks. It
// fills a request, lets the library encode it, and if symbols are involved decodes the result to
// find their fields. On false, why is set and the output may be half filled.
bool GeneralOnce(const Instruction& p, int16_t memSize, Encoded& out, std::string& why) {
  ZydisEncoderRequest req;
  // Many fields of the request are not set below; zero means they are not used.
  std::memset(&req, 0, sizeof req);
  req.machine_mode = ZYDIS_MACHINE_MODE_LEGACY_32;
  req.mnemonic = ZydisMnemonicOf(p.Opcode);
  if (req.mnemonic == ZYDIS_MNEMONIC_INVALID) {
    why = "no encoding of this mnemonic";
    return false;
  }
  const int n = p.OperandCount();
  req.operand_count = static_cast<ZyanU8>(n);
  // There is room for one symbol in a memory operand and one in an immediate. They are kept aside
  // because their places are known only after encoding.
  std::string_view memSymbol, immSymbol;
  int32_t memAddend = 0, immAddend = 0;
  for (int i = 0; i < n; ++i) {
    const Operand& o = p.Op(i);
    ZydisEncoderOperand& z = req.operands[i];
    MemView m;
    std::string_view symbol;
    int32_t addend = 0;
    if (o.Kind == OperandRegister) {
      z.type = ZYDIS_OPERAND_TYPE_REGISTER;
      z.reg.value = ZydisReg(o.Reg, o.Size);
      // lar and lsl read a selector: "lar r32, r16" is their r32, r32 form.
      // lar and lsl read a selector: its register may have either width.
      if ((p.Opcode == OpLar || p.Opcode == OpLsl) && i == 1 && p.Operand1.Kind == OperandRegister &&
          Machine(o.Reg, o.Size).Width >= 2)
        z.reg.value = ZydisReg(o.Reg, static_cast<int8_t>(Machine(p.Operand1.Reg, p.Operand1.Size).Width));
    } else if (o.Kind == OperandFpu) {
      z.type = ZYDIS_OPERAND_TYPE_REGISTER;
      z.reg.value = static_cast<ZydisRegister>(ZYDIS_REGISTER_ST0 + (o.Number & 7));
    } else if (o.Kind == OperandMmx) {
      z.type = ZYDIS_OPERAND_TYPE_REGISTER;
      z.reg.value = static_cast<ZydisRegister>(ZYDIS_REGISTER_MM0 + (o.Number & 7));
    } else if (o.Kind == OperandImmediate) {
      z.type = ZYDIS_OPERAND_TYPE_IMMEDIATE;
      z.imm.s = o.Imm;
      // With an immediate as the lone operand nothing else shows that a word is meant, so its size
      // goes along as a hint.
      if (o.Size == 2) req.operand_size_hint = ZYDIS_OPERAND_SIZE_HINT_16;
    } else if (SymbolValue(o, symbol, addend)) {
      z.type = ZYDIS_OPERAND_TYPE_IMMEDIATE;
      // The addend may be small, often 0, and the library would then choose a byte field with no
      // room for an address. The large number forces 32 bits.
      z.imm.s = kPlaceholder;
      immSymbol = symbol;
      immAddend = addend;
    } else if (AsMemory(o, m)) {
      z.type = ZYDIS_OPERAND_TYPE_MEMORY;
      z.mem.base = m.Base ? ZydisReg(m.Base, 0) : ZYDIS_REGISTER_NONE;
      z.mem.index = m.Index ? ZydisReg(m.Index, 0) : ZYDIS_REGISTER_NONE;
      // A view has scale 1 even without an index, so the scale is passed on only together with
      // one.
      z.mem.scale = m.Index ? m.Scale : 0;
      z.mem.displacement = m.Disp;
      if (!m.Name.empty()) {
        z.mem.displacement = kPlaceholder;
        memSymbol = m.Name;
        memAddend = m.Disp;
      }
      // A size stated in the operand wins over the one being tried.
      z.mem.size = static_cast<ZyanU16>(o.Size > 0 ? o.Size : memSize);
      switch (m.Segment) {
        case RegEs: req.prefixes |= ZYDIS_ATTRIB_HAS_SEGMENT_ES; break;
        case RegCs: req.prefixes |= ZYDIS_ATTRIB_HAS_SEGMENT_CS; break;
        case RegSs: req.prefixes |= ZYDIS_ATTRIB_HAS_SEGMENT_SS; break;
        case RegDs: req.prefixes |= ZYDIS_ATTRIB_HAS_SEGMENT_DS; break;
        case RegFs: req.prefixes |= ZYDIS_ATTRIB_HAS_SEGMENT_FS; break;
        case RegGs: req.prefixes |= ZYDIS_ATTRIB_HAS_SEGMENT_GS; break;
        default: break;
      }
    } else {
      why = "operand not encodable";
      return false;
    }
  }
  // Goes in as the room available and comes back as the number of bytes written.
  ZyanUSize length = sizeof out.Bytes;
  if (ZYAN_FAILED(ZydisEncoderEncodeInstruction(&req, out.Bytes, &length))) {
    why = "no such operand form";
    return false;
  }
  out.Length = static_cast<uint8_t>(length);
  out.FixupCount = 0;
  if (!memSymbol.empty() || !immSymbol.empty()) {
    ZydisDecodedInstruction d;
    if (ZYAN_FAILED(ZydisDecoderDecodeInstruction(&Decoder(), nullptr, out.Bytes, length, &d))) {
      why = "internal encoding check failed";
      return false;
    }
    auto patch = [&](uint8_t at, uint8_t bits, std::string_view symbol, int32_t addend) {
      // An address needs 32 bits, so a narrower field, or a size of 0 where the field is absent,
      // makes the attempt fail.
      if (bits != 32) return false;
      EncodedFixup& f = out.Fixups[out.FixupCount++];
      f.Offset = at;
      f.Kind = FixupKind::Absolute32;
      f.Symbol = symbol;
      f.Addend = addend;
      const uint32_t v = static_cast<uint32_t>(addend);
      // Replaces the placeholder with the addend, so that the field looks like those the
      // hand-written encoders leave.
      for (int k = 0; k < 4; ++k) out.Bytes[at + k] = static_cast<uint8_t>(v >> (8 * k));
      return true;
    };
    // The displacement stands before the immediate in the code, so patching it first keeps the
    // fixups in the order of their offsets.
    if (!memSymbol.empty() && !patch(d.raw.disp.offset, d.raw.disp.size, memSymbol, memAddend)) {
      why = "symbol in a short field";
      return false;
    }
    if (!immSymbol.empty() && !patch(d.raw.imm[0].offset, d.raw.imm[0].size, immSymbol, immAddend)) {
      why = "symbol in a short field";
      return false;
    }
  }
  return true;
}

}  // namespace

bool IsBracketedName(std::string_view text) {
  // The size is tested first because front and back must not be called on an empty view. Asking
  // for more than 2 characters also rules out "[]".
  return text.size() > 2 && text.front() == '[' && text.back() == ']';
}

int ConditionCode(uint16_t op) {
  // Suffixes of the condition codes in the order of the mnemonic table's
  // families (a, ae, b, be, c, e, g, ge, l, le, na, nae, nb, nbe, nc, ne, ng,
  // nge, nl, nle, no, np, ns, nz, o, p, pe, po, s, z).
  static constexpr int8_t kCodes[] = {7,  3,  2, 6, 2, 4, 15, 13, 12, 14, 6, 2,  3, 7, 3,
                                      5, 14, 12, 13, 15, 1, 11, 9, 5,  0,  10, 10, 11, 8, 4};
  // The three families must be consecutive in the mnemonic table, with the same order of suffixes,
  // since the distance from the first member is the index. Synonyms get equal codes: jz and je
  // both give 4.
  if (IsConditionalJump(op)) return kCodes[op - OpJa];
  if (op >= OpSeta && op <= OpSetz) return kCodes[op - OpSeta];
  if (op >= OpCmova && op <= OpCmovz) return kCodes[op - OpCmova];
  return -1;
}

// Adds the search for a missing memory size to GeneralOnce. An attempt that fails may leave a text
// in why even if a later one succeeds, so why counts only when the result is false.
bool EncodeGeneral(const Instruction& p, Encoded& out, std::string& why) {
  out = Encoded{};
  // Its memory operand is an address of no size.
  if (p.Opcode == OpInvlpg && p.Operand1.Size != 0) {
    why = "no such operand form";
    return false;
  }
  // A memory operand without a size takes the size the form needs; when more
  // than one size fits with different bytes, the size is missing.
  bool sizeless = false;
  for (int i = 0; i < p.OperandCount(); ++i) {
    const Operand& o = p.Op(i);
    MemView m;
    if (AsMemory(o, m) && o.Size == 0) sizeless = true;
  }
  // With every memory operand sized, one attempt decides; the 0 passed as memory size is then not
  // used.
  if (!sizeless) return GeneralOnce(p, 0, out, why);
  int16_t regSize = 0;
  for (int i = 0; i < p.OperandCount(); ++i)
    if (p.Op(i).Kind == OperandRegister) regSize = Machine(p.Op(i).Reg, p.Op(i).Size).Width;
  // The width of a register operand is the likeliest size and is accepted at once if it encodes,
  // without a look for others. The loop above leaves the width of the last register; a segment
  // register there gives 0 and skips this attempt.
  if (regSize && GeneralOnce(p, regSize, out, why)) return true;
  static constexpr int16_t kSizes[] = {1, 2, 4, 8, 10, 6, 16, 0, 14, 28, 94, 108, 512};
  bool found = false;
  Encoded first;
  for (int16_t s : kSizes) {
    Encoded e;
    std::string ignored;
    // Sizes the form does not have are expected to fail, so their messages are dropped.
    if (!GeneralOnce(p, s, e, ignored)) continue;
    if (!found) {
      first = e;
      found = true;
    } else if (e.Length != first.Length || std::memcmp(e.Bytes, first.Bytes, e.Length) != 0) {
      why = "operation size not specified";
      return false;
    }
  }
  if (!found) {
    why = "no such operand form";
    return false;
  }
  out = first;
  return true;
}

// Tries the special cases first and the library last. On false, why gives the reason and the
// contents of the output are not to be used.
bool EncodeInstruction(const Instruction& p, Encoded& out, std::string& why) {
  out = Encoded{};
  Out o{out};
  const uint16_t op = p.Opcode;
  const int n = p.OperandCount();
  const Operand& a = p.Operand1;
  if (op == 0 || op > MnemonicCount) {
    why = "no mnemonic";
    return false;
  }
  // Relative jumps and calls to a label.
  if (n == 1 && a.Kind == OperandText && !IsBracketedName(a.Text)) {
    if (op == OpJmp) {
      // No bytes are written for jumps to a label; the kind, the target and, for conditional ones,
      // the condition are all the result says, so the length of the jump stays open.
      out.Branch = BranchKind::Jump;
      out.Target = a.Text;
      return true;
    }
    if (IsConditionalJump(op)) {
      out.Branch = BranchKind::Condition;
      out.Condition = static_cast<uint8_t>(ConditionCode(op));
      out.Target = a.Text;
      return true;
    }
    if (op == OpCall) {
      o.Byte(0xE8);
      // The processor counts from the end of the 4-byte field, but the fixup stands at its start,
      // hence -4. With the field at 0x101 and the target at 0x200 the value is 0x200 - 4 - 0x101 =
      // 0xFB, and 0x105 + 0xFB is 0x200 again.
      o.Fixup(FixupKind::Relative32, a.Text, -4);
      o.Dword(static_cast<uint32_t>(-4));
      return true;
    }
    if ((op >= OpLoop && op <= OpLoopz) || op == OpJcxz || op == OpJecxz) {
      // These instructions have nothing but an 8-bit displacement. The opcode is written, while
      // the displacement byte is not: it is still to come after the bytes given here.
      out.Branch = BranchKind::ShortOnly;
      out.Target = a.Text;
      switch (op) {
        case OpLoop: o.Byte(0xE2); break;
        case OpLoope: case OpLoopz: o.Byte(0xE1); break;
        case OpLoopne: case OpLoopnz: o.Byte(0xE0); break;
        // The address-size prefix makes the instruction test cx instead of ecx; without it, it
        // would be jecxz.
        case OpJcxz: o.Byte(0x67); o.Byte(0xE3); break;
        default: o.Byte(0xE3); break;
      }
      return true;
    }
    // A repeat prefix before its string instruction, given as text.
    if (op >= OpFirstRepeat && op <= OpLastRepeat) {
      // The operand's text is looked up as a mnemonic: "rep movsw" joins F3 and 66 A5. A name that
      // is no string instruction falls through to the later steps.
      const uint16_t str = FindMnemonic(a.Text);
      if (str >= OpFirstString && str <= OpLastString) {
        const Bytes& pre = NoOperandTable()[op];
        const Bytes& s = NoOperandTable()[str];
        // The operand-size prefix of the word forms comes after the repeat prefix.
        for (int i = 0; i < pre.N; ++i) o.Byte(pre.B[i]);
        for (int i = 0; i < s.N; ++i) o.Byte(s.B[i]);
        return true;
      }
    }
  }
  // A jump to a number would be to an absolute address: not in this target.
  if (IsAnyJump(op) || op == OpCall) {
    for (int i = 0; i < n; ++i)
      if (p.Op(i).Kind == OperandImmediate) {
        why = "jump to a number";
        return false;
      }
  }
  if (n == 0) {
    const Bytes& b = NoOperandTable()[op];
    // Prefixes and instructions that stand alone have an entry; a count of 0 means the mnemonic
    // makes no sense without operands.
    if (b.N == 0) {
      why = "needs operands";
      return false;
    }
    for (int i = 0; i < b.N; ++i) o.Byte(b.B[i]);
    return true;
  }
  switch (op) {
    case OpDb: if (EncodeData(p, 1, o)) return true; break;
    case OpDw: if (EncodeData(p, 2, o)) return true; break;
    case OpDd: if (EncodeData(p, 4, o)) return true; break;
    case OpDq: if (EncodeData(p, 8, o)) return true; break;
    case OpDt:
      // Ten-byte elements hold reals, which the list has no operand for.
      if (a.Size > 0 && EncodeData(p, 10, o)) return true;
      break;
    case OpInt:
      if (n == 1 && a.Kind == OperandImmediate && a.Size <= 1) {
        // The number is written as given, so "int 3" becomes CD 03, while the one-byte CC belongs
        // to the mnemonic int3.
        o.Byte(0xCD);
        o.Byte(static_cast<uint32_t>(a.Imm));
        return true;
      }
      break;
    case OpAad:
    case OpAam:
      if (n == 1 && a.Kind == OperandImmediate && a.Size <= 1) {
        // The operand is the number base. Without one, the table of bare instructions has already
        // supplied 0A, for ten.
        o.Byte(op == OpAad ? 0xD5 : 0xD4);
        o.Byte(static_cast<uint32_t>(a.Imm));
        return true;
      }
      break;
    case OpCmpxchg486:
    case OpIbts:
    case OpXbts:
    case OpUmov:
    case OpEqu:
    case OpIncbin:
      why = "not supported by this target";
      return false;
    default:
      break;
  }
  // Data that failed above stops here, as the instruction encoders and the library have no use for
  // these directives.
  if (op == OpDb || op == OpDw || op == OpDd || op == OpDq || op == OpDt) {
    why = "data operand not encodable";
    return false;
  }
  out.Length = 0;
  out.FixupCount = 0;
  bool sse = op >= OpAddsd && op <= OpStmxcsr;
  // Mnemonics such as movq and psllq exist for MMX and xmm registers alike, so the operands must
  // be looked at as well as the mnemonic.
  for (int i = 0; i < n; ++i) sse |= p.Op(i).Kind == OperandXmm;
  if (sse) {
    // A failure is final: the later encoders have no case for xmm operands, and GeneralOnce would
    // refuse them too.
    if (EncodeSse(p, o)) return true;
    why = "no such operand form";
    return false;
  }
  if (EncodeCommon(p, o)) return true;
  out.Length = 0;
  out.FixupCount = 0;
  if (EncodeFpuMmx(p, o)) return true;
  // EncodeFpuMmx may have written prefixes and an opcode before it failed, so they are dropped
  // here.
  out.Length = 0;
  out.FixupCount = 0;
  // Floating-point and MMX mnemonics the tables do not know in this form
  // have no other encoding either.
  if ((op >= OpF2xm1 && op <= OpFyl2xp1) || (op >= OpEmms && op <= OpPxor && op != OpMovd && op != OpMovq) ||
      MmxOpcode(op) || Amd3DNowSuffix(op) || op == OpMovzx || op == OpMovsx || op == OpNop || op == OpBswap ||
      op == OpInt || op == OpAad || op == OpAam || op == OpRet || op == OpRetn || op == OpRetf || ShiftField(op) >= 0 ||
      (op >= OpSeta && op <= OpSetz)) {
    // Going on to the library could let it choose a form the tables refuse on purpose, such as one
    // with a size guessed for the operand. movd and movq are left out of the list and may still
    // try it.
    why = "no such operand form";
    return false;
  }
  return EncodeGeneral(p, out, why);
}
