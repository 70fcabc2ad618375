// What FPU instructions do to the register stack, for the passes that move
// values between memory and the stack: how deep the stack must be, what an
// instruction pops and pushes, and whether a value on the stack is known to
// be exactly a Double.
//
// The run-time library sets the precision control to 53 bits, so every
// arithmetic result (add, subtract, multiply, divide, square root) is
// rounded to a Double's mantissa. Its exponent keeps the extended range:
// a result beyond a Double's range (overflow, or a tiny result that a
// Double holds only as a denormal) differs from the stored and reloaded
// value. Loads of Extended values, 64-bit integers and the constants of
// fldpi and the like keep 64 bits and are not Doubles.
#pragma once
#include <cstdint>

#include "instrlist/instr.h"
#include "lowopt/analysis.h"

// The FPU mnemonics f2xm1 .. fyl2xp1 (the MMX ones follow them).
constexpr bool IsFpuOpcode(uint16_t op) { return op >= OpF2xm1 && op <= OpFyl2xp1; }

struct FpuStep {
  // The value an instruction writes or pushes.
  enum ValueKind : uint8_t {
    NoValue,
    Double,  // exactly a Double (given the precision control above)
    Wider,   // may need more than a Double's bits
    Copy,    // the value of register Source
  };
  enum StepKind : uint8_t {
    None,     // no effect on the FPU registers (integer instructions, jumps)
    Opaque,   // anything: calls, FPU state instructions, forms not described
    Moves,    // described by the fields below
  };
  StepKind Kind = None;
  // Registers st(0) .. st(Needs - 1) that must hold values before the step.
  uint8_t Needs = 0;
  // In this order: Value is computed from the registers before the step,
  // written to register Dest (numbered before the step; -1: none), then
  // Pops registers are popped, then Value is pushed when Push is set.
  // Swap >= 0 (fxch) exchanges st(0) and st(Swap) instead.
  int8_t Dest = -1;
  ValueKind Value = NoValue;
  uint8_t Source = 0;
  uint8_t Pops = 0;
  bool Push = false;
  int8_t Swap = -1;

  // Depth of the stack after the step from depth before (Moves only).
  int DepthAfter(int before) const { return before - Pops + (Push ? 1 : 0); }
};

// The step of a record: None for labels and text lines, and for every
// instruction that leaves the FPU alone; Opaque for calls, returns,
// interrupts, MMX instructions and FPU instructions this model leaves out.
FpuStep DescribeFpu(const Instruction& p);

// True when register st(reg) just before instruction p is known to hold
// exactly a Double: its value was computed within the straight code that
// leads to p (no label, call or opaque instruction in between) by loads of
// Singles, Doubles and 16/32-bit integers, fld1, fldz, or arithmetic.
bool FpuRegisterIsDouble(const Instruction* p, int reg);

// The operand of an FPU instruction's register form: st(n).
inline bool IsFpuRegister(const Operand& o, int n) { return o.Kind == OperandFpu && o.Number == n; }
// n for an operand st(n), otherwise -1.
inline int FpuNumber(const Operand& o) { return o.Kind == OperandFpu && o.Number < 8 ? o.Number : -1; }

// The records that take an FPU compare's status word to the flags, as the
// code generator writes them: [push eax;] fstsw ax; sahf [; pop eax], where
// nothing afterwards reads SF, AF or OF (which sahf sets from other status
// bits) nor the status word in ax: a dozen records after the sahf are
// looked at for a read of ax; code further on counts as reading it unless
// generatedOnly (the code generator takes the status word for the sahf
// only, so only a read in sight counts).
// records gets push, fstsw, sahf and pop (push and pop nil when they are
// not there).
bool MatchStatusToFlags(Instruction* compare, const LabelIndex& labels, Instruction* records[4],
                        bool generatedOnly = false);
