/*
 * Holds the numbered name tables of registers and mnemonics, the owning doubly linked list of
 * instruction records, and the emit functions that fill the compiler's current list. An emit call
 * builds Operand values, takes a record from NewInstruction, fills it and links it into
 * c.Instr.List, then returns a pointer to a record the list still owns. Clearing the current list
 * moves records into c.Instr.Spare, from where NewInstruction takes them again; this works because
 * spare records are unlinked when stored and reset when reused. Whole chains move between lists by
 * relinking, without copying.
 */
#include "instrlist/instr.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "context/compiler.h"

namespace {

// The position is the register number: 1 is ah, 17 is eax, 30 is ss. Stored images hold these
// numbers, so reordering the table would change the meaning of existing ones. Slot 0 is the empty
// name, which lets 0 stand for no register. Names must stay lower-case, because CompareLower folds
// only its first argument.
constexpr const char* kRegisterNames[RegisterCount + 1] = {
    "",   "ah", "al", "ax", "bh", "bl", "bp", "bx", "ch",  "cl",  "cs",
    "cx", "dh", "di", "dl", "ds", "dx", "eax", "edx", "ecx", "ebx", "esi",
    "edi", "esp", "ebp", "es", "fs", "gs", "si", "sp", "ss",
};

// The position is the mnemonic number, from lea at 1 and mov at 2 to stmxcsr at 460, and it is the
// value kept in Opcode and in stored images. The order is therefore fixed and not alphabetical,
// which is why searching goes through MnemonicIndex. Names must be lower-case here too.
constexpr const char* kMnemonicNames[MnemonicCount + 1] = {
    "",
    "lea", "mov", "movsx", "movzx", "nop", "not", "pop", "popa", "popad", "popaw", "popf", "popfd",
    "popfw", "push", "pusha", "pushad", "pushaw", "pushf", "pushfd", "pushfw", "add", "and",
    "clc", "cld", "cli", "cmc", "cmp", "dec", "div", "idiv", "imul", "inc", "mul", "neg", "or",
    "rol", "ror", "sahf", "sal", "sar", "shl", "shld", "shr", "shrd", "stc", "std", "sti", "sub",
    "test", "xor", "aaa", "aad", "aam", "aas", "adc", "daa", "das", "rcl", "rcr", "sbb", "lahf",
    "seta", "setae", "setb", "setbe", "setc", "sete", "setg", "setge", "setl", "setle", "setna",
    "setnae", "setnb", "setnbe", "setnc", "setne", "setng", "setnge", "setnl", "setnle", "setno",
    "setnp", "setns", "setnz", "seto", "setp", "setpe", "setpo", "sets", "setz", "cmova", "cmovae",
    "cmovb", "cmovbe", "cmovc", "cmove", "cmovg", "cmovge", "cmovl", "cmovle", "cmovna", "cmovnae",
    "cmovnb", "cmovnbe", "cmovnc", "cmovne", "cmovng", "cmovnge", "cmovnl", "cmovnle", "cmovno",
    "cmovnp", "cmovns", "cmovnz", "cmovo", "cmovp", "cmovpe", "cmovpo", "cmovs", "cmovz", "ja",
    "jae", "jb", "jbe", "jc", "je", "jg", "jge", "jl", "jle", "jna", "jnae", "jnb", "jnbe",
    "jnc", "jne", "jng", "jnge", "jnl", "jnle", "jno", "jnp", "jns", "jnz", "jo", "jp", "jpe",
    "jpo", "js", "jz", "call", "int", "int01", "int1", "int3", "into", "iret", "iretd", "iretw",
    "jcxz", "jecxz", "jmp", "loop", "loope", "loopne", "loopnz", "loopz", "rep", "repne", "repe",
    "ret", "retf", "retn", "cmpsb", "cmpsd", "cmpsw", "insb", "insd", "insw", "lodsb", "lodsd",
    "lodsw", "movsb", "movsd", "movsw", "outsb", "outsd", "outsw", "scasb", "scasd", "scasw",
    "stosb", "stosd", "stosw", "align", "arpl", "bound", "bsf", "bsr", "bswap", "bt", "btc",
    "btr", "bts", "cbw", "clts", "cdq", "cmpxchg", "cmpxchg486", "cmpxchg8b", "cpuid", "cwd",
    "cwde", "db", "dd", "dq", "dt", "dw", "enter", "equ", "hlt", "ibts", "icebp", "in", "incbin",
    "invd", "invlpg", "lar", "lds", "leave", "les", "lfs", "lgdt", "lgs", "lidt", "lldt", "lmsw",
    "loadall", "loadall286", "lsl", "lss", "ltr", "out", "rdmsr", "rdpmc", "rdtsc", "resb",
    "resd", "resq", "rest", "resw", "rsm", "salc", "sgdt", "sidt", "sldt", "smi", "smsw", "str",
    "umov", "verr", "verw", "wait", "wbinvd", "wrmsr", "xadd", "xbts", "xchg", "xlatb", "f2xm1",
    "fabs", "fadd", "faddp", "fbld", "fbstp", "fchs", "fclex", "fcmovb", "fcmovbe", "fcmove",
    "fcmovnb", "fcmovnbe", "fcmovne", "fcmovnu", "fcmovu", "fcom", "fcomi", "fcomip", "fcomp",
    "fcompp", "fcos", "fdecstp", "fdisi", "fdiv", "fdivp", "fdivr", "fdivrp", "feni", "ffree",
    "fiadd", "ficom", "ficomp", "fidiv", "fidivr", "fild", "fimul", "fincstp", "finit", "fist",
    "fistp", "fisub", "fisubr", "fld", "fld1", "fldcw", "fldenv", "fldl2e", "fldl2t", "fldlg2",
    "fldln2", "fldpi", "fldz", "fmul", "fmulp", "fnclex", "fndisi", "fneni", "fninit", "fnop",
    "fnsave", "fnstcw", "fnstenv", "fnstsw", "fpatan", "fprem", "fprem1", "fptan", "frndint",
    "frstor", "fsave", "fscale", "fsetpm", "fsin", "fsincos", "fsqrt", "fst", "fstcw", "fstenv",
    "fstp", "fstsw", "fsub", "fsubp", "fsubr", "fsubrp", "ftst", "fucom", "fucomi", "fucomip",
    "fucomp", "fucompp", "fxam", "fxch", "fxtract", "fyl2x", "fyl2xp1", "emms", "femms", "movd",
    "movq", "packssdw", "packsswb", "packuswb", "paddb", "paddd", "paddsb", "paddsiw", "paddsw",
    "paddusb", "paddusw", "paddw", "pand", "pandn", "paveb", "pavgusb", "pcmpeqb", "pcmpeqd",
    "pcmpeqw", "pcmpgtb", "pcmpgtd", "pcmpgtw", "pdistib", "pf2id", "pfacc", "pfadd", "pfcmpeq",
    "pfcmpge", "pfcmpgt", "pfmax", "pfmin", "pfmul", "pfrcp", "pfrcpit1", "pfrcpit2", "pfrsqit1",
    "pfrsqrt", "pfsub", "pfsubr", "pi2fd", "pmachriw", "pmaddwd", "pmagw", "pmulhriw", "pmulhrwa",
    "pmulhrwc", "pmulhw", "pmullw", "pmvgezb", "pmvlzb", "pmvnzb", "pmvzb", "por", "prefetch",
    "prefetchw", "pslld", "psllq", "psllw", "psrad", "psraw", "psrld", "psrlq", "psrlw", "psubb",
    "psubd", "psubsb", "psubsiw", "psubsw", "psubusb", "psubusw", "psubw", "punpckhbw", "punpckhdq",
    "punpckhwd", "punpcklbw", "punpckldq", "punpcklwd", "pxor", "addsd", "subsd", "mulsd", "divsd",
    "sqrtsd", "movapd", "comisd", "ucomisd", "cvtsi2sd", "xorpd", "andpd", "ldmxcsr", "stmxcsr",
};

// Folds ASCII letters only, so the result does not depend on the locale.
char Lower(char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; }

// Compares a name (any case) with a lower-case table text.
int CompareLower(std::string_view name, std::string_view table) {
  // The common length is compared first; if it is equal, the shorter text sorts first. "IN"
  // against "int" agrees on two characters and gives -1 because 2 < 3, the same order strcmp gives
  // for the table texts.
  size_t n = std::min(name.size(), table.size());
  for (size_t i = 0; i < n; ++i) {
    char a = Lower(name[i]);
    if (a != table[i]) return a < table[i] ? -1 : 1;
  }
  return name.size() < table.size() ? -1 : name.size() > table.size() ? 1 : 0;
}

// Mnemonic numbers sorted by their text, for binary search.
struct MnemonicIndex {
  std::array<uint16_t, MnemonicCount> Sorted{};
  MnemonicIndex() {
    // Numbers start at 1, which keeps the empty name in slot 0 out of the search.
    for (uint16_t i = 0; i < MnemonicCount; ++i) Sorted[i] = static_cast<uint16_t>(i + 1);
    // This order must agree with CompareLower, or the binary search in FindMnemonic would miss
    // entries. It does so because the table texts are lower-case ASCII.
    std::sort(Sorted.begin(), Sorted.end(), [](uint16_t a, uint16_t b) {
      return std::strcmp(kMnemonicNames[a], kMnemonicNames[b]) < 0;
    });
  }
};

// Gives a record outside a list null links, so it holds no pointers to former neighbours that may
// since have been freed.
void UnlinkedLinks(Instruction& p) {
  p.Prev = nullptr;
  p.Next = nullptr;
}

}  // namespace

