// A small contest for the band tests: a band plan and a prefix source of
// made-up countries, opened through the exports with the fake platform.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "frame/module.h"
#include "mult/prefix_sources.h"
#include "orb.h"
#include "support/fake_platform.h"
#include "support/temp_dir.h"

namespace orb::band::test {

// Q1 and Q2 lie in North America, Q3 and Q4 in Europe, Q5 in Asia, Q9 in
// Oceania; other Q prefixes are in no country.
inline constexpr const char* prefixSource =
    "Northland: 5: 8: NA: 40.0: 70.0: 5.0: Q1:\r\n    Q1;\r\n"
    "Westland: 4: 7: NA: 45.0: 80.0: 5.0: Q2:\r\n    Q2;\r\n"
    "Eastland: 14: 27: EU: 50.0: -8.0: -1.0: Q3:\r\n    Q3;\r\n"
    "Southland: 15: 28: EU: 45.0: -10.0: -1.0: Q4:\r\n    Q4;\r\n"
    "Farland: 25: 45: AS: 35.0: -139.0: -9.0: Q5:\r\n    Q5;\r\n"
    "Isleland: 30: 55: OC: -30.0: -150.0: -10.0: Q9:\r\n    Q9;\r\n";

inline constexpr const char* bandPlan =
    "BAND=160,1800,2000,3,2,3\r\nBAND=80,3500,4000,3,2,3\r\nBAND=40,7000,7300,3,2,3\r\n"
    "BAND=20,14000,14350,3,2,3\r\nBAND=15,21000,21450,3,2,3\r\nBAND=10,28000,29700,3,2,3\r\n"
    "BAND=6,50000,54000,3,2,3\r\n";

class BandContest : public ::testing::Test {
 protected:
  // Opens a contest of `shortName` with `bands` as its band plan.
  void open(const std::string& shortName = "ORB-CW", const std::string& bands = bandPlan) {
    dir.write("q.dat", prefixSource);
    const std::string path = dir.write(
        "Contests/x.def", "CONTEST_SHORTNAME=" + shortName + "\r\nPREFIXSOURCE=q.dat\r\n" + bands);
    orb_bool ok = 0;
    OPENCONTESTDATA(path.c_str(), &ok);
    fake.platform.messages.clear();
  }
  void setOwnCall(std::string_view call) {
    mult::setOwnLocation(frame::theModule().multipliers, fake.platform, call);
  }
  static int32_t cwPoints() {
    int32_t points = -1;
    GETCWPOINTS(&points);
    return points;
  }
  static int32_t phPoints() {
    int32_t points = -1;
    GETPHPOINTS(&points);
    return points;
  }
  static int32_t totalScore() {
    int32_t score = -1;
    GETTOTALSCORE(&score);
    return score;
  }

  orb::testing::ScopedFakeModule fake;
  orb::testing::TempDir dir;
};

}  // namespace orb::band::test
