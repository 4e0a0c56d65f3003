// Without a window toolkit the module's windows cannot be shown: each says
// so on standard error and returns as if the user had closed it at once (the
// ADIF dialog as cancelled).
#include <iostream>

#include "windows/current_windows.h"

namespace orb::windows {

namespace {

class ConsoleWindows final : public forms::WindowRunner {
 public:
  void runCountdownWindow(calendar::CountdownWindowModel&) override {
    std::cerr << "ORB: the countdown window cannot be shown on this system\n";
  }
  void runAboutWindow(forms::AboutWindowModel&) override {
    std::cerr << "ORB: the About window cannot be shown on this system\n";
  }
  void runAdifDialog(forms::AdifDialogModel&) override {
    std::cerr << "ORB: the ADIF export dialog cannot be shown on this system; export cancelled\n";
  }
};

}  // namespace

forms::WindowRunner& nativeWindows() {
  static ConsoleWindows windows;
  return windows;
}

}  // namespace orb::windows
