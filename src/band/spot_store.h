// Filing the host's spots under their bands.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "band/band_data.h"
#include "calendar/date_time.h"

namespace orb::band {

// The continent number of a call (1 to 6, 0 when not found).
using ContinentOfCall = std::function<int32_t(std::string_view call)>;

// Files a spot line at `now` (UTC): a call not yet on the band is added
// with its continents and the band's list ordered again; a later report of
// a stored call refreshes it. True when the spot was added or refreshed;
// false for a line without a band or outside its band's limits, and for a
// report that is not later than the stored one.
bool isNewSpot(BandData& bands, std::string_view line, calendar::DateTime now,
               const ContinentOfCall& continentOf);

// Spots stored on the first band named `bandName`, hidden ones included; 0
// when no band bears the name.
int32_t numSpotsOnBand(const BandData& bands, std::string_view bandName);

}  // namespace orb::band
