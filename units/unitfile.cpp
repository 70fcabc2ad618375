// Writing and reading unit files: numbering of the reachable records, the
// record images, and the rebuilding of lists and references on load.
#include "units/unitfile.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "common/stop.h"
#include "context/compiler.h"
#include "context/diag.h"
#include "host/host.h"
#include "symbols/symbols.h"
#include "units/inlinecode.h"
#include "units/rle.h"

namespace {

constexpr std::string_view BadUnitMessage = "Not a KVR unit or incorrect unit version";
// Header byte UnitChecksumMarkAt holds this when the checksum field is set.
constexpr uint8_t UnitChecksumMark = 1;
// Deepest nesting of types inside types (arrays, records, ancestors) a loaded
// unit may have; code that walks types recurses that deep.
constexpr uint32_t MaxTypeNesting = 1000;

// ---- Little-endian fields of the images ---------------------------------------

void Put16(uint8_t* b, size_t at, uint16_t v) {
  b[at] = static_cast<uint8_t>(v);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}
void Put32(uint8_t* b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}
void PutDouble(uint8_t* b, size_t at, double v) {
  const uint64_t bits = std::bit_cast<uint64_t>(v);
  for (int i = 0; i < 8; ++i) b[at + i] = static_cast<uint8_t>(bits >> (8 * i));
}
// A length byte and at most 127 characters.
void PutString(uint8_t* b, size_t at, const std::string& s) {
  const size_t n = std::min(s.size(), MaxNameLength);
  b[at] = static_cast<uint8_t>(n);
  std::memcpy(b + at + 1, s.data(), n);
}
uint16_t Get16(const uint8_t* b, size_t at) { return static_cast<uint16_t>(b[at] | b[at + 1] << 8); }
uint32_t Get32(const uint8_t* b, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | b[at + i];
  return v;
}
double GetDouble(const uint8_t* b, size_t at) {
  uint64_t bits = 0;
  for (int i = 7; i >= 0; --i) bits = bits << 8 | b[at + i];
  return std::bit_cast<double>(bits);
}

// CRC-32 (the polynomial of zip and PNG) of the file with its checksum field
// counted as zero.
uint32_t UnitChecksum(const std::vector<uint8_t>& file) {
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = 0; i < file.size(); ++i) {
    const bool inField = i >= UnitChecksumAt && i < UnitChecksumAt + 4;
    crc ^= inField ? 0u : file[i];
    for (int k = 0; k < 8; ++k) crc = crc >> 1 ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// Offsets of the symbol image.
enum : size_t {
  SymName = 0,
  SymAsmName = 128,
  SymNext = 256,
  SymPrev = 260,
  SymFlags = 264,
  SymKind = 266,
  SymTypeRef = 267,       // type (1-3), overload chain (4, 5), own list (7)
  SymOffset = 271,        // Offset (2), ParamList (4, 5)
  SymConstClass = 271,    // ConstClass (1), UnitState (7)
  SymConstValue = 272,
  SymLevel = 275,         // Level (2), FrameSize (4, 5)
  SymStorageClass = 279,  // StorageClass (1, 2), ParamSize (4, 5)
  SymIsAbsolute = 280,
  SymAbsoluteOf = 281,
  SymResultType = 283,
  SymIsTypedConst = 285,
  SymIsForward = 286,
  SymDepth = 287,
  SymRoutineFlags = 288,
  SymRegister = 296,
  SymBuiltinNo = 297,
  SymVmtSlot = 298,
  SymRegParamSet = 300,
  SymMethodType = 304,  // reserved area: object type that declares a method
};

// A constant's StorageClass shares its byte with a real or string value.
bool ConstKeepsStorageClass(ConstClass constClass) {
  return constClass != ConstString && constClass != ConstReal;
}

// ---- Numbering ----------------------------------------------------------------

// The records of one save, numbered from 1 in the order of a depth-first walk
// from the unit's list.
class Numbering {
 public:
  explicit Numbering(Compiler& c) : c_(c) {}

  // The walk keeps its own stack instead of recursing (chains of types and
  // pointers can be long); popping a record registers it and pushes what it
  // refers to in reverse order, which numbers the records in the order of a
  // recursive depth-first walk.
  void RegisterList(const SymbolList* list) {
    PushList(list);
    Walk();
  }

 private:
  struct Item {
    const SymbolEntry* Sym;
    const TypeEntry* Type;
  };

  void PushSym(const SymbolEntry* s) {
    if (s && !SymbolNo.count(s)) stack_.push_back({s, nullptr});
  }
  void PushType(const TypeEntry* t) {
    if (t && !TypeNo.count(t)) stack_.push_back({nullptr, t});
  }
  void PushList(const SymbolList* list) {
    if (!list) return;
    const size_t mark = stack_.size();
    for (const SymbolEntry* e = list->First; e; e = e->Next) {
      PushSym(e);
      if (e == list->Last) break;
    }
    std::reverse(stack_.begin() + static_cast<std::ptrdiff_t>(mark), stack_.end());
  }

  void Walk() {
    while (!stack_.empty()) {
      const Item item = stack_.back();
      stack_.pop_back();
      if (item.Sym)
        RegisterSymbol(item.Sym);
      else
        RegisterType(item.Type);
    }
  }

  // Pushes in reverse: the first reference is taken next.
  void RegisterSymbol(const SymbolEntry* s) {
    if (SymbolNo.count(s)) return;
    if (Symbols.size() > MaxUnitRecords)
      Fatal(c_, "Unit too large for a unit file (more than 65535 symbols)");
    SymbolNo.emplace(s, static_cast<uint32_t>(Symbols.size()));
    Symbols.push_back(s);
    switch (s->Kind) {
      case SymConstant:
      case SymType:
        PushType(s->TypeRef);
        break;
      case SymVariable:
        PushSym(s->AbsoluteOf);
        PushType(s->TypeRef);
        break;
      case SymProcedure:
      case SymFunction:
        PushType(s->TypeRef);  // the object type of a method
        PushType(s->ResultType);
        PushSym(s->Overload);
        PushList(s->ParamList);
        break;
      case SymUnit:
        PushList(s->UnitList);
        break;
      default:
        break;
    }
  }

  void RegisterType(const TypeEntry* t) {
    if (TypeNo.count(t)) return;
    if (Types.size() > MaxUnitRecords) Fatal(c_, "Unit too large for a unit file (more than 65535 types)");
    TypeNo.emplace(t, static_cast<uint32_t>(Types.size()));
    Types.push_back(t);
    switch (t->TypeKind) {
      case TypeUntyped:
      case TypeEnum:
        PushType(t->NextElement);
        break;
      case TypeArray:
      case TypeString:
        PushType(t->ElementType);
        PushType(t->IndexType);
        break;
      case TypeRecord:
        PushList(t->Fields);
        break;
      case TypeProcedural:
        PushType(t->ElementType);  // the result of a function type
        PushList(t->Fields);
        break;
      case TypeFile:
        PushType(t->ElementType);
        break;
      case TypePointer:
        PushSym(t->Target);
        break;
      case TypeSet:
        PushType(t->BaseType);
        break;
      case TypeObject:
        PushSym(t->Ancestor);
        PushList(t->Fields);
        break;
      default:
        break;
    }
  }

 public:
  uint32_t SymbolNumber(const SymbolEntry* s) const {
    auto it = s ? SymbolNo.find(s) : SymbolNo.end();
    return it == SymbolNo.end() ? 0 : it->second;
  }
  uint32_t TypeNumber(const TypeEntry* t) const {
    auto it = t ? TypeNo.find(t) : TypeNo.end();
    return it == TypeNo.end() ? 0 : it->second;
  }
  // A list is stored as the number of its first entry.
  uint32_t ListNumber(const SymbolList* l) const { return l ? SymbolNumber(l->First) : 0; }

  std::vector<const SymbolEntry*> Symbols{nullptr};  // entry 0 is nil
  std::vector<const TypeEntry*> Types{nullptr};

 private:
  Compiler& c_;
  std::vector<Item> stack_;
  std::unordered_map<const SymbolEntry*, uint32_t> SymbolNo;
  std::unordered_map<const TypeEntry*, uint32_t> TypeNo;
};

// A type may not contain itself: no cycle through array, string, file and set
// component types, enumeration chains, the field types of records and
// objects, and object ancestors (only pointers may close a cycle); and types
// may nest at most MaxTypeNesting deep, since code that walks them recurses.
// types[1..] are all the types of one unit file, number(t) gives the index of
// each of them; the field lists are those of the record and object types.
bool TypesNestSoundly(const std::vector<const TypeEntry*>& types,
                      const std::function<uint32_t(const TypeEntry*)>& number) {
  const size_t typeNodes = types.size();
  std::unordered_map<const SymbolList*, uint32_t> listNo;
  std::vector<const SymbolList*> lists;
  // Edges with their weight: 0 along an enumeration's chain (walked by loops),
  // 1 elsewhere (walked by recursion, so their depth is bounded).
  using Edge = std::pair<uint32_t, uint8_t>;
  std::vector<std::vector<Edge>> edges(typeNodes);
  auto addType = [&](size_t from, const TypeEntry* t, uint8_t weight = 1) {
    if (t) edges[from].push_back({number(t), weight});
  };
  for (uint32_t i = 1; i < typeNodes; ++i) {
    const TypeEntry& t = *types[i];
    switch (t.TypeKind) {
      case TypeUntyped:
      case TypeEnum:
        addType(i, t.NextElement, 0);
        break;
      case TypeArray:
      case TypeString:
        addType(i, t.IndexType);
        addType(i, t.ElementType);
        break;
      case TypeFile:
        addType(i, t.ElementType);
        break;
      case TypeSet:
        addType(i, t.BaseType);
        break;
      case TypeRecord:
      case TypeObject:
        if (t.Fields) {
          auto [it, fresh] = listNo.try_emplace(t.Fields, static_cast<uint32_t>(edges.size()));
          if (fresh) {
            lists.push_back(t.Fields);
            edges.emplace_back();
          }
          edges[i].push_back({it->second, 1});
        }
        if (t.Ancestor) addType(i, t.Ancestor->TypeRef);
        break;
      default:
        break;
    }
  }
  for (size_t i = 0; i < lists.size(); ++i) {
    const SymbolList* l = lists[i];
    for (const SymbolEntry* e = l->First; e; e = e->Next) {
      if (e->Kind == SymVariable) addType(typeNodes + i, e->TypeRef);
      if (e == l->Last) break;
    }
  }

  // Iterative depth-first search: 0 new, 1 on the path, 2 done. A finished
  // node knows the depth of what it contains.
  std::vector<uint8_t> state(edges.size(), 0);
  std::vector<uint32_t> depth(edges.size(), 0);
  std::vector<std::pair<uint32_t, size_t>> stack;
  for (uint32_t root = 1; root < edges.size(); ++root) {
    if (state[root]) continue;
    state[root] = 1;
    stack.push_back({root, 0});
    while (!stack.empty()) {
      auto& [node, next] = stack.back();
      if (next == edges[node].size()) {
        uint32_t d = 0;
        for (const Edge& e : edges[node]) d = std::max(d, depth[e.first] + e.second);
        if (d > MaxTypeNesting) return false;
        depth[node] = d;
        state[node] = 2;
        stack.pop_back();
        continue;
      }
      const uint32_t to = edges[node][next++].first;
      if (state[to] == 1) return false;
      if (state[to] == 0) {
        state[to] = 1;
        stack.push_back({to, 0});
      }
    }
  }
  return true;
}

// ---- Writing ------------------------------------------------------------------

void WriteSymbol(const Numbering& num, const SymbolEntry& s, uint8_t* b) {
  std::memset(b, 0, SymbolImageSize);
  PutString(b, SymName, s.Name);
  PutString(b, SymAsmName, s.AsmName);
  Put32(b, SymNext, num.SymbolNumber(s.Next));
  Put32(b, SymPrev, num.SymbolNumber(s.Prev));
  Put16(b, SymFlags, s.Flags);
  b[SymKind] = static_cast<uint8_t>(s.Kind);
  switch (s.Kind) {
    case SymConstant:
      Put32(b, SymTypeRef, num.TypeNumber(s.TypeRef));
      b[SymConstClass] = static_cast<uint8_t>(s.ConstClass);
      if (ConstKeepsStorageClass(s.ConstClass)) b[SymStorageClass] = static_cast<uint8_t>(s.StorageClass);
      switch (s.ConstClass) {
        case ConstChar:
          b[SymConstValue] = static_cast<uint8_t>(s.ConstValue.Char);
          break;
        case ConstString:
          PutString(b, SymConstValue, s.ConstValue.Str);
          break;
        case ConstReal:
          PutDouble(b, SymConstValue, s.ConstValue.Real);
          break;
        default:
          Put32(b, SymConstValue, static_cast<uint32_t>(s.ConstValue.Int));
          break;
      }
      break;
    case SymVariable:
      Put32(b, SymTypeRef, num.TypeNumber(s.TypeRef));
      Put32(b, SymOffset, static_cast<uint32_t>(s.Offset));
      Put32(b, SymLevel, static_cast<uint32_t>(s.Level));
      b[SymStorageClass] = static_cast<uint8_t>(s.StorageClass);
      b[SymIsAbsolute] = s.IsAbsolute;
      Put32(b, SymAbsoluteOf, num.SymbolNumber(s.AbsoluteOf));
      b[SymIsTypedConst] = s.IsTypedConst;
      b[SymRegister] = s.Register;
      break;
    case SymType:
      Put32(b, SymTypeRef, num.TypeNumber(s.TypeRef));
      b[SymIsForward] = s.IsForward;
      break;
    case SymProcedure:
    case SymFunction:
      Put32(b, SymTypeRef, num.SymbolNumber(s.Overload));
      Put32(b, SymOffset, num.ListNumber(s.ParamList));
      Put32(b, SymLevel, static_cast<uint32_t>(s.FrameSize));
      Put32(b, SymStorageClass, static_cast<uint32_t>(s.ParamSize));
      Put32(b, SymResultType, num.TypeNumber(s.ResultType));
      b[SymDepth] = s.Depth;
      b[SymRoutineFlags] = s.RoutineFlags;
      b[SymBuiltinNo] = static_cast<uint8_t>(s.BuiltinNo);
      Put16(b, SymVmtSlot, s.VmtSlot);
      Put32(b, SymRegParamSet, s.RegParamSet);
      Put32(b, SymMethodType, num.TypeNumber(s.TypeRef));
      break;
    case SymUnit:
      Put32(b, SymTypeRef, num.ListNumber(s.UnitList));
      b[SymConstClass] = s.UnitState;
      break;
    default:
      break;
  }
}

void WriteType(const Numbering& num, const TypeEntry& t, uint8_t* b) {
  std::memset(b, 0, TypeImageSize);
  b[0] = static_cast<uint8_t>(t.TypeKind);
  switch (t.TypeKind) {
    case TypeUntyped:
    case TypeEnum:
      Put16(b, 1, t.Ordinal);
      Put32(b, 6, num.TypeNumber(t.NextElement));
      break;
    case TypeBoolean:
    case TypeOrdinal:
      Put32(b, 1, static_cast<uint32_t>(t.Low));
      Put32(b, 5, static_cast<uint32_t>(t.High));
      b[9] = t.SizeClass;
      break;
    case TypeArray:
      Put32(b, 2, num.TypeNumber(t.IndexType));
      Put32(b, 6, num.TypeNumber(t.ElementType));
      break;
    case TypeRecord:
      Put32(b, 1, static_cast<uint32_t>(t.Size));
      Put32(b, 5, num.ListNumber(t.Fields));
      break;
    case TypeString:
      b[1] = t.MaxLength;
      Put32(b, 2, num.TypeNumber(t.IndexType));
      Put32(b, 6, num.TypeNumber(t.ElementType));
      break;
    case TypeFile:
      b[1] = t.FileClass;
      Put32(b, 2, num.TypeNumber(t.ElementType));
      break;
    case TypePointer:
      Put32(b, 1, num.SymbolNumber(t.Target));
      break;
    case TypeSet:
      Put32(b, 1, num.TypeNumber(t.BaseType));
      b[5] = static_cast<uint8_t>(t.Size);
      break;
    case TypeProcedural:
      Put32(b, 1, num.ListNumber(t.Fields));
      Put32(b, 5, num.TypeNumber(t.ElementType));
      break;
    case TypeObject:
      Put32(b, 1, static_cast<uint32_t>(t.Size));
      Put32(b, 5, num.ListNumber(t.Fields));
      Put32(b, 9, num.SymbolNumber(t.Ancestor));
      break;
    case TypeReal:
      PutDouble(b, 1, t.RealLow);
      PutDouble(b, 9, t.RealHigh);
      b[17] = t.RealClass;
      break;
    default:
      break;
  }
}

bool HasInlineCode(const SymbolEntry& s) {
  return s.IsRoutine() && (s.RoutineFlags & RoutineInlineCode);
}

// Writes data to name through a temporary file renamed into place. A file
// that cannot be written stops the run with its name and the reason.
void WriteFileReplacing(Compiler& c, std::string_view baseName, std::string_view name,
                        const std::vector<uint8_t>& data) {
  const std::string temp = std::string(baseName) + ".KV$";
  auto fail = [&](bool written) {
    const std::string why = LastErrorText();
    if (written) DeleteFile(temp);
    Fatal(c, "Cannot create " + std::string(name) + " (" + why + ")");
  };
  std::FILE* f = std::fopen(HostCreatePath(temp).c_str(), "wb");
  if (!f) fail(false);
  bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
  ok = std::fflush(f) == 0 && ok;
  ok = std::fclose(f) == 0 && ok;
  if (!ok) fail(true);
  if (std::rename(HostPath(temp).c_str(), HostCreatePath(name).c_str()) != 0) fail(true);
}

// ---- Reading ------------------------------------------------------------------

// Thrown by the loader at the first sign of damage; TryLoadUnit turns it into
// its result, so that the driver can compile the unit from its source instead.
struct DamagedUnit {};

[[noreturn]] void BadUnit(Compiler&) { throw DamagedUnit{}; }

// One symbol as read, with the record numbers it refers to.
struct LoadedSymbol {
  std::unique_ptr<SymbolEntry> Own;  // until a list (or the loose store) takes it
  SymbolEntry* Ptr = nullptr;
  uint32_t Next = 0, TypeRef = 0, ParamList = 0, Overload = 0, ResultType = 0;
  uint32_t AbsoluteOf = 0, MethodType = 0, UnitList = 0;
  SymbolList* List = nullptr;  // the list the entry was linked into
};

struct LoadedType {
  TypeEntry* Ptr = nullptr;
  uint32_t A = 0, B = 0, C = 0;  // references by kind, see ReadType
};

class Loader {
 public:
  Loader(Compiler& c, uint32_t symbols, uint32_t types, bool allNumbered)
      : c_(c), symbolCount_(symbols), typeCount_(types), all_(allNumbered) {
    syms_.resize(1);
    types_.resize(1);
  }

  void ReadSymbol(RleStream& s) {
    uint8_t b[SymbolImageSize];
    RleRead(s, b, SymbolImageSize);
    LoadedSymbol r;
    r.Own = NewSymbol();
    r.Ptr = r.Own.get();
    SymbolEntry& e = *r.Ptr;
    e.Name = GetString(b, SymName);
    e.AsmName = GetString(b, SymAsmName);
    r.Next = SymbolNo(b, SymNext);
    SymbolNo(b, SymPrev);  // rebuilt from the Next links
    e.Flags = Get16(b, SymFlags) & ~FlagReferenced;
    e.Kind = static_cast<SymbolKind>(b[SymKind]);
    switch (e.Kind) {
      case SymLabel:
        break;
      case SymConstant:
        r.TypeRef = TypeNo(b, SymTypeRef);
        e.ConstClass = static_cast<ConstClass>(b[SymConstClass]);
        if (ConstKeepsStorageClass(e.ConstClass)) e.StorageClass = static_cast<StorageClass>(b[SymStorageClass]);
        switch (e.ConstClass) {
          case ConstChar:
            e.ConstValue.Char = static_cast<char>(b[SymConstValue]);
            break;
          case ConstString:
            e.ConstValue.Str = GetString(b, SymConstValue);
            break;
          case ConstReal:
            e.ConstValue.Real = GetDouble(b, SymConstValue);
            break;
          default:
            e.ConstValue.Int = static_cast<int32_t>(Get32(b, SymConstValue));
            break;
        }
        e.AddedClass = e.StorageClass;
        break;
      case SymVariable:
        r.TypeRef = TypeNo(b, SymTypeRef);
        e.Offset = static_cast<int32_t>(Get32(b, SymOffset));
        e.Level = static_cast<int32_t>(Get32(b, SymLevel));
        e.StorageClass = static_cast<StorageClass>(b[SymStorageClass]);
        e.IsAbsolute = b[SymIsAbsolute];
        if (all_) r.AbsoluteOf = SymbolNo(b, SymAbsoluteOf);
        e.IsTypedConst = b[SymIsTypedConst];
        e.Register = b[SymRegister];
        e.AddedClass = e.StorageClass;
        e.AddedLevel = e.Level;
        break;
      case SymType:
        r.TypeRef = TypeNo(b, SymTypeRef);
        e.IsForward = b[SymIsForward];
        break;
      case SymProcedure:
      case SymFunction:
        r.Overload = SymbolNo(b, SymTypeRef);
        r.ParamList = SymbolNo(b, SymOffset);
        e.FrameSize = static_cast<int32_t>(Get32(b, SymLevel));
        e.ParamSize = static_cast<int32_t>(Get32(b, SymStorageClass));
        r.ResultType = TypeNo(b, SymResultType);
        e.Depth = b[SymDepth];
        e.RoutineFlags = b[SymRoutineFlags];
        e.BuiltinNo = static_cast<BuiltinRoutine>(b[SymBuiltinNo]);
        e.VmtSlot = Get16(b, SymVmtSlot);
        e.RegParamSet = Get32(b, SymRegParamSet);
        if (all_) r.MethodType = TypeNo(b, SymMethodType);
        break;
      case SymUnit:
        if (all_) r.UnitList = SymbolNo(b, SymTypeRef);
        e.UnitState = b[SymConstClass];
        break;
      default:
        BadUnit(c_);
    }
    if (HasInlineCode(e) && !ReadInlineCode(c_, s, e.InlineCode)) BadUnit(c_);
    syms_.push_back(std::move(r));
  }

  void ReadType(RleStream& s) {
    uint8_t b[TypeImageSize];
    RleRead(s, b, TypeImageSize);
    if (b[0] > static_cast<uint8_t>(TypeReal)) BadUnit(c_);
    LoadedType r;
    r.Ptr = NewType(c_, static_cast<TypeKind>(b[0]));
    TypeEntry& t = *r.Ptr;
    switch (t.TypeKind) {
      case TypeUntyped:
      case TypeEnum:
        t.Ordinal = Get16(b, 1);
        if (all_) r.A = TypeNo(b, 6);
        break;
      case TypeBoolean:
      case TypeOrdinal:
        t.Low = static_cast<int32_t>(Get32(b, 1));
        t.High = static_cast<int32_t>(Get32(b, 5));
        t.SizeClass = b[9];
        break;
      case TypeArray:
        r.A = TypeNo(b, 2);
        r.B = TypeNo(b, 6);
        break;
      case TypeRecord:
        t.Size = static_cast<int32_t>(Get32(b, 1));
        r.A = SymbolNo(b, 5);
        break;
      case TypeString:
        t.MaxLength = b[1];
        if (all_) {
          r.A = TypeNo(b, 2);
          r.B = TypeNo(b, 6);
        }
        break;
      case TypeFile:
        t.FileClass = b[1];
        r.B = TypeNo(b, 2);
        break;
      case TypePointer:
        r.A = SymbolNo(b, 1);
        break;
      case TypeSet:
        if (all_) r.A = TypeNo(b, 1);
        t.Size = b[5];
        break;
      case TypeProcedural:
        if (all_) {
          r.A = SymbolNo(b, 1);
          r.B = TypeNo(b, 5);
        }
        break;
      case TypeObject:
        t.Size = static_cast<int32_t>(Get32(b, 1));
        if (all_) {
          r.A = SymbolNo(b, 5);
          r.C = SymbolNo(b, 9);
        }
        break;
      case TypeReal:
        t.RealLow = GetDouble(b, 1);
        t.RealHigh = GetDouble(b, 9);
        t.RealClass = b[17];
        break;
      case TypeNone:  // refused above
        break;
    }
    types_.push_back(r);
  }

  // Turns the numbers into references, links the lists and checks that the
  // records fit together. Returns the unit's list.
  SymbolList* Resolve() {
    for (size_t i = 1; i < syms_.size(); ++i) {
      LoadedSymbol& r = syms_[i];
      SymbolEntry& e = *r.Ptr;
      switch (e.Kind) {
        case SymConstant:
        case SymType:
          e.TypeRef = Type(r.TypeRef);
          break;
        case SymVariable:
          e.TypeRef = Type(r.TypeRef);
          e.AbsoluteOf = Sym(r.AbsoluteOf);
          break;
        case SymProcedure:
        case SymFunction:
          e.Overload = Sym(r.Overload);
          if (e.Overload && !e.Overload->IsRoutine()) BadUnit(c_);
          e.ResultType = Type(r.ResultType);
          e.TypeRef = Type(r.MethodType);
          if (e.TypeRef && e.TypeRef->TypeKind != TypeObject) BadUnit(c_);
          break;
        default:
          break;
      }
    }
    for (size_t i = 1; i < types_.size(); ++i) {
      LoadedType& r = types_[i];
      TypeEntry& t = *r.Ptr;
      switch (t.TypeKind) {
        case TypeUntyped:
        case TypeEnum:
          t.NextElement = Type(r.A);
          break;
        case TypeArray:
        case TypeString:
          t.IndexType = Type(r.A);
          t.ElementType = Type(r.B);
          break;
        case TypeFile:
        case TypeProcedural:
          t.ElementType = Type(r.B);
          break;
        case TypePointer:
          t.Target = Sym(r.A);
          break;
        case TypeSet:
          t.BaseType = Type(r.A);
          break;
        case TypeObject:
          t.Ancestor = Sym(r.C);
          if (t.Ancestor && (t.Ancestor->Kind != SymType || !t.Ancestor->TypeRef ||
                             t.Ancestor->TypeRef->TypeKind != TypeObject))
            BadUnit(c_);
          break;
        default:
          break;
      }
    }

    // Lists: the unit's own first, so that it gets the chain from symbol 1.
    SymbolList* unitList = syms_.size() > 1 ? ListFrom(1) : NewSymbolList(c_);
    for (size_t i = 1; i < syms_.size(); ++i) {
      LoadedSymbol& r = syms_[i];
      if (r.Ptr->IsRoutine() && r.ParamList) r.Ptr->ParamList = ListFrom(r.ParamList);
      if (r.Ptr->Kind == SymUnit && r.UnitList) r.Ptr->UnitList = ListFrom(r.UnitList);
    }
    for (size_t i = 1; i < types_.size(); ++i) {
      LoadedType& r = types_[i];
      // Records and objects always have a member list; a procedural type
      // without parameters has none.
      const TypeKind k = r.Ptr->TypeKind;
      if (k == TypeRecord || k == TypeObject || (k == TypeProcedural && r.A)) r.Ptr->Fields = ListFrom(r.A);
    }
    // Symbols outside every saved list (those of other units reached through
    // a pointer type) are kept on their own, unlinked.
    for (size_t i = 1; i < syms_.size(); ++i)
      if (syms_[i].Own) KeepSymbol(c_, std::move(syms_[i].Own));

    CheckChains();
    CheckContainment();
    return unitList;
  }

 private:
  std::string GetString(const uint8_t* b, size_t at) {
    const uint8_t n = b[at];
    if (n > MaxNameLength) BadUnit(c_);
    return std::string(reinterpret_cast<const char*>(b + at + 1), n);
  }
  uint32_t Number(const uint8_t* b, size_t at, uint32_t count) {
    const uint32_t v = Get32(b, at);
    if (v > count) BadUnit(c_);  // also catches a non-zero high half
    return v;
  }
  uint32_t SymbolNo(const uint8_t* b, size_t at) { return Number(b, at, symbolCount_); }
  uint32_t TypeNo(const uint8_t* b, size_t at) { return Number(b, at, typeCount_); }
  SymbolEntry* Sym(uint32_t n) const { return n ? syms_[n].Ptr : nullptr; }
  TypeEntry* Type(uint32_t n) const { return n ? types_[n].Ptr : nullptr; }

  // The list whose first entry is symbol head, linked along the Next numbers.
  // A list reached twice is shared; an entry may belong to one list only, which
  // also ends a cyclic chain. Head 0 gives a new empty list.
  SymbolList* ListFrom(uint32_t head) {
    if (head && syms_[head].List) {
      if (syms_[head].List->First != syms_[head].Ptr) BadUnit(c_);
      return syms_[head].List;
    }
    SymbolList* list = NewSymbolList(c_);
    for (uint32_t n = head; n; n = syms_[n].Next) {
      LoadedSymbol& m = syms_[n];
      if (m.List) BadUnit(c_);
      m.List = list;
      AppendSymbol(*list, std::move(m.Own));
    }
    return list;
  }

  // Overload chains and ABSOLUTE overlays must end: walkers follow them.
  void CheckChains() {
    std::vector<uint8_t> state(syms_.size(), 0);  // 0 new, 1 on the walk, 2 done
    std::unordered_map<const SymbolEntry*, uint32_t> number;
    number.reserve(syms_.size());
    for (uint32_t i = 1; i < syms_.size(); ++i) number.emplace(syms_[i].Ptr, i);
    for (int pass = 0; pass < 2; ++pass) {
      std::fill(state.begin(), state.end(), 0);
      for (uint32_t i = 1; i < syms_.size(); ++i) {
        std::vector<uint32_t> walk;
        for (uint32_t n = i; n && state[n] != 2;) {
          if (state[n] == 1) BadUnit(c_);
          state[n] = 1;
          walk.push_back(n);
          const SymbolEntry* e = syms_[n].Ptr;
          const SymbolEntry* next = pass == 0 ? e->Overload : e->AbsoluteOf;
          n = next ? number[next] : 0;
        }
        for (uint32_t n : walk) state[n] = 2;
      }
    }
  }

  void CheckContainment() {
    std::vector<const TypeEntry*> types(types_.size(), nullptr);
    std::unordered_map<const TypeEntry*, uint32_t> typeNo;
    typeNo.reserve(types_.size());
    for (uint32_t i = 1; i < types_.size(); ++i) {
      types[i] = types_[i].Ptr;
      typeNo.emplace(types_[i].Ptr, i);
    }
    if (!TypesNestSoundly(types, [&](const TypeEntry* t) { return typeNo.at(t); })) BadUnit(c_);
  }

  Compiler& c_;
  uint32_t symbolCount_, typeCount_;
  bool all_;
  std::vector<LoadedSymbol> syms_;
  std::vector<LoadedType> types_;
};

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};


// ---- The record of the uses (after the stream) -----------------------------------
//
// "KVRD", the interface fingerprint (8), the number of uses (2), for each a
// flags byte (bit 0: named in the implementation part), its name (a length
// byte and at most 63 characters) and its fingerprint (8); then the length of
// all that (4) and "KVRD" again, so that the record is found from the end.

constexpr char UsesMagic[4] = {'K', 'V', 'R', 'D'};
constexpr size_t MaxUnitNameLength = 63;

void PutBytes(std::vector<uint8_t>& out, uint64_t v, int n) {
  for (int i = 0; i < n; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

uint64_t GetBytes(const uint8_t* b, int n) {
  uint64_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = v << 8 | b[i];
  return v;
}

bool IsUnitNameChar(uint8_t ch) {
  return ch == '_' || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9');
}

void AppendUsesRecord(std::vector<uint8_t>& out, const UnitFileInfo& info) {
  const size_t start = out.size();
  out.insert(out.end(), UsesMagic, UsesMagic + 4);
  PutBytes(out, info.Fingerprint, 8);
  PutBytes(out, info.Uses.size(), 2);
  for (const UnitUse& u : info.Uses) {
    out.push_back(u.Implementation ? 1 : 0);
    const size_t n = std::min(u.Name.size(), MaxUnitNameLength);
    out.push_back(static_cast<uint8_t>(n));
    out.insert(out.end(), u.Name.begin(), u.Name.begin() + static_cast<std::ptrdiff_t>(n));
    PutBytes(out, u.Fingerprint, 8);
  }
  PutBytes(out, out.size() - start, 4);
  out.insert(out.end(), UsesMagic, UsesMagic + 4);
}

}  // namespace

UsesRecordState DecodeUsesRecord(const std::vector<uint8_t>& file, UnitFileInfo& info) {
  info = UnitFileInfo{};
  const size_t size = file.size();
  info.LineTable = size >= UnitHeaderSize && (Get16(file.data(), 14) & UnitFlagLineTable) != 0;
  if (size < UnitHeaderSize + 8 || std::memcmp(file.data() + size - 4, UsesMagic, 4) != 0)
    return UsesRecordState::Missing;
  const uint64_t length = GetBytes(file.data() + size - 8, 4);
  if (length < 14 || length > size - 8 - UnitHeaderSize) return UsesRecordState::Damaged;
  const uint8_t* p = file.data() + size - 8 - length;
  const uint8_t* end = file.data() + size - 8;
  if (std::memcmp(p, UsesMagic, 4) != 0) return UsesRecordState::Damaged;
  info.Fingerprint = GetBytes(p + 4, 8);
  const uint64_t count = GetBytes(p + 12, 2);
  p += 14;
  for (uint64_t i = 0; i < count; ++i) {
    if (end - p < 2 || p[0] > 1) return UsesRecordState::Damaged;
    UnitUse u;
    u.Implementation = p[0] == 1;
    const size_t n = p[1];
    p += 2;
    if (n == 0 || n > MaxUnitNameLength || static_cast<size_t>(end - p) < n + 8) return UsesRecordState::Damaged;
    for (size_t k = 0; k < n; ++k)
      if (!IsUnitNameChar(p[k])) return UsesRecordState::Damaged;
    u.Name.assign(reinterpret_cast<const char*>(p), n);
    u.Fingerprint = GetBytes(p + n, 8);
    p += n + 8;
    info.Uses.push_back(std::move(u));
  }
  return p == end ? UsesRecordState::Present : UsesRecordState::Damaged;
}

UsesRecordState ReadUsesRecord(std::string_view fileName, UnitFileInfo& info) {
  info = UnitFileInfo{};
  std::string text;
  if (ReadFileText(fileName, text) != 0) return UsesRecordState::Damaged;
  return DecodeUsesRecord(std::vector<uint8_t>(text.begin(), text.end()), info);
}

void SaveUnit(Compiler& c, std::string_view baseName, SymbolList* unitList, const UnitFileInfo* info) {
  Numbering num(c);
  num.RegisterList(unitList);
  const uint32_t symbols = static_cast<uint32_t>(num.Symbols.size() - 1);
  const uint32_t types = static_cast<uint32_t>(num.Types.size() - 1);
  // What the loader would refuse is not written.
  if (!TypesNestSoundly(num.Types, [&](const TypeEntry* t) { return num.TypeNumber(t); }))
    Fatal(c, "Types nested too deeply (or containing themselves) for a unit file");

  RleFile file;
  uint8_t header[UnitHeaderSize] = {'K', 'V', 'R', 0x1A};
  Put16(header, 4, UnitFileVersion);
  Put16(header, 10, static_cast<uint16_t>(symbols));
  Put16(header, 12, static_cast<uint16_t>(types));
  Put16(header, 14, UnitFlagAllNumbered | UnitFlagLineTable);
  file.WriteBytes(header, sizeof header);

  RleStream s;
  RleOpen(c, s, file, true);
  uint8_t image[SymbolImageSize];
  for (uint32_t i = 1; i <= symbols; ++i) {
    const SymbolEntry& e = *num.Symbols[i];
    WriteSymbol(num, e, image);
    RleWrite(s, image, SymbolImageSize);
    if (HasInlineCode(e)) WriteInlineCode(c, s, e);
  }
  for (uint32_t i = 1; i <= types; ++i) {
    WriteType(num, *num.Types[i], image);
    RleWrite(s, image, TypeImageSize);
  }
  RleClose(s, true);
  if (info) AppendUsesRecord(file.Data, *info);
  // The checksum covers the whole file, the record of the uses included.
  file.Data[UnitChecksumMarkAt] = UnitChecksumMark;
  Put32(file.Data.data(), UnitChecksumAt, UnitChecksum(file.Data));
  WriteFileReplacing(c, baseName, std::string(baseName) + ".KVR", file.Data);
}

SymbolList* TryLoadUnit(Compiler& c, std::string_view fileName, std::string_view unitName, UnitFileFault& fault) {
  fault = UnitFileFault::None;
  RleFile file;
  {
    std::unique_ptr<std::FILE, FileCloser> f(HostOpen(fileName, "rb"));
    if (!f) {
      fault = UnitFileFault::Unreadable;
      return nullptr;
    }
    uint8_t buf[8192];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f.get())) > 0) file.Data.insert(file.Data.end(), buf, buf + n);
    if (std::ferror(f.get())) {
      fault = UnitFileFault::Unreadable;
      return nullptr;
    }
  }
  const std::vector<uint8_t>& data = file.Data;
  if (data.size() < UnitHeaderSize || std::memcmp(data.data(), "KVR", 3) != 0 ||
      Get16(data.data(), 4) != UnitFileVersion) {
    fault = data.size() < UnitHeaderSize ? UnitFileFault::Damaged : UnitFileFault::NotAUnit;
    return nullptr;
  }
  if (data[UnitChecksumMarkAt] == UnitChecksumMark && Get32(data.data(), UnitChecksumAt) != UnitChecksum(data)) {
    fault = UnitFileFault::Damaged;
    return nullptr;
  }
  const uint16_t symbols = Get16(data.data(), 10);
  const uint16_t types = Get16(data.data(), 12);
  const bool allNumbered = (Get16(data.data(), 14) & UnitFlagAllNumbered) != 0;
  file.Pos = UnitHeaderSize;

  SymbolList* list = nullptr;
  try {
    RleStream s;
    RleOpen(c, s, file, false);
    Loader loader(c, symbols, types, allNumbered);
    for (uint32_t i = 1; i <= symbols; ++i) loader.ReadSymbol(s);
    for (uint32_t i = 1; i <= types; ++i) loader.ReadType(s);
    RleClose(s, false);
    list = loader.Resolve();
  } catch (const DamagedUnit&) {
    fault = UnitFileFault::Damaged;
    return nullptr;
  } catch (const RuntimeFault& f) {
    if (f.Code != RleReadFault) throw;
    fault = UnitFileFault::Damaged;  // the stream ends early or does not decode
    return nullptr;
  }
  // The unit's own symbol: loaded, with its list. Finding it marks it
  // referenced; every loaded symbol starts unreferenced, so clear that again.
  if (SymbolEntry* self = FindInList(list, "_" + UpperCaseName(unitName))) {
    self->UnitList = list;
    self->UnitState = 1;
    self->Flags &= ~FlagReferenced;
  }
  PushScope(c.Symbols, list);
  return list;
}

