// Expression parser: four operator levels, factors and their qualifiers.
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "parser/parser_internal.h"
#include "treeopt/treeopt.h"

SymbolEntry* LookupName(Compiler& c, const std::string& name) {
  ParserState& ps = c.Parser;
  if (ps.PrefixStack.empty() || !ps.NestedNames.count(name)) return Lookup(c.Symbols, name);
  // Each scope from the innermost outwards: a routine nested in one of the
  // routines being read (under its prefixed name), else the name itself, so
  // that a local of an inner routine hides a nested routine further out.
  const SymbolState& S = c.Symbols;
  for (ScopeNode* n = S.ScopeTop; n; n = n->Outer) {
    for (size_t i = ps.PrefixStack.size(); i-- > 0;) {
      SymbolEntry* e = FindInList(n->List, FitName(ps.PrefixStack[i] + name));
      if (e && e->IsRoutine()) return e;
    }
    if (SymbolEntry* e = FindInList(n->List, name)) return e;
    if (n == S.ScopeFirst) break;
  }
  return nullptr;
}

SymbolEntry* UnitMember(Compiler& c, SymbolEntry* unit) {
  Expect(c, TokDot);
  std::string name = ExpectIdent(c);
  SymbolEntry* e = FindInList(unit->UnitList, name);
  if (!e) ReportError(c, "Unknown identifier (" + name + ")", c.Scanner.PrevTokenLine);
  return e;
}

bool OrdinalConstValue(const TreeNode* n, int32_t& value) {
  if (!n) return false;
  if (n->NodeKind == NodeIntConst) {
    value = n->Value.Int;
    return true;
  }
  if (n->NodeKind == NodeCharConst) {
    value = static_cast<uint8_t>(n->Value.Char);
    return true;
  }
  return false;
}

TypeEntry* CharConstType(Compiler& c) {
  TypeEntry* ch = NewType(c, TypeOrdinal);
  ch->Low = 0;
  ch->High = 255;
  ch->SizeClass = SizeChar;
  return ch;
}

TypeEntry* StringIndexType(Compiler& c, TypeEntry* str) {
  if (!str->ElementType) {
    TypeEntry* ch = CharConstType(c);
    str->IndexType = ch;
    str->ElementType = ch;
  }
  return str->ElementType;
}