// Number 0 and numbers past the table both give an empty view, so a caller cannot tell them apart
// by the result.
std::string_view RegisterName(unsigned reg) {
  return reg <= RegisterCount ? kRegisterNames[reg] : "";
}

std::string_view MnemonicName(unsigned op) {
  return op <= MnemonicCount ? kMnemonicNames[op] : "";
}

// Scans from 1 and returns 0 for an unknown name. No register name is longer than three
// characters, so longer input is turned away before the scan. "EAX" and "eax" both give 17.
uint8_t FindRegister(std::string_view name) {
  if (name.empty() || name.size() > 3) return 0;
  for (uint8_t r = 1; r <= RegisterCount; ++r)
    if (CompareLower(name, kRegisterNames[r]) == 0) return r;
  return 0;
}

// Returns 0 when the name is unknown, empty or longer than 15 characters; case does not matter.
uint16_t FindMnemonic(std::string_view name) {
  if (name.empty() || name.size() > 15) return 0;
  // Built and sorted on the first call that gets this far, then only read. Initialization of a
  // local static is thread-safe in C++.
  static const MnemonicIndex index;
  const auto& s = index.Sorted;
  // The search needs "table text is less than name"; CompareLower takes the free-case name first,
  // so the test is turned round to "name is greater than table text".
  auto it = std::lower_bound(s.begin(), s.end(), name, [](uint16_t op, std::string_view n) {
    return CompareLower(n, kMnemonicNames[op]) > 0;
  });
  // lower_bound gives only the first entry not less than the name, so equality must still be
  // checked. "movs" is not in the table: the search stops at movsb, the comparison gives -1 and
  // the result is 0.
  if (it != s.end() && CompareLower(name, kMnemonicNames[*it]) == 0) return *it;
  return 0;
}

