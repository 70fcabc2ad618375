// The dispatcher, routine frames, the module head, the initialization part
// and main block, and the global data of a module.
#include <algorithm>
#include <cstdio>
#include <string>

#include "codegen/cgint.h"
#include "codegen/codegen.h"
#include "common/version.h"
#include "context/compiler.h"
#include "context/diag.h"
#include "host/host.h"
#include "instrlist/writer.h"
#include "lowopt/lowopt.h"
#include "symbols/symbols.h"
#include "tree/tree.h"


namespace cg {

int32_t Size(Compiler& c, const TypeEntry* t) { return t ? GetSize(c, t) : 0; }
TypeKind KindOf(const TypeEntry* t) { return t ? t->TypeKind : TypeNone; }
bool IsReal(const TypeEntry* t) { return t && t->TypeKind == TypeReal; }
bool IsString(const TypeEntry* t) { return t && t->TypeKind == TypeString; }
bool ResultThroughAddress(const TypeEntry* t) {
  TypeKind k = KindOf(t);
  return k == TypeString || k == TypeRecord || k == TypeArray || k == TypeSet;
}

int NewLabel(Compiler& c) { return ++c.Codegen.LabelCounter; }
std::string LabelText(int n) { return "L" + std::to_string(n); }
void PlaceLabel(Compiler& c, int n) { EmitLabel(c, LabelText(n)); }
void EmitJump(Compiler& c, uint16_t op, int label) {
  EmitText(c, op, 0, LabelText(label));
}

namespace {

// The type of an operation on a call of an overloaded routine is known only
// once the call is generated (the overload is chosen here): integer
// operations give a 32-bit value, whatever writes or passes it next.
void TypeOperationFromOperands(Compiler& c, TreeNode* n) {
  if (!n || n->Typ) return;
  switch (n->NodeKind) {
    case NodeAdd: case NodeSub: case NodeMul: case NodeDiv: case NodeMod:
    case NodeShl: case NodeShr: case NodeAnd: case NodeOr: case NodeXor:
    case NodeNegate: case NodeNot:
      break;
    default:
      return;
  }
  auto ordinal = [](const TreeNode* o) {
    TypeKind k = o ? KindOf(o->Typ) : TypeNone;
    return k == TypeOrdinal || k == TypeEnum;
  };
  if (ordinal(n->Left) && (!n->Right || ordinal(n->Right) || n->Right->NodeKind == NodeIntConst))
    n->Typ = c.TreeOpt.DwordType;
}

}  // namespace

void GenerateNode(Compiler& c, TreeNode*& slot) {
  TreeNode* n = slot;
  if (!n) return;
  CodegenState& s = c.Codegen;
  if (c.Switches.LineNumbers && n->Line != s.LastLine) {
    s.LastLine = n->Line;
    EmitLine(c, "; line: " + std::to_string(n->Line));
  }
  // The code of the node belongs to its line; what its parent emits after it
  // belongs to the parent's line again.
  const int32_t outerLine = c.Instr.Line;
  if (n->Line) c.Instr.Line = n->Line;
  switch (n->NodeKind) {
    case NodeAssign: GenAssignment(c, *n); break;
    case NodeLess: case NodeLessEqual: case NodeGreater:
    case NodeGreaterEqual: case NodeEqual: case NodeNotEqual:
      GenComparison(c, *n, 0, false);
      break;
    case NodeIn: GenIn(c, *n, 0, false); break;
    case NodeAdd: GenAddition(c, *n); break;
    case NodeSub: GenSubtraction(c, *n); break;
    case NodeOr: case NodeXor: case NodeAnd: GenLogical(c, *n); break;
    case NodeMul: GenMultiplication(c, *n); break;
    case NodeDivide: GenRealDivision(c, *n); break;
    case NodeDiv: case NodeMod: GenDivMod(c, *n); break;
    case NodeShl: case NodeShr: GenShift(c, *n); break;
    case NodeNegate: GenNegation(c, *n); break;
    case NodeNot: GenNot(c, *n); break;
    case NodeFor: GenFor(c, *n); break;
    case NodeWhile: GenWhile(c, *n); break;
    case NodeRepeat: GenRepeat(c, *n); break;
    case NodeIf: GenIf(c, *n); break;
    case NodeAsm: GenAsmBlock(c, *n); break;
    case NodeWith: GenWith(c, *n); break;
    case NodeBreak: case NodeContinue: GenBreakContinue(c, *n); break;
    case NodeExit: GenExit(c, *n); break;
    case NodeBlock: GenBlock(c, *n); break;
    case NodeVariable: GenVariable(c, *n); break;
    case NodeTypecast: GenTypeConversion(c, *n); break;
    case NodeLabelDef: GenLabelDef(c, *n); break;
    case NodeGoto: GenGoto(c, *n); break;
    case NodeCall: DoCall(c, *n); break;
    case NodeResultTarget: GenResultTarget(c, *n); break;
    case NodeIndex: GenIndex(c, *n); break;
    case NodeDeref: GenDereference(c, *n); break;
    case NodeAddress: GenAddressOf(c, *n); break;
    case NodeField: GenFieldAccess(c, *n); break;
    case NodeCase: GenCase(c, *n); break;
    case NodeIntConst: case NodeCharConst: case NodeStringConst:
    case NodeRealConst: case NodeSetConst: case NodePCharConst:
      GenConstant(c, *n);
      break;
    default:
      ErrorAtLine(c, "Code-generator: " + std::to_string(static_cast<int>(n->NodeKind)), n->Line);
  }
  c.Instr.Line = outerLine;
  TypeOperationFromOperands(c, slot);
}

namespace {

void ClearWith(Compiler& c) {
  c.Codegen.SaveAreaAt = 0;
  c.Codegen.WithLocation = Location();
  c.Codegen.WithFields = nullptr;
  c.Codegen.WithStack.clear();
  c.Codegen.SelfSavedAt = 0;
  c.Codegen.ObjectCallAt = 0;
}

std::string LineLabel(size_t k) { return "LN$" + std::to_string(k); }

// Gives the optimized code of the list its line labels: one wherever the
// code of another source line begins. The labels come after every
// optimization, so the code stays the same.
void LabelLines(Compiler& c) {
  if (c.Codegen.LineTables.empty() || !c.Codegen.LineTables.back().Lines) return;
  std::vector<int32_t>& lines = c.Codegen.LineTables.back().Entries;
  int32_t last = lines.empty() ? 0 : lines.back();
  for (Instruction* p = c.Instr.List.First(); p; p = p->Next) {
    if (p->Kind != InstrOp || p->Line == 0 || p->Line == last) continue;
    last = p->Line;
    lines.push_back(last);
    auto label = NewInstruction(c);
    label->Kind = InstrLabel;
    label->Text = LineLabel(lines.size());
    c.Instr.List.InsertBefore(p, std::move(label));
  }
}

// A jump of inline assembler to a local label (@name) that no asm block of
// the routine defines is an error at the jump's line.
void CheckAsmLabels(Compiler& c) {
  std::vector<std::string_view> defined;
  for (const Instruction* p = c.Instr.List.First(); p; p = p->Next)
    if (p->Kind == InstrLabel) defined.push_back(p->Text);
  for (const Instruction* p = c.Instr.List.First(); p; p = p->Next) {
    const uint16_t op = p->Opcode;
    const bool jump = op == OpJmp || (op >= OpJa && op <= OpJz) || (op >= OpLoop && op <= OpLoopz) ||
                      op == OpJcxz || op == OpJecxz;
    if (p->Kind != InstrOp || !jump || p->Operand1.Kind != OperandText ||
        p->Operand1.Text.find('@') == std::string::npos)
      continue;
    if (std::find(defined.begin(), defined.end(), p->Operand1.Text) == defined.end())
      ReportError(c, "unknown label", p->Line);
  }
}

void FinishList(Compiler& c) {
  CheckAsmLabels(c);
  EmitFailStubs(c);
  OptimizeInstructionList(c, c.Instr.List);
  LabelLines(c);
  if (c.Codegen.Output.Asm) WriteInstructionList(c, *c.Codegen.Output.Asm);
  FreeInstructionList(c);
}

int32_t RoundUp(int32_t v, int32_t align) {
  if (align <= 1) return v;
  int32_t r = v & (align - 1);
  return r ? v + align - r : v;
}

// A value open array parameter gets a copy of its array below the frame,
// made on entry: its slot then holds the copy's address. Only esi (a
// method's object) carries a value at this point; the room is rounded to
// keep the stack aligned.
void CopyValueOpenArrays(Compiler& c, const SymbolEntry& routine) {
  const int32_t align = c.Switches.AlignStackFrame ? 8 : 4;
  for (const SymbolEntry* p = routine.ParamList ? routine.ParamList->First : nullptr; p; p = p->Next) {
    if (p->StorageClass != ClassValueParam || !IsOpenArray(p->TypeRef)) continue;
    const Location address = Mem(RegEbp, p->Offset), high = Mem(RegEbp, p->Offset + 4);
    const int32_t element = Size(c, p->TypeRef->ElementType);
    EmitRegMem(c, OpMov, 4, RegEcx, 4, high);
    EmitReg(c, OpInc, 4, RegEcx);
    if (element != 1) EmitRegImm(c, OpImul, 4, RegEcx, element);
    EmitRegReg(c, OpMov, 4, RegEax, 4, RegEcx);
    EmitRegImm(c, OpAdd, 4, RegEax, align - 1);
    EmitRegImm(c, OpAnd, 4, RegEax, -align);
    EmitRegReg(c, OpSub, 4, RegEsp, 4, RegEax);
    EmitRegReg(c, OpMov, 4, RegEdx, 4, RegEsi);
    EmitRegMem(c, OpMov, 4, RegEsi, 4, address);
    EmitRegReg(c, OpMov, 4, RegEdi, 4, RegEsp);
    EmitMemReg(c, OpMov, 4, address, 4, RegEdi);
    EmitOp(c, OpCld);
    EmitText(c, OpRep, 0, "movsb");
    EmitRegReg(c, OpMov, 4, RegEsi, 4, RegEdx);
  }
}

bool ResultInSlot(const TypeEntry* t) {
  TypeKind k = KindOf(t);
  return k == TypeEnum || k == TypeBoolean || k == TypeOrdinal || k == TypePointer ||
         k == TypeReal || k == TypeProcedural;
}

// Bytes of a little-endian number as data.
std::string ByteList(uint32_t v, int n) {
  std::string text;
  for (int i = 0; i < n; ++i) text += (i ? ", " : "") + std::to_string((v >> (8 * i)) & 255);
  return text;
}

// Ends the module's code and writes its line table under label: the
// addresses where its code starts and ends, the number of entries, flags
// (1: the system unit, whose table has no entries; 2: lines take four
// bytes, else two), the address of each entry's code, their lines and the
// source file's name as a short string. The run-time error routine of the
// system unit reads it.
void WriteLineTable(Compiler& c, const std::string& label) {
  CodegenState& s = c.Codegen;
  if (s.LineTables.empty()) return;
  const ModuleLines table = std::move(s.LineTables.back());
  s.LineTables.pop_back();
  const AsmDefinition& d = c.Driver.Asm;
  AsmWriteLn(c, LineLabel(0) + "END:");
  AsmWriteLn(c, "");
  AsmWriteLn(c, ";--- Line table");
  AsmWriteLn(c, "");
  AsmWriteLn(c, d.DataSection);
  AsmWriteLn(c, d.AlignLine);
  const std::vector<int32_t>& lines = table.Entries;
  const bool wide = std::any_of(lines.begin(), lines.end(), [](int32_t l) { return l > 65535; });
  const uint32_t flags = (table.Lines ? 0 : 1) | (wide ? 2 : 0);
  AsmWriteLn(c, label + "\tDD\t" + d.OffsetPrefix + "\t" + LineLabel(0));
  AsmWriteLn(c, "\tDD\t" + d.OffsetPrefix + "\t" + LineLabel(0) + "END");
  AsmWriteLn(c, "\t" + d.ByteData + "\t" + ByteList(static_cast<uint32_t>(lines.size()), 4) + ", " +
                    ByteList(flags, 4));
  for (size_t k = 1; k <= lines.size(); ++k) AsmWriteLn(c, "\tDD\t" + d.OffsetPrefix + "\t" + LineLabel(k));
  for (size_t k = 0; k < lines.size(); k += 16) {
    std::string data;
    for (size_t i = k; i < lines.size() && i < k + 16; ++i)
      data += (data.empty() ? "" : ", ") + ByteList(static_cast<uint32_t>(lines[i]), wide ? 4 : 2);
    AsmWriteLn(c, "\t" + d.ByteData + "\t" + data);
  }
  std::string dir, base, ext;
  SplitPath(c.Driver.SourceName, dir, base, ext);
  const std::string name = UpperCaseName(base + ext).substr(0, 255);
  std::string data = std::to_string(name.size());
  for (unsigned char ch : name) data += ", " + std::to_string(ch);
  AsmWriteLn(c, "\t" + d.ByteData + "\t" + data);
  AsmWriteLn(c, "");
}

// The program's list of the line tables of its modules, ended by nil, as
// the system unit's LineTables. A unit whose unit file was written without
// a line table is left out (its errors name no line).
void WriteModuleTables(Compiler& c, const std::string& programName) {
  SymbolEntry* tables = LookupSystem(c.Symbols, "_LINETABLES");
  if (!tables || tables->Kind != SymVariable) return;  // a system unit without line tables
  const AsmDefinition& d = c.Driver.Asm;
  AsmWriteLn(c, d.AlignLine);
  DeclarePublic(c, tables->AsmName);
  AsmWriteLn(c, tables->AsmName + "\tDD\t" + d.OffsetPrefix + "\tLINES$$" + programName);
  for (const std::string& unit : c.Units.Order) {
    if ("_" + unit == programName) continue;
    auto r = c.Units.Records.find(unit);
    if (r == c.Units.Records.end() || !(r->second.Compiled || r->second.Info.LineTable)) continue;
    DeclareExtern(c, "LINES$$" + unit);
    AsmWriteLn(c, "\tDD\t" + d.OffsetPrefix + "\tLINES$$" + unit);
  }
  AsmWriteLn(c, "\t" + d.ByteData + "\t0, 0, 0, 0");
  AsmWriteLn(c, "");
  tables->Flags = static_cast<uint16_t>((tables->Flags & ~FlagExternal) | FlagDefined);
}

}  // namespace

}  // namespace cg

