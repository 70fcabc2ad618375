// Routines (headings, directives, parameter lists, bodies), methods, object
// types and their virtual method tables, procedural types.
#include <cctype>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "codegen/codegen.h"
#include "parser/parser_internal.h"

namespace {

// Hands a finished routine body to the code generator. A method's code is
// labelled with the method's own assembler name.
void EmitRoutine(Compiler& c, SymbolEntry* entry, SymbolEntry* method, TreeNode* tree) {
  std::string saved = entry->AsmName;
  if (method) entry->AsmName = method->AsmName;
  if (c.Parser.OnBody) c.Parser.OnBody(BodyKind::Routine, entry, tree);
  if (!c.Parser.ParseOnly) GenerateRoutine(c, *entry, tree);
  entry->AsmName = saved;
}

// A routine nested in a function may set the function's result: the result
// gets a slot among the function's locals, where the nested routine finds it
// along the static links (a result returned through the caller's address
// needs none).
void ReserveResultSlot(Compiler& c) {
  auto& bodies = c.Parser.BodyStack;
  SymbolEntry* f = bodies.empty() ? nullptr : bodies.back().Entry;
  if (!f || f->Kind != SymFunction || f->ResultSlot || !f->ResultType) return;
  TypeKind k = f->ResultType->TypeKind;
  if (k == TypeString || k == TypeArray || k == TypeRecord || k == TypeSet) return;
  SymbolState& S = c.Symbols;
  int64_t next = int64_t(S.FrameSize) + GetSize(c, f->ResultType);
  if (next > INT32_MAX) ReportError(c, "Data structure too large", c.Scanner.PrevTokenLine);
  S.FrameSize = static_cast<int32_t>(next);
  f->ResultSlot = S.FrameSize;
}

// line: the line of the directive.
void RegisterParameters(Compiler& c, SymbolEntry* entry, int32_t line) {
  static constexpr uint8_t regs[3] = {17, 18, 19};  // eax, edx, ecx
  int n = 0;
  for (SymbolEntry* p = entry->ParamList ? entry->ParamList->First : nullptr; p; p = p->Next) {
    if (n == 3) ReportError(c, "Only three parameters allowed!", line);
    if (IsOpenArray(p->TypeRef))
      ReportError(c, "Open array parameters cannot be passed in registers", line);
    p->StorageClass = ClassRegisterParam;
    p->Register = regs[n];
    entry->RegParamSet |= 1u << regs[n];
    entry->ParamSize -= 4;
    ++n;
  }
}

// FAR and NEAR choose the call model of 16-bit code: here every call is a
// near 32-bit call, so both are read and have no effect. True when the
// current token was one of them.
bool SkipCallModel(Compiler& c) {
  if (Tok(c) != TokIdent) return false;
  const std::string& d = c.Scanner.TokenTextUpper;
  if (d != "FAR" && d != "NEAR") return false;
  NextToken(c);
  Expect(c, TokSemicolon);
  return true;
}

// The label a routine body is given ('name';): it is public, so that other
// modules may declare the routine EXTERNAL 'name' even when it belongs to
// a unit's implementation part.
void OwnLabel(Compiler& c, SymbolEntry* entry) {
  entry->AsmName = CutName(c.Scanner.TokenText);
  entry->Flags |= FlagPublic;
  NextToken(c);
  Expect(c, TokSemicolon);
}

// Reads the directives of a routine with a body and then the asm block or
// the body itself.
void RoutineBody(Compiler& c, SymbolEntry* entry, SymbolEntry* method, const std::string& written) {
  SymbolState& S = c.Symbols;
  ScannerState& s = c.Scanner;
  while (Tok(c) == TokIdent) {
    const std::string d = s.TokenTextUpper;
    if (SkipCallModel(c)) {
      continue;
    } else if (d == "INTERRUPT") {
      ReportError(c, "Procedure directive '" + d + "' not supported", s.TokenLine);
    } else if (d == "INLINE" || d == "ASSEMBLER") {
      bool isInline = d == "INLINE";
      NextToken(c);
      Expect(c, TokSemicolon);
      entry->RoutineFlags |= isInline ? RoutineInline : RoutineAssembler;
      if (Tok(c) == TokStringConst || Tok(c) == TokCharConst) OwnLabel(c, entry);
      TreeHolder tree(AsmStatement(c));
      if (isInline) {
        entry->InlineCode = tree->Value.Asm;
      } else {
        TypeEntry* result = entry->ResultType;
        entry->ResultType = nullptr;
        EmitRoutine(c, entry, method, tree.get());
        entry->ResultType = result;
      }
      tree.reset();
      Expect(c, TokSemicolon);
      return;
    } else if (d == "EXTERNAL") {
      // EXTERNAL; or EXTERNAL 'name'; or EXTERNAL; 'name';
      NextToken(c);
      if (Tok(c) != TokStringConst && Tok(c) != TokCharConst) Expect(c, TokSemicolon);
      // With a name the routine is the one of that label, declared
      // external where it is called as without one.
      entry->RoutineFlags |= RoutineExternal;
      if (Tok(c) == TokStringConst || Tok(c) == TokCharConst) {
        entry->AsmName = CutName(s.TokenText);
        NextToken(c);
        Expect(c, TokSemicolon);
      }
      return;
    } else if (d == "WIN32API") {
      NextToken(c);
      Expect(c, TokSemicolon);
      entry->AsmName = CutName("_" + written + "@" + std::to_string(entry->ParamSize));
      entry->Flags = FlagReferenced | FlagImported;
      return;
    } else if (d == "REGISTER" && c.Switches.RegisterCalling) {
      const int32_t line = s.TokenLine;
      NextToken(c);
      Expect(c, TokSemicolon);
      RegisterParameters(c, entry, line);
    } else if (d == "FORWARD") {
      // The body follows later under the same heading.
      NextToken(c);
      Expect(c, TokSemicolon);
      entry->RoutineFlags |= RoutineHeadingOnly;
      return;
    } else {
      ReportError(c, "Unknown procedure directive", s.TokenLine);
    }
  }
  if (Tok(c) == TokStringConst || Tok(c) == TokCharConst) OwnLabel(c, entry);
  S.DeclClass = ClassLocal;
  TreeHolder tree(DeclarationPart(c));
  if (!tree) Expect(c, TokBegin);
  entry->FrameSize += S.FrameSize;
  Optimize(c, tree);
  EmitRoutine(c, entry, method, tree.get());
  tree.reset();
  Expect(c, TokSemicolon);
}

// The parameter part of a routine's signature label: what follows "$" +
// Name + "$" (a method's label has its object type's name in front).
std::string_view SignatureParams(const SymbolEntry& r) {
  const std::string_view label = r.AsmName;
  const std::string key = "$" + r.Name + "$";
  const size_t at = label.find(key);
  return at == std::string_view::npos ? std::string_view() : label.substr(at + key.size());
}

// Two parameter lists of the same types (the same type entries) and classes.
bool SameParameters(const SymbolList* a, const SymbolList* b) {
  const SymbolEntry* p = a ? a->First : nullptr;
  const SymbolEntry* q = b ? b->First : nullptr;
  for (; p && q; p = p->Next, q = q->Next)
    if (p->TypeRef != q->TypeRef || p->StorageClass != q->StorageClass) return false;
  return !p && !q;
}

// The overload of the method (the first of its name in the object) that the
// implementation heading impl declares: the one of the same signature, else
// the one of the same parameter types. A method without overloads takes its
// only heading as it is. The chosen one is marked referenced: its module
// declares the label of the body public.
SymbolEntry* MethodOverload(Compiler& c, SymbolEntry* method, const SymbolEntry& impl) {
  SymbolEntry* chosen = method->Overload ? nullptr : method;
  const std::string_view params = SignatureParams(impl);
  for (SymbolEntry* m = method; m && !chosen; m = m->Overload)
    if (SignatureParams(*m) == params) chosen = m;
  for (SymbolEntry* m = method; m && !chosen; m = m->Overload)
    if (SameParameters(m->ParamList, impl.ParamList)) chosen = m;
  if (!chosen) ReportError(c, "Method identifier expected", c.Scanner.PrevTokenLine);
  chosen->Flags |= FlagReferenced;
  return chosen;
}

// The entry of that name in the scope a routine heading declares into: the
// current list and, in a unit's implementation, the unit's interface too.
SymbolEntry* DeclaredHere(Compiler& c, const std::string& name) {
  if (SymbolEntry* e = FindInList(c.Symbols.CurrentList, name)) return e;
  return c.Parser.InterfaceList ? FindInList(c.Parser.InterfaceList, name) : nullptr;
}

// The routine of this kind declared by name in this scope (forward) or in
// the interface of the unit being compiled, whose heading still waits for
// its body, when it is the only routine of that name there.
SymbolEntry* EarlierHeading(Compiler& c, const std::string& name, SymbolKind kind) {
  SymbolEntry* found = DeclaredHere(c, name);
  if (!found || !found->IsRoutine() || found->Overload || found->Kind != kind || found->BuiltinNo != BuiltinNone)
    return nullptr;
  return (found->RoutineFlags & RoutineHeadingOnly) ? found : nullptr;
}

// The parameters of a method body whose heading is the name alone: those
// of the method's declaration in its object, above the hidden Self.
void MethodParameters(Compiler& c, SymbolEntry& impl, const SymbolEntry& method, int32_t self) {
  impl.ParamList = NewSymbolList(c);
  for (const SymbolEntry* p = method.ParamList ? method.ParamList->First : nullptr; p; p = p->Next) {
    auto q = NewSymbol();
    q->Name = p->Name;
    q->Kind = p->Kind;
    q->Level = c.Symbols.NestingDepth;
    q->StorageClass = p->StorageClass;
    q->Offset = p->Offset + self;
    q->TypeRef = p->TypeRef;
    AddSymbol(c, *impl.ParamList, std::move(q));
  }
  PushScope(c.Symbols, impl.ParamList);
  impl.ParamSize = method.ParamSize + self;
  impl.ResultType = method.ResultType;
  impl.FrameSize = method.FrameSize;
  impl.AsmName = CutName(c.Symbols.UnitPrefix + "$" + impl.Name + "$" + std::string(SignatureParams(method)));
}

}  // namespace

