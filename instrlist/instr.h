// The instruction list: symbolic x86 instructions of one routine between code
// generation and the assembly text writer.
//
// An Instruction is a label line, a free text line or a machine instruction
// (mnemonic number and up to three operands). Register and mnemonic numbers
// are a file format (inline routine bodies are stored in unit files as
// 402-byte images, see instrlist/image.h), so both tables below are fixed.
//
// InstructionList owns its records and links them doubly (Prev/Next). The
// compiler has one current list (c.Instr.List) that the emit operations
// append to; a list that must outlive the current one (an asm statement's
// code, an inline routine's body) is moved out with TakeInstructionList.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct Compiler;

// ---- Register numbers ----------------------------------------------------------
// 0 = no register. The code generator names eax, edx, ecx and ebx by their
// 32-bit numbers and lets the operand size narrow them when printed.
enum : uint8_t {
  RegNone = 0,
  RegAh = 1, RegAl = 2, RegAx = 3, RegBh = 4, RegBl = 5, RegBp = 6, RegBx = 7,
  RegCh = 8, RegCl = 9, RegCs = 10, RegCx = 11, RegDh = 12, RegDi = 13,
  RegDl = 14, RegDs = 15, RegDx = 16, RegEax = 17, RegEdx = 18, RegEcx = 19,
  RegEbx = 20, RegEsi = 21, RegEdi = 22, RegEsp = 23, RegEbp = 24, RegEs = 25,
  RegFs = 26, RegGs = 27, RegSi = 28, RegSp = 29, RegSs = 30,
};
constexpr uint8_t RegisterCount = 30;

