/*
 * Checks how a text of start time, start day, end time, end day and an optional FULL or HALF
 * becomes a contest session. Constructing a session or applying a new definition parses the text
 * and reports a bad one through the platform, whose fake collects the messages. Neither works out
 * the span: computeSpan must run before start, end or remainingTime mean anything. The remaining
 * time is then measured against the platform's UTC clock.
 */
#include "calendar/contest_session.h"

#include <gtest/gtest.h>

#include "support/fake_platform.h"
#include "support/naive_calendar.h"

namespace orb::calendar {
namespace {

const std::string badSessionMessage = "ERROR:Improper session specification";
const std::string badStart = "ERROR:Improper contest start hour - use 24 hour format";
const std::string badEnd = "ERROR:Improper contest end hour - use 24 hour format";

// The constructor accepts four fields and adds ",FULL" when the fifth is absent. Empty fields are
// skipped when counting, yet stay in the stored text, which is cut to 20 characters:
// ",,0000,,1,2300,2,FULL" loses its last L. A fifth field other than HALF, in either case, means a
// full session. Where both times have a wrong length, the start alone is reported.
TEST(ContestSessionFromDefinitionFile, ValuesChecksAndStoredText) {
  struct Case {
    const char* value;
    std::string message;  // empty: accepted
    const char* stored;
    // Times are hours with a fraction, so "1230" is 12.5 and "1159" is 11 + 59/60.
    double startTime;
    int startDay;
    double endTime;
    int endDay;
    bool half;
  };
  const Case cases[] = {
      {"1200,1,1159,2", "", "1200,1,1159,2,FULL", 12, 1, 11 + 59 / 60.0, 2, false},
      {"1230,1,2300,2,HALF", "", "1230,1,2300,2,HALF", 12.5, 1, 23, 2, true},
      {"1230,1,2300,2,half", "", "1230,1,2300,2,half", 12.5, 1, 23, 2, true},
      {"0000,1,2300,2,FULL", "", "0000,1,2300,2,FULL", 0, 1, 23, 2, false},
      {",,0000,,1,2300,2", "", ",,0000,,1,2300,2,FUL", 0, 1, 23, 2, false},
      {"0000,1,2300,2,XY,more", "", "0000,1,2300,2,XY,mor", 0, 1, 23, 2, false},
      {"0000,1,2300", badSessionMessage, "", 0, 0, 0, 0, false},
      {"", badSessionMessage, "", 0, 0, 0, 0, false},
      {"000,1,2300,2", badStart, "", 0, 0, 0, 0, false},
      {"0000,1,23000,2,HALF", badEnd, "", 0, 0, 0, 0, false},
      {"000,1,230,2", badStart, "", 0, 0, 0, 0, false},
  };
  const DateTime firstDay = naive::dayNumber(2024, 5, 25);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    // Messages pile up in the fake platform, so each row gets a new one.
    testing::FakePlatform platform;
    const ContestSession session(platform, firstDay, c.value);
    if (c.message.empty()) {
      EXPECT_TRUE(platform.messages.empty());
      EXPECT_EQ(session.firstDay(), firstDay);
    } else {
      EXPECT_EQ(platform.messages, std::vector<std::string>{c.message});
      // A rejected definition drops the first day too, although the day passed in was good.
      EXPECT_EQ(session.firstDay(), 0.0);
    }
    EXPECT_EQ(session.definitionText(), c.stored);
    EXPECT_DOUBLE_EQ(session.startTime(), c.startTime);
    EXPECT_EQ(session.startDay(), c.startDay);
    EXPECT_DOUBLE_EQ(session.endTime(), c.endTime);
    EXPECT_EQ(session.endDay(), c.endDay);
    EXPECT_EQ(session.half(), c.half);
    EXPECT_EQ(session.start(), 0.0);  // not computed on construction
    EXPECT_EQ(session.end(), 0.0);
  }
}

// Unlike the constructor, applyDefinition insists on the fifth field. On failure it clears days
// and times but keeps the new text and the earlier half setting, so a caller cannot tell from the
// text that it was refused.
TEST(ContestSessionApply, NeedsFiveFieldsAndKeepsHalfOnFailure) {
  testing::FakePlatform platform;
  const DateTime firstDay = naive::dayNumber(2024, 5, 25);
  ContestSession session(platform, firstDay, "1200,1,1300,1,HALF");
  ASSERT_TRUE(session.half());

  session.applyDefinition(platform, "1200,1,1300,1");
  EXPECT_EQ(platform.messages, std::vector<std::string>{badSessionMessage});
  EXPECT_EQ(session.definitionText(), "1200,1,1300,1");
  EXPECT_EQ(session.startDay(), 0);
  EXPECT_EQ(session.endTime(), 0.0);
  EXPECT_TRUE(session.half());  // kept from before

  platform.messages.clear();
  session.applyDefinition(platform, "0600,2,1759,3,FULL,and some more text");
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_EQ(session.definitionText(), "0600,2,1759,3,FULL,a");
  EXPECT_FALSE(session.half());
  session.computeSpan();
  // Day 1 is the first day itself, so start day 2 adds one day. The end hour is counted in full:
  // "1759" ends the session at 18:59.
  EXPECT_DOUBLE_EQ(session.start(), firstDay + 1 + 6.0 / 24);
  EXPECT_DOUBLE_EQ(session.end(), firstDay + 2 + 18.0 / 24 + 59.0 / 1440);

  session.applyDefinition(platform, "060,2,1759,3,FULL");
  EXPECT_EQ(platform.messages, std::vector<std::string>{badStart});
}

// A full session ends one hour after its end time, so 2300 on day 2 reaches midnight, firstDay +
// 2. A half session ignores the end fields and lasts 30 minutes from its start, whatever end day
// is given. Day 0 is accepted and means the day before the first.
TEST(ContestSessionSpan, FullAndHalfSessions) {
  testing::FakePlatform platform;
  const DateTime firstDay = naive::dayNumber(2024, 5, 25);
  struct Case {
    const char* value;
    double start, end;
  };
  const Case cases[] = {
      {"0000,1,2300,2,FULL", firstDay, firstDay + 2},
      {"1200,1,0000,9,HALF", firstDay + 0.5, firstDay + 0.5 + 1.0 / 48},
      {"1230,2,1300,2", firstDay + 1 + 12.5 / 24, firstDay + 1 + 14.0 / 24},
      {"0000,0,0000,1", firstDay - 1, firstDay + 1.0 / 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    ContestSession session(platform, firstDay, c.value);
    session.computeSpan();
    EXPECT_DOUBLE_EQ(session.start(), c.start);
    EXPECT_DOUBLE_EQ(session.end(), c.end);
  }
}

// Before the start the whole length is returned, after the end zero. Seconds are dropped from the
// clock first: 10:15:42 counts as 10:15 and leaves 1.75 hours, and 11:59:59 still leaves one
// minute.
TEST(ContestSessionRemaining, AgainstUtcInWholeMinutes) {
  testing::FakePlatform platform;
  const DateTime firstDay = naive::dayNumber(2024, 5, 25);
  ContestSession session(platform, firstDay, "0800,1,1100,1,FULL");  // 08:00 to 12:00
  session.computeSpan();
  struct Case {
    testing::CivilTime utc;
    double expected;
  };
  const Case cases[] = {
      {{2024, 5, 25, 7, 0, 0, 0}, 4.0 / 24},      // all of it ahead
      {{2024, 5, 25, 8, 0, 30, 0}, 4.0 / 24},     // 08:00 in whole minutes
      {{2024, 5, 25, 10, 15, 42, 0}, 1.75 / 24},  // 01:45:00
      {{2024, 5, 25, 11, 59, 59, 0}, 1.0 / 1440},
      {{2024, 5, 25, 12, 0, 0, 0}, 0},
      {{2024, 6, 1, 0, 0, 0, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utc.hour * 100 + c.utc.minute);
    platform.setUtcTime(c.utc);
    // 23:00 is past the end, so reading the local clock by mistake would give 0 in the rows that
    // expect time left.
    platform.local = testing::unixMillisecondsOf({2024, 5, 25, 23, 0, 0, 0});  // never read
    EXPECT_NEAR(session.remainingTime(platform), c.expected, 1e-9);
  }
}

// Day zero is included because it fixes the weekday count at its origin: 30 December 1899 was a
// Saturday.
TEST(ContestSessionFirstDay, WeekdayPrefixAndDate) {
  testing::FakePlatform platform;
  struct Case {
    DateTime firstDay;
    const char* expected;
  };
  const Case cases[] = {
      {static_cast<DateTime>(naive::dayNumber(2024, 5, 25)), "Sat 25-May-2024"},
      {static_cast<DateTime>(naive::dayNumber(2025, 6, 1)), "Sun 01-Jun-2025"},
      {static_cast<DateTime>(naive::dayNumber(2025, 6, 6)), "Fri 06-Jun-2025"},
      {0, "Sat 30-Dec-1899"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    // The definition has to be a valid one, since a rejected one would reset the first day to
    // zero.
    const ContestSession session(platform, c.firstDay, "0000,1,2300,2");
    EXPECT_EQ(session.firstDayText(platform.locale()), c.expected);
  }
}

}  // namespace
}  // namespace orb::calendar
