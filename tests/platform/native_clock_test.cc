// The native platform's clocks and file times, as milliseconds since 1970:
// UTC is the system time the C library reads, and a file just written
// carries the local clock's time.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "platform/platform.h"
#include "support/temp_dir.h"

namespace orb::platform {
namespace {

TEST(NativeClock, UtcIsTheSystemTime) {
  Platform& platform = nativePlatform();
  const int64_t before = std::time(nullptr);
  const UnixMilliseconds utc = platform.utcNow();
  const int64_t after = std::time(nullptr);
  // A second either side for clocks that tick at different moments.
  EXPECT_GE(utc, (before - 1) * 1000);
  EXPECT_LT(utc, (after + 2) * 1000);
}

TEST(NativeClock, LocalTimeLiesWholeQuarterHoursFromUtc) {
  Platform& platform = nativePlatform();
  const UnixMilliseconds utc = platform.utcNow();
  const UnixMilliseconds local = platform.localNow();
  const int64_t quarterHours = (local - utc + 450'000 * (local >= utc ? 1 : -1)) / 900'000;
  EXPECT_LE(quarterHours, 14 * 4);
  EXPECT_GE(quarterHours, -14 * 4);
  // Both read at nearly one moment: what is left over is that moment.
  EXPECT_LT(std::abs(local - utc - quarterHours * 900'000), 10'000);
}

TEST(NativeClock, AFileJustWrittenCarriesTheLocalTime) {
  testing::TempDir dir;
  Platform& platform = nativePlatform();
  const std::string path = dir.write("written.txt", "text");
  const auto written = platform.fileWriteTime(path);
  const UnixMilliseconds local = platform.localNow();
  ASSERT_TRUE(written.has_value());
  // File systems keep write times in steps of up to two seconds.
  EXPECT_LT(std::abs(local - *written), 5'000);
  EXPECT_FALSE(platform.fileWriteTime(dir.pathOf("missing")).has_value());
}

}  // namespace
}  // namespace orb::platform
