// What shows the module's windows: the countdown, the About window and the
// ADIF export dialog. Each call draws the model, feeds it the user's events
// and returns when the window has closed. The real windows live above the
// models (src/windows/); tests and tools answer them with scripts.
#pragma once

#include "calendar/countdown.h"

namespace orb::forms {

class AboutWindowModel;
class AdifDialogModel;

class WindowRunner : public calendar::CountdownWindowRunner {
 public:
  virtual void runAboutWindow(AboutWindowModel& model) = 0;
  virtual void runAdifDialog(AdifDialogModel& model) = 0;
};

}  // namespace orb::forms
