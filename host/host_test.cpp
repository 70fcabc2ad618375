/*
 * Checks the host layer, which lets DOS-style names, search lists, time stamps and batch files
 * work on a case-sensitive POSIX file system. The file tests build a small tree in a TestDir and
 * then ask for it with different case, backslashes or a drive prefix. Tests that use relative
 * names call Enter first, so the lookups run against that tree. Process-wide state such as PATH
 * and COMSPEC is saved before it is changed and put back at the end of its test.
 */
#include "host/host.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "driver/testdir.h"

TEST(HostPath, ResolvesEachComponentWithoutRegardToCase) {
  TestDir t;
  t.Write("Sub/hello.pas", "x");
  // The real spelling comes from the directory entries: SUB becomes Sub and HELLO.PAS becomes
  // hello.pas. Backslashes come back as slashes.
  EXPECT_EQ(HostPath(t.Path + "/SUB/HELLO.PAS"), t.Path + "/Sub/hello.pas");
  EXPECT_EQ(HostPath(t.Path + "\\sub\\Hello.Pas"), t.Path + "/Sub/hello.pas");
  // New names keep their spelling from the first component that matches nothing.
  EXPECT_EQ(HostPath(t.Path + "/SUB/NEW/HELLO.ASM"), t.Path + "/Sub/NEW/HELLO.ASM");
  // A new output file that matches an existing one reuses its spelling.
  t.Write("Sub/hello.asm", "");
  EXPECT_EQ(HostPath(t.Path + "/SUB/HELLO.ASM"), t.Path + "/Sub/hello.asm");
  // A drive prefix is dropped, and the rest is resolved as an ordinary absolute path.
  EXPECT_EQ(HostPath("C:" + t.Path + "/sub"), t.Path + "/Sub");
  EXPECT_EQ(HostPath(""), "");
}

TEST(HostPath, PrefersExactSpellingAndThenByteOrder) {
  TestDir t;
  t.Write("abc", "1");
  t.Write("ABC", "2");
  t.Write("Abc", "3");
  EXPECT_EQ(HostPath(t.Path + "/Abc"), t.Path + "/Abc");
  // No entry is spelled aBC, so byte order decides among the three candidates. Capitals sort
  // before small letters, which puts ABC ahead of Abc and abc.
  EXPECT_EQ(HostPath(t.Path + "/aBC"), t.Path + "/ABC");
}

TEST(HostPath, RelativeNamesStayRelative) {
  TestDir t;
  t.Write("Unit1.pas", "");
  t.Enter();
  EXPECT_EQ(HostPath("UNIT1.PAS"), "Unit1.pas");
  EXPECT_EQ(HostPath(".\\UNIT1.PAS"), "./Unit1.pas");
  // Enter has made the test directory current, so going up one level and down through its own leaf
  // name reaches the same file.
  EXPECT_EQ(HostPath("..\\" + t.Leaf() + "\\unit1.PAS"), "../" + t.Leaf() + "/Unit1.pas");
}

TEST(SearchFile, FirstHitWinsAndEmptyEntriesArePassedOver) {
  TestDir t;
  t.Write("a/x.txt", "");
  t.Write("b/X.TXT", "");
  t.Write("b/y.txt", "");
  // Empty entries stand at the start, in the middle and at the end. One directory lacks a final
  // separator and the other has one, so both ways of joining are covered.
  std::string list = ";" + t.Path + "/A;;" + t.Path + "\\b\\;";
  // The hit is the list entry as written plus the name, joined by a backslash only where needed.
  // It is not turned into the host spelling, which is why FileExists below has to resolve it
  // again.
  EXPECT_EQ(SearchFile("X.TXT", list), t.Path + "/A\\X.TXT");
  EXPECT_EQ(SearchFile("Y.TXT", list), t.Path + "\\b\\Y.TXT");
  EXPECT_EQ(SearchFile("Z.TXT", list), "");
  EXPECT_EQ(SearchFile("", list), "");
  EXPECT_TRUE(FileExists(SearchFile("Y.TXT", list)));
}

