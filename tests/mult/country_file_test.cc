// Country files in their own format, seen through the exports: exact calls,
// modifiers after an alias, and the continent an entry names for itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "frame/loaded_data.h"
#include "mult/alias_entry.h"
#include "mult/prefix_sources.h"
#include "mult/prefix_tables.h"
#include "orb.h"
#include "support/fake_platform.h"
#include "support/temp_dir.h"

namespace orb::mult {
namespace {

using orb::testing::ScopedFakeModule;
using orb::testing::TempDir;

// Eastland (QE) lies in Europe, Westland (QW) in North America, Farland
// (QF) in Asia, Southland (QS) in Oceania. Westland's entries take calls
// away from QE through every modifier, exact calls and an own continent.
constexpr const char* world =
    "Eastland:  14:  27:  EU:   50.00:    -8.00:    -1.0:  QE:\r\n"
    "    QE;\r\n"
    "Westland:   5:   8:  NA:   40.00:    70.00:     5.0:  QW:\r\n"
    "    QW,QE9(4),QE8[9],QE7<40.0/70.0>,QE6~5.0~,QE5{EU},\r\n"
    "    =QE1X(5)[8],=QE2ABC{OC},=qe3abc,=QE4ABC/MM;\r\n"
    "Farland:   25:  45:  AS:   35.00:  -139.00:    -9.0:  QF:\r\n"
    "    QF,QE1X,QE2{AF};\r\n"
    "Southland: 30:  55:  OC:  -30.00:  -150.00:   -10.0:  QS:\r\n"
    "    QS;\r\n";

class CountryFileExports : public ::testing::Test {
 protected:
  CountryFileExports() {
    fake.platform.setLocalTime(testing::CivilTime{2025, 5, 1, 12, 0, 20, 0});
    dir.write("world.dat", world);
    definition = dir.write(
        "Contests/x.def",
        "CONTEST_SHORTNAME=ORB-CW\r\nCONTEST_START=MAY,SAT,0,0000\r\nPREFIXSOURCE=world.dat\r\n"
        "BAND=40,7000,7300,3,2,3\r\nBAND=20,14000,14350,3,2,3\r\n");
  }
  void open() {
    orb_bool ok = 0;
    OPENCONTESTDATA(definition.c_str(), &ok);
    ASSERT_EQ(ok, 1);
    ASSERT_TRUE(fake.platform.messages.empty()) << fake.platform.messages.front();
  }
  // The points ADDQSOPOINTS adds for `call` on the low band 40.
  static int32_t lowBandPoints(const char* call) {
    int32_t before = -1, after = -1;
    GETCWPOINTS(&before);
    ADDQSOPOINTS(call, "40", "CW", 0);
    GETCWPOINTS(&after);
    return after - before;
  }
  // The continent under whose spot filter a fresh spot of `call` is shown:
  // 0 when under none, -1 when under several.
  int32_t spotFilterContinent(const std::string& call) {
    open();  // an empty spot list
    orb_bool isNew = 0;
    ISNEWSPOT(("SPOT:Remote,QS9ZZZ,14025," + call + ",1200Z").c_str(), &isNew);
    EXPECT_EQ(isNew, 1);
    static constexpr const char* filters[] = {"N. Am", "S. Am", "Eur", "Asia", "Afr", "Ocea"};
    int32_t shownUnder = 0;
    for (int32_t continent = 1; continent <= 6; ++continent) {
      SETSPOTFILTERPARMS(60, 14350, 14000, filters[continent - 1], "", "");
      char shown[61] = {};
      SPOTDATAATINDEXTHISBAND(0, "20", shown, 60);
      if (shown[0] != '\0') shownUnder = shownUnder == 0 ? continent : -1;
    }
    return shownUnder;
  }

  ScopedFakeModule fake;
  TempDir dir;
  std::string definition;
};

TEST_F(CountryFileExports, EntriesDecideCountryAndContinent) {
  open();
  UPDATESENTCALL("QE1OWN");  // Europe
  struct Case {
    const char* call;
    const char* why;
    int32_t points;  // on 40 m, from Europe
    int32_t continent;
  } cases[] = {
      {"QE1ABC", "plain prefix QE", 1, 3},
      {"QE9ABC", "(nn) after the prefix", 6, 1},
      {"QE8ABC", "[nn] after the prefix", 6, 1},
      {"QE7ABC", "<lat/long> after the prefix", 6, 1},
      {"QE6ABC", "~offset~ after the prefix", 6, 1},
      {"QE5ABC", "prefix with its own continent", 2, 3},
      {"QE1X", "exact call wins over Farland's prefix QE1X", 6, 1},
      {"QE1XY", "a longer call is no exact call: prefix QE1X", 6, 4},
      {"QE1Y", "", 1, 3},
      {"QE2ABC", "exact call with its own continent", 6, 6},
      {"QE2ABD", "prefix QE2 with its own continent", 6, 5},
      {"QE3ABC", "exact call written in small letters", 6, 1},
      {"qe3abc", "call in small letters", 6, 1},
      {"QE4ABC/MM", "portable exact call, matched as written", 6, 1},
      {"QE4ABC", "the base call is not the portable one", 1, 3},
      {"QE4ABC/P", "another portable form", 1, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.call) + ": " + c.why);
    EXPECT_EQ(lowBandPoints(c.call), c.points);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.call) + ": " + c.why);
    EXPECT_EQ(spotFilterContinent(c.call), c.continent);
  }
}