// The stack room of a value parameter, as the caller pushes it: strings,
// arrays, records, sets and objects are copied with their exact size, reals
// with the size of their type; every other value (ordinals, characters,
// booleans, enumerations, pointers, procedural values) is one 32-bit push.
int32_t ValueParamSize(Compiler& c, const TypeEntry* type) {
  const int32_t size = GetSize(c, type);
  switch (type ? type->TypeKind : TypeUntyped) {
    case TypeArray:
    case TypeRecord:
    case TypeString:
    case TypeSet:
    case TypeObject:
    case TypeReal:
    case TypeFile:
      return size;
    default:
      return size > 4 ? size : 4;
  }
}

namespace {

// The entry of a routine heading at its first token (PROCEDURE, FUNCTION,
// CONSTRUCTOR or DESTRUCTOR), of the current nesting depth.
std::unique_ptr<SymbolEntry> NewRoutineEntry(Compiler& c) {
  SymbolState& S = c.Symbols;
  auto e = NewSymbol();
  if (S.InInterface) e->Flags |= FlagPublic;
  e->Depth = static_cast<uint8_t>(S.NestingDepth);
  switch (Tok(c)) {
    case TokFunction: e->Kind = SymFunction; break;
    case TokConstructor: e->Kind = SymProcedure; e->RoutineFlags = RoutineConstructor; break;
    case TokDestructor: e->Kind = SymProcedure; e->RoutineFlags = RoutineDestructor; break;
    default: e->Kind = SymProcedure; break;
  }
  return e;
}

// The parameters and the result type of heading e: none to read for the
// body of a routine declared earlier, the method's own for a method body
// that names its method alone (shortMethod); self is the size of the
// hidden Self parameter.
void RoutineSignature(Compiler& c, SymbolEntry& e, SymbolEntry* declared, SymbolEntry* method, bool shortMethod,
                      int32_t self) {
  SymbolState& S = c.Symbols;
  if (declared) {
    // Nothing to read: the earlier heading has it all.
  } else if (shortMethod) {
    MethodParameters(c, e, *method, self);
  } else if (Tok(c) == TokLParen) {
    e.ParamSize = ParameterList(c, e, self);
  } else {
    e.ParamSize = self + (S.NestingDepth >= 2 ? 4 : 0);
    e.AsmName = FitName(S.UnitPrefix + "$" + e.Name + "$", MaxAsmName);
  }
  // The result type and the entry the heading declares are looked up
  // without the routine's own parameters (function F(T: Integer): T).
  if (e.ParamList) PopScope(c.Symbols, e.ParamList);
  if (e.Kind == SymFunction && !declared && !shortMethod) {
    Expect(c, TokColon);
    e.ResultType = TypeSpec(c, "");
    TypeKind k = e.ResultType ? e.ResultType->TypeKind : TypeUntyped;
    // Strings, arrays, records and sets come back through the address of
    // the caller's temporary, passed hidden above the arguments.
    if (k == TypeString || k == TypeArray || k == TypeRecord || k == TypeSet) e.ParamSize += 4;
    else e.FrameSize = GetSize(c, e.ResultType);
  }
}

// The entry heading e declares: e itself (added to the current list), an
// overload of the routine found under its name, or an earlier heading of
// the same signature (then e is dropped). Only the scope it is declared in
// counts: a routine of an outer scope (a used unit, the system unit, a
// built-in) is hidden by the new one, not overloaded.
SymbolEntry* DeclaredEntry(Compiler& c, std::unique_ptr<SymbolEntry>& owned, SymbolEntry* declared,
                           SymbolEntry* method, bool headingOnly, bool inObject) {
  SymbolState& S = c.Symbols;
  SymbolEntry* e = owned.get();
  SymbolEntry* found = declared || method ? nullptr
                       : inObject         ? FindInList(S.CurrentList, e->Name)
                                          : DeclaredHere(c, e->Name);
  SymbolEntry* entry = e;
  if (declared) {
    owned.reset();
    entry = declared;
  } else if (method) {
    entry = KeepSymbol(c, std::move(owned));  // carries a method implementation
  } else if (!found) {
    entry = AddSymbol(c, *S.CurrentList, std::move(owned));
  } else if (found->Kind == SymType) {
    ReportError(c, "Duplicate identifier (" + e->Name + ")", c.Scanner.PrevTokenLine);
  } else if (found->IsRoutine()) {
    if (inObject) {
      // The object's methods carry the type's name in their labels already.
      for (const SymbolEntry* m = found; m; m = m->Overload)
        if (SignatureParams(*m) == SignatureParams(*e))
          ReportError(c, "Duplicate identifier (" + e->Name + ")", c.Scanner.PrevTokenLine);
    }
    if (SymbolEntry* same = inObject ? nullptr : FindOverload(found, e->AsmName)) {
      if (!headingOnly && !(same->RoutineFlags & RoutineHeadingOnly))
        ReportError(c, "Duplicate identifier (" + e->Name + ")", c.Scanner.PrevTokenLine);
      FreeSymbolList(c, e->ParamList);
      owned.reset();
      entry = same;
    } else {
      SymbolEntry* last = found;
      while (last->Overload) last = last->Overload;
      last->Overload = e;
      e->Overload = nullptr;
      entry = KeepSymbol(c, std::move(owned));
    }
  } else {
    ReportError(c, "Duplicate identifier", c.Scanner.PrevTokenLine);
  }
  return entry;
}

// The body of routine entry (of method, when it is a method's, on an object
// of type methodObject) in a scope of its own; written is the name as the
// source wrote it.
void ParseRoutineBody(Compiler& c, SymbolEntry* entry, SymbolEntry* method, TypeEntry* methodObject,
                      const std::string& written) {
  SymbolState& S = c.Symbols;
  ParserState& P = c.Parser;
  SymbolList* savedList = S.CurrentList;
  SymbolList* local = NewSymbolList(c);
  PushScope(c.Symbols, local);
  S.CurrentList = local;
  if (method) {
    // Self names the object: the hidden parameter pushed last, which
    // holds the object's address like a VAR parameter.
    auto self = NewSymbol();
    self->Name = "_SELF";
    self->Kind = SymVariable;
    self->Level = S.NestingDepth;
    self->StorageClass = ClassVarParam;
    self->Offset = 8;
    self->TypeRef = methodObject;
    AddSymbol(c, *local, std::move(self));
  }
  const size_t forwardMark = P.Forwards.size();
  const size_t gotoMark = P.Gotos.size();
  P.BodyStack.push_back({entry, method});
  RoutineBody(c, entry, method, written);
  P.BodyStack.pop_back();
  CheckGotoTargets(c, gotoMark);
  if (P.Forwards.size() > forwardMark) P.Forwards.resize(forwardMark);
  PopScope(c.Symbols, local);
  FreeSymbolList(c, local);
  S.CurrentList = savedList;
}

}  // namespace