using namespace cg;

void WriteProgramHeader(Compiler& c) {
  const AsmDefinition& d = c.Driver.Asm;
  // Units compiled in the middle of their user write their own heads: the
  // name of each module is kept until its end.
  c.Codegen.ModuleNames.push_back(c.Parser.ModuleName);
  AsmWriteLn(c, "; Program: " + c.Parser.ModuleName);
  AsmWriteLn(c, "; Assembler: " + d.AssemblerName);
  AsmWriteLn(c, "; Generated by KVR " + std::string(KvrVersion));
  AsmWriteLn(c, d.HeaderLine1);
  AsmWriteLn(c, d.HeaderLine2);
  AsmWriteLn(c, d.HeaderLine3);
  AsmWriteLn(c, d.HeaderLine4);
  // The assembler runs on this host: it gets the host's name of the file.
  std::string asi = c.Codegen.Output.Asi ? HostPath(c.Codegen.Output.Asi->Name()) : std::string();
  AsmWriteLn(c, d.IncludeDirective + " " + d.IncludeQuote + asi.substr(0, 79) + d.IncludeQuote);
  // The module's code starts here.
  c.Codegen.LineTables.push_back(ModuleLines{!c.Switches.CompileSystemUnit, {}});
  AsmWriteLn(c, LineLabel(0) + ":");
}

