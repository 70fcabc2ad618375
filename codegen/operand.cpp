// Operands: constants, variables and their selectors, the function-result
// target, type conversions, assignments, string operations and block copies.
#include <string>
#include <utility>
#include <vector>

#include "codegen/cgint.h"
#include "context/compiler.h"
#include "context/diag.h"
#include "symbols/symbols.h"
#include "tree/tree.h"

namespace cg {

namespace {

Location RegisterLocation(uint8_t r) {
  Location l;
  l.Kind = LocRegister;
  l.Base = r;
  return l;
}

bool IsMemoryLike(const Location& l) {
  return l.Kind == LocMemory || l.Kind == LocAbsolute;
}

// d + v * scale, wrapped around at 32 bits as the address arithmetic of the
// processor is (a constant index far beyond an open array or a pointer, a
// low bound near the end of the integers).
int32_t MovedDisp(int32_t d, int32_t v, int32_t scale) {
  return static_cast<int32_t>(static_cast<uint32_t>(d) + static_cast<uint32_t>(v) * static_cast<uint32_t>(scale));
}

}  // namespace

uint8_t CallArgumentBits(uint32_t registers) {
  uint8_t args = CallKnown;
  for (auto [reg, bit] : {std::pair{RegEax, CallTakesEax}, {RegEdx, CallTakesEdx}, {RegEcx, CallTakesEcx},
                          {RegEsi, CallTakesEsi}})
    if (registers & Bit(reg)) {
      args |= bit;
      registers &= ~Bit(reg);
    }
  return registers ? 0 : args;
}

// Routines of this compiler read nothing but their register parameters and
// a method's object; assembler and external code may expect whatever it
// likes, so its calls stay unmarked.
void MarkCallArguments(Instruction* call, const SymbolEntry& callee, bool method) {
  if (!call || (callee.RoutineFlags & (RoutineAssembler | RoutineExternal))) return;
  call->CallArgs = CallArgumentBits(callee.RegParamSet | (method ? Bit(RegEsi) : 0));
}

void CallRuntime(Compiler& c, std::string_view sourceName, std::string_view label) {
  const SymbolEntry* routine = LookupSystem(c.Symbols, sourceName);
  if (routine && (routine->Kind != SymFunction || KindOf(routine->ResultType) != TypeReal))
    c.LowOpt.WithoutRealResult.emplace(label);
  // The run-time routines may change any register: registers that hold
  // values (the object of a method, a WITH record, operands in progress)
  // are kept in the routine's save area around the call. Their arguments
  // are on the stack already, so the registers cannot be pushed.
  std::vector<uint8_t> kept;
  for (uint8_t r : {RegEax, RegEdx, RegEcx, RegEbx, RegEsi, RegEdi})
    if (!IsFree(c, r)) kept.push_back(r);
  if (!kept.empty() && !c.Codegen.SaveAreaAt) c.Codegen.SaveAreaAt = NewTemporary(c, 24).Disp;
  auto slot = [&](uint8_t r) { return Mem(RegEbp, c.Codegen.SaveAreaAt + 4 * (r - RegEax)); };
  for (uint8_t r : kept) EmitMemReg(c, OpMov, 4, slot(r), 4, r);
  Instruction* call = EmitText(c, OpCall, 0, label);
  if (routine) MarkCallArguments(call, *routine, false);
  for (uint8_t r : kept) EmitRegMem(c, OpMov, 4, r, 4, slot(r));
}

std::string RealConstantLabel(Compiler& c, double x) {
  auto e = NewConstEntry();
  e->ConstKind = PoolReal;
  e->Size = 8;
  e->Value.Real = x;
  return AddConstant(c, std::move(e), true);
}

void GenConstant(Compiler& c, TreeNode& n) {
  Location& loc = n.Location;
  switch (n.NodeKind) {
    case NodeIntConst:
      loc = Location();
      loc.Kind = LocImmediate;
      loc.Value = n.Value.Int;
      break;
    case NodeCharConst:
      loc = Location();
      loc.Kind = LocImmediate;
      loc.Value = static_cast<uint8_t>(n.Value.Char);
      break;
    case NodeStringConst:
    case NodePCharConst: {
      auto e = NewConstEntry();
      e->ConstKind = n.NodeKind == NodeStringConst ? PoolString : PoolPChar;
      e->Size = static_cast<int32_t>(n.Value.Str.size());
      e->Value.Str = n.Value.Str;
      std::string label = AddConstant(c, std::move(e), true);
      loc = Location();
      loc.Kind = LocMemory;
      loc.Name = label;
      // Characters given for an array of characters stay in memory.
      if (n.NodeKind == NodePCharConst && KindOf(n.Typ) != TypeArray) {
        uint8_t r = AllocateAnyRegister(c);
        EmitRegMem(c, OpMov, 4, r, -1, loc);
        loc = RegisterLocation(r);
      }
      break;
    }
    case NodeRealConst: {
      loc = Location();
      loc.Kind = LocMemory;
      loc.Name = RealConstantLabel(c, n.Value.Real);
      EmitMem(c, OpFld, 8, loc);
      loc = Location();
      loc.Kind = LocFpuStack;
      break;
    }
    case NodeSetConst:
      GenSetConstructor(c, n);
      break;
    default:
      break;
  }
}

// The register that holds the value of a common subexpression that a
// "csevar" variable stands for.
static TreeNode* CseSource(const TreeNode& n, const SymbolEntry& sym) {
  if (n.Value.CseNode && n.Value.CseNode->IsCseSource) return n.Value.CseNode;
  if (sym.LastReference && sym.LastReference->IsCseSource) return sym.LastReference;
  return nullptr;
}

void VariableLocation(Compiler& c, TreeNode& n) {
  SymbolEntry& s = *n.Sym;
  Location& loc = n.Location;
  LocationKind kind = loc.Kind;
  if (kind != LocPort && kind != LocAbsolute) kind = LocMemory;
  loc = Location();
  loc.Kind = kind;
  if (s.Kind == SymProcedure || s.Kind == SymFunction) {
    loc.Kind = LocMemory;
    loc.Name = s.AsmName;
    return;
  }
  // Fields of the records of active WITH statements.
  if (c.Codegen.WithFields && c.Codegen.WithLocation.Kind != LocNone) {
    for (size_t i = c.Codegen.WithStack.size(); i-- > 0;) {
      WithScope& w = c.Codegen.WithStack[i];
      if (!w.Fields) continue;
      SymbolEntry* f = FindInList(w.Fields, s.Name);
      if (f != &s) continue;
      if (w.Saved) {
        // The address of this record was set aside in a temporary.
        uint8_t r = AllocateAnyRegister(c);
        EmitRegMem(c, OpMov, 4, r, 4, Mem(RegEbp, -w.SavedAt));
        loc = Location();
        loc.Kind = LocMemory;
        loc.Base = r;
        loc.Disp = s.Offset;
      } else {
        loc = w.Loc;
        loc.Disp += s.Offset;
      }
      return;
    }
  }
  if (s.Kind == SymRegister) {
    loc = RegisterLocation(s.Register);
    return;
  }
  if (s.AbsoluteOf && s.AbsoluteOf != &s) {
    // The storage of the overlaid variable.
    TreeNode other;
    other.NodeKind = NodeVariable;
    other.Sym = s.AbsoluteOf;
    other.Line = n.Line;
    other.Location.Kind = LocMemory;
    VariableLocation(c, other);
    loc = other.Location;
    return;
  }
  if (s.IsAbsolute) {
    loc.Kind = LocAbsolute;
    loc.Disp = s.Offset;
    return;
  }
  if (s.StorageClass == ClassGlobal || s.IsTypedConst) {
    // Typed constants live in the data section wherever they are declared.
    loc.Name = s.IsTypedConst ? "_" + s.AsmName : s.AsmName;
    return;
  }
  if (s.Name == "csevar") {
    TreeNode* src = CseSource(n, s);
    uint8_t r = src ? src->CseRegister : s.Register;
    loc = RegisterLocation(r);
    c.Codegen.ReservedRegisters |= Bit(r);
    c.Codegen.FreeRegisters &= ~Bit(r);
    return;
  }
  fill_loc(c, loc, s, 0, 0, 0, 1);
  ReachOuterFrame(c, n);
  if (s.StorageClass == ClassRegisterParam && s.LastReference == &n) {
    c.Codegen.ReservedRegisters &= ~Bit(s.Register);
    FreeRegister(c, s.Register);
    // The value stays in the register for this node's consumer.
    TakeRegister(c, s.Register);
  }
}

void GenVariable(Compiler& c, TreeNode& n) {
  if (!n.Sym) return;
  VariableLocation(c, n);
}

void GenFieldAccess(Compiler& c, TreeNode& n) {
  GenerateNode(c, n.Left);
  if (!n.Left) return;
  n.Location = n.Left->Location;
  if (n.Value.Symbol) n.Location.Disp += n.Value.Symbol->Offset;
}

// The memory a pointer value at p points to.
static Location PointerTarget(Compiler& c, const Location& p) {
  Location target;
  target.Kind = LocMemory;
  if (p.Kind == LocRegister) {
    target.Base = p.Base;
  } else {
    FreeLocation(c, p);
    uint8_t r = AllocateAnyRegister(c);
    if (p.Kind == LocImmediate)
      EmitRegImm(c, OpMov, 4, r, p.Value);
    else
      EmitRegMem(c, OpMov, 4, r, 4, p);
    target.Base = r;
  }
  return target;
}

void GenDereference(Compiler& c, TreeNode& n) {
  GenerateNode(c, n.Left);
  if (!n.Left) return;
  n.Location = PointerTarget(c, n.Left->Location);
}

void GenAddressOf(Compiler& c, TreeNode& n) {
  if (!n.Left && KindOf(n.Value.Type) == TypeObject) {  // TypeOf(T): the VMT of T
    const std::string vmt = VmtLabel(c, n.Value.Type);
    if (vmt.empty()) ReportError(c, "Object type expected", n.Line);
    uint8_t r = AllocateAnyRegister(c);
    EmitRegMem(c, OpMov, 4, r, -1, NamedMem(vmt));
    c.Codegen.VmtsUsed.insert(vmt);
    n.Location = RegisterLocation(r);
    return;
  }
  // A routine's address as a procedural value.
  if (KindOf(n.Typ) == TypeProcedural && n.Left->Sym && n.Left->Sym->IsRoutine())
    RefuseNestedRoutine(c, *n.Left->Sym, n.Line);
  GenerateNode(c, n.Left);
  if (!n.Left) return;
  const Location& op = n.Left->Location;
  FreeLocation(c, op);
  uint8_t r = AllocateAnyRegister(c);
  if (op.Base || op.Index)
    EmitRegMem(c, OpLea, 4, r, 0, op);
  else
    EmitRegMem(c, OpMov, 4, r, -1, op);
  n.Location = RegisterLocation(r);
}

// {$R+}: the index in register r (of type from) against the bounds of the
// array, the high bound of an open array or the maximum length of a string.
// Returns the amount taken off the index register (the element's address
// then counts from there).
static int32_t CheckIndex(Compiler& c, TreeNode& n, uint8_t r, const TypeEntry* from) {
  const TypeEntry* at = n.Left->Typ;
  Location index = RegLoc(r);
  if (IsOpenArray(at) && n.Left->NodeKind == NodeVariable && n.Left->Sym) {
    TreeNode high;
    high.NodeKind = NodeVariable;
    high.Sym = OpenArrayHighBound(c, *n.Left->Sym, c.TreeOpt.DwordType);
    high.Line = n.Line;
    VariableLocation(c, high);
    EmitRegMem(c, OpCmp, 4, r, 4, high.Location);
    FreeLocation(c, high.Location);
    JumpToError(c, OpJa, true);
  } else if (KindOf(at) == TypeString) {
    CheckBounds(c, index, from, 0, at->MaxLength, n.Line, true);
  } else if (KindOf(at) == TypeArray && at->IndexType) {
    return CheckIndexRange(c, r, n.Right, at->IndexType);
  }
  return 0;
}

void GenIndex(Compiler& c, TreeNode& n) {
  GenerateNode(c, n.Left);
  if (!n.Left) return;
  n.Location = n.Left->Location;
  Location& loc = n.Location;
  const TypeEntry* at = n.Left->Typ;
  // p[i] of a pointer: the i-th value of its target type from where p points.
  const bool pointer = KindOf(at) == TypePointer;
  if (pointer) loc = PointerTarget(c, loc);
  const TypeEntry* indexType = at ? at->IndexType : nullptr;
  const TypeEntry* elem = at ? at->ElementType : nullptr;
  if (!elem) elem = n.Typ;
  int32_t e = GetSize(c, elem);
  int32_t low = 0, high = 0;
  if (indexType && (indexType->TypeKind == TypeOrdinal || indexType->TypeKind == TypeBoolean ||
                    indexType->TypeKind == TypeEnum))
    OrdinalBounds(indexType, low, high);
  bool bounded = low != 0 || high != 0;
  // An element of a port array is addressed by its port number.
  if (loc.Kind == LocPort) e = 1;
  if (KindOf(at) == TypeArray) loc.Disp = MovedDisp(loc.Disp, low, -e);

  auto constantIndex = [&](int32_t v) {
    if ((n.Checks & CheckRange) && KindOf(at) == TypeString && (v < 0 || v > at->MaxLength))
      ReportError(c, "Constant out of range", n.Line);
    if (IsOpenArray(at) || pointer) {
      loc.Disp = MovedDisp(loc.Disp, v, e);  // its bounds are known at run time only (a pointer has none)
    } else if (bounded) {
      if (v < low || v > high) ReportError(c, "Constant out of range", n.Line);
      loc.Disp = MovedDisp(loc.Disp, v, e);
    } else {
      loc.Disp = MovedDisp(loc.Disp, v, 1);
    }
  };
  if (n.Right && n.Right->NodeKind == NodeIntConst) {
    constantIndex(n.Right->Value.Int);
    return;
  }
  // Without a range check, a constant added to the index or taken from it
  // moves the displacement instead: a[j + 1] is [a + j * e + e].
  while (!(n.Checks & CheckRange) && loc.Kind != LocPort && n.Right && !n.Right->Checks &&
         !n.Right->IsCseSource && (n.Right->NodeKind == NodeAdd || n.Right->NodeKind == NodeSub) &&
         KindOf(n.Right->Typ) == TypeOrdinal && GetSize(c, n.Right->Typ) == 4) {
    TreeNode* sum = n.Right;
    const bool constantRight = sum->Right && sum->Right->NodeKind == NodeIntConst;
    const bool constantLeft = sum->NodeKind == NodeAdd && sum->Left && sum->Left->NodeKind == NodeIntConst;
    if (!constantRight && !constantLeft) break;
    TreeNode*& rest = constantRight ? sum->Left : sum->Right;
    if (!rest) break;
    const uint32_t v = static_cast<uint32_t>((constantRight ? sum->Right : sum->Left)->Value.Int);
    const uint32_t offset = v * static_cast<uint32_t>(e);
    loc.Disp = static_cast<int32_t>(static_cast<uint32_t>(loc.Disp) + (sum->NodeKind == NodeAdd ? offset : 0u - offset));
    n.Right = rest;
    rest = nullptr;
    FreeTree(sum);
  }
  const TypeEntry* indexFrom = SourceType(n.Right);
  // The index is widened to 32 bits whatever its ordinal type (characters
  // included): that conversion is the compiler's own.
  if (IsImplicitCast(n.Right)) n.Right->MarkExplicitCast();
  if (loc.Kind != LocMemory && loc.Kind != LocPort && loc.Kind != LocAbsolute)
    ReportError(c, "Error in expression (array)", n.Line);
  if (loc.Base && loc.Index && loc.Base != RegEbp && loc.Kind != LocPort) {
    // The address so far (with its own scaled index) goes into the old index
    // register, which becomes the base; this frees a register before the
    // index is computed.
    uint8_t old = loc.Index;
    if (c.Codegen.ReservedRegisters & Bit(old)) old = AllocateAnyRegister(c);
    Location whole = loc;
    whole.Kind = LocMemory;
    whole.Segment = 0;
    if (loc.Kind == LocAbsolute) whole.Name.clear();
    EmitRegMem(c, OpLea, 4, old, 0, whole);
    if (loc.Base != old) FreeRegister(c, loc.Base);
    if (loc.Index != old) FreeRegister(c, loc.Index);
    loc.Name.clear();
    loc.Disp = 0;
    loc.Base = old;
    loc.Index = 0;
    loc.Scale = 1;
  }
  bool reload = false;
  {
    OperandHold hold(c, loc, at, HeldOperand::Address);
    GenerateNode(c, n.Right);
    reload = hold.Spilled();
  }
  if (reload) {  // the address waited in a temporary
    uint8_t b = AllocateAnyRegister(c);
    EmitRegMem(c, OpMov, 4, b, 4, loc);
    loc = Location();
    loc.Kind = LocMemory;
    loc.Base = b;
  }
  if (!n.Right) return;
  Location& ix = n.Right->Location;
  if (ix.Kind == LocImmediate) {
    constantIndex(ix.Value);
    return;
  }
  uint8_t r;
  if (ix.Kind == LocRegister) {
    r = ix.Base;
    if (c.Codegen.ReservedRegisters & Bit(r)) {
      // A register parameter keeps its value: scale a copy.
      uint8_t t = AllocateAnyRegister(c);
      EmitRegReg(c, OpMov, 4, t, 4, r);
      r = t;
    }
  } else {
    // Any register serves as an index (esi and edi included).
    FreeLocation(c, ix);
    r = AllocateAnyRegister(c);
    EmitIntegerLoad(c, r, n.Right->Typ, ix);
  }
  if (n.Checks & CheckRange) loc.Disp += CheckIndex(c, n, r, indexFrom) * e;
  uint8_t scale = 1;
  auto scaleIndex = [&]() {
    if (e == 1 || e == 2 || e == 4 || e == 8)
      scale = static_cast<uint8_t>(e);
    else
      MultiplyByConstant(c, r, e);
  };
  if (!loc.Index) {
    scaleIndex();
    loc.Index = r;
    loc.Scale = scale;
  } else if (!loc.Base && loc.Scale <= 1) {
    scaleIndex();
    loc.Base = loc.Index;
    loc.Index = r;
    loc.Scale = scale;
  } else {
    // A base (ebp, esi) and a scaled index: the address so far goes into a
    // register of its own.
    uint8_t t = AllocateAnyRegister(c);
    Location whole = loc;
    whole.Kind = LocMemory;
    whole.Segment = 0;
    if (loc.Kind == LocAbsolute) whole.Name.clear();
    EmitRegMem(c, OpLea, 4, t, 0, whole);
    FreeRegister(c, loc.Base);
    FreeRegister(c, loc.Index);
    loc.Name.clear();
    loc.Disp = 0;
    scaleIndex();
    loc.Base = t;
    loc.Index = r;
    loc.Scale = scale;
  }
  if (loc.Kind == LocAbsolute && !bounded) loc.Scale = 1;
}

static SymbolEntry* ResultOwner(Compiler& c, const TreeNode& target) {
  SymbolEntry* current = c.Codegen.CurrentRoutine;
  SymbolEntry* named = target.Sym;
  // A function around the routine being generated (the parser names it by
  // the entry generated for it).
  if (current && named && named != current && named->Kind == SymFunction && named->Depth < current->Depth)
    return named;
  return current;
}

void GenResultTarget(Compiler& c, TreeNode& n) {
  SymbolEntry* f = ResultOwner(c, n);
  const TypeEntry* rt = f ? f->ResultType : n.Typ;
  // The frame that holds the result: this routine's, or that of the
  // enclosing function, reached along the static links.
  uint8_t frame = RegEbp;
  if (f && f != c.Codegen.CurrentRoutine) {
    frame = AllocateRegister(c);
    EmitRegMem(c, OpMov, 4, frame, 4, Mem(RegEbp, 8));
    for (int hop = f->Depth + 1; hop < c.Codegen.CurrentLevel; ++hop) EmitRegMem(c, OpMov, 4, frame, 4, Mem(frame, 8));
  }
  switch (KindOf(rt)) {
    case TypeEnum:
    case TypeBoolean:
    case TypeOrdinal:
    case TypePointer:
    case TypeReal:
    case TypeProcedural:
      n.Location = Mem(frame, frame == RegEbp ? -c.Codegen.ResultSlot : -f->ResultSlot);
      break;
    case TypeArray:
    case TypeRecord:
    case TypeString:
    case TypeSet: {
      uint8_t r = frame == RegEbp ? AllocateRegister(c) : frame;
      EmitRegMem(c, OpMov, 4, r, 4, Mem(frame, (f ? f->ParamSize : 0) + 4));
      n.Location = Mem(r);
      break;
    }
    default:
      ReportError(c, "Type not supported as function return", n.Line);
  }
}

namespace {

// How an ordinal value of one size class becomes one of another.
enum class Conversion : uint8_t {
  Same,              // the same representation: nothing to do
  SignExtend16,      // a signed byte to a 16-bit type
  SignExtend32,      // a signed byte or word to a 32-bit type
  ZeroExtend16,      // an unsigned byte to a 16-bit type
  ZeroExtendByte32,  // an unsigned byte to a 32-bit type
  ZeroExtendWord32,  // an unsigned word to a 32-bit type
  Narrow,            // to a narrower integer type: the low part is the value
  IntegerToChar,     // explicit casts only; the low part is the value
  CharToInteger,     // explicit casts only; zero-extended
};

// The conversion by the size class of the source (row) and the target
// (column): signed 8, signed 16, 32, unsigned 8, unsigned 16, dword, char.
constexpr Conversion ConversionTable[7][7] = {
    {Conversion::Same, Conversion::SignExtend16, Conversion::SignExtend32, Conversion::Same,
     Conversion::SignExtend16, Conversion::SignExtend32, Conversion::IntegerToChar},
    {Conversion::Narrow, Conversion::Same, Conversion::SignExtend32, Conversion::Narrow, Conversion::Same,
     Conversion::SignExtend32, Conversion::IntegerToChar},
    {Conversion::Narrow, Conversion::Narrow, Conversion::Same, Conversion::Narrow, Conversion::Narrow,
     Conversion::Same, Conversion::IntegerToChar},
    {Conversion::Same, Conversion::ZeroExtend16, Conversion::ZeroExtendByte32, Conversion::Same,
     Conversion::ZeroExtend16, Conversion::ZeroExtendByte32, Conversion::IntegerToChar},
    {Conversion::Narrow, Conversion::Same, Conversion::ZeroExtendWord32, Conversion::Narrow, Conversion::Same,
     Conversion::ZeroExtendWord32, Conversion::IntegerToChar},
    {Conversion::Narrow, Conversion::Narrow, Conversion::Same, Conversion::Narrow, Conversion::Narrow,
     Conversion::Same, Conversion::IntegerToChar},
    {Conversion::CharToInteger, Conversion::CharToInteger, Conversion::CharToInteger, Conversion::CharToInteger,
     Conversion::CharToInteger, Conversion::CharToInteger, Conversion::Same},
};

void ConvertToOrdinal(Compiler& c, TreeNode& n, TreeNode& src) {
  const TypeEntry* t = n.Typ;
  const TypeEntry* st = src.Typ;
  Location& loc = n.Location;
  if (!st) {
    ToRegister(c, loc, t, false);
    return;
  }
  TypeKind sk = st->TypeKind;
  // An untyped parameter taken as an ordinal (Integer(buf)): its storage.
  if (sk == TypeUntyped && IsMemoryLike(loc)) return;
  if (sk != TypeOrdinal && sk != TypeBoolean && sk != TypeEnum) {
    if ((sk == TypePointer || sk == TypeProcedural) && GetSize(c, t) == 4) return;
    // A record or array cast to an ordinal type of its size: its bytes read
    // as that type where they are.
    if ((sk == TypeRecord || sk == TypeArray) && n.IsExplicitCast() && GetSize(c, st) == GetSize(c, t) && IsMemoryLike(loc))
      return;
    ReportError(c, "type mismatch", n.Line);
  }
  // An enumeration is held in 32 bits; its subranges are narrower.
  auto sizeClass = [](const TypeEntry* x) { return x->TypeKind == TypeEnum ? uint8_t(Size32) : x->SizeClass; };
  uint8_t from = sizeClass(st), to = sizeClass(t);
  if (from > SizeChar || to > SizeChar) return;
  const Conversion conversion = ConversionTable[from][to];
  if (conversion == Conversion::Same) return;
  if (loc.Kind == LocPort || loc.Kind == LocImmediate) return;
  bool explicitCast = n.IsExplicitCast();
  if ((conversion == Conversion::IntegerToChar || conversion == Conversion::CharToInteger) && !explicitCast)
    ReportError(c, "Invalid type conversion", n.Line);
  // To a signed byte as to any narrower type: the value is the low part.
  int8_t ss = static_cast<int8_t>(GetSize(c, st));
  int8_t ts = static_cast<int8_t>(GetSize(c, t));
  bool inReg = loc.Kind == LocRegister;
  uint8_t r;
  if (inReg) {
    r = loc.Base;
    if (c.Codegen.ReservedRegisters & Bit(r)) {  // leave a register parameter alone
      uint8_t t2 = AllocateRegister(c);
      EmitRegReg(c, OpMov, 4, t2, 4, r);
      r = t2;
    } else if (r == RegEsi || r == RegEdi) {
      // Byte and word forms need one of eax..ebx.
      if (ss < 4) {
        uint8_t t2 = AllocateRegister(c);
        EmitRegReg(c, OpMov, 4, t2, 4, r);
        FreeRegister(c, r);
        r = t2;
      }
    }
  } else {
    FreeLocation(c, loc);
    r = AllocateRegister(c);
  }
  const Location src0 = loc;
  switch (conversion) {
    case Conversion::SignExtend32:
      if (inReg) EmitRegReg(c, OpMovsx, 4, r, ss, r);
      else EmitRegMem(c, OpMovsx, 4, r, ss, src0);
      break;
    case Conversion::SignExtend16:
      if (inReg) EmitRegReg(c, OpMovsx, 2, r, ss, r);
      else EmitRegMem(c, OpMovsx, 2, r, ss, src0);
      break;
    case Conversion::ZeroExtend16:
      if (inReg) EmitRegReg(c, OpMovzx, 2, r, ss, r);
      else EmitRegMem(c, OpMovzx, 2, r, ss, src0);
      break;
    case Conversion::ZeroExtendByte32:
      if (inReg) EmitRegImm(c, OpAnd, 4, r, 255);
      else EmitRegMem(c, OpMovzx, 4, r, 1, src0);
      break;
    case Conversion::ZeroExtendWord32:
      if (inReg) EmitRegImm(c, OpAnd, 4, r, 65535);
      else EmitRegMem(c, OpMovzx, 4, r, 2, src0);
      break;
    case Conversion::CharToInteger:
      if (inReg) EmitRegReg(c, OpMovzx, ts == 1 ? 4 : ts, r, ss, r);
      else EmitRegMem(c, OpMovzx, ts == 1 ? 4 : ts, r, ss, src0);
      break;
    case Conversion::Same:
    case Conversion::Narrow:
    case Conversion::IntegerToChar:  // the low part is the value
      if (explicitCast && ts < ss && ts < 4) {
        // Byte(i) in an expression: the register holds the narrow value
        // extended as its type reads it, as a narrow variable loaded into a
        // register is (an implicit narrowing only feeds a store).
        const bool sign = t->SizeClass == SizeSigned8 || t->SizeClass == SizeSigned16;
        if (!inReg) {
          EmitRegMem(c, sign ? OpMovsx : OpMovzx, 4, r, ts, src0);
        } else if (sign) {
          EmitRegImm(c, OpShl, 4, r, 32 - 8 * ts);
          EmitRegImm(c, OpSar, 4, r, 32 - 8 * ts);
        } else {
          EmitRegImm(c, OpAnd, 4, r, ts == 1 ? 255 : 65535);
        }
      } else if (!inReg) {
        EmitIntegerLoad(c, r, st, src0);
      }
      break;
  }
  loc = RegisterLocation(r);
}

void ConvertToReal(Compiler& c, TreeNode& n, TreeNode& src) {
  const TypeEntry* t = n.Typ;
  const TypeEntry* st = src.Typ;
  Location& loc = n.Location;
  TypeKind sk = KindOf(st);
  // An untyped parameter taken as a real (Real(buf)): its storage.
  if (sk == TypeUntyped && IsMemoryLike(loc)) return;
  if (sk == TypeReal) {
    if (loc.Kind != LocFpuStack && GetSize(c, st) != GetSize(c, t)) {
      EmitMem(c, OpFld, static_cast<int8_t>(GetSize(c, st)), loc);
      FreeLocation(c, loc);
      loc = Location();
      loc.Kind = LocFpuStack;
    }
    return;
  }
  const bool unsigned32 = IsUnsigned32(st);
  if (loc.Kind == LocImmediate) {
    const double value = unsigned32 ? double(static_cast<uint32_t>(loc.Value)) : double(loc.Value);
    std::string label = RealConstantLabel(c, value);
    loc = Location();
    loc.Kind = LocMemory;
    loc.Name = label;
    if (GetSize(c, t) != 8) {
      EmitMem(c, OpFld, 8, loc);
      loc = Location();
      loc.Kind = LocFpuStack;
    }
    return;
  }
  if (unsigned32 && (loc.Kind == LocRegister || IsMemoryLike(loc))) {
    // fild reads signed integers: the value is read as a 64-bit one with a
    // zero high half.
    PushImmediate(c, 0);
    if (loc.Kind == LocRegister) EmitReg(c, OpPush, 4, loc.Base);
    else EmitMem(c, OpPush, 4, loc);
    FreeLocation(c, loc);
    EmitMem(c, OpFild, 8, Mem(RegEsp));
    EmitRegImm(c, OpAdd, 4, RegEsp, 8);
  } else if (loc.Kind == LocRegister) {
    uint8_t r = loc.Base;
    EmitReg(c, OpPush, 4, r);
    EmitMem(c, OpFild, 4, Mem(RegEsp));
    EmitReg(c, OpPop, 4, r);
    FreeLocation(c, loc);
  } else if (IsMemoryLike(loc)) {
    int32_t s = GetSize(c, st);
    // fild reads a signed integer: a word (0..65535) is widened first.
    bool unsignedWord = s == 2 && st && st->SizeClass == SizeUnsigned16;
    if ((s == 2 && !unsignedWord) || s == 4 || s == 8) {
      EmitMem(c, OpFild, static_cast<int8_t>(s), loc);
      FreeLocation(c, loc);
    } else {
      // One byte or a word: widened through edi, which is saved when it holds a value.
      FreeLocation(c, loc);
      bool saveEdi = !IsFree(c, RegEdi);
      if (saveEdi) EmitReg(c, OpPush, 4, RegEdi);
      EmitIntegerLoad(c, RegEdi, st, loc);
      EmitReg(c, OpPush, 4, RegEdi);
      EmitMem(c, OpFild, 4, Mem(RegEsp));
      EmitReg(c, OpPop, 4, RegEdi);
      if (saveEdi) EmitReg(c, OpPop, 4, RegEdi);
    }
  } else {
    ReportError(c, "Cannot convert variable to real", n.Line);
  }
  loc = Location();
  loc.Kind = LocFpuStack;
}

// An array of characters as a string in a temporary: all its characters,
// or for an array indexed from 0 those before the first #0.
void CharsToString(Compiler& c, TreeNode& n) {
  const TypeEntry* at = n.Left->Typ;
  if (!IsMemoryLike(n.Location)) ReportError(c, "type mismatch", n.Line);
  int32_t length = CharArrayLength(at);
  int32_t low = 0, high = 0;
  OrdinalBounds(at->IndexType, low, high);
  Location t = NewTemporary(c, 256);
  PushImmediate(c, low == 0 ? -length : length);
  PushAddress(c, n.Location);
  FreeLocation(c, n.Location);
  PushAddress(c, t);
  CallRuntime(c, "_SYS_CHARSTOSTR", "charstostr");
  n.Location = t;
}

// A string as an array of characters in a temporary: its characters, cut
// or padded with #0 to the array's length.
void StringToChars(Compiler& c, TreeNode& n) {
  if (!IsMemoryLike(n.Location)) ReportError(c, "type mismatch", n.Line);
  int32_t length = CharArrayLength(n.Typ);
  Location t = NewTemporary(c, static_cast<int32_t>((int64_t(length) + 3) / 4 * 4));
  PushImmediate(c, length);
  PushAddress(c, n.Location);
  FreeLocation(c, n.Location);
  PushAddress(c, t);
  CallRuntime(c, "_SYS_STRTOCHARS", "strtochars");
  n.Location = t;
}

}  // namespace

namespace {

// The conversion of a generated operand n.Left to n's type.
void ConvertOperand(Compiler& c, TreeNode& n) {
  n.Location = n.Left->Location;
  switch (KindOf(n.Typ)) {
    case TypeOrdinal:
    case TypeBoolean:
    case TypeEnum:
      // {$R+}: an implicit conversion to a narrower type, and Chr.
      if (((n.Checks & CheckRange) && IsImplicitCast(&n)) || (n.Checks & CheckChr))
        CheckValueRange(c, n.Location, n.Left->Typ, n.Typ, n.Line);
      ConvertToOrdinal(c, n, *n.Left);
      break;
    case TypeString:
      if (KindOf(n.Left->Typ) == TypeOrdinal) n.Typ = n.Left->Typ;
      else if (CharArrayLength(n.Left->Typ) >= 0) CharsToString(c, n);
      break;
    case TypeReal:
      ConvertToReal(c, n, *n.Left);
      break;
    case TypeSet:
      WidenSet(c, n);
      break;
    case TypeArray:
      if (KindOf(n.Left->Typ) == TypeString && CharArrayLength(n.Typ) >= 0) StringToChars(c, n);
      break;
    default:
      break;
  }
}

}  // namespace

void GenTypeConversion(Compiler& c, TreeNode& n) {
  if (!n.Left || InAsmBlock(c)) return;
  GenerateNode(c, n.Left);
  if (n.Left) ConvertOperand(c, n);
}

void GenerateVariable(Compiler& c, TreeNode*& slot) {
  TreeNode* n = slot;
  const TypeKind k = n ? KindOf(n->Typ) : TypeUntyped;
  if (!n || n->NodeKind != NodeTypecast || !n->IsExplicitCast() || !n->Left || InAsmBlock(c) ||
      !(IsOrdinalKind(k) || k == TypePointer || k == TypeProcedural)) {
    GenerateNode(c, slot);
    return;
  }
  GenerateVariable(c, n->Left);
  if (!n->Left) return;
  const TypeEntry* from = n->Left->Typ;
  if (!IsMemoryLike(n->Left->Location)) {
    ConvertOperand(c, *n);
    return;
  }
  // The variable's bytes taken as the cast's type, where they are.
  if (from && KindOf(from) != TypeUntyped && GetSize(c, from) < GetSize(c, n->Typ))
    ReportError(c, "Invalid type conversion", n->Line);
  n->Location = n->Left->Location;
}

void StoreToPort(Compiler& c, TreeNode& target, TreeNode& source) {
  const Location& t = target.Location;
  Location s = source.Location;
  uint8_t sreg = s.Kind == LocRegister ? s.Base : 0;
  bool saveEax = !IsFree(c, RegEax) && sreg != RegEax;
  bool saveEdx = !IsFree(c, RegEdx) && sreg != RegEdx;
  if (saveEax) EmitReg(c, OpPush, 4, RegEax);
  if (saveEdx) EmitReg(c, OpPush, 4, RegEdx);
  int32_t size = GetSize(c, source.Typ);
  if (size != 1 && size != 2) size = 4;
  auto valueToEax = [&]() {
    if (s.Kind == LocRegister) {
      if (sreg != RegEax) EmitRegReg(c, OpMov, 4, RegEax, 4, sreg);
    } else if (s.Kind == LocImmediate) {
      EmitRegImm(c, OpMov, 4, RegEax, s.Value);
    } else {
      EmitIntegerLoad(c, RegEax, source.Typ, s);
    }
  };
  auto portToEdx = [&]() {
    if (t.Base || t.Index) {
      if (t.Base && t.Index) {
        EmitRegMem(c, OpMov, 4, RegEdx, 4, t);
      } else {
        uint8_t r = t.Base ? t.Base : t.Index;
        if (t.Disp == 0) {
          if (r != RegEdx) EmitRegReg(c, OpMov, 4, RegEdx, 4, r);
        } else {
          EmitRegMem(c, OpLea, 4, RegEdx, 0, Mem(r, t.Disp));
        }
      }
    } else {
      EmitRegImm(c, OpMov, 4, RegEdx, t.Disp);
    }
  };
  // The port number and the value must not overwrite each other.
  bool sourceUsesEdx = sreg == RegEdx || (s.Kind != LocRegister && (s.Base == RegEdx || s.Index == RegEdx));
  bool portUsesEax = t.Base == RegEax || t.Index == RegEax;
  if (!sourceUsesEdx) {
    portToEdx();
    valueToEax();
  } else if (!portUsesEax) {
    valueToEax();
    portToEdx();
  } else {
    if (s.Kind == LocRegister)
      EmitReg(c, OpPush, 4, sreg);
    else
      EmitPushMemory(c, source.Typ, s);
    portToEdx();
    EmitReg(c, OpPop, 4, RegEax);
  }
  FreeLocation(c, s);
  FreeLocation(c, t);
  EmitRegReg(c, OpOut, 2, RegEdx, static_cast<int8_t>(size), RegEax);
  if (saveEdx) EmitReg(c, OpPop, 4, RegEdx);
  if (saveEax) EmitReg(c, OpPop, 4, RegEax);
}

void RefuseNestedRoutine(Compiler& c, const SymbolEntry& routine, int32_t line) {
  if (routine.Depth >= 2) ReportError(c, "Invalid procedure or function reference", line);
}

void GenAssignment(Compiler& c, TreeNode& n) {
  // The result of the routine being generated: an overload's result type
  // may differ from the one the tree optimizer converted the value to.
  SymbolEntry* f = n.Left && n.Left->NodeKind == NodeResultTarget ? ResultOwner(c, *n.Left) : nullptr;
  if (f && f->ResultType) {
    n.Left->Typ = f->ResultType;
    TreeNode* v = n.Right;
    if (IsImplicitCast(v) && v->Left) {
      if (KindOf(v->Left->Typ) == f->ResultType->TypeKind && GetSize(c, v->Left->Typ) == GetSize(c, f->ResultType)) {
        n.Right = v->Left;  // no conversion needed after all
        v->Left = nullptr;
        FreeTree(v);
      } else {
        v->Typ = f->ResultType;
      }
    }
  }
  // A routine named as the value of a procedural target: its address.
  TreeNode* named = IsImplicitCast(n.Right) ? n.Right->Left : n.Right;
  if (n.Left && KindOf(n.Left->Typ) == TypeProcedural && named && named->NodeKind == NodeAddress && named->Left &&
      named->Left->Sym && named->Left->Sym->IsRoutine())
    RefuseNestedRoutine(c, *named->Left->Sym, named->Line);
  if (n.Left && KindOf(n.Left->Typ) == TypeProcedural && named && named->NodeKind == NodeCall && !named->Left &&
      named->Sym && named->Sym->IsRoutine() && named->Sym->BuiltinNo == BuiltinNone) {
    RefuseNestedRoutine(c, *named->Sym, named->Line);
    named->Sym->Flags |= FlagReferenced;
    GenerateNode(c, n.Left);
    if (!n.Left) return;
    uint8_t r = AllocateAnyRegister(c);
    EmitRegMem(c, OpMov, 4, r, -1, NamedMem(named->Sym->AsmName));
    if (n.Left->Location.Kind == LocRegister)
      EmitRegReg(c, OpMov, 4, n.Left->Location.Base, 4, r);
    else
      EmitMemReg(c, OpMov, 4, n.Left->Location, 4, r);
    FreeRegister(c, r);
    FreeLocation(c, n.Left->Location);
    return;
  }
  if (AppendInPlace(c, n) || AssignInPlace(c, n)) return;
  int saved = c.Codegen.FalseLabel;
  c.Codegen.FalseLabel = 0;
  GenerateNode(c, n.Right);
  c.Codegen.FalseLabel = saved;
  StoreAssignedValue(c, n);
}

namespace {

// Stores the value of src (not a string) into the target t of type tt.
void StoreValue(Compiler& c, const TypeEntry* tt, Location& t, TreeNode& src) {
  Location& s = src.Location;
  int32_t size = GetSize(c, tt);
  int8_t sz = static_cast<int8_t>(size);
  switch (s.Kind) {
    case LocRegister:
      if (t.Kind == LocRegister) {
        if (t.Base != s.Base) EmitRegReg(c, OpMov, 4, t.Base, 4, s.Base);
      } else {
        EmitMemReg(c, OpMov, sz, t, sz, s.Base);
      }
      break;
    case LocMemory:
    case LocAbsolute:
      if (KindOf(tt) == TypeReal) {
        int8_t ss = static_cast<int8_t>(GetSize(c, src.Typ) ? GetSize(c, src.Typ) : size);
        EmitMem(c, OpFld, ss, s);
        EmitMem(c, OpFstp, sz, t);
      } else if (t.Kind == LocRegister) {
        FreeLocation(c, s);
        EmitIntegerLoad(c, t.Base, tt, s);
      } else {
        CopyBlock(c, size, t, s);
      }
      break;
    case LocFpuStack:
      EmitMem(c, OpFstp, sz, t);
      break;
    case LocImmediate:
      if (t.Kind == LocRegister)
        EmitRegImm(c, OpMov, 4, t.Base, s.Value);
      else
        EmitMemImm(c, OpMov, sz, t, s.Value);
      break;
    case LocPort: {
      uint8_t r = AllocateRegister(c);
      LoadFromPort(c, r, src.Typ, s);
      if (t.Kind == LocRegister)
        EmitRegReg(c, OpMov, 4, t.Base, 4, r);
      else
        EmitMemReg(c, OpMov, sz, t, sz, r);
      FreeRegister(c, r);
      break;
    }
    default:
      break;
  }
}

// Stores the value of src (a string, or a character) into the string
// target t of type tt.
void StoreString(Compiler& c, const TypeEntry* tt, Location& t, TreeNode& src) {
  Location& s = src.Location;
  if (src.NodeKind == NodeStringConst && src.Value.Str.empty()) {
    if (t.Kind == LocRegister)
      EmitRegImm(c, OpMov, 4, t.Base, 0);
    else
      EmitMemImm(c, OpMov, 1, t, 0);
  } else if (KindOf(src.Typ) == TypeOrdinal) {  // a char
    if (s.Kind == LocImmediate) {
      EmitMemImm(c, OpMov, 2, t, (s.Value & 255) * 256 + 1);
    } else {
      uint8_t r;
      if (s.Kind == LocRegister) {
        r = ToByteRegister(c, s);
      } else {
        FreeLocation(c, s);
        r = AllocateRegister(c);
        EmitRegMem(c, OpMov, 1, r, 1, s);
        s = RegisterLocation(r);
      }
      EmitMemImm(c, OpMov, 1, t, 1);
      Location t1 = t;
      t1.Disp += 1;
      EmitMemReg(c, OpMov, 1, t1, 1, r);
    }
  } else {
    StrCopy(c, t, s, tt->MaxLength);
  }
}

}  // namespace

void StoreAssignedValue(Compiler& c, TreeNode& n) {
  TreeNode* src = n.Right;
  if (!src || !n.Left) return;
  // {$R+}: a value of a type of the same size with wider bounds (a
  // conversion checks the others).
  if ((n.Checks & CheckRange) && !IsImplicitCast(src))
    CheckValueRange(c, src->Location, src->Typ, n.Left->Typ, n.Line);
  // A value in a register must survive the address computation of the
  // target when that calls a routine.
  {
    OperandHold hold(c, src->Location, src->Typ, IsReal(src->Typ) ? HeldOperand::Real : HeldOperand::Value);
    GenerateVariable(c, n.Left);
  }
  TreeNode& tgt = *n.Left;
  Location& t = tgt.Location;
  Location& s = src->Location;
  if (t.Kind == LocPort) {
    StoreToPort(c, tgt, *src);
    return;
  }
  if (tgt.NodeKind == NodeVariable && src->NodeKind == NodeVariable && tgt.Sym && src->Sym &&
      tgt.Sym->EightByteArray && src->Sym->EightByteArray) {
    EmitMmxMem(c, OpMovq, 0, 8, s);
    EmitMemMmx(c, OpMovq, 8, t, 0);
    FreeLocation(c, s);
    FreeLocation(c, t);
    return;
  }
  const TypeEntry* tt = tgt.Typ;
  if (KindOf(tt) != TypeString) StoreValue(c, tt, t, *src);
  else StoreString(c, tt, t, *src);
  FreeLocation(c, s);
  FreeLocation(c, t);
}

// The string operations give the registers of their operands back once the
// addresses are pushed, so that the call keeps no register for them.
void StrCopy(Compiler& c, const Location& target, const Location& source, int32_t limit) {
  PushImmediate(c, limit);
  PushAddress(c, source);
  FreeLocation(c, source);
  PushAddress(c, target);
  FreeLocation(c, target);
  CallRuntime(c, "_SYS_STRCOPY", "strcopy");
}

void StrCat(Compiler& c, const Location& target, const Location& source) {
  PushAddress(c, source);
  FreeLocation(c, source);
  PushAddress(c, target);
  FreeLocation(c, target);
  CallRuntime(c, "_SYS_STRCAT", "strcat");
}

void StrAppend(Compiler& c, const Location& target, const Location& source, int32_t limit) {
  PushImmediate(c, limit);
  PushAddress(c, source);
  FreeLocation(c, source);
  PushAddress(c, target);
  FreeLocation(c, target);
  CallRuntime(c, "_SYS_STRAPPEND", "strappend");
}

void StrCmp(Compiler& c, const Location& left, const Location& right) {
  PushAddress(c, right);
  FreeLocation(c, right);
  PushAddress(c, left);
  FreeLocation(c, left);
  CallRuntime(c, "_SYS_STRCMP", "strcmp");
}

// Blocks up to this size are copied by moves through a register; longer
// ones by rep movsd.
constexpr int32_t InlineCopyLimit = 32;

void CopyBlock(Compiler& c, int32_t size, const Location& target, const Location& source) {
  if (size <= 0) return;
  bool registerFree = false;
  for (uint8_t r : {RegEax, RegEdx, RegEcx, RegEbx}) registerFree = registerFree || IsFree(c, r);
  const bool oneMove = size == 1 || size == 2 || size == 4;
  if (oneMove || (size <= InlineCopyLimit && registerFree)) {
    // A single move may load into the source's own address register; a
    // longer sequence still needs the address after the first load.
    if (oneMove) {
      FreeRegister(c, source.Base);
      FreeRegister(c, source.Index);
    }
    uint8_t r = AllocateRegister(c);
    Location s = source, t = target;
    // Dwords, then a word and a byte for the rest.
    for (int32_t left = size; left > 0;) {
      const int8_t step = left >= 4 ? 4 : left >= 2 ? 2 : 1;
      EmitRegMem(c, OpMov, step, r, step, s);
      EmitMemReg(c, OpMov, step, t, step, r);
      s.Disp += step;
      t.Disp += step;
      left -= step;
    }
    if (!oneMove) {
      FreeRegister(c, source.Base);
      FreeRegister(c, source.Index);
    }
    FreeRegister(c, target.Base);
    FreeRegister(c, target.Index);
    FreeRegister(c, r);
    return;
  }
  bool pushEdi = !IsFree(c, RegEdi);
  bool pushEsi = !IsFree(c, RegEsi);
  if (pushEdi) EmitReg(c, OpPush, 4, RegEdi);
  if (pushEsi) EmitReg(c, OpPush, 4, RegEsi);
  // The target address is formed first when it depends on esi, which the
  // source address overwrites.
  bool targetUsesEsi = target.Base == RegEsi || target.Index == RegEsi;
  bool sourceUsesEdi = source.Base == RegEdi || source.Index == RegEdi;
  if (targetUsesEsi && !sourceUsesEdi) {
    EmitRegMem(c, OpLea, 4, RegEdi, 0, target);
    EmitRegMem(c, OpLea, 4, RegEsi, 0, source);
  } else if (targetUsesEsi && sourceUsesEdi) {
    // Each address needs the register the other one is formed in: exchange
    // the two registers and form them from the exchanged names.
    auto swapNames = [](Location l) {
      for (uint8_t* r : {&l.Base, &l.Index})
        if (*r == RegEsi) *r = RegEdi; else if (*r == RegEdi) *r = RegEsi;
      return l;
    };
    EmitRegReg(c, OpXchg, 4, RegEsi, 4, RegEdi);
    EmitRegMem(c, OpLea, 4, RegEsi, 0, swapNames(source));
    EmitRegMem(c, OpLea, 4, RegEdi, 0, swapNames(target));
  } else {
    EmitRegMem(c, OpLea, 4, RegEsi, 0, source);
    EmitRegMem(c, OpLea, 4, RegEdi, 0, target);
  }
  bool pushEcx = !IsFree(c, RegEcx);
  if (pushEcx) EmitReg(c, OpPush, 4, RegEcx);
  EmitOp(c, OpCld);
  if (size >= 4) {
    EmitRegImm(c, OpMov, 4, RegEcx, size / 4);
    EmitText(c, OpRep, 0, "movsd");
  }
  if (size & 2) EmitOp(c, OpMovsw);
  if (size & 1) EmitOp(c, OpMovsb);
  if (pushEcx) EmitReg(c, OpPop, 4, RegEcx);
  if (pushEsi) EmitReg(c, OpPop, 4, RegEsi);
  if (pushEdi) EmitReg(c, OpPop, 4, RegEdi);
}

}  // namespace cg
