// Test helper: instruction lists written as compact text and printed back.
//
// Records are separated by " | ". A record is a label ("L1:"), a text line
// ("=text"), or an instruction ("mov eax, dword [_X + esi * 4 + 8]"); a
// leading "!" makes it Locked. Registers: eax .. ebp are the 32-bit numbers;
// al/ax, dl/dx, cl/cx, bl/bx are eax .. ebx narrowed by the operand size (as
// the code generator writes them); "%al" is the register's own number.
// Memory and immediates take an optional size word (byte, word, dword,
// qword, tbyte, oword; "offset" for an address-of operand). Numbers are
// decimal; st(n), mmN and xmmN are FPU, MMX and SSE registers; anything else, and any
// operand in single quotes ('cl'), is text. A call the code generator marked
// with its argument registers ends in "takes(eax esi)" ("takes()": none).
#pragma once
#include <cctype>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "instrlist/instr.h"

namespace lowopt_test {

// Turns compact text into instruction lists and lists back into text, so that tests can state
// input and expected output as strings. Parsing goes from the list to records, then to operands,
// registers and memory references, with each level cutting its text up by the same splitting and
// trimming helpers. Printing takes the same path in reverse and must use the same size words,
// register names and separators. The printed form is normalized, so it can differ from the text
// that was parsed.
inline std::string Trim(std::string_view s) {
  size_t a = 0, b = s.size();
  while (a < b && s[a] == ' ') ++a;
  while (b > a && s[b - 1] == ' ') --b;
  return std::string(s.substr(a, b - a));
}

// Keeps empty parts, and an empty text gives one empty part, not zero parts. The separator must
// not be empty, or the search would match at the same place forever.
inline std::vector<std::string> Split(std::string_view s, std::string_view sep) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    size_t at = s.find(sep, start);
    parts.push_back(Trim(s.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start)));
    if (at == std::string_view::npos) break;
    start = at + sep.size();
  }
  return parts;
}

