// Test helper: compares a symbol graph with its copy loaded from a unit file.
#pragma once
#include <gtest/gtest.h>

#include <unordered_map>

#include "instrlist/instr.h"
#include "symbols/records.h"

// Walks an original and a loaded graph side by side; every reference must lead
// to corresponding records, and one record always to the same one.
struct GraphCompare {
  // Each map takes an original record to the loaded record it was first met with. The maps serve
  // both as the record of what corresponds and as the list of what has been visited, so use a new
  // GraphCompare for each pair of graphs.
  std::unordered_map<const SymbolEntry*, const SymbolEntry*> Syms;
  std::unordered_map<const TypeEntry*, const TypeEntry*> Types;
  std::unordered_map<const SymbolList*, const SymbolList*> Lists;

  template <class T>
  bool Pair(std::unordered_map<const T*, const T*>& map, const T* a, const T* b) {
    // Two nulls correspond and leave nothing to walk; a null on one side only is a failure.
    if (!a || !b) {
      EXPECT_EQ(a == nullptr, b == nullptr);
      return false;
    }
    // Returns true only at the first meeting, which is what ends the recursion on cycles. With
    // Node.next of type PNode and PNode pointing to Node, the second visit to Node finds it in the
    // map, checks that the partner is the same, and goes no deeper.
    auto [it, fresh] = map.try_emplace(a, b);
    EXPECT_EQ(it->second, b);
    return fresh;
  }

  void List(const SymbolList* a, const SymbolList* b) {
    if (!Pair(Lists, a, b)) return;
    EXPECT_EQ(a->Count, b->Count);
    const SymbolEntry* y = b->First;
    for (const SymbolEntry* x = a->First; x; x = x->Next) {
      if (!y) {
        ADD_FAILURE() << "loaded list too short at " << x->Name;
        return;
      }
      Sym(x, y);
      y = y->Next;
    }
    // A record left over here means that the loaded list is longer than the original.
    EXPECT_EQ(y, nullptr);
    EXPECT_EQ(b->Last ? b->Last->Next : nullptr, nullptr);
  }

  void Sym(const SymbolEntry* a, const SymbolEntry* b) {
    if (!Pair(Syms, a, b)) return;
    // Traces nest with the recursion, so a mismatch deep in the graph is printed with the chain of
    // symbols that led to it.
    SCOPED_TRACE("symbol " + a->Name);
    EXPECT_EQ(a->Name, b->Name);
    EXPECT_EQ(a->AsmName, b->AsmName);
    // The referenced flag is masked on the original side only, so the loaded symbol must have it
    // clear.
    EXPECT_EQ(a->Flags & ~FlagReferenced, b->Flags);
    EXPECT_EQ(a->Kind, b->Kind);
    switch (a->Kind) {
      case SymConstant:
        EXPECT_EQ(a->ConstClass, b->ConstClass);
        EXPECT_EQ(a->ConstValue.Int, b->ConstValue.Int);
        EXPECT_EQ(a->ConstValue.Char, b->ConstValue.Char);
        EXPECT_EQ(a->ConstValue.Str, b->ConstValue.Str);
        EXPECT_EQ(a->ConstValue.Real, b->ConstValue.Real);
        Type(a->TypeRef, b->TypeRef);
        break;
      case SymVariable:
        EXPECT_EQ(a->Offset, b->Offset);
        EXPECT_EQ(a->Level, b->Level);
        EXPECT_EQ(a->StorageClass, b->StorageClass);
        EXPECT_EQ(a->IsAbsolute, b->IsAbsolute);
        EXPECT_EQ(a->IsTypedConst, b->IsTypedConst);
        EXPECT_EQ(a->Register, b->Register);
        Type(a->TypeRef, b->TypeRef);
        // For a variable without an absolute clause both sides are expected to be null, which Pair
        // accepts.
        Sym(a->AbsoluteOf, b->AbsoluteOf);
        break;
      case SymType:
        EXPECT_EQ(a->IsForward, b->IsForward);
        Type(a->TypeRef, b->TypeRef);
        break;
      case SymProcedure:
      case SymFunction:
        EXPECT_EQ(a->FrameSize, b->FrameSize);
        EXPECT_EQ(a->ParamSize, b->ParamSize);
        EXPECT_EQ(a->Depth, b->Depth);
        EXPECT_EQ(a->RoutineFlags, b->RoutineFlags);
        EXPECT_EQ(a->BuiltinNo, b->BuiltinNo);
        EXPECT_EQ(a->VmtSlot, b->VmtSlot);
        EXPECT_EQ(a->RegParamSet, b->RegParamSet);
        EXPECT_EQ(a->IsMethod(), b->IsMethod());
        Type(a->TypeRef, b->TypeRef);
        Sym(a->Overload, b->Overload);
        Type(a->ResultType, b->ResultType);
        List(a->ParamList, b->ParamList);
        Code(a->InlineCode, b->InlineCode);
        break;
      case SymUnit:
        List(a->UnitList, b->UnitList);
        break;
      default:
        break;
    }
  }

  void Code(const InstructionRange& a, const InstructionRange& b) {
    const Instruction* y = b.First;
    for (const Instruction* x = a.First; x; x = x->Next) {
      if (!y) {
        ADD_FAILURE() << "loaded inline code too short";
        return;
      }
      EXPECT_EQ(x->Kind, y->Kind);
      EXPECT_EQ(x->Locked, y->Locked);
      EXPECT_EQ(x->Text, y->Text);
      EXPECT_EQ(x->Opcode, y->Opcode);
      for (int i = 0; i < 3; ++i) EXPECT_TRUE(SameOperand(x->Op(i), y->Op(i))) << "operand " << i;
      // In the loaded list the record named by Last, and no other, must have a null link.
      EXPECT_EQ(y->Next == nullptr, y == b.Last);
      // The original range may be part of a longer list, so its end is Last and not necessarily a
      // null link.
      if (x == a.Last) break;
      y = y->Next;
    }
    EXPECT_EQ(a.First == nullptr, b.First == nullptr);
  }

  void Type(const TypeEntry* a, const TypeEntry* b) {
    if (!Pair(Types, a, b)) return;
    EXPECT_EQ(a->TypeKind, b->TypeKind);
    EXPECT_EQ(a->Ordinal, b->Ordinal);
    EXPECT_EQ(a->Low, b->Low);
    EXPECT_EQ(a->High, b->High);
    EXPECT_EQ(a->SizeClass, b->SizeClass);
    EXPECT_EQ(a->Size, b->Size);
    EXPECT_EQ(a->MaxLength, b->MaxLength);
    EXPECT_EQ(a->FileClass, b->FileClass);
    EXPECT_EQ(a->RealLow, b->RealLow);
    EXPECT_EQ(a->RealHigh, b->RealHigh);
    EXPECT_EQ(a->RealClass, b->RealClass);
    // The pair is already in Types at this point, so a type that leads back to itself through
    // these links stops at Pair. Links that do not apply to this kind of type may be null on both
    // sides.
    Type(a->NextElement, b->NextElement);
    Type(a->IndexType, b->IndexType);
    Type(a->ElementType, b->ElementType);
    Type(a->BaseType, b->BaseType);
    List(a->Fields, b->Fields);
    Sym(a->Target, b->Target);
    Sym(a->Ancestor, b->Ancestor);
  }
};

