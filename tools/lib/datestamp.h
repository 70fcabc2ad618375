// datestamp: writes date.inc, the build date shown in the compiler's banner:
//   compiledate = 'Friday 2-Jul-1999';
#pragma once
#include <cstdint>
#include <string>

// The line for a date (weekday 0 = Sunday), without its line break.
std::string DateStampLine(int year, int month, int day, int weekday);
// The line for a moment (seconds since the epoch): local time, or UTC when
// utc is set.
std::string DateStampLineFor(int64_t seconds, bool utc);
// The line for the build: the time given by SOURCE_DATE_EPOCH (in UTC, for
// reproducible builds) when that is set to a number, otherwise today's local date.
std::string DateStampLineNow();
// The tool: writes date.inc in the current directory; returns the exit code.
int DatestampMain();
