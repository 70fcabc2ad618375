/*
 * Checks that a symbol graph saved as a unit file loads back unchanged, and that damaged files end
 * in a message instead of a crash. Lists made by hand with Builder go through SaveUnit into the
 * test's own directory and return through LoadUnit, where GraphCompare or direct checks look at
 * the result. The UnitFiles fixture can also split a file into its header and unpacked payload and
 * pack it again, so that tests read or patch single bytes at fixed image offsets. DemoFile starts
 * each test from the demo unit's unpacked file, which the damage tests change and repack before
 * loading. Saving and loading use separate Compiler objects, so the file alone carries the symbols
 * between them.
 */
#include "units/unitfile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <tuple>
#include <functional>
#include <random>
#include <string>
#include <unordered_map>

#include "common/stop.h"
#include "context/compiler.h"
#include "context/diag.h"
#include "driver/testdir.h"
#include "instrlist/instr.h"
#include "symbols/symbols.h"
#include "units/graph_compare.h"
#include "units/rle.h"

namespace {

using Bytes = std::vector<uint8_t>;

// ---- Building symbol lists by hand ---------------------------------------------

struct Builder {
  Compiler& C;
  // The unit's own top-level list. The short form of Add appends here, while record fields,
  // methods and parameters go to lists of their own through the form that takes a list.
  SymbolList* List;

  explicit Builder(Compiler& c) : C(c), List(NewSymbolList(c)) {}