SymbolEntry* ParseRoutine(Compiler& c, bool headingOnly, bool inObject) {
  SymbolState& S = c.Symbols;
  ParserState& P = c.Parser;
  DepthGuard guard(c);
  ReserveResultSlot(c);
  S.NestingDepth += 1;
  const StorageClass savedClass = S.DeclClass;
  const int32_t savedFrame = S.FrameSize;
  const std::string savedPrefix = S.RoutinePrefix;
  SymbolEntry* const savedMethod = S.CurrentMethod;

  auto owned = NewRoutineEntry(c);
  SymbolEntry* e = owned.get();
  S.FrameSize = 0;
  NextToken(c);
  const std::string written = c.Scanner.TokenText;
  const std::string own = ExpectIdent(c);
  SetRoutinePrefix(c, savedPrefix + own);
  const std::string prefix = S.RoutinePrefix;
  SymbolEntry* method = MethodQualification(c, prefix, headingOnly);
  TypeEntry* methodObject = method ? method->TypeRef : nullptr;
  e->Name = FitName(prefix);
  // The labels, typed constants and nested routines of a method are named
  // after the object and the method, so that those of two methods differ.
  if (method) SetRoutinePrefix(c, prefix + method->Name);
  P.PrefixStack.push_back(S.RoutinePrefix);
  if (S.NestingDepth >= 2) P.NestedNames.insert(own);

  // The body of a routine declared earlier (forward or in the interface)
  // may repeat its heading with the name alone.
  SymbolEntry* declared = !headingOnly && !inObject && !method && Tok(c) == TokSemicolon
                              ? EarlierHeading(c, e->Name, e->Kind)
                              : nullptr;
  const int32_t self = method ? 4 : 0;
  const bool shortMethod = method && !method->Overload && Tok(c) == TokSemicolon &&
                           (method->ParamList || method->Kind == SymFunction);
  RoutineSignature(c, *e, declared, method, shortMethod, self);
  if (method) method = MethodOverload(c, method, *e);
  // A method has one body.
  if (method && !headingOnly && !(method->RoutineFlags & RoutineHeadingOnly))
    ReportError(c, "Duplicate identifier (" + method->Name + ")", c.Scanner.LineNumber);
  Expect(c, TokSemicolon);
  while (SkipCallModel(c)) {
  }

  SymbolEntry* entry = DeclaredEntry(c, owned, declared, method, headingOnly, inObject);
  if (entry->ParamList) PushScope(c.Symbols, entry->ParamList);

  if (headingOnly) entry->RoutineFlags |= RoutineHeadingOnly;
  else entry->RoutineFlags &= static_cast<uint8_t>(~RoutineHeadingOnly);
  // The method's heading in its object type has its body now.
  if (method && !headingOnly) method->RoutineFlags &= static_cast<uint8_t>(~RoutineHeadingOnly);
  // A routine nested in a method works on the method's object too (its
  // fields, sibling methods and esi, which holds the object).
  S.CurrentMethod = method ? method : (S.NestingDepth >= 2 ? savedMethod : nullptr);

  if (headingOnly) {
    entry->Flags |= FlagPublic;
  } else {
    ParseRoutineBody(c, entry, method, methodObject, written);
  }

  if (entry->ParamList) PopScope(c.Symbols, entry->ParamList);
  SetRoutinePrefix(c, savedPrefix);
  P.PrefixStack.pop_back();
  S.NestingDepth -= 1;
  S.DeclClass = savedClass;
  S.FrameSize = savedFrame;
  S.CurrentMethod = savedMethod;
  if (methodObject) PopObjectScopes(c, methodObject);
  return entry;
}

