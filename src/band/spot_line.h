// The spot line in both directions: "SPOT:source,spotter,frequency,call,hhnnZ"
// from the host, and the line the module writes back with the spot's date.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "band/spot_list.h"
#include "calendar/date_time.h"
#include "platform/platform.h"

namespace orb::band {

// Only this many characters of a line are read for the spot it makes.
inline constexpr size_t spotLineReadLength = 65;
// A spot older than this many minutes when it arrives is taken as new.
inline constexpr int32_t staleSpotMinutes = 1430;

// Age in whole minutes of a spot time at `now`, rounded to the nearest
// minute; a spot of time zero is very old.
int32_t spotAgeMinutes(calendar::DateTime time, calendar::DateTime now);
// An age with a ceiling of one day, as shown and sorted.
inline int32_t displayAgeOf(int32_t ageMinutes) { return ageMinutes > 1440 ? 1440 : ageMinutes; }

// A line read once for filing.
//
// lineFrequency: the frequency piece of the whole line when the line
// contains "SPOT:" and the piece is all digits, else 0; it chooses the band.
//
// spot: what the first spotLineReadLength characters describe, continents
// not yet set. Missing pieces leave empty texts; a missing source is
// remote. Its time is the "hhnn" before the final character, on the date of
// `now` (UTC), or the day before when that moment has not yet come; a time
// that arrives more than a day late becomes `now`. The time is zero when
// the part read has no "SPOT:" or the piece is not four digits of a valid
// time.
struct SpotLineReading {
  int32_t lineFrequency = 0;
  Spot spot;
};
SpotLineReading readSpotLine(std::string_view line, calendar::DateTime now);

// The spot line as the module writes it:
// "SPOT:Local|Remote,spotter,frequency,call,mm/dd/yyyy hhnnZ".
std::string spotLineOf(const Spot& spot, const platform::LocaleInfo& locale);

}  // namespace orb::band
