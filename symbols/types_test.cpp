/*
 * Checks how type descriptors are sized and classed and how the constant pool shares its items,
 * using descriptors built by hand. The fixture gives each test its own compiler and captures its
 * output, and the helpers build descriptors in that compiler's symbol table. Paths that stop run
 * under RunWithHandler, which hands back an exit code to compare. The pool tests depend on the
 * order of their calls: labels come from one counter that rises with each new anonymous item.
 */
#include <gtest/gtest.h>

#include "common/stop.h"

#include <cstring>

#include "context/compiler.h"
#include "context/diag.h"
#include "symbols/symbols.h"

namespace {

struct TypesTest : ::testing::Test {
  Compiler c;
  std::string out;
  TypesTest() { c.Out.CaptureTo(&out); }

  // The size class follows from the bounds, as GetSize reads the class and not the bounds: 1..10
  // becomes SizeUnsigned8, one byte.
  TypeEntry* Subrange(int32_t low, int32_t high, bool isChar = false) {
    TypeEntry* t = NewType(c, TypeOrdinal);
    t->Low = low;
    t->High = high;
    t->SizeClass = OrdinalSizeClass(low, high, isChar);
    return t;
  }
  TypeEntry* Array(TypeEntry* index, TypeEntry* element) {
    TypeEntry* t = NewType(c, TypeArray);
    t->IndexType = index;
    t->ElementType = element;
    return t;
  }
  // The first element is the type itself and the only one of kind TypeEnum. The others hang from
  // it by NextElement with ordinals 1, 2 and so on, which is how OrdinalBounds finds the high
  // bound. A count of 0 gives null.
  TypeEntry* Enum(int count) {
    TypeEntry* first = nullptr;
    TypeEntry* last = nullptr;
    for (int i = 0; i < count; ++i) {
      TypeEntry* t = NewType(c, i == 0 ? TypeEnum : TypeUntyped);
      t->Ordinal = uint16_t(i);
      (last ? last->NextElement : first) = t;
      last = t;
    }
    return first;
  }
};

TEST_F(TypesTest, SizesOfCommonTypes) {
  TypeEntry* str10 = NewType(c, TypeString);
  str10->MaxLength = 10;
  EXPECT_EQ(GetSize(c, str10), 11);
  // Ten elements, and -1000..1000 needs SizeSigned16, so 10 * 2 = 20.
  EXPECT_EQ(GetSize(c, Array(Subrange(1, 10), Subrange(-1000, 1000))), 20);
  // The size is worked out from the inside: 3 * 1 for the inner array, then 2 * 3.
  EXPECT_EQ(GetSize(c, Array(Subrange(1, 2), Array(Subrange(1, 3), Subrange(0, 255)))), 6);
  TypeEntry* text = NewType(c, TypeFile);
  text->FileClass = FileText;
  EXPECT_EQ(GetSize(c, text), 512);
  TypeEntry* untypedFile = NewType(c, TypeFile);
  untypedFile->FileClass = FileUntyped;
  EXPECT_EQ(GetSize(c, untypedFile), 256);
  TypeEntry* typedFile = NewType(c, TypeFile);
  typedFile->FileClass = FileTyped;
  EXPECT_EQ(GetSize(c, typedFile), 256) << "a typed file needs its file record";
  TypeEntry* real = NewType(c, TypeReal);
  // One descriptor serves all three cases because GetSize reads RealClass afresh on each call and
  // stores nothing in the type.
  for (auto [cls, size] : {std::pair{RealSingle, 4}, {RealDouble, 8}, {RealExtended, 10}}) {
    real->RealClass = cls;
    EXPECT_EQ(GetSize(c, real), size);
  }
  EXPECT_EQ(GetSize(c, NewType(c, TypeBoolean)), 1);
  EXPECT_EQ(GetSize(c, NewType(c, TypePointer)), 4);
  EXPECT_EQ(GetSize(c, NewType(c, TypeProcedural)), 4);
  EXPECT_EQ(GetSize(c, Enum(3)), 4);
  TypeEntry* rec = NewType(c, TypeRecord);
  rec->Size = 13;
  EXPECT_EQ(GetSize(c, rec), 13);
  EXPECT_EQ(GetSize(c, nullptr), 0);
}

TEST_F(TypesTest, ArraysIndexedByEnumerationsAndBooleans) {
  // Enum(5) has the bounds 0..4, so there are five elements of two bytes.
  EXPECT_EQ(GetSize(c, Array(Enum(5), Subrange(0, 65535))), 10);
  TypeEntry* boolean = NewType(c, TypeBoolean);
  // As an index, a boolean is measured by its stored bounds, so High must be set. The element
  // range passes 65535 and takes four bytes: 2 * 4 = 8.
  boolean->High = 1;
  boolean->SizeClass = SizeUnsigned8;
  EXPECT_EQ(GetSize(c, Array(boolean, Subrange(0, 70000))), 8);
}

TEST_F(TypesTest, HugeArrayIsAnErrorNotAWrappedSize) {
  // 2000000001 elements of 4 bytes make 8000000004, past the int32_t maximum of 2147483647.
  // GetSize multiplies in 64 bits, so its check sees the true product.
  TypeEntry* big = Array(Subrange(0, 2000000000), Subrange(0, 70000));
  EXPECT_EQ(RunWithHandler(c, [&] { GetSize(c, big); }), 75);
}

TEST_F(TypesTest, UnknownKindsStop) {
  TypeEntry* bad = NewType(c, static_cast<TypeKind>(13));  // no type has this kind
  // ReportError is given this line, so it must show up in the message below.
  c.Scanner.PrevTokenLine = 4;
  EXPECT_EQ(RunWithHandler(c, [&] { GetSize(c, bad); }), 75);
  EXPECT_NE(out.find("(Line: 4) - Error: GetSize: error determining type."), std::string::npos);
  // The next check compares the whole output, so the first message has to go.
  out.clear();
  // A set has a size but no case in GetType, which therefore ends in Fatal, with another exit code
  // than ReportError.
  EXPECT_EQ(RunWithHandler(c, [&] { GetType(c, NewType(c, TypeSet)); }), ExitFatal);
  EXPECT_EQ(out, "\n\xFE Error: [GetType] -> Cannot determine variable type\n");
}

TEST_F(TypesTest, GetTypeOfArraysIsTheirElementKind) {
  TypeEntry* str = NewType(c, TypeString);
  EXPECT_EQ(GetType(c, Array(Subrange(1, 2), Array(Subrange(1, 3), str))), TypeString);
  EXPECT_EQ(GetType(c, Subrange(1, 2)), TypeOrdinal);
  EXPECT_EQ(GetType(c, NewType(c, TypeReal)), TypeReal);
}

TEST(SizeClasses, OrdinalSubranges) {
  struct Case {
    int32_t Low, High;
    bool Char;
    uint8_t Class;
  };
  // The cases sit on both sides of each limit. For -1..255 the negative low rules out the unsigned
  // byte and 255 the signed one, which leaves SizeSigned16. The character flag wins over the
  // bounds: 'a'..'z' would otherwise be SizeUnsigned8.
  for (const Case& t : {Case{0, 255, false, SizeUnsigned8}, Case{-1, 255, false, SizeSigned16},
                        Case{0, 70000, false, Size32}, Case{'a', 'z', true, SizeChar},
                        Case{-128, 127, false, SizeSigned8}, Case{-129, 127, false, SizeSigned16},
                        Case{0, 65535, false, SizeUnsigned16}, Case{-32768, 32767, false, SizeSigned16},
                        Case{-32769, 0, false, Size32}, Case{-2147483647 - 1, 2147483647, false, Size32}})
    EXPECT_EQ(OrdinalSizeClass(t.Low, t.High, t.Char), t.Class) << t.Low << ".." << t.High;
}

TEST(SizeClasses, RealSubranges) {
  EXPECT_EQ(RealSizeClass(1.5e-45, 3.4e38), RealSingle);
  EXPECT_EQ(RealSizeClass(5.0e-324, 1.7e308), RealDouble);
  // The low bound is compared with the smallest positive value of each format, so a range that
  // starts at zero or below falls through to RealExtended.
  EXPECT_EQ(RealSizeClass(0.0, 1e300), RealExtended);
  EXPECT_EQ(RealSizeClass(1.5e-45, 1e39), RealDouble);
  EXPECT_EQ(RealSizeClass(-1.0, 1.0), RealExtended);
}

TEST_F(TypesTest, SetSizes) {
  EXPECT_EQ(SetSizeFor(Subrange(0, 255)), 32);
  // Elements keep their own bit numbers: the map reaches the highest one.
  EXPECT_EQ(SetSizeFor(Subrange(10, 20)), 3);
  EXPECT_EQ(SetSizeFor(Subrange(8, 15)), 2);
  // 'z' is 122, and 122 / 8 + 1 = 16.
  EXPECT_EQ(SetSizeFor(Subrange('a', 'z', true)), 16);
  // Zero means that no map fits: bits run from 0 to 255, so -1 and 256 are both outside.
  EXPECT_EQ(SetSizeFor(Subrange(-1, 5)), 0);
  EXPECT_EQ(SetSizeFor(Subrange(0, 256)), 0);
  EXPECT_EQ(SetSizeFor(Enum(3)), 1);
  // The highest ordinal is 16, not 17: 16 / 8 + 1 = 3.
  EXPECT_EQ(SetSizeFor(Enum(17)), 3);
  TypeEntry* boolean = NewType(c, TypeBoolean);
  boolean->High = 1;
  EXPECT_EQ(SetSizeFor(boolean), 1);
  // A set type without a stored size takes what its base needs.
  TypeEntry* set = NewType(c, TypeSet);
  set->BaseType = Enum(9);
  EXPECT_EQ(GetSize(c, set), 2);
  set->BaseType = nullptr;
  // Without a base SetSizeFor gives 0, which GetSize turns into the full 32 bytes.
  EXPECT_EQ(GetSize(c, set), 32);
  set->Size = 3;
  EXPECT_EQ(GetSize(c, set), 3);
}

// ---- Constant pool ----

std::unique_ptr<ConstEntry> Item(PoolKind kind, int32_t size) {
  auto e = NewConstEntry();
  e->ConstKind = kind;
  e->Size = size;
  return e;
}

TEST_F(TypesTest, AnonymousItemsAreSharedByValueNamedOnesAreKept) {
  EXPECT_EQ(AddIntConstant(c, "", 42, 4), "C1");
  // The second call finds the first item by its key and drops its own entry. The counter stays
  // put, which is why 43 gets C2.
  EXPECT_EQ(AddIntConstant(c, "", 42, 4), "C1");
  EXPECT_EQ(AddIntConstant(c, "", 43, 4), "C2");
  // A typed constant with the same value keeps its own item.
  EXPECT_EQ(AddIntConstant(c, "_$K", 42, 4), "_$K");
  // Another width is other data.
  EXPECT_EQ(AddIntConstant(c, "", 42, 2), "C3");
  // The list holds C1, C2, _$K and C3: named items are linked in too but use up no number.
  int n = 0;
  for (ConstEntry* e = c.Symbols.Constants.First; e; e = e->Next) ++n;
  EXPECT_EQ(n, 4);
  EXPECT_EQ(c.Symbols.Constants.Last->Label, "C3");

  auto r1 = Item(PoolReal, 8);
  r1->Value.Real = 0.25;
  EXPECT_EQ(AddConstant(c, std::move(r1), false), "C4");
  auto r2 = Item(PoolReal, 8);
  r2->Value.Real = 0.25;
  EXPECT_EQ(AddConstant(c, std::move(r2), false), "C4");
  auto r3 = Item(PoolReal, 8);
  r3->Value.Real = -0.0;
  auto r4 = Item(PoolReal, 8);
  r4->Value.Real = 0.0;
  // The two calls may run in either order, so the test asks only that the labels differ. Comparing
  // the doubles would merge these items, since -0.0 == 0.0; their bits differ.
  EXPECT_NE(AddConstant(c, std::move(r3), false), AddConstant(c, std::move(r4), false));
}

TEST_F(TypesTest, StringsAreSharedOnlyWhenAskedAndOnlyWithAnonymousItems) {
  auto s = [](const char* text, const char* label = "") {
    auto e = Item(PoolString, int32_t(std::strlen(text)) + 1);
    e->Value.Str = text;
    e->Label = label;
    return e;
  };
  EXPECT_EQ(AddConstant(c, s("abc"), true), "C1");
  EXPECT_EQ(AddConstant(c, s("abc"), true), "C1");
  // Without shareStrings the lookup is skipped, but the new item is still entered in the table and
  // replaces C1 there.
  EXPECT_EQ(AddConstant(c, s("abc"), false), "C2");
  // A typed string constant is writable data: never shared with literals.
  EXPECT_EQ(AddConstant(c, s("xyz", "_$S"), false), "_$S");
  EXPECT_EQ(AddConstant(c, s("xyz"), true), "C3");
  // Address items are never shared.
  EXPECT_EQ(AddAddressConstant(c, "", "_P"), "C4");
  EXPECT_EQ(AddAddressConstant(c, "", "_P"), "C5");
  EXPECT_EQ(c.Symbols.Constants.Last->ConstKind, PoolAddress);
  EXPECT_EQ(c.Symbols.Constants.Last->Value.Str, "_P");
}

TEST_F(TypesTest, NamedItemsAreNeverMergedWithAnonymousOnes) {
  // Anonymous items first, then named data with the same values: a VMT
  // (size, -size, 0), a heap-size datum, the bytes of a set constant. Each
  // named item is added under its own label, so every label gets defined.
  EXPECT_EQ(AddIntConstant(c, "", 12, 4), "C1");
  EXPECT_EQ(AddIntConstant(c, "", 0, 4), "C2");
  EXPECT_EQ(AddIntConstant(c, "VMT_T", 12, 4), "VMT_T");
  // A repeated label is not looked up: each call appends another item, so the three values stay in
  // the list in the order of the calls.
  EXPECT_EQ(AddIntConstant(c, "VMT_T", -12, 4), "VMT_T");
  EXPECT_EQ(AddIntConstant(c, "VMT_T", 0, 4), "VMT_T");
  EXPECT_EQ(AddIntConstant(c, "CRT$HEAPSIZE", 0, 4), "CRT$HEAPSIZE");
  // The size is part of the key, so this one-byte item does not match the four-byte items before
  // it.
  EXPECT_EQ(AddConstant(c, Item(PoolInt32, 1), true), "C3");
  for (int i = 0; i < 4; ++i) {
    auto named = Item(PoolInt32, 1);
    named->Label = "L7";
    EXPECT_EQ(AddConstant(c, std::move(named), true), "L7");
  }
  int vmt = 0, heap = 0, set = 0;
  for (ConstEntry* e = c.Symbols.Constants.First; e; e = e->Next) {
    vmt += e->Label == "VMT_T";
    heap += e->Label == "CRT$HEAPSIZE";
    set += e->Label == "L7";
  }
  EXPECT_EQ(vmt, 3);
  EXPECT_EQ(heap, 1);
  EXPECT_EQ(set, 4);
  // Later anonymous items never share named data, even under a label that
  // begins with "C".
  EXPECT_EQ(AddIntConstant(c, "", -12, 4), "C4");
  EXPECT_EQ(AddIntConstant(c, "C$NAMED", 99, 4), "C$NAMED");
  EXPECT_EQ(AddIntConstant(c, "", 99, 4), "C5");
  EXPECT_EQ(AddIntConstant(c, "", 99, 4), "C5");
}

TEST_F(TypesTest, WrittenItemsAreNotSharedWithLaterModules) {
  EXPECT_EQ(AddIntConstant(c, "", 7, 4), "C1");
  // Last is the item just added. Once it is marked, the lookup still finds it but passes it over,
  // and the new item takes its key, so the third call shares C2.
  c.Symbols.Constants.Last->Written = 1;
  EXPECT_EQ(AddIntConstant(c, "", 7, 4), "C2");
  EXPECT_EQ(AddIntConstant(c, "", 7, 4), "C2");
  FreeConstantPool(c);
  EXPECT_EQ(c.Symbols.Constants.First, nullptr);
  // FreeConstantPool empties the pool but leaves the counter alone, so numbering goes on at C3.
  EXPECT_EQ(AddIntConstant(c, "", 7, 4), "C3");
}

}  // namespace
