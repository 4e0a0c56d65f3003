// Cabrillo and restart lines from the log view's QSO lines.
#include "qso/log_view_lines.h"

#include <gtest/gtest.h>

#include <string>

namespace orb::qso {
namespace {

const std::string qsoLine =
    "QSO:12A OPID LEFT 14000 CW 2025-05-01 1200 OWNCALL 599 123  HISCALL 599 45 ";

TEST(CabrilloLine, LaysOutTheColumns) {
  const struct {
    std::string line;
    std::string expected;
  } cases[] = {
      {qsoLine, "QSO: 14000 CW 2025-05-01 1200 OWNCALL    599  123 HISCALL    599    45 "},
      {"QSO:1A OP LEFT 7000 PH 2025-05-01 0001 OWN 5nn 12345  K1ABCDEFGH 5Nn 1 ",
       "QSO:  7000 PH 2025-05-01 0001 OWN        599 12345 K1ABCDEFGH 599     1 "},
      // over-long words are kept to their widths
      {"QSO:1A OP LEFT 123456789 CW d t CALL56789ABCDEF 1234567 1234567 "
       "CALL56789ABC 12345 1234567",
       "QSO: 1234567 CW d t CALL56789ABC 12345 12345 CALL56789A 1234 12345 "},
      // missing words leave their blanks; a missing received report is 599
      {"QSO:1A OP LEFT 14000",
       // frequency, blank mode, date and time, then call, report, serial, call
       "QSO: 14000" + std::string(3, ' ') + " " + std::string(10, ' ') + " " + std::string(3, ' ') +
           " " + std::string(4, ' ') + " " + std::string(10, ' ') + " 599 " + std::string(5, ' ') +
           " "},
      {"QSO", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(cabrilloLine(c.line), c.expected);
  }
}

TEST(RestartLine, RebuildsTheRadioParameters) {
  const struct {
    std::string line;
    std::string expected;
    RadioParams radio;
  } cases[] = {
      {qsoLine, "LEFT,20,CW,HISCALL_20,HISCALL 599 45", {0, 14000, false, 20}},
      {"QSO:3A OPID Right 7050 PH 2025-05-01 1200 OWN 599 1  dl1abc 599 12345 ",
       "Right,40,PH,dl1abc_40,dl1abc 599 12345",
       {1, 7050, true, 40}},
      // received call cut to 12, report to 3, serial to 5
      {"QSO:3A OP left 50000 PHONE d t OWN 599 1  CALL56789ABCD 59999 1234567",
       "left,6,PHONE,CALL56789ABC_6,CALL56789ABC 599 12345",
       {0, 50000, true, 6}},
      // a word the line lacks counts as empty
      {"QSO:", ",160,,_160,  ", {1, 0, false, 160}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    RadioParams radio{1, 21000, true, 15};
    EXPECT_EQ(restartLine(c.line, radio), c.expected);
    EXPECT_EQ(radio.radioIndex, c.radio.radioIndex);
    EXPECT_EQ(radio.frequencyKhz, c.radio.frequencyKhz);
    EXPECT_EQ(radio.isPhone, c.radio.isPhone);
    EXPECT_EQ(radio.bandMeters, c.radio.bandMeters);
  }
}

TEST(RestartLine, WithoutQsoMarkerLeavesTheRadioAlone) {
  RadioParams radio{1, 21000, true, 15};
  EXPECT_EQ(restartLine("LEFT 14000 CW", radio), "");
  EXPECT_EQ(radio.radioIndex, 1);
  EXPECT_EQ(radio.frequencyKhz, 21000);
  EXPECT_TRUE(radio.isPhone);
  EXPECT_EQ(radio.bandMeters, 15);
}

TEST(RestartLine, HugeFrequencySaturatesInsteadOfOverflowing) {
  RadioParams radio;
  EXPECT_EQ(restartLine("QSO:1A OP LEFT 99999999999 CW", radio), "LEFT,6,CW,_6,  ");
  EXPECT_EQ(radio.frequencyKhz, 2147483);  // the largest whole kHz an int32 Hz can carry
  EXPECT_EQ(radio.bandMeters, 6);
}

}  // namespace
}  // namespace orb::qso
