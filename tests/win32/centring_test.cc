// The About window centred over the host's area through ORB.dll: whatever
// area the host gives, the window opens where the screen shows it.
#include <climits>
#include <string>

#include "harness.h"

namespace {

// The areas lie at the ends of the 32-bit range, where a width or centre worked out in 32 bits
// would overflow: INT32_MAX - INT32_MIN is 4294967295.
WIN_TEST(AboutWindowCentredOverTheWidestAreaOpensOnTheScreen) {
  const std::string definition =
      orbwin::writeFile("centring.def",
                        "CONTEST_NAME=Centring\r\nBAND=20,14000,14350,3,2,3\r\n"
                        "CONTEST_START=MAY,SAT,0,0000\r\n");
  orb_bool ok = 0;
  {
    orbwin::MessageBoxAnswerer answerer;
    ORB(OPENCONTESTDATA)(definition.c_str(), &ok);
    answerer.stop();
  }
  CHECK(ok == 1);
  // The virtual screen spans all monitors, so its left and top can be negative; right and bottom
  // are origin plus size.
  const RECT screen{GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
                    GetSystemMetrics(SM_XVIRTUALSCREEN) + GetSystemMetrics(SM_CXVIRTUALSCREEN),
                    GetSystemMetrics(SM_YVIRTUALSCREEN) + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
  // The order left, right, top, bottom is that of the call's arguments below, not that of RECT.
  struct Area {
    int32_t left, right, top, bottom;
  };
  const Area areas[] = {{INT32_MIN, INT32_MAX, INT32_MIN, INT32_MAX},
                        {INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX},
                        {INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN}};
  for (const Area& area : areas) {
    ORB(SETCENTEREDFORMSINFO)(1, area.left, area.right, area.top, area.bottom);
    RECT shown{};
    bool found = false;
    {
      orbwin::WindowDriver driver([&] {
        HWND about = orbwin::waitForWindow("About the Centring", "", 5000);
        if (!about) return;
        found = true;
        GetWindowRect(about, &shown);
        // Closing the window lets the modal PROCESSMENUITEM call return, so that the next area can
        // be tried.
        PostMessageA(about, WM_CLOSE, 0, 0);
      });
      ORB(PROCESSMENUITEM)("About", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    }
    CHECK(found);
    CHECK(shown.left >= screen.left && shown.top >= screen.top);
    CHECK(shown.right <= screen.right && shown.bottom <= screen.bottom);
    // A RECT left at zeros would pass the two screen checks, so the size is checked too.
    CHECK(shown.right - shown.left > 0 && shown.bottom - shown.top > 0);
  }
  ORB(CLOSECONTESTDATA)();
}

}  // namespace
