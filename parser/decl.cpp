// Declarations: label, constant, type and variable sections, type
// expressions and typed constants.
#include <algorithm>
#include <cfloat>
#include <climits>

#include "parser/parser_internal.h"
#include "treeopt/treeopt.h"

namespace {

// The caller owns the entry until it hands it to AddSymbol or AppendSymbol. Only name, kind and
// the public flag are set here, so callers fill in type, value and storage class themselves.
// Whatever is declared through it while an interface is being read becomes public.
std::unique_ptr<SymbolEntry> NewEntry(Compiler& c, const std::string& name, SymbolKind kind) {
  auto e = NewSymbol();
  e->Name = CutName(name);
  e->Kind = kind;
  if (c.Symbols.InInterface) e->Flags |= FlagPublic;
  return e;
}

// An identifier naming a type (with an optional unit qualification), or nil
// when the current identifier is not a known name.
SymbolEntry* LookupQualified(Compiler& c) {
  // An unknown name is left unread: nullptr comes back before NextToken. PointerType depends on
  // this, since it still takes the line of that token and then skips it itself.
  SymbolEntry* e = LookupName(c, "_" + c.Scanner.TokenTextUpper);
  if (!e) return nullptr;
  NextToken(c);
  if (e->Kind == SymUnit) e = UnitMember(c, e);
  return e;
}

// A target that is already known is linked at once. An unknown one gets a placeholder type entry
// marked IsForward, which TypeSection later fills in or reports. Any other token than an
// identifier starts an anonymous target type.
TypeEntry* PointerType(Compiler& c, const std::string& name) {
  Expect(c, TokCaret);
  // While ObjectOuterList is set, entries made for pointer targets go to that list instead of the
  // current one.
  SymbolList& list = c.Parser.ObjectOuterList ? *c.Parser.ObjectOuterList : *c.Symbols.CurrentList;
  TypeEntry* p = NewType(c, TypePointer);
  if (Tok(c) == TokIdent) {
    std::string target = "_" + c.Scanner.TokenTextUpper;
    if (SymbolEntry* e = LookupQualified(c)) {
      p->Target = e;
      // The name was found, but not in the list being declared into, so a later declaration of the
      // same section may still hide it. The pointer is noted for TypeSection to look at again. For
      // a target written Unit.T the entry's name normally differs from the first word read, which
      // keeps such a pointer bound to the unit's type.
      if (e->Name == target && FindInList(&list, target) != e) c.Parser.OuterTargets.push_back({p, target, &list});
    } else {
      // The line is taken before the token is skipped, so that an undefined target is reported
      // where the pointer was written and not at the end of the section.
      const int32_t line = c.Scanner.TokenLine;
      NextToken(c);
      auto fwd = NewEntry(c, target, SymType);
      fwd->IsForward = 1;
      p->Target = AddSymbol(c, list, std::move(fwd));
      c.Parser.Forwards.push_back({p->Target, line});
    }
  } else {
    // An anonymous target type gets an entry of its own; several of them may
    // share one name, so they bypass the duplicate check.
    auto anon = NewEntry(c, "P" + name, SymType);
    anon->TypeRef = TypeSpec(c, "");
    p->Target = AppendSymbol(list, std::move(anon));
  }
  return p;
}

// Each element becomes two things: a constant in the current symbol list, and a type entry in a
// chain linked by NextElement. Only the first entry is of kind TypeEnum and stands for the whole
// type; the others are TypeUntyped links. For (Red, Green, Blue) the constants hold 0, 1 and 2,
// and the chain has the ordinals 0, 1 and 2.
TypeEntry* EnumerationType(Compiler& c) {
  Expect(c, TokLParen);
  TypeEntry* first = nullptr;
  TypeEntry* last = nullptr;
  int32_t pos = 0;
  for (;;) {
    std::string name = ExpectIdent(c);
    auto e = NewEntry(c, name, SymConstant);
    e->ConstClass = ConstEnum;
    e->ConstValue.Int = pos;
    e->StorageClass = c.Symbols.DeclClass;
    // Element names go into the list of the surrounding declarations, not into the type, so they
    // share one name space with the constants, types and variables there.
    AddSymbol(c, *c.Symbols.CurrentList, std::move(e));
    TypeEntry* t = NewType(c, first ? TypeUntyped : TypeEnum);
    t->Ordinal = static_cast<uint16_t>(pos);
    if (last) last->NextElement = t;
    else first = t;
    last = t;
    ++pos;
    if (Tok(c) != TokComma) break;
    NextToken(c);
  }
  Expect(c, TokRParen);
  return first;
}

TypeEntry* SetType(Compiler& c) {
  Expect(c, TokSet);
  Expect(c, TokOf);
  TypeEntry* base = TypeSpec(c, "");
  TypeEntry* set = NewType(c, TypeSet);
  set->BaseType = base;
  // A set's bit map has at most 32 bytes, or 256 bits, one for each value from 0 to 255. SET OF
  // 0..255 passes and SET OF 0..256 is refused.
  if (base && base->TypeKind == TypeOrdinal && (base->Low < 0 || base->High > 255))
    ReportError(c, "Set base type out of range", c.Scanner.PrevTokenLine);
  set->Size = SetSizeFor(base);
  return set;
}

// ARRAY [...] OF T. With openName (a parameter's type), ARRAY OF T is an
// open array, and openName gets its name for the routine's signature.
TypeEntry* ArrayType(Compiler& c, std::string* openName = nullptr) {
  Expect(c, TokArray);
  // Only ParameterType passes openName, so elsewhere ARRAY without a bracket ends in the error for
  // the missing bracket. The type made here gets no IndexType.
  if (openName && Tok(c) == TokOf) {
    NextToken(c);
    if (Tok(c) == TokConst) ReportError(c, "array of const not supported", c.Scanner.TokenLine);
    const std::string& element = c.Scanner.TokenTextUpper;
    *openName = "ARRAYOF";
    // The element's name must be copied before TypeSpec moves the scanner on, because element
    // refers to the scanner's own text. ARRAY OF Integer gives ARRAYOFINTEGER; an element type
    // that starts with another token leaves plain ARRAYOF.
    if (Tok(c) == TokIdent || Tok(c) == TokString) *openName += element;
    TypeEntry* a = NewType(c, TypeArray);
    a->ElementType = TypeSpec(c, "");
    return a;
  }
  Expect(c, TokLBracket);
  std::vector<TypeEntry*> indexes;
  for (;;) {
    TypeEntry* index = TypeSpec(c, "");
    if (!IsOrdinalOrPointer(index)) Expected(c, "ordinal type");
    indexes.push_back(index);
    if (Tok(c) != TokComma) break;
    NextToken(c);
  }
  Expect(c, TokRBracket);
  Expect(c, TokOf);
  TypeEntry* t = TypeSpec(c, "");
  // Several indexes are shorthand for nested arrays, built from the inside out. For ARRAY [1..2,
  // 1..3] OF T the first pass wraps T in an array over 1..3, the second wraps that in one over
  // 1..2, and the outer array is returned.
  for (size_t i = indexes.size(); i-- > 0;) {
    TypeEntry* a = NewType(c, TypeArray);
    a->IndexType = indexes[i];
    a->ElementType = t;
    t = a;
  }
  return t;
}

TypeEntry* RecordType(Compiler& c) {
  Expect(c, TokRecord);
  TypeEntry* r = NewType(c, TypeRecord);
  // The field list must exist before FieldList runs, as AddField puts the fields straight into it.
  // FieldList also sets the type's Size, while the local size serves as the running offset and as
  // the test for an empty record.
  r->Fields = NewSymbolList(c);
  int32_t size = 0;
  FieldList(c, r, size, false);
  if (size == 0) ReportError(c, "Empty records not allowed", c.Scanner.PrevTokenLine);
  Expect(c, TokEnd);
  return r;
}

TypeEntry* FileType(Compiler& c) {
  Expect(c, TokFile);
  TypeEntry* f = NewType(c, TypeFile);
  if (Tok(c) == TokOf) {
    NextToken(c);
    f->FileClass = FileTyped;
    f->ElementType = TypeSpec(c, "");
    if (f->ElementType && f->ElementType->TypeKind == TypeFile)
      ReportError(c, "Invalid file type", c.Scanner.PrevTokenLine);
  } else {
    f->FileClass = FileUntyped;
  }
  return f;
}

// Handles whatever TypeSpec does not recognise as another type form, so a wrong token in a type's
// place also ends here, as an error in the expression. The bounds are parsed as one expression:
// 1..10 becomes an ordinal type with Low 1 and High 10, and a range with real bounds becomes a
// real type.
TypeEntry* SubrangeType(Compiler& c) {
  TreeHolder e(Expression(c));
  Optimize(c, e);
  if (e->NodeKind == NodeRange) {
    int32_t lo = 0, hi = 0;
    OrdinalConstValue(e->Left, lo);
    OrdinalConstValue(e->Right, hi);
    if (lo > hi) ReportError(c, "Lower bound greater than upper bound", c.Scanner.PrevTokenLine);
    TypeEntry* t = NewType(c, TypeOrdinal);
    t->Low = lo;
    t->High = hi;
    t->SizeClass = OrdinalSizeClass(lo, hi, e->Left->NodeKind == NodeCharConst);
    return t;
  }
  if (e->NodeKind == NodeOtherRange) {
    // Reads a bound as a double. An integer constant will do, so a range such as 0..1.5 is
    // accepted; anything that is not a constant returns false and leads to the error at the end.
    auto real = [](const TreeNode* n, double& v) {
      if (n && n->NodeKind == NodeRealConst) v = n->Value.Real;
      else if (n && n->NodeKind == NodeIntConst) v = n->Value.Int;
      else return false;
      return true;
    };
    double lo, hi;
    if (real(e->Left, lo) && real(e->Right, hi)) {
      if (lo > hi) ReportError(c, "Lower bound greater than upper bound", c.Scanner.PrevTokenLine);
      TypeEntry* t = NewType(c, TypeReal);
      t->RealLow = lo;
      t->RealHigh = hi;
      t->RealClass = RealSizeClass(lo, hi);
      return t;
    }
  }
  ReportError(c, "Error in expression", c.Scanner.PrevTokenLine);
}

// One value of an ordinal or pointer typed constant of the given type.
int32_t OrdinalTypedValue(Compiler& c, TypeEntry* type) {
  TreeHolder e(Expression(c));
  Optimize(c, e);
  WholeRealAsUnsigned(c, e.get(), type);
  // Casts are stripped to reach the constant below them. The loop stops at a cast without an
  // operand, so n does not become null by stepping past it.
  const TreeNode* n = e.get();
  while (n && n->NodeKind == NodeTypecast && n->Left) n = n->Left;
  int32_t v;
  if (!OrdinalConstValue(n, v)) ReportError(c, "Error in expression", c.Scanner.PrevTokenLine);
  return v;
}

// The items of one typed constant all carry the same label and are added one by one as its values
// are read, so callers must add them in the order in which the data is to lie.
void AddPoolItem(Compiler& c, std::unique_ptr<ConstEntry> item, const std::string& label) {
  item->Label = label;
  item->Written = 0;
  AddConstant(c, std::move(item), false);
}

// The first size bytes (all 32 when the size is not that of a set) of a
// set's bit map.
void AddSetItems(Compiler& c, const SetBits& bits, int32_t size, const std::string& label) {
  if (size <= 0 || size > 32) size = 32;
  for (int32_t i = 0; i < size; ++i) {
    auto item = NewConstEntry();
    item->ConstKind = PoolInteger;
    item->Size = 1;
    item->Value.Int = bits[i];
    AddPoolItem(c, std::move(item), label);
  }
}

// An array of characters given as a string constant: its characters, then
// #0 up to the array's length.
void CharArrayTypedValue(Compiler& c, const TypeEntry* type, const std::string& label) {
  TreeHolder e(Expression(c));
  Optimize(c, e);
  std::string text;
  if (e->NodeKind == NodeStringConst) text = e->Value.Str;
  else if (e->NodeKind == NodeCharConst) text = std::string(1, e->Value.Char);
  else ReportError(c, "Error in expression", e->Line);
  // The caller has already found CharArrayLength to be zero or more, so the conversion to an
  // unsigned size cannot wrap.
  const size_t length = size_t(CharArrayLength(type));
  if (text.size() > length) ReportError(c, "type mismatch", e->Line);
  // Longer text was refused above, so this can only pad. 'abc' for an array of five characters
  // gives the items 97, 98, 99, 0 and 0.
  text.resize(length, '\0');
  for (char ch : text) {
    auto item = NewConstEntry();
    item->ConstKind = PoolInteger;
    item->Size = 1;
    // Going through uint8_t keeps codes above 127 positive where char is signed: character 200 is
    // stored as 200 and not as -56.
    item->Value.Int = static_cast<uint8_t>(ch);
    AddPoolItem(c, std::move(item), label);
  }
}

}  // namespace

