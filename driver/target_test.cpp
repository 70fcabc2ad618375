/*
 * Checks the search for and loading of an assembler definition against files in a temporary
 * directory, first the good case, then the failures with their exact messages and exit codes.
 */
#include "driver/target.h"

#include <gtest/gtest.h>

#include "common/stop.h"

#include "context/compiler.h"
#include "context/diag.h"
#include "driver/testdir.h"

TEST(AsmDefinitionFile, FoundLoadedAndTargetLineWritten) {
  TestDir t;
  AsmDefinition def;
  def.AssemblerName = "Some assembler";
  def.EndDirective = "END";
  AsmDefinitionImage image = EncodeAsmDefinition(def);
  // The file is longer than the image and spelled in lower case; neither may keep "X.DEF" from
  // loading.
  t.Write("inst/x.def", std::string(reinterpret_cast<const char*>(image.data()), image.size()) + "extra bytes");
  // One byte less than the 692 a definition needs.
  t.Write("inst/short.def", std::string(691, '\0'));
  t.Enter();
  setenv("KVR", (t.Path + "/inst").c_str(), 1);
  {
    Compiler c;
    std::string out;
    c.Out.CaptureTo(&out);
    c.Driver.SelectedTarget.AsmDef = "X.DEF";
    c.Driver.SelectedTarget.Comment = "Linux 32-bit";
    EXPECT_EQ(RunWithHandler(c, [&] { FindAsmDefinition(c); }), 0);
    EXPECT_EQ(out, "Target: Linux 32-bit\n");
    EXPECT_EQ(c.Driver.Asm.AssemblerName, "Some assembler");
    EXPECT_EQ(c.Driver.Asm.EndDirective, "END");
  }
  struct Case {
    const char* asmDef;
    const char* out;
    int code;
  } cases[] = {
      {"MISSING.DEF", "\n\xFE Error: Assembler definition file (MISSING.DEF) not found\n", ExitFatal},
      {"", "\n\xFE Error: Assembler definition file () not found\n", ExitFatal},
      {"SHORT.DEF", "\n\xFE Runtime error: #100 Disk read error (1)\n", 255},
  };
  for (const auto& k : cases) {
    Compiler c;
    std::string out;
    c.Out.CaptureTo(&out);
    c.Driver.SelectedTarget.AsmDef = k.asmDef;
    EXPECT_EQ(RunWithHandler(c, [&] { FindAsmDefinition(c); }), k.code) << k.asmDef;
    EXPECT_EQ(out, k.out) << k.asmDef;
  }
  // The environment belongs to the whole process, so a value left set would reach the tests that
  // run afterwards.
  unsetenv("KVR");
}
