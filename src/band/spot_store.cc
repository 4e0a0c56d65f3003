/*
 * Files a host's line under the band its frequency names and counts a band's stored spots.
 */
#include "band/spot_store.h"

#include "band/spot_line.h"

namespace orb::band {

bool isNewSpot(BandData& bands, std::string_view line, calendar::DateTime now,
               const ContinentOfCall& continentOf) {
  if (!bands.list) return false;
  SpotLineReading reading = readSpotLine(line, now);
  Band* band = bandByFrequency(*bands.list, reading.lineFrequency);
  // The band comes from the whole line but the spot only from its first 65 characters, so a
  // frequency cut short there can find a band and still fail its limits.
  if (!band || !band->holds(reading.spot.frequency)) return false;
  const SpotList::Filed filed =
      band->spots.file(std::move(reading.spot), band->sortMethod, [&](Spot& added) {
        added.spottedContinent = continentOf(added.call);
        added.spotterContinent = continentOf(added.spotter);
      });
  return filed != SpotList::Filed::NotLater;
}

int32_t numSpotsOnBand(const BandData& bands, std::string_view bandName) {
  const Band* band = bands.list ? bandByName(*bands.list, bandName) : nullptr;
  return band ? static_cast<int32_t>(band->spots.size()) : 0;
}

}  // namespace orb::band