// Kind must be set before the call, since it chooses which fields are reset. For a register
// reference only Segment and Base are cleared, and Index, Scale, Disp and Name keep their old
// values. For a kind not listed only Segment is cleared.
void InitMemRef(MemRef& m) {
  m.Segment = 0;
  switch (m.Kind) {
    case MemKindRegister:
      m.Base = 0;
      break;
    case MemKindMemory:
    case MemKindPort:
    case MemKindFsRelative:
      m.Base = 0;
      m.Index = 0;
      // The neutral scale is 1, not 0, because it multiplies the index.
      m.Scale = 1;
      m.Disp = 0;
      m.Name.clear();
      break;
    default:
      break;
  }
}

// Text beyond MaxInstrText is dropped without any report; shorter text, including empty text,
// comes back whole.
std::string CutText(std::string_view text) {
  return std::string(text.substr(0, MaxInstrText));
}

// Like the other operand builders below, sets just the payload field that belongs to its Kind and
// leaves the rest at their defaults.
Operand RegOperand(int8_t size, uint8_t reg) {
  Operand o;
  o.Size = size;
  o.Kind = OperandRegister;
  o.Reg = reg;
  return o;
}

Operand MemOperand(int8_t size, const MemRef& mem) {
  Operand o;
  o.Size = size;
  o.Kind = OperandMemory;
  o.Mem = mem;
  return o;
}

