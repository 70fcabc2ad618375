// Program and unit structure, and the builtin identifiers.
#include <cfloat>
#include <climits>
#include <utility>

#include "codegen/codegen.h"
#include "host/host.h"
#include "parser/parser_internal.h"

namespace {

// The driver's part of a heading (see ModuleEvents); parsing alone has none.
void ReportHeading(Compiler& c, const std::string& name, bool isUnit, int32_t line) {
  if (c.Parser.Modules.Heading) c.Parser.Modules.Heading(c, name, isUnit, line);
}

bool IsRoutineKeyword(uint8_t t) {
  return t == TokProcedure || t == TokFunction || t == TokConstructor || t == TokDestructor;
}

// Creates the module's entry and list, makes the list current and visible.
SymbolList* OpenModule(Compiler& c, const std::string& name) {
  // The module's own entry goes into the very list it describes, with UnitList pointing back at
  // that list, so a lookup in the module's scope also finds the module's name. The scope pushed
  // here is still open when ParseProgramOrUnit returns; that function restores only the list
  // pointers.
  SymbolList* list = NewSymbolList(c);
  auto e = NewSymbol();
  e->Name = CutName(name);
  e->Kind = SymUnit;
  e->AsmName = CutName(c.Driver.SourceName);
  e->UnitList = list;
  c.Symbols.CurrentList = list;
  AddSymbol(c, *list, std::move(e));
  PushScope(c.Symbols, list);
  return list;
}

// The full stop after the final END.
void ExpectFinalDot(Compiler& c) {
  if (Tok(c) != TokDot) Expected(c, ".");
}

// The routine entry is null because these bodies belong to no routine. The body itself may be null
// too, for a unit without an initialization block.
void Hand(Compiler& c, BodyKind kind, TreeNode* body) {
  if (c.Parser.OnBody) c.Parser.OnBody(kind, nullptr, body);
}

// Declarations of a program up to its main block, then the block.
void MainProgram(Compiler& c) {
  TreeHolder block(DeclarationPart(c));
  // Without a tree from DeclarationPart there was no main block, and asking for BEGIN reports
  // that.
  if (!block) Expect(c, TokBegin);
  ExpectFinalDot(c);
  // Mark 0 covers the gotos still pending at module level; a routine body checks its own from the
  // mark it took on entry. The check has to wait for the end of the block, since a goto may
  // precede its label.
  CheckGotoTargets(c, 0);
  c.Symbols.FrameSize = 0;
  // Optimize gets the holder, not the raw pointer, so the hook and the generator below both see
  // the tree it leaves there.
  Optimize(c, block);
  Hand(c, BodyKind::MainProgram, block.get());
  if (!c.Parser.ParseOnly) GenerateMainProgram(c, block.get());
}

// Interface or implementation declarations of a unit.
void UnitDeclarations(Compiler& c, bool headingOnly) {
  // Sections may come in any order and repeat. The first token that starts none of them is left
  // unread, for the caller to check against IMPLEMENTATION, BEGIN or END.
  for (;;) {
    uint8_t t = Tok(c);
    if (t == TokVar) VarSection(c);
    else if (t == TokConst) ConstSection(c);
    else if (t == TokType) TypeSection(c);
    else if (t == TokLabel) LabelSection(c);
    else if (IsRoutineKeyword(t)) ParseRoutine(c, headingOnly);
    else return;
  }
}

}  // namespace

// The driver may parse another module on the same Compiler before its callback returns, and
// ParseProgramOrUnit overwrites this state. If InInterface came back false in the middle of an
// interface, for example, the routines declared next would lose FlagPublic.
void UsesClause(Compiler& c) {
  SymbolState& S = c.Symbols;
  const std::string module = c.Parser.ModuleName;
  const std::string routinePrefix = S.RoutinePrefix, unitPrefix = S.UnitPrefix;
  SymbolList* const current = S.CurrentList;
  const int32_t depth = S.NestingDepth, frame = S.FrameSize;
  const StorageClass declClass = S.DeclClass;
  const bool inInterface = S.InInterface;
  SymbolEntry* const method = S.CurrentMethod;
  if (!c.Parser.Modules.UsesClause) Fatal(c, "Internal error: a uses clause without the driver");
  c.Parser.Modules.UsesClause(c);
  c.Parser.ModuleName = module;
  S.RoutinePrefix = routinePrefix;
  S.UnitPrefix = unitPrefix;
  S.CurrentList = current;
  S.NestingDepth = depth;
  S.FrameSize = frame;
  S.DeclClass = declClass;
  S.InInterface = inInterface;
  S.CurrentMethod = method;
}

