/*
 * Converts an instruction to a byte image of fixed size and back. Locked and Kind stand at the
 * same place in each image, and Kind decides whether a text or an opcode with three operand slots
 * follows. Encoding shortens a text that is too long and reports it, while decoding checks
 * lengths, kinds and number ranges and gives a reason when it refuses. Both directions share the
 * offsets below, so a change to one side needs the same change on the other.
 */
#include "instrlist/image.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr size_t kTextAt = 10;
constexpr size_t kOpcodeAt = 10;
// The slots follow each other without a gap: 12 + 130 = 142, 142 + 130 = 272, and the last one
// ends at 402.
constexpr size_t kOperandAt[3] = {12, 142, 272};
constexpr size_t kOperandSize = 130;
constexpr size_t kPayloadAt = 2;  // within an operand
// Five single bytes and the four of Disp come first.
constexpr size_t kMemRefNameAt = 9;  // within a MemRef

void Put16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}

// Writes the low byte first whatever the byte order of the host: -4 becomes FC FF FF FF.
void Put32(uint8_t* p, int32_t v) {
  uint32_t u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(u >> (8 * i));
}

uint16_t Get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

int32_t Get32(const uint8_t* p) {
  uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(p[i]) << (8 * i);
  return static_cast<int32_t>(u);
}

// A length-prefixed string of at most max characters; false when cut.
bool PutString(uint8_t* p, const std::string& s, size_t max) {
  // The length has to fit in one byte, and with it n + 1 bytes are written, so the field must have
  // room for max + 1.
  size_t n = std::min(s.size(), max);
  p[0] = static_cast<uint8_t>(n);
  std::memcpy(p + 1, s.data(), n);
  return n == s.size();
}

bool GetString(const uint8_t* p, size_t max, std::string& s) {
  // The length is checked before anything is copied, so a bad one leaves s as it was.
  if (p[0] > max) return false;
  s.assign(reinterpret_cast<const char*>(p + 1), p[0]);
  return true;
}

bool PutOperand(uint8_t* p, const Operand& o) {
  // A negative size such as -1 is stored as FFh; the signed cast in GetOperand brings it back.
  p[0] = static_cast<uint8_t>(o.Size);
  p[1] = o.Kind;
  uint8_t* payload = p + kPayloadAt;
  switch (o.Kind) {
    case OperandRegister:
      payload[0] = o.Reg;
      return true;
    case OperandMemory:
      payload[0] = o.Mem.Segment;
      payload[1] = o.Mem.Kind;
      payload[2] = o.Mem.Base;
      payload[3] = o.Mem.Index;
      payload[4] = o.Mem.Scale;
      Put32(payload + 5, o.Mem.Disp);
      return PutString(payload + kMemRefNameAt, o.Mem.Name, MaxMemRefName);
    case OperandImmediate:
      Put32(payload, o.Imm);
      return true;
    case OperandText:
      return PutString(payload, o.Text, MaxInstrText);
    case OperandFpu:
    case OperandMmx:
    case OperandXmm:
      Put16(payload, o.Number);
      return true;
    default:
      return true;
  }
}

// Returns false in every case, so a caller can report and leave in one statement; why may be null.
bool Fail(std::string* why, const char* text) {
  if (why) *why = text;
  return false;
}

// Zero passes, as it stands for no register.
bool ValidRegister(uint8_t r) { return r <= RegisterCount; }

bool GetOperand(const uint8_t* p, Operand& o, std::string* why) {
  // Clears the fields that the kind read below does not set.
  o = Operand{};
  o.Size = static_cast<int8_t>(p[0]);
  o.Kind = p[1];
  const uint8_t* payload = p + kPayloadAt;
  switch (o.Kind) {
    case OperandNone:
      return true;
    case OperandRegister:
      o.Reg = payload[0];
      if (!ValidRegister(o.Reg)) return Fail(why, "bad register number");
      return true;
    case OperandMemory:
      o.Mem.Segment = payload[0];
      o.Mem.Kind = payload[1];
      o.Mem.Base = payload[2];
      o.Mem.Index = payload[3];
      o.Mem.Scale = payload[4];
      o.Mem.Disp = Get32(payload + 5);
      if (!ValidRegister(o.Mem.Segment) || !ValidRegister(o.Mem.Base) || !ValidRegister(o.Mem.Index))
        return Fail(why, "bad register number in a memory reference");
      if (!GetString(payload + kMemRefNameAt, MaxMemRefName, o.Mem.Name))
        return Fail(why, "memory reference name too long");
      return true;
    case OperandImmediate:
      o.Imm = Get32(payload);
      return true;
    case OperandText:
      if (!GetString(payload, MaxInstrText, o.Text)) return Fail(why, "operand text too long");
      return true;
    case OperandFpu:
    case OperandMmx:
    case OperandXmm:
      o.Number = Get16(payload);
      return true;
    default:
      return Fail(why, "bad operand kind");
  }
}

}  // namespace

bool EncodeInstructionImage(const Instruction& p, std::span<uint8_t, InstructionImageSize> out) {
  uint8_t* b = out.data();
  // Bytes that the kind does not use stay zero, among them the first eight, which decoding
  // ignores.
  std::memset(b, 0, InstructionImageSize);
  b[8] = p.Locked;
  b[9] = p.Kind;
  bool whole = true;
  if (p.Kind == InstrLabel || p.Kind == InstrLine) {
    whole = PutString(b + kTextAt, p.Text, MaxInstrText);
  } else if (p.Kind == InstrOp) {
    Put16(b + kOpcodeAt, p.Opcode);
    // PutOperand stands before && so that the remaining operands are written even after one was
    // cut.
    for (int i = 0; i < 3; ++i) whole = PutOperand(b + kOperandAt[i], p.Op(i)) && whole;
  }
  return whole;
}

bool DecodeInstructionImage(std::span<const uint8_t> in, Instruction& out, std::string* why) {
  if (in.size() < InstructionImageSize) return Fail(why, "instruction image cut short");
  const uint8_t* b = in.data();
  out = Instruction{};
  out.Locked = b[8];
  out.Kind = b[9];
  switch (out.Kind) {
    case InstrEmpty:
      return true;
    case InstrLabel:
    case InstrLine:
      if (!GetString(b + kTextAt, MaxInstrText, out.Text)) return Fail(why, "line text too long");
      return true;
    case InstrOp: {
      out.Opcode = Get16(b + kOpcodeAt);
      if (out.Opcode > MnemonicCount) return Fail(why, "bad mnemonic number");
      // Operands must fill the slots from the first on: a third one behind an empty second is
      // refused.
      bool absent = false;
      for (int i = 0; i < 3; ++i) {
        Operand& o = out.Op(i);
        if (!GetOperand(b + kOperandAt[i], o, why)) return false;
        if (o.Kind == OperandNone)
          absent = true;
        else if (absent)
          return Fail(why, "operand after an absent operand");
      }
      static_assert(kOperandAt[2] + kOperandSize == InstructionImageSize);
      return true;
    }
    default:
      return Fail(why, "bad instruction kind");
  }
}
