// The keys and information the host files contacts under to find dupes:
// a station counts once per band.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace orb::qso {

inline constexpr int dupeKeyCapacity = 28;
inline constexpr std::string_view dupeRule = "PERBAND";
inline constexpr std::string_view multRule = "PERTEST";

// The call as given, "_", the band number; at most 28 characters.
std::string dupeKey(std::string_view call, int32_t bandMeters);
// The key of the call sign found in an exchange text (`findCall` with the
// capacity); cut to the capacity.
std::string dupeKeyOfText(std::string_view text, int32_t bandMeters, int capacity);
// From a Cabrillo QSO line: frequency, mode, call "_" band, received serial,
// separated by ","; empty when the line lacks "QSO: ".
std::string dupeInfoOfLogLine(std::string_view line);

}  // namespace orb::qso
