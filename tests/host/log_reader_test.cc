// orb-host's reading of a log's lines in place: every line end, and a line
// read into the storage of the one before takes nothing of it.
#include "logs/log_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orb::host_test {
namespace {

using host::LogLine;

constexpr const char* cabrilloQso =
    "QSO: 14025 CW 2025-05-24 0001 DL2ORB        599 001    K1QAB         599 101";

// One letter a line: Q a QSO, H a header line, B a blank line, M malformed.
std::string kindsOf(std::string_view text) {
  std::string kinds;
  host::LogLineReader reader(text);
  LogLine line;
  int number = 0;
  while (reader.next(line)) {
    EXPECT_EQ(line.number, ++number);
    switch (line.kind) {
      case LogLine::Kind::Qso:
        EXPECT_EQ(line.qso.receivedCall, "K1QAB");
        EXPECT_EQ(line.qso.receivedExchange, "101");
        EXPECT_EQ(line.qso.line, number);
        kinds += 'Q';
        break;
      case LogLine::Kind::Header:
        EXPECT_EQ(line.tag, "CALLSIGN");
        EXPECT_EQ(line.value, "DL2ORB");
        kinds += 'H';
        break;
      case LogLine::Kind::Blank:
        kinds += 'B';
        break;
      case LogLine::Kind::Malformed:
        kinds += 'M';
        break;
    }
  }
  return kinds;
}

TEST(HostLogReader, EveryLineEndEndsOneLine) {
  const std::string q = cabrilloQso, h = "callsign: DL2ORB";
  const struct Case {
    const char* name;
    std::string text;
    const char* kinds;
  } cases[] = {
      {"LF", h + "\n" + q + "\n\n" + q + "\n", "HQBQ"},
      {"CR LF", h + "\r\n" + q + "\r\n\r\n" + q + "\r\n", "HQBQ"},
      {"CR", h + "\r" + q + "\r\r" + q + "\r", "HQBQ"},
      {"no end after the last line", h + "\n" + q, "HQ"},
      {"LF CR is two line ends", q + "\n\r" + q, "QBQ"},
      {"CR lines, then LF lines", h + "\r" + q + "\r" + q + "\n" + q + "\n" + h, "HQQQH"},
      {"LF lines, then CR lines", q + "\n" + q + "\r\n" + h + "\r" + q + "\r\r", "QQHQB"},
      {"a byte-order mark", "\xEF\xBB\xBF" + h + "\r\n" + q, "HQ"},
      {"only line ends", "\r\n\n\r", "BBB"},
      {"trailing blanks, then a stray byte", q + " \t\v\f\n\x01", "QM"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(kindsOf(c.text), c.kinds);
  }
}

TEST(HostLogReader, ALineKeepsNothingOfTheLineReadBeforeIt) {
  // A module line with an operator and a Cabrillo line with transmitter 1,
  // each followed by a Cabrillo line with neither.
  const std::string text = std::string(
                               ";LOG_QSO:1A OP1 RIGHT 14025 CW 2025-05-24 0001 DL2ORB 599 1  K1QAB "
                               "599 101\n") +
                           "QSO: 7012 PH 2025-05-24 0002 DL2ORB 59 2 F5QAA 59 15\n"
                           "QSO: 7012 CW 2025-05-24 0003 DL2ORB 599 3 G4QAA 599 16 1\n"
                           "QSO: 3520 usb 2025-05-25 0004 DL2ORB 59 4 I2QCC 59 17\n";
  std::vector<host::LogQso> qsos;
  host::LogLineReader reader(text);
  LogLine line;
  while (reader.next(line)) {
    ASSERT_EQ(line.kind, LogLine::Kind::Qso) << line.malformed.reason;
    qsos.push_back(line.qso);
  }
  ASSERT_EQ(qsos.size(), 4u);
  const struct Expected {
    int radio;
    const char *mode, *operatorId, *position, *transmitter, *call;
  } expected[] = {
      {1, "CW", "OP1", "A", "", "K1QAB"},
      {0, "PH", "", "", "", "F5QAA"},
      {1, "CW", "", "", "1", "G4QAA"},
      {0, "PH", "", "", "", "I2QCC"},
  };
  for (size_t i = 0; i < qsos.size(); ++i) {
    SCOPED_TRACE(i + 1);
    const host::LogQso& qso = qsos[i];
    EXPECT_EQ(qso.line, static_cast<int>(i) + 1);
    EXPECT_EQ(qso.radio, expected[i].radio);
    EXPECT_EQ(qso.mode, expected[i].mode);
    EXPECT_EQ(qso.operatorId, expected[i].operatorId);
    EXPECT_EQ(qso.position, expected[i].position);
    EXPECT_EQ(qso.transmitter, expected[i].transmitter);
    EXPECT_EQ(qso.receivedCall, expected[i].call);
  }
  // The last line's other fields are its own too.
  EXPECT_EQ(qsos[3].khz, 3520);
  EXPECT_EQ(qsos[3].date, "2025-05-25");
  EXPECT_EQ(qsos[3].time, "0004");
  EXPECT_EQ(qsos[3].sentRst, "59");
  EXPECT_EQ(qsos[3].sentExchange, "4");
}

}  // namespace
}  // namespace orb::host_test
