// Placeholder until the real window lands: says the window is not available.
#include "platform/win32/win32_platform.h"

namespace orb::platform {

void Win32Platform::runCountdownWindow(calendar::CountdownWindowModel&) { messageBox("This window is not available yet"); }

}  // namespace orb::platform
