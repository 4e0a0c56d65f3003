// Message box, shell, clock, locale and screen of the Windows platform.
#include <windows.h>
// after windows.h, which it needs
#include <shellapi.h>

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
CivilTime fromSystemTime(const SYSTEMTIME& t) {
  return CivilTime{t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds};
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

CivilTime Win32Platform::localNow() {
  SYSTEMTIME t{};
  GetLocalTime(&t);
  return fromSystemTime(t);
}

CivilTime Win32Platform::utcNow() {
  SYSTEMTIME t{};
  GetSystemTime(&t);
  return fromSystemTime(t);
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
