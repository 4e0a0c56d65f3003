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
  const TSpotList::Filed filed =
      band->spots.file(std::move(spot), band->sortMethod, [&](TSpot& added) {
        added.spottedContinent = continentOf(added.call);
        added.spotterContinent = continentOf(added.spotter);
      });
  return filed != TSpotList::Filed::NotLater;
}

int32_t numSpotsOnBand(const BandData& bands, std::string_view bandName) {
  const TBand* band = bands.list ? bandByName(*bands.list, bandName) : nullptr;
  return band ? static_cast<int32_t>(band->spots.size()) : 0;
}

}  // namespace orb::band
