// Which entry of the prefix source files decided a call, which others
// match it and why they did not decide, where the country's record stands.
#include "mult/call_origin.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mult/prefix_sources.h"
#include "support/fake_platform.h"
#include "support/temp_dir.h"

namespace orb::mult {
namespace {

using orb::testing::FakePlatform;
using orb::testing::TempDir;

// Two files. Alaska apart from the USA; Farland's QF2 lies in South America
// by an entry of its own; the exact call QX1ABC is written for Westland and
// for Farland, whose primary prefix sorts first; Newland writes QX twice and
// a prefix too long to be held; the Argentine LU1DHL/W is an exact call.
// The second file gives Newland a second record.
constexpr std::string_view firstFile =
    "United States: 05: 08: NA: 43.0: 87.0: 5.0: K:\n"  // 1
    "    K,W;\n"                                        // 2
    "Alaska: 01: 01: NA: 61.4: 148.9: 9.0: KL:\n"       // 3
    "    KL,AL;\n"                                      // 4
    "Westland: 4: 7: NA: 40.0: 90.0: 6.0: QW:\n"        // 5
    "    QW,=QX1ABC;\n"                                 // 6
    "Newland: 14: 27: EU: 50.0: -8.0: -1.0: QX:\n"      // 7
    "    QX,QX1,qx,QX1ABCDEFGHIJ;\n"                    // 8
    "Argentina: 13: 14: SA: -34.8: 65.9: 3.0: LU:\n"    // 9
    "    LU,=LU1DHL/W;\n";                              // 10
constexpr std::string_view secondFile =
    "Farland: 5: 8: NA: 40.0: 70.0: 5.0: QF:\n"           // 1
    "    QF,QF2{SA},=QX1ABC(3);\n"                        // 2
    "Newland again: 14: 27: AS: 50.0: -8.0: -1.0: qx:\n"  // 3
    "    QX9;\n";                                         // 4

class CallOriginTest : public ::testing::Test {
 protected:
  CallOriginTest() {
    dir.write("first.dat", firstFile);
    dir.write("second.dat", secondFile);
    bool ok = false;
    loadPrefixSources(
        data, platform,
        dir.write("Contests/x.def", "PREFIXSOURCE=first.dat\nPREFIXSOURCE=second.dat\n"), ok);
    EXPECT_TRUE(ok);
    listing = listSources(*data.prefixes, platform);
  }

  // "TEXT file:line" of an entry, with the file's own name.
  std::string placed(const SourceEntry& entry) const {
    return entry.text + " " + nameOf(entry.place) + ":" + std::to_string(entry.place.line);
  }
  std::string nameOf(const SourcePlace& place) const {
    const std::vector<std::string>& files = data.prefixes->files;
    return place.file == files[0] ? "first" : place.file == files[1] ? "second" : place.file;
  }

