// Country and continent of a call from the prefix sources of the open
// contest, and the operator's own location the scoring compares against.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "mult/call_location.h"
#include "mult/multiplier_data.h"

namespace orb::mult {

// Source files are named by "PREFIXSOURCE=file" lines, relative to the
// parent of the definition file's folder. A line with nothing after "=" is
// ignored: it names no file, so it neither fails the load nor shows a message.
inline constexpr std::string_view prefixSourceKey = "PREFIXSOURCE";

// The primary prefix of the country that places the call (call_location.h:
// the location part of a call/location form, else the longest alias that
// begins the call, of at most its first 12 characters); none when no alias
// does or the prefix data is absent.
std::optional<std::string> primaryPrefixOfCall(const MultiplierData& data, std::string_view call);

// 1 NA, 2 SA, 3 EU, 4 AS, 5 AF, 6 OC, 0 unknown.
int32_t continentOfCall(const MultiplierData& data, std::string_view call);

// Sets data.own from the own call; shows "DEBUG:User's Primary prefix not
// found" when no alias matches it.
void setOwnLocation(MultiplierData& data, platform::Platform& platform, std::string_view ownCall);
// Where the own station is: the place of the own call as the operator gave
// it (KH6/K1ABC works from Hawaii), or where that finds no country, of its
// base call. The location's views point into the calls given.
struct OwnPlacement {
  CallLocation location;
  bool byBaseCall = false;
};
OwnPlacement ownStationLocation(const MultiplierData& data, std::string_view givenCall,
                                std::string_view baseCall);
// Sets data.own from ownStationLocation; by the base call as above, with its
// message when that finds no country either.
void setOwnLocation(MultiplierData& data, platform::Platform& platform, std::string_view givenCall,
                    std::string_view baseCall);

// How a worked call stands to the own country and continent.
bool isOwnCountry(const MultiplierData& data, std::string_view call);
bool isOtherContinent(const MultiplierData& data, std::string_view call);
bool isBothNorthAmerica(const MultiplierData& data, std::string_view call);

}  // namespace orb::mult