void GenerateRoutine(Compiler& c, SymbolEntry& routine, TreeNode* body) {
  CodegenState& s = c.Codegen;
  ClearWith(c);
  ResetInstructionList(c);
  SymbolEntry* savedRoutine = s.CurrentRoutine;
  int32_t savedSlot = s.ResultSlot;
  s.CurrentRoutine = &routine;
  s.CurrentLevel = routine.Depth;
  int savedExit = s.ExitLabel;
  s.ExitLabel = NewLabel(c);
  s.CurrentFrameSize = routine.FrameSize;
  c.Instr.Line = body ? body->Line : 0;
  const TypeEntry* rt = routine.Kind == SymFunction ? routine.ResultType : nullptr;
  int32_t align = c.Switches.DataAlign ? c.Switches.DataAlign : 1;
  s.ResultSlot = 0;
  if (rt && ResultInSlot(rt) && routine.ResultSlot) {
    // The slot among the locals that nested routines set the result in.
    s.ResultSlot = routine.ResultSlot;
  } else if (rt && ResultInSlot(rt)) {
    // One slot for the result, below the locals and above every temporary.
    s.CurrentFrameSize = RoundUp(routine.FrameSize, align);
    routine.FrameSize = s.CurrentFrameSize;
    s.ResultSlot = s.CurrentFrameSize;
  }
  ResetRegisters(c);
  s.ReservedRegisters = routine.RegParamSet;
  // A method receives its object in esi, which its fields are reached
  // through: esi keeps it for the whole body.
  if (routine.IsMethod() || c.Symbols.CurrentMethod) s.ReservedRegisters |= Bit(RegEsi);
  s.FreeRegisters &= ~s.ReservedRegisters;
  bool isInline = (routine.RoutineFlags & RoutineInline) == RoutineInline;
  bool asmInline = (routine.RoutineFlags & RoutineAssembler) && isInline;
  // An assembler routine works on the caller's array itself.
  if (!(routine.RoutineFlags & RoutineAssembler) && !isInline) CopyValueOpenArrays(c, routine);
  TreeNode* slot = body;
  GenerateNode(c, slot);
  TypeKind rk = KindOf(rt);
  // Every top-level routine of the system unit has a frame: the error
  // routine follows the chain of frames out of the system unit to the
  // statement that called it.
  const bool chained = c.Switches.CompileSystemUnit && routine.Depth < 2 && !isInline;
  bool frame = s.CurrentFrameSize != 0 || ResultThroughAddress(rt) || (routine.ParamSize != 0 && !isInline) ||
               chained;
  const AsmDefinition& d = c.Driver.Asm;
  if (frame) {
    PlaceLabel(c, s.ExitLabel);
    if (rt && ResultInSlot(rt)) {
      Location slotLoc = Mem(RegEbp, -s.ResultSlot);
      if (rk == TypeReal)
        EmitMem(c, OpFld, static_cast<int8_t>(Size(c, rt)), slotLoc);
      else
        EmitRegMem(c, OpMov, static_cast<int8_t>(Size(c, rt)), RegEax,
                   static_cast<int8_t>(Size(c, rt)), slotLoc);
    }
    // With -As the stack pointer (not the frame pointer, through which the
    // parameters are reached) is aligned to 8; mov esp, ebp undoes it.
    if (!asmInline) EmitRegReg(c, OpMov, 4, RegEsp, 4, RegEbp);
    EmitReg(c, OpPop, 4, RegEbp);
    if (routine.ParamSize != 0 && !isInline)
      EmitImm(c, OpRet, 0, routine.ParamSize);
    else
      EmitOp(c, OpRet);
    if (!asmInline && s.CurrentFrameSize != 0) {
      if (c.Switches.AlignStackFrame) {
        PrependRegImm(c, OpAnd, 4, RegEsp, -8);
        PrependRegImm(c, OpSub, 4, RegEsp, s.CurrentFrameSize + 4);
      } else {
        PrependRegImm(c, OpSub, 4, RegEsp, s.CurrentFrameSize);
      }
    }
    PrependRegReg(c, OpMov, 4, RegEbp, 4, RegEsp);
    PrependReg(c, OpPush, 4, RegEbp);
    PrependLabel(c, routine.AsmName);
    PrependLine(c, d.AlignLine);
  } else {
    AsmWriteLn(c, d.AlignLine);
    AsmWriteLn(c, routine.AsmName + ":");
    PlaceLabel(c, s.ExitLabel);
    if (routine.ParamSize != 0 && !isInline)
      EmitImm(c, OpRet, 0, routine.ParamSize);
    else if (routine.Depth >= 2)
      EmitImm(c, OpRet, 0, 4);
    else
      EmitOp(c, OpRet);
  }
  FinishList(c);
  s.ExitLabel = savedExit;
  s.CurrentRoutine = savedRoutine;
  s.ResultSlot = savedSlot;
}

