// The session exports and the countdown window through ORB.dll: the real
// window is found from a second thread, its panel read with WM_GETTEXT, and
// closed with Escape or its close box.
#include <cstdio>
#include <cstring>
#include <string>

#include "harness.h"
#include "support/naive_calendar.h"
#include "text_fit.h"

namespace {

// The tests' own calendar: day numbers since 30 December 1899.
using orb::calendar::naive::dayNumber;
using orb::calendar::naive::monthLength;
int weekday0(long day) { return static_cast<int>((day + 6) % 7); }  // 0 Sunday; day 0 a Saturday

// The rule "DEC,SUN,10,1200": the last Sunday of December at 12:00.
double lastSundayOfDecemberNoon(int year) {
  // Steps back from 31 December, at most six days: in 2024 that is a Tuesday, so two steps lead to
  // the 29th.
  long day = dayNumber(year, 12, 31);
  while (weekday0(day) != 0) --day;
  // Day numbers count from midnight, so half a day is 12:00.
  return day + 0.5;
}

// Now as a day number with the time as its fraction, 06:00 being 360 / 1440 = 0.25. Seconds are
// dropped, so that a span to a start lies on whole minutes.
double minutesNow(const SYSTEMTIME& t) {
  return dayNumber(t.wYear, t.wMonth, t.wDay) + (t.wHour * 60 + t.wMinute) / 1440.0;
}

std::string two(long v) {
  char text[8];
  std::snprintf(text, sizeof text, "%02ld", v);
  return text;
}

// days:hh:nn:00 of a span in days that lies on whole minutes.
std::string countdownText(double span) {
  // The cast cuts towards zero, so half a minute is added away from zero first; otherwise a span
  // stored slightly too small would lose a minute.
  const long minutes = static_cast<long>(span * 1440.0 + (span < 0 ? -0.5 : 0.5));
  long days = minutes / 1440, rest = minutes % 1440;
  // For a start already past, only the days carry the sign: -90 minutes become day -1 and 1350
  // minutes, "-1:22:30:00".
  if (rest < 0) {
    rest += 1440;
    --days;
  }
  return std::to_string(days) + ":" + two(rest / 60) + ":" + two(rest % 60) + ":00";
}

std::string definitionWith(const std::string& contestStart) {
  return orbwin::writeFile(
      "calendar.def", "CONTEST_SHORTNAME=ORB-CW\r\nBAND=20,14000,14350,3,2,3\r\nCONTEST_START=" +
                          contestStart + "\r\nSESSION=0000,1,2300,2\r\n");
}

// Opens the contest; any message box of the open is answered, so that a
// loader's complaint cannot block the test.
void openContest(const std::string& contestStart) {
  orb_bool ok = 0;
  const std::string path = definitionWith(contestStart);
  orbwin::MessageBoxAnswerer answerer;
  ORB(OPENCONTESTDATA)(path.c_str(), &ok);
  answerer.stop();
}

// A visible window of the test standing in for the host's main window.
HWND hostWindow() {
  // Created on the first call and shared by later ones.
  static HWND window = CreateWindowExA(0, "STATIC", "Host window", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                       10, 10, 200, 100, nullptr, nullptr, nullptr, nullptr);
  return window;
}

}  // namespace

