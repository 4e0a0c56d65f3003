/*
 * Checks the countdown window's model without a real window: a fake platform supplies the clock,
 * and the timer, key and close events are called by hand. The panel text stays empty until a timer
 * event reads the clock, so a test sets the time, raises the event and then reads the panel. Later
 * tests go through the exported calls: a contest definition is written to a temporary folder and
 * opened, and a callback plays the user while the countdown is shown. The fake platform also
 * collects messages, which show what is reported when no start can be worked out.
 */
#include "calendar/countdown.h"

#include <gtest/gtest.h>

#include "orb.h"
#include "support/fake_platform.h"
#include "support/naive_calendar.h"
#include "support/temp_dir.h"

namespace orb::calendar {
namespace {

using testing::CivilTime;

TEST(CountdownWindow, PanelTextAfterEachTimerEvent) {
  // Target: 24 May 2025 00:00 (contest time, UTC).
  const DateTime target = naive::dayNumber(2025, 5, 24);
  struct Case {
    CivilTime utc;
    const char* expected;
  };
  // The day count is rounded down and the rest counts up from there: one hour past the target is
  // -1 day plus 23 hours, and two days and one minute past it is -3 days plus 23:59. The clock
  // loses its seconds before the subtraction, so 23:59:30 still shows a whole minute to go.
  const Case cases[] = {
      {{2025, 5, 13, 20, 53, 0, 0}, "10:03:07:00"}, {{2025, 5, 23, 18, 30, 0, 0}, "0:05:30:00"},
      {{2025, 5, 24, 1, 0, 0, 0}, "-1:23:00:00"},   {{2025, 5, 24, 0, 0, 0, 0}, "0:00:00:00"},
      {{2025, 5, 24, 0, 0, 59, 999}, "0:00:00:00"},  // seconds never reach the text
      {{2025, 5, 23, 23, 59, 30, 0}, "0:00:01:00"}, {{2025, 1, 1, 0, 0, 0, 0}, "143:00:00:00"},
      {{2025, 5, 26, 0, 0, 0, 0}, "-2:00:00:00"},   {{2025, 5, 26, 0, 1, 0, 0}, "-3:23:59:00"},
  };
  testing::FakePlatform platform;
  platform.local =
      testing::unixMillisecondsOf({2000, 1, 1, 0, 0, 0, 0});  // the countdown reads UTC only
  CountdownWindowModel window(platform, target);
  EXPECT_EQ(window.panelText(), "");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    platform.setUtcTime(c.utc);
    window.tmNextTimer();
    EXPECT_EQ(window.panelText(), c.expected);
  }
}

TEST(CountdownWindow, TitleTargetLayoutAndEscape) {
  testing::FakePlatform platform;
  const DateTime target = naive::dayNumber(2025, 5, 24) + 14.5 / 24;
  CountdownWindowModel window(platform, target);
  EXPECT_EQ(window.title(), "Next running: 1430 24-May-25");
  EXPECT_EQ(window.target(), target);
  EXPECT_TRUE(window.timerEnabled());
  EXPECT_FALSE(window.closeRequested());
  EXPECT_EQ(CountdownWindowModel::clientWidth, 220);
  EXPECT_EQ(CountdownWindowModel::clientHeight, 54);

  char other = 'a';
  window.formKeyPress(other);
  EXPECT_EQ(other, 'a');
  EXPECT_FALSE(window.closeRequested());
  // The key is passed by reference: Escape comes back as 0, used up, while the 'a' above came back
  // unchanged.
  char escape = 27;
  window.formKeyPress(escape);
  EXPECT_EQ(escape, 0);
  EXPECT_TRUE(window.closeRequested());
  EXPECT_FALSE(window.timerEnabled());
}

// The 96-DPI design scaled to the display; a title wider than that widens
// the window to show it whole.
TEST(CountdownWindow, LayoutScalesWithTheDisplayAndGrowsToTheTitle) {
  using Layout = CountdownWindowModel::Layout;
  struct Case {
    int dpi, titleClientWidth;
    Layout expected;
  };
  // Halves round up: 54 at 120 DPI is 67.5 and gives 68. The title counts only when it is wider
  // than the scaled design, so 300 replaces 275 but 329 leaves 330.
  const Case cases[] = {
      {96, 0, {220, 54, 32}},    {96, 221, {221, 54, 32}}, {120, 0, {275, 68, 40}},
      {120, 300, {300, 68, 40}}, {144, 0, {330, 81, 48}},  {144, 329, {330, 81, 48}},
      {0, 150, {220, 54, 32}},  // no resolution known: the design
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.dpi) + " DPI, title " + std::to_string(c.titleClientWidth));
    EXPECT_EQ(CountdownWindowModel::layOut(c.dpi, c.titleClientWidth), c.expected);
  }
}