  // The list takes over the entry and the returned pointer is for filling in the rest.
  // FlagReferenced is set on each symbol, so the saved image carries it and the round trip can
  // show that loading clears it.
  SymbolEntry* Add(SymbolList* list, const std::string& name, SymbolKind kind) {
    auto e = NewSymbol();
    e->Name = name;
    e->Kind = kind;
    e->Flags = FlagPublic | FlagReferenced;
    return AppendSymbol(*list, std::move(e));
  }
  SymbolEntry* Add(const std::string& name, SymbolKind kind) { return Add(List, name, kind); }
  TypeEntry* Type(TypeKind kind) { return NewType(C, kind); }
  // Bounds are inclusive, and the size class is taken as given, not derived from them. Each call
  // makes a new entry, so two calls with equal bounds count as two types in the file; to share a
  // type, reuse the pointer.
  TypeEntry* Range(int32_t low, int32_t high, uint8_t sizeClass) {
    TypeEntry* t = Type(TypeOrdinal);
    t->Low = low;
    t->High = high;
    t->SizeClass = sizeClass;
    return t;
  }
  SymbolEntry* TypeSym(const std::string& name, TypeEntry* t) {
    SymbolEntry* s = Add(name, SymType);
    s->TypeRef = t;
    return s;
  }
  // Serves global variables, fields and parameters alike; the storage class tells them apart. The
  // type may be null at first when it does not exist yet, as with _NEXT in the demo record.
  SymbolEntry* Var(SymbolList* list, const std::string& name, TypeEntry* t, int32_t offset, StorageClass cls) {
    SymbolEntry* v = Add(list, name, SymVariable);
    v->TypeRef = t;
    v->Offset = offset;
    v->StorageClass = cls;
    v->AsmName = name;
    return v;
  }
};

// A unit that holds every kind of symbol and type.
SymbolList* BuildDemoUnit(Compiler& c) {
  Builder b(c);
  SymbolEntry* unit = b.Add("_DEMO", SymUnit);
  unit->AsmName = "SRC\\DEMO.PAS";
  // The unit symbol is the first entry of the list it owns, so the graph is circular from the
  // start. A walk that did not remember visited lists would not end here.
  unit->UnitList = b.List;

  TypeEntry* integer = b.Range(-32768, 32767, SizeSigned16);
  TypeEntry* byteT = b.Range(0, 255, SizeUnsigned8);
  TypeEntry* charT = b.Range(0, 255, SizeChar);
  b.TypeSym("_INTEGER", integer);
  b.TypeSym("_BYTE", byteT);
  b.TypeSym("_CHAR", charT);
  TypeEntry* boolean = b.Type(TypeBoolean);
  boolean->High = 1;
  boolean->SizeClass = SizeUnsigned8;
  b.TypeSym("_BOOLEAN", boolean);

  // Enumeration: the first element is kind 1, the others kind 0.
  TypeEntry* red = b.Type(TypeEnum);
  TypeEntry* green = b.Type(TypeUntyped);
  TypeEntry* blue = b.Type(TypeUntyped);
  green->Ordinal = 1;
  blue->Ordinal = 2;
  // Symbols refer to the first element only, and the rest hang on it through NextElement. The
  // upper bound of the type follows from this chain: three elements give 2, which the round trip
  // checks after loading.
  red->NextElement = green;
  green->NextElement = blue;
  b.TypeSym("_COLOR", red);
  const char* names[] = {"_RED", "_GREEN", "_BLUE"};
  for (int i = 0; i < 3; ++i) {
    SymbolEntry* k = b.Add(names[i], SymConstant);
    k->ConstClass = ConstEnum;
    k->ConstValue.Int = i;
    k->TypeRef = red;
  }

  SymbolEntry* k = b.Add("_LETTER", SymConstant);
  k->ConstClass = ConstChar;
  k->ConstValue.Char = 'Q';
  k->TypeRef = charT;
  k = b.Add("_ANSWER", SymConstant);
  k->ConstClass = ConstInteger;
  k->ConstValue.Int = -123456789;
  k->TypeRef = integer;
  k = b.Add("_GREETING", SymConstant);
  k->ConstClass = ConstString;
  // 127 characters fill the symbol image exactly: the length byte is at 272 and the text takes
  // bytes 273 to 399 of 400. The damage table sets that length to 128, one too many.
  k->ConstValue.Str = std::string(127, 'x');
  k->ConstValue.Str[0] = 'H';
  k = b.Add("_PI", SymConstant);
  k->ConstClass = ConstReal;
  // No TypeRef is set here or for _UNTYPED, so the demo unit also covers constants whose type
  // reference is null.
  k->ConstValue.Real = 3.14159265358979;
  k = b.Add("_UNTYPED", SymConstant);
  k->ConstClass = ConstInteger;
  k->ConstValue.Int = 7;

  TypeEntry* real = b.Type(TypeReal);
  real->RealLow = 5.0e-324;
  real->RealHigh = 1.7e308;
  real->RealClass = RealDouble;
  b.TypeSym("_REAL", real);

  // array[1..10] of integer, array[1..2, 1..3] of byte.
  TypeEntry* arr = b.Type(TypeArray);
  arr->IndexType = b.Range(1, 10, SizeUnsigned8);
  arr->ElementType = integer;
  b.TypeSym("_VECTOR", arr);
  TypeEntry* inner = b.Type(TypeArray);
  inner->IndexType = b.Range(1, 3, SizeUnsigned8);
  inner->ElementType = byteT;
  TypeEntry* matrix = b.Type(TypeArray);
  matrix->IndexType = b.Range(1, 2, SizeUnsigned8);
  // The outer array holds the inner array as its element, so the size multiplies up: 2 rows of 3
  // bytes give the 6 that the tests expect for _MATRIX.
  matrix->ElementType = inner;
  b.TypeSym("_MATRIX", matrix);

  // A string type indexed once (its character subrange attached).
  TypeEntry* str = b.Type(TypeString);
  str->MaxLength = 20;
  str->IndexType = b.Range(0, 255, SizeChar);
  str->ElementType = charT;
  b.TypeSym("_NAME", str);

  // A record with a pointer to itself through a forward-declared type symbol.
  SymbolEntry* pnode = b.Add("_PNODE", SymType);
  TypeEntry* rec = b.Type(TypeRecord);
  rec->Fields = NewSymbolList(c);
  b.Var(rec->Fields, "_KEY", integer, 0, ClassField);
  b.Var(rec->Fields, "_NAME", str, 2, ClassField);
  // The pointer type needs the _NODE symbol as its target, and that symbol needs this record, so
  // the field starts without a type. The offset follows from the fields before it: 2 bytes of
  // integer, then 21 for a string of up to 20 characters with its length byte, gives 23; 4 bytes
  // of pointer make the size 27.
  b.Var(rec->Fields, "_NEXT", nullptr, 23, ClassField);
  rec->Size = 27;
  SymbolEntry* node = b.TypeSym("_NODE", rec);
  TypeEntry* ptr = b.Type(TypePointer);
  ptr->Target = node;
  pnode->TypeRef = ptr;
  // Closes the loop. Last is still _NEXT because no field was added after it; a field appended in
  // between would get the pointer type instead.
  rec->Fields->Last->TypeRef = ptr;
  TypeEntry* emptyRec = b.Type(TypeRecord);
  // An empty field list is not the same as a null one, so this record covers the case of a list
  // without entries.
  emptyRec->Fields = NewSymbolList(c);
  b.TypeSym("_NOTHING", emptyRec);
  b.TypeSym("_POINTER", b.Type(TypePointer));

  TypeEntry* text = b.Type(TypeFile);
  text->FileClass = FileText;
  b.TypeSym("_TEXT", text);
  TypeEntry* typed = b.Type(TypeFile);
  typed->FileClass = FileTyped;
  typed->ElementType = rec;
  b.TypeSym("_NODEFILE", typed);
  TypeEntry* untypedFile = b.Type(TypeFile);
  untypedFile->FileClass = FileUntyped;
  b.TypeSym("_FILE", untypedFile);

  TypeEntry* set = b.Type(TypeSet);
  // The 11 values from 10 to 20 need 2 bytes at one bit each, which is the Size set below.
  set->BaseType = b.Range(10, 20, SizeUnsigned8);
  set->Size = 2;
  b.TypeSym("_SMALLSET", set);
  TypeEntry* colors = b.Type(TypeSet);
  colors->BaseType = red;
  colors->Size = 1;
  b.TypeSym("_COLORS", colors);

  // procedure(var a: integer; b: byte)
  TypeEntry* proc = b.Type(TypeProcedural);
  proc->Fields = NewSymbolList(c);
  b.Var(proc->Fields, "_A", integer, 12, ClassVarParam);
  b.Var(proc->Fields, "_B", byteT, 8, ClassValueParam);
  b.TypeSym("_CALLBACK", proc);
  TypeEntry* noParams = b.Type(TypeProcedural);  // function: real, no parameters
  noParams->ElementType = real;
  b.TypeSym("_NOTIFY", noParams);

  // Objects: TBase with a field and a virtual method, TDerived with an
  // ancestor, a constructor and an overriding method.
  TypeEntry* base = b.Type(TypeObject);
  base->Fields = NewSymbolList(c);
  base->Size = 8;
  SymbolEntry* baseSym = b.TypeSym("_TBASE", base);
  b.Var(base->Fields, "_COUNT", integer, 4, ClassField);
  SymbolEntry* draw = b.Add(base->Fields, "_DRAW", SymProcedure);
  // For a routine, TypeRef names the object type that owns the method. It is stored at offset 304
  // of the image, where the "method of a record" case puts a wrong type.
  draw->TypeRef = base;
  draw->RoutineFlags = RoutineVirtual;
  draw->VmtSlot = 4;
  draw->AsmName = "_TBASE_DRAW";
  draw->Depth = 1;
  draw->ParamSize = 4;
  TypeEntry* derived = b.Type(TypeObject);
  derived->Fields = NewSymbolList(c);
  derived->Size = 12;
  // The ancestor is held as the type symbol, not as the type itself, so the file stores a symbol
  // number for it.
  derived->Ancestor = baseSym;
  b.TypeSym("_TDERIVED", derived);
  b.Var(derived->Fields, "_EXTRA", integer, 8, ClassField);
  SymbolEntry* init = b.Add(derived->Fields, "_INIT", SymProcedure);
  init->TypeRef = derived;
  init->RoutineFlags = RoutineConstructor;
  init->ParamList = NewSymbolList(c);
  // The parameter's type is the object whose field list holds this very constructor, which makes
  // another cycle, this time through a parameter list.
  b.Var(init->ParamList, "_SELF", derived, 8, ClassVarParam);
  b.Var(init->ParamList, "_N", integer, 12, ClassValueParam);
  SymbolEntry* redraw = b.Add(derived->Fields, "_DRAW", SymProcedure);
  redraw->TypeRef = derived;
  redraw->RoutineFlags = RoutineVirtual;
  // The same slot number as _DRAW in _TBASE is what makes this method override that one.
  redraw->VmtSlot = 4;

  // Variables: plain, ABSOLUTE address, ABSOLUTE on a variable, EXTERNAL,
  // typed constant.
  SymbolEntry* count = b.Var(b.List, "_COUNTER", integer, 0, ClassGlobal);
  SymbolEntry* screen = b.Var(b.List, "_SCREEN", matrix, 0xB8000, ClassGlobal);
  // With this mark, Offset is a fixed address instead of a place in the unit's data; _ALIAS below
  // shows the other form, where AbsoluteOf links to a variable.
  screen->IsAbsolute = 1;
  SymbolEntry* alias = b.Var(b.List, "_ALIAS", byteT, 0, ClassGlobal);
  alias->AbsoluteOf = count;
  alias->Flags |= FlagDefined;
  SymbolEntry* ext = b.Var(b.List, "_EXTVAR", integer, 0, ClassGlobal);
  ext->Flags |= FlagExternal;
  SymbolEntry* tc = b.Var(b.List, "_TABLE", arr, 0, ClassGlobal);
  tc->IsTypedConst = 1;
  b.Var(b.List, "_HEAD", ptr, 0, ClassGlobal);
  b.Var(b.List, "_OBJ", derived, 0, ClassGlobal);
  b.Var(b.List, "_LOG", text, 0, ClassGlobal);

  // Overloaded routines: SHOW(integer) -> SHOW(real) -> SHOW(string).
  SymbolEntry* show[3];
  for (int i = 0; i < 3; ++i) {
    show[i] = b.Add("_SHOW", SymProcedure);
    show[i]->AsmName = "_SHOW$" + std::to_string(i);
    show[i]->ParamList = NewSymbolList(c);
    b.Var(show[i]->ParamList, "_V", i == 0 ? integer : i == 1 ? real : str, 8, ClassValueParam);
    show[i]->ParamSize = 4;
    show[i]->Depth = 1;
  }
  // The chain runs from the oldest routine to the newest. Lookup returns the newest, _SHOW$2, so
  // tests that need the head of the chain use FindFirst.
  show[0]->Overload = show[1];
  show[1]->Overload = show[2];

  // A function with register parameters and a result.
  SymbolEntry* fn = b.Add("_MAX", SymFunction);
  fn->AsmName = "_MAX";
  fn->ParamList = NewSymbolList(c);
  SymbolEntry* pa = b.Var(fn->ParamList, "_A", integer, 0, ClassRegisterParam);
  pa->Register = 17;
  SymbolEntry* pb = b.Var(fn->ParamList, "_B", integer, 0, ClassRegisterParam);
  pb->Register = 18;
  // The set repeats the registers of the two parameters as bits: 17 and 18 give 0x60000. Change
  // both places together.
  fn->RegParamSet = (1u << 17) | (1u << 18);
  fn->ResultType = integer;
  fn->FrameSize = 2;
  fn->Depth = 1;
  fn->RoutineFlags = RoutineAssembler;

  SymbolEntry* heading = b.Add("_LATER", SymProcedure);
  heading->RoutineFlags = RoutineHeadingOnly | RoutineExternal;
  heading->Flags |= FlagImported;
  SymbolEntry* writeln = b.Add("_WRITELN", SymProcedure);
  writeln->BuiltinNo = BuiltinWriteLn;

  // An INLINE function whose body has every kind of record and operand, and
  // an INLINE procedure with an empty body.
  SymbolEntry* fast = b.Add("_FASTADD", SymFunction);
  fast->RoutineFlags = RoutineInline;
  fast->ResultType = integer;
  fast->ParamList = NewSymbolList(c);
  b.Var(fast->ParamList, "_X", integer, 8, ClassValueParam);
  InstructionList code;
  // Appends one instruction and returns it, so that a caller can set further fields such as
  // Locked. Operands are copied into the slots from 0 upwards, and slots beyond the given ones
  // keep their defaults.
  auto add = [&](uint8_t kind, uint16_t op, std::vector<Operand> ops, std::string text = "") {
    auto p = std::make_unique<Instruction>();
    p->Kind = kind;
    p->Opcode = op;
    p->Text = text;
    for (size_t i = 0; i < ops.size(); ++i) p->Op(static_cast<int>(i)) = ops[i];
    return code.Append(std::move(p));
  };
  MemRef arg;
  arg.Kind = MemKindMemory;
  arg.Base = RegEbp;
  arg.Index = RegEcx;
  arg.Scale = 4;
  arg.Disp = -8;
  arg.Name = "_TABLE";
  add(InstrLabel, 0, {}, "@@1");
  add(InstrOp, OpMov, {RegOperand(4, RegEax), MemOperand(4, arg)})->Locked = 1;
  add(InstrOp, OpAdd, {RegOperand(4, RegEax), ImmOperand(4, -5)});
  add(InstrLine, 0, {}, "  db 90h");
  add(InstrOp, OpPush, {TextOperand(SizeAddressOf, "_FASTADD")});
  add(InstrOp, OpFld, {FpuOperand(1)});
  add(InstrOp, OpMovq, {MmxOperand(2), MmxOperand(3)});
  // The symbol holds bare pointers to the first and last instruction, so they are taken before the
  // list is moved from on the next line.
  fast->InlineCode = {code.First(), code.Last()};
  // The compiler object must keep the instructions alive: if the list stayed local, it would take
  // them along on return and leave the symbol with dangling pointers. Each instruction is a
  // separate heap object, so moving the list does not change its address.
  c.Units.InlineCode.push_back(std::move(code));
  // An inline routine without instructions: its InlineCode.First is null, and the round trip
  // expects null again after loading.
  b.Add("_NOP", SymProcedure)->RoutineFlags = RoutineInline;

  SymbolEntry* label = b.Add("_99", SymLabel);
  label->Flags |= FlagDefined;
  label->AsmName = "L99";
  return b.List;
}

// ---- Files ----------------------------------------------------------------------

struct UnitFiles : ::testing::Test {
  TestDir Dir;
  // SaveUnit takes this path without an extension and adds .KVR itself; LoadUnit gets the full
  // name from File().
  std::string Base() const { return Dir.Path + "/DEMO"; }
  std::string File() const { return Base() + ".KVR"; }