// SHOWCOUNTDOWN returns only once the window is closed, so the driver must be set up before the
// call. It gathers what it sees in locals, which are checked after the call.
WIN_TEST(CountdownWindowShowsTheTimeToTheNextStartAndClosesOnEscape) {
  openContest("DEC,SUN,10,1200");
  HWND host = hostWindow();

  SYSTEMTIME local{}, utc{};
  GetLocalTime(&local);
  GetSystemTime(&utc);
  double start = lastSundayOfDecemberNoon(local.wYear);
  // A start stays the current one for two days after it has passed. That of 29 December 2024 12:00
  // holds until 31 December 12:00, and then the one of 2025 is expected.
  if (start + 2 < minutesNow(utc)) start = lastSundayOfDecemberNoon(local.wYear + 1);
  long startDay = static_cast<long>(start);
  // Turns the day number back into a date by treating it as an overlong day of December 1899 and
  // taking off whole months: day number 2 is 32 December, hence 1 January 1900.
  int year = 1899, month = 12, day = 30 + static_cast<int>(startDay);
  while (day > monthLength(year, month)) {
    day -= monthLength(year, month);
    if (++month > 12) {
      month = 1;
      ++year;
    }
  }
  char monthName[16] = {};
  // The rule puts the start in December, so the twelfth month name of the user's locale is enough.
  GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SABBREVMONTHNAME12, monthName, sizeof monthName);
  const std::string title =
      "Next running: 1200 " + two(day) + "-" + monthName + "-" + two(year % 100);

  std::string panel, before, after, classOfPanel;
  bool hostDisabled = false, found = false;
  RECT client{};
  LONG style = 0;
  orbwin::WindowDriver driver([&] {
    HWND window = orbwin::waitForWindow(title, "", 5000);
    if (!window) return;
    found = true;
    GetClientRect(window, &client);
    style = GetWindowLongA(window, GWL_STYLE);
    // Read while the countdown is open; after the call the host must be enabled again.
    hostDisabled = !IsWindowEnabled(host);
    HWND child = GetWindow(window, GW_CHILD);
    classOfPanel = orbwin::className(child);
    // The panel stays empty until the first timer event, a second later.
    for (int i = 0; i < 250 && panel.empty(); ++i) {
      Sleep(20);
      SYSTEMTIME t{};
      GetSystemTime(&t);
      // The expected text is taken on both sides of the read. If the minute turns in between, the
      // panel still equals one of the two.
      before = countdownText(start - minutesNow(t));
      panel = orbwin::windowText(child);
      GetSystemTime(&t);
      after = countdownText(start - minutesNow(t));
    }
    // Posted even when the panel stayed empty, since the call on the test's thread would otherwise
    // not return.
    PostMessageA(window, WM_KEYDOWN, VK_ESCAPE, 0);
  });
  ORB(SHOWCOUNTDOWN)();
  CHECK(found);
  CHECK(client.right == 220 && client.bottom == 54);
  CHECK((style & WS_SYSMENU) != 0);
  CHECK((style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME)) == 0);
  CHECK_TEXT(classOfPanel, std::string("Static"));
  CHECK(hostDisabled);
  CHECK(IsWindowEnabled(host));
  CHECK(!panel.empty());
  if (panel != after) CHECK_TEXT(panel, before);
  CHECK(orbwin::waitForWindow(title, "", 0) == nullptr);
  ORB(CLOSECONTESTDATA)();
}

WIN_TEST(CountdownWindowClosesWithItsCloseBox) {
  openContest("JAN,SAT,1,0000");
  bool found = false;
  orbwin::WindowDriver driver([&] {
    HWND window = nullptr;
    for (int waited = 0; waited < 5000 && !window; waited += 20) {
      // The date in the title depends on the day of the run, so the window is found by the fixed
      // beginning of its title.
      for (HWND candidate : orbwin::processWindows())
        if (orbwin::windowText(candidate).rfind("Next running: 0000 ", 0) == 0) window = candidate;
      if (!window) Sleep(20);
    }
    if (!window) return;
    found = true;
    // The message Windows sends for a click on the close box.
    PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
  });
  ORB(SHOWCOUNTDOWN)();
  CHECK(found);
  ORB(CLOSECONTESTDATA)();
}

