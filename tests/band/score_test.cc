// QSO points by location and band, the band tallies and the score.
#include "band/score.h"

#include <gtest/gtest.h>

#include "band_test_contest.h"
#include "mult/mult_accumulator.h"

namespace orb::band {
namespace {

using test::BandContest;

// The tests compare the message text in full, so a change of wording in the scoring code has to be
// repeated here.
constexpr const char* invalidBand = "DEBUG:Attempting to log QSO on invalid band - check frequency";

// The flag is true for a high band, where points are lower: half the low-band points except within
// one country, where both are 1. Only the exact names "10", "15" and "20" count as high, so "6" is
// a low band despite its frequency.
TEST(QsoPoints, TableByRelationAndBand) {
  struct Case {
    StationRelation relation;
    int32_t high, low;
  } cases[] = {{StationRelation::SameCountry, 1, 1},
               {StationRelation::BothNorthAmerica, 2, 4},
               {StationRelation::SameContinent, 1, 2},
               {StationRelation::OtherContinent, 3, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.relation));
    EXPECT_EQ(qsoPoints(c.relation, true), c.high);
    EXPECT_EQ(qsoPoints(c.relation, false), c.low);
  }
  struct Name {
    const char* name;
    bool high;
  } names[] = {{"10", true},   {"15", true},   {"20", true},   {"40", false}, {"6", false},
               {"160", false}, {"20m", false}, {" 20", false}, {"", false}};
  for (const Name& n : names) {
    SCOPED_TRACE(n.name);
    EXPECT_EQ(isHighBand(n.name), n.high);
  }
}

// Leading underscores are skipped and the call ends at the next one, so "__Q1ABC_20_x" gives
// "Q1ABC" and a key of underscores alone gives an empty call.
TEST(QsoPoints, CallOfKey) {
  struct Case {
    const char* key;
    const char* call;
  } cases[] = {
      {"Q1ABC_20", "Q1ABC"}, {"Q1ABC", "Q1ABC"}, {"__Q1ABC_20_x", "Q1ABC"}, {"_", ""}, {"", ""},
      {"Q1ABC_", "Q1ABC"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(callOfKey(c.key), c.call);
  }
}

class ScoreExports : public BandContest {};

TEST_F(ScoreExports, PointsFromTheOperatorsLocation) {
  open();
  struct Case {
    const char* ownCall;
    const char* callKey;
    const char* band;
    int32_t points;
  } cases[] = {
      {"Q1OWN", "Q1ABC", "40", 1},  {"Q1OWN", "Q1ABC", "20", 1},  // own country
      {"Q1OWN", "Q2ABC", "15", 2},  {"Q1OWN", "Q2ABC", "80", 4},  // both North America
      {"Q1OWN", "Q3ABC", "10", 3},  {"Q1OWN", "Q3ABC", "160", 6},
      {"Q3OWN", "Q4ABC", "20", 1},  {"Q3OWN", "Q4ABC", "40", 2},  // same continent
      {"Q3OWN", "Q5ABC", "6", 6},   {"Q3OWN", "Q1ABC_20", "20", 3},
      {"Q3OWN", "QZ7XX", "20", 3},  // no country: another continent
      {"Q3OWN", "", "40", 6},       {"Q3OWN", "___", "40", 6},
      {"ZZ0OWN", "QZ7XX", "20", 1},  // own continent 0 matches an unknown call's
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.ownCall) + " " + c.callKey + " " + c.band);
    // The score is cleared and the own call set again for each row, because the contest stays open
    // through the whole loop.
    CLEARSCORE();
    setOwnCall(c.ownCall);
    const int32_t before = cwPoints();
    ADDQSOPOINTS(c.callKey, c.band, "cw", 0);
    EXPECT_EQ(cwPoints() - before, c.points);
  }
}

// With no own call set, Q1ABC counts as another continent: 3 points on 20 and 6 on 40 make 9.
TEST_F(ScoreExports, BeforeTheOwnCallEveryForeignQsoIsAnotherContinent) {
  open();
  ADDQSOPOINTS("Q1ABC", "20", "CW", 0);
  ADDQSOPOINTS("Q1ABC", "40", "CW", 0);
  EXPECT_EQ(cwPoints(), 9);
}

TEST_F(ScoreExports, TallyGoesToTheLastBandOfTheNameAndTheModeSlot) {
  // The extra line gives the plan a second band named "20" at the end of the list. The points must
  // go there, while the first one, at position 3, stays at zero.
  open("ORB-CW", std::string(test::bandPlan) + "BAND=20,14000,14100\r\n");
  setOwnCall("Q1OWN");
  ADDQSOPOINTS("Q3ABC", "20", "CW", 0);
  ADDQSOPOINTS("Q3ABC", "20", "ph", 0);
  ADDQSOPOINTS("Q3ABC", "20", "RY", 0);  // no slot: nothing, silently
  ADDQSOPOINTS("Q3ABC", "20", "", 0);
  EXPECT_TRUE(fake.platform.messages.empty());
  const BandList& bands = *frame::theModule().bands.list;
  const BandTally& last = bands.back().tally;
  EXPECT_EQ(last.cwQsos, 1);
  EXPECT_EQ(last.cwPoints, 3);
  EXPECT_EQ(last.phQsos, 1);
  EXPECT_EQ(last.phPoints, 3);
  EXPECT_EQ(last.thirdQsos, 0);
  EXPECT_EQ(bands[3].tally.cwPoints, 0);
  EXPECT_EQ(cwPoints(), 3);
  EXPECT_EQ(phPoints(), 3);
}

