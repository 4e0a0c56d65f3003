// The module's three windows on the display the test runs on (96 DPI in
// win32_exports; 120 and 144 DPI and a substituted font through --at): each
// window's design scaled to the display, every text whole in its control
// (measured in the control's own font and, for labels, read back from the
// window's pixels), and every frame whole.
#include <cstdio>
#include <string>
#include <vector>

#include "harness.h"
#include "text_fit.h"

namespace {

int at(int designed) { return orbwin::atDpi(designed, orbwin::displayDpi()); }

RECT placeOf(HWND control) {
  RECT r{};
  GetWindowRect(control, &r);
  MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// At the designed 96-DPI place scaled to the display by its edges.
bool isAtDesign(HWND control, int left, int top, int width, int height) {
  const RECT r = placeOf(control);
  return r.left == at(left) && r.top == at(top) && r.right == at(left + width) &&
         r.bottom == at(top + height);
}

std::string programFolder() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder(path);
  return folder.substr(0, folder.find_last_of('\\'));
}

void openContest(const std::string& extraLines) {
  const std::string definition = orbwin::writeFile(
      "fit.def", "CONTEST_NAME=Fit contest\r\nBAND=20,14000,14350,3,2,3\r\n" + extraLines);
  orb_bool ok = 0;
  orbwin::MessageBoxAnswerer answerer;
  ORB(OPENCONTESTDATA)(definition.c_str(), &ok);
  answerer.stop();
  CHECK(ok == 1);
}

void closeAndWait(HWND window) {
  PostMessageA(window, WM_CLOSE, 0, 0);
  for (int i = 0; i < 250 && IsWindow(window); ++i) Sleep(20);
}

// The children of `window` whose text or frame is not whole, by class and
// text: empty when every one is.
std::string controlsCut(HWND window) {
  std::string cut;
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    const std::string kind = orbwin::className(child);
    bool whole = true;
    if (kind == "Static") {
      whole = orbwin::windowText(child).empty() || orbwin::labelShowsItsText(child);
    } else if (kind == "Button") {
      whole = orbwin::buttonShowsItsText(child);
    } else if (kind == "Edit") {
      RECT room{};
      SendMessageA(child, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&room));
      whole = orbwin::metricsOf(child).tmHeight <= room.bottom - room.top &&
              orbwin::topFrameIsWhole(child);
    } else if (kind == "ListBox") {
      const int itemHeight = static_cast<int>(SendMessageA(child, LB_GETITEMHEIGHT, 0, 0));
      whole = orbwin::metricsOf(child).tmHeight <= itemHeight && orbwin::topFrameIsWhole(child);
      HFONT font = reinterpret_cast<HFONT>(SendMessageA(child, WM_GETFONT, 0, 0));
      const int count = static_cast<int>(SendMessageA(child, LB_GETCOUNT, 0, 0));
      for (int i = 0; whole && i < count; ++i) {
        char text[64] = {};
        SendMessageA(child, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
        // Each item: a pixel, its check box, three pixels and the name.
        whole = 1 + at(13) + 3 + orbwin::textWidthIn(child, text, font) + 1 <=
                orbwin::clientWidth(child);
      }
    }
    if (!whole) cut += kind + " \"" + orbwin::windowText(child) + "\"; ";
  }
  return cut;
}

WIN_TEST(AdifDialogFitsItsTextsAtThisResolution) {
  {
    FILE* tags = std::fopen((programFolder() + "\\ZarvoAdifTags.txt").c_str(), "wb");
    if (tags) {
      std::fputs(
          "KHz=FREQ\r\nMode=MODE\r\nDate=QSO_DATE\r\nUTC=TIME_ON\r\nSentCall=OPERATOR\r\n"
          "RcvdCall=CALL\r\nRcvdNo.=SRX_STRING\r\n",
          tags);
      std::fclose(tags);
    }
  }
  openContest("");
  bool found = false, sized = false, placed = false;
  std::string cut = "<not measured>";
  {
    orbwin::WindowDriver driver([&] {
      HWND dialog = orbwin::waitForWindow("Exporting Log as ADIF File", "", 5000);
      if (!dialog) return;
      found = true;
      RECT client{};
      GetClientRect(dialog, &client);
      sized = client.right == at(453) && client.bottom == at(247);
      placed = isAtDesign(FindWindowExA(dialog, nullptr, "ListBox", nullptr), 92, 48, 271, 97) &&
               isAtDesign(FindWindowExA(dialog, nullptr, "Edit", nullptr), 16, 180, 361, 21) &&
               isAtDesign(FindWindowExA(dialog, nullptr, "Button", "Export"), 174, 216, 49, 19);
      cut = controlsCut(dialog);
      closeAndWait(dialog);
    });
    ORB(PROCESSADIFEXPORT)();
  }
  std::printf("  at %d DPI\n", orbwin::displayDpi());
  CHECK(found);
  CHECK(sized);
  CHECK(placed);
  CHECK_TEXT(cut, "");
  ORB(CLOSECONTESTDATA)();
}

