// The ADIF dialog and the About window through ORB.dll: the real windows are
// found from a second thread, their controls read and driven with window
// messages, and closed again.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "harness.h"
#include "text_fit.h"

namespace {

// The folder of the test program: the module takes the tag file and the
// files of DLL_FILE and SPONSOR_LOGO_FILE from the host program's folder.
std::string programFolder() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder(path);
  // Cuts at the last backslash, so the folder comes without one and callers add their own.
  return folder.substr(0, folder.find_last_of('\\'));
}

// Binary mode keeps the line ends as given. A file that cannot be opened is passed over silently
// here; the test that needs it then fails in its own checks.
void writeBeside(const std::string& name, const std::string& content) {
  FILE* file = std::fopen((programFolder() + "\\" + name).c_str(), "wb");
  if (!file) return;
  std::fwrite(content.data(), 1, content.size(), file);
  std::fclose(file);
}

// A 24-bit bitmap file of the given size, one colour.
std::string bitmapFile(int width, int height) {
  // Bitmap rows are padded to a multiple of 4 bytes: a width of 5 needs 15 bytes and takes 16, a
  // width of 100 needs exactly 300.
  const int rowBytes = (width * 3 + 3) / 4 * 4;
  const uint32_t imageBytes = static_cast<uint32_t>(rowBytes * height);
  std::string bytes;
  // Low byte first, as the bitmap format wants it; u32 builds on this by writing its low half
  // first.
  auto u16 = [&](uint32_t v) {
    bytes += static_cast<char>(v & 0xFF), bytes += static_cast<char>(v >> 8);
  };
  auto u32 = [&](uint32_t v) { u16(v & 0xFFFF), u16(v >> 16); };
  bytes += "BM";
  // The pixels start at 54, after a file header of 14 bytes and an info header of 40. An image of
  // 100 by 50 has 15000 bytes, so the file has 15054.
  u32(54 + imageBytes), u32(0), u32(54);
  u32(40), u32(static_cast<uint32_t>(width)), u32(static_cast<uint32_t>(height));
  // One plane, 24 bits a pixel, uncompressed; 2835 pixels per metre are about 72 per inch.
  u16(1), u16(24), u32(0), u32(imageBytes), u32(2835), u32(2835), u32(0), u32(0);
  for (int y = 0; y < height; ++y) {
    // Blue, green, red is the order within a pixel. The explicit length makes the three bytes
    // independent of a terminating zero.
    for (int x = 0; x < width; ++x) bytes += std::string("\x20\x80\xE0", 3);
    bytes += std::string(static_cast<size_t>(rowBytes - width * 3), '\0');
  }
  return bytes;
}

// An enhanced metafile of the given frame (in 0.01 mm) that draws nothing.
std::string metafileFile(RECTL frame) {
  // The smallest complete metafile is a header and an end record, so the record count is 2 and the
  // byte count the sum of both sizes. Only the frame varies between callers; bounds and reference
  // device stay fixed.
  ENHMETAHEADER header{};
  header.iType = EMR_HEADER;
  header.nSize = sizeof header;
  header.rclBounds = {0, 0, 99, 49};
  header.rclFrame = frame;
  header.dSignature = ENHMETA_SIGNATURE;
  header.nVersion = 0x10000;
  header.nBytes = sizeof header + sizeof(EMREOF);
  header.nRecords = 2;
  header.nHandles = 1;
  header.szlDevice = {1024, 768};
  header.szlMillimeters = {320, 240};
  header.szlMicrometers = {320000, 240000};
  EMREOF end{};
  end.emr.iType = EMR_EOF;
  end.emr.nSize = sizeof end;
  // There are no palette entries, so their offset points at the closing size field, which repeats
  // the record's length.
  end.offPalEntries = offsetof(EMREOF, nSizeLast);
  end.nSizeLast = sizeof end;
  return std::string(reinterpret_cast<const char*>(&header), sizeof header) +
         std::string(reinterpret_cast<const char*>(&end), sizeof end);
}

