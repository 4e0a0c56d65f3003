/*
 * Checks the date values used by the calendar: a double whose whole part counts days from 30
 * December 1899 and whose fraction is the time of day. The tests go from encoding and splitting to
 * formatting, weekdays, parsing, and finally the platform's clocks and file times. Expected days
 * come from the naive calendar or from literal texts, and many cases sit on borders such as day
 * zero, the 1970 epoch and leap days. Before day zero the time still adds to the magnitude, which
 * is the rule most easily broken by a change.
 */
#include "calendar/date_time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "support/fake_platform.h"
#include "support/naive_calendar.h"

namespace orb::calendar {
namespace {

using testing::CivilTime;

using naive::dayNumber;

TEST(DateTimeEncoding, WholeDaysMatchANaiveDayCount) {
  struct Case {
    int year, month, day;
  };
  // The list holds day zero itself, dates before it, and 1 March 1900 and 2100, which follow a
  // February of 28 days because those century years are not leap years. Whole days are exact in a
  // double, so plain equality is enough.
  const Case cases[] = {{1899, 12, 30}, {1899, 12, 31}, {1900, 1, 1},  {1900, 3, 1},
                        {1999, 12, 31}, {2000, 2, 29},  {2024, 5, 25}, {2025, 6, 1},
                        {2100, 3, 1},   {9999, 12, 31}, {1899, 12, 1}, {1850, 3, 15}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" +
                 std::to_string(c.day));
    const DateTime value = encodeDateTime(c.year, c.month, c.day);
    EXPECT_EQ(value, static_cast<double>(dayNumber(c.year, c.month, c.day)));
    const CivilDate back = civilDateOfDay(static_cast<int64_t>(value));
    EXPECT_EQ(back.year, c.year);
    EXPECT_EQ(back.month, c.month);
    EXPECT_EQ(back.day, c.day);
  }
  EXPECT_EQ(encodeDateTime(2024, 5, 25, 12), 45437.5);
}

TEST(DateTimeSplit, RoundsToTheMillisecondAndSplitsNegativesByMagnitude) {
  // The value is about 0.09 ms short of day 2, so rounding to the millisecond must carry into the
  // day instead of leaving a time of 24:00.
  const SplitDateTime nearlyNextDay = splitDateTime(1.999999999);
  EXPECT_EQ(nearlyNextDay.days, 2);
  EXPECT_EQ(nearlyNextDay.millisecondsOfDay, 0);
  // -1.25 is day -1 at 06:00, that is 29 December 1899, and not six hours before day -1. Using
  // floor here would give day -2 and 18:00.
  const SplitDateTime negative = splitDateTime(-1.25);
  EXPECT_EQ(negative.days, -1);
  EXPECT_EQ(negative.millisecondsOfDay, millisecondsPerDay / 4);
  // Before day zero the time of day is carried by the magnitude.
  EXPECT_EQ(encodeDateTime(1899, 12, 29, 6), -1.25);
}

TEST(DateTimeFormat, PatternsOfTheModule) {
  platform::LocaleInfo english;
  platform::LocaleInfo dotted;
  dotted.dateSeparator = '.';
  dotted.timeSeparator = '.';
  // Month names are indexed from zero, so 4 is May.
  dotted.shortMonthNames[4] = "Mai";
  const DateTime may25 = encodeDateTime(2024, 5, 25, 9, 5, 7);
  struct Case {
    DateTime value;
    const char* pattern;
    const platform::LocaleInfo* locale;
    const char* expected;
  };
  // "/" and ":" in a pattern stand for the locale's separators, while "-" is copied as it is.
  // Minutes are "nn", since "mm" is the month. Letter case does not matter, and "yyy" gives four
  // digits like "yyyy". The value just under 1.0 prints as midnight of the next day, because
  // rounding happens before the date is taken.
  const Case cases[] = {
      {2.0, "hh:nn:ss", &english, "00:00:00"},
      {1.5, "hh:nn:ss", &english, "12:00:00"},
      {0.999999999, "dd-mmm-yyyy hh:nn", &english, "31-Dec-1899 00:00"},
      {may25, "mm/dd/yyyy hh:nn:ss", &english, "05/25/2024 09:05:07"},
      {may25, "mm/dd/yyy hh:nn:ss", &english, "05/25/2024 09:05:07"},
      {may25, "MM/DD/YYYY HH:NN:SS", &english, "05/25/2024 09:05:07"},
      {may25, "mm/dd/yyyy hh:nn:ss", &dotted, "05.25.2024 09.05.07"},
      {may25, "dd-mmm-yyyy", &dotted, "25-Mai-2024"},
      {may25, "hhnn dd-mmm-yy", &english, "0905 25-May-24"},
      {may25, "d", &english, "25"},
      {encodeDateTime(2024, 5, 3), "d", &english, "3"},
      {may25, "yyyy", &english, "2024"},
      {may25, "mm/dd/yyyy hhnn", &english, "05/25/2024 0905"},
      {0.0, "dd-mmm-yyyy hh:nn:ss", &english, "30-Dec-1899 00:00:00"},
      {10.0 + 3.0 / 24 + 7.0 / 1440, ":hh:nn:ss", &english, ":03:07:00"},
      {-1.25, "dd-mmm-yyyy hh:nn", &english, "29-Dec-1899 06:00"},
      {encodeDateTime(2009, 1, 2), "yy", &english, "09"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    EXPECT_EQ(formatDateTimeText(c.value, c.pattern, *c.locale), c.expected);
  }
}

TEST(DateTimeWeekday, CountsFromASaturdayAtDayZero) {
  struct Case {
    DateTime value;
    int expected;
  };
  // Results run from 1 for Sunday to 7 for Saturday. Negative days need a remainder that wraps
  // upwards: day -1 is a Friday, 6, and day -7 is a Saturday again, 7.
  const Case cases[] = {{0.0, 7},
                        {1.0, 1},
                        {-1.0, 6},
                        {-7.0, 7},
                        {0.9999999999, 1},  // rounds into Sunday
                        {encodeDateTime(2024, 5, 25, 23, 59), 7},
                        {encodeDateTime(2025, 6, 1), 1},
                        {encodeDateTime(2024, 1, 1), 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(weekdayOf(c.value), c.expected);
  }
}

TEST(DateTimeParse, MonthDayYearTexts) {
  testing::FakePlatform platform;
  // The clock supplies the missing year, so "5/25" becomes 25 May 2025.
  platform.setLocalTime(CivilTime{2025, 3, 10, 8, 0, 0, 0}, -5);
  platform.localeInfo.dateSeparator = '.';  // the reader still wants "/"
  struct Case {
    const char* text;
    std::optional<DateTime> expected;
  };
  // With the clock in 2025, year 74 is read as 2074 and 75 as 1975. A time without a date falls on
  // day zero, so "12:30" is 12.5 / 24. Extra text is accepted after a time with seconds, but
  // "12:30 later" and "5/25/2024x" are refused. Days are checked against the month's real length,
  // so 29 February passes in 2024 and fails in 2023.
  const Case cases[] = {
      {"5/25/24", encodeDateTime(2024, 5, 25)},
      {"5/25/2024", encodeDateTime(2024, 5, 25)},
      {"05/25/2024", encodeDateTime(2024, 5, 25)},
      {" 5/ 25/ 2024", encodeDateTime(2024, 5, 25)},
      {"5/25", encodeDateTime(2025, 5, 25)},
      {"5/25/80", encodeDateTime(1980, 5, 25)},
      {"5/25/74", encodeDateTime(2074, 5, 25)},
      {"5/25/75", encodeDateTime(1975, 5, 25)},
      {"5/25/2024 12:30", encodeDateTime(2024, 5, 25, 12, 30)},
      {"5/25/2024 12:30:15", encodeDateTime(2024, 5, 25, 12, 30, 15)},
      {"5/25/2024 7", encodeDateTime(2024, 5, 25, 7)},
      {"5/25/2024 12:30:15 and more", encodeDateTime(2024, 5, 25, 12, 30, 15)},
      {"2/29/2024", encodeDateTime(2024, 2, 29)},
      {"12:30", 12.5 / 24},
      {"23:59:59", (86400.0 - 1) / 86400},
      {"0/25/2024", std::nullopt},
      {"13/25/2024", std::nullopt},
      {"2/29/2023", std::nullopt},
      {"4/31/2024", std::nullopt},
      {"5/0/2024", std::nullopt},
      {"5/25/2024 24:00", std::nullopt},
      {"5/25/2024 12:60", std::nullopt},
      {"5/25/2024x", std::nullopt},
      {"25.5.2024", std::nullopt},
      {"12:30 later", std::nullopt},
      {"", std::nullopt},
      {"May 25", std::nullopt},
      {"5/", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto value = parseMonthDayYear(c.text, platform);
    // Ends the test on a mismatch, so the expected value is not read below when it is empty.
    ASSERT_EQ(value.has_value(), c.expected.has_value());
    if (value) {
      // 1e-9 of a day is under a tenth of a millisecond, enough for rounding in the fraction
      // without hiding a wrong second.
      EXPECT_NEAR(*value, *c.expected, 1e-9);
    }
  }
}

TEST(DateTimeParse, ReadsBackEveryDateTheModuleWrites) {
  testing::FakePlatform platform;
  const DateTime value = encodeDateTime(2031, 11, 2, 17, 45, 30);
  const std::string text = formatDateTimeText(value, "mm/dd/yyyy hh:nn:ss", platform.locale());
  const auto back = parseMonthDayYear(text, platform);
  ASSERT_TRUE(back.has_value());
  EXPECT_NEAR(*back, value, 1e-9);
}

TEST(DateTimeClocks, LocalUtcAndWholeMinutes) {
  testing::FakePlatform platform;
  // At three hours ahead, 02:34 on 1 January is 23:34 on 31 December UTC, so a mix-up of the two
  // clocks also shows in the year.
  platform.setLocalTime(CivilTime{2025, 1, 1, 2, 34, 56, 789}, 3);
  EXPECT_DOUBLE_EQ(dateTimeOfUnixMilliseconds(platform.localNow()),
                   encodeDateTime(2025, 1, 1, 2, 34, 56, 789));
  EXPECT_DOUBLE_EQ(utcNow(platform), encodeDateTime(2024, 12, 31, 23, 34, 56, 789));
  platform.setUtcTime(CivilTime{2025, 1, 1, 12, 34, 56, 900});
  // The minute is cut, not rounded: 12:34:56.900 stays 12:34.
  EXPECT_DOUBLE_EQ(utcNowToMinute(platform), encodeDateTime(2025, 1, 1, 12, 34));
  EXPECT_EQ(formatDateTimeText(utcNowToMinute(platform), "hh:nn:ss", platform.locale()),
            "12:34:00");
}

// A platform time is the same date and time of day in every year the clock
// shows, before 1970 and before day zero too.
TEST(DateTimeOfPlatformTime, SameDateAndTimeInEveryYear) {
  const CivilTime cases[] = {
      {1, 1, 1, 0, 0, 0, 0},           {1, 3, 1, 6, 30, 0, 250},        {1582, 10, 15, 12, 0, 0, 0},
      {1850, 3, 15, 10, 20, 30, 500},  {1899, 12, 29, 23, 59, 59, 999}, {1899, 12, 30, 0, 0, 0, 0},
      {1900, 2, 28, 23, 0, 0, 0},      {1969, 12, 31, 23, 59, 59, 999}, {1970, 1, 1, 0, 0, 0, 0},
      {2000, 2, 29, 12, 34, 56, 789},  {2024, 5, 25, 9, 5, 7, 0},       {2100, 3, 1, 0, 0, 0, 1},
      {9999, 12, 31, 23, 59, 59, 999},
  };
  for (const CivilTime& c : cases) {
    const std::string text = std::to_string(c.year) + "-" + std::to_string(c.month) + "-" +
                             std::to_string(c.day) + " " + std::to_string(c.hour) + ":" +
                             std::to_string(c.minute) + ":" + std::to_string(c.second) + "." +
                             std::to_string(c.millisecond);
    SCOPED_TRACE(text);
    const DateTime value = dateTimeOfUnixMilliseconds(testing::unixMillisecondsOf(c));
    const double day = static_cast<double>(dayNumber(c.year, c.month, c.day));
    const double time =
        (((c.hour * 60.0 + c.minute) * 60 + c.second) * 1000 + c.millisecond) / 86'400'000;
    // Below day zero the time is subtracted. 29 December 1899 23:59:59.999 is nearly -2, and one
    // millisecond later the value is 0, so values there do not rise steadily with time.
    EXPECT_EQ(value, day < 0 ? day - time : day + time);
    char expected[40];
    std::snprintf(expected, sizeof expected, "%04d-%02d-%02d %02d:%02d:%02d", c.year, c.month,
                  c.day, c.hour, c.minute, c.second);
    // Milliseconds are dropped from the text, so 23:59:59.999 prints as 23:59:59 and does not move
    // to the next day.
    EXPECT_EQ(formatDateTimeText(value, "yyyy-mm-dd hh:nn:ss", platform::LocaleInfo{}), expected);
  }
}

// Day numbers of spans far beyond the clock's years still name their date.
TEST(DateTimeOfPlatformTime, FarDayNumbersKeepTheirDate) {
  // The years step across 32767, the limit of a signed 16-bit number. The last one gives about
  // 1.83 billion days, which still fits the naive count where long has 32 bits; a year near 5.9
  // million would not.
  const CivilDate cases[] = {{10000, 1, 1},  {32767, 12, 31}, {32768, 1, 1},
                             {40000, 2, 29}, {1000000, 3, 1}, {5000000, 12, 31}};
  for (const CivilDate& c : cases) {
    SCOPED_TRACE(c.year);
    const CivilDate back =
        civilDateOfDay(naive::ordinal(c.year, c.month, c.day) - naive::ordinal(1899, 12, 30));
    EXPECT_EQ(back.year, c.year);
    EXPECT_EQ(back.month, c.month);
    EXPECT_EQ(back.day, c.day);
  }
}

TEST(DateTimeClocks, WholeMinutesAndLocalYearBeforeTheEpoch) {
  testing::FakePlatform platform;
  struct Case {
    CivilTime utc;
    DateTime toMinute;
  };
  // Before 1970 the platform time is negative, so cutting to the minute must round down. 23:59:30
  // on 31 December 1969 is -30000 ms; cutting towards zero would give 1970.
  const Case cases[] = {
      {{1969, 12, 31, 23, 59, 30, 0}, encodeDateTime(1969, 12, 31, 23, 59)},
      {{1850, 3, 15, 10, 20, 30, 500}, encodeDateTime(1850, 3, 15, 10, 20)},
      {{1, 1, 1, 0, 0, 59, 999}, encodeDateTime(1, 1, 1)},
      {{9999, 12, 31, 23, 59, 59, 999}, encodeDateTime(9999, 12, 31, 23, 59)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utc.year);
    platform.setLocalTime(c.utc);
    EXPECT_DOUBLE_EQ(utcNowToMinute(platform), c.toMinute);
    EXPECT_EQ(localYear(platform), c.utc.year);
  }
}

// Gives the path "known" a fixed write time on either side of the epoch and leaves other paths to
// the base class.
class FixedWriteTimePlatform : public testing::FakePlatform {
 public:
  std::optional<platform::UnixMilliseconds> fileWriteTime(const std::string& path) override {
    if (path == "known" && beforeTheEpoch)
      return testing::unixMillisecondsOf({1969, 12, 31, 23, 59, 59, 500});
    if (path == "known") return testing::unixMillisecondsOf({2024, 5, 25, 13, 45, 17, 600});
    return FakePlatform::fileWriteTime(path);
  }
  bool beforeTheEpoch = false;
};

TEST(DateTimeFileWriteTime, TwoSecondStepsOrZero) {
  FixedWriteTimePlatform platform;
  platform.beforeTheEpoch = true;
  // Seconds go down to an even number, before the epoch as well: 59.5 becomes 58, and 17.6 below
  // becomes 16. A file without a write time gives exactly 0.
  EXPECT_DOUBLE_EQ(fileWriteTime(platform, "known"), encodeDateTime(1969, 12, 31, 23, 59, 58));
  platform.beforeTheEpoch = false;
  EXPECT_DOUBLE_EQ(fileWriteTime(platform, "known"), encodeDateTime(2024, 5, 25, 13, 45, 16));
  EXPECT_EQ(fileWriteTime(platform, "/nonexistent/orb/none.dll"), 0.0);
}

}  // namespace
}  // namespace orb::calendar
