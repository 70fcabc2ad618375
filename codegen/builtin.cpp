// Built-in routines: Write/WriteLn, Read/ReadLn, Inc/Dec, Succ/Pred,
// New/Dispose, Length and Assigned; the system unit's Odd, Abs and Sqr,
// which are compiled in place of their calls.
#include "codegen/cgint.h"
#include "context/compiler.h"
#include "context/diag.h"
#include "symbols/symbols.h"
#include "tree/tree.h"

namespace cg {

namespace {

// The file argument of Read and Write: the file variable, or a temporary
// that holds its address.
struct FileArg {
  Location Loc;
  bool AddressInTemp = false;
  const TypeEntry* Type = nullptr;  // the file variable's type (nil: standard file)
};

void PushFile(Compiler& c, const FileArg& f) {
  if (f.AddressInTemp)
    EmitMem(c, OpPush, 4, f.Loc);
  else if (f.Loc.Base || f.Loc.Index)
    PushAddress(c, f.Loc);
  else
    EmitMem(c, OpPush, -1, f.Loc);
}

// The file of a Read/Write call: the first argument when it is a file
// variable (the argument is then skipped), else the standard file. A file
// reached through a register (a VAR parameter) has its address kept in a
// temporary: the run-time routines change the registers.
FileArg FileOf(Compiler& c, TreeNode*& first, const char* standard, bool& explicitFile) {
  explicitFile = false;
  if (first && first->Left && KindOf(first->Left->Typ) == TypeFile) {
    GenerateNode(c, first->Left);
    explicitFile = true;
    Location f = first->Left->Location;
    const TypeEntry* type = first->Left->Typ;
    first = first->Right;
    if (f.Base || f.Index) {
      FreeLocation(c, f);
      uint8_t r = AllocateAnyRegister(c);
      EmitRegMem(c, OpLea, 4, r, 0, f);
      Location t = NewTemporary(c, 4);
      EmitMemReg(c, OpMov, 4, t, 4, r);
      FreeRegister(c, r);
      return {t, true, type};
    }
    return {f, false, type};
  }
  SymbolEntry* s = LookupSystem(c.Symbols, standard);
  return {NamedMem(s ? s->AsmName : std::string(standard)), false, nullptr};
}

bool IsTextFile(const FileArg& f) { return !f.Type || f.Type->FileClass == FileText; }

// Read and Write of a typed file: each argument is one record, moved
// through its address (readrecord, writerecord: variable address, file).
// Write takes a value without an address (a constant, an expression) from
// a temporary, and a string of another length as a copy of the record's
// length. ReadLn, WriteLn and untyped files are refused.
void GenRecordIO(Compiler& c, TreeNode& n, TreeNode* link, const FileArg& f, bool write, bool line) {
  if (line) ReportError(c, "Text file expected", n.Line);
  if (f.Type->FileClass != FileTyped || !f.Type->ElementType) ReportError(c, "Invalid file type", n.Line);
  const TypeEntry* ct = f.Type->ElementType;
  const int32_t size = GetSize(c, ct);
  for (; link; link = link->Right) {
    TreeNode*& arg = link->Left;
    if (link->IsWidthItem()) ReportError(c, "Text file expected", arg ? arg->Line : n.Line);
    if (write) GenerateNode(c, arg);
    else GenerateVariable(c, arg);
    if (!arg) continue;
    Location& a = arg->Location;
    const TypeEntry* t = arg->Typ;
    const bool inMemory = a.Kind == LocMemory || a.Kind == LocAbsolute;
    if (!write && (!inMemory || InConstParameter(arg))) ReportError(c, "Variable identifier expected", arg->Line);
    const TypeKind ck = KindOf(ct), k = KindOf(t);
    // A scalar value without an address; Write's conversions have given it
    // the record's type (a constant of an enumeration may be a plain number).
    auto ordinalLike = [](TypeKind kind) {
      return kind == TypeOrdinal || kind == TypeBoolean || kind == TypeEnum || kind == TypePointer;
    };
    const bool sameChars = (KindOf(t) == TypeOrdinal && t->SizeClass == SizeChar) ==
                           (ck == TypeOrdinal && ct->SizeClass == SizeChar);
    const bool value = write && !inMemory &&
                       ((k == ck && (ordinalLike(k) || k == TypeReal)) ||
                        (a.Kind == LocImmediate && ordinalLike(k) && ordinalLike(ck) && sameChars &&
                         ((k == TypePointer) == (ck == TypePointer) || arg->IsNil())));
    if (write && k == TypeString && ck == TypeString && (!inMemory || GetSize(c, t) != size)) {
      Location copy = NewTemporary(c, (size + 3) & ~3);
      StrCopy(c, copy, a, ct->MaxLength);  // frees a
      a = Location();
      PushAddress(c, copy);
    } else if (value) {
      PushAddress(c, ValueInTemporary(c, a, k == TypeReal ? size : 4));
    } else if (inMemory && SameElements(c, ct, t)) {
      PushAddress(c, a);
    } else {
      ReportError(c, "type mismatch", arg->Line);
    }
    FreeLocation(c, a);
    PushFile(c, f);
    if (write) CallRuntime(c, "_WRITERECORD", "writerecord");
    else CallRuntime(c, "_READRECORD", "readrecord");
  }
}

void Extend(Compiler& c, uint8_t r, const TypeEntry* t) {
  if (!t || (t->TypeKind != TypeOrdinal && t->TypeKind != TypeBoolean)) return;
  switch (t->SizeClass) {
    case SizeSigned8:
    case SizeSigned16:
      EmitRegReg(c, OpMovsx, 4, r, static_cast<int8_t>(GetSize(c, t)), r);
      break;
    case SizeUnsigned8:
    case SizeChar:
      EmitRegImm(c, OpAnd, 4, r, 255);
      break;
    case SizeUnsigned16:
      EmitRegImm(c, OpAnd, 4, r, 65535);
      break;
    default:
      break;
  }
}

// A pointer to characters is written as the characters it points at (up
// to the #0), when the run-time library has that routine; any other
// pointer as its address in hexadecimal.
void WritePointerCall(Compiler& c, const TypeEntry* t) {
  if (IsCharPointer(t) && LookupSystem(c.Symbols, "_WRITEPCHAR"))
    CallRuntime(c, "_WRITEPCHAR", "writepchar");
  else
    CallRuntime(c, "_WRITEPOINTER", "writepointer");
}

void GenWrite(Compiler& c, TreeNode& n, bool line) {
  n.Left = ReverseList(n.Left);
  TreeNode* link = n.Left;
  bool explicitFile;
  FileArg f = FileOf(c, link, "_OUTPUT", explicitFile);
  if (!IsTextFile(f)) {
    GenRecordIO(c, n, link, f, true, line);
    n.Left = ReverseList(n.Left);
    return;
  }
  bool flush = !explicitFile;
  for (; link; link = link->Right) {
    if (link->IsWidthItem()) continue;  // a width already used
    TreeNode* width = link->Right && link->Right->IsWidthItem() ? link->Right : nullptr;
    auto pushItem = [&](TreeNode* item) {
      GenerateNode(c, item->Left);
      if (!item->Left) return;
      Location& w = item->Left->Location;
      if (w.Kind == LocRegister) EmitPushRegister(c, item->Left->Typ, w);
      else if (w.Kind == LocImmediate) PushImmediate(c, w.Value);
      else if (w.Kind == LocFpuStack) ReportError(c, "Integer expected", item->Line);
      else EmitPushMemory(c, item->Left->Typ, w);
      FreeLocation(c, w);
    };
    if (width && width->Left)
      pushItem(width);
    else if (link->Left && IsReal(link->Left->Typ))
      PushImmediate(c, NoRealWidth);  // the full form; x:0 is the shortest one
    else
      PushImmediate(c, 0);
    TreeNode*& arg = link->Left;
    if (!arg) continue;
    // x:width:decimals of a real: fixed notation, when the run-time library
    // provides it (writerealfix: width, decimals, value, file). The type of
    // a function result is known once the call is generated.
    TreeNode* decimals = width && width->Right && width->Right->IsWidthItem() ? width->Right : nullptr;
    const bool generated =
        decimals && decimals->Left && arg->NodeKind != NodeCharConst && arg->NodeKind != NodeStringConst;
    if (generated) {
      GenerateNode(c, arg);
      if (!arg) continue;
    }
    if (decimals && decimals->Left && IsReal(arg->Typ) && LookupSystem(c.Symbols, "_WRITEREALFIX")) {
      pushItem(decimals);
      Location& a = arg->Location;
      if (a.Kind == LocFpuStack) {
        EmitRegImm(c, OpSub, 4, RegEsp, 8);
        EmitMem(c, OpFstp, 8, Mem(RegEsp));
      } else {
        EmitPushMemory(c, arg->Typ, a);
      }
      FreeLocation(c, a);
      PushFile(c, f);
      CallRuntime(c, "_WRITEREALFIX", "writerealfix");
      continue;
    }
    if (arg->NodeKind == NodeCharConst) {
      PushImmediate(c, static_cast<uint8_t>(arg->Value.Char));
      PushFile(c, f);
      CallRuntime(c, "_WRITECHAR", "writechar");
      continue;
    }
    bool stringConst = arg->NodeKind == NodeStringConst;
    if (!generated) GenerateNode(c, arg);
    if (!arg) continue;
    Location& a = arg->Location;
    const TypeEntry* t = arg->Typ;
    TypeKind k = KindOf(t);
    if (stringConst) {
      PushAddress(c, a);
      PushFile(c, f);
      CallRuntime(c, "_WRITESTRING", "writestring");
    } else if (a.Kind == LocMemory || a.Kind == LocAbsolute) {
      if (k == TypeBoolean) {
        EmitPushMemory(c, t, a);
        PushFile(c, f);
        CallRuntime(c, "_WRITEBOOLEAN", "writeboolean");
      } else if (k == TypeOrdinal) {
        EmitPushMemory(c, t, a);
        PushFile(c, f);
        WriteIntegerCall(c, t);
      } else if (k == TypeString) {
        PushAddress(c, a);
        PushFile(c, f);
        CallRuntime(c, "_WRITESTRING", "writestring");
      } else if (k == TypePointer) {
        EmitPushMemory(c, t, a);
        PushFile(c, f);
        WritePointerCall(c, t);
      } else if (k == TypeReal) {
        EmitPushMemory(c, t, a);
        PushFile(c, f);
        CallRuntime(c, "_WRITEREAL", "writereal");
      } else {
        ReportError(c, "Cannot write this variable", arg->Line);
      }
    } else if (a.Kind == LocRegister) {
      if (k == TypeBoolean || k == TypeOrdinal) Extend(c, a.Base, t);
      EmitReg(c, OpPush, 4, a.Base);
      PushFile(c, f);
      if (k == TypeBoolean) CallRuntime(c, "_WRITEBOOLEAN", "writeboolean");
      else if (k == TypePointer) WritePointerCall(c, t);
      else WriteIntegerCall(c, t);
    } else if (a.Kind == LocImmediate) {
      PushImmediate(c, a.Value);
      PushFile(c, f);
      if (k == TypeBoolean) CallRuntime(c, "_WRITEBOOLEAN", "writeboolean");
      else if (k == TypeOrdinal) WriteIntegerCall(c, t);
      else if (k == TypePointer) WritePointerCall(c, t);
      else CallRuntime(c, "_WRITESINT", "writesint");
    } else if (a.Kind == LocFpuStack) {
      EmitRegImm(c, OpSub, 4, RegEsp, 8);
      EmitMem(c, OpFstp, 8, Mem(RegEsp));
      PushFile(c, f);
      CallRuntime(c, "_WRITEREAL", "writereal");
    } else {
      ReportError(c, "Cannot write this variable", arg->Line);
    }
    FreeLocation(c, a);
  }
  if (line) {
    PushFile(c, f);
    CallRuntime(c, "_WRITELINE", "writeline");
  }
  if (flush) CallRuntime(c, "_FLUSHOUTPUT", "flushoutput");
  n.Left = ReverseList(n.Left);
}

void GenRead(Compiler& c, TreeNode& n, bool line) {
  n.Left = ReverseList(n.Left);
  TreeNode* link = n.Left;
  bool explicitFile;
  FileArg f = FileOf(c, link, "_INPUT", explicitFile);
  if (!IsTextFile(f)) {
    GenRecordIO(c, n, link, f, false, line);
    n.Left = ReverseList(n.Left);
    return;
  }
  // The library routine that reads a value into the cell at `into`.
  auto readInto = [&](const Location& into, const char* name, const char* label) {
    PushAddress(c, into);
    PushFile(c, f);
    CallRuntime(c, name, label);
  };
  for (; link; link = link->Right) {
    TreeNode*& arg = link->Left;
    GenerateVariable(c, arg);
    if (!arg) continue;
    Location& a = arg->Location;
    const TypeEntry* t = arg->Typ;
    TypeKind k = KindOf(t);
    // What is read is stored: into memory, or into a register parameter.
    const bool inRegister = a.Kind == LocRegister && arg->NodeKind == NodeVariable;
    if ((a.Kind != LocMemory && a.Kind != LocAbsolute && !inRegister) || InConstParameter(arg))
      ReportError(c, "Variable identifier expected", arg->Line);
    if (k == TypeOrdinal && t->SizeClass == SizeChar && !inRegister && LookupSystem(c.Symbols, "_READCHAR")) {
      // A character is read as a character, when the library can.
      PushAddress(c, a);
      PushFile(c, f);
      CallRuntime(c, "_READCHAR", "readchar");
    } else if (IsUnsigned32(t) && !inRegister && LookupSystem(c.Symbols, "_READUINT")) {
      readInto(a, "_READUINT", "readuint");  // a LongWord: up to 4294967295
    } else if (k == TypeOrdinal || k == TypeEnum || k == TypeBoolean) {
      int32_t size = GetSize(c, t);
      if (size == 4 && !inRegister) {
        readInto(a, "_READINT", "readint");
      } else {
        // readint stores 32 bits: a narrower variable gets them through a
        // temporary.
        Location tmp = NewTemporary(c, 4);
        readInto(tmp, "_READINT", "readint");
        uint8_t r = AllocateRegister(c);
        EmitRegMem(c, OpMov, 4, r, 4, tmp);
        if (a.Kind == LocRegister)
          EmitRegReg(c, OpMov, 4, a.Base, 4, r);
        else
          EmitMemReg(c, OpMov, static_cast<int8_t>(size), a, static_cast<int8_t>(size), r);
        FreeRegister(c, r);
      }
    } else if (k == TypeString) {
      PushImmediate(c, t->MaxLength);
      PushAddress(c, a);
      PushFile(c, f);
      CallRuntime(c, "_READSTRING", "readstring");
    } else if (const int32_t length = ZeroBasedCharArray(t); length > 0 && LookupSystem(c.Symbols, "_READPCHAR")) {
      // An array of characters from 0 takes a line's characters and a #0.
      PushImmediate(c, length - 1);
      PushAddress(c, a);
      PushFile(c, f);
      CallRuntime(c, "_READPCHAR", "readpchar");
    } else if (k == TypeReal) {
      const int8_t size = static_cast<int8_t>(GetSize(c, t));
      if (size == 8) {
        readInto(a, "_READREAL", "readreal");
      } else {
        // readreal stores a Double: a Single or an Extended gets it
        // converted through a temporary.
        Location tmp = NewTemporary(c, 8);
        readInto(tmp, "_READREAL", "readreal");
        EmitMem(c, OpFld, 8, tmp);
        EmitMem(c, OpFstp, size, a);
      }
    }
    FreeLocation(c, a);
  }
  if (line) {
    PushFile(c, f);
    CallRuntime(c, "_READLINE", "readline");
  }
  n.Left = ReverseList(n.Left);
}

void GenIncDec(Compiler& c, TreeNode& n, bool inc) {
  // Arguments in source order: the variable, then the amount.
  n.Left = ReverseList(n.Left);
  TreeNode* link = n.Left;
  if (!link || !link->Left) {
    n.Left = ReverseList(n.Left);
    return;
  }
  TreeNode*& var = link->Left;
  GenerateVariable(c, var);
  Location& v = var->Location;
  // A value in a register is a register parameter or no variable at all.
  if (v.Kind == LocImmediate || (v.Kind == LocRegister && var->NodeKind != NodeVariable) ||
      InConstParameter(var))
    ReportError(c, "Variable expected", var->Line);
  if (!IsOrdinalOrPointer(var->Typ)) ReportError(c, "Ordinal variable expected", var->Line);
  int8_t s = static_cast<int8_t>(GetSize(c, var->Typ));
  if (s != 1 && s != 2) s = 4;
  // {$Q+}: the operation's flags at the variable's size: the carry for an
  // unsigned byte, word or LongWord (inc and dec leave it alone), else the
  // overflow.
  const bool checked = (n.Checks & CheckOverflow) && KindOf(var->Typ) != TypePointer;
  int32_t low = 0, high = 0;
  const bool unsignedCarry = (s < 4 && OrdinalBounds(var->Typ, low, high) && low >= 0) || IsUnsigned32(var->Typ);
  // A typed pointer moves by whole elements of the type it points to.
  const TypeEntry* pt = var->Typ;
  const TypeEntry* target = KindOf(pt) == TypePointer && pt->Target ? pt->Target->TypeRef : nullptr;
  const int32_t step = target && GetSize(c, target) > 1 ? static_cast<int32_t>(GetSize(c, target)) : 1;
  if (step != 1 && !link->Right) {
    if (v.Kind == LocRegister) EmitRegImm(c, inc ? OpAdd : OpSub, 4, v.Base, step);
    else EmitMemImm(c, inc ? OpAdd : OpSub, 4, v, step);
  } else if (checked && unsignedCarry && !link->Right) {
    if (v.Kind == LocRegister) EmitRegImm(c, inc ? OpAdd : OpSub, s, v.Base, 1);
    else EmitMemImm(c, inc ? OpAdd : OpSub, s, v, 1);
    JumpOnOverflow(c, n, true);
  } else if (link->Right) {
    for (TreeNode* m = link->Right; m; m = m->Right) {
      TreeNode*& amount = m->Left;
      if (!amount) continue;
      if (!IsOrdinalOrPointer(amount->Typ) && amount->Typ) ReportError(c, "Ordinal variable expected", amount->Line);
      GenerateNode(c, amount);
      Location& a = amount->Location;
      uint16_t op = inc ? OpAdd : OpSub;
      uint8_t r = 0;
      if (a.Kind == LocImmediate) {
        const int32_t by = static_cast<int32_t>(static_cast<uint32_t>(a.Value) * static_cast<uint32_t>(step));
        if (v.Kind == LocRegister) EmitRegImm(c, op, s, v.Base, by);
        else EmitMemImm(c, op, s, v, by);
      } else {
        r = a.Kind == LocRegister && step == 1 ? a.Base : 0;
        if (!r) {
          FreeLocation(c, a);
          r = AllocateRegister(c);
          EmitIntegerLoad(c, r, amount->Typ, a);
        }
        if (step != 1) EmitRegImm(c, OpImul, 4, r, step);
        if (v.Kind == LocRegister) EmitRegReg(c, op, s, v.Base, s, r);
        else EmitMemReg(c, op, s, v, s, r);
        FreeRegister(c, r);
      }
      if (checked) JumpOnOverflow(c, n, unsignedCarry);
      FreeLocation(c, a);
    }
  } else if (v.Kind == LocRegister) {
    EmitReg(c, inc ? OpInc : OpDec, s, v.Base);
    if (checked) JumpOnOverflow(c, n);
  } else if (v.Kind == LocMemory || v.Kind == LocAbsolute) {
    EmitMem(c, inc ? OpInc : OpDec, s, v);
    if (checked) JumpOnOverflow(c, n);
  } else {
    ReportError(c, "error in inc/dec", var->Line);
  }
  // {$R+}: a subrange or enumeration variable stays within its bounds.
  if ((n.Checks & CheckRange) && KindOf(var->Typ) != TypePointer) CheckIncDecRange(c, v, var->Typ, s);
  FreeLocation(c, v);
  n.Left = ReverseList(n.Left);
}

// A pointer value where Dispose can take its address: a value in a
// register or a constant goes to a temporary.
Location PointerInMemory(Compiler& c, const Location& a, int32_t line) {
  if (a.Kind == LocMemory || a.Kind == LocAbsolute) return a;
  Location t = NewTemporary(c, 4);
  if (a.Kind == LocRegister) EmitMemReg(c, OpMov, 4, t, 4, a.Base);
  else if (a.Kind == LocImmediate) EmitMemImm(c, OpMov, 4, t, a.Value);
  else ReportError(c, "error in new/dispose", line);
  FreeLocation(c, a);
  return t;
}

}  // namespace

void WriteIntegerCall(Compiler& c, const TypeEntry* t) {
  // 255: no ordinal.
  uint8_t sc = 255;
  if (t && t->TypeKind == TypeOrdinal) sc = t->SizeClass;
  // The 32-bit class of _DWORD has signed bounds: its values are written
  // with their sign.
  if (sc == SizeDword && t->Low < 0) sc = Size32;
  if (sc == SizeUnsigned8 || sc == SizeUnsigned16 || sc == SizeDword)
    CallRuntime(c, "_WRITEUINT", "writeuint");
  else if (sc == SizeChar)
    CallRuntime(c, "_WRITECHAR", "writechar");
  else if (sc <= Size32)
    CallRuntime(c, "_WRITESINT", "writesint");
}

namespace {

void GenSuccPred(Compiler& c, TreeNode& n, TreeNode*& arg, bool succ) {
  GenerateNode(c, arg);
  if (!IsOrdinalOrPointer(arg->Typ)) ReportError(c, "Ordinal expected", n.Line);
  Location& a = arg->Location;
  uint8_t r;
  if (a.Kind == LocRegister && !(c.Codegen.ReservedRegisters & Bit(a.Base))) {
    r = a.Base;
  } else if (a.Kind == LocMemory || a.Kind == LocAbsolute || a.Kind == LocRegister ||
             a.Kind == LocImmediate) {
    FreeLocation(c, a);
    r = AllocateRegister(c);
    EmitIntegerLoad(c, r, arg->Typ, a);
  } else {
    ReportError(c, "error in succ/pred", n.Line);
  }
  EmitReg(c, succ ? OpInc : OpDec, 4, r);
  n.Location = RegLoc(r);
  if (n.Checks & CheckRange) {
    // {$R+}: the result within the argument's type (the overflow flag
    // for the whole 32-bit range).
    int32_t low = INT32_MIN, high = INT32_MAX;
    OrdinalBounds(arg->Typ, low, high);
    if (IsUnsigned32(arg->Typ)) {
      // 0..4294967295: the result has wrapped around to the other end.
      EmitRegImm(c, OpCmp, 4, r, succ ? 0 : -1);
      JumpToError(c, OpJe, true);
    } else if (succ ? high == INT32_MAX : low == INT32_MIN) {
      JumpToError(c, OpJo, true);
    } else {
      EmitRegImm(c, OpCmp, 4, r, succ ? high : low);
      JumpToError(c, succ ? OpJg : OpJl, true);  // the 32-bit value is signed
    }
  }
  if (!n.Typ) n.Typ = arg->Typ;
}

void GenLength(Compiler& c, TreeNode& n, TreeNode*& arg) {
  GenerateNode(c, arg);
  TypeKind k = KindOf(arg->Typ);
  if (k != TypeString && k != TypeOrdinal) ReportError(c, "String type expected", n.Line);
  Location& a = arg->Location;
  if (k == TypeOrdinal) {
    // A character is a string of length 1.
    FreeLocation(c, a);
    n.Location = Location();
    n.Location.Kind = LocImmediate;
    n.Location.Value = 1;
  } else if (a.Kind == LocRegister) {
    n.Location = a;
  } else if (a.Kind == LocMemory || a.Kind == LocAbsolute) {
    FreeLocation(c, a);
    uint8_t r = AllocateAnyRegister(c);
    EmitRegMem(c, OpMovzx, 4, r, 1, a);
    n.Location = RegLoc(r);
  } else {
    ReportError(c, "error in length", n.Line);
  }
}

void GenAssigned(Compiler& c, TreeNode& n, TreeNode*& arg) {
  GenerateNode(c, arg);
  if (KindOf(arg->Typ) != TypePointer && KindOf(arg->Typ) != TypeProcedural)
    ReportError(c, "Pointer expected", n.Line);
  Location& a = arg->Location;
  uint8_t r;
  if (a.Kind == LocRegister) {
    r = a.Base;
    if (r == RegEsi || r == RegEdi || (c.Codegen.ReservedRegisters & Bit(r))) {
      uint8_t t = AllocateRegister(c);
      EmitRegReg(c, OpMov, 4, t, 4, r);
      FreeRegister(c, r);
      r = t;
    }
  } else if (a.Kind == LocMemory || a.Kind == LocAbsolute) {
    FreeLocation(c, a);
    r = AllocateRegister(c);
    EmitRegMem(c, OpMov, 4, r, 4, a);
  } else {
    ReportError(c, "Pointer variable expected", n.Line);
  }
  // A proper boolean: 1 when the pointer is not nil.
  EmitRegReg(c, OpTest, 4, r, 4, r);
  EmitReg(c, OpSetnz, 1, r);
  EmitRegReg(c, OpMovzx, 4, r, 1, r);
  n.Location = RegLoc(r);
}

// The constructor or destructor call of New or Dispose on an object:
// second is the link of the argument after the first (nil when there is
// none), call the call it holds (nil when it holds no call), m the method.
struct ObjectCall {
  TreeNode* Second = nullptr;
  TreeNode* Call = nullptr;
  SymbolEntry* Method = nullptr;
};

// New(p, Init(...)) and New(PType, Init(...)): the object is made, then its
// constructor runs on it.
void GenObjectNew(Compiler& c, TreeNode& n, TreeNode*& arg, const ObjectCall& o, bool keepEsi) {
  const TypeEntry* pt = arg->Typ;
  TreeNode* second = o.Second;
  TreeNode* call = o.Call;
  SymbolEntry* m = o.Method;
  if (second && (!m || !(m->RoutineFlags & RoutineConstructor))) Expected(c, "constructor");
  const std::string vmt = VmtLabel(c, pt->Target->TypeRef);
  EmitRegMem(c, OpMov, 4, RegEsi, -1, NamedMem(vmt));
  c.Codegen.VmtsUsed.insert(vmt);
  CallRuntime(c, "_CREATEOBJECT", "createobject");
  // The routine's own object (saved on the stack above) is back in
  // esi for the constructor's arguments.
  if (keepEsi) EmitRegMem(c, OpMov, 4, RegEsi, 4, Mem(RegEsp));
  TakeRegister(c, RegEdi);
  // New(PType, ...) names a type; new(p, ...) any pointer variable,
  // field or element, which gets the new object.
  // The variable gets the object once its constructor has run.
  const bool intoVariable = !(arg->NodeKind == NodeTypecast && !arg->Left);
  if (call) {
    Location object = NewTemporary(c, 4);
    EmitMemReg(c, OpMov, 4, object, 4, RegEdi);
    c.Codegen.ObjectCallAt = -object.Disp;
    EmitReg(c, OpPush, 4, RegEdi);
    FreeRegister(c, RegEdi);
    GenerateNode(c, second->Left);
    c.Codegen.ObjectCallAt = 0;
    if (second->Left) FreeLocation(c, second->Left->Location);
    EmitReg(c, OpPop, 4, RegEdi);
    // A constructor that failed leaves nil in edi, its memory freed.
    CallRuntime(c, "_CHECKOBJECT", "checkobject");
    TakeRegister(c, RegEdi);
  }
  if (intoVariable) {
    GenerateNode(c, arg);
    EmitMemReg(c, OpMov, 4, arg->Location, 4, RegEdi);
    FreeLocation(c, arg->Location);
  }
  // new(p, ...) is a statement: nothing stays in edi. New(PType, ...)
  // yields the object's address there.
  if (intoVariable) FreeRegister(c, RegEdi);
  else n.Location = RegLoc(RegEdi);
}

// Dispose(p, Done(...)): the destructor runs on the object, then its
// memory goes.
void GenObjectDispose(Compiler& c, TreeNode& n, TreeNode*& arg, const ObjectCall& o) {
  TreeNode* second = o.Second;
  TreeNode* call = o.Call;
  SymbolEntry* m = o.Method;
  if (second && (!m || !(m->RoutineFlags & RoutineDestructor))) Expected(c, "destructor");
  GenerateNode(c, arg);
  Location a = PointerInMemory(c, arg->Location, n.Line);
  if (call && (a.Base == RegEsi || a.Index == RegEsi)) {
    // A pointer in a field of Self: esi is about to hold the object,
    // so the pointer's address moves to a register of its own.
    uint8_t t = AllocateAnyRegister(c);
    EmitRegMem(c, OpLea, 4, t, 0, a);
    FreeLocation(c, a);
    a = Mem(t);
  }
  if (call) {
    // The destructor runs on the object before its memory goes.
    EmitRegMem(c, OpMov, 4, RegEsi, 4, a);
    Location object = NewTemporary(c, 4);
    EmitMemReg(c, OpMov, 4, object, 4, RegEsi);
    c.Codegen.ObjectCallAt = -object.Disp;
    GenerateNode(c, second->Left);
    c.Codegen.ObjectCallAt = 0;
    if (second->Left) FreeLocation(c, second->Left->Location);
  }
  if (a.Base || a.Index) EmitRegMem(c, OpLea, 4, RegEsi, 0, a);
  else EmitRegMem(c, OpMov, 4, RegEsi, -1, a);
  FreeLocation(c, a);
  CallRuntime(c, "_DESTROYOBJECT", "destroyobject");
}

// New and Dispose; first is the link of the first argument.
void GenNewDispose(Compiler& c, TreeNode& n, TreeNode* first, bool isNew) {
  TreeNode*& arg = first->Left;
  const TypeEntry* pt = arg->Typ;
  const TypeEntry* target = pt && pt->TypeKind == TypePointer && pt->Target ? pt->Target->TypeRef : nullptr;
  // The argument after the first (a constructor or destructor call).
  TreeNode* second = nullptr;
  for (TreeNode* l = n.Left; l && l != first; l = l->Right)
    if (l->Right == first) second = l;
  if (KindOf(target) == TypeObject && (second || arg->NodeKind != NodeVariable)) {
    SymbolList* members = target->Fields;
    PushScope(c.Symbols, members);
    bool keepEsi = !IsFree(c, RegEsi);
    if (keepEsi) EmitReg(c, OpPush, 4, RegEsi);
    ObjectCall o;
    o.Second = second;
    o.Call = second ? second->Left : nullptr;
    if (o.Call && o.Call->NodeKind != NodeCall) o.Call = nullptr;
    if (o.Call) o.Method = o.Call->Value.Symbol ? o.Call->Value.Symbol : o.Call->Sym;
    if (isNew) GenObjectNew(c, n, arg, o, keepEsi);
    else GenObjectDispose(c, n, arg, o);
    if (keepEsi) EmitReg(c, OpPop, 4, RegEsi);
    PopScope(c.Symbols, members);
    return;
  }
  if (isNew && arg->NodeKind == NodeTypecast && !arg->Left) {
    // New(PType) yields the new pointer: it is made in a temporary.
    if (KindOf(pt) != TypePointer) ReportError(c, "Pointer variable expected", n.Line);
    Location t = NewTemporary(c, 4);
    PushImmediate(c, GetSize(c, target));
    PushAddress(c, t);
    CallRuntime(c, "_GETMEM", "getmem");
    uint8_t r = AllocateAnyRegister(c);
    EmitRegMem(c, OpMov, 4, r, 4, t);
    n.Location = RegLoc(r);
    return;
  }
  GenerateNode(c, arg);
  if (KindOf(arg->Typ) != TypePointer) ReportError(c, "Pointer variable expected", n.Line);
  PushImmediate(c, GetSize(c, target));
  // Dispose takes any pointer value (a function result too); New stores
  // into a variable.
  Location a = isNew ? arg->Location : PointerInMemory(c, arg->Location, n.Line);
  if (a.Kind != LocMemory && a.Kind != LocAbsolute) ReportError(c, "error in new/dispose", n.Line);
  PushAddress(c, a);
  FreeLocation(c, a);
  if (isNew) CallRuntime(c, "_GETMEM", "getmem");
  else CallRuntime(c, "_FREEMEM", "freemem");
}

// The single argument of a call of the system unit's Odd, Abs or Sqr that
// is compiled in place (nil for any other call): an ordinal argument of
// the integer forms, a real one of the real forms.
TreeNode** InlineArgument(const TreeNode& n, const SymbolEntry& r) {
  if (!InlineSystemFunction(&r) || n.Right || n.Value.Symbol || !n.Left || !n.Left->Left || n.Left->Right)
    return nullptr;
  TreeNode*& arg = n.Left->Left;
  const bool realForm = IsReal(r.ResultType);
  if (realForm ? !IsReal(arg->Typ) : KindOf(arg->Typ) != TypeOrdinal) return nullptr;
  return &arg;
}

// An ordinal argument in a register of its own, which may be changed.
uint8_t ArgumentInRegister(Compiler& c, TreeNode& arg, bool byteRegister) {
  Location& a = arg.Location;
  const bool reserved = (c.Codegen.ReservedRegisters & Bit(a.Base)) != 0;
  if (a.Kind == LocRegister && !reserved && (!byteRegister || a.Base <= RegEbx)) return a.Base;
  Location src = a;
  FreeLocation(c, src);
  uint8_t r = byteRegister ? AllocateRegister(c) : AllocateAnyRegister(c);
  EmitIntegerLoad(c, r, arg.Typ, src);
  a = RegLoc(r);
  return r;
}

// Odd's argument: an ordinal widened on the way keeps its lowest bit, so
// the narrow value itself is tested.
TreeNode** OddOperand(TreeNode** slot) {
  while (IsImplicitCast(*slot) && (*slot)->Left && KindOf((*slot)->Left->Typ) == TypeOrdinal &&
         !NeedsRangeCheck((*slot)->Left->Typ, (*slot)->Typ))
    slot = &(*slot)->Left;
  return slot;
}

bool AnyRegisterFree(Compiler& c) {
  for (uint8_t r : {RegEax, RegEdx, RegEcx, RegEbx, RegEsi, RegEdi})
    if (IsFree(c, r)) return true;
  return false;
}

}  // namespace

bool InlineSystemFunction(const SymbolEntry* r) {
  if (!r || r->AsmName.rfind("SYSTEM$", 0) != 0) return false;
  return r->Name == "_ODD" || r->Name == "_ABS" || r->Name == "_SQR";
}

bool GenInlineSystemFunction(Compiler& c, TreeNode& n, const SymbolEntry& r) {
  TreeNode** slot = InlineArgument(n, r);
  if (!slot) return false;
  if (r.Name == "_ODD") slot = OddOperand(slot);
  GenerateNode(c, *slot);
  TreeNode* arg = *slot;
  if (!arg) return true;
  n.Typ = r.ResultType;
  Location& a = arg->Location;
  if (IsReal(r.ResultType)) {
    if (a.Kind == LocMemory || a.Kind == LocAbsolute) {
      EmitMem(c, OpFld, static_cast<int8_t>(GetSize(c, arg->Typ)), a);
      FreeLocation(c, a);
    } else if (a.Kind != LocFpuStack) {
      ReportError(c, "Real expected", n.Line);
    }
    if (r.Name == "_ABS") EmitOp(c, OpFabs);
    else EmitFpuFpu(c, OpFmul, 0, 0);
    n.Location = Location();
    n.Location.Kind = LocFpuStack;
    return true;
  }
  if (r.Name == "_ODD") {
    // Only the lowest bit counts: a value in memory is read by its first byte.
    uint8_t t;
    if (a.Kind == LocMemory || a.Kind == LocAbsolute) {
      FreeLocation(c, a);
      t = AllocateRegister(c);
      EmitRegMem(c, OpMovzx, 4, t, 1, a);
    } else {
      t = ArgumentInRegister(c, *arg, true);
    }
    EmitRegImm(c, OpAnd, 4, t, 1);
    n.Location = RegLoc(t);
    return true;
  }
  uint8_t v = ArgumentInRegister(c, *arg, false);
  if (r.Name == "_SQR") {
    // {$Q+}: the square beyond the 32-bit range is error 215.
    EmitRegReg(c, OpImul, 4, v, 4, v);
    JumpOnOverflow(c, n);
  } else if (AnyRegisterFree(c)) {
    // (v xor s) - s with s the sign mask; the most negative value
    // overflows in the subtraction.
    uint8_t s = AllocateAnyRegister(c);
    EmitRegReg(c, OpMov, 4, s, 4, v);
    EmitRegImm(c, OpSar, 4, s, 31);
    EmitRegReg(c, OpXor, 4, v, 4, s);
    EmitRegReg(c, OpSub, 4, v, 4, s);
    FreeRegister(c, s);
    JumpOnOverflow(c, n);
  } else {
    int done = NewLabel(c);
    EmitRegReg(c, OpTest, 4, v, 4, v);
    EmitJump(c, OpJns, done);
    EmitReg(c, OpNeg, 4, v);
    JumpOnOverflow(c, n);
    PlaceLabel(c, done);
  }
  n.Location = RegLoc(v);
  return true;
}

bool JumpOnOdd(Compiler& c, TreeNode& n, int label, bool jumpIfTrue) {
  SymbolEntry* r = n.Sym;
  if (!r || r->Name != "_ODD") return false;
  TreeNode** slot = InlineArgument(n, *r);
  if (!slot) return false;
  slot = OddOperand(slot);
  GenerateNode(c, *slot);
  TreeNode* arg = *slot;
  if (!arg) return true;
  Location& a = arg->Location;
  const uint16_t jcc = jumpIfTrue ? OpJnz : OpJz;
  if (a.Kind == LocImmediate) {
    if (((a.Value & 1) != 0) == jumpIfTrue) EmitJump(c, OpJmp, label);
    return true;
  }
  if (a.Kind == LocMemory || a.Kind == LocAbsolute) {
    EmitMemImm(c, OpTest, 1, a, 1);
  } else {
    uint8_t t = ArgumentInRegister(c, *arg, false);
    EmitRegImm(c, OpTest, 4, t, 1);
  }
  FreeLocation(c, a);
  EmitJump(c, jcc, label);
  return true;
}

void GenerateBuiltin(Compiler& c, TreeNode& n) {
  SymbolEntry& s = *n.Sym;
  TreeNode* first = n.Left;
  // The last link holds the first argument (argument lists are reversed).
  while (first && first->Right) first = first->Right;
  switch (s.BuiltinNo) {
    case BuiltinWrite:
    case BuiltinWriteLn:
      GenWrite(c, n, s.BuiltinNo == BuiltinWriteLn);
      return;
    case BuiltinRead:
    case BuiltinReadLn:
      GenRead(c, n, s.BuiltinNo == BuiltinReadLn);
      return;
    case BuiltinInc:
    case BuiltinDec:
      GenIncDec(c, n, s.BuiltinNo == BuiltinInc);
      return;
    default:
      break;
  }
  if (!first || !first->Left) return;
  switch (s.BuiltinNo) {
    case BuiltinSucc:
    case BuiltinPred:
      GenSuccPred(c, n, first->Left, s.BuiltinNo == BuiltinSucc);
      return;
    case BuiltinLength:
      GenLength(c, n, first->Left);
      return;
    case BuiltinAssigned:
      GenAssigned(c, n, first->Left);
      return;
    case BuiltinNew:
    case BuiltinDispose:
      GenNewDispose(c, n, first, s.BuiltinNo == BuiltinNew);
      return;
    default:
      return;
  }
}

}  // namespace cg
