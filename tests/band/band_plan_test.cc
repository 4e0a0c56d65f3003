// The band line, the band-plan check, loading with its message, and the
// band-plan exports.
#include "band/band_plan.h"

#include <gtest/gtest.h>

#include "band/band_data.h"
#include "frame/module.h"
#include "orb.h"
#include "support/fake_platform.h"
#include "support/paths.h"
#include "support/temp_dir.h"
#include "text/ascii.h"

namespace orb::band {
namespace {

using orb::testing::FakePlatform;
using orb::testing::ScopedFakeModule;
using orb::testing::TempDir;

// Taken together, the cases ask for exactly five commas, a final one not counted, and at least
// five non-empty pieces of which the first five are all digits. In "BAND=20,,,14000,14350,3" the
// commas are right, but skipping the empty pieces leaves 20, 14000, 14350 and 3, one too few.
TEST(BandLine, ValidityTable) {
  struct Case {
    const char* line;
    bool valid;
  } cases[] = {
      {"BAND=20,14000,14350,3,2,3", true},
      {"BAND=20,14000,14350", false},         // two commas
      {"BAND=20,14000,14350,3,2,", false},    // a final comma is not counted: four
      {"BAND=20,14000,14350,3,2,x", true},    // the sixth piece is not examined
      {"BAND=20,14000,14350,3,,2,3", false},  // six commas
      {"BAND=20,,14000,14350,3,2", true},     // five commas; the empty piece is skipped
      {"BAND=20,,,14000,14350,3", false},     // five commas, four pieces
      {"BAND=10m,28000,29700,3,2,3", false},  // the name must be digits too
      {"BAND=20,-14000,14350,3,2,3", false},  // a sign is not a digit
      {"BAND=20,14000,143a0,3,2,3", false},
      {"BAND=20, 14000,14350,3,2,3", false},  // nor is a blank
      {"BAND=20,14000,14350,3,2\xE9,3", false},
      {" BAND=20,14000,14350,3,2,3", true},      // anywhere in the line
      {"XBAND=20,14000,14350,3,2,3", true},      // the first "=" follows "BAND"
      {"band=20,14000,14350,3,2,3", false},      // case-sensitive
      {"A=1 BAND=20,14000,14350,3,2,3", false},  // split at the first "="
      {"BAND=", false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(isValidBandLine(c.line), c.valid);
  }
}

// Reading a line is laxer than checking it: "10m" is refused by the check above but read here.
// Numbers may have a sign or a leading blank and end at the first other character, so "+7300x"
// gives 7300 and "abc" gives 0, while a number too large for 32 bits stops at 2147483647.
TEST(BandLine, FieldsFromTheLine) {
  struct Case {
    const char* line;
    const char* name;
    int32_t lower, upper, fourth, fifth, sixth;
  } cases[] = {
      {"BAND=20,14000,14350,4,5,6", "20", 14000, 14350, 4, 5, 6},
      {"BAND=10m,28000,29700", "10m", 28000, 29700, 3, 2, 3},  // defaults kept
      {"BAND=1234567,1,2", "123456", 1, 2, 3, 2, 3},           // name cut to six
      {"BAND=40,-7000,+7300x,9", "40", -7000, 7300, 9, 2, 3},
      {"BAND=80,,,3500,,,4000", "80", 3500, 4000, 3, 2, 3},  // empty pieces skipped
      {"BAND=6,abc, 50000", "6", 0, 50000, 3, 2, 3},
      {"BAND=160", "160", 0, 0, 3, 2, 3},
      {"BAND=", "", 0, 0, 3, 2, 3},
      {"BAND=2,99999999999,1", "2", 2147483647, 1, 3, 2, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const Band band = bandFromLine(c.line);
    EXPECT_EQ(band.name, c.name);
    EXPECT_EQ(band.lowerLimit, c.lower);
    EXPECT_EQ(band.upperLimit, c.upper);
    EXPECT_EQ(band.fourthValue, c.fourth);
    EXPECT_EQ(band.fifthValue, c.fifth);
    EXPECT_EQ(band.sixthValue, c.sixth);
    // A new band's filter spans its full limits, so the expected values are the same two numbers.
    EXPECT_EQ(band.filterLowerFrequency, c.lower);
    EXPECT_EQ(band.filterUpperFrequency, c.upper);
    EXPECT_EQ(band.maximumSpotAge, 60);
    EXPECT_EQ(band.sortMethod, 0);
    EXPECT_EQ(band.sourceFilter, 0);
    EXPECT_EQ(band.tally.cwPoints, 0);
    EXPECT_TRUE(band.spots.empty());
  }
}

// Bands 0 and 2 both hold 14150 and the earlier one wins; 14360 lies above band 0 and so reaches
// band 3. Band 1 has its limits the wrong way round, and 14500, which lies between them, must find
// nothing.
TEST(BandLookup, ByNameAndByFrequency) {
  BandList bands = bandsFromLines({"BAND=20,14000,14350,3,2,3", "BAND=x,15000,14000",
                                   "BAND=20m,14100,14200", "BAND=20,14300,14400"});
  // Comparing addresses shows that the lookups return the element of the list itself and which of
  // two equal names was found.
  EXPECT_EQ(bandByName(bands, "20"), &bands[0]);
  EXPECT_EQ(lastBandByName(bands, "20"), &bands[3]);
  EXPECT_EQ(bandByName(bands, "20M"), &bands[2]);
  EXPECT_EQ(bandByName(bands, "40"), nullptr);
  EXPECT_EQ(lastBandByName(bands, ""), nullptr);
  struct Case {
    int32_t frequency;
    int expected;  // position, -1 none
  } cases[] = {{14000, 0},  {14350, 0},  {14150, 0},  {14360, 3}, {14400, 3},
               {14401, -1}, {13999, -1}, {14500, -1}, {0, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frequency);
    Band* found = bandByFrequency(bands, c.frequency);
    EXPECT_EQ(found ? found - bands.data() : -1, c.expected);
  }
}

// A plan that lists many bands, names repeated in either case: each name
// finds the first and the last band of that name, as a scan from either
// end would.
TEST(BandLookup, FirstAndLastOfEveryNameInALargePlan) {
  std::string plan;
  // Because 701 is odd, i and i + 701 share a number but differ in the case of their letter: i = 0
  // gives "B0" and i = 701 gives "b0". Numbers 0 to 195 come up five times, the others four.
  for (int i = 0; i < 3000; ++i)
    plan += "BAND=" + std::string(i % 2 ? "b" : "B") + std::to_string(i % 701) + "," +
            std::to_string(1000 + i) + "," + std::to_string(2000 + i) + "\n";
  BandList bands = bandsFromLines(text::Lines(plan));
  ASSERT_EQ(bands.size(), 3000u);
  // The last round, "b701", names no band, so both lookups must return null there.
  for (int n = 0; n < 702; ++n) {
    const std::string name = "b" + std::to_string(n);
    SCOPED_TRACE(name);
    const Band* first = nullptr;
    const Band* last = nullptr;
    for (const Band& band : bands) {
      if (!text::equalsIgnoreCase(band.name, name)) continue;
      if (!first) first = &band;
      last = &band;
    }
    ASSERT_EQ(bandByName(bands, name), first);
    ASSERT_EQ(lastBandByName(bands, name), last);
  }
}

class BandPlanLoading : public ::testing::Test {
 protected:
  // The flag starts out false, so a true result can come only from the loader. The path is kept
  // because invalidMessage() builds the expected text from it.
  bool load(std::string_view definition) {
    path = dir.write("Contests/x.def", definition);
    bool ok = false;
    loadBandPlan(data, platform, path, ok);
    return ok;
  }
  std::vector<std::string> names() const {
    std::vector<std::string> result;
    // The list must be present here; after a failed load it is empty and may not be dereferenced.
    for (const Band& band : *data.list) result.push_back(band.name);
    return result;
  }
  std::string invalidMessage() const { return "Band definition file: " + path + " is invalid"; }

  TempDir dir;
  FakePlatform platform;
  BandData data;
  std::string path;
};

// The first BAND line passes the check and that admits the whole file. After that only the start
// of a line counts: "10m" and "-1" are loaded although they would fail the check, while " BAND=40"
// and "XBAND=6" would pass it and are left out.
TEST_F(BandPlanLoading, OneValidLineLoadsEveryLineThatBeginsWithBand) {
  ASSERT_TRUE(
      load("CONTEST_NAME=x\r\nBAND=20,14000,14350,3,2,3\r\nBAND=10m,28000,29700\r\n"
           " BAND=40,7000,7300,3,2,3\r\nXBAND=6,50000,54000,3,2,3\r\nBAND=-1,-5,x\r\n"));
  EXPECT_TRUE(platform.messages.empty());
  ASSERT_TRUE(data.list);
  EXPECT_EQ(names(), (std::vector<std::string>{"20", "10m", "-1"}));
  const Band& tenMetres = (*data.list)[1];
  EXPECT_EQ(tenMetres.fourthValue, 3);
  EXPECT_EQ(tenMetres.fifthValue, 2);
  EXPECT_EQ(tenMetres.sixthValue, 3);
  EXPECT_EQ((*data.list)[2].lowerLimit, -5);
}

// The line passes the check, which accepts BAND anywhere before the first "=", but it does not
// begin with BAND. The result is a list with no bands, which differs from the absent list of a
// failed load.
TEST_F(BandPlanLoading, ValidLinesThatAllStartWithABlankLoadNoBandButSucceed) {
  ASSERT_TRUE(load(" BAND=20,14000,14350,3,2,3\n"));
  ASSERT_TRUE(data.list);
  EXPECT_TRUE(data.list->empty());
  EXPECT_TRUE(platform.messages.empty());
}

TEST_F(BandPlanLoading, AFileWithoutValidBandLineFailsWithItsMessage) {
  const char* files[] = {
      "BAND=20,14000,14350\r\n",
      "BAND=20,14000,14350,3,2,\r\n",
      "BAND=10m,28000,29700,3,2,3\r\nBAND=20,-1,14350,3,2,3\r\n",
      "CONTEST_NAME=no bands\r\n",
      "",
  };
  for (const char* file : files) {
    SCOPED_TRACE(file);
    platform.messages.clear();
    // A list is put in place first, so the test shows that a failed load removes an earlier plan
    // instead of merely not making one.
    data.list.emplace();
    EXPECT_FALSE(load(file));
    EXPECT_FALSE(data.list);
    EXPECT_EQ(platform.messages, std::vector<std::string>{invalidMessage()});
  }
}

TEST_F(BandPlanLoading, AMissingFileFailsWithItsMessage) {
  path = dir.pathOf("Contests/none.def");
  // Starting from true proves that the loader itself writes the failure.
  bool ok = true;
  loadBandPlan(data, platform, path, ok);
  EXPECT_FALSE(ok);
  EXPECT_FALSE(data.list);
  EXPECT_EQ(platform.messages, std::vector<std::string>{invalidMessage()});
}

TEST_F(BandPlanLoading, ANewLoadReplacesTheBandsAndReleaseRemovesThem) {
  ASSERT_TRUE(load("BAND=20,14000,14350,3,2,3\nBAND=15,21000,21450,3,2,3\n"));
  (*data.list)[0].tally.cwPoints = 5;
  ASSERT_TRUE(load("BAND=40,7000,7300,3,2,3\n"));
  EXPECT_EQ(names(), std::vector<std::string>{"40"});
  // The 5 points set on the old plan's first band must not carry over to the band now in its
  // place.
  EXPECT_EQ((*data.list)[0].tally.cwPoints, 0);
  releaseBandPlan(data);
  EXPECT_FALSE(data.list);
}

// The exports, with the band plan loaded into the module.
class BandPlanExports : public ::testing::Test {
 protected:
  // The outcome is dropped on purpose, since one test loads a definition without bands; tests look
  // at the module's state instead.
  void load(std::string_view definition) {
    bool ok = false;
    loadBandPlan(frame::theModule().bands, fake.platform, dir.write("Contests/x.def", definition),
                 ok);
  }
  ScopedFakeModule fake;
  TempDir dir;
};

TEST_F(BandPlanExports, CountNamesAndLimits) {
  load("BAND=20,14000,14350,3,2,3\nBAND=1600000,1800,2000\nBAND=20,1,2\n");
  int32_t count = -1;
  NUMBANDS(&count);
  EXPECT_EQ(count, 3);
  struct Case {
    int32_t index;
    int32_t capacity;
    const char* name;
  } cases[] = {{0, 10, "20"}, {1, 10, "160000"}, {1, 3, "160"}, {1, 0, ""},
               {3, 10, ""},   {-1, 10, ""},      {2, 10, "20"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index * 100 + c.capacity);
    // Twelve bytes hold the largest capacity of 10, the terminator after it and one guard byte.
    // The capacity leaves out the terminator, so with capacity 3 the text "160" ends at index 3
    // and index 4 must still be '#'.
    char buffer[12];
    std::fill(std::begin(buffer), std::end(buffer), '#');
    BANDNAMEATINDEX(c.index, buffer, c.capacity);
    EXPECT_STREQ(buffer, c.name);
    EXPECT_EQ(buffer[c.capacity + 1], '#');
  }
  int32_t lower = -7, upper = -7;
  FREQLIMITSOFBAND("20", &lower, &upper);  // the first band of the name
  EXPECT_EQ(lower, 14000);
  EXPECT_EQ(upper, 14350);
  FREQLIMITSOFBAND("160000", &lower, &upper);
  EXPECT_EQ(lower, 1800);
  // The value -7 is no limit in this plan, so finding it afterwards shows that none of the three
  // failed lookups wrote to the outputs.
  lower = upper = -7;
  FREQLIMITSOFBAND("1600000", &lower, &upper);  // compared with the stored six characters
  FREQLIMITSOFBAND("40", &lower, &upper);
  FREQLIMITSOFBAND(nullptr, &lower, &upper);
  EXPECT_EQ(lower, -7);
  EXPECT_EQ(upper, -7);
  // Nothing is expected of this call but that it returns when both outputs are null.
  FREQLIMITSOFBAND("20", nullptr, nullptr);
}

TEST_F(BandPlanExports, WithoutBandListEverythingReadsAsEmpty) {
  load("no bands\n");
  ASSERT_FALSE(frame::theModule().bands.list);
  int32_t count = -1;
  NUMBANDS(&count);
  EXPECT_EQ(count, 0);
  // The buffer is filled beforehand, so an empty string can only come from the call, whereas the
  // limits below must keep their 5 and 6.
  char buffer[8] = "xxxxxxx";
  BANDNAMEATINDEX(0, buffer, 7);
  EXPECT_STREQ(buffer, "");
  int32_t lower = 5, upper = 6;
  FREQLIMITSOFBAND("20", &lower, &upper);
  EXPECT_EQ(lower, 5);
  EXPECT_EQ(upper, 6);
  NUMBANDS(nullptr);
}

TEST_F(BandPlanExports, OpenAndCloseOfTheBundledContest) {
  orb_bool ok = 0;
  OPENCONTESTDATA(orb::testing::dataFile("contests/ORB-CW.def").c_str(), &ok);
  int32_t count = 0;
  NUMBANDS(&count);
  EXPECT_EQ(count, 6);
  int32_t lower = 0, upper = 0;
  FREQLIMITSOFBAND("160", &lower, &upper);
  EXPECT_EQ(lower, 1800);
  EXPECT_EQ(upper, 2000);
  CLOSECONTESTDATA();
  // The count still holds 6 from before, so reading 0 shows that the export wrote it after the
  // close.
  NUMBANDS(&count);
  EXPECT_EQ(count, 0);
}

}  // namespace
}  // namespace orb::band
