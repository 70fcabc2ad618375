// Code generator: generated statements are run on a small model of the x86
// integer instructions the generator emits, so that the tests check the
// values the code computes rather than its text.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "codegen/cgint.h"
#include "context/compiler.h"
#include "context/diag.h"
#include "symbols/symbols.h"
#include "tree/tree.h"

namespace {

using namespace cg;

// The integer subset of x86 that the generator emits for statements over
// global variables.
class Machine {
 public:
  // Address layout of the 64 KB: globals and constants are handed out upwards from 0x1000, the
  // frame lies below ebp at 0xE000 and pushes go down from 0xD000. A new machine is filled with
  // zeros, and the tests rely on this for counters such as N and SUM that they do not set.
  std::vector<uint8_t> Memory = std::vector<uint8_t>(1 << 16);
  // Indexed by the generator's register numbers. A byte, a word and a full register of the same
  // number share one slot, and the operand size decides how many low bits count. EffectiveAddress
  // takes number 0 as no register.
  uint32_t Reg[32] = {};
  bool ZF = false, SF = false, CF = false, OF = false;
  std::map<std::string, uint32_t> Symbols;
  uint32_t NextGlobal = 0x1000;
  // Empty while execution is sound. Run stops before the next instruction once it is set, and
  // nothing clears it, so a machine that has faulted executes no further code.
  std::string Fault;

  // Leaves 0x1000 bytes between ebp and esp for the locals and temporaries of a frame.
  // ExecTest::Run compares the frame size with that distance, because a larger frame would overlap
  // the pushed values.
  Machine() {
    Reg[RegEbp] = 0xE000;
    Reg[RegEsp] = 0xD000;
  }
  // Gives a name its address at first use, 64 bytes after the previous one: the first name gets
  // 0x1000, the second 0x1040. An object or the data of one constant label must therefore fit in
  // 64 bytes. Test code and generated code meet through this map, so both must use the same
  // spelling, with the leading underscore.
  uint32_t Address(const std::string& name) {
    auto it = Symbols.find(name);
    if (it != Symbols.end()) return it->second;
    uint32_t a = NextGlobal;
    NextGlobal += 64;
    Symbols[name] = a;
    return a;
  }
  // Returns size bytes (1 to 4) zero-extended, because v starts at 0 and the copy fills its low
  // bytes. This presumes a little-endian host, like the x86 being modelled.
  uint32_t Load(uint32_t a, int size) {
    uint32_t v = 0;
    std::memcpy(&v, &Memory.at(a), size);
    return v;
  }
  void Store(uint32_t a, int size, uint32_t v) { std::memcpy(&Memory.at(a), &v, size); }
  // movsb, movsw, movsd with the direction flag clear.
  void Move(int size) {
    // The copy comes before the pointers advance. The count in ecx belongs to the rep case of Run,
    // so a single movs leaves it alone.
    Store(Reg[RegEdi], size, Load(Reg[RegEsi], size));
    Reg[RegEdi] += size;
    Reg[RegEsi] += size;
  }
  // Sign-extends narrow values, so a byte holding 255 comes back as -1. Booleans compare as 0 and
  // 1, and a boolean that was wrongly stored as 0xFF or 0xFE is noticed.
  int32_t Get(const std::string& name, int size = 4) {
    uint32_t v = Load(Address(name), size);
    if (size == 1) return static_cast<int8_t>(v);
    if (size == 2) return static_cast<int16_t>(v);
    return static_cast<int32_t>(v);
  }
  void Set(const std::string& name, int32_t v, int size = 4) {
    Store(Address(name), size, static_cast<uint32_t>(v));
  }

  // Computes symbol + base + index * scale + displacement modulo 2^32, so a negative displacement
  // works: ebp = 0xE000 with -8 gives 0xDFF8. A scale of 0 counts as 1.
  uint32_t EffectiveAddress(const MemRef& m) {
    uint32_t a = m.Name.empty() ? 0 : Address(m.Name);
    if (m.Base) a += Reg[m.Base];
    if (m.Index) a += Reg[m.Index] * (m.Scale > 1 ? m.Scale : 1);
    return a + static_cast<uint32_t>(m.Disp);
  }
  // An explicit size wins; a register without one is 32 bits wide; a memory or immediate operand
  // without one takes the size the caller passes, which is usually that of the other operand.
  static int SizeOf(const Operand& o, int other = 4) {
    if (o.Size > 0) return o.Size;
    return o.Kind == OperandRegister ? 4 : other;
  }
  // Four bytes are handled apart because shifting a 32-bit value by 32 is undefined in C++.
  static uint32_t Mask(int size) { return size >= 4 ? 0xFFFFFFFFu : (1u << (8 * size)) - 1; }
  // Returns the operand zero-extended to 32 bits; signed instructions extend it again themselves.
  // An operand form that is not modelled sets Fault rather than yielding a silent 0.
  uint32_t Read(const Operand& o, int size) {
    switch (o.Kind) {
      case OperandRegister: return Reg[o.Reg] & Mask(size);
      case OperandMemory:
        // Size -1 marks a memory operand that stands for its address, so nothing is loaded.
        if (o.Size == -1) return EffectiveAddress(o.Mem);
        return Load(EffectiveAddress(o.Mem), size);
      case OperandImmediate: return static_cast<uint32_t>(o.Imm) & Mask(size);
      case OperandText:
        if (o.Text == "cl") return Reg[RegEcx] & 0xFF;
        // A text operand such as [_X] is a load from the global named between the brackets.
        if (o.Text.size() > 2 && o.Text.front() == '[') return Load(Address(o.Text.substr(1, o.Text.size() - 2)), size);
        Fault = "text operand " + o.Text;
        return 0;
      default: Fault = "operand kind"; return 0;
    }
  }
  // A narrow write keeps the upper bits of the register, as x86 does: with eax = 0x12345678,
  // writing 0xFF as a byte leaves 0x123456FF. Code that forgets to widen a byte result thus
  // computes a wrong value here too.
  void Write(const Operand& o, int size, uint32_t v) {
    v &= Mask(size);
    if (o.Kind == OperandRegister) {
      Reg[o.Reg] = (Reg[o.Reg] & ~Mask(size)) | v;
    } else if (o.Kind == OperandMemory) {
      Store(EffectiveAddress(o.Mem), size, v);
    } else {
      Fault = "write to operand";
    }
  }
  // Sets the flags for a + b, or a - b when sub is true, at the operand size. An addition carries
  // out of bit 8 * size of wide; a subtraction borrows when a is below b unsigned. As bytes, 127 +
  // 1 gives 0x80: two positive operands and a negative result, so OF is set, while CF stays clear.
  void Flags(uint64_t wide, uint32_t a, uint32_t b, uint32_t r, int size, bool sub) {
    uint32_t m = Mask(size), sign = 1u << (8 * size - 1);
    r &= m;
    ZF = r == 0;
    SF = (r & sign) != 0;
    CF = sub ? (a & m) < (b & m) : ((wide >> (8 * size)) & 1) != 0;
    bool sa = a & sign, sb = b & sign, sr = r & sign;
    OF = sub ? (sa != sb && sr != sa) : (sa == sb && sr != sa);
  }
  // Signed relations use SF against OF, unsigned ones use CF. After comparing -1 with 1 the
  // difference is -2, so SF is set and OF clear and jl is taken; as unsigned numbers 0xFFFFFFFF is
  // above 1, so jb is not.
  bool Condition(uint16_t op) {
    switch (op) {
      case OpJc: case OpSetc: return CF;
      case OpJnc: return !CF;
      case OpJz: case OpSetz: return ZF;
      case OpJnz: case OpSetnz: return !ZF;
      case OpJl: case OpSetl: return SF != OF;
      case OpJge: case OpSetge: return SF == OF;
      case OpJg: case OpSetg: return !ZF && SF == OF;
      case OpJle: case OpSetle: return ZF || SF != OF;
      case OpJb: case OpSetb: return CF;
      case OpJae: case OpSetae: return !CF;
      case OpJa: case OpSeta: return !CF && !ZF;
      case OpJbe: case OpSetbe: return CF || ZF;
      default: Fault = "condition"; return false;
    }
  }
  void Push(uint32_t v) {
    Reg[RegEsp] -= 4;
    Store(Reg[RegEsp], 4, v);
  }
  uint32_t Pop() {
    uint32_t v = Load(Reg[RegEsp], 4);
    Reg[RegEsp] += 4;
    return v;
  }