std::vector<std::string> IdentList(Compiler& c) {
  std::vector<std::string> names;
  names.push_back(ExpectIdent(c));
  while (Tok(c) == TokComma) {
    NextToken(c);
    names.push_back(ExpectIdent(c));
  }
  return names;
}

// USES is accepted only at the very start. After it the sections may come in any order and repeat,
// and the first token that opens none of them ends the declarations. CheckBodies then goes over
// the current list before the statement part is parsed, whose tree is the result.
TreeNode* DeclarationPart(Compiler& c) {
  if (Tok(c) == TokUses) UsesClause(c);
  for (;;) {
    switch (Tok(c)) {
      case TokVar: VarSection(c); break;
      case TokConst: ConstSection(c); break;
      case TokType: TypeSection(c); break;
      case TokLabel: LabelSection(c); break;
      case TokProcedure:
      case TokFunction:
      case TokConstructor:
      case TokDestructor: ParseRoutine(c, false); break;
      default:
        CheckBodies(c, c.Symbols.CurrentList);
        return CompoundStatement(c);
    }
  }
}

void LabelSection(Compiler& c) {
  Expect(c, TokLabel);
  do {
    for (;;) {
      std::string name = ExpectLabelName(c);
      // The entry's name is the routine prefix joined to the label, so a lookup has to build the
      // name in the same way to find it.
      auto e = NewEntry(c, FitName(c.Symbols.RoutinePrefix + name), SymLabel);
      AddSymbol(c, *c.Symbols.CurrentList, std::move(e));
      ++c.Parser.LabelsDeclared;
      if (Tok(c) != TokComma) break;
      NextToken(c);
    }
    // After the semicolon another identifier or integer continues the section: LABEL 1, 2; 3;
    // declares three labels.
    Expect(c, TokSemicolon);
  } while (IsIdentOrInteger(Tok(c)));
}

