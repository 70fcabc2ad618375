// Loop regions of an instruction list and the registers a range of records
// uses: the common ground of the passes that keep values in registers over a
// loop (register promotion, the FPU cache, invariant code motion).
//
// A loop region runs from a label line (its head) to the last jump back to
// that label (its tail). Regions are found on the list as it stands; a pass
// that inserts or deletes records keeps the pointers valid as long as it does
// not delete a region's head or tail.
#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "instrlist/instr.h"
#include "lowopt/opcodeinfo.h"

struct LoopRegion {
  Instruction* Head = nullptr;  // the label line the backward jumps go to
  Instruction* Tail = nullptr;  // the last jump back to Head
  int Parent = -1;  // index of the innermost enclosing region, -1 for none
  int Depth = 1;    // 1 for an outermost loop, one more per enclosing region

  // What the region (Head to Tail, both included) contains.
  bool HasCall = false;     // IsCallOp
  bool HasLocked = false;   // a Locked record (asm block) or a text line other than a comment
  bool HasString = false;   // a string instruction or a repeat prefix
  bool HasPointerRead = false;   // a memory read through a pointer (IsPointerAccess)
  bool HasPointerWrite = false;  // a memory write through a pointer
  bool HasReturn = false;   // ret, retf, retn, iret
  bool HasIndirectJump = false;  // a jump whose target is no label (jmp eax, jmp [x])

  // Jumps outside the region to a label inside it (the head included); the
  // fall-through into the head is not among them.
  std::vector<Instruction*> Entries;
  // Jumps inside the region to a label outside it or not in the list (the
  // routine's exit label), in list order. Tail itself is not an exit; when
  // it is conditional (or a loop instruction) the region also falls out
  // behind it (FallsOut).
  std::vector<Instruction*> Exits;
  bool FallsOut = false;
  // The record before Head can fall into it (it is not jmp or ret), or Head
  // is the first record: the code of the list is entered at its start.
  bool FallsIn = false;
};

// The loop regions of list, innermost first: every region comes before the
// regions that enclose it (by size, then by position). Regions that overlap
// without nesting are both listed; each one's Entries and Exits show the
// other's jumps that cross it.
std::vector<LoopRegion> FindLoops(const InstructionList& list);

// ret, retf, retn and the irets.
bool IsReturnOp(uint16_t op);
// call, the int instructions, into and bound (which may raise an interrupt).
bool IsCallOp(uint16_t op);

// The jumps of a list by the label they go to, each with its place in the
// list, so that the jumps into a region are found without walking the whole
// list for every region (a routine of thousands of loops). A pass that
// changes the jumps after building it reports each change: records linked
// into the list (Linked) and jumps given another label (Retargeted); it
// deletes no jump.
class JumpIndex {
 public:
  explicit JumpIndex(const InstructionList& list);
  // p has been linked into the list (nothing when it is no jump).
  void Linked(Instruction* p);
  // Jump p went to label from and now goes to the label it names.
  void Retargeted(Instruction* p, const std::string& from);
  // The jumps to label with their places, in list order; nullptr for none.
  const std::vector<std::pair<long, Instruction*>>* To(std::string_view label) const;

 private:
  void Number();
  void Add(Instruction* p, long place);
  const InstructionList& list_;
  std::unordered_map<std::string, std::vector<std::pair<long, Instruction*>>> byLabel_;
  std::unordered_map<const Instruction*, long> place_;
};

// Finds the region's Entries, Exits, FallsIn and FallsOut again from the
// list as it stands (after a pass has inserted jumps, such as stubs behind
// the code that jump back into a region); jumps is the list's index, up to
// date.
void RefreshJumps(const JumpIndex& jumps, LoopRegion& region);
// The same with an index made for the call (a walk of the whole list), for a
// pass that changes the list in ways the index is not told of.
void RefreshJumps(const InstructionList& list, LoopRegion& region);

// Operand i of p is a memory access that may reach any variable: not the
// operand of lea nor an address-of operand, with a Base or Index other than
// ebp and esp and no symbol name, or with a segment override. Named indexed
// accesses ([_A + eax * 4]) reach only their variable, ebp and esp relative
// ones the frame.
bool IsPointerAccess(const Instruction& p, int i);

// Whether operand i of instruction p may be written / read (the result of
// add, inc, shl ... is read too; that of mov, movzx, movsx, lea, pop and
// setcc is not). Instructions
// without an opcode entry (FPU, MMX) read their memory operands, and the
// storing ones (fst..., fist..., fbstp, fnst..., fsave, movd, movq) may
// write them.
bool OperandWritten(const Instruction& p, int i);
bool OperandRead(const Instruction& p, int i);

// The general registers (SetEax .. SetEsp bits) a record references,
// explicitly or implicitly, read or written: the opcode entry's registers
// (ActualReads / ActualWrites); for opcodes without an entry the registers
// of their register operands and the Base and Index of their memory
// operands; the registers of text operands (TextRegisters). A call (IsCallOp)
// counts as using every general register but ebp (called routines
// preserve none); so does a text line other than a comment (unknown code).
// Labels and comments use none.
RegisterSet RecordRegisters(const Instruction& p);
// The union of RecordRegisters from first to last (both included; last must
// follow first in the list, or be nil for the end of the list).
RegisterSet RangeRegisters(const Instruction* first, const Instruction* last);
