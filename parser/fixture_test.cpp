// The parse fixture (parser/parse_fixture.h).
#include <sstream>

#include "driver/driver.h"
#include "parser/parse_fixture.h"

namespace {

// Renders syntax trees as S-expression text and runs the parser so that tests can compare that
// text. DumpTo recurses over a tree and writes into one stream; it asks KindName first, where a
// name means the common operator form and null sends the node on to its own switch. DumpTo and
// DumpArgs call each other to print calls. ParseRun::Parse sets up the compiler, installs a
// callback that stores the dump of a finished body in bodies, and then parses under a handler
// whose result becomes the exit code.
const char* KindName(NodeKind k) {
  switch (k) {
    case NodeRange: return "..";
    case NodeAssign: return ":=";
    case NodeLess: return "<";
    case NodeLessEqual: return "<=";
    case NodeGreater: return ">";
    case NodeGreaterEqual: return ">=";
    case NodeEqual: return "=";
    case NodeNotEqual: return "<>";
    case NodeAdd: return "+";
    case NodeSub: return "-";
    case NodeOr: return "or";
    case NodeXor: return "xor";
    case NodeIn: return "in";
    case NodeMul: return "*";
    case NodeDivide: return "/";
    case NodeDiv: return "div";
    case NodeMod: return "mod";
    case NodeAnd: return "and";
    case NodeShl: return "shl";
    case NodeShr: return "shr";
    case NodeNegate: return "neg";
    case NodeNot: return "not";
    case NodeOtherRange: return "range";
    case NodeIndex: return "index";
    case NodeDeref: return "^";
    case NodeAddress: return "@";
    default: return nullptr;
  }
}

void DumpTo(std::ostream& o, const TreeNode* n);

// Collects the Right chain and walks it backwards to get source order: for f(a, b) the chain is b,
// a and the output is " a b". Each argument brings its own leading space, so an empty list adds
// nothing to the call.
void DumpArgs(std::ostream& o, const TreeNode* args) {
  // Argument lists run from the last argument to the first.
  std::vector<const TreeNode*> v;
  for (const TreeNode* a = args; a; a = a->Right) v.push_back(a);
  for (size_t i = v.size(); i-- > 0;) {
    o << ' ';
    // The argument node is only a link: its expression is in Left, and a nonzero Value.Int puts a
    // colon before it.
    if (v[i]->Value.Int) o << ':';
    DumpTo(o, v[i]->Left);
  }
}

void DumpTo(std::ostream& o, const TreeNode* n) {
  // A null child still prints, which keeps the positions fixed: an IF whose Third is null ends in
  // nil.
  if (!n) {
    o << "nil";
    return;
  }
  if (const char* name = KindName(n->NodeKind)) {
    o << '(' << name << ' ';
    DumpTo(o, n->Left);
    // These four kinds have a single operand, in Left. Without the test, a negated x with no Right
    // would print as (neg x nil) instead of (neg x).
    if (n->NodeKind != NodeNegate && n->NodeKind != NodeNot && n->NodeKind != NodeDeref &&
        n->NodeKind != NodeAddress) {
      o << ' ';
      DumpTo(o, n->Right);
    }
    o << ')';
    return;
  }
  switch (n->NodeKind) {
    case NodeVariable: o << (n->Sym ? n->Sym->Name : "?"); return;
    case NodeIntConst: o << n->Value.Int; return;
    case NodeCharConst: o << '\'' << n->Value.Char << '\''; return;
    case NodeStringConst: o << '"' << n->Value.Str << '"'; return;
    case NodeRealConst: o << n->Value.Real; return;
    case NodeSetConst: {
      o << "[";
      bool first = true;
      // Member b is bit b mod 8 of byte b / 8, lowest bit first: 10 is tested with mask 4 in byte
      // 1. Members print as ordinals, so 1, 3..5 gives [1 3 4 5].
      for (int b = 0; b < 256; ++b)
        if ((*n->Value.Set)[b >> 3] & (1 << (b & 7))) {
          o << (first ? "" : " ") << b;
          first = false;
        }
      o << "]";
      return;
    }
    case NodeTypecast:
      // Conversions the tree optimizer inserts are left out; casts written
      // in the source are shown.
      if (IsImplicitCast(n)) return DumpTo(o, n->Left);
      o << "(cast ";
      DumpTo(o, n->Left);
      o << ')';
      return;
    case NodeField:
      o << "(. ";
      DumpTo(o, n->Left);
      o << ' ' << (n->Value.Symbol ? n->Value.Symbol->Name : "?") << ')';
      return;
    case NodeCall:
      // The order of the tests matters: the mcall form uses Right as well, so testing Right first
      // would print it as a pcall.
      if (n->Value.Symbol) {
        o << "(mcall " << n->Value.Symbol->Name << ' ';
        DumpTo(o, n->Right);
      } else if (n->Right) {
        o << "(pcall ";
        DumpTo(o, n->Right);
      } else {
        o << "(call " << (n->Sym ? n->Sym->Name : "?");
      }
      DumpArgs(o, n->Left);
      o << ')';
      return;
    case NodeBlock:
      o << "(block";
      // Left leads from link to link, and Right of each link holds the statement itself.
      for (const TreeNode* l = n->Left; l; l = l->Left) {
        o << ' ';
        DumpTo(o, l->Right);
      }
      o << ')';
      return;
    case NodeIf:
      o << "(if ";
      DumpTo(o, n->Left);
      o << ' ';
      DumpTo(o, n->Right);
      o << ' ';
      DumpTo(o, n->Third);
      o << ')';
      return;
    case NodeWhile: o << "(while "; DumpTo(o, n->Left); o << ' '; DumpTo(o, n->Right); o << ')'; return;
    case NodeRepeat: o << "(repeat "; DumpTo(o, n->Left); o << ' '; DumpTo(o, n->Right); o << ')'; return;
    case NodeWith: o << "(with "; DumpTo(o, n->Left); o << ' '; DumpTo(o, n->Right); o << ')'; return;
    case NodeFor:
      o << (n->IsDownto() ? "(fordown " : "(for ");
      DumpTo(o, n->Left);
      o << ' ';
      DumpTo(o, n->Right);
      o << ' ';
      // The loop body is in Value.Body, not in Third.
      DumpTo(o, n->Value.Body);
      o << ')';
      return;
    case NodeCase: {
      o << "(case ";
      DumpTo(o, n->Left);
      std::vector<const TreeNode*> items;
      // Case items are chained through Left like the statements of a block; Right of an item holds
      // its labels and Third its statement.
      for (const TreeNode* i = n->Right; i; i = i->Left) items.push_back(i);
      for (const TreeNode* i : items) {
        o << " [";
        DumpTo(o, i->Right);
        o << ": ";
        DumpTo(o, i->Third);
        o << "]";
      }
      o << " else ";
      DumpTo(o, n->Third);
      o << ')';
      return;
    }
    case NodeBreak: o << "break"; return;
    case NodeContinue: o << "continue"; return;
    case NodeExit: o << "exit"; return;
    case NodeAsm: o << "asm"; return;
    case NodeGoto: o << "(goto " << n->Value.Str << ')'; return;
    case NodeLabelDef: o << "(label " << n->Value.Str << ')'; return;
    default: o << "(kind" << int(n->NodeKind) << ')'; return;
  }
}

}  // namespace