// The bit map of a constant set expression: set constructors of constant
// elements and the set constants of this compilation, joined by +, - and *.
// type becomes the set type of the first operand that has one.
bool ConstSetBits(Compiler& c, const TreeNode* n, SetBits& bits, TypeEntry*& type) {
  if (!n) return false;
  switch (n->NodeKind) {
    case NodeSetConst:
      if (n->Left || !n->Value.Set) return false;
      RefuseBadSetElement(c, *n);
      bits = *n->Value.Set;
      if (!type) type = n->Typ;
      return true;
    case NodeVariable: {
      // Set constants are found by the address of their symbol entry, under which ConstSection
      // stored their bits. Any other variable is missing from the map and makes the expression not
      // constant.
      auto it = c.Parser.SetConstants.find(n->Sym);
      if (it == c.Parser.SetConstants.end()) return false;
      bits = it->second;
      if (!type) type = n->Sym->TypeRef;
      return true;
    }
    case NodeAdd:
    case NodeSub:
    case NodeMul: {
      SetBits right;
      if (!ConstSetBits(c, n->Left, bits, type) || !ConstSetBits(c, n->Right, right, type)) return false;
      // The operators work byte by byte: + is or, - clears the right operand's bits, * is and.
      // With 0x0A on the left and 0x08 on the right the results are 0x0A, 0x02 and 0x08.
      for (size_t i = 0; i < bits.size(); ++i) {
        if (n->NodeKind == NodeAdd) bits[i] |= right[i];
        else if (n->NodeKind == NodeSub) bits[i] &= static_cast<uint8_t>(~right[i]);
        else bits[i] &= right[i];
      }
      return true;
    }
    default:
      return false;
  }
}

// Replaces a constant set expression by the one set constructor it comes to.
void FoldConstSet(Compiler& c, TreeHolder& tree) {
  // An expression that does not come to a constant set is left as it was and no error is given.
  // Callers therefore test the node kind afterwards.
  if (!tree) return;
  if (tree->NodeKind == NodeSetConst) return RefuseBadSetElement(c, *tree);
  SetBits bits;
  TypeEntry* type = nullptr;
  if (!ConstSetBits(c, tree.get(), bits, type)) return;
  TreeNode* n = NewNode(c);
  n->NodeKind = NodeSetConst;
  n->Line = tree->Line;
  // The new node gets its own copy of the bits, and its line is taken from the old tree, before
  // reset frees that tree.
  n->Value.Set = std::make_unique<SetBits>(bits);
  n->Typ = type;
  n->Location.Kind = LocMemory;
  tree.reset(n);
}

