// The session exports over a definition file opened with the fake platform.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "orb.h"
#include "support/fake_platform.h"
#include "support/temp_dir.h"

namespace orb::calendar {
namespace {

using testing::CivilTime;

// The placeholder has 15 leading spaces and the computed text 16. The tests compare whole strings,
// so the two must not be merged.
const std::string placeholderRemaining = std::string(15, ' ') + "Remaining time = HH:MM:SS";
const std::string remainingPrefix = std::string(16, ' ') + "Remaining time = ";

// Drives the exports through caller-owned character buffers, as a host program would. The exports
// take no handle, so the opened data is shared by the calls of a test, and the order of those
// calls matters: some getters read spans that an earlier call has stored.
class SessionExports : public ::testing::Test {
 protected:
  SessionExports() {
    // 2024: last full weekend of May begins Saturday 25 May. Local time
    // several hours from UTC, so that a local reading would be noticed.
    module.platform.setLocalTime(CivilTime{2024, 5, 1, 9, 0, 0, 0}, -6);
  }
  // The body runs before the members are destroyed, so the data is closed while the fake module
  // and the directory still exist. Tests that close by themselves get a second close here.
  ~SessionExports() override { CLOSECONTESTDATA(); }

  // Messages raised by opening are kept, so a test can compare them; one that wants only later
  // messages clears them first. The clock must be set before this call, since the start rule has
  // no year of its own.
  void open(const std::string& sessionLines, const std::string& start = "MAY,SAT,0,0000") {
    const std::string path = dir.write("Contests/orb.def",
                                       "CONTEST_SHORTNAME=ORB-CW\r\nBAND=20,14000,14350,3,2,3\r\n"
                                       "CONTEST_START=" +
                                           start + "\r\n" + sessionLines);
    orb_bool ok = 0;
    OPENCONTESTDATA(path.c_str(), &ok);
  }

  // A capacity counts characters without the closing zero, hence the extra byte. The "#" filling
  // makes a missing terminator visible as trailing "#" in the result.
  static std::string fill(void(ORB_CALL* get)(char*, int32_t), int32_t capacity = 80) {
    std::string buffer(static_cast<size_t>(capacity) + 1, '#');
    get(buffer.data(), capacity);
    return std::string(buffer.c_str());
  }
  static std::string startText() { return fill(GETSTARTTIMEOFSESSION); }
  static std::string endText() { return fill(GETENDTIMEOFSESSION); }
  static std::string remaining() { return fill(GETREMAINTIMEINSESSION); }
  static std::string startDay(int32_t capacity = 80) { return fill(GETSTARTDAYASSTR, capacity); }

  struct Session {
    std::string firstDay, definition;
  };
  // The index accepted here starts at 0, while the apply and preview exports start at 1. The
  // capacities passed must stay below the 40 bytes of the local buffers.
  static Session sessionAt(int32_t index) {
    char firstDay[40], definition[40];
    std::memset(firstDay, '#', sizeof firstDay);
    std::memset(definition, '#', sizeof definition);
    GETSESSIONATINDEX(index, firstDay, definition, 30, 30);
    return {firstDay, definition};
  }
  struct Preview {
    std::string length, start, end;
  };
  // Start and end share one capacity; the length has its own.
  static Preview previewAt(int32_t index, int32_t lengthCapacity = 30,
                           int32_t startEndCapacity = 30) {
    char length[40], start[40], end[40];
    std::memset(length, '#', sizeof length);
    std::memset(start, '#', sizeof start);
    std::memset(end, '#', sizeof end);
    GETPREVIEWSESSIONATINDEX(index, length, start, end, lengthCapacity, startEndCapacity);
    return {length, start, end};
  }