void CheckBodies(Compiler& c, const SymbolList* list) {
  auto check = [&](const SymbolEntry* first) {
    for (const SymbolEntry* r = first; r; r = r->Overload)
      if ((r->RoutineFlags & RoutineHeadingOnly) && r->BuiltinNo == BuiltinNone)
        ReportError(c, "Routine without body (" + r->Name + ")", c.Scanner.TokenLine);
  };
  for (const SymbolEntry* e = list ? list->First : nullptr; e; e = e->Next) {
    if (e->IsRoutine()) {
      check(e);
    } else if (e->Kind == SymType && e->TypeRef && e->TypeRef->TypeKind == TypeObject && e->TypeRef->Fields) {
      for (const SymbolEntry* m = e->TypeRef->Fields->First; m; m = m->Next)
        if (m->IsRoutine()) check(m);
    }
  }
}

int32_t ParameterList(Compiler& c, SymbolEntry& routine, int32_t extra) {
  SymbolState& S = c.Symbols;
  std::string sig = S.UnitPrefix + "$" + routine.Name + "$";
  routine.ParamList = NewSymbolList(c);
  Expect(c, TokLParen);
  int64_t offset = extra + (S.NestingDepth > 1 ? 12 : 8);
  for (;;) {
    StorageClass cls = ClassValueParam;
    if (Tok(c) == TokVar) {
      cls = ClassVarParam;
      NextToken(c);
    } else if (Tok(c) == TokConst) {
      cls = ClassConstParam;
      NextToken(c);
    }
    std::vector<std::string> names;
    TypeEntry* type;
    std::string suffix(1, '$');  // "$" + the type's name as written; "$" alone when untyped
    if (cls == ClassValueParam && (Tok(c) == TokProcedure || Tok(c) == TokFunction)) {
      // A procedural parameter with its heading (procedure p(function f(x: real): real)):
      // a value of an unnamed procedural type.
      suffix += Tok(c) == TokFunction ? "FUNCTION" : "PROCEDURE";
      const bool isFunction = Tok(c) == TokFunction;
      NextToken(c);
      names.push_back(ExpectIdent(c));
      type = ProceduralHeading(c, isFunction);
    } else if (names = IdentList(c); Tok(c) == TokColon) {
      NextToken(c);
      // A pointer type is named by a type identifier in a parameter list.
      if (Tok(c) == TokCaret) ReportError(c, "Type identifier expected", c.Scanner.LineNumber);
      std::string written;
      type = ParameterType(c, written);
      // The signature label takes the type as written; what an assembler
      // label cannot hold is written as hex digits.
      for (unsigned char ch : written) {
        static const char hex[] = "0123456789ABCDEF";
        if (std::isalnum(ch) || ch == '_') suffix += static_cast<char>(ch);
        else suffix += std::string{'@', hex[ch >> 4], hex[ch & 15]};
      }
    } else {
      if (!c.Switches.SwitchP) Expected(c, "type definition");
      type = NewType(c, TypeUntyped);
    }
    // An open array takes its address and its high bound, whatever the class.
    const int32_t step = IsOpenArray(type) ? 8 : cls == ClassValueParam ? ValueParamSize(c, type) : 4;
    for (const std::string& name : names) {
      auto p = NewSymbol();
      p->Name = CutName(name);
      p->Kind = SymVariable;
      p->Level = S.NestingDepth;
      p->StorageClass = cls;
      p->Offset = static_cast<int32_t>(offset);
      p->TypeRef = type;
      if (S.InInterface) p->Flags |= FlagPublic;
      AddSymbol(c, *routine.ParamList, std::move(p));
      sig += suffix;
      offset += step;
      if (offset > INT32_MAX / 2) ReportError(c, "Data structure too large", c.Scanner.PrevTokenLine);
    }
    if (Tok(c) != TokSemicolon) break;
    NextToken(c);
  }
  PushScope(c.Symbols, routine.ParamList);
  Expect(c, TokRParen);
  routine.AsmName = FitName(sig, MaxAsmName);
  return static_cast<int32_t>(offset - 8);
}

