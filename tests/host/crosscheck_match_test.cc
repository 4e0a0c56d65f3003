// The comparisons log checking is built on, in process: how far one call
// is from another in single-character edits, and a serial as compared.
#include "check/crosscheck_match.h"

#include <gtest/gtest.h>

namespace orb::host {
namespace {

TEST(CrosscheckMatch, CallsAreWithinSoManySingleCharacterEdits) {
  struct Case {
    const char *a, *b;
    int edits;  // the fewest inserts, deletes and changes from a to b
  };
  const Case cases[] = {
      {"DL1ABC", "DL1ABC", 0},  {"DL1ABC", "DL1ABD", 1},  // a change
      {"DL1ABC", "DL1AB", 1},                             // a delete at the end
      {"DL1ABC", "DDL1ABC", 1},                           // an insert at the start
      {"F2AAA", "F2AUA", 1},    {"DL1ABC", "DL1BAC", 2},  // two characters swapped are two edits
      {"K1ABC", "K1ABCDE", 2},  {"OK1ABC", "OM2ABX", 3}, {"", "", 0},
      {"", "K1A", 3},           {"K1A", "", 3},          {"ABCDEF", "UVWXYZ", 6},
      {"AAAAXB", "BAAAAX", 2},  // moved by one place: a delete and an insert
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " to " + c.b);
    for (int limit = 0; limit <= 6; ++limit) {
      EXPECT_EQ(withinEdits(c.a, c.b, limit), c.edits <= limit) << "limit " << limit;
      EXPECT_EQ(withinEdits(c.b, c.a, limit), c.edits <= limit) << "limit " << limit;
    }
  }
}

TEST(CrosscheckMatch, SerialsCompareWithoutLeadingZerosOrLetterCase) {
  struct Case {
    const char *serial, *compared;
  };
  const Case cases[] = {
      {"001", "1"}, {"100", "100"}, {"0", "0"},     {"000", "0"},
      {"", ""},     {"12a", "12A"}, {"007B", "7B"}, {"0A", "A"},
  };
  for (const Case& c : cases) EXPECT_EQ(normalSerial(c.serial), c.compared) << c.serial;
}

TEST(CrosscheckMatch, QsoTimesCountMinutesFrom2000) {
  struct Case {
    const char *date, *time;
    bool ok;
    int32_t minute;
  };
  const Case cases[] = {
      {"2000-01-01", "0000", true, 0},
      {"2000-01-01", "2359", true, 1439},
      {"1999-12-31", "2359", true, -1},
      {"2000-02-29", "1200", true, 59 * 1440 + 720},  // 2000 is a leap year
      {"2000-03-01", "0000", true, 60 * 1440},
      {"2025-05-24", "1200", true, 9275 * 1440 + 720},
      {"2025-05-24", "2400", false, 0},
      {"2025-05-24", "1260", false, 0},
      {"2025-13-01", "1200", false, 0},
      {"2025-00-01", "1200", false, 0},
      {"2025-05-00", "1200", false, 0},
      {"2025-05-32", "1200", false, 0},
      {"2025-02-29", "1200", false, 0},
      {"2024-02-29", "1200", true, 8825 * 1440 + 720},
      {"2025/05/24", "1200", false, 0},
      {"2025-05-24", "12:0", false, 0},
      {"2025-5-24", "1200", false, 0},
      {"2025-05-24", "120", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.date) + " " + c.time);
    int32_t minute = -12345;
    EXPECT_EQ(minuteOf(c.date, c.time, minute), c.ok);
    if (c.ok) {
      EXPECT_EQ(minute, c.minute);
    }
  }
}

}  // namespace
}  // namespace orb::host