namespace {

std::optional<NodeKind> RelationKind(uint8_t tok) {
  switch (tok) {
    case TokEqual: return NodeEqual;
    case TokGreater: return NodeGreater;
    case TokLess: return NodeLess;
    case TokLessEqual: return NodeLessEqual;
    case TokGreaterEqual: return NodeGreaterEqual;
    case TokNotEqual: return NodeNotEqual;
    case TokIn: return NodeIn;
    default: return std::nullopt;
  }
}

std::optional<NodeKind> SumKind(uint8_t tok) {
  switch (tok) {
    case TokPlus: return NodeAdd;
    case TokMinus: return NodeSub;
    case TokOr: return NodeOr;
    case TokXor: return NodeXor;
    default: return std::nullopt;
  }
}

std::optional<NodeKind> ProductKind(uint8_t tok) {
  switch (tok) {
    case TokStar: return NodeMul;
    case TokSlash: return NodeDivide;
    case TokDiv: return NodeDiv;
    case TokMod: return NodeMod;
    case TokAnd: return NodeAnd;
    case TokShl: return NodeShl;
    case TokShr: return NodeShr;
    default: return std::nullopt;
  }
}

bool HasValue(const TreeNode* call, const TypeEntry* procType);

// An operand of an operator must have a value: a call of a procedure (or of
// a procedural variable of a procedure type) has none, nor has a type name.
bool IsTypeName(const TreeNode* n) { return n && n->NodeKind == NodeTypecast && !n->Left; }

void RequireValue(Compiler& c, const TreeNode* n) {
  if (IsTypeName(n)) ReportError(c, "Error in expression", n->Line);
  if (!n || n->NodeKind != NodeCall) return;
  const SymbolEntry* r = n->Value.Symbol ? n->Value.Symbol : n->Sym;
  const bool callsRoutine = r && r->IsRoutine();
  const bool callsVariable = r && r->Kind == SymVariable && n->Left;
  if ((callsRoutine || callsVariable) && !HasValue(n, n->Right ? n->Right->Typ : nullptr))
    ReportError(c, "Error in expression", n->Line);
}

template <class Next, class KindOf>
TreeNode* BinaryLevel(Compiler& c, Next next, KindOf kindOf) {
  TreeHolder left(next(c));
  int32_t& chain = c.Parser.ChainDepth;
  const int32_t start = chain;
  for (std::optional<NodeKind> op; (op = kindOf(Tok(c)));) {
    const NodeKind kind = *op;
    if (++chain > MaxChainDepth) {
      chain = 0;
      ReportError(c, "Expression too complex", c.Scanner.TokenLine);
    }
    NextToken(c);
    TreeHolder right(next(c));
    RequireValue(c, left.get());
    RequireValue(c, right.get());
    left.reset(NewBinary(c, kind, left.release(), right.release()));
    // Boolean and/or under {$B+} evaluate both operands.
    if ((kind == NodeAnd || kind == NodeOr) && c.Switches.Language.CompleteBoolean) left->MarkCompleteBoolean();
  }
  chain = start;
  return left.release();
}

// The object type of a pointer-to-object, or nil.
TypeEntry* PointedObject(const TypeEntry* t) {
  if (!t || t->TypeKind != TypePointer || !t->Target) return nullptr;
  TypeEntry* target = t->Target->TypeRef;
  return target && target->TypeKind == TypeObject ? target : nullptr;
}

// A member of the object or of one of its ancestors, nearest first.
SymbolEntry* FindMember(TypeEntry* object, const std::string& name) {
  for (int guard = 0; object && guard < 1000; ++guard) {
    if (SymbolEntry* e = FindInList(object->Fields, name)) return e;
    object = object->Ancestor ? object->Ancestor->TypeRef : nullptr;
    if (object && object->TypeKind != TypeObject) break;
  }
  return nullptr;
}

TypeEntry* ProceduralResult(const TypeEntry* t) {
  return t && t->TypeKind == TypeProcedural ? t->ElementType : nullptr;
}

// The postfix part of a factor: ^, [...], .field, .method and calls through
// procedural values. type is the type of the node's value so far.
// keep: a procedural variable stands for itself, not for a call (the
// argument of Assigned, the operand of @).
TreeNode* Qualifiers(Compiler& c, TreeNode* node, TypeEntry* type, SymbolEntry* start, bool keep = false) {
  TreeHolder n(node);
  DepthChain chain(c);
  for (;;) {
    uint8_t t = Tok(c);
    if (t == TokCaret || t == TokLBracket || t == TokDot || t == TokLParen) chain.Step();
    if (t == TokCaret) {
      // Only a pointer is dereferenced (a value of unknown type is let through).
      const bool constant = n->NodeKind >= NodeIntConst && n->NodeKind <= NodePCharConst;
      if (type ? type->TypeKind != TypePointer && type->TypeKind != TypeUntyped : constant)
        ReportError(c, "Invalid qualifier", c.Scanner.TokenLine);
      NextToken(c);
      n.reset(NewUnary(c, NodeDeref, n.release()));
      type = (type && type->TypeKind == TypePointer && type->Target) ? type->Target->TypeRef : nullptr;
    } else if (t == TokLBracket) {
      NextToken(c);
      for (;;) {
        if (type && type->TypeKind == TypeString) {
          TreeHolder index(Expression(c));
          n.reset(NewBinary(c, NodeIndex, n.release(), index.release()));
          type = StringIndexType(c, type);
        } else if (type && type->TypeKind == TypeArray) {
          TreeHolder index(Expression(c));
          n.reset(NewBinary(c, NodeIndex, n.release(), index.release()));
          type = type->ElementType;
        } else if (type && type->TypeKind == TypePointer) {
          TreeHolder index(Expression(c));
          n.reset(NewBinary(c, NodeIndex, n.release(), index.release()));
          type = type->Target ? type->Target->TypeRef : nullptr;
        } else {
          ReportError(c, "Invalid qualifier", c.Scanner.PrevTokenLine);
        }
        if (Tok(c) != TokComma) break;
        NextToken(c);
      }
      Expect(c, TokRBracket);
    } else if (t == TokDot) {
      if (type && type->TypeKind == TypeRecord) {
        NextToken(c);
        std::string field = ExpectIdent(c);
        if (start && !start->IsRoutine() && start->TypeRef == nullptr) Fatal(c, "Record doesn't have fields");
        SymbolEntry* f = FindInList(type->Fields, field);
        if (!f) ReportError(c, "Field expected", c.Scanner.PrevTokenLine);
        n.reset(NewFieldAccess(c, start, f, n.release()));
        type = f->TypeRef;
      } else if (type && type->TypeKind == TypeObject) {
        NextToken(c);
        std::string member = ExpectIdent(c);
        if (start && !start->IsRoutine() && start->TypeRef == nullptr) Fatal(c, "Empty object");
        SymbolEntry* m = FindMember(type, member);
        if (!m) ReportError(c, "Field expected", c.Scanner.PrevTokenLine);
        if (m->IsRoutine()) {
          // On the result of a built-in (New(PType, Init)^.m) the method
          // itself names the call, not the built-in.
          SymbolEntry* instance = start && start->IsRoutine() && start->BuiltinNo != BuiltinNone ? m : start;
          n.reset(NewMethodCall(c, instance, m, n.release()));
          CallArguments(c, n.get(), false);
          type = m->ResultType;
        } else {
          n.reset(NewFieldAccess(c, start, m, n.release()));
          type = m->TypeRef;
        }
      } else if (type && type->TypeKind != TypeUntyped) {
        ReportError(c, "Invalid qualifier", c.Scanner.TokenLine);
      } else {
        NextToken(c);
      }
    } else if (type && type->TypeKind == TypeProcedural && !keep && n->NodeKind == NodeVariable) {
      // A procedural variable stands for a call of the routine it holds.
      n->NodeKind = NodeCall;
      CallArguments(c, n.get(), false, type);
      n->Typ = ProceduralResult(type);
      type = n->Typ;
    } else if (type && type->TypeKind == TypeProcedural && !keep && t == TokLParen &&
               (n->NodeKind == NodeField || n->NodeKind == NodeIndex || n->NodeKind == NodeDeref)) {
      // A procedural value in a field, element or pointer target, called
      // directly: the call's Right is the expression that yields the routine.
      SymbolEntry* holder = n->NodeKind == NodeField ? n->Value.Symbol : start;
      TreeHolder call(NewCall(c, holder));
      call->Right = n.release();
      CallArguments(c, call.get(), false, type);
      call->Typ = ProceduralResult(type);
      type = call->Typ;
      n = std::move(call);
    } else {
      // A procedural value kept as itself shows its type to the @ operator.
      if (keep && type && type->TypeKind == TypeProcedural && !n->Typ) n->Typ = type;
      return n.release();
    }
  }
}

// Adds one element (a value or a range) of a set constructor: constants
// go into the bit map, anything else onto rest for the code generator,
// which adds them to the constant part at run time. Returns the element's
// type.
TypeEntry* AddSetElement(Compiler& c, SetBits& bits, int32_t& badLine, TreeHolder& rest, TreeHolder e) {
  int32_t v, lo, hi;
  const bool range = e->NodeKind == NodeRange || e->NodeKind == NodeOtherRange;
  TypeEntry* base = range && e->Left ? e->Left->Typ : e->Typ;
  const bool single = OrdinalConstValue(e.get(), v);
  if (single || (range && OrdinalConstValue(e->Left, lo) && OrdinalConstValue(e->Right, hi))) {
    if (single) lo = hi = v;
    // A set holds 0..255; an empty range holds nothing.
    if (lo <= hi && (lo < 0 || hi > 255) && !badLine) badLine = e->Line;
    for (int32_t b = std::max(lo, 0); b <= std::min(hi, 255); ++b)
      bits[b >> 3] |= static_cast<uint8_t>(1u << (b & 7));
  } else {
    rest.reset(NewArg(c, e.release(), rest.release()));
  }
  return base;
}

TreeNode* NewSetConstructor(Compiler& c, std::unique_ptr<SetBits> bits, int32_t badLine, TreeHolder rest,
                            TypeEntry* base) {
  TreeNode* n = NewNode(c);
  n->NodeKind = NodeSetConst;
  n->Value.Set = std::move(bits);
  n->MarkBadElement(badLine);
  n->Left = rest.release();
  TypeEntry* set = NewType(c, TypeSet);
  set->BaseType = base;
  set->Size = 32;  // the bit map of a set constant
  n->Typ = set;
  return n;
}

// Set constructor "[" elements "]".
TreeNode* SetConstructor(Compiler& c) {
  Expect(c, TokLBracket);
  auto bits = std::make_unique<SetBits>();
  bits->fill(0);
  TypeEntry* base = nullptr;
  int32_t badLine = 0;
  TreeHolder rest(nullptr);
  // The elements are also kept as written, in order, for an open array
  // parameter, which takes the constructor as an array of them.
  std::vector<TreeNode*> elements;
  if (Tok(c) != TokRBracket) {
    for (;;) {
      TreeHolder e(Expression(c));
      Optimize(c, e);
      elements.push_back(CopyTree(e.get()));
      base = AddSetElement(c, *bits, badLine, rest, std::move(e));
      if (Tok(c) != TokComma) break;
      NextToken(c);
    }
  }
  Expect(c, TokRBracket);
  TreeNode* set = NewSetConstructor(c, std::move(bits), badLine, std::move(rest), base);
  set->MarkSetConstructor();
  for (size_t i = elements.size(); i-- > 0;) set->Third = NewArg(c, elements[i], set->Third);
  return set;
}

// Include(s, e) and Exclude(s, e): the statement s := s + [e] (or - [e]).
TreeNode* IncludeExclude(Compiler& c, TreeNode* call, SymbolEntry* e) {
  TreeHolder holder(call);
  TreeNode* second = call->Left;
  TreeNode* first = second ? second->Right : nullptr;
  if (!first || first->Right || !first->Left || !second->Left || second->IsWidthItem())
    ReportError(c, "Wrong number of parameters", call->Line);
  TreeHolder element(second->Left);
  second->Left = nullptr;
  Optimize(c, element);
  auto bits = std::make_unique<SetBits>();
  bits->fill(0);
  TreeHolder rest(nullptr);
  int32_t badLine = 0;
  TypeEntry* base = AddSetElement(c, *bits, badLine, rest, std::move(element));
  TreeHolder set(NewSetConstructor(c, std::move(bits), badLine, std::move(rest), base));
  TreeHolder target(first->Left);
  first->Left = nullptr;
  TreeHolder value(CopyTree(target.get()));
  NodeKind op = e->BuiltinNo == BuiltinInclude ? NodeAdd : NodeSub;
  TreeHolder result(NewBinary(c, op, value.release(), set.release()));
  return NewBinary(c, NodeAssign, target.release(), result.release());
}

// INHERITED name [(arguments)].
TreeNode* InheritedCall(Compiler& c) {
  Expect(c, TokInherited);
  std::string name = ExpectIdent(c);
  SymbolEntry* looked = LookupName(c, name);
  SymbolEntry* current = c.Symbols.CurrentMethod;
  if (!current || !current->TypeRef || current->TypeRef->TypeKind != TypeObject)
    ReportError(c, "INHERITED outside of a method", c.Scanner.PrevTokenLine);
  SymbolEntry* ancestor = current->TypeRef->Ancestor;
  if (!ancestor || !ancestor->TypeRef || ancestor->TypeRef->TypeKind != TypeObject)
    ReportError(c, "Object has no ancestor", c.Scanner.PrevTokenLine);
  SymbolEntry* method = FindMember(ancestor->TypeRef, name);
  if (!method || !method->IsRoutine())
    ReportError(c, "Unknown inherited method (" + name + ")", c.Scanner.PrevTokenLine);
  TreeHolder call(NewMethodCall(c, looked, method, nullptr));
  call->MarkInheritedCall();
  CallArguments(c, call.get(), false);
  return Qualifiers(c, call.release(), method->ResultType, looked);
}

// Concat(a, b, c, ...) of a two-parameter Concat: Concat(Concat(a, b), c)
// and so on, one call for each further argument.
TreeNode* ChainConcat(Compiler& c, TreeNode* call, SymbolEntry* e) {
  if (e->Name != "_CONCAT" || e->Kind != SymFunction || e->Overload || !e->ParamList) return call;
  size_t params = 0;
  for (SymbolEntry* p = e->ParamList->First; p; p = p->Next) ++params;
  std::vector<TreeNode*> args;  // last first
  for (TreeNode* l = call->Left; l; l = l->Right) {
    if (l->IsWidthItem()) return call;  // no such call
    args.push_back(l);
  }
  if (params != 2 || args.empty() || args.size() == 2) return call;
  if (args.size() == 1) {
    // Concat(a) is Concat(a, ''): the text of a as a string.
    call->Left = NewArg(c, NewStringConst(c, ""), call->Left);
    return call;
  }
  std::reverse(args.begin(), args.end());
  TreeHolder inner(NewCall(c, e));
  // The first two arguments stay linked as they are; each further link
  // gets the call so far as its first argument.
  inner->Left = args[1];
  for (size_t i = 2; i < args.size(); ++i) {
    TreeHolder outer(NewCall(c, e));
    args[i]->Right = NewArg(c, inner.release(), nullptr);
    outer->Left = args[i];
    inner.reset(outer.release());
  }
  call->Left = nullptr;
  TreeHolder old(call);
  return inner.release();
}

// True when t is the object type or one of its descendants.
bool DerivesFrom(const TypeEntry* t, const TypeEntry* object) {
  for (int guard = 0; t && guard < 1000; ++guard) {
    if (t == object) return true;
    t = t->Ancestor ? t->Ancestor->TypeRef : nullptr;
  }
  return false;
}

// Object.Method inside a method of Object or of a descendant: that type's
// method itself, called on Self without virtual dispatch, like INHERITED.
// Anywhere else there is no object to call it on. Nil (nothing consumed)
// when no "." follows an object type.
TreeNode* AncestorMethodCall(Compiler& c, TypeEntry* object) {
  if (Tok(c) != TokDot || !object || object->TypeKind != TypeObject) return nullptr;
  SymbolEntry* current = c.Symbols.CurrentMethod;
  const bool onSelf = current && current->TypeRef && DerivesFrom(current->TypeRef, object);
  const int32_t line = c.Scanner.TokenLine;
  NextToken(c);
  std::string name = ExpectIdent(c);
  SymbolEntry* method = FindMember(object, name);
  if (!method) ReportError(c, "Field expected", line);
  if (!method->IsRoutine()) ReportError(c, "Method identifier expected", line);
  if (!onSelf) ReportError(c, "Object variable expected", line);
  TreeHolder call(NewMethodCall(c, method, method, nullptr));
  call->MarkInheritedCall();
  CallArguments(c, call.get(), false);
  return call.release();
}

// The function being compiled, named without arguments and followed by a
// field or index qualifier of its structured result.
bool IsOwnResult(const Compiler& c, const SymbolEntry* e, const TreeNode* call) {
  if (e->Kind != SymFunction || call->Left || call->NodeKind != NodeCall) return false;
  const auto& bodies = c.Parser.BodyStack;
  if (call->Value.Symbol) {
    // A method function named in its own body (a call on Self so far).
    if (call->Value.Symbol != e || call->Right || bodies.empty() || bodies.back().Method != e) return false;
  } else if (c.Parser.PrefixStack.empty() || e->Name != c.Symbols.RoutinePrefix) {
    return false;
  }
  uint8_t t = c.Scanner.CurrentToken;
  TypeKind k = e->ResultType ? e->ResultType->TypeKind : TypeUntyped;
  return (t == TokDot && k == TypeRecord) || (t == TokLBracket && (k == TypeArray || k == TypeString));
}

// The innermost routine body being read whose routine e names (its entry,
// its method, or a routine of the same name); -1 when there is none.
int BodyNamedBy(const Compiler& c, const SymbolEntry* e) {
  const auto& bodies = c.Parser.BodyStack;
  for (size_t i = bodies.size(); i-- > 0;) {
    const ParserState::Body& b = bodies[i];
    if (e == b.Entry || e == b.Method || (!b.Method && e->Name == b.Entry->Name)) return static_cast<int>(i);
  }
  return -1;
}

// The name of a function whose body is being read, followed by ":=" (or by
// "." or "[" for a part of the result), stands for the function's result and
// takes no arguments, even when calls need parentheses (-Sp).
bool NamesOwnResult(const Compiler& c, const SymbolEntry* e) {
  uint8_t t = c.Scanner.CurrentToken;
  if (e->Kind != SymFunction || (t != TokAssign && t != TokDot && t != TokLBracket)) return false;
  return BodyNamedBy(c, e) >= 0;
}

// Whether an assignment can store into n: a variable, an element, field or
// pointer target, a typecast of one, a procedural variable, or the result
// of a function whose body is being read.
bool Assignable(const Compiler& c, const TreeNode* n) {
  for (int guard = 0; n && guard < MaxChainDepth; ++guard) {
    switch (n->NodeKind) {
      case NodeVariable:
      case NodeIndex:
      case NodeField:
      case NodeDeref:
      case NodeResultTarget:
        return true;
      case NodeTypecast:
        n = n->Left;  // a type name alone has no operand
        break;
      case NodeCall: {
        if (n->Right || !n->Sym || !n->Sym->IsRoutine() || n->Sym->BuiltinNo != BuiltinNone) return true;
        if (const SymbolEntry* m = n->Value.Symbol) {
          const SymbolEntry* current = c.Symbols.CurrentMethod;
          return current && current->Name == m->Name;
        }
        const auto& open = c.Parser.PrefixStack;
        return std::find(open.begin(), open.end(), n->Sym->Name) != open.end();
      }
      default:
        return false;
    }
  }
  return false;
}

// Values that no assignment turns into each other: text and a number, a
// boolean, a record or an array other than one of characters; a number or
// boolean and a record or array; records and arrays of different sizes; a
// real and an ordinal target; a string variable and a pointer; an open array
// and anything. A character is a number as well as text, and a character
// constant also fills an array of characters. Unknown types agree with
// everything.
bool TypesMismatch(Compiler& c, const TypeEntry* target, const TreeNode* value) {
  const TypeEntry* source = value->Typ;
  if (!target || !source) return false;
  const bool charConst = value->NodeKind == NodeCharConst;
  auto scalar = [](TypeKind k) { return k == TypeBoolean || k == TypeOrdinal || k == TypeReal; };
  const TypeKind tk = target->TypeKind, sk = source->TypeKind;
  // An open array is reached element by element only.
  if (IsOpenArray(target) || IsOpenArray(source)) return true;
  auto structured = [](const TypeEntry* t) {
    return (t->TypeKind == TypeArray || t->TypeKind == TypeRecord) && CharArrayLength(t) < 0;
  };
  // A set takes sets only, and is no number, boolean or text.
  if ((tk == TypeSet) != (sk == TypeSet) && (scalar(tk) || scalar(sk) || tk == TypeString || sk == TypeString))
    return true;
  // A string takes text: no pointer (a PChar is no string here either).
  if (tk == TypeString)
    return (scalar(sk) && !IsCharType(source)) || structured(source) || sk == TypePointer || sk == TypeProcedural;
  if (sk == TypeString && structured(target)) return true;
  // A pointer to characters takes a string constant, never a string
  // variable (whose length byte comes first).
  if (sk == TypeString && tk == TypePointer) return value->NodeKind != NodeStringConst;
  if (scalar(tk) && (sk == TypeString || sk == TypeRecord || sk == TypeArray)) return true;
  if ((tk == TypeOrdinal || tk == TypeBoolean) && sk == TypeReal) return true;
  // A character is no number (a constant declared as a character is an
  // integer constant, and a character variable to an integer is an invalid
  // conversion).
  if (charConst && (tk == TypeReal || tk == TypeBoolean || (tk == TypeOrdinal && !IsCharType(target)))) return true;
  if (tk == TypeReal && IsCharType(source)) return true;
  if ((tk == TypeRecord || tk == TypeArray) && (sk == TypeRecord || sk == TypeArray))
    return GetSize(c, target) != GetSize(c, source);
  if (tk == TypeRecord || tk == TypeArray) return scalar(sk) && !(charConst && CharArrayLength(target) >= 0);
  return false;
}

// Whether a call gives a value: a function, or a procedural value of a
// function type (procType, or the called variable's type); New gives the
// pointer to what it makes.
bool HasValue(const TreeNode* call, const TypeEntry* procType) {
  const SymbolEntry* r = call->Value.Symbol ? call->Value.Symbol : call->Sym;
  if (procType && procType->TypeKind == TypeProcedural && !call->Value.Symbol) return procType->ElementType;
  if (!r) return true;
  if (r->IsRoutine()) return r->Kind == SymFunction || r->BuiltinNo == BuiltinNew || r->Overload;
  if (r->Kind == SymVariable && r->TypeRef && r->TypeRef->TypeKind == TypeProcedural) return r->TypeRef->ElementType;
  return true;
}

// A method named without an object: inside WITH o DO it is called on o; in
// a method body on Self (a method call without object expression). Nil for
// any other routine.
TreeNode* MethodByName(Compiler& c, SymbolEntry* e) {
  if (!e->IsMethod() || e->TypeRef->TypeKind != TypeObject) return nullptr;
  auto& with = c.Parser.WithObjects;
  for (size_t i = with.size(); i-- > 0;)
    if (DerivesFrom(with[i].first, e->TypeRef)) return NewMethodCall(c, e, e, CopyTree(with[i].second));
  if (c.Symbols.CurrentMethod) return NewMethodCall(c, e, e, nullptr);
  return nullptr;
}

// High, Low, SizeOf and Length of an open array parameter: its hidden
// high bound, 0, and the sizes that follow from the bound; nil for any other
// call.
TreeNode* OpenArrayInquiry(Compiler& c, const TreeNode* call, BuiltinRoutine builtin) {
  if (builtin != BuiltinHigh && builtin != BuiltinLow && builtin != BuiltinSizeOf && builtin != BuiltinLength)
    return nullptr;
  const TreeNode* arg = call->Left && call->Left->NodeKind == NodeArg && !call->Left->Right ? call->Left->Left : nullptr;
  if (!arg || arg->NodeKind != NodeVariable || !arg->Sym || arg->Sym->Kind != SymVariable ||
      !IsOpenArray(arg->Sym->TypeRef))
    return nullptr;
  if (!c.TreeOpt.DwordType) InitTreeOptimizer(c);
  TypeEntry* integer = c.TreeOpt.DwordType;
  TreeNode* n;
  if (builtin == BuiltinLow) {
    n = NewIntConst(c, 0, integer);
  } else {
    n = NewVariable(c, OpenArrayHighBound(c, *arg->Sym, integer));
    if (builtin != BuiltinHigh) n = NewBinary(c, NodeAdd, n, NewIntConst(c, 1, integer));
    if (builtin == BuiltinSizeOf)
      n = NewBinary(c, NodeMul, n, NewIntConst(c, GetSize(c, arg->Sym->TypeRef->ElementType), integer));
  }
  n->Typ = integer;
  n->Line = call->Line;
  return n;
}

// TypeOf(x), unless the program declares its own: a pointer to the VMT of
// the object type x or of the object x (the object's first four bytes).
TreeNode* TypeOfCall(Compiler& c) {
  const int32_t line = c.Scanner.PrevTokenLine;
  Expect(c, TokLParen);
  TreeHolder x(Expression(c));
  Expect(c, TokRParen);
  const bool typeName = x->NodeKind == NodeTypecast && !x->Left;
  TypeEntry* t = typeName ? x->Value.Type : x->Typ;
  if (!t || t->TypeKind != TypeObject) ReportError(c, "Object type expected", line);
  if (!c.TreeOpt.PointerType) InitTreeOptimizer(c);
  TreeNode* n;
  if (typeName) {
    // An address-of node without operand: the type's VMT.
    n = NewUnary(c, NodeAddress, nullptr);
    n->Value.Type = t;
  } else {
    n = NewTypecast(c, x.release(), c.TreeOpt.PointerType, true);
  }
  n->Typ = c.TreeOpt.PointerType;
  n->Line = line;
  return n;
}

TreeNode* IdentifierFactor(Compiler& c) {
  const bool keep = std::exchange(c.Parser.KeepProcedural, false);
  SymbolEntry* e = std::exchange(c.Parser.PendingName, nullptr);
  if (!e) {
    std::string name = ExpectIdent(c);
    e = LookupName(c, name);
    if (e && e->Kind == SymUnit) e = UnitMember(c, e);
    if (!e && name == "_TYPEOF" && Tok(c) == TokLParen) return TypeOfCall(c);
    if (!e) ReportError(c, "Unknown identifier (" + name + ")", c.Scanner.PrevTokenLine);
  }
  switch (e->Kind) {
    case SymVariable:
      return Qualifiers(c, NewVariable(c, e), e->TypeRef, e, keep);
    case SymType: {
      TreeHolder n;
      if (Tok(c) == TokLParen) {
        NextToken(c);
        TreeHolder x(Expression(c));
        Expect(c, TokRParen);
        n.reset(NewTypecast(c, x.release(), e->TypeRef, true));
      } else if (TreeNode* call = AncestorMethodCall(c, e->TypeRef)) {
        return Qualifiers(c, call, call->Value.Symbol->ResultType, call->Value.Symbol);
      } else {
        n.reset(NewTypecast(c, nullptr, e->TypeRef, true));
      }
      return Qualifiers(c, n.release(), e->TypeRef, e);
    }
    case SymConstant: {
      TreeNode* n;
      switch (e->ConstClass) {
        case ConstEnum:
        case ConstInteger:
          if (IsCharType(e->TypeRef)) {
            n = NewCharConst(c, static_cast<char>(e->ConstValue.Int));
            n->Typ = e->TypeRef;
          } else {
            n = NewIntConst(c, e->ConstValue.Int, e->TypeRef);
          }
          break;
        case ConstChar: n = NewCharConst(c, e->ConstValue.Char); break;
        case ConstString: n = NewStringConst(c, e->ConstValue.Str); break;
        case ConstReal: n = NewRealConst(c, e->ConstValue.Real); break;
        default: ReportError(c, "Error in expression", c.Scanner.PrevTokenLine);
      }
      n->Sym = e;
      // A string constant is indexed like a string.
      TypeEntry* type = e->TypeRef;
      if (!type && n->NodeKind == NodeStringConst) type = c.TreeOpt.StringConstType;
      return Qualifiers(c, n, type, e);
    }
    case SymProcedure:
    case SymFunction: {
      TreeHolder call(MethodByName(c, e));
      if (!call) call.reset(NewCall(c, e));
      c.Parser.KeepProcedural = e->BuiltinNo == BuiltinAssigned && Tok(c) == TokLParen;
      if (!c.Switches.ParenthesesRequired || !NamesOwnResult(c, e))
        CallArguments(c, call.get(), e->BuiltinNo == BuiltinNew || e->BuiltinNo == BuiltinDispose);
      c.Parser.KeepProcedural = false;
      if (!call->Value.Symbol) call.reset(ChainConcat(c, call.release(), e));
      if (e->BuiltinNo == BuiltinInclude || e->BuiltinNo == BuiltinExclude)
        return IncludeExclude(c, call.release(), e);
      if (TreeNode* bound = OpenArrayInquiry(c, call.get(), e->BuiltinNo)) {
        call.reset(bound);
        return Qualifiers(c, call.release(), bound->Typ, nullptr);
      }
      TypeEntry* resultType = e->ResultType;
      if (e->BuiltinNo == BuiltinNew && call->Left) {
        // New(PType, ...) yields a pointer of the type named first (the
        // arguments are linked last first).
        TreeNode* first = call->Left;
        while (first->Right) first = first->Right;
        TreeNode* named = first->Left;
        if (named && named->NodeKind == NodeTypecast && !named->Left && named->Value.Type &&
            named->Value.Type->TypeKind == TypePointer) {
          resultType = named->Value.Type;
          call->Typ = resultType;
        }
      }
      if (IsOwnResult(c, e, call.get())) {
        // F.x or F[i] inside the function F: a part of its result.
        call->NodeKind = NodeResultTarget;
        call->Value.Symbol = nullptr;
        call->Typ = e->ResultType;
        call->Location.Kind = LocMemory;
      }
      return Qualifiers(c, call.release(), resultType, e);
    }
    default:
      ReportError(c, "Error in expression", c.Scanner.PrevTokenLine);
  }
}

// The name of a function around the routine being read, as the target of
// an assignment: the result of that function, which the node names by the
// entry being generated for it.
void EnclosingResult(Compiler& c, TreeNode* target) {
  if (target->NodeKind != NodeCall || target->Left || !target->Sym) return;
  SymbolEntry* named = target->Value.Symbol ? target->Value.Symbol : target->Sym;
  if (named->Kind != SymFunction) return;
  const auto& bodies = c.Parser.BodyStack;
  int i = BodyNamedBy(c, named);
  if (i >= 0 && static_cast<size_t>(i) + 1 < bodies.size()) target->Sym = bodies[static_cast<size_t>(i)].Entry;
}

}  // namespace

