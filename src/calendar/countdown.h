// The countdown window TfmTimeNext as a model: its title, target, panel text
// and key handling, and the layout the window code draws. The window code
// shows the window, calls tmNextTimer every timerIntervalMs and formKeyPress
// for every key, and closes the window once closeRequested() is true.
#pragma once

#include <cstdint>
#include <string>

#include "calendar/date_time.h"
#include "platform/display_scale.h"
#include "platform/platform.h"

namespace orb::calendar {

class CountdownWindowModel {
 public:
  // Layout and look of the window, at 96 pixels per inch.
  static constexpr int clientWidth = 220;
  static constexpr int clientHeight = 54;
  static constexpr int designLeft = 436;
  static constexpr int designTop = 257;
  static constexpr const char* fontName = "MS Sans Serif";
  static constexpr int panelFontHeight = 32;               // pixels, bold
  static constexpr uint32_t panelColorRgb = 0x000080;      // navy
  static constexpr uint32_t panelTextColorRgb = 0xFFFF00;  // yellow
  static constexpr unsigned timerIntervalMs = 1000;
  static constexpr const char* designTitle = "Countdown to Next Event";

  // The layout at `dpi` pixels per inch: the design scaled, the client area
  // widened to `titleClientWidth` when the title needs that much to show
  // whole (the system's caption font grows with the resolution), the panel
  // filling the client area.
  struct Layout {
    int clientWidth = 0, clientHeight = 0;
    int panelFontHeight = 0;
    bool operator==(const Layout&) const = default;
  };
  static Layout layOut(int dpi, int titleClientWidth);

  // A window counting down to `target`, with the title for it, the timer
  // enabled and the panel empty until the first timer event.
  CountdownWindowModel(platform::Platform& platform, DateTime target);

  const std::string& title() const { return title_; }
  DateTime target() const { return target_; }
  const std::string& panelText() const { return panelText_; }
  bool timerEnabled() const { return timerEnabled_; }
  bool closeRequested() const { return closeRequested_; }

  // The timer event: the panel shows days:hh:nn:ss from UTC now (in whole
  // minutes) to the target; the days round towards minus infinity.
  void tmNextTimer();
  // The form's key press (key preview): Escape (27) is swallowed, set to 0,
  // and closes the window; other keys do nothing.
  void formKeyPress(char& key);
  // The close box, or the window going away.
  void close();

 private:
  platform::Platform& platform_;
  DateTime target_ = 0;
  std::string title_ = designTitle;
  std::string panelText_;
  bool timerEnabled_ = false;
  bool closeRequested_ = false;
};

// What shows the countdown window: it draws the model, feeds it the user's
// events and returns when the window has closed. The real window lives
// above this layer (src/windows/); tests answer it with scripts.
class CountdownWindowRunner {
 public:
  virtual ~CountdownWindowRunner() = default;
  virtual void runCountdownWindow(CountdownWindowModel& model) = 0;
};

// The panel text for a span `target - now` in days: whole days (rounded
// towards minus infinity) and ":hh:nn:ss" of the rest.
std::string countdownText(DateTime span, const platform::LocaleInfo& locale);

// Shows the countdown window for a start instant that is not zero and
// returns once the user has closed it. A zero start shows nothing.
void openCountdownWindow(platform::Platform& platform, CountdownWindowRunner& windows,
                         DateTime start);

// The host's request: the next start of the rule, or the message that no
// start is known.
void showCountdown(platform::Platform& platform, CountdownWindowRunner& windows,
                   std::string_view contestStartText);

}  // namespace orb::calendar