Operand ImmOperand(int8_t size, int32_t imm) {
  Operand o;
  o.Size = size;
  o.Kind = OperandImmediate;
  o.Imm = imm;
  return o;
}

// Cutting here means the emitters that build their operand through this function need no length
// check of their own.
Operand TextOperand(int8_t size, std::string_view text) {
  Operand o;
  o.Size = size;
  o.Kind = OperandText;
  o.Text = CutText(text);
  return o;
}

// Takes no size: Size keeps its default, as it also does for MMX and XMM operands.
Operand FpuOperand(uint16_t n) {
  Operand o;
  o.Kind = OperandFpu;
  o.Number = n;
  return o;
}

Operand MmxOperand(uint16_t n) {
  Operand o;
  o.Kind = OperandMmx;
  o.Number = n;
  return o;
}

Operand XmmOperand(uint16_t n) {
  Operand o;
  o.Kind = OperandXmm;
  o.Number = n;
  return o;
}

// Compares only the payload that Kind selects, so leftovers in the other fields do not make two
// operands differ. Size counts for each kind, even for absent operands.
bool SameOperand(const Operand& a, const Operand& b) {
  if (a.Kind != b.Kind || a.Size != b.Size) return false;
  switch (a.Kind) {
    case OperandRegister: return a.Reg == b.Reg;
    case OperandMemory: return a.Mem == b.Mem;
    case OperandImmediate: return a.Imm == b.Imm;
    case OperandText: return a.Text == b.Text;
    case OperandFpu:
    case OperandMmx:
    case OperandXmm: return a.Number == b.Number;
    default: return true;
  }
}

// Stops at the first absent operand, so it relies on operands being filled from Operand1 on
// without gaps.
int Instruction::OperandCount() const {
  if (Operand1.Kind == OperandNone) return 0;
  if (Operand2.Kind == OperandNone) return 1;
  return Operand3.Kind == OperandNone ? 2 : 3;
}

// The caller owns the result. CopyChain passes it to Append, which sets both links, so the links
// it starts with do not matter there.
std::unique_ptr<Instruction> CloneInstruction(const Instruction& p) {
  return std::make_unique<Instruction>(p);
}

// ---- InstructionList -------------------------------------------------------------

InstructionList::InstructionList(InstructionList&& o) noexcept : first_(o.first_), last_(o.last_) {
  // The source must end up empty, or two lists would own the same records.
  o.first_ = o.last_ = nullptr;
}

InstructionList& InstructionList::operator=(InstructionList&& o) noexcept {
  // Without this check, moving a list onto itself would free its records in Clear and then lose
  // them.
  if (this != &o) {
    Clear();
    first_ = o.first_;
    last_ = o.last_;
    o.first_ = o.last_ = nullptr;
  }
  return *this;
}

// Walks the whole chain at each call, as no counter is kept; for a mere emptiness test, Empty is
// cheaper.
size_t InstructionList::Count() const {
  size_t n = 0;
  for (const Instruction* p = first_; p; p = p->Next) ++n;
  return n;
}

// Takes over the record, which must not be null, and overwrites its links. The list keeps first_
// and last_ both null or both set, with no Prev before the first record and no Next after the
// last. The returned pointer does not own anything and is valid until the record is deleted or its
// list cleared.
Instruction* InstructionList::Append(std::unique_ptr<Instruction> owned) {
  Instruction* p = owned.release();
  p->Next = nullptr;
  p->Prev = last_;
  if (last_)
    last_->Next = p;
  else
    first_ = p;
  last_ = p;
  return p;
}

Instruction* InstructionList::Prepend(std::unique_ptr<Instruction> owned) {
  // With an empty list last_ has to be set as well, which Append does; the code below changes only
  // first_.
  if (!first_) return Append(std::move(owned));
  Instruction* p = owned.release();
  p->Prev = nullptr;
  p->Next = first_;
  first_->Prev = p;
  first_ = p;
  return p;
}

// x must be a record of this list. last_ needs no update, because the new record always has x
// after it.
Instruction* InstructionList::InsertBefore(Instruction* x, std::unique_ptr<Instruction> owned) {
  Instruction* p = owned.release();
  p->Prev = x->Prev;
  p->Next = x;
  // The old x->Prev is still needed here, so x->Prev may be changed only after this step.
  if (x->Prev)
    x->Prev->Next = p;
  else
    first_ = p;
  x->Prev = p;
  return p;
}