  Bytes ReadFile() const {
    std::string s = Dir.Read("DEMO.KVR");
    return Bytes(s.begin(), s.end());
  }
  void WriteFile(const Bytes& b) const { Dir.Write("DEMO.KVR", std::string(b.begin(), b.end())); }

  // The header and the unpacked payload of the unit file, with the offset of
  // every symbol image and of the first type image in the payload.
  struct Unpacked {
    // Tests unpack this struct by structured bindings as header, payload, symbol offsets and types
    // offset, so the order of the members matters.
    Bytes Header, Payload;
    std::vector<size_t> SymAt;
    size_t TypesAt = 0;
  };
  Unpacked Unpack() const {
    Compiler c;
    RleFile f;
    // Reads the whole file and steps over the header, which is stored unpacked. The file must hold
    // at least UnitHeaderSize bytes; use this on files that SaveUnit has just written, not on
    // damaged ones.
    f.Data = ReadFile();
    Unpacked u;
    u.Header.assign(f.Data.begin(), f.Data.begin() + UnitHeaderSize);
    f.Pos = UnitHeaderSize;
    RleStream s;
    RleOpen(c, s, f, false);
    // Appends the next n unpacked bytes to the payload. Growing the vector may move its storage,
    // so pointers into it must be taken again after each call.
    auto take = [&](size_t n) {
      u.Payload.resize(u.Payload.size() + n);
      RleRead(s, u.Payload.data() + u.Payload.size() - n, static_cast<int32_t>(n));
    };
    const size_t symbols = u.Header[10] | u.Header[11] << 8, types = u.Header[12] | u.Header[13] << 8;
    // Symbol images cannot be found by multiplying, because the code of an inline routine stands
    // right behind its symbol. Each start is therefore recorded while reading.
    for (size_t i = 0; i < symbols; ++i) {
      u.SymAt.push_back(u.Payload.size());
      take(SymbolImageSize);
      const uint8_t* img = &u.Payload[u.SymAt.back()];
      // The kind must be tested before byte 288, which holds routine flags only in a routine's
      // image. In the image of _GREETING the same byte is a character of the string.
      if ((img[266] == static_cast<uint8_t>(SymProcedure) || img[266] == static_cast<uint8_t>(SymFunction)) && (img[288] & RoutineInlineCode)) {
        take(2);
        // A 16-bit count, low byte first, precedes the instruction records of 402 bytes each. A
        // body of seven instructions thus adds 2 + 7 * 402 = 2816 bytes before the next symbol.
        const size_t n = u.Payload[u.Payload.size() - 2] | u.Payload[u.Payload.size() - 1] << 8;
        take(n * 402);
      }
    }
    u.TypesAt = u.Payload.size();
    take(types * TypeImageSize);
    RleClose(s, false);
    return u;
  }
  // Writes a unit file of the given header and payload, without a checksum
  // (so that the loader's own checks see the records).
  void Repack(Bytes header, const Bytes& payload) const {
    Compiler c;
    RleFile f;
    // The header is a copy, so clearing the mark leaves the caller's header as it was. With the
    // mark set, a patched payload would be compared with the old checksum and fail there, before
    // the record checks under test.
    header[UnitChecksumMarkAt] = 0;
    // The header goes in first and unpacked, and the stream is opened behind it, which is the
    // order Unpack relies on. Anything that followed the stream in the source file, such as a uses
    // record, is not carried over.
    f.WriteBytes(header.data(), header.size());
    RleStream s;
    RleOpen(c, s, f, true);
    RleWrite(s, payload.data(), static_cast<int32_t>(payload.size()));
    RleClose(s, true);
    WriteFile(f.Data);
  }

