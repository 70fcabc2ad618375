// Statement parser.
#include <algorithm>

#include "parser/parser_internal.h"

void PushObjectScopes(Compiler& c, TypeEntry* object) {
  // The farthest ancestor first, the object's own list last (on top): a
  // name is found in the object itself, then in its nearest ancestor, so a
  // member redeclared in a descendant hides the one it replaces.
  std::vector<SymbolList*> lists;
  for (TypeEntry* t = object; t && t->TypeKind == TypeObject && lists.size() < 1000;
       t = t->Ancestor ? t->Ancestor->TypeRef : nullptr)
    lists.push_back(t->Fields);
  for (size_t i = lists.size(); i-- > 0;) PushScope(c.Symbols, lists[i]);
}

void PopObjectScopes(Compiler& c, TypeEntry* object) {
  int guard = 0;
  for (TypeEntry* t = object; t && t->TypeKind == TypeObject && guard < 1000;
       t = t->Ancestor ? t->Ancestor->TypeRef : nullptr, ++guard)
    PopScope(c.Symbols, t->Fields);
}

std::string CurrentLabelName(Compiler& c) {
  const ScannerState& s = c.Scanner;
  std::string own = "_" + (s.CurrentToken == TokIntConst ? std::to_string(s.TokenValue) : s.TokenTextUpper);
  return c.Symbols.RoutinePrefix.empty() ? own : FitName(c.Symbols.RoutinePrefix + own);
}