// A record without Next is the last one, so inserting after it is an append, which also moves
// last_.
Instruction* InstructionList::InsertAfter(Instruction* x, std::unique_ptr<Instruction> owned) {
  if (x->Next) return InsertBefore(x->Next, std::move(owned));
  return Append(std::move(owned));
}

// p must belong to this list: at either end of the chain the code rewrites first_ or last_ of this
// object. Removing the only record sets both to null. The result owns the record, so ignoring it
// frees the record.
std::unique_ptr<Instruction> InstructionList::Unlink(Instruction* p) {
  if (p->Prev)
    p->Prev->Next = p->Next;
  else
    first_ = p->Next;
  if (p->Next)
    p->Next->Prev = p->Prev;
  else
    last_ = p->Prev;
  UnlinkedLinks(*p);
  return std::unique_ptr<Instruction>(p);
}

// The caller's pointer is set to null, so a loop that deletes while walking must read p->Next
// before the call. Other pointers to the record dangle afterwards.
void InstructionList::Delete(Instruction*& p) {
  Unlink(p);  // the returned owner frees the record
  p = nullptr;
}

void InstructionList::DeleteLast() {
  if (!first_ || !last_) return;
  // The returned owner is a temporary and frees the record at the end of this statement.
  Unlink(last_);
}

void InstructionList::Clear() {
  Instruction* p = first_;
  first_ = last_ = nullptr;
  while (p) {
    // Next must be read before the delete, since the record is gone afterwards.
    Instruction* next = p->Next;
    delete p;
    p = next;
  }
}

// Keeps records for reuse until spare holds limit of them and deletes the rest. With a limit of
// 16384 and 16000 already spare, clearing 1000 records keeps 384 and deletes 616. Contents are
// left as they are here; NewInstruction resets them.
void InstructionList::ClearInto(std::vector<std::unique_ptr<Instruction>>& spare, size_t limit) {
  Instruction* p = first_;
  first_ = last_ = nullptr;
  while (p) {
    Instruction* next = p->Next;
    if (spare.size() < limit) {
      UnlinkedLinks(*p);
      spare.emplace_back(p);
    } else {
      delete p;
    }
    p = next;
  }
}

// Relinks the ends in constant time, so pointers to the moved records stay valid. Appending a list
// to itself must be refused, because it would tie the last record back to the first and make an
// endless chain.
void InstructionList::AppendList(InstructionList&& other) {
  if (other.Empty() || &other == this) return;
  if (!first_) {
    first_ = other.first_;
    last_ = other.last_;
  } else {
    last_->Next = other.first_;
    other.first_->Prev = last_;
    last_ = other.last_;
  }
  // The records now belong to this list, so other has to let go of them.
  other.first_ = other.last_ = nullptr;
}

InstructionList InstructionList::Copy() const { return CopyChain(first_); }

// Copies from first to the end of its chain, so a start in the middle of a list copies only the
// tail. Null gives an empty list.
InstructionList InstructionList::CopyChain(const Instruction* first) {
  InstructionList copy;
  for (const Instruction* p = first; p; p = p->Next) copy.Append(CloneInstruction(*p));
  return copy;
}

// Ownership of the whole chain passes to the caller, who must free it or hand it back through
// Adopt.
std::pair<Instruction*, Instruction*> InstructionList::Release() {
  std::pair<Instruction*, Instruction*> pair{first_, last_};
  first_ = last_ = nullptr;
  return pair;
}

// Takes ownership of the chain; last must be reachable from first, and the links in between are
// trusted as they stand. The outer links are cut, so a piece of a longer chain ends properly. If
// either pointer is null, the result is empty and nothing is taken over.
InstructionList InstructionList::Adopt(Instruction* first, Instruction* last) {
  InstructionList list;
  if (first && last) {
    first->Prev = nullptr;
    last->Next = nullptr;
    list.first_ = first;
    list.last_ = last;
  }
  return list;
}

// ---- The current list ----------------------------------------------------------------

namespace {

// Records kept for reuse at most (the longest routines of ordinary programs
// stay below it).
constexpr size_t kMaxSpareInstructions = 16384;

}  // namespace