// The first token selects a program, a unit or a program without heading. In each case the
// module's list is made current first, then the optimizer is set up and the header written,
// because bodies are generated while parsing goes on.
void ParseProgramOrUnit(Compiler& c) {
  SymbolState& S = c.Symbols;
  c.Parser.Depth = 0;
  c.Parser.ChainDepth = 0;
  S.InInterface = false;
  S.NestingDepth = 0;
  S.DeclClass = ClassGlobal;
  SymbolList* savedList = S.CurrentList;
  SymbolList* savedModule = S.ModuleList;
  if (Tok(c) == TokProgram) {
    NextToken(c);
    // Taken before ExpectIdent moves the scanner on, so the line reported is that of the name.
    const int32_t line = c.Scanner.TokenLine;
    std::string name = ExpectIdent(c);
    ReportHeading(c, name, false, line);
    c.Parser.ModuleName = name;
    S.ModuleList = OpenModule(c, name);
    if (Tok(c) == TokLParen) {
      NextToken(c);
      // The names in a heading such as program P(Input, Output) are only read past; the list is
      // dropped.
      IdentList(c);
      Expect(c, TokRParen);
    }
    Expect(c, TokSemicolon);
    InitTreeOptimizer(c);
    if (!c.Parser.ParseOnly) WriteProgramHeader(c);
    MainProgram(c);
  } else if (Tok(c) == TokUnit) {
    NextToken(c);
    // The name is only looked at here and stays the current token: UnitBody reads it with
    // ExpectIdent, which also reports a missing one.
    const std::string name = c.Scanner.TokenTextUpper;
    if (Tok(c) == TokIdent) ReportHeading(c, name, true, c.Scanner.TokenLine);
    c.Parser.ModuleName = name;
    const std::string savedUnitPrefix = S.UnitPrefix;
    S.UnitPrefix = name;
    // Symbol names carry a leading underscore, which the token text lacks; the prefix and module
    // name stay plain.
    SymbolList* list = OpenModule(c, "_" + name);
    S.ModuleList = list;
    // EnterBuiltins fills the current list, so it must follow OpenModule and precede the first
    // declaration.
    if (c.Switches.CompileSystemUnit) EnterBuiltins(c);
    InitTreeOptimizer(c);
    if (!c.Parser.ParseOnly) WriteProgramHeader(c);
    S.FrameSize = 0;
    UnitBody(c, name);
    if (!c.Parser.ParseOnly) {
      std::string dir, base, ext;
      SplitPath(c.Driver.SourceName, dir, base, ext);
      const ModuleEvents& m = c.Parser.Modules;
      // UnitBody has already freed the implementation's symbols, so the list passed on is the
      // interface's.
      SaveUnit(c, UpperCase(dir + base), list, m.UnitDone ? m.UnitDone(c) : nullptr);
    }
    S.UnitPrefix = savedUnitPrefix;
  } else {
    ReportHeading(c, "", false, c.Scanner.TokenLine);
    // A program without heading declares into the global list, which is
    // raised to the top so that its names hide those of the units.
    if (!S.GlobalList) S.GlobalList = NewSymbolList(c);
    PopScope(c.Symbols, S.GlobalList);
    PushScope(c.Symbols, S.GlobalList);
    S.CurrentList = S.GlobalList;
    S.ModuleList = S.GlobalList;
    InitTreeOptimizer(c);
    if (!c.Parser.ParseOnly) WriteProgramHeader(c);
    MainProgram(c);
  }
  S.CurrentList = savedList;
  S.ModuleList = savedModule;
}

