// The module's windows as the frame shows them: the real ones of the running
// system (win32/; on other systems each says on standard error that it cannot
// be shown), or those a test or a tool installed in their place. The window
// code draws models of calendar/ and forms/, so it sits above them; only the
// frame reaches it.
#pragma once

#include "forms/window_runner.h"

namespace orb::windows {

// The windows of the running system.
forms::WindowRunner& nativeWindows();

// The windows in use: the native ones unless a test or a tool installed its
// own. `install(nullptr)` returns to the native windows. Not exported.
forms::WindowRunner& current();
void install(forms::WindowRunner* windows);

}  // namespace orb::windows
