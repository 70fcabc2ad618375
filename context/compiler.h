// The compiler context: one state record per subsystem, owned here instead of
// globals. Functions take the context (or the part they need) by reference.
#pragma once
#include "codegen/state.h"
#include "common/console.h"
#include "common/switches.h"
#include "driver/state.h"
#include "inlineasm/state.h"
#include "instrlist/state.h"
#include "lowopt/state.h"
#include "objwriter/state.h"
#include "parser/state.h"
#include "scanner/state.h"
#include "symbols/state.h"
#include "treeopt/state.h"
#include "units/state.h"

struct Compiler {
  Console Out;
  CompilerSwitches Switches;
  DriverState Driver;
  ScannerState Scanner;
  SymbolState Symbols;
  ParserState Parser;
  TreeOptState TreeOpt;
  CodegenState Codegen;
  InstrListState Instr;
  LowOptState LowOpt;
  InlineAsmState InlineAsm;
  ObjectState Object;
  UnitFileState Units;
};