// Handles both forms. Name = value normally gives a SymConstant that carries its value; name :
// type = value gives a SymVariable marked IsTypedConst whose data lies in the constant pool. An
// untyped set constant is stored in the second way as well.
void ConstSection(Compiler& c) {
  SymbolState& S = c.Symbols;
  Expect(c, TokConst);
  while (Tok(c) == TokIdent) {
    std::string name = ExpectIdent(c);
    auto e = NewEntry(c, name, SymConstant);
    e->StorageClass = S.DeclClass;
    if (Tok(c) == TokEqual) {
      NextToken(c);
      TreeHolder tree(Expression(c));
      Optimize(c, tree);
      FoldConstSet(c, tree);
      const TreeNode* n = tree.get();
      // The type comes from the outermost cast, then all casts are stripped to get at the value.
      // The cases below fill in TypeRef only when no cast has set it.
      if (n->NodeKind == NodeTypecast) {
        e->TypeRef = n->Value.Type;
        while (n && n->NodeKind == NodeTypecast) n = n->Left;
      }
      if (!n) ReportError(c, "Error in expression", c.Scanner.PrevTokenLine);
      switch (n->NodeKind) {
        case NodeIntConst:
          e->ConstClass = ConstInteger;
          e->ConstValue.Int = n->Value.Int;
          // A boolean or enumerated value (True, a comparison, an element
          // name) keeps its type: it is written, negated and compared as one.
          if (!e->TypeRef && n->Typ && (n->Typ->TypeKind == TypeBoolean || n->Typ->TypeKind == TypeEnum))
            e->TypeRef = n->Typ;
          break;
        case NodeCharConst:
          // An integer constant holding the code, of a character type: it
          // is written, compared and assigned as a character and still
          // serves as an ordinal (ord, case labels, bounds).
          e->ConstClass = ConstInteger;
          // The cast keeps the code within 0 to 255 even where char is signed, so a high character
          // does not become a negative ordinal.
          e->ConstValue.Int = static_cast<uint8_t>(n->Value.Char);
          if (!e->TypeRef) e->TypeRef = CharConstType(c);
          break;
        case NodeStringConst:
          e->ConstClass = ConstString;
          // A unit file keeps 127 characters of an exported string constant.
          if (c.Symbols.InInterface && n->Value.Str.size() > MaxNameLength)
            ReportError(c, "String constant too long", n->Line);
          e->ConstValue.Str = n->Value.Str;
          break;
        case NodeRealConst:
          e->ConstClass = ConstReal;
          e->ConstValue.Real = n->Value.Real;
          break;
        case NodeSetConst:
          // A set of constant elements: held like a typed constant of the
          // set constructor's type, so that it serves wherever a set does.
          if (n->Left || !n->Value.Set) ReportError(c, "Error in expression", c.Scanner.PrevTokenLine);
          e->Kind = SymVariable;
          e->Level = S.NestingDepth;
          // The pool label is this name with an underscore in front. TypedConstValue builds the
          // same label when a pointer constant takes the address of a typed constant, so the two
          // must stay in step.
          e->AsmName = FitName(S.UnitPrefix + S.RoutinePrefix + "$" + name, MaxAsmName);
          if (!e->TypeRef) e->TypeRef = n->Typ;
          e->IsTypedConst = 1;
          AddSetItems(c, *n->Value.Set, GetSize(c, e->TypeRef), "_" + e->AsmName);
          // The key must be taken while e still owns the entry: after the move below e is empty.
          // Moving the pointer does not move the entry, so the address remains the right key for
          // ConstSetBits.
          c.Parser.SetConstants[e.get()] = *n->Value.Set;
          break;
        default:
          ReportError(c, "Error in expression", c.Scanner.PrevTokenLine);
      }
      // The name enters the list only after its value has been parsed, so an earlier meaning of
      // the same name still holds inside the expression.
      AddSymbol(c, *S.CurrentList, std::move(e));
      tree.reset();
      Expect(c, TokSemicolon);
    } else if (Tok(c) == TokColon) {
      NextToken(c);
      e->Kind = SymVariable;
      e->Level = S.NestingDepth;
      TypeEntry* type = TypeSpec(c, "");
      Expect(c, TokEqual);
      e->AsmName = FitName(S.UnitPrefix + S.RoutinePrefix + "$" + name, MaxAsmName);
      TypedConstValue(c, type, "_" + e->AsmName);
      // Texts collected for PChar values are written only now, after the last item of the
      // constant. Written earlier, they would land between the elements of an array of PChar. The
      // list is then cleared, so the next constant numbers its texts from 0 again.
      for (auto& [label, text] : c.Parser.PendingPChars) {
        auto item = NewConstEntry();
        item->ConstKind = PoolPChar;
        // The size has to be read before the text is moved out on the next line.
        item->Size = static_cast<int32_t>(text.size());
        item->Value.Str = std::move(text);
        AddPoolItem(c, std::move(item), label);
      }
      c.Parser.PendingPChars.clear();
      e->TypeRef = type;
      e->IsTypedConst = 1;
      AddSymbol(c, *S.CurrentList, std::move(e));
      Expect(c, TokSemicolon);
    } else {
      // Neither form fits here, so this call serves to report the missing equals sign.
      Expect(c, TokEqual);
    }
  }
}

