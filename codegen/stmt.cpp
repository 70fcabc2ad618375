// Statements: blocks, IF, loops, CASE, WITH, jumps, labels and asm blocks.
#include <string>
#include <vector>

#include "codegen/cgint.h"
#include "context/compiler.h"
#include "context/diag.h"
#include "symbols/symbols.h"
#include "tree/tree.h"

namespace cg {

namespace {

struct LoopState {
  int Break, Continue;
};

LoopState SaveLoop(Compiler& c) { return {c.Codegen.BreakLabel, c.Codegen.ContinueLabel}; }
void RestoreLoop(Compiler& c, LoopState s) {
  c.Codegen.BreakLabel = s.Break;
  c.Codegen.ContinueLabel = s.Continue;
}

// A condition that jumps to falseLabel when it does not hold.
void Condition(Compiler& c, TreeNode*& cond, int falseLabel, int trueLabel) {
  int saved = c.Codegen.FalseLabel;
  c.Codegen.FalseLabel = falseLabel;
  c.Codegen.JumpFalse = falseLabel;
  c.Codegen.JumpTrue = trueLabel;
  GenJump(c, cond, falseLabel, false);
  c.Codegen.FalseLabel = saved;
}

}  // namespace

void GenBlock(Compiler& c, TreeNode& n) {
  for (TreeNode* link = n.Left; link; link = link->Left) {
    if (!link->Right) continue;
    if (!c.Switches.RegisterCalling) ResetKeepingReserved(c);
    GenerateNode(c, link->Right);
  }
}

void GenIf(Compiler& c, TreeNode& n) {
  int t = NewLabel(c), e = NewLabel(c), x = NewLabel(c);
  Condition(c, n.Left, e, t);
  if (n.Right) {
    PlaceLabel(c, t);
    GenerateNode(c, n.Right);
  }
  if (n.Third) {
    EmitJump(c, OpJmp, x);
    PlaceLabel(c, e);
    GenerateNode(c, n.Third);
  } else {
    PlaceLabel(c, e);
  }
  PlaceLabel(c, x);
}

// The test follows the body, which is entered through it: one jump per
// round. A constant condition keeps the test in front.
void GenWhile(Compiler& c, TreeNode& n) {
  int a = NewLabel(c), b = NewLabel(c), body = NewLabel(c);
  LoopState s = SaveLoop(c);
  c.Codegen.BreakLabel = b;
  c.Codegen.ContinueLabel = a;
  if (n.Left && n.Left->NodeKind == NodeIntConst) {
    PlaceLabel(c, a);
    Condition(c, n.Left, b, body);
    if (n.Right) {
      PlaceLabel(c, body);
      GenerateNode(c, n.Right);
    }
    EmitJump(c, OpJmp, a);
  } else {
    if (n.Right) {
      EmitJump(c, OpJmp, a);
      PlaceLabel(c, body);
      GenerateNode(c, n.Right);
    }
    PlaceLabel(c, a);
    int saved = c.Codegen.FalseLabel;
    c.Codegen.FalseLabel = b;
    c.Codegen.JumpFalse = b;
    c.Codegen.JumpTrue = n.Right ? body : a;
    GenJump(c, n.Left, n.Right ? body : a, true);
    c.Codegen.FalseLabel = saved;
  }
  PlaceLabel(c, b);
  RestoreLoop(c, s);
}

void GenRepeat(Compiler& c, TreeNode& n) {
  int a = NewLabel(c), b = NewLabel(c), test = NewLabel(c);
  LoopState s = SaveLoop(c);
  c.Codegen.BreakLabel = b;
  c.Codegen.ContinueLabel = test;
  PlaceLabel(c, a);
  GenerateNode(c, n.Right);
  PlaceLabel(c, test);
  Condition(c, n.Left, a, b);
  PlaceLabel(c, b);
  RestoreLoop(c, s);
}

namespace {

bool IsConstantNode(const TreeNode* v) { return v && (v->NodeKind == NodeIntConst || v->NodeKind == NodeCharConst); }
int32_t ConstantValue(const TreeNode* v) {
  return v->NodeKind == NodeIntConst ? v->Value.Int : static_cast<int32_t>(static_cast<uint8_t>(v->Value.Char));
}

// A variable whose location needs no register: a global, or a local or
// value parameter of the routine being generated.
bool DirectVariable(Compiler& c, const TreeNode* v) {
  if (!v || v->NodeKind != NodeVariable || !v->Sym) return false;
  const SymbolEntry* s = v->Sym;
  if (s->Kind != SymVariable || s->IsAbsolute || s->CseSource) return false;
  return s->StorageClass == ClassGlobal ||
         ((s->StorageClass == ClassLocal || s->StorageClass == ClassValueParam) && c.Codegen.CurrentLevel <= s->Level);
}

// for v := a to b do x[v] := k (or downto), k a constant, x an array
// variable of 1, 2 or 4 byte elements: one rep stos fills the elements,
// and v is left at b as the loop would leave it. Constant bounds must lie
// within x's; otherwise a and b are constants or dword variables, v a
// dword, and the index is not range checked. False, having generated
// nothing, for any other loop.
bool FillLoop(Compiler& c, TreeNode& n) {
  TreeNode* init = n.Left;
  TreeNode* test = n.Right;
  TreeNode* body = n.Value.Body;
  if (c.Switches.OptimizeLevel < 1 || !init || init->NodeKind != NodeAssign || !test || !body) return false;
  if (body->NodeKind == NodeBlock) {
    TreeNode* link = body->Left;
    if (!link || link->NodeKind != NodeStatement || link->Left) return false;
    body = link->Right;
  }
  TreeNode* control = init->Left;
  if (!body || body->NodeKind != NodeAssign || !control || control->NodeKind != NodeVariable || !control->Sym ||
      control->Sym->StorageClass == ClassRegisterParam || control->Sym->CseSource)
    return false;
  TreeNode* element = body->Left;
  TreeNode* value = body->Right;
  if (!element || element->NodeKind != NodeIndex || !IsConstantNode(value) || (body->Checks & CheckRange))
    return false;
  TreeNode* array = element->Left;
  TreeNode* index = element->Right;
  if (index && IsImplicitCast(index)) index = index->Left;  // to the index type
  if (!array || array->NodeKind != NodeVariable || !array->Sym || array->Sym->Kind != SymVariable ||
      array->Sym->IsAbsolute || KindOf(array->Typ) != TypeArray || IsOpenArray(array->Typ) || !index ||
      index->NodeKind != NodeVariable || index->Sym != control->Sym)
    return false;
  const TypeEntry* at = array->Typ;
  const int32_t size = GetSize(c, at->ElementType);
  const TypeKind ek = KindOf(at->ElementType);
  if ((size != 1 && size != 2 && size != 4) ||
      (ek != TypeOrdinal && ek != TypeBoolean && ek != TypeEnum && ek != TypePointer))
    return false;
  int32_t low = 0, high = 0;
  if (!at->IndexType || !OrdinalBounds(at->IndexType, low, high)) return false;
  const bool down = n.IsDownto();
  TreeNode* start = init->Right;
  TreeNode* limit = test->Right;
  const bool constant = IsConstantNode(start) && IsConstantNode(limit);
  if (constant) {
    const int64_t from = ConstantValue(start), to = ConstantValue(limit);
    if (!test->IsSignedCompare() && (from < 0 || to < 0)) return false;
    const int64_t first = down ? to : from, last = down ? from : to;
    if (first > last || first < low || last > high) return false;
  } else {
    auto bound = [&](const TreeNode* b) {
      return IsConstantNode(b) ||
             (DirectVariable(c, b) && KindOf(b->Typ) == TypeOrdinal && GetSize(c, b->Typ) == 4);
    };
    if ((element->Checks & CheckRange) || !test->IsSignedCompare() || GetSize(c, control->Typ) != 4 ||
        !DirectVariable(c, array) || !bound(start) || !bound(limit))
      return false;
  }
  for (uint8_t r : {RegEax, RegEcx, RegEdx, RegEdi})
    if (!IsFree(c, r)) return false;
  const char* store = size == 1 ? "stosb" : size == 2 ? "stosw" : "stosd";
  auto controlLocation = [&]() -> Location& {
    GenerateNode(c, init->Left);
    return init->Left->Location;
  };
  if (constant) {
    const int64_t from = ConstantValue(start), to = ConstantValue(limit);
    const int64_t first = down ? to : from, last = down ? from : to;
    GenerateNode(c, element->Left);
    if (!element->Left) return true;
    Location where = element->Left->Location;
    where.Disp = static_cast<int32_t>(where.Disp + (first - low) * size);
    FreeLocation(c, where);
    EmitRegMem(c, OpLea, 4, RegEdi, 0, where);
    EmitRegImm(c, OpMov, 4, RegEcx, static_cast<int32_t>(last - first + 1));
    EmitRegImm(c, OpMov, 4, RegEax, ConstantValue(value));
    EmitOp(c, OpCld);
    EmitText(c, OpRep, 0, store);
    // The control variable ends at the limit.
    Location& v = controlLocation();
    int8_t sv = static_cast<int8_t>(GetSize(c, init->Left->Typ));
    if (sv != 1 && sv != 2) sv = 4;
    if (v.Kind == LocRegister)
      EmitRegImm(c, OpMov, 4, v.Base, static_cast<int32_t>(to));
    else
      EmitMemImm(c, OpMov, sv, v, static_cast<int32_t>(to));
    FreeLocation(c, v);
    return true;
  }
  // ecx := start, edx := limit; v := start; a loop that does not run ends
  // here, as the loop would.
  auto load = [&](uint8_t r, TreeNode*& b) {
    if (IsConstantNode(b)) {
      EmitRegImm(c, OpMov, 4, r, ConstantValue(b));
    } else {
      GenerateNode(c, b);
      if (b) EmitRegMem(c, OpMov, 4, r, 4, b->Location);
    }
  };
  load(RegEcx, init->Right);
  load(RegEdx, test->Right);
  for (uint8_t r : {RegEax, RegEcx, RegEdx, RegEdi}) TakeRegister(c, r);
  auto setControl = [&](uint8_t r) {
    Location& v = controlLocation();
    if (v.Kind == LocRegister)
      EmitRegReg(c, OpMov, 4, v.Base, 4, r);
    else
      EmitMemReg(c, OpMov, 4, v, 4, r);
    FreeLocation(c, v);
  };
  setControl(RegEcx);
  const int skip = NewLabel(c);
  EmitRegReg(c, OpCmp, 4, RegEcx, 4, RegEdx);
  EmitJump(c, down ? OpJl : OpJg, skip);
  const uint8_t first = down ? RegEdx : RegEcx, last = down ? RegEcx : RegEdx;
  GenerateNode(c, element->Left);
  if (!element->Left) return true;
  Location where = element->Left->Location;
  where.Disp = static_cast<int32_t>(where.Disp - int64_t{low} * size);
  where.Index = first;
  where.Scale = static_cast<uint8_t>(size);
  EmitRegMem(c, OpLea, 4, RegEdi, 0, where);
  setControl(RegEdx);
  // ecx := last - first + 1
  Location count;
  count.Kind = LocMemory;
  count.Base = last;
  count.Index = first;
  count.Scale = 1;
  count.Disp = 1;
  EmitReg(c, OpNeg, 4, first);
  EmitRegMem(c, OpLea, 4, RegEcx, 0, count);
  EmitRegImm(c, OpMov, 4, RegEax, ConstantValue(value));
  EmitOp(c, OpCld);
  EmitText(c, OpRep, 0, store);
  PlaceLabel(c, skip);
  for (uint8_t r : {RegEax, RegEcx, RegEdx, RegEdi}) FreeRegister(c, r);
  return true;
}

}  // namespace

void GenFor(Compiler& c, TreeNode& n) {
  TreeNode* init = n.Left;
  TreeNode* test = n.Right;
  bool down = n.IsDownto();
  if (!init || !init->Left) return;
  if (FillLoop(c, n)) return;
  int a = NewLabel(c), b = NewLabel(c), k = NewLabel(c);
  LoopState s = SaveLoop(c);
  c.Codegen.BreakLabel = b;
  c.Codegen.ContinueLabel = k;
  TreeNode* limit = test ? test->Right : nullptr;
  bool isSigned = test ? test->IsSignedCompare() : true;
  int8_t sv = static_cast<int8_t>(GetSize(c, init->Left->Typ));
  if (sv != 1 && sv != 2) sv = 4;
  bool constLimit = IsConstantNode(limit);
  int32_t cl = constLimit ? ConstantValue(limit) : 0;
  // The start value is evaluated before the limit (whose evaluation may
  // change what the start reads), both before the control variable is
  // assigned: a start that is no constant waits in a temporary.
  TreeNode* start = init->NodeKind == NodeAssign ? init->Right : nullptr;
  // A constant start and limit decide the first test here.
  const bool entersAlways = [&]() {
    if (!constLimit || !IsConstantNode(start)) return false;
    // Both as the comparison sees them: cut to the control variable's size.
    auto cut = [&](int32_t v) -> int64_t {
      const uint32_t u = static_cast<uint32_t>(v);
      if (sv == 1) return isSigned ? int64_t{static_cast<int8_t>(u)} : int64_t{static_cast<uint8_t>(u)};
      if (sv == 2) return isSigned ? int64_t{static_cast<int16_t>(u)} : int64_t{static_cast<uint16_t>(u)};
      return isSigned ? int64_t{static_cast<int32_t>(u)} : int64_t{u};
    };
    const int64_t from = cut(ConstantValue(start)), to = cut(cl);
    return down ? from >= to : from <= to;
  }();
  const bool startFirst = !constLimit && limit && start && !IsConstantNode(start);
  if (startFirst) {
    GenerateNode(c, init->Right);
    start = init->Right;
    if (!start) return;
    Location startTemp = NewTemporary(c, 4);
    Location& sl = start->Location;
    if (sl.Kind == LocImmediate) {
      EmitMemImm(c, OpMov, 4, startTemp, sl.Value);
    } else {
      uint8_t r = ToRegister(c, sl, start->Typ, true);
      EmitMemReg(c, OpMov, 4, startTemp, 4, r);
      FreeRegister(c, r);
    }
    sl = startTemp;
  }
  Location temp;
  if (!constLimit && limit) {
    GenerateNode(c, test->Right);
    limit = test->Right;
    int8_t sl = static_cast<int8_t>(GetSize(c, limit->Typ));
    if (sl != 1 && sl != 2) sl = 4;
    temp = NewTemporary(c, 4);
    Location& ll = limit->Location;
    if (ll.Kind == LocRegister) {
      EmitMemReg(c, OpMov, sl, temp, sl, ll.Base);
      FreeRegister(c, ll.Base);
    } else if (ll.Kind == LocImmediate) {
      EmitMemImm(c, OpMov, sl, temp, ll.Value);
    } else {
      CopyBlock(c, sl, temp, ll);
    }
    // The comparisons below read the temporary with the control variable's
    // size: a narrower limit is widened into it.
    if (sl < sv) {
      uint8_t r = AllocateRegister(c);
      EmitIntegerLoad(c, r, limit->Typ, temp);
      EmitMemReg(c, OpMov, 4, temp, 4, r);
      FreeRegister(c, r);
    }
  }
  if (startFirst)
    StoreAssignedValue(c, *init);
  else
    GenerateNode(c, n.Left);
  init = n.Left;
  // Compares the control variable with the limit.
  auto compare = [&]() {
    GenerateNode(c, init->Left);
    Location& v = init->Left->Location;
    if (constLimit) {
      if (v.Kind == LocRegister)
        EmitRegImm(c, OpCmp, sv, v.Base, cl);
      else
        EmitMemImm(c, OpCmp, sv, v, cl);
    } else if (v.Kind == LocRegister) {
      EmitRegMem(c, OpCmp, sv, v.Base, sv, temp);
    } else {
      uint8_t t = AllocateRegister(c);
      EmitRegMem(c, OpMov, sv, t, sv, v);
      EmitRegMem(c, OpCmp, sv, t, sv, temp);
      FreeRegister(c, t);
    }
    FreeLocation(c, v);
  };
  auto step = [&](bool forward) {
    GenerateNode(c, init->Left);
    Location& v = init->Left->Location;
    uint16_t op = forward != down ? OpInc : OpDec;
    if (v.Kind == LocRegister)
      EmitReg(c, op, sv, v.Base);
    else
      EmitMem(c, op, sv, v);
    FreeLocation(c, v);
  };
  if (limit && !entersAlways) {
    // A loop whose start lies beyond its limit does not run.
    compare();
    EmitJump(c, down ? (isSigned ? OpJl : OpJb) : (isSigned ? OpJg : OpJa), b);
  }
  // Inside the body the control variable lies between start and limit.
  const bool known = EnterForRange(c, n, init->NodeKind == NodeAssign ? init->Right : nullptr, limit);
  step(false);
  PlaceLabel(c, a);
  step(true);
  TreeNode*& body = n.Value.Body;
  if (body) GenerateNode(c, body);
  if (known) LeaveForRange(c);
  PlaceLabel(c, k);
  int saved = c.Codegen.FalseLabel;
  c.Codegen.FalseLabel = b;
  if (limit) {
    compare();
    EmitJump(c, down ? (isSigned ? OpJg : OpJa) : (isSigned ? OpJl : OpJb), a);
  }
  c.Codegen.FalseLabel = saved;
  PlaceLabel(c, b);
  RestoreLoop(c, s);
}

namespace {

struct CaseState {
  uint8_t Selector = 0;
  bool Unsigned = false;  // a LongWord selector: ranges compare unsigned
  int ElseLabel = 0, EndLabel = 0;
};

// The tests and branches of the case items, in source order. The items are
// linked backwards from the last; labels are numbered from the last item on,
// and every label learns the entry label of its branch from its successor
// (a label without a statement enters the branch of the labels after it).
void CaseItems(Compiler& c, TreeNode* last, CaseState& cs) {
  std::vector<TreeNode*> items;
  std::vector<int> next;
  for (TreeNode* item = last; item && item->NodeKind == NodeCaseItem; item = item->Left) {
    items.push_back(item);
    next.push_back(NewLabel(c));
    TreeNode* prev = item->Left;
    if (prev && prev->NodeKind == NodeCaseItem) prev->Value.Int = item->Third ? NewLabel(c) : item->Value.Int;
  }
  for (size_t k = items.size(); k-- > 0;) {
    TreeNode& item = *items[k];
    TreeNode* prev = item.Left;
    TreeNode* label = item.Right;
    if (label && (label->NodeKind == NodeIntConst || label->NodeKind == NodeCharConst)) {
      int32_t v = label->NodeKind == NodeIntConst ? label->Value.Int : static_cast<uint8_t>(label->Value.Char);
      EmitRegImm(c, OpCmp, 4, cs.Selector, v);
      EmitJump(c, OpJnz, next[k]);
    } else if (label && label->NodeKind == NodeRange && label->Left && label->Right) {
      // A range of constants: the selector (widened to 32 bits) lies between.
      auto value = [](const TreeNode* v) {
        return v->NodeKind == NodeCharConst ? static_cast<int32_t>(static_cast<uint8_t>(v->Value.Char)) : v->Value.Int;
      };
      EmitRegImm(c, OpCmp, 4, cs.Selector, value(label->Left));
      EmitJump(c, cs.Unsigned ? OpJb : OpJl, next[k]);
      EmitRegImm(c, OpCmp, 4, cs.Selector, value(label->Right));
      EmitJump(c, cs.Unsigned ? OpJa : OpJg, next[k]);
    } else if (label && (label->NodeKind == NodeRange || label->NodeKind == NodeOtherRange)) {
      ReportError(c, "subranges not yet supported", item.Line);
    } else {
      ReportError(c, "constants or subrange expected", item.Line);
    }
    if (item.Third) {
      // The selector stays in its register for the tests after this branch.
      ResetKeepingReserved(c);
      TakeRegister(c, cs.Selector);
      if (prev && prev->NodeKind == NodeCaseItem) PlaceLabel(c, prev->Value.Int);
      GenerateNode(c, item.Third);
      EmitJump(c, OpJmp, cs.EndLabel);
    } else if (item.Value.Int > 0) {
      EmitJump(c, OpJmp, item.Value.Int);
    }
    PlaceLabel(c, next[k]);
  }
}

}  // namespace

void GenCase(Compiler& c, TreeNode& n) {
  CaseState cs;
  cs.Unsigned = n.Left && IsUnsigned32(n.Left->Typ);
  cs.ElseLabel = NewLabel(c);
  cs.EndLabel = NewLabel(c);
  GenerateNode(c, n.Left);
  if (!n.Left) return;
  Location& sel = n.Left->Location;
  if (sel.Kind == LocRegister && !(c.Codegen.ReservedRegisters & Bit(sel.Base))) {
    cs.Selector = sel.Base;
  } else if (sel.Kind == LocRegister) {
    cs.Selector = AllocateRegister(c);
    EmitRegReg(c, OpMov, 4, cs.Selector, 4, sel.Base);
  } else {
    FreeLocation(c, sel);
    cs.Selector = AllocateRegister(c);
    if (sel.Kind == LocImmediate)
      EmitRegImm(c, OpMov, 4, cs.Selector, sel.Value);
    else
      EmitIntegerLoad(c, cs.Selector, n.Left->Typ, sel);
  }
  // Branches may change every register, but the tests that follow a branch
  // are only reached from the tests before it: the selector is reloaded by
  // nothing and must survive the branch code generation only as a name.
  if (n.Right) CaseItems(c, n.Right, cs);
  FreeRegister(c, cs.Selector);
  PlaceLabel(c, cs.ElseLabel);
  if (n.Third) GenerateNode(c, n.Third);
  PlaceLabel(c, cs.EndLabel);
}

void GenWith(Compiler& c, TreeNode& n) {
  CodegenState& s = c.Codegen;
  Location savedLoc = s.WithLocation;
  SymbolList* savedFields = s.WithFields;
  int32_t savedSelf = s.SelfSavedAt;
  uint32_t esiReserved = s.ReservedRegisters & Bit(RegEsi);
  uint32_t esiFree = s.FreeRegisters & Bit(RegEsi);
  GenerateNode(c, n.Left);
  if (!n.Left) return;
  WithScope scope;
  scope.Loc = n.Left->Location;
  bool restoreEsi = false;
  int32_t esiTemp = 0;
  Location& loc = scope.Loc;
  if (loc.Kind == LocMemory && (loc.Base || loc.Index)) {
    // esi will hold this record's address: an outer WITH record or the
    // object of a method that lives in esi is set aside first.
    // (A method's body is generated for the entry of its implementation,
    // which is known as a method by the parser's current method.)
    const bool inMethod = s.CurrentRoutine && (s.CurrentRoutine->IsMethod() || c.Symbols.CurrentMethod);
    bool esiInUse = inMethod && !s.SelfSavedAt;
    for (WithScope& w : s.WithStack)
      if (!w.Saved && (w.Loc.Base == RegEsi || w.Loc.Index == RegEsi)) esiInUse = true;
    if (esiInUse) {
      Location t = NewTemporary(c, 4);
      esiTemp = -t.Disp;
      EmitMemReg(c, OpMov, 4, t, 4, RegEsi);
      restoreEsi = true;
      for (size_t i = 0; i < s.WithStack.size(); ++i) {
        WithScope& w = s.WithStack[i];
        if (!w.Saved && (w.Loc.Base == RegEsi || w.Loc.Index == RegEsi)) {
          w.Saved = true;
          w.SavedAt = esiTemp;
        }
      }
      if (inMethod && !s.SelfSavedAt) s.SelfSavedAt = esiTemp;
    }
    FreeLocation(c, loc);
    EmitRegMem(c, OpLea, 4, RegEsi, 0, loc);
    InitMemRef(loc);
    loc.Kind = LocMemory;
    loc.Base = RegEsi;
    TakeRegister(c, RegEsi);
    c.Codegen.ReservedRegisters |= Bit(RegEsi);
  }
  const TypeEntry* rt = n.Left->Typ;
  if (rt && rt->TypeKind == TypePointer && rt->Target) rt = rt->Target->TypeRef;
  scope.Fields = rt ? rt->Fields : nullptr;
  s.WithStack.push_back(scope);
  s.WithLocation = scope.Loc;
  s.WithFields = scope.Fields;
  GenerateNode(c, n.Right);
  s.WithStack.pop_back();
  if (restoreEsi) {
    EmitRegMem(c, OpMov, 4, RegEsi, 4, Mem(RegEbp, -esiTemp));
    for (WithScope& w : s.WithStack)
      if (w.Saved && w.SavedAt == esiTemp) w.Saved = false;
  }
  // esi is as it was before the statement.
  s.ReservedRegisters = (s.ReservedRegisters & ~Bit(RegEsi)) | esiReserved;
  s.FreeRegisters = (s.FreeRegisters & ~Bit(RegEsi)) | esiFree;
  s.SelfSavedAt = savedSelf;
  s.WithLocation = savedLoc;
  s.WithFields = savedFields;
}

void GenBreakContinue(Compiler& c, TreeNode& n) {
  int label = n.NodeKind == NodeBreak ? c.Codegen.BreakLabel : c.Codegen.ContinueLabel;
  if (!label) ReportError(c, " No enclosing FOR, WHILE, or REPEAT statement", n.Line);
  EmitJump(c, OpJmp, label);
}

void GenExit(Compiler& c, TreeNode& n) {
  if (!c.Codegen.ExitLabel) ReportError(c, " Internal error in assigning correct exit label", n.Line);
  EmitJump(c, OpJmp, c.Codegen.ExitLabel);
}

void GenGoto(Compiler& c, TreeNode& n) { EmitText(c, OpJmp, 0, n.Value.Str); }

void GenLabelDef(Compiler& c, TreeNode& n) { EmitLabel(c, n.Value.Str); }

void GenAsmBlock(Compiler& c, TreeNode& n) {
  if (n.Value.Asm.First) {
    AppendCopies(c, n.Value.Asm);
  }
}

}  // namespace cg