WIN_TEST(CountdownPanelFitsAThreeDigitDayCount) {
  // A start in the month half a year ahead lies between 150 and 366 days away.
  const char* const months[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
  SYSTEMTIME local{};
  GetLocalTime(&local);
  // Month index plus six, wrapped at twelve: October gives (9 + 6) % 12 = 3, "APR".
  openContest(std::string(months[(local.wMonth - 1 + 6) % 12]) + ",SAT,1,0000");
  std::string panel;
  orbwin::TextFit fit;
  RECT client{};
  orbwin::WindowDriver driver([&] {
    HWND window = nullptr;
    for (int waited = 0; waited < 5000 && !window; waited += 20) {
      for (HWND candidate : orbwin::processWindows())
        if (IsWindowVisible(candidate) &&
            orbwin::windowText(candidate).rfind("Next running: 0000 ", 0) == 0)
          window = candidate;
      if (!window) Sleep(20);
    }
    if (!window) return;
    HWND child = GetWindow(window, GW_CHILD);
    for (int i = 0; i < 250 && panel.empty(); ++i) {
      Sleep(20);
      panel = orbwin::windowText(child);
    }
    // Measured before Escape is posted, because the panel is destroyed with its window.
    GetClientRect(child, &client);
    fit = orbwin::textFit(child, orbwin::clientWidth(child), 32);
    PostMessageA(window, WM_KEYDOWN, VK_ESCAPE, 0);
  });
  ORB(SHOWCOUNTDOWN)();
  // An empty panel fails here too, as find then returns npos.
  CHECK(panel.find(':') == 3);  // three digits for the days
  CHECK(client.right == 220 && client.bottom == 54);
  CHECK(fit.fits());
  CHECK(fit.largestThatFits(32));
  if (!fit.fits())
    std::printf("  \"%s\" is %d pixels wide in %d\n", panel.c_str(), fit.width, fit.room);
  ORB(CLOSECONTESTDATA)();
}

WIN_TEST(CountdownWithoutAGeneralRuleShowsTheMessageOnly) {
  openContest("MAY,SAT,11,0000");
  // Started after the contest is open, so the one text counted comes from SHOWCOUNTDOWN.
  orbwin::MessageBoxAnswerer answerer;
  ORB(SHOWCOUNTDOWN)();
  const std::vector<std::string> texts = answerer.stop();
  CHECK(texts.size() == 1);
  if (!texts.empty())
    CHECK_TEXT(texts[0], std::string("No general rule is available for the start of this contest"));
  ORB(CLOSECONTESTDATA)();
}

WIN_TEST(SessionTextsThroughStdcallPointers) {
  openContest("MAY,SAT,0,0000");
  ORB(APPLYSESSIONDEFNATINDEX)(1, "5/25/2024", "1230,1,1300,2,FULL");
  char text[32];
  // With capacity 3 the text and its zero fill indexes 0 to 3, so a "#" left at index 4 shows that
  // nothing was written beyond.
  std::memset(text, '#', sizeof text);
  ORB(GETSTARTDAYASSTR)(text, 3);
  CHECK_TEXT(std::string(text), std::string("Sat"));
  CHECK(text[4] == '#');
  ORB(GETSTARTDAYASSTR)(text, 30);
  CHECK_TEXT(std::string(text), std::string("Sat 25-May-2024"));
  char dateSeparator[8] = {}, timeSeparator[8] = {};
  GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDATE, dateSeparator, sizeof dateSeparator);
  GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_STIME, timeSeparator, sizeof timeSeparator);
  // Only the first character of the locale's separator is expected, with "/" and ":" standing in
  // for an empty one.
  const std::string d(1, dateSeparator[0] ? dateSeparator[0] : '/');
  const std::string t(1, timeSeparator[0] ? timeSeparator[0] : ':');
  ORB(GETSTARTTIMEOFSESSION)(text, 30);
  CHECK_TEXT(std::string(text), "05" + d + "25" + d + "2024 12" + t + "30" + t + "00");
  ORB(GETENDTIMEOFSESSION)(text, 30);
  CHECK_TEXT(std::string(text), "05" + d + "26" + d + "2024 14" + t + "00" + t + "00");
  char length[8], start[32], end[32];
  // With HALF the preview is expected to last 30 minutes from 1200, not to run until the 2300
  // given.
  ORB(SETPREVIEWSESSIONATINDEX)(1, "5/25/2024", "1200,1,2300,3,HALF");
  ORB(GETPREVIEWSESSIONATINDEX)(1, length, start, end, 7, 31);
  CHECK_TEXT(std::string(length), "00" + t + "30");
  // Eight characters reach just past the day, which leaves the month's name out of the comparison.
  CHECK_TEXT(std::string(start).substr(0, 8), std::string("1200 25-"));
  CHECK_TEXT(std::string(end).substr(0, 8), std::string("1230 25-"));
  int32_t count = 0;
  ORB(NUMCONTESTSESSIONS)(&count);
  // The definition has one SESSION line, and neither the applied nor the preview session adds to
  // the count.
  CHECK(count == 1);
  ORB(CLOSECONTESTDATA)();
}
