/*
 * Converts between the module's date texts and whole minutes since 1970, so that session limits
 * and QSO times compare as plain integers. A window comes back only when both texts parse and the
 * end lies after the start, so a caller that gets one can rely on it not being empty.
 */
#include "module/session_window.h"

#include <chrono>
#include <cstdio>

#include "module/module_api.h"

namespace orb::host {

namespace {

// The module's "mm/dd/yyyy hh:nn:ss".
std::optional<int64_t> minuteOfModuleText(const std::string& text) {
  // All six numbers must be present, but the seconds are neither range-checked nor used.
  int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
  if (std::sscanf(text.c_str(), "%d/%d/%d %d:%d:%d", &month, &day, &year, &hour, &minute,
                  &second) != 6 ||
      year < 1900 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 ||
      hour > 23 || minute < 0 || minute > 59)
    return std::nullopt;
  const std::chrono::year_month_day date{std::chrono::year{year},
                                         std::chrono::month{static_cast<unsigned>(month)},
                                         std::chrono::day{static_cast<unsigned>(day)}};
  // The range test above lets 02/31 through; the calendar check here rejects it.
  if (!date.ok()) return std::nullopt;
  // 01/02/1970 01:30:00 gives 1440 + 60 + 30 = 1530.
  return std::chrono::minutes{std::chrono::sys_days{date}.time_since_epoch()}.count() + hour * 60 +
         minute;
}

std::string minuteText(int64_t minute) {
  // floor rounds towards the past, so `ofDay` stays within 0 to 1439 even before 1970: minute -1
  // becomes 1969-12-31 2359.
  const std::chrono::sys_days day{
      std::chrono::floor<std::chrono::days>(std::chrono::minutes{minute})};
  const std::chrono::year_month_day date{day};
  const int64_t ofDay = minute - std::chrono::minutes{day.time_since_epoch()}.count();
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d%02d", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(ofDay / 60), static_cast<int>(ofDay % 60));
  return text;
}

}  // namespace

std::optional<SessionWindow> sessionWindow(const ModuleExports& module) {
  const std::optional<int64_t> start = minuteOfModuleText(readText(module.GETSTARTTIMEOFSESSION));
  const std::optional<int64_t> end = minuteOfModuleText(readText(module.GETENDTIMEOFSESSION));
  if (!start || !end || *end <= *start) return std::nullopt;
  return SessionWindow{*start, *end};
}

std::string describeSession(const SessionWindow& window) {
  return minuteText(window.startMinute) + " to " + minuteText(window.endMinute) + " UTC";
}

void setClockToQso(LoadedModule& module, const std::optional<int64_t>& minute) {
  // Without a minute the module's clock is left as it is.
  if (minute) module.fixClock(*minute * 60'000);
}

}  // namespace orb::host