std::string Dump(const TreeNode* n) {
  std::ostringstream o;
  DumpTo(o, n);
  return o.str();
}

// The output capture and the callback point into this object, so it must stay at its address while
// the compiler can use them. If the parse stops early, bodies keeps what was finished before the
// stop.
int ParseRun::Parse(const std::string& src) {
  Compiler& cc = *c;
  cc.Out.CaptureTo(&out);
  cc.Parser.ParseOnly = true;
  cc.Parser.OnBody = [this](BodyKind kind, SymbolEntry* routine, TreeNode* body) {
    std::string key = kind == BodyKind::MainProgram ? "main" : kind == BodyKind::UnitInit ? "init" : routine->Name;
    bodies[key] = Dump(body);
    // With two methods called Draw the later one overwrites bodies["Draw"]; the AsmName key gives
    // a test a second way to reach a body.
    if (routine) bodies[routine->AsmName] = bodies[key];  // methods share their Name
    if (inspect && kind != BodyKind::Routine) inspect(body);
    if (hook) hook(kind, routine, body);
  };
  code = RunWithHandler(cc, [&] {
    ConnectModules(cc);
    // GlobalList must exist before it becomes CurrentList, and CurrentList must be set before
    // EnterBuiltins, which adds to it. The scanner starts after the source is opened and before
    // the parse, which expects its first token to be read already.
    cc.Symbols.GlobalList = NewSymbolList(cc);
    cc.Symbols.CurrentList = cc.Symbols.GlobalList;
    PushScope(cc.Symbols, cc.Symbols.GlobalList);
    EnterBuiltins(cc);
    OpenStringSource(cc, "TEST.PAS", src);
    StartScanner(cc);
    ParseProgramOrUnit(cc);
  });
  return code;
}
