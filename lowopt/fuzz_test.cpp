// Random lists in the shapes the code generator produces, run by a small
// interpreter before and after optimization: the memory they leave behind
// must be the same.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <unordered_map>

#include "context/compiler.h"
#include "lowopt/analysis.h"
#include "lowopt/lowopt.h"
#include "lowopt/test_text.h"

using lowopt_test::Dump;
using lowopt_test::Parse;

namespace {

struct Machine {
  uint32_t Regs[RegisterCount + 1]{};  // indexed by the 32-bit register numbers
  bool CF = false, ZF = false, SF = false, OF = false, PF = false;
  std::map<int64_t, uint8_t> Memory;  // by address
  bool Failed = false;

  static uint32_t Mask(int w) { return w == 4 ? 0xFFFFFFFFu : (1u << (8 * w)) - 1; }
  static bool Sign(uint32_t v, int w) { return (v >> (8 * w - 1)) & 1; }

  int Width(const Instruction& p, const Operand& o) const {
    if (IsReg(o)) return RegisterWidth(o);
    if (o.Size > 0) return o.Size;
    for (int i = 0; i < 3; ++i)
      if (IsReg(p.Op(i))) return RegisterWidth(p.Op(i));
    return 4;
  }
  // Each variable lies at an address of its own; a segment override moves
  // the reference to other memory.
  static int64_t NameAddress(const std::string& name) {
    if (name.empty()) return 0;
    static const std::map<std::string, int64_t> known = {
        {"_A", 256}, {"_B", 512}, {"_C", 768}, {"_F", 1024}, {"_RA", 1280}, {"_RB", 1536}, {"_RC", 1792},
        {"_RD", 2048}};
    auto it = known.find(name);
    return it != known.end() ? it->second : 4096 + static_cast<int64_t>(std::hash<std::string>()(name) % 100000) * 16;
  }
  int64_t Address(const MemRef& m) const {
    int64_t a = NameAddress(m.Name) + m.Disp + (m.Segment ? 1000000 * m.Segment : 0);
    if (m.Base) a += static_cast<int32_t>(Regs[m.Base]);
    if (m.Index) a += static_cast<int32_t>(Regs[m.Index] * (m.Scale ? m.Scale : 1));
    return a;
  }
  uint32_t Read(const Instruction& p, const Operand& o) {
    const int w = Width(p, o);
    switch (o.Kind) {
      case OperandRegister: return Regs[o.Reg] & Mask(w);
      case OperandImmediate: return static_cast<uint32_t>(o.Imm) & Mask(w);
      case OperandMemory: {
        const int64_t a = Address(o.Mem);
        uint32_t v = 0;
        for (int i = 0; i < w; ++i) v |= static_cast<uint32_t>(Memory[a + i]) << (8 * i);
        return v;
      }
      default: Failed = true; return 0;
    }
  }
  void Write(const Instruction& p, const Operand& o, uint32_t v, int w = 0) {
    if (w == 0) w = Width(p, o);
    v &= Mask(w);
    if (o.Kind == OperandRegister) {
      Regs[o.Reg] = (Regs[o.Reg] & ~Mask(w)) | v;
    } else if (o.Kind == OperandMemory) {
      const int64_t a = Address(o.Mem);
      for (int i = 0; i < w; ++i) Memory[a + i] = static_cast<uint8_t>(v >> (8 * i));
    } else {
      Failed = true;
    }
  }
  void Logic(uint32_t r, int w) {
    CF = OF = false;
    ZF = (r & Mask(w)) == 0;
    SF = Sign(r, w);
    PF = !__builtin_parity(r & 0xFF);
  }
  uint32_t Add(uint32_t a, uint32_t b, bool carry, int w) {
    const uint64_t wide = static_cast<uint64_t>(a) + b + carry;
    const uint32_t r = static_cast<uint32_t>(wide) & Mask(w);
    CF = (wide >> (8 * w)) & 1;
    OF = Sign(~(a ^ b) & (a ^ r), w);
    ZF = r == 0;
    SF = Sign(r, w);
    PF = !__builtin_parity(r & 0xFF);
    return r;
  }
  uint32_t Sub(uint32_t a, uint32_t b, bool borrow, int w) {
    const uint32_t r = (a - b - borrow) & Mask(w);
    CF = static_cast<uint64_t>(a) < static_cast<uint64_t>(b) + borrow;
    OF = Sign((a ^ b) & (a ^ r), w);
    ZF = r == 0;
    SF = Sign(r, w);
    PF = !__builtin_parity(r & 0xFF);
    return r;
  }
  bool Condition(int index) const {
    std::string name(MnemonicName(OpJa + index));
    name = name.substr(1);
    bool negate = false;
    if (name != "p" && name != "pe" && name != "po" && name[0] == 'n') negate = true, name = name.substr(1);
    if (name == "np") negate = true, name = "p";
    bool v = false;
    if (name == "a") v = !CF && !ZF;
    else if (name == "ae") v = !CF;
    else if (name == "b" || name == "c") v = CF;
    else if (name == "be") v = CF || ZF;
    else if (name == "e" || name == "z") v = ZF;
    else if (name == "g") v = !ZF && SF == OF;
    else if (name == "ge") v = SF == OF;
    else if (name == "l") v = SF != OF;
    else if (name == "le") v = ZF || SF != OF;
    else if (name == "o") v = OF;
    else if (name == "p" || name == "pe") v = PF;
    else if (name == "po") v = !PF;
    else if (name == "s") v = SF;
    return negate ? !v : v;
  }

