// Where the own station and the worked station are, through the exports:
// UPDATESENTCALL keeps the base call as the sent call but places the station
// by the call as given; ADDQSOPOINTS scores a call/location form where it is.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/module.h"
#include "orb.h"
#include "support/fake_platform.h"
#include "support/temp_dir.h"

namespace orb::qso {
namespace {

constexpr const char* world =
    "United States: 05: 08: NA: 43.0: 87.0: 5.0: K:\r\n    K,W,N;\r\n"
    "Alaska: 01: 01: NA: 61.4: 148.9: 9.0: KL:\r\n    KL,AL;\r\n"
    "Hawaii: 31: 61: OC: 21.1: 157.5: 10.0: KH6:\r\n    KH6;\r\n"
    "Germany: 14: 28: EU: 51.0: -10.0: -1.0: DL:\r\n    DL;\r\n";

class OwnLocation : public ::testing::Test {
 protected:
  OwnLocation() {
    dir.write("world.dat", world);
    const std::string definition =
        dir.write("Contests/x.def",
                  "CONTEST_SHORTNAME=ORB-CW\r\nPREFIXSOURCE=world.dat\r\n"
                  "BAND=40,7000,7300,3,2,3\r\nBAND=20,14000,14350,3,2,3\r\n");
    orb_bool ok = 0;
    OPENCONTESTDATA(definition.c_str(), &ok);
    EXPECT_EQ(ok, 1);
    fake.platform.messages.clear();
  }
  static std::string sentCall() {
    char buffer[13] = {};
    GETSENTCALL(buffer);
    return buffer;
  }
  // The points one QSO with `call` on 40 m adds.
  static int32_t pointsOn40(const char* call) {
    int32_t before = 0, after = 0;
    GETCWPOINTS(&before);
    ADDQSOPOINTS(call, "40", "CW", 0);
    GETCWPOINTS(&after);
    return after - before;
  }

  orb::testing::ScopedFakeModule fake;
  orb::testing::TempDir dir;
};

TEST_F(OwnLocation, TheCallAsGivenPlacesTheOwnStationTheBaseCallIsSent) {
  struct Case {
    const char* given;
    const char* sent;
    const char* country;
    int32_t continent;
  };
  const Case cases[] = {
      {"K1ABC", "K1ABC", "K", 1},
      {"KH6/K1ABC", "K1ABC", "KH6", 6},
      {"K1ABC/KL7", "K1ABC", "KL", 1},
      {"K1ABC/DL", "K1ABC", "DL", 3},
      {"K1ABC/P", "K1ABC", "K", 1},
      {"KH6AB/4", "KH6AB", "KH6", 6},
      // The given call finds no country: the base call places it, quietly.
      {"K1ABC/ZZ", "K1ABC", "K", 1},
      {"ZZ/K1ABC", "K1ABC", "K", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    UPDATESENTCALL(c.given);
    EXPECT_EQ(sentCall(), c.sent);
    const auto& own = frame::theModule().multipliers.own;
    EXPECT_EQ(own.country, c.country);
    EXPECT_EQ(own.continent, c.continent);
    EXPECT_TRUE(fake.platform.messages.empty()) << fake.platform.messages.front();
  }
  // Neither the call as given nor its base call has a country: the one
  // message, as for any own call of no country.
  UPDATESENTCALL("ZZ1AB/ZZ");
  EXPECT_EQ(fake.platform.messages,
            std::vector<std::string>{"DEBUG:User's Primary prefix not found"});
  EXPECT_EQ(frame::theModule().multipliers.own.country, "");
}

TEST_F(OwnLocation, PointsGoByWhereBothStationsAre) {
  struct Case {
    const char* own;
    const char* worked;
    int32_t points;  // on 40 m: 1 same country, 4 both NA, 2 same continent, 6 others
  };
  const Case cases[] = {
      {"K1ABC", "W1XYZ", 1},      // both in the USA
      {"K1ABC", "W1XYZ/KL7", 4},  // Alaska, another country
      {"K1ABC", "W1XYZ/DL", 6},   // Germany
      {"K1ABC", "KH6XY/W7", 1},   // a Hawaiian call in the USA
      {"K1ABC", "KH6/W1XYZ", 6},  // Hawaii, in Oceania
      {"K1ABC", "W1XYZ/P", 1},    // portable at home
      {"K1ABC", "W1XYZ/MM", 1},   // maritime mobile: the home country
      {"K1ABC", "W1XYZ/4", 1},    // another call area at home
      {"KH6/K1ABC", "W1XYZ", 6},  // the own station in Hawaii
      {"KH6/K1ABC", "KH6XY", 1},  // both in Hawaii
      {"K1ABC/DL", "DL1XY", 1},   // both in Germany
      {"K1ABC/KL7", "W1XYZ", 4},  // the own station in Alaska
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.own) + " works " + c.worked);
    UPDATESENTCALL(c.own);
    EXPECT_EQ(pointsOn40(c.worked), c.points);
  }
}

}  // namespace
}  // namespace orb::qso