// ---- Mnemonic numbers ----------------------------------------------------------
// 0 is the empty mnemonic.
enum : uint16_t {
  OpNone = 0,
  OpLea = 1, OpMov = 2, OpMovsx = 3, OpMovzx = 4, OpNop = 5, OpNot = 6, OpPop = 7,
  OpPopa = 8, OpPopad = 9, OpPopaw = 10, OpPopf = 11, OpPopfd = 12, OpPopfw = 13,
  OpPush = 14, OpPusha = 15, OpPushad = 16, OpPushaw = 17, OpPushf = 18, OpPushfd = 19,
  OpPushfw = 20, OpAdd = 21, OpAnd = 22, OpClc = 23, OpCld = 24, OpCli = 25, OpCmc = 26,
  OpCmp = 27, OpDec = 28, OpDiv = 29, OpIdiv = 30, OpImul = 31, OpInc = 32, OpMul = 33,
  OpNeg = 34, OpOr = 35, OpRol = 36, OpRor = 37, OpSahf = 38, OpSal = 39, OpSar = 40,
  OpShl = 41, OpShld = 42, OpShr = 43, OpShrd = 44, OpStc = 45, OpStd = 46, OpSti = 47,
  OpSub = 48, OpTest = 49, OpXor = 50, OpAaa = 51, OpAad = 52, OpAam = 53, OpAas = 54,
  OpAdc = 55, OpDaa = 56, OpDas = 57, OpRcl = 58, OpRcr = 59, OpSbb = 60, OpLahf = 61,
  OpSeta = 62, OpSetae = 63, OpSetb = 64, OpSetbe = 65, OpSetc = 66, OpSete = 67,
  OpSetg = 68, OpSetge = 69, OpSetl = 70, OpSetle = 71, OpSetna = 72, OpSetnae = 73,
  OpSetnb = 74, OpSetnbe = 75, OpSetnc = 76, OpSetne = 77, OpSetng = 78, OpSetnge = 79,
  OpSetnl = 80, OpSetnle = 81, OpSetno = 82, OpSetnp = 83, OpSetns = 84, OpSetnz = 85,
  OpSeto = 86, OpSetp = 87, OpSetpe = 88, OpSetpo = 89, OpSets = 90, OpSetz = 91,
  OpCmova = 92, OpCmovae = 93, OpCmovb = 94, OpCmovbe = 95, OpCmovc = 96, OpCmove = 97,
  OpCmovg = 98, OpCmovge = 99, OpCmovl = 100, OpCmovle = 101, OpCmovna = 102, OpCmovnae = 103,
  OpCmovnb = 104, OpCmovnbe = 105, OpCmovnc = 106, OpCmovne = 107, OpCmovng = 108,
  OpCmovnge = 109, OpCmovnl = 110, OpCmovnle = 111, OpCmovno = 112, OpCmovnp = 113,
  OpCmovns = 114, OpCmovnz = 115, OpCmovo = 116, OpCmovp = 117, OpCmovpe = 118,
  OpCmovpo = 119, OpCmovs = 120, OpCmovz = 121, OpJa = 122, OpJae = 123, OpJb = 124,
  OpJbe = 125, OpJc = 126, OpJe = 127, OpJg = 128, OpJge = 129, OpJl = 130, OpJle = 131,
  OpJna = 132, OpJnae = 133, OpJnb = 134, OpJnbe = 135, OpJnc = 136, OpJne = 137,
  OpJng = 138, OpJnge = 139, OpJnl = 140, OpJnle = 141, OpJno = 142, OpJnp = 143,
  OpJns = 144, OpJnz = 145, OpJo = 146, OpJp = 147, OpJpe = 148, OpJpo = 149, OpJs = 150,
  OpJz = 151, OpCall = 152, OpInt = 153, OpInt01 = 154, OpInt1 = 155, OpInt3 = 156,
  OpInto = 157, OpIret = 158, OpIretd = 159, OpIretw = 160, OpJcxz = 161, OpJecxz = 162,
  OpJmp = 163, OpLoop = 164, OpLoope = 165, OpLoopne = 166, OpLoopnz = 167, OpLoopz = 168,
  OpRep = 169, OpRepne = 170, OpRepe = 171, OpRet = 172, OpRetf = 173, OpRetn = 174,
  OpCmpsb = 175, OpCmpsd = 176, OpCmpsw = 177, OpInsb = 178, OpInsd = 179, OpInsw = 180,
  OpLodsb = 181, OpLodsd = 182, OpLodsw = 183, OpMovsb = 184, OpMovsd = 185, OpMovsw = 186,
  OpOutsb = 187, OpOutsd = 188, OpOutsw = 189, OpScasb = 190, OpScasd = 191, OpScasw = 192,
  OpStosb = 193, OpStosd = 194, OpStosw = 195, OpAlign = 196, OpArpl = 197, OpBound = 198,
  OpBsf = 199, OpBsr = 200, OpBswap = 201, OpBt = 202, OpBtc = 203, OpBtr = 204,
  OpBts = 205, OpCbw = 206, OpClts = 207, OpCdq = 208, OpCmpxchg = 209, OpCmpxchg486 = 210,
  OpCmpxchg8b = 211, OpCpuid = 212, OpCwd = 213, OpCwde = 214, OpDb = 215, OpDd = 216,
  OpDq = 217, OpDt = 218, OpDw = 219, OpEnter = 220, OpEqu = 221, OpHlt = 222, OpIbts = 223,
  OpIcebp = 224, OpIn = 225, OpIncbin = 226, OpInvd = 227, OpInvlpg = 228, OpLar = 229,
  OpLds = 230, OpLeave = 231, OpLes = 232, OpLfs = 233, OpLgdt = 234, OpLgs = 235,
  OpLidt = 236, OpLldt = 237, OpLmsw = 238, OpLoadall = 239, OpLoadall286 = 240,
  OpLsl = 241, OpLss = 242, OpLtr = 243, OpOut = 244, OpRdmsr = 245, OpRdpmc = 246,
  OpRdtsc = 247, OpResb = 248, OpResd = 249, OpResq = 250, OpRest = 251, OpResw = 252,
  OpRsm = 253, OpSalc = 254, OpSgdt = 255, OpSidt = 256, OpSldt = 257, OpSmi = 258,
  OpSmsw = 259, OpStr = 260, OpUmov = 261, OpVerr = 262, OpVerw = 263, OpWait = 264,
  OpWbinvd = 265, OpWrmsr = 266, OpXadd = 267, OpXbts = 268, OpXchg = 269, OpXlatb = 270,
  OpF2xm1 = 271, OpFabs = 272, OpFadd = 273, OpFaddp = 274, OpFbld = 275, OpFbstp = 276,
  OpFchs = 277, OpFclex = 278, OpFcmovb = 279, OpFcmovbe = 280, OpFcmove = 281,
  OpFcmovnb = 282, OpFcmovnbe = 283, OpFcmovne = 284, OpFcmovnu = 285, OpFcmovu = 286,
  OpFcom = 287, OpFcomi = 288, OpFcomip = 289, OpFcomp = 290, OpFcompp = 291, OpFcos = 292,
  OpFdecstp = 293, OpFdisi = 294, OpFdiv = 295, OpFdivp = 296, OpFdivr = 297, OpFdivrp = 298,
  OpFeni = 299, OpFfree = 300, OpFiadd = 301, OpFicom = 302, OpFicomp = 303, OpFidiv = 304,
  OpFidivr = 305, OpFild = 306, OpFimul = 307, OpFincstp = 308, OpFinit = 309, OpFist = 310,
  OpFistp = 311, OpFisub = 312, OpFisubr = 313, OpFld = 314, OpFld1 = 315, OpFldcw = 316,
  OpFldenv = 317, OpFldl2e = 318, OpFldl2t = 319, OpFldlg2 = 320, OpFldln2 = 321,
  OpFldpi = 322, OpFldz = 323, OpFmul = 324, OpFmulp = 325, OpFnclex = 326, OpFndisi = 327,
  OpFneni = 328, OpFninit = 329, OpFnop = 330, OpFnsave = 331, OpFnstcw = 332, OpFnstenv = 333,
  OpFnstsw = 334, OpFpatan = 335, OpFprem = 336, OpFprem1 = 337, OpFptan = 338,
  OpFrndint = 339, OpFrstor = 340, OpFsave = 341, OpFscale = 342, OpFsetpm = 343,
  OpFsin = 344, OpFsincos = 345, OpFsqrt = 346, OpFst = 347, OpFstcw = 348, OpFstenv = 349,
  OpFstp = 350, OpFstsw = 351, OpFsub = 352, OpFsubp = 353, OpFsubr = 354, OpFsubrp = 355,
  OpFtst = 356, OpFucom = 357, OpFucomi = 358, OpFucomip = 359, OpFucomp = 360,
  OpFucompp = 361, OpFxam = 362, OpFxch = 363, OpFxtract = 364, OpFyl2x = 365, OpFyl2xp1 = 366,
  OpEmms = 367, OpFemms = 368, OpMovd = 369, OpMovq = 370, OpPackssdw = 371, OpPacksswb = 372,
  OpPackuswb = 373, OpPaddb = 374, OpPaddd = 375, OpPaddsb = 376, OpPaddsiw = 377,
  OpPaddsw = 378, OpPaddusb = 379, OpPaddusw = 380, OpPaddw = 381, OpPand = 382,
  OpPandn = 383, OpPaveb = 384, OpPavgusb = 385, OpPcmpeqb = 386, OpPcmpeqd = 387,
  OpPcmpeqw = 388, OpPcmpgtb = 389, OpPcmpgtd = 390, OpPcmpgtw = 391, OpPdistib = 392,
  OpPf2id = 393, OpPfacc = 394, OpPfadd = 395, OpPfcmpeq = 396, OpPfcmpge = 397,
  OpPfcmpgt = 398, OpPfmax = 399, OpPfmin = 400, OpPfmul = 401, OpPfrcp = 402, OpPfrcpit1 = 403,
  OpPfrcpit2 = 404, OpPfrsqit1 = 405, OpPfrsqrt = 406, OpPfsub = 407, OpPfsubr = 408,
  OpPi2fd = 409, OpPmachriw = 410, OpPmaddwd = 411, OpPmagw = 412, OpPmulhriw = 413,
  OpPmulhrwa = 414, OpPmulhrwc = 415, OpPmulhw = 416, OpPmullw = 417, OpPmvgezb = 418,
  OpPmvlzb = 419, OpPmvnzb = 420, OpPmvzb = 421, OpPor = 422, OpPrefetch = 423,
  OpPrefetchw = 424, OpPslld = 425, OpPsllq = 426, OpPsllw = 427, OpPsrad = 428,
  OpPsraw = 429, OpPsrld = 430, OpPsrlq = 431, OpPsrlw = 432, OpPsubb = 433, OpPsubd = 434,
  OpPsubsb = 435, OpPsubsiw = 436, OpPsubsw = 437, OpPsubusb = 438, OpPsubusw = 439,
  OpPsubw = 440, OpPunpckhbw = 441, OpPunpckhdq = 442, OpPunpckhwd = 443, OpPunpcklbw = 444,
  OpPunpckldq = 445, OpPunpcklwd = 446, OpPxor = 447,
  // Scalar SSE2 (movq, pcmpeqd, psllq and psrlq also take xmm registers).
  OpAddsd = 448, OpSubsd = 449, OpMulsd = 450, OpDivsd = 451, OpSqrtsd = 452, OpMovapd = 453,
  OpComisd = 454, OpUcomisd = 455, OpCvtsi2sd = 456, OpXorpd = 457, OpAndpd = 458,
  OpLdmxcsr = 459, OpStmxcsr = 460,
};
constexpr uint16_t MnemonicCount = 460;
// The jumps by what they take.
// The conditional jumps, ja to jz.
constexpr bool IsConditionalJump(uint16_t op) { return op >= OpJa && op <= OpJz; }
// jmp and the conditional jumps.
constexpr bool IsJump(uint16_t op) { return op == OpJmp || IsConditionalJump(op); }
// A jump that does nothing but jump: IsJump, jcxz, jecxz.
constexpr bool IsPureJump(uint16_t op) { return IsJump(op) || op == OpJcxz || op == OpJecxz; }
// Any jump to a label, the loop instructions (which also count ecx down)
// included.
constexpr bool IsAnyJump(uint16_t op) { return IsPureJump(op) || (op >= OpLoop && op <= OpLoopz); }
// The repeat prefixes and the string instructions they may precede.
constexpr uint16_t OpFirstRepeat = OpRep, OpLastRepeat = OpRepe;
constexpr uint16_t OpFirstString = OpCmpsb, OpLastString = OpStosw;