  // Loads the unit file into c; returns the exit code and keeps the output.
  int Load(Compiler& c, std::string& out, SymbolList** list = nullptr) {
    // Output goes to the caller's string, so a failing load can be checked by its message.
    c.Out.CaptureTo(&out);
    return RunWithHandler(c, [&] {
      SymbolList* l = LoadUnit(c, File(), "demo");
      // Runs only if LoadUnit returns. When the load stops with a message, the caller's pointer
      // keeps its old value, so tests that start with null can tell the two outcomes apart.
      if (list) *list = l;
    });
  }
};

void Put32Garbage(uint8_t* p) {
  // Read low byte first this is 0xDEADBEEF, far above any valid record number, so a loader that
  // took it for a reference would have to refuse the file.
  const uint8_t junk[4] = {0xEF, 0xBE, 0xAD, 0xDE};
  std::memcpy(p, junk, 4);
}

// The oldest entry of that name in the list.
SymbolEntry* FindFirst(SymbolList* list, const std::string& name) {
  // Goes forward from First, so among overloads it finds the first one declared, while Lookup
  // gives the last.
  for (SymbolEntry* e = list->First; e; e = e->Next)
    if (e->Name == name) return e;
  return nullptr;
}

uint16_t At16(const Bytes& b, size_t at) { return static_cast<uint16_t>(b[at] | b[at + 1] << 8); }
// The upper half is made unsigned before the shift, because a value such as 0xFFFF shifted by 16
// does not fit a signed int. There is no bounds check; the caller must have four bytes left.
uint32_t At32(const Bytes& b, size_t at) { return At16(b, at) | static_cast<uint32_t>(At16(b, at + 2)) << 16; }

TEST_F(UnitFiles, RoundTripOfEveryKind) {
  Compiler a;
  SymbolList* original = BuildDemoUnit(a);
  SaveUnit(a, Base(), original);
  // The file is written under this temporary name first, and none may be left behind after a
  // successful save.
  EXPECT_FALSE(Dir.Has("DEMO.KV$"));

  Compiler b;
  std::string out;
  SymbolList* loaded = nullptr;
  ASSERT_EQ(Load(b, out, &loaded), 0) << out;
  ASSERT_NE(loaded, nullptr);
  GraphCompare g;
  g.List(original, loaded);
  // A lower bound on the types compared, so that the test cannot pass because the comparison ended
  // after a few entries.
  EXPECT_GE(g.Types.size(), 30u);
  SymbolEntry* fast = FindFirst(loaded, "_FASTADD");
  ASSERT_NE(fast->InlineCode.First, nullptr);
  EXPECT_EQ(fast->InlineCode.First->Text, "@@1");
  EXPECT_EQ(fast->InlineCode.Last->Opcode, OpMovq);
  EXPECT_EQ(FindFirst(loaded, "_NOP")->InlineCode.First, nullptr);
  // Every loaded symbol is unreferenced.
  for (auto [x, y] : g.Syms) EXPECT_EQ(y->Flags & FlagReferenced, 0) << y->Name;

  // The unit symbol is marked loaded and owns the list; the list is visible.
  SymbolEntry* self = loaded->First;
  EXPECT_EQ(self->UnitList, loaded);
  EXPECT_EQ(self->UnitState, 1);
  EXPECT_EQ(b.Symbols.ScopeTop->List, loaded);
  SymbolEntry* show = Lookup(b.Symbols, "_SHOW");
  ASSERT_NE(show, nullptr);
  EXPECT_EQ(show->AsmName, "_SHOW$2");

  // Loaded types give the same sizes.
  for (auto [x, y] : g.Types) EXPECT_EQ(GetSize(a, x), GetSize(b, y));
  int32_t low, high;
  ASSERT_TRUE(OrdinalBounds(Lookup(b.Symbols, "_COLOR")->TypeRef, low, high));
  EXPECT_EQ(high, 2);
  // Computed from the loaded types alone: 2 times 3 elements of one byte.
  EXPECT_EQ(GetSize(b, Lookup(b.Symbols, "_MATRIX")->TypeRef), 6);
}

TEST_F(UnitFiles, UsesRecordFollowsTheStream) {
  Compiler a;
  SymbolList* original = BuildDemoUnit(a);
  SaveUnit(a, Base(), original);
  const Bytes plain = ReadFile();
  UnitFileInfo info;
  info.Fingerprint = 0x0123456789abcdefULL;
  info.Uses = {{"SHAPES", false, 7}, {"LOG_2", true, 0xffffffffffffffffULL}};
  SaveUnit(a, Base(), original, &info);
  const Bytes withUses = ReadFile();
  // The record only adds bytes behind the stream (the header's checksum
  // covers them too); the file loads as before.
  ASSERT_GT(withUses.size(), plain.size());
  // Compares from behind the header, since the checksum in the header differs between the two
  // files.
  EXPECT_TRUE(std::equal(plain.begin() + UnitHeaderSize, plain.end(), withUses.begin() + UnitHeaderSize));
  {
    Compiler b;
    std::string out;
    ASSERT_EQ(Load(b, out), 0) << out;
  }
  UnitFileInfo read;
  ASSERT_EQ(DecodeUsesRecord(withUses, read), UsesRecordState::Present);
  EXPECT_EQ(read.Fingerprint, info.Fingerprint);
  ASSERT_EQ(read.Uses.size(), 2u);
  EXPECT_EQ(read.Uses[0].Name, "SHAPES");
  EXPECT_FALSE(read.Uses[0].Implementation);
  EXPECT_EQ(read.Uses[0].Fingerprint, 7u);
  EXPECT_EQ(read.Uses[1].Name, "LOG_2");
  EXPECT_TRUE(read.Uses[1].Implementation);
  EXPECT_EQ(read.Uses[1].Fingerprint, 0xffffffffffffffffULL);
  // Its object file has a line table; a file written without the flag
  // (by an older compiler) says it has none.
  EXPECT_TRUE(read.LineTable);
  Bytes older = withUses;
  // Clears one flag bit in the low flags byte of the header and leaves the record itself intact,
  // so the record must still decode and only LineTable may change.
  older[14] &= static_cast<uint8_t>(~UnitFlagLineTable);
  ASSERT_EQ(DecodeUsesRecord(older, read), UsesRecordState::Present);
  EXPECT_FALSE(read.LineTable);
  EXPECT_EQ(DecodeUsesRecord(plain, read), UsesRecordState::Missing);
  // A record that does not fit together is damaged: its magic, the count,
  // a flags byte, a name's length or a character, the length at the end.
  const size_t recordAt = plain.size();
  for (size_t at : {recordAt, recordAt + 12, recordAt + 14, recordAt + 15, recordAt + 16, withUses.size() - 8}) {
    Bytes damaged = withUses;
    // Flipping the top bit makes each value misfit: the count goes from 2 to 130, the length of
    // SHAPES from 6 to 134, and its first letter leaves the ASCII range. recordAt works as the
    // start because the file without a record ends exactly there.
    damaged[at] ^= 0x80;
    UnitFileInfo d;
    EXPECT_EQ(DecodeUsesRecord(damaged, d), UsesRecordState::Damaged) << at - recordAt;
  }
  // A file cut anywhere never shows a record.
  for (size_t n = UnitHeaderSize; n < withUses.size(); ++n) {
    UnitFileInfo d;
    EXPECT_NE(DecodeUsesRecord(Bytes(withUses.begin(), withUses.begin() + static_cast<std::ptrdiff_t>(n)), d),
              UsesRecordState::Present)
        << n;
  }
}

TEST_F(UnitFiles, HeaderAndImages) {
  Compiler a;
  Builder u(a);
  SymbolEntry* k = u.Add("_LIMIT", SymConstant);
  k->ConstClass = ConstInteger;
  k->ConstValue.Int = 0x12345678;
  k->TypeRef = u.Range(-5, 70000, Size32);
  // Uses the constant's type entry again, so the file must hold one type and both symbols must
  // carry number 1.
  SymbolEntry* v = u.Var(u.List, "_V", k->TypeRef, -8, ClassGlobal);
  v->Level = 3;
  SaveUnit(a, Base(), u.List);

  auto [h, p, symAt, typesAt] = Unpack();
  EXPECT_EQ((Bytes(h.begin(), h.begin() + 6)), (Bytes{'K', 'V', 'R', 0x1A, 13, 0}));
  EXPECT_EQ(At16(h, 10), 2);  // symbols
  EXPECT_EQ(At16(h, 12), 1);  // types
  EXPECT_EQ(At16(h, 14), UnitFlagAllNumbered | UnitFlagLineTable);
  EXPECT_EQ(h[16], 1);  // the checksum mark; bytes 6 to 9 hold the checksum
  // Bytes 17 to 31, the rest of the 32-byte header, must be zero.
  EXPECT_EQ(Bytes(h.begin() + 17, h.end()), Bytes(15, 0));

  // Symbol 1: the constant.
  EXPECT_EQ(p[0], 6);
  EXPECT_EQ(std::string(p.begin() + 1, p.begin() + 7), "_LIMIT");
  // Links are stored as 1-based record numbers, with 0 for null: the constant is number 1, its
  // Next is 2, and having no Prev gives 0.
  EXPECT_EQ(At32(p, 256), 2u);  // Next
  EXPECT_EQ(At32(p, 260), 0u);  // Prev
  EXPECT_EQ(At16(p, 264), FlagPublic | FlagReferenced);  // cleared on load
  EXPECT_EQ(p[266], static_cast<uint8_t>(SymConstant));
  EXPECT_EQ(At32(p, 267), 1u);  // type number
  EXPECT_EQ(p[271], static_cast<uint8_t>(ConstInteger));
  EXPECT_EQ(At32(p, 272), 0x12345678u);
  // Symbol 2: the variable.
  const size_t s2 = SymbolImageSize;
  EXPECT_EQ(At32(p, s2 + 256), 0u);
  EXPECT_EQ(At32(p, s2 + 260), 1u);
  EXPECT_EQ(At32(p, s2 + 267), 1u);
  // Negative offsets are stored in two's complement, so -8 reads as 0xFFFFFFF8.
  EXPECT_EQ(At32(p, s2 + 271), static_cast<uint32_t>(-8));
  EXPECT_EQ(At32(p, s2 + 275), 3u);
  // The unused tail of the image must be zeros, so that no leftover memory gets into the file.
  EXPECT_EQ(Bytes(p.begin() + s2 + 304, p.begin() + s2 + 400), Bytes(96, 0));
  // Type 1: the subrange.
  const size_t t1 = 2 * SymbolImageSize;
  EXPECT_EQ(p[t1], static_cast<uint8_t>(TypeOrdinal));
  EXPECT_EQ(At32(p, t1 + 1), static_cast<uint32_t>(-5));
  EXPECT_EQ(At32(p, t1 + 5), 70000u);
  EXPECT_EQ(p[t1 + 9], Size32);
}

TEST_F(UnitFiles, EmptyUnit) {
  Compiler a;
  SaveUnit(a, Base(), NewSymbolList(a));
  Bytes f = ReadFile();
  // 32 bytes of header, 8 of stream header and 9 for the one block: an empty unit still has a
  // complete stream.
  ASSERT_EQ(f.size(), 32u + 8 + 9);
  EXPECT_EQ(At16(f, 10), 0);
  EXPECT_EQ(At16(f, 12), 0);
  EXPECT_EQ(At16(f, 32), 1);   // one block
  EXPECT_EQ(At16(f, 43), 1);   // of Length 1

  Compiler b;
  std::string out;
  SymbolList* loaded = nullptr;
  ASSERT_EQ(Load(b, out, &loaded), 0) << out;
  EXPECT_EQ(loaded->First, nullptr);
  EXPECT_EQ(b.Symbols.ScopeTop->List, loaded);
}

TEST_F(UnitFiles, SharedTypeIsStoredOnce) {
  Compiler a;
  Builder u(a);
  TypeEntry* t = u.Range(1, 9, SizeUnsigned8);
  u.Var(u.List, "_X", t, 0, ClassGlobal);
  u.Var(u.List, "_Y", t, 1, ClassGlobal);
  u.TypeSym("_DIGIT", t);
  SaveUnit(a, Base(), u.List);
  EXPECT_EQ(At16(ReadFile(), 12), 1);

  Compiler b;
  std::string out;
  SymbolList* l = nullptr;
  ASSERT_EQ(Load(b, out, &l), 0) << out;
  // Compares addresses, not contents: two equal copies of the type would fail here.
  EXPECT_EQ(l->First->TypeRef, l->First->Next->TypeRef);
  EXPECT_EQ(l->Last->TypeRef, l->First->TypeRef);
}

TEST_F(UnitFiles, SymbolOfAnotherUnitThroughAPointer) {
  Compiler a;
  Builder other(a);  // unit OTHER: _A, _TREC, _B
  other.Var(other.List, "_A", other.Range(0, 1, SizeUnsigned8), 0, ClassGlobal);
  TypeEntry* rec = other.Type(TypeRecord);
  rec->Fields = NewSymbolList(a);
  other.Var(rec->Fields, "_F", other.Range(0, 9, SizeUnsigned8), 0, ClassField);
  rec->Size = 1;
  SymbolEntry* target = other.TypeSym("_TREC", rec);
  // _A and _B surround _TREC in the other unit's list. Following the list links from _TREC would
  // pull both of them, and so that whole unit, into this file.
  other.Var(other.List, "_B", rec, 0, ClassGlobal);

  Builder u(a);
  TypeEntry* ptr = u.Type(TypePointer);
  ptr->Target = target;
  u.TypeSym("_PREC", ptr);
  SaveUnit(a, Base(), u.List);

  // _PREC, then _TREC with its links to _A and _B stored as 0, then _F.
  auto [h, p, symAt, typesAt] = Unpack();
  // The three symbols are _PREC, _TREC and _F. None has inline code, so the second image starts at
  // 400 and the name's text at 401, after its length byte.
  ASSERT_EQ(At16(h, 10), 3);
  EXPECT_EQ(std::string(p.begin() + 401, p.begin() + 406), "_TREC");
  EXPECT_EQ(At32(p, 400 + 256), 0u);
  EXPECT_EQ(At32(p, 400 + 260), 0u);

  Compiler b;
  std::string out;
  SymbolList* l = nullptr;
  ASSERT_EQ(Load(b, out, &l), 0) << out;
  // The target is reachable through the pointer type but does not belong to the loaded unit's
  // list, which holds _PREC alone.
  ASSERT_EQ(l->Count, 1);
  SymbolEntry* loadedTarget = l->First->TypeRef->Target;
  ASSERT_NE(loadedTarget, nullptr);
  EXPECT_EQ(loadedTarget->Name, "_TREC");
  EXPECT_EQ(loadedTarget->Next, nullptr);
  EXPECT_EQ(loadedTarget->Prev, nullptr);
  EXPECT_EQ(GetSize(b, loadedTarget->TypeRef), 1);
  EXPECT_EQ(loadedTarget->TypeRef->Fields->First->Name, "_F");
}

TEST_F(UnitFiles, NumbersFollowADepthFirstWalk) {
  Compiler a;
  Builder u(a);
  TypeEntry* digit = u.Range(0, 9, SizeUnsigned8);
  TypeEntry* rec = u.Type(TypeRecord);
  rec->Fields = NewSymbolList(a);
  u.Var(rec->Fields, "_F", digit, 0, ClassField);
  rec->Size = 1;
  u.Var(u.List, "_V", rec, 0, ClassGlobal);
  SymbolEntry* p = u.Add("_P", SymProcedure);
  p->ParamList = NewSymbolList(a);
  u.Var(p->ParamList, "_A", digit, 8, ClassValueParam);
  u.TypeSym("_R", rec);
  SaveUnit(a, Base(), u.List);

  auto [h, payload, symAt, typesAt] = Unpack();
  std::vector<std::string> names;
  for (size_t at : symAt) names.emplace_back(payload.begin() + at + 1, payload.begin() + at + 1 + payload[at]);
  // Each symbol's type and parameters are followed before the next symbol of the list. _F comes
  // with the type of _V; _R adds nothing new, because its record already has a number.
  EXPECT_EQ(names, (std::vector<std::string>{"_V", "_F", "_P", "_A", "_R"}));
  ASSERT_EQ(At16(h, 12), 2);
  // The record is met first, through _V, and the digit range second, through the field inside it.
  EXPECT_EQ(payload[typesAt], static_cast<uint8_t>(TypeRecord));
  EXPECT_EQ(payload[typesAt + TypeImageSize], static_cast<uint8_t>(TypeOrdinal));
}

// Long chains of records linked by pointers, nested types and long
// enumerations: nothing recurses along them while saving or loading.
TEST_F(UnitFiles, LongChainsAndDeepNesting) {
  Compiler a;
  Builder u(a);
  // The sizes keep below the 65535 records a file may hold: 20004 symbols, and 41803 types made up
  // of 20002 pointers and records, 20000 enumeration elements and 1801 types for the nested
  // arrays.
  const int n = 10000;
  std::vector<SymbolEntry*> recs(n + 1);
  std::vector<TypeEntry*> ptrs(n + 1);
  for (int i = 0; i <= n; ++i) {
    // Pointers and symbols are made in a first pass, since each record below refers to the pointer
    // to the one after it.
    ptrs[i] = u.Type(TypePointer);
    recs[i] = u.Add("_T" + std::to_string(i), SymType);
    ptrs[i]->Target = recs[i];
  }
  for (int i = 0; i <= n; ++i) {
    TypeEntry* rec = u.Type(TypeRecord);
    rec->Fields = NewSymbolList(a);
    // The last record points back to the first, so the chain of 10001 records is also a circle.
    u.Var(rec->Fields, "_NEXT", ptrs[i < n ? i + 1 : 0], 0, ClassField);
    rec->Size = 4;
    recs[i]->TypeRef = rec;
  }
  TypeEntry* first = u.Type(TypeEnum);
  TypeEntry* last = first;
  for (int i = 1; i < 20000; ++i) {
    last->NextElement = u.Type(TypeUntyped);
    last = last->NextElement;
    last->Ordinal = static_cast<uint16_t>(i);
  }
  u.TypeSym("_BIG", first);
  TypeEntry* nested = u.Range(1, 2, SizeUnsigned8);
  for (int i = 0; i < 900; ++i) {
    TypeEntry* arr = u.Type(TypeArray);
    // One element per level keeps the total size at 1 byte; with two elements the size would
    // double 900 times.
    arr->IndexType = u.Range(1, 1, SizeUnsigned8);
    arr->ElementType = nested;
    nested = arr;
  }
  u.TypeSym("_NESTED", nested);
  SaveUnit(a, Base(), u.List);

  Compiler b;
  std::string out;
  SymbolList* l = nullptr;
  ASSERT_EQ(Load(b, out, &l), 0) << out;
  // 10001 record types plus _BIG and _NESTED. The fields are counted in their own lists.
  EXPECT_EQ(l->Count, n + 3);
  EXPECT_EQ(EnumCount(FindFirst(l, "_BIG")->TypeRef), 20000);
  EXPECT_EQ(GetSize(b, FindFirst(l, "_NESTED")->TypeRef), 1);
  const SymbolEntry* t = l->First;
  // Each step goes from type symbol to record, to its _NEXT field, to the pointer type and to its
  // target. After n steps from _T0 this must be _T10000; one more would return to _T0.
  for (int i = 0; i < n; ++i) t = t->TypeRef->Fields->First->TypeRef->Target;
  EXPECT_EQ(t->Name, "_T" + std::to_string(n));

  // Nesting deeper than any program has is refused, before a file is written.
  for (int i = 0; i < 200; ++i) {
    // Adds 200 levels to the 900 that were accepted, so the limit lies between 900 and 1100. The
    // number of types stays below the record limit, so the nesting is what stops the save.
    TypeEntry* arr = u.Type(TypeArray);
    arr->ElementType = nested;
    nested = arr;
  }
  u.TypeSym("_DEEPER", nested);
  std::string saveOut;
  a.Out.CaptureTo(&saveOut);
  const Bytes before = ReadFile();
  EXPECT_EQ(RunWithHandler(a, [&] { SaveUnit(a, Base(), u.List); }), ExitFatal);
  EXPECT_NE(saveOut.find("Types nested too deeply"), std::string::npos) << saveOut;
  EXPECT_EQ(ReadFile(), before);
}

TEST_F(UnitFiles, ManySymbolsUseSixteenBitNumbers) {
  Compiler a;
  Builder u(a);
  for (int i = 0; i < 3000; ++i) {
    SymbolEntry* k = u.Add("_K" + std::to_string(i), SymConstant);
    k->ConstClass = ConstInteger;
    k->ConstValue.Int = i;
    // A new range for each constant, so symbol and type numbers both run up to 3000 and need the
    // second byte.
    k->TypeRef = u.Range(0, i, SizeDword);
  }
  SaveUnit(a, Base(), u.List);
  Compiler b;
  std::string out;
  SymbolList* l = nullptr;
  ASSERT_EQ(Load(b, out, &l), 0) << out;
  GraphCompare g;
  g.List(u.List, l);
  EXPECT_EQ(g.Types.size(), 3000u);
}

TEST_F(UnitFiles, TooManySymbolsStopWithoutTouchingTheFile) {
  WriteFile({1, 2, 3});
  Compiler a;
  Builder u(a);
  // The <= makes one symbol more than the limit. Labels have no type, so it is the symbol count
  // that stops the save.
  for (uint32_t i = 0; i <= MaxUnitRecords; ++i) u.Add("_S", SymLabel);
  std::string out;
  a.Out.CaptureTo(&out);
  EXPECT_EQ(RunWithHandler(a, [&] { SaveUnit(a, Base(), u.List); }), ExitFatal);
  EXPECT_NE(out.find("Unit too large for a unit file (more than 65535 symbols)"), std::string::npos) << out;
  // The old contents must survive: the count is checked before the existing file is replaced.
  EXPECT_EQ(ReadFile(), (Bytes{1, 2, 3}));
  EXPECT_FALSE(Dir.Has("DEMO.KV$"));
}

TEST_F(UnitFiles, WriteFailureNamesTheFile) {
  Compiler a;
  std::string out;
  a.Out.CaptureTo(&out);
  EXPECT_EQ(RunWithHandler(a, [&] { SaveUnit(a, Dir.Path + "/NOSUCHDIR/DEMO", BuildDemoUnit(a)); }), ExitFatal);
  EXPECT_NE(out.find("Cannot create " + Dir.Path + "/NOSUCHDIR/DEMO.KVR (No such file or directory)"),
            std::string::npos)
      << out;
  // A directory in the unit file's place: the temporary file is removed again.
  std::filesystem::create_directory(Dir.Path + "/DEMO.KVR");
  // The capture string keeps the first message, so it is emptied before the second one is looked
  // for.
  out.clear();
  // Here the temporary file can be created, and the failure comes when it should take the name of
  // the directory.
  EXPECT_EQ(RunWithHandler(a, [&] { SaveUnit(a, Base(), BuildDemoUnit(a)); }), ExitFatal);
  EXPECT_NE(out.find("Cannot create " + Base() + ".KVR (Is a directory)"), std::string::npos) << out;
  EXPECT_FALSE(std::filesystem::exists(Base() + ".KV$"));
}

// Files of the basic form: without the format flag, the references that only
// our files number hold meaningless values and load as nil.
TEST_F(UnitFiles, FileWithoutTheFormatFlag) {
  Compiler a;
  SymbolList* original = BuildDemoUnit(a);
  SaveUnit(a, Base(), original);
  std::string out;
  SymbolList* l = nullptr;
  auto [h, p, symAt, typesAt] = Unpack();
  const size_t types = At16(h, 12);
  // Clears the low flags byte, and with it UnitFlagAllNumbered, which tells the loader that every
  // reference is a record number.
  h[14] = 0;
  // Fill the fields that readers of this form leave raw with garbage.
  for (size_t at : symAt) {
    uint8_t* s = p.data() + at;
    // Offset 281 is the AbsoluteOf number of a variable, 267 the list of a unit symbol, and 304
    // the object type of a routine. A loader that still converted them would refuse the file.
    if (s[266] == static_cast<uint8_t>(SymVariable)) Put32Garbage(s + 281);
    if (s[266] == static_cast<uint8_t>(SymUnit)) Put32Garbage(s + 267);
    if (s[266] == static_cast<uint8_t>(SymProcedure) || s[266] == static_cast<uint8_t>(SymFunction)) Put32Garbage(s + 304);
  }
  for (size_t i = 0; i < types; ++i) {
    uint8_t* t = p.data() + typesAt + i * TypeImageSize;
    switch (static_cast<TypeKind>(t[0])) {
      case TypeUntyped:
      case TypeEnum:
      case TypeString:
        // For these three kinds offset 6 holds a reference: the next element of an enumeration, or
        // what is attached to an indexed string type.
        Put32Garbage(t + 6);
        break;
      case TypeSet:
      case TypeProcedural:
        Put32Garbage(t + 1);
        break;
      case TypeObject:
        Put32Garbage(t + 5);
        // Offset 5 is the field list of an object and offset 9 its ancestor.
        Put32Garbage(t + 9);
        break;
      default:
        break;
    }
  }
  Repack(h, p);

  Compiler b;
  ASSERT_EQ(Load(b, out, &l), 0) << out;
  EXPECT_EQ(l->Count, original->Count);
  EXPECT_EQ(Lookup(b.Symbols, "_ALIAS")->AbsoluteOf, nullptr);
  EXPECT_EQ(Lookup(b.Symbols, "_SMALLSET")->TypeRef->BaseType, nullptr);
  EXPECT_NE(Lookup(b.Symbols, "_COLORS")->TypeRef, nullptr);
  TypeEntry* obj = Lookup(b.Symbols, "_TDERIVED")->TypeRef;
  EXPECT_EQ(obj->Ancestor, nullptr);
  // The field list itself is present but empty, so code that walks the fields needs no null test.
  EXPECT_EQ(obj->Fields->First, nullptr);
  // What every reader converts still holds.
  EXPECT_EQ(GetSize(b, Lookup(b.Symbols, "_MATRIX")->TypeRef), 6);
  EXPECT_EQ(Lookup(b.Symbols, "_NODE")->TypeRef->Fields->Count, 3);
  EXPECT_EQ(FindFirst(l, "_SHOW")->Overload->Overload->AsmName, "_SHOW$2");
  // The stored number was garbage, so the loader must set this link itself.
  EXPECT_EQ(Lookup(b.Symbols, "_DEMO")->UnitList, l);
}

// ---- Damaged and hostile files ---------------------------------------------------

// The demo unit's file, unpacked, with helpers to find and patch records.
struct DemoFile : UnitFiles {
  Bytes Header, Payload;
  std::vector<size_t> SymAt;
  size_t TypesAt = 0, Symbols = 0;

