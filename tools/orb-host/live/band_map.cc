// The band map: the module's spot store, listed for the current band.
#include <cstdlib>

#include "live/live_model.h"

namespace orb::host::live {

bool LiveModel::addSpot(const std::string& spotLine) {
  orb_bool isNew = 0;
  // isNew starts at 0, so a call that leaves it alone counts as not new.
  module_.watchQuietly([&] { m_.ISNEWSPOT(spotLine.c_str(), &isNew); });
  return isNew != 0;
}

std::vector<MapSpot> LiveModel::bandMap() const {
  std::vector<MapSpot> spots;
  const Band* band = currentBand();
  if (!band) return spots;
  int32_t count = 0;
  m_.NUMSPOTSONBAND(band->name.c_str(), &count);
  for (int32_t i = 0; i < count; ++i) {
    // The extra zeroed byte keeps the text terminated even if all textCapacity bytes are filled.
    char buffer[textCapacity + 1] = {};
    m_.SPOTDATAATINDEXTHISBAND(i, band->name.c_str(), buffer, textCapacity);
    // "CALL:KHZ:SPOTTER:AGE", empty for a spot the filter hides.
    const std::string text = buffer;
    // Each search goes on only if the one before found its colon, so testing `c` covers all three.
    // "AB:14025:CD:5" gives 2, 8 and 11, hence call AB, 14025 kHz, spotter CD and age 5.
    const size_t a = text.find(':');
    const size_t b = a == std::string::npos ? a : text.find(':', a + 1);
    const size_t c = b == std::string::npos ? b : text.find(':', b + 1);
    if (c == std::string::npos) continue;
    MapSpot spot;
    spot.call = text.substr(0, a);
    spot.khz = std::atoll(text.substr(a + 1, b - a - 1).c_str());
    spot.spotter = text.substr(b + 1, c - b - 1);
    spot.age = std::atoi(text.substr(c + 1).c_str());
    // The dupe and multiplier marks are worked out afresh on each listing, not stored with the
    // spot.
    const CallReport report = this->report(spot.call);
    spot.dupe = report.dupe;
    spot.newMult = report.newMult;
    spots.push_back(std::move(spot));
  }
  return spots;
}

}  // namespace orb::host::live