  // Runs the list from its first record; false on a fault or a runaway loop.
  bool Run(const InstructionList& list) {
    // Labels are collected before execution so that forward jumps find their target. Label records
    // themselves have no effect when execution passes them.
    std::map<std::string, const Instruction*> labels;
    for (const Instruction* p = list.First(); p; p = p->Next)
      if (p->Kind == InstrLabel) labels[p->Text] = p;
    long steps = 0;
    for (const Instruction* p = list.First(); p && Fault.empty();) {
      // A loop that fails to end becomes a test failure instead of hanging the test program.
      if (++steps > 1000000) {
        Fault = "runaway";
        break;
      }
      // Execution falls through to the next record unless a jump replaces this pointer below.
      const Instruction* next = p->Next;
      if (p->Kind == InstrOp) {
        const Operand& a = p->Operand1;
        const Operand& b = p->Operand2;
        // The first operand decides the operation size; when it has none, the second does. A move
        // from al to an unsized memory operand therefore stores one byte, and a move from eax
        // stores four.
        int s = SizeOf(a, SizeOf(b));
        switch (p->Opcode) {
          case OpMov: Write(a, s, Read(b, s)); break;
          // The source has its own size, taken as one byte when it is not given, because it is
          // narrower than the destination.
          case OpMovzx: Write(a, s, Read(b, SizeOf(b, 1))); break;
          case OpMovsx: {
            int bs = SizeOf(b, 1);
            uint32_t v = Read(b, bs);
            int32_t x = bs == 1 ? static_cast<int8_t>(v) : bs == 2 ? static_cast<int16_t>(v) : static_cast<int32_t>(v);
            Write(a, s, static_cast<uint32_t>(x));
            break;
          }
          case OpLea: Write(a, 4, EffectiveAddress(b.Mem)); break;
          case OpAdd: case OpSub: case OpCmp: {
            uint32_t x = Read(a, s), y = Read(b, s);
            bool sub = p->Opcode != OpAdd;
            uint64_t wide = sub ? uint64_t{x} - y : uint64_t{x} + y;
            uint32_t r = static_cast<uint32_t>(wide);
            Flags(wide, x, y, r, s, sub);
            if (p->Opcode != OpCmp) Write(a, s, r);
            break;
          }
          // inc and dec leave the carry flag as it was on x86. Flags overwrites CF, so it is saved
          // before the call and put back after it.
          case OpInc: case OpDec: {
            uint32_t x = Read(a, s);
            bool cf = CF;
            uint64_t wide = p->Opcode == OpInc ? uint64_t{x} + 1 : uint64_t{x} - 1;
            Flags(wide, x, 1, static_cast<uint32_t>(wide), s, p->Opcode == OpDec);
            CF = cf;
            Write(a, s, static_cast<uint32_t>(wide));
            break;
          }
          // These share one case because they differ just in the result: ZF and SF follow from it,
          // and carry and overflow are cleared. test sets the flags without writing.
          case OpAnd: case OpOr: case OpXor: case OpTest: {
            uint32_t x = Read(a, s), y = Read(b, s);
            uint32_t r = p->Opcode == OpOr ? x | y : p->Opcode == OpXor ? x ^ y : x & y;
            Flags(0, 0, 0, r, s, false);
            CF = OF = false;
            if (p->Opcode != OpTest) Write(a, s, r);
            break;
          }
          case OpNeg: Write(a, s, 0u - Read(a, s)); break;
          case OpNot: Write(a, s, ~Read(a, s)); break;
          case OpImul:
            // The one-operand form leaves the signed 64-bit product in edx:eax; division by a
            // constant can take the high half from edx. The two-operand form keeps the low 32
            // bits, and multiplying in 64 bits avoids undefined signed overflow on the host.
            if (b.Kind == OperandNone) {
              int64_t r = int64_t{static_cast<int32_t>(Reg[RegEax])} * static_cast<int32_t>(Read(a, 4));
              Reg[RegEax] = static_cast<uint32_t>(r);
              Reg[RegEdx] = static_cast<uint32_t>(static_cast<uint64_t>(r) >> 32);
            } else {
              Write(a, 4, static_cast<uint32_t>(static_cast<int32_t>(Read(a, 4)) * static_cast<int64_t>(static_cast<int32_t>(Read(b, 4)))));
            }
            break;
          case OpCdq: Reg[RegEdx] = static_cast<int32_t>(Reg[RegEax]) < 0 ? 0xFFFFFFFFu : 0; break;
          case OpIdiv: {
            // The dividend is edx:eax, so edx must hold the sign of eax beforehand, which cdq
            // provides. C++ division truncates toward zero as idiv does, and the zero test keeps
            // the host itself from trapping.
            int64_t n = static_cast<int64_t>((uint64_t{Reg[RegEdx]} << 32) | Reg[RegEax]);
            int32_t d = static_cast<int32_t>(Read(a, 4));
            if (d == 0) { Fault = "division by zero"; break; }
            Reg[RegEax] = static_cast<uint32_t>(static_cast<int32_t>(n / d));
            Reg[RegEdx] = static_cast<uint32_t>(static_cast<int32_t>(n % d));
            break;
          }
          case OpShl: case OpShr: case OpSar: {
            // x86 uses the low five bits of the count for these operand sizes. The mask also keeps
            // the C++ shifts below 32, where they are defined.
            uint32_t count = Read(b, 1) & 31, x = Read(a, s);
            uint32_t r;
            if (p->Opcode == OpShl) r = x << count;
            else if (p->Opcode == OpShr) r = x >> count;
            else {
              // sar must copy the sign bit of the operand's own size, so narrow values are
              // sign-extended first: the byte 0xF8 (-8) shifted by 1 becomes 0xFC (-4).
              int32_t sx = s == 1 ? static_cast<int8_t>(x) : s == 2 ? static_cast<int16_t>(x) : static_cast<int32_t>(x);
              r = static_cast<uint32_t>(sx >> count);
            }
            Write(a, s, r);
            break;
          }
          case OpXchg: {
            uint32_t x = Read(a, s), y = Read(b, s);
            Write(a, s, y);
            Write(b, s, x);
            break;
          }
          case OpPush: Push(Read(a, 4)); break;
          case OpPop: Write(a, 4, Pop()); break;
          // The bit number selects a byte and then a bit within it, so it can reach past the first
          // doubleword: bit 31 is bit 7 of byte 3, and bit 200 is bit 0 of byte 25. This matches
          // the layout of sets in memory.
          case OpBts: {
            uint32_t bit = Read(b, 4), addr = EffectiveAddress(a.Mem) + (bit >> 3);
            Store(addr, 1, Load(addr, 1) | (1u << (bit & 7)));
            break;
          }
          // The result is left in CF, where a following jc, jnc or setc picks it up.
          case OpBt: {
            uint32_t bit = Read(b, 4), addr = EffectiveAddress(a.Mem) + (bit >> 3);
            CF = (Load(addr, 1) >> (bit & 7)) & 1;
            break;
          }
          case OpCld: break;
          // The repeated instruction arrives as text. Copying ends with ecx at 0 and esi and edi
          // past the block; a count of 0 copies nothing.
          case OpRep: {
            const int step = a.Text == "movsb" ? 1 : a.Text == "movsd" ? 4 : 0;
            if (step == 0) { Fault = "rep " + a.Text; break; }
            for (; Reg[RegEcx]; --Reg[RegEcx]) Move(step);
            break;
          }
          case OpMovsb: Move(1); break;
          case OpMovsw: Move(2); break;
          case OpJmp: case OpJz: case OpJnz: case OpJl: case OpJge: case OpJg: case OpJle:
          case OpJb: case OpJae: case OpJa: case OpJbe: case OpJc: case OpJnc:
            if (p->Opcode == OpJmp || Condition(p->Opcode)) {
              auto it = labels.find(a.Text);
              if (it == labels.end()) { Fault = "label " + a.Text; break; }
              next = it->second;
            }
            break;
          case OpSetz: case OpSetnz: case OpSetl: case OpSetge: case OpSetg: case OpSetle:
          case OpSetb: case OpSetae: case OpSeta: case OpSetbe: case OpSetc:
            // Writes a single byte, so the other bits of a target register keep their old contents
            // until the code widens the result.
            Write(a, 1, Condition(p->Opcode) ? 1 : 0);
            break;
          // An instruction the model does not know stops the run by name. When the generator
          // starts to emit a new one, it must be added here before tests can cover it.
          default:
            Fault = "instruction " + std::string(MnemonicName(p->Opcode));
        }
      }
      p = next;
    }
    return Fault.empty();
  }
};

// Fixture that stands in for the parser: its helpers build typed trees over global variables, Run
// generates code for a tree and executes it on a Machine, and the test then reads the variables
// back. Input values are stored in the Machine before Run. The compiler state lives for one test,
// the Machine usually for one combination of inputs.
class ExecTest : public ::testing::Test {
 protected:
  Compiler c;
  TypeEntry* longint = nullptr;
  TypeEntry* byteType = nullptr;
  TypeEntry* boolean = nullptr;
  SymbolList* globals = nullptr;
  // Roots of the trees built by the test, released in TearDown. A tree is entered before code is
  // generated from it, so it is released even if generation ends early.
  std::vector<TreeNode*> trees;

