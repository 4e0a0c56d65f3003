/*
 * Checks the set of worked multiplier prefixes behind a MultiplierData: marking tells whether a
 * prefix is new, the count follows the distinct prefixes, and clearing empties the set for reuse.
 * The set lives in an accumulator that the data may lack, so the tests that mark successfully
 * create one first.
 */
#include "mult/mult_accumulator.h"

#include <gtest/gtest.h>

#include <string>

namespace orb::mult {
namespace {

// Marking, counting and clearing must all work with a null accumulator; clearing must not create
// one that counts.
TEST(MultAccumulator, AbsentAccumulatorMarksNothing) {
  MultiplierData data;
  EXPECT_FALSE(markMultWorked(data, 0, "QX1", false, 20));
  EXPECT_EQ(multCount(data), 0);
  clearMults(data);
  EXPECT_EQ(multCount(data), 0);
}

TEST(MultAccumulator, EachPrefixCountsOnceWhateverBandModeRadioOrCase) {
  MultiplierData data;
  data.accumulator = std::make_unique<MultAccumulator>();
  struct Mark {
    int32_t radio;
    const char* prefix;
    bool phone;
    int32_t band;
    bool isNew;
    int32_t count;
  } marks[] = {
      {0, "QX1", false, 20, true, 1},
      {1, "QX1", true, 40, false, 1},
      {0, "qx1", false, 20, false, 1},
      {0, "QX2", false, 6, true, 2},
      {0, "QX12", true, 160, true, 3},
      {0, "", false, 20, true, 4},
      {0, "", false, 20, false, 4},
      // Texts of seven and more characters are held alike; bytes above 127 and
      // zero bytes are characters like any other.
      {0, "QXABCDE", false, 20, true, 5},
      {0, "qxabcde", false, 20, false, 5},
      {0, "QXABCDEF", false, 20, true, 6},
      {0, "qxabcdef", true, 40, false, 6},
      {0, "QXABCD", false, 20, true, 7},
      {0, "QX\x81", false, 20, true, 8},
      {0, "QX\x81", false, 20, false, 8},
      {0, "QX\x01", false, 20, true, 9},
  };
  // The rows share one accumulator, so their order matters: each count is the running total, and a
  // repeated prefix is new only in its first row.
  for (const Mark& m : marks) {
    SCOPED_TRACE(m.prefix);
    EXPECT_EQ(markMultWorked(data, m.radio, m.prefix, m.phone, m.band), m.isNew);
    EXPECT_EQ(multCount(data), m.count);
  }
  clearMults(data);
  EXPECT_EQ(multCount(data), 0);
  EXPECT_TRUE(markMultWorked(data, 0, "QX1", false, 20));
  EXPECT_EQ(multCount(data), 1);
}

// The second round marks the same 3000 prefixes again, so an entry lost while the set grew would
// show up as new.
TEST(MultAccumulator, ThousandsOfPrefixesEachCountOnce) {
  MultiplierData data;
  data.accumulator = std::make_unique<MultAccumulator>();
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < 3000; ++i) {
      const std::string prefix = "Q" + std::to_string(i);
      EXPECT_EQ(markMultWorked(data, 0, prefix, false, 20), round == 0) << prefix;
    }
    EXPECT_EQ(multCount(data), 3000);
  }
  // Small letters must still find an entry made in capitals once the set is large.
  EXPECT_FALSE(markMultWorked(data, 0, "q2999", false, 20));
  clearMults(data);
  EXPECT_EQ(multCount(data), 0);
  EXPECT_TRUE(markMultWorked(data, 0, "Q2999", false, 20));
}

}  // namespace
}  // namespace orb::mult
