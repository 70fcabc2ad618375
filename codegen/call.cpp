// Calls: overload choice, argument passing, static links, methods, virtual
// methods, procedural variables, INLINE expansion and function results.
#include <algorithm>
#include <vector>

#include "codegen/cgint.h"
#include "context/compiler.h"
#include "context/diag.h"
#include "symbols/symbols.h"
#include "tree/tree.h"
#include "treeopt/treeopt.h"

namespace cg {

namespace {

SymbolEntry* LastParam(const SymbolEntry& r) { return r.ParamList ? r.ParamList->Last : nullptr; }

// Argument registers whose values wait on the stack until every argument
// has been computed (in the order they were pushed).
using WaitingRegisters = std::vector<uint8_t>;

void DoParam(Compiler& c, TreeNode* link, SymbolEntry* p, bool inlineMode, WaitingRegisters& waiting);
SymbolEntry* ChooseOverload(Compiler& c, TreeNode& n, SymbolEntry* r);

// A CONST parameter passed on for a typed VAR parameter. (An untyped one,
// as Move's source, is only read by the routines that have it.)
bool ChangesConstParameter(const TreeNode& arg, const SymbolEntry& p) {
  return p.TypeRef && p.TypeRef->TypeKind != TypeUntyped && InConstParameter(&arg);
}

void PassInline(Compiler& c, TreeNode* link, SymbolEntry* p) {
  TreeNode*& arg = link->Left;
  if (p && p->StorageClass == ClassVarParam) GenerateVariable(c, arg);
  else GenerateNode(c, arg);
  if (!arg) return;
  Location a = arg->Location;
  FreeLocation(c, a);
  if (!p) return;
  if (IsOpenArray(p->TypeRef)) ReportError(c, "Open array parameters cannot be passed in registers", arg->Line);
  switch (p->StorageClass) {
    case ClassVarParam:
    case ClassConstParam: {
      if ((a.Kind != LocMemory && a.Kind != LocAbsolute) ||
          (p->StorageClass == ClassVarParam && ChangesConstParameter(*arg, *p)))
        ReportError(c, "Variable identifier expected", arg->Line);
      uint8_t r = AllocateRegister(c);
      if (a.Base || a.Index)
        EmitRegMem(c, OpLea, 4, r, 0, a);
      else
        EmitRegMem(c, OpMov, 4, r, -1, a);
      break;
    }
    case ClassValueParam: {
      TypeKind k = KindOf(p->TypeRef);
      if (k == TypeString || k == TypeRecord || k == TypeArray || k == TypeSet)
        ReportError(c, "Not supported when passing parameters through registers, use VAR", arg->Line);
      if (k == TypeReal || IsReal(arg->Typ)) {
        if (a.Kind == LocMemory || a.Kind == LocAbsolute)
          EmitMem(c, OpFld, static_cast<int8_t>(GetSize(c, arg->Typ)), a);
        else if (a.Kind == LocFpuStack)
          ReportError(c, "A computed real value cannot be passed to an INLINE routine", arg->Line);
        else
          ReportError(c, "DoParam(real), Not yet supported", arg->Line);
        break;
      }
      if (a.Kind == LocImmediate) {
        uint8_t r = AllocateRegister(c);
        EmitRegImm(c, OpMov, 4, r, a.Value);
      } else if (a.Kind == LocRegister) {
        uint8_t r = AllocateAnyRegister(c);
        if (r != a.Base) EmitRegReg(c, OpMov, 4, r, 4, a.Base);
      } else {
        uint8_t r = AllocateRegister(c);
        EmitIntegerLoad(c, r, arg->Typ, a);
      }
      break;
    }
    default:
      ReportError(c, "DoParam: vartype not defined", arg->Line);
  }
}

// Puts a character held in a register or in memory into a byte register;
// the location becomes that register.
uint8_t CharInByteRegister(Compiler& c, Location& a) {
  if (a.Kind == LocRegister) return ToByteRegister(c, a);
  FreeLocation(c, a);
  uint8_t r = AllocateRegister(c);
  EmitRegMem(c, OpMov, 1, r, 1, a);
  a = RegLoc(r);
  return r;
}

void PassValue(Compiler& c, TreeNode& arg, SymbolEntry& p) {
  Location& a = arg.Location;
  const TypeEntry* t = p.TypeRef;
  if (KindOf(t) == TypeString && KindOf(arg.Typ) == TypeOrdinal) {
    // A character for a string parameter: a string of length 1.
    EmitRegImm(c, OpSub, 4, RegEsp, GetSize(c, t));
    if (a.Kind == LocImmediate) {
      EmitMemImm(c, OpMov, 2, Mem(RegEsp), (a.Value & 255) * 256 + 1);
    } else {
      uint8_t r = CharInByteRegister(c, a);
      EmitMemImm(c, OpMov, 1, Mem(RegEsp), 1);
      EmitMemReg(c, OpMov, 1, Mem(RegEsp, 1), 1, r);
    }
    FreeLocation(c, a);
    return;
  }
  switch (a.Kind) {
    case LocImmediate:
      if (KindOf(t) == TypeReal) {
        // An integer constant for a real parameter.
        std::string label = RealConstantLabel(c, a.Value);
        EmitText(c, OpFld, 8, "[" + label + "]");
        int32_t s = GetSize(c, t);
        EmitRegImm(c, OpSub, 4, RegEsp, s);
        EmitMem(c, OpFstp, static_cast<int8_t>(s), Mem(RegEsp));
      } else {
        PushImmediate(c, a.Value);
      }
      break;
    case LocRegister:
      EmitPushRegister(c, arg.Typ ? arg.Typ : t, a);
      break;
    case LocFpuStack: {
      // The slot has the parameter's own size.
      int32_t s = KindOf(t) == TypeReal ? GetSize(c, t) : 8;
      EmitRegImm(c, OpSub, 4, RegEsp, s);
      EmitMem(c, OpFstp, static_cast<int8_t>(s), Mem(RegEsp));
      break;
    }
    case LocMemory:
    case LocAbsolute:
    case LocPort: {
      TypeKind k = KindOf(t);
      int32_t s = GetSize(c, t);
      if (a.Kind == LocPort) {
        uint8_t r = AllocateRegister(c);
        LoadFromPort(c, r, arg.Typ, a);
        EmitReg(c, OpPush, 4, r);
        FreeRegister(c, r);
      } else if (k == TypeString) {
        EmitRegImm(c, OpSub, 4, RegEsp, s);
        StrCopy(c, Mem(RegEsp, 8), a, t->MaxLength);
      } else if (k == TypeArray || k == TypeRecord || k == TypeSet || k == TypeObject) {
        EmitRegImm(c, OpSub, 4, RegEsp, s);
        if (s == 1 || s == 2 || s == 4) {
          FreeRegister(c, a.Base);
          FreeRegister(c, a.Index);
          uint8_t r = AllocateRegister(c);
          EmitRegMem(c, OpMov, static_cast<int8_t>(s), r, static_cast<int8_t>(s), a);
          EmitMemReg(c, OpMov, static_cast<int8_t>(s), Mem(RegEsp), static_cast<int8_t>(s), r);
          FreeRegister(c, r);
        } else {
          CopyBlock(c, s, Mem(RegEsp), a);
        }
      } else if (k == TypeReal) {
        int32_t as = GetSize(c, arg.Typ ? arg.Typ : t);
        if (s == 8 && as == 8) {
          EmitPushMemory(c, t, a);
        } else if (s == 4 && as == 4) {
          EmitMem(c, OpPush, 4, a);
        } else {
          EmitMem(c, OpFld, static_cast<int8_t>(as), a);
          EmitRegImm(c, OpSub, 4, RegEsp, s);
          EmitMem(c, OpFstp, static_cast<int8_t>(s), Mem(RegEsp));
        }
      } else {
        EmitPushMemory(c, arg.Typ ? arg.Typ : t, a);
      }
      break;
    }
    default:
      ReportError(c, "Error in processing parameters", arg.Line);
  }
  FreeLocation(c, a);
}

// True when generating the subtree may read register r: a register
// parameter held in r, or a common subexpression (whose register is only
// known when it is generated).
bool ReadsRegister(const TreeNode* n, uint8_t r) {
  for (; n; n = n->Right) {
    if (n->NodeKind == NodeVariable && n->Sym) {
      const SymbolEntry& s = *n->Sym;
      if (s.Name == "csevar") return true;
      if (s.StorageClass == ClassRegisterParam && s.Register == r) return true;
    }
    if (ReadsRegister(n->Left, r) || ReadsRegister(n->Third, r)) return true;
  }
  return false;
}

// Loads an argument into the register of its register parameter. When an
// argument computed later still reads that register (g(b, a) inside a
// routine that holds a and b in registers), the value is pushed instead and
// popped into the register once every argument is computed.
void PassInRegister(Compiler& c, TreeNode* link, TreeNode& arg, SymbolEntry& p, WaitingRegisters& waiting) {
  Location& a = arg.Location;
  uint8_t r = p.Register;
  if (ReadsRegister(link->Right, r)) {
    FreeLocation(c, a);
    if (a.Kind == LocImmediate) {
      PushImmediate(c, a.Value);
    } else if (a.Kind == LocRegister) {
      EmitReg(c, OpPush, 4, a.Base);
    } else {
      uint8_t t = AllocateAnyRegister(c);
      EmitIntegerLoad(c, t, arg.Typ, a);
      EmitReg(c, OpPush, 4, t);
      FreeRegister(c, t);
    }
    waiting.push_back(r);
    return;
  }
  if (a.Kind == LocImmediate)
    EmitRegImm(c, OpMov, 4, r, a.Value);
  else if (a.Kind == LocRegister) {
    if (a.Base != r) EmitRegReg(c, OpMov, 4, r, 4, a.Base);
  } else {
    EmitIntegerLoad(c, r, arg.Typ, a);
  }
  FreeLocation(c, a);
  // The register stays taken until the call.
  TakeRegister(c, r);
}

// A string variable of maximum length n for a VAR parameter of the longer
// maximum length m: the routine gets a copy in a buffer of m + 1 bytes, so
// that it cannot write beyond the variable; CopyBack stores the
// result after the call.
// The start of a write-back: temporaries for the variable's address and a
// buffer of bufferSize bytes, and the address stored; returns the register
// that holds the address (the caller frees it).
uint8_t StartWriteBack(Compiler& c, WriteBack& w, const Location& a, int32_t bufferSize) {
  w.Address = NewTemporary(c, 4);
  w.Buffer = NewTemporary(c, bufferSize);
  uint8_t r = AllocateRegister(c);
  EmitRegMem(c, OpLea, 4, r, 0, a);
  EmitMemReg(c, OpMov, 4, w.Address, 4, r);
  return r;
}

// The end of a write-back: the buffer's address is the argument, and
// CopyBack takes the buffer back after the call.
void PassWriteBack(Compiler& c, const WriteBack& w, Location& a) {
  FreeLocation(c, a);
  PushAddress(c, w.Buffer);
  c.Codegen.WriteBacks.push_back(w);
}

void PassShortString(Compiler& c, Location& a, int32_t n, int32_t m) {
  WriteBack w;
  w.MaxLength = n;
  FreeRegister(c, StartWriteBack(c, w, a, m + 1));
  CopyBlock(c, n + 1, w.Buffer, a);
  PassWriteBack(c, w, a);
}

// An ordinal variable for a VAR parameter of a larger ordinal type (Val
// into a byte): the routine gets its value widened in a buffer of the
// parameter's size; CopyBack stores the low bytes after the call.
void PassNarrowOrdinal(Compiler& c, TreeNode& arg, int32_t paramSize) {
  Location& a = arg.Location;
  WriteBack w;
  w.Size = static_cast<int8_t>(GetSize(c, arg.Typ));
  uint8_t r = StartWriteBack(c, w, a, paramSize < 4 ? 4 : paramSize);
  EmitIntegerLoad(c, r, arg.Typ, a);
  EmitMemReg(c, OpMov, 4, w.Buffer, 4, r);
  FreeRegister(c, r);
  PassWriteBack(c, w, a);
}

// A real variable for a VAR parameter of another real type (Val into a
// Single or an Extended): the routine gets the value converted to the
// parameter's type in a buffer; CopyBack converts it back after the call.
void PassOtherReal(Compiler& c, TreeNode& arg, int32_t paramSize) {
  Location& a = arg.Location;
  WriteBack w;
  w.RealSize = static_cast<int8_t>(GetSize(c, arg.Typ));
  w.BufferRealSize = static_cast<int8_t>(paramSize);
  FreeRegister(c, StartWriteBack(c, w, a, paramSize));
  EmitMem(c, OpFld, w.RealSize, a);
  EmitMem(c, OpFstp, w.BufferRealSize, w.Buffer);
  PassWriteBack(c, w, a);
}

// After a call: the buffers of PassShortString and PassNarrowOrdinal back
// into their variables, from the first one recorded for this call. Every
// register but eax (a result) is free here: the caller's own registers are
// still saved.
void CopyBack(Compiler& c, size_t first) {
  auto& list = c.Codegen.WriteBacks;
  CodegenState& s = c.Codegen;
  const uint32_t free = s.FreeRegisters, reserved = s.ReservedRegisters;
  ResetRegisters(c);
  TakeRegister(c, RegEax);
  TakeRegister(c, RegEdx);
  for (size_t i = first; i < list.size(); ++i) {
    const WriteBack& w = list[i];
    EmitRegMem(c, OpMov, 4, RegEdx, 4, w.Address);
    if (w.RealSize) {
      EmitMem(c, OpFld, w.BufferRealSize, w.Buffer);
      EmitMem(c, OpFstp, w.RealSize, Mem(RegEdx));
      continue;
    }
    if (w.Size) {
      EmitRegMem(c, OpMov, w.Size, RegEcx, w.Size, w.Buffer);
      EmitMemReg(c, OpMov, w.Size, Mem(RegEdx), w.Size, RegEcx);
      continue;
    }
    int done = NewLabel(c);
    EmitMemImm(c, OpCmp, 1, w.Buffer, w.MaxLength);
    EmitJump(c, OpJbe, done);
    EmitMemImm(c, OpMov, 1, w.Buffer, w.MaxLength);
    PlaceLabel(c, done);
    CopyBlock(c, w.MaxLength + 1, Mem(RegEdx), w.Buffer);
    TakeRegister(c, RegEdx);
  }
  list.resize(first);
  s.FreeRegisters = free;
  s.ReservedRegisters = reserved;
}

// An open array parameter gets the address of the first element and the
// high bound, pushed first so that it lies above the address: an open array
// passed on gives its own two, a fixed array its element count - 1, a
// string constant its characters, and a single value of the element type
// is an array of one element (a value without an address in a temporary).
void PassOpenArray(Compiler& c, TreeNode& arg, const SymbolEntry& p) {
  Location& a = arg.Location;
  const TypeEntry* element = p.TypeRef->ElementType;
  const TypeEntry* at = arg.Typ;
  const bool inMemory = a.Kind == LocMemory || a.Kind == LocAbsolute;
  if (arg.NodeKind == NodeSetConst && KindOf(element) != TypeSet) ReportError(c, "type mismatch", arg.Line);
  if (p.StorageClass == ClassVarParam && InConstParameter(&arg))
    ReportError(c, "Variable identifier expected", arg.Line);
  // An array of arrays takes an array of its element type as one element.
  if (KindOf(at) == TypeArray && !(KindOf(element) == TypeArray && SameElements(c, element, at))) {
    if (!SameElements(c, element, at->ElementType) || !inMemory) ReportError(c, "type mismatch", arg.Line);
    if (IsOpenArray(at)) {
      if (arg.NodeKind != NodeVariable || !arg.Sym) ReportError(c, "type mismatch", arg.Line);
      TreeNode high;
      high.NodeKind = NodeVariable;
      high.Sym = OpenArrayHighBound(c, *arg.Sym, c.TreeOpt.DwordType);
      high.Line = arg.Line;
      VariableLocation(c, high);
      EmitMem(c, OpPush, 4, high.Location);
      FreeLocation(c, high.Location);
    } else {
      int32_t low = 0, last = 0;
      OrdinalBounds(at->IndexType, low, last);
      PushImmediate(c, last - low);
    }
    PushAddress(c, a);
  } else if (arg.NodeKind == NodeStringConst && KindOf(element) == TypeOrdinal && element->SizeClass == SizeChar) {
    PushImmediate(c, static_cast<int32_t>(arg.Value.Str.size()) - 1);
    Location chars = a;
    chars.Disp += 1;  // past the length
    PushAddress(c, chars);
  } else {
    // The tree optimizer converts a value to the element type; a call
    // through a procedural variable passes other integers in a register or
    // as a constant.
    const bool integer = KindOf(element) == TypeOrdinal && KindOf(at) == TypeOrdinal &&
                         (element->SizeClass == SizeChar) == (at->SizeClass == SizeChar) &&
                         (a.Kind == LocImmediate || a.Kind == LocRegister);
    if (at && !SameElements(c, element, at) && !(integer && p.StorageClass != ClassVarParam))
      ReportError(c, "type mismatch", arg.Line);
    if (inMemory) {
      PushImmediate(c, 0);
      PushAddress(c, a);
    } else if (p.StorageClass == ClassVarParam) {
      ReportError(c, "Variable identifier expected", arg.Line);
    } else if (a.Kind == LocFpuStack || a.Kind == LocImmediate || a.Kind == LocRegister) {
      PushImmediate(c, 0);
      PushAddress(c, ValueInTemporary(c, a, GetSize(c, element)));
    } else {
      ReportError(c, "Error in processing parameters", arg.Line);
    }
  }
  FreeLocation(c, a);
}

// A set constructor for an open array (made element assignments by the
// tree optimizer): its elements are stored in order into a temporary array
// of the caller's frame, which is passed with its high bound ([] is an
// empty array, high bound -1).
void PassArrayConstructor(Compiler& c, TreeNode& arg, const SymbolEntry& p) {
  const int32_t size = GetSize(c, p.TypeRef->ElementType);
  int32_t count = 0;
  for (const TreeNode* link = arg.Third; link; link = link->Right) ++count;
  const Location array = NewTemporary(c, std::max<int32_t>((count * size + 3) & ~3, 4));
  int32_t disp = 0;
  for (TreeNode* link = arg.Third; link; link = link->Right, disp += size) {
    if (!link->Left || link->Left->NodeKind != NodeAssign || !link->Left->Left)
      ReportError(c, "type mismatch", arg.Line);
    Location slot = array;
    slot.Disp += disp;
    link->Left->Left->Location = slot;
    GenerateNode(c, link->Left);
  }
  PushImmediate(c, count - 1);
  PushAddress(c, array);
}

// Passes the argument of one link of the list to its parameter p (nil for an
// argument without a parameter).
void PassArgument(Compiler& c, TreeNode* link, SymbolEntry* p, WaitingRegisters& waiting) {
  TreeNode*& arg = link->Left;
  // A routine named for a procedural parameter (possibly under the
  // conversion the tree optimizer put around its "call"): its address.
  TreeNode* named = IsImplicitCast(arg) ? arg->Left : arg;
  if (named && p && KindOf(p->TypeRef) == TypeProcedural && named->NodeKind == NodeCall && !named->Left &&
      named->Sym && named->Sym->IsRoutine() && named->Sym->BuiltinNo == BuiltinNone &&
      (p->StorageClass == ClassValueParam || p->StorageClass == ClassConstParam)) {
    SymbolEntry* routine = ChooseOverload(c, *named, named->Sym);
    RefuseNestedRoutine(c, *routine, arg->Line);
    routine->Flags |= FlagReferenced;
    EmitMem(c, OpPush, -1, NamedMem(routine->AsmName));
    return;
  }
  // A procedural variable named for a procedural parameter is passed
  // itself, not called.
  if (named && p && KindOf(p->TypeRef) == TypeProcedural && named->NodeKind == NodeCall && !named->Left &&
      !named->Right && !named->Value.Symbol && named->Sym && named->Sym->Kind == SymVariable &&
      KindOf(named->Sym->TypeRef) == TypeProcedural) {
    if (named != arg) {
      arg->Left = nullptr;
      FreeTree(arg);
      arg = named;
    }
    arg->NodeKind = NodeVariable;
    arg->Typ = arg->Sym->TypeRef;
  }
  // An open array goes on only as an open array or as untyped storage; an
  // array or a record for a parameter of its kind has the parameter's size.
  if (const TypeEntry *pt = p ? p->TypeRef : nullptr, *at = named ? named->Typ : nullptr;
      pt && at && !IsOpenArray(pt) && KindOf(pt) != TypeUntyped &&
      (IsOpenArray(at) || ((KindOf(pt) == TypeArray || KindOf(pt) == TypeRecord) && KindOf(at) == KindOf(pt) &&
                           GetSize(c, at) != GetSize(c, pt))))
    ReportError(c, "type mismatch", arg->Line);
  // A string parameter takes text only (no number other than a character,
  // no boolean, no pointer: a PChar is no string), a real parameter no text
  // and no boolean.
  if (const TypeEntry *pt = p ? p->TypeRef : nullptr, *at = named ? named->Typ : nullptr; pt && at) {
    const TypeKind pk = KindOf(pt), ak = KindOf(at);
    if ((pk == TypeString && (ak == TypeReal || ak == TypeBoolean || ak == TypePointer ||
                              ak == TypeProcedural || (ak == TypeOrdinal && at->SizeClass != SizeChar))) ||
        (pk == TypeReal && (ak == TypeString || ak == TypeBoolean)))
      ReportError(c, "type mismatch", arg->Line);
  }
  if (arg && p && IsOpenArray(p->TypeRef) && arg->NodeKind == NodeSetConst && arg->IsOpenArrayConstructor()) {
    PassArrayConstructor(c, *arg, *p);
    return;
  }
  if (p && p->StorageClass == ClassVarParam) GenerateVariable(c, arg);
  else GenerateNode(c, arg);
  if (arg && p && IsOpenArray(p->TypeRef)) {
    PassOpenArray(c, *arg, *p);
  } else if (arg && p) {
    Location& a = arg->Location;
    switch (p->StorageClass) {
      case ClassRegisterParam:
        PassInRegister(c, link, *arg, *p, waiting);
        break;
      case ClassVarParam:
        if ((a.Kind != LocMemory && a.Kind != LocAbsolute) || ChangesConstParameter(*arg, *p))
          ReportError(c, "Variable identifier expected", arg->Line);
        if (KindOf(p->TypeRef) == TypeString && KindOf(arg->Typ) == TypeString &&
            arg->Typ->MaxLength < p->TypeRef->MaxLength) {
          PassShortString(c, a, arg->Typ->MaxLength, p->TypeRef->MaxLength);
          break;
        }
        if (IsOrdinalKind(KindOf(p->TypeRef)) && IsOrdinalKind(KindOf(arg->Typ)) &&
            GetSize(c, arg->Typ) < GetSize(c, p->TypeRef)) {
          PassNarrowOrdinal(c, *arg, GetSize(c, p->TypeRef));
          break;
        }
        if (KindOf(p->TypeRef) == TypeReal && KindOf(arg->Typ) == TypeReal &&
            GetSize(c, arg->Typ) != GetSize(c, p->TypeRef)) {
          PassOtherReal(c, *arg, GetSize(c, p->TypeRef));
          break;
        }
        PushAddress(c, a);
        FreeLocation(c, a);
        break;
      case ClassConstParam: {
        if (ConstPassedByValue(p->TypeRef)) {
          PassValue(c, *arg, *p);
          break;
        }
        TypeKind k = ArgumentBaseType(c, arg);
        if (k == TypeFile) ReportError(c, "File variable expected", arg->Line);
        if (KindOf(p->TypeRef) == TypeString && KindOf(arg->Typ) == TypeOrdinal) {
          // A character for a string: a string of length 1 in a temporary.
          Location t = NewTemporary(c, 2);
          if (a.Kind == LocImmediate) {
            EmitMemImm(c, OpMov, 2, t, (a.Value & 255) * 256 + 1);
          } else {
            uint8_t r = CharInByteRegister(c, a);
            EmitMemImm(c, OpMov, 1, t, 1);
            Location t1 = t;
            t1.Disp += 1;
            EmitMemReg(c, OpMov, 1, t1, 1, r);
          }
          PushAddress(c, t);
        } else if (a.Kind == LocMemory || a.Kind == LocAbsolute) {
          PushAddress(c, a);
        } else if (a.Kind == LocFpuStack || a.Kind == LocImmediate || a.Kind == LocRegister) {
          // A value without an address: passed through a temporary.
          PushAddress(c, ValueInTemporary(c, a, GetSize(c, p->TypeRef ? p->TypeRef : arg->Typ)));
        } else {
          ReportError(c, "Variable identifier expected", arg->Line);
        }
        FreeLocation(c, a);
        break;
      }
      case ClassValueParam:
        PassValue(c, *arg, *p);
        break;
      default:
        ReportError(c, "DoParam: vartype not defined", arg->Line);
    }
  } else if (arg) {
    FreeLocation(c, arg->Location);
  }
}

void DoParam(Compiler& c, TreeNode* link, SymbolEntry* p, bool inlineMode, WaitingRegisters& waiting) {
  if (!link) return;
  if (inlineMode) {
    DoParam(c, link->Right, p ? p->Prev : nullptr, true, waiting);
    PassInline(c, link, p);
    return;
  }
  // A loop, not a recursion: a call may have very many arguments.
  for (; link; link = link->Right, p = p ? p->Prev : nullptr) PassArgument(c, link, p, waiting);
}

// The implicit conversions of the arguments convert to the parameters of
// the overload chosen (arguments in source order).
void RetargetConversions(SymbolEntry& r, TreeNode* args) {
  SymbolEntry* p = r.ParamList ? r.ParamList->First : nullptr;
  for (TreeNode* a = args; a && p; a = a->Right, p = p->Next) {
    TreeNode* arg = a->Left;
    if (IsImplicitCast(arg) && arg->Left && p->TypeRef &&
        p->TypeRef->TypeKind != TypeUntyped)
      arg->Typ = p->TypeRef;
  }
}

// Chooses the overload that matches the arguments (the routine itself when
// it has none).
SymbolEntry* ChooseOverload(Compiler& c, TreeNode& n, SymbolEntry* r) {
  if (!r->Overload) return r;
  // The same rule as the tree optimizer's, which typed the call; without
  // arguments it takes the overload without parameters.
  SymbolEntry* chosen = nullptr;
  if (SymbolEntry* match = MatchOverload(r, n.Left)) chosen = FindOverload(r, match->AsmName);
  if (chosen && n.Left) {
    n.Left = ReverseList(n.Left);
    RetargetConversions(*chosen, n.Left);
    n.Left = ReverseList(n.Left);
  }
  if (!chosen) ReportError(c, "Cannot find overloaded procedure", n.Line);
  return chosen;
}

// Passes the arguments to the chosen routine; returns its assembler name.
std::string FindCallTarget(Compiler& c, TreeNode& n, SymbolEntry*& r) {
  r = ChooseOverload(c, n, r);
  // Every parameter gets exactly one argument (an overload was chosen by
  // the count already).
  size_t args = 0, params = 0;
  for (const TreeNode* l = n.Left; l; l = l->Right) ++args;
  for (const SymbolEntry* p = r->ParamList ? r->ParamList->First : nullptr; p; p = p->Next) ++params;
  if (args != params) ReportError(c, "Wrong number of parameters", n.Line);
  bool inlineMode = (r->RoutineFlags & RoutineInlineCode) != 0;
  // The body of an INLINE routine expects its arguments in eax, edx, ecx,
  // ebx: the fixed order, also with rotating registers.
  bool shuffle = c.Switches.ShuffleRegisters;
  if (inlineMode) c.Switches.ShuffleRegisters = false;
  WaitingRegisters waiting;
  if (n.Left) DoParam(c, n.Left, LastParam(*r), inlineMode, waiting);
  for (size_t i = waiting.size(); i-- > 0;) {
    EmitReg(c, OpPop, 4, waiting[i]);
    TakeRegister(c, waiting[i]);
  }
  c.Switches.ShuffleRegisters = shuffle;
  return r->AsmName;
}

// The code label of a method. Its AsmName gets the object type's name in
// front when the method's body is read, so a call placed before that body
// (a method implemented later than its caller) puts the prefix in itself,
// the way the virtual method tables name the method's code.
// Another name of the type (T2 = Base) may be in scope as well: the label
// is taken as it is when any of the names starts it, and else gets the
// outermost one, where the object type is declared.
std::string MethodCallLabel(Compiler& c, const SymbolEntry& m) {
  const TypeEntry* t = m.TypeRef;
  if (!t || t->TypeKind != TypeObject) return m.AsmName;
  const std::string* declared = nullptr;
  for (ScopeNode* node = c.Symbols.ScopeTop; node; node = node->Outer) {
    if (!node->List) continue;
    bool first = true;
    for (SymbolEntry* e = node->List->First; e; e = e->Next) {
      if (e->Kind != SymType || e->TypeRef != t) continue;
      if (m.AsmName.compare(0, e->Name.size(), e->Name) == 0) return m.AsmName;
      if (first) declared = &e->Name;
      first = false;
    }
  }
  return declared ? FitName(*declared + m.AsmName, MaxAsmName) : m.AsmName;
}

}  // namespace

// A value without an address (on the FPU stack, in a register or a
// constant) stored in a new temporary of size bytes (at least 4).
Location ValueInTemporary(Compiler& c, const Location& a, int32_t size) {
  const int32_t s = size < 4 ? 4 : size;
  Location t = NewTemporary(c, s);
  if (a.Kind == LocFpuStack)
    EmitMem(c, OpFstp, static_cast<int8_t>(s), t);
  else if (a.Kind == LocImmediate)
    EmitMemImm(c, OpMov, 4, t, a.Value);
  else
    EmitMemReg(c, OpMov, 4, t, 4, a.Base);
  return t;
}

// Whether an array of element type b can stand for an open array of
// element type a: the same kind and size (characters apart from numbers,
// records and objects of the very type, arrays element by element).
bool SameElements(Compiler& c, const TypeEntry* a, const TypeEntry* b) {
  if (a == b) return true;
  if (!a || !b) return false;
  if (a->TypeKind != b->TypeKind || GetSize(c, a) != GetSize(c, b)) return false;
  switch (a->TypeKind) {
    case TypeOrdinal: return (a->SizeClass == SizeChar) == (b->SizeClass == SizeChar);
    case TypeRecord: case TypeObject: case TypeFile: return false;
    case TypeArray: return SameElements(c, a->ElementType, b->ElementType);
    default: return true;
  }
}

// The VMT label of an object type, which the type symbol that declares it
// keeps (searched on the scope stack; an alias of the type has none). A
// unit file of an older compiler has no labels: then "VMT" + the name of
// the first type symbol of the type.
std::string VmtLabel(Compiler& c, const TypeEntry* t) {
  if (!t || t->TypeKind != TypeObject) return {};
  std::string named;
  for (ScopeNode* node = c.Symbols.ScopeTop; node; node = node->Outer) {
    if (!node->List) continue;
    for (SymbolEntry* e = node->List->First; e; e = e->Next) {
      if (e->Kind != SymType || e->TypeRef != t) continue;
      if (!e->AsmName.empty()) return e->AsmName;
      if (named.empty()) named = "VMT" + e->Name;
    }
  }
  return named;
}

TypeKind ArgumentBaseType(Compiler& c, TreeNode* arg) {
  if (!arg) return TypeUntyped;
  switch (arg->NodeKind) {
    case NodeVariable:
    case NodeField:
    case NodeIndex:
    case NodeDeref: {
      const TypeEntry* t = arg->Typ;
      if (!t && arg->Sym) t = arg->Sym->TypeRef;
      if (!t) return TypeUntyped;
      TypeKind k = t->TypeKind;
      if (k == TypeArray || k == TypeRecord || k == TypeString || k == TypeFile) return k;
      if (k == TypeBoolean || k == TypeSet || k == TypeObject || k == TypeUntyped) return k;
      return GetType(c, t);
    }
    case NodeCall:
      return arg->Typ ? arg->Typ->TypeKind : TypeUntyped;
    case NodeIntConst:
    case NodeCharConst:
      return TypeOrdinal;
    case NodeStringConst:
      return TypeString;
    case NodeRealConst:
      return TypeReal;
    case NodeAddress:
      return TypePointer;
    default:
      return TypeUntyped;
  }
}

// A routine of the system unit that reports I/O errors: under {$I-} its
// calls record them for IOResult.
static bool IsSystemIoRoutine(Compiler& c, const SymbolEntry* r) {
  static constexpr std::string_view names[] = {
      "_RESET", "_REWRITE",  "_APPEND",   "_CLOSE",    "_FLUSH",    "_ERASE",     "_RENAME",
      "_EOF",   "_EOLN",     "_SEEKEOF",  "_SEEKEOLN", "_SEEK",     "_FILEPOS",   "_FILESIZE",
      "_TRUNCATE", "_BLOCKREAD", "_BLOCKWRITE", "_MKDIR", "_RMDIR", "_CHDIR"};
  bool named = false;
  for (std::string_view s : names) named |= r->Name == s;
  if (!named) return false;
  for (const SymbolEntry* s = LookupSystem(c.Symbols, r->Name); s; s = s->Overload)
    if (s == r) return true;
  return false;
}

// {$Q+}: the system unit's Abs and Sqr of an integer are called in their
// checked forms, which end the program with error 215 on overflow.
static SymbolEntry* CheckedForm(Compiler& c, SymbolEntry* r) {
  const bool abs = r->Name == "_ABS", sqr = r->Name == "_SQR";
  // Only the system unit's own (a program's Sqr hides it).
  const bool system = r->AsmName.rfind("SYSTEM$", 0) == 0;
  if ((!abs && !sqr) || !system || KindOf(r->ResultType) != TypeOrdinal) return r;
  SymbolEntry* checked = LookupSystem(c.Symbols, abs ? "_CHECKEDABS" : "_CHECKEDSQR");
  return checked ? checked : r;
}

namespace {

// A built-in routine; Write and Read under {$I-} record an I/O error for
// IOResult instead of ending the program.
void GenBuiltinCall(Compiler& c, TreeNode& n, const SymbolEntry& sym) {
  const bool io = n.IsWithoutIoChecks() && sym.BuiltinNo >= BuiltinWrite && sym.BuiltinNo <= BuiltinReadLn;
  if (io) CallRuntime(c, "_IOCHECKSOFF", "iochecksoff");
  GenerateBuiltin(c, n);
  if (io) CallRuntime(c, "_IOCHECKSON", "iocheckson");
}

// Every register that holds a value of the caller (register parameters,
// the record of a WITH, operands in progress) is saved around the call:
// the called code may change any register. While the arguments are
// computed and the routine runs, the saved registers are free; they get
// their values back after the call. Returns them in the order pushed.
std::vector<uint8_t> SaveBusyRegisters(Compiler& c) {
  std::vector<uint8_t> saved;
  for (uint8_t reg : {RegEax, RegEdx, RegEcx, RegEbx, RegEsi, RegEdi})
    if (!IsFree(c, reg)) {
      EmitReg(c, OpPush, 4, reg);
      saved.push_back(reg);
      c.Codegen.FreeRegisters |= Bit(reg);
    }
  return saved;
}

// The static link of a nested routine of depth d: the frame of its parent.
void PushStaticLink(Compiler& c, int d) {
  int level = c.Codegen.CurrentLevel;
  if (d > level + 1) Fatal(c, "[DoCall] - proc can only call itself or its nested procs!");
  if (d == level + 1) {
    EmitReg(c, OpPush, 4, RegEbp);
  } else if (d == level) {
    EmitMem(c, OpPush, 4, Mem(RegEbp, 8));
  } else {
    // A routine of an enclosing level: the frame of its parent is
    // reached along the static links.
    uint8_t t = AllocateAnyRegister(c);
    EmitRegMem(c, OpMov, 4, t, 4, Mem(RegEbp, 8));
    for (int hop = d; hop < level; ++hop) EmitRegMem(c, OpMov, 4, t, 4, Mem(t, 8));
    EmitReg(c, OpPush, 4, t);
    FreeRegister(c, t);
  }
  // A routine nested in a method reaches the object through esi, which
  // a WITH may have taken over.
  if (c.Symbols.CurrentMethod && c.Codegen.SelfSavedAt)
    EmitRegMem(c, OpMov, 4, RegEsi, 4, Mem(RegEbp, -c.Codegen.SelfSavedAt));
}

// esi gets the address of the object at loc. An object reached through a
// pointer just loaded into a register of its own ([r] after mov r, p) gets
// the pointer loaded into esi instead.
void ObjectInEsi(Compiler& c, const Location& loc) {
  Instruction* last = c.Instr.List.Last();
  const uint8_t r = loc.Base;
  if (loc.Kind == LocMemory && r >= RegEax && r <= RegEdi && !loc.Index && !loc.Disp && loc.Name.empty() &&
      !loc.Segment && !(c.Codegen.ReservedRegisters & Bit(r)) && last && last->Kind == InstrOp &&
      !last->Locked && last->Opcode == OpMov && last->Operand1.Kind == OperandRegister &&
      last->Operand1.Reg == r && last->Operand1.Size == 4) {
    last->Operand1.Reg = RegEsi;
    return;
  }
  EmitRegMem(c, OpLea, 4, RegEsi, 0, loc);
}

// A method call: esi gets the object (of the expression in n.Right, of New
// or Dispose at objectAt, or the routine's own), which is pushed as Self;
// a virtual method is called through the object's VMT unless INHERITED.
Instruction* EmitMethodCall(Compiler& c, TreeNode& n, const SymbolEntry& callee, int32_t objectAt,
                            bool inheritedCall) {
  if (n.Right) {
    GenerateNode(c, n.Right);
    if (n.Right) {
      ObjectInEsi(c, n.Right->Location);
      FreeLocation(c, n.Right->Location);
      // A constructor called on an object variable gives the object its
      // VMT (New does so through createobject).
      if (callee.RoutineFlags & RoutineConstructor) {
        std::string vmt = VmtLabel(c, n.Right->Typ);
        if (!vmt.empty()) {
          uint8_t t = AllocateAnyRegister(c);
          EmitRegMem(c, OpMov, 4, t, -1, NamedMem(vmt));
          EmitMemReg(c, OpMov, 4, Mem(RegEsi), 4, t);
          FreeRegister(c, t);
          c.Codegen.VmtsUsed.insert(vmt);
        }
      }
    }
  } else if (objectAt) {
    EmitRegMem(c, OpMov, 4, RegEsi, 4, Mem(RegEbp, -objectAt));
  } else if (c.Codegen.SelfSavedAt) {
    EmitRegMem(c, OpMov, 4, RegEsi, 4, Mem(RegEbp, -c.Codegen.SelfSavedAt));
  }
  EmitReg(c, OpPush, 4, RegEsi);
  if ((callee.RoutineFlags & RoutineVirtual) && !inheritedCall) {
    EmitRegMem(c, OpMov, 4, RegEdi, 4, Mem(RegEsi));
    return ::EmitMem(c, OpCall, 4, ToMemRef(Mem(RegEdi, callee.VmtSlot)));
  }
  return EmitText(c, OpCall, 0, MethodCallLabel(c, callee));
}

// Notes how many bytes of arguments the call of callee takes off the stack
// (its ret n), for DropFrame: those pushed for it since mark. Not for
// assembler, external or INLINE routines, whose returns this compiler
// does not make.
void NoteCallPops(Compiler& c, const Instruction* mark, const Instruction* call, const SymbolEntry& callee) {
  if (!call || (callee.RoutineFlags & (RoutineAssembler | RoutineExternal | RoutineInline))) return;
  int32_t bytes = 0;
  if (PushedBytes(c, mark ? mark->Next : c.Instr.List.First(), call, bytes))
    c.Codegen.CallPops.push_back({call, call->Operand1, bytes});
}

// A call through a procedural value: the expression in n.Right, or the
// procedural variable sym.
Instruction* EmitProcedureValueCall(Compiler& c, TreeNode& n, SymbolEntry* sym, bool viaExpression) {
  Location holder;
  if (viaExpression) {
    GenerateNode(c, n.Right);
    if (n.Right) holder = n.Right->Location;
  } else {
    TreeNode var;
    var.NodeKind = NodeVariable;
    var.Sym = sym;
    var.Line = n.Line;
    var.Location.Kind = LocMemory;
    VariableLocation(c, var);
    holder = var.Location;
  }
  FreeLocation(c, holder);
  if (holder.Kind == LocMemory) return ::EmitMem(c, OpCall, 4, ToMemRef(holder));
  EmitRegMem(c, OpLea, 4, RegEdi, 0, holder);
  return ::EmitMem(c, OpCall, 4, ToMemRef(Mem(RegEdi)));
}

// The entry that stands for the routine of a call through a value of the
// procedural type pt; the call's type becomes the function's result type.
void ProcedureValueEntry(TreeNode& n, const TypeEntry* pt, SymbolEntry& e) {
  e.Kind = SymProcedure;
  e.ParamList = pt ? pt->Fields : nullptr;
  if (!n.Typ && pt) n.Typ = pt->ElementType;
  e.ResultType = n.Typ;
  if (n.Typ) e.Kind = SymFunction;
  e.Depth = 1;
}

// The result of a call of type rt: on the FPU stack, in eax (or a register
// of its own when eax is taken), or in the temporary the caller passed.
void TakeCallResult(Compiler& c, TreeNode& n, const TypeEntry* rt, const std::vector<uint8_t>& saved,
                    const Location& result) {
  TypeKind rk = KindOf(rt);
  if (rk == TypeReal) {
    n.Location = Location();
    n.Location.Kind = LocFpuStack;
  } else if (rk == TypeEnum || rk == TypeBoolean || rk == TypeOrdinal || rk == TypePointer ||
             rk == TypeProcedural) {
    bool eaxSaved = false;
    for (uint8_t reg : saved) eaxSaved |= reg == RegEax;
    // A result narrower than 32 bits is widened: the routine leaves the
    // upper bits of eax undefined.
    int32_t rs = GetSize(c, rt);
    if ((rk == TypeOrdinal || rk == TypeBoolean) && (rs == 1 || rs == 2)) {
      bool sign = rt->SizeClass == SizeSigned8 || rt->SizeClass == SizeSigned16;
      EmitRegReg(c, sign ? OpMovsx : OpMovzx, 4, RegEax, static_cast<int8_t>(rs), RegEax);
    }
    if (eaxSaved || !IsFree(c, RegEax)) {
      // Not a register that gets its saved value back below (one that an
      // argument freed, such as a register parameter read for the last time).
      uint32_t savedBits = 0;
      for (uint8_t reg : saved) savedBits |= Bit(reg);
      uint32_t free = c.Codegen.FreeRegisters;
      c.Codegen.FreeRegisters &= ~savedBits;
      uint8_t t = AllocateAnyRegister(c);
      c.Codegen.FreeRegisters = free & ~Bit(t);
      EmitRegReg(c, OpMov, 4, t, 4, RegEax);
      n.Location = RegLoc(t);
    } else {
      TakeRegister(c, RegEax);
      n.Location = RegLoc(RegEax);
    }
  } else if (ResultThroughAddress(rt)) {
    n.Location = result;
  } else {
    n.Location = Location();
  }
}

}  // namespace

void DoCall(Compiler& c, TreeNode& n) {
  SymbolEntry* sym = n.Sym ? n.Sym : n.Value.Symbol;
  if (!sym) ReportError(c, "Lost procedure or function", n.Line);
  // The object of a constructor or destructor named in New or Dispose;
  // calls inside the arguments work on their own objects.
  const int32_t objectAt = c.Codegen.ObjectCallAt;
  c.Codegen.ObjectCallAt = 0;
  // INHERITED m (marked by the parser): the ancestor's method itself, not
  // the one of the object's virtual method table. A sibling method named
  // without an object dispatches through the table like any other call.
  bool inheritedCall = n.Value.Symbol && n.IsInheritedCall();
  if (sym->BuiltinNo != BuiltinNone && (sym->Kind == SymProcedure || sym->Kind == SymFunction)) {
    GenBuiltinCall(c, n, *sym);
    return;
  }
  // The routine: a procedural variable's type stands in for it.
  SymbolEntry procEntry;
  SymbolEntry* r;
  // A call through a procedural value: a procedural variable, or (Right) an
  // element, field or pointer target that holds the routine.
  bool viaExpression = n.Right && !n.Value.Symbol;
  bool procVar = viaExpression || (sym->Kind == SymVariable && KindOf(sym->TypeRef) == TypeProcedural);
  if (procVar) {
    ProcedureValueEntry(n, viaExpression ? n.Right->Typ : sym->TypeRef, procEntry);
    r = &procEntry;
  } else {
    // The routine the parser chose: the name may stand for another entry
    // here (a unit-qualified routine, a method called from a sibling method).
    r = sym;
    if (!r->IsRoutine() && !n.Value.Symbol) ReportError(c, "Lost procedure or function", n.Line);
    sym->Flags |= FlagReferenced;
  }
  SymbolEntry* method = n.Value.Symbol;
  // A method named without an object (a constructor after New, a sibling
  // method) works on the object in esi.
  if (!method && !procVar && r->IsMethod() && r->BuiltinNo == BuiltinNone) method = r;
  SymbolEntry* callee = method ? method : r;
  // The overload decides the result, whose temporary comes first.
  if (method)
    method = callee = ChooseOverload(c, n, method);
  else
    r = callee = ChooseOverload(c, n, r);
  if (!method && !procVar && GenInlineSystemFunction(c, n, *r)) return;
  if ((n.Checks & CheckOverflow) && !method) r = callee = CheckedForm(c, r);
  bool isInline = (callee->RoutineFlags & RoutineInlineCode) != 0;
  callee->Flags |= FlagReferenced;

  uint32_t freeBefore = c.Codegen.FreeRegisters;
  const std::vector<uint8_t> saved = SaveBusyRegisters(c);
  const Instruction* mark = c.Instr.List.Last();  // the arguments come after it
  const size_t holdFloor = c.Codegen.HoldFloor;
  c.Codegen.HoldFloor = c.Codegen.HeldOperands.size();
  const TypeEntry* rt = callee->Kind == SymFunction ? callee->ResultType : nullptr;
  if (procVar) rt = n.Typ;
  Location result;
  if (ResultThroughAddress(rt)) {
    result = NewTemporary(c, GetSize(c, rt));
    PushAddress(c, result);
  }
  std::string target;
  const size_t writeBacks = c.Codegen.WriteBacks.size();
  if (method) {
    SymbolEntry* m = method;
    target = FindCallTarget(c, n, m);
    callee = m;
  } else {
    target = FindCallTarget(c, n, r);
    callee = r;
  }
  if (isInline) {
    AppendCopies(c, callee->InlineCode);
  } else {
    if (callee->Depth > 1 && !method && !procVar) PushStaticLink(c, callee->Depth);
    if (method) {
      Instruction* call = EmitMethodCall(c, n, *callee, objectAt, inheritedCall);
      MarkCallArguments(call, *callee, true);
      NoteCallPops(c, mark, call, *callee);
    } else if (procVar) {
      MarkCallArguments(EmitProcedureValueCall(c, n, sym, viaExpression), *callee, false);
    } else {
      const bool io = n.IsWithoutIoChecks() && IsSystemIoRoutine(c, callee);
      if (io) CallRuntime(c, "_IOCHECKSOFF", "iochecksoff");
      Instruction* call = EmitText(c, OpCall, 0, target);
      MarkCallArguments(call, *callee, false);
      NoteCallPops(c, mark, call, *callee);
      if (KindOf(rt) != TypeReal) c.LowOpt.WithoutRealResult.insert(target);
      if (io) CallRuntime(c, "_IOCHECKSON", "iocheckson");
    }
  }
  if (c.Codegen.WriteBacks.size() > writeBacks) CopyBack(c, writeBacks);
  // Registers loaded for arguments are free again, the saved ones busy.
  c.Codegen.FreeRegisters = freeBefore;
  n.Typ = const_cast<TypeEntry*>(rt);
  TakeCallResult(c, n, rt, saved, result);
  if (n.IsCallStatement() && n.Location.Kind == LocFpuStack) {
    // A real function called for its effect: its result leaves the FPU stack.
    EmitFpu(c, OpFstp, 0);
    n.Location = Location();
  } else if (n.IsCallStatement() && n.Location.Kind == LocRegister) {
    // So is any other value: its register is free again (the registers stay
    // allocated from one statement to the next).
    FreeLocation(c, n.Location);
    n.Location = Location();
  }
  for (size_t i = saved.size(); i-- > 0;) EmitReg(c, OpPop, 4, saved[i]);
  c.Codegen.HoldFloor = holdFloor;
}

}  // namespace cg