  void SetUp() override {
    longint = Ordinal(INT32_MIN, INT32_MAX, Size32);
    byteType = Ordinal(0, 255, SizeUnsigned8);
    boolean = NewType(c, TypeBoolean);
    boolean->High = 1;
    boolean->SizeClass = SizeUnsigned8;
    globals = NewSymbolList(c);
    PushScope(c.Symbols, globals);
  }
  void TearDown() override {
    for (TreeNode*& t : trees) FreeTree(t);
  }
  TypeEntry* Ordinal(int32_t low, int32_t high, uint8_t sizeClass) {
    TypeEntry* t = NewType(c, TypeOrdinal);
    t->Low = low;
    t->High = high;
    t->SizeClass = sizeClass;
    return t;
  }
  // Returns the existing symbol when the name is known, so repeated mentions in a tree share one
  // variable. The type of the first mention counts; a different type passed later is ignored.
  SymbolEntry* Global(const std::string& name, TypeEntry* type) {
    if (SymbolEntry* s = FindInList(globals, "_" + name)) return s;
    auto e = NewSymbol();
    e->Name = "_" + name;
    e->AsmName = "_" + name;
    e->Kind = SymVariable;
    e->TypeRef = type;
    return AddSymbol(c, *globals, std::move(e));
  }
  // The node's type is read from the symbol rather than the argument, so a later V("S") without a
  // type still yields the type given first. The location is set by hand, as no parser runs here.
  TreeNode* V(const std::string& name, TypeEntry* type = nullptr) {
    SymbolEntry* s = Global(name, type ? type : longint);
    TreeNode* n = NewVariable(c, s);
    n->Typ = s->TypeRef;
    n->Location.Kind = LocMemory;
    return n;
  }
  TreeNode* I(int32_t v) {
    TreeNode* n = NewIntConst(c, v, longint);
    n->Location.Kind = LocImmediate;
    n->Location.Value = v;
    return n;
  }
  // Comparisons yield boolean and other operators longint unless a type is given. The range test
  // relies on the relational node kinds being adjacent, from NodeLess to NodeNotEqual.
  TreeNode* B(NodeKind kind, TreeNode* l, TreeNode* r, TypeEntry* t = nullptr) {
    TreeNode* n = NewBinary(c, kind, l, r);
    n->Typ = t ? t : (kind >= NodeLess && kind <= NodeNotEqual ? boolean : longint);
    if (kind >= NodeLess && kind <= NodeNotEqual) n->Value.Int = 1;  // signed operands
    return n;
  }
  TreeNode* Assign(TreeNode* target, TreeNode* value) { return NewBinary(c, NodeAssign, target, value); }
  // Builds the chain the generator walks: a link holds its statement in Right and the next link in
  // Left. tail points at the slot to fill next, so order is kept and an empty list simply leaves
  // block->Left unset; tests with a computed number of statements append there themselves.
  TreeNode* Block(std::initializer_list<TreeNode*> stmts) {
    TreeNode* block = NewNode(c);
    block->NodeKind = NodeBlock;
    TreeNode** tail = &block->Left;
    for (TreeNode* s : stmts) {
      TreeNode* link = NewNode(c);
      link->NodeKind = NodeStatement;
      link->Right = s;
      *tail = link;
      tail = &link->Left;
    }
    return block;
  }
  // Generates the statement as the body of a main block and runs it.
  bool Run(TreeNode* stmt, Machine& m) {
    trees.push_back(stmt);
    // Instruction list, exit label, frame and registers start afresh, so a test may call Run
    // repeatedly with the same compiler. Register reservations made beforehand would be lost here,
    // which is why the shift tests do not use Run.
    ResetInstructionList(c);
    c.Codegen.ExitLabel = NewLabel(c);
    c.Codegen.CurrentFrameSize = 0;
    c.Codegen.CurrentLevel = 0;
    ResetRegisters(c);
    // A nonzero code means generation was ended by the error handler; Run then returns false even
    // if the instructions emitted so far execute.
    int code = RunWithHandler(c, [&] { GenerateNode(c, trees.back()); });
    EXPECT_EQ(code, 0);
    // Placed after the last instruction, so a jump to the exit leaves the list and ends the
    // execution.
    PlaceLabel(c, c.Codegen.ExitLabel);
    // The initialized data of the constant pool.
    std::string label;
    uint32_t at = 0;
    // Lays out the pool before execution. Consecutive entries with the same label follow one
    // another, and a new label starts at its own address. This is repeated on each call because a
    // new Machine has empty memory.
    for (const ConstEntry* e = c.Symbols.Constants.First; e; e = e->Next) {
      if (e->Label != label) {
        label = e->Label;
        at = m.Address(label);
      }
      if (e->ConstKind == PoolString) {
        // A string is a length byte followed by its characters. The space reserved is Size + 1,
        // which may be more than the current length needs.
        m.Store(at, 1, static_cast<uint32_t>(e->Value.Str.size()));
        for (size_t i = 0; i < e->Value.Str.size(); ++i) m.Store(at + 1 + static_cast<uint32_t>(i), 1, static_cast<uint8_t>(e->Value.Str[i]));
        at += static_cast<uint32_t>(e->Size) + 1;
      } else if (e->ConstKind == PoolReal) {
        std::memcpy(&m.Memory.at(at), &e->Value.Real, 8);
        at += 8;
      } else {
        m.Store(at, e->Size, static_cast<uint32_t>(e->Value.Int));
        at += static_cast<uint32_t>(e->Size);
      }
    }
    bool ok = m.Run(c.Instr.List);
    EXPECT_TRUE(ok) << m.Fault;
    EXPECT_LE(static_cast<uint32_t>(c.Codegen.CurrentFrameSize), 0xE000u - 0xD000u);
    return ok && code == 0;
  }
};

// Compares generated div and mod with C++ / and %, which also truncate toward zero: -7 div 2 is -3
// with remainder -1. One run covers a divisor at one optimization level, with two assignments per
// value.
TEST_F(ExecTest, DivisionAndModuloByConstantsTruncate) {
  const int32_t divisors[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 16, 100, 641, 1000, 1 << 29, 1 << 30, 1000000007,
                              2147483647, -3, -8};
  const int32_t values[] = {0, 1, -1, 7, -7, 9, -9, 99, -100, 123456789, -123456789,
                            2147483647, -2147483647, 1 << 30, -(1 << 30)};
  for (int opt : {0, 1, 255}) {
    c.Switches.OptimizeLevel = static_cast<int16_t>(opt);
    for (int32_t d : divisors) {
      Machine m;
      std::vector<TreeNode*> stmts;
      TreeNode* block = Block({});
      // The chain is extended by hand because Block takes a list fixed in the source.
      TreeNode** tail = &block->Left;
      for (size_t i = 0; i < std::size(values); ++i) {
        std::string q = "Q" + std::to_string(i), r = "R" + std::to_string(i), y = "Y" + std::to_string(i);
        m.Set("_" + y, values[i]);
        for (auto [name, kind] : {std::pair{q, NodeDiv}, std::pair{r, NodeMod}}) {
          TreeNode* link = NewNode(c);
          link->NodeKind = NodeStatement;
          link->Right = Assign(V(name), B(kind, V(y), I(d)));
          *tail = link;
          tail = &link->Left;
        }
      }
      ASSERT_TRUE(Run(block, m));
      for (size_t i = 0; i < std::size(values); ++i) {
        EXPECT_EQ(m.Get("_Q" + std::to_string(i)), values[i] / d) << values[i] << " div " << d << " O" << opt;
        EXPECT_EQ(m.Get("_R" + std::to_string(i)), values[i] % d) << values[i] << " mod " << d << " O" << opt;
      }
    }
  }
}

// Checks the multiplier and shift by themselves, by doing in C++ the steps that replace a
// division: take the high half of the product, correct it, shift, and adjust for negative
// dividends.
TEST_F(ExecTest, DivisionMagicNumbersMatchTruncatingDivision) {
  for (uint32_t d : {3u, 5u, 6u, 7u, 10u, 11u, 25u, 125u, 641u, 1000u, 65537u, 1u << 30, (1u << 30) + 1,
                     2147483647u}) {
    int32_t magic;
    int shift;
    DivisionMagic(d, magic, shift);
    for (int64_t n : {int64_t{0}, int64_t{1}, int64_t{-1}, int64_t{d} - 1, int64_t{d}, -int64_t{d},
                      int64_t{2147483647}, int64_t{-2147483647} - 1, int64_t{123456789}}) {
      int32_t x = static_cast<int32_t>(n);
      int64_t hi = (int64_t{x} * magic) >> 32;
      // A multiplier of 2^31 or more does not fit int32_t and appears as itself minus 2^32. The
      // high half of the product is then too small by exactly x, which is added back.
      if (magic < 0) hi += x;
      int32_t q = static_cast<int32_t>(hi) >> shift;
      // The shift rounds down, while Pascal division rounds toward zero, so 1 is added for a
      // negative x. For -3 / 3 the multiplier is slightly above one third, the product falls just
      // below -1 and rounds down to -2, and the 1 makes it -1.
      q += static_cast<uint32_t>(x) >> 31;
      EXPECT_EQ(q, x / static_cast<int32_t>(d)) << x << " / " << d;
    }
  }
}

TEST_F(ExecTest, MultiplicationByConstantsOnEveryProcessor) {
  const int32_t factors[] = {0,  1,  2,  3,  5,   6,    7,    9,    10, 11, 12, 13, 14, 22,
                             26, 33, 40, 63, 100, 1024, 1000, 1200, 24, 75, 91, 143, -4};
  for (int step = 0; step < 20; ++step) {
    // Steps 0 to 9 go through the processor settings at optimization level 1, steps 10 to 19
    // through the same ones at 255; step 13 is processor 3 at level 255.
    const auto proc = static_cast<uint8_t>(step % 10);
    c.Switches.TargetProcessor = proc;
    c.Switches.OptimizeLevel = step < 10 ? 1 : 255;
    Machine m;
    m.Set("_Y", 12345);
    TreeNode* block = Block({});
    TreeNode** tail = &block->Left;
    for (size_t i = 0; i < std::size(factors); ++i) {
      TreeNode* link = NewNode(c);
      link->NodeKind = NodeStatement;
      link->Right = Assign(V("P" + std::to_string(i)), B(NodeMul, V("Y"), I(factors[i])));
      *tail = link;
      tail = &link->Left;
    }
    ASSERT_TRUE(Run(block, m));
    for (size_t i = 0; i < std::size(factors); ++i)
      EXPECT_EQ(m.Get("_P" + std::to_string(i)), 12345 * factors[i]) << "factor " << factors[i] << " proc " << int{proc} << " step " << step;
  }
}

TEST_F(ExecTest, ForLoopsRunOnlyInsideTheirRange) {
  struct Case {
    int32_t from, to;
    bool down;
    int32_t sum, count;
  } cases[] = {{1, 10, false, 55, 10}, {5, 1, false, 0, 0}, {3, 3, false, 3, 1},
               {-2, 2, false, 0, 5},   {10, 1, true, 55, 10}, {1, 5, true, 0, 0}};
  for (const Case& k : cases) {
    Machine m;
    m.Set("_FROM", k.from);
    m.Set("_TO", k.to);
    TreeNode* init = Assign(V("I"), V("FROM"));
    // The relation gives the direction, and the limit still belongs to the loop: 3 to 3 runs once,
    // and 1 to 10 runs ten times.
    TreeNode* test = B(k.down ? NodeGreater : NodeLess, V("I"), V("TO"));
    TreeNode* body = Block({Assign(V("SUM"), B(NodeAdd, V("SUM"), V("I"))),
                            Assign(V("N"), B(NodeAdd, V("N"), I(1)))});
    ASSERT_TRUE(Run(Block({NewFor(c, init, test, body, k.down)}), m));
    EXPECT_EQ(m.Get("_SUM"), k.sum) << k.from << (k.down ? " downto " : " to ") << k.to;
    EXPECT_EQ(m.Get("_N"), k.count) << k.from << (k.down ? " downto " : " to ") << k.to;
  }
  // A byte control variable up to 255 and a constant limit.
  Machine m;
  // The passes are 250 to 255, six in number. Stepping past 255 would wrap the byte to 0, so the
  // loop has to notice the limit before it increments or it would not end.
  TreeNode* init = Assign(V("B", byteType), I(250));
  TreeNode* test = B(NodeLess, V("B", byteType), I(255));
  // Marks the operands as unsigned. As signed bytes 250 and 255 would be -6 and -1.
  test->Value.Int = 0;
  ASSERT_TRUE(Run(Block({NewFor(c, init, test, Assign(V("N"), B(NodeAdd, V("N"), I(1))), false)}), m));
  EXPECT_EQ(m.Get("_N"), 6);
}

TEST_F(ExecTest, BooleanOperatorsInConditionsAndValues) {
  // if (a < b) or ((c < d) and not (e = f)) then r := 1 else r := 2, and the
  // same expression as a value.
  auto condition = [&]() {
    // Each call builds new nodes, so the if, the assignment and the loop do not share parts of a
    // tree.
    TreeNode* notEq = NewUnary(c, NodeNot, B(NodeEqual, V("E"), V("F")));
    notEq->Typ = boolean;
    TreeNode* both = B(NodeAnd, B(NodeLess, V("C"), V("D")), notEq, boolean);
    return B(NodeOr, B(NodeLess, V("A"), V("B")), both, boolean);
  };
  for (int bits = 0; bits < 8; ++bits) {
    // The three bits choose the truth of a < b, c < d and e = f. With bits = 2 just c < d holds,
    // and the whole condition is true because e differs from f.
    bool p = bits & 1, q = bits & 2, r = bits & 4;
    Machine m;
    m.Set("_A", p ? 1 : 2);
    m.Set("_B", 2);
    m.Set("_C", q ? 1 : 2);
    m.Set("_D", 2);
    m.Set("_E", r ? 5 : 6);
    m.Set("_F", 5);
    TreeNode* ifs = NewIf(c, condition(), Assign(V("R"), I(1)), Assign(V("R"), I(2)));
    TreeNode* value = Assign(V("V", boolean), condition());
    TreeNode* loopVar = Assign(V("W"), I(0));
    // while the condition holds (once): w := w + 1, then leave by break
    TreeNode* loop = NewWhile(c, condition(), Block({Assign(V("W"), B(NodeAdd, V("W"), I(1))), NewBreak(c)}));
    ASSERT_TRUE(Run(Block({ifs, value, loopVar, loop}), m));
    bool expected = p || (q && !r);
    EXPECT_EQ(m.Get("_R"), expected ? 1 : 2) << bits;
    EXPECT_EQ(m.Get("_V", 1), expected ? 1 : 0) << bits;
    EXPECT_EQ(m.Get("_W"), expected ? 1 : 0) << bits;
  }
}

TEST_F(ExecTest, BooleanValuesEvaluateTheRightOperandOnlyWhenItDecides) {
  // v := (i <> 0) and (100 div i > 10); w := (i = 0) or (100 div i < 10):
  // with i = 0 the division is never reached. Under {$B+} (Flag) both
  // operands are evaluated, in a value and in a condition.
  for (bool complete : {false, true}) {
    for (int32_t i : {0, 5, 20, -4}) {
      // With complete evaluation 100 div 0 would really be executed and fault. In the other mode i
      // = 0 is kept, and the same fault would reveal a right operand evaluated needlessly.
      if (complete && i == 0) continue;
      Machine m;
      m.Set("_I", i);
      auto quotient = [&](NodeKind rel) { return B(rel, B(NodeDiv, I(100), V("I")), I(10)); };
      TreeNode* both = B(NodeAnd, B(NodeNotEqual, V("I"), I(0)), quotient(NodeGreater), boolean);
      TreeNode* either = B(NodeOr, B(NodeEqual, V("I"), I(0)), quotient(NodeLess), boolean);
      TreeNode* cond = B(NodeAnd, B(NodeNotEqual, V("I"), I(0)), quotient(NodeGreater), boolean);
      both->Flag = either->Flag = cond->Flag = complete ? 1 : 0;
      TreeNode* ifs = NewIf(c, cond, Assign(V("R"), I(1)), Assign(V("R"), I(2)));
      ASSERT_TRUE(Run(Block({Assign(V("V", boolean), both), Assign(V("W", boolean), either), ifs}), m)) << i;
      bool v = i != 0 && 100 / i > 10, w = i == 0 || 100 / i < 10;
      EXPECT_EQ(m.Get("_V", 1), v ? 1 : 0) << i << " " << complete;
      EXPECT_EQ(m.Get("_W", 1), w ? 1 : 0) << i << " " << complete;
      EXPECT_EQ(m.Get("_R"), v ? 1 : 2) << i << " " << complete;
    }
  }
}

TEST_F(ExecTest, BooleanVariablesInOrAndNot) {
  for (int bits = 0; bits < 4; ++bits) {
    Machine m;
    m.Set("_P", bits & 1, 1);
    m.Set("_Q", (bits >> 1) & 1, 1);
    TreeNode* notQ = NewUnary(c, NodeNot, V("Q", boolean));
    notQ->Typ = boolean;
    TreeNode* cond = B(NodeOr, V("P", boolean), notQ, boolean);
    TreeNode* ifs = NewIf(c, cond, Assign(V("R"), I(1)), Assign(V("R"), I(2)));
    // not has to give 0 or 1. Flipping all bits of the byte 1 would store 0xFE, which Get returns
    // as -2.
    TreeNode* notP = NewUnary(c, NodeNot, V("P", boolean));
    notP->Typ = boolean;
    TreeNode* val = Assign(V("V", boolean), notP);
    ASSERT_TRUE(Run(Block({ifs, val}), m));
    bool p = bits & 1, q = bits & 2;
    EXPECT_EQ(m.Get("_R"), (p || !q) ? 1 : 2) << bits;
    EXPECT_EQ(m.Get("_V", 1), p ? 0 : 1) << bits;
  }
}

TEST_F(ExecTest, ShiftWhoseValueIsInEcx) {
  Machine m;
  m.Set("_Y", 3);
  m.Set("_Z", 4);
  ResetRegisters(c);
  TreeNode* stmt = Assign(V("X"), B(NodeShl, V("Y"), V("Z")));
  trees.push_back(stmt);
  ResetInstructionList(c);
  // eax and edx hold values of an enclosing expression.
  TakeRegister(c, RegEax);
  // With eax and edx occupied the left value may land in ecx, where the shift count must go as
  // well. The code has to separate the two: 3 shl 4 is 48. GenerateNode is called directly so that
  // the reservations stay in force.
  TakeRegister(c, RegEdx);
  GenerateNode(c, trees.back());
  ASSERT_TRUE(m.Run(c.Instr.List)) << m.Fault;
  EXPECT_EQ(m.Get("_X"), 48);
}

TEST_F(ExecTest, ShiftWithEveryGeneralRegisterTaken) {
  Machine m;
  m.Set("_Y", 5);
  m.Set("_Z", 3);
  ResetRegisters(c);
  TreeNode* stmt = Assign(V("X"), B(NodeShl, V("Y"), V("Z")));
  trees.push_back(stmt);
  ResetInstructionList(c);
  // No general register is left for the value or the count, so the generator must make room by
  // itself and still obtain 5 shl 3 = 40.
  for (uint8_t r : {RegEax, RegEdx, RegEcx, RegEbx}) TakeRegister(c, r);
  GenerateNode(c, trees.back());
  ASSERT_TRUE(m.Run(c.Instr.List)) << m.Fault;
  EXPECT_EQ(m.Get("_X"), 40);
}

TEST_F(ExecTest, BlockCopiesThroughAnAddressInARegister) {
  // Copies of 1 to 40 bytes (single moves, inline sequences, rep movsd with
  // a tail) from a pointer target, with the pointer loaded into a register
  // that the copy may reuse, and with every other register taken; the bytes
  // after the copy stay.
  for (int32_t size = 1; size <= 40; ++size) {
    for (uint8_t pointerReg : {RegEax, RegEbx}) {
      for (bool othersTaken : {false, true}) {
        Machine m;
        uint32_t src = m.Address("_SRC"), dst = m.Address("_DST");
        for (uint32_t i = 0; i < 48; ++i) {
          // Source bytes run from 0x41 to 0x70 and are distinct, and the filler 0x7A is not among
          // them. A shifted, missing or surplus byte therefore shows up in the comparison.
          m.Store(src + i, 1, 0x41 + i);
          m.Store(dst + i, 1, 0x7A);
        }
        m.Set("_P", static_cast<int32_t>(src));
        ResetInstructionList(c);
        ResetRegisters(c);
        if (othersTaken)
          for (uint8_t r : {RegEax, RegEdx, RegEcx, RegEbx}) TakeRegister(c, r);
        TakeRegister(c, pointerReg);
        EmitRegMem(c, OpMov, 4, pointerReg, 4, NamedMem("_P"));
        CopyBlock(c, size, NamedMem("_DST"), Mem(pointerReg));
        ASSERT_TRUE(m.Run(c.Instr.List)) << m.Fault;
        for (int32_t i = 0; i < 48; ++i)
          ASSERT_EQ(m.Load(dst + i, 1), i < size ? 0x41u + i : 0x7Au)
              << size << " bytes, byte " << i << (othersTaken ? ", no register free" : "");
      }
    }
  }
}

TEST_F(ExecTest, AddingToARegisterParameterKeepsIt) {
  auto e = NewSymbol();
  e->Name = "_P";
  e->Kind = SymVariable;
  e->TypeRef = longint;
  e->StorageClass = ClassRegisterParam;
  // The parameter lives in eax itself. Computing p + 1 in place would change it for the second
  // statement, so the sum needs a register of its own.
  e->Register = RegEax;
  e->Level = 1;
  SymbolEntry* p = AddSymbol(c, *globals, std::move(e));
  auto param = [&] {
    TreeNode* n = NewVariable(c, p);
    n->Typ = longint;
    n->Location.Kind = LocMemory;
    return n;
  };
  Machine m;
  m.Reg[RegEax] = 41;
  ASSERT_TRUE(Run(Block({Assign(V("X"), B(NodeAdd, param(), I(1))),
                         Assign(V("Y"), B(NodeAdd, param(), V("X")))}),
                  m));
  EXPECT_EQ(m.Get("_X"), 42);
  // 41 + 42: the second statement must still see the original parameter.
  EXPECT_EQ(m.Get("_Y"), 83);
  EXPECT_EQ(m.Reg[RegEax], 41u);
}

TEST_F(ExecTest, CaseBranchesWithSeveralLabelsAndRanges) {
  for (int32_t x : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}) {
    Machine m;
    m.Set("_X", x);
    // case x of 1, 3: r := 1; 2, 4, 6: r := 2; 7..9: r := 3 else r := 4 end
    TreeNode* range = NewBinary(c, NodeRange, I(7), I(9));
    // Items are chained backwards, each receiving its predecessor, and NewCase gets the last one.
    // An item without a statement shares that of the next item that has one, so label 1 runs the
    // branch of label 3.
    TreeNode* i1 = NewCaseItem(c, nullptr, I(1), nullptr);
    TreeNode* i3 = NewCaseItem(c, i1, I(3), Assign(V("R"), I(1)));
    TreeNode* i2 = NewCaseItem(c, i3, I(2), nullptr);
    TreeNode* i4 = NewCaseItem(c, i2, I(4), nullptr);
    TreeNode* i6 = NewCaseItem(c, i4, I(6), Assign(V("R"), I(2)));
    TreeNode* i7 = NewCaseItem(c, i6, range, Assign(V("R"), I(3)));
    ASSERT_TRUE(Run(Block({NewCase(c, V("X"), i7, Assign(V("R"), I(4)))}), m));
    int32_t expected = x == 1 || x == 3 ? 1 : x == 2 || x == 4 || x == 6 ? 2 : x >= 7 ? 3 : 4;
    EXPECT_EQ(m.Get("_R"), expected) << x;
  }
}

