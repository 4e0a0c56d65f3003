// Messages, shell, clock, locale and windows of the Linux platform.
#include <langinfo.h>
#include <locale.h>
#include <sys/time.h>

#include <cctype>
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

CivilTime fromTm(const std::tm& t, long microseconds) {
  return CivilTime{t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min,
                   t.tm_sec,         static_cast<int>(microseconds / 1000)};
}

CivilTime now(bool utc) {
  timeval tv{};
  gettimeofday(&tv, nullptr);
  std::tm parts{};
  const std::time_t seconds = tv.tv_sec;
  if (utc)
    gmtime_r(&seconds, &parts);
  else
    localtime_r(&seconds, &parts);
  return fromTm(parts, tv.tv_usec);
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

CivilTime PosixPlatform::localNow() { return now(false); }
CivilTime PosixPlatform::utcNow() { return now(true); }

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

void PosixPlatform::runCountdownWindow(calendar::CountdownWindowModel&) {
  std::cerr << "ORB: the countdown window cannot be shown on this system\n";
}

void PosixPlatform::runAboutWindow(forms::AboutWindowModel&) {
  std::cerr << "ORB: the About window cannot be shown on this system\n";
}

void PosixPlatform::runAdifDialog(forms::AdifDialogModel&) {
  std::cerr << "ORB: the ADIF export dialog cannot be shown on this system; export cancelled\n";
}

}  // namespace orb::platform
