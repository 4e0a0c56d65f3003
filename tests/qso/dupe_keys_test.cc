// Dupe keys and the dupe information of Cabrillo lines.
#include "qso/dupe_keys.h"

#include <gtest/gtest.h>

#include <string>

namespace orb::qso {
namespace {

// The cut applies to the finished key: 26 characters plus "_160" make 30, so the last two digits
// go and "_1" remains. A call of 40 characters leaves no room for the underscore.
TEST(DupeKey, CallUnderscoreBandWithinTwentyEightCharacters) {
  const struct {
    std::string call;
    int32_t band;
    std::string expected;
  } cases[] = {
      {"DL1ABC", 20, "DL1ABC_20"},
      {"dl1abc", 160, "dl1abc_160"},  // taken as given
      {"", 0, "_0"},
      {std::string(26, 'K'), 160, std::string(26, 'K') + "_1"},
      {std::string(40, 'K'), 20, std::string(28, 'K')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.call);
    EXPECT_EQ(dupeKey(c.call, c.band), c.expected);
  }
}

// The band is given as 40, so "DL1ABC_40" has nine characters and a capacity of 8 drops the final
// 0. A text without a call still gives "_40", and a capacity of zero or below gives an empty key.
TEST(DupeKeyOfText, FindsTheCallAndCutsToTheCapacity) {
  const struct {
    std::string text;
    int capacity;
    std::string expected;
  } cases[] = {
      {"599 dl1abc 001", 28, "dl1abc_40"},
      {"599 001", 28, "_40"},
      {"DL1ABC", 8, "DL1ABC_4"},
      {"DL1ABC", 3, "DL1"},
      {"DL1ABC", 0, ""},
      {"DL1ABC", -5, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text + " / " + std::to_string(c.capacity));
    EXPECT_EQ(dupeKeyOfText(c.text, 40, c.capacity), c.expected);
  }
}

// The frequency is word 2, the mode word 3, the call word 9 and the serial word 11. With an extra
// X in front, word 2 is "QSO:" itself, which has no digits, so the band becomes 160 although 14000
// follows. Missing words end the result early, as in "14000,".
TEST(DupeInfoOfLogLine, TakesFrequencyModeCallAndSerialWords) {
  const struct {
    std::string line;
    std::string expected;
  } cases[] = {
      {"QSO: 14000 CW 2025-05-01 1200 OWNCALL    599  123 HISCALL    599    45 ",
       "14000,CW,HISCALL_20,45"},
      {"QSO:  7000 PH 2025-05-01 1200 OWNCALL    599  123 HISCALL    599    45 ",
       "7000,PH,HISCALL_40,45"},
      {"QSO: 14000 CW 2025-05-01 1200 OWNCALL 599 123 HISCALL", "14000,CW,HISCALL_20,"},
      {"QSO: 14000", "14000,"},
      {"QSO: abc CW", "abc,CW,"},  // no digits: frequency 0
      {"QSO: abc CW d t s r n HISCALL", "abc,CW,HISCALL_160,"},
      // words are counted from the start of the line, wherever "QSO: " stands
      {"X QSO: 14000 CW d t s r HISCALL 599 45", "QSO:,14000,HISCALL_160,45"},
      {"QSO:12A OP LEFT 14000 CW d t S 599 1  H 599 2 ", ""},  // no blank after "QSO:"
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(dupeInfoOfLogLine(c.line), c.expected);
  }
}

}  // namespace
}  // namespace orb::qso
