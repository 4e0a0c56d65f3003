// The platform orb-host installs in the core library linked into it (see
// core_library.h), in place of the native one: message boxes
// become lines on standard error (and are kept, so that a report can name
// the message a QSO drew), the host directory points at the bundled data,
// the clock can be fixed, and the module's windows are answered from the
// command line instead of being shown.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "files/host_output.h"
#include "forms/window_runner.h"

#ifdef _WIN32
#include "platform/win32/win32_platform.h"
#else
#include "platform/posix/posix_platform.h"
#endif

namespace orb::host {

#ifdef _WIN32
using NativePlatform = platform::Win32Platform;
#else
using NativePlatform = platform::PosixPlatform;
#endif

class HostPlatform : public NativePlatform, public forms::WindowRunner {
 public:
  // `hostDirectory` stands in for the folder of the host program: the module
  // finds the ADIF tag file (and the DLL_FILE and SPONSOR_LOGO_FILE names)
  // there.
  explicit HostPlatform(std::string hostDirectory);

  void messageBox(std::string_view text) override;
  std::string hostExecutablePath() override;
  platform::UnixMilliseconds localNow() override;
  platform::UnixMilliseconds utcNow() override;
  void runCountdownWindow(calendar::CountdownWindowModel& model) override;
  void runAboutWindow(forms::AboutWindowModel& model) override;
  void runAdifDialog(forms::AdifDialogModel& model) override;
#ifdef _WIN32
  // orb-host's paths are UTF-8; the native platform reads ANSI paths, so
  // each is handed on in the form modulePath() gives (host_platform_win32.cc);
  // readLines reads through readText.
  bool canOpenForReading(const std::string& path) override;
  bool isTooLargeToRead(const std::string& path) override;
  std::optional<std::string> readText(const std::string& path) override;
  bool writeFile(const std::string& path, std::string_view content) override;
  // Outputs and scratch files are reached by their wide names, which every
  // UTF-8 path has.
  std::wstring widePath(const std::string& path) const override;
  std::string narrowPath(const std::wstring& path) const override;
  bool isSameFile(const std::string& a, const std::string& b) override;
  std::optional<platform::UnixMilliseconds> fileWriteTime(const std::string& path) override;
#endif

  // Every message the module showed, in order.
  const std::vector<std::string>& messages() const { return messages_; }
  // The messages shown since position `from` of messages().
  std::vector<std::string> messagesSince(size_t from) const;

  // While quiet, messages are kept but not printed.
  bool quiet() const { return quiet_; }
  void setQuiet(bool quiet) { quiet_ = quiet; }

  // A fixed clock: local time and UTC both read `now`.
  void fixClock(platform::UnixMilliseconds now) { fixedNow_ = now; }

  // What the last countdown window would have shown: its target (days
  // since 30 December 1899, zero for none) and its panel after one tick.
  struct Countdown {
    double target = 0;
    std::string title, panel;
  };
  const std::optional<Countdown>& lastCountdown() const { return countdown_; }

  // What the ADIF dialog answers when the module shows it; without an
  // answer the dialog is cancelled.
  std::function<void(forms::AdifDialogModel&)> onAdifDialog;

 private:
  std::string hostDirectory_;
  std::vector<std::string> messages_;
  std::optional<platform::UnixMilliseconds> fixedNow_;
  bool quiet_ = false;
  std::optional<Countdown> countdown_;
};

}  // namespace orb::host
