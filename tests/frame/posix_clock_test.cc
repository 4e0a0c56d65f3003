// The Linux platform's clock gives milliseconds since 1970; the calendar
// turns them into dates with <chrono>. Both must agree with the C library:
// gmtime_r for UTC, localtime_r for the local wall clock.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "calendar/date_time.h"
#include "platform/posix/posix_platform.h"

namespace orb::platform {
namespace {

std::string cLibraryText(const std::tm& t) {
  char text[40];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &t);
  return text;
}

std::string calendarText(UnixMilliseconds time) {
  return calendar::formatDateTimeText(calendar::dateTimeOfUnixMilliseconds(time),
                                      "yyyy-mm-dd hh:nn:ss", LocaleInfo{});
}

TEST(PosixClock, UtcDatesAgreeWithTheCLibrary) {
  // Leap days, century years, the epoch, times before it, the far future.
  const int64_t samples[] = {0,          -1,         59,          86399,       86400,
                             951782400,  951868799,  4107542400,  4107456000,  1740787199,
                             1798675200, 1798761599, -2208988800, 253402300799};
  for (int64_t seconds : samples) {
    SCOPED_TRACE(seconds);
    std::tm expected{};
    const std::time_t t = static_cast<std::time_t>(seconds);
    ASSERT_NE(gmtime_r(&t, &expected), nullptr);
    EXPECT_EQ(calendarText(seconds * 1000 + 123), cLibraryText(expected));
  }
  // Every day over five years, at a time near its end.
  for (int64_t day = 19000; day < 19000 + 5 * 366; ++day) {
    const int64_t seconds = day * 86400 + 86399;
    std::tm expected{};
    const std::time_t t = static_cast<std::time_t>(seconds);
    gmtime_r(&t, &expected);
    ASSERT_EQ(calendarText(seconds * 1000 + 999), cLibraryText(expected)) << seconds;
  }
}

// Sets TZ for the life of the object, and puts the earlier one back.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) old_ = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~ScopedTimeZone() {
    if (old_)
      setenv("TZ", old_->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

 private:
  std::optional<std::string> old_;
};

TEST(PosixClock, LocalTimeFollowsTheTimeZoneRules) {
  const ScopedTimeZone zone("EST5EDT,M3.2.0,M11.1.0");
  struct Case {
    int64_t utcSeconds;
    int64_t offsetHours;
  };
  const Case cases[] = {
      {1736000000, -5},   // January 2025: standard time
      {1751000000, -4},   // June 2025: daylight saving time
      {0, -5},            // the epoch itself
      {-2208988800, -5},  // 1 January 1900
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utcSeconds);
    const auto local = localTimeOf(c.utcSeconds, 250);
    ASSERT_TRUE(local.has_value());
    EXPECT_EQ(*local, (c.utcSeconds + c.offsetHours * 3600) * 1000 + 250);
    std::tm expected{};
    const std::time_t t = static_cast<std::time_t>(c.utcSeconds);
    ASSERT_NE(localtime_r(&t, &expected), nullptr);
    EXPECT_EQ(calendarText(*local), cLibraryText(expected));
  }
}

}  // namespace
}  // namespace orb::platform
