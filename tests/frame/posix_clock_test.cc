// The Linux platform's UTC clock converts seconds to a civil time without
// libc: it must agree with gmtime_r everywhere.
#include <gtest/gtest.h>

#include <ctime>

#include "platform/posix/posix_platform.h"

namespace orb::platform {
namespace {

TEST(PosixClock, UtcConversionAgreesWithTheCLibrary) {
  // Leap days, century years, the epoch, times before it, the far future.
  const int64_t samples[] = {0,          -1,         59,          86399,       86400,
                             951782400,  951868799,  4107542400,  4107456000,  1740787199,
                             1798675200, 1798761599, -2208988800, 253402300799};
  for (int64_t seconds : samples) {
    SCOPED_TRACE(seconds);
    std::tm expected{};
    const std::time_t t = static_cast<std::time_t>(seconds);
    ASSERT_NE(gmtime_r(&t, &expected), nullptr);
    const CivilTime actual = utcFromUnix(seconds, 123456);
    EXPECT_EQ(actual.year, expected.tm_year + 1900);
    EXPECT_EQ(actual.month, expected.tm_mon + 1);
    EXPECT_EQ(actual.day, expected.tm_mday);
    EXPECT_EQ(actual.hour, expected.tm_hour);
    EXPECT_EQ(actual.minute, expected.tm_min);
    EXPECT_EQ(actual.second, expected.tm_sec);
    EXPECT_EQ(actual.millisecond, 123);
  }
  // Every day over five years, at a time near its end.
  for (int64_t day = 19000; day < 19000 + 5 * 366; ++day) {
    const int64_t seconds = day * 86400 + 86399;
    std::tm expected{};
    const std::time_t t = static_cast<std::time_t>(seconds);
    gmtime_r(&t, &expected);
    const CivilTime actual = utcFromUnix(seconds, 0);
    ASSERT_EQ(actual.day, expected.tm_mday) << seconds;
    ASSERT_EQ(actual.month, expected.tm_mon + 1) << seconds;
    ASSERT_EQ(actual.year, expected.tm_year + 1900) << seconds;
  }
}

}  // namespace
}  // namespace orb::platform
