/*
 * Runs the tool in temporary directories and checks the bytes of the .def file, the console text
 * and the exit codes. The record holds length-prefixed texts: a 41-byte name followed by 31 short
 * fields of 21 bytes, 41 + 31 * 21 = 692. The offsets used in the tests follow from that layout.
 */
#include "tools/lib/tabgen.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "common/console.h"
#include "driver/testdir.h"

namespace {

std::string Lines(int count, const std::string& eol = "\n") {
  std::string s;
  for (int i = 1; i <= count; ++i) s += "line" + std::to_string(i) + eol;
  return s;
}

// Does not clear out itself, so a test that compares messages clears it between runs.
int Tabgen(std::vector<std::string> args, std::string& out) {
  Console con;
  con.CaptureTo(&out);
  return TabgenMain(con, args);
}

}  // namespace

TEST(Tabgen, WritesThe692ByteRecord) {
  TestDir t;
  t.Enter();
  // The name has 13 + 40 = 53 characters and is cut to 40; the third line has 25 and is cut to 20;
  // the fourth is empty.
  std::string src = "My Assembler " + std::string(40, 'n') + "\n" + "dword \n" + std::string(25, 'x') + "\n\n";
  t.Write("a.src", src);
  std::string out;
  EXPECT_EQ(Tabgen({"a"}, out), 0);
  EXPECT_EQ(out, "");
  std::string def = t.Read("a.def");
  ASSERT_EQ(def.size(), 692u);
  EXPECT_EQ(def[0], 40);
  EXPECT_EQ(def.substr(1, 13), "My Assembler ");
  // Short field 0 starts at 41, right after the name; the next one starts at 41 + 21 = 62.
  EXPECT_EQ(def[41], 6);
  EXPECT_EQ(def.substr(42, 6), "dword ");  // trailing blank kept
  EXPECT_EQ(def[62], 20);                  // 25 characters: the first 20 kept
  EXPECT_EQ(def.substr(63, 20), std::string(20, 'x'));
  // Every byte outside the lengths and texts is zero; missing lines are empty.
  for (size_t i = 83; i < 692; ++i) EXPECT_EQ(def[i], 0) << i;
  // The gap between the six characters of the first short field and the start of the second must
  // be zero-filled.
  for (size_t i = 48; i < 62; ++i) EXPECT_EQ(def[i], 0) << i;
}

TEST(Tabgen, ExtraLinesAndLineEndsMakeNoDifference) {
  TestDir t;
  t.Enter();
  t.Write("a.src", Lines(32));
  t.Write("b.src", Lines(40));
  t.Write("c.src", Lines(32, "\r\n"));
  t.Write("d.src", Lines(31) + "line32");  // no line end after the last line
  std::string out;
  for (const char* n : {"a", "b", "c", "d"}) EXPECT_EQ(Tabgen({n}, out), 0) << n;
  std::string a = t.Read("a.def");
  EXPECT_EQ(a.size(), 692u);
  EXPECT_EQ(a, t.Read("b.def"));
  EXPECT_EQ(a, t.Read("c.def"));
  EXPECT_EQ(a, t.Read("d.def"));
  EXPECT_EQ(a[671], 6);
  EXPECT_EQ(a.substr(672, 6), "line32");
  AsmDefinition def;
  ASSERT_TRUE(DecodeAsmDefinition(reinterpret_cast<const uint8_t*>(a.data()), a.size(), def));
  EXPECT_EQ(def.AssemblerName, "line1");
  EXPECT_EQ(def.EndDirective, "line10");
  EXPECT_EQ(def.FpuRegisterFormat, "line32");
}

TEST(Tabgen, ExitCodesAndMessages) {
  TestDir t;
  t.Enter();
  std::string out;
  EXPECT_EQ(Tabgen({}, out), 1);
  EXPECT_EQ(out, "tabgen <name>\n");
  out.clear();
  EXPECT_EQ(Tabgen({"missing"}, out), 2);
  EXPECT_EQ(out, "Error opening: missing.src\n");
  EXPECT_FALSE(t.Has("missing.def"));
  // A name with an extension gets ".src" appended all the same.
  t.Write("ASM32.SRC.src", Lines(3));
  out.clear();
  EXPECT_EQ(Tabgen({"ASM32.SRC"}, out), 0);
  EXPECT_TRUE(t.Has("ASM32.SRC.def"));
  // The output cannot be created: a run-time error line with line number 0.
  t.Write("ro/x.src", Lines(3));
  // A file below ro/x.def makes that path a directory, so opening it for writing fails and
  // OpenErrorCode gives 5.
  t.Write("ro/x.def/blocker", "");
  out.clear();
  EXPECT_EQ(Tabgen({"ro/x"}, out), 255);
  EXPECT_EQ(out, "\n\xFE Error: #5 File access denied (0)\n");
}
