/*
 * Feeds argument lists to ParseCommandLine and checks what comes back: the switches, the source
 * name, the printed text and the exit code. Each run is one ArgsRun, which does all its work in
 * its constructor, so the tests only compare its members afterwards. Two tests walk tables of
 * arguments, the others spell out single runs. Every run has its own Compiler, so no switch set by
 * one row reaches the next.
 */
#include "driver/options.h"

#include <gtest/gtest.h>

#include "common/stop.h"

#include <functional>

#include "context/compiler.h"
#include "context/diag.h"

namespace {

// One parse from start to end. The output is captured and the configuration options are stored
// before the parser runs, because it reads both through c. The capture works through the address
// of out, so the object has to stay where it was built.
struct ArgsRun {
  Compiler c;
  std::string out;
  std::string source;
  int code = -1;
  // Needed beside code: a normal return and a run ended by the usage text both give 0, and only
  // this flag tells them apart.
  bool returned = false;
  explicit ArgsRun(std::vector<std::string> args, std::vector<std::string> extra = {}) {
    c.Out.CaptureTo(&out);
    c.Driver.ExtraOptions = std::move(extra);
    code = RunWithHandler(c, [&] {
      source = ParseCommandLine(c, args);
      // Reached only when ParseCommandLine comes back; a run that ends inside it skips this line.
      returned = true;
    });
  }
};

using Check = std::function<bool(const CompilerSwitches&)>;

}  // namespace

// Switches act from left to right on the same record. "-O3 -Cs" ends with level 0 because -Cs
// clears the level, while "-Cs -O3" ends with 3. "-A1 -A3" ends with 4, as a size that is not
// offered falls back to the default. In "-ox3" the x decides and the 3 changes nothing, giving
// 255. "-M$ffffffff" fills all 32 bits and so reads as -1.
TEST(CommandLine, SwitchTable) {
  struct Case {
    std::vector<std::string> args;
    // Gets the whole switch record, so that a row can also require that neighbouring switches
    // stayed off, as "-Bq" does for all three build switches.
    Check check;
  } cases[] = {
      {{"-b"}, [](auto& s) { return s.RebuildAll && !s.CreateBatch && !s.ExecuteBatch; }},
      {{"-Ba"}, [](auto& s) { return !s.RebuildAll && s.CreateBatch && !s.ExecuteBatch; }},
      {{"-bx"}, [](auto& s) { return !s.RebuildAll && !s.CreateBatch && s.ExecuteBatch; }},
      {{"-Bq"}, [](auto& s) { return !s.RebuildAll && !s.CreateBatch && !s.ExecuteBatch; }},
      {{"-Cc-", "-cc"}, [](auto& s) { return !s.RegisterCalling; }},
      {{"-cc-", "-cx"}, [](auto& s) { return s.RegisterCalling; }},
      {{"-Cc-", "-c"}, [](auto& s) { return s.RegisterCalling; }},
      {{"-Cr"}, [](auto& s) { return s.ShuffleRegisters; }},
      {{"-O3", "-Cs"}, [](auto& s) { return s.CompileSystemUnit && s.OptimizeLevel == 0; }},
      {{"-Cs", "-O3"}, [](auto& s) { return s.CompileSystemUnit && s.OptimizeLevel == 3; }},
      {{"-a"}, [](auto& s) { return s.DataAlign == 4; }},
      {{"-A1", "-A3"}, [](auto& s) { return s.DataAlign == 4; }},
      {{"-A2"}, [](auto& s) { return s.DataAlign == 2; }},
      {{"-a8"}, [](auto& s) { return s.DataAlign == 8; }},
      {{"-Af"}, [](auto& s) { return s.DataAlign == 16; }},
      {{"-As", "-ap"}, [](auto& s) { return s.AlignStackFrame && s.SmartAlignStrings && s.DataAlign == 4; }},
      {{"-OpK6"}, [](auto& s) { return s.TargetProcessor == 7; }},
      {{"-OpK7"}, [](auto& s) { return s.TargetProcessor == 8; }},
      {{"-Opp4"}, [](auto& s) { return s.TargetProcessor == 9; }},
      {{"-OpP6"}, [](auto& s) { return s.TargetProcessor == 2; }},
      {{"-OpPPro"}, [](auto& s) { return s.TargetProcessor == 4; }},
      {{"-oppro"}, [](auto& s) { return s.TargetProcessor == 4; }},
      {{"-opPPRO"}, [](auto& s) { return s.TargetProcessor == 4; }},
      {{"-OpPmmx"}, [](auto& s) { return s.TargetProcessor == 3; }},
      {{"-OpI386"}, [](auto& s) { return s.TargetProcessor == 0; }},
      {{"-OpPii", "-Op"}, [](auto& s) { return s.TargetProcessor == 5; }},
      {{"-O-"}, [](auto& s) { return s.OptimizeLevel == 0; }},
      {{"-O9"}, [](auto& s) { return s.OptimizeLevel == 9; }},
      {{"-ox3"}, [](auto& s) { return s.OptimizeLevel == 255; }},
      {{"-OC"}, [](auto& s) { return s.CommonSubexpressions && s.OptimizeLevel == 1; }},
      {{"/dh"}, [](auto& s) { return s.Hints; }},
      {{"-Dl", "-dd"}, [](auto& s) { return s.LineNumbers && s.DecimalNumbers && !s.Hints; }},
      {{"-Dq"}, [](auto& s) { return !s.LineNumbers && !s.DecimalNumbers && !s.Hints; }},
      {{"-Sc+"}, [](auto& s) { return s.NestedComments && !s.CStyleComments; }},
      {{"-sz", "-Sp", "-Sx"}, [](auto& s) { return s.CStyleComments && s.ParenthesesRequired; }},
      {{"-M-100"}, [](auto& s) { return s.HeapSize == -100; }},
      {{"-M  65536"}, [](auto& s) { return s.HeapSize == 65536; }},
      {{"-m$10"}, [](auto& s) { return s.HeapSize == 16; }},
      {{"-M$ffffffff"}, [](auto& s) { return s.HeapSize == -1; }},
      {{"-M2147483647"}, [](auto& s) { return s.HeapSize == 2147483647; }},
      {{"-M-2147483648"}, [](auto& s) { return s.HeapSize == INT32_MIN; }},
  };
  for (auto& k : cases) {
    std::vector<std::string> args = k.args;
    args.push_back("x.pas");
    ArgsRun r(args);
    // The rows have no names, so the joined arguments identify the failing one in the messages.
    std::string shown;
    for (auto& a : k.args) shown += a + " ";
    // ASSERT leaves the whole test here, since the switches of a run that ended early say nothing;
    // the two EXPECT lines below let the remaining rows go on.
    ASSERT_TRUE(r.returned) << shown << r.out;
    EXPECT_TRUE(k.check(r.c.Switches)) << shown;
    // Unknown second letters, as in "-Bq" or "-Dq", are passed over without any message.
    EXPECT_EQ(r.out, "") << shown;
  }
}

