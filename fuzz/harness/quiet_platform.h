// The platform every fuzz target installs: real files, but only inside one
// scratch folder; message boxes swallowed, a clock the target sets and
// moves, a fixed locale, screens where the About window's user says. A fuzzed path can never reach
// a file outside the scratch folder, for reading or for writing. The windows are used from the
// input the target names (window_scripts.h) or, without one, closed at
// once. Every write is checked: the planted files of the export folder stay
// as they are, a file replaced keeps its permissions, and the ADIF export
// leaves the host's log alone and no scratch file behind.
#pragma once

#include <cstdint>
#include <string>

#include "forms/window_runner.h"
#include "harness/byte_reader.h"
#include "harness/export_scene.h"
#include "platform/posix/posix_platform.h"

namespace orb::fuzz {

class QuietPlatform : public platform::PosixPlatform, public forms::WindowRunner {
 public:
  explicit QuietPlatform(std::string scratchFolder);

  void messageBox(std::string_view) override;
  void shellOpen(std::string_view) override {}
  bool canOpenForReading(const std::string& path) override;
  bool isTooLargeToRead(const std::string& path) override;
  std::optional<std::string> readText(const std::string& path) override;
  bool writeFile(const std::string& path, std::string_view content) override;
  platform::WriteResult replaceFileAtomically(const std::string& path,
                                              std::string_view content) override;
  bool isSameFile(const std::string& a, const std::string& b) override;
  std::optional<platform::UnixMilliseconds> fileWriteTime(const std::string& path) override;
  std::string hostExecutablePath() override { return scratch_ + "\\host.exe"; }
  platform::UnixMilliseconds localNow() override { return (utcSeconds_ + localOffset_) * 1000; }
  platform::UnixMilliseconds utcNow() override { return utcSeconds_ * 1000; }
  const platform::LocaleInfo& locale() override { return localeInfo_; }
  std::optional<platform::ScreenArea> screenArea() override { return screen_; }
  void runCountdownWindow(calendar::CountdownWindowModel& window) override;
  void runAboutWindow(forms::AboutWindowModel& window) override;
  void runAdifDialog(forms::AdifDialogModel& dialog) override;

  // True for a path that names something inside the scratch folder.
  bool inScratch(const std::string& path) const;

  // The clock: seconds from 1970-01-01 00:00 UTC, kept within the years 1
  // to 9999, and local time that far ahead of UTC (none when local time
  // would leave those years).
  void setClock(int64_t utcSeconds, int32_t localOffsetSeconds);
  void advanceClock(int64_t seconds);

  // The windows take the user's actions from `user` (null: they close at
  // once). The reader must outlive the windows it drives.
  void useWindowsFrom(ByteReader* user) { user_ = user; }
  // Where the screens are, as the About window's user sees them.
  void setScreenArea(std::optional<platform::ScreenArea> screen) { screen_ = screen; }
  // The log file the host last named, which no export may write.
  void hostNamedLog(const char* path) { hostLog_ = path ? path : ""; }
  ExportScene& exportScene() { return scene_; }

  // Back to the state before any input: clock, counts, windows closed at
  // once, no log named, the export folder laid out again when used.
  void reset();

  long messages = 0;
  long windows = 0;

 private:
  void checkWrite(const std::string& path, const std::vector<std::string>& before,
                  const std::string& logBefore);
  std::string scratch_;
  platform::LocaleInfo localeInfo_;
  int64_t utcSeconds_ = 0;
  int32_t localOffset_ = 0;
  ByteReader* user_ = nullptr;
  std::optional<platform::ScreenArea> screen_;
  std::string hostLog_;
  ExportScene scene_;
  bool exportUnderWay_ = false;  // from a confirmed dialog to the write or a message
};

}  // namespace orb::fuzz
