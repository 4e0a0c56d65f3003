// A deliberately plain calendar for the tests: days counted year by year and
// month by month from 1 January of year 1, weekdays from that count. It
// shares nothing with the code under test, which counts with <chrono>.
#pragma once

#include <cstdint>

namespace orb::calendar::naive {

inline bool leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

inline int monthLength(int year, int month) {
  const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return days[month - 1] + (month == 2 && leap(year) ? 1 : 0);
}

inline long ordinal(int year, int month, int day) {
  long n = 0;
  for (int y = 1; y < year; ++y) n += leap(y) ? 366 : 365;
  for (int m = 1; m < month; ++m) n += monthLength(year, m);
  return n + day;
}

// Days since 30 December 1899, as the module counts them.
inline long dayNumber(int year, int month, int day) {
  return ordinal(year, month, day) - ordinal(1899, 12, 30);
}

// Milliseconds since 1 January 1970 00:00 of a date and time of day.
inline int64_t unixMilliseconds(int year, int month, int day, int hour = 0, int minute = 0,
                                int second = 0, int millisecond = 0) {
  const int64_t days = ordinal(year, month, day) - ordinal(1970, 1, 1);
  return ((days * 24 + hour) * 60 + minute) * 60'000 + int64_t{second} * 1000 + millisecond;
}

// 0 Sunday ... 6 Saturday; 1 January of year 1 was a Monday.
inline int weekday0(int year, int month, int day) {
  return static_cast<int>(ordinal(year, month, day) % 7);
}

}  // namespace orb::calendar::naive
