/*
 * Builds a one-line date assignment and writes it to date.inc in the current directory. The moment
 * comes from SOURCE_DATE_EPOCH or the clock, is split into calendar fields and then formatted.
 * Control runs from DatestampMain through DateStampLineNow and DateStampLineFor to DateStampLine.
 */
#include "tools/lib/datestamp.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "host/host.h"

namespace {

constexpr const char* DayNames[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
constexpr const char* MonthNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

}  // namespace

std::string DateStampLine(int year, int month, int day, int weekday) {
  // An out-of-range weekday or month gives an empty name instead of an index outside the table;
  // month 7 picks index 6, Jul.
  const char* dayName = weekday >= 0 && weekday < 7 ? DayNames[weekday] : "";
  const char* monthName = month >= 1 && month <= 12 ? MonthNames[month - 1] : "";
  char yearText[16];
  std::snprintf(yearText, sizeof yearText, "%04d", year);
  return "compiledate = '" + std::string(dayName) + " " + std::to_string(day) + "-" + monthName + "-" +
         yearText + "';";
}

std::string DateStampLineFor(int64_t seconds, bool utc) {
  std::time_t t = static_cast<std::time_t>(seconds);
  std::tm tm{};
  bool ok = utc ? ::gmtime_r(&t, &tm) != nullptr : ::localtime_r(&t, &tm) != nullptr;
  if (!ok) return DateStampLine(1970, 1, 1, 4);
  return DateStampLine(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_wday);
}

std::string DateStampLineNow() {
  if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH")) {
    char* end = nullptr;
    // strtoll reports overflow through errno but does not reset it on success, so a stale value
    // would reject a good number.
    errno = 0;
    long long value = std::strtoll(epoch, &end, 10);
    if (*epoch && end && *end == '\0' && errno == 0 && value >= 0) return DateStampLineFor(value, true);
  }
  return DateStampLineFor(static_cast<int64_t>(std::time(nullptr)), false);
}

int DatestampMain() {
  std::string line = DateStampLineNow() + "\n";
  std::FILE* f = HostOpen("date.inc", "wb");
  if (!f) {
    std::fputs("Runtime error 2\n", stderr);
    return 2;
  }
  bool written = std::fwrite(line.data(), 1, line.size(), f) == line.size();
  // fclose comes first in the condition so that the file is closed even after a short write; it
  // also reports buffered data that could not be flushed.
  if (std::fclose(f) != 0 || !written) {
    std::fputs("Runtime error 101\n", stderr);
    return 101;
  }
  return 0;
}
