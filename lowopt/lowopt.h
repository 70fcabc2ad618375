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

// Runs the passes selected by c.Switches.OptimizeLevel:
//   >= 1  CombineTriples, CombinePairs, SimplifySingles, MergeLabels; UseFcomi
//         on processors with conditional moves
//   >= 2  ScheduleInstructions
//   >= 3  TrackLoads
//   >= 4  BranchRemover (after CmovAllowed is set from the target processor)
// Call it once per list, right before the writer.
void OptimizeInstructionList(Compiler& c, InstructionList& list);

// ---- Peephole passes ----------------------------------------------------------
// Each rescans the list until a whole scan changes nothing.
void SimplifySingles(Compiler& c, InstructionList& list);
void CombinePairs(Compiler& c, InstructionList& list);
void CombineTriples(Compiler& c, InstructionList& list);

// On processors with fcomi (TargetHasCmov): a compare of two FPU registers
// whose status word goes to the flags through fstsw ax / sahf sets the
// flags itself (fcomi, fcomip, fucomi, fucomip), where nothing reads the
// sign, overflow or auxiliary flag afterwards.
void UseFcomi(Compiler& c, InstructionList& list);

// Makes every jump to a run of adjacent compiler labels ("L" or "B" followed
// by digits) name the first label of the run and deletes the compiler labels
// that no instruction names. A jump to a compiler label that is neither in the
// list nor the routine's exit label (c.Codegen.ExitLabel) stops with Fatal
// "Jump to nowhere [name]".
void MergeLabels(Compiler& c, InstructionList& list);

// ---- Scheduler, load tracking, branch remover ---------------------------------
void ScheduleInstructions(Compiler& c, InstructionList& list);
void TrackLoads(Compiler& c, InstructionList& list);
void BranchRemover(Compiler& c, InstructionList& list);

// True when the target processor (CompilerSwitches::TargetProcessor code)
// has conditional moves: PPro (4), PII (5), 6 and K7 (8).
bool TargetHasCmov(int targetProcessor);

// Location comparison of the patterns, by the kind of a: registers (1) and
// FPU locations (4) compare the register byte, memory, port and FS-relative
// references (2, 5, 6) Base, Index, Scale, Disp and Name (not the segment),
// constants (3) their value (kept in the bytes of Base, Index, Scale and
// Disp); any other kind is never the same.
bool SameLocation(const MemRef& a, const MemRef& b);
