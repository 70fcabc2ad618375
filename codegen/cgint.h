// Internal interface of the code generator: shared by its source files only.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "codegen/state.h"
#include "instrlist/instr.h"
#include "symbols/records.h"
#include "tree/location.h"

struct Compiler;
struct SymbolEntry;
struct SymbolList;
struct TypeEntry;
struct TreeNode;

namespace cg {

constexpr uint32_t Bit(uint8_t r) { return uint32_t{1} << r; }

// The location of a value held in the general register r.
inline Location RegLoc(uint8_t r) {
  Location l;
  l.Kind = LocRegister;
  l.Base = r;
  return l;
}

// ---- Emitting: the operations that take a location (the others are the
// instruction list's own) ------------------------------------------------------
void EmitMem(Compiler& c, uint16_t op, int8_t size, const Location& mem);
void EmitRegMem(Compiler& c, uint16_t op, int8_t s1, uint8_t r1, int8_t s2, const Location& mem);
void EmitMemReg(Compiler& c, uint16_t op, int8_t s1, const Location& mem, int8_t s2, uint8_t r);
void EmitMemImm(Compiler& c, uint16_t op, int8_t s1, const Location& mem, int32_t imm);
void EmitMemMmx(Compiler& c, uint16_t op, int8_t s1, const Location& mem, uint16_t n);
void EmitMmxMem(Compiler& c, uint16_t op, uint16_t n, int8_t s2, const Location& mem);

// Memory location [base + disp].
Location Mem(uint8_t base, int32_t disp = 0);
// Memory location [name + disp].
Location NamedMem(std::string_view name, int32_t disp = 0);

// ---- Output files ------------------------------------------------------------
void AsmWriteLn(Compiler& c, std::string_view line);
void AsiWriteLn(Compiler& c, std::string_view line);

// ---- Registers and locations -------------------------------------------------
void ResetRegisters(Compiler& c);
// Frees every register except the reserved ones (register parameters, the
// record address of a WITH), which keep their values.
void ResetKeepingReserved(Compiler& c);
// Appends copies of the records of a saved list (asm blocks, INLINE bodies).
void AppendCopies(Compiler& c, const InstructionRange& list);
// The memory reference of a location.
MemRef ToMemRef(const Location& loc);
// While the code of another operand is generated, the operand at loc holds
// the registers of its value or address. When the registers run out, the
// allocator moves the outermost held operand out of them: an integer value
// into a frame temporary, a real onto the FPU stack, an address (Address)
// into a temporary that the holder loads again (Spilled). That code goes
// right after the operand's own code, which every path has passed, so no
// register is taken from the operand being generated. Holds nest; each ends
// before its operand is used.
class OperandHold {
 public:
  OperandHold(Compiler& c, Location& loc, const TypeEntry* type, HeldOperand::Kind what = HeldOperand::Value);
  ~OperandHold();
  OperandHold(const OperandHold&) = delete;
  OperandHold& operator=(const OperandHold&) = delete;
  bool Spilled() const;

