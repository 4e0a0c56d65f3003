// The About window model: layout arithmetic, texts and events; opened from
// the contest menu.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <limits>

#include "calendar/countdown.h"
#include "forms/about_window_model.h"
#include "frame/module.h"
#include "orb.h"
#include "support/fake_platform.h"
#include "support/paths.h"
#include "support/temp_dir.h"

namespace orb::forms {

// Readable failure output for places and sizes.
void PrintTo(const Rect& r, std::ostream* os) {
  *os << "{" << r.left << ", " << r.top << ", " << r.width << ", " << r.height << "}";
}
// The printers stand outside the unnamed namespace below because GoogleTest finds PrintTo by
// argument-dependent lookup, which does not search unnamed namespaces.
void PrintTo(const Size& s, std::ostream* os) { *os << s.width << " x " << s.height; }

namespace {

using Layout = AboutWindowModel::Layout;

// The layout follows from the band width W, the larger of 321 and the logo's width. The form is W
// + 40 wide, and the client area is the form less the frame. Downwards, the logo starts at 56, the
// sponsor panel follows 20 below it and is 41 high, and 20 more close the client area: a logo 50
// high gives 56 + 50 + 20 = 126, then 126 + 41 + 20 = 187.
TEST(AboutWindowLayout, FitsTheLogoAndCentresOverTheHost) {
  struct Case {
    const char* what;
    std::optional<Size> logo;
    // The centring flag, then the area's left, right, top and bottom. The two horizontal edges
    // come first, unlike in Rect.
    WindowSettings placement;
    Size frame;  // outer minus client size
    // Left, top, width and height, with the frame included in the size.
    Rect form;
    Size client;
    // Centred in the form's outer width, not in the client area: (361 - 100) / 2 = 130 with the
    // half dropped.
    int logoLeft;
    int sponsorTop, sponsorWidth;
    // The date ends 20 before the form's outer right edge: 361 - 20 - 128 = 213. A logo 400 wide
    // moves it to 440 - 148 = 292.
    int dllDateLeft;
  };
  const WindowSettings off{false, 0, 1000, 0, 800};  // an area, but centring switched off
  // A centred form lies half the spare room in from the area's near edge, and the half is cut
  // towards zero. Between 100 and 200 a form 361 wide gets (100 - 361) / 2 = -130, so its left is
  // -30; rounding down would give -31. Between -10 and 1000 it gets (1010 - 361) / 2 = 324, so its
  // left is 314.
  const Case cases[] = {
      // W = max(155 + 128 + 10, 321) = 321 unless the logo is wider.
      {.what = "100-pixel logo",
       .logo = Size{100, 50},
       .placement = off,
       .frame = {6, 25},
       .form = {263, 103, 361, 212},
       .client = {355, 187},
       .logoLeft = 130,
       .sponsorTop = 126,
       .sponsorWidth = 321,
       .dllDateLeft = 213},
      {.what = "wide logo",
       .logo = Size{400, 150},
       .placement = {},
       .frame = {6, 25},
       .form = {263, 103, 440, 312},
       .client = {434, 287},
       .logoLeft = 20,
       .sponsorTop = 226,
       .sponsorWidth = 400,
       .dllDateLeft = 292},
      {.what = "logo as wide as the band",
       .logo = Size{321, 10},
       .placement = {},
       .frame = {0, 0},
       .form = {263, 103, 361, 147},
       .client = {361, 147},
       .logoLeft = 20,
       .sponsorTop = 86,
       .sponsorWidth = 321,
       .dllDateLeft = 213},
      {.what = "logo one pixel wider",
       .logo = Size{322, 10},
       .placement = {},
       .frame = {0, 0},
       .form = {263, 103, 362, 147},
       .client = {362, 147},
       .logoLeft = 20,
       .sponsorTop = 86,
       .sponsorWidth = 322,
       .dllDateLeft = 214},
      {.what = "odd widths halve towards zero",
       .logo = Size{101, 1},
       .placement = {},
       .frame = {0, 0},
       .form = {263, 103, 361, 138},
       .client = {361, 138},
       .logoLeft = 130,
       .sponsorTop = 77,
       .sponsorWidth = 321,
       .dllDateLeft = 213},
      {.what = "no logo keeps the designed image",
       .logo = std::nullopt,
       .placement = {},
       .frame = {6, 25},
       .form = {263, 103, 361, 344},
       .client = {355, 319},
       .logoLeft = 20,
       .sponsorTop = 258,
       .sponsorWidth = 321,
       .dllDateLeft = 213},
      {.what = "centred",
       .logo = Size{100, 50},
       .placement = {true, 0, 1000, 0, 800},
       .frame = {6, 25},
       .form = {319, 294, 361, 212},
       .client = {355, 187},
       .logoLeft = 130,
       .sponsorTop = 126,
       .sponsorWidth = 321,
       .dllDateLeft = 213},
      {.what = "centred over a small area truncates towards zero",
       .logo = Size{100, 50},
       .placement = {true, 100, 200, 50, 60},
       .frame = {6, 25},
       .form = {-30, -51, 361, 212},
       .client = {355, 187},
       .logoLeft = 130,
       .sponsorTop = 126,
       .sponsorWidth = 321,
       .dllDateLeft = 213},
      {.what = "centred with an odd remainder",
       .logo = Size{100, 50},
       .placement = {true, -10, 1000, 5, 900},
       .frame = {6, 26},
       .form = {314, 346, 361, 213},
       .client = {355, 187},
       .logoLeft = 130,
       .sponsorTop = 126,
       .sponsorWidth = 321,
       .dllDateLeft = 213},
  };
  testing::FakePlatform platform;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const AboutWindowModel window(platform, platform, {}, c.placement, 0);
    const Layout layout = window.layOut(c.logo, c.frame);
    EXPECT_EQ(layout.form, c.form);
    EXPECT_EQ(layout.client, c.client);
    EXPECT_EQ(layout.logo.left, c.logoLeft);
    EXPECT_EQ(layout.logo.top, 56);
    // Without a logo, 320 x 182 enters the same sums: the sponsor panel then starts at 56 + 182 +
    // 20 = 258.
    const Size shown = c.logo.value_or(Size{320, 182});
    EXPECT_EQ(layout.logo.width, shown.width);
    EXPECT_EQ(layout.logo.height, shown.height);
    EXPECT_EQ(layout.sponsor, (Rect{20, c.sponsorTop, c.sponsorWidth, 41}));
    EXPECT_EQ(layout.dllFile, (Rect{20, 31, 155, 21}));
    EXPECT_EQ(layout.dllDate, (Rect{c.dllDateLeft, 30, 128, 21}));
    // Each label keeps its offset from its field, 5 to the right and 12 up, so the date's label
    // moves with the date.
    EXPECT_EQ(layout.dllFileLabel.left, 25);
    EXPECT_EQ(layout.dllFileLabel.top, 19);
    EXPECT_EQ(layout.dllDateLabel.left, c.dllDateLeft + 5);
    EXPECT_EQ(layout.dllDateLabel.top, 18);
  }
}

// At 144 DPI the designed places, margins and fonts are half as large
// again (by their edges, halves rounded up) before the same arithmetic
// lays the window out; the logo keeps its own size.
TEST(AboutWindowLayout, ScalesTheDesignToTheDisplay) {
  testing::FakePlatform platform;
  const AboutWindowModel window(platform, platform, {}, {}, 0);
  // Scaling edges is not the same as scaling sizes. The file field's top 31 becomes 46.5, so 47,
  // and its bottom 52 becomes 78, which leaves a height of 31; its height of 21 scaled alone would
  // give 32.
  const Layout layout = window.layOut(Size{100, 50}, {6, 25}, 144);
  // Margin 30, gap 15: the band is the sponsor panel, 482 wide.
  EXPECT_EQ(layout.dllFile, (Rect{30, 47, 233, 31}));
  EXPECT_EQ(layout.dllDate, (Rect{320, 45, 192, 32}));  // 542 - 30 - 192
  EXPECT_EQ(layout.logo, (Rect{221, 84, 100, 50}));     // (60 + 482) / 2 - 50
  EXPECT_EQ(layout.sponsor, (Rect{30, 164, 482, 62}));  // 84 + 50 + 30
  // The form's position and the frame are not scaled: the width is 482 + 2 * 30 = 542, and the
  // client area is still the form less 6 and 25.
  EXPECT_EQ(layout.form, (Rect{263, 103, 542, 281}));
  EXPECT_EQ(layout.client, (Size{536, 256}));  // 164 + 62 + 30
  EXPECT_EQ(layout.dllFileLabel, (Rect{38, 29, 225, 19}));
  EXPECT_EQ(layout.dllDateLabel, (Rect{328, 27, 180, 20}));
  EXPECT_EQ(layout.fontHeight, 17);
  EXPECT_EQ(layout.sponsorFontHeight, 20);
  // Without a resolution argument the design's own numbers apply. The same window is used again,
  // so this also shows that the scaled call left nothing behind.
  const Layout designed = window.layOut(Size{100, 50}, {6, 25});
  EXPECT_EQ(designed.form, (Rect{263, 103, 361, 212}));
  EXPECT_EQ(designed.fontHeight, 11);
  EXPECT_EQ(designed.sponsorFontHeight, 13);
}

// Sets a file's last-write time to a local date and time.
void setLocalWriteTime(const std::string& path, int year, int month, int day, int hour, int minute,
                       int second) {
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  // A negative value makes mktime find out whether daylight saving applies on that date; a fixed 0
  // would put the time an hour off where it does.
  local.tm_isdst = -1;
  const std::time_t when = std::mktime(&local);
  // An ASSERT in a helper leaves only the helper: the failure is recorded, but the calling test
  // goes on.
  ASSERT_NE(when, static_cast<std::time_t>(-1));
  std::error_code error;
  // The file clock may count from another epoch than the system clock, so the time is converted
  // first. The overload with an error code does not throw, which lets the check below report the
  // reason.
  std::filesystem::last_write_time(
      path, std::chrono::file_clock::from_sys(std::chrono::system_clock::from_time_t(when)), error);
  ASSERT_FALSE(error) << error.message();
}

// open() fills a temporary folder with a module file and a contest definition, names host.exe in
// that folder as the running program and opens the definition. chooseAbout() then picks the menu
// item. A test sets onAbout between the two calls, because the window can be examined only while
// that callback runs.
class AboutFromMenu : public ::testing::Test {
 protected:
  void open(const std::string& start) {
    module_.platform.executablePath = testing::joinPath(dir_.path(), "host.exe");
    dllPath_ = dir_.write("ORB.dll", "module");
    // A fixed write time lets a test expect the exact date text.
    setLocalWriteTime(dllPath_, 2024, 3, 7, 13, 45, 30);
    // The file values start with the separator the host folder lacks.
    const std::string separator(testing::folderSeparator);
    const std::string definition = dir_.write(
        "Contests/orb.def",
        "CONTEST_NAME=ORB Prefix Contest\r\nCONTEST_SHORTNAME=ORB-SSB\r\n"
        "CONTEST_SPONSOR=Radio Club de Tarn\r\nCONTEST_START=" +
            start + "\r\nDLL_FILE=" + separator + "ORB.dll\r\nSPONSOR_LOGO_FILE=" + separator +
            "logo.bmp\r\n"
            "RULES_URL_CW=http://rules.example/cw\r\nRULES_URL_SSB=http://rules.example/ssb\r\n");
    orb_bool ok = 0;
    OPENCONTESTDATA(definition.c_str(), &ok);
    ASSERT_EQ(ok, 1);
    module_.platform.messages.clear();
  }