namespace {

// The numbers of arguments a call may have; min -1 when they are not
// counted here.
struct ArgumentRange {
  int min = -1, max = -1;
};

ArgumentRange BuiltinArguments(BuiltinRoutine builtin) {
  switch (builtin) {
    case BuiltinSizeOf: case BuiltinSucc: case BuiltinPred: case BuiltinOrd: case BuiltinChr:
    case BuiltinLength: case BuiltinAssigned: case BuiltinLow: case BuiltinHigh:
      return {1, 1};
    case BuiltinInc: case BuiltinDec: case BuiltinNew: case BuiltinDispose:
      return {1, 2};
    case BuiltinInclude: case BuiltinExclude:
      return {2, 2};
    default:  // Write, WriteLn, Read, ReadLn: any number
      return {};
  }
}

// The numbers of arguments of the called routine or procedural value; called
// receives the parameter list of a procedural value (routines have their
// arguments checked against their parameters when the call is generated).
ArgumentRange CalledArguments(const TreeNode* call, const TypeEntry* procType, const SymbolList** called = nullptr) {
  const SymbolEntry* r = call->Value.Symbol ? call->Value.Symbol : call->Sym;
  const SymbolList* params;
  if (procType && procType->TypeKind == TypeProcedural && !call->Value.Symbol) {
    params = procType->Fields;
  } else if (!r) {
    return {};
  } else if (r->IsRoutine()) {
    if (r->BuiltinNo != BuiltinNone) return BuiltinArguments(r->BuiltinNo);
    if (r->Overload) return {};
    // Concat takes one string or more (ChainConcat adds an empty second
    // one or nests the further ones).
    if (r->Kind == SymFunction && r->Name == "_CONCAT" && !call->Value.Symbol) return {};
    params = r->ParamList;
  } else if (r->Kind == SymVariable && r->TypeRef && r->TypeRef->TypeKind == TypeProcedural) {
    params = r->TypeRef->Fields;
  } else {
    return {};
  }
  int n = 0;
  for (const SymbolEntry* p = params ? params->First : nullptr; p; p = p->Next) ++n;
  if (called && !(r && r->IsRoutine())) *called = params;
  return {n, n};
}

// Whether a parameter or result type of one procedural signature is the same
// as the other's: the same kind, size and size class (types that units and
// programs spell alike need not share one descriptor).
bool SameSignatureType(const TypeEntry* a, const TypeEntry* b) {
  if (a == b) return true;
  if (!a || !b) return false;
  return a->TypeKind == b->TypeKind && a->SizeClass == b->SizeClass && a->RealClass == b->RealClass &&
         a->FileClass == b->FileClass && a->Size == b->Size && a->MaxLength == b->MaxLength &&
         IsCharType(a) == IsCharType(b) && IsOpenArray(a) == IsOpenArray(b);
}

// A register parameter is a value parameter moved into a register.
uint8_t ParameterKind(const SymbolEntry* p) {
  return p->StorageClass == ClassRegisterParam ? uint8_t(ClassValueParam) : uint8_t(p->StorageClass);
}

// Whether a routine or procedural value with the parameters params and the
// result type result (none for a procedure) fits the procedural type want:
// as many parameters, each of the same kind (value, VAR, CONST) and type,
// and the same result.
bool SignatureFits(const TypeEntry* want, const SymbolList* params, const TypeEntry* result) {
  if (!SameSignatureType(want->ElementType, result)) return false;
  const SymbolEntry* p = params ? params->First : nullptr;
  const SymbolEntry* q = want->Fields ? want->Fields->First : nullptr;
  for (; p && q; p = p->Next, q = q->Next)
    if (ParameterKind(p) != ParameterKind(q) || !SameSignatureType(p->TypeRef, q->TypeRef)) return false;
  return !p && !q;
}

}  // namespace

