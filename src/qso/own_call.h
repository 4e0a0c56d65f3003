// The own station's call as the host sets it, and the check of the sent
// exchange it keys.
#pragma once

#include <string>
#include <string_view>

#include "qso/station.h"

namespace orb::mult {
struct MultiplierData;
}
namespace orb::platform {
class Platform;
}

namespace orb::qso {

// The width the padded own call is filled to with blanks.
inline constexpr size_t paddedCallWidth = 10;

// The base call of a call sign: of the first two pieces between "/", the
// first that is a call sign (a country prefix or a suffix is dropped);
// empty when neither is.
std::string baseCallOf(std::string_view call);

// The call sign of the host's own-call text as the operator gave it, before
// it is reduced to the base call; empty when the text holds none.
std::string ownCallAsGiven(std::string_view text);

// Sets ownCall and ownCallPadded from the call sign in `text` (and the
// operator id when it is empty), then the own country and continent from
// the call as given (mult::ownStationLocation).
void updateSentCall(Station& station, mult::MultiplierData& multipliers,
                    platform::Platform& platform, std::string_view text);

// The padded own call without its blanks, at most 12 characters.
std::string sentCall(const Station& station);

// Whether the sent exchange carries a serial; says so in a message when not.
bool validateSentExchange(platform::Platform& platform, std::string_view text);

}  // namespace orb::qso