 private:
  Compiler& c_;
  size_t index_;
};
uint8_t AllocateRegister(Compiler& c);
uint8_t AllocateAnyRegister(Compiler& c);
void FreeRegister(Compiler& c, uint8_t r);
void FreeLocation(Compiler& c, const Location& loc);
bool IsFree(Compiler& c, uint8_t r);
void TakeRegister(Compiler& c, uint8_t r);  // removes r from the free set
void SetMemoryLocation(Location& loc, uint8_t base, uint8_t index, int32_t disp, uint8_t scale);
void fill_loc(Compiler& c, Location& loc, SymbolEntry& sym, uint8_t base, uint8_t index,
              int32_t disp, uint8_t scale);
void ReachOuterFrame(Compiler& c, TreeNode& node);
void EmitIntegerLoad(Compiler& c, uint8_t reg, const TypeEntry* type, const Location& loc);
void LoadFromPort(Compiler& c, uint8_t reg, const TypeEntry* type, const Location& loc);
void AddToRegister(Compiler& c, Location& dest, const Location& src, const TypeEntry* type);
void EmitPushRegister(Compiler& c, const TypeEntry* type, const Location& loc);
void EmitPushMemory(Compiler& c, const TypeEntry* type, const Location& loc);
void PushAddress(Compiler& c, const Location& loc);
void PushImmediate(Compiler& c, int32_t value);
void MultiplyByConstant(Compiler& c, uint8_t reg, int32_t value);
int TrailingZeroBits(int32_t value);
int ExactLog2(int32_t value);
// Multiplier and shift of the signed division by the constant d (3 <= d < 2^31).
void DivisionMagic(uint32_t d, int32_t& magic, int& shift);
// True for CONST parameters whose value itself is passed (scalars of at most
// four bytes); other CONST parameters pass the address of the argument.
bool ConstPassedByValue(const TypeEntry* type);
// Loads any integer-like location into a register of its own (returns it).
uint8_t ToRegister(Compiler& c, Location& loc, const TypeEntry* type, bool anyRegister);
// Makes sure the register can be used as a byte register (eax..ebx).
uint8_t ToByteRegister(Compiler& c, Location& loc);

// ---- Labels and the dispatcher -------------------------------------------------
int NewLabel(Compiler& c);
std::string LabelText(int n);
void PlaceLabel(Compiler& c, int n);
void EmitJump(Compiler& c, uint16_t op, int label);  // no size: the writer chooses it
void GenerateNode(Compiler& c, TreeNode*& slot);
// A frame temporary of size bytes; returns its location [ebp - offset].
Location NewTemporary(Compiler& c, int32_t size);

// ---- Operands (node handlers and shared operations) --------------------------
void GenConstant(Compiler& c, TreeNode& n);
void GenVariable(Compiler& c, TreeNode& n);
void GenFieldAccess(Compiler& c, TreeNode& n);
void GenDereference(Compiler& c, TreeNode& n);
void GenAddressOf(Compiler& c, TreeNode& n);
void GenIndex(Compiler& c, TreeNode& n);
void GenResultTarget(Compiler& c, TreeNode& n);
void GenTypeConversion(Compiler& c, TreeNode& n);
// Generates the node in slot as a variable (assigned, incremented, read
// into, passed to a VAR parameter): a typecast written in the source
// (Byte(c), LongInt(p^)) is then the variable's own storage taken as the
// cast's type, not a converted copy.
void GenerateVariable(Compiler& c, TreeNode*& slot);
void GenAssignment(Compiler& c, TreeNode& n);
// A procedural value is a plain code address: a nested routine, which
// needs the frame of the routine around it, cannot be one.
void RefuseNestedRoutine(Compiler& c, const SymbolEntry& routine, int32_t line);
// The second half of an assignment: n.Right has been generated (its Location
// holds the value); stores it into n.Left.
void StoreAssignedValue(Compiler& c, TreeNode& n);
void StoreToPort(Compiler& c, TreeNode& target, TreeNode& source);
std::string RealConstantLabel(Compiler& c, double x);
void StrCopy(Compiler& c, const Location& target, const Location& source, int32_t limit);
void StrCat(Compiler& c, const Location& target, const Location& source);
void StrAppend(Compiler& c, const Location& target, const Location& source, int32_t limit);
bool AppendInPlace(Compiler& c, TreeNode& n);
bool AssignInPlace(Compiler& c, TreeNode& n);
void StrCmp(Compiler& c, const Location& left, const Location& right);
void CopyBlock(Compiler& c, int32_t size, const Location& target, const Location& source);
// Looks up the run-time routine (marking it referenced) and calls its label.
void CallRuntime(Compiler& c, std::string_view sourceName, std::string_view label);
// A set of registers (Bit(r)) in the bits of Instruction::CallArgs, with
// CallKnown; 0 when it holds a register other than eax, edx, ecx and esi.
uint8_t CallArgumentBits(uint32_t registers);
// Marks a call of callee with the registers it reads arguments from
// (Instruction::CallArgs): its register parameters, esi for a method.
// Calls of assembler and external routines stay unmarked.
void MarkCallArguments(Instruction* call, const SymbolEntry& callee, bool method);
// The location of a variable symbol, as a variable node would get it.
void VariableLocation(Compiler& c, TreeNode& n);

// ---- Operators -----------------------------------------------------------------
void GenComparison(Compiler& c, TreeNode& n, int jumpLabel, bool jumpIfTrue);
void GenAddition(Compiler& c, TreeNode& n);
void GenSubtraction(Compiler& c, TreeNode& n);
void GenMultiplication(Compiler& c, TreeNode& n);
void GenRealDivision(Compiler& c, TreeNode& n);
void GenDivMod(Compiler& c, TreeNode& n);
void GenLogical(Compiler& c, TreeNode& n);  // OR, XOR, AND
void GenShift(Compiler& c, TreeNode& n);
void GenNegation(Compiler& c, TreeNode& n);
void GenNot(Compiler& c, TreeNode& n);
void GenSetConstructor(Compiler& c, TreeNode& n);
// Set union (+), difference (-), intersection (*) into a temporary.
void GenSetOperation(Compiler& c, TreeNode& n);
// A set conversion node whose type's map is larger than the bytes its
// operand holds: the value moves to a temporary with the extra bytes clear.
void WidenSet(Compiler& c, TreeNode& n);
// element IN set, as a value (jumpLabel 0) or as a jump.
void GenIn(Compiler& c, TreeNode& n, int jumpLabel, bool jumpIfTrue);
void SwapLocations(Location& a, Location& b);
// Generates a condition so that control jumps to label when the condition's
// value equals jumpIfTrue and falls through otherwise.
void GenJump(Compiler& c, TreeNode*& slot, int label, bool jumpIfTrue);

// ---- Statements ----------------------------------------------------------------
void GenBlock(Compiler& c, TreeNode& n);
void GenIf(Compiler& c, TreeNode& n);
void GenWhile(Compiler& c, TreeNode& n);
void GenRepeat(Compiler& c, TreeNode& n);
void GenFor(Compiler& c, TreeNode& n);
void GenCase(Compiler& c, TreeNode& n);
void GenWith(Compiler& c, TreeNode& n);
void GenBreakContinue(Compiler& c, TreeNode& n);
void GenExit(Compiler& c, TreeNode& n);
void GenGoto(Compiler& c, TreeNode& n);
void GenLabelDef(Compiler& c, TreeNode& n);
void GenAsmBlock(Compiler& c, TreeNode& n);

// ---- Calls ---------------------------------------------------------------------
void DoCall(Compiler& c, TreeNode& n);
void GenerateBuiltin(Compiler& c, TreeNode& n);
// The system unit's Odd, Abs and Sqr are compiled in place of their calls:
// whether r is one of them; its code for the call n of the overload r (false,
// nothing generated, when the argument does not fit); Odd in a condition,
// a test of the lowest bit with a jump to label.
bool InlineSystemFunction(const SymbolEntry* r);
bool GenInlineSystemFunction(Compiler& c, TreeNode& n, const SymbolEntry& r);
bool JumpOnOdd(Compiler& c, TreeNode& n, int label, bool jumpIfTrue);
TypeKind ArgumentBaseType(Compiler& c, TreeNode* arg);
// The VMT label of an object type ("" when no type symbol in scope names it).
std::string VmtLabel(Compiler& c, const TypeEntry* t);
void WriteIntegerCall(Compiler& c, const TypeEntry* type);
// True when generating the subtree may call a routine (which changes registers).
bool ContainsCall(const TreeNode* n);
// A value without an address (on the FPU stack, in a register or a
// constant) stored in a new temporary of size bytes (at least 4).
Location ValueInTemporary(Compiler& c, const Location& a, int32_t size);
// Whether values of type b can stand for values of type a: the same kind
// and size (characters apart from numbers, records and objects of the very
// type, arrays element by element).
bool SameElements(Compiler& c, const TypeEntry* a, const TypeEntry* b);

// ---- Rewrites of a whole routine body (frameopt.cpp) ----------------------------
// When every path to the end of the body (the exit label's jumps among
// them) ends with a plain store of the function result into [ebp - slot]
// (size bytes), those stores set eax instead and true is returned: the
// epilogue then loads nothing.
bool SetResultInRegister(Compiler& c, int exitLabel, int32_t slot, int8_t size);
// Whether any instruction of the body may use [ebp - slot].
bool ReferencesSlot(Compiler& c, int32_t slot);
// After the low-level optimizer: takes the frame (push ebp, mov ebp, esp
// and each mov esp, ebp, pop ebp) out of a routine whose body uses ebp for
// nothing but its parameters and locals (locals: it has some), which are
// then reached through esp: the bytes pushed must be known everywhere (the
// body pushes and pops, adjusts esp by constants, and calls only routines
// whose returns take a known number of bytes off the stack, CallPops).
// Leaves the routine as it is otherwise.
void DropFrame(Compiler& c, bool locals);
// The bytes the records from from up to to (excluded) push, calls noted in
// CallPops counted with what their callees take off; false for anything
// else that moves esp, a jump or a call not noted.
bool PushedBytes(Compiler& c, const Instruction* from, const Instruction* to, int32_t& bytes);
// In a nested routine: keeps the static link ([ebp + 8]) in a register that
// nothing else in the body uses, loaded at the entry (when a use comes
// before the first call) or by the first use after a call; its loads
// become uses of that register. Then the same for the static link of the
// frame it leads to, up to links frames out. eaxLive: eax holds the
// function's result at the end of the body.
void HoldStaticLink(Compiler& c, int links, bool eaxLive);

// ---- Run-time checks ({$R+}, {$Q+}) -------------------------------------------------
// jcc to the run-time error 201 (range) or 215 (overflow): to the routine's
// failure stub for the current line, made by the first jump to it.
void JumpToError(Compiler& c, uint16_t jcc, bool range);
// Places the failure stubs of the routine (after its last instruction).
void EmitFailStubs(Compiler& c);
// After an integer operation of node n: jo (jc for unsigned carry) to error
// 215 when n was made under {$Q+}.
void JumpOnOverflow(Compiler& c, const TreeNode& n, bool unsignedCarry = false);
// True when a value of type from may lie outside the bounds of type to.
bool NeedsRangeCheck(const TypeEntry* from, const TypeEntry* to);
// Checks that the value at loc (of type from) lies in the bounds of type to:
// a compare where the value is and a jump to error 201; a constant outside
// them is reported.
// extended: the value is in a register, extended to 32 bits.
void CheckValueRange(Compiler& c, Location& loc, const TypeEntry* from, const TypeEntry* to, int32_t line,
                     bool extended = false);
// The same against the bounds low..high.
void CheckBounds(Compiler& c, Location& loc, const TypeEntry* from, int64_t low, int64_t high, int32_t line,
                 bool extended = false);
// Inc/Dec under {$R+}: the variable at loc (size bytes) against the bounds
// of its subrange or enumeration type, when they are narrower than its bytes.
void CheckIncDecRange(Compiler& c, Location& loc, const TypeEntry* type, int8_t size);
// The {$Q+} check of integer + - * (node n): the operation works in the
// precision of SmallInt or Word when that type holds the types of both
// operands (a constant counts as the smallest predefined type holding its
// value; bytes are widened to 16 bits), else in 32 bits. An overflow of a
// 32-bit operation shows in the flags, one of a 16-bit precision by
// comparing the 32-bit result with that type's bounds. No check where the
// operands' values cannot make the result overflow.
struct OverflowCheck {
  enum { None, Flags, Bounds } Kind = None;
  int64_t Low = 0, High = 0;              // Bounds: the precision's range
  int64_t ResultLow = 0, ResultHigh = 0;  // the values the result may have
};
OverflowCheck PlanOverflowCheck(Compiler& c, const TreeNode& n);
// After the operation, with the result in n.Location.
void EmitOverflowCheck(Compiler& c, TreeNode& n, const OverflowCheck& plan);
// An index in register r (the value of node index, extended to 32 bits)
// against the bounds of indexType; returns the amount the check took off r
// (the low bound, when it checked both bounds with one unsigned compare),
// else 0. No check when the index's values fit.
int32_t CheckIndexRange(Compiler& c, uint8_t r, const TreeNode* index, const TypeEntry* indexType);
// The values expression n may have: a constant's value; a FOR control
// variable's range inside a loop that does not change it; + - * of such
// operands where the result cannot leave 32 bits; mod and "and" by a
// constant; otherwise its type's bounds.
void ValueSpan(Compiler& c, const TreeNode* n, int64_t& low, int64_t& high);
// A FOR loop (node loop) from start to limit: when its body cannot change
// the control variable, the variable is known to lie between the two inside
// it until LeaveForRange; false when nothing is known.
bool EnterForRange(Compiler& c, const TreeNode& loop, const TreeNode* start, const TreeNode* limit);
void LeaveForRange(Compiler& c);
// The type of a value before the implicit conversions around it.
const TypeEntry* SourceType(const TreeNode* n);

// The width writereal gets for a real written without one (the full form);
// NoRealWidth in rtl/system.pas is the same number.
constexpr int32_t NoRealWidth = -32768;

// ---- Tree and type helpers -------------------------------------------------------
TypeKind KindOf(const TypeEntry* t);  // TypeNone for nil
// Function results that the caller receives in a temporary of its own,
// whose address it passes hidden above the arguments (strings, records,
// arrays and sets).
bool ResultThroughAddress(const TypeEntry* t);
bool InAsmBlock(Compiler& c);

}  // namespace cg
