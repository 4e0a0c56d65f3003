// A fixed clock for the loaded Linux module (--now): from the call on,
// clock_gettime's real-time clocks read `now` and local time is UTC.
#pragma once

#include "platform/platform.h"

namespace orb::host {

void fixSystemClock(platform::UnixMilliseconds now);

}  // namespace orb::host