namespace {

// Statements up to the closer (END or UNTIL) as a block node; the closer is
// not consumed.
TreeNode* StatementList(Compiler& c, uint8_t closer) {
  TreeHolder block(NewUnary(c, NodeBlock, nullptr));
  TreeNode* last = nullptr;
  while (Tok(c) != closer) {
    // END, UNTIL or ELSE where they do not close this list.
    const uint8_t t = Tok(c);
    if (t == TokEndOfInput || t == TokEnd || t == TokUntil || t == TokElse) Expect(c, closer);
    TreeHolder st(Statement(c));
    TreeNode* link = NewBinary(c, NodeStatement, nullptr, st.release());
    if (last) last->Left = link;
    else block->Left = link;
    last = link;
    if (Tok(c) == closer) break;
    if (Tok(c) == TokSemicolon) NextToken(c);
  }
  return block.release();
}

// A statement after DO, or nil when ";" follows.
TreeNode* Body(Compiler& c) { return Tok(c) == TokSemicolon ? nullptr : Statement(c); }

TreeNode* WhileStatement(Compiler& c) {
  Expect(c, TokWhile);
  TreeHolder cond(Expression(c));
  Expect(c, TokDo);
  TreeHolder body(Body(c));
  return NewWhile(c, cond.release(), body.release());
}

TreeNode* RepeatStatement(Compiler& c) {
  Expect(c, TokRepeat);
  TreeHolder block(StatementList(c, TokUntil));
  Expect(c, TokUntil);
  TreeHolder cond(Expression(c));
  return NewRepeat(c, cond.release(), block.release());
}

TreeNode* IfStatement(Compiler& c) {
  Expect(c, TokIf);
  TreeHolder cond(Expression(c));
  Expect(c, TokThen);
  TreeHolder thenPart(Tok(c) == TokElse ? nullptr : Statement(c));
  TreeHolder elsePart;
  if (Tok(c) == TokElse) {
    NextToken(c);
    elsePart.reset(Statement(c));
  }
  return NewIf(c, cond.release(), thenPart.release(), elsePart.release());
}

TreeNode* ForStatement(Compiler& c) {
  Expect(c, TokFor);
  TreeHolder assign(Expression(c));
  if (assign->NodeKind != NodeAssign) Expected(c, "assignment");
  bool down = false;
  if (Tok(c) == TokDownto) {
    NextToken(c);
    down = true;
  } else {
    Expect(c, TokTo);
  }
  TreeHolder limit(SimpleExpression(c));
  Optimize(c, limit);
  Expect(c, TokDo);
  TreeHolder body(Body(c));
  return NewFor(c, assign.release(), limit.release(), body.release(), down);
}

TreeNode* CaseStatement(Compiler& c) {
  Expect(c, TokCase);
  TreeHolder selector(Expression(c));
  Optimize(c, selector);
  // The selector is an ordinal value (an integer, character, boolean or
  // enumeration): not a string, real, structure, set or pointer.
  if (const TypeEntry* t = selector ? selector->Typ : nullptr;
      t && t->TypeKind != TypeOrdinal && t->TypeKind != TypeBoolean && t->TypeKind != TypeEnum &&
      t->TypeKind != TypeUntyped)
    ReportError(c, "Ordinal expected", selector->Line);
  Expect(c, TokOf);
  TreeHolder items;
  for (;;) {
    TreeHolder label(Expression(c));
    Optimize(c, label);
    if (Tok(c) == TokComma) {
      NextToken(c);
      items.reset(NewCaseItem(c, items.release(), label.release(), nullptr));
      continue;
    }
    Expect(c, TokColon);
    // An empty statement (also right before ELSE or END) is an empty
    // block: an item without a statement would share the branch of the
    // label after it.
    TreeHolder st(Tok(c) == TokElse || Tok(c) == TokEnd ? nullptr : Statement(c));
    if (!st) st.reset(NewUnary(c, NodeBlock, nullptr));
    items.reset(NewCaseItem(c, items.release(), label.release(), st.release()));
    if (Tok(c) != TokElse && Tok(c) != TokEnd) Expect(c, TokSemicolon);
    if (Tok(c) == TokElse || Tok(c) == TokEnd) break;
  }
  // The else part is a statement list, as in a block: "else a; b; end".
  TreeHolder elsePart;
  if (Tok(c) == TokElse) {
    NextToken(c);
    elsePart.reset(StatementList(c, TokEnd));
    TreeNode* first = elsePart->Left;
    if (first && !first->Left) {  // one statement: no block around it
      TreeNode* st = first->Right;
      first->Right = nullptr;
      elsePart.reset(st);
    }
  }
  Expect(c, TokEnd);
  return NewCase(c, selector.release(), items.release(), elsePart.release());
}

// One record (or object) expression of a WITH and what follows it; further
// expressions after "," open nested WITH statements.
TreeNode* WithPart(Compiler& c) {
  DepthGuard guard(c);
  TreeHolder e(Expression(c));
  Optimize(c, e);
  TypeEntry* t = e->Typ;
  if (!t || (t->TypeKind != TypeRecord && t->TypeKind != TypeObject))
    ReportError(c, "Error in WITH expression", c.Scanner.PrevTokenLine);
  if (t->TypeKind == TypeRecord) {
    PushScope(c.Symbols, t->Fields);
  } else {
    PushObjectScopes(c, t);
    c.Parser.WithObjects.emplace_back(t, e.get());
  }
  TreeHolder body;
  if (Tok(c) == TokComma) {
    NextToken(c);
    body.reset(WithPart(c));
  } else {
    Expect(c, TokDo);
    body.reset(Body(c));
  }
  if (t->TypeKind == TypeRecord) {
    PopScope(c.Symbols, t->Fields);
  } else {
    PopObjectScopes(c, t);
    c.Parser.WithObjects.pop_back();
  }
  return NewWith(c, e.release(), body.release());
}

TreeNode* WithStatement(Compiler& c) {
  Expect(c, TokWith);
  return WithPart(c);
}

TreeNode* GotoStatement(Compiler& c) {
  Expect(c, TokGoto);
  if (!IsIdentOrInteger(Tok(c))) ReportError(c, "label identifier expected", c.Scanner.TokenLine);
  std::string name = CurrentLabelName(c);
  SymbolEntry* label = Lookup(c.Symbols, name);
  if (!label || label->Kind != SymLabel) ReportError(c, "unknown label", c.Scanner.TokenLine);
  c.Parser.Gotos.push_back({label, c.Scanner.TokenLine});
  NextToken(c);
  TreeNode* n = NewGoto(c, label->Name);
  n->Value.Str = label->Name;  // the full name: labels differing late stay apart
  n->Sym = label;
  return n;
}

// A procedural value standing alone as a statement is a call of it.
bool IsProceduralValue(const TreeNode* n) {
  return (n->NodeKind == NodeField || n->NodeKind == NodeIndex || n->NodeKind == NodeDeref) && n->Typ &&
         n->Typ->TypeKind == TypeProcedural;
}

TreeNode* SimpleStatement(Compiler& c) {
  if (c.Parser.LabelsDeclared > 0 && IsIdentOrInteger(Tok(c))) {
    SymbolEntry* label = Lookup(c.Symbols, CurrentLabelName(c));
    if (label && label->Kind == SymLabel) {
      NextToken(c);
      Expect(c, TokColon);
      if (label->Flags & FlagDefined) ReportError(c, "Label already defined", c.Scanner.PrevTokenLine);
      label->Flags |= FlagDefined;
      TreeNode* n = NewLabelDef(c, label);
      n->Value.Str = label->Name;
      return n;
    }
  }
  const int32_t line = c.Scanner.TokenLine;
  TreeHolder e(Expression(c));
  if (IsProceduralValue(e.get())) {
    // The call names the field, or the variable the element or pointer
    // target belongs to.
    const TreeNode* holder = e.get();
    while ((holder->NodeKind == NodeIndex || holder->NodeKind == NodeDeref) && !holder->Sym && holder->Left)
      holder = holder->Left;
    TreeHolder call(NewCall(c, holder->NodeKind == NodeField ? holder->Value.Symbol : holder->Sym));
    call->Typ = e->Typ->ElementType;
    call->Right = e.release();
    e = std::move(call);
  }
  NodeKind k = e->NodeKind;
  if (k != NodeAssign && k != NodeCall && k != NodeAsm) ReportError(c, "Error in expression", e->Line);
  // Fail in a constructor marks the object as failed and leaves at once.
  const auto& bodies = c.Parser.BodyStack;
  if (k == NodeCall && !e->Left && e->Sym && e->Sym == LookupSystem(c.Symbols, "_FAIL") && !bodies.empty() &&
      (bodies.back().Entry->RoutineFlags & RoutineConstructor)) {
    TreeHolder block(NewUnary(c, NodeBlock, nullptr));
    TreeNode* first = NewBinary(c, NodeStatement, nullptr, e.release());
    block->Left = first;
    first->Left = NewBinary(c, NodeStatement, nullptr, NewExit(c));
    return block.release();
  }
  if (k == NodeCall) e->MarkCallStatement();
  // A call written without arguments.
  if (k == NodeCall && !e->Left)
    CheckArgumentCount(c, e.get(), e->Right ? e->Right->Typ : nullptr, line);
  return e.release();
}

// BREAK, CONTINUE or EXIT where the program declares nothing of that name
// (they are standard names, which a declaration hides); nil otherwise.
TreeNode* StandardJump(Compiler& c) {
  const std::string& word = c.Scanner.TokenTextUpper;
  TreeNode* (*make)(Compiler&) = word == "BREAK"      ? NewBreak
                                 : word == "CONTINUE" ? NewContinue
                                 : word == "EXIT"     ? NewExit
                                                      : nullptr;
  if (!make || LookupName(c, "_" + word)) return nullptr;
  NextToken(c);
  return make(c);
}

}  // namespace

