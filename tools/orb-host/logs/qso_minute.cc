#include "logs/qso_minute.h"

#include <chrono>
#include <cstdio>

namespace orb::host {

namespace {

std::chrono::year_month_day dateOf(int year, int month, int day) {
  return std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} /
         std::chrono::day{static_cast<unsigned>(day)};
}

}  // namespace

bool isRealDay(int year, int month, int day) {
  if (year < 1900 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) return false;
  return dateOf(year, month, day).ok();
}

int64_t minuteOf(int year, int month, int day, int hour, int minute) {
  const std::chrono::sys_days date = dateOf(year, month, day);
  return std::chrono::minutes{date.time_since_epoch()}.count() + hour * 60 + minute;
}

std::optional<int64_t> minuteOfQso(const std::string& date, const std::string& time) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0;
  if (date.size() != 10 || time.size() != 4 ||
      std::sscanf(date.c_str(), "%4d-%2d-%2d", &year, &month, &day) != 3 ||
      std::sscanf(time.c_str(), "%2d%2d", &hour, &minute) != 2)
    return std::nullopt;
  if (!isRealDay(year, month, day) || hour < 0 || hour > 23 || minute < 0 || minute > 59)
    return std::nullopt;
  return minuteOf(year, month, day, hour, minute);
}

}  // namespace orb::host