void GenerateUnitInit(Compiler& c, const std::string& unitName, TreeNode* body) {
  CodegenState& s = c.Codegen;
  s.VmtsDefined.clear();
  if (!s.ModuleNames.empty()) s.ModuleNames.pop_back();
  ClearWith(c);
  ResetInstructionList(c);
  AsmWriteLn(c, "");
  const AsmDefinition& d = c.Driver.Asm;
  // Every unit provides its initialization routine (a bare ret without an
  // initialization part), so that every program may call it.
  std::string label = "_" + unitName + "$MAIN";
  DeclarePublic(c, label);
  int savedExit = s.ExitLabel;
  s.ExitLabel = NewLabel(c);  // the target of exit inside the part
  s.CurrentRoutine = nullptr;
  s.CurrentLevel = 0;
  s.ResultSlot = 0;
  s.CurrentFrameSize = 0;  // only temporaries live in this frame
  c.Instr.Line = body ? body->Line : 0;
  ResetRegisters(c);
  TreeNode* slot = body;
  GenerateNode(c, slot);
  PlaceLabel(c, s.ExitLabel);
  if (s.CurrentFrameSize != 0) {
    EmitRegReg(c, OpMov, 4, RegEsp, 4, RegEbp);
    EmitReg(c, OpPop, 4, RegEbp);
    PrependRegImm(c, OpSub, 4, RegEsp, s.CurrentFrameSize);
    PrependRegReg(c, OpMov, 4, RegEbp, 4, RegEsp);
    PrependReg(c, OpPush, 4, RegEbp);
  }
  EmitOp(c, OpRet);
  PrependLabel(c, label);
  PrependLine(c, d.AlignLine);
  FinishList(c);
  s.ExitLabel = savedExit;
  const std::string table = "LINES$$" + unitName;
  DeclarePublic(c, table);
  WriteLineTable(c, table);
  WriteInitializedGlobals(c);
  WriteUninitializedGlobals(c);
  AsmWriteLn(c, "");
  AsmWriteLn(c, d.EndDirective);
}