SymbolEntry* MethodQualification(Compiler& c, const std::string& prefix, bool headingOnly) {
  if (Tok(c) != TokDot || headingOnly) return nullptr;
  NextToken(c);
  SymbolEntry* t = Lookup(c.Symbols, prefix);
  if (!t || t->Kind != SymType || !t->TypeRef || t->TypeRef->TypeKind != TypeObject)
    ReportError(c, "Object type expected", c.Scanner.PrevTokenLine);
  TypeEntry* object = t->TypeRef;
  std::string name = ExpectIdent(c);
  SymbolEntry* m = FindInList(object->Fields, name);
  if (!m || !m->IsRoutine()) ReportError(c, "Method identifier expected", c.Scanner.PrevTokenLine);
  m->TypeRef = object;
  PushObjectScopes(c, object);
  return m;
}

TypeEntry* ObjectType(Compiler& c, const std::string& typeName) {
  SymbolState& S = c.Symbols;
  Expect(c, TokObject);
  SymbolEntry* ancestor = nullptr;
  if (Tok(c) == TokLParen) {
    NextToken(c);
    if (Tok(c) != TokIdent) Expected(c, "Object type");
    ancestor = LookupName(c, ExpectIdent(c));
    if (ancestor && ancestor->Kind == SymUnit) ancestor = UnitMember(c, ancestor);
    if (!ancestor || ancestor->Kind != SymType || !ancestor->TypeRef || ancestor->TypeRef->TypeKind != TypeObject)
      Expected(c, "Object type");
    Expect(c, TokRParen);
  }
  TypeEntry* object = NewType(c, TypeObject);
  object->Ancestor = ancestor;
  object->Fields = NewSymbolList(c);
  // A unit's object types have the unit's name in their VMT labels, so that
  // types of the same name in two modules get tables of their own. The type
  // symbol keeps the label (also in the unit file): an alias of the type
  // names the same table.
  const std::string vmt =
      "VMT" + (S.UnitPrefix.empty() ? typeName : FitName(S.UnitPrefix + "$" + typeName, MaxAsmName));
  if (SymbolEntry* self = std::exchange(c.Parser.ObjectTypeEntry, nullptr)) {
    self->TypeRef = object;
    self->IsForward = 0;
    self->AsmName = vmt;
  }
  SymbolList* savedList = S.CurrentList;
  SymbolList* savedOuter = c.Parser.ObjectOuterList;
  const StorageClass savedClass = S.DeclClass;
  if (!c.Parser.ObjectOuterList) c.Parser.ObjectOuterList = S.CurrentList;
  S.CurrentList = object->Fields;
  S.DeclClass = ClassField;
  // The VMT pointer comes first; an ancestor's layout is kept as it is.
  int32_t size = ancestor ? ancestor->TypeRef->Size : 4;
  object->Size = size;
  for (;;) {
    switch (Tok(c)) {
      case TokEnd:
        NextToken(c);
        S.DeclClass = savedClass;
        S.CurrentList = savedList;
        c.Parser.ObjectOuterList = savedOuter;
        BuildVmt(c, object, vmt);
        return object;
      case TokProcedure:
      case TokFunction:
      case TokConstructor:
      case TokDestructor: {
        SymbolEntry* m = ParseRoutine(c, true, true);
        // A method's label is the type's name followed by its signature
        // label, from its declaration on: calls that come before its body
        // name the same code.
        if (m->TypeRef != object) m->AsmName = FitName(typeName + m->AsmName, MaxAsmName);
        m->TypeRef = object;
        if (Tok(c) == TokIdent && c.Scanner.TokenTextUpper == "VIRTUAL") {
          m->RoutineFlags |= RoutineVirtual;
          NextToken(c);
          Expect(c, TokSemicolon);
          while (SkipCallModel(c)) {
          }
        }
        break;
      }
      case TokIdent:
        if (c.Scanner.TokenTextUpper == "PUBLIC" || c.Scanner.TokenTextUpper == "PRIVATE") {
          NextToken(c);
        } else {
          FieldList(c, object, size, true);
          object->Size = size;
        }
        break;
      default:
        ReportError(c, "Field or method declaration expected", c.Scanner.TokenLine);
    }
  }
}