bool ProceduralMismatch(const TypeEntry* want, const TreeNode* value) {
  if (!want || want->TypeKind != TypeProcedural || !value) return false;
  const SymbolEntry* s = value->Sym;
  if (value->NodeKind == NodeCall && !value->Left && !value->Right && !value->Value.Symbol && s &&
      s->IsRoutine()) {
    // A routine named for the value (overloads are chosen later); a
    // function without parameters returning a procedural value may be
    // meant as a call of it.
    if (s->BuiltinNo != BuiltinNone || s->Overload || s->IsMethod()) return false;
    if (SignatureFits(want, s->ParamList, s->Kind == SymFunction ? s->ResultType : nullptr)) return false;
    const bool mayBeCall = s->Kind == SymFunction && !s->ParamList && s->ResultType &&
                           s->ResultType->TypeKind == TypeProcedural;
    return !mayBeCall;
  }
  // Another procedural value (a variable copied, not called).
  const TypeEntry* t = value->NodeKind == NodeCall && !value->Left && !value->Right && !value->Value.Symbol &&
                               s && s->Kind == SymVariable ? s->TypeRef : value->Typ;
  if (!t || t->TypeKind != TypeProcedural || t == want) return false;
  return !SignatureFits(want, t->Fields, t->ElementType);
}