void UnitBody(Compiler& c, const std::string& name) {
  SymbolState& S = c.Symbols;
  ExpectIdent(c);
  Expect(c, TokSemicolon);
  Expect(c, TokInterface);
  S.InInterface = true;
  if (Tok(c) == TokUses) UsesClause(c);
  UnitDeclarations(c, true);
  // The interface list is complete here and the implementation's uses clause is still unread, so
  // the driver learns of the finished interface before more units are requested.
  if (c.Parser.Modules.InterfaceDone) c.Parser.Modules.InterfaceDone(c);
  S.InInterface = false;
  Expect(c, TokImplementation);
  if (Tok(c) == TokUses) UsesClause(c);
  SymbolList* savedList = S.CurrentList;
  SymbolList* impl = NewSymbolList(c);
  PushScope(c.Symbols, impl);
  S.CurrentList = impl;
  // Through InterfaceList, DeclaredHere finds the interface's headings, so a body in the
  // implementation completes its heading instead of declaring a new routine.
  SymbolList* const outerInterface = std::exchange(c.Parser.InterfaceList, savedList);
  UnitDeclarations(c, false);
  c.Parser.InterfaceList = outerInterface;
  // Both lists are checked once all declarations are read: the first for interface headings and
  // methods, the second for FORWARD routines of the implementation.
  CheckBodies(c, savedList);
  CheckBodies(c, impl);
  TreeHolder init;
  if (Tok(c) == TokBegin) init.reset(CompoundStatement(c));
  else Expect(c, TokEnd);
  ExpectFinalDot(c);
  CheckGotoTargets(c, 0);
  S.FrameSize = 0;
  Optimize(c, init);
  Hand(c, BodyKind::UnitInit, init.get());
  if (!c.Parser.ParseOnly) GenerateUnitInit(c, name, init.get());
  // The tree may refer to implementation symbols, so it goes before their list is freed.
  init.reset();
  PopScope(c.Symbols, impl);
  FreeSymbolList(c, impl);
  S.CurrentList = savedList;
}

void EnterBuiltins(Compiler& c) {
  SymbolList& list = *c.Symbols.CurrentList;
  auto type = [&](const char* name, TypeEntry* t) {
    auto e = NewSymbol();
    e->Name = name;
    e->Kind = SymType;
    e->TypeRef = t;
    e->Flags = FlagPublic;
    AppendSymbol(list, std::move(e));
  };
  type("_POINTER", NewType(c, TypePointer));
  TypeEntry* b = NewType(c, TypeBoolean);
  b->Low = 0;
  b->High = 1;
  b->SizeClass = SizeUnsigned8;
  type("_BOOLEAN", b);
  TypeEntry* d = NewType(c, TypeOrdinal);
  d->Low = INT32_MIN;
  d->High = INT32_MAX;
  d->SizeClass = SizeDword;
  type("_DWORD", d);
  TypeEntry* r = NewType(c, TypeReal);
  // The lower bound is the negated maximum; DBL_MIN is the smallest positive normal value.
  r->RealLow = -DBL_MAX;
  r->RealHigh = DBL_MAX;
  r->RealClass = RealDouble;
  type("_DOUBLE", r);
  TypeEntry* t = NewType(c, TypeFile);
  t->FileClass = FileText;
  type("_TEXT", t);
  TypeEntry* u = NewType(c, TypeOrdinal);
  u->Low = 0;
  // Compared as signed numbers, High (-1) lies below Low (0), so code that compares bounds must
  // recognize this type first.
  u->High = -1;  // 4294967295 (IsUnsigned32)
  u->SizeClass = SizeDword;
  type("_LONGWORD", u);
  struct Builtin {
    const char* Name;
    SymbolKind Kind;
    BuiltinRoutine No;
  };
  static constexpr Builtin builtins[] = {
      {"_WRITELN", SymProcedure, BuiltinWriteLn}, {"_WRITE", SymProcedure, BuiltinWrite},
      {"_READLN", SymProcedure, BuiltinReadLn},   {"_READ", SymProcedure, BuiltinRead},
      {"_INC", SymProcedure, BuiltinInc},         {"_DEC", SymProcedure, BuiltinDec},
      {"_SUCC", SymFunction, BuiltinSucc},        {"_PRED", SymFunction, BuiltinPred},
      {"_ORD", SymFunction, BuiltinOrd},          {"_CHR", SymFunction, BuiltinChr},
      {"_SIZEOF", SymFunction, BuiltinSizeOf},    {"_NEW", SymProcedure, BuiltinNew},
      {"_DISPOSE", SymProcedure, BuiltinDispose}, {"_LENGTH", SymFunction, BuiltinLength},
      {"_ASSIGNED", SymFunction, BuiltinAssigned}, {"_LOW", SymFunction, BuiltinLow},
      {"_HIGH", SymFunction, BuiltinHigh},         {"_INCLUDE", SymProcedure, BuiltinInclude},
      {"_EXCLUDE", SymProcedure, BuiltinExclude},
  };
  for (const Builtin& bi : builtins) {
    auto e = NewSymbol();
    e->Name = bi.Name;
    e->Kind = bi.Kind;
    // This number marks the routine as built in: CheckBodies then asks for no body, and
    // EarlierHeading does not take the entry for a heading that awaits one.
    e->BuiltinNo = bi.No;
    e->Flags = FlagPublic;
    AppendSymbol(list, std::move(e));
  }
}