std::string UnitFileFaultMessage(UnitFileFault fault, std::string_view fileName, std::string_view unitName) {
  switch (fault) {
    case UnitFileFault::Unreadable:
      return "Couldn't open " + std::string(fileName);
    case UnitFileFault::NotAUnit:
      return std::string(BadUnitMessage) + " (" + UpperCaseName(unitName) + ".KVR)";
    default:
      return UpperCaseName(unitName) + ".KVR is damaged";
  }
}

SymbolList* LoadUnit(Compiler& c, std::string_view fileName, std::string_view unitName) {
  UnitFileFault fault;
  SymbolList* list = TryLoadUnit(c, fileName, unitName, fault);
  if (!list) Fatal(c, UnitFileFaultMessage(fault, fileName, unitName));
  return list;
}

namespace {

class ObjectTypeAdopter {
 public:
  ObjectTypeAdopter(Compiler& c, SymbolList* unitList) {
    for (const SymbolEntry* e = unitList->First; e; e = e->Next)
      if (e->Kind == SymType && IsObject(e->TypeRef) && !e->AsmName.empty()) mine_.insert(e->TypeRef);
    // The object types of the other modules' lists, by their method labels
    // and by their VMT labels.
    for (ScopeNode* n = c.Symbols.ScopeTop; n; n = n->Outer) {
      if (!n->List || n->List == unitList) continue;
      for (SymbolEntry* e = n->List->First; e; e = e->Next) {
        if (e->Kind != SymType || !IsObject(e->TypeRef) || e->AsmName.empty()) continue;
        byLabel_.emplace(e->AsmName, e);
        for (SymbolEntry* m = e->TypeRef->Fields ? e->TypeRef->Fields->First : nullptr; m; m = m->Next)
          if (m->IsRoutine() && m->TypeRef == e->TypeRef) byMethod_.emplace(m->AsmName, e);
        own_.insert(e->TypeRef);
        originals_.push_back(e);
      }
    }
  }

