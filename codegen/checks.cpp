// Run-time checks of {$R+} (range) and {$Q+} (overflow). A check is a
// compare (or the flags of the operation itself) and a conditional jump to
// a stub at the end of the routine that calls the system unit's error
// routine, which ends the program with run-time error 201 or 215 and names
// the line by the stub's return address; nothing is emitted where the
// switches are off.
#include <algorithm>
#include <cstdint>

#include "codegen/cgint.h"
#include "context/compiler.h"
#include "context/diag.h"
#include "symbols/symbols.h"
#include "tree/tree.h"

namespace cg {

namespace {

// The values a type holds: its bounds, or the whole 32-bit range for a type
// without bounds.
void ValueRange(const TypeEntry* t, int64_t& low, int64_t& high) {
  if (IsUnsigned32(t)) {
    low = 0;
    high = UINT32_MAX;
    return;
  }
  int32_t l = INT32_MIN, h = INT32_MAX;
  if (!OrdinalBounds(t, l, h) || l > h) {
    l = INT32_MIN;
    h = INT32_MAX;
  }
  low = l;
  high = h;
}

}  // namespace

void JumpToError(Compiler& c, uint16_t jcc, bool range) {
  LookupSystem(c.Symbols, range ? "_RANGEERROR" : "_OVERFLOWERROR");
  std::vector<FailStub>& stubs = c.Codegen.FailStubs;
  const int32_t line = c.Instr.Line;
  auto stub = std::find_if(stubs.begin(), stubs.end(),
                           [&](const FailStub& s) { return s.Line == line && s.Range == range; });
  if (stub == stubs.end()) stub = stubs.insert(stubs.end(), FailStub{NewLabel(c), line, range});
  EmitJump(c, jcc, stub->Label);
}

void EmitFailStubs(Compiler& c) {
  const int32_t line = c.Instr.Line;
  for (const FailStub& s : c.Codegen.FailStubs) {
    c.Instr.Line = s.Line;
    PlaceLabel(c, s.Label);
    EmitText(c, OpCall, 0, s.Range ? "rangeerror" : "overflowerror");
  }
  c.Codegen.FailStubs.clear();
  c.Instr.Line = line;
}

void JumpOnOverflow(Compiler& c, const TreeNode& n, bool unsignedCarry) {
  if (n.Checks & CheckOverflow) JumpToError(c, unsignedCarry ? OpJc : OpJo, false);
}

bool NeedsRangeCheck(const TypeEntry* from, const TypeEntry* to) {
  if (!IsOrdinal(to)) return false;
  int64_t fl, fh, tl, th;
  ValueRange(from, fl, fh);
  ValueRange(to, tl, th);
  return fl < tl || fh > th;
}

void CheckValueRange(Compiler& c, Location& loc, const TypeEntry* from, const TypeEntry* to, int32_t line,
                     bool extended) {
  if (!NeedsRangeCheck(from, to)) return;
  int64_t low, high;
  ValueRange(to, low, high);
  CheckBounds(c, loc, from, low, high, line, extended);
}

namespace {

// Compares the value at loc (size bytes, known to lie in fl..fh) with
// low..high and jumps to error 201 (range) or 215 when it lies outside.
void CompareWithBounds(Compiler& c, Location& loc, int8_t size, int64_t fl, int64_t fh, int64_t low, int64_t high,
                       bool range) {
  if (loc.Kind == LocRegister && size == 1 && (loc.Base == RegEsi || loc.Base == RegEdi))
    ToByteRegister(c, loc);
  const bool isSigned = fl < 0;
  auto compare = [&](int64_t v) {
    if (loc.Kind == LocRegister) EmitRegImm(c, OpCmp, size, loc.Base, static_cast<int32_t>(v));
    else EmitMemImm(c, OpCmp, size, loc, static_cast<int32_t>(v));
  };
  const bool below = fl < low, above = fh > high;
  if (below && above && low == 0) {
    compare(high);  // negative values are large unsigned ones
    JumpToError(c, OpJa, range);
    return;
  }
  if (below) {
    compare(low);
    JumpToError(c, isSigned ? OpJl : OpJb, range);
  }
  if (above) {
    compare(high);
    JumpToError(c, isSigned ? OpJg : OpJa, range);
  }
}

}  // namespace

void CheckBounds(Compiler& c, Location& loc, const TypeEntry* from, int64_t low, int64_t high, int32_t line,
                 bool extended) {
  int64_t fl, fh;
  ValueRange(from, fl, fh);
  if (loc.Kind == LocImmediate) {
    if (loc.Value < low || loc.Value > high) ReportError(c, "Constant out of range", line);
    return;
  }
  if (loc.Kind != LocRegister && loc.Kind != LocMemory && loc.Kind != LocAbsolute) return;
  // The value is compared where it is, at its own size and signedness.
  int32_t fs = extended ? 4 : GetSize(c, from);
  int8_t size = static_cast<int8_t>(fs == 1 || fs == 2 ? fs : 4);
  CompareWithBounds(c, loc, size, fl, fh, low, high, true);
}

void CheckIncDecRange(Compiler& c, Location& loc, const TypeEntry* type, int8_t size) {
  int32_t low = 0, high = 0;
  if (!OrdinalBounds(type, low, high) || low > high) return;
  // The values the variable's bytes can hold.
  const bool isSigned = low < 0;
  const int64_t bits = 8 * size;
  const int64_t fl = size == 4 ? INT32_MIN : isSigned ? -(int64_t{1} << (bits - 1)) : 0;
  const int64_t fh = size == 4 ? INT32_MAX : isSigned ? (int64_t{1} << (bits - 1)) - 1 : (int64_t{1} << bits) - 1;
  if (loc.Kind == LocRegister || loc.Kind == LocMemory || loc.Kind == LocAbsolute)
    CompareWithBounds(c, loc, size, fl, fh, low, high, true);
}

namespace {

struct Span {
  int64_t Low, High;
  bool Holds(const Span& o) const { return Low <= o.Low && o.High <= High; }
};
constexpr Span Int32Span{INT32_MIN, INT32_MAX};
// The predefined integer types narrower than 32 bits, smallest first.
constexpr Span NarrowTypes[] = {{-128, 127}, {0, 255}, {-32768, 32767}, {0, 65535}};
// The 16-bit types: an operation on operands whose types fit one of them
// works in its precision (bytes are widened to 16 bits first), else in 32.
constexpr Span Precisions[] = {{-32768, 32767}, {0, 65535}};

// The values an operand of + - * may have, and the predefined type it
// counts as: a constant the smallest one that holds it, a variable of a
// narrow predefined type that type, anything else 32 bits.
void OperandSpans(Compiler& c, const TreeNode* o, Span& values, Span& type) {
  type = Int32Span;
  ValueSpan(c, o, values.Low, values.High);
  if (o->NodeKind == NodeIntConst) {
    for (const Span& p : NarrowTypes)
      if (p.Holds(values)) return void(type = p);
    return;
  }
  int64_t low, high;
  ValueRange(SourceType(o), low, high);
  for (const Span& p : NarrowTypes)
    if (p.Low == low && p.High == high) type = p;
}

}  // namespace

OverflowCheck PlanOverflowCheck(Compiler& c, const TreeNode& n) {
  OverflowCheck plan;
  if (!(n.Checks & CheckOverflow) || KindOf(n.Typ) != TypeOrdinal || !n.Left || !n.Right) return plan;
  // Unsigned 32-bit arithmetic wraps around unchecked.
  if (IsUnsigned32(n.Typ)) return plan;
  Span lv, lt, rv, rt;
  OperandSpans(c, n.Left, lv, lt);
  OperandSpans(c, n.Right, rv, rt);
  Span common = Int32Span;
  const Span both{std::min(lt.Low, rt.Low), std::max(lt.High, rt.High)};
  for (const Span& p : Precisions)
    if (p.Holds(both)) {
      common = p;
      break;
    }
  Span result;
  if (n.NodeKind == NodeAdd) {
    result = {lv.Low + rv.Low, lv.High + rv.High};
  } else if (n.NodeKind == NodeSub) {
    result = {lv.Low - rv.High, lv.High - rv.Low};
  } else {
    const int64_t p[] = {lv.Low * rv.Low, lv.Low * rv.High, lv.High * rv.Low, lv.High * rv.High};
    result = {*std::min_element(p, p + 4), *std::max_element(p, p + 4)};
  }
  if (common.Holds(result)) return plan;  // it cannot overflow
  plan.Low = common.Low;
  plan.High = common.High;
  plan.ResultLow = result.Low;
  plan.ResultHigh = result.High;
  // A narrow precision: the 32-bit result is exact (unsigned for the
  // largest products of words) and is compared with its bounds.
  plan.Kind = common.Low == Int32Span.Low ? OverflowCheck::Flags : OverflowCheck::Bounds;
  return plan;
}

void EmitOverflowCheck(Compiler& c, TreeNode& n, const OverflowCheck& plan) {
  if (plan.Kind == OverflowCheck::Flags) JumpToError(c, OpJo, false);
  if (plan.Kind == OverflowCheck::Bounds && n.Location.Kind == LocRegister)
    CompareWithBounds(c, n.Location, 4, plan.ResultLow, plan.ResultHigh, plan.Low, plan.High, false);
}

int32_t CheckIndexRange(Compiler& c, uint8_t r, const TreeNode* index, const TypeEntry* indexType) {
  if (!IsOrdinal(indexType)) return 0;
  int64_t fl, fh, low, high;
  ValueSpan(c, index, fl, fh);
  ValueRange(indexType, low, high);
  if (fl >= low && fh <= high) return 0;  // it fits
  if (low == 0 || fl >= low || fh <= high) {
    Location loc = RegLoc(r);
    CompareWithBounds(c, loc, 4, fl, fh, low, high, true);
    return 0;
  }
  // Both bounds: index - low against high - low unsigned, one compare and
  // one jump.
  EmitRegImm(c, OpSub, 4, r, static_cast<int32_t>(low));
  EmitRegImm(c, OpCmp, 4, r, static_cast<int32_t>(static_cast<uint32_t>(high - low)));
  JumpToError(c, OpJa, true);
  return static_cast<int32_t>(low);
}

void ValueSpan(Compiler& c, const TreeNode* n, int64_t& low, int64_t& high) {
  ValueRange(n ? n->Typ : nullptr, low, high);
  if (!n) return;
  auto within32 = [&](int64_t l, int64_t h) {
    if (l >= INT32_MIN && h <= INT32_MAX) {
      low = l;
      high = h;
    }
  };
  int64_t ll, lh, rl, rh;
  switch (n->NodeKind) {
    case NodeIntConst:
      low = high = IsUnsigned32(n->Typ) ? int64_t{static_cast<uint32_t>(n->Value.Int)} : n->Value.Int;
      return;
    case NodeVariable:
      for (const KnownRange& k : c.Codegen.KnownRanges)
        if (k.Var == n->Sym) {
          low = std::max(low, k.Low);
          high = std::min(high, k.High);
        }
      return;
    case NodeTypecast:
      // A conversion keeps the value when the value fits the new type.
      ValueSpan(c, n->Left, ll, lh);
      if (n->Left && ll >= low && lh <= high) {
        low = ll;
        high = lh;
      }
      return;
    case NodeAdd: case NodeSub: case NodeMul:
      if (KindOf(n->Typ) != TypeOrdinal || !n->Left || !n->Right) return;
      ValueSpan(c, n->Left, ll, lh);
      ValueSpan(c, n->Right, rl, rh);
      if (n->NodeKind == NodeAdd) {
        within32(ll + rl, lh + rh);
      } else if (n->NodeKind == NodeSub) {
        within32(ll - rh, lh - rl);
      } else {
        const int64_t p[] = {ll * rl, ll * rh, lh * rl, lh * rh};
        within32(*std::min_element(p, p + 4), *std::max_element(p, p + 4));
      }
      return;
    case NodeMod:
      // The remainder has the dividend's sign and is smaller than the divisor.
      if (!n->Right || n->Right->NodeKind != NodeIntConst || n->Right->Value.Int == 0) return;
      ValueSpan(c, n->Left, ll, lh);
      rh = std::abs(static_cast<int64_t>(n->Right->Value.Int)) - 1;
      within32(ll >= 0 ? 0 : -rh, lh <= 0 ? 0 : rh);
      return;
    case NodeAnd:
      if (KindOf(n->Typ) == TypeOrdinal && n->Right && n->Right->NodeKind == NodeIntConst && n->Right->Value.Int >= 0)
        within32(0, n->Right->Value.Int);
      return;
    default:
      return;
  }
}

namespace {

// False when the statement may change v: it assigns v, calls a routine,
// takes an address, runs assembler code, jumps, or stores through a
// pointer, a VAR parameter or an absolute variable (which may stand for v).
bool KeepsVariable(const TreeNode* n, const SymbolEntry* v) {
  if (!n) return true;
  switch (n->NodeKind) {
    case NodeCall: case NodeAsm: case NodeAddress: case NodeGoto: case NodeLabelDef: case NodeWith:
      return false;
    case NodeAssign: {
      const TreeNode* t = n->Left;
      while (t && (t->NodeKind == NodeIndex || t->NodeKind == NodeField || t->NodeKind == NodeTypecast))
        t = t->Left;
      if (!t || t->NodeKind == NodeDeref) return false;
      if (t->NodeKind == NodeVariable && t->Sym &&
          (t->Sym == v || t->Sym->StorageClass == ClassVarParam || t->Sym->IsAbsolute || t->Sym->AbsoluteOf))
        return false;
      break;
    }
    default:
      break;
  }
  return KeepsVariable(n->Left, v) && KeepsVariable(n->Right, v) && KeepsVariable(n->Third, v) &&
         (n->NodeKind != NodeFor || KeepsVariable(n->Value.Body, v));
}

}  // namespace

bool EnterForRange(Compiler& c, const TreeNode& loop, const TreeNode* start, const TreeNode* limit) {
  const TreeNode* var = loop.Left ? loop.Left->Left : nullptr;
  if (!start || !limit || !var || var->NodeKind != NodeVariable || !var->Sym) return false;
  const SymbolEntry* v = var->Sym;
  if (v->StorageClass == ClassVarParam || v->IsAbsolute || v->AbsoluteOf || !KeepsVariable(loop.Value.Body, v))
    return false;
  int64_t sl, sh, ll, lh;
  ValueSpan(c, start, sl, sh);
  ValueSpan(c, limit, ll, lh);
  c.Codegen.KnownRanges.push_back(KnownRange{v, std::min(sl, ll), std::max(sh, lh)});
  return true;
}

void LeaveForRange(Compiler& c) { c.Codegen.KnownRanges.pop_back(); }

const TypeEntry* SourceType(const TreeNode* n) {
  while (IsImplicitCast(n) && n->Left) n = n->Left;
  return n ? n->Typ : nullptr;
}

}  // namespace cg