// The records go to the spare store, so pointers to them must be dropped: NewInstruction may soon
// hand the same memory out as a different instruction.
void ResetInstructionList(Compiler& c) { c.Instr.List.ClearInto(c.Instr.Spare, kMaxSpareInstructions); }

// The move leaves the compiler with an empty list ready for new code. The records do not pass
// through the spare store.
InstructionList TakeInstructionList(Compiler& c) { return std::move(c.Instr.List); }

// Works without a Compiler, so unlike NewInstruction it neither draws on the spare store nor sets
// Locked from the compiler's state. The record is not linked; the caller inserts it.
std::unique_ptr<Instruction> MakeOpRecord(uint16_t op, const Operand& a, const Operand& b, const Operand& c) {
  auto p = std::make_unique<Instruction>();
  p->Kind = InstrOp;
  p->Opcode = op;
  p->Operand1 = a;
  p->Operand2 = b;
  p->Operand3 = c;
  return p;
}

std::unique_ptr<Instruction> MakeLabelRecord(std::string_view name) {
  auto p = std::make_unique<Instruction>();
  p->Kind = InstrLabel;
  p->Text = std::string(name);
  return p;
}

// Takes the last spare record if there is one, otherwise allocates. The result is owned by the
// caller and not yet in a list.
std::unique_ptr<Instruction> NewInstruction(Compiler& c) {
  std::unique_ptr<Instruction> p;
  if (c.Instr.Spare.empty()) {
    p = std::make_unique<Instruction>();
  } else {
    p = std::move(c.Instr.Spare.back());
    c.Instr.Spare.pop_back();
    // Needed because the emit code sets only the fields it uses; an old Operand3 or Text would
    // otherwise show up in the new instruction.
    p->ResetContents();  // it is unlinked already
  }
  // Locked is 1 only inside an asm block while OptimizeInlineAsm is off; in all other cases it is
  // 0, also for a reused record.
  p->Locked = c.Instr.InAsmBlock && !c.Switches.OptimizeInlineAsm ? 1 : 0;
  return p;
}

Instruction* AppendInstruction(Compiler& c, std::unique_ptr<Instruction> p) {
  return c.Instr.List.Append(std::move(p));
}

Instruction* PrependInstruction(Compiler& c, std::unique_ptr<Instruction> p) {
  return c.Instr.List.Prepend(std::move(p));
}

// Frees the record instead of returning it to the spare store, and sets the caller's pointer to
// null.
void DeleteInstruction(Compiler& c, Instruction*& p) { c.Instr.List.Delete(p); }

void DeleteLastInstruction(Compiler& c) { c.Instr.List.DeleteLast(); }

void FreeInstructionList(Compiler& c) { c.Instr.List.ClearInto(c.Instr.Spare, kMaxSpareInstructions); }

Instruction* InsertInstructionBefore(Compiler& c, Instruction* x, std::unique_ptr<Instruction> p) {
  return c.Instr.List.InsertBefore(x, std::move(p));
}

void AppendInstructionList(Compiler& c, InstructionList&& list) {
  c.Instr.List.AppendList(std::move(list));
}

// Takes over a raw chain, such as one from InstructionList::Release; the caller must not free it
// afterwards. If either end is null, nothing is appended.
void AppendInstructionList(Compiler& c, Instruction* first, Instruction* last) {
  c.Instr.List.AppendList(InstructionList::Adopt(first, last));
}

// ---- Emit operations ----------------------------------------------------------------