// Accepts one leading minus but no plus; an empty text and a lone "-" are not numbers.
inline bool IsNumber(std::string_view s) {
  size_t i = (!s.empty() && s[0] == '-') ? 1 : 0;
  if (i >= s.size()) return false;
  for (; i < s.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
  return true;
}

// Register operand from a name; Kind 0 when the name is no register.
inline Operand ParseRegister(std::string_view name) {
  Operand o;
  // "%al" yields the register al itself with size 0, while plain "al" yields eax with size 1.
  bool own = !name.empty() && name[0] == '%';
  if (own) name.remove_prefix(1);
  uint8_t reg = FindRegister(name);
  if (reg == 0) return o;
  if (!own) {
    // Names such as "ah" have no entry here, so they keep their own number and size 0, and are
    // printed as "%ah".
    static const struct { const char* n; uint8_t r; int8_t s; } narrow[] = {
        {"al", RegEax, 1}, {"ax", RegEax, 2}, {"dl", RegEdx, 1}, {"dx", RegEdx, 2},
        {"cl", RegEcx, 1}, {"cx", RegEcx, 2}, {"bl", RegEbx, 1}, {"bx", RegEbx, 2}};
    for (auto& n : narrow)
      if (name == n.n) return RegOperand(n.s, n.r);
    if (reg >= RegEax && reg <= RegEbp) return RegOperand(4, reg);
  }
  return RegOperand(0, reg);
}

// Collects characters into a term and files the term at the next sign. For "_X + esi * 4 + 8" this
// gives the name _X, index esi with scale 4 and displacement 8.
inline MemRef ParseMemRef(std::string body) {
  MemRef m;
  m.Kind = MemKindMemory;
  m.Scale = 1;
  size_t colon = body.find(':');
  if (colon != std::string::npos) {
    m.Segment = FindRegister(Trim(body.substr(0, colon)));
    body = body.substr(colon + 1);
  }
  // Terms separated by + and -.
  std::string term;
  // Holds the sign in front of the current term and matters for numbers only: "ebp - 8" gives base
  // ebp and displacement -8.
  int sign = 1;
  auto flush = [&]() {
    std::string t = Trim(term);
    term.clear();
    if (t.empty()) return;
    // Must be tested first: "esi * 4" is neither a number nor a register name and would otherwise
    // end up as the symbol name.
    size_t star = t.find('*');
    if (star != std::string::npos) {
      m.Index = FindRegister(Trim(t.substr(0, star)));
      m.Scale = static_cast<uint8_t>(std::stoi(Trim(t.substr(star + 1))));
    } else if (IsNumber(t)) {
      m.Disp += sign * std::stoi(t);
    } else if (uint8_t r = FindRegister(t)) {
      // The first unscaled register becomes the base and a later one the index. A scaled register
      // never takes the base, so "esi * 4 + ebx" still gets ebx as base.
      if (m.Base == 0)
        m.Base = r;
      else
        m.Index = r;
    } else {
      m.Name = t;
    }
  };
  for (char ch : body) {
    if (ch == '+' || ch == '-') {
      // The finished term still belongs to the previous sign, so it is filed before the sign
      // changes. A leading minus only files an empty term, which is ignored.
      flush();
      sign = ch == '-' ? -1 : 1;
    } else {
      term += ch;
    }
  }
  // The last term has no sign behind it to trigger this.
  flush();
  return m;
}

inline Operand ParseOperand(std::string text) {
  int8_t size = 0;
  // The trailing space is part of each word, so a name that merely begins with "byte" is not cut.
  static const struct { const char* w; int8_t s; } sizes[] = {
      {"byte ", 1}, {"word ", 2}, {"dword ", 4}, {"qword ", 8}, {"tbyte ", 10}, {"oword ", 16},
      {"offset ", SizeAddressOf}};
  for (auto& s : sizes) {
    std::string_view w = s.w;
    if (text.compare(0, w.size(), w) == 0) {
      size = s.s;
      text = Trim(text.substr(w.size()));
      break;
    }
  }
  // Comes before the other tests so that quoted text is never taken for a register or number. The
  // quotes are dropped and not printed again.
  if (text.size() >= 2 && text[0] == '\'' && text.back() == '\'') return TextOperand(size, text.substr(1, text.size() - 2));
  if (!text.empty() && text[0] == '[') return MemOperand(size, ParseMemRef(text.substr(1, text.size() - 2)));
  if (IsNumber(text)) return ImmOperand(size, std::stoi(text));
  if (text.compare(0, 3, "st(") == 0) return FpuOperand(static_cast<uint16_t>(std::stoi(text.substr(3))));
  if (text.size() > 2 && text.compare(0, 2, "mm") == 0 && IsNumber(text.substr(2)))
    return MmxOperand(static_cast<uint16_t>(std::stoi(text.substr(2))));
  if (text.size() > 3 && text.compare(0, 3, "xmm") == 0 && IsNumber(text.substr(3)))
    return XmmOperand(static_cast<uint16_t>(std::stoi(text.substr(3))));
  // With a size word in front, a register name is kept as text, since a register gets its size
  // from its name.
  if (size == 0) {
    Operand r = ParseRegister(text);
    if (r.Kind == OperandRegister) return r;
  }
  return TextOperand(size, text);
}

inline std::unique_ptr<Instruction> ParseRecord(std::string text) {
  auto p = std::make_unique<Instruction>();
  if (!text.empty() && text[0] == '!') {
    p->Locked = 1;
    text = Trim(text.substr(1));
  }
  if (!text.empty() && text[0] == '=') {
    p->Kind = InstrLine;
    // A label has no space before its colon, so an instruction with operands that ends in a colon
    // is not mistaken for one.
    p->Text = text.substr(1);
  } else if (!text.empty() && text.back() == ':' && text.find(' ') == std::string::npos) {
    p->Kind = InstrLabel;
    p->Text = text.substr(0, text.size() - 1);
  } else {
    p->Kind = InstrOp;
    size_t takes = text.find(" takes(");
    if (takes != std::string::npos) {
      // Set even for "takes()", which keeps a call known to take nothing apart from a call without
      // the mark.
      p->CallArgs = CallKnown;
      const std::string regs = text.substr(takes + 7, text.find(')', takes) - takes - 7);
      for (const std::string& r : Split(regs, " ")) {
        if (r == "eax") p->CallArgs |= CallTakesEax;
        if (r == "edx") p->CallArgs |= CallTakesEdx;
        if (r == "ecx") p->CallArgs |= CallTakesEcx;
        if (r == "esi") p->CallArgs |= CallTakesEsi;
      }
      // Cut off before the operands are split, or the mark would become part of the last operand.
      text = text.substr(0, takes);
    }
    size_t space = text.find(' ');
    std::string mnemonic = text.substr(0, space);
    p->Opcode = FindMnemonic(mnemonic);
    // A misspelled mnemonic stops the test here instead of passing on as opcode 0.
    if (p->Opcode == 0 && !mnemonic.empty()) throw std::runtime_error("unknown mnemonic " + mnemonic);
    if (space != std::string::npos) {
      std::vector<std::string> ops = Split(text.substr(space + 1), ",");
      for (size_t i = 0; i < ops.size() && i < 3; ++i) p->Op(static_cast<int>(i)) = ParseOperand(ops[i]);
    }
  }
  return p;
}

inline InstructionList Parse(std::string_view text) {
  InstructionList list;
  // Without this, the single empty part from the split would become an instruction without an
  // opcode.
  if (Trim(text).empty()) return list;
  for (const std::string& record : Split(text, " | ")) list.Append(ParseRecord(record));
  return list;
}

inline std::string SizeWord(int8_t size) {
  switch (size) {
    case 1: return "byte ";
    case 2: return "word ";
    case 4: return "dword ";
    case 8: return "qword ";
    case 10: return "tbyte ";
    case 16: return "oword ";
    case SizeAddressOf: return "offset ";
    default: return "";
  }
}

inline std::string RegisterText(const Operand& o) {
  static const char* narrow[4][2] = {{"al", "ax"}, {"dl", "dx"}, {"cl", "cx"}, {"bl", "bx"}};
  // The row is the distance from eax, so the register numbers must run eax, edx, ecx, ebx: edx
  // with size 2 gives row 1, column 1, "dx".
  if (o.Reg >= RegEax && o.Reg <= RegEbx && (o.Size == 1 || o.Size == 2))
    return narrow[o.Reg - RegEax][o.Size == 2];
  std::string name(RegisterName(o.Reg));
  // The percent sign makes the text parse back to this register and not to a narrowed 32-bit one.
  switch (o.Reg) {
    case RegAh: case RegAl: case RegAx: case RegBh: case RegBl: case RegBx: case RegCh:
    case RegCl: case RegCx: case RegDh: case RegDl: case RegDx:
      return "%" + name;
    default: return name;
  }
}

inline std::string MemText(const MemRef& m) {
  std::string t = m.Name;
  auto add = [&](const std::string& s) { t += (t.empty() ? "" : " + ") + s; };
  if (m.Base) add(std::string(RegisterName(m.Base)));
  // A scale of 1 is not printed, so an index without a base reads like a base.
  if (m.Index) add(std::string(RegisterName(m.Index)) + (m.Scale > 1 ? " * " + std::to_string(m.Scale) : ""));
  // With no name or register the displacement is printed even when it is 0, so the brackets are
  // never empty.
  if (t.empty())
    t = std::to_string(m.Disp);
  else if (m.Disp < 0)
    t += " - " + std::to_string(-static_cast<int64_t>(m.Disp));
  else if (m.Disp > 0)
    t += " + " + std::to_string(m.Disp);
  if (m.Segment) t = std::string(RegisterName(m.Segment)) + ":" + t;
  return t;
}

// Registers get no size word, so "eax" with size 4 and "%eax" with size 0 print alike and a text
// comparison cannot tell them apart.
inline std::string OperandString(const Operand& o) {
  switch (o.Kind) {
    case OperandRegister: return RegisterText(o);
    case OperandMemory: return SizeWord(o.Size) + "[" + MemText(o.Mem) + "]";
    case OperandImmediate: return SizeWord(o.Size) + std::to_string(o.Imm);
    case OperandText: return SizeWord(o.Size) + o.Text;
    case OperandFpu: return "st(" + std::to_string(o.Number) + ")";
    case OperandMmx: return "mm" + std::to_string(o.Number);
    case OperandXmm: return "xmm" + std::to_string(o.Number);
    default: return "";
  }
}

inline std::string RecordText(const Instruction& p) {
  std::string t = p.Locked ? "!" : "";
  switch (p.Kind) {
    case InstrLabel: return t + p.Text + ":";
    case InstrLine: return t + "=" + p.Text;
    case InstrOp: {
      t += std::string(MnemonicName(p.Opcode));
      // Stops at the first empty operand; one behind a gap would not be printed.
      for (int i = 0; i < 3 && p.Op(i).Kind != OperandNone; ++i) t += (i ? ", " : " ") + OperandString(p.Op(i));
      if (p.CallArgs & CallKnown) {
        std::string regs;
        // The order is fixed, so "takes(esi eax)" is printed as "takes(eax esi)".
        for (auto [bit, name] : {std::pair{CallTakesEax, "eax"}, {CallTakesEdx, "edx"}, {CallTakesEcx, "ecx"},
                                 {CallTakesEsi, "esi"}})
          if (p.CallArgs & bit) regs += (regs.empty() ? "" : " ") + std::string(name);
        t += " takes(" + regs + ")";
      }
      return t;
    }
    default: return t + "?";
  }
}

// An empty list gives an empty text, which Parse turns back into an empty list.
inline std::string Dump(const InstructionList& list) {
  std::string t;
  for (const Instruction* p = list.First(); p; p = p->Next) {
    if (!t.empty()) t += " | ";
    t += RecordText(*p);
  }
  return t;
}

}  // namespace lowopt_test