  void Run(const InstructionList& list) {
    std::unordered_map<std::string, const Instruction*> labels;
    for (const Instruction* p = list.First(); p; p = p->Next)
      if (p->Kind == InstrLabel) labels.emplace(p->Text, p);
    int steps = 0;
    for (const Instruction* p = list.First(); p && !Failed; p = p->Next) {
      if (++steps > 10000) {
        Failed = true;
        return;
      }
      if (p->Kind != InstrOp) continue;
      const Operand& a = p->Operand1;
      const Operand& b = p->Operand2;
      const int w = Width(*p, a);
      const uint16_t op = p->Opcode;
      auto jump = [&](bool taken) {
        if (!taken) return;
        auto it = labels.find(a.Text);
        if (it == labels.end()) {
          Failed = true;
          return;
        }
        p = it->second;
      };
      if (ConditionIndex(op) >= 0) {
        jump(Condition(ConditionIndex(op)));
        continue;
      }
      if (op >= OpSeta && op <= OpSetz) {
        Write(*p, a, Condition(op - OpSeta), 1);
        continue;
      }
      if (op >= OpCmova && op <= OpCmovz) {
        if (Condition(op - OpCmova)) Write(*p, a, Read(*p, b));
        continue;
      }
      switch (op) {
        case OpJmp: jump(true); break;
        case OpNop: break;
        case OpMov: Write(*p, a, Read(*p, b)); break;
        case OpMovzx: Write(*p, a, Read(*p, b), RegisterWidth(a)); break;
        case OpLea: Write(*p, a, static_cast<uint32_t>(Address(b.Mem))); break;
        case OpAdd: Write(*p, a, Add(Read(*p, a), Read(*p, b), false, w)); break;
        case OpAdc: Write(*p, a, Add(Read(*p, a), Read(*p, b), CF, w)); break;
        case OpSub: Write(*p, a, Sub(Read(*p, a), Read(*p, b), false, w)); break;
        case OpSbb: Write(*p, a, Sub(Read(*p, a), Read(*p, b), CF, w)); break;
        case OpCmp: Sub(Read(*p, a), Read(*p, b), false, w); break;
        case OpAnd: { uint32_t r = Read(*p, a) & Read(*p, b); Logic(r, w); Write(*p, a, r); break; }
        case OpOr: { uint32_t r = Read(*p, a) | Read(*p, b); Logic(r, w); Write(*p, a, r); break; }
        case OpXor: { uint32_t r = Read(*p, a) ^ Read(*p, b); Logic(r, w); Write(*p, a, r); break; }
        case OpTest: Logic(Read(*p, a) & Read(*p, b), w); break;
        case OpInc: { bool c = CF; Write(*p, a, Add(Read(*p, a), 1, false, w)); CF = c; break; }
        case OpDec: { bool c = CF; Write(*p, a, Sub(Read(*p, a), 1, false, w)); CF = c; break; }
        case OpNeg: { uint32_t v = Read(*p, a); Write(*p, a, Sub(0, v, false, w)); break; }
        case OpShl: case OpShr: {
          const uint32_t n = static_cast<uint32_t>(b.Imm) & 31;
          uint32_t v = Read(*p, a);
          if (n == 0) break;
          uint32_t r;
          if (op == OpShl) {
            CF = n <= static_cast<uint32_t>(8 * w) && ((static_cast<uint64_t>(v) << n) >> (8 * w)) & 1;
            r = static_cast<uint32_t>(static_cast<uint64_t>(v) << n) & Mask(w);
          } else {
            CF = (v >> (n - 1)) & 1;
            r = v >> n;
          }
          ZF = r == 0, SF = Sign(r, w), OF = false, PF = !__builtin_parity(r & 0xFF);
          Write(*p, a, r);
          break;
        }
        default: Failed = true; break;
      }
    }
  }
};

// ---- Generator ------------------------------------------------------------------

struct Generator {
  std::mt19937 Rng;
  int Label = 1;
  explicit Generator(uint32_t seed) : Rng(seed) {}

