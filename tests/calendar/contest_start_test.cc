/*
 * Checks the rules that place a yearly contest, written as month, weekday, weekend number and
 * start time. Expected dates come from a plain day-by-day calendar walk, so that the tests do not
 * share the arithmetic of the code they check, and from a table of fixed dates. The platform's
 * clock supplies the year, so a test sets it before asking for a start. The last tests cover
 * nextContestStart, which chooses between this year's start and next year's.
 */
#include "calendar/contest_start.h"

#include <gtest/gtest.h>

#include <string>

#include "support/fake_platform.h"
#include "support/naive_calendar.h"

namespace orb::calendar {
namespace {

using testing::CivilTime;

// Indexes as naive::weekday0 counts them, from Sunday = 0. ContestStart::weekday() counts
// differently and gives 1 for Sunday, so the two must not be mixed.
constexpr int sundayIndex = 0, saturdayIndex = 6;

// Day of the month of the n-th `weekday0` in a month (may run past its end).
int nthWeekdayOfMonth(int year, int month, int weekday0, int n) {
  int day = 1;
  while (naive::weekday0(year, month, day) != weekday0) ++day;
  // In June 2025 the first Saturday is the 7th, so n = 2 gives 14. With n = 5 the result can reach
  // 35, and callers rely on dayNumber counting on into the next month.
  return day + 7 * (n - 1);
}

int lastWeekdayOfMonth(int year, int month, int weekday0) {
  // Starting from the month's last day, the walk back ends within a week, so the day found is
  // never below 22.
  int day = naive::monthLength(year, month);
  while (naive::weekday0(year, month, day) != weekday0) --day;
  return day;
}

// The start day of a rule worked out from what the weekend numbers mean:
// 1..5 the Saturday (or the Sunday after it) of the n-th Saturday's weekend,
// 0 the last weekend lying wholly in the month, 10 the last Saturday or
// Sunday, -1..-5 the n-th Saturday or Sunday of the month.
long expectedStartDay(int year, int month, const std::string& weekday, int weekend) {
  // A weekday that is neither SAT nor SUN sets both flags to false. The branches below then treat
  // it as Saturday for 1 to 5 and as Sunday for the other numbers.
  const bool saturday = weekday == "SAT", sunday = weekday == "SUN";
  long day = 0;
  if (weekend >= 1 && weekend <= 5) {
    // Weekends are counted by their Saturday, and Sunday is the day after. June 2025 begins on a
    // Sunday, but its first weekend is the 7th and 8th, so SUN,1 gives the 8th.
    day = naive::dayNumber(year, month, nthWeekdayOfMonth(year, month, saturdayIndex, weekend)) +
          (sunday ? 1 : 0);
  } else if (weekend == 0) {
    int lastSunday = lastWeekdayOfMonth(year, month, sundayIndex);
    if (lastSunday == 1) lastSunday = -1;  // never: a month's last Sunday is late in it
    // Going by the last Sunday keeps both days in the month. In May 2025 that is the 25th, so
    // Saturday is the 24th, although the 31st is a Saturday as well.
    day = naive::dayNumber(year, month, lastSunday) - (saturday ? 1 : 0);
  } else if (weekend == 10) {
    // Here the weekday is looked up by itself, so SAT,10 in May 2025 gives the 31st even though
    // its Sunday falls in June.
    day = naive::dayNumber(year, month,
                           lastWeekdayOfMonth(year, month, saturday ? saturdayIndex : sundayIndex));
  } else {
    // Negative numbers count the named weekday alone, with the sign removed: SUN,-1 in June 2025
    // is the 1st, where SUN,1 is the 8th.
    day = naive::dayNumber(
        year, month,
        nthWeekdayOfMonth(year, month, saturday ? saturdayIndex : sundayIndex, -weekend));
  }
  return day;
}

const char* const monthNames[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                    "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// Runs each weekend number with SAT, SUN and one other weekday through 84 months. The start time
// 1430 is 14.5 hours, added as a fraction of a day.
TEST(ContestStartRule, EveryWeekendNumberAgainstTheCalendar2024To2030) {
  testing::FakePlatform platform;
  const int weekends[] = {-5, -4, -3, -2, -1, 0, 1, 2, 3, 4, 5, 10};
  const char* const weekdays[] = {"SAT", "SUN", "WED"};
  // Months beginning on a Sunday are where counting weekends and counting Sundays disagree. The
  // count, checked at the end, makes sure that the range of years really holds months that begin
  // on a weekend.
  int monthsBeginningOnAWeekend = 0;
  for (int year = 2024; year <= 2030; ++year) {
    for (int month = 1; month <= 12; ++month) {
      const int first = naive::weekday0(year, month, 1);
      if (first == saturdayIndex || first == sundayIndex) ++monthsBeginningOnAWeekend;
      for (const char* weekday : weekdays) {
        for (int weekend : weekends) {
          const std::string text = std::string(monthNames[month - 1]) + "," + weekday + "," +
                                   std::to_string(weekend) + ",1430";
          SCOPED_TRACE(text + " in " + std::to_string(year));
          const double expected = expectedStartDay(year, month, weekday, weekend) + 14.5 / 24;
          platform.setLocalTime(CivilTime{year, 6, 15, 12, 0, 0, 0});
          const ContestStart rule(platform, text);
          ASSERT_TRUE(rule.isValid());
          EXPECT_DOUBLE_EQ(rule.thisYearStart(), expected);
          EXPECT_DOUBLE_EQ(rule.thisYearStartDay(), expected - 14.5 / 24);
          // The clock moves to the last hour of the year before while the rule already exists. The
          // rule must therefore take the year when asked and not when built, which also means that
          // the platform has to outlive it.
          platform.setLocalTime(CivilTime{year - 1, 12, 31, 23, 0, 0, 0});
          EXPECT_DOUBLE_EQ(rule.nextYearStart(), expected);
        }
      }
    }
  }
  EXPECT_GE(monthsBeginningOnAWeekend, 20);  // the range holds plenty of them
  EXPECT_TRUE(platform.messages.empty());
}

// Fixed dates that do not depend on the helpers above. SAT,0 and SAT,10 differ in May 2025, the
// 24th against the 31st, while SUN,5 and SUN,-5 in March 2025 both give the 30th. Lower case,
// empty fields and a surplus fifth field are accepted, and FRI,2 falls on the second Saturday.
TEST(ContestStartRule, KnownContestWeekends) {
  testing::FakePlatform platform;
  struct Case {
    const char* text;
    int evaluatedIn;
    // Chooses which of the two methods is asked, since both start from the year of the same clock.
    bool nextYear;
    int year, month, day;
    double hour;
  };
  const Case cases[] = {
      {"MAY,SAT,0,0000", 2025, false, 2025, 5, 24, 0},
      {"MAY,SAT,0,0000", 2024, true, 2025, 5, 24, 0},
      {"MAY,SAT,10,0000", 2025, false, 2025, 5, 31, 0},
      {"MAY,SUN,10,0000", 2025, false, 2025, 5, 25, 0},
      {"JUN,SUN,1,0000", 2025, false, 2025, 6, 8, 0},
      {"JUN,SUN,-1,0000", 2025, false, 2025, 6, 1, 0},
      {"JUN,SAT,-1,0930", 2025, false, 2025, 6, 7, 9.5},
      {"may,sat,0,0930", 2025, false, 2025, 5, 24, 9.5},
      {"DEC,SUN,10,2359", 2025, false, 2025, 12, 28, 23 + 59 / 60.0},
      {"DEC,SAT,0,1200", 2026, false, 2026, 12, 26, 12},
      {",,MAR,SAT,-5,0000,extra", 2025, false, 2025, 3, 29, 0},
      {"MAR,SUN,5,0000", 2025, false, 2025, 3, 30, 0},
      {"MAR,SUN,-5,0000", 2025, false, 2025, 3, 30, 0},
      {"NOV,FRI,2,0600", 2025, false, 2025, 11, 8, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    platform.setLocalTime(CivilTime{c.evaluatedIn, 3, 1, 0, 0, 0, 0});
    const ContestStart rule(platform, c.text);
    ASSERT_TRUE(rule.isValid());
    const double start = c.nextYear ? rule.nextYearStart() : rule.thisYearStart();
    EXPECT_DOUBLE_EQ(start, naive::dayNumber(c.year, c.month, c.day) + c.hour / 24);
  }
  EXPECT_TRUE(platform.messages.empty());
}

// The checks run in the order of the fields and stop at the first failure, so "MAYO,S,100,1"
// reports the month alone. Spaces are not trimmed: " SAT" has four characters and fails as a day.
// Weekend numbers from -5 to 5 pass, as do 10 and 11, but 6 and 12 do not.
TEST(ContestStartRule, ChecksShowTheirMessageInOrder) {
  const std::string badRuleMessage = "ERROR:Improper contest start specification";
  const std::string badMonth = "ERROR:Improper contest start month";
  const std::string badDay = "ERROR:Improper contest start day";
  const std::string badWeekends = "ERROR:Improper contest number of full weekends";
  const std::string badHour = "ERROR:Improper contest start hour - use 24 hour format";
  struct Case {
    const char* text;
    std::string message;  // empty: valid
  };
  const Case cases[] = {
      {"", badRuleMessage},
      {"MAY,SAT,0", badRuleMessage},
      {"MAY,,SAT,,0", badRuleMessage},
      {"MAYO,SAT,0,0000", badMonth},
      {"MAY, SAT,0,0000", badDay},
      {"MAY,SA,0,0000", badDay},
      {"MAY,SAT,100,0000", badWeekends},
      {"MAY,SAT,-10,0000", badWeekends},
      {"MAY,SAT,6,0000", badWeekends},
      {"MAY,SAT,-6,0000", badWeekends},
      {"MAY,SAT,12,0000", badWeekends},
      {"MAY,SAT,0,930", badHour},
      {"MAY,SAT,0,09300", badHour},
      {"MAYO,S,100,1", badMonth},  // the first failing check alone speaks
      {"MAY,SAT,5,0000", ""},
      {"MAY,SAT,-5,0000", ""},
      {"MAY,SAT,10,0000", ""},
      {"MAY,SAT,11,0000", ""},
      {"MAY,XYZ,1,0000", ""},  // an unknown weekday counts as "any other day"
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    testing::FakePlatform platform;
    const ContestStart rule(platform, c.text);
    // In these rows a rule is valid exactly when nothing was reported. An unknown month name of
    // three letters breaks that pairing and has its own test below.
    EXPECT_EQ(rule.isValid(), c.message.empty());
    if (c.message.empty()) {
      EXPECT_TRUE(platform.messages.empty());
    } else {
      ASSERT_EQ(platform.messages.size(), 1u);
      EXPECT_EQ(platform.messages[0], c.message);
    }
  }
}

// The month counts from 1, and the weekend number keeps its sign, because the sign selects the way
// of counting.
TEST(ContestStartRule, FieldsOfAValidRule) {
  testing::FakePlatform platform;
  const ContestStart rule(platform, "aug,sun,-3,1230");
  EXPECT_EQ(rule.month(), 8);
  EXPECT_EQ(rule.weekday(), 1);
  EXPECT_EQ(rule.weekendNumber(), -3);
  EXPECT_DOUBLE_EQ(rule.startTime(), 12.5);
}

// "XYZ" has the right length and so passes the check that reports a bad month, but no month
// matches it. The rule is then invalid without a message, and callers have to test isValid rather
// than wait for one.
TEST(ContestStartRule, UnknownMonthNameGivesNoStartAndNoFailure) {
  testing::FakePlatform platform;
  const ContestStart rule(platform, "XYZ,SAT,1,0000");
  EXPECT_FALSE(rule.isValid());
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_EQ(nextContestStart(platform, "XYZ,SAT,1,0000"), 0.0);
}

// This year's start stays the answer until two days after it, so a contest in progress is not
// replaced by next year's. For 24 May 12:00 the change comes at 26 May 12:00 UTC. The rows stand
// one minute before and one second after that moment; the exact moment is not tested.
TEST(nextContestStart, SwitchesToNextYearTwoDaysAfterTheStartInUtc) {
  // MAY,SAT,0,1200: 24 May 2025 12:00 and 30 May 2026 12:00 (contest time, UTC).
  const double start2025 = naive::dayNumber(2025, 5, 24) + 0.5;
  // In 2026 the last Sunday of May is the 31st, so the last full weekend starts on the 30th.
  const double start2026 = naive::dayNumber(2026, 5, 30) + 0.5;
  struct Case {
    CivilTime local;
    int utcOffsetHours;
    double expected;
  };
  const Case cases[] = {
      {{2025, 1, 10, 9, 0, 0, 0}, 0, start2025},
      {{2025, 5, 24, 13, 0, 0, 0}, 0, start2025},   // an hour after the start
      {{2025, 5, 26, 11, 59, 0, 0}, 0, start2025},  // less than two days after
      {{2025, 5, 26, 12, 0, 1, 0}, 0, start2026},   // just past two days
      // Local time 7 hours behind UTC: 26 May 06:00 local is 13:00 UTC, past
      // two days in contest time although local time alone is not.
      {{2025, 5, 26, 6, 0, 0, 0}, -7, start2026},
      // Local time 9 hours ahead of UTC: 26 May 20:00 local is 11:00 UTC,
      // still within two days.
      {{2025, 5, 26, 20, 0, 0, 0}, 9, start2025},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.local.day) + " " + std::to_string(c.local.hour) + " UTC" +
                 std::to_string(c.utcOffsetHours));
    testing::FakePlatform platform;
    // The clock is set as local time with its offset, and UTC is local time less the offset: 06:00
    // at -7 is 13:00.
    platform.setLocalTime(c.local, c.utcOffsetHours);
    EXPECT_DOUBLE_EQ(nextContestStart(platform, "MAY,SAT,0,1200"), c.expected);
    EXPECT_TRUE(platform.messages.empty());
  }
}

// Weekend 11 makes a valid rule without a date, so the result is zero and nothing is reported. A
// malformed rule also gives zero but adds a message, so the number alone does not tell the two
// apart.
TEST(nextContestStart, ZeroForWeekendElevenAndForABadRule) {
  testing::FakePlatform platform;
  EXPECT_EQ(nextContestStart(platform, "MAY,SAT,11,0000"), 0.0);
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_EQ(nextContestStart(platform, "MAY,SAT,0"), 0.0);
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0], "ERROR:Improper contest start specification");
}

}  // namespace
}  // namespace orb::calendar