  void SetUp() override {
    // The saving compiler goes away at the end of SetUp; from then on the tests work with file
    // bytes alone.
    Compiler a;
    SaveUnit(a, Base(), BuildDemoUnit(a));
    Unpacked u = Unpack();
    Header = u.Header;
    Payload = u.Payload;
    SymAt = u.SymAt;
    TypesAt = u.TypesAt;
    Symbols = SymAt.size();
  }
  // Number of the n-th symbol image (1-based, in file order) with that name.
  uint32_t SymbolNo(const std::string& name, int nth = 1) const {
    for (size_t i = 0; i < Symbols; ++i) {
      const uint8_t* s = &Payload[SymAt[i]];
      if (std::string(s + 1, s + 1 + s[0]) == name && --nth == 0) return static_cast<uint32_t>(i + 1);
    }
    ADD_FAILURE() << name << " not found";
    // After the failure is reported, number 1 still lets the caller index a real image.
    return 1;
  }
  // Record numbers start at 1 and 0 means null, so n must not be 0 here or in Type.
  uint8_t* Sym(uint32_t n) { return &Payload[SymAt[n - 1]]; }
  uint8_t* Type(uint32_t n) { return &Payload[TypesAt + (n - 1) * TypeImageSize]; }
  // Good for type symbols, variables, fields and constants, which keep their type number at 267.
  // In a routine's image that place holds the next overload.
  uint32_t TypeOf(const std::string& name) { return At32Raw(Sym(SymbolNo(name)) + 267); }
  static uint32_t At32Raw(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
  static void Set32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
  }
};

TEST_F(DemoFile, DamagedFilesEndInTheirMessages) {
  const std::string notAUnit = "Not a KVR unit or incorrect unit version (DEMO.KVR)";
  const std::string bad = "DEMO.KVR is damaged";
  struct Case {
    const char* What;
    std::function<void(DemoFile&)> Damage;
    std::string Message;
    int Exit;
  };
  // Each case changes the fixture's header or payload in place and names the message and exit code
  // it must lead to. Links are patched to existing records where the structure is under test, so
  // the range check passes and the check for circles or wrong kinds has to catch them.
  std::vector<Case> cases = {
      {"signature", [](DemoFile& d) { d.Header[2] = 'X'; }, notAUnit, ExitFatal},
      {"version", [](DemoFile& d) { d.Header[4] = 12; }, notAUnit, ExitFatal},
      {"too few symbols", [](DemoFile& d) { d.Header[10] -= 1; }, bad, ExitFatal},
      {"more symbols than stored", [](DemoFile& d) { d.Header[10] += 1; }, bad, ExitFatal},
      {"more types than stored", [](DemoFile& d) { d.Header[12] += 1; }, bad, ExitFatal},
      {"number out of range",
       [](DemoFile& d) { Set32(d.Sym(1) + 256, static_cast<uint32_t>(d.Symbols + 1)); }, bad, ExitFatal},
      {"high half of a number", [](DemoFile& d) { d.Sym(1)[256 + 2] = 1; }, bad, ExitFatal},
      {"symbol kind", [](DemoFile& d) { d.Sym(2)[266] = 6; }, bad, ExitFatal},
      {"type kind", [](DemoFile& d) { d.Type(1)[0] = 13; }, bad, ExitFatal},
      {"name length", [](DemoFile& d) { d.Sym(2)[0] = 200; }, bad, ExitFatal},
      {"string constant length", [](DemoFile& d) { d.Sym(d.SymbolNo("_GREETING"))[272] = 128; }, bad,
       ExitFatal},
      {"list running in a circle",
       [](DemoFile& d) { Set32(d.Sym(d.SymbolNo("_99")) + 256, d.SymbolNo("_COUNTER")); }, bad, ExitFatal},
      {"list joining another list",
       [](DemoFile& d) { Set32(d.Sym(d.SymbolNo("_KEY")) + 256, d.SymbolNo("_COUNTER")); }, bad, ExitFatal},
      {"overload chain in a circle",
       [](DemoFile& d) { Set32(d.Sym(d.SymbolNo("_SHOW", 3)) + 267, d.SymbolNo("_SHOW", 1)); }, bad,
       ExitFatal},
      {"overload of a variable",
       [](DemoFile& d) { Set32(d.Sym(d.SymbolNo("_SHOW", 3)) + 267, d.SymbolNo("_COUNTER")); }, bad,
       ExitFatal},
      {"absolute in a circle",
       [](DemoFile& d) { Set32(d.Sym(d.SymbolNo("_COUNTER")) + 281, d.SymbolNo("_ALIAS")); }, bad, ExitFatal},
      {"array of itself",
       [](DemoFile& d) {
         // The number of the array type is written into its own image, so working out its size
         // would never end.
         const uint32_t t = d.TypeOf("_VECTOR");
         Set32(d.Type(t) + 6, t);
       },
       bad, ExitFatal},
      {"record holding itself",
       [](DemoFile& d) { Set32(d.Sym(d.SymbolNo("_KEY")) + 267, d.TypeOf("_NODE")); }, bad, ExitFatal},
      {"enumeration in a circle",
       [](DemoFile& d) {
         const uint32_t t = d.TypeOf("_COLOR");
         // Offset 6 of _COLOR leads to the second element, and that element's own link is set back
         // to the first, so the chain never reaches its end.
         Set32(d.Type(At32Raw(d.Type(t) + 6)) + 6, t);
       },
       bad, ExitFatal},
      {"own ancestor",
       [](DemoFile& d) { Set32(d.Type(d.TypeOf("_TBASE")) + 9, d.SymbolNo("_TBASE")); }, bad, ExitFatal},
      {"ancestor that is no object",
       [](DemoFile& d) { Set32(d.Type(d.TypeOf("_TBASE")) + 9, d.SymbolNo("_NODE")); }, bad, ExitFatal},
      {"instruction kind", [](DemoFile& d) { d.Sym(d.SymbolNo("_FASTADD"))[400 + 2 + 9] = 7; }, bad,
       ExitFatal},
      {"method of a record",
       [](DemoFile& d) { Set32(d.Sym(d.SymbolNo("_DRAW")) + 304, d.TypeOf("_NODE")); }, bad, ExitFatal},
  };
  // The damage functions write to the fixture's members, so clean copies are kept and restored
  // before each case; otherwise the damage would add up.
  const Bytes header = Header, payload = Payload;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.What);
    Header = header;
    Payload = payload;
    k.Damage(*this);
    Repack(Header, Payload);
    Compiler c;
    std::string out;
    EXPECT_EQ(Load(c, out), k.Exit);
    EXPECT_NE(out.find(k.Message), std::string::npos) << out;
  }

  // Cut files: inside the header, the stream header and the payload.
  Repack(header, payload);
  const Bytes whole = ReadFile();
  // The header ends at 32 and the stream header at 40, so 0, 10 and 31 cut the first, 36 the
  // second, and 45 the first block. The last two cut inside the stream, down to a single missing
  // byte.
  for (size_t cut : {size_t{0}, size_t{10}, size_t{31}, size_t{36}, size_t{45}, whole.size() / 2, whole.size() - 1}) {
    SCOPED_TRACE("cut at " + std::to_string(cut));
    WriteFile(Bytes(whole.begin(), whole.begin() + cut));
    Compiler c;
    std::string out;
    EXPECT_EQ(Load(c, out), ExitFatal);
    EXPECT_NE(out.find(bad), std::string::npos) << out;
  }

  // A missing file must give its own message, different from that of a damaged one.
  std::filesystem::remove(File());
  Compiler c;
  std::string out;
  EXPECT_EQ(Load(c, out), ExitFatal);
  EXPECT_NE(out.find("Couldn't open " + File()), std::string::npos) << out;
}

