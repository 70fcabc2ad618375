// Run-time checks of {$R+} (range) and {$Q+} (overflow). A check is a
// compare (or the flags of the operation itself) and a conditional jump to
// the system unit's error routine, which ends the program with run-time
// error 201 or 215; nothing is emitted where the switches are off.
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
  EmitText(c, jcc, 16, range ? "rangeerror" : "overflowerror");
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
    JumpToError(c, OpJa, true);
    return;
  }
  if (below) {
    compare(low);
    JumpToError(c, isSigned ? OpJl : OpJb, true);
  }
  if (above) {
    compare(high);
    JumpToError(c, isSigned ? OpJg : OpJa, true);
  }
}

int32_t CheckIndexRange(Compiler& c, uint8_t r, const TypeEntry* from, const TypeEntry* indexType, int32_t line) {
  if (!NeedsRangeCheck(from, indexType)) return 0;
  int64_t fl, fh, low, high;
  ValueRange(from, fl, fh);
  ValueRange(indexType, low, high);
  if (low == 0 || fl >= low || fh <= high) {
    Location index = RegLoc(r);
    CheckValueRange(c, index, from, indexType, line, true);
    return 0;
  }
  // Both bounds: index - low against high - low unsigned, one compare and
  // one jump.
  EmitRegImm(c, OpSub, 4, r, static_cast<int32_t>(low));
  EmitRegImm(c, OpCmp, 4, r, static_cast<int32_t>(static_cast<uint32_t>(high - low)));
  JumpToError(c, OpJa, true);
  return static_cast<int32_t>(low);
}

const TypeEntry* SourceType(const TreeNode* n) {
  while (IsImplicitCast(n) && n->Left) n = n->Left;
  return n ? n->Typ : nullptr;
}

}  // namespace cg