  void Walk(SymbolList* list) {
    if (byLabel_.empty()) return;
    for (SymbolEntry* e = list ? list->First : nullptr; e; e = e->Next) Visit(e);
  }

 private:
  static bool IsObject(const TypeEntry* t) { return t && t->TypeKind == TypeObject; }

  // The other module's type symbol that a copied object type stands for.
  SymbolEntry* Original(const TypeEntry* t, const SymbolEntry* named) {
    if (!IsObject(t) || own_.count(t) || mine_.count(t)) return nullptr;
    SymbolEntry* o = nullptr;
    if (named && !named->AsmName.empty())
      if (auto it = byLabel_.find(named->AsmName); it != byLabel_.end()) o = it->second;
    bool methods = false;
    for (SymbolEntry* m = t->Fields ? t->Fields->First : nullptr; !o && m; m = m->Next)
      if (m->IsRoutine() && m->TypeRef == t) {
        methods = true;
        if (auto it = byMethod_.find(m->AsmName); it != byMethod_.end()) o = it->second;
      }
    // One without methods of its own: by its ancestor and its fields.
    for (size_t i = 0; !o && !methods && i < originals_.size(); ++i)
      if (SameFields(originals_[i]->TypeRef, t)) o = originals_[i];
    return o && o->TypeRef->Size == t->Size ? o : nullptr;
  }
  bool SameFields(const TypeEntry* own, const TypeEntry* t) {
    if (own->Size != t->Size) return false;
    const SymbolEntry* a = t->Ancestor;
    if (const SymbolEntry* o = a ? Original(a->TypeRef, a) : nullptr) a = o;
    if ((a ? a->TypeRef : nullptr) != (own->Ancestor ? own->Ancestor->TypeRef : nullptr)) return false;
    const SymbolEntry* x = own->Fields ? own->Fields->First : nullptr;
    const SymbolEntry* y = t->Fields ? t->Fields->First : nullptr;
    for (; x && y; x = x->Next, y = y->Next)
      if (x->Name != y->Name || x->Kind != y->Kind || x->Offset != y->Offset) return false;
    return !x && !y;
  }
  void Adopt(TypeEntry*& t) {
    if (SymbolEntry* o = Original(t, nullptr)) t = o->TypeRef;
    Visit(t);
  }
  void Adopt(SymbolEntry*& s) {
    if (s && s->Kind == SymType)
      if (SymbolEntry* o = Original(s->TypeRef, s)) s = o;
    Visit(s);
  }

  void Visit(SymbolEntry* s) {
    if (!s || !seenSymbols_.insert(s).second) return;
    if (s->Kind == SymUnit) return;
    Adopt(s->TypeRef);
    if (s->IsRoutine()) {
      Adopt(s->ResultType);
      Walk(s->ParamList);
      Visit(s->Overload);
    }
  }
  void Visit(TypeEntry* t) {
    if (!t || own_.count(t) || !seenTypes_.insert(t).second) return;
    Adopt(t->ElementType);
    Adopt(t->IndexType);
    Adopt(t->BaseType);
    Adopt(t->Target);
    Adopt(t->Ancestor);
    Walk(t->Fields);
  }

  std::unordered_map<std::string, SymbolEntry*> byLabel_, byMethod_;
  std::vector<SymbolEntry*> originals_;
  std::unordered_set<const TypeEntry*> own_;   // the other modules' object types
  std::unordered_set<const TypeEntry*> mine_;  // those the unit declares
  std::unordered_set<const SymbolEntry*> seenSymbols_;
  std::unordered_set<const TypeEntry*> seenTypes_;
};

}  // namespace

void AdoptObjectTypes(Compiler& c, SymbolList* unitList) { ObjectTypeAdopter(c, unitList).Walk(unitList); }