namespace {

enum class At { End, Front };

Instruction* Link(Compiler& c, std::unique_ptr<Instruction> p, At at) {
  return at == At::End ? c.Instr.List.Append(std::move(p)) : c.Instr.List.Prepend(std::move(p));
}

// Shared by labels and lines, which differ only in Kind. The text is cut to MaxInstrText, and the
// current c.Instr.Line is noted in the record.
Instruction* TextRecord(Compiler& c, uint8_t kind, std::string_view text, At at) {
  auto p = NewInstruction(c);
  p->Kind = kind;
  p->Text = CutText(text);
  p->Line = c.Instr.Line;
  return Link(c, std::move(p), at);
}

// A null operand pointer leaves that operand absent, as NewInstruction delivered it. Callers pass
// operands from o1 on without gaps, which OperandCount and the image decoder depend on.
Instruction* Record(Compiler& c, uint16_t op, At at, const Operand* o1 = nullptr,
                    const Operand* o2 = nullptr, const Operand* o3 = nullptr) {
  auto p = NewInstruction(c);
  p->Kind = InstrOp;
  p->Opcode = op;
  p->Line = c.Instr.Line;
  if (o1) p->Operand1 = *o1;
  if (o2) p->Operand2 = *o2;
  if (o3) p->Operand3 = *o3;
  return Link(c, std::move(p), at);
}

// The operands are usually temporaries of the calling emitter; that works because Record copies
// them before the call returns.
Instruction* Emit(Compiler& c, uint16_t op, const Operand& o1) {
  return Record(c, op, At::End, &o1);
}
Instruction* Emit(Compiler& c, uint16_t op, const Operand& o1, const Operand& o2) {
  return Record(c, op, At::End, &o1, &o2);
}
Instruction* Emit(Compiler& c, uint16_t op, const Operand& o1, const Operand& o2, const Operand& o3) {
  return Record(c, op, At::End, &o1, &o2, &o3);
}

}  // namespace

Instruction* EmitLabel(Compiler& c, std::string_view text) {
  return TextRecord(c, InstrLabel, text, At::End);
}
Instruction* EmitLine(Compiler& c, std::string_view text) {
  return TextRecord(c, InstrLine, text, At::End);
}
// Goes in front of everything already in the list, so several prepends come out in reverse:
// prepending A and then B gives B, A.
Instruction* PrependLabel(Compiler& c, std::string_view text) {
  return TextRecord(c, InstrLabel, text, At::Front);
}
Instruction* PrependLine(Compiler& c, std::string_view text) {
  return TextRecord(c, InstrLine, text, At::Front);
}

Instruction* EmitOp(Compiler& c, uint16_t op) { return Record(c, op, At::End); }

Instruction* EmitReg(Compiler& c, uint16_t op, int8_t size, uint8_t reg) {
  return Emit(c, op, RegOperand(size, reg));
}
Instruction* EmitMem(Compiler& c, uint16_t op, int8_t size, const MemRef& mem) {
  return Emit(c, op, MemOperand(size, mem));
}
Instruction* EmitImm(Compiler& c, uint16_t op, int8_t size, int32_t imm) {
  return Emit(c, op, ImmOperand(size, imm));
}
Instruction* EmitText(Compiler& c, uint16_t op, int8_t size, std::string_view text) {
  return Emit(c, op, TextOperand(size, text));
}
Instruction* EmitFpu(Compiler& c, uint16_t op, uint16_t n) { return Emit(c, op, FpuOperand(n)); }
Instruction* EmitMmx(Compiler& c, uint16_t op, uint16_t n) { return Emit(c, op, MmxOperand(n)); }

Instruction* PrependReg(Compiler& c, uint16_t op, int8_t size, uint8_t reg) {
  // Record takes operand addresses, so the prepend functions need named locals where the append
  // ones can pass temporaries through Emit.
  Operand o = RegOperand(size, reg);
  return Record(c, op, At::Front, &o);
}
Instruction* PrependText(Compiler& c, uint16_t op, int8_t size, std::string_view text) {
  Operand o = TextOperand(size, text);
  return Record(c, op, At::Front, &o);
}

