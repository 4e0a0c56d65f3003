/*
 * Hands out one shared Win32 window runner, built over the native platform on first use.
 */
#include "windows/current_windows.h"
#include "windows/win32/win32_windows.h"

namespace orb::windows {

forms::WindowRunner& nativeWindows() {
  static Win32Windows windows(platform::nativePlatform());
  return windows;
}

}  // namespace orb::windows
