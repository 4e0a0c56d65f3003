/*
 * Turns a QSO's date and time texts into one minute count: digits are read from fixed positions,
 * checked against the calendar and the clock, then converted.
 */
#include "logs/qso_minute.h"

#include <chrono>

namespace orb::host {

namespace {

std::chrono::year_month_day dateOf(int year, int month, int day) {
  return std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} /
         std::chrono::day{static_cast<unsigned>(day)};
}

// The number of the digits text[from, from + count), or -1 when one is no digit.
int digitsAt(const std::string& text, size_t from, size_t count) {
  int value = 0;
  for (size_t i = from; i < from + count; ++i) {
    // The index is not checked here, so the caller must know the text is long enough; minuteOfQso
    // tests both sizes first.
    if (text[i] < '0' || text[i] > '9') return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

}  // namespace

bool isRealDay(int year, int month, int day) {
  // The ranges come first, then ok() settles the month's length: 2023-02-29 passes this line and
  // is turned down by the calendar.
  if (year < 1900 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) return false;
  return dateOf(year, month, day).ok();
}

int64_t minuteOf(int year, int month, int day, int hour, int minute) {
  const std::chrono::sys_days date = dateOf(year, month, day);
  // 1970-01-02 at 01:30 gives 1440 + 60 + 30 = 1530.
  return std::chrono::minutes{date.time_since_epoch()}.count() + hour * 60 + minute;
}

std::optional<int64_t> minuteOfQso(const std::string& date, const std::string& time) {
  if (date.size() != 10 || time.size() != 4 || date[4] != '-' || date[7] != '-')
    return std::nullopt;
  const int year = digitsAt(date, 0, 4), month = digitsAt(date, 5, 2), day = digitsAt(date, 8, 2);
  const int hour = digitsAt(time, 0, 2), minute = digitsAt(time, 2, 2);
  if (year < 0 || month < 0 || day < 0 || hour < 0 || minute < 0) return std::nullopt;
  if (!isRealDay(year, month, day) || hour < 0 || hour > 23 || minute < 0 || minute > 59)
    return std::nullopt;
  return minuteOf(year, month, day, hour, minute);
}

}  // namespace orb::host
