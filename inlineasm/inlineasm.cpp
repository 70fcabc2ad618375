/*
 * Parses an inline assembler block straight from the compiler's scanner and appends its
 * instructions to the instruction list. AssembleBlock switches the scanner to line mode and runs
 * an Assembler, which reads statement by statement until END. Operands that are not plain
 * registers or labels go through expression trees, which are reduced to an immediate, a symbol
 * name or a memory reference. The kinds of the parsed operands then select the emit call. The
 * mnemonic and line of the current statement are shared by the parsing steps, and an error ends
 * the block at once.
 */
#include "inlineasm/inlineasm.h"

#include <string>
#include <vector>

#include "codegen/asm_services.h"
#include "context/compiler.h"
#include "context/diag.h"
#include "instrlist/instr.h"
#include "objwriter/output.h"
#include "scanner/scanner.h"
#include "symbols/symbols.h"
#include "tree/tree.h"
#include "treeopt/treeopt.h"

// ---- Table look-ups --------------------------------------------------------------

uint16_t LookupMnemonic(std::string_view word) {
  // A result of 0 means no mnemonic; Statement relies on it to tell an instruction from any other
  // word.
  if (word.size() < 2) return 0;
  return FindMnemonic(word);
}

uint8_t LookupRegister(std::string_view word) { return FindRegister(word); }

// Returns 0 to 7 for ST0 to ST7, 100 to 107 for MM0 to MM7 and -1 for anything else, so one number
// carries both the register set and the index. Setting bit 0x20 folds capitals to small letters: S
// (0x53) becomes s (0x73).
int LookupFpuMmx(std::string_view word) {
  if (word.size() != 3 || word[2] < '0' || word[2] > '7') return -1;
  const char a = static_cast<char>(word[0] | 0x20), b = static_cast<char>(word[1] | 0x20);
  if (a == 's' && b == 't') return word[2] - '0';
  if (a == 'm' && b == 'm') return 100 + (word[2] - '0');
  return -1;
}

// Gives the operand size in bytes for the data words, and special codes for OFFSET and NEAR. With
// 0 the word is no size keyword, and the caller leaves it unread.
int8_t SizeKeyword(std::string_view word) {
  const std::string w = UpperCase(word);
  if (w == "BYTE") return 1;
  if (w == "WORD") return 2;
  if (w == "DWORD") return 4;
  if (w == "QWORD") return 8;
  if (w == "TBYTE") return 10;
  if (w == "OFFSET") return SizeAddressOf;
  if (w == "NEAR") return 16;
  return 0;
}

int8_t RegSize(uint8_t reg) {
  switch (reg) {
    case 0:
      return 0;
    case RegAh: case RegAl: case RegBh: case RegBl:
    case RegCh: case RegCl: case RegDh: case RegDl:
      return 1;
    default:
      // Relies on the 32-bit registers being numbered without a gap from RegEax to RegEbp.
      // Whatever is neither in that range nor listed above counts as two bytes, segment registers
      // included.
      return reg >= RegEax && reg <= RegEbp ? 4 : 2;
  }
}

// Packs one to four characters into a number with the first character in the highest used byte:
// 'AB' gives 0x4142, which is 16706. An empty or longer string returns false and leaves value
// untouched.
bool PackChars(std::string_view s, int32_t& value) {
  if (s.empty() || s.size() > 4) return false;
  uint32_t v = 0;
  // The cast to unsigned char keeps a character of 0x80 or above from being sign-extended over the
  // bytes already packed.
  for (char ch : s) v = (v << 8) | static_cast<unsigned char>(ch);
  value = static_cast<int32_t>(v);
  return true;
}

