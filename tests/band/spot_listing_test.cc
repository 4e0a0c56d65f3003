// The display text of a band's spot, composed in place: a text longer than
// its inline storage is whole as well.
#include "band/spot_listing.h"

#include <gtest/gtest.h>

#include <string>

#include "band/spot_line.h"

namespace orb::band {
namespace {

const calendar::DateTime now = calendar::encodeDateTime(2025, 5, 1, 12, 0, 20);

TEST(SpotDisplayText, ShortAndLongCallsComeWhole) {
  struct Case {
    std::string call, spotter;
  } cases[] = {{"Q1ABC", "Q9ZZZ"}, {"", ""}, {std::string(40, 'Q'), std::string(30, 'W')}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    BandData bands;
    bands.list.emplace(bandsFromLines({"BAND=20,14000,14350,3,2,3"}));
    Spot spot;
    spot.call = c.call;
    spot.spotter = c.spotter;
    spot.frequency = 14025;
    spot.time = now - 7.0 / 1440;
    bands.list->front().spots.file(spot, FrequencyAscending, [](Spot&) {});
    EXPECT_EQ(std::string(spotDisplayTextAt(bands, 0, "20", now)),
              c.call + ":14025:" + c.spotter + ":7");
    EXPECT_TRUE(spotDisplayTextAt(bands, 1, "20", now).empty());
  }
}

}  // namespace
}  // namespace orb::band
