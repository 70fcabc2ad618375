// State of the code generator, owned by the compiler context.
#pragma once
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/textfile.h"
#include "instrlist/instr.h"
#include "tree/location.h"

struct SymbolList;
struct SymbolEntry;
struct TypeEntry;
struct Instruction;

// A variable passed for a VAR parameter of a larger type (a short string
// for a longer string type, a byte for an integer): the routine works on a
// buffer of the parameter's size, which is copied back into the variable
// (cut to its maximum length or size) after the call.
struct WriteBack {
  Location Address;  // temporary holding the variable's address
  Location Buffer;
  int32_t MaxLength = 0;  // a string: its maximum length
  int8_t Size = 0;        // an ordinal: its size in bytes (0 for a string)
  int8_t RealSize = 0;    // a real: the variable's size (the buffer has BufferRealSize)
  int8_t BufferRealSize = 0;
};

// One active WITH statement. When an inner WITH needs esi, the address of an
// outer record held in esi is set aside in a frame temporary (Saved).
struct WithScope {
  Location Loc;
  SymbolList* Fields = nullptr;
  bool Saved = false;
  int32_t SavedAt = 0;  // the temporary is [ebp - SavedAt]
};

// A failing run-time check jumps to a stub at the end of its routine that
// calls the error routine: the stub's return address tells the error routine
// where the check was. One stub serves every check of a line and kind.
struct FailStub {
  int Label = 0;
  int32_t Line = 0;
  bool Range = false;  // error 201, else 215
};

// The line table of a module being written: the source line of each line
// label LN$k (k from 1), placed where the code of a new line starts.
struct ModuleLines {
  bool Lines = true;  // false for the system unit: its table gives only its code's bounds
  std::vector<int32_t> Entries;
};

// A FOR control variable inside its loop: it lies in Low..High.
struct KnownRange {
  const SymbolEntry* Var = nullptr;
  int64_t Low = 0, High = 0;
};

// The output files of the module being compiled. The driver creates and
// closes them (a user's pair waits aside while a unit of its uses clause is
// compiled); the code generator and the writer fill them.
struct ModuleOutput {
  std::unique_ptr<TextFile> Asm;  // NAME.ASM
  std::unique_ptr<TextFile> Asi;  // NAME.ASI
};

// An operand that holds registers while the code of another operand is
// generated (see OperandHold in codegen/cgint.h).
struct HeldOperand {
  enum Kind : uint8_t { Value, Real, Address };
  Location* Loc = nullptr;
  const TypeEntry* Type = nullptr;
  Instruction* After = nullptr;  // the last record when it was set aside (nil: none)
  Kind What = Value;
  bool Spilled = false;
};

struct CodegenState {
  ModuleOutput Output;

  // Register allocator. Bit n stands for register number n.
  uint32_t FreeRegisters = 0;
  uint32_t ReservedRegisters = 0;
  uint8_t LastAllocated = 0;  // last register handed out in rotating mode
  // Operands waiting for the operand being generated, outermost first.
  std::vector<HeldOperand> HeldOperands;
  // Those below it wait for a call whose arguments are being computed: the
  // call saved their registers and restores them afterwards.
  size_t HoldFloor = 0;

  // Routine being generated.
  int32_t CurrentFrameSize = 0;  // bytes below ebp: result, locals, temporaries
  int32_t CurrentLevel = 0;      // nesting depth of the routine
  int ExitLabel = 0;             // label before the epilogue, 0 = none
  int32_t LastLine = 0;          // line of the last "; line: " comment
  int LabelCounter = 0;          // last label number of the run

  // The slot of a function result, fixed at its first reference: the
  // function-result target and the result load of the epilogue both use it.
  // 0 = not fixed yet.
  int32_t ResultSlot = 0;
  // Routine being generated (nil for a main block or unit initialization).
  struct SymbolEntry* CurrentRoutine = nullptr;

  // The routine's body holds copied code (an asm block, an INLINE body),
  // which the rewrites of the whole body leave alone.
  bool CopiedCode = false;
  // The routine's frame may go once the low-level optimizer is done;
  // whether it holds locals (or temporaries).
  bool FrameOptional = false;
  bool FrameLocals = false;
  // The calls of the routine's body to routines that take their arguments
  // off the stack: the call, its operand and the bytes it takes.
  struct CallPop {
    const Instruction* Call = nullptr;
    Operand Target;
    int32_t Bytes = 0;
  };
  std::vector<CallPop> CallPops;

  // Save area of six registers around run-time calls, [ebp + SaveAreaAt];
  // 0 = none yet in this routine.
  int32_t SaveAreaAt = 0;

  // Names of the modules whose output is being written, outermost first.
  std::vector<std::string> ModuleNames;
  // Their line tables, outermost first.
  std::vector<ModuleLines> LineTables;
  // Failure stubs of the routine being generated.
  std::vector<FailStub> FailStubs;
  // The FOR loops being generated whose control variable's range is known.
  std::vector<KnownRange> KnownRanges;

  // VMT labels this module refers to, and those its own data defines.
  std::set<std::string> VmtsUsed;
  std::set<std::string> VmtsDefined;

  // Innermost WITH statement.
  Location WithLocation;
  SymbolList* WithFields = nullptr;
  std::vector<WithScope> WithStack;  // outermost first
  // While a WITH inside a method uses esi, the object's address (normally in
  // esi) is kept in the temporary [ebp - SelfSavedAt]; 0 = in esi.
  int32_t SelfSavedAt = 0;
  // New(p, Init) and Dispose(p, Done): the temporary [ebp - ObjectCallAt]
  // holds the object the constructor or destructor call works on (taken by
  // that call, whose arguments still see the routine's own Self); 0 = none.
  int32_t ObjectCallAt = 0;
  // Buffers to copy back after the call whose arguments are being passed
  // (a call records how many there were before its own arguments).
  std::vector<WriteBack> WriteBacks;

  // Jump mode of conditions (label numbers, 0 = none).
  int FalseLabel = 0;
  int JumpFalse = 0;
  int JumpTrue = 0;
  // Innermost loop.
  int BreakLabel = 0;
  int ContinueLabel = 0;

};