TEST_F(CountryFileExports, OwnContinentComesFromTheOwnCallsEntry) {
  open();
  struct Case {
    const char* ownCall;
    const char* call;
    int32_t points;
  } cases[] = {
      {"QE2ABC", "QS1ABC", 2},  // own entry in Oceania: Southland is the same continent
      {"QE2ABC", "QW1ABC", 1},  // and Westland the own country
      {"QE2ABC", "QE1ABC", 6}, {"QE5ABC", "QE1ABC", 2},  // own entry in Europe
      {"QE5ABC", "QS1ABC", 6}, {"QE5ABC", "QE2ABC", 1},  // both entries are Westland's
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.ownCall) + " works " + c.call);
    UPDATESENTCALL(c.ownCall);
    EXPECT_EQ(lowBandPoints(c.call), c.points);
  }
  EXPECT_TRUE(fake.platform.messages.empty());
}

TEST_F(CountryFileExports, SummaryCountsPrefixesExactCallsAndOwnContinents) {
  open();
  const frame::PrefixDataSummary summary = frame::prefixDataSummary();
  ASSERT_TRUE(summary.loaded);
  EXPECT_EQ(summary.records, 4u);
  EXPECT_EQ(summary.prefixes, 11u);  // QE1X: Farland's prefix and Westland's exact call
  EXPECT_EQ(summary.exactCalls, 4u);
  EXPECT_EQ(summary.ownContinentEntries, 3u);
  EXPECT_EQ(summary.aliases, 15u);
}

TEST(AliasEntries, LineCutIntoEntriesAndModifiers) {
  struct Entry {
    std::string alias;
    bool exact;
    int32_t continent;
    bool operator==(const Entry&) const = default;
  };
  struct Case {
    const char* line;
    std::vector<Entry> entries;
  } cases[] = {
      {"QX,QY;", {{"QX", false, 0}, {"QY", false, 0}}},
      {"  Q X , =QX1 A{ e u } ;", {{"QX", false, 0}, {"QX1A", true, 3}}},
      {"=QX1ABC(5)[8]<1.0/2.0>{OC}~-1.0~,", {{"QX1ABC", true, 6}}},
      {"QX[8]{AS}(5),QY{NA,QZ~-1.0~{AF};", {{"QX", false, 4}, {"QY", false, 0}, {"QZ", false, 5}}},
      {"QX{XX},QY{},QZ{EUR};", {{"QX", false, 0}, {"QY", false, 0}, {"QZ", false, 0}}},
      {",,;=,(5),=[8];", {{"", true, 0}, {"", false, 0}, {"", true, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::vector<Entry> read;
    forEachAliasEntry(c.line, [&](const AliasEntry& e) {
      read.push_back({std::string(e.alias), e.exactCall, e.continent});
    });
    EXPECT_EQ(read, c.entries);
  }
}

// The bundled AD1C file, where reading "=CALL" as a prefix or keeping the
// modifiers in the alias gives plainly wrong countries.
TEST(BundledCountryFile, ExactCallsAndModifiedPrefixes) {
  ScopedFakeModule fake;
  TempDir dir;
  std::filesystem::copy_file(ORB_DATA_DIR "/cty.dat", dir.pathOf("cty.dat"));
  MultiplierData data;
  bool ok = false;
  loadPrefixSources(data, fake.platform, dir.write("Contests/x.def", "PREFIXSOURCE=cty.dat\r\n"),
                    ok);
  ASSERT_TRUE(ok);
  struct Case {
    const char* call;
    const char* country;
    int32_t continent;
  } cases[] = {
      {"G4XEE", "G", 3},                             // England: "=G4X" of Scotland is one call
      {"G4X", "GM", 3},                              // that call itself
      {"W4IHQ", "K", 1},                             // USA: "=W4I" of Puerto Rico is one call
      {"W4I", "KP4", 1},   {"KO4VW", "K", 1},        // not Hawaii: "=KO4V"
      {"KO4V", "KH6", 6},  {"LU1ZAB", "CE9", 2},     // "LU1Z[73]" of Antarctica, not Argentina
      {"LU1YAB", "LU", 2}, {"3D2AG/P", "3D2/r", 6},  // a portable exact call
      {"3D2AG", "3D2", 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    EXPECT_EQ(primaryPrefixOfCall(data, c.call).value_or("<none>"), c.country);
    EXPECT_EQ(continentOfCall(data, c.call), c.continent);
  }
}

}  // namespace
}  // namespace orb::mult