// Register name ("" for 0 and for numbers outside the table).
std::string_view RegisterName(unsigned reg);
// Mnemonic text ("" for 0 and for numbers outside the table).
std::string_view MnemonicName(unsigned op);
// Table look-ups by name, without regard to case; 0 when not found.
uint8_t FindRegister(std::string_view name);
uint16_t FindMnemonic(std::string_view name);

// ---- Records -------------------------------------------------------------------

// Longest text of a label line, text line or text operand; longer texts are cut.
constexpr size_t MaxInstrText = 127;
// Longest symbol name of a memory reference that fits the stored image.
constexpr size_t MaxMemRefName = 79;

// Instruction::Kind.
enum : uint8_t {
  InstrEmpty = 0,  // a record not yet filled
  InstrLabel = 1,  // Text + ":"
  InstrLine = 2,   // Text as a line of its own
  InstrOp = 3,     // Opcode with operands
};

// Operand::Kind. The operands present are always a prefix of the three slots.
enum : uint8_t {
  OperandNone = 0,
  OperandRegister = 1,   // Reg
  OperandMemory = 2,     // Mem
  OperandImmediate = 3,  // Imm
  OperandText = 4,       // Text: a label, a symbol or any operand text
  OperandFpu = 5,        // st(Number)
  OperandMmx = 6,        // mm Number
  OperandXmm = 7,        // xmm Number
};