void CheckArgumentCount(Compiler& c, const TreeNode* call, const TypeEntry* procType, int32_t line) {
  const SymbolList* params = nullptr;
  const ArgumentRange want = CalledArguments(call, procType, &params);
  if (want.min < 0) return;
  std::vector<const TreeNode*> args;  // linked from the last one
  for (const TreeNode* a = call->Left; a && a->NodeKind == NodeArg; a = a->Right)
    if (a->Value.Int == 0) args.push_back(a->Left);
  if (static_cast<int>(args.size()) < want.min || static_cast<int>(args.size()) > want.max)
    ReportError(c, "Wrong number of parameters", line);
  // Each argument of a procedural value is assignment compatible with its
  // parameter.
  size_t k = args.size();
  for (const SymbolEntry* p = params ? params->First : nullptr; p && k > 0; p = p->Next) {
    const TreeNode* a = args[--k];
    const bool array = p->TypeRef && p->TypeRef->TypeKind == TypeArray;  // open arrays take elements too
    if (a && !array && (TypesMismatch(c, p->TypeRef, a) || ProceduralMismatch(p->TypeRef, a)))
      ReportError(c, "type mismatch", a->Line);
  }
  // A routine's procedural parameters take routines and procedural values
  // of their own signature only.
  const SymbolEntry* r = call->Value.Symbol ? call->Value.Symbol : call->Sym;
  if (params || !r || !r->IsRoutine() || r->BuiltinNo != BuiltinNone || r->Overload) return;
  k = args.size();
  for (const SymbolEntry* p = r->ParamList ? r->ParamList->First : nullptr; p && k > 0; p = p->Next) {
    const TreeNode* a = args[--k];
    if (a && ProceduralMismatch(p->TypeRef, a)) ReportError(c, "type mismatch", a->Line);
  }
}

