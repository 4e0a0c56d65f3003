// Messages, shell, clock, locale and windows of the Linux platform.
#include <langinfo.h>
#include <locale.h>
#include <time.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <iostream>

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

std::optional<UnixMilliseconds> localTimeOf(int64_t unixSeconds, int64_t millisecondOfSecond) {
  std::tm parts{};
  const std::time_t seconds = static_cast<std::time_t>(unixSeconds);
  if (!localtime_r(&seconds, &parts)) return std::nullopt;
  return (unixSeconds + parts.tm_gmtoff) * 1000 + millisecondOfSecond;
}

UnixMilliseconds PosixPlatform::localNow() {
  const timespec ts = realTimeNow();
  const int64_t millisecond = ts.tv_nsec / 1'000'000;
  return localTimeOf(ts.tv_sec, millisecond).value_or(int64_t{ts.tv_sec} * 1000 + millisecond);
}

UnixMilliseconds PosixPlatform::utcNow() {
  const timespec ts = realTimeNow();
  return int64_t{ts.tv_sec} * 1000 + ts.tv_nsec / 1'000'000;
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