// Operand::Size: 0 = none, 1, 2, 4, 8, 10, 16 = width in bytes, or this mark:
// the operand stands for an address, not for the memory it names.
constexpr int8_t SizeAddressOf = -1;

// Kinds of MemRef::Kind this subsystem relies on (the code generator's
// location kinds).
enum : uint8_t {
  MemKindRegister = 1,
  MemKindMemory = 2,
  MemKindPort = 5,
  MemKindFsRelative = 6,  // printed with an fs override and without Name
};

// A memory reference: [Segment: Name + Base + Index * Scale + Disp].
struct MemRef {
  uint8_t Segment = 0;  // register number of a segment override, 0 = none
  uint8_t Kind = 0;
  uint8_t Base = 0;     // register numbers, 0 = none
  uint8_t Index = 0;
  uint8_t Scale = 0;    // factor of Index; 0 and 1 print no factor
  int32_t Disp = 0;
  std::string Name;     // symbol name, empty when none

  bool operator==(const MemRef&) const = default;
  // The contents of a new reference (the name keeps its buffer).
  void Reset() {
    Segment = Kind = Base = Index = Scale = 0;
    Disp = 0;
    Name.clear();
  }
};

// Resets a memory reference for its Kind: Segment := 0; MemKindRegister
// clears Base; MemKindMemory, MemKindPort and MemKindFsRelative clear Base,
// Index, Disp and Name and set Scale to 1.
void InitMemRef(MemRef& m);

