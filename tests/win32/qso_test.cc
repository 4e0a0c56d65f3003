// The QSO exports through ORB.dll: a logged QSO and its lines read back,
// and the message boxes of a refused QSO and a sent exchange without serial.
#include <cstring>

#include "harness.h"

namespace {

// Puts the module into the state both LOGQSO tests start from. The position "A" and the id "WINE"
// come back in the logged line as "3A WINE", the 3 being the QSO number set by the test. The sent
// call is given with a prefix, PA/DL1ABC, and reads back as DL1ABC.
void setUpStation() {
  ORB(SETOPERATORPOSITION)("A");
  ORB(SETOPERATORID)("WINE");
  orbwin::MessageBoxAnswerer answerer;  // no prefix data: the own location is not found
  ORB(UPDATESENTCALL)("PA/DL1ABC");
  answerer.stop();
}

}  // namespace

WIN_TEST(LogQsoAndReadItsLinesBack) {
  setUpStation();
  char sentCall[13];
  ORB(GETSENTCALL)(sentCall);
  CHECK_TEXT(std::string(sentCall), "DL1ABC");

  // The frequency is given in Hz: 7050000 appears as 7050 in the QSO line and as band 40 in the
  // dupe information.
  ORB(SETRADIOLOGPARMS)(1, "PH", 7050000);
  ORB(SETQSOIDNUMBER)(3);
  // Each buffer is one byte longer than the length passed with it (121 for 120), which leaves room
  // for the terminator. The smaller buffers below follow the same rule.
  char qsoLine[121], dupeInfo[121], logFileLine[121];
  orb_bool ok = 0;
  int32_t logged = 0;
  // The exchanges are typed loosely to test the clean-up: 59 becomes 599 and ok1xyz is upper-cased
  // in the QSO line, while the dupe information keeps the call as typed. The date and time after
  // the colon move to the front of the line.
  ORB(LOGQSO)
  ("DL1ABC 59 17:2025-05-01 1200", "ok1xyz 59 45", qsoLine, dupeInfo, logFileLine, 1, &ok, 120, 0,
   &logged, 0);
  CHECK(ok == 1 && logged == 1);
  const std::string line =
      "QSO:3A WINE RIGHT  7050 PH 2025-05-01 1200 DL1ABC 599 17  OK1XYZ 599 45 ";
  CHECK_TEXT(std::string(qsoLine), line);
  CHECK_TEXT(std::string(logFileLine), ";LOG_" + line);
  CHECK_TEXT(std::string(dupeInfo), "40,PH,ok1xyz_40,599 ");

  char cabrillo[101];
  std::memset(cabrillo, '#', sizeof cabrillo);
  ORB(LOGVIEWTOCABRILLOLINE)(line.c_str(), cabrillo, 99);
  CHECK_TEXT(std::string(cabrillo),
             "QSO:  7050 PH 2025-05-01 1200 DL1ABC     599   17 OK1XYZ     599    45 ");
  // The text comparison stops at the first null, so the end of the buffer is checked separately:
  // byte 99 is cleared, and byte 100, past the length given, is untouched.
  CHECK(cabrillo[99] == '\0' && cabrillo[100] == '#');

  // Radio 0 is now on another band and mode, so the 40 and PH expected below cannot have come from
  // it.
  ORB(SETRADIOLOGPARMS)(0, "CW", 21000000);
  char restart[61];
  ORB(LOGVIEWTORESTARTLINE)(line.c_str(), restart, 60);
  CHECK_TEXT(std::string(restart), "RIGHT,40,PH,OK1XYZ_40,OK1XYZ 599 45");
  char key[29];
  ORB(PARSESTRTODUPECHECKCALL)("599 OK1XYZ 45", key, 28);
  CHECK_TEXT(std::string(key), "OK1XYZ_40");
  char info[41];
  // The input is the Cabrillo text made above, so this check also depends on that conversion. The
  // first field is the frequency, 7050, where the restart line has the band, 40.
  ORB(PARSELOGSTRTODUPEINFO)(cabrillo, info, 40);
  CHECK_TEXT(std::string(info), "7050,PH,OK1XYZ_40,45");
}

WIN_TEST(RefusedQsoShowsItsMessageAndWritesNothing) {
  setUpStation();
  char qsoLine[41], dupeInfo[41], logFileLine[41];
  // The '#' fills and the 7s below are values no answer would give: a '#' that survives proves
  // nothing was written, and a 7 turned to 0 proves the flag was set.
  std::memset(qsoLine, '#', sizeof qsoLine);
  std::memset(dupeInfo, '#', sizeof dupeInfo);
  std::memset(logFileLine, '#', sizeof logFileLine);
  orb_bool ok = 7;
  int32_t logged = 7;
  // Created after setUpStation, whose own message box is thus not recorded here; the exact count
  // of two texts relies on that.
  orbwin::MessageBoxAnswerer answerer;
  ORB(LOGQSO)
  ("DL1ABC 599 1:2025-05-01 1200", "599 45", qsoLine, dupeInfo, logFileLine, 0, &ok, 40, 0, &logged,
   0);
  orb_bool valid = 7;
  ORB(VALIDATESENTEXCHANGE)("599 000", &valid);
  const std::vector<std::string> texts = answerer.stop();
  CHECK(ok == 0 && logged == 0 && valid == 0);
  CHECK(qsoLine[0] == '#' && dupeInfo[0] == '#' && logFileLine[40] == '#');
  CHECK(texts.size() == 2);
  // Keeps the indexing in range if the size check has failed and the test goes on.
  if (texts.size() == 2) {
    CHECK_TEXT(texts[0], "LOGGING ABORTED: No call in received exchange");
    CHECK_TEXT(texts[1], "DEBUG:abuf=599 000 does not contain a seq");
  }
}

WIN_TEST(ChecksAndRulesAnswerByIndex) {
  int32_t count = 0, multIndex = 0;
  ORB(NUMCHECKS)(&count);
  ORB(MULTCHECKINDEX)(&multIndex);
  CHECK(count == 3 && multIndex == -1);
  char name[11];
  std::memset(name, '#', sizeof name);
  ORB(CHECKNAMEATINDEX)(4, name, 10);
  CHECK(name[0] == '#');
  ORB(CHECKNAMEATINDEX)(3, name, 10);
  CHECK_TEXT(std::string(name), "Prefix");
  char rst[6];
  ORB(PARSESTRTOCHECKATINDEX)(1, "", rst, 5, 0);
  CHECK_TEXT(std::string(rst), "599");
  char rule[11];
  ORB(SETDUPETYPE)("PERMODE");
  ORB(GETDUPETYPE)(rule, 10);
  CHECK_TEXT(std::string(rule), "PERBAND");
  ORB(GETMULTTYPE)(rule, 10);
  CHECK_TEXT(std::string(rule), "PERTEST");
}
