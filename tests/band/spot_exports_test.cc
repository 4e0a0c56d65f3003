// Filing spots through ISNEWSPOT and listing them through the filters and
// sort orders, with the fake clock five hours behind UTC.
#include <gtest/gtest.h>

#include "band_test_contest.h"

namespace orb::band {
namespace {

using testing::CivilTime;

// The helpers wrap the exports so that a test reads as a list of filed lines and expected texts.
// The contest is opened in the constructor, and a test that needs other bands opens it again.
class SpotExports : public test::BandContest {
 protected:
  SpotExports() {
    // 07:00:20 local is 12:00:20 UTC: a spot line's time is UTC.
    fake.platform.setLocalTime(CivilTime{2025, 5, 1, 7, 0, 20, 0}, -5);
    open();
  }
  static bool file(const std::string& line) {
    // The flag starts at 7, so a call that leaves it unwritten fails the check below instead of
    // passing as true or false.
    orb_bool isNew = 7;
    ISNEWSPOT(line.c_str(), &isNew);
    EXPECT_TRUE(isNew == 0 || isNew == 1);
    return isNew == 1;
  }
  static int32_t count(const char* band) {
    int32_t n = -1;
    NUMSPOTSONBAND(band, &n);
    return n;
  }
  static std::string shown(int32_t index, const char* band = "20", int32_t capacity = 60) {
    // One byte more than the capacity is reserved for the terminator, and returning c_str() cuts
    // the result at the first zero byte.
    std::string buffer(static_cast<size_t>(capacity) + 1, '#');
    SPOTDATAATINDEXTHISBAND(index, band, buffer.data(), capacity);
    return buffer.c_str();
  }
  static std::string line(int32_t index, const char* band = "20", int32_t capacity = 80) {
    std::string buffer(static_cast<size_t>(capacity) + 1, '#');
    ALLSPOTDATAATINDEXTHISBAND(index, band, buffer.data(), capacity);
    return buffer.c_str();
  }
  // Hidden spots stay in the result as empty strings, so each text keeps the position its spot has
  // in the band's list.
  std::vector<std::string> shownList(const char* band = "20") {
    std::vector<std::string> texts;
    for (int32_t i = 0; i < count(band); ++i) texts.push_back(shown(i, band));
    return texts;
  }
};

TEST_F(SpotExports, AFreshSpotIsFreshAwayFromUtc) {
  // At 12:00:20 UTC a spot of 11:53 is 7 minutes old, the odd seconds being dropped. The spotter's
  // "-2" suffix is removed before storing.
  ASSERT_TRUE(file("SPOT:Remote,Q9ZZZ-2,14025,Q1ABC,1153Z"));
  EXPECT_EQ(shown(0), "Q1ABC:14025:Q9ZZZ:7");
  EXPECT_EQ(line(0), "SPOT:Remote,Q9ZZZ,14025,Q1ABC,05/01/2025 1153Z");
  // Just after midnight UTC the local date is still the day before; a spot
  // of 23:58 UTC is two minutes old, of the UTC date before.
  fake.platform.setLocalTime(CivilTime{2025, 5, 1, 19, 0, 0, 0}, -5);
  ASSERT_TRUE(file("SPOT:Remote,Q9ZZZ,14030,Q1DEF,2358Z"));
  // Newest first puts the second spot at position 0; in the initial order by frequency, 14030
  // would come after 14025.
  SETSPOTSORTINGMETHOD(2);
  EXPECT_EQ(shown(0), "Q1DEF:14030:Q9ZZZ:2");
  EXPECT_EQ(line(0), "SPOT:Remote,Q9ZZZ,14030,Q1DEF,05/01/2025 2358Z");
}

// A call has one spot per band. True means that the spot was added or replaced by a later time; an
// equal or earlier time gives false and changes nothing, so 14026 never shows up.
TEST_F(SpotExports, NewRefreshedAndRepeatedSpots) {
  EXPECT_TRUE(file("SPOT:Remote,Q9ZZZ-2,14025,Q1ABC,1150Z"));
  EXPECT_FALSE(file("SPOT:Remote,Q9ZZZ-2,14025,Q1ABC,1150Z"));  // same time
  EXPECT_FALSE(file("SPOT:Remote,Q9AAA,14026,Q1ABC,1140Z"));    // earlier
  EXPECT_TRUE(file("SPOT:Local,Q9BBB,14027,q1abc,1155Z"));      // later, any case
  EXPECT_EQ(count("20"), 1);
  // The later spot's frequency, spotter and time; the first spot's source.
  EXPECT_EQ(shown(0), "Q1ABC:14027:Q9BBB:5");
  EXPECT_EQ(line(0), "SPOT:Remote,Q9BBB,14027,Q1ABC,05/01/2025 1155Z");
  EXPECT_TRUE(file("SPOT:Remote,Q9ZZZ,7025,Q1ABC,1150Z"));  // another band, stored again
  EXPECT_EQ(count("40"), 1);
  EXPECT_EQ(count("20"), 1);
}

TEST_F(SpotExports, LinesThatFileNothing) {
  const std::string lines[] = {
      "Remote,Q9ZZZ,14025,Q1ABC,1150Z",         // no "SPOT:"
      "SPOT:Remote,Q9ZZZ,14025.0,Q1ABC,1150Z",  // frequency 0: no band holds it
      "SPOT:Remote,Q9ZZZ,12000,Q1ABC,1150Z",    // between bands
      "SPOT:Remote,Q9ZZZ,,,",
      "SPOT:",
      "",
      std::string("SPOT:Remote,") + std::string(70, 'Q') + ",14025,Q1ABC,1150Z",  // cut piece
  };
  for (const std::string& l : lines) {
    SCOPED_TRACE(l);
    EXPECT_FALSE(file(l));
  }
  ISNEWSPOT(nullptr, nullptr);
  // All seven bands of the plan are checked, so a line filed under the wrong band would be noticed
  // too.
  for (const char* band : {"160", "80", "40", "20", "15", "10", "6"}) EXPECT_EQ(count(band), 0);
  EXPECT_TRUE(fake.platform.messages.empty());
}

TEST_F(SpotExports, ABandThatHoldsZeroFilesLinesWithoutFrequency) {
  // This band's range includes 0, so a line whose frequency could not be read finds a band here,
  // unlike with the usual plan.
  open("ORB-CW", "BAND=0,0,10,3,2,3\r\n");
  EXPECT_TRUE(file("Local,Q9ZZZ,14025,Q1ABC,1150Z"));  // no "SPOT:": frequency and time 0
  EXPECT_FALSE(file("SPOT:,,,,"));                     // the same empty call, not later
  EXPECT_EQ(count("0"), 1);
  // The limit of 10000000 minutes is about 19 years. Time zero lies in 1899, some 66 million
  // minutes back, so the spot is still hidden from the filtered text.
  SETSPOTFILTERPARMS(10000000, 10, 0, "", "", "");
  EXPECT_EQ(shown(0, "0"), "");  // time zero is very old
  // The unfiltered line shows what an unread spot holds: source Remote, empty calls, frequency 0
  // and day zero of the date count.
  EXPECT_EQ(line(0, "0"), "SPOT:Remote,,0,,12/30/1899 0000Z");
}

// A malformed time does not stop a spot from being filed. The first four lines have no usable time
// and get time zero, while the last two still yield 1150, even with a stray byte after it.
TEST_F(SpotExports, HostileSpotLinesNeverFailTheCall) {
  const std::string hostile[] = {
      "SPOT:Local,Q9ZZZ,14025,Q1ABC,2500Z",
      "SPOT:Local,Q9ZZZ,14026,Q1ABD,12Z",
      "SPOT:Local,Q9ZZZ,14027,Q1ABE,123456Z",
      "SPOT:Local,Q9ZZZ,14028,Q1ABF,12a4Z",
      "SPOT:Local,Q9ZZZ,14029,Q1ABCDEFGHIJKLMNOPQRSTUVWXYZ,1150Z",
      "SPOT:Local,\xFF\xFE-\x80,14030,\xE9\xE8\xE7,1150\xFF",
  };
  for (const std::string& l : hostile) {
    SCOPED_TRACE(l);
    EXPECT_TRUE(file(l));
  }
  EXPECT_EQ(count("20"), 6);
  SETSPOTFILTERPARMS(10000000, 14350, 14000, "", "", "");  // hides time zero only
  for (int32_t i = 0; i < count("20"); ++i) {
    SCOPED_TRACE(i);
    const std::string text = line(i);
    // rfind from position 0 can match only at the start, so this is a test for the prefix.
    EXPECT_EQ(text.rfind("SPOT:Local,", 0), 0u);
  }
  // The four spots with time zero are hidden but keep their places. The long call is cut to twelve
  // characters, and the spotter ends at its dash.
  EXPECT_EQ(shownList(), (std::vector<std::string>{"", "", "", "", "Q1ABCDEFGHIJ:14029:Q9ZZZ:10",
                                                   "\xE9\xE8\xE7:14030:\xFF\xFE:10"}));
}

TEST_F(SpotExports, AgeLimitAndDisplayCeiling) {
  // The seconds are set to zero to make the ages exact: with a limit of 60, a spot of 59 minutes
  // is shown and one of 60 is not.
  fake.platform.setLocalTime(CivilTime{2025, 5, 1, 7, 0, 0, 0}, -5);  // 12:00:00 UTC
  file("SPOT:Remote,Q9ZZZ,14010,Q1AAA,1101Z");                        // 59 minutes
  file("SPOT:Remote,Q9ZZZ,14020,Q1BBB,1100Z");                        // 60 minutes
  EXPECT_EQ(shownList(), (std::vector<std::string>{"Q1AAA:14010:Q9ZZZ:59", ""}));
  // 2000 minutes old: the spot arrived fresh a day and a half ago.
  fake.platform.setLocalTime(CivilTime{2025, 5, 2, 16, 20, 0, 0}, -5);  // 21:20 UTC, next day
  SETSPOTFILTERPARMS(3000, 14350, 14000, "", "", "");
  // From 11:00 UTC to 21:20 on the next day is 2060 minutes. That is below the limit of 3000, so
  // the spot is shown, but the printed age stops at 1440, one day.
  EXPECT_EQ(shown(1), "Q1BBB:14020:Q9ZZZ:1440");
}

// A text that the filter does not recognise filters nothing, whereas a recognised one without a
// match hides every spot: "North America" shows all three and "Afr" shows none. For the source,
// "Local" keeps local spots, "Cluster" keeps all others, and "Local" wins when both appear.
TEST_F(SpotExports, FilterByFrequencyContinentAndSource) {
  // Q1 NA, Q3 EU, Q5 AS, Q9 OC.
  file("SPOT:Local,Q9ZZZ,14010,Q1AAA,1155Z");
  file("SPOT:Remote,Q3ZZZ,14020,Q3BBB,1155Z");
  file("SPOT:Cluster,Q1ZZZ,14030,Q5CCC,1155Z");
  struct Case {
    int32_t upper, lower;
    const char *spotted, *spotter, *source;
    std::vector<std::string> calls;  // shown, in list order
  } cases[] = {
      {14350, 14000, "", "", "", {"Q1AAA", "Q3BBB", "Q5CCC"}},
      {14025, 14015, "", "", "", {"Q3BBB"}},
      {14015, 14025, "", "", "", {}},  // inside the band but reversed: nothing passes
      {14360, 14015, "", "", "", {"Q1AAA", "Q3BBB", "Q5CCC"}},  // beyond: the band's limits
      {14020, 13000, "", "", "", {"Q1AAA", "Q3BBB", "Q5CCC"}},
      {14350, 14000, "Europe", "", "", {"Q3BBB"}},
      {14350, 14000, "North America", "", "", {"Q1AAA", "Q3BBB", "Q5CCC"}},  // not "N. Am"
      {14350, 14000, "N. America", "", "", {"Q1AAA"}},
      {14350, 14000, "", "Oceania", "", {"Q1AAA"}},
      {14350, 14000, "", "N. Am", "", {"Q5CCC"}},
      {14350, 14000, "Asia", "N. Am", "", {"Q5CCC"}},
      {14350, 14000, "Afr", "", "", {}},
      {14350, 14000, "", "", "Local", {"Q1AAA"}},
      {14350, 14000, "", "", "Cluster", {"Q3BBB", "Q5CCC"}},
      {14350, 14000, "", "", "local", {"Q1AAA", "Q3BBB", "Q5CCC"}},  // case-sensitive
      {14350, 14000, "", "", "Local Cluster", {"Q1AAA"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.upper) + " " + std::to_string(c.lower) + c.spotted + "/" +
                 c.spotter + "/" + c.source);
    // Each call sets all the filters, so nothing carries over from the row before. If either
    // frequency is outside the band, both are replaced by the band's limits, which is why 14010
    // passes in the row with 14360 and 14015.
    SETSPOTFILTERPARMS(60, c.upper, c.lower, c.spotted, c.spotter, c.source);
    std::vector<std::string> calls;
    for (const std::string& text : shownList())
      if (!text.empty()) calls.push_back(text.substr(0, text.find(':')));
    EXPECT_EQ(calls, c.calls);
  }
}

// Only the 20 band contains both 14100 and 14300, so it alone takes them. The other bands fall
// back to their own limits and keep showing their spots.
TEST_F(SpotExports, FilterRangeIsCheckedAgainstEveryBandOnItsOwn) {
  SETSPOTFILTERPARMS(60, 14300, 14100, "", "", "");
  const BandList& bands = *frame::theModule().bands.list;
  for (const Band& band : bands) {
    SCOPED_TRACE(band.name);
    const bool inside = band.name == "20";
    EXPECT_EQ(band.filterUpperFrequency, inside ? 14300 : band.upperLimit);
    EXPECT_EQ(band.filterLowerFrequency, inside ? 14100 : band.lowerLimit);
  }
  // A range outside the 20 band also undoes its earlier narrowing, so the upper limit goes from
  // 14300 back to 14350.
  SETSPOTFILTERPARMS(60, 1000, 0, nullptr, nullptr, nullptr);  // below every band
  EXPECT_EQ(bands[3].filterUpperFrequency, 14350);
}

// The three spots differ in both frequency and time, so each method gives its own order: 1 is
// frequency descending, 2 newest first, 3 oldest first, and any other value frequency ascending.
TEST_F(SpotExports, SortMethods) {
  file("SPOT:Remote,Q9ZZZ,14030,Q1AAA,1150Z");
  file("SPOT:Remote,Q9ZZZ,14010,Q1BBB,1140Z");
  file("SPOT:Remote,Q9ZZZ,14020,Q1CCC,1159Z");
  auto order = [&] {
    std::string calls;
    for (const std::string& text : shownList()) calls += text.substr(0, 5) + " ";
    return calls;
  };
  EXPECT_EQ(order(), "Q1BBB Q1CCC Q1AAA ");
  struct Case {
    int32_t method;
    const char* order;
  } cases[] = {{1, "Q1AAA Q1CCC Q1BBB "}, {2, "Q1CCC Q1AAA Q1BBB "},  {3, "Q1BBB Q1AAA Q1CCC "},
               {7, "Q1BBB Q1CCC Q1AAA "}, {-1, "Q1BBB Q1CCC Q1AAA "}, {0, "Q1BBB Q1CCC Q1AAA "}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    // Setting the method sorts the existing list at once, since the order changes here without a
    // new spot being filed.
    SETSPOTSORTINGMETHOD(c.method);
    EXPECT_EQ(order(), c.order);
  }
  // Newest first: a refreshed spot stays until the next added spot sorts.
  SETSPOTSORTINGMETHOD(2);
  ASSERT_TRUE(file("SPOT:Remote,Q9ZZZ,14010,Q1BBB,1200Z"));
  EXPECT_EQ(order(), "Q1CCC Q1AAA Q1BBB ");
  // Adding Q1DDD sorts the whole list, and only now does Q1BBB with its new time of 12:00 move to
  // the front.
  file("SPOT:Remote,Q9ZZZ,14040,Q1DDD,1130Z");
  EXPECT_EQ(order(), "Q1BBB Q1CCC Q1AAA Q1DDD ");
}

TEST_F(SpotExports, PositionsOutsideTheListAndSmallBuffers) {
  file("SPOT:Remote,Q9ZZZ,14025,Q1ABC,1153Z");
  struct Case {
    int32_t index;
    const char* band;
    int32_t capacity;
    const char *shownText, *lineText;
  } cases[] = {
      {0, "20", 60, "Q1ABC:14025:Q9ZZZ:7", "SPOT:Remote,Q9ZZZ,14025,Q1ABC,05/01/2025 1153Z"},
      {1, "20", 60, "", ""},
      {-1, "20", 60, "", ""},
      {0, "40", 60, "", ""},
      {0, "30", 60, "", ""},
      {0, nullptr, 60, "", ""},
      {0, "20", 8, "Q1ABC:14", "SPOT:Rem"},
      {0, "20", 0, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.index) + " " + (c.band ? c.band : "null") + " " +
                 std::to_string(c.capacity));
    // The largest capacity used is 60, so the byte checked after the terminator is at position 61,
    // still inside the buffer.
    char buffer[64];
    std::fill(std::begin(buffer), std::end(buffer), '#');
    SPOTDATAATINDEXTHISBAND(c.index, c.band, buffer, c.capacity);
    EXPECT_STREQ(buffer, c.shownText);
    EXPECT_EQ(buffer[c.capacity + 1], '#');
    std::fill(std::begin(buffer), std::end(buffer), '#');
    ALLSPOTDATAATINDEXTHISBAND(c.index, c.band, buffer, c.capacity);
    EXPECT_STREQ(buffer, c.lineText);
    EXPECT_EQ(buffer[c.capacity + 1], '#');
  }
  char untouched[4] = "abc";
  // A negative capacity or a null buffer must leave memory alone; not even a terminator is
  // written.
  SPOTDATAATINDEXTHISBAND(0, "20", untouched, -1);
  ALLSPOTDATAATINDEXTHISBAND(0, "20", nullptr, 10);
  EXPECT_STREQ(untouched, "abc");
  EXPECT_EQ(count("30"), 0);
  NUMSPOTSONBAND("20", nullptr);
}

// The count and the full line ignore the filters, so a spot can be counted and read in full while
// its display text is empty. A display loop therefore has to expect empty entries.
TEST_F(SpotExports, HiddenSpotsCountAndCloseReleasesThem) {
  file("SPOT:Remote,Q9ZZZ,14025,Q1ABC,1153Z");
  file("SPOT:Remote,Q9ZZZ,14026,Q1ABD,1000Z");  // two hours old: hidden
  EXPECT_EQ(count("20"), 2);
  EXPECT_EQ(shown(1), "");
  EXPECT_EQ(line(1), "SPOT:Remote,Q9ZZZ,14026,Q1ABD,05/01/2025 1000Z");
  CLOSECONTESTDATA();
  EXPECT_EQ(count("20"), 0);
  // With the contest closed there are no bands, so filing, filtering and sorting must do nothing
  // and return normally.
  EXPECT_FALSE(file("SPOT:Remote,Q9ZZZ,14025,Q1ABC,1159Z"));
  SETSPOTFILTERPARMS(60, 1, 0, "", "", "");
  SETSPOTSORTINGMETHOD(1);
  EXPECT_EQ(shown(0), "");
  open();  // a new open starts with empty lists and the initial settings
  EXPECT_EQ(count("20"), 0);
  EXPECT_EQ(frame::theModule().bands.list->front().maximumSpotAge, 60);
}

}  // namespace
}  // namespace orb::band