// Reads one value of the given type and adds its data to the pool under label. Arrays and records
// call it again for each element or field with the same label, so nested values become one run of
// items. A missing type counts as TypeNone and ends in the error at the bottom.
void TypedConstValue(Compiler& c, TypeEntry* type, const std::string& label) {
  DepthGuard guard(c);
  TypeKind kind = type ? type->TypeKind : TypeNone;
  if (kind == TypeProcedural || kind == TypePointer) {
    // A routine (procedural types) or a global variable (pointers) whose
    // address is the value, or nil.
    TreeHolder e(Expression(c));
    Optimize(c, e);
    const TreeNode* n = e.get();
    // The check needs the value as written, with its casts; they are stripped right after it.
    if (ProceduralMismatch(type, n)) ReportError(c, "type mismatch", n->Line);
    while (n && n->NodeKind == NodeTypecast && n->Left) n = n->Left;
    // The address operator is stripped too, while e keeps the whole tree. That lets the variable
    // case below still ask whether the operator was written: a variable's name alone is refused as
    // a pointer value.
    if (n && n->NodeKind == NodeAddress) n = n->Left;
    SymbolEntry* target = n ? n->Sym : nullptr;
    int32_t v;
    if (n && IsCharPointer(type) &&
        (n->NodeKind == NodeStringConst || n->NodeKind == NodeCharConst || n->NodeKind == NodePCharConst)) {
      // Text for a PChar: the address of its characters, which follow the
      // whole typed constant.
      auto& pending = c.Parser.PendingPChars;
      // The number of texts already waiting makes the label unique within this constant: the first
      // text gets $S0 after the label, the second $S1.
      const std::string chars = label + "$S" + std::to_string(pending.size());
      pending.emplace_back(chars, n->NodeKind == NodeCharConst ? std::string(1, n->Value.Char) : n->Value.Str);
      AddAddressConstant(c, label, chars);
    } else if (n && n->NodeKind == NodeCall && !n->Left && !n->Right && !n->Value.Symbol && target &&
        target->IsRoutine() && target->BuiltinNo == BuiltinNone && kind == TypeProcedural &&
        target->Level == 0) {
      // A routine's name without arguments arrives as a call node with no operands. Its address is
      // used here as data, with no call to show that the routine is needed, hence the mark.
      // Built-in and nested routines do not get this far.
      target->Flags |= FlagReferenced;
      AddAddressConstant(c, label, target->AsmName);
    } else if (n && n->NodeKind == NodeVariable && target && target->Kind == SymVariable &&
               (target->Level == 0 || target->IsTypedConst) && !target->IsAbsolute &&
               !target->AbsoluteOf && e->NodeKind == NodeAddress) {
      target->Flags |= FlagReferenced;
      // A typed constant's data is labelled with an underscore before its assembler name, as
      // ConstSection does it; an ordinary variable goes by the name alone.
      AddAddressConstant(c, label, target->IsTypedConst ? "_" + target->AsmName : target->AsmName);
    } else if (OrdinalConstValue(n, v)) {
      // Any other ordinal constant is stored as a four-byte value.
      auto item = NewConstEntry();
      item->ConstKind = PoolInteger;
      item->Size = 4;
      item->Value.Int = v;
      AddPoolItem(c, std::move(item), label);
    } else {
      ReportError(c, "Error in expression", c.Scanner.LineNumber);
    }
    return;
  }
  switch (kind) {
    case TypeEnum:
    case TypeBoolean:
    case TypeOrdinal: {
      int32_t v = OrdinalTypedValue(c, type);
      auto item = NewConstEntry();
      item->ConstKind = PoolInteger;
      item->Size = GetSize(c, type);
      item->Value.Int = v;
      AddPoolItem(c, std::move(item), label);
      return;
    }
    case TypeArray: {
      // Without an opening parenthesis an array of characters is read as a string. With one it is
      // read element by element like other arrays.
      if (Tok(c) != TokLParen && CharArrayLength(type) >= 0) {
        CharArrayTypedValue(c, type, label);
        return;
      }
      Expect(c, TokLParen);
      int32_t lo = 0, hi = -1;
      OrdinalBounds(type->IndexType, lo, hi);
      // The 64-bit counter lets the loop end even when hi is the largest 32-bit integer. Exactly
      // one value per index is required: too few fail at the comma, too many at the closing
      // parenthesis. An array over [1..2, 1..3] takes ((a, b, c), (d, e, f)), the inner lists
      // being read by the recursive call.
      for (int64_t i = lo; i <= hi; ++i) {
        TypedConstValue(c, type->ElementType, label);
        if (i < hi) Expect(c, TokComma);
      }
      Expect(c, TokRParen);
      return;
    }
    case TypeRecord: {
      Expect(c, TokLParen);
      while (Tok(c) != TokRParen) {
        std::string name = ExpectIdent(c);
        Expect(c, TokColon);
        SymbolEntry* f = FindInList(type->Fields, name);
        if (!f) ReportError(c, "Record field not found", c.Scanner.PrevTokenLine);
        TypedConstValue(c, f->TypeRef, label);
        if (Tok(c) != TokSemicolon) break;
        NextToken(c);
      }
      Expect(c, TokRParen);
      return;
    }
    case TypeString: {
      TreeHolder e(Expression(c));
      Optimize(c, e);
      auto item = NewConstEntry();
      item->ConstKind = PoolString;
      item->Size = type->MaxLength;
      if (e->NodeKind == NodeStringConst) item->Value.Str = e->Value.Str;
      else if (e->NodeKind == NodeCharConst) item->Value.Str = std::string(1, e->Value.Char);
      else ReportError(c, "Error in expression", c.Scanner.PrevTokenLine);
      // Text that is too long is cut without an error, unlike in an array of characters: STRING[3]
      // = 'abcde' keeps 'abc'.
      if (item->Value.Str.size() > type->MaxLength) item->Value.Str.resize(type->MaxLength);
      AddPoolItem(c, std::move(item), label);
      return;
    }
    case TypeReal: {
      TreeHolder e(Expression(c));
      Optimize(c, e);
      auto item = NewConstEntry();
      item->ConstKind = PoolReal;
      item->Size = GetSize(c, type);
      // A whole number serves as a real value too, so 2 is stored as 2.0.
      if (e->NodeKind == NodeRealConst) item->Value.Real = e->Value.Real;
      else if (e->NodeKind == NodeIntConst) item->Value.Real = e->Value.Int;
      else Expected(c, "floating point constant");
      AddPoolItem(c, std::move(item), label);
      return;
    }
    case TypeSet: {
      // The bit map of a constant set, as many bytes as the set type has.
      TreeHolder e(Expression(c));
      Optimize(c, e);
      FoldConstSet(c, e);
      // FoldConstSet leaves a tree it cannot fold unchanged, so a set that is not constant shows
      // up here by its node kind.
      if (e->NodeKind != NodeSetConst || e->Left || !e->Value.Set)
        ReportError(c, "Error in expression", c.Scanner.PrevTokenLine);
      AddSetItems(c, *e->Value.Set, GetSize(c, type), label);
      return;
    }
    default:
      break;
  }
  ReportError(c, "Invalid typed constant", c.Scanner.PrevTokenLine);
}

