/*
 * Applies filter and sort settings to the bands and turns the spot at a position of a band's order
 * into text. A filter request is reduced to numbers once and copied into every band. Both text
 * functions find their spot through spotAt, but only spotDisplayTextAt asks the filter. Positions
 * count hidden spots too, so a filtered spot gives an empty text and shifts no other.
 */
#include "band/spot_listing.h"

#include <cstring>

#include "band/spot_line.h"
#include "text/decimal.h"

namespace orb::band {

namespace {

bool contains(std::string_view text, std::string_view word) {
  return text.find(word) != std::string_view::npos;
}

struct BandSpot {
  const Band* band = nullptr;
  const Spot* spot = nullptr;
};

// Both pointers are set or both null, so callers test only spot.
BandSpot spotAt(const BandData& bands, int32_t position, std::string_view bandName) {
  const Band* band = bands.list ? bandByName(*bands.list, bandName) : nullptr;
  if (!band || position < 0 || static_cast<size_t>(position) >= band->spots.size()) return {};
  return {band, &band->spots.at(static_cast<size_t>(position))};
}

}  // namespace

int32_t continentFilterOf(std::string_view text) {
  // The order is the numbering: "Eur" gives 3, to be compared directly with the continents stored
  // in the spots.
  static constexpr std::string_view names[] = {"N. Am", "S. Am", "Eur", "Asia", "Afr", "Ocea"};
  for (int32_t i = 0; i < 6; ++i)
    if (contains(text, names[i])) return i + 1;
  return 0;
}

int32_t sourceFilterOf(std::string_view text) {
  if (contains(text, "Local")) return LocalSource;
  if (contains(text, "Clus")) return RemoteSource;
  return 0;
}

void setSpotFilter(BandData& bands, const SpotFilterRequest& request) {
  const int32_t spotted = continentFilterOf(request.spottedContinent);
  const int32_t spotter = continentFilterOf(request.spotterContinent);
  const int32_t source = sourceFilterOf(request.source);
  if (!bands.list) return;
  for (Band& band : *bands.list) {
    band.maximumSpotAge = request.maximumAge;
    // One end beyond the limits drops both: on a band of 14000 to 14350, a request for 14100 to
    // 14400 gives 14000 to 14350.
    const bool beyond =
        request.upperFrequency > band.upperLimit || request.lowerFrequency < band.lowerLimit;
    band.filterUpperFrequency = beyond ? band.upperLimit : request.upperFrequency;
    band.filterLowerFrequency = beyond ? band.lowerLimit : request.lowerFrequency;
    band.spottedContinentFilter = spotted;
    band.spotterContinentFilter = spotter;
    band.sourceFilter = source;
  }
}

void setSpotSortingMethod(BandData& bands, int32_t method) {
  if (method < FrequencyDescending || method > OldestFirst) method = FrequencyAscending;
  if (!bands.list) return;
  for (Band& band : *bands.list) {
    // The band's method and its list's change together; a mismatch would make the next added spot
    // sort the whole list instead of being merged in.
    band.sortMethod = method;
    band.spots.sortBy(method);
  }
}

namespace {

// The filter with the spot's age at the moment already taken.
bool passesFilterAtAge(const Band& band, const Spot& spot, int32_t age) {
  if (spot.frequency < band.filterLowerFrequency || spot.frequency > band.filterUpperFrequency)
    return false;
  if (band.spottedContinentFilter != 0 && band.spottedContinentFilter != spot.spottedContinent)
    return false;
  if (band.spotterContinentFilter != 0 && band.spotterContinentFilter != spot.spotterContinent)
    return false;
  if (band.sourceFilter == LocalSource && spot.source != LocalSource) return false;
  if (band.sourceFilter == RemoteSource && spot.source != RemoteSource) return false;
  // The limit itself is excluded: a maximum of 60 shows ages up to 59.
  return age < band.maximumSpotAge;
}

}  // namespace

SpotDisplayText spotDisplayTextAt(const BandData& bands, int32_t position,
                                  std::string_view bandName, calendar::DateTime now) {
  SpotDisplayText shown;
  const auto [band, spot] = spotAt(bands, position, bandName);
  if (!spot) return shown;
  // The filter sees the true age, the text shows at most 1440: 2000 minutes under a maximum of
  // 3000 reads 1440.
  const int32_t age = spotAgeMinutes(spot->time, now);
  if (!passesFilterAtAge(*band, *spot, age)) return shown;
  shown.appendAll(spot->call, ':', text::DecimalText(spot->frequency), ':', spot->spotter, ':',
                  text::DecimalText(displayAgeOf(age)));
  return shown;
}

std::string spotLineAt(const BandData& bands, int32_t position, std::string_view bandName,
                       const platform::LocaleInfo& locale) {
  const Spot* spot = spotAt(bands, position, bandName).spot;
  return spot ? spotLineOf(*spot, locale) : std::string();
}

}  // namespace orb::band
