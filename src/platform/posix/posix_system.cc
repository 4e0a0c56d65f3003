// Messages, shell, clock, locale and windows of the Linux platform.
#include <langinfo.h>
#include <locale.h>
#include <time.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <iostream>

#include "platform/civil_days.h"
#include "platform/posix/posix_platform.h"

namespace orb::platform {

Platform& nativePlatform() {
  static PosixPlatform platform;
  return platform;
}

void PosixPlatform::messageBox(std::string_view text) {
  std::cerr << "ORB message: " << text << '\n';
}

void PosixPlatform::shellOpen(std::string_view address) {
  // No desktop shell is assumed here; say what would be opened.
  std::cerr << "ORB: would open " << address << '\n';
}

namespace {

CivilTime fromTm(const std::tm& t, long microseconds) {
  return CivilTime{t.tm_year + 1900,
                   t.tm_mon + 1,
                   t.tm_mday,
                   t.tm_hour,
                   t.tm_min,
                   t.tm_sec,
                   static_cast<int>(microseconds / 1000)};
}

// UTC needs no time-zone rules: the civil date follows from the day count
// alone. It spares the spot store libc's locked conversion.
CivilTime utcDateOfDay(int64_t days) {
  const CivilDay civil = civilFromDays(days);
  CivilTime date;
  date.year = civil.year;
  date.month = civil.month;
  date.day = civil.day;
  return date;
}

// Whole days since 1970 and the seconds of the day, for times before 1970 too.
void splitUnixSeconds(int64_t seconds, int64_t& days, int64_t& secondOfDay) {
  days = seconds / 86400;
  secondOfDay = seconds % 86400;
  if (secondOfDay < 0) {
    secondOfDay += 86400;
    --days;
  }
}

CivilTime withTimeOfDay(CivilTime date, int64_t secondOfDay, long microseconds) {
  date.hour = static_cast<int>(secondOfDay / 3600);
  date.minute = static_cast<int>(secondOfDay % 3600 / 60);
  date.second = static_cast<int>(secondOfDay % 60);
  date.millisecond = static_cast<int>(microseconds / 1000);
  return date;
}

// The coarse clock (a few milliseconds of resolution, like the Windows system
// time) is read without touching the hardware counter: the spot listing
// reads the clock once per spot shown.
timespec realTimeNow() {
  timespec ts{};
  if (clock_gettime(CLOCK_REALTIME_COARSE, &ts) != 0) clock_gettime(CLOCK_REALTIME, &ts);
  return ts;
}

// The first character of a strftime pattern that is neither a conversion
// nor a letter: the separator the pattern uses.
char separatorOf(const char* pattern, char fallback) {
  if (!pattern) return fallback;
  for (const char* p = pattern; *p; ++p) {
    if (*p == '%') {
      if (p[1]) ++p;
      continue;
    }
    const unsigned char c = static_cast<unsigned char>(*p);
    if (c > ' ' && c < 127 && !std::isalnum(c)) return *p;
  }
  return fallback;
}

}  // namespace

CivilTime utcFromUnix(int64_t seconds, long microseconds) {
  int64_t days = 0, secondOfDay = 0;
  splitUnixSeconds(seconds, days, secondOfDay);
  return withTimeOfDay(utcDateOfDay(days), secondOfDay, microseconds);
}

CivilTime PosixPlatform::localNow() {
  const timespec ts = realTimeNow();
  std::tm parts{};
  const std::time_t seconds = ts.tv_sec;
  localtime_r(&seconds, &parts);
  return fromTm(parts, ts.tv_nsec / 1000);
}

CivilTime PosixPlatform::utcNow() {
  const timespec ts = realTimeNow();
  const long millisecond = ts.tv_nsec / 1'000'000;
  // The coarse clock moves every few milliseconds: between its ticks the
  // last answer stands.
  if (ts.tv_sec == cachedUtcSecond_ && millisecond == cachedUtcTime_.millisecond)
    return cachedUtcTime_;
  int64_t days = 0, secondOfDay = 0;
  splitUnixSeconds(ts.tv_sec, days, secondOfDay);
  // The date changes once a day; keep it rather than work it out per call.
  if (days != cachedUtcDay_) {
    cachedUtcDate_ = utcDateOfDay(days);
    cachedUtcDay_ = days;
  }
  cachedUtcTime_ = withTimeOfDay(cachedUtcDate_, secondOfDay, ts.tv_nsec / 1000);
  cachedUtcSecond_ = ts.tv_sec;
  return cachedUtcTime_;
}

const LocaleInfo& PosixPlatform::locale() {
  if (locale_) return *locale_;
  LocaleInfo info;
  // The user's regional settings, read without changing the process locale.
  locale_t user = newlocale(LC_ALL_MASK, "", static_cast<locale_t>(0));
  if (user) {
    info.dateSeparator = separatorOf(nl_langinfo_l(D_FMT, user), '/');
    info.timeSeparator = separatorOf(nl_langinfo_l(T_FMT, user), ':');
    static const nl_item months[12] = {ABMON_1, ABMON_2, ABMON_3, ABMON_4,  ABMON_5,  ABMON_6,
                                       ABMON_7, ABMON_8, ABMON_9, ABMON_10, ABMON_11, ABMON_12};
    for (int i = 0; i < 12; ++i) {
      const char* name = nl_langinfo_l(months[i], user);
      if (name && *name) info.shortMonthNames[i] = name;
    }
    freelocale(user);
  }
  locale_ = info;
  return *locale_;
}

}  // namespace orb::platform
