// Random lists in the shapes the code generator produces, run by a small
// interpreter before and after optimization at every level: the memory they
// leave behind (and a routine's result) must be the same. The first set are
// statement sequences; the second whole routines with a frame, loops three
// deep left by break, continue, exit, goto and run-time error jumps, calls
// that read and change globals, VAR parameters and the frame of their caller
// (nested routines), pointers to frame slots and globals, asm blocks and
// FPU code: what the passes that keep variables in registers must respect.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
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

// The stack of the routines: the return address at StackTop, the
// parameters above it, the frame below.
constexpr int64_t StackTop = 20000;
constexpr int64_t StackBottom = 14000;

struct Machine {
  uint32_t Regs[RegisterCount + 1]{};  // indexed by the 32-bit register numbers
  bool CF = false, ZF = false, SF = false, OF = false, PF = false;
  std::map<int64_t, uint8_t> Memory;  // by address
  std::vector<double> Fpu;            // the FPU stack, st(0) last
  uint64_t Xmm[8]{};                  // the low halves of the SSE registers
  uint16_t FpuStatus = 0;             // C0 (bit 8), C2 (bit 10), C3 (bit 14)
  bool Failed = false;
  bool Returned = false;  // the routine's ret ran
  bool Halted = false;    // a run-time error routine was called
  int Calls = 0;

  static uint32_t Mask(int w) { return w == 4 ? 0xFFFFFFFFu : (1u << (8 * w)) - 1; }
  static bool Sign(uint32_t v, int w) { return (v >> (8 * w - 1)) & 1; }

