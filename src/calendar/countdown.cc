/*
 * Turns the distance between the current UTC minute and a target instant into panel text, and
 * decides whether a countdown window opens at all. showCountdown gets the start from the rule text
 * and passes it to openCountdownWindow, which keeps the model on its stack while the runner works
 * with it. Each timer event recomputes the text from the clock instead of counting down, so late
 * or missed ticks add no drift.
 */
#include "calendar/countdown.h"

#include <algorithm>
#include <cmath>

#include "calendar/contest_start.h"

namespace orb::calendar {

CountdownWindowModel::CountdownWindowModel(platform::Platform& platform, DateTime target)
    : platform_(platform),
      target_(target),
      title_("Next running: " + formatDateTimeText(target, "hhnn dd-mmm-yy", platform.locale())),
      timerEnabled_(true) {}

CountdownWindowModel::Layout CountdownWindowModel::layOut(int dpi, int titleClientWidth) {
  Layout layout;
  layout.clientWidth = std::max(platform::scaledPixels(clientWidth, dpi), titleClientWidth);
  layout.clientHeight = platform::scaledPixels(clientHeight, dpi);
  layout.panelFontHeight = platform::scaledPixels(panelFontHeight, dpi);
  return layout;
}

void CountdownWindowModel::tmNextTimer() {
  panelText_ = countdownText(target_ - utcNowToMinute(platform_), platform_.locale());
}

void CountdownWindowModel::formKeyPress(char& key) {
  if (key != 27) return;
  key = 0;
  close();
}

void CountdownWindowModel::close() {
  closeRequested_ = true;
  timerEnabled_ = false;
}

std::string countdownText(DateTime span, const platform::LocaleInfo& locale) {
  // Whole milliseconds first, so that a span a hair below a whole day does
  // not lose that day to floating-point noise.
  const int64_t ms = std::llround(span * static_cast<double>(millisecondsPerDay));
  int64_t days = ms / millisecondsPerDay;
  int64_t rest = ms % millisecondsPerDay;
  // Division truncates towards zero, so a negative span needs a borrow from the days. For -0.25
  // days, ms is -21,600,000: days is 0 and rest -21,600,000, which become -1 and 64,800,000,
  // giving "-1:18:00:00" where the locale's time separator is ":".
  if (rest < 0) {
    rest += millisecondsPerDay;
    --days;
  }
  return std::to_string(days) +
         formatDateTimeText(static_cast<double>(rest) / millisecondsPerDay, ":hh:nn:ss", locale);
}

void openCountdownWindow(platform::Platform& platform, CountdownWindowRunner& windows,
                         DateTime start) {
  if (start == 0) return;
  CountdownWindowModel window(platform, start);
  windows.runCountdownWindow(window);
}

void showCountdown(platform::Platform& platform, CountdownWindowRunner& windows,
                   std::string_view contestStartText) {
  const DateTime start = nextContestStart(platform, contestStartText);
  if (start == 0) {
    platform.messageBox("No general rule is available for the start of this contest");
    return;
  }
  openCountdownWindow(platform, windows, start);
}

}  // namespace orb::calendar
