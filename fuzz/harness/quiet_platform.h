// The platform every fuzz target installs: real files, but only inside one
// scratch folder; message boxes swallowed, windows closed at once, a clock
// the target sets, a fixed locale. A fuzzed path can never reach a file
// outside the scratch folder, for reading or for writing.
#pragma once

#include <string>

#include "forms/window_runner.h"
#include "platform/posix/posix_platform.h"

namespace orb::fuzz {

class QuietPlatform : public platform::PosixPlatform, public forms::WindowRunner {
 public:
  explicit QuietPlatform(std::string scratchFolder);

  void messageBox(std::string_view) override { ++messages; }
  void shellOpen(std::string_view) override {}
  bool canOpenForReading(const std::string& path) override;
  std::optional<std::vector<std::string>> readLines(const std::string& path) override;
  std::optional<std::string> readText(const std::string& path) override;
  bool writeFile(const std::string& path, std::string_view content) override;
  bool replaceFileAtomically(const std::string& path, std::string_view content) override;
  bool isSameFile(const std::string& a, const std::string& b) override;
  std::optional<platform::CivilTime> fileWriteTime(const std::string& path) override;
  std::string hostExecutablePath() override { return scratch_ + "\\host.exe"; }
  platform::CivilTime localNow() override { return local; }
  platform::CivilTime utcNow() override { return utc; }
  const platform::LocaleInfo& locale() override { return localeInfo_; }
  void runCountdownWindow(calendar::CountdownWindowModel&) override { ++windows; }
  void runAboutWindow(forms::AboutWindowModel&) override { ++windows; }
  void runAdifDialog(forms::AdifDialogModel&) override { ++windows; }

  // True for a path that names something inside the scratch folder.
  bool inScratch(const std::string& path) const;

  platform::CivilTime local{2025, 5, 1, 12, 0, 0, 0};
  platform::CivilTime utc{2025, 5, 1, 12, 0, 0, 0};
  long messages = 0;
  long windows = 0;

 private:
  std::string scratch_;
  platform::LocaleInfo localeInfo_;
};

}  // namespace orb::fuzz
