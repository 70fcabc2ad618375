// Type descriptors (sizes and classes) and the constant pool.
#include <algorithm>
#include <cstring>
#include <limits>

#include "context/compiler.h"
#include "context/diag.h"
#include "symbols/symbols.h"

TypeEntry* NewType(Compiler& c, TypeKind kind) {
  c.Symbols.Types.push_back(std::make_unique<TypeEntry>());
  TypeEntry* t = c.Symbols.Types.back().get();
  t->TypeKind = kind;
  return t;
}

int32_t EnumCount(const TypeEntry* type) {
  // Each element has its own entry, chained from the first. The walk is
  // bounded so that a damaged chain cannot hang it.
  int32_t n = 0;
  for (const TypeEntry* t = type; t && n <= 65536; t = t->NextElement) ++n;
  return n;
}

int32_t CharArrayLength(const TypeEntry* type) {
  if (!type || type->TypeKind != TypeArray) return -1;
  const TypeEntry* e = type->ElementType;
  if (!e || e->TypeKind != TypeOrdinal || e->SizeClass != SizeChar) return -1;
  int32_t low, high;
  if (!OrdinalBounds(type->IndexType, low, high) || high < low) return -1;
  return static_cast<int32_t>(std::min<int64_t>(int64_t(high) - low + 1, std::numeric_limits<int32_t>::max()));
}

int32_t ZeroBasedCharArray(const TypeEntry* type) {
  int32_t low, high;
  const int32_t length = CharArrayLength(type);
  return length >= 0 && OrdinalBounds(type->IndexType, low, high) && low == 0 ? length : -1;
}

bool OrdinalBounds(const TypeEntry* type, int32_t& low, int32_t& high) {
  if (!type) return false;
  switch (type->TypeKind) {
    case TypeEnum: {
      // The first element's ordinal is the low bound; the last element's the high.
      low = type->Ordinal;
      high = low;
      int32_t n = 0;
      for (const TypeEntry* t = type; t && n <= 65536; t = t->NextElement, ++n) high = t->Ordinal;
      return true;
    }
    case TypeBoolean:
    case TypeOrdinal:
      low = type->Low;
      high = type->High;
      return true;
    default:
      return false;
  }
}

int32_t GetSize(Compiler& c, const TypeEntry* type) {
  if (!type) return 0;
  switch (type->TypeKind) {
    case TypeBoolean:
      return 1;
    case TypeOrdinal:
      switch (type->SizeClass) {
        case SizeSigned8: case SizeUnsigned8: case SizeChar: return 1;
        case SizeSigned16: case SizeUnsigned16: return 2;
        case Size32: case SizeDword: return 4;
        default: return 0;
      }
    case TypeArray: {
      int32_t low, high;
      if (!OrdinalBounds(type->IndexType, low, high) || high < low) return 0;
      int64_t size = (int64_t(high) - low + 1) * GetSize(c, type->ElementType);
      if (size > std::numeric_limits<int32_t>::max())
        ReportError(c, "Data structure too large", c.Scanner.PrevTokenLine);
      return static_cast<int32_t>(size);
    }
    case TypeRecord:
    case TypeObject:
      return type->Size;
    case TypeSet: {
      // A set declared without a size (an enumeration or boolean base, or a
      // set constructor) takes what its values need, at most the full map.
      if (type->Size) return type->Size;
      int32_t size = SetSizeFor(type->BaseType);
      return size ? size : 32;
    }
    case TypeString:
      return type->MaxLength + 1;
    case TypeFile:
      // A typed file uses the same file record as an untyped one.
      return type->FileClass == FileText ? 512 : 256;
    case TypeReal:
      switch (type->RealClass) {
        case RealSingle: return 4;
        case RealDouble: return 8;
        case RealExtended: return 10;
        default: return 0;
      }
    case TypeUntyped:
    case TypeEnum:
    case TypePointer:
    case TypeProcedural:
      return 4;
    default:
      ReportError(c, "GetSize: error determining type", c.Scanner.PrevTokenLine);
  }
}

TypeKind GetType(Compiler& c, const TypeEntry* type) {
  // Arrays of arrays are walked down to their element; the depth is bounded
  // so that a cyclic descriptor cannot hang the walk.
  for (int depth = 0; type && depth < 4096; ++depth) {
    switch (type->TypeKind) {
      case TypeEnum: case TypeOrdinal: case TypeRecord: case TypeString:
      case TypeFile: case TypePointer: case TypeReal:
        return type->TypeKind;
      case TypeArray:
        type = type->ElementType;
        continue;
      default:
        break;
    }
    break;
  }
  Fatal(c, "[GetType] -> Cannot determine variable type");
}

uint8_t OrdinalSizeClass(int32_t low, int32_t high, bool isChar) {
  if (isChar) return SizeChar;
  if (low >= 0 && high <= 255) return SizeUnsigned8;
  if (low >= -128 && high <= 127) return SizeSigned8;
  if (low >= 0 && high <= 65535) return SizeUnsigned16;
  if (low >= -32768 && high <= 32767) return SizeSigned16;
  return Size32;
}

