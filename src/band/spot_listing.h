// The spot filter and sort settings of the bands and the two listings of a
// band's spots.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "band/band_data.h"
#include "calendar/date_time.h"
#include "platform/platform.h"
#include "text/composed_text.h"

namespace orb::band {

struct SpotFilterRequest {
  int32_t maximumAge = 60;  // minutes
  int32_t upperFrequency = 0;
  int32_t lowerFrequency = 0;
  std::string_view spottedContinent;  // "N. Am", "S. Am", "Eur", "Asia", "Afr", "Ocea" or any
  std::string_view spotterContinent;
  std::string_view source;  // "Local", "Clus" or any
};

// The continent number a filter text names (case-sensitive substrings,
// "N. Am" first), 0 for any.
int32_t continentFilterOf(std::string_view text);
// 1 for a text containing "Local", else 2 for one containing "Clus", else 0.
int32_t sourceFilterOf(std::string_view text);

// Sets the filter of every band. A range reaching beyond a band's limits
// sets that band's filter range back to its limits.
void setSpotFilter(BandData& bands, const SpotFilterRequest& request);
// Sets the sort method of every band (1, 2, 3, anything else 0) and orders
// every spot list at once.
void setSpotSortingMethod(BandData& bands, int32_t method);

// A spot's display text, composed in place: stored spots (calls and
// spotters of at most 12 characters, two 32-bit numbers) always fit the
// inline storage; anything longer moves it to the heap.
using SpotDisplayText = text::ComposedText<64>;

// "call:frequency:spotter:age" of the spot at `position` of the first band
// named `bandName` when it passes the filter; empty otherwise or when there
// is no such band or position.
SpotDisplayText spotDisplayTextAt(const BandData& bands, int32_t position,
                                  std::string_view bandName, calendar::DateTime now);
// The spot line of the spot at that position, filter or not; empty when
// there is no such band or position.
std::string spotLineAt(const BandData& bands, int32_t position, std::string_view bandName,
                       const platform::LocaleInfo& locale);

}  // namespace orb::band