TEST(FileExists, OnlyRegularFiles) {
  TestDir t;
  t.Write("d/f", "");
  EXPECT_TRUE(FileExists(t.Path + "/D/F"));
  EXPECT_FALSE(FileExists(t.Path + "/D"));
  EXPECT_FALSE(FileExists(""));
  EXPECT_FALSE(FileExists(t.Path + "/nothing"));
}

TEST(InstalledFiles, LibKvrBesideTheProgramsDirectory) {
  // The last component of the program's directory is replaced by lib/kvr/, with or without a
  // trailing slash. The root has nothing to replace, and an empty input stays empty.
  EXPECT_EQ(InstalledFilesDirectory("/usr/bin/"), "/usr/lib/kvr/");
  EXPECT_EQ(InstalledFilesDirectory("/opt/kvr/bin"), "/opt/kvr/lib/kvr/");
  EXPECT_EQ(InstalledFilesDirectory("/bin/"), "/lib/kvr/");
  EXPECT_EQ(InstalledFilesDirectory("/"), "/lib/kvr/");
  EXPECT_EQ(InstalledFilesDirectory("bin/"), "lib/kvr/");
  EXPECT_EQ(InstalledFilesDirectory(""), "");
}

TEST(InstalledFiles, IsInDirectoryFollowsLinksAndCase) {
  TestDir t;
  t.Write("lib/kvr/rtl/x.pas", "");
  t.Write("lib/kvrx/y.pas", "");
  t.Write("elsewhere/z.pas", "");
  const std::string dir = t.Path + "/lib/kvr/";
  EXPECT_TRUE(IsInDirectory(t.Path + "/LIB/KVR/RTL/X.PAS", dir));
  EXPECT_TRUE(IsInDirectory(t.Path + "/lib/kvr", dir));
  // Parent steps are resolved before the comparison, so a path that only passes through elsewhere
  // still counts as inside.
  EXPECT_TRUE(IsInDirectory(t.Path + "/elsewhere/../lib/kvr/rtl/x.pas", dir));
  EXPECT_FALSE(IsInDirectory(t.Path + "/lib/kvrx/y.pas", dir));  // a name that only starts alike
  EXPECT_FALSE(IsInDirectory(t.Path + "/elsewhere/z.pas", dir));
  // A file that does not exist is not inside, even when its directory is.
  EXPECT_FALSE(IsInDirectory(t.Path + "/lib/kvr/missing.pas", dir));
  ASSERT_EQ(::symlink((t.Path + "/lib/kvr/rtl").c_str(), (t.Path + "/elsewhere/link").c_str()), 0);
  EXPECT_TRUE(IsInDirectory(t.Path + "/elsewhere/link/x.pas", dir));
  EXPECT_TRUE(IsInDirectory(t.Path + "/elsewhere/z.pas", "/"));
  EXPECT_FALSE(IsInDirectory("", dir));
}

TEST(SplitPath, DirectoryNameAndExtension) {
  struct Case {
    const char* path;
    const char* dir;
    const char* name;
    const char* ext;
  } cases[] = {
      {"HELLO.PAS", "", "HELLO", ".PAS"},
      {"C:\\P\\HELLO.PAS", "C:\\P\\", "HELLO", ".PAS"},
      {"/tmp/x.y/hello", "/tmp/x.y/", "hello", ""},
      {"a.b.c", "", "a.b", ".c"},
      {"C:NAME", "C:", "NAME", ""},
      {"dir\\", "dir\\", "", ""},
      {"", "", "", ""},
  };
  // The directory keeps its final separator or colon and the extension keeps its dot, so the three
  // parts joined give the input again. Only a dot after the last separator starts an extension:
  // x.y in the directory part does not.
  for (const auto& k : cases) {
    std::string d, n, e;
    SplitPath(k.path, d, n, e);
    EXPECT_EQ(d, k.dir) << k.path;
    EXPECT_EQ(n, k.name) << k.path;
    EXPECT_EQ(e, k.ext) << k.path;
  }
}