struct Operand {
  int8_t Size = 0;
  uint8_t Kind = OperandNone;
  uint8_t Reg = 0;      // OperandRegister
  uint16_t Number = 0;  // OperandFpu, OperandMmx, OperandXmm
  int32_t Imm = 0;      // OperandImmediate
  MemRef Mem;           // OperandMemory
  std::string Text;     // OperandText (at most MaxInstrText characters)

  // The contents of a new operand (the texts keep their buffers).
  void Reset() {
    Size = 0;
    Kind = OperandNone;
    Reg = 0;
    Number = 0;
    Imm = 0;
    Mem.Reset();
    Text.clear();
  }
};

// Operand constructors. Text is cut to MaxInstrText characters.
Operand RegOperand(int8_t size, uint8_t reg);
Operand MemOperand(int8_t size, const MemRef& mem);
Operand ImmOperand(int8_t size, int32_t imm);
Operand TextOperand(int8_t size, std::string_view text);
Operand FpuOperand(uint16_t n);
Operand MmxOperand(uint16_t n);
Operand XmmOperand(uint16_t n);

// True when both operands have the same kind and size and the same payload
// (only the fields of their kind are compared).
bool SameOperand(const Operand& a, const Operand& b);

struct Instruction {
  Instruction() = default;
  // Copies carry the contents only: a copy starts unlinked, and assigning to
  // a record that is in a list keeps its place there.
  Instruction(const Instruction& o) { CopyContents(o); }
  Instruction& operator=(const Instruction& o) {
    if (this != &o) CopyContents(o);
    return *this;
  }

  // Links, maintained by InstructionList; never change them directly.
  Instruction* Prev = nullptr;
  Instruction* Next = nullptr;
  // Non-zero: the low-level optimizer must leave the record alone. Kept as
  // the stored byte so that an image keeps its exact value.
  uint8_t Locked = 0;
  uint8_t Kind = InstrEmpty;
  std::string Text;     // InstrLabel, InstrLine (at most MaxInstrText)
  uint16_t Opcode = 0;  // InstrOp
  Operand Operand1, Operand2, Operand3;
  // Source line of the code this record was generated for (0 = none). Kept
  // in memory only, for the line table of run-time errors; unit files do
  // not store it.
  int32_t Line = 0;
  // A call the code generator made of a routine call: CallKnown with the
  // CallTakes bits of the registers the routine reads arguments from. 0: not
  // known (a run-time routine, a call of an asm block or of an inline body),
  // the callee may expect anything in any register. Kept in memory only.
  uint8_t CallArgs = 0;

  // Operand slot i (0, 1 or 2).
  Operand& Op(int i) { return i == 0 ? Operand1 : i == 1 ? Operand2 : Operand3; }
  const Operand& Op(int i) const { return i == 0 ? Operand1 : i == 1 ? Operand2 : Operand3; }
  // Number of operands present (leading slots whose Kind is not 0).
  int OperandCount() const;

  // Gives the record the contents of a new one; its links stay as they are.
  // (Keep it in step with CopyContents.)
  void ResetContents() {
    Locked = 0;
    Kind = InstrEmpty;
    Text.clear();
    Opcode = 0;
    Operand1.Reset();
    Operand2.Reset();
    Operand3.Reset();
    Line = 0;
    CallArgs = 0;
  }

 private:
  void CopyContents(const Instruction& o) {
    Locked = o.Locked;
    Kind = o.Kind;
    Text = o.Text;
    Opcode = o.Opcode;
    Operand1 = o.Operand1;
    Operand2 = o.Operand2;
    Operand3 = o.Operand3;
    Line = o.Line;
    CallArgs = o.CallArgs;
  }
};