TEST_F(ExecTest, CaseSelectsItsBranch) {
  for (int32_t x : {1, 2, 3, 4}) {
    Machine m;
    m.Set("_X", x);
    // case x of 1, 2: r := 10; 3: r := 20 else r := 30 end
    TreeNode* item1 = NewCaseItem(c, nullptr, I(1), nullptr);
    TreeNode* item2 = NewCaseItem(c, item1, I(2), Assign(V("R"), I(10)));
    TreeNode* item3 = NewCaseItem(c, item2, I(3), Assign(V("R"), I(20)));
    TreeNode* cs = NewCase(c, V("X"), item3, Assign(V("R"), I(30)));
    ASSERT_TRUE(Run(Block({cs}), m));
    EXPECT_EQ(m.Get("_R"), x <= 2 ? 10 : x == 3 ? 20 : 30) << x;
  }
}

TEST_F(ExecTest, NestedWithKeepsTheOuterRecord) {
  // type R = record a, b: longint end; p, q: ^R
  TypeEntry* rec = NewType(c, TypeRecord);
  rec->Size = 8;
  rec->Fields = NewSymbolList(c);
  auto field = [&](const char* name, int32_t offset) {
    auto f = NewSymbol();
    f->Name = name;
    f->Kind = SymVariable;
    f->TypeRef = longint;
    f->Offset = offset;
    return AppendSymbol(*rec->Fields, std::move(f));
  };
  SymbolEntry* fa = field("_A", 0);
  SymbolEntry* fb = field("_B", 4);
  auto typeSym = NewSymbol();
  typeSym->Kind = SymType;
  typeSym->TypeRef = rec;
  SymbolEntry* rs = KeepSymbol(c, std::move(typeSym));
  TypeEntry* ptr = NewType(c, TypePointer);
  ptr->Target = rs;
  // A field node names no record; its address comes from the enclosing with. Both records have the
  // same type, so b in the inner block means q^.b, and a after that block means p^.a.
  auto fieldVar = [&](SymbolEntry* f) {
    TreeNode* n = NewVariable(c, f);
    n->Typ = longint;
    n->Location.Kind = LocMemory;
    return n;
  };
  auto deref = [&](const char* name) {
    TreeNode* d = NewUnary(c, NodeDeref, V(name, ptr));
    d->Typ = rec;
    d->Location.Kind = LocMemory;
    return d;
  };
  Machine m;
  // Targets well above the globals, which start at 0x1000 and take 64 bytes each, so the records
  // overlap no variable.
  m.Set("_P", 0x3000);
  m.Set("_Q", 0x3100);
  TreeNode* inner = NewWith(c, deref("Q"), Block({Assign(fieldVar(fb), I(7))}));
  TreeNode* outer = NewWith(c, deref("P"), Block({inner, Assign(fieldVar(fa), I(5))}));
  ASSERT_TRUE(Run(Block({outer}), m));
  EXPECT_EQ(static_cast<int32_t>(m.Load(0x3104, 4)), 7);
  EXPECT_EQ(static_cast<int32_t>(m.Load(0x3000, 4)), 5);
  // Field a of q^ must stay untouched. It would hold 5 if the outer record's address had been lost
  // to the inner one.
  EXPECT_EQ(static_cast<int32_t>(m.Load(0x3100, 4)), 0);
}

