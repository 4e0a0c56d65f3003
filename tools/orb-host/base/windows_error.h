// The system's text of a Windows error code, as the platform words it.
#pragma once

#include "platform/win32/win32_error.h"

namespace orb::host {

using platform::windowsErrorText;

}  // namespace orb::host