  testing::ScopedFakeModule module;
  testing::TempDir dir;
};

// The count does not follow the number of SESSION lines: none, three, and a closed file all give
// 1.
TEST_F(SessionExports, CountIsAlwaysOne) {
  for (const char* lines : {"",
                            "SESSION=0000,1,2300,2\r\nSESSION=0000,2,0100,2\r\n"
                            "SESSION=0200,2,0300,2\r\n"}) {
    SCOPED_TRACE(lines);
    open(lines);
    int32_t count = 0;
    NUMCONTESTSESSIONS(&count);
    EXPECT_EQ(count, 1);
    CLOSECONTESTDATA();
  }
  int32_t count = 0;
  NUMCONTESTSESSIONS(&count);
  EXPECT_EQ(count, 1);
}

TEST_F(SessionExports, PlaceholdersWithoutSessionsBeforeOpenAndAfterClose) {
  // Runs in three states that must look the same to a caller: before any open, with a file that
  // has no SESSION line, and after a close.
  auto expectPlaceholders = [&] {
    const Session session = sessionAt(0);
    EXPECT_EQ(session.firstDay, "");
    EXPECT_EQ(session.definition, "");
    EXPECT_EQ(startDay(), "");
    EXPECT_EQ(remaining(), placeholderRemaining);
    EXPECT_EQ(startText(), "01/01/2010 00:00:00");
    EXPECT_EQ(endText(), "01/01/2010 00:00:00");
    const Preview preview = previewAt(1);
    EXPECT_EQ(preview.length, "N/A");
    EXPECT_EQ(preview.start, "N/A");
    EXPECT_EQ(preview.end, "N/A");
  };
  {
    SCOPED_TRACE("before open");
    expectPlaceholders();
    // Without sessions both setters do nothing and report nothing, so the placeholders are checked
    // again afterwards.
    APPLYSESSIONDEFNATINDEX(1, "5/25/2024", "0000,1,2300,2,FULL");
    SETPREVIEWSESSIONATINDEX(1, "5/25/2024", "0000,1,2300,2,FULL");
    expectPlaceholders();
  }
  {
    SCOPED_TRACE("no SESSION line");
    open("");
    expectPlaceholders();
  }
  {
    SCOPED_TRACE("after close");
    open("SESSION=0000,1,2300,2\r\n");
    CLOSECONTESTDATA();
    expectPlaceholders();
  }
  EXPECT_TRUE(module.platform.messages.empty());
}

TEST_F(SessionExports, SessionFromTheDefinitionFile) {
  // The fields are start hour, start day, last hour and last day, with days counted from 1. The
  // last hour belongs to the session, so 2300 on day 2 ends at 00:00 on 27 May. A line without a
  // fifth field is stored with ",FULL" added.
  open("SESSION=0000,1,2300,2\r\n");
  const Session session = sessionAt(0);
  EXPECT_EQ(session.firstDay, "Sat 25-May-2024");
  EXPECT_EQ(session.definition, "0000,1,2300,2,FULL");
  EXPECT_EQ(startDay(), "Sat 25-May-2024");
  // Start and end are still zero right after open.
  EXPECT_EQ(remaining(), remainingPrefix + "00:00:00");
  // One session: its span is computed for the start and end texts.
  EXPECT_EQ(startText(), "05/25/2024 00:00:00");
  EXPECT_EQ(endText(), "05/27/2024 00:00:00");
  // Before the start the whole 48 hours lie ahead; they have no hours
  // below one day.
  EXPECT_EQ(remaining(), remainingPrefix + "00:00:00");
  // The length is printed as hours and minutes of a day, so 48 hours show as "00:00", just like
  // the remaining time above.
  const Preview preview = previewAt(1);
  EXPECT_EQ(preview.length, "00:00");
  EXPECT_EQ(preview.start, "0000 25-May-2024");
  EXPECT_EQ(preview.end, "0000 27-May-2024");
  // The stored text, with its ",FULL", is accepted when applied again.
  APPLYSESSIONDEFNATINDEX(1, "5/25/2024", session.definition.c_str());
  EXPECT_TRUE(module.platform.messages.empty());
  EXPECT_EQ(endText(), "05/27/2024 00:00:00");
}

TEST_F(SessionExports, SessionLinesAreFoundByTheirExactStart) {
  // A line counts when it begins with "SESSION" in capitals and has a value, so SESSION_ONE is
  // taken while the lower-case line and the empty one are not. A run of "=" is skipped before the
  // value, and the next "=" ends it.
  open(
      "SESSION_ONE=1230,1,1300,1\r\nsession=0000,1,2300,2\r\nSESSION=\r\n"
      "SESSION==0600,2,0700,2==rest\r\n");
  // Two sessions: the first line and the one with a run of "=".
  EXPECT_EQ(sessionAt(1).definition, "1230,1,1300,1,FULL");
  EXPECT_EQ(sessionAt(2).definition, "");
  EXPECT_EQ(previewAt(2).length, "02:00");  // 06:00 to the end of the 07:00 hour
  EXPECT_EQ(previewAt(1).start, "1230 25-May-2024");
}

TEST_F(SessionExports, ApplySetsTheFirstSessionAndItsSpan) {
  open("SESSION=0000,1,2300,2\r\n");
  // Applying also computes and stores the span. 1300 is the last full hour, so the session that
  // starts at 12:30 ends at 14:00.
  APPLYSESSIONDEFNATINDEX(1, "6/1/2024", "1230,1,1300,1,FULL");
  EXPECT_EQ(sessionAt(0).definition, "1230,1,1300,1,FULL");
  EXPECT_EQ(startDay(), "Sat 01-Jun-2024");
  EXPECT_EQ(startText(), "06/01/2024 12:30:00");
  EXPECT_EQ(endText(), "06/01/2024 14:00:00");
  // UTC 13:15 is inside the session: 45 minutes remain.
  module.platform.setLocalTime(CivilTime{2024, 6, 1, 7, 15, 42, 0}, -6);
  // The clock's 42 seconds are cut away; otherwise the text would be 00:44:18.
  EXPECT_EQ(remaining(), remainingPrefix + "00:45:00");
  // The preview list is a separate copy.
  EXPECT_EQ(previewAt(1).start, "0000 25-May-2024");
  EXPECT_TRUE(module.platform.messages.empty());
}

TEST_F(SessionExports, IndexOutsideTheListChangesAndAnswersNothing) {
  open("SESSION=0000,1,2300,2\r\n");
  // The single session has index 1 for these exports, so the values lie just below, just above and
  // on the negative side of the valid range.
  for (int32_t index : {0, 2, -1}) {
    SCOPED_TRACE(index);
    APPLYSESSIONDEFNATINDEX(index, "6/1/2024", "1230,1,1300,1,FULL");
    SETPREVIEWSESSIONATINDEX(index, "6/1/2024", "1230,1,1300,1,FULL");
    EXPECT_EQ(sessionAt(0).definition, "0000,1,2300,2,FULL");
    EXPECT_EQ(previewAt(1).start, "0000 25-May-2024");
    EXPECT_EQ(previewAt(index).length, "N/A");
  }
  // The same session is index 0 for GETSESSIONATINDEX, so here 1 is already outside the list.
  EXPECT_EQ(sessionAt(1).definition, "");
  EXPECT_EQ(sessionAt(-1).firstDay, "");
  EXPECT_EQ(sessionAt(0).firstDay, "Sat 25-May-2024");
}

TEST_F(SessionExports, HalfSessionAndPreviewAtASecondIndex) {
  open("SESSION=0000,1,2300,2\r\nSESSION=0600,1,0700,1\r\n");
  // With HALF the end is 30 minutes after the start, whatever last hour and day are given: 12:00
  // on day 1 ends at 12:30, although the text names 2300 on day 3.
  SETPREVIEWSESSIONATINDEX(1, "5/25/2024", "1200,1,2300,3,HALF");
  // Index 2: the second session's length with the first session's start and end.
  const Preview second = previewAt(2);
  // 0600 to the end of the 0700 hour is two hours.
  EXPECT_EQ(second.length, "02:00");
  EXPECT_EQ(second.start, "1200 25-May-2024");
  EXPECT_EQ(second.end, "1230 25-May-2024");
  EXPECT_EQ(previewAt(1).length, "00:30");
  // Only the preview list changed.
  EXPECT_EQ(sessionAt(0).definition, "0000,1,2300,2,FULL");
}

TEST_F(SessionExports, BadValuesAtOpenSpeakOncePerList) {
  // The first line lacks its last day and the second has an hour of three digits. Both lists parse
  // a line before the next one is read, so the messages come in pairs by line.
  open("SESSION=0000,1,2300\r\nSESSION=000,1,2300,2\r\n");
  EXPECT_EQ(module.platform.messages,
            (std::vector<std::string>{"ERROR:Improper session specification",
                                      "ERROR:Improper session specification",
                                      "ERROR:Improper contest start hour - use 24 hour format",
                                      "ERROR:Improper contest start hour - use 24 hour format"}));
  EXPECT_EQ(sessionAt(1).definition, "");
  EXPECT_EQ(sessionAt(1).firstDay, "Sat 30-Dec-1899");  // appended all the same, zeroed
}

TEST_F(SessionExports, BadStartRuleGivesDayZeroAsFirstDay) {
  // The rule has no hour field. The session is still added, with day zero as its first day, and
  // the error is reported once.
  open("SESSION=0000,1,2300,2\r\n", "MAY,SAT,0");
  EXPECT_EQ(module.platform.messages,
            std::vector<std::string>{"ERROR:Improper contest start specification"});
  EXPECT_EQ(startDay(), "Sat 30-Dec-1899");
}

TEST_F(SessionExports, BadDefinitionInApplyKeepsNewTextAndZeroFields) {
  open("SESSION=1200,1,1300,1,HALF\r\n");
  // Clears what opening may have reported, so the one message below belongs to the apply call.
  module.platform.messages.clear();
  // Unlike a SESSION line, the text given to this export needs the fifth field. Without it the new
  // text and first day are stored, but the parsed days and times become zero. Day 0 then lies one
  // day before the first day, which gives 31 May.
  APPLYSESSIONDEFNATINDEX(1, "6/1/2024", "1200,1,1300,1");
  EXPECT_EQ(module.platform.messages,
            std::vector<std::string>{"ERROR:Improper session specification"});
  EXPECT_EQ(sessionAt(0).definition, "1200,1,1300,1");
  EXPECT_EQ(startDay(), "Sat 01-Jun-2024");
  // Days and times zero, half kept: start is the day before, end 30 minutes later.
  EXPECT_EQ(startText(), "05/31/2024 00:00:00");
  EXPECT_EQ(endText(), "05/31/2024 00:30:00");
}

TEST_F(SessionExports, RejectedFirstDayKeepsTheOldDayAndStillApplies) {
  open("SESSION=0000,1,2300,2\r\n");
  // The last text has the form in which the module itself shows a first day; the reader wants
  // month/day/year and refuses it. A null pointer is treated like a bad date, and no message is
  // raised for it.
  const char* const rejected[] = {"", "13/1/2024", "Sat 01-Jun-2024", nullptr};
  for (const char* firstDay : rejected) {
    SCOPED_TRACE(firstDay ? firstDay : "null");
    // Day 2 of a session first held on 25 May is 26 May, which shows that the new definition is
    // combined with the old first day.
    APPLYSESSIONDEFNATINDEX(1, firstDay, "1230,2,1300,2,FULL");
    SETPREVIEWSESSIONATINDEX(1, firstDay, "1230,2,1300,2,FULL");
    EXPECT_EQ(startDay(), "Sat 25-May-2024");
    EXPECT_EQ(sessionAt(0).definition, "1230,2,1300,2,FULL");
    EXPECT_EQ(startText(), "05/26/2024 12:30:00");
    EXPECT_EQ(previewAt(1).start, "1230 26-May-2024");
  }
  EXPECT_TRUE(module.platform.messages.empty());
}

TEST_F(SessionExports, TwoSessionsChooseTheCurrentOneByUtc) {
  // Session 1: 25 May 00:00 to 26 May 00:00; session 2: 26 May 12:00 to 18:00.
  open("SESSION=0000,1,2300,1\r\nSESSION=1200,2,1700,2\r\n");
  // The two-session branch reads the stored spans: with both still zero
  // now lies past the first, and the second's zero start shows.
  EXPECT_EQ(startText(), "12/30/1899 00:00:00");
  // Stores the span of the first session; the second keeps its zero start and end, which is why
  // day zero appears in the cases below.
  APPLYSESSIONDEFNATINDEX(1, "5/25/2024", "0000,1,2300,1,FULL");
  struct Case {
    CivilTime local;
    int utcOffsetHours;
    const char* start;
    const char* end;
  };
  // The choice depends on the end of the first session, not its start: on 20 May, days before it
  // begins, the first is already shown. Once UTC has passed that end, the second is taken.
  const Case cases[] = {
      {{2024, 5, 20, 0, 0, 0, 0}, 0, "05/25/2024 00:00:00", "05/26/2024 00:00:00"},
      {{2024, 5, 25, 23, 59, 0, 0}, 0, "05/25/2024 00:00:00", "05/26/2024 00:00:00"},
      // Local 25 May 20:00, 6 hours behind: 26 May 02:00 UTC, past the first.
      {{2024, 5, 25, 20, 0, 0, 0}, -6, "12/30/1899 00:00:00", "12/30/1899 00:00:00"},
      // Local 26 May 05:00, 8 hours ahead: 25 May 21:00 UTC, still the first.
      {{2024, 5, 26, 5, 0, 0, 0}, 8, "05/25/2024 00:00:00", "05/26/2024 00:00:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.local.day) + " " + std::to_string(c.local.hour));
    module.platform.setLocalTime(c.local, c.utcOffsetHours);
    EXPECT_EQ(startText(), c.start);
    EXPECT_EQ(endText(), c.end);
  }
}

TEST_F(SessionExports, MoreThanTwoSessionsTakeTheFirstNotYetEnded) {
  // Each line covers a single hour, since the same start and last hour still includes that hour:
  // 0000 to 0000 ends at 01:00.
  open("SESSION=0000,1,0000,1\r\nSESSION=0100,1,0100,1\r\nSESSION=0200,1,0200,1\r\n");
  // Only the first session's span is ever computed (by the apply export);
  // the others keep zero start and end.
  APPLYSESSIONDEFNATINDEX(1, "5/25/2024", "0000,1,0000,1,FULL");
  module.platform.setLocalTime(CivilTime{2024, 5, 24, 20, 30, 0, 0}, -4);  // 00:30 UTC
  EXPECT_EQ(startText(), "05/25/2024 00:00:00");
  EXPECT_EQ(endText(), "05/25/2024 01:00:00");
  // One hour later the first session is over and the zero ends of the others lie in the past too,
  // so the search finds nothing and falls back to the last session.
  module.platform.setLocalTime(CivilTime{2024, 5, 24, 21, 30, 0, 0}, -4);  // 01:30 UTC
  EXPECT_EQ(startText(), "12/30/1899 00:00:00");                           // the last one
}

TEST_F(SessionExports, SmallCapacitiesCutEveryText) {
  open("SESSION=0000,1,2300,2\r\n");
  EXPECT_EQ(startDay(3), "Sat");
  // With capacity 0 the buffer has one byte, which must receive the closing zero and nothing else.
  EXPECT_EQ(startDay(0), "");
  // The 20 characters are the 16 leading spaces and "Rema".
  EXPECT_EQ(fill(GETREMAINTIMEINSESSION, 20), remainingPrefix.substr(0, 20));
  EXPECT_EQ(fill(GETSTARTTIMEOFSESSION, 10), "05/25/2024");
  EXPECT_EQ(fill(GETENDTIMEOFSESSION, 5), "05/27");
  const Preview preview = previewAt(1, 2, 4);
  EXPECT_EQ(preview.length, "00");
  EXPECT_EQ(preview.start, "0000");
  EXPECT_EQ(preview.end, "0000");
  // Placeholders are cut by the same capacities as real texts.
  const Preview placeholder = previewAt(5, 1, 2);
  EXPECT_EQ(placeholder.length, "N");
  EXPECT_EQ(placeholder.start, "N/");

  char firstDay[8], definition[8];
  std::memset(firstDay, '#', sizeof firstDay);
  std::memset(definition, '#', sizeof definition);
  // The capacities come in the opposite order to the buffers: 4 belongs to the definition and 6 to
  // the first day. Swapping them would cut the wrong text and could overrun a smaller buffer.
  GETSESSIONATINDEX(0, firstDay, definition, 4, 6);
  EXPECT_EQ(std::string(firstDay), "Sat 25");
  EXPECT_EQ(std::string(definition), "0000");
  // The closing zero goes right after the last permitted character, at 6 and 4, and the byte
  // behind it must keep its "#".
  EXPECT_EQ(firstDay[7], '#');
  EXPECT_EQ(firstDay[6], 0);
  EXPECT_EQ(definition[4], 0);
  EXPECT_EQ(definition[5], '#');
}

}  // namespace
}  // namespace orb::calendar
