// The low-level optimizer: passes over the instruction list of one routine
// (or of a unit's initialization part, or of the main program), run between
// code generation and the assembly text writer.
//
// Every pass rewrites the list in place and leaves Locked records (code of
// asm blocks) alone: they are never changed, deleted or used in a pattern.
#pragma once
#include <string>
#include <string_view>

#include "instrlist/instr.h"

struct Compiler;

// The optimisation level (c.Switches.OptimizeLevel) from which each group of
// passes runs; every level runs the groups of the levels below it:
//   0 (-O-)   nothing
//   1 (-O1)   the peephole passes: CombineTriples, CombinePairs,
//             SimplifySingles, MergeLabels (the default level); UseFcomi
//             when the target processor has conditional moves
//   2 (-O2)   register allocation: dword variables kept in registers over
//             loops (PromoteRegisters), reals on the FPU stack
//             (LoadConstantsDirectly, CacheFpuVariables, ComputeInPlace);
//             Double loops in SSE2 code (UseSse) when the target processor
//             has it
//   3 (-O3)   loop-invariant code motion and strength reduction
//             (HoistInvariants)
//   4 to 9 and 255 (-Ox)   everything: also ScheduleInstructions,
//             TrackLoads and BranchRemover (with conditional moves when the
//             target processor has them)
constexpr int kLevelPeephole = 1;
constexpr int kLevelRegisters = 2;
constexpr int kLevelLoops = 3;
constexpr int kLevelAll = 4;

// Sets c.LowOpt.CmovAllowed from the target processor, then runs the passes
// of c.Switches.OptimizeLevel in this order: the peephole passes,
// HoistInvariants, PromoteRegisters, LoadConstantsDirectly, CacheFpuVariables,
// ComputeInPlace, UseFcomi, UseSse, then the scheduler, TrackLoads and
// BranchRemover. Call it once per list, right before the writer.
void OptimizeInstructionList(Compiler& c, InstructionList& list);

// ---- Peephole passes ----------------------------------------------------------
// Each rescans the list until a whole scan changes nothing.
void SimplifySingles(Compiler& c, InstructionList& list);
void CombinePairs(Compiler& c, InstructionList& list);
void CombineTriples(Compiler& c, InstructionList& list);
// From -O2 (with the peephole passes): a value computed in one register and
// then copied to another is computed in the other at once, where the first
// is dead behind the copy and the code in between is straight and names it
// only explicitly.
void CoalesceCopies(Compiler& c, InstructionList& list);

// From -O2: Double and Extended variables kept on the FPU stack over loops
// that make no call (lowopt/fpucache.cpp). A Double kept there has the
// value a store and reload would give it (its stores still go to memory,
// and raise an overflow where they did), except for a result that a
// Double holds only as a denormal: it keeps its 53 bits on the stack.
void CacheFpuVariables(Compiler& c, InstructionList& list);

// Right before CacheFpuVariables: loads of the real constants 0 and 1 of
// the constant pool become fldz and fld1, which need no memory and leave the
// cache no cell to keep (lowopt/fpuinplace.cpp).
void LoadConstantsDirectly(Compiler& c, InstructionList& list);

// Right after CacheFpuVariables: a result stored into a register below the
// top (fstp st(j)) is computed there, or swapped there with fxch, instead
// of being copied (lowopt/fpuinplace.cpp).
void ComputeInPlace(Compiler& c, InstructionList& list);

// On processors with fcomi (TargetHasCmov): a compare of two FPU registers
// whose status word goes to the flags through fstsw ax / sahf sets the
// flags itself (fcomi, fcomip, fucomi, fucomip), where nothing reads the
// sign, overflow or auxiliary flag afterwards.
void UseFcomi(Compiler& c, InstructionList& list);

// From -O2 on processors with SSE2 (TargetHasSse2): the FPU code of loops
// that compute with Doubles only becomes scalar SSE2 code, with the values
// moved between the FPU stack and the xmm registers on the ways in and out
// (lowopt/sse.cpp).
void UseSse(Compiler& c, InstructionList& list);

// Makes every jump to a run of adjacent compiler labels ("L" or "B" followed
// by digits) name the first label of the run and deletes the compiler labels
// that no instruction names. A jump to a compiler label that is neither in the
// list nor the routine's exit label (c.Codegen.ExitLabel) stops with Fatal
// "Jump to nowhere [name]".
void MergeLabels(Compiler& c, InstructionList& list);

// ---- Register promotion (lowopt/regalloc.cpp) -------------------------------------
// Keeps dword globals and frame slots in registers that a loop leaves free,
// with loads and write-backs where the loop is entered and left and around
// code that may reach them otherwise (pointers, string instructions).
// True when it changed the list.
bool PromoteRegisters(Compiler& c, InstructionList& list);

// ---- Scheduler, load tracking, branch remover ---------------------------------
void ScheduleInstructions(Compiler& c, InstructionList& list);
void TrackLoads(Compiler& c, InstructionList& list);

// ---- Loop passes (lowopt/licm.cpp) -----------------------------------------------
// Address arithmetic of loop regions (lowopt/loops.h) that only depends on
// variables the loop does not write is computed once before the loop, in a
// register the loop does not otherwise use; arithmetic on a variable that the
// loop steps by a constant once per iteration (a FOR control variable) is
// stepped beside it (strength reduction). Records that become dead go.
void HoistInvariants(Compiler& c, InstructionList& list);
void BranchRemover(Compiler& c, InstructionList& list);

// True when the target processor (CompilerSwitches::TargetProcessor code)
// has conditional moves: PPro (4), PII (5), 6, K7 (8) and P4 (9).
bool TargetHasCmov(int targetProcessor);
// True when it has the scalar SSE2 instructions: P4 (9).
bool TargetHasSse2(int targetProcessor);

// Location comparison of the patterns, by the kind of a: registers (1) and
// FPU locations (4) compare the register byte, memory, port and FS-relative
// references (2, 5, 6) Base, Index, Scale, Disp and Name (not the segment),
// constants (3) their value (kept in the bytes of Base, Index, Scale and
// Disp); any other kind is never the same.
bool SameLocation(const MemRef& a, const MemRef& b);
