// A platform for tests: real files, a clock the test sets, recorded message
// boxes and shell requests, and windows answered by scripts.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "forms/window_runner.h"

#ifdef _WIN32
#include "platform/win32/win32_platform.h"
#else
#include "platform/posix/posix_platform.h"
#endif

namespace orb::testing {

// A date and time of day as a test writes a clock reading.
struct CivilTime {
  int year = 1970, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0, millisecond = 0;
};
// The reading as the platform gives it, counted on the tests' own calendar.
platform::UnixMilliseconds unixMillisecondsOf(const CivilTime& time);

// The files are those of the platform the module is built for.
#ifdef _WIN32
using NativePlatform = platform::Win32Platform;
#else
using NativePlatform = platform::PosixPlatform;
#endif

class FakePlatform : public NativePlatform, public forms::WindowRunner {
 public:
  FakePlatform();

  void messageBox(std::string_view text) override { messages.emplace_back(text); }
  void shellOpen(std::string_view address) override { openedAddresses.emplace_back(address); }
  std::optional<std::string> readText(const std::string& path) override;
  bool writeFile(const std::string& path, std::string_view content) override;
  platform::WriteResult replaceFileAtomically(const std::string& path,
                                              std::string_view content) override;
  std::string hostExecutablePath() override { return executablePath; }
  platform::UnixMilliseconds localNow() override { return local; }
  platform::UnixMilliseconds utcNow() override { return utc; }
  const platform::LocaleInfo& locale() override { return localeInfo; }
  std::optional<platform::ScreenArea> screenArea() override { return screen; }
  void runCountdownWindow(calendar::CountdownWindowModel& model) override;
  void runAboutWindow(forms::AboutWindowModel& model) override;
  void runAdifDialog(forms::AdifDialogModel& model) override;

  // Sets both clocks: `utc` is `local` shifted by `utcOffsetHours` back.
  void setLocalTime(const CivilTime& localTime, int utcOffsetHours = 0);
  // Sets the UTC clock alone.
  void setUtcTime(const CivilTime& utcTime) { utc = unixMillisecondsOf(utcTime); }

  std::vector<std::string> messages;
  std::vector<std::string> openedAddresses;
#ifdef _WIN32
  std::string executablePath = "C:\\nonexistent\\host\\host.exe";
#else
  std::string executablePath = "/nonexistent/host/host.exe";
#endif
  platform::UnixMilliseconds local = unixMillisecondsOf({2025, 5, 1, 12, 0, 0, 0});
  platform::UnixMilliseconds utc = local;
  platform::LocaleInfo localeInfo;
  std::optional<platform::ScreenArea> screen;  // none unless a test sets one
  bool failWrites = false;                     // every file write fails, as on a full disk

  // Read faults, as of a failing disk or a file locked after its open: the
  // file still opens for reading, but reading `path` fails. `nthRead` counts
  // the reads of that path from 1; 0 fails every read of it.
  void failReadOf(const std::string& path, int nthRead = 0);
  // How often `path` has been read (failed reads included).
  int readsOf(const std::string& path) const;

  // What the windows do when shown; unset, they close at once.
  std::function<void(calendar::CountdownWindowModel&)> onCountdown;
  std::function<void(forms::AboutWindowModel&)> onAbout;
  std::function<void(forms::AdifDialogModel&)> onAdifDialog;
  int countdownShown = 0, aboutShown = 0, adifShown = 0;

 private:
  bool nextReadFails(const std::string& path);         // counts the read
  std::map<std::string, std::set<int>> failingReads_;  // path -> read numbers, 0 for all
  std::map<std::string, int> readCounts_;
};

// Installs a fresh module and a FakePlatform, as the platform and the
// windows, for the life of the object.
class ScopedFakeModule {
 public:
  ScopedFakeModule();
  ~ScopedFakeModule();
  FakePlatform platform;
};

}  // namespace orb::testing
