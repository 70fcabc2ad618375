// CompilerSwitches: every option and compiler switch, with its default.
// Set from KVR.INI options, the command line and source directives, in that order.
#pragma once
#include <cstdint>

// The one-letter switches of Turbo Pascal programs ({$B+}, {$R-}, ...),
// kept (and tested by {$IFOPT}) for the programs that set them; only
// CompleteBoolean and IoChecks change the code. They belong to the module
// that sets them: each module starts with these defaults, and a unit
// compiled on the way leaves the switches of the module that uses it as
// they were.
struct LanguageSwitches {
  bool CompleteBoolean = false;     // {$B+}: and/or evaluate both operands
  bool IoChecks = true;             // {$I+}: an I/O error ends the program
  bool RangeChecks = false;         // {$R+}
  bool OverflowChecks = false;      // {$Q+}
  bool StackChecks = true;          // {$S+}
  bool StrictVarStrings = true;     // {$V+}
  bool ExtendedSyntax = true;       // {$X+}
  bool NumericProcessor = true;     // {$N+}: the FPU is always used
  bool Emulation = true;            // {$E+}
  bool Code286 = true;              // {$G+}: 32-bit code always
  bool FarCalls = false;            // {$F+}
  bool AlignData = true;            // {$A+}
  bool DebugInfo = true;            // {$D+}
  bool LocalSymbols = true;         // {$L+}
  bool TypedAddress = false;        // {$T+}
  bool SymbolInfo = true;           // {$Y+}
};

struct CompilerSwitches {
  bool NestedComments = false;      // -Sc, {$C+}
  bool CStyleComments = false;      // -Sz, {$CC+}
  bool AdaComments = true;          // {$AC+}
  int16_t OptimizeLevel = 1;        // -O-, -O1..-O9, -Ox (255), {$O...}
  bool OptimizeInlineAsm = false;   // {$OI}
  bool CommonSubexpressions = false;  // -OC
  bool CompileSystemUnit = false;   // -Cs
  bool ShuffleRegisters = false;    // -Cr
  bool RegisterCalling = true;      // -Cc-
  bool LineNumbers = false;         // -Dl
  bool CreateBatch = false;         // -Ba
  bool ExecuteBatch = false;        // -Bx
  uint16_t DataAlign = 4;           // -A1, -A2, -A4, -A8, -AF
  bool AlignStackFrame = false;     // -As
  bool SmartAlignStrings = false;   // -Ap
  bool AsmBlocksSkipped = false;    // {$AD+}
  bool ParenthesesRequired = false; // -Sp
  bool SwitchP = true;              // {$P+}
  LanguageSwitches Language;        // {$B+}, {$R+}, ... (per module)
  bool RebuildAll = false;          // -B
  bool Hints = false;               // -Dh
  bool DecimalNumbers = false;      // -Dd
  int32_t HeapSize = 4194304;       // -M<n>, {$M n}
  uint8_t TargetProcessor = 2;      // -Op<name>; 2 = Pentium
};