  void chooseAbout() {
    char buffers[5][4];
    // Starts at a value other than 0, so the check below proves that the call wrote its result.
    int32_t result = 5;
    // The item's text is "About " followed by the definition's CONTEST_NAME.
    PROCESSMENUITEM("About ORB Prefix Contest", buffers[0], buffers[1], buffers[2], buffers[3],
                    buffers[4], &result);
    EXPECT_EQ(result, 0);
  }

  testing::ScopedFakeModule module_;
  testing::TempDir dir_;
  std::string dllPath_;
};

TEST_F(AboutFromMenu, ShowsTheContestModuleAndSponsor) {
  open("MAY,SAT,0,1200");
  module_.platform.setLocalTime({2025, 1, 10, 9, 0, 0, 0});
  std::string title, file, date, sponsor, logo, address;
  // Starts at -1 because 0 is what the window gives when there is no next start.
  double nextStart = -1;
  size_t caret = 0;
  module_.platform.onAbout = [&](AboutWindowModel& window) {
    title = window.title();
    file = window.dllFile();
    date = window.dllDate();
    sponsor = window.sponsorText();
    logo = window.logoFileName();
    address = window.webAddress();
    nextStart = window.nextStart();
    caret = window.dllFileCaret();
  };
  chooseAbout();
  EXPECT_EQ(module_.platform.aboutShown, 1);
  EXPECT_EQ(title, "About the ORB Prefix Contest");
  EXPECT_EQ(file, dllPath_);
  // The caret stands behind the path's last character.
  EXPECT_EQ(caret, dllPath_.size());
  EXPECT_EQ(date, "07-Mar-2024 13:45:30");
  EXPECT_EQ(sponsor, "Radio Club de Tarn");
  EXPECT_EQ(logo, testing::joinPath(dir_.path(), "logo.bmp"));
  EXPECT_EQ(address, "http://rules.example/cw");  // the CW rules, whatever the mode
  // The local date is January 2025, so this year's start in May is still ahead.
  EXPECT_DOUBLE_EQ(nextStart, calendar::encodeDateTime(2025, 5, 24, 12, 0));
  EXPECT_TRUE(module_.platform.messages.empty());
}

TEST_F(AboutFromMenu, SponsorPanelOpensTheRulesAndTheCountdown) {
  open("MAY,SAT,0,1200");
  module_.platform.setLocalTime({2025, 1, 10, 9, 0, 0, 0});
  double countdownTarget = 0;
  module_.platform.onCountdown = [&](calendar::CountdownWindowModel& countdown) {
    countdownTarget = countdown.target();
  };
  bool closed = false;
  module_.platform.onAbout = [&](AboutWindowModel& window) {
    using Button = AboutWindowModel::MouseButton;
    // Only the right button opens the countdown, and it does so while the About window is still
    // showing. A click is an event of its own: the list of opened addresses ends with a single
    // entry, so the three button presses opened none.
    window.pnSponsorMouseDown(Button::Left);
    window.pnSponsorMouseDown(Button::Middle);
    EXPECT_EQ(module_.platform.countdownShown, 0);
    window.pnSponsorMouseDown(Button::Right);
    EXPECT_EQ(module_.platform.countdownShown, 1);
    window.pnSponsorClick();
    char key = 'x';
    window.formKeyPress(key);
    EXPECT_FALSE(window.closeRequested());
    key = 27;
    window.formKeyPress(key);
    EXPECT_EQ(key, 0);
    closed = window.closeRequested();
  };
  chooseAbout();
  EXPECT_TRUE(closed);
  EXPECT_DOUBLE_EQ(countdownTarget, calendar::encodeDateTime(2025, 5, 24, 12, 0));
  EXPECT_EQ(module_.platform.openedAddresses, std::vector<std::string>{"http://rules.example/cw"});
}

// A definition comes from outside: its address reaches the shell only when
// it is a web page's, whatever else it would make the shell open or run.
TEST(AboutWindowSponsorClick, OpensOnlyTheAddressOfAWebPage) {
  struct Case {
    const char* what;
    std::string address;
    bool opened;
  };
  const Case cases[] = {
      {"http", "http://rules.example/orb", true},
      {"https in capitals", "HTTPS://RULES.EXAMPLE/ORB", true},
      {"scheme in mixed case", "hTtP://rules.example/orb", true},
      {"letters above ASCII", "https://rules.example/r\xE8gles", true},
      {"empty", "", false},
      {"a program path", "C:\\Windows\\System32\\cmd.exe", false},
      {"a UNC path", "\\\\host\\share\\x.exe", false},
      {"a file address", "file:///C:/Windows/win.ini", false},
      {"another scheme", "ftp://rules.example/orb", false},
      {"one slash short", "http:/rules.example/orb", false},
      {"the scheme alone, cut short", "https:", false},
      {"a blank before the scheme", " http://rules.example/orb", false},
      {"a newline", "http://rules.example/orb\ncalc.exe", false},
      {"a tab", "http://rules.example/\torb", false},
      {"an escape byte", "http://rules.example/\x1B[2J", false},
      {"a DEL byte", "http://rules.example/\x7F", false},
  };
  testing::FakePlatform platform;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform.openedAddresses.clear();
    // The content is filled in directly, with no definition file in between, so that an address
    // can contain a line break.
    AboutContent content;
    content.rulesAddressCw = c.address;
    AboutWindowModel window(platform, platform, content, {}, 0);
    window.pnSponsorClick();
    // An accepted address is handed over unchanged, capitals included.
    const std::vector<std::string> expected =
        c.opened ? std::vector<std::string>{c.address} : std::vector<std::string>{};
    EXPECT_EQ(platform.openedAddresses, expected);
  }
}