TEST(FileTime, PackedDosStampWithDateInHighHalf) {
  // The expected day and hour hold for UTC, so the zone is fixed before the first conversion.
  setenv("TZ", "UTC", 1);
  tzset();
  // 2-Jul-1999 13:45:30 UTC
  int32_t s = PackDosTime(930923130);
  // The year counts from 1980, so 1999 is stored as 19. Seconds are stored halved, so 30 becomes
  // 15 in the low half.
  EXPECT_EQ(static_cast<uint32_t>(s) >> 16, (19u << 9) | (7u << 5) | 2u);
  EXPECT_EQ(static_cast<uint32_t>(s) & 0xFFFF, (13u << 11) | (45u << 5) | 15u);
  EXPECT_LT(PackDosTime(930923130), PackDosTime(930923130 + 86400));
  EXPECT_LT(PackDosTime(930923130), PackDosTime(930923132));
  EXPECT_EQ(PackDosTime(930923130), PackDosTime(930923131));  // two-second grain

  TestDir t;
  t.Write("f.pas", "12345");
  int32_t stamp = 0;
  int64_t size = 0;
  ASSERT_TRUE(GetFileTime(t.Path + "/F.PAS", stamp));
  EXPECT_NE(stamp, 0);
  ASSERT_TRUE(GetFileSize(t.Path + "/F.PAS", size));
  EXPECT_EQ(size, 5);
  EXPECT_FALSE(GetFileTime(t.Path + "/G.PAS", stamp));
  EXPECT_FALSE(GetFileSize(t.Path + "/G.PAS", size));
}

TEST(Environment, UnsetIsEmptyAndPathUsesSemicolons) {
  unsetenv("KVR_TEST_UNSET");
  EXPECT_EQ(GetEnv("KVR_TEST_UNSET"), "");
  // The old PATH is kept because later tests in the same process may start commands through it.
  std::string saved = GetEnv("PATH");
  setenv("PATH", "/a:/b/c", 1);
  EXPECT_EQ(GetPathSearchList(), "/a;/b/c");
  setenv("PATH", saved.c_str(), 1);
}

TEST(RunBatch, ShellWithoutComspecAndFailureWithBadComspec) {
  TestDir t;
  // Echo switches, remarks in either case and labels must not run as shell commands. The echo line
  // ends in CR LF, and the CR must not become part of the output file's name.
  t.Write("C.BAT", "@ECHO OFF\nREM  Target: Linux (X)\n:label\necho ran > out.txt\r\nrem done\n");
  t.Enter();
  std::string saved = GetEnv("COMSPEC");
  unsetenv("COMSPEC");
  EXPECT_TRUE(RunBatch("C.BAT").Succeeded());
  EXPECT_TRUE(FileExists("OUT.TXT"));
  // The first failing command ends the run and is named with its exit code.
  t.Write("C.BAT", "@ECHO OFF\ntrue\nexit 3\necho after > after.txt\n");
  BatchOutcome failed = RunBatch("C.BAT");
  // The shell itself started, so StartError stays 0 and the failure shows only in the exit code.
  EXPECT_EQ(failed.StartError, 0);
  EXPECT_EQ(failed.ExitCode, 3);
  EXPECT_EQ(failed.FailedCommand, "exit 3");
  EXPECT_FALSE(FileExists("AFTER.TXT"));
  t.Write("C.BAT", "kill -9 $$\n");
  // The shell kills itself with signal 9, which is reported in the usual shell form as 128 + 9 =
  // 137.
  EXPECT_EQ(RunBatch("C.BAT").ExitCode, 128 + 9);
  setenv("COMSPEC", "/nonexistent/command.com", 1);
  EXPECT_NE(RunBatch("C.BAT").StartError, 0);
  // This interpreter does start but returns 1, so its own exit code is passed on.
  setenv("COMSPEC", "/bin/false", 1);
  EXPECT_EQ(RunBatch("C.BAT").ExitCode, 1);
  // GetEnv gives an empty string for an unset variable, so an empty saved value is restored by
  // unsetting.
  if (saved.empty())
    unsetenv("COMSPEC");
  else
    setenv("COMSPEC", saved.c_str(), 1);
}