// Touches every record reachable from a loaded list, the way the compiler
// uses them: sizes, bounds, overload chains, lookups.
void Exercise(Compiler& c, SymbolList* list) {
  // Keyed by address, so each symbol and type is queued once. Without it the circles that valid
  // units contain would keep the loop running.
  std::unordered_map<const void*, bool> seen;
  std::vector<const SymbolList*> lists{list};
  std::vector<const TypeEntry*> types;
  std::vector<const SymbolEntry*> syms;
  auto sym = [&](const SymbolEntry* s) {
    if (s && !seen[s]) syms.push_back(s), seen[s] = true;
  };
  auto type = [&](const TypeEntry* t) {
    if (t && !seen[t]) types.push_back(t), seen[t] = true;
  };
  auto lst = [&](const SymbolList* l) {
    if (l && !seen[l]) lists.push_back(l), seen[l] = true;
  };
  // Works from three stacks instead of recursing, so long chains in a mutated file cannot use up
  // the call stack. Entries are popped before they are used, because handling them pushes more.
  while (!lists.empty() || !types.empty() || !syms.empty()) {
    if (!lists.empty()) {
      const SymbolList* l = lists.back();
      lists.pop_back();
      for (const SymbolEntry* e = l->First; e; e = e->Next) {
        sym(e);
        FindInList(l, e->Name);
      }
    } else if (!syms.empty()) {
      const SymbolEntry* s = syms.back();
      syms.pop_back();
      type(s->TypeRef);
      type(s->ResultType);
      sym(s->Overload);
      sym(s->AbsoluteOf);
      lst(s->ParamList);
      lst(s->UnitList);
      if (s->IsRoutine()) FindOverload(const_cast<SymbolEntry*>(s), "?");
    } else {
      const TypeEntry* t = types.back();
      types.pop_back();
      // A type can load and still have a size the compiler refuses. The handler catches that stop,
      // so the walk goes on with the remaining types.
      RunWithHandler(c, [&] { GetSize(c, t); });
      int32_t low, high;
      OrdinalBounds(t, low, high);
      EnumCount(t);
      type(t->NextElement);
      type(t->IndexType);
      type(t->ElementType);
      type(t->BaseType);
      lst(t->Fields);
      sym(t->Target);
      sym(t->Ancestor);
    }
  }
}

