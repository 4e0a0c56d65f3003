// Reading spot lines: pieces, frequency, the time of a line against the UTC
// clock, and the line written back.
#include "band/spot_line.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orb::band {
namespace {

using calendar::DateTime;
using calendar::encodeDateTime;

// 12:00:20 on 1 May 2025 (UTC).
const DateTime noon = encodeDateTime(2025, 5, 1, 12, 0, 20);

// The rows fix how a line splits: commas separate the pieces, and empty pieces are skipped. The
// spotter is cut at "-" and both names at 12 characters. "Local" is matched in either case, and
// the other sources give RemoteSource. A frequency that is not made of digits alone gives 0, while
// 99999999999 stops at 2147483647, the largest int32_t. Text before "SPOT:" does no harm. The
// lower-case "spot:" row loses its frequency but keeps its names.
TEST(SpotLine, PiecesOfGoodAndHostileLines) {
  const std::string longCall(40, 'W');
  // These last three bytes lie above 127, so they are negative where char is signed. They must
  // reach the call unchanged. The string also has to outlive the loop, because one row keeps a
  // pointer into it.
  const std::string high = "Q1\xC4\xD6\xDC";
  struct Case {
    // A std::string, since some rows are joined from parts at run time. The other text fields are
    // plain pointers to the expected results.
    std::string line;
    const char* spotter;
    int32_t frequency;
    const char* call;
    int32_t source;
  } cases[] = {
      {"SPOT:Remote,Q9ZZZ-2,14025,Q1ABC,1159Z", "Q9ZZZ", 14025, "Q1ABC", RemoteSource},
      {"SPOT:local,Q9ZZZ,14025,Q1ABC,1159Z", "Q9ZZZ", 14025, "Q1ABC", LocalSource},
      {"SPOT:Cluster,Q9ZZZ,14025,Q1ABC,1159Z", "Q9ZZZ", 14025, "Q1ABC", RemoteSource},
      {"DX de SPOT:Local,Q9ZZZ,14025,Q1ABC,1159Z", "Q9ZZZ", 14025, "Q1ABC", LocalSource},
      {"SPOT:Local,,,Q9ZZZ,,14025,,Q1ABC,1159Z", "Q9ZZZ", 14025, "Q1ABC", LocalSource},
      {"SPOT:Local,Q9ZZZ,14025.5,Q1ABC,1159Z", "Q9ZZZ", 0, "Q1ABC", LocalSource},
      {"SPOT:Local,Q9ZZZ,-14025,Q1ABC,1159Z", "Q9ZZZ", 0, "Q1ABC", LocalSource},
      {"SPOT:Local,Q9ZZZ,14O25,Q1ABC,1159Z", "Q9ZZZ", 0, "Q1ABC", LocalSource},
      {"SPOT:Local,Q9ZZZ,99999999999,Q1ABC,1159Z", "Q9ZZZ", 2147483647, "Q1ABC", LocalSource},
      {"SPOT:Local,Q9ZZZ,14025", "Q9ZZZ", 14025, "", LocalSource},
      {"SPOT:", "", 0, "", RemoteSource},
      {"SPOT:Local", "", 0, "", LocalSource},
      {"Local,Q9ZZZ,14025,Q1ABC,1159Z", "", 0, "", RemoteSource},  // no ":" at all
      {"spot:Local,Q9ZZZ,14025,Q1ABC,1159Z", "Q9ZZZ", 0, "Q1ABC", LocalSource},
      {"SPOT:Local,-2,14025,Q1ABC,1159Z", "", 14025, "Q1ABC", LocalSource},
      {"SPOT:Local,Q9ZZZQ9ZZZQ9ZZZQ9-1,14025,Q1ABC", "Q9ZZZQ9ZZZQ9", 14025, "Q1ABC", LocalSource},
      {"SPOT:Local,Q9ZZZ,14025,Q1ABCDEFGHIJK,1159Z", "Q9ZZZ", 14025, "Q1ABCDEFGHIJ", LocalSource},
      {"SPOT:Local,Q9ZZZ,14025," + longCall + ",1159Z", "Q9ZZZ", 14025, "WWWWWWWWWWWW",
       LocalSource},
      {"SPOT:Local,Q9ZZZ,14025," + high + ",1159Z", "Q9ZZZ", 14025, high.c_str(), LocalSource},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const Spot spot = readSpotLine(c.line, noon).spot;
    EXPECT_EQ(spot.spotter, c.spotter);
    EXPECT_EQ(spot.frequency, c.frequency);
    EXPECT_EQ(spot.call, c.call);
    EXPECT_EQ(spot.source, c.source);
    // Reading leaves the continent at zero. It does not come from the line, so it has to be filled
    // in later by whoever files the spot.
    EXPECT_EQ(spot.spottedContinent, 0);
  }
}

// "SPOT:Local," takes 11 characters and the run of Q another 60, so with the comma after it the
// frequency begins after 72 characters, well past the 65 that make the spot.
TEST(SpotLine, OnlyTheFirstCharactersOfALongLineMakeTheSpot) {
  // The frequency piece starts beyond the part that is read, yet it still
  // chooses the band.
  const std::string line = "SPOT:Local," + std::string(60, 'Q') + ",14025,Q1ABC,1159Z";
  const SpotLineReading reading = readSpotLine(line, noon);
  EXPECT_EQ(reading.lineFrequency, 14025);
  const Spot& spot = reading.spot;
  // The cut falls inside the run of Q, so the spot sees neither a frequency piece nor a time piece
  // and both stay zero.
  EXPECT_EQ(spot.frequency, 0);
  EXPECT_EQ(spot.time, 0);
}

// Filing reads a line once: the frequency of the whole line chooses the
// band, the spot comes from its first 65 characters. Pieces, the marker
// and the time piece standing across that limit.
TEST(SpotLine, OneReadingGivesTheBandFrequencyAndTheSpot) {
  const std::string twelveQ(12, 'Q');
  // The lengths are chosen around the limit of 65. With 61 X in front, the cut falls between
  // "SPOT" and its colon. With 60 the marker just fits, but nothing follows it, so the source
  // stays remote. "SPOT:Local,Q9ZZZ,14025,Q1ABC" has 28 characters: 31 X and ",1159Z" make 65 and
  // the time is read, whereas 32 X leave "1159", which loses its last digit and gives no time.
  struct Case {
    std::string line;
    int32_t lineFrequency;
    int32_t frequency;
    const char* spotter;
    const char* call;
    int32_t source;
    // Whether the spot got a time other than zero. The exact times are checked in
    // TimeOfALineAgainstTheClock.
    bool timed;
  } cases[] = {
      {"SPOT:Local,Q9ZZZ-2,14025,Q1ABC,1159Z", 14025, 14025, "Q9ZZZ", "Q1ABC", LocalSource, true},
      {"SPOT:Local," + std::string(56, 'Q') + ",14025,Q1ABC,1159Z", 14025, 0, twelveQ.c_str(), "",
       LocalSource, false},
      {"SPOT:Local,Q9ZZZ,14025,Q1ABC" + std::string(45, 'X') + ",1159Z", 14025, 14025, "Q9ZZZ",
       "Q1ABCXXXXXXX", LocalSource, false},
      {std::string(61, 'X') + "SPOT:Local,Q9ZZZ,14025,Q1ABC,1159Z", 14025, 0, "", "", RemoteSource,
       false},
      {std::string(60, 'X') + "SPOT:Local,Q9ZZZ,14025,Q1ABC,1159Z", 14025, 0, "", "", RemoteSource,
       false},
      {"SPOT:Local,Q9ZZZ,14025,Q1ABC" + std::string(31, 'X') + ",1159Z", 14025, 14025, "Q9ZZZ",
       "Q1ABCXXXXXXX", LocalSource, true},  // exactly 65 characters
      {"SPOT:Local,Q9ZZZ,14025,Q1ABC" + std::string(32, 'X') + ",1159Z", 14025, 14025, "Q9ZZZ",
       "Q1ABCXXXXXXX", LocalSource, false},                                  // its "Z" is not read
      {"Local,Q9ZZZ,14025,Q1ABC,1159Z", 0, 0, "", "", RemoteSource, false},  // no ":"
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const SpotLineReading reading = readSpotLine(c.line, noon);
    EXPECT_EQ(reading.lineFrequency, c.lineFrequency);
    const Spot& spot = reading.spot;
    EXPECT_EQ(spot.frequency, c.frequency);
    EXPECT_EQ(spot.spotter, c.spotter);
    EXPECT_EQ(spot.call, c.call);
    EXPECT_EQ(spot.source, c.source);
    EXPECT_EQ(spot.time != 0, c.timed);
  }
}

DateTime timeOfLine(const std::string& line, DateTime now) {
  return readSpotLine(line, now).spot.time;
}

// Minutes between the time of a line and `noon`, or -1 for time zero.
int64_t ageOf(const std::string& line) {
  const DateTime time = timeOfLine(line, noon);
  // A DateTime counts days, so the difference times 1440 times 60 is in seconds: 12:00:20 less
  // 11:59:00 gives 80. Rounding removes the error of the binary fraction. Zero is a real age here,
  // which is why a missing time is shown as -1.
  return time == 0 ? -1 : std::llround((noon - time) * 1440 * 60);
}

// Four digits and one final character make a time on the clock's date. One that would lie ahead of
// the clock is moved to the day before. If that makes it almost a day old, the clock's own time is
// used: 12:01 yesterday is replaced, 12:15 yesterday is kept. The rows do not fix where between
// these two the change happens.
TEST(SpotLine, TimeOfALineAgainstTheClock) {
  struct Case {
    const char* piece;
    int64_t ageSeconds;  // -1: time zero
  } cases[] = {
      {"1159Z", 80},              // today 11:59
      {"1200Z", 20},              // today 12:00
      {"1201Z", 0},               // yesterday 12:01 is 1439 minutes old: now instead
      {"1215Z", 1425 * 60 + 20},  // yesterday 12:15 stays
      {"1230Z", 1410 * 60 + 20},
      {"0000Z", 12 * 3600 + 20},
      {"2359Z", 12 * 3600 + 60 + 20},  // yesterday
      {"1159", -1},                    // the last character is dropped: "115"
      {"11590", 80},                   // any final character
      {"12a4Z", -1},
      {"2500Z", -1},
      {"1260Z", -1},
      {"12Z", -1},
      {"123456Z", -1},
      {"Z", -1},
      {"", -1},
      {" 1159Z", -1},
      {"-159Z", -1},
      {"\xB1\xB2\xB3\xB4Z", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.piece);
    // The piece under test comes last in the line. The empty one leaves a trailing comma behind
    // the call.
    EXPECT_EQ(ageOf(std::string("SPOT:Local,Q9ZZZ,14025,Q1ABC,") + c.piece), c.ageSeconds);
  }
  EXPECT_EQ(timeOfLine("Local,Q9ZZZ,14025,Q1ABC,1159Z", noon), 0);  // no "SPOT:"
  EXPECT_EQ(timeOfLine("SPOT:1159Z", noon), 0);                     // no comma
}

// At 00:05 a line saying 2350Z cannot mean today, so it must land on 1 May and not almost a day
// ahead.
TEST(SpotLine, TheDateIsTheClocksDate) {
  const DateTime justAfterMidnight = encodeDateTime(2025, 5, 2, 0, 5);
  const DateTime time = timeOfLine("SPOT:Local,Q9ZZZ,14025,Q1ABC,2350Z", justAfterMidnight);
  // The tolerance is in days: 1e-9 is less than a tenth of a millisecond.
  EXPECT_NEAR(time, encodeDateTime(2025, 5, 1, 23, 50), 1e-9);
}

// Ages round to the nearest minute, so 29 seconds give 0 and 31 seconds give 1. The age itself has
// no ceiling; displayAgeOf stops it at 1440, one day.
TEST(SpotAge, RoundedMinutesWithTheDisplayCeiling) {
  struct Case {
    DateTime time;
    int32_t age, display;
  } cases[] = {
      {noon, 0, 0},
      {noon - 29.0 / 86400, 0, 0},
      {noon - 31.0 / 86400, 1, 1},
      {noon - 59.0 / 1440, 59, 59},
      {noon - 2000.0 / 1440, 2000, 1440},
      {0, static_cast<int32_t>(std::llround(noon * 1440)), 1440},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    EXPECT_EQ(spotAgeMinutes(c.time, noon), c.age);
    EXPECT_EQ(displayAgeOf(spotAgeMinutes(c.time, noon)), c.display);
  }
  // A spot without a time has an age counted from day zero in 1899, about 65.9 million minutes,
  // which still fits in int32_t.
  EXPECT_GT(spotAgeMinutes(0, noon), 60'000'000);
}

TEST(SpotLine, WrittenLineCarriesTheDate) {
  Spot spot;
  spot.call = "Q1ABC";
  spot.spotter = "Q9ZZZ";
  spot.frequency = 14025;
  // The 30 seconds show that the written time drops seconds: 11:59:30 becomes 1159Z, not 1200Z.
  spot.time = encodeDateTime(2025, 5, 1, 11, 59, 30);
  spot.source = LocalSource;
  platform::LocaleInfo locale;
  EXPECT_EQ(spotLineOf(spot, locale), "SPOT:Local,Q9ZZZ,14025,Q1ABC,05/01/2025 1159Z");
  spot.source = RemoteSource;
  // Time zero is written as a date like the others, midnight on 30 December 1899. The changed
  // separator shows that the date follows the locale passed in.
  spot.time = 0;
  locale.dateSeparator = '.';
  EXPECT_EQ(spotLineOf(spot, locale), "SPOT:Remote,Q9ZZZ,14025,Q1ABC,12.30.1899 0000Z");
}

}  // namespace
}  // namespace orb::band
