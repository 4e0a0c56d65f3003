#include "mult/prefix_sources.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "band/score.h"
#include "frame/module.h"
#include "mult/prefix_tables.h"
#include "orb.h"
#include "support/fake_platform.h"
#include "support/paths.h"
#include "support/temp_dir.h"

namespace orb::mult {
namespace {

using orb::testing::FakePlatform;
using orb::testing::TempDir;

// A contest laid out as the host keeps it: the definition in Contests/,
// the source files it names in the folder above.
class PrefixSourcesTest : public ::testing::Test {
 protected:
  std::string definition(std::string_view content) const {
    return dir.write("Contests/x.def", content);
  }
  std::string source(std::string_view name, std::string_view content) const {
    return dir.write(name, content);
  }
  bool load(const std::string& definitionPath) {
    bool ok = false;
    loadPrefixSources(data, platform, definitionPath, ok);
    return ok;
  }
  std::string countryOf(std::string_view call) const {
    return primaryPrefixOfCall(data, call).value_or("<none>");
  }

  TempDir dir;
  FakePlatform platform;
  MultiplierData data;
};

constexpr std::string_view newland =
    "Newland:  14:  27:  EU:  50.0:  -8.0:  0.0:  QX:\r\n"
    "    QX,QY,=QX1ABC;\r\n"
    "Otherland: 10: 11: na: 1: 1: 0: QZ:\r\n"
    "    QX1,QZ,=QX2ABC(5)[8];\r\n";

TEST_F(PrefixSourcesTest, LongestMatchingBeginningGivesCountryAndContinent) {
  source("newland.dat", newland);
  ASSERT_TRUE(load(definition("CONTEST_NAME=x\r\nPREFIXSOURCE=newland.dat\r\n")));
  EXPECT_TRUE(platform.messages.empty());
  struct Case {
    const char* call;
    const char* country;
    int32_t continent;
  } cases[] = {
      {"QX1ABC", "QX", 3},                          // the exact call outranks the shorter alias QX1
      {"QX1ABD", "QZ", 1},                          // QX1 is longer than QX
      {"QX2ABC", "QZ", 1},                          // "=QX2ABC(5)[8]" adds QX2ABC
      {"QX2ABD", "QX", 3},     {"qy5zz", "QX", 3},  // without regard to case
      {"QZ9/QY1A", "QZ", 1},                        // a portable form begins with its prefix
      {"QA1ABC", "<none>", 0}, {"", "<none>", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.call);
    EXPECT_EQ(countryOf(c.call), c.country);
    EXPECT_EQ(continentOfCall(data, c.call), c.continent);
  }
}

TEST_F(PrefixSourcesTest, AliasShownForSeveralCountriesGoesToTheFirstPrimaryPrefix) {
  // QQ is written for ZZ first and for AA and aa later: AA comes first
  // without regard to case, and of the two spellings the earlier is kept.
  source("tie.dat",
         "Zed: 1: 1: OC: 0: 0: 0: ZZ:\nQQ,QB;\n"
         "Aye: 1: 1: SA: 0: 0: 0: AA:\nQQ;\n"
         "Aye2: 1: 1: AF: 0: 0: 0: aa:\nQQ,QB;\n");
  ASSERT_TRUE(load(definition("PREFIXSOURCE=tie.dat\n")));
  EXPECT_EQ(countryOf("QQ1A"), "AA");
  EXPECT_EQ(countryOf("QB1A"), "aa");
  // Both "AA" and "aa" are records of one name; either continent fits.
  EXPECT_NE(continentOfCall(data, "QQ1A"), 6);
}

TEST_F(PrefixSourcesTest, AliasLinesBelongToTheRecordAboveInTheSameFile) {
  source("a.dat", "QA,QB;\nFirst: 1: 1: EU: 0: 0: 0: QX:\nQX;\n");
  source("b.dat", "QC;\nSecond: 1: 1: AS: 0: 0: 0: QY:\nQY;\n");
  ASSERT_TRUE(load(definition("PREFIXSOURCE=a.dat\nprefixsource=b.dat\n")));
  EXPECT_EQ(countryOf("QA1A"), "<none>");  // before the first record
  EXPECT_EQ(countryOf("QC1A"), "<none>");  // no carry-over from a.dat
  EXPECT_EQ(countryOf("QY1A"), "QY");
  EXPECT_EQ(continentOfCall(data, "QY1A"), 4);
  ASSERT_NE(data.prefixes, nullptr);
  EXPECT_EQ(data.prefixes->files.size(), 2u);
}

TEST_F(PrefixSourcesTest, LongAliasLinesAreReadWhole) {
  // One alias line of several hundred characters: a reader that cut it
  // into pieces would lose its aliases and turn its tail into aliases such
  // as "K" of the wrong country.
  std::string longLine;
  for (int i = 0; i < 120; ++i) longLine += "QW" + std::to_string(i) + ",";
  longLine += "K;";
  ASSERT_GT(longLine.size(), 400u);
  source("long.dat",
         "States: 5: 8: NA: 0: 0: 0: K:\r\nK,W;\r\n"
         "Wideland: 1: 1: OC: 0: 0: 0: QW:\r\n" +
             longLine + "\r\n");
  ASSERT_TRUE(load(definition("PREFIXSOURCE=long.dat\r\n")));
  EXPECT_EQ(countryOf("QW0ABC"), "QW");
  EXPECT_EQ(countryOf("QW119ABC"), "QW");
  // K is written for both; K comes before QW, so US calls stay in K.
  EXPECT_EQ(countryOf("K1ABC"), "K");
  EXPECT_EQ(continentOfCall(data, "K1ABC"), 1);
}

TEST_F(PrefixSourcesTest, MalformedRecordsAndLinesLoadWithoutHarm) {
  source("odd.dat",
         "Nozone: x: y: EU: a: b: c: QX:\n"  // non-numeric fields are not read
         "QX;\n"
         "Short: : : : : : : QV:\n"  // fewer than four fields
         "QV;\n"
         "Up\xC4\xD6: 1: 1: AS: 0: 0: 0: Q\xC4:\n"
         "Q\xC4,QU\xE9;\n"
         "LongAlias: 1: 1: AF: 0: 0: 0: QT:\n"
         "QTABCDEFGHIJK,QT;\n"  // 13 characters: never matches
         "no record here\n\n");
  ASSERT_TRUE(load(definition("PREFIXSOURCE=odd.dat\n")));
  EXPECT_EQ(continentOfCall(data, "QX1A"), 3);
  EXPECT_EQ(countryOf("QV1A"), "QV");
  EXPECT_EQ(continentOfCall(data, "QV1A"), 0);
  EXPECT_EQ(countryOf("QU\xE9"
                      "1"),
            "Q\xC4");
  EXPECT_EQ(continentOfCall(data, "QU\xE9"), 4);
  EXPECT_EQ(countryOf("QTABCDEFGHIJK"), "QT");
}

TEST_F(PrefixSourcesTest, FailuresShowTheirMessagesAndLeaveNoData) {
  const std::string folder = dir.path() + "\\";  // the source folder ends in "\"
  source("good.dat", newland);
  source("empty.dat", "");
  source("words.dat", "no records\nQX,QY;\n");
  std::filesystem::create_directories(dir.pathOf("adir"));
  struct Case {
    const char* name;
    const char* definitionText;  // null: no definition file at all
    std::vector<std::string> messages;
  } cases[] = {
      {"no definition file", nullptr, {}},
      {"two missing files, invalid not checked",
       "PREFIXSOURCE=gone1.dat\nPREFIXSOURCE=empty.dat\nPREFIXSOURCE=gone2.dat\n",
       {"Prefix source file is missing:" + folder + "gone1.dat",
        "Prefix source file is missing:" + folder + "gone2.dat"}},
      {"empty and recordless files",
       "PREFIXSOURCE=good.dat\nPREFIXSOURCE=empty.dat\nPREFIXSOURCE=words.dat\n",
       {"Prefix source file is invalid:" + folder + "empty.dat",
        "Prefix source file is invalid:" + folder + "words.dat"}},
      {"a folder given as a file",
       "PREFIXSOURCE=adir\n",
       {"Prefix source file is missing:" + folder + "adir"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    source("good.dat", newland);
    ASSERT_TRUE(load(definition("PREFIXSOURCE=good.dat\n")));
    ASSERT_NE(data.prefixes, nullptr);
    platform.messages.clear();
    const std::string path =
        c.definitionText ? definition(c.definitionText) : dir.pathOf("Contests/none.def");
    EXPECT_FALSE(load(path));
    EXPECT_EQ(platform.messages, c.messages);
    EXPECT_EQ(data.prefixes, nullptr);
    EXPECT_EQ(countryOf("QX1A"), "<none>");
    EXPECT_EQ(continentOfCall(data, "QX1A"), 0);
  }
}

TEST_F(PrefixSourcesTest, DefinitionWithoutSourcesOrWithAnEmptyValueLoadsEmpty) {
  for (const char* text : {"CONTEST_NAME=x\n", "PREFIXSOURCE=\r\n", ""}) {
    SCOPED_TRACE(text);
    EXPECT_TRUE(load(definition(text)));
    EXPECT_TRUE(platform.messages.empty());
    ASSERT_NE(data.prefixes, nullptr);
    EXPECT_TRUE(data.prefixes->files.empty());
    EXPECT_EQ(continentOfCall(data, "QX1A"), 0);
  }
  setOwnLocation(data, platform, "QX1ABC");
  EXPECT_EQ(platform.messages, std::vector<std::string>{"DEBUG:User's Primary prefix not found"});
  EXPECT_EQ(data.own.country, "");
  EXPECT_EQ(data.own.continent, 0);
}

TEST_F(PrefixSourcesTest, ReleaseLeavesTheOwnLocation) {
  source("good.dat", newland);
  ASSERT_TRUE(load(definition("PREFIXSOURCE=good.dat\n")));
  setOwnLocation(data, platform, "QX1ABD");
  releasePrefixSources(data);
  EXPECT_EQ(data.prefixes, nullptr);
  EXPECT_EQ(data.own.country, "QZ");
  EXPECT_EQ(data.own.continent, 1);
  EXPECT_EQ(countryOf("QX1ABD"), "<none>");
}

TEST(ContinentNumber, MapsTheTwoLetterCodes) {
  struct Case {
    const char* code;
    int32_t number;
  } cases[] = {{"NA", 1}, {"sa", 2}, {"Eu", 3}, {"AS", 4},  {"AF", 5},
               {"OC", 6}, {"AN", 0}, {"", 0},   {"EUR", 0}, {"E", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(continentNumber(c.code), c.number);
  }
}

// Own location, the three tests the scoring asks and what it makes of them.
TEST_F(PrefixSourcesTest, LocationTestsAgainstTheOwnCountryAndContinent) {
  source("world.dat",
         "Newland: 1: 1: EU: 0: 0: 0: QX:\nQX;\n"
         "Eastland: 1: 1: EU: 0: 0: 0: QY:\nQY;\n"
         "Farland: 1: 1: AS: 0: 0: 0: QZ:\nQZ;\n"
         "Northland: 1: 1: NA: 0: 0: 0: QN:\nQN;\n"
         "Westland: 1: 1: NA: 0: 0: 0: QW:\nQW;\n"
         "Longname: 1: 1: EU: 0: 0: 0: QLONGPFX:\nQL;\n");
  ASSERT_TRUE(load(definition("PREFIXSOURCE=world.dat\n")));

  // Before the own call is set the own continent is -1.
  EXPECT_EQ(data.own.continent, -1);
  EXPECT_TRUE(isOtherContinent(data, "QX1A"));
  EXPECT_FALSE(isOwnCountry(data, "QX1A"));

  using band::StationRelation;
  struct Case {
    const char* own;
    const char* call;
    bool ownCountry, otherContinent, bothNa;
    StationRelation relation;  // the scoring's reading of the three
  } cases[] = {
      {"QX1AB", "QX2CD", true, false, false, StationRelation::SameCountry},
      {"QX1AB", "QY2CD", false, false, false, StationRelation::SameContinent},
      {"QX1AB", "QZ2CD", false, true, false, StationRelation::OtherContinent},
      // an unknown call: continent 0
      {"QX1AB", "QA2CD", false, true, false, StationRelation::OtherContinent},
      {"QN1AB", "QN2CD", true, false, true, StationRelation::SameCountry},
      {"QN1AB", "QW2CD", false, false, true, StationRelation::BothNorthAmerica},
      {"QN1AB", "QX2CD", false, true, false, StationRelation::OtherContinent},
      // a prefix longer than 6
      {"QL1AB", "QL2CD", false, false, false, StationRelation::SameContinent},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.own) + " works " + c.call);
    platform.messages.clear();
    setOwnLocation(data, platform, c.own);
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(isOwnCountry(data, c.call), c.ownCountry);
    EXPECT_EQ(isOtherContinent(data, c.call), c.otherContinent);
    EXPECT_EQ(isBothNorthAmerica(data, c.call), c.bothNa);
    EXPECT_EQ(band::relationOfCall(data, c.call), c.relation);
  }
  setOwnLocation(data, platform, "QL1AB");
  EXPECT_EQ(data.own.country, "QLONGP");
}

// The real AD1C country file in the layout the host uses.
TEST_F(PrefixSourcesTest, RealCountryFileGivesCountriesOfEveryContinent) {
  std::filesystem::copy_file(orb::testing::dataFile("cty.dat"), dir.pathOf("cty.dat"));
  ASSERT_TRUE(load(definition("CONTEST_NAME=ORB\r\nPREFIXSOURCE=cty.dat\r\n")));
  EXPECT_TRUE(platform.messages.empty());
  ASSERT_NE(data.prefixes, nullptr);
  EXPECT_EQ(data.prefixes->primaryPrefixes.size(), 346u);
  struct Case {
    const char* call;
    const char* country;
    int32_t continent;
  } cases[] = {
      {"K1ABC", "K", 1},
      {"W6XYZ", "K", 1},
      {"VE3ABC", "VE", 1},
      {"KL7ABC", "KL", 1},
      {"PY2ABC", "PY", 2},
      {"LU1ABC", "LU", 2},
      {"CE3ABC", "CE", 2},
      {"DL1ABC", "DL", 3},
      {"g4abc", "G", 3},
      {"F5ABC", "F", 3},
      {"UA3ABC", "UA", 3},
      {"UA9ABC", "UA9", 4},
      {"JA1ABC", "JA", 4},
      {"4X1AB", "4X", 4},
      {"ZS6ABC", "ZS", 5},
      {"5Z4ABC", "5Z", 5},
      {"EA8ABC", "EA8", 5},
      {"CT3ABC", "CT3", 5},
      {"VK2ABC", "VK", 6},
      {"ZL1ABC", "ZL", 6},
      {"KH6ABC", "KH6", 6},
      {"3D2CCC", "3D2/c", 6},  // an exact call of the file
      // Portable forms are looked up by their beginning.
      {"DL/K1ABC", "DL", 3},
      {"KH6/DL1ABC", "KH6", 6},
      {"VP2E/K1ABC", "VP2E", 1},
      {"ZS6/G4ABC", "ZS", 5},
      {"K1ABC/P", "K", 1},
      {"PY2ABC/MM", "PY", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.call);
    EXPECT_EQ(countryOf(c.call), c.country);
    EXPECT_EQ(continentOfCall(data, c.call), c.continent);
  }
}

}  // namespace
}  // namespace orb::mult

namespace orb::mult {
namespace {

// The same file named by a contest that the host opens.
TEST(PrefixSourcesOpen, ContestNamingTheRealCountryFile) {
  orb::testing::ScopedFakeModule module;
  TempDir dir;
  std::filesystem::copy_file(orb::testing::dataFile("cty.dat"), dir.pathOf("cty.dat"));
  const std::string path =
      dir.write("Contests/x.def", "CONTEST_SHORTNAME=ORB-CW\r\nPREFIXSOURCE=cty.dat\r\n");
  orb_bool ok = 0;
  OPENCONTESTDATA(path.c_str(), &ok);
  EXPECT_EQ(ok, 1);
  UPDATESENTCALL("DL1ABC");
  const MultiplierData& data = frame::theModule().multipliers;
  EXPECT_EQ(data.own.country, "DL");
  EXPECT_EQ(data.own.continent, 3);
  struct Case {
    const char* call;
    int32_t continent;
    bool ownCountry, otherContinent;
  } cases[] = {{"DL2XYZ", 3, true, false}, {"F5ABC/P", 3, false, false},
               {"K1ABC", 1, false, true},  {"PY2ABC", 2, false, true},
               {"JA1ABC", 4, false, true}, {"ZS6ABC", 5, false, true},
               {"VK2ABC", 6, false, true}, {"KH6/DL1ABC", 6, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.call);
    EXPECT_EQ(continentOfCall(data, c.call), c.continent);
    EXPECT_EQ(isOwnCountry(data, c.call), c.ownCountry);
    EXPECT_EQ(isOtherContinent(data, c.call), c.otherContinent);
  }
  CLOSECONTESTDATA();
  EXPECT_EQ(data.own.country, "DL");  // the own location survives the close
  EXPECT_EQ(continentOfCall(data, "K1ABC"), 0);
}

}  // namespace
}  // namespace orb::mult
