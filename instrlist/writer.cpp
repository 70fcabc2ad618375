/*
 * Turns instruction records into assembler source by appending to a string. The list writers first
 * get the jump forms, a vector parallel to the list, and then walk the records with an index in
 * step with it. Each record goes through WriteInstruction, which hands its operands to
 * WriteOperand, and that in turn uses AppendMemRef for addresses; prefixes and FPU register texts
 * come from the AsmDefinition passed along. Only the TextFile overload does output, through a
 * buffer of its own.
 */
#include "instrlist/writer.h"

#include <cstdint>
#include <vector>

#include "common/textfile.h"
#include "context/compiler.h"

namespace {

constexpr std::string_view kIndent = "      ";
constexpr std::string_view kLineEnd = "\r\n";

void AppendDecimal(int64_t v, std::string& out) {
  // Digits come out lowest first, so the buffer is filled from its end. 24 bytes hold the 19
  // digits and the sign an int64_t can need.
  char buf[24];
  char* end = buf + sizeof buf;
  char* p = end;
  uint64_t u = v < 0 ? static_cast<uint64_t>(-v) : static_cast<uint64_t>(v);
  // Runs at least once, so that 0 prints as "0" and not as nothing.
  do {
    *--p = static_cast<char>('0' + u % 10);
    u /= 10;
  } while (u);
  if (v < 0) *--p = '-';
  out.append(p, end);
}

// "0" + upper-case hexadecimal digits of the unsigned value + "h".
void AppendHex(int32_t v, std::string& out) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  // Room for "h", up to eight digits and the leading "0", again filled from the end: 255 stores h,
  // F, F, 0 and reads "0FFh". The leading zero keeps a number that starts with a letter from being
  // read as a name.
  char buf[12];
  char* end = buf + sizeof buf;
  char* p = end;
  *--p = 'h';
  // Zero has no digits: it prints as "0h".
  for (uint32_t u = static_cast<uint32_t>(v); u != 0; u >>= 4) *--p = kDigits[u & 15];
  *--p = '0';
  out.append(p, end);
}

// The register's name, narrowed by the operand size for eax..ebx.
std::string_view SizedRegisterName(uint8_t reg, int8_t size) {
  if (reg >= RegEax && reg <= RegEbx) {
    // Both tables are indexed by reg - RegEax and so depend on the register constants running eax,
    // edx, ecx, ebx without a gap.
    static constexpr uint8_t kByte[] = {RegAl, RegDl, RegCl, RegBl};
    static constexpr uint8_t kWord[] = {RegAx, RegDx, RegCx, RegBx};
    if (size == 1) return RegisterName(kByte[reg - RegEax]);
    if (size == 2) return RegisterName(kWord[reg - RegEax]);
  }
  return RegisterName(reg);
}

void AppendSizePrefix(int8_t size, const AsmDefinition& def, std::string& out) {
  switch (size) {
    case 1: out += def.SizePrefix1; break;
    case 2: out += def.SizePrefix2; break;
    case 4: out += def.SizePrefix4; break;
    case 8: out += def.SizePrefix8; break;
    case 10: out += def.SizePrefix10; break;
    case 16:
      // Size 16 is the one prefix whose blank is added here; the others must bring theirs in the
      // stored text. The blank is printed even when the prefix is empty.
      out += def.SizePrefix16;
      out += ' ';
      break;
    case SizeAddressOf: out += def.OffsetPrefix; break;
    default: break;
  }
}

void AppendFpuRegister(uint16_t n, const AsmDefinition& def, std::string& out) {
  const std::string& format = def.FpuRegisterFormat;
  size_t hash = format.find('#');
  if (hash == std::string::npos) {
    out += format;
    return;
  }
  out.append(format, 0, hash);
  AppendDecimal(n, out);
  out.append(format, hash + 1, std::string::npos);
}

}  // namespace

void AppendMemRef(const MemRef& m, std::string& out) {
  const bool fsRelative = m.Kind == MemKindFsRelative;
  const uint8_t segment = fsRelative ? static_cast<uint8_t>(RegFs) : m.Segment;
  if (segment != 0) {
    out += RegisterName(segment);
    out += ':';
  }
  // The address proper starts here, behind any segment override. The checks below compare with
  // this position and not with an empty string, because out may already hold earlier text; " + "
  // thus appears only between two parts.
  const size_t start = out.size();
  if (!fsRelative) out += m.Name;
  if (m.Base != 0) {
    if (out.size() != start) out += " + ";
    out += RegisterName(m.Base);
  }
  if (m.Index != 0) {
    if (out.size() != start) out += " + ";
    out += RegisterName(m.Index);
    // A scale of 0 or 1 means no factor, so "esi" prints without " * 1".
    if (m.Scale > 1) {
      out += " * ";
      AppendDecimal(m.Scale, out);
    }
  }
  if (out.size() == start) {
    // No name and no registers: the displacement is the whole address.
    AppendDecimal(m.Disp, out);
  } else if (m.Disp < 0) {
    out += " - ";
    // Widened before the sign is dropped: the negation of INT32_MIN does not fit in 32 bits, and
    // this way it prints as " - 2147483648".
    AppendDecimal(-static_cast<int64_t>(m.Disp), out);
  } else if (m.Disp > 0) {
    out += " + ";
    AppendDecimal(m.Disp, out);
  }
}