// Rewrites and opens the same definition file each time, with the caller's lines at the end. The
// contest name and the sponsor given here come back in the title and the panel of the About
// window. Each test closes the contest before the next one opens.
void openContest(const std::string& extraLines) {
  const std::string definition =
      orbwin::writeFile("forms.def",
                        "CONTEST_NAME=Wine contest\r\nCONTEST_SPONSOR=Radio Club de Tarn\r\n"
                        "BAND=20,14000,14350,3,2,3\r\nCONTEST_START=DEC,SUN,10,1200\r\n" +
                            extraLines);
  orb_bool ok = 0;
  orbwin::MessageBoxAnswerer answerer;
  ORB(OPENCONTESTDATA)(definition.c_str(), &ok);
  answerer.stop();
  CHECK(ok == 1);
}

// A child control's place in its parent's client area.
RECT placeOf(HWND control) {
  RECT r{};
  GetWindowRect(control, &r);
  // Handing over the rectangle as 2 points converts both corners from screen to client
  // coordinates.
  MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// Takes width and height, not the right and bottom edges, so a check reads like a form's design
// values.
bool isAt(HWND control, int left, int top, int width, int height) {
  const RECT r = placeOf(control);
  return r.left == left && r.top == top && r.right - r.left == width && r.bottom - r.top == height;
}

// Waits a while for a window to go; closes it if it is still there, so that
// a failed check never leaves the modal call waiting.
bool goesAway(HWND window) {
  // 250 waits of 20 ms make a limit of about 5 seconds.
  for (int i = 0; i < 250 && IsWindow(window); ++i) Sleep(20);
  const bool gone = !IsWindow(window);
  // Posted, because sending would make this thread wait for a window that may not be answering.
  if (!gone) PostMessageA(window, WM_CLOSE, 0, 0);
  return gone;
}

// Two contacts that differ in the digits of the frequency and in the length of call and number, so
// the length written in each exported tag is put to the test.
const char logText[] =
    "START-OF-LOG: 3.0\r\n"
    "QSO:1A OPID LEFT 14025 CW 2001-05-26 1234 OWNCALL 599 1  DL1ABC 599 45 \r\n"
    "QSO:2A OPID RIGHT  7003 CW 2001-05-26 1240 OWNCALL 599 2  F5XYZ 599 7 \r\n";

// Walks through a whole export: layout, list content, a click on a check box, the path, the
// button, and finally the exact bytes of the file. The driver thread only records what it sees;
// the checks follow once the modal call has returned.
WIN_TEST(AdifDialogExportsThroughTheRealDialog) {
  // Pairs a log column with its ADIF tag. The two reports have no line here, and the expected file
  // below has no tag for them.
  writeBeside("ZarvoAdifTags.txt",
              "KHz=FREQ\r\nMode=MODE\r\nDate=QSO_DATE\r\nUTC=TIME_ON\r\nRcvdCall=CALL\r\n"
              "RcvdNo.=SRX\r\n");
  openContest("");
  const std::string log = orbwin::writeFile("forms.log", logText);
  orb_bool exists = 0;
  ORB(SETLOGFILENAME)(log.c_str(), &exists);
  CHECK(exists == 1);
  const std::string out = orbwin::tempFolder() + "\\forms.adi";
  // Removes the result of an earlier run, so what is read below was written by this one.
  DeleteFileA(out.c_str());

  // These start out as failures, so a dialog that never appears cannot pass.
  bool found = false, placed = false, checkedShown = false, closedByExport = false;
  std::string firstItem;
  int items = 0;
  {
    orbwin::WindowDriver driver([&] {
      HWND dialog = orbwin::waitForWindow("Exporting Log as ADIF File", "", 5000);
      if (!dialog) return;
      found = true;
      RECT client{};
      GetClientRect(dialog, &client);
      HWND list = FindWindowExA(dialog, nullptr, "ListBox", nullptr);
      HWND edit = FindWindowExA(dialog, nullptr, "Edit", nullptr);
      HWND exportButton = FindWindowExA(dialog, nullptr, "Button", "Export");
      // The row height of 13 belongs to the layout check because the click below is computed from
      // it.
      placed = client.right == 453 && client.bottom == 247 && isAt(list, 92, 48, 271, 97) &&
               isAt(edit, 16, 180, 361, 21) && isAt(exportButton, 174, 216, 49, 19) &&
               SendMessageA(list, LB_GETITEMHEIGHT, 0, 0) == 13;
      items = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
      char text[64] = {};
      SendMessageA(list, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(text));
      firstItem = text;
      // Type the path; tick item 3 (UTC) with a click on its check box.
      SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(out.c_str()));
      // Item 3 covers the rows 39 to 51 of an unscrolled list, so y = 45 hits its middle.
      const LPARAM at = MAKELPARAM(6, 3 * 13 + 6);
      SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
      SendMessageA(list, WM_LBUTTONUP, 0, at);
      // The item data holds the tick. Item 2 is read as well, to show that the click did not reach
      // the row above.
      checkedShown = SendMessageA(list, LB_GETITEMDATA, 3, 0) == 1 &&
                     SendMessageA(list, LB_GETITEMDATA, 2, 0) == 0;
      SendMessageA(exportButton, BM_CLICK, 0, 0);
      closedByExport = goesAway(dialog);
    });
    ORB(PROCESSADIFEXPORT)();
  }
  CHECK(found);
  CHECK(placed);
  CHECK(items == 14);
  CHECK_TEXT(firstItem, "FREQ");
  CHECK(checkedShown);
  CHECK(closedByExport);
  // Frequencies go from kHz to MHz, and each length counts the characters of its value: 14025
  // becomes 14.025 with 6, 7003 becomes 7.003 with 5.
  CHECK_TEXT(orbwin::readFile(out),
             "Prepared using Zarvo de Tarn version 1.7.6<eoh>\r\n\r\n"
             "<FREQ:6>14.025<MODE:2>CW<QSO_DATE:8>20010526<TIME_ON:4>1234\r\n"
             "<CALL:6>DL1ABC<SRX:2>45<eor>\r\n\r\n"
             "<FREQ:5>7.003<MODE:2>CW<QSO_DATE:8>20010526<TIME_ON:4>1240\r\n"
             "<CALL:5>F5XYZ<SRX:1>7<eor>\r\n\r\n");
  ORB(CLOSECONTESTDATA)();
}