TEST_F(ExecTest, SetOperationsAndIn) {
  TypeEntry* small = Ordinal(0, 31, SizeUnsigned8);
  TypeEntry* setType = NewType(c, TypeSet);
  setType->BaseType = small;
  setType->Size = 4;
  auto constant = [&](std::initializer_list<int> elements) {
    TreeNode* n = NewNode(c);
    n->NodeKind = NodeSetConst;
    n->Value.Set = std::make_unique<SetBits>();
    // Element e is bit e mod 8 of byte e div 8: 31 sets bit 7 of byte 3.
    for (int e : elements) (*n->Value.Set)[e / 8] |= static_cast<uint8_t>(1 << (e % 8));
    n->Typ = setType;
    n->Location.Kind = LocMemory;
    return n;
  };
  auto in = [&](TreeNode* e, TreeNode* set) {
    TreeNode* n = NewBinary(c, NodeIn, e, set);
    n->Typ = boolean;
    return n;
  };
  Machine m;
  m.Set("_X", 5);
  m.Set("_Y", 40);
  TreeNode* stmts = Block({
      Assign(V("A", setType), constant({1, 3, 5})),
      Assign(V("B", setType), constant({2, 3, 31})),
      Assign(V("U", setType), B(NodeAdd, V("A", setType), V("B", setType), setType)),
      Assign(V("I", setType), B(NodeMul, V("A", setType), V("B", setType), setType)),
      Assign(V("D", setType), B(NodeSub, V("A", setType), V("B", setType), setType)),
      Assign(V("R1", boolean), in(I(31), V("U", setType))),
      Assign(V("R2", boolean), in(V("X"), V("D", setType))),
      Assign(V("R3", boolean), in(V("Y"), V("U", setType))),
      Assign(V("R4", boolean), B(NodeEqual, V("I", setType), constant({3}), boolean)),
      NewIf(c, in(V("X"), V("B", setType)), Assign(V("R5"), I(1)), Assign(V("R5"), I(2))),
  });
  ASSERT_TRUE(Run(stmts, m));
  EXPECT_EQ(static_cast<uint32_t>(m.Get("_U")), (1u << 1) | (1u << 2) | (1u << 3) | (1u << 5) | (1u << 31));
  EXPECT_EQ(m.Get("_I"), 1 << 3);
  EXPECT_EQ(m.Get("_D"), (1 << 1) | (1 << 5));
  EXPECT_EQ(m.Get("_R1", 1), 1);
  EXPECT_EQ(m.Get("_R2", 1), 1);
  EXPECT_EQ(m.Get("_R3", 1), 0);  // outside the set's elements
  EXPECT_EQ(m.Get("_R4", 1), 1);
  EXPECT_EQ(m.Get("_R5"), 2);
}

