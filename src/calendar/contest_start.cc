/*
 * Computes a contest's start in a year from a rule of month, weekday, weekend number and "HHMM".
 * The constructor stops at the first failed check and shows its message. startOfYear picks a whole
 * day by the weekend number, through helpers built on the first Saturday or Sunday of a month,
 * then adds the hour. nextContestStart runs the whole path and moves to the next year when needed.
 */
#include "calendar/contest_start.h"

#include <array>
#include <string>

#include "text/ascii.h"
#include "text/pieces.h"
#include "text/words.h"

namespace orb::calendar {

namespace {

constexpr int sundayWeekday = 1;
constexpr int saturdayWeekday = 7;
// A weekend number of three or more characters, or out of range.
constexpr std::string_view improperWeekendsMessage =
    "ERROR:Improper contest number of full weekends";

// 1-based position of `name` among `names`, compared without regard to case; 0 when absent.
template <size_t N>
int indexOfName(std::string_view name, const std::array<const char*, N>& names) {
  for (size_t i = 0; i < N; ++i)
    if (text::equalsIgnoreCase(name, names[i])) return static_cast<int>(i) + 1;
  return 0;
}

constexpr std::array<const char*, 12> monthNames = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                    "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
constexpr std::array<const char*, 7> weekdayNames = {"SUN", "MON", "TUE", "WED",
                                                     "THU", "FRI", "SAT"};

int dayOfMonth(DateTime day) { return civilDateOfDay(splitDateTime(day).days).day; }

}  // namespace

ContestStart::ContestStart(platform::Platform& platform, std::string_view text)
    : platform_(platform) {
  const std::string copy(text);
  const auto fields = text::splitPieces(copy, ',', text::EmptyPieces::Skipped, 4);
  if (fields.size() < 4) {
    platform.messageBox("ERROR:Improper contest start specification");
    return;
  }
  if (fields[0].size() != 3) {
    platform.messageBox("ERROR:Improper contest start month");
    return;
  }
  if (fields[1].size() != 3) {
    platform.messageBox("ERROR:Improper contest start day");
    return;
  }
  // Two characters hold every number accepted below, "-5" and "11" included.
  if (fields[2].size() >= 3) {
    platform.messageBox(improperWeekendsMessage);
    return;
  }
  if (fields[3].size() != 4) {
    platform.messageBox(improperStartHourMessage);
    return;
  }
  month_ = indexOfName(fields[0], monthNames);
  weekday_ = indexOfName(fields[1], weekdayNames);
  weekendNumber_ = text::readLeadingInt(fields[2]);
  if ((weekendNumber_ < -5 || weekendNumber_ > 5) && weekendNumber_ != 10 && weekendNumber_ != 11) {
    platform.messageBox(improperWeekendsMessage);
    return;
  }
  const int hhmm = text::readLeadingInt(fields[3]);
  startTime_ = hhmm / 100 + (hhmm % 100) / 60.0;
  valid_ = month_ != 0;
}

DateTime ContestStart::firstSaturday(int month, int year) {
  const DateTime first = encodeDateTime(year, month, 1);
  // weekdayOf gives 7 for Saturday, so a month opening on a Wednesday (4) has its first Saturday 3
  // days on, the 4th.
  return first + (saturdayWeekday - weekdayOf(first));
}

DateTime ContestStart::firstSunday(int month, int year) {
  const DateTime first = encodeDateTime(year, month, 1);
  const int weekday = weekdayOf(first);
  // Sunday needs its own case: 8 - 1 would skip from the 1st to the 8th.
  return weekday == sundayWeekday ? first : first + (8 - weekday);
}

DateTime ContestStart::lastSunday(int month, int year) {
  // A week before the next month's first Sunday, whatever the month's length; December has to go
  // through January of the next year.
  return month == 12 ? firstSunday(1, year + 1) - 7 : firstSunday(month + 1, year) - 7;
}

DateTime ContestStart::lastSaturday(int month, int year) {
  return month == 12 ? firstSaturday(1, year + 1) - 7 : firstSaturday(month + 1, year) - 7;
}

DateTime ContestStart::nthSaturday(int month, int year, int n) {
  return firstSaturday(month, year) + 7.0 * (n - 1);
}

DateTime ContestStart::nthSunday(int month, int year, int n) {
  const DateTime saturday = firstSaturday(month, year);
  // A first Saturday on the 7th means the 1st was a Sunday; otherwise the first Sunday follows
  // that Saturday by a day.
  const DateTime sunday = dayOfMonth(saturday) > 6 ? saturday - 6 : saturday + 1;
  return sunday + 7.0 * (n - 1);
}

DateTime ContestStart::startOfYear(int year) const {
  const int w = weekendNumber_;
  if (w == 11 || month_ == 0) return 0;
  DateTime day = 0;
  if (w >= 1 && w <= 5) {
    // Full weekends count by their Saturday: in a month opening on a Sunday, 1 with SUN gives the
    // 8th, while -1 gives the 1st.
    day = nthSaturday(month_, year, w) + (weekday_ == sundayWeekday ? 1 : 0);
  } else if (w == 0) {
    // The last full weekend ends on the last Sunday. In a 30-day month ending on a Saturday, 0
    // with SAT gives the 23rd, while 10 gives the 30th.
    day = lastSunday(month_, year) - (weekday_ == saturdayWeekday ? 1 : 0);
  } else if (w == 10) {
    day = weekday_ == saturdayWeekday ? lastSaturday(month_, year) : lastSunday(month_, year);
  } else {
    day = weekday_ == saturdayWeekday ? nthSaturday(month_, year, -w) : nthSunday(month_, year, -w);
  }
  return day + startTime_ / 24;
}

DateTime ContestStart::thisYearStart() const { return startOfYear(localYear(platform_)); }

DateTime ContestStart::nextYearStart() const { return startOfYear(localYear(platform_) + 1); }

DateTime ContestStart::thisYearStartDay() const { return thisYearStart() - startTime_ / 24; }

DateTime nextContestStart(platform::Platform& platform, std::string_view contestStartText) {
  const ContestStart rule(platform, contestStartText);
  if (!rule.isValid()) return 0;
  DateTime start = rule.thisYearStart();
  // A start stays current for two days. A rule of weekend number 11 has no date and remains 0
  // through both calls.
  if (start + 2 < utcNow(platform)) start = rule.nextYearStart();
  return start;
}

}  // namespace orb::calendar
