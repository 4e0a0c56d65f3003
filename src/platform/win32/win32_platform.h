// The Windows platform: the product. Files, clock, locale, message box and
// shell through the Win32 API.
#pragma once

#include <optional>

#include "platform/platform.h"

namespace orb::platform {

class Win32Platform : public Platform {
 public:
  void messageBox(std::string_view text) override;
  void shellOpen(std::string_view address) override;
  bool canOpenForReading(const std::string& path) override;
  bool isTooLargeToRead(const std::string& path) override;
  std::optional<std::string> readText(const std::string& path) override;
  bool writeFile(const std::string& path, std::string_view content) override;
  bool replaceFileAtomically(const std::string& path, std::string_view content) override;
  bool isSameFile(const std::string& a, const std::string& b) override;
  std::optional<UnixMilliseconds> fileWriteTime(const std::string& path) override;
  std::string hostExecutablePath() override;
  // Windows takes "/" in a path as it takes "\".
  bool isFolderSeparator(char c) const override { return c == '\\' || c == '/'; }
  std::optional<ScreenArea> screenArea() override;
  UnixMilliseconds localNow() override;
  UnixMilliseconds utcNow() override;
  const LocaleInfo& locale() override;

 private:
  std::optional<LocaleInfo> locale_;
};

}  // namespace orb::platform