TEST_F(DemoFile, MutatedFilesNeverCrash) {
  // A fixed seed with plain remainders gives the same sequence of files on each run, so a failing
  // round can be repeated.
  std::mt19937 rng(20261222);
  // Repacked without a checksum, so flipped bytes in the even rounds reach the unpacking and
  // record checks.
  Repack(Header, Payload);
  const Bytes packed = ReadFile();
  int loaded = 0;
  const auto start = std::chrono::steady_clock::now();
  for (int round = 0; round < 3000; ++round) {
    Bytes f;
    if (round % 2 == 0) {
      // Damage the packed file: flip bytes, sometimes cut it.
      f = packed;
      const int flips = 1 + static_cast<int>(rng() % 8);
      // The XOR value is 1 to 255 and never 0, so each flip changes its byte.
      for (int i = 0; i < flips; ++i) f[rng() % f.size()] ^= static_cast<uint8_t>(1 + rng() % 255);
      if (rng() % 4 == 0) f.resize(rng() % f.size());
      WriteFile(f);
    } else {
      // Damage the records: set bytes of the payload to small numbers, which
      // hit the numbers, kinds and lengths the loader checks.
      Bytes p = Payload;
      const int changes = 1 + static_cast<int>(rng() % 4);
      for (int i = 0; i < changes; ++i) {
        const size_t at = rng() % p.size();
        // Two out of three changes use a value from 0 to Symbols + 1: null, a valid symbol number
        // or the first invalid one. The others use any byte.
        p[at] = static_cast<uint8_t>(rng() % 3 == 0 ? rng() : rng() % (Symbols + 2));
      }
      Repack(Header, p);
    }
    Compiler c;
    std::string out;
    SymbolList* list = nullptr;
    const int code = Load(c, out, &list);
    // Damage may go unnoticed or stop the load with a fatal message; any other exit code is a
    // failure.
    ASSERT_TRUE(code == ExitOk || code == ExitFatal) << out;
    if (list) {
      ++loaded;
      Exercise(c, list);
    }
  }
  // Enough files must get through the loader, or Exercise would have run on next to nothing and
  // the test would prove little.
  EXPECT_GT(loaded, 100);
  // A wide limit that shows up damage which makes loading or walking extremely slow.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60));
}

}  // namespace
