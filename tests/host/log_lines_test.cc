// How orb-host reads a log, in process: each line is a QSO (Cabrillo or the
// module's own), a header, a blank or malformed with its reason; lines end
// at CR, LF or CR LF; the year of most QSOs tells the contest's year; a text
// that is no log is told apart.
#include <gtest/gtest.h>

#include "logs/log_reader.h"

namespace orb::host {
namespace {

using Kind = LogLine::Kind;

// A line as read, in one text: "qso ...", "header TAG=value", "blank" or
// "malformed: reason".
std::string readAs(const LogLine& line) {
  // There is no default case, so a compiler that checks switches over enums can point out a Kind
  // added later; until then such a line reads as "?".
  switch (line.kind) {
    case Kind::Blank:
      return "blank";
    case Kind::Header:
      return "header " + line.tag + "=" + line.value;
    case Kind::Malformed:
      return "malformed: " + line.malformed.reason;
    case Kind::Qso: {
      const LogQso& q = line.qso;
      // The frequency is printed as a number, so leading zeros are gone: 0014025 reads as 14025.
      // The line number is left out of the text and checked separately by the tests.
      std::string text = "qso " + std::to_string(q.khz) + " " + q.mode + " " + q.date + " " +
                         q.time + " " + q.sentCall + " " + q.sentRst + " " + q.sentExchange + " " +
                         q.receivedCall + " " + q.receivedRst + " " + q.receivedExchange +
                         " radio " + std::to_string(q.radio);
      // These parts appear only when they are set, which keeps a line without a transmitter
      // ("radio 0") apart from one with transmitter 0 ("radio 0 t0").
      if (!q.transmitter.empty()) text += " t" + q.transmitter;
      // The position is printed even when empty, so a module QSO number without a letter, such as
      // 3, ends in "at " with nothing after it.
      if (!q.operatorId.empty()) text += " op " + q.operatorId + " at " + q.position;
      return text;
    }
  }
  return "?";
}

TEST(LogLines, EachLineIsAQsoAHeaderABlankOrMalformedWithItsReason) {
  // These are the eight fields after frequency and mode. With those two a Cabrillo line has 10
  // fields, or 11 with a transmitter, so the cases with 9 and 12 are refused.
  const std::string tail = "2025-05-24 0001 DL2ORB 599 001 K1QAB 599 101";
  const std::string read = "2025-05-24 0001 DL2ORB 599 001 K1QAB 599 101 radio 0";
  struct Case {
    std::string line, readAs;
  };
  // A blank after "QSO:" makes a Cabrillo line; anything else there, even the end of the line,
  // makes a module line. Cabrillo lines take several phone modes and read them as PH, while module
  // lines take just CW and PH. Eight digits are refused as no number, whereas 0 and 2000001 are
  // numbers that fail the range, whose top is 2000000. In module lines "QSO:" counts as a word of
  // its own, so 12A is the second of 14. Transmitter 1 and RIGHT both give radio 1.
  const Case cases[] = {
      {"", "blank"},
      {" \t ", "blank"},
      {"QSO: 14025 CW " + tail, "qso 14025 CW " + read},
      {"QSO:\t14025\tcw\t" + tail + " \t", "qso 14025 CW " + read},
      {"QSO: 0014025 CW " + tail, "qso 14025 CW " + read},
      {"QSO: 14200 PH " + tail, "qso 14200 PH " + read},
      {"QSO: 14200 SSB " + tail, "qso 14200 PH " + read},
      {"QSO: 14200 usb " + tail, "qso 14200 PH " + read},
      {"QSO: 7090 LSB " + tail, "qso 7090 PH " + read},
      {"QSO: 29600 FM " + tail, "qso 29600 PH " + read},
      {"QSO: 3850 AM " + tail, "qso 3850 PH " + read},
      {"QSO: 14025 CW " + tail + " 1",
       "qso 14025 CW 2025-05-24 0001 DL2ORB 599 001 K1QAB 599 101 radio 1 t1"},
      {"QSO: 14025 CW " + tail + " 0", "qso 14025 CW " + read + " t0"},
      {"QSO: 14025 CW " + tail + " 2", "malformed: transmitter \"2\" is neither 0 nor 1"},
      {"QSO: 14025 RY " + tail, "malformed: mode \"RY\" is neither CW nor phone"},
      {"QSO: 14025 CW 2025-05-24 0001 DL2ORB 599 001 K1QAB 599",
       "malformed: QSO line has 9 fields, expected frequency, mode, date, time and two calls "
       "with report and serial"},
      {"QSO: 14025 CW " + tail + " 1 x",
       "malformed: QSO line has 12 fields, expected frequency, mode, date, time and two calls "
       "with report and serial"},
      {"QSO: 14.025 CW " + tail, "malformed: frequency \"14.025\" is not a number of kHz"},
      {"QSO: 12345678 CW " + tail, "malformed: frequency \"12345678\" is not a number of kHz"},
      {"QSO: 0 CW " + tail, "malformed: frequency \"0\" is out of range"},
      {"QSO: 2000001 CW " + tail, "malformed: frequency \"2000001\" is out of range"},
      {"QSO: 2000000 CW " + tail, "qso 2000000 CW " + read},
      {"QSO: 14025 CW 2025/05/24 0001 DL2ORB 599 001 K1QAB 599 101",
       "malformed: date \"2025/05/24\" is not yyyy-mm-dd"},
      {"QSO: 14025 CW 2025-05-24 12:0 DL2ORB 599 001 K1QAB 599 101",
       "malformed: time \"12:0\" is not hhmm"},
      {"QSO: 14025 CW 2025-05-24 001 DL2ORB 599 001 K1QAB 599 101",
       "malformed: time \"001\" is not hhmm"},
      // The module's own lines, as LOGQSO returns them and as a restart line.
      {"QSO:12A OPID LEFT 14025 CW " + tail, "qso 14025 CW " + read + " op OPID at A"},
      {";LOG_QSO:3 OP right 7012 PH " + tail,
       "qso 7012 PH 2025-05-24 0001 DL2ORB 599 001 K1QAB 599 101 radio 1 op OP at "},
      {"QSO:12A OPID MIDDLE 14025 CW " + tail,
       "malformed: radio \"MIDDLE\" is neither LEFT nor RIGHT"},
      {"QSO:A1 OPID LEFT 14025 CW " + tail,
       "malformed: QSO number \"A1\" does not begin with a digit"},
      {"QSO:1A OPID LEFT 14025 SSB " + tail, "malformed: mode \"SSB\" is neither CW nor PH"},
      {"QSO:1A OPID LEFT 14025 CW 2025-05-24 0001 DL2ORB 599 001 K1QAB 599",
       "malformed: module QSO line has 13 words, expected 14"},
      {"QSO:", "malformed: module QSO line has 1 word, expected 14"},
      // Headers: the tag in capitals, the value from its first character.
      {"CALLSIGN: DL2ORB", "header CALLSIGN=DL2ORB"},
      {"callsign:dl2orb ", "header CALLSIGN=dl2orb"},
      {"CLAIMED-SCORE: \t ", "header CLAIMED-SCORE="},
      {"X-QSO: 14025 CW " + tail, "header X-QSO=14025 CW " + tail},
      {"END-OF-LOG:", "header END-OF-LOG="},
      {"hello world", "malformed: neither a QSO line nor a Cabrillo header line"},
      {": value", "malformed: neither a QSO line nor a Cabrillo header line"},
      {"SOAPBOX LINE: x", "malformed: neither a QSO line nor a Cabrillo header line"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // The 7 is arbitrary: it has to come back in the line and also in its QSO or malformed part,
    // whichever the kind fills.
    const LogLine line = readLogLine(7, c.line);
    EXPECT_EQ(readAs(line), c.readAs);
    EXPECT_EQ(line.number, 7);
    if (line.kind == Kind::Qso) {
      EXPECT_EQ(line.qso.line, 7);
    }
    if (line.kind == Kind::Malformed) {
      EXPECT_EQ(line.malformed.line, 7);
      // qsoLine tells a broken QSO line from other unreadable text. Looking for "QSO:" anywhere
      // works as the expected value because none of the other malformed cases contains it.
      EXPECT_EQ(line.malformed.qsoLine, c.line.find("QSO:") != std::string::npos);
    }
  }
}

TEST(LogLines, LinesEndAtCrLfOrCrLfAndAByteOrderMarkAtTheStartIsPassedOver) {
  // The ends are, in order, CR LF, CR, LF, CR LF, LF and none. The fourth line is empty, so its CR
  // LF must give one blank line and not two, and the last line counts although nothing ends it.
  const std::string text =
      "\xEF\xBB\xBFSTART-OF-LOG: 3.0\r\nCALLSIGN: DL2ORB\rQSO: 14025 CW 2025-05-24 0001 DL2ORB 599 "
      "001 K1QAB 599 101\n\r\n\xEF\xBB\xBFSOAPBOX: x\nEND-OF-LOG:";
  LogLineReader reader(text);
  std::vector<std::string> lines;
  LogLine line;
  while (reader.next(line)) lines.push_back(std::to_string(line.number) + " " + readAs(line));
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "1 header START-OF-LOG=3.0",
                       "2 header CALLSIGN=DL2ORB",
                       "3 qso 14025 CW 2025-05-24 0001 DL2ORB 599 001 K1QAB 599 101 radio 0",
                       "4 blank",
                       // A mark inside the text is no mark: the line is no header.
                       "5 malformed: neither a QSO line nor a Cabrillo header line",
                       "6 header END-OF-LOG=",
                   }));
  // An empty text has no lines at all, not a single blank one.
  LogLineReader empty("");
  EXPECT_FALSE(empty.next(line));
}

