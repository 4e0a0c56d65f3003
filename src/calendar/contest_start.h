// The yearly start rule of the contest, "MON,DAY,WEEKEND,HHMM" (for example
// "MAY,SAT,0,0000"): parsed and checked on construction, then evaluated for
// the current and the following year. A rule object lives only for the
// call that builds it.
#pragma once

#include <string_view>

#include "calendar/date_time.h"
#include "platform/platform.h"

namespace orb::calendar {

// What a start time that is not four digits shows, in the start rule and in
// a session alike.
inline constexpr std::string_view improperStartHourMessage =
    "ERROR:Improper contest start hour - use 24 hour format";

class ContestStart {
 public:
  // Parses `text`; a failed check shows its message and leaves the rule
  // invalid. A month name that is none of the twelve leaves the rule
  // invalid without a message (there is no month to start from).
  ContestStart(platform::Platform& platform, std::string_view text);

  bool isValid() const { return valid_; }
  // The start instant for the current local year (or the next one); zero
  // for weekend number 11. Only meaningful on a valid rule.
  DateTime thisYearStart() const;
  DateTime nextYearStart() const;
  // thisYearStart without its start time: the first day at 00:00.
  DateTime thisYearStartDay() const;

  int month() const { return month_; }
  int weekday() const { return weekday_; }
  int weekendNumber() const { return weekendNumber_; }
  double startTime() const { return startTime_; }

  // The weekend days of a month the rule is built from (day values at 00:00).
  static DateTime firstSaturday(int month, int year);
  static DateTime firstSunday(int month, int year);
  static DateTime lastSaturday(int month, int year);
  static DateTime lastSunday(int month, int year);
  static DateTime nthSaturday(int month, int year, int n);
  static DateTime nthSunday(int month, int year, int n);

 private:
  DateTime startOfYear(int year) const;

  platform::Platform& platform_;
  int month_ = 0;
  int weekday_ = 0;
  int weekendNumber_ = 0;
  double startTime_ = 0;
  bool valid_ = false;
};

// The start the countdown and the About window show: this year's start, or
// next year's once this year's start lies more than two days before UTC now
// (contest instants are UTC). Zero when the rule is bad or has weekend
// number 11; a bad rule shows its message.
DateTime nextContestStart(platform::Platform& platform, std::string_view contestStartText);

}  // namespace orb::calendar