TEST_F(ExecTest, SetsOfDifferentSizesMeetWithTheirOwnBytes) {
  // set of 10..20 (3 bytes, element e at bit e) and set of 0..255; the
  // conversions are those that balancing the operands puts in.
  TypeEntry* teen = NewType(c, TypeSet);
  teen->BaseType = Ordinal(10, 20, SizeUnsigned8);
  teen->Size = SetSizeFor(teen->BaseType);
  // Bits are counted from element 0, not from the lower bound: 0 to 20 makes 21 bits, hence 3
  // bytes.
  ASSERT_EQ(teen->Size, 3);
  TypeEntry* full = NewType(c, TypeSet);
  full->BaseType = byteType;
  full->Size = 32;
  auto constant = [&](std::initializer_list<int> elements) {
    TreeNode* n = NewNode(c);
    n->NodeKind = NodeSetConst;
    n->Value.Set = std::make_unique<SetBits>();
    for (int e : elements) (*n->Value.Set)[e / 8] |= static_cast<uint8_t>(1 << (e % 8));
    n->Typ = full;
    n->Location.Kind = LocMemory;
    return n;
  };
  auto conv = [&](TreeNode* x, TypeEntry* t) {
    TreeNode* n = NewTypecast(c, x, t, false);
    n->Typ = t;
    return n;
  };
  auto in = [&](TreeNode* e, TreeNode* set) {
    TreeNode* n = NewBinary(c, NodeIn, e, set);
    n->Typ = boolean;
    return n;
  };
  Machine m;
  // 21 lies above the upper bound yet inside the third byte, whereas 30 would be in a fourth byte
  // that the set does not have. Both must count as absent.
  m.Set("_X", 21);
  m.Set("_Y", 30);
  // Whatever follows the small set in memory must not be read as elements.
  uint32_t small = m.Address("_S");
  // Fills the rest of the slot with ones. A conversion that read more than three bytes of S would
  // bring in elements from 24 upwards.
  for (uint32_t a = small + 3; a < small + 64; ++a) m.Store(a, 1, 0xFF);
  TreeNode* stmts = Block({
      Assign(V("S", teen), constant({11, 19})),
      Assign(V("B", full), constant({1, 11, 200})),
      Assign(V("U", full), conv(B(NodeAdd, conv(V("B", full), teen), V("S", teen), teen), full)),
      Assign(V("M", full), conv(B(NodeMul, V("S", teen), conv(V("B", full), teen), teen), full)),
      Assign(V("N", full), conv(B(NodeMul, conv(V("B", full), teen), V("S", teen), teen), full)),
      Assign(V("D", full), B(NodeSub, V("B", full), conv(V("S", teen), full), full)),
      Assign(V("W", full), conv(V("S", teen), full)),
      Assign(V("R1", boolean), B(NodeEqual, conv(V("S", teen), full), constant({11, 19}), boolean)),
      Assign(V("R2", boolean), B(NodeLessEqual, conv(V("S", teen), full), V("U", full), boolean)),
      Assign(V("R3", boolean), B(NodeEqual, conv(V("U", full), teen), V("S", teen), boolean)),
      Assign(V("R4", boolean), B(NodeGreaterEqual, V("S", teen), conv(V("W", full), teen), boolean)),
      Assign(V("R5", boolean), in(V("X"), V("S", teen))),
      Assign(V("R6", boolean), in(V("Y"), conv(V("S", teen), full))),
      Assign(V("R7", boolean), in(I(19), V("S", teen))),
  });
  ASSERT_TRUE(Run(stmts, m));
  auto elements = [&](const std::string& name, int bytes = 32) {
    std::string list;
    for (int e = 0; e < bytes * 8; ++e)
      if ((m.Load(m.Address(name) + e / 8, 1) >> (e % 8)) & 1) list += std::to_string(e) + " ";
    return list;
  };
  EXPECT_EQ(elements("_S", 3), "11 19 ");
  // Element 200 lies in byte 25, far beyond the three bytes of the small type. It must survive
  // although the tree converts B to that type, so the union has to cover B's own bytes.
  EXPECT_EQ(elements("_U"), "1 11 19 200 ");
  EXPECT_EQ(elements("_M"), "11 ");
  EXPECT_EQ(elements("_N"), "11 ");
  EXPECT_EQ(elements("_D"), "1 200 ");
  EXPECT_EQ(elements("_W"), "11 19 ");
  EXPECT_EQ(m.Get("_R1", 1), 1);
  EXPECT_EQ(m.Get("_R2", 1), 1);
  // U holds 1 and 200, which S lacks, so the two sets differ.
  EXPECT_EQ(m.Get("_R3", 1), 0);
  EXPECT_EQ(m.Get("_R4", 1), 1);
  EXPECT_EQ(m.Get("_R5", 1), 0);
  EXPECT_EQ(m.Get("_R6", 1), 0);
  EXPECT_EQ(m.Get("_R7", 1), 1);
}

