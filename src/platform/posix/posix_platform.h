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
  std::optional<std::string> readText(const std::string& path) override;
  bool writeFile(const std::string& path, std::string_view content) override;
  std::unique_ptr<OutputFile> startReplacement(const std::string& path) override;
  std::unique_ptr<OutputFile> startOutput(const std::string& path) override;
  std::unique_ptr<ScratchFile> createScratchFile(std::string_view content,
                                                 WriteError& error) override;
  std::unique_ptr<ScratchFile> reserveScratchName(std::string_view suffix) override;
  bool isSameFile(const std::string& a, const std::string& b) override;
  std::optional<UnixMilliseconds> fileWriteTime(const std::string& path) override;
  std::string hostExecutablePath() override;
  bool isFolderSeparator(char c) const override { return c == '/' || c == '\\'; }
  std::optional<ScreenArea> screenArea() override { return std::nullopt; }
  UnixMilliseconds localNow() override;
  UnixMilliseconds utcNow() override;
  const LocaleInfo& locale() override;

 private:
  std::optional<LocaleInfo> locale_;
};

// A UTC time, given as seconds and milliseconds since 1970, as the time of
// the local wall clock by the time-zone rules of the process (TZ). Nothing
// where the rules give no answer.
std::optional<UnixMilliseconds> localTimeOf(int64_t unixSeconds, int64_t millisecondOfSecond);

// How a replacement's scratch file comes to be: unnamed (O_TMPFILE) where
// the file system takes it, else under a random name; or under a random
// name only, as on a file system without unnamed files.
enum class ScratchNaming { unnamedWherePossible, namedOnly };

// The outputs of startReplacement (`writeDevicesDirectly` false) and
// startOutput (true), with the scratch file made as `naming` says.
std::unique_ptr<OutputFile> startPosixOutput(const std::string& path, ScratchNaming naming,
                                             bool writeDevicesDirectly);

// A path in `folder` whose name is `prefix`, 16 random hexadecimal digits
// and `suffix`.
std::string randomScratchName(const std::string& folder, std::string_view prefix,
                              std::string_view suffix);

// Whether an O_TMPFILE open failed because the kernel or the file system
// has no unnamed files, rather than for a reason a named file meets too.
bool unnamedFilesRefused(int error);

// "\" separates folders as "/" does: turn it into "/" before the path
// reaches the file system.
std::string toPosixPath(const std::string& path);

}  // namespace orb::platform
