// The module's windows with the Win32 API: the product. Each runs modally
// and returns when the user has closed it; a window that cannot be created
// says so in a message box of `platform`.
#pragma once

#include "forms/window_runner.h"
#include "platform/platform.h"

namespace orb::windows {

class Win32Windows final : public forms::WindowRunner {
 public:
  explicit Win32Windows(platform::Platform& platform) : platform_(platform) {}

  void runCountdownWindow(calendar::CountdownWindowModel& model) override;
  void runAboutWindow(forms::AboutWindowModel& model) override;
  void runAdifDialog(forms::AdifDialogModel& model) override;

 private:
  platform::Platform& platform_;
};

}  // namespace orb::windows