  int Pick(int n) { return static_cast<int>(Rng() % static_cast<uint32_t>(n)); }
  std::string Reg() { return std::vector<std::string>{"eax", "ebx", "ecx", "edx"}[Pick(4)]; }
  std::string Var() { return std::vector<std::string>{"[_A]", "[_B]", "[_C]", "[ebp - 4]", "[ebp - 8]"}[Pick(5)]; }
  std::string Const() { return std::to_string(std::vector<int>{0, 1, 2, 3, 5, 7, -1, -2, 9, 100}[Pick(10)]); }
  std::string Jcc() { return std::string(MnemonicName(OpJa + Pick(ConditionCount))); }
  std::string NewLabel() { return "L" + std::to_string(Label++); }
  std::string Op() { return std::vector<std::string>{"add", "sub", "and", "or", "xor", "shl", "shr"}[Pick(7)]; }

  std::string Statement() {
    const std::string r = Reg(), s = Reg(), v = Var(), v2 = Var();
    const std::string ptr = Pick(2) ? "esi" : "edi";
    const std::string r8 = std::vector<std::string>{"al", "bl", "cl", "dl"}[Pick(4)];
    switch (Pick(26)) {
      case 25: {  // arms whose second moves agree
        const std::string a = NewLabel(), b = NewLabel(), t = Reg(), u = Reg();
        return "cmp " + r + ", " + s + " | " + Jcc() + " " + a + " | mov " + t + ", dword " + v + " | mov " + u +
               ", 1 | jmp " + b + " | " + a + ": | mov " + t + ", dword " + v2 + " | mov " + u + ", 1 | " + b + ":";
      }
      case 19: {  // a loop of three rounds around another statement
        const std::string top = NewLabel();
        const std::string k = "[_K" + top + "]";  // a counter of its own
        return "mov dword " + k + ", 3 | " + top + ": | " + Statement() + " | dec dword " + k + " | jnz " + top;
      }
      case 20: return "movzx " + r + ", byte " + v;
      case 21: return "mov " + r8 + ", byte " + v + " | add " + r8 + ", " + Const() + " | mov byte " + v + ", " + r8;
      case 22: {
        const std::string a = NewLabel(), b = NewLabel();
        return "cmp " + r + ", " + s + " | " + Jcc() + " " + a + " | mov " + Reg() + ", dword " + v + " | jmp " + b +
               " | " + a + ": | inc " + Reg() + " | " + b + ":";
      }
      case 23: return "mov " + r + ", dword " + v + " | mov " + s + ", dword " + v;
      case 24: return "mov dword " + v + ", " + r + " | mov dword " + v + ", " + s;
      case 16: return "mov dword [" + ptr + "], " + r;
      case 17: return "mov " + r + ", dword [" + ptr + "]";
      case 18: return "lea " + ptr + ", " + std::vector<std::string>{"[_A]", "[_B]", "[_C]"}[Pick(3)];
      case 0: return "mov " + r + ", dword " + v + " | " + Op() + " " + r + ", " + std::to_string(Pick(4)) +
                     " | mov dword " + v + ", " + r;
      case 1: return "mov " + r + ", dword " + v + " | " + (Pick(2) ? "inc " : "dec ") + r + " | mov dword " + v + ", " + r;
      case 2: return "mov dword " + v + ", " + r;
      case 3: return "mov " + r + ", dword " + v;
      case 4: return "mov " + r + ", " + Const();
      case 5: return Op() + " " + r + ", " + Const();
      case 6: return "cmp " + r + ", " + Const();
      case 7: return "shl " + r + ", " + std::to_string(1 + Pick(3)) + " | add " + r + ", " + Const();
      case 8: {  // if c then x := i1 else x := i2
        const std::string a = NewLabel(), b = NewLabel();
        const std::string size = Pick(2) ? "byte " : "dword ";
        return "cmp " + r + ", " + s + " | " + Jcc() + " " + a + " | mov " + size + v + ", " + Const() + " | jmp " + b +
               " | " + a + ": | mov " + size + v + ", " + Const() + " | " + b + ":";
      }
      case 9: {  // if c then r := v
        const std::string a = NewLabel();
        return "cmp " + r + ", " + Const() + " | " + Jcc() + " " + a + " | mov " + s + ", dword " + v + " | " + a + ":";
      }
      case 10: {  // if c then r := v else r' := v2, with a common first move
        const std::string a = NewLabel(), b = NewLabel(), t = Reg();
        const std::string common = Pick(2) ? "mov " + t + ", 1 | " : "";
        return "cmp " + r + ", " + s + " | " + Jcc() + " " + a + " | " + common + "mov " + s + ", dword " + v + " | jmp " +
               b + " | " + a + ": | " + common + "mov " + (Pick(2) ? s : Reg()) + ", dword " + v2 + " | " + b + ":";
      }
      case 11: {  // a test of an arithmetic result
        const std::string a = NewLabel();
        return Op() + " " + r + ", " + std::to_string(Pick(3)) + " | test " + r + ", " + r + " | " +
               (Pick(2) ? "jz " : "jnz ") + a + " | mov dword " + v + ", " + s + " | " + a + ":";
      }
      case 12: {  // a jump over code and jump chains
        const std::string a = NewLabel(), b = NewLabel();
        return "jmp " + a + " | mov " + r + ", 7 | " + a + ": | " + Jcc() + " " + b + " | jmp " + b + " | " + b + ":";
      }
      case 13: return "add " + r + ", " + Const() + " | add " + r + ", " + Const();
      case 14: return "mov dword " + v + ", " + r + " | cmp dword " + v + ", " + Const();
      default: return "lea " + r + ", [" + s + "]";
    }
  }