void GenerateMainProgram(Compiler& c, TreeNode* body) {
  CodegenState& s = c.Codegen;
  s.VmtsDefined.clear();
  ClearWith(c);
  ResetInstructionList(c);
  s.ExitLabel = NewLabel(c);
  s.CurrentRoutine = nullptr;
  s.CurrentLevel = 0;
  s.ResultSlot = 0;
  s.CurrentFrameSize = 0;  // only temporaries live in this frame
  const AsmDefinition& d = c.Driver.Asm;
  AsmWriteLn(c, "");
  AsmWriteLn(c, d.AlignLine);
  DeclarePublic(c, d.EntryLabel);
  AsmWriteLn(c, d.EntryLabel + ":");
  c.Instr.Line = body ? body->Line : 0;
  ResetRegisters(c);
  TreeNode* slot = body;
  GenerateNode(c, slot);
  if (s.CurrentFrameSize != 0) {
    PrependRegImm(c, OpSub, 4, RegEsp, s.CurrentFrameSize);
    PrependRegReg(c, OpMov, 4, RegEbp, 4, RegEsp);
    PrependReg(c, OpPush, 4, RegEbp);
  }
  std::string programName = c.Parser.ModuleName;
  if (!s.ModuleNames.empty()) {
    programName = s.ModuleNames.back();
    s.ModuleNames.pop_back();
  }
  // Initialization calls of the units, in the order in which they were
  // completed: each after the units it uses.
  for (auto unit = c.Units.Order.rbegin(); unit != c.Units.Order.rend(); ++unit) {
    if ("_" + *unit == programName) continue;
    std::string label = "_" + *unit + "$MAIN";
    PrependText(c, OpCall, 0, label);
    DeclareExtern(c, label);
  }
  PlaceLabel(c, s.ExitLabel);
  LookupSystem(c.Symbols, "_PROGRAMEXIT");
  EmitText(c, OpCall, 0, "programexit");
  FinishList(c);
  WriteLineTable(c, "LINES$$" + programName);
  WriteModuleTables(c, programName);
  SymbolEntry* heap = LookupSystem(c.Symbols, "_HEAPSIZE");
  if (!heap) Error(c, "The system unit declares no HeapSize variable");
  auto e = NewConstEntry();
  e->ConstKind = PoolInteger;
  e->Size = 4;
  e->Value.Int = c.Switches.HeapSize;
  e->Label = heap->AsmName;
  AddConstant(c, std::move(e), true);
  DeclarePublic(c, heap->AsmName);
  heap->Flags = static_cast<uint16_t>((heap->Flags & ~FlagExternal) | FlagDefined);
  WriteInitializedGlobals(c);
  WriteUninitializedGlobals(c);
  AsmWriteLn(c, d.ProgramTrailer);
  AsmWriteLn(c, "");
  AsmWriteLn(c, d.EndDirective + " MAIN");
}

