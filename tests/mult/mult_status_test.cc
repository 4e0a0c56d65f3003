/*
 * Checks how a multiplier's status answers whether a contact is worked, counted, needed or new.
 * Bands become bits, the bits sit in masks kept per radio and mode side, and the multiplier type
 * decides how the queries read those masks.
 */
#include "mult/mult_status.h"

#include <gtest/gtest.h>

namespace orb::mult {
namespace {

TEST(MultStatus, BandBits) {
  // Bands outside the six listed share bit 64, so 6, 0 and -20 cannot be told apart in a mask.
  struct Case {
    int32_t band;
    uint8_t bit;
  } cases[] = {{10, 1},   {15, 2}, {20, 4}, {40, 8},  {80, 16},
               {160, 32}, {6, 64}, {0, 64}, {-20, 64}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.band);
    EXPECT_EQ(bandBit(c.band), c.bit);
  }
}

TEST(MultStatus, FreshStatusOfEveryType) {
  struct Case {
    MultType type;
    bool isNew;
  } cases[] = {{MultType::PerTest, true}, {MultType::PerBand, false},
               {MultType::PerMode, true}, {MultType::PerBandMode, true},
               {MultType::None, false},   {MultType::ExtractOnly, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    const MultStatus status{c.type};
    for (bool phone : {false, true}) {
      EXPECT_EQ(modeMask(status, phone), 0);
      EXPECT_FALSE(workedOnMode(status, phone));
      EXPECT_FALSE(workedOnBandMode(status, 20, phone));
      EXPECT_FALSE(countedOnBandMode(status, 20, phone));
      // Needed bits are 255 even for types whose isNewMult is false, so one answer cannot replace
      // the other.
      EXPECT_EQ(neededOnMode(status, phone), 255);
      EXPECT_EQ(isNewMult(status, 20, phone), c.isNew);
    }
    EXPECT_FALSE(workedAtAll(status));
  }
}

TEST(MultStatus, QueriesReadTheMasksOfBothRadios) {
  MultStatus status{MultType::PerBandMode};
  status.cwLeft = bandBit(20);
  status.cwRight = bandBit(40);
  status.countedPhone = bandBit(80);
  EXPECT_EQ(modeMask(status, false), 4 | 8);
  // The counted 80 bit stays out of the worked mask.
  EXPECT_EQ(modeMask(status, true), 0);
  EXPECT_TRUE(workedOnBandMode(status, 40, false));
  EXPECT_FALSE(workedOnBandMode(status, 40, true));
  EXPECT_TRUE(workedAtAll(status));
  EXPECT_TRUE(countedOnBandMode(status, 80, true));
  EXPECT_FALSE(countedOnBandMode(status, 80, false));
  EXPECT_FALSE(isNewMult(status, 20, false));
  EXPECT_TRUE(isNewMult(status, 15, false));
  EXPECT_TRUE(isNewMult(status, 20, true));
  // The masks stay as they are; 15, new per band and mode, is refused once 20 or 40 is worked in
  // CW.
  status.type = MultType::PerMode;
  EXPECT_EQ(neededOnMode(status, false), 0);
  EXPECT_FALSE(isNewMult(status, 15, false));
  status.type = MultType::PerTest;
  EXPECT_EQ(neededOnMode(status, false), 0);
  EXPECT_FALSE(isNewMult(status, 20, true));
  // PerTest still reports phone as needed, though the CW contacts already make isNewMult false
  // there.
  EXPECT_EQ(neededOnMode(status, true), 255);
}

TEST(MultStatus, TypeNamesAndModeSides) {
  EXPECT_EQ(multTypeOfName("per_bandmode"), MultType::PerBandMode);
  EXPECT_EQ(multTypeOfName("NONE"), MultType::None);
  EXPECT_EQ(multTypeOfName(""), MultType::None);
  EXPECT_FALSE(isPhoneSide("cw"));
  EXPECT_TRUE(isPhoneSide("PH"));
  EXPECT_TRUE(isPhoneSide("RTTY"));
  // An empty mode falls on the phone side.
  EXPECT_TRUE(isPhoneSide(""));
}

}  // namespace
}  // namespace orb::mult
