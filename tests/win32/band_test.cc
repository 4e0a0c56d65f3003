// The band, score and spot exports through ORB.dll: __stdcall calls, the
// messages of a bad band plan and an unknown band, spot times against UTC.
#include <cstdio>
#include <cstring>

#include "harness.h"

namespace {

std::string utcTimePiece() {
  SYSTEMTIME utc;
  GetSystemTime(&utc);
  char piece[8];
  std::snprintf(piece, sizeof piece, "%02u%02uZ", utc.wHour, utc.wMinute);
  return piece;
}

}  // namespace

WIN_TEST(BandPlanWithoutValidLineShowsItsMessage) {
  const std::string path = orbwin::writeFile("noband.def",
                                             "CONTEST_SHORTNAME=ORB-CW\r\n"
                                             "BAND=20,14000,14350\r\n");
  orb_bool ok = 1;
  orbwin::MessageBoxAnswerer answerer;
  ORB(OPENCONTESTDATA)(path.c_str(), &ok);
  const std::vector<std::string> texts = answerer.stop();
  int bandMessages = 0;
  for (const std::string& text : texts)
    if (text == "Band definition file: " + path + " is invalid") ++bandMessages;
  CHECK(bandMessages == 1);
  int32_t count = -1;
  ORB(NUMBANDS)(&count);
  CHECK(count == 0);
  ORB(CLOSECONTESTDATA)();
}

WIN_TEST(BandsScoreAndSpots) {
  const std::string path =
      orbwin::writeFile("band.def",
                        "CONTEST_SHORTNAME=ORB-CW\r\nBAND=20,14000,14350,3,2,3\r\n"
                        "BAND=40,7000,7300,3,2,3\r\n");
  orb_bool ok = 0;
  {
    orbwin::MessageBoxAnswerer answerer;
    ORB(OPENCONTESTDATA)(path.c_str(), &ok);
    // The own location outlives every open; set it here so that earlier
    // tests do not decide the points. Without prefix data the own call and
    // Q1ABC both have continent 0: the same continent.
    ORB(UPDATESENTCALL)("QX1ABC");
    answerer.stop();
  }
  int32_t count = 0;
  ORB(NUMBANDS)(&count);
  CHECK(count == 2);
  char name[8];
  std::memset(name, '#', sizeof name);
  ORB(BANDNAMEATINDEX)(1, name, 1);
  CHECK_TEXT(std::string(name), "4");
  CHECK(name[2] == '#');
  int32_t lower = 0, upper = 0;
  ORB(FREQLIMITSOFBAND)("40", &lower, &upper);
  CHECK(lower == 7000 && upper == 7300);

  {
    orbwin::MessageBoxAnswerer answerer;
    ORB(ADDQSOPOINTS)("Q1ABC_30", "30", "CW", 0);
    ORB(ADDQSOPOINTS)("Q1ABC_30", "30", "CW", 1);
    const std::vector<std::string> texts = answerer.stop();
    CHECK(texts.size() == 1);
    if (!texts.empty())
      CHECK_TEXT(texts[0], "DEBUG:Attempting to log QSO on invalid band - check frequency");
  }
  ORB(ADDQSOPOINTS)("Q1ABC_40", "40", "PH", 0);
  int32_t points = 0, score = -1;
  ORB(GETPHPOINTS)(&points);
  CHECK(points == 2);  // same continent on a low band
  ORB(GETTOTALSCORE)(&score);
  CHECK(score == 0);
  ORB(CLEARSCORE)();
  ORB(GETPHPOINTS)(&points);
  CHECK(points == 0);

  const std::string spot = "SPOT:Cluster,Q9ZZZ-2,14025,Q1ABC," + utcTimePiece();
  orb_bool isNew = 0;
  ORB(ISNEWSPOT)(spot.c_str(), &isNew);
  CHECK(isNew == 1);
  ORB(ISNEWSPOT)(spot.c_str(), &isNew);
  CHECK(isNew == 0);
  ORB(NUMSPOTSONBAND)("20", &count);
  CHECK(count == 1);
  ORB(SETSPOTSORTINGMETHOD)(3);
  ORB(SETSPOTFILTERPARMS)(60, 14350, 14000, "", "", "Cluster");
  char shown[40];
  ORB(SPOTDATAATINDEXTHISBAND)(0, "20", shown, 39);
  CHECK_TEXT(std::string(shown).substr(0, 18), "Q1ABC:14025:Q9ZZZ:");  // an age of 0 or 1
  ORB(SETSPOTFILTERPARMS)(60, 14350, 14000, "", "", "Local");
  ORB(SPOTDATAATINDEXTHISBAND)(0, "20", shown, 39);
  CHECK_TEXT(std::string(shown), "");
  char line[80];
  ORB(ALLSPOTDATAATINDEXTHISBAND)(0, "20", line, 79);
  CHECK_TEXT(std::string(line).substr(0, 30), "SPOT:Remote,Q9ZZZ,14025,Q1ABC,");
  CHECK(std::strlen(line) == 46);
  ORB(CLOSECONTESTDATA)();
}