namespace {

bool InVmt(const SymbolEntry* m) {
  return m->Kind == SymFunction || (m->Kind == SymProcedure && (m->RoutineFlags & RoutineVirtual));
}

// The inherited slot that the virtual method m overrides, or -1: a virtual
// method of the same name and signature, else of the same name and
// parameter types, else the only virtual method of that name.
int OverriddenSlot(const std::vector<SymbolEntry*>& slots, size_t inherited, const SymbolEntry& m) {
  int sameParams = -1, sameName = -1, named = 0;
  for (size_t i = 0; i < inherited; ++i) {
    const SymbolEntry& s = *slots[i];
    if (!(s.RoutineFlags & RoutineVirtual) || s.Name != m.Name) continue;
    if (SignatureParams(s) == SignatureParams(m)) return static_cast<int>(i);
    if (sameParams < 0 && SameParameters(s.ParamList, m.ParamList)) sameParams = static_cast<int>(i);
    if (sameName < 0) sameName = static_cast<int>(i);
    ++named;
  }
  if (sameParams >= 0) return sameParams;
  return named == 1 ? sameName : -1;
}

// The methods in the slots of an object type's VMT: its ancestor's slots
// first, where an override of a virtual method takes the slot of the method
// it replaces, then the type's new methods, each with its overloads in
// declaration order. depth guards against a cyclic ancestor chain in a
// damaged unit file.
std::vector<SymbolEntry*> VmtSlots(const TypeEntry* object, int depth = 0) {
  std::vector<SymbolEntry*> slots;
  const SymbolEntry* ancestor = object->Ancestor;
  if (ancestor && ancestor->TypeRef && ancestor->TypeRef->TypeKind == TypeObject && depth < 256)
    slots = VmtSlots(ancestor->TypeRef, depth + 1);
  const size_t inherited = slots.size();
  for (SymbolEntry* first = object->Fields ? object->Fields->First : nullptr; first; first = first->Next) {
    if (!first->IsRoutine()) continue;
    for (SymbolEntry* m = first; m; m = m->Overload) {
      if (!InVmt(m)) continue;
      int slot = m->RoutineFlags & RoutineVirtual ? OverriddenSlot(slots, inherited, *m) : -1;
      if (slot >= 0)
        slots[static_cast<size_t>(slot)] = m;
      else
        slots.push_back(m);
    }
  }
  return slots;
}

}  // namespace