  std::string Program() {
    std::string code;
    const int n = 2 + Pick(6);
    for (int i = 0; i < n; ++i) code += Statement() + " | ";
    // Make the registers and sometimes the flags observable.
    if (Pick(2)) code += std::string(Pick(2) ? "setl" : "setb") + " byte [_F] | ";
    code += "mov dword [_RA], eax | mov dword [_RB], ebx | mov dword [_RC], ecx | mov dword [_RD], edx";
    return code;
  }
};

Machine Start(uint32_t seed) {
  std::mt19937 rng(seed);
  Machine m;
  for (uint8_t r : {RegEax, RegEbx, RegEcx, RegEdx}) m.Regs[r] = rng() % 4 == 0 ? 0 : rng() % 16;
  m.Regs[RegEbp] = 10000;
  m.Regs[RegEsi] = 256 * (1 + rng() % 3);
  m.Regs[RegEdi] = 256 * (1 + rng() % 3);
  for (int64_t base : {256, 512, 768})
    for (int i = 0; i < 4; ++i) m.Memory[base + i] = static_cast<uint8_t>(i == 0 ? rng() % 12 : 0);
  for (int i = 9988; i < 10000; ++i) m.Memory[i] = static_cast<uint8_t>(rng() % 3);
  m.CF = rng() & 1, m.ZF = rng() & 1, m.SF = rng() & 1, m.OF = rng() & 1;
  return m;
}

TEST(OptimizerSemantics, RandomListsKeepTheirResults) {
  int optimizedSomething = 0;
  for (uint32_t seed = 1; seed <= 2000; ++seed) {
    Generator g(seed);
    const std::string code = g.Program();
    for (uint8_t target : {uint8_t{2}, uint8_t{5}}) {
      Compiler c;
      std::string out;
      c.Out.CaptureTo(&out);
      c.Switches.OptimizeLevel = 255;
      c.Switches.TargetProcessor = target;
      InstructionList optimized = Parse(code);
      OptimizeInstructionList(c, optimized);
      const InstructionList original = Parse(code);
      if (Dump(optimized) != Dump(original)) ++optimizedSomething;
      for (uint32_t state = 0; state < 4; ++state) {
        Machine before = Start(seed * 7 + state);
        Machine after = before;
        before.Run(original);
        after.Run(optimized);
        ASSERT_FALSE(before.Failed) << code;
        ASSERT_FALSE(after.Failed) << code << "\n=> " << Dump(optimized);
        ASSERT_EQ(before.Memory, after.Memory) << "target " << int(target) << "\n" << code << "\n=> " << Dump(optimized);
      }
    }
  }
  EXPECT_GT(optimizedSomething, 1000);  // the lists do exercise the passes
}

}  // namespace
