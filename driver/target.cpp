/*
 * Locates the definition file of the selected target and decodes it into c.Driver.Asm. A missing
 * file ends the run as a compiler error, an unreadable or undecodable one as a run-time error.
 */
#include "driver/target.h"

#include "common/stop.h"
#include "context/compiler.h"
#include "context/diag.h"
#include "driver/config.h"
#include "host/host.h"

void LoadAsmDefinition(Compiler& c, const std::string& path) {
  if (!FileExists(path)) Fatal(c, "Assembler definition file (" + path + ") not found");
  std::FILE* f = HostOpen(path, "rb");
  if (!f) throw RuntimeFault(2);
  uint8_t image[AsmDefinitionSize];
  size_t n = std::fread(image, 1, sizeof image, f);
  std::fclose(f);
  if (!DecodeAsmDefinition(image, n, c.Driver.Asm)) throw RuntimeFault(100);
}

void FindAsmDefinition(Compiler& c) {
  const TargetEntry& t = c.Driver.SelectedTarget;
  std::string path = SearchFile(t.AsmDef, ".\\;" + KvrDirectory() + ";" + GetPathSearchList());
  if (path.empty()) Fatal(c, "Assembler definition file (" + t.AsmDef + ") not found");
  LoadAsmDefinition(c, path);
  // Comes after the load, so a failed one prints no target line.
  c.Out.WriteLn("Target: " + t.Comment);
}