void CallArguments(Compiler& c, TreeNode* call, bool newDispose, const TypeEntry* procType) {
  if (Tok(c) != TokLParen && !c.Switches.ParenthesesRequired) return;
  Expect(c, TokLParen);
  call->Left = newDispose ? NewDisposeArguments(c) : ActualParameters(c);
  Expect(c, TokRParen);
  CheckArgumentCount(c, call, procType, call->Line);
}

TreeNode* Expression(Compiler& c) {
  DepthGuard guard(c);
  TreeHolder left(Relation(c));
  Optimize(c, left);
  if (Tok(c) == TokDotDot) {
    // The upper bound is a simple expression, so that "= value" after a
    // subrange type (a typed constant) is not taken as a comparison.
    NextToken(c);
    TreeHolder right(SimpleExpression(c));
    Optimize(c, right);
    NodeKind kl = left->NodeKind, kr = right->NodeKind;
    bool consts = (kl == NodeIntConst && kr == NodeIntConst) || (kl == NodeCharConst && kr == NodeCharConst);
    return NewBinary(c, consts ? NodeRange : NodeOtherRange, left.release(), right.release());
  }
  if (Tok(c) == TokAssign) {
    NextToken(c);
    EnclosingResult(c, left.get());
    const int32_t rightLine = c.Scanner.TokenLine;
    TreeHolder right(Expression(c));
    // A procedural variable as the target is the variable itself, and a
    // routine name assigned to it stands for the routine's address.
    // So is a field, element or pointer target of a procedural type.
    TypeEntry* procType = nullptr;
    if (left->NodeKind == NodeCall && !left->Left && !left->Right && left->Sym &&
        left->Sym->Kind == SymVariable && left->Sym->TypeRef &&
        left->Sym->TypeRef->TypeKind == TypeProcedural) {
      left->NodeKind = NodeVariable;
      left->Typ = left->Sym->TypeRef;
      procType = left->Typ;
    } else if ((left->NodeKind == NodeField || left->NodeKind == NodeIndex || left->NodeKind == NodeDeref) &&
               left->Typ && left->Typ->TypeKind == TypeProcedural) {
      procType = left->Typ;
    }
    // A function's procedural result takes values of its own signature too.
    const SymbolEntry* result = left->NodeKind == NodeCall && !left->Left && left->Sym &&
                                        left->Sym->Kind == SymFunction ? left->Sym : nullptr;
    if (ProceduralMismatch(procType ? procType : result ? result->ResultType : nullptr, right.get()))
      ReportError(c, "type mismatch", rightLine);
    if (procType) {
      if (right->NodeKind == NodeCall && !right->Left && right->Sym && right->Sym->IsRoutine() &&
          !right->Value.Symbol) {
        right.reset(NewUnary(c, NodeAddress, right.release()));
        right->Typ = procType;
      } else if (right->NodeKind == NodeCall && !right->Left && !right->Right && right->Sym &&
                 right->Sym->Kind == SymVariable && right->Sym->TypeRef &&
                 right->Sym->TypeRef->TypeKind == TypeProcedural) {
        // Another procedural variable is copied, not called.
        right->NodeKind = NodeVariable;
        right->Typ = right->Sym->TypeRef;
      }
    }
    if (IsTypeName(right.get())) ReportError(c, "Error in expression", rightLine);
    if (!Assignable(c, left.get()) || InConstParameter(left.get())) {
      ErrorAtLine(c, "Variable expected", left->Line);
    }
    // The result of an overloaded function has the type of the overload
    // whose body is read, which the target's type need not be.
    const bool overloadResult = left->NodeKind == NodeCall && left->Sym && left->Sym->Overload;
    WholeRealAsUnsigned(c, right.get(), left->Typ);
    if (!overloadResult && TypesMismatch(c, left->Typ, right.get()))
      ReportError(c, "type mismatch", rightLine);
    // A routine named where a value of another than a procedural or pointer
    // type is wanted is a call of it, and a call of a procedure has no value.
    const TypeEntry* want = left->Typ;
    if (!procType && right->NodeKind == NodeCall && want && want->TypeKind != TypeProcedural &&
        want->TypeKind != TypePointer && want->TypeKind != TypeUntyped) {
      const TypeEntry* called = right->Right ? right->Right->Typ : nullptr;
      if (!right->Left) CheckArgumentCount(c, right.get(), called, rightLine);
      if (!HasValue(right.get(), called)) ReportError(c, "Error in expression", rightLine);
    }
    return NewBinary(c, NodeAssign, left.release(), right.release());
  }
  return left.release();
}