void DeclarePublic(Compiler& c, const std::string& name) {
  AsiWriteLn(c, c.Driver.Asm.PublicDirective + " " + name);
}

void DeclareExtern(Compiler& c, const std::string& name) {
  AsiWriteLn(c, c.Driver.Asm.ExternPrefix + name + c.Driver.Asm.ExternSuffix);
}


void WriteUninitializedGlobals(Compiler& c) {
  const AsmDefinition& d = c.Driver.Asm;
  int32_t align = c.Switches.DataAlign ? c.Switches.DataAlign : 1;
  AsmWriteLn(c, ";--- Global variables, uninitialized");
  AsmWriteLn(c, "");
  AsmWriteLn(c, d.BssSection);
  AsmWriteLn(c, d.AlignLine);
  AsmWriteLn(c, "");
  auto reserve = [&](const std::string& label, int32_t n) {
    AsmWriteLn(c, label + "\t" + d.ReservePrefix + "\t" + std::to_string(n) + "\t" + d.ReserveSuffix);
  };
  // ownedOutside: the routine belongs to a module whose compilation is under
  // way around this one (see below).
  auto declareRoutines = [&](SymbolEntry* e, bool ownedOutside) {
    for (SymbolEntry* r = e; r; r = r->Overload) {
      if (r->BuiltinNo != 0 || (r->RoutineFlags & RoutineInlineCode) || !(r->Flags & FlagReferenced))
        continue;
      uint16_t sc = r->Flags & 3;
      if (ownedOutside && sc == 1) {
        // Public where its module is written, external here.
        DeclareExtern(c, r->AsmName);
        continue;
      }
      if (r->RoutineFlags & RoutineExternal) {
        // Defined outside every module of the run: declared where it is used.
        DeclareExtern(c, r->AsmName);
      } else if (sc == 2) {
        DeclareExtern(c, r->AsmName);
      } else if (sc == 1) {
        DeclarePublic(c, r->AsmName);
        sc = 2;
      }
      r->Flags = sc;
    }
  };
  // The OpenModuleLists belong to modules whose compilation is under way
  // around this one (a unit compiled for a uses clause): their routines and
  // variables are theirs to define and make public; this module only
  // declares what it uses of them as external.
  const std::vector<const SymbolList*>& open = c.Symbols.OpenModuleLists;
  for (ScopeNode* node = c.Symbols.ScopeFirst; node; node = node->Inner) {
    if (!node->List) continue;
    const bool ownedOutside = std::find(open.begin(), open.end(), node->List) != open.end();
    for (SymbolEntry* e = node->List->First; e; e = e->Next) {
      if (e->Kind == SymProcedure || e->Kind == SymFunction) {
        declareRoutines(e, ownedOutside);
      } else if (e->Kind == SymType && e->TypeRef && e->TypeRef->TypeKind == TypeObject && e->TypeRef->Fields) {
        // The methods of an object type, and its VMT when another module
        // defines it.
        for (SymbolEntry* m = e->TypeRef->Fields->First; m; m = m->Next)
          if (m->Kind == SymProcedure || m->Kind == SymFunction) declareRoutines(m, ownedOutside);
        std::string vmt = "VMT" + e->Name;
        if (c.Codegen.VmtsUsed.count(vmt) && !c.Codegen.VmtsDefined.count(vmt)) DeclareExtern(c, vmt);
        c.Codegen.VmtsUsed.erase(vmt);
      } else if (e->Kind == SymVariable && ownedOutside && (e->Flags & 3) == 1) {
        // Not written yet by its own module: public there, external here.
        if (!e->IsAbsolute && !e->AbsoluteOf && (e->Flags & FlagReferenced) && !(e->Flags & FlagExternal))
          DeclareExtern(c, e->IsTypedConst ? "_" + e->AsmName : e->AsmName);
      } else if (e->Kind == SymVariable) {
        if (e->IsAbsolute || e->AbsoluteOf) continue;
        std::string name = e->IsTypedConst ? "_" + e->AsmName : e->AsmName;
        uint16_t flags = e->Flags;
        uint16_t before = flags & 15;
        if ((flags & 12) == 0) {
          if (!(flags & FlagReferenced))
            ReportHint(c, "variable (" + name + ") not used", c.Scanner.LineNumber);
          if (e->TypeRef && !e->IsTypedConst) {
            int32_t size = Size(c, e->TypeRef);
            int32_t total = size;
            if (e->TypeRef->TypeKind == TypeString && c.Switches.SmartAlignStrings) {
              reserve("PRE" + name, align - 1);
              total = size + align - 1;
            }
            reserve(name, size);
            int32_t r = total & (align - 1);
            if (r) reserve("ALIGN" + name, align - r);
          }
          flags |= FlagDefined;
        }
        if (before == 1) {
          DeclarePublic(c, name);
          flags = static_cast<uint16_t>((flags & ~1) | 2);
        } else if (before == 6 || before == 8) {
          if (flags & FlagReferenced) DeclareExtern(c, name);
        } else if (before == 7) {
          if (flags & FlagReferenced) DeclareExtern(c, name);
          flags ^= 1;
        }
        e->Flags = flags;
      }
    }
  }
}

