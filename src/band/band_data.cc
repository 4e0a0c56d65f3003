// Placeholder loader until the band plan lands.
#include "band/band_data.h"

namespace orb::band {

struct BandList {};

BandData::BandData() = default;
BandData::~BandData() = default;

void loadBandPlan(BandData& data, platform::Platform&, const std::string&, bool& ok) {
  data.list.reset();
  ok = true;
}

void releaseBandPlan(BandData& data) { data.list.reset(); }

}  // namespace orb::band
