/*
 * Checks the date line for fixed dates and fixed UTC moments, then runs the whole tool in a
 * temporary directory. The second test steers the tool through SOURCE_DATE_EPOCH, which is
 * process-wide, and removes it at the end.
 */
#include "tools/lib/datestamp.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "driver/testdir.h"

TEST(Datestamp, LineFormat) {
  EXPECT_EQ(DateStampLine(1999, 7, 2, 5), "compiledate = 'Friday 2-Jul-1999';");
  EXPECT_EQ(DateStampLine(2026, 12, 1, 2), "compiledate = 'Tuesday 1-Dec-2026';");
  EXPECT_EQ(DateStampLineFor(0, true), "compiledate = 'Thursday 1-Jan-1970';");
  // 2-Jul-1999 23:59:59 UTC and 29-Feb-2000.
  EXPECT_EQ(DateStampLineFor(930959999, true), "compiledate = 'Friday 2-Jul-1999';");
  EXPECT_EQ(DateStampLineFor(951782400, true), "compiledate = 'Tuesday 29-Feb-2000';");
}

TEST(Datestamp, HonoursSourceDateEpochAndWritesTheFile) {
  TestDir t;
  t.Enter();
  // This is 13:45:30 UTC on 2-Jul-1999.
  setenv("SOURCE_DATE_EPOCH", "930923130", 1);
  EXPECT_EQ(DatestampMain(), 0);
  EXPECT_EQ(t.Read("date.inc"), "compiledate = 'Friday 2-Jul-1999';\n");
  // A second run must replace the file, not append to it.
  EXPECT_EQ(DatestampMain(), 0);
  EXPECT_EQ(t.Read("date.inc"), "compiledate = 'Friday 2-Jul-1999';\n");
  setenv("SOURCE_DATE_EPOCH", "not a number", 1);
  EXPECT_EQ(DateStampLineNow(), DateStampLineFor(static_cast<int64_t>(std::time(nullptr)), false));
  unsetenv("SOURCE_DATE_EPOCH");
}