// The label covers the rows 168 to 180 and the edit starts at 180, so they share one row. The
// label's background must not wipe out the edit's top frame there.
WIN_TEST(AdifDialogLabelLeavesTheExportEditsFrameWhole) {
  openContest("");
  bool found = false, labelAbove = false, frameWhole = false;
  {
    orbwin::WindowDriver driver([&] {
      HWND dialog = orbwin::waitForWindow("Exporting Log as ADIF File", "", 5000);
      if (!dialog) return;
      found = true;
      HWND label = FindWindowExA(dialog, nullptr, "Static", "Export to");
      HWND edit = FindWindowExA(dialog, nullptr, "Edit", nullptr);
      // The designed places: the label's last row is the edit's first.
      labelAbove = isAt(edit, 16, 180, 361, 21) && placeOf(label).left == 16 &&
                   placeOf(label).top == 168 && placeOf(label).bottom == 181;
      frameWhole = orbwin::topFrameIsWhole(edit);
      // Closes without exporting; the test needs the dialog only on the screen.
      SendMessageA(dialog, WM_CLOSE, 0, 0);
      goesAway(dialog);
    });
    ORB(PROCESSADIFEXPORT)();
  }
  CHECK(found);
  CHECK(labelAbove);
  CHECK(frameWhole);
  ORB(CLOSECONTESTDATA)();
}