void TypeSection(Compiler& c) {
  SymbolState& S = c.Symbols;
  Expect(c, TokType);
  c.Parser.OuterTargets.clear();
  while (Tok(c) == TokIdent) {
    std::string name = ExpectIdent(c);
    Expect(c, TokEqual);
    if (Tok(c) == TokObject) {
      // An object type is known inside its own declaration: its methods may
      // take and return it, its fields point to it. ObjectType completes the
      // entry as soon as the type exists.
      SymbolEntry* old = Lookup(c.Symbols, name);
      SymbolEntry* self = old && old->Kind == SymType && old->IsForward
                              ? old
                              : AddSymbol(c, *S.CurrentList, NewEntry(c, name, SymType));
      c.Parser.ObjectTypeEntry = self;
      TypeSpec(c, name);
      Expect(c, TokSemicolon);
      continue;
    }
    auto e = NewEntry(c, name, SymType);
    // The type has to be parsed before the lookup below, because parsing may itself create the
    // placeholder. In T = ^T with T unknown so far, PointerType adds a forward T, which the lookup
    // then finds and completes.
    e->TypeRef = TypeSpec(c, name);
    SymbolEntry* old = Lookup(c.Symbols, name);
    if (old && old->Kind == SymType && old->IsForward) {
      // The placeholder is filled in rather than replaced. Pointers already refer to that very
      // entry, so they get the type without being touched; the new entry e is dropped.
      old->TypeRef = e->TypeRef;
      old->IsForward = 0;
    } else {
      AddSymbol(c, *S.CurrentList, std::move(e));
    }
    Expect(c, TokSemicolon);
  }
  // Example: an outer T exists and the section says P = ^T; T = RECORD ... END. P was first bound
  // to the outer T and is now turned to the T of its own list. This must wait for the end of the
  // section, when all its types are known.
  for (const auto& t : c.Parser.OuterTargets)
    if (SymbolEntry* own = FindInList(t.List, t.Name); own && own->Kind == SymType) t.Pointer->Target = own;
  c.Parser.OuterTargets.clear();
  auto& fwd = c.Parser.Forwards;
  // A pointer may name a type declared anywhere later in the same section. What is still marked as
  // forward here never got a declaration.
  for (const auto& f : fwd)
    if (f.Target->IsForward)
      ReportError(c, "Undefined type in pointer definition (" + f.Target->Name + ")", f.Line);
  fwd.clear();
}

// Chooses the type form by the current token. The name being declared is passed on for pointer and
// object types; nested uses pass an empty one.
TypeEntry* TypeSpec(Compiler& c, const std::string& name) {
  DepthGuard guard(c);
  switch (Tok(c)) {
    case TokCaret: return PointerType(c, name);
    case TokCharConst:
      // A caret and the letter after it may have been scanned as a character constant. If it is
      // not taken as a pointer, the constant starts a subrange such as 'a'..'z'.
      if (TakeCaretAsPointer(c)) return PointerType(c, name);
      return SubrangeType(c);
    case TokLParen: return EnumerationType(c);
    case TokSet: return SetType(c);
    case TokProcedure:
    case TokFunction: return ProceduralType(c);
    case TokObject: return ObjectType(c, name);
    case TokArray: return ArrayType(c);
    case TokRecord: return RecordType(c);
    case TokString: return StringType(c);
    case TokFile: return FileType(c);
    case TokIdent: {
      SymbolEntry* e = LookupName(c, "_" + c.Scanner.TokenTextUpper);
      // PACKED counts as a keyword only when no symbol has that name, so a program's own
      // identifier takes precedence.
      if (!e && c.Scanner.TokenTextUpper == "PACKED") {
        // Packing changes nothing: every structure is laid out without gaps.
        NextToken(c);
        uint8_t t = Tok(c);
        if (t != TokArray && t != TokRecord && t != TokSet && t != TokFile && t != TokObject)
          Expected(c, "ARRAY, RECORD, SET or FILE");
        return TypeSpec(c, name);
      }
      // A constant or a built-in function (Low, High, Ord, SizeOf...)
      // starts the low bound of a subrange.
      auto startsBound = [](const SymbolEntry* e) {
        return e->Kind == SymConstant || (e->Kind == SymFunction && e->BuiltinNo != BuiltinNone);
      };
      if (e && e->Kind == SymUnit) {
        NextToken(c);
        e = UnitMember(c, e);
        if (e->Kind == SymType) {
          // Kept for ParameterType, which writes the type without its unit. The first character is
          // the underscore that symbol names start with.
          c.Parser.QualifiedTypeName = e->Name.substr(1);
          return e->TypeRef;
        }
        if (!startsBound(e)) Expected(c, "type");
        // The qualified name has already been read, so it is left in PendingName for the
        // expression that SubrangeType parses next.
        c.Parser.PendingName = e;
        return SubrangeType(c);
      }
      if (e && e->Kind == SymType) {
        NextToken(c);
        return e->TypeRef;
      }
      if (e && !startsBound(e)) Expected(c, "type");
      return SubrangeType(c);
    }
    default:
      return SubrangeType(c);
  }
}