// Instruction::CallArgs.
enum : uint8_t {
  CallTakesEax = 1,
  CallTakesEdx = 2,
  CallTakesEcx = 4,
  CallTakesEsi = 8,  // the object of a method call
  CallKnown = 0x80,
};

// A new unlinked record with the contents of p.
std::unique_ptr<Instruction> CloneInstruction(const Instruction& p);

// Cuts a text to MaxInstrText characters.
std::string CutText(std::string_view text);

// ---- Lists ---------------------------------------------------------------------

// A doubly linked list that owns its records. Move-only; destroying or
// clearing it frees the records.
class InstructionList {
 public:
  InstructionList() = default;
  InstructionList(const InstructionList&) = delete;
  InstructionList& operator=(const InstructionList&) = delete;
  InstructionList(InstructionList&& o) noexcept;
  InstructionList& operator=(InstructionList&& o) noexcept;
  ~InstructionList() { Clear(); }

  Instruction* First() const { return first_; }
  Instruction* Last() const { return last_; }
  bool Empty() const { return first_ == nullptr; }
  // Number of records (walks the list).
  size_t Count() const;

  // Links p at the end / at the front and returns it.
  Instruction* Append(std::unique_ptr<Instruction> p);
  Instruction* Prepend(std::unique_ptr<Instruction> p);
  // Links p directly before / after x, which must be in this list.
  Instruction* InsertBefore(Instruction* x, std::unique_ptr<Instruction> p);
  Instruction* InsertAfter(Instruction* x, std::unique_ptr<Instruction> p);
  // Takes p (in this list) out of the list without freeing it.
  std::unique_ptr<Instruction> Unlink(Instruction* p);
  // Frees p (in this list) and sets the caller's pointer to nil.
  void Delete(Instruction*& p);
  // Frees the last record; nothing on an empty list.
  void DeleteLast();
  // Frees every record.
  void Clear();
  // Empties the list: records go unlinked into spare while it holds fewer
  // than limit, the others are freed.
  void ClearInto(std::vector<std::unique_ptr<Instruction>>& spare, size_t limit);
  // Moves all records of other to the end of this list; other becomes empty.
  void AppendList(InstructionList&& other);
  // A copy of every record (links of the copies are this copy's own).
  InstructionList Copy() const;
  // A copy of the records from first along Next to the end of its chain.
  static InstructionList CopyChain(const Instruction* first);

  // For records kept as a bare (first, last) pair, such as an asm node's code
  // or an inline routine's body: Release gives up ownership and empties the
  // list; Adopt takes ownership of a chain from first to last.
  std::pair<Instruction*, Instruction*> Release();
  static InstructionList Adopt(Instruction* first, Instruction* last);

 private:
  Instruction* first_ = nullptr;
  Instruction* last_ = nullptr;
};

// ---- Operations on the current list (c.Instr.List) -----------------------------

// Starts a fresh current list. Records still in the current list are freed:
// code that keeps a list moves it out with TakeInstructionList first.
void ResetInstructionList(Compiler& c);
// Moves the current list out, leaving the current list empty.
InstructionList TakeInstructionList(Compiler& c);
// A zero-filled, unlinked record. Locked is set inside an asm block unless
// the optimizer may work on inline assembler ({$OI}).
std::unique_ptr<Instruction> NewInstruction(Compiler& c);
// Records made by the optimizer passes to link into a list: an instruction
// with its operands, or a label line. They have no line (0) and are not
// Locked.
std::unique_ptr<Instruction> MakeOpRecord(uint16_t op, const Operand& a = Operand(), const Operand& b = Operand(),
                                          const Operand& c = Operand());
std::unique_ptr<Instruction> MakeLabelRecord(std::string_view name);
Instruction* AppendInstruction(Compiler& c, std::unique_ptr<Instruction> p);
Instruction* PrependInstruction(Compiler& c, std::unique_ptr<Instruction> p);
void DeleteInstruction(Compiler& c, Instruction*& p);
void DeleteLastInstruction(Compiler& c);
void FreeInstructionList(Compiler& c);
Instruction* InsertInstructionBefore(Compiler& c, Instruction* x, std::unique_ptr<Instruction> p);
// Moves a saved list to the end of the current one (the current list owns
// its records from then on). An empty list appends nothing.
void AppendInstructionList(Compiler& c, InstructionList&& list);
// The same for a bare pair (the records become the current list's).
void AppendInstructionList(Compiler& c, Instruction* first, Instruction* last);