Instruction* EmitRegReg(Compiler& c, uint16_t op, int8_t size1, uint8_t reg1, int8_t size2,
                        uint8_t reg2) {
  return Emit(c, op, RegOperand(size1, reg1), RegOperand(size2, reg2));
}
Instruction* EmitRegMem(Compiler& c, uint16_t op, int8_t size1, uint8_t reg1, int8_t size2,
                        const MemRef& mem) {
  return Emit(c, op, RegOperand(size1, reg1), MemOperand(size2, mem));
}
Instruction* EmitRegText(Compiler& c, uint16_t op, int8_t size1, uint8_t reg1, int8_t size2,
                         std::string_view text) {
  return Emit(c, op, RegOperand(size1, reg1), TextOperand(size2, text));
}
// The immediate gets Size 0; only the register carries a size. The other emitters that end in an
// immediate do the same.
Instruction* EmitRegImm(Compiler& c, uint16_t op, int8_t size1, uint8_t reg1, int32_t imm) {
  return Emit(c, op, RegOperand(size1, reg1), ImmOperand(0, imm));
}
Instruction* PrependRegReg(Compiler& c, uint16_t op, int8_t size1, uint8_t reg1, int8_t size2,
                           uint8_t reg2) {
  Operand o1 = RegOperand(size1, reg1), o2 = RegOperand(size2, reg2);
  return Record(c, op, At::Front, &o1, &o2);
}
Instruction* PrependRegImm(Compiler& c, uint16_t op, int8_t size1, uint8_t reg1, int32_t imm) {
  Operand o1 = RegOperand(size1, reg1), o2 = ImmOperand(0, imm);
  return Record(c, op, At::Front, &o1, &o2);
}
// Here size1 belongs to the immediate and the register gets Size 0. EmitImmReg(c, OpOut, -1, 1,
// RegAl) yields the immediate -1 with Size 1, then al with Size 0.
Instruction* EmitImmReg(Compiler& c, uint16_t op, int32_t imm, int8_t size1, uint8_t reg) {
  return Emit(c, op, ImmOperand(size1, imm), RegOperand(0, reg));
}
Instruction* EmitRegRegReg(Compiler& c, uint16_t op, int8_t size1, uint8_t reg1, int8_t size2,
                           uint8_t reg2, int8_t size3, uint8_t reg3) {
  return Emit(c, op, RegOperand(size1, reg1), RegOperand(size2, reg2), RegOperand(size3, reg3));
}
Instruction* EmitRegRegImm(Compiler& c, uint16_t op, int8_t size1, uint8_t reg1, int8_t size2,
                           uint8_t reg2, int32_t imm) {
  return Emit(c, op, RegOperand(size1, reg1), RegOperand(size2, reg2), ImmOperand(0, imm));
}
Instruction* EmitMemReg(Compiler& c, uint16_t op, int8_t size1, const MemRef& mem, int8_t size2,
                        uint8_t reg) {
  return Emit(c, op, MemOperand(size1, mem), RegOperand(size2, reg));
}
Instruction* EmitMemImm(Compiler& c, uint16_t op, int8_t size1, const MemRef& mem, int32_t imm) {
  return Emit(c, op, MemOperand(size1, mem), ImmOperand(0, imm));
}
// size1 describes the memory operand alone, since an MMX operand is given by its number only.
Instruction* EmitMemMmx(Compiler& c, uint16_t op, int8_t size1, const MemRef& mem, uint16_t n) {
  return Emit(c, op, MemOperand(size1, mem), MmxOperand(n));
}
Instruction* EmitFpuFpu(Compiler& c, uint16_t op, uint16_t n1, uint16_t n2) {
  return Emit(c, op, FpuOperand(n1), FpuOperand(n2));
}
Instruction* EmitMmxReg(Compiler& c, uint16_t op, uint16_t n, int8_t size2, uint8_t reg) {
  return Emit(c, op, MmxOperand(n), RegOperand(size2, reg));
}
Instruction* EmitMmxMmx(Compiler& c, uint16_t op, uint16_t n1, uint16_t n2) {
  return Emit(c, op, MmxOperand(n1), MmxOperand(n2));
}
Instruction* EmitMmxMem(Compiler& c, uint16_t op, uint16_t n, int8_t size2, const MemRef& mem) {
  return Emit(c, op, MmxOperand(n), MemOperand(size2, mem));
}

// Takes ready-made operands in order, for shapes that have no emitter of their own. An empty list
// gives an instruction without operands.
Instruction* EmitOperands(Compiler& c, uint16_t op, std::initializer_list<Operand> operands) {
  auto p = NewInstruction(c);
  p->Kind = InstrOp;
  p->Opcode = op;
  int i = 0;
  for (const Operand& o : operands) {
    // A record has three operand slots, so a fourth operand and those after it are dropped.
    if (i == 3) break;
    Operand& slot = p->Op(i++);
    slot = o;
    // These operands may not have come from TextOperand, so their text can still be too long and
    // is cut here.
    if (slot.Kind == OperandText && slot.Text.size() > MaxInstrText) slot.Text.resize(MaxInstrText);
  }
  return c.Instr.List.Append(std::move(p));
}
