// The minute a QSO was made, counted on one scale for every log: minutes
// since 1970-01-01 00:00 UTC.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace orb::host {

// True for a day of the calendar between the years 1900 and 9999.
bool isRealDay(int year, int month, int day);

// Minutes since 1970 of a real day and a time of day.
int64_t minuteOf(int year, int month, int day, int hour, int minute);

// Minutes since 1970 of a QSO's "yyyy-mm-dd" and "hhmm", or nothing when
// they name no real time.
std::optional<int64_t> minuteOfQso(const std::string& date, const std::string& time);

}  // namespace orb::host