// Only the second and the last call give a message, a null band being treated as an unknown one.
// The skip flag also holds back the points on the valid band 20, so the total stays 0.
TEST_F(ScoreExports, UnknownBandShowsItsMessageUnlessSkipped) {
  open();
  ADDQSOPOINTS("Q3ABC", "30", "CW", 1);  // skipped: no message
  EXPECT_TRUE(fake.platform.messages.empty());
  ADDQSOPOINTS("Q3ABC", "30", "CW", 0);
  ADDQSOPOINTS("Q3ABC", "20", "CW", 7);  // any non-zero byte skips
  ADDQSOPOINTS(nullptr, nullptr, nullptr, 0);
  EXPECT_EQ(fake.platform.messages, (std::vector<std::string>{invalidBand, invalidBand}));
  EXPECT_EQ(cwPoints(), 0);
}

TEST_F(ScoreExports, WithoutBandPlanEveryBandIsInvalid) {
  // Opening without bands gives a message of its own, but open() clears the messages, so only the
  // one from the QSO is left to compare.
  open("ORB-CW", "");
  ADDQSOPOINTS("Q3ABC", "20", "CW", 0);
  EXPECT_EQ(fake.platform.messages, std::vector<std::string>{invalidBand});
  EXPECT_EQ(cwPoints(), 0);
  EXPECT_EQ(totalScore(), 0);
}

// Twelve distinct multipliers, 50 CW points and 30 PH points.
void workScore(mult::MultiplierData& mult) {
  // The numbers rely on the own call being Q1OWN: 50 QSOs within the country at 1 point give 50,
  // and 10 with another continent on a high band at 3 points give 30. The calls "Q0" to "Q11" are
  // the twelve multipliers.
  for (int i = 0; i < 12; ++i) mult::markMultWorked(mult, 0, "Q" + std::to_string(i), false, 20);
  mult::markMultWorked(mult, 0, "q1", true, 40);  // counted once, whatever the case
  for (int i = 0; i < 50; ++i) ADDQSOPOINTS("Q1ABC", "20", "CW", 0);
  for (int i = 0; i < 10; ++i) ADDQSOPOINTS("Q3ABC", "10", "PH", 0);
}

// The score is multipliers times the points of one mode: 12 × 50 = 600 for CW and 12 × 30 = 360
// for SSB. The name is searched for as case-sensitive text, CW before SSB, and a name with neither
// scores 0.
TEST_F(ScoreExports, TotalScoreByTheContestsMode) {
  struct Case {
    const char* shortName;
    int32_t score;
  } cases[] = {{"ORB-CW", 600},         {"ORB-SSB", 360}, {"XORB-CW-2025", 600},
               {"ORB-CW ORB-SSB", 600}, {"orb-cw", 0},    {"ORB", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shortName);
    open(c.shortName);
    setOwnCall("Q1OWN");
    workScore(frame::theModule().multipliers);
    EXPECT_EQ(cwPoints(), 50);
    EXPECT_EQ(phPoints(), 30);
    EXPECT_EQ(totalScore(), c.score);
    // Closing here drops the tallies and multipliers, so the next contest name starts from zero.
    CLOSECONTESTDATA();
  }
}

TEST_F(ScoreExports, ClearScoreEmptiesMultipliersAndTalliesOnly) {
  open();
  setOwnCall("Q1OWN");
  workScore(frame::theModule().multipliers);
  // A spot is filed so that the test can show that clearing the score leaves the bands and their
  // spots alone.
  ISNEWSPOT("SPOT:Local,Q9ZZZ,14025,Q1ABC,1159Z", nullptr);
  CLEARSCORE();
  EXPECT_EQ(cwPoints(), 0);
  EXPECT_EQ(phPoints(), 0);
  EXPECT_EQ(totalScore(), 0);
  EXPECT_EQ(mult::multCount(frame::theModule().multipliers), 0);
  int32_t count = 0, spots = 0;
  NUMBANDS(&count);
  NUMSPOTSONBAND("20", &spots);
  EXPECT_EQ(count, 7);
  EXPECT_EQ(spots, 1);
  ADDQSOPOINTS("Q3ABC", "20", "CW", 0);
  EXPECT_EQ(totalScore(), 0);  // points again, but no multiplier
  EXPECT_EQ(cwPoints(), 3);
}

TEST_F(ScoreExports, NullOutsAreIgnored) {
  open();
  GETTOTALSCORE(nullptr);
  GETCWPOINTS(nullptr);
  GETPHPOINTS(nullptr);
  EXPECT_EQ(cwPoints(), 0);
}

}  // namespace
}  // namespace orb::band
