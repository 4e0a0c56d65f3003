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
  std::unique_ptr<ScratchFile> createScratchFile(std::string_view content,
                                                 WriteError& error) override;
  std::unique_ptr<ScratchFile> reserveScratchName(std::string_view suffix) override;
  bool isSameFile(const std::string& a, const std::string& b) override;
  std::optional<UnixMilliseconds> fileWriteTime(const std::string& path) override;
  std::string hostExecutablePath() override;
  // Windows takes "/" in a path as it takes "\".
  bool isFolderSeparator(char c) const override { return c == '\\' || c == '/'; }
  std::optional<ScreenArea> screenArea() override;
  UnixMilliseconds localNow() override;
  UnixMilliseconds utcNow() override;
  const LocaleInfo& locale() override;

  // How the paths of this platform turn into the wide paths of the system
  // and back: text in the code page of the narrow file calls (ANSI), as the
  // module's exports take paths. A host that holds its paths in UTF-8
  // overrides both.
  virtual std::wstring widePath(const std::string& path) const;
  virtual std::string narrowPath(const std::wstring& path) const;

 private:
  // The outputs of startReplacement (`writeDevicesDirectly` false) and
  // startOutput (true).
  std::unique_ptr<OutputFile> startOutputOf(const std::wstring& path, bool writeDevicesDirectly);

  std::optional<LocaleInfo> locale_;
};

}  // namespace orb::platform