  TempDir dir;
  FakePlatform platform;
  MultiplierData data;
  SourceListing listing;
};

TEST_F(CallOriginTest, TheDecidingEntryTheOthersAndTheCountrysRecord) {
  using N = NotDeciding;
  struct Other {
    const char* entry;
    N why;
  };
  struct Case {
    const char* call;
    const char* decided;  // "" for none
    std::vector<Other> others;
    const char* record = "";  // "name file:line" of the country's first record
    bool ownContinent = false;
  };
  const Case cases[] = {
      {.call = "K1ABC", .decided = "K first:2", .others = {}, .record = "United States first:1"},
      // The longest prefix decides; the same prefix written again (in
      // another case) is kept once.
      {.call = "QX1DEF",
       .decided = "QX1 first:8",
       .others = {{"QX first:8", N::ShorterPrefix}, {"qx first:8", N::ShorterPrefix}},
       .record = "Newland first:7"},
      {.call = "QX2AB",
       .decided = "QX first:8",
       .others = {{"qx first:8", N::SameEntryAgain}},
       .record = "Newland first:7"},
      // An exact call decides first; of one alias for two countries the one
      // whose primary prefix sorts first is held, whichever file it is in.
      {.call = "qx1abc",
       .decided = "=QX1ABC(3) second:2",
       .others = {{"=QX1ABC first:6", N::SameAliasOtherCountry},
                  {"QX first:8", N::PrefixBesideExactCall},
                  {"QX1 first:8", N::PrefixBesideExactCall},
                  {"qx first:8", N::PrefixBesideExactCall}},
       .record = "Farland second:1"},
      {.call = "QF2XYZ",
       .decided = "QF2{SA} second:2",
       .others = {{"QF second:2", N::ShorterPrefix}},
       .record = "Farland second:1",
       .ownContinent = true},
      // A country's first record, names compared without regard to case.
      {.call = "QX9AA",
       .decided = "QX9 second:4",
       .others = {{"QX first:8", N::ShorterPrefix}, {"qx first:8", N::ShorterPrefix}},
       .record = "Newland first:7"},
      // The location part places the call; the whole call's entries follow.
      {.call = "K1ABC/KL7",
       .decided = "KL first:4",
       .others = {{"K first:2", N::ShorterPrefix}},
       .record = "Alaska first:3"},
      {.call = "QW1AB/QF2",
       .decided = "QF2{SA} second:2",
       .others = {{"QF second:2", N::ShorterPrefix}, {"QW first:6", N::OfWholeCall}},
       .record = "Farland second:1",
       .ownContinent = true},
      {.call = "LU1DHL/W",
       .decided = "=LU1DHL/W first:10",
       .others = {{"LU first:10", N::PrefixBesideExactCall}},
       .record = "Argentina first:9"},
      // A prefix longer than the longest held never matches.
      {.call = "QX1ABCDEFGHIJK",
       .decided = "QX1 first:8",
       .others = {{"QX first:8", N::ShorterPrefix}, {"qx first:8", N::ShorterPrefix}},
       .record = "Newland first:7"},
      {.call = "ZZ1ZZ", .decided = "", .others = {}},
      {.call = "", .decided = "", .others = {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    const CallOrigin origin = originOfCall(data.prefixes.get(), listing, c.call);
    EXPECT_EQ(origin.decided ? placed(*origin.decided) : "", c.decided);
    // The deciding entry is of the country the lookup gives.
    if (origin.decided) {
      ASSERT_NE(origin.location.place.country, nullptr);
      EXPECT_EQ(origin.decided->country, origin.location.place.country->name);
    }
    std::vector<std::string> others, expected;
    for (const OtherEntry& other : origin.others)
      others.push_back(placed(other.entry) + " " + std::to_string(static_cast<int>(other.why)));
    for (const Other& other : c.others)
      expected.push_back(std::string(other.entry) + " " +
                         std::to_string(static_cast<int>(other.why)));
    EXPECT_EQ(others, expected);
    EXPECT_EQ(origin.countryRecord
                  ? origin.countryRecord->name + " " + nameOf(origin.countryRecord->place) + ":" +
                        std::to_string(origin.countryRecord->place.line)
                  : "",
              c.record);
    EXPECT_EQ(origin.continentFromEntry, c.ownContinent);
  }
}

TEST_F(CallOriginTest, WithoutTablesNothingPlacesACall) {
  const CallOrigin origin = originOfCall(nullptr, listing, "K1ABC");
  EXPECT_EQ(origin.location.place.country, nullptr);
  EXPECT_FALSE(origin.decided);
  EXPECT_TRUE(origin.others.empty());
  EXPECT_EQ(origin.countryRecord, nullptr);
}

// The tables are what decided; a file changed since the load no longer
// holds their entry, and no other entry is named in its place.
TEST_F(CallOriginTest, AFileChangedSinceTheLoadNamesNoDecidingEntry) {
  dir.write("first.dat",
            "United States: 05: 08: NA: 43.0: 87.0: 5.0: K:\n    K1,W;\n"
            "Alaska: 01: 01: NA: 61.4: 148.9: 9.0: KL:\n    KL,K;\n");
  const SourceListing changed = listSources(*data.prefixes, platform);
  const CallOrigin origin = originOfCall(data.prefixes.get(), changed, "K1ABC");
  ASSERT_NE(origin.location.place.country, nullptr);
  EXPECT_EQ(origin.location.place.country->name, "K");
  EXPECT_FALSE(origin.decided);
  ASSERT_EQ(origin.others.size(), 2u);
  for (const OtherEntry& other : origin.others) EXPECT_EQ(other.why, NotDeciding::NoEntryDecided);
}

TEST_F(CallOriginTest, TheOwnStationByTheCallAsGivenElseByItsBaseCall) {
  const OwnOrigin given = originOfOwnStation(data, listing, "KL/K1ABC", "K1ABC");
  EXPECT_FALSE(given.placement.byBaseCall);
  ASSERT_NE(given.countryRecord, nullptr);
  EXPECT_EQ(given.countryRecord->name, "Alaska");
  const OwnOrigin base = originOfOwnStation(data, listing, "ZZ/K1ABC", "K1ABC");
  EXPECT_TRUE(base.placement.byBaseCall);
  ASSERT_NE(base.countryRecord, nullptr);
  EXPECT_EQ(base.countryRecord->name, "United States");
  const OwnOrigin none = originOfOwnStation(data, listing, "ZZ1ZZ", "ZZ1ZZ");
  EXPECT_EQ(none.countryRecord, nullptr);
}

}  // namespace
}  // namespace orb::mult