void BuildVmt(Compiler& c, TypeEntry* object, const std::string& label) {
  AddIntConstant(c, label, object->Size, 4);
  AddIntConstant(c, label, -object->Size, 4);
  AddIntConstant(c, label, 0, 4);
  uint16_t slot = 12;
  for (SymbolEntry* m : VmtSlots(object)) {
    AddAddressConstant(c, label, m->AsmName);
    // The table names the method's code: its module must declare the label
    // (public where it is defined, external where the table uses it).
    m->Flags |= FlagReferenced;
    if (m->TypeRef == object) m->VmtSlot = slot;
    slot = static_cast<uint16_t>(slot + 4);
  }
}

TypeEntry* ProceduralType(Compiler& c) {
  const bool isFunction = Tok(c) == TokFunction;
  NextToken(c);
  return ProceduralHeading(c, isFunction);
}

TypeEntry* ProceduralHeading(Compiler& c, bool isFunction) {
  TypeEntry* t = NewType(c, TypeProcedural);
  if (Tok(c) == TokLParen) {
    auto temp = NewSymbol();
    ParameterList(c, *temp, 8);
    t->Fields = temp->ParamList;
    PopScope(c.Symbols, temp->ParamList);  // before the result type, as for a routine
  }
  if (isFunction) {
    Expect(c, TokColon);
    t->ElementType = TypeSpec(c, "");  // the result type
  }
  return t;
}
