// The Linux platform: files, clock and locale for real; a message box is one
// line on standard error.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/platform.h"

namespace orb::platform {

class PosixPlatform : public Platform {
 public:
  void messageBox(std::string_view text) override;
  void shellOpen(std::string_view address) override;
  bool canOpenForReading(const std::string& path) override;
  bool isTooLargeToRead(const std::string& path) override;
  std::optional<std::vector<std::string>> readLines(const std::string& path) override;
  std::optional<std::string> readText(const std::string& path) override;
  bool writeFile(const std::string& path, std::string_view content) override;
  bool replaceFileAtomically(const std::string& path, std::string_view content) override;
  bool isSameFile(const std::string& a, const std::string& b) override;
  std::optional<CivilTime> fileWriteTime(const std::string& path) override;
  std::string hostExecutablePath() override;
  bool isFolderSeparator(char c) const override { return c == '/' || c == '\\'; }
  std::optional<ScreenArea> screenArea() override { return std::nullopt; }
  CivilTime localNow() override;
  CivilTime utcNow() override;
  const LocaleInfo& locale() override;

 private:
  std::optional<LocaleInfo> locale_;
  int64_t cachedUtcDay_ = INT64_MIN;  // days since 1970 of cachedUtcDate_
  CivilTime cachedUtcDate_;
  int64_t cachedUtcSecond_ = INT64_MIN;  // seconds since 1970 of cachedUtcTime_
  CivilTime cachedUtcTime_;
};

// The UTC civil time of a count of seconds since 1970-01-01 00:00 UTC.
CivilTime utcFromUnix(int64_t seconds, long microseconds);

// "\" separates folders as "/" does: turn it into "/" before the path
// reaches the file system.
std::string toPosixPath(const std::string& path);

}  // namespace orb::platform
