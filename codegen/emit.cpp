// The code generator's layer over the emit operations of the instruction
// list, and its output lines.
#include "codegen/cgint.h"
#include "context/compiler.h"

namespace cg {

// Only the parts that form an address are carried over; a Location's other state does not reach
// the instruction.
MemRef ToMemRef(const Location& loc) {
  MemRef m;
  m.Segment = loc.Segment;
  // Register, immediate and FPU stack locations become plain memory. Other kinds are cast by
  // number, so their values must agree with the MemKind ones.
  m.Kind = loc.Kind == LocRegister || loc.Kind == LocImmediate || loc.Kind == LocFpuStack
               ? uint8_t{MemKindMemory}
               : static_cast<uint8_t>(loc.Kind);
  m.Base = loc.Base;
  m.Index = loc.Index;
  m.Scale = loc.Scale;
  m.Disp = loc.Disp;
  m.Name = loc.Name;
  return m;
}

// Mem(RegEbp, -4) is the dword just below the saved ebp; parameters have positive displacements.
Location Mem(uint8_t base, int32_t disp) {
  Location l;
  l.Kind = LocMemory;
  l.Base = base;
  l.Disp = disp;
  return l;
}

Location NamedMem(std::string_view name, int32_t disp) {
  Location l;
  l.Kind = LocMemory;
  l.Name = std::string(name);
  l.Disp = disp;
  return l;
}

// The :: picks the instruction list's function of the same name, which takes a MemRef.
void EmitMem(Compiler& c, uint16_t op, int8_t size, const Location& mem) {
  ::EmitMem(c, op, size, ToMemRef(mem));
}
void EmitRegMem(Compiler& c, uint16_t op, int8_t s1, uint8_t r1, int8_t s2, const Location& mem) {
  ::EmitRegMem(c, op, s1, r1, s2, ToMemRef(mem));
}
void EmitMemReg(Compiler& c, uint16_t op, int8_t s1, const Location& mem, int8_t s2, uint8_t r) {
  ::EmitMemReg(c, op, s1, ToMemRef(mem), s2, r);
}
void EmitMemImm(Compiler& c, uint16_t op, int8_t s1, const Location& mem, int32_t imm) {
  ::EmitMemImm(c, op, s1, ToMemRef(mem), imm);
}
void EmitMemMmx(Compiler& c, uint16_t op, int8_t s1, const Location& mem, uint16_t n) {
  ::EmitMemMmx(c, op, s1, ToMemRef(mem), n);
}
void EmitMmxMem(Compiler& c, uint16_t op, uint16_t n, int8_t s2, const Location& mem) {
  ::EmitMmxMem(c, op, n, s2, ToMemRef(mem));
}

// Clones the range, leaving the source list intact for further use. A null First appends nothing,
// but CopiedCode is still set.
void AppendCopies(Compiler& c, const InstructionRange& list) {
  c.Codegen.CopiedCode = true;
  for (const Instruction* p = list.First; p; p = p->Next) {
    // The code of an asm block or of an inline routine belongs to the line
    // where it is used.
    auto copy = CloneInstruction(*p);
    copy->Line = c.Instr.Line;
    AppendInstruction(c, std::move(copy));
    // Tested after appending, so Last is included and whatever follows it is not.
    if (p == list.Last) break;
  }
}

// Bypasses the instruction list: the line precedes instructions still waiting for FinishList.
void AsmWriteLn(Compiler& c, std::string_view line) {
  if (c.Codegen.Output.Asm) c.Codegen.Output.Asm->WriteLn(line);
}
void AsiWriteLn(Compiler& c, std::string_view line) {
  if (c.Codegen.Output.Asi) c.Codegen.Output.Asi->WriteLn(line);
}

bool InAsmBlock(Compiler& c) { return c.Instr.InAsmBlock; }

}  // namespace cg