TEST_F(ExecTest, DeepMixedExpressionsCompile) {
  // 12 levels of (x * 3) + ((y * 5) + (...)) keep every level's left value.
  TreeNode* e = V("X");
  // Each round wraps e as x * 3 + (e - y * 5). The product on the left has to wait while the right
  // side is computed, and twelve waiting values are more than the registers can hold.
  for (int i = 0; i < 12; ++i) e = B(NodeAdd, B(NodeMul, V("X"), I(3)), B(NodeSub, e, B(NodeMul, V("Y"), I(5))));
  Machine m;
  m.Set("_X", 2);
  m.Set("_Y", 1);
  ASSERT_TRUE(Run(Block({Assign(V("Z"), e)}), m));
  int32_t expected = 2;
  // A round adds 6 - 5 = 1, so the value climbs from 2 to 14.
  for (int i = 0; i < 12; ++i) expected = 2 * 3 + (expected - 5);
  EXPECT_EQ(m.Get("_Z"), expected);
}

TEST_F(ExecTest, DeepExpressionsOverPointerTargetsCompile) {
  // p^ - (p^ + (p^ - (...))): each level's left value sits behind an
  // address register while its right operand is computed.
  TypeEntry* ptr = NewType(c, TypePointer);
  auto target = NewSymbol();
  target->Kind = SymType;
  target->TypeRef = longint;
  ptr->Target = KeepSymbol(c, std::move(target));
  auto deref = [&]() {
    TreeNode* n = NewUnary(c, NodeDeref, V("P", ptr));
    n->Typ = longint;
    n->Location.Kind = LocMemory;
    return n;
  };
  TreeNode* e = B(NodeMul, V("X"), V("X"));
  // Even rounds form 7 - e and odd ones 7 + e. Multiplying by X = 1 keeps the value but makes the
  // right operand need registers while the pointer is still in use. From 1 the results go 6, 13,
  // -6, 1 and repeat, so the tenth is 13.
  for (int i = 0; i < 10; ++i) e = B(i % 2 ? NodeAdd : NodeSub, deref(), B(NodeMul, e, V("X")));
  Machine m;
  uint32_t cell = m.Address("_CELL");
  m.Store(cell, 4, 7);
  m.Set("_P", static_cast<int32_t>(cell));
  m.Set("_X", 1);
  ASSERT_TRUE(Run(Block({Assign(V("Z"), e)}), m));
  int32_t expected = 1;
  for (int i = 0; i < 10; ++i) expected = i % 2 ? 7 + expected : 7 - expected;
  EXPECT_EQ(m.Get("_Z"), expected);
}

}  // namespace