void WriteInitializedGlobals(Compiler& c) {
  const AsmDefinition& d = c.Driver.Asm;
  int32_t align = c.Switches.DataAlign ? c.Switches.DataAlign : 1;
  AsmWriteLn(c, ";--- Global variables, initialized");
  AsmWriteLn(c, "");
  AsmWriteLn(c, d.DataSection);
  AsmWriteLn(c, d.AlignLine);
  AsmWriteLn(c, "");
  for (ConstEntry* e = c.Symbols.Constants.First; e; e = e->Next) {
    if (e->Written) continue;
    bool first = !e->Prev || e->Prev->Label != e->Label;
    std::string label = first ? e->Label : std::string();
    // A VMT is public: other modules create objects of its type.
    if (first && e->Label.rfind("VMT", 0) == 0) {
      DeclarePublic(c, e->Label);
      c.Codegen.VmtsDefined.insert(e->Label);
    }
    std::string data;
    switch (e->ConstKind) {
      case PoolInteger:
      case PoolInt32: {
        uint32_t v = static_cast<uint32_t>(e->Value.Int);
        int n = e->Size == 2 ? 2 : e->Size == 4 ? 4 : 1;
        if (n == 1) {
          data = std::to_string(e->Value.Int);
        } else {
          for (int i = 0; i < n; ++i) {
            if (i) data += ", ";
            data += std::to_string((v >> (8 * i)) & 255);
          }
        }
        AsmWriteLn(c, label + "\t" + d.ByteData + "\t" + data);
        break;
      }
      case PoolString:
      case PoolPChar: {
        const std::string& str = e->Value.Str;
        size_t len = str.size();
        if (e->ConstKind == PoolString) {
          if (first && c.Switches.SmartAlignStrings) {
            std::string zeros = "0";
            for (int i = 1; i < align - 1; ++i) zeros += ", 0";
            AsmWriteLn(c, "PRE" + e->Label + "\t" + d.ByteData + "\t" + zeros);
          }
          data = std::to_string(len);
          for (unsigned char ch : str) data += ", " + std::to_string(ch);
        } else {
          for (size_t i = 0; i < len; ++i) {
            if (i) data += ", ";
            data += std::to_string(static_cast<unsigned char>(str[i]));
          }
        }
        for (int32_t i = static_cast<int32_t>(len) + 1; i <= e->Size; ++i) data += ", 0";
        if (e->ConstKind == PoolPChar) data = len ? data + ", 0" : "0";
        AsmWriteLn(c, label + "\t" + d.ByteData + "\t" + data);
        break;
      }
      case PoolReal: {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%23.16E", e->Value.Real);
        AsmWriteLn(c, label + "\t" + d.QwordData + "\t" + buf);
        break;
      }
      case PoolAddress:
        AsmWriteLn(c, label + "\tDD\t" + d.OffsetPrefix + "\t" + e->Value.Str);
        break;
      default:
        break;
    }
    if (e->Next && e->Next->Label != e->Label) {
      int32_t r = (e->ConstKind == PoolString ? e->Size + 1 : e->Size) & (align - 1);
      // The filler's "$" keeps it apart from the filler "ALIGN" + label of a
      // variable: a variable C1 (label _C1) beside the constant C1, or a
      // variable _TC beside the typed constant TC (label _TC).
      if (r)
        AsmWriteLn(c, "ALIGN$" + e->Label + "\t" + d.ReservePrefix + "\t" + std::to_string(align - r) +
                          "\t" + d.ReserveSuffix);
    }
    e->Written = 1;
  }
  AsmWriteLn(c, "");
}