WIN_TEST(AboutWindowFitsItsTextsAtThisResolution) {
  // The longest sponsor a definition holds (50 characters), no logo.
  openContest(
      "CONTEST_SPONSOR=Radio Club de Tarn et des Pyrenees Orientales 2025\r\n"
      "CONTEST_START=MAY,SAT,0,0000\r\nDLL_FILE=\\ORB.dll\r\n");
  bool found = false, placed = false, sponsorWhole = false;
  orbwin::TextFit date;
  std::string cut = "<not measured>";
  {
    orbwin::WindowDriver driver([&] {
      HWND about = orbwin::waitForWindow("About the Fit contest", "", 5000);
      if (!about) return;
      found = true;
      HWND fileBox = FindWindowExA(about, nullptr, "Edit", nullptr);
      HWND dateBox = FindWindowExA(about, fileBox, "Edit", nullptr);
      HWND panel = FindWindowExA(about, nullptr, "TfmAboutSponsorPanel", nullptr);
      // The edit boxes at the scaled margin, the panel below the empty
      // image (scaled: 56 + 182 and the margin).
      placed = isAtDesign(fileBox, 20, 31, 175 - 20, 52 - 31) && placeOf(panel).left == at(20) &&
               placeOf(panel).top == at(56) + (at(238) - at(56)) + at(20);
      date = orbwin::textFit(dateBox, orbwin::editTextRoom(dateBox), at(11));
      // The sponsor's name inside the panel's one-pixel bevel.
      RECT area{};
      GetClientRect(panel, &area);
      const orbwin::TextFit name = orbwin::textFit(panel, area.right - 2, 0);
      sponsorWhole = name.fits() && orbwin::metricsOf(panel).tmHeight <= area.bottom - 2;
      cut = controlsCut(about);
      PostMessageA(about, WM_CHAR, 27, 0);
      for (int i = 0; i < 250 && IsWindow(about); ++i) Sleep(20);
    });
    ORB(PROCESSMENUITEM)("About", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  }
  CHECK(found);
  CHECK(placed);
  CHECK(date.largestThatFits(at(11)));
  CHECK(sponsorWhole);
  CHECK_TEXT(cut, "");
  ORB(CLOSECONTESTDATA)();
}

WIN_TEST(CountdownWindowFitsItsTitleAndPanelAtThisResolution) {
  // A start half a year ahead: three digits for the days.
  const char* const months[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
  SYSTEMTIME local{};
  GetLocalTime(&local);
  openContest("CONTEST_START=" + std::string(months[(local.wMonth - 1 + 6) % 12]) +
              ",SAT,1,0000\r\n");
  bool found = false, sized = false, titleWhole = false;
  orbwin::TextFit panel;
  {
    orbwin::WindowDriver driver([&] {
      HWND window = nullptr;
      for (int waited = 0; waited < 5000 && !window; waited += 20) {
        for (HWND candidate : orbwin::processWindows())
          if (IsWindowVisible(candidate) &&
              orbwin::windowText(candidate).rfind("Next running: ", 0) == 0)
            window = candidate;
        if (!window) Sleep(20);
      }
      if (!window) return;
      found = true;
      HWND child = GetWindow(window, GW_CHILD);
      std::string text;
      for (int i = 0; i < 250 && text.empty(); ++i) {
        Sleep(20);
        text = orbwin::windowText(child);
      }
      RECT client{}, outer{};
      GetClientRect(window, &client);
      GetWindowRect(window, &outer);
      // The title in the system's caption font beside the close box, with
      // the caption's margins, inside the frame.
      NONCLIENTMETRICSA metrics{};
      metrics.cbSize = sizeof metrics;
      SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
      HFONT captionFont = CreateFontIndirectA(&metrics.lfCaptionFont);
      const int title = orbwin::textWidthIn(window, orbwin::windowText(window), captionFont);
      DeleteObject(captionFont);
      titleWhole = title + GetSystemMetrics(SM_CXSIZE) + 2 * GetSystemMetrics(SM_CXEDGE) <=
                   (outer.right - outer.left) - 2 * GetSystemMetrics(SM_CXDLGFRAME);
      sized = client.right >= at(220) && client.bottom == at(54);
      panel = orbwin::textFit(child, orbwin::clientWidth(child), at(32));
      PostMessageA(window, WM_KEYDOWN, VK_ESCAPE, 0);
    });
    ORB(SHOWCOUNTDOWN)();
  }
  CHECK(found);
  CHECK(sized);
  CHECK(titleWhole);
  CHECK(panel.largestThatFits(at(32)));
  ORB(CLOSECONTESTDATA)();
}

}  // namespace