// The number rows sit just outside the limits: 2147483648 is one above the largest 32-bit value,
// -2147483649 one below the smallest, and $100000000 needs 33 bits. "-M$" and "-M-" have a prefix
// but no digits. "-O0" is refused although "-O-" is the accepted way to level 0.
TEST(CommandLine, FatalSwitchErrors) {
  struct Case {
    const char* arg;
    const char* message;
  } cases[] = {
      {"-O0", "-O1..9, D, P, X required"},
      {"-O", "-O1..9, D, P, X required"},
      {"-Oq", "-O1..9, D, P, X required"},
      {"-M", "Invalid heapsize"},
      {"-M12k", "Invalid heapsize"},
      {"-M2147483648", "Invalid heapsize"},
      {"-M-2147483649", "Invalid heapsize"},
      {"-M$", "Invalid heapsize"},
      {"-M$100000000", "Invalid heapsize"},
      {"-M-", "Invalid heapsize"},
      {"-X", "Invalid commandline switch"},
      {"-", "Invalid commandline switch"},
      {"/", "Invalid commandline switch"},
      {"-1", "Invalid commandline switch"},
  };
  for (auto& k : cases) {
    ArgsRun r({k.arg, "x.pas"});
    EXPECT_FALSE(r.returned) << k.arg;
    EXPECT_EQ(r.code, ExitFatal) << k.arg;
    // The blank after \xFE also ends the hexadecimal escape; an E directly behind it would be
    // taken as a further digit.
    EXPECT_EQ(r.out, std::string("\n\xFE Error: ") + k.message + "\n") << k.arg;
  }
}

