// A deliberately plain calendar for the tests: days counted year by year and
// month by month from 1 January of year 1, weekdays from that count. It
// shares nothing with the code under test.
#pragma once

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

// 0 Sunday ... 6 Saturday; 1 January of year 1 was a Monday.
inline int weekday0(int year, int month, int day) {
  return static_cast<int>(ordinal(year, month, day) % 7);
}

}  // namespace orb::calendar::naive