  int Width(const Instruction& p, const Operand& o) const {
    if (IsReg(o)) return RegisterWidth(o);
    if (o.Size > 0) return o.Size;
    if (o.Size == SizeAddressOf) return 4;
    for (int i = 0; i < 3; ++i)
      if (IsReg(p.Op(i))) return RegisterWidth(p.Op(i));
    return 4;
  }
  // Each variable lies at an address of its own; a segment override moves
  // the reference to other memory.
  static int64_t NameAddress(const std::string& name) {
    if (name.empty()) return 0;
    static const std::map<std::string, int64_t> known = {
        {"_A", 256},   {"_B", 512},   {"_C", 768},   {"_F", 1024},  {"_RA", 1280}, {"_RB", 1536},
        {"_RC", 1792}, {"_RD", 2048}, {"_D", 2304},  {"_I", 2560},  {"_J", 2564},  {"_ARR", 2600},
        {"_M", 2700},  {"_X", 2900},  {"_Y", 2908},  {"_K1", 2916}, {"_K2", 2924}, {"_W", 2940}};
    auto it = known.find(name);
    return it != known.end() ? it->second : 4096 + static_cast<int64_t>(std::hash<std::string>()(name) % 100000) * 16;
  }
  int64_t Address(const MemRef& m) const {
    int64_t a = NameAddress(m.Name) + m.Disp + (m.Segment ? 1000000 * m.Segment : 0);
    if (m.Base) a += static_cast<int32_t>(Regs[m.Base]);
    if (m.Index) a += static_cast<int32_t>(Regs[m.Index] * (m.Scale ? m.Scale : 1));
    return a;
  }
  uint8_t Byte(int64_t a) const {
    auto it = Memory.find(a);
    return it == Memory.end() ? 0 : it->second;
  }
  uint32_t Load(int64_t a, int w) const {
    uint32_t v = 0;
    for (int i = 0; i < w; ++i) v |= static_cast<uint32_t>(Byte(a + i)) << (8 * i);
    return v;
  }
  void Store(int64_t a, uint32_t v, int w) {
    for (int i = 0; i < w; ++i) Memory[a + i] = static_cast<uint8_t>(v >> (8 * i));
  }
  double LoadReal(int64_t a, int w) const {
    if (w == 4) {
      const uint32_t bits = Load(a, 4);
      float f;
      std::memcpy(&f, &bits, 4);
      return f;
    }
    const uint64_t bits = Load(a, 4) | static_cast<uint64_t>(Load(a + 4, 4)) << 32;
    double d;
    std::memcpy(&d, &bits, 8);
    return d;
  }
  void StoreReal(int64_t a, double v, int w) {
    if (w == 4) {
      const float f = static_cast<float>(v);
      uint32_t bits;
      std::memcpy(&bits, &f, 4);
      Store(a, bits, 4);
      return;
    }
    uint64_t bits;
    std::memcpy(&bits, &v, 8);
    Store(a, static_cast<uint32_t>(bits), 4);
    Store(a + 4, static_cast<uint32_t>(bits >> 32), 4);
  }
  uint32_t Read(const Instruction& p, const Operand& o) {
    const int w = Width(p, o);
    switch (o.Kind) {
      case OperandRegister: return Regs[o.Reg] & Mask(w);
      case OperandImmediate: return static_cast<uint32_t>(o.Imm) & Mask(w);
      case OperandMemory:
        if (o.Size == SizeAddressOf) return static_cast<uint32_t>(Address(o.Mem));
        return Load(Address(o.Mem), w);
      default: Failed = true; return 0;
    }
  }
  void Write(const Instruction& p, const Operand& o, uint32_t v, int w = 0) {
    if (w == 0) w = Width(p, o);
    v &= Mask(w);
    if (o.Kind == OperandRegister) {
      Regs[o.Reg] = (Regs[o.Reg] & ~Mask(w)) | v;
    } else if (o.Kind == OperandMemory && o.Size != SizeAddressOf) {
      Store(Address(o.Mem), v, w);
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

  // ---- The FPU --------------------------------------------------------------
  double& St(int i) {
    static double none = 0;
    if (i < 0 || i >= static_cast<int>(Fpu.size())) {
      Failed = true;
      return none = 0;
    }
    return Fpu[Fpu.size() - 1 - static_cast<size_t>(i)];
  }
  void FpuPush(double v) {
    if (Fpu.size() >= 8) Failed = true;
    else Fpu.push_back(v);
  }
  void FpuPop() {
    if (Fpu.empty()) Failed = true;
    else Fpu.pop_back();
  }
  // Compares st(0) with v: C0 below, C3 equal, C2 and all three unordered.
  void FpuCompare(double v) {
    const double x = St(0);
    const bool unordered = std::isnan(x) || std::isnan(v);
    FpuStatus = static_cast<uint16_t>(((unordered || x < v) ? 0x100 : 0) | (unordered ? 0x400 : 0) |
                                      ((unordered || x == v) ? 0x4000 : 0));
  }
  static double Arith(uint16_t op, double x, double y) {  // x op y
    switch (op) {
      case OpFadd: case OpFaddp: return x + y;
      case OpFsub: case OpFsubp: return x - y;
      case OpFsubr: case OpFsubrp: return y - x;
      case OpFmul: case OpFmulp: return x * y;
      case OpFdiv: case OpFdivp: return x / y;
      default: return y / x;  // fdivr, fdivrp
    }
  }
  int FpuIndex(const Operand& o, int none) {
    if (o.Kind == OperandNone) return none;
    if (o.Kind == OperandFpu) return o.Number;
    Failed = true;
    return 0;
  }
  // The FPU instructions the code generator and the optimizer write.
  void RunFpu(const Instruction& p) {
    const Operand& a = p.Operand1;
    const Operand& b = p.Operand2;
    const uint16_t op = p.Opcode;
    const bool mem = a.Kind == OperandMemory;
    const int w = mem ? a.Size : 0;
    switch (op) {
      case OpFld:
        if (mem && (w == 4 || w == 8)) FpuPush(LoadReal(Address(a.Mem), w));
        else if (!mem) FpuPush(St(FpuIndex(a, 1)));
        else Failed = true;
        break;
      case OpFild:
        if (mem && w == 4) FpuPush(static_cast<int32_t>(Load(Address(a.Mem), 4)));
        else if (mem && w == 2) FpuPush(static_cast<int16_t>(Load(Address(a.Mem), 2)));
        else Failed = true;
        break;
      case OpFld1: FpuPush(1); break;
      case OpFldz: FpuPush(0); break;
      case OpFst: case OpFstp:
        if (mem && (w == 4 || w == 8)) StoreReal(Address(a.Mem), St(0), w);
        else if (!mem) St(FpuIndex(a, 1)) = St(0);
        else Failed = true;
        if (op == OpFstp) FpuPop();
        break;
      case OpFist: case OpFistp:
        if (mem && w == 4) {
          const double r = std::nearbyint(St(0));
          // Out of range: the integer indefinite value.
          Store(Address(a.Mem), std::fabs(r) < 2147483648.0 ? static_cast<uint32_t>(static_cast<int32_t>(r)) : 0x80000000u,
                4);
        } else {
          Failed = true;
        }
        if (op == OpFistp) FpuPop();
        break;
      case OpFadd: case OpFsub: case OpFsubr: case OpFmul: case OpFdiv: case OpFdivr:
        if (mem && (w == 4 || w == 8)) {
          St(0) = Arith(op, St(0), LoadReal(Address(a.Mem), w));
        } else if (a.Kind == OperandFpu && b.Kind == OperandFpu) {
          St(a.Number) = Arith(op, St(a.Number), St(b.Number));
        } else {
          Failed = true;
        }
        break;
      case OpFaddp: case OpFsubp: case OpFsubrp: case OpFmulp: case OpFdivp: case OpFdivrp: {
        const int i = FpuIndex(a, 1);
        if (FpuIndex(b, 0) != 0) Failed = true;
        St(i) = Arith(op, St(i), St(0));
        FpuPop();
        break;
      }
      case OpFcom: case OpFcomp: case OpFucom: case OpFucomp:
        if (mem && (w == 4 || w == 8)) FpuCompare(LoadReal(Address(a.Mem), w));
        else if (!mem) FpuCompare(St(FpuIndex(a, 1)));
        else Failed = true;
        if (op == OpFcomp || op == OpFucomp) FpuPop();
        break;
      case OpFcompp: case OpFucompp:
        FpuCompare(St(1));
        FpuPop();
        FpuPop();
        break;
      case OpFcomi: case OpFcomip: case OpFucomi: case OpFucomip: {
        if (FpuIndex(a, 0) != 0) Failed = true;
        FpuCompare(St(FpuIndex(b, 1)));
        CF = FpuStatus & 0x100, PF = FpuStatus & 0x400, ZF = FpuStatus & 0x4000, OF = SF = false;
        if (op == OpFcomip || op == OpFucomip) FpuPop();
        break;
      }
      case OpFstsw: case OpFnstsw:
        if (IsReg(a) && a.Reg == RegEax && RegisterWidth(a) == 2) Regs[RegEax] = (Regs[RegEax] & ~0xFFFFu) | FpuStatus;
        else Failed = true;
        break;
      case OpFxch: std::swap(St(0), St(FpuIndex(a, 1))); break;
      case OpFchs: St(0) = -St(0); break;
      case OpFabs: St(0) = std::fabs(St(0)); break;
      default: Failed = true; break;
    }
  }

  // ---- SSE2 -----------------------------------------------------------------
  static double AsDouble(uint64_t bits) {
    double d;
    std::memcpy(&d, &bits, 8);
    return d;
  }
  static uint64_t Bits(double d) {
    uint64_t bits;
    std::memcpy(&bits, &d, 8);
    return bits;
  }
  // The low 64 bits of an xmm register or of a qword in memory.
  uint64_t Quad(const Operand& o) {
    if (o.Kind == OperandXmm && o.Number < 8) return Xmm[o.Number];
    if (o.Kind == OperandMemory && (o.Size == 8 || o.Size == 0)) {
      const int64_t at = Address(o.Mem);
      return Load(at, 4) | static_cast<uint64_t>(Load(at + 4, 4)) << 32;
    }
    Failed = true;
    return 0;
  }
  // The scalar SSE2 instructions the optimizer writes (xmm destination
  // unless a store).
  void RunSse(const Instruction& p) {
    const Operand& a = p.Operand1;
    const Operand& b = p.Operand2;
    const uint16_t op = p.Opcode;
    if (op == OpMovq && a.Kind == OperandMemory) {
      const uint64_t v = Quad(b);
      const int64_t at = Address(a.Mem);
      Store(at, static_cast<uint32_t>(v), 4);
      Store(at + 4, static_cast<uint32_t>(v >> 32), 4);
      return;
    }
    if (a.Kind != OperandXmm || a.Number >= 8) {
      Failed = true;
      return;
    }
    uint64_t& x = Xmm[a.Number];
    const double d = AsDouble(x);
    switch (op) {
      case OpMovq: case OpMovapd: x = Quad(b); break;
      case OpAddsd: x = Bits(d + AsDouble(Quad(b))); break;
      case OpSubsd: x = Bits(d - AsDouble(Quad(b))); break;
      case OpMulsd: x = Bits(d * AsDouble(Quad(b))); break;
      case OpDivsd: x = Bits(d / AsDouble(Quad(b))); break;
      case OpSqrtsd: x = Bits(std::sqrt(AsDouble(Quad(b)))); break;
      case OpXorpd: x ^= Quad(b); break;
      case OpAndpd: x &= Quad(b); break;
      case OpPcmpeqd: {
        const uint64_t y = Quad(b);
        x = ((x & 0xFFFFFFFFu) == (y & 0xFFFFFFFFu) ? 0xFFFFFFFFu : 0) | ((x >> 32) == (y >> 32) ? 0xFFFFFFFF00000000u : 0);
        break;
      }
      case OpPsllq: x = IsImm(b) && b.Imm < 64 ? x << b.Imm : 0; break;
      case OpPsrlq: x = IsImm(b) && b.Imm < 64 ? x >> b.Imm : 0; break;
      case OpCvtsi2sd:
        x = Bits(static_cast<int32_t>(IsReg(b) ? Regs[b.Reg] : Load(Address(b.Mem), 4)));
        break;
      case OpComisd: case OpUcomisd: {
        const double y = AsDouble(Quad(b));
        const bool unordered = std::isnan(d) || std::isnan(y);
        ZF = unordered || d == y;
        PF = unordered;
        CF = unordered || d < y;
        OF = SF = false;
        break;
      }
      default: Failed = true; break;
    }
  }

  // ---- Calls ----------------------------------------------------------------
  uint32_t Pop() {
    const uint32_t v = Load(Regs[RegEsp], 4);
    Regs[RegEsp] += 4;
    return v;
  }
  void Push(uint32_t v) {
    Regs[RegEsp] -= 4;
    Store(Regs[RegEsp], v, 4);
  }
  // The routines a list may call, by name. Like every called routine they
  // keep no register but ebp (esp after popping their parameters) and leave
  // the flags undefined; the values they leave are of no use as addresses.
  void CallRoutine(const std::string& name) {
    ++Calls;
    const uint32_t a = Load(NameAddress("_A"), 4), b = Load(NameAddress("_B"), 4);
    const int64_t c = NameAddress("_C");
    uint32_t seed = a;
    if (name == "_PG") {  // reads _A, _B and _C, changes _A and _C
      Store(NameAddress("_A"), a * 3 + b + 1, 4);
      Store(c, Load(c, 4) + static_cast<uint32_t>(Calls), 4);
    } else if (name == "_PF") {  // a function of _A and _B
      seed = b;
    } else if (name == "_PR") {  // a register routine: _C := _C + eax * edx; the result is _C
      Store(c, Load(c, 4) + Regs[RegEax] * Regs[RegEdx], 4);
      seed = Load(c, 4);
    } else if (name == "_PV") {  // procedure(var x): x := x * 2 + _B
      const int64_t x = static_cast<int32_t>(Pop());
      Store(x, Load(x, 4) * 2 + b, 4);
      seed = static_cast<uint32_t>(x);
    } else if (name == "_PN") {  // a nested routine: changes two locals of its parent, reads a third
      const int64_t link = static_cast<int32_t>(Pop());
      Store(link - 4, Load(link - 4, 4) + 5, 4);
      Store(link - 8, Load(link - 8, 4) ^ a, 4);
      Store(c, Load(c, 4) + Load(link - 12, 4), 4);
      seed = static_cast<uint32_t>(link);
    } else if (name == "rangeerror" || name == "overflowerror") {
      Halted = true;  // the program ends; what exit procedures see is the globals
      return;
    } else {
      Failed = true;
      return;
    }
    for (uint8_t r : {RegEbx, RegEcx, RegEdx, RegEsi, RegEdi}) Regs[r] = 0x40000000u + seed * 16 + r;
    Regs[RegEax] = name == "_PF" ? a + 2 * b : name == "_PR" ? seed : 0x50000000u + seed;
    CF = ZF = SF = OF = PF = false;
  }

  void Run(const InstructionList& list) {
    std::unordered_map<std::string, const Instruction*> labels;
    for (const Instruction* p = list.First(); p; p = p->Next)
      if (p->Kind == InstrLabel) labels.emplace(p->Text, p);
    int steps = 0;
    for (const Instruction* p = list.First(); p && !Failed && !Returned && !Halted; p = p->Next) {
      if (++steps > 100000) {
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
      if (op >= OpF2xm1 && op <= OpFyl2xp1) {
        RunFpu(*p);
        continue;
      }
      if ((op >= OpAddsd && op <= OpAndpd) || op == OpPcmpeqd || op == OpPsllq || op == OpPsrlq ||
          (op == OpMovq && (a.Kind == OperandXmm || b.Kind == OperandXmm))) {
        RunSse(*p);
        continue;
      }
      switch (op) {
        case OpJmp: jump(true); break;
        case OpNop: break;
        case OpMov: Write(*p, a, Read(*p, b)); break;
        case OpMovzx: Write(*p, a, Read(*p, b), RegisterWidth(a)); break;
        case OpPush: Push(Read(*p, a)); break;
        case OpPop: Write(*p, a, Pop()); break;
        case OpCall:
          if (a.Kind == OperandText) CallRoutine(a.Text);
          else Failed = true;
          break;
        case OpRet:
          Regs[RegEsp] += 4 + static_cast<uint32_t>(a.Kind == OperandImmediate ? a.Imm : 0);
          Returned = true;
          break;
        case OpImul: {
          const Operand& src = p->Operand3.Kind != OperandNone ? b : a;
          const Operand& factor = p->Operand3.Kind != OperandNone ? p->Operand3 : b;
          if (!IsReg(a) || RegisterWidth(a) != 4 || b.Kind == OperandNone) {
            Failed = true;
            break;
          }
          const int64_t wide = static_cast<int64_t>(static_cast<int32_t>(Read(*p, src))) *
                               static_cast<int32_t>(Read(*p, factor));
          CF = OF = wide != static_cast<int32_t>(wide);
          Write(*p, a, static_cast<uint32_t>(wide));
          break;
        }
        case OpSahf: {
          const uint32_t ah = Regs[RegEax] >> 8;
          CF = ah & 1, PF = ah & 4, ZF = ah & 64, SF = ah & 128;
          break;
        }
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

// What a run leaves that its caller or the program can see: the memory
// (bytes that are not 0) without the stack below esp after a return, and
// without the whole stack after a run-time error (exit procedures see the
// globals only).
std::map<int64_t, uint8_t> Observable(const Machine& m) {
  const int64_t low = StackBottom, high = m.Halted ? StackTop + 64 : m.Returned ? m.Regs[RegEsp] : low;
  std::map<int64_t, uint8_t> seen;
  for (const auto& [address, value] : m.Memory)
    if (value != 0 && (address < low || address >= high)) seen.emplace(address, value);
  return seen;
}

// The levels whose pass selections differ.
constexpr int kLevels[] = {kLevelPeephole, kLevelRegisters, kLevelLoops, 255};
// Besides the Pentium, every other list is optimized for the Pentium II
// (conditional moves, fcomi) and the others for the Pentium 4 (the same,
// and Double loops in SSE2 code).
uint8_t SecondTarget(uint32_t seed) { return seed % 2 ? uint8_t{5} : uint8_t{9}; }

// entryArgs: what the code generator says of the registers at the entry
// (LowOptState::EntryArgs).
InstructionList Optimized(const std::string& code, int level, uint8_t target, uint8_t entryArgs = 0) {
  Compiler c;
  std::string out;
  c.Out.CaptureTo(&out);
  c.Switches.OptimizeLevel = static_cast<int16_t>(level);
  c.Switches.TargetProcessor = target;
  c.LowOpt.EntryArgs = entryArgs;
  InstructionList list = Parse(code);
  OptimizeInstructionList(c, list);
  return list;
}

// A count from the environment variable name, fallback when it is not set.
uint32_t EnvCount(const char* name, uint32_t fallback) {
  const char* text = std::getenv(name);
  const unsigned long n = text ? std::strtoul(text, nullptr, 10) : 0;
  return n > 0 ? static_cast<uint32_t>(n) : fallback;
}

// KVR_OPT_FUZZ_LISTS sets the number of lists (default 2000), KVR_OPT_FUZZ_SEED
// the first seed of the lists and of the routines below (default 1; a second
// run with another seed takes other cases).
uint32_t FirstSeed() { return EnvCount("KVR_OPT_FUZZ_SEED", 1); }

TEST(OptimizerSemantics, RandomListsKeepTheirResults) {
  int optimizedSomething = 0;
  const uint32_t lists = EnvCount("KVR_OPT_FUZZ_LISTS", 2000);
  for (uint32_t seed = FirstSeed(); seed < FirstSeed() + lists; ++seed) {
    Generator g(seed);
    const std::string code = g.Program();
    for (int level : kLevels)
      for (uint8_t target : {uint8_t{2}, SecondTarget(seed)}) {
        const InstructionList optimized = Optimized(code, level, target);
        const InstructionList original = Parse(code);
        if (level == 255 && Dump(optimized) != Dump(original)) ++optimizedSomething;
        for (uint32_t state = 0; state < 4; ++state) {
          Machine before = Start(seed * 7 + state);
          Machine after = before;
          before.Run(original);
          after.Run(optimized);
          ASSERT_FALSE(before.Failed) << code;
          ASSERT_FALSE(after.Failed) << code << "\n=> " << Dump(optimized);
          ASSERT_EQ(Observable(before), Observable(after))
              << "level " << level << ", target " << int(target) << "\n" << code << "\n=> " << Dump(optimized);
        }
      }
  }
  EXPECT_GT(optimizedSomething, static_cast<int>(lists / 2));  // the lists do exercise the passes
}

// ---- Routines ---------------------------------------------------------------------

// Whole routines as the code generator writes them:
//   frame    [ebp - 4] .. [ebp - 16] dword locals (the result in [ebp - 12]),
//            [ebp - 20] a word, [ebp - 24] a byte, [ebp - 28] a pointer to a
//            local or a global, [ebp - 32] .. [ebp - 40] loop counters,
//            [ebp - 44] a loop limit, [ebp - 56] and [ebp - 64] doubles;
//            [ebp + 8] a value parameter, [ebp + 12] a VAR parameter (the
//            address of _D)
//   globals  _A, _B, _C, _D dwords, _I and _J loop counters, _ARR an array of
//            8 dwords, _M one of 5 x 10, _X and _Y doubles, _K1 = 0.5, _K2 = 1.5
// Every index stays within its array (the passes may take an element for
// no other variable), loop counters run up to 4 at most.
//   calls    _PG, _PF, _PV, _PN, _PR (see Machine::CallRoutine), rangeerror
struct RoutineGenerator {
  std::mt19937 Rng;
  int Label = 1;
  std::string Exit = "L0", Fail = "L00";
  bool UsesFail = false;

  // The labels of the enclosing loops, innermost last.
  struct Loop {
    std::string Counter, Continue, End, Goto;
  };
  std::vector<Loop> Loops;
  bool CallFree = false;  // the statements of the current loop make no calls

  explicit RoutineGenerator(uint32_t seed) : Rng(seed) {}

  int Pick(int n) { return static_cast<int>(Rng() % static_cast<uint32_t>(n)); }
  template <typename T>
  const T& One(const std::vector<T>& v) { return v[static_cast<size_t>(Pick(static_cast<int>(v.size())))]; }
  std::string NewLabel() { return "L" + std::to_string(Label++); }
  std::string Reg() { return One<std::string>({"eax", "ebx", "ecx", "edx", "esi", "edi"}); }
  std::string Cell() {
    return One<std::string>({"[ebp - 4]", "[ebp - 8]", "[ebp - 12]", "[ebp - 16]", "[ebp + 8]", "[_A]", "[_B]",
                             "[_C]", "[_D]"});
  }
  std::string Local() { return One<std::string>({"[ebp - 4]", "[ebp - 8]", "[ebp - 12]", "[ebp - 16]"}); }
  std::string Double() { return One<std::string>({"[ebp - 56]", "[ebp - 64]", "[_X]", "[_Y]"}); }
  std::string Const() { return std::to_string(One<int>({0, 1, 2, 3, 5, 7, -1, -3, 100})); }
  std::string Counter() {
    // A loop counter of an enclosing loop, or of none (it then reads 0).
    if (!Loops.empty() && Pick(4)) return Loops[static_cast<size_t>(Pick(static_cast<int>(Loops.size())))].Counter;
    return One<std::string>({"[ebp - 32]", "[_I]"});
  }

  std::string Takes() { return Pick(2) ? " takes()" : ""; }

  std::string Statement() {
    const std::string r = Reg(), v = Cell(), v2 = Cell();
    int kind = Pick(Loops.size() < 3 ? 34 : 30);
    // Half of the loops have no calls and no asm code, the ones whose
    // variables the passes keep in registers.
    while (CallFree && kind >= 18 && kind <= 24) kind = Pick(Loops.size() < 3 ? 34 : 30);
    switch (kind) {
      case 0: return "mov " + r + ", dword " + v + " | " + One<std::string>({"add", "sub", "xor", "and", "or"}) + " " + r +
                     ", " + Const() + " | mov dword " + v + ", " + r;
      case 1: return One<std::string>({"inc", "dec"}) + " dword " + v;
      case 2: return "add dword " + v + ", " + Const();
      case 3: return "mov " + r + ", dword " + v + " | add " + r + ", dword " + v2 + " | mov dword " + v + ", " + r;
      case 4: return "mov eax, dword " + v + " | imul eax, dword " + v2 + " | mov dword " + v + ", eax";
      case 5: return "mov dword " + v + ", " + Const();
      case 6: return "movzx eax, word [ebp - 20] | add eax, dword " + v + " | mov word [ebp - 20], ax";
      case 7: return "mov al, byte [ebp - 24] | add al, " + Const() + " | mov byte [ebp - 24], al";
      case 8: return "movzx edx, " + One<std::string>({"byte [ebp - 24]", "word [ebp - 20]"}) + " | add dword " + v + ", edx";
      case 9: return "mov eax, dword " + v + " | and eax, 7 | mov edx, dword [_ARR + eax * 4] | add edx, dword " + v2 +
                     " | mov dword [_ARR + eax * 4], edx";
      case 10: return "mov eax, dword " + Counter() + " | and eax, 7 | mov edx, dword [_ARR + eax * 4] | add dword " + v +
                      ", edx";
      case 11: {  // an element of the 5 x 10 matrix indexed by two loop counters
        const std::string row = Counter(), column = Counter();
        const std::string address = Pick(2) ? "mov eax, dword " + row + " | shl eax, 3 | lea eax, [eax + eax * 4]"
                                            : "imul eax, dword " + row + ", 40";
        return address + " | mov edx, dword " + column + " | mov ecx, dword [_M + eax + edx * 4] | add ecx, dword " + v +
               " | mov dword [_M + eax + edx * 4], ecx";
      }
      case 12: return "mov eax, dword [ebp - 28] | mov edx, dword [eax] | add edx, " + Const() + " | mov dword [eax], edx";
      case 13: return "mov eax, dword [ebp - 28] | mov edx, dword [eax] | add dword " + v + ", edx";
      case 14: return "lea eax, " + Local() + " | mov dword [ebp - 28], eax";
      case 15: return "mov eax, offset " + One<std::string>({"[_A]", "[_B]", "[_D]"}) + " | mov dword [ebp - 28], eax";
      case 16: return "lea eax, " + Counter() + " | mov edx, dword [eax] | add dword " + v + ", edx";
      case 17: return "mov eax, dword [ebp + 12] | mov edx, dword [eax] | add edx, " + Const() + " | mov dword [eax], edx";
      // Calls of the program's routines carry the registers they take
      // (takes(...)) as the code generator marks them; the rest stand for
      // run-time routines.
      case 18: return "call _PG" + Takes();
      case 19:
        if (Pick(3) == 0)
          return "mov eax, dword " + v + " | mov edx, " + Const() + " | call _PR takes(eax edx) | mov dword " + v2 +
                 ", eax";
        return "call _PF" + Takes() + " | add dword " + v + ", eax";
      case 20: return Pick(2) ? "lea eax, " + Local() + " | push eax | call _PV" + Takes()
                              : "push offset " + One<std::string>({"[_A]", "[_C]", "[_D]"}) + " | call _PV" + Takes();
      case 21: return "push ebp | call _PN" + Takes();
      case 22: return "!mov eax, dword " + v + " | !add eax, " + Const() + " | !mov dword " + v + ", eax";
      case 23: return "!mov ebx, 7 | !mov esi, 9 | !mov edi, dword " + v;
      case 24: return "!mov eax, dword " + v + " | !mov dword [_C], eax";
      case 25: {  // if v > k then ...
        const std::string skip = NewLabel();
        return "cmp dword " + v + ", " + Const() + " | jle " + skip + " | " + Statement() + " | " + skip + ":";
      }
      case 26: {  // if v < w then ... else ...
        const std::string other = NewLabel(), done = NewLabel();
        return "mov eax, dword " + v + " | cmp eax, dword " + v2 + " | jge " + other + " | " + Statement() + " | jmp " +
               done + " | " + other + ": | " + Statement() + " | " + done + ":";
      }
      case 27: {
        const std::string d = Double(), d2 = Double();
        switch (Pick(9)) {
          case 0: return "fld qword " + d + " | fadd qword " + d2 + " | fstp qword " + d;
          case 1: return "fild dword " + v + " | fmul qword [_K1] | fadd qword " + d + " | fstp qword " + d;
          case 2: return "fld qword " + d + " | fld qword " + d2 + " | fmulp st(1), st(0) | fstp qword " + d2;
          case 3: return "fld qword " + d + " | fistp dword " + v;
          // d := (d - d2) * k1, d := d2 - d, d := d2 / d, d := d / ((d2 - d) * d2):
          // the result goes back into a register that an operand came from.
          case 5: return "fld qword " + d + " | fsub qword " + d2 + " | fmul qword [_K1] | fstp qword " + d;
          case 6: return "fld qword " + d2 + " | fsub qword " + d + " | fstp qword " + d;
          case 7: return "fld qword " + d2 + " | fdiv qword " + d + " | fstp qword " + d;
          case 8:
            return "fld qword " + d2 + " | fsub qword " + d + " | fmul qword " + d2 + " | fdivr qword " + d + " | fstp qword " + d;
          default: {
            const std::string skip = NewLabel();
            return "fld qword [_K2] | fld qword " + d + " | fcompp | fstsw ax | sahf | jbe " + skip + " | fld qword " + d +
                   " | fmul qword [_K1] | fstp qword " + d + " | " + skip + ":";
          }
        }
      }
      case 28: case 29:
        if (Loops.empty()) return "mov dword " + v + ", " + Const();
        return LoopExit();
      default: return LoopStatement();
    }
  }

  // A conditional jump out of the innermost loop or of the loop nest:
  // break, continue, exit, goto, or a failed range check.
  std::string LoopExit() {
    const Loop& loop = Loops.back();
    const std::string test = "cmp dword " + Cell() + ", " + One<std::string>({"3", "10", "50", "-2"}) + " | jg ";
    switch (Pick(7)) {
      case 0: return test + loop.End;
      case 1: return test + loop.Continue;
      case 2: return test + Exit;
      case 3: return test + Loops.front().Goto;
      case 4: case 5: UsesFail = true; return "cmp dword " + Cell() + ", 12 | jg " + Fail;
      default: {
        // A break of an outer loop from the inner one (a goto to its end).
        return test + Loops[static_cast<size_t>(Pick(static_cast<int>(Loops.size())))].End;
      }
    }
  }

  std::string Body() {
    std::string body;
    const int n = 1 + Pick(4);
    for (int i = 0; i < n; ++i) body += (i ? " | " : "") + Statement();
    return body;
  }

  // FOR, WHILE and REPEAT loops in the code generator's shapes.
  std::string LoopStatement() {
    const size_t depth = Loops.size();
    Loop loop;
    loop.Counter = depth == 0 && Pick(3) == 0 ? "[_I]" : depth == 1 && Pick(3) == 0 ? "[_J]"
                                                                                  : "[ebp - " + std::to_string(32 + 4 * depth) + "]";
    const std::string c = "dword " + loop.Counter;
    const std::string top = NewLabel();
    loop.Continue = NewLabel();
    loop.End = NewLabel();
    loop.Goto = "_G" + std::to_string(Label++);  // a label of the source, placed behind the outermost loop
    if (depth > 0) loop.Goto = Loops.front().Goto;
    const int shape = Pick(4);
    if (shape == 1) loop.Continue = top;  // continue in a WHILE loop tests the condition again
    Loops.push_back(loop);
    const bool callFree = CallFree;
    if (Pick(2)) CallFree = true;
    const std::string body = Body();
    CallFree = callFree;
    Loops.pop_back();
    std::string code;
    if (shape == 0) {  // for c := 1 to limit
      const bool slot = depth == 0 && Pick(2);
      const std::string compare = slot ? "mov eax, " + c + " | cmp eax, dword [ebp - 44]" : "cmp " + c + ", 3";
      code = "mov " + c + ", 1 | " + compare + " | jg " + loop.End + " | dec " + c + " | " + top + ": | inc " + c + " | " +
             body + " | " + loop.Continue + ": | " + compare + " | jl " + top + " | " + loop.End + ":";
    } else if (shape == 1) {  // c := 0; while c < 3 do begin Inc(c); ... end
      code = "mov " + c + ", 0 | " + top + ": | cmp " + c + ", 3 | jge " + loop.End + " | inc " + c + " | " + body +
             " | jmp " + top + " | " + loop.End + ":";
    } else if (shape == 2) {  // c := 0; repeat Inc(c); ... until c >= 2
      code = "mov " + c + ", 0 | " + top + ": | inc " + c + " | " + body + " | " + loop.Continue + ": | cmp " + c +
             ", 2 | jl " + top + " | " + loop.End + ":";
    } else {  // the same WHILE loop entered through its test at the bottom
      code = "mov " + c + ", 0 | jmp " + loop.Continue + " | " + top + ": | inc " + c + " | " + body + " | " +
             loop.Continue + ": | cmp " + c + ", 3 | jl " + top + " | " + loop.End + ":";
    }
    if (depth == 0) code += " | " + loop.Goto + ":";
    return code;
  }

  std::string Routine() {
    std::string code =
        "push ebp | mov ebp, esp | sub esp, 64 | mov eax, dword [ebp + 8] | mov dword [ebp - 4], eax | "
        "mov dword [ebp - 8], 2 | mov dword [ebp - 12], 0 | mov dword [ebp - 16], 3 | mov word [ebp - 20], 1 | "
        "mov byte [ebp - 24], 4 | lea eax, [ebp - 8] | mov dword [ebp - 28], eax | mov dword [ebp - 32], 0 | "
        "mov eax, dword [ebp + 8] | and eax, 3 | inc eax | mov dword [ebp - 44], eax | "
        "fld qword [_K2] | fstp qword [ebp - 56] | fldz | fstp qword [ebp - 64]";
    const int n = 2 + Pick(4);
    for (int i = 0; i < n; ++i) code += " | " + (i % 2 == 0 ? LoopStatement() : Statement());
    code += " | " + Exit + ": | mov eax, dword [ebp - 12] | mov esp, ebp | pop ebp | ret 8";
    if (UsesFail) code += " | " + Fail + ": | call rangeerror";
    return code;
  }
};

Machine StartRoutine(uint32_t seed) {
  std::mt19937 rng(seed);
  Machine m;
  for (uint8_t r : {RegEax, RegEbx, RegEcx, RegEdx, RegEsi, RegEdi}) m.Regs[r] = 0x60000000u + rng() % 1000;
  m.Regs[RegEsp] = StackTop;
  m.Regs[RegEbp] = StackTop + 100;  // the caller's frame
  m.Store(StackTop, 0x12345678, 4);  // the return address
  m.Store(StackTop + 4, rng() % 8, 4);
  m.Store(StackTop + 8, static_cast<uint32_t>(Machine::NameAddress("_D")), 4);
  for (const char* name : {"_A", "_B", "_C", "_D"})
    m.Store(Machine::NameAddress(name), rng() % 4 == 0 ? 0 : rng() % 20, 4);
  // Loop counters outside their loops index the matrix too: in bounds.
  for (const char* name : {"_I", "_J"}) m.Store(Machine::NameAddress(name), rng() % 4, 4);
  for (int i = 0; i < 8; ++i) m.Store(Machine::NameAddress("_ARR") + 4 * i, rng() % 10, 4);
  for (int i = 0; i < 50; ++i) m.Store(Machine::NameAddress("_M") + 4 * i, rng() % 10, 4);
  m.StoreReal(Machine::NameAddress("_X"), static_cast<double>(rng() % 5), 8);
  m.StoreReal(Machine::NameAddress("_Y"), 0.25 * (rng() % 9), 8);
  m.StoreReal(Machine::NameAddress("_K1"), 0.5, 8);
  m.StoreReal(Machine::NameAddress("_K2"), 1.5, 8);
  m.CF = rng() & 1, m.ZF = rng() & 1, m.SF = rng() & 1, m.OF = rng() & 1;
  return m;
}

// KVR_OPT_FUZZ_ROUTINES sets the number of routines (default 400; a long run
// by hand: KVR_OPT_FUZZ_ROUTINES=20000).
uint32_t RoutineCount() { return EnvCount("KVR_OPT_FUZZ_ROUTINES", 400); }

TEST(OptimizerSemantics, RoutinesKeepTheirResultsAtEveryLevel) {
  std::map<int, int> optimized;  // lists changed, by level
  int halted = 0, returned = 0, sse = 0;
  const uint32_t routines = RoutineCount();
  for (uint32_t seed = FirstSeed(); seed < FirstSeed() + routines; ++seed) {
    RoutineGenerator g(seed);
    const std::string code = g.Routine();
    const InstructionList original = Parse(code);
    for (int level : kLevels)
      for (uint8_t target : {uint8_t{2}, SecondTarget(seed)}) {
        // The routine takes its parameters on the stack: nothing in registers.
        const InstructionList list = Optimized(code, level, target, CallKnown);
        if (target == 2 && Dump(list) != Dump(original)) ++optimized[level];
        if (target == 9 && Dump(list).find("xmm") != std::string::npos) ++sse;
        for (uint32_t state = 0; state < 3; ++state) {
          Machine before = StartRoutine(seed * 5 + state);
          Machine after = before;
          before.Run(original);
          after.Run(list);
          ASSERT_FALSE(before.Failed) << code;
          ASSERT_TRUE(before.Returned || before.Halted) << code;
          ASSERT_FALSE(after.Failed) << "level " << level << "\n" << code << "\n=> " << Dump(list);
          const auto where = [&] {
            return "level " + std::to_string(level) + ", target " + std::to_string(target) + ", state " +
                   std::to_string(seed * 5 + state) + "\n" + code + "\n=> " + Dump(list);
          };
          ASSERT_EQ(before.Halted, after.Halted) << where();
          ASSERT_EQ(before.Returned, after.Returned) << where();
          ASSERT_EQ(Observable(before), Observable(after)) << where();
          if (before.Returned) {
            ASSERT_EQ(before.Regs[RegEax], after.Regs[RegEax]) << "the result\n" << where();
            ASSERT_EQ(before.Regs[RegEsp], after.Regs[RegEsp]) << where();
            ASSERT_TRUE(after.Fpu.empty()) << where();
          }
          if (level == 255 && target == 2) (before.Halted ? halted : returned) += 1;
        }
      }
  }
  // The routines do exercise the passes and both ways out.
  for (int level : kLevels) EXPECT_GT(optimized[level], static_cast<int>(routines * 3 / 4)) << level;
  EXPECT_GT(halted, static_cast<int>(routines / 20));
  EXPECT_GT(sse, static_cast<int>(routines / 20));  // lists with Double loops in SSE2 code
  EXPECT_GT(returned, static_cast<int>(routines));
}

}  // namespace
