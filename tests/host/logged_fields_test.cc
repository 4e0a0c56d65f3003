// What orb-host puts back into the module's stored QSO lines before they
// become Cabrillo or ADIF, and the minute of a QSO's date and time, in
// process.
#include <gtest/gtest.h>

#include "logs/logged_reports.h"
#include "logs/qso_minute.h"

namespace orb::host {
namespace {

// Only the calls and reports are set; the other fields keep their defaults, so the expected lines
// can draw on nothing else from the log.
LogQso qso(std::string sentCall, std::string sentRst, std::string receivedCall,
           std::string receivedRst) {
  LogQso q;
  q.sentCall = std::move(sentCall);
  q.sentRst = std::move(sentRst);
  q.receivedCall = std::move(receivedCall);
  q.receivedRst = std::move(receivedRst);
  return q;
}

TEST(LoggedFields, TheReportsAndTheSentCallAreTheLoggedOnes) {
  // The module's line has 599 for both reports, two spaces before the received call and one at the
  // end. The expected lines keep that spacing, and a shorter report just moves the rest to the
  // left.
  const std::string line =
      "QSO:12A OPID LEFT 14025 CW 2025-05-24 0001 DL2ORB 599 001  K1QAB 599 101 ";
  struct Case {
    const char* what;
    std::string moduleLine;
    LogQso logged;
    std::string written;
  };
  // The received call has to match, in any letter case, or the line stays as it is; a match keeps
  // the module's spelling. The sent call is replaced, in capitals, when the module's call is one
  // of its pieces between slashes: EA8/DL2ORB has the piece DL2ORB, EA8/DL2OR does not. It must
  // also fit the column, which 10 characters do and the 14 of EA8/DL2ORB/QRP do not.
  const Case cases[] = {
      {"CW reports", line, qso("DL2ORB", "559", "K1QAB", "579"),
       "QSO:12A OPID LEFT 14025 CW 2025-05-24 0001 DL2ORB 559 001  K1QAB 579 101 "},
      {"phone reports, shorter", line, qso("DL2ORB", "59", "K1QAB", "57"),
       "QSO:12A OPID LEFT 14025 CW 2025-05-24 0001 DL2ORB 59 001  K1QAB 57 101 "},
      {"the module's reports", line, qso("DL2ORB", "599", "K1QAB", "599"), line},
      {"a received call in another letter case", line, qso("DL2ORB", "559", "k1qab", "579"),
       "QSO:12A OPID LEFT 14025 CW 2025-05-24 0001 DL2ORB 559 001  K1QAB 579 101 "},
      {"no received serial", "QSO:1A OPID LEFT 14025 CW 2025-05-24 0001 DL2ORB 599 001  K1QAB 599 ",
       qso("DL2ORB", "559", "K1QAB", "579"),
       "QSO:1A OPID LEFT 14025 CW 2025-05-24 0001 DL2ORB 559 001  K1QAB 579 "},
      {"a restart line", ";LOG_" + line, qso("DL2ORB", "559", "K1QAB", "579"),
       ";LOG_QSO:12A OPID LEFT 14025 CW 2025-05-24 0001 DL2ORB 559 001  K1QAB 579 101 "},
      // The module holds the base call of a portable sent call.
      {"a portable sent call", line, qso("ea8/dl2orb", "599", "K1QAB", "599"),
       "QSO:12A OPID LEFT 14025 CW 2025-05-24 0001 EA8/DL2ORB 599 001  K1QAB 599 101 "},
      {"a sent call with a suffix", line, qso("DL2ORB/P", "599", "K1QAB", "599"),
       "QSO:12A OPID LEFT 14025 CW 2025-05-24 0001 DL2ORB/P 599 001  K1QAB 599 101 "},
      {"a sent call of which the module's is no piece", line,
       qso("EA8/DL2OR", "599", "K1QAB", "599"), line},
      {"a sent call wider than the column", line, qso("EA8/DL2ORB/QRP", "599", "K1QAB", "599"),
       line},
      {"a sent call of odd characters", line, qso("EA8/DL2ORB!", "599", "K1QAB", "599"), line},
      // A line of another shape is left as it is.
      {"another received call", line, qso("DL2ORB", "559", "F5QAA", "579"), line},
      {"no module report after the sent call",
       "QSO:1A OPID LEFT 14025 CW 2025-05-24 0001 DL2ORB 001  K1QAB 599 101 ",
       qso("DL2ORB", "559", "K1QAB", "579"),
       "QSO:1A OPID LEFT 14025 CW 2025-05-24 0001 DL2ORB 001  K1QAB 599 101 "},
      {"too few words", "QSO:1A OPID LEFT 14025 CW 2025-05-24 0001 DL2ORB 599",
       qso("DL2ORB", "559", "K1QAB", "579"),
       "QSO:1A OPID LEFT 14025 CW 2025-05-24 0001 DL2ORB 599"},
      {"empty", "", qso("DL2ORB", "559", "K1QAB", "579"), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(withLoggedFields(c.moduleLine, c.logged), c.written);
  }
}

TEST(QsoMinute, ADateAndTimeAreAMinuteOnlyWhenTheyNameARealOne) {
  struct Case {
    const char *date, *time;
    std::optional<int64_t> minute;
  };
  // A minute is the day number times 1440, plus 60 for each hour, plus the minutes, so 2359 adds
  // 1439. The LL keeps the products in 64 bits: the one for 9999-12-31 is 4223370240, too large
  // for a 32-bit int.
  const int64_t may24 = 20232LL * 1440;  // 2025-05-24 is day 20232 since 1970
  // Years run from 1900 to 9999, and dates before 1970 give negative minutes. Neither 0 nor a
  // negative number can therefore stand for a failure, which is why a date or time that is not
  // real gives an empty optional. The digits must be complete as well: 2025-5-24 and 120 are
  // refused although their meaning could be guessed.
  const Case cases[] = {
      {"1970-01-01", "0000", 0},
      {"2025-05-24", "0000", may24},
      {"2025-05-24", "2359", may24 + 23 * 60 + 59},
      {"2024-02-29", "1200", 19782LL * 1440 + 720},
      {"1900-01-01", "0000", -25567LL * 1440},
      {"9999-12-31", "2359", 2932896LL * 1440 + 1439},
      {"2025-02-29", "1200", std::nullopt},  // not a leap year
      {"2025-04-31", "1200", std::nullopt},
      {"2025-13-01", "1200", std::nullopt},
      {"2025-00-10", "1200", std::nullopt},
      {"1899-12-31", "1200", std::nullopt},
      {"2025-05-24", "2400", std::nullopt},
      {"2025-05-24", "1260", std::nullopt},
      {"2025-5-24", "1200", std::nullopt},
      {"2025-05-24", "120", std::nullopt},
      {"2025-05-24", "12:0", std::nullopt},
      {"", "", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.date) + " " + c.time);
    EXPECT_EQ(minuteOfQso(c.date, c.time), c.minute);
  }
}

}  // namespace
}  // namespace orb::host
