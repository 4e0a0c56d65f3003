// The Windows platform: the product. Files, clock, locale, message box and
// shell through the Win32 API.
#pragma once

#include <memory>
#include <optional>
#include <string>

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
  std::unique_ptr<OutputFile> startReplacement(const std::string& path) override;
  std::unique_ptr<OutputFile> startOutput(const std::string& path) override;
  bool isSameFile(const std::string& a, const std::string& b) override;
  std::optional<UnixMilliseconds> fileWriteTime(const std::string& path) override;
  std::string hostExecutablePath() override;
  // Windows takes "/" in a path as it takes "\".
  bool isFolderSeparator(char c) const override { return c == '\\' || c == '/'; }
  std::optional<ScreenArea> screenArea() override;
  UnixMilliseconds localNow() override;
  UnixMilliseconds utcNow() override;
  const LocaleInfo& locale() override;

  // The outputs of startReplacement (`writeDevicesDirectly` false) and
  // startOutput (true) for a path given wide, as a host that holds its
  // paths in Unicode has them.
  std::unique_ptr<OutputFile> startOutputOf(const std::wstring& path, bool writeDevicesDirectly);
  // A path of the narrow file calls (the ANSI code page) as the wide calls
  // take it.
  std::wstring widePath(const std::string& path) const;

 private:
  std::optional<LocaleInfo> locale_;
};

}  // namespace orb::platform