uint8_t RealSizeClass(double low, double high) {
  if (low >= 1.5e-45 && high <= 3.4e38) return RealSingle;
  if (low >= 5.0e-324 && high <= 1.7e308) return RealDouble;
  return RealExtended;
}

int32_t SetSizeFor(const TypeEntry* base) {
  int32_t low, high;
  if (!base || !OrdinalBounds(base, low, high)) return 0;
  if (base->TypeKind == TypeOrdinal && (low < 0 || high < low)) return 0;
  // Element e is bit e of the map (bit e mod 8 of byte e div 8) whatever the
  // low bound, so the map reaches up to the byte of the highest element.
  if (high < 0 || high > 255) return 0;
  return high / 8 + 1;
}

// ---- Constant pool -----------------------------------------------------------

namespace {

// The key under which an item's data is shared by value; empty for the kinds
// that are not shared by value (strings and addresses). Integer items (0 and
// 2) compare as 32-bit integers, bytes by their low byte and reals by their
// bits (so that -0.0 keeps its sign). The size is part of the key, so an item
// is never read with more bytes than it holds.
std::string ValueKey(const ConstEntry& e) {
  char kind;
  uint64_t bits;
  switch (e.ConstKind) {
    case PoolInteger: case PoolInt32:
      kind = 'i';
      bits = static_cast<uint32_t>(e.Value.Int);
      break;
    case PoolByte:
      kind = 'b';
      bits = static_cast<uint8_t>(e.Value.Int);
      break;
    case PoolReal:
      kind = 'r';
      std::memcpy(&bits, &e.Value.Real, sizeof bits);
      break;
    default:
      return {};
  }
  return std::string(1, kind) + std::to_string(e.Size) + ':' + std::to_string(bits);
}

}  // namespace

std::unique_ptr<ConstEntry> NewConstEntry() { return std::make_unique<ConstEntry>(); }

std::string AddConstant(Compiler& c, std::unique_ptr<ConstEntry> entry, bool shareStrings) {
  ConstantPool& pool = c.Symbols.Constants;
  // Only anonymous items ("C" + number) are shared, and only while they have
  // not been written: a written item belongs to the output of an earlier
  // module, where its label is local. Named items (typed constants, VMTs)
  // are writable data of their own: they are never shared, and an item that
  // comes with a label of its own is always added.
  bool anonymous = entry->Label.empty();
  if (anonymous && shareStrings && entry->ConstKind == PoolString) {
    auto it = pool.SharedStrings.find(entry->Value.Str);
    if (it != pool.SharedStrings.end() && !it->second->Written) return it->second->Label;
  }
  std::string key = ValueKey(*entry);
  if (anonymous && !key.empty()) {
    auto it = pool.SharedByValue.find(key);
    if (it != pool.SharedByValue.end() && !it->second->Written) return it->second->Label;
  }
  ConstEntry* e = entry.get();
  e->Next = nullptr;
  e->Prev = pool.Last;
  if (pool.Last)
    pool.Last->Next = e;
  else
    pool.First = e;
  pool.Last = e;
  pool.Owned.push_back(std::move(entry));
  if (!anonymous) return e->Label;
  // Only items labelled here are offered for sharing: a label of its own
  // that happens to begin with "C" is still a named item.
  e->Label = "C" + std::to_string(++c.Symbols.ConstCounter);
  if (!key.empty()) pool.SharedByValue[key] = e;
  if (e->ConstKind == PoolString) pool.SharedStrings[e->Value.Str] = e;
  return e->Label;
}

std::string SharedRealLabel(const Compiler& c, double x) {
  ConstEntry probe;
  probe.ConstKind = PoolReal;
  probe.Size = 8;
  probe.Value.Real = x;
  const ConstantPool& pool = c.Symbols.Constants;
  auto it = pool.SharedByValue.find(ValueKey(probe));
  return it != pool.SharedByValue.end() && !it->second->Written ? it->second->Label : std::string();
}

std::string AddIntConstant(Compiler& c, std::string_view label, int32_t value, int32_t size) {
  auto e = NewConstEntry();
  e->ConstKind = PoolInteger;
  e->Size = size;
  e->Value.Int = value;
  e->Label = std::string(label);
  return AddConstant(c, std::move(e), false);
}

std::string AddAddressConstant(Compiler& c, std::string_view label, std::string_view target) {
  auto e = NewConstEntry();
  e->ConstKind = PoolAddress;
  e->Size = 4;
  e->Value.Str = std::string(target);
  e->Label = std::string(label);
  return AddConstant(c, std::move(e), false);
}

void FreeConstantPool(Compiler& c) {
  ConstantPool& pool = c.Symbols.Constants;
  pool.SharedByValue.clear();
  pool.SharedStrings.clear();
  pool.Owned.clear();
  pool.First = pool.Last = nullptr;
}
