// Placeholder until the real window lands: says the window is not available.
#include "platform/win32/win32_platform.h"

namespace orb::platform {

void Win32Platform::runAdifDialog(forms::AdifDialogModel&) { messageBox("This window is not available yet"); }

}  // namespace orb::platform