TreeNode* AsmStatement(Compiler& c) {
  Expect(c, TokAsm);
  if (Tok(c) != TokEnd) {
    if (!c.Switches.AsmBlocksSkipped) {
      ResetInstructionList(c);
      AssembleBlock(c);
    } else {
      ScannerState& s = c.Scanner;
      while (s.CurrentToken != TokEnd && s.CurrentToken != TokEndOfInput) {
        while (s.CurrentChar != 13 && s.CurrentChar != 10 && s.CurrentChar != EndMarker) NextChar(c);
        NextToken(c);
      }
    }
  }
  Expect(c, TokEnd);
  c.Parser.AsmLists.push_back(TakeInstructionList(c));
  const InstructionList& list = c.Parser.AsmLists.back();
  return NewAsmBlock(c, InstructionRange{list.First(), list.Last()});
}

TreeNode* Statement(Compiler& c) {
  DepthGuard guard(c);
  switch (Tok(c)) {
    case TokBegin: return CompoundStatement(c);
    case TokWhile: return WhileStatement(c);
    case TokRepeat: return RepeatStatement(c);
    case TokAsm: return AsmStatement(c);
    // The empty statement: before ";" and before the words that end a
    // statement (if c then end, while c do until, ...).
    case TokSemicolon:
    case TokEnd:
    case TokUntil:
    case TokElse:
      return nullptr;
    case TokIf: return IfStatement(c);
    case TokFor: return ForStatement(c);
    case TokGoto: return GotoStatement(c);
    case TokCase: return CaseStatement(c);
    case TokWith: return WithStatement(c);
    case TokIdent:
      if (TreeNode* jump = StandardJump(c)) return jump;
      return SimpleStatement(c);
    default: return SimpleStatement(c);
  }
}

TreeNode* CompoundStatement(Compiler& c) {
  if (Tok(c) != TokBegin) return nullptr;
  NextToken(c);
  TreeHolder block(StatementList(c, TokEnd));
  Expect(c, TokEnd);
  return block.release();
}

void CheckGotoTargets(Compiler& c, size_t from) {
  auto& gotos = c.Parser.Gotos;
  for (size_t i = from; i < gotos.size(); ++i)
    if (!(gotos[i].Label->Flags & FlagDefined))
      ReportError(c, "Label not defined (" + gotos[i].Label->Name + ")", gotos[i].Line);
  gotos.resize(std::min(from, gotos.size()));
}
