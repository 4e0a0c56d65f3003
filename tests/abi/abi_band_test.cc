// The band, score and spot exports, loaded from libORB.so by name.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "abi_support.h"

using orb::testing::GuardedBuffer;

namespace {

std::string writeContest() {
  const auto folder = std::filesystem::temp_directory_path() / "orb-abi-band" / "Contests";
  std::filesystem::create_directories(folder);
  const auto path = folder / "band.def";
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before a test opens it.
  std::ofstream(path, std::ios::binary)
      << "CONTEST_SHORTNAME=ORB-CW\r\nBAND=20,14000,14350,3,2,3\r\nBAND=40,7000,7300,3,2,3\r\n";
  return path.string();
}

// The current UTC time of day as a spot line's time piece.
std::string utcTimePiece() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  // Four digits, the Z and the terminator take 6 of the 8 bytes, as in "0907Z".
  char piece[8];
  std::snprintf(piece, sizeof piece, "%02d%02dZ", utc.tm_hour, utc.tm_min);
  return piece;
}

TEST(AbiBand, BandsScoreAndSpotsThroughTheBoundary) {
  orb_bool ok = 0;
  ORB(OPENCONTESTDATA)(writeContest().c_str(), &ok);
  int32_t count = -1;
  ORB(NUMBANDS)(&count);
  EXPECT_EQ(count, 2);
  // Index 1 is the second band, "40". Capacity 0 gives nothing, 1 gives "4", and 2 and 6 give
  // "40"; at 2 the text fills the buffer and leaves no room for a terminator.
  for (int32_t capacity : {0, 1, 2, 6}) {
    SCOPED_TRACE(capacity);
    GuardedBuffer name(capacity);
    ORB(BANDNAMEATINDEX)(1, name.data(), name.capacity());
    EXPECT_EQ(name.text(), std::string("40").substr(0, static_cast<size_t>(capacity)));
    EXPECT_TRUE(name.zeroFilledAfterText());
    EXPECT_TRUE(name.guardsIntact());
  }
  int32_t lower = 0, upper = 0;
  ORB(FREQLIMITSOFBAND)("20", &lower, &upper);
  EXPECT_EQ(lower, 14000);
  EXPECT_EQ(upper, 14350);

  ORB(CLEARSCORE)();
  ORB(ADDQSOPOINTS)("Q1ABC_20", "20", "CW", 0);
  int32_t points = -1, score = -1;
  ORB(GETCWPOINTS)(&points);
  ORB(GETPHPOINTS)(&score);
  // The exact points are left open: the test asks only that a CW contact adds to the CW points and
  // not to the phone points.
  EXPECT_GT(points, 0);
  EXPECT_EQ(score, 0);
  ORB(GETTOTALSCORE)(&score);
  EXPECT_EQ(score, 0);  // no multiplier worked

  orb_bool isNew = 0;
  // The time is the current one so that the spot is fresh. The spotter's "-2" suffix is gone when
  // the spot is read back below.
  const std::string spot = "SPOT:Local,Q9ZZZ-2,14025,Q1ABC," + utcTimePiece();
  ORB(ISNEWSPOT)(spot.c_str(), &isNew);
  EXPECT_EQ(isNew, 1);
  // The identical line is no longer new; `isNew` still holds 1 from the first call, so the 0 must
  // have been written.
  ORB(ISNEWSPOT)(spot.c_str(), &isNew);
  EXPECT_EQ(isNew, 0);
  ORB(NUMSPOTSONBAND)("20", &count);
  EXPECT_EQ(count, 1);
  ORB(SETSPOTSORTINGMETHOD)(2);
  ORB(SETSPOTFILTERPARMS)(60, 14350, 14000, "", "", "Local");

  GuardedBuffer shown(60);
  ORB(SPOTDATAATINDEXTHISBAND)(0, "20", shown.data(), shown.capacity());
  // Just the first 18 characters are compared, because the minute may change between making the
  // spot and reading it.
  EXPECT_EQ(shown.text().substr(0, 18), "Q1ABC:14025:Q9ZZZ:");  // an age of 0 or 1
  EXPECT_TRUE(shown.zeroFilledAfterText());
  EXPECT_TRUE(shown.guardsIntact());
  const std::string head = "SPOT:Local,Q9ZZZ,14025,Q1ABC,";  // then "mm/dd/yyyy hhnnZ"
  for (int32_t capacity : {0, 10, 80}) {
    SCOPED_TRACE(capacity);
    GuardedBuffer line(capacity);
    ORB(ALLSPOTDATAATINDEXTHISBAND)(0, "20", line.data(), line.capacity());
    // The head has 29 characters and the time 16, so a whole line has 45. The capacities 0, 10 and
    // 80 therefore give 0, 10 and 45 characters; at 10 the text is "SPOT:Local".
    const size_t expectedSize = std::min<size_t>(head.size() + 16, capacity);
    EXPECT_EQ(line.text().size(), expectedSize);
    EXPECT_EQ(line.text().substr(0, head.size()), head.substr(0, expectedSize));
    EXPECT_TRUE(line.zeroFilledAfterText());
    EXPECT_TRUE(line.guardsIntact());
  }
  // The band holds one spot, at index 0, so index 1 is past the end and gives an empty text.
  GuardedBuffer none(20);
  ORB(SPOTDATAATINDEXTHISBAND)(1, "20", none.data(), none.capacity());
  EXPECT_EQ(none.text(), "");
  EXPECT_TRUE(none.zeroFilledAfterText());
  ORB(CLOSECONTESTDATA)();
  // `count` still holds 1 from the spots, so the 0 shows that closing dropped the bands and that
  // the export wrote its answer.
  ORB(NUMBANDS)(&count);
  EXPECT_EQ(count, 0);
}

}  // namespace
