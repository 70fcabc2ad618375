#include "instrlist/jumpform.h"

#include <algorithm>
#include <string_view>

namespace {

constexpr int kLongestInstruction = 15;
constexpr int kShortJump = 2;
constexpr int kNearJump = 5;
constexpr int kNearConditionalJump = 6;
// Farthest distances of a short jump, counted from the end of the jump.
constexpr int64_t kShortForward = 127;
constexpr int64_t kShortBackward = 128;

bool IsSixteenBitRegister(uint8_t reg, int8_t size) {
  switch (reg) {
    case RegAx: case RegBx: case RegCx: case RegDx:
    case RegSi: case RegDi: case RegBp: case RegSp:
      return true;
    case RegEax: case RegEdx: case RegEcx: case RegEbx:
      return size == 2;
    default:
      return false;
  }
}

// Mnemonics whose every form is one opcode byte followed at most by a ModRM
// byte (before addressing bytes and immediates).
bool HasOneByteOpcode(uint16_t op) {
  switch (op) {
    case OpLea: case OpMov: case OpNop: case OpNot: case OpPop: case OpPush:
    case OpAdd: case OpAnd: case OpCmp: case OpDec: case OpDiv: case OpIdiv:
    case OpInc: case OpMul: case OpNeg: case OpOr: case OpRol: case OpRor:
    case OpSal: case OpSar: case OpShl: case OpShr: case OpSub: case OpTest:
    case OpXor: case OpAdc: case OpRcl: case OpRcr: case OpSbb: case OpCall:
    case OpRet: case OpLeave: case OpCdq: case OpCwde: case OpInt: case OpXchg:
      return true;
    // The waiting forms put a wait byte in front of the escape byte.
    case OpFclex: case OpFdisi: case OpFeni: case OpFinit: case OpFsave:
    case OpFstcw: case OpFstenv: case OpFstsw:
      return false;
    default:
      return op >= OpF2xm1 && op <= OpFyl2xp1;
  }
}

bool IsDataOrDirective(uint16_t op) {
  switch (op) {
    case OpAlign: case OpDb: case OpDd: case OpDq: case OpDt: case OpDw:
    case OpEqu: case OpIncbin: case OpResb: case OpResd: case OpResq:
    case OpRest: case OpResw:
      return true;
    default:
      return false;
  }
}

// Bytes an operand adds after the opcode and ModRM bytes: segment and size
// prefixes, SIB byte, displacement, immediate.
int OperandBytes(const Operand& o) {
  switch (o.Kind) {
    case OperandRegister:
      return IsSixteenBitRegister(o.Reg, o.Size) ? 1 : 0;
    case OperandMemory: {
      if (o.Size == SizeAddressOf) return 4;  // the address is an immediate
      const MemRef& m = o.Mem;
      int n = 1 + (o.Size == 2 ? 1 : 0);  // SIB, operand size
      if (m.Segment != 0 || m.Kind == MemKindFsRelative) ++n;
      if (IsSixteenBitRegister(m.Base, 4) || IsSixteenBitRegister(m.Index, 4)) ++n;  // address size
      const bool byteDisp = m.Base != 0 && (m.Kind == MemKindFsRelative || m.Name.empty()) &&
                            m.Disp >= -128 && m.Disp <= 127;
      return n + (byteDisp ? 1 : 4);
    }
    case OperandImmediate:
      return 4 + (o.Size == 2 ? 1 : 0);
    case OperandText:
      // A symbol as an immediate or a displacement, or any operand text the
      // inline assembler keeps as written.
      return 6;
    default:
      return 0;
  }
}

}  // namespace

bool IsUnsizedJump(const Instruction& p) {
  return p.Kind == InstrOp && (p.Opcode == OpJmp || IsConditionalJump(p.Opcode)) &&
         p.Operand1.Kind == OperandText && p.Operand1.Size == 0 && p.Operand2.Kind == OperandNone;
}

int MaxEncodedLength(const Instruction& p) {
  switch (p.Kind) {
    case InstrLabel:
      return 0;
    case InstrLine:
      return !p.Text.empty() && p.Text[0] == ';' ? 0 : UnboundedLength;
    case InstrOp:
      break;
    default:
      return 0;
  }
  const uint16_t op = p.Opcode;
  if (IsDataOrDirective(op)) return UnboundedLength;
  if (p.Operand1.Kind == OperandText && p.Operand2.Kind == OperandNone) {
    if (op == OpJmp) return kNearJump;
    if (IsConditionalJump(op)) return kNearConditionalJump;
    if (op == OpCall) return kNearJump;
    if (op == OpJcxz || op == OpJecxz || (op >= OpLoop && op <= OpLoopz)) return 3;
  }
  int n = HasOneByteOpcode(op) ? 2 : 4;
  for (int i = 0; i < 3 && p.Op(i).Kind != OperandNone; ++i) n += OperandBytes(p.Op(i));
  return std::min(n, kLongestInstruction);
}

std::vector<JumpForm> ChooseJumpForms(const InstructionList& list) {
  const size_t n = list.Count();
  std::vector<JumpForm> forms(n, JumpForm::AsWritten);
  struct Record {
    const Instruction* P;
    int Length;
  };
  std::vector<Record> records;
  records.reserve(n);
  std::vector<size_t> jumps;  // unsized jumps not yet found short
  for (const Instruction* p = list.First(); p; p = p->Next) {
    if (IsUnsizedJump(*p)) {
      forms[records.size()] = JumpForm::Near;
      jumps.push_back(records.size());
    }
    records.push_back({p, MaxEncodedLength(*p)});
  }
  // A short jump's label lies within 128 bytes of it, so only the records
  // around the jump are searched for it (at most kScan of them, since labels
  // and comments take no bytes). Lengths only shrink, so a jump found short
  // stays short in every later round.
  constexpr size_t kScan = 256;
  auto isTarget = [&](size_t k, const std::string& target) {
    return records[k].P->Kind == InstrLabel && records[k].P->Text == target;
  };
  auto fits = [&](size_t j) {
    const std::string& target = records[j].P->Operand1.Text;
    int64_t bytes = 0;
    for (size_t k = j + 1; k < n && k - j <= kScan && bytes <= kShortForward; bytes += records[k++].Length)
      if (isTarget(k, target)) return true;
    bytes = kShortJump;
    for (size_t k = j; k-- > 0 && j - k <= kScan && bytes <= kShortBackward; bytes += records[k].Length)
      if (isTarget(k, target)) return true;
    return false;
  };
  for (int round = 0; round < 4 && !jumps.empty(); ++round) {
    const size_t before = jumps.size();
    std::erase_if(jumps, [&](size_t j) {
      if (!fits(j)) return false;
      forms[j] = JumpForm::Short;
      records[j].Length = kShortJump;
      return true;
    });
    if (jumps.size() == before) break;
  }
  return forms;
}
