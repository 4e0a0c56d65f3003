#include "mult/mult_accumulator.h"

#include <gtest/gtest.h>

namespace orb::mult {
namespace {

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
      // Texts of seven and more characters are held alike.
      {0, "QXABCDE", false, 20, true, 5},
      {0, "qxabcde", false, 20, false, 5},
      {0, "QXABCDEF", false, 20, true, 6},
      {0, "qxabcdef", true, 40, false, 6},
      {0, "QXABCD", false, 20, true, 7},
  };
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

}  // namespace
}  // namespace orb::mult
