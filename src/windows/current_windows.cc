/*
 * Picks the installed runner over the native one; its installer keeps it alive meanwhile.
 */
#include "windows/current_windows.h"

namespace orb::windows {

namespace {
forms::WindowRunner* installed = nullptr;
}

forms::WindowRunner& current() { return installed ? *installed : nativeWindows(); }

void install(forms::WindowRunner* windows) { installed = windows; }

}  // namespace orb::windows