namespace {

// Kinds of a parsed operand.
enum : uint8_t {
  AsmNone = 0,
  AsmRegister = 1,
  AsmMemory = 2,
  AsmImmediate = 3,
  AsmFpu = 4,
  AsmText = 7,
  AsmMmx = 8,
};

// One parsed operand. Kind decides which of the value fields below means anything. Size holds the
// size written in the source, or 0 if none was; a register's size is derived from the register
// instead.
struct AsmOperand {
  uint8_t Kind = AsmNone;
  int8_t Size = 0;
  uint8_t Reg = 0;      // AsmRegister
  uint16_t Number = 0;  // AsmFpu, AsmMmx
  int32_t Value = 0;    // AsmImmediate
  MemRef Mem;           // AsmMemory
  std::string Text;     // AsmText
};

bool IsSegmentRegister(uint8_t r) {
  return r == RegCs || r == RegDs || r == RegEs || r == RegFs || r == RegGs || r == RegSs;
}

bool IsLabelChar(char ch) {
  return (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || ch == '_' ||
         ch == '@';
}

bool IsRegisterVariable(const TreeNode* n) {
  return n && n->NodeKind == NodeVariable && n->Sym && n->Sym->Kind == SymRegister;
}

// Looks through the whole tree, and a null tree has no register. It recurses once per level, so it
// depends on the parser's limit on depth.
bool ContainsRegister(const TreeNode* n) {
  if (!n) return false;
  return IsRegisterVariable(n) || ContainsRegister(n->Left) || ContainsRegister(n->Right) ||
         ContainsRegister(n->Third);
}

// Frees a tree being built when parsing stops half-way.
struct TreeGuard {
  // A reference, because the optimizer and the code generator may put another node in the caller's
  // pointer; the tree that is there at the end is the one freed.
  TreeNode*& Root;
  ~TreeGuard() { FreeTree(Root); }
};

// Keeps the scanner in line mode and marks new instructions for the time of
// one block, also when the block stops with an error.
struct BlockMode {
  Compiler& c;
  explicit BlockMode(Compiler& comp) : c(comp) {
    c.Instr.InAsmBlock = true;
    SetAsmLineMode(c, true);
  }
  ~BlockMode() {
    c.Instr.InAsmBlock = false;
    SetAsmLineMode(c, false);
  }
};

// Recursive-descent reader for one block. The parse methods expect their first token to be current
// and leave the scanner on the token after what they read. Errors leave through Fail from any
// depth, so a tree under construction must be owned by a TreeHolder or TreeGuard at each point
// where parsing can stop.
class Assembler {
 public:
  explicit Assembler(Compiler& c) : c_(c), s_(c.Scanner) {}

  void Block() {
    while (s_.CurrentToken != TokEnd) {
      // Checked before Statement, which would report the end of input as an unknown identifier.
      // END itself is not read here and stays current for the caller.
      if (s_.CurrentToken == TokEndOfInput) Expected(c_, KeywordTable[TokEnd]);
      Statement();
    }
  }

 private:
  Compiler& c_;
  ScannerState& s_;
  int32_t line_ = 0;  // line of the instruction being read: errors are reported there
  // Mnemonic of the current statement, or 0 if it has none. Operand parsing looks at it too, to
  // decide whether ST and SHORT have a special meaning.
  uint16_t op_ = 0;
  // Depth of the expression being read: parentheses, signs and operators
  // make a tree as deep as their count, which is evaluated recursively.
  int32_t depth_ = 0;
  static constexpr int32_t kMaxDepth = 400;

  [[noreturn]] void Fail(std::string_view message) { ReportError(c_, message, line_); }

  // With a target whose object files the compiler writes itself, every
  // instruction must have an encoding: checked here, at its line.
  void CheckEncodable() {
    // Looks only at the end of the list, so it must run directly after the emit it is meant to
    // check. An empty answer means there is nothing to object to.
    const Instruction* p = c_.Instr.List.Last();
    if (!p) return;
    const std::string why = ::CheckEncodable(c_, *p);
    if (!why.empty()) Fail("Instruction cannot be encoded: " + InstructionText(c_, *p) + " (" + why + ")");
  }

  // One more level of the expression being read.
  void Deeper() {
    // Level 400 is still accepted and 401 fails. Nothing is counted down here: each caller brings
    // depth_ back to its own starting value.
    if (++depth_ > kMaxDepth) Fail("Nesting too deep");
  }

  void Next() { NextToken(c_); }

  void Expect(uint8_t code) {
    if (s_.CurrentToken != code) Fail(std::string(KeywordTable[code]) + " expected");
    Next();
  }

  bool AtLineEnd() const {
    // Either character ends a line. Where CR LF arrives as two tokens, the second one makes an
    // empty statement, which Statement accepts.
    return s_.CurrentToken == TokUnknown && (s_.TokenText == "\r" || s_.TokenText == "\n");
  }

  // The current token as a word: identifiers and keywords; "" for others.
  std::string_view Word() const {
    const uint8_t t = s_.CurrentToken;
    if (t == TokIdent) return s_.TokenText;
    // Words such as AND, OR, SHL and DIV are language keywords and mnemonics at once, so they must
    // come through as words. The test of the first letter keeps out tokens in this range that are
    // written with signs.
    if (t >= TokProgram && t <= TokAbsolute && !s_.TokenText.empty()) {
      const char ch = s_.TokenText[0];
      if ((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z')) return s_.TokenText;
    }
    return {};
  }

  uint8_t RegisterWord() const { return s_.CurrentToken == TokIdent ? LookupRegister(s_.TokenText) : 0; }

  // ---- Lines -------------------------------------------------------------------

  void Statement() {
    line_ = s_.TokenLine;
    if (s_.CurrentToken == TokAt) {
      // Labels are put in capitals here and in the operand parsers alike, so a jump to @@loop
      // finds @@LOOP. After the colon the same statement may go on with an instruction.
      std::string name = UpperCase(ReadAsmLabel());
      Expect(TokColon);
      EmitLabel(c_, name);
    }
    op_ = LookupMnemonic(Word());
    if (op_ != 0) {
      Next();
      // An instruction without operands. Its separator is read here, and the rest of the line
      // becomes the next statement.
      if (AtLineEnd() || s_.CurrentToken == TokSemicolon) {
        EmitOp(c_, op_);
        CheckEncodable();
        Next();
        return;
      }
      // END right after the mnemonic is left unread, because the loop in Block stops on it.
      if (s_.CurrentToken == TokEnd) {
        EmitOp(c_, op_);
        CheckEncodable();
        return;
      }
      const uint16_t str = LookupMnemonic(Word());
      // Both ranges are tested, so REP MOVSB is taken as a pair, while any other word after the
      // mnemonic stays current and is parsed as an operand.
      if (op_ >= OpFirstRepeat && op_ <= OpLastRepeat && str >= OpFirstString && str <= OpLastString) {
        // A repeat prefix and its string instruction: two instructions.
        Next();
        EmitOp(c_, op_);
        EmitOp(c_, str);
      } else {
        AsmOperand o[3];
        int n = 1;
        ParseOperand(o[0]);
        // Stops after three operands. A further comma is left current and fails in the check at
        // the end of the statement.
        while (n < 3 && s_.CurrentToken == TokComma) {
          Next();
          ParseOperand(o[n++]);
        }
        if (!EmitInstruction(o, n)) Fail("Syntax error");
        CheckEncodable();
      }
    }
    // A semicolon and a line end may follow each other. Without a separator, the next token must
    // be END or another mnemonic, which then starts a new statement on the same line; anything
    // else is an error.
    if (s_.CurrentToken == TokSemicolon) Next();
    if (AtLineEnd())
      Next();
    else if (s_.CurrentToken != TokEnd && LookupMnemonic(Word()) == 0)
      Fail("Unknown identifier");
  }

  // "@" and the label characters that follow it, behind the routine prefix
  // (labels are local to their routine). Reads on.
  std::string ReadAsmLabel() {
    std::string text = s_.TokenText;
    // The label is collected character by character before the next token is scanned, since the
    // scanner would not deliver something like @@1 as one token. Next may only be called once the
    // label characters are used up.
    while (IsLabelChar(s_.CurrentChar)) {
      text.push_back(s_.CurrentChar);
      NextChar(c_);
    }
    if (text.size() < 2) Fail("Label expected");
    Next();
    return FitName(c_.Symbols.RoutinePrefix + text);
  }

  // ---- Operands ------------------------------------------------------------------

  void ParseOperand(AsmOperand& o) {
    o = AsmOperand{};
    // The order of the tests settles what a word means: a register first, then a label, then an
    // FPU or MMX register. What is left goes to ParseMemoryOperand, which also handles constants.
    if (uint8_t r = RegisterWord()) {
      o.Kind = AsmRegister;
      o.Reg = r;
      Next();
      return;
    }
    if (s_.CurrentToken == TokAt) {
      o.Kind = AsmText;
      o.Text = UpperCase(ReadAsmLabel());
      return;
    }
    if (s_.CurrentToken == TokIdent) {
      int f = LookupFpuMmx(s_.TokenText);
      if (f >= 0) {
        Next();
        o.Kind = f >= 100 ? AsmMmx : AsmFpu;
        // The remainder strips the set marker: 103 for MM3 leaves 3, and 5 for ST5 stays 5.
        o.Number = static_cast<uint16_t>(f % 100);
        return;
      }
      // Plain ST is a register only for mnemonics that begin with f; elsewhere it can be an
      // ordinary identifier. ST alone means register 0, and ST(3) gives 3.
      if (s_.TokenTextUpper == "ST" && MnemonicName(op_).starts_with('f')) {
        Next();
        int32_t n = 0;
        if (s_.CurrentToken == TokLParen) {
          Next();
          if (s_.CurrentToken != TokIntConst) Fail("Error in expression");
          n = TakeIntegerConstant(c_);
          Expect(TokRParen);
          if (n < 0 || n > 7) Fail("Error in expression");
        }
        o.Kind = AsmFpu;
        o.Number = static_cast<uint16_t>(n);
        return;
      }
    }
    ParseMemoryOperand(o);
  }

  void ParseMemoryOperand(AsmOperand& o) {
    if (s_.CurrentToken != TokLBracket) {
      // "jmp short @@1": the writer makes every jump to a label short when
      // it certainly reaches its label, so the keyword needs no size of its own.
      if (IsAnyJump(op_) && s_.CurrentToken == TokIdent && s_.TokenTextUpper == "SHORT") Next();
      // Reads the words in front of the operand: in BYTE PTR [EAX], BYTE sets the size to 1 and
      // PTR is skipped. The size is also kept when a label or constant follows instead of a
      // bracket.
      o.Size = SizeKeyword(Word());
      if (o.Size != 0) Next();
      if (s_.CurrentToken == TokIdent && s_.TokenTextUpper == "PTR") Next();
    }
    uint8_t segment = 0;
    // A segment override, as in DWORD PTR FS:[0], must be followed by a bracket; with a label or a
    // bare value it is an error.
    if (uint8_t r = RegisterWord(); IsSegmentRegister(r)) {
      segment = r;
      Next();
      Expect(TokColon);
    }
    if (s_.CurrentToken == TokAt) {
      if (segment != 0) Fail("Error in expression");
      o.Kind = AsmText;
      o.Text = UpperCase(ReadAsmLabel());
      return;
    }
    if (s_.CurrentToken == TokLBracket) {
      Next();
      ParseAddress(o);
      Expect(TokRBracket);
      // Set after ParseAddress, which initializes the memory reference and may take a segment from
      // a variable's location. The override written in the source therefore wins.
      if (segment != 0) o.Mem.Segment = segment;
      return;
    }
    if (segment != 0) Fail("Error in expression");
    ParseValue(o);
  }

  // An operand without brackets: a constant or a named variable or routine.
  void ParseValue(AsmOperand& o) {
    ResetRegisters(c_);
    TreeNode* root = ParseAsmExpression();
    TreeGuard guard{root};
    // Tested before optimizing, so an expression such as EAX+4 without brackets is refused while
    // its register node is still in the tree.
    if (ContainsRegister(root)) Fail("Error in expression");
    OptimizeTree(c_, root);
    if (!root) Fail("Error in expression");
    // Only a single node is accepted here: 4*2+1 passes if the optimizer has reduced it to the
    // constant 9, while an operator that remains falls to the default case.
    switch (root->NodeKind) {
      case NodeIntConst:
        o.Kind = AsmImmediate;
        o.Value = root->Value.Int;
        return;
      case NodeCharConst:
        o.Kind = AsmImmediate;
        o.Value = static_cast<unsigned char>(root->Value.Char);
        return;
      case NodeStringConst:
        if (!PackChars(root->Value.Str, o.Value)) Fail("Error in expression");
        o.Kind = AsmImmediate;
        return;
      case NodeVariable:
        Generate(root);
        // A variable can stand without brackets only if its location is a bare symbol name. A
        // variable reached through a base register or with a displacement cannot be expressed as
        // text, so it needs brackets.
        if (root && root->Location.Kind == LocMemory && !root->Location.Name.empty() &&
            root->Location.Base == 0 && root->Location.Index == 0 && root->Location.Disp == 0) {
          o.Kind = AsmText;
          o.Text = root->Location.Name;
          return;
        }
        Fail("Memory operands must be written in brackets");
      case NodeField:
        Fail("Memory operands must be written in brackets");
      default:
        Fail("Error in expression");
    }
  }

  // Gives the variable node its location. The block is parsed before its
  // routine is generated, so the code generator is told the nesting depth of
  // the routine being parsed (variables of enclosing routines are reached
  // through the static links from there).
  void Generate(TreeNode*& slot) {
    int32_t& level = c_.Codegen.CurrentLevel;
    const int32_t saved = level;
    level = c_.Symbols.NestingDepth;
    GenerateNode(c_, slot);
    level = saved;
  }

  // ---- Addresses -------------------------------------------------------------------

  struct Term {
    // Points to the pointer inside the tree, not to the node, so that a node replaced by the
    // optimizer stays linked into the tree that TreeGuard frees.
    TreeNode** Slot;
    bool Negative;
  };

  // The terms of a sum or difference, with their signs.
  static void Flatten(TreeNode*& slot, bool negative, std::vector<Term>& terms) {
    // Walks down through sums, differences and negations and flips the sign on the right of each
    // minus. For a-(b-4) the terms are +a, -b and +4. Any other node is one term, left whole.
    TreeNode* n = slot;
    if (n->NodeKind == NodeAdd || n->NodeKind == NodeSub) {
      Flatten(n->Left, negative, terms);
      Flatten(n->Right, n->NodeKind == NodeSub ? !negative : negative, terms);
    } else if (n->NodeKind == NodeNegate && n->Left) {
      Flatten(n->Left, !negative, terms);
    } else {
      terms.push_back({&slot, negative});
    }
  }

  // The inside of "[" ... "]": registers (one of them possibly scaled), at
  // most one variable and constants, added or subtracted in any order.
  void ParseAddress(AsmOperand& o) {
    ResetRegisters(c_);
    TreeNode* root = ParseAsmExpression();
    TreeGuard guard{root};
    o.Kind = AsmMemory;
    o.Mem.Kind = MemKindMemory;
    InitMemRef(o.Mem);
    std::vector<Term> terms;
    Flatten(root, false, terms);
    const char* badTerm = terms.size() > 2 ? "error! assembly parser" : "Error in expression";
    bool haveVariable = false;
    // Terms are merged in source order, and that order decides which of two unscaled registers
    // becomes the base and which the index.
    for (const Term& t : terms) AddTerm(o.Mem, t, haveVariable, badTerm);
  }

  void AddTerm(MemRef& m, const Term& t, bool& haveVariable, const char* badTerm) {
    TreeNode*& slot = *t.Slot;
    TreeNode* n = slot;
    // Register terms are handled before OptimizeTree and Generate, so those two only get terms
    // without assembler registers.
    if (IsRegisterVariable(n)) {
      if (t.Negative) Fail("Error in expression");
      AddRegister(m, n->Sym->Register, 1);
      return;
    }
    if ((n->NodeKind == NodeMul || n->NodeKind == NodeShl) && ContainsRegister(n)) {
      ScaledIndex(m, n, t.Negative);
      return;
    }
    // A register inside any other operation, for example an AND, has no place in an address.
    if (ContainsRegister(n)) Fail(badTerm);
    OptimizeTree(c_, slot);
    n = slot;
    if (!n) Fail(badTerm);
    switch (n->NodeKind) {
      case NodeIntConst:
        AddDisp(m, n->Value.Int, t.Negative);
        return;
      case NodeCharConst:
        AddDisp(m, static_cast<unsigned char>(n->Value.Char), t.Negative);
        return;
      case NodeVariable:
      case NodeField:
        // An address has room for one symbol, and a symbol cannot be subtracted.
        if (t.Negative || haveVariable) Fail("Error in expression");
        haveVariable = true;
        Generate(slot);
        if (!slot) Fail("Error in expression");
        ApplyLocation(m, slot->Location);
        return;
      // A product still here after optimizing holds something that is not constant, such as a
      // variable times four.
      case NodeMul:
      case NodeShl:
        Fail("Only muliply by constant allowed");
      default:
        Fail(badTerm);
    }
  }

  // register * constant, constant * register, register SHL constant.
  void ScaledIndex(MemRef& m, TreeNode* product, bool negative) {
    const bool shift = product->NodeKind == NodeShl;
    TreeNode** factor = nullptr;
    uint8_t reg = 0;
    // A product takes the register on either side, but SHL only on its left: EAX SHL 2 is a scale
    // of 4, while 2 SHL EAX is refused.
    if (IsRegisterVariable(product->Left) && !ContainsRegister(product->Right)) {
      reg = product->Left->Sym->Register;
      factor = &product->Right;
    } else if (!shift && IsRegisterVariable(product->Right) && !ContainsRegister(product->Left)) {
      reg = product->Right->Sym->Register;
      factor = &product->Left;
    }
    if (!factor || !*factor) Fail("Only muliply by constant allowed");
    // The factor may be an expression of its own: in EAX*(2+2) it has to become the single
    // constant 4 here.
    OptimizeTree(c_, *factor);
    if (*factor == nullptr || (*factor)->NodeKind != NodeIntConst)
      Fail("Only muliply by constant allowed");
    int32_t scale = (*factor)->Value.Int;
    if (shift) {
      // Shifts of 0 to 3 give the scales 1, 2, 4 and 8. The check must come before the shift,
      // which is undefined for negative counts.
      if (scale < 0 || scale > 3) Fail("Error in expression");
      scale = 1 << scale;
    }
    // The upper bound keeps the scale within the uint8_t it is cast to. It does not restrict the
    // factor to the powers of two an address can encode.
    if (negative || scale < 1 || scale > 255) Fail("Error in expression");
    AddRegister(m, reg, static_cast<uint8_t>(scale));
  }

  // An unscaled register fills Base, then Index; a scaled one goes to Index
  // (moving an unscaled index to a free Base).
  void AddRegister(MemRef& m, uint8_t reg, uint8_t scale) {
    // A scale of 1 counts as unscaled. [EBX*4+ESI] puts EBX in Index and then ESI in Base, while
    // [EAX+EBX+ECX] fails at ECX because both places are taken.
    if (scale <= 1) {
      if (m.Base == 0) {
        m.Base = reg;
        return;
      }
      if (m.Index == 0) {
        m.Index = reg;
        m.Scale = 1;
        return;
      }
    } else if (m.Index == 0) {
      m.Index = reg;
      m.Scale = scale;
      return;
    } else if (m.Scale <= 1 && m.Base == 0) {
      m.Base = m.Index;
      m.Index = reg;
      m.Scale = scale;
      return;
    }
    Fail("Error in expression");
  }

  static void AddDisp(MemRef& m, int32_t value, bool negative) {
    // Added as unsigned numbers so that overflow wraps instead of being undefined: 0x7FFFFFFF plus
    // 1 gives 0x80000000.
    const uint32_t d = static_cast<uint32_t>(m.Disp), v = static_cast<uint32_t>(value);
    m.Disp = static_cast<int32_t>(negative ? d - v : d + v);
  }

  // Merges the location of a variable into the address.
  void ApplyLocation(MemRef& m, const Location& loc) {
    switch (loc.Kind) {
      case LocMemory:
        if (!loc.Name.empty()) {
          if (!m.Name.empty()) Fail("Error in expression");
          m.Name = loc.Name;
        }
        // The variable's own registers take up places in the address. With a variable that uses a
        // base register, [x+EAX] still fits, but one more register fails.
        if (loc.Base != 0) AddRegister(m, loc.Base, 1);
        if (loc.Index != 0) AddRegister(m, loc.Index, loc.Scale);
        if (loc.Segment != 0) m.Segment = loc.Segment;
        AddDisp(m, loc.Disp, false);
        return;
      case LocRegister:
        // A variable held in a register acts in the address as if that register had been written.
        AddRegister(m, loc.Base, 1);
        return;
      case LocAbsolute:
        m.Segment = RegFs;
        AddDisp(m, loc.Disp, false);
        return;
      default:
        Fail("Error in expression");
    }
  }

  // ---- Expressions -------------------------------------------------------------------

  TreeNode* ParseAsmExpression() {
    // Handles the weakest operators: plus, minus, OR and XOR, grouped from the left. Each round
    // makes the left tree one level deeper, so each round counts; the saved depth is put back once
    // the tree is complete.
    const int32_t depth = depth_;
    TreeHolder left(ParseAsmTerm());
    for (;; Deeper()) {
      NodeKind kind;
      switch (s_.CurrentToken) {
        case TokPlus: kind = NodeAdd; break;
        case TokMinus: kind = NodeSub; break;
        case TokOr: kind = NodeOr; break;
        case TokXor: kind = NodeXor; break;
        default:
          depth_ = depth;
          return left.release();
      }
      Next();
      TreeHolder right(ParseAsmTerm());
      // Both holders give up their trees because the new node owns them from here on; keeping them
      // would free the nodes twice.
      TreeNode* l = left.release();
      left.reset(NewBinary(c_, kind, l, right.release()));
    }
  }

  TreeNode* ParseAsmTerm() {
    // These operators bind more tightly than those in ParseAsmExpression, with shifts and AND on
    // the same level as multiplication: 1+2 SHL 3 is 1+16 = 17.
    const int32_t depth = depth_;
    TreeHolder left(ParseAsmFactor());
    for (;; Deeper()) {
      NodeKind kind;
      switch (s_.CurrentToken) {
        case TokStar: kind = NodeMul; break;
        // DIV and the slash build the same node, so the slash is no real division here.
        case TokDiv:
        case TokSlash: kind = NodeDiv; break;
        case TokMod: kind = NodeMod; break;
        case TokShl: kind = NodeShl; break;
        case TokShr: kind = NodeShr; break;
        case TokAnd: kind = NodeAnd; break;
        default:
          depth_ = depth;
          return left.release();
      }
      Next();
      TreeHolder right(ParseAsmFactor());
      TreeNode* l = left.release();
      left.reset(NewBinary(c_, kind, l, right.release()));
    }
  }

  TreeNode* ParseAsmFactor() {
    // Counts signs and parentheses, which recurse without passing through the operator loops.
    // Restore takes the level back on each way out.
    Deeper();
    struct Restore {
      int32_t& depth;
      ~Restore() { --depth; }
    } restore{depth_};
    switch (s_.CurrentToken) {
      case TokPlus:
        Next();
        return ParseAsmFactor();
      case TokMinus:
      case TokNot: {
        const NodeKind kind = s_.CurrentToken == TokMinus ? NodeNegate : NodeNot;
        Next();
        // A sign applies to the next factor only, so -2*3 is read as (-2)*3.
        TreeHolder operand(ParseAsmFactor());
        return NewUnary(c_, kind, operand.release());
      }
      case TokLParen: {
        Next();
        TreeHolder e(ParseAsmExpression());
        Expect(TokRParen);
        return e.release();
      }
      case TokIntConst: {
        const int32_t v = TakeIntegerConstant(c_);
        return NewIntConst(c_, v, nullptr);
      }
      case TokCharConst: {
        // A character token may come without text; its code is then in TokenValue.
        const char ch = s_.TokenText.empty() ? static_cast<char>(s_.TokenValue) : s_.TokenText[0];
        Next();
        return NewCharConst(c_, ch);
      }
      case TokStringConst: {
        // The node is built before Next, which replaces TokenText. Length is not checked here:
        // PackChars refuses more than four characters later.
        TreeNode* n = NewStringConst(c_, s_.TokenText);
        Next();
        return n;
      }
      case TokIdent:
        return ParseIdentifier();
      case TokRealConst:
      case TokAt:
        Fail("Error in expression");
      default:
        Fail("Assembly parser: Error in expression");
    }
  }

  // Registers appear in trees as variable nodes, so each needs a symbol. It is created on first
  // use and then shared; InlineAsm owns it, and the nodes only point to it.
  SymbolEntry* RegisterSymbol(uint8_t reg) {
    auto& slot = c_.InlineAsm.RegisterSymbols[reg];
    if (!slot) {
      slot = NewSymbol();
      slot->Kind = SymRegister;
      slot->Register = reg;
    }
    return slot.get();
  }

  TreeNode* ParseIdentifier() {
    // Registers are looked up before symbols, so a program variable named like a register cannot
    // be reached by that name.
    if (uint8_t r = LookupRegister(s_.TokenText)) {
      Next();
      return NewVariable(c_, RegisterSymbol(r));
    }
    SymbolEntry* sym = Lookup(c_.Symbols, "_" + s_.TokenTextUpper);
    if (!sym) Fail("Unknown identifier");
    Next();
    switch (sym->Kind) {
      case SymConstant:
        return ConstantNode(sym);
      case SymType:
        return TypeFactor(sym);
      case SymVariable:
      case SymProcedure:
      case SymFunction: {
        TreeHolder n(NewVariable(c_, sym));
        // Routines get no type, so a dot after one fails in FindField with an invalid qualifier.
        TypeEntry* type = sym->Kind == SymVariable ? sym->TypeRef : nullptr;
        while (s_.CurrentToken == TokDot) {
          Next();
          // Looked up before the holder lets go of the tree, so a failing lookup still frees it.
          // Each dot wraps the tree so far: for r.a.b the node for b encloses the one for a.
          SymbolEntry* field = FindField(type);
          TreeNode* inner = n.release();
          n.reset(NewFieldAccess(c_, sym, field, inner));
          n->Typ = field->TypeRef;
          type = field->TypeRef;
        }
        return n.release();
      }
      default:
        Fail("Error in expression");
    }
  }

  TreeNode* ConstantNode(SymbolEntry* sym) {
    TreeNode* n;
    switch (sym->ConstClass) {
      case ConstChar: n = NewCharConst(c_, sym->ConstValue.Char); break;
      case ConstString: n = NewStringConst(c_, sym->ConstValue.Str); break;
      case ConstReal: n = NewRealConst(c_, sym->ConstValue.Real); break;
      // The remaining constant classes use the integer value and keep their declared type.
      default: n = NewIntConst(c_, sym->ConstValue.Int, sym->TypeRef); break;
    }
    n->Sym = sym;
    return n;
  }

  // A type name: T(expression) is a typecast, T.F.G the offset of the field,
  // T alone the size of the type.
  TreeNode* TypeFactor(SymbolEntry* sym) {
    TypeEntry* type = sym->TypeRef;
    if (s_.CurrentToken == TokLParen) {
      Next();
      TreeHolder e(ParseAsmExpression());
      Expect(TokRParen);
      return NewTypecast(c_, e.release(), type, true);
    }
    if (s_.CurrentToken != TokDot) return NewIntConst(c_, GetSize(c_, type), nullptr);
    // The offsets of nested fields add up: with F at 8 in T and G at 4 in F, T.F.G gives 12.
    uint32_t offset = 0;
    while (s_.CurrentToken == TokDot) {
      Next();
      SymbolEntry* field = FindField(type);
      offset += static_cast<uint32_t>(field->Offset);
      type = field->TypeRef;
    }
    return NewIntConst(c_, static_cast<int32_t>(offset), nullptr);
  }

  // The field named by the current token in a record or object type
  // (including an object's ancestors); reads on.
  SymbolEntry* FindField(TypeEntry* type) {
    if (!type || (type->TypeKind != TypeRecord && type->TypeKind != TypeObject))
      Fail("Invalid qualifier");
    if (s_.CurrentToken != TokIdent) Fail("Field expected");
    const std::string name = "_" + s_.TokenTextUpper;
    // Starts with the type's own fields and then climbs through the ancestors, so the nearest
    // declaration wins. An object without fields of its own is passed over, but a record without
    // any is a fatal error.
    for (TypeEntry* t = type; t;) {
      if (!t->Fields) {
        if (t->TypeKind == TypeRecord) Fatal(c_, "Record doesn't have fields");
      } else if (SymbolEntry* f = FindInList(t->Fields, name); f && f->Kind == SymVariable) {
        Next();
        return f;
      }
      t = t->TypeKind == TypeObject && t->Ancestor ? t->Ancestor->TypeRef : nullptr;
    }
    Fail("Field expected");
  }

  // ---- Emitting ------------------------------------------------------------------------

  // Appends the instruction for the operand kinds; false for a combination
  // that has no instruction form.
  bool EmitInstruction(const AsmOperand* o, int n) {
    const uint16_t op = op_;
    auto shape = [&](std::initializer_list<uint8_t> kinds) {
      // The count is compared first, so operands that were not parsed are never looked at.
      if (static_cast<int>(kinds.size()) != n) return false;
      int i = 0;
      for (uint8_t k : kinds)
        if (o[i++].Kind != k) return false;
      return true;
    };
    // A register's size follows from the register itself, while memory takes the size written in
    // the source.
    auto reg = [&](int i) { return RegOperand(RegSize(o[i].Reg), o[i].Reg); };
    auto mem = [&](int i) { return MemOperand(o[i].Size, o[i].Mem); };
    auto imm = [&](int i, int8_t size) { return ImmOperand(size, o[i].Value); };
    const uint8_t R = AsmRegister, M = AsmMemory, I = AsmImmediate, F = AsmFpu, T = AsmText, X = AsmMmx;

    // No two tests accept the same list of kinds, so their order does not matter. A size written
    // in front of an immediate is not passed on when a single register or memory operand comes
    // before it.
    if (shape({R})) EmitReg(c_, op, RegSize(o[0].Reg), o[0].Reg);
    else if (shape({M})) EmitMem(c_, op, o[0].Size, o[0].Mem);
    else if (shape({I})) EmitImm(c_, op, o[0].Size, o[0].Value);
    else if (shape({F})) EmitFpu(c_, op, o[0].Number);
    else if (shape({T})) EmitText(c_, op, o[0].Size, o[0].Text);
    else if (shape({X})) EmitMmx(c_, op, o[0].Number);
    else if (shape({R, R})) EmitRegReg(c_, op, RegSize(o[0].Reg), o[0].Reg, RegSize(o[1].Reg), o[1].Reg);
    else if (shape({R, M})) EmitRegMem(c_, op, RegSize(o[0].Reg), o[0].Reg, o[1].Size, o[1].Mem);
    else if (shape({R, I})) EmitRegImm(c_, op, RegSize(o[0].Reg), o[0].Reg, o[1].Value);
    else if (shape({R, T})) EmitRegText(c_, op, RegSize(o[0].Reg), o[0].Reg, o[1].Size, o[1].Text);
    else if (shape({M, R})) EmitMemReg(c_, op, o[0].Size, o[0].Mem, RegSize(o[1].Reg), o[1].Reg);
    else if (shape({M, I})) EmitMemImm(c_, op, o[0].Size, o[0].Mem, o[1].Value);
    else if (shape({M, X})) EmitMemMmx(c_, op, o[0].Size, o[0].Mem, o[1].Number);
    // The port number of OUT keeps its own size; the register prints as named.
    else if (shape({I, R})) EmitOperands(c_, op, {imm(0, o[0].Size), reg(1)});
    else if (shape({F, F})) EmitFpuFpu(c_, op, o[0].Number, o[1].Number);
    else if (shape({X, R})) EmitMmxReg(c_, op, o[0].Number, 4, o[1].Reg);
    else if (shape({X, M})) EmitMmxMem(c_, op, o[0].Number, o[1].Size, o[1].Mem);
    else if (shape({X, X})) EmitMmxMmx(c_, op, o[0].Number, o[1].Number);
    else if (shape({R, R, R}))
      EmitRegRegReg(c_, op, RegSize(o[0].Reg), o[0].Reg, RegSize(o[1].Reg), o[1].Reg, RegSize(o[2].Reg),
                    o[2].Reg);
    else if (shape({R, R, I}))
      EmitRegRegImm(c_, op, RegSize(o[0].Reg), o[0].Reg, RegSize(o[1].Reg), o[1].Reg, o[2].Value);
    // Further forms of the instruction set: movd r32, mm; mmx shifts by a
    // count; enter; mov [m], offset x; imul r, [m], imm; shld/shrd on memory.
    else if (shape({R, X})) EmitOperands(c_, op, {reg(0), MmxOperand(o[1].Number)});
    else if (shape({X, I})) EmitOperands(c_, op, {MmxOperand(o[0].Number), imm(1, o[1].Size)});
    else if (shape({I, I})) EmitOperands(c_, op, {imm(0, o[0].Size), imm(1, o[1].Size)});
    else if (shape({M, T})) EmitOperands(c_, op, {mem(0), TextOperand(o[1].Size, o[1].Text)});
    else if (shape({R, M, I})) EmitOperands(c_, op, {reg(0), mem(1), imm(2, 0)});
    else if (shape({M, R, I})) EmitOperands(c_, op, {mem(0), reg(1), imm(2, 0)});
    else if (shape({M, R, R})) EmitOperands(c_, op, {mem(0), reg(1), reg(2)});
    else return false;
    return true;
  }
};

}  // namespace

void AssembleBlock(Compiler& c) {
  // Must exist before the Assembler reads anything and outlive it, since line ends have to arrive
  // as tokens throughout. On return END is still the current token and line mode is already off.
  BlockMode mode(c);
  Assembler(c).Block();
}