// The QSOs get the times 0010, 0011 and so on in the order of the dates, so the time found tells
// which QSO was picked. Starting at 10 keeps the minutes at two digits without padding. The X-QSO
// line and the malformed QSO line at the end are there to be left out when the years are counted.
std::string logOf(const std::vector<std::string>& dates) {
  std::string text = "START-OF-LOG: 3.0\nCALLSIGN: DL1AAA\nCALLSIGN: DL2ORB\n";
  int minute = 0;
  for (const std::string& date : dates)
    text += "QSO: 14025 CW " + date + " 00" + std::to_string(10 + minute++) +
            " DL2ORB 599 001 K1QAB 599 101\n";
  return text +
         "X-QSO: 14025 CW 2025-05-24 0001 DL2ORB 599 001 K1QAB 599 101\n"
         "QSO: 14025 CW malformed\nEND-OF-LOG:\n";
}

TEST(LogLines, TheYearOfMostQsosTellsTheContestsYear) {
  struct Case {
    const char* what;
    std::vector<std::string> dates;
    const char *firstDate, *firstTime;
  };
  // The result is the first QSO, in log order, of the year with the most QSOs, not that year's
  // earliest date. In the first case 2025 has three against one, and its first QSO is the second
  // line, 2025-05-25 at 0011, though 2025-05-24 comes later. In the tie each year has two, so 2024
  // wins with the third line, at 0012. The X-QSO line is dated 2025 and would tip that tie to 2025
  // if it counted.
  const Case cases[] = {
      {"a stray year first",
       {"2019-05-25", "2025-05-25", "2025-05-24", "2025-05-26"},
       "2025-05-25",
       "0011"},
      {"as many of two years: the earlier",
       {"2025-05-24", "2025-05-24", "2024-05-25", "2024-05-25"},
       "2024-05-25",
       "0012"},
      {"one year", {"2025-05-24"}, "2025-05-24", "0010"},
      {"no QSO", {}, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const LogOverview overview = overviewOf(logOf(c.dates));
    EXPECT_EQ(overview.firstDate, c.firstDate);
    EXPECT_EQ(overview.firstTime, c.firstTime);
    EXPECT_EQ(overview.headerCall, "DL2ORB");                            // the last CALLSIGN line
    EXPECT_EQ(overview.qsoLines, static_cast<int>(c.dates.size()) + 1);  // the malformed one too
    EXPECT_EQ(overview.xQsoLines, 1);
    // Only QSOs that could be read count towards a mode; the malformed line says CW too but is
    // left out.
    EXPECT_EQ(overview.modes.cw, static_cast<int>(c.dates.size()));
    EXPECT_EQ(overview.modes.phone, 0);
    // The parsed log tells the same year.
    std::vector<std::string> lines;
    const std::string text = logOf(c.dates);
    // This split relies on the text ending in LF, as logOf's does. Without it, find would return
    // npos, end + 1 would wrap round to 0 and the loop would start over.
    for (size_t at = 0; at < text.size();) {
      const size_t end = text.find('\n', at);
      lines.push_back(text.substr(at, end - at));
      at = end + 1;
    }
    // The overview works on the raw text and yearQsoOf on the parsed log; both must pick the same
    // QSO, or two empty strings when there is none.
    EXPECT_EQ(yearQsoOf(parseLog("log.cbr", lines)),
              std::make_pair(std::string(c.firstDate), std::string(c.firstTime)));
  }
}

TEST(LogLines, TextThatIsNoLogIsToldApart) {
  struct Case {
    std::string text;
    std::string reason;  // "" for a log, or an empty text
  };
  const std::string otherFormat =
      "none of its lines begins with START-OF-LOG: or QSO: (another file format?)";
  // One line with the right beginning is enough, even a QSO line too short to be read, and blank
  // lines may come before it. Other Cabrillo headers such as CALLSIGN: do not count. A NUL byte
  // rules the text out even after a proper START-OF-LOG: line: that line takes 18 bytes with its
  // LF, so the NUL is byte 19. The length 20 is given so that the string does not stop there.
  const Case cases[] = {
      {"", ""},
      {"\n \n\t\n", ""},
      {"START-OF-LOG: 3.0\n", ""},
      {"\xEF\xBB\xBFSTART-OF-LOG: 3.0\n", ""},
      {"\n\nQSO: 14025 CW\n", ""},
      {";LOG_QSO:1A OP LEFT\n", ""},
      {"<?xml version=\"1.0\"?>\n<adif/>\n", otherFormat},
      {"CALLSIGN: DL2ORB\nEND-OF-LOG:\n", otherFormat},
      {std::string("START-OF-LOG: 3.0\n\0\x01", 20),
       "it holds binary data (a NUL byte at byte 19)"},
  };
  for (const Case& c : cases) EXPECT_EQ(notALogReason(c.text), c.reason) << c.text;
}

}  // namespace
}  // namespace orb::host
