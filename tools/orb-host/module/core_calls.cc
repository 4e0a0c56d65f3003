/*
 * Looks calls up in the tables of a contest that each object opens quietly in the core library and
 * keeps open for its lifetime.
 */
#include "module/core_calls.h"

#include "band/score.h"
#include "frame/loaded_data.h"
#include "mult/prefix_sources.h"

namespace orb::host {

CallContinents::CallContinents(HostPlatform& platform, const std::string& definition)
    : contest_(platform, definition, true) {}

int32_t CallContinents::continentOf(const std::string& call) const {
  // callOfKey drops a "_" and what follows, so "CALL_band" is looked up as "CALL".
  return mult::continentOfCall(frame::loadedMultiplierData(), band::callOfKey(call));
}

CountryLookup::CountryLookup(HostPlatform& platform, const std::string& definition)
    : contest_(platform, definition, true) {}

bool CountryLookup::hasCountry(const std::string& call) const {
  return mult::primaryPrefixOfCall(frame::loadedMultiplierData(), call).has_value();
}

}  // namespace orb::host