// ---- Emit operations -----------------------------------------------------------
// Each creates a record with NewInstruction, fills it and links it at the end
// (Prepend...: at the front) of the current list, and returns it. Texts are
// cut to MaxInstrText characters; memory references are copied.

Instruction* EmitLabel(Compiler& c, std::string_view text);
Instruction* EmitLine(Compiler& c, std::string_view text);
Instruction* PrependLabel(Compiler& c, std::string_view text);
Instruction* PrependLine(Compiler& c, std::string_view text);

Instruction* EmitOp(Compiler& c, uint16_t op);
Instruction* EmitReg(Compiler& c, uint16_t op, int8_t size, uint8_t reg);
Instruction* EmitMem(Compiler& c, uint16_t op, int8_t size, const MemRef& mem);
Instruction* EmitImm(Compiler& c, uint16_t op, int8_t size, int32_t imm);
Instruction* EmitText(Compiler& c, uint16_t op, int8_t size, std::string_view text);
Instruction* EmitFpu(Compiler& c, uint16_t op, uint16_t n);
Instruction* EmitMmx(Compiler& c, uint16_t op, uint16_t n);
Instruction* PrependReg(Compiler& c, uint16_t op, int8_t size, uint8_t reg);
Instruction* PrependText(Compiler& c, uint16_t op, int8_t size, std::string_view text);
Instruction* EmitRegReg(Compiler& c, uint16_t op, int8_t size1, uint8_t reg1, int8_t size2,
                        uint8_t reg2);
Instruction* EmitRegMem(Compiler& c, uint16_t op, int8_t size1, uint8_t reg1, int8_t size2,
                        const MemRef& mem);
Instruction* EmitRegText(Compiler& c, uint16_t op, int8_t size1, uint8_t reg1, int8_t size2,
                         std::string_view text);
// The immediate gets size 0 whatever the register's size.
Instruction* EmitRegImm(Compiler& c, uint16_t op, int8_t size1, uint8_t reg1, int32_t imm);
Instruction* PrependRegReg(Compiler& c, uint16_t op, int8_t size1, uint8_t reg1, int8_t size2,
                           uint8_t reg2);
Instruction* PrependRegImm(Compiler& c, uint16_t op, int8_t size1, uint8_t reg1, int32_t imm);
// The immediate takes size1; the register gets size 0.
Instruction* EmitImmReg(Compiler& c, uint16_t op, int32_t imm, int8_t size1, uint8_t reg);
Instruction* EmitRegRegReg(Compiler& c, uint16_t op, int8_t size1, uint8_t reg1, int8_t size2,
                           uint8_t reg2, int8_t size3, uint8_t reg3);
Instruction* EmitRegRegImm(Compiler& c, uint16_t op, int8_t size1, uint8_t reg1, int8_t size2,
                           uint8_t reg2, int32_t imm);
Instruction* EmitMemReg(Compiler& c, uint16_t op, int8_t size1, const MemRef& mem, int8_t size2,
                        uint8_t reg);
Instruction* EmitMemImm(Compiler& c, uint16_t op, int8_t size1, const MemRef& mem, int32_t imm);
Instruction* EmitMemMmx(Compiler& c, uint16_t op, int8_t size1, const MemRef& mem, uint16_t n);
Instruction* EmitFpuFpu(Compiler& c, uint16_t op, uint16_t n1, uint16_t n2);
Instruction* EmitMmxReg(Compiler& c, uint16_t op, uint16_t n, int8_t size2, uint8_t reg);
Instruction* EmitMmxMmx(Compiler& c, uint16_t op, uint16_t n1, uint16_t n2);
Instruction* EmitMmxMem(Compiler& c, uint16_t op, uint16_t n, int8_t size2, const MemRef& mem);

// Any other operand shape: up to three operands, in order.
Instruction* EmitOperands(Compiler& c, uint16_t op, std::initializer_list<Operand> operands);