TreeNode* Relation(Compiler& c) { return BinaryLevel(c, SimpleExpression, RelationKind); }
TreeNode* SimpleExpression(Compiler& c) { return BinaryLevel(c, Term, SumKind); }
TreeNode* Term(Compiler& c) { return BinaryLevel(c, Factor, ProductKind); }

TreeNode* Factor(Compiler& c) {
  DepthGuard guard(c);
  ScannerState& s = c.Scanner;
  if (c.Parser.PendingName) return IdentifierFactor(c);
  switch (s.CurrentToken) {
    case TokPlus:
      NextToken(c);
      return Factor(c);
    case TokMinus: {
      NextToken(c);
      if (s.CurrentToken == TokRealConst && s.TokenText == "2147483648") {
        // The one integer whose digits alone are beyond the integer range.
        NextToken(c);
        return NewIntConst(c, INT32_MIN, nullptr);
      }
      TreeHolder f(Factor(c));
      RequireValue(c, f.get());
      return NewUnary(c, NodeNegate, f.release());
    }
    case TokAt: {
      NextToken(c);
      // @@p is the address of the procedural variable p itself; @p is the
      // address of the routine p holds, as an untyped pointer.
      const bool twice = Tok(c) == TokAt;
      if (twice) NextToken(c);
      c.Parser.KeepProcedural = true;
      TreeHolder f(Factor(c));
      c.Parser.KeepProcedural = false;
      const NodeKind k = f->NodeKind;
      if (!twice && f->Typ && f->Typ->TypeKind == TypeProcedural &&
          (k == NodeVariable || k == NodeField || k == NodeIndex || k == NodeDeref))
        return NewTypecast(c, f.release(), c.TreeOpt.PointerType, true);
      return NewUnary(c, NodeAddress, f.release());
    }
    case TokLParen: {
      NextToken(c);
      TreeHolder e(Expression(c));
      Expect(c, TokRParen);
      return e.release();
    }
    case TokNot: {
      NextToken(c);
      TreeHolder f(Factor(c));
      RequireValue(c, f.get());
      return NewUnary(c, NodeNot, f.release());
    }
    case TokNil:
      NextToken(c);
      return NewNil(c);
    case TokStringConst: {
      TreeNode* n = NewStringConst(c, s.TokenText);
      n->Line = s.TokenLine;  // made before its token is taken
      NextToken(c);
      // A string literal is indexed like a string: 'abc'[i].
      return Qualifiers(c, n, c.TreeOpt.StringConstType, nullptr);
    }
    case TokCharConst: {
      TreeNode* n = NewCharConst(c, s.TokenText.empty() ? '\0' : s.TokenText[0]);
      n->Line = s.TokenLine;  // made before its token is taken
      NextToken(c);
      return n;
    }
    case TokIntConst:
      return NewIntConst(c, TakeIntegerConstant(c), nullptr);
    case TokRealConst:
      return NewRealConst(c, TakeRealConstant(c));
    case TokLBracket:
      return SetConstructor(c);
    case TokInherited:
      return InheritedCall(c);
    case TokIdent:
      return IdentifierFactor(c);
    case TokString: {
      // STRING or STRING[n] as a type name (SizeOf(string)), or a cast to it.
      TypeEntry* t = StringType(c);
      if (Tok(c) != TokLParen) return NewTypecast(c, nullptr, t, true);
      NextToken(c);
      TreeHolder x(Expression(c));
      Expect(c, TokRParen);
      return NewTypecast(c, x.release(), t, true);
    }
    default:
      ReportError(c, "Error in expression", s.TokenLine);
  }
}

