/*
 * Feeds the compiler's instruction lists into an object module and writes that module out as a
 * file. BeginObjectModule must come first and EndObjectModule last, with the lists assembled
 * between them. The module pointer in c.Object is the shared switch: while it is null, assembling,
 * checking and ending do nothing.
 */
#include "objwriter/output.h"

#include <cstdio>

#include "context/compiler.h"
#include "context/diag.h"
#include "host/host.h"
#include "instrlist/writer.h"
#include "objwriter/module.h"

bool UsesInternalAssembler(const TargetEntry& target) { return target.Assembler == InternalAssemblerName; }

void BeginObjectModule(Compiler& c, const std::string& base) {
  // Cleared before the target test, so a target with another assembler leaves the pointer null.
  c.Object.Module.reset();
  c.Object.Path.clear();
  if (!UsesInternalAssembler(c.Driver.SelectedTarget)) return;
  c.Object.Module = ObjectModulePtr(new ObjectModule);
  c.Object.Path = base + ".OBJ";
}

void EndObjectModule(Compiler& c) {
  if (!c.Object.Module) return;
  const std::string& name = c.Object.Path;
  // Created with the first bytes: a module that fails writes none.
  std::FILE* f = nullptr;
  bool written = true;
  auto open = [&] {
    f = HostOpen(HostCreatePath(name), "wb");
    if (!f) Fatal(c, "Cannot create " + name + " (" + LastErrorText() + ")");
  };
  std::string error;
  const bool ok = c.Object.Module->Finish(
      [&](const uint8_t* bytes, size_t n) {
        if (!f) open();
        // After one short write the && skips all later ones; the failure is reported once the file
        // is closed.
        written = written && std::fwrite(bytes, 1, n, f) == n;
      },
      error);
  c.Object.Module.reset();
  if (!ok) Error(c, error);
  // fclose needs a stream even if Finish passed no bytes.
  if (!f) open();
  // fclose stands first so that it runs even after a failed write; buffered bytes may fail only
  // here.
  if (std::fclose(f) != 0 || !written) Fatal(c, "Cannot write " + name + " (" + LastErrorText() + ")");
}

ObjectModule* CurrentObject(Compiler& c) { return c.Object.Module.get(); }

std::string InstructionText(Compiler& c, const Instruction& p) {
  std::string line;
  WriteInstruction(p, c.Driver.Asm, c.Switches.DecimalNumbers, line);
  // One line without its indentation and line end; the tab becomes a blank.
  size_t from = line.find_first_not_of(' ');
  size_t to = line.find_last_not_of("\r\n\t ");
  // For "  mov\teax, 1\r\n", from is 2 and to is 11, which keeps 10 characters.
  line = from == std::string::npos ? std::string() : line.substr(from, to - from + 1);
  for (char& ch : line)
    if (ch == '\t') ch = ' ';
  return line;
}

namespace {

void AssembleOne(Compiler& c, ObjectModule& m, const Instruction& p) {
  std::string why;
  switch (p.Kind) {
    case InstrLabel:
      m.TextLabel(p.Text);
      return;
    case InstrLine:
      // Comments, and the alignment line before a routine.
      if (p.Text == c.Driver.Asm.AlignLine) m.TextAlign(4);
      return;
    case InstrOp:
      if (m.TextInstruction(p, why)) return;
      ErrorAtLine(c, "Instruction cannot be encoded: " + InstructionText(c, p) + " (" + why + ")",
                  c.Scanner.LineNumber);
    default:
      return;
  }
}

}  // namespace

void AssembleInstructionList(Compiler& c, const InstructionList& list) {
  ObjectModule* m = CurrentObject(c);
  if (!m) return;
  for (const Instruction* p = list.First(); p; p = p->Next) AssembleOne(c, *m, *p);
}

std::string CheckEncodable(Compiler& c, const Instruction& p) {
  if (!CurrentObject(c) || p.Kind != InstrOp) return {};
  // A scratch module: the check leaves the real one untouched.
  ObjectModule scratch;
  std::string why;
  if (scratch.TextInstruction(p, why)) return {};
  // An empty result means encodable, so a failure without a reason still needs some text.
  return why.empty() ? "no encoding" : why;
}
