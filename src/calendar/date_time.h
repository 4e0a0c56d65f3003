// The one date and time type of the module and the operations around it:
// the two clocks, the month/day/year reader, the pattern formatter, the day
// of the week and a file's last-write time. Clocks and locale come from the
// platform; nothing here changes a process setting.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace orb::calendar {

// Days since 30 December 1899 00:00; the fraction is the time of day. A span
// is a DateTime too (1.0 is one day). Zero stands for "no date".
using DateTime = double;

inline constexpr int64_t millisecondsPerDay = 86'400'000;

// The value for a calendar date and time. Before 30 December 1899 the time
// of day is subtracted, so that the magnitude carries it (see SplitDateTime).
DateTime encodeDateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                        int millisecond = 0);
// The value of a platform time: the same calendar date and time of day.
DateTime dateTimeOfUnixMilliseconds(platform::UnixMilliseconds time);

// A value split for formatting: it is rounded to the whole millisecond
// first; a negative value keeps its sign in the days and gives the time of
// day of its magnitude.
struct SplitDateTime {
  int64_t days = 0;               // whole days since 30 December 1899
  int64_t millisecondsOfDay = 0;  // 0 .. 86 399 999
};
SplitDateTime splitDateTime(DateTime value);

// The calendar date of a whole day number.
struct CivilDate {
  int year = 1899, month = 12, day = 30;
};
CivilDate civilDateOfDay(int64_t days);

// UTC to the millisecond.
DateTime utcNow(platform::Platform& platform);
// UTC in whole minutes: seconds and milliseconds are dropped.
DateTime utcNowToMinute(platform::Platform& platform);
// The year the local clock shows.
int localYear(platform::Platform& platform);

// Reads "month/day[/year]" with an optional "hour[:minute[:second]]" after
// it, or a time alone (on day zero). Always "/" and ":" and month first,
// whatever the locale. A missing year is the current local year; a one- or
// two-digit year lies in the hundred years that start fifty years before
// the current one. Nothing when the text reads as neither.
std::optional<DateTime> parseMonthDayYear(std::string_view text, platform::Platform& platform);

// Formats by a pattern: d dd mm mmm yy yyy(y) hh nn ss (case-insensitive, a
// run of one letter is one code), "/" and ":" from the locale, every other
// character as itself.
std::string formatDateTimeText(DateTime value, std::string_view pattern,
                               const platform::LocaleInfo& locale);

// 1 Sunday ... 7 Saturday; day zero is a Saturday.
int weekdayOf(DateTime value);

// The last-write time of a file as local time in two-second steps, or zero
// when the file cannot be opened.
DateTime fileWriteTime(platform::Platform& platform, const std::string& path);

}  // namespace orb::calendar
