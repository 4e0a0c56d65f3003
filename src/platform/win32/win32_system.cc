// Message box, shell, clock, locale and screen of the Windows platform.
#include <windows.h>
// after windows.h, which it needs
#include <shellapi.h>

#include <chrono>

#include "platform/win32/win32_platform.h"

namespace orb::platform {

Platform& nativePlatform() {
  static Win32Platform platform;
  return platform;
}

void Win32Platform::messageBox(std::string_view text) {
  const std::string copy(text);
  MessageBoxA(GetActiveWindow(), copy.c_str(), "ORB", MB_OK | MB_TASKMODAL);
}

void Win32Platform::shellOpen(std::string_view address) {
  const std::string copy(address);
  ShellExecuteA(GetActiveWindow(), "open", copy.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

namespace {
// The clock's date and time of day as milliseconds since 1970 on the same
// calendar. The clock is read through GetLocalTime and GetSystemTime, which
// a host may replace to fix the time the module sees.
UnixMilliseconds millisecondsOf(const SYSTEMTIME& t) {
  using namespace std::chrono;
  const sys_days date = year{t.wYear} / month{t.wMonth} / day{t.wDay};
  const milliseconds time =
      hours{t.wHour} + minutes{t.wMinute} + seconds{t.wSecond} + milliseconds{t.wMilliseconds};
  return (date.time_since_epoch() + time).count();
}

std::string localeText(LCTYPE item) {
  char buffer[80];
  const int n = GetLocaleInfoA(LOCALE_USER_DEFAULT, item, buffer, sizeof buffer);
  if (n <= 1) return {};
  return std::string(buffer, static_cast<size_t>(n - 1));
}
}  // namespace

std::optional<ScreenArea> Win32Platform::screenArea() {
  const int width = GetSystemMetrics(SM_CXVIRTUALSCREEN);
  const int height = GetSystemMetrics(SM_CYVIRTUALSCREEN);
  if (width <= 0 || height <= 0) return std::nullopt;
  const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
  const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  return ScreenArea{left, top, left + width, top + height};
}

UnixMilliseconds Win32Platform::localNow() {
  SYSTEMTIME t{};
  GetLocalTime(&t);
  return millisecondsOf(t);
}

UnixMilliseconds Win32Platform::utcNow() {
  SYSTEMTIME t{};
  GetSystemTime(&t);
  return millisecondsOf(t);
}

const LocaleInfo& Win32Platform::locale() {
  if (locale_) return *locale_;
  LocaleInfo info;
  const std::string date = localeText(LOCALE_SDATE);
  if (!date.empty()) info.dateSeparator = date[0];
  const std::string time = localeText(LOCALE_STIME);
  if (!time.empty()) info.timeSeparator = time[0];
  for (int i = 0; i < 12; ++i) {
    const std::string name = localeText(static_cast<LCTYPE>(LOCALE_SABBREVMONTHNAME1 + i));
    if (!name.empty()) info.shortMonthNames[i] = name;
  }
  locale_ = info;
  return *locale_;
}

}  // namespace orb::platform