// Two ways to leave the disk as it was: Escape after a path has been typed, and a path that is the
// open log itself.
WIN_TEST(AdifDialogEscapeAndTheLogItselfWriteNothing) {
  openContest("");
  const std::string log = orbwin::writeFile("escape.log", logText);
  orb_bool exists = 0;
  ORB(SETLOGFILENAME)(log.c_str(), &exists);
  const std::string out = orbwin::tempFolder() + "\\escaped.adi";
  DeleteFileA(out.c_str());
  bool closed = false;
  {
    orbwin::WindowDriver driver([&] {
      HWND dialog = orbwin::waitForWindow("Exporting Log as ADIF File", "", 5000);
      if (!dialog) return;
      HWND edit = FindWindowExA(dialog, nullptr, "Edit", nullptr);
      SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(out.c_str()));
      // Posted rather than sent: a key has to pass through the message loop to be treated as a
      // dialog key, while a sent message would go straight to the edit.
      PostMessageA(edit, WM_KEYDOWN, VK_ESCAPE, 0);
      closed = goesAway(dialog);
    });
    ORB(PROCESSADIFEXPORT)();
  }
  CHECK(closed);
  // The text readFile is expected to give for a file that does not exist.
  CHECK_TEXT(orbwin::readFile(out), "<missing>");

  // The log file chosen as output, spelt in another letter case.
  std::string sameLog = log;
  // Windows ignores letter case in file names, so this is still the log, though a plain comparison
  // of the two texts would call them different.
  for (char& c : sameLog)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  std::vector<std::string> texts;
  {
    orbwin::MessageBoxAnswerer answerer;
    orbwin::WindowDriver driver([&] {
      HWND dialog = orbwin::waitForWindow("Exporting Log as ADIF File", "", 5000);
      if (!dialog) return;
      HWND edit = FindWindowExA(dialog, nullptr, "Edit", nullptr);
      SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(sameLog.c_str()));
      SendMessageA(FindWindowExA(dialog, nullptr, "Button", "Export"), BM_CLICK, 0, 0);
      // If the refusal leaves the dialog open, this closes it after the wait, so that the modal
      // call can return.
      goesAway(dialog);
    });
    ORB(PROCESSADIFEXPORT)();
    texts = answerer.stop();
  }
  // The message must quote the path as it was typed, capitals included.
  CHECK(texts.size() == 1 && texts[0].find(sameLog) != std::string::npos);
  CHECK_TEXT(orbwin::readFile(log), logText);
  ORB(CLOSECONTESTDATA)();
}