TEST(CommandLine, SourceNameIsTheLastNonSwitchAsTyped) {
  ArgsRun r({"first.pas", "-Dh", "Second.Pas"});
  EXPECT_EQ(r.source, "Second.Pas");
  // A switch alone counts as an argument, so the parser returns with an empty name instead of
  // showing the usage text.
  ArgsRun none({"-Dh"});
  EXPECT_TRUE(none.returned);
  EXPECT_EQ(none.source, "");
  // An absolute host path is a name, not a switch.
  ArgsRun path({"/tmp/dir/hello.pas"});
  // A leading slash does not settle the matter: "/dh" is a switch in the table above, this path is
  // a source name.
  EXPECT_EQ(path.source, "/tmp/dir/hello.pas");
}

TEST(CommandLine, ExtraOptionsComeFirstAndCountAsArguments) {
  // The single configuration string is split into -O3 and -Dh, which are applied first. The later
  // -O2 then overrides the level, while the hints stay on.
  ArgsRun r({"-O2", "x"}, {"-O3 -Dh"});
  EXPECT_EQ(r.c.Switches.OptimizeLevel, 2);
  EXPECT_TRUE(r.c.Switches.Hints);
  // No user arguments but options from the configuration: no usage text.
  ArgsRun quiet({}, {"-Dl"});
  EXPECT_TRUE(quiet.returned);
  EXPECT_TRUE(quiet.c.Switches.LineNumbers);
  EXPECT_EQ(quiet.out, "");
  // Options made only of blanks are no arguments.
  ArgsRun blank({}, {"  "});
  EXPECT_FALSE(blank.returned);
  // 38 is the length of the first usage line including its line end.
  EXPECT_EQ(blank.out.substr(0, 38), "Usage : KVR <options> <source> [.PAS]\n");
}

// The expected text is compared byte for byte, so a change to the usage text has to be made here
// as well.
TEST(CommandLine, UsageTextExact) {
  ArgsRun r({});
  EXPECT_FALSE(r.returned);
  EXPECT_EQ(r.code, 0);
  const char* expected =
      "Usage : KVR <options> <source> [.PAS]\n"
      "\n"
      "Options:\n"
      "\n"
      "-A<#>        Align data, # = 1, 2, 4, 8, F (16)  [default=4]\n"
      "-As          Align stackframe\n"
      "-Ap          Smart align strings\n"
      "\n"
      "-B           Rebuild all files\n"
      "-Ba          Create batch file for assembling and linking\n"
      "-Bx          Create and execute batch file for assembling and linking\n"
      "\n"
      "-Cs          Compile system unit\n"
      "-Cr          Shuffle registers\n"
      "-Cc-         Don't allow register calling\n"
      "\n"
      "-Dl          Add commented line numbers to output file\n"
      "-Dh          Enable hints reporting\n"
      "-Dd          Output decimal numbers\n"
      "\n"
      "-I           Display compiler info\n"
      "\n"
      "-M<#>        Set heapsize, # = 0..2147483647 bytes\n"
      "\n"
      "-O-          Disable optimizing\n"
      "-O<#>        Set lowlevel optimizing level, # = 1..9  [default=1]\n"
      "-O1          Peephole optimizing\n"
      "-O2          -O1 and register variables\n"
      "-O3          -O2 and loop optimizing\n"
      "-Ox          Maximum lowlevel optimizing: -O3 and scheduling (= -O4..9)\n"
      "-OpPent      Optimize for Pentium processor\n"
      "-OpPII       Optimize for Pentium II processor\n"
      "-OpP4        Optimize for Pentium 4 processor (SSE2)\n"
      "\n"
      "-Sc          Enable nested comments\n"
      "-Sz          Enable C-style comments\n"
      "-Sp          Parentheses required for procedures and functions\n"
      "\n";
  EXPECT_EQ(r.out, expected);
  // "-?" ends the run before "-X" is looked at, which would otherwise be a fatal error.
  ArgsRun q({"-?", "-X"});
  EXPECT_EQ(q.out, expected);
  ArgsRun info({"x.pas", "-i"});
  EXPECT_FALSE(info.returned);
  EXPECT_EQ(info.code, 0);
  // Guards the subtraction below: with a shorter output the unsigned difference would wrap round
  // and substr would throw.
  ASSERT_GT(info.out.size(), std::string(expected).size());
  EXPECT_EQ(info.out[0], '\n');
  // Only the tail is compared; the content of the information block between the empty line and the
  // usage text is left open.
  EXPECT_EQ(info.out.substr(info.out.size() - std::string(expected).size()), expected);
}