// Besides the type it returns its spelling for the routine's signature. That spelling must be
// taken before TypeSpec moves past the token.
TypeEntry* ParameterType(Compiler& c, std::string& written) {
  written = c.Scanner.TokenTextUpper;
  if (Tok(c) == TokArray) return ArrayType(c, &written);
  // TypeSpec sets this name only for a qualified type and does not clear it otherwise, so one left
  // from an earlier type would be taken for this one.
  c.Parser.QualifiedTypeName.clear();
  TypeEntry* type = TypeSpec(c, "");
  // Unit.T is written T, as the heading in the unit's interface has it.
  if (!c.Parser.QualifiedTypeName.empty()) written = c.Parser.QualifiedTypeName;
  return type;
}

TypeEntry* StringType(Compiler& c) {
  Expect(c, TokString);
  int32_t length = 255;
  if (Tok(c) == TokLBracket) {
    NextToken(c);
    TreeHolder e(Expression(c));
    Optimize(c, e);
    if (e->NodeKind != NodeIntConst) Expected(c, "ordinal constant");
    length = e->Value.Int;
    // The limits also ensure that the length fits the one byte of MaxLength. STRING without a
    // length means 255.
    if (length < 1 || length > 255) ReportError(c, "string too long", c.Scanner.PrevTokenLine);
    Expect(c, TokRBracket);
  }
  TypeEntry* t = NewType(c, TypeString);
  t->MaxLength = static_cast<uint8_t>(length);
  return t;
}

namespace {

bool IsVisibilityWord(const Compiler& c) {
  return c.Scanner.TokenTextUpper == "PUBLIC" || c.Scanner.TokenTextUpper == "PRIVATE";
}

// size is the offset of the next free byte and moves on by the field's size, with no padding. A
// one-byte field at 0 followed by a four-byte field gives the offsets 0 and 1 and a size of 5.
void AddField(Compiler& c, TypeEntry* type, const std::string& name, TypeEntry* fieldType, int32_t& size) {
  auto f = NewSymbol();
  f->Name = CutName(name);
  f->Kind = SymVariable;
  f->TypeRef = fieldType;
  f->Offset = size;
  f->StorageClass = c.Symbols.DeclClass;
  f->Level = c.Symbols.NestingDepth;
  AddSymbol(c, *type->Fields, std::move(f));
  // The sum is formed in 64 bits, so a record that grows too large is detected instead of
  // overflowing.
  int64_t next = int64_t(size) + GetSize(c, fieldType);
  if (next > INT32_MAX) ReportError(c, "Data structure too large", c.Scanner.PrevTokenLine);
  size = static_cast<int32_t>(next);
}

// With a colon the selector is a real field and takes up space before the branches. Without one it
// names only a type or an ordinal item, and no field is added.
void VariantPart(Compiler& c, TypeEntry* type, int32_t& size) {
  Expect(c, TokCase);
  if (Tok(c) != TokIdent) ReportError(c, "field identifier expected", c.Scanner.TokenLine);
  std::string tag = ExpectIdent(c);
  if (Tok(c) == TokColon) {
    NextToken(c);
    TypeEntry* t = TypeSpec(c, "");
    AddField(c, type, tag, t, size);
  } else {
    SymbolEntry* e = LookupName(c, tag);
    if (e && e->Kind == SymUnit) e = UnitMember(c, e);
    if (!e) ReportError(c, "Unknown identifier (" + tag + ")", c.Scanner.PrevTokenLine);
    bool ok = e->Kind == SymType ||
              (e->TypeRef && (e->TypeRef->TypeKind == TypeEnum || e->TypeRef->TypeKind == TypeOrdinal));
    if (!ok) ReportError(c, "Ordinal type expected", c.Scanner.PrevTokenLine);
  }
  Expect(c, TokOf);
  int32_t start = size;
  int32_t end = size;
  while (Tok(c) != TokEnd && Tok(c) != TokRParen) {
    for (;;) {
      TreeHolder label(Expression(c));
      Optimize(c, label);
      int32_t v;
      // The labels only have to be ordinal constants; the layout does not depend on their values.
      if (!OrdinalConstValue(label.get(), v)) ReportError(c, "Ordinal constant expected", c.Scanner.PrevTokenLine);
      if (Tok(c) != TokComma) break;
      NextToken(c);
    }
    Expect(c, TokColon);
    Expect(c, TokLParen);
    // Every branch starts at the same offset, so the branches overlap, and the longest one decides
    // the size. After a four-byte selector, branches of 8 and 2 bytes end at 12 and 6, and size
    // becomes 12. An empty branch stays at the start.
    int32_t branch = start;
    if (Tok(c) != TokRParen) FieldList(c, type, branch, false);
    Expect(c, TokRParen);
    end = std::max(end, branch);
    // The semicolon may be left out before END or a closing parenthesis. The parenthesis ends the
    // list when this variant part lies inside a branch of another one.
    if (Tok(c) == TokSemicolon) NextToken(c);
    else if (Tok(c) != TokEnd && Tok(c) != TokRParen) Expect(c, TokSemicolon);
  }
  size = end;
}

// Whether a field of type t would hold the object type being declared
// itself (directly, as an array element or in a record), whose size is not
// known yet: only pointers to it and its methods' parameters may name it.
bool HoldsObject(const TypeEntry* t, const TypeEntry* object) {
  while (t && (t->TypeKind == TypeArray || t->TypeKind == TypeFile)) t = t->ElementType;
  if (!t) return false;
  // Pointers are not followed and give false. This is what allows an object to point to itself,
  // and it keeps the search from running in circles through such types.
  if (t == object) return true;
  if (t->TypeKind == TypeRecord && t->Fields)
    for (const SymbolEntry* f = t->Fields->First; f; f = f->Next)
      if (HoldsObject(f->TypeRef, object)) return true;
  return false;
}

}  // namespace