// Export is the default button: Enter in the path's edit box exports, as
// the button would.
WIN_TEST(AdifDialogEnterExports) {
  openContest("");
  const std::string log = orbwin::writeFile("enter.log", logText);
  orb_bool exists = 0;
  ORB(SETLOGFILENAME)(log.c_str(), &exists);
  const std::string out = orbwin::tempFolder() + "\\entered.adi";
  DeleteFileA(out.c_str());
  bool closed = false, defaultButton = false;
  {
    orbwin::WindowDriver driver([&] {
      HWND dialog = orbwin::waitForWindow("Exporting Log as ADIF File", "", 5000);
      if (!dialog) return;
      HWND exportButton = FindWindowExA(dialog, nullptr, "Button", "Export");
      // The button's kind sits in the low bits of the style, so it is masked out before the
      // comparison.
      defaultButton = (GetWindowLongA(exportButton, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
      HWND edit = FindWindowExA(dialog, nullptr, "Edit", nullptr);
      SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(out.c_str()));
      // Posted for the same reason as Escape above: Enter reaches the default button by way of the
      // message loop.
      PostMessageA(edit, WM_KEYDOWN, VK_RETURN, 0);
      closed = goesAway(dialog);
    });
    ORB(PROCESSADIFEXPORT)();
  }
  CHECK(defaultButton);
  CHECK(closed);
  CHECK(orbwin::readFile(out).find("<CALL:6>DL1ABC") != std::string::npos);
  ORB(CLOSECONTESTDATA)();
}

// Opens the About window with a DLL file and a logo that both exist, and checks title, file path,
// date, sponsor and layout before closing it by key.
WIN_TEST(AboutWindowOpensFromTheMenuAndCloses) {
  writeBeside("orb-logo.bmp", bitmapFile(100, 50));
  openContest("DLL_FILE=\\ORB.dll\r\nSPONSOR_LOGO_FILE=\\orb-logo.bmp\r\n");
  std::string title, file, date, sponsor;
  bool logoPlaced = false, panelPlaced = false, closed = false;
  int clientWidth = 0;
  {
    orbwin::WindowDriver driver([&] {
      HWND about = orbwin::waitForWindow("About the Wine contest", "", 5000);
      if (!about) return;
      title = orbwin::windowText(about);
      HWND fileBox = FindWindowExA(about, nullptr, "Edit", nullptr);
      // Continues the search behind the first edit, so this one is the next in window order.
      HWND dateBox = FindWindowExA(about, fileBox, "Edit", nullptr);
      file = orbwin::windowText(fileBox);
      date = orbwin::windowText(dateBox);
      HWND panel = FindWindowExA(about, nullptr, "TfmAboutSponsorPanel", nullptr);
      sponsor = orbwin::windowText(panel);
      HWND logo = GetDlgItem(about, 104);
      // The bitmap written above is 100 by 50 and must appear unscaled.
      logoPlaced = logo && isAt(logo, 130, 56, 100, 50);
      // The panel follows the logo with a gap of 20: 56 + 50 + 20 = 126. The same gap below it
      // gives the client height checked further down: 126 + 41 + 20 = 187.
      panelPlaced = isAt(panel, 20, 126, 321, 41);
      RECT window{}, client{};
      GetWindowRect(about, &window);
      GetClientRect(about, &client);
      clientWidth = client.right;
      const bool outer = window.right - window.left == 361;
      logoPlaced = logoPlaced && outer && client.bottom == 187;
      // 27 is the character code of Escape, here given to the form directly as a character.
      PostMessageA(about, WM_CHAR, 27, 0);
      closed = goesAway(about);
    });
    char buffers[5][2];
    // Starts at a value other than the expected 0, so the check shows that the call has set it.
    int32_t result = 7;
    ORB(PROCESSMENUITEM)
    ("About Wine contest", buffers[0], buffers[1], buffers[2], buffers[3], buffers[4], &result);
    CHECK(result == 0);
  }
  CHECK_TEXT(title, "About the Wine contest");
  CHECK_TEXT(file, programFolder() + "\\ORB.dll");
  // "dd-mmm-yyyy hh:nn:ss" has 20 characters. The date ruled out is the one shown when the file is
  // missing, as a later test expects.
  CHECK(date.size() == 20 && date != "30-Dec-1899 00:00:00");
  CHECK_TEXT(sponsor, "Radio Club de Tarn");
  CHECK(logoPlaced);
  CHECK(panelPlaced);
  CHECK(clientWidth > 300);
  CHECK(closed);
  ORB(CLOSECONTESTDATA)();
}

// The widest date the About window can show in `font`: each part of
// "dd-mmm-yyyy hh:nn:ss" at its widest (file times keep even seconds).
SYSTEMTIME widestDate(HWND measuring, HFONT font) {
  // Measures each candidate and keeps the widest; at equal widths the first one stays. Starting at
  // -1 lets even a text of no width be taken.
  auto widest = [&](int from, int to, int step, auto text) {
    int best = from, bestWidth = -1;
    for (int v = from; v <= to; v += step) {
      const int width = orbwin::textWidthIn(measuring, text(v), font);
      if (width > bestWidth) best = v, bestWidth = width;
    }
    return static_cast<WORD>(best);
  };
  auto digits = [](int v) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", v);
    return std::string(text);
  };
  auto month = [](int m) {
    char name[32] = {};
    // The constants for the twelve short month names are consecutive, so month 1 is the first of
    // them.
    GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SABBREVMONTHNAME1 + m - 1, name, sizeof name);
    return std::string(name);
  };
  SYSTEMTIME t{};
  // Stops at 28, so the day exists whatever month and year turn out widest.
  t.wDay = widest(1, 28, 1, digits);
  t.wMonth = widest(1, 12, 1, month);
  t.wYear = widest(1990, 2099, 1, [](int y) { return std::to_string(y); });
  t.wHour = widest(0, 23, 1, digits);
  t.wMinute = widest(0, 59, 1, digits);
  t.wSecond = widest(0, 58, 2, digits);
  return t;
}