TEST_F(AboutFromMenu, NoNextStartMeansRightClicksDoNothing) {
  struct Case {
    const char* start;
    std::vector<std::string> messages;
  };
  // A third field of 11 yields no start and no message; a missing hour yields no start and one
  // message. Either way nextStart() is 0, and the right click has nothing to count down to.
  const Case cases[] = {
      {"MAY,SAT,11,0000", {}},
      {"MAY,SAT,0", {"ERROR:Improper contest start specification"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    // open() also clears the messages, so the doubled list below holds those of this case alone.
    open(c.start);
    module_.platform.countdownShown = 0;
    module_.platform.onAbout = [&](AboutWindowModel& window) {
      EXPECT_EQ(window.nextStart(), 0.0);
      window.pnSponsorMouseDown(AboutWindowModel::MouseButton::Right);
    };
    chooseAbout();
    chooseAbout();  // the rule's messages come again with every window
    std::vector<std::string> twice = c.messages;
    twice.insert(twice.end(), c.messages.begin(), c.messages.end());
    EXPECT_EQ(module_.platform.messages, twice);
    EXPECT_EQ(module_.platform.countdownShown, 0);
  }
}

TEST_F(AboutFromMenu, AModuleFileThatCannotBeOpenedGivesTheZeroDate) {
  open("MAY,SAT,0,1200");
  // The file goes only after open() has dated it, so the zero date shows that the time is read
  // when the window is asked for. Day number 0 is 30 December 1899.
  std::remove(dllPath_.c_str());
  std::string date;
  module_.platform.onAbout = [&](AboutWindowModel& window) { date = window.dllDate(); };
  chooseAbout();
  EXPECT_EQ(date, "30-Dec-1899 00:00:00");
}

// The sums need more than 32 bits: the widest area spans 2^32 - 1. Its left is lo + (2^32 - 1 -
// 361) / 2 = -181. Because the half is cut towards zero, the top is -107 when counted up from lo,
// but -106 when the reversed area counts down from hi.
TEST(AboutWindowLayout, ExtremeHostAreasAndLogosStayInRangeAndOnTheScreen) {
  constexpr int32_t lo = std::numeric_limits<int32_t>::min();
  constexpr int32_t hi = std::numeric_limits<int32_t>::max();
  constexpr int most = std::numeric_limits<int>::max();
  struct Case {
    const char* what;
    Size logo;
    WindowSettings area;
    Rect withoutScreen;  // the centring formula's result, kept in range
    // A form that would pass the right or bottom edge is moved back inside, as in 1024 - 361 =
    // 663; one larger than the screen starts at its top left corner.
    Rect onScreen;       // the same on a 1024 x 768 screen
  };
  // In the near corner the formula gives lo - 180, which no coordinate can hold, so the result
  // stays at lo.
  const Case cases[] = {
      {"the widest area",
       {100, 50},
       {true, lo, hi, lo, hi},
       {-181, -107, 361, 212},
       {0, 0, 361, 212}},
      {"the widest area reversed",
       {100, 50},
       {true, hi, lo, hi, lo},
       {-181, -106, 361, 212},
       {0, 0, 361, 212}},
      {"an area at the far corner",
       {100, 50},
       {true, hi, hi, hi, hi},
       {hi - 180, hi - 106, 361, 212},
       {1024 - 361, 768 - 212, 361, 212}},
      {"an area at the near corner",
       {100, 50},
       {true, lo, lo, lo, lo},
       {lo, lo, 361, 212},
       {0, 0, 361, 212}},
      {"a logo of the largest size",
       {most, most},
       {true, 0, 1000, 0, 800},
       // (1000 - (2^31 - 1 + 40)) / 2 and (800 - (2^31 - 1 + 162)) / 2; the
       // sizes themselves are kept at the largest coordinate.
       {-1073741343, -1073741504, most, most},
       {0, 0, most, most}},
  };
  testing::FakePlatform platform;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without a known screen the form stays where the formula puts it.
    platform.screen.reset();
    const AboutWindowModel window(platform, platform, {}, c.area, 0);
    const Layout unbounded = window.layOut(c.logo, {6, 25});
    EXPECT_EQ(unbounded.form, c.withoutScreen);
    platform.screen = platform::ScreenArea{0, 0, 1024, 768};
    const Layout bounded = window.layOut(c.logo, {6, 25});
    EXPECT_EQ(bounded.form, c.onScreen);
    // The screen moves the form but changes no size.
    EXPECT_EQ(bounded.sponsor.width, unbounded.sponsor.width);
    EXPECT_EQ(bounded.client, unbounded.client);
  }
}

TEST_F(AboutFromMenu, TheWidestCentringAreaOpensTheWindowOnTheScreen) {
  constexpr int32_t lo = std::numeric_limits<int32_t>::min();
  constexpr int32_t hi = std::numeric_limits<int32_t>::max();
  open("MAY,SAT,0,1200");
  // This has to follow open(), which switches centring off.
  SETCENTEREDFORMSINFO(1, lo, hi, lo, hi);
  // The screen runs from -1280 to 1024, so a left of -181 is on it and stays; only the top, -107,
  // moves to 0.
  module_.platform.screen = platform::ScreenArea{-1280, 0, 1024, 768};
  Rect form;
  module_.platform.onAbout = [&](AboutWindowModel& window) {
    form = window.layOut(Size{100, 50}, {6, 25}).form;
  };
  chooseAbout();
  EXPECT_EQ(form, (Rect{-181, 0, 361, 212}));
}

TEST_F(AboutFromMenu, CentringIsSwitchedOffByEveryOpen) {
  // Set before open(), this has no effect on the first window, which appears at the designed 263,
  // 103.
  SETCENTEREDFORMSINFO(1, 0, 1000, 0, 800);
  open("MAY,SAT,0,1200");
  std::vector<Rect> forms;
  module_.platform.onAbout = [&](AboutWindowModel& window) {
    forms.push_back(window.layOut(Size{100, 50}, {6, 25}).form);
  };
  chooseAbout();
  SETCENTEREDFORMSINFO(7, 0, 1000, 0, 800);  // any non-zero byte is true
  chooseAbout();
  SETCENTEREDFORMSINFO(0, 0, 1000, 0, 800);
  chooseAbout();
  const std::vector<Rect> expected{
      {263, 103, 361, 212}, {319, 294, 361, 212}, {263, 103, 361, 212}};
  EXPECT_EQ(forms, expected);
  // Only the flag is off at the end; the edges of the area are still stored.
  const WindowSettings& kept = frame::theModule().windows;
  EXPECT_EQ(kept.right, 1000);
  EXPECT_EQ(kept.bottom, 800);
}

}  // namespace
}  // namespace orb::forms