// size goes in as the offset of the first field and comes out as the offset after the last.
// RecordType starts it at 0; VariantPart passes a separate copy for each branch.
void FieldList(Compiler& c, TypeEntry* type, int32_t& size, bool inObject) {
  DepthGuard guard(c);
  // In an object PUBLIC and PRIVATE end the list and are left for the caller. In a record they are
  // ordinary field names.
  while (Tok(c) == TokIdent && !(inObject && IsVisibilityWord(c))) {
    std::vector<std::string> names = IdentList(c);
    Expect(c, TokColon);
    TypeEntry* t = TypeSpec(c, "");
    if (inObject && HoldsObject(t, type)) ReportError(c, "Invalid recursive type", c.Scanner.PrevTokenLine);
    for (const std::string& n : names) AddField(c, type, n, t, size);
    if (Tok(c) != TokSemicolon) break;
    NextToken(c);
  }
  if (!inObject && Tok(c) == TokCase) VariantPart(c, type, size);
  // Branches of a variant part come through here as well, each with its own end. The maximum keeps
  // a short branch that follows a longer one from shrinking the type: after 12, an end at 6 leaves
  // 12.
  type->Size = std::max(type->Size, size);
}

void VarSection(Compiler& c) {
  SymbolState& S = c.Symbols;
  Expect(c, TokVar);
  while (Tok(c) == TokIdent) {
    std::vector<std::string> names = IdentList(c);
    Expect(c, TokColon);
    TypeEntry* type = TypeSpec(c, names.front());
    SymbolEntry* overlay = nullptr;
    bool atAddress = false;
    int32_t address = 0;
    // ABSOLUTE is no token of its own but an identifier recognised by its text in this place. A
    // name after it lays the variables over another one; a constant places them at a fixed
    // address.
    if (Tok(c) == TokIdent && c.Scanner.TokenTextUpper == "ABSOLUTE") {
      NextToken(c);
      uint8_t t = Tok(c);
      if (t == TokIdent) {
        std::string target = ExpectIdent(c);
        overlay = Lookup(c.Symbols, target);
        if (overlay && overlay->Kind == SymUnit) overlay = UnitMember(c, overlay);
        if (!overlay) ReportError(c, "Unknown identifier referenced", c.Scanner.PrevTokenLine);
      } else if (t == TokIntConst || t == TokLParen || t == TokMinus || t == TokPlus) {
        TreeHolder e(Expression(c));
        Optimize(c, e);
        if (e->NodeKind != NodeIntConst) ReportError(c, "Integer constant expected", c.Scanner.PrevTokenLine);
        atAddress = true;
        address = e->Value.Int;
      } else {
        ReportError(c, "Variable or memory address expected", c.Scanner.TokenLine);
      }
    }
    Expect(c, TokSemicolon);
    bool external = false;
    // The word comes after the semicolon that closes the declaration, as in X: T; EXTERNAL; and
    // applies to all names of that declaration.
    if (Tok(c) == TokIdent && c.Scanner.TokenTextUpper == "EXTERNAL") {
      NextToken(c);
      Expect(c, TokSemicolon);
      external = true;
    }
    // 64 bits: rounding a size near the limit up to the alignment must not overflow.
    int64_t size = GetSize(c, type);
    // An alignment of 0 counts as 1, which avoids a division by zero and leaves sizes as they are.
    // With an alignment of 4 a size of 5 becomes 5 + 4 - 1 = 8.
    uint16_t align = c.Switches.DataAlign ? c.Switches.DataAlign : 1;
    if (size % align) size += align - size % align;
    for (const std::string& name : names) {
      auto e = NewSymbol();
      e->Name = CutName(name);
      e->Kind = SymVariable;
      e->AsmName = FitName(S.UnitPrefix.empty() ? name : S.UnitPrefix + "$" + name, MaxAsmName);
      if (S.InInterface && !external) e->Flags |= FlagPublic;
      if (external) e->Flags |= FlagExternal;
      e->TypeRef = type;
      e->Level = S.NestingDepth;
      e->StorageClass = S.DeclClass;
      if (overlay) {
        // An overlaid variable shares the level and offset of its target and takes no frame space.
        // With several names in the declaration, all of them lie on the same target.
        e->Level = overlay->Level;
        e->Offset = overlay->Offset;
        e->Flags |= FlagDefined;
        e->AbsoluteOf = overlay;
      } else if (atAddress) {
        e->Offset = address;
        e->IsAbsolute = 1;
      } else {
        // The frame grows first and the variable gets the new total, so Offset marks the far end
        // of its space. With FrameSize 8 and a size of 4, both become 12.
        int64_t next = int64_t(S.FrameSize) + size;
        if (next > INT32_MAX) ReportError(c, "Data structure too large", c.Scanner.PrevTokenLine);
        S.FrameSize = static_cast<int32_t>(next);
        e->Offset = S.FrameSize;
      }
      AddSymbol(c, *S.CurrentList, std::move(e));
    }
  }
}