TEST(CountdownWindow, CloseBoxClosesIt) {
  testing::FakePlatform platform;
  CountdownWindowModel window(platform, 45000);
  window.close();
  EXPECT_TRUE(window.closeRequested());
}

TEST(CountdownWindow, OpenWithZeroStartShowsNothing) {
  testing::FakePlatform platform;
  // A start of 0 means that there is no start to count down to.
  openCountdownWindow(platform, platform, 0);
  EXPECT_EQ(platform.countdownShown, 0);
  openCountdownWindow(platform, platform, 45000.5);
  EXPECT_EQ(platform.countdownShown, 1);
}

class ShowCountdownExport : public ::testing::Test {
 protected:
  void open(const std::string& contestStart) {
    const std::string path = dir.write(
        "Contests/orb.def", "CONTEST_SHORTNAME=ORB-CW\nCONTEST_START=" + contestStart + "\n");
    orb_bool ok = 0;
    OPENCONTESTDATA(path.c_str(), &ok);
    // Drops whatever opening reported, so that a test sees only the messages of its own calls.
    module.platform.messages.clear();
  }
  testing::ScopedFakeModule module;
  testing::TempDir dir;
};

TEST_F(ShowCountdownExport, CountsDownToTheNextStartAndClosesOnEscape) {
  // Local time 5 hours behind UTC; this year's start (24 May 2025 00:00)
  // lies more than two days back in UTC, so next year's (30 May 2026) shows.
  module.platform.setLocalTime(CivilTime{2025, 5, 25, 20, 30, 0, 0}, -5);
  open("MAY,SAT,0,0000");
  std::string title, panel;
  bool closed = false;
  module.platform.onCountdown = [&](CountdownWindowModel& window) {
    title = window.title();
    // 18:59:30 at five hours behind UTC is 23:59:30, half a minute before the start; without its
    // seconds that leaves one minute.
    module.platform.setLocalTime(CivilTime{2026, 5, 29, 18, 59, 30, 0}, -5);
    window.tmNextTimer();
    panel = window.panelText();
    char key = 27;
    window.formKeyPress(key);
    closed = window.closeRequested();
  };
  SHOWCOUNTDOWN();
  EXPECT_EQ(module.platform.countdownShown, 1);
  // Both 24 May 2025 and 30 May 2026 are the last Saturday whose Sunday still falls in May; 31 May
  // 2025 is a Saturday too, but its Sunday is in June.
  EXPECT_EQ(title, "Next running: 0000 30-May-26");
  EXPECT_EQ(panel, "0:00:01:00");
  EXPECT_TRUE(closed);
  EXPECT_TRUE(module.platform.messages.empty());
  CLOSECONTESTDATA();
}

TEST_F(ShowCountdownExport, NoWindowWithoutAGeneralRule) {
  const std::string noRule = "No general rule is available for the start of this contest";
  struct Case {
    const char* contestStart;
    std::vector<std::string> messages;
  };
  // The lists are compared whole, so order counts: the three-digit hour is reported before the
  // missing rule.
  const Case cases[] = {
      {"MAY,SAT,11,0000", {noRule}},
      {"MAY,SAT,0,000", {"ERROR:Improper contest start hour - use 24 hour format", noRule}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.contestStart);
    open(c.contestStart);
    SHOWCOUNTDOWN();
    EXPECT_EQ(module.platform.countdownShown, 0);
    EXPECT_EQ(module.platform.messages, c.messages);
    CLOSECONTESTDATA();
  }
}

TEST(ShowCountdownBeforeOpen, SaysNoRuleIsAvailable) {
  testing::ScopedFakeModule module;
  SHOWCOUNTDOWN();
  EXPECT_EQ(module.platform.countdownShown, 0);
  // Asserted, not just expected, because the next check indexes the second message.
  ASSERT_EQ(module.platform.messages.size(), 2u);
  EXPECT_EQ(module.platform.messages[1],
            "No general rule is available for the start of this contest");
}

}  // namespace
}  // namespace orb::calendar