TreeNode* ActualParameters(Compiler& c) {
  if (Tok(c) == TokRParen) return nullptr;
  TreeHolder list;
  for (;;) {
    TreeHolder e(Expression(c));
    list.reset(NewArg(c, e.release(), list.release()));
    for (int i = 0; i < 2 && Tok(c) == TokColon; ++i) {
      NextToken(c);
      TreeHolder w(Expression(c));
      list.reset(NewArg(c, w.release(), list.release()));
      list->MarkWidthItem();
    }
    if (Tok(c) != TokComma) break;
    NextToken(c);
  }
  return list.release();
}

TreeNode* NewDisposeArguments(Compiler& c) {
  if (Tok(c) == TokRParen) return nullptr;
  TreeHolder first(Expression(c));
  Optimize(c, first);
  TypeEntry* object = PointedObject(first->Typ);
  if (!object && first->Sym && first->Sym->Kind == SymVariable) object = PointedObject(first->Sym->TypeRef);
  TreeHolder list(NewArg(c, first.release(), nullptr));
  if (object) PushObjectScopes(c, object);
  if (Tok(c) == TokComma) {
    NextToken(c);
    TreeHolder second(Expression(c));
    list.reset(NewArg(c, second.release(), list.release()));
  }
  if (object) PopObjectScopes(c, object);
  return list.release();
}
