#include "instrlist/jumpform.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

namespace {

constexpr int kLongestInstruction = 15;
constexpr int kShortJump = 2;
constexpr int kNearJump = 5;
constexpr int kNearConditionalJump = 6;
// Farthest distances of a short jump, counted from the end of the jump.
constexpr int64_t kShortForward = 127;
constexpr int64_t kShortBackward = 128;

bool IsConditionalJump(uint16_t op) { return op >= OpJa && op <= OpJz; }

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
  for (int i = 0; i < 3; ++i) n += OperandBytes(p.Op(i));
  return std::min(n, kLongestInstruction);
}

std::vector<JumpForm> ChooseJumpForms(const InstructionList& list) {
  std::vector<JumpForm> forms;
  std::vector<int> length;
  // Where each label stands; a name defined twice is nobody's target.
  constexpr size_t kNowhere = static_cast<size_t>(-1);
  std::unordered_map<std::string_view, size_t> labels;
  struct Jump {
    size_t At;
    std::string_view Label;
    size_t Target = kNowhere;
  };
  std::vector<Jump> jumps;
  size_t i = 0;
  for (const Instruction* p = list.First(); p; p = p->Next, ++i) {
    length.push_back(MaxEncodedLength(*p));
    forms.push_back(JumpForm::AsWritten);
    if (IsUnsizedJump(*p)) {
      forms.back() = JumpForm::Near;
      jumps.push_back({i, p->Operand1.Text});
    } else if (p->Kind == InstrLabel) {
      auto [it, added] = labels.emplace(p->Text, i);
      if (!added) it->second = kNowhere;
    }
  }
  // Only jumps to a label of this list can be short.
  std::erase_if(jumps, [&](Jump& j) {
    auto it = labels.find(j.Label);
    if (it != labels.end()) j.Target = it->second;
    return j.Target == kNowhere;
  });

  // start[i]: the bound of the bytes before record i. Lengths only shrink,
  // so a jump found short stays short in every later round.
  std::vector<int64_t> start(forms.size() + 1);
  for (int round = 0; round < 4 && !jumps.empty(); ++round) {
    for (size_t k = 0; k < forms.size(); ++k) start[k + 1] = start[k] + length[k];
    bool changed = false;
    for (const Jump& j : jumps) {
      if (forms[j.At] == JumpForm::Short) continue;
      const bool fits = j.Target > j.At ? start[j.Target] - start[j.At + 1] <= kShortForward
                                        : start[j.At] - start[j.Target] + kShortJump <= kShortBackward;
      if (!fits) continue;
      forms[j.At] = JumpForm::Short;
      length[j.At] = kShortJump;
      changed = true;
    }
    if (!changed) break;
  }
  return forms;
}