std::string FormatMemRef(const MemRef& m) {
  std::string s;
  AppendMemRef(m, s);
  return s;
}

void WriteOperand(const Operand& o, const AsmDefinition& def, bool decimal, std::string& out) {
  switch (o.Kind) {
    case OperandRegister:
      out += SizedRegisterName(o.Reg, o.Size);
      break;
    case OperandFpu:
      AppendFpuRegister(o.Number, def, out);
      break;
    case OperandMmx:
      out += "mm";
      AppendDecimal(o.Number, out);
      break;
    case OperandXmm:
      out += "xmm";
      AppendDecimal(o.Number, out);
      break;
    case OperandMemory:
      AppendSizePrefix(o.Size, def, out);
      if (o.Size == SizeAddressOf) {
        AppendMemRef(o.Mem, out);
      } else {
        out += '[';
        AppendMemRef(o.Mem, out);
        out += ']';
      }
      break;
    case OperandImmediate:
      AppendSizePrefix(o.Size, def, out);
      if (decimal)
        AppendDecimal(o.Imm, out);
      else
        AppendHex(o.Imm, out);
      break;
    case OperandText:
      AppendSizePrefix(o.Size, def, out);
      out += o.Text;
      break;
    default:
      break;
  }
}

void WriteInstruction(const Instruction& p, const AsmDefinition& def, bool decimal, std::string& out,
                      JumpForm form) {
  switch (p.Kind) {
    case InstrLabel:
      out += p.Text;
      out += ':';
      break;
    case InstrLine:
      out += kIndent;
      out += p.Text;
      break;
    case InstrOp:
      out += kIndent;
      out += MnemonicName(p.Opcode);
      out += '\t';
      // A chosen form is given only to jumps that pass IsUnsizedJump, so the first operand is
      // plain text without a size and there is no second one; the operand loop can be skipped.
      // ShortJumpPrefix is printed as stored, so a blank before the label has to be part of it.
      if (form != JumpForm::AsWritten) {
        if (form == JumpForm::Short)
          out += def.ShortJumpPrefix;
        else
          AppendSizePrefix(16, def, out);
        out += p.Operand1.Text;
        break;
      }
      for (int i = 0; i < 3; ++i) {
        const Operand& o = p.Op(i);
        if (o.Kind == OperandNone) continue;
        // The comma depends on the operand's position, not on what was printed: an operand of
        // unknown kind still leaves its ", " behind.
        if (i > 0) out += ", ";
        WriteOperand(o, def, decimal, out);
      }
      break;
    default:
      // Returns instead of breaking, so that an unknown record does not leave an empty line.
      return;
  }
  out += kLineEnd;
}

namespace {

// The forms of the list's jumps; none when the definition leaves jump sizes
// to the assembler.
std::vector<JumpForm> JumpForms(const InstructionList& list, const AsmDefinition& def) {
  if (def.ShortJumpPrefix.empty()) return {};
  return ChooseJumpForms(list);
}

JumpForm FormAt(const std::vector<JumpForm>& forms, size_t i) {
  // An empty vector yields AsWritten for every record, which is how jumps stay unsized when the
  // definition has no short-jump prefix.
  return i < forms.size() ? forms[i] : JumpForm::AsWritten;
}

}  // namespace

void WriteInstructionList(const InstructionList& list, const AsmDefinition& def, bool decimal,
                          std::string& out) {
  const std::vector<JumpForm> forms = JumpForms(list, def);
  size_t i = 0;
  for (const Instruction* p = list.First(); p; p = p->Next, ++i)
    WriteInstruction(*p, def, decimal, out, FormAt(forms, i));
}

void WriteInstructionList(Compiler& c, TextFile& out) {
  // Lines are collected in a buffer and handed to the file in large pieces.
  constexpr size_t kChunk = 32768;
  std::string buffer;
  // The buffer is flushed only after the line that brings it to kChunk, so the extra room takes
  // the overshoot without a reallocation; a longer line merely makes it grow.
  buffer.reserve(kChunk + 1024);
  const AsmDefinition& def = c.Driver.Asm;
  const bool decimal = c.Switches.DecimalNumbers;
  const std::vector<JumpForm> forms = JumpForms(c.Instr.List, def);
  size_t i = 0;
  for (const Instruction* p = c.Instr.List.First(); p; p = p->Next, ++i) {
    WriteInstruction(*p, def, decimal, buffer, FormAt(forms, i));
    if (buffer.size() >= kChunk) {
      out.Write(buffer);
      buffer.clear();
    }
  }
  // Writes what is left since the last full piece; without it the end of the list would be lost.
  out.Write(buffer);
}
