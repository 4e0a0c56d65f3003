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
// The age with a ceiling of one day, as shown and sorted.
int32_t displayAgeMinutes(calendar::DateTime time, calendar::DateTime now);
inline int32_t displayAgeOf(int32_t ageMinutes) { return ageMinutes > 1440 ? 1440 : ageMinutes; }

// The frequency piece of a line that contains "SPOT:" when it is all
// digits, else 0.
int32_t frequencyOfLine(std::string_view line);

// The spot time of a line: the "hhnn" before its final character, on the
// date of `now` (UTC), or the day before when that moment has not yet come.
// A time that arrives more than a day late becomes `now`. Zero when the
// line has no "SPOT:" or the piece is not four digits of a valid time.
calendar::DateTime timeOfLine(std::string_view line, calendar::DateTime now);

// The spot a line describes, continents not yet set. Missing pieces leave
// empty texts; a missing source is remote.
TSpot spotFromLine(std::string_view line, calendar::DateTime now);

// A line read once for filing: the frequency of the whole line
// (frequencyOfLine), which chooses the band, and its spot (spotFromLine).
struct SpotLineReading {
  int32_t lineFrequency = 0;
  TSpot spot;
};
SpotLineReading readSpotLine(std::string_view line, calendar::DateTime now);

// The spot line as the module writes it:
// "SPOT:Local|Remote,spotter,frequency,call,mm/dd/yyyy hhnnZ".
std::string spotLineOf(const TSpot& spot, const platform::LocaleInfo& locale);

}  // namespace orb::band