// Builds the text the window should show, with the month name of the user's locale and the
// separator the caller has read from there.
std::string dateText(const SYSTEMTIME& t, const std::string& timeSeparator) {
  char month[32] = {};
  GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SABBREVMONTHNAME1 + t.wMonth - 1, month, sizeof month);
  char text[64];
  std::snprintf(text, sizeof text, "%02d-%s-%04d %02d%s%02d%s%02d", t.wDay, month, t.wYear, t.wHour,
                timeSeparator.c_str(), t.wMinute, timeSeparator.c_str(), t.wSecond);
  return text;
}

// Dates a file with the widest date there can be in the designed font, shows it in the About
// window and checks that it is complete, fits its box and leaves the edit frames whole.
WIN_TEST(AboutWindowFitsTheLongestDateAndKeepsTheEditFramesWhole) {
  char separator[8] = {};
  GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_STIME, separator, sizeof separator);
  // Uses only the first character of the locale's separator, or a colon when there is none.
  const std::string timeSeparator(1, separator[0] ? separator[0] : ':');
  // The date is measured in the designed font, as the test program chooses it.
  HFONT designed =
      CreateFontA(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                  CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "MS Sans Serif");
  const SYSTEMTIME longest = widestDate(GetDesktopWindow(), designed);
  DeleteObject(designed);
  writeBeside("dated.bin", "a file of a chosen date");
  {
    FILETIME local{}, written{};
    SystemTimeToFileTime(&longest, &local);
    // File times are kept in UTC and the window shows local time, so the chosen date is converted
    // before it is stored.
    LocalFileTimeToFileTime(&local, &written);
    // The right to write attributes is enough to set a time, and the content stays as it is.
    HANDLE file = CreateFileA((programFolder() + "\\dated.bin").c_str(), FILE_WRITE_ATTRIBUTES, 0,
                              nullptr, OPEN_EXISTING, 0, nullptr);
    CHECK(file != INVALID_HANDLE_VALUE);
    CHECK(SetFileTime(file, nullptr, nullptr, &written));
    CloseHandle(file);
  }
  openContest("DLL_FILE=\\dated.bin\r\n");
  std::string date;
  orbwin::TextFit fit;
  bool placed = false, fileFrame = false, dateFrame = false;
  {
    orbwin::WindowDriver driver([&] {
      HWND about = orbwin::waitForWindow("About the Wine contest", "", 5000);
      if (!about) return;
      HWND fileBox = FindWindowExA(about, nullptr, "Edit", nullptr);
      HWND dateBox = FindWindowExA(about, fileBox, "Edit", nullptr);
      date = orbwin::windowText(dateBox);
      fit = orbwin::textFit(dateBox, orbwin::editTextRoom(dateBox), 11);
      // Without a logo the form is 361 wide: the date box at 361 - 20 - 128.
      placed = isAt(fileBox, 20, 31, 155, 21) && isAt(dateBox, 213, 30, 128, 21);
      fileFrame = orbwin::topFrameIsWhole(fileBox);
      dateFrame = orbwin::topFrameIsWhole(dateBox);
      PostMessageA(about, WM_CHAR, 27, 0);
      goesAway(about);
    });
    // The short item text opens the same window, and the caller passes null for each of the
    // buffers and the result.
    ORB(PROCESSMENUITEM)("About", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  }
  // Checked along with the fit, because a shortened date could fit without being right.
  CHECK_TEXT(date, dateText(longest, timeSeparator));
  CHECK(placed);
  CHECK(fit.fits());
  CHECK(fit.largestThatFits(11));
  if (!fit.fits())
    std::printf("  \"%s\" is %d pixels wide in %d\n", date.c_str(), fit.width, fit.room);
  CHECK(fileFrame);
  CHECK(dateFrame);
  ORB(CLOSECONTESTDATA)();
}

