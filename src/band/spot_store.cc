#include "band/spot_store.h"

#include "band/spot_line.h"

namespace orb::band {

bool isNewSpot(BandData& bands, std::string_view line, calendar::DateTime now,
               const ContinentOfCall& continentOf) {
  if (!bands.list) return false;
  TBand* band = bandByFrequency(*bands.list, frequencyOfLine(line));
  if (!band) return false;
  TSpot spot = spotFromLine(line, now);
  if (!band->holds(spot.frequency)) return false;
  if (band->spots.find(spot.call)) return band->spots.refreshIfLater(spot);
  spot.spottedContinent = continentOf(spot.call);
  spot.spotterContinent = continentOf(spot.spotter);
  band->spots.add(std::move(spot), band->sortMethod);
  return true;
}

int32_t numSpotsOnBand(const BandData& bands, std::string_view bandName) {
  const TBand* band = bands.list ? bandByName(*bands.list, bandName) : nullptr;
  return band ? static_cast<int32_t>(band->spots.size()) : 0;
}

}  // namespace orb::band