// A metafile has no size in pixels, so the logo's size must follow from its frame and the screen's
// resolution; a frame that is inverted must give no logo.
WIN_TEST(AboutWindowSizesAMetafileLogoByItsFrame) {
  HDC screen = GetDC(nullptr);
  const int dpiX = GetDeviceCaps(screen, LOGPIXELSX), dpiY = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  // Frames count in 0.01 mm, so an inch is 2540. Two inches by one are 5080 by 2540, shown at 96
  // DPI as 192 by 96 pixels.
  constexpr LONG inch = 2540, lowest = INT32_MIN, highest = INT32_MAX;
  struct Case {
    const char* name;
    RECTL frame;
    bool shown;
    int width, height;
  };
  // The second frame uses the ends of the 32-bit range, yet its sides differ by only 5080 and
  // 2540. In the third, right minus left is -4294962216, which in 32 bits would wrap to 5080 and
  // look like two proper inches.
  const Case cases[] = {
      {"two inches by one", {0, 0, 2 * inch, inch}, true, 2 * dpiX, dpiY},
      {"the same frame far from the origin",
       {highest - 2 * inch, lowest, highest, lowest + inch},
       true,
       2 * dpiX,
       dpiY},
      // Right of left by two inches less a full turn of 32 bits: an inverted
      // frame, whatever a 32-bit difference makes of it.
      {"inverted across the whole range", {highest, 0, lowest + 2 * inch - 1, inch}, false, 0, 0},
      {"inverted by two inches", {2 * inch, 0, 0, inch}, false, 0, 0},
  };
  for (const Case& c : cases) {
    std::printf("  %s\n", c.name);
    // The file is replaced before the contest is opened again, so each case shows its own frame.
    writeBeside("orb-logo.emf", metafileFile(c.frame));
    openContest("SPONSOR_LOGO_FILE=\\orb-logo.emf\r\n");
    bool found = false, shown = false, sized = false;
    {
      orbwin::WindowDriver driver([&] {
        HWND about = orbwin::waitForWindow("About the Wine contest", "", 5000);
        if (!about) return;
        found = true;
        HWND logo = GetDlgItem(about, 104);
        shown = logo != nullptr;
        // Stays zero without a logo, which matches the 0 by 0 of the cases that show none.
        RECT r{};
        if (logo) GetWindowRect(logo, &r);
        sized = r.right - r.left == c.width && r.bottom - r.top == c.height;
        PostMessageA(about, WM_CHAR, 27, 0);
        goesAway(about);
      });
      ORB(PROCESSMENUITEM)("About", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    }
    CHECK(found);
    CHECK(shown == c.shown);
    CHECK(sized);
    ORB(CLOSECONTESTDATA)();
  }
}

// Names a DLL file and a logo that do not exist: the window must still open, without the logo
// control and with a fixed date in place of the file's.
WIN_TEST(AboutWindowWithoutALogoAndStatisticsMessage) {
  openContest("DLL_FILE=\\missing.dll\r\nSPONSOR_LOGO_FILE=\\no-such-logo.emf\r\n");
  bool noLogo = false, closed = false;
  std::string date;
  {
    orbwin::WindowDriver driver([&] {
      HWND about = orbwin::waitForWindow("About the Wine contest", "", 5000);
      if (!about) return;
      noLogo =
          GetDlgItem(about, 104) == nullptr &&
          isAt(FindWindowExA(about, nullptr, "TfmAboutSponsorPanel", nullptr), 20, 258, 321, 41);
      date = orbwin::windowText(
          FindWindowExA(about, FindWindowExA(about, nullptr, "Edit", nullptr), "Edit", nullptr));
      SendMessageA(about, WM_CLOSE, 0, 0);
      closed = goesAway(about);
    });
    ORB(PROCESSMENUITEM)("About", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  }
  CHECK(noLogo);
  CHECK(closed);
  // Day zero of Windows' OLE dates, which is what an unset date looks like as text.
  CHECK_TEXT(date, "30-Dec-1899 00:00:00");

  orbwin::MessageBoxAnswerer answerer;
  ORB(PROCESSMENUITEM)("Prepare Statistics", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  const std::vector<std::string> texts = answerer.stop();
  CHECK(texts.size() == 1 && texts[0] == "Prepare Statistics not yet implemented");
  ORB(CLOSECONTESTDATA)();
}

}  // namespace
