/*
 * Creates controls and fonts for forms, shrinks type until a text fits, sizes windows and runs a
 * modal message loop. Fitting rests on textExtent: FittedFont::choose lowers the character height
 * until the measured width fits, and showLabel measures again in the chosen font to size the
 * label. A FittedFont owns the font it last chose and the control merely uses it, so it must live
 * as long as the control needs that font. OtherWindowsDisabled acts on what is visible and enabled
 * when it is constructed, so it has to come before the modal window is shown.
 */
#include "windows/win32/form_window.h"

#include <algorithm>

namespace orb::windows::win32form {

HINSTANCE moduleInstance() {
  HMODULE module = nullptr;
  // The function's own address makes Windows find the module that holds this code, which in a DLL
  // is not the host program.
  GetModuleHandleExA(
      GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
      reinterpret_cast<LPCSTR>(&moduleInstance), &module);
  return module;
}

HFONT createFont(const char* face, int pixelHeight, bool bold, bool italic) {
  // A negative height asks for character height; a positive one would count the internal leading
  // too and give smaller letters. The caller owns the font.
  return CreateFontA(-pixelHeight, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, italic, FALSE, FALSE,
                     DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH | FF_SWISS, face);
}

HWND createChild(HWND parent, const char* windowClass, const char* text, DWORD style, DWORD exStyle,
                 const forms::Rect& place, int id, HFONT font) {
  HWND child =
      CreateWindowExA(exStyle, windowClass, text, WS_CHILD | WS_VISIBLE | style, place.left,
                      place.top, place.width, place.height, parent,
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), moduleInstance(), nullptr);
  if (child && font) SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return child;
}

HWND createLabel(HWND parent, const char* text, const forms::Rect& place, int id, HFONT font) {
  return createChild(parent, "STATIC", text, SS_LEFT | SS_NOPREFIX | WS_CLIPSIBLINGS, 0, place, id,
                     font);
}

void putBeneathSiblings(const std::vector<HWND>& labels) {
  for (HWND label : labels)
    if (label)
      SetWindowPos(label, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

SIZE textExtent(HWND control, const std::string& text, HFONT font) {
  HDC dc = GetDC(control);
  HGDIOBJ old = SelectObject(dc, font);
  SIZE extent{};
  GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &extent);
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  return extent;
}

int screenDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : forms::designDpi;
}

namespace {

// The pixels a control leaves for its text: an edit keeps margins inside
// its client area that follow its font; a push button draws its 3-D border
// and, a pixel inside it, the focus rectangle.
int textRoom(HWND control) {
  char windowClass[16] = {};
  GetClassNameA(control, windowClass, sizeof windowClass);
  RECT room{};
  if (lstrcmpiA(windowClass, "Edit") == 0) {
    // This rectangle follows the edit's font, so choose sets the candidate on the control before
    // it asks for the room.
    SendMessageA(control, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&room));
    return static_cast<int>(room.right - room.left);
  }
  GetClientRect(control, &room);
  const int width = static_cast<int>(room.right - room.left);
  // With an edge of 2 pixels, a button 75 wide leaves 75 - 2 * (2 + 1) = 69.
  if (lstrcmpiA(windowClass, "Button") == 0) return width - 2 * (GetSystemMetrics(SM_CXEDGE) + 1);
  return width;
}

}  // namespace

FittedFont::~FittedFont() {
  if (font_) DeleteObject(font_);
}

// Takes the first height, from the designed one down, at which the text's width plus 1 is within
// the room. With 113 pixels of room, a text 120 wide at height 16 and 112 wide at 15 gets height
// 15. Height 1 is taken whatever the width; a designed height below 1 skips the loop and yields
// null.
template <typename Room>
HFONT FittedFont::choose(HWND control, const std::string& text, Room room, bool setOnControl) {
  HFONT chosen = nullptr;
  int height = spec_.pixelHeight;
  for (; height >= 1; --height) {
    HFONT candidate =
        height == height_ ? font_ : createFont(spec_.face, height, spec_.bold, spec_.italic);
    if (setOnControl) SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(candidate), FALSE);
    // A pixel to spare: a text drawn exactly as wide as its room loses its
    // last column in some controls.
    if (height == 1 || textExtent(control, text, candidate).cx + 1 <= room(candidate)) {
      chosen = candidate;
      break;
    }
    // The held font is spared here and released after the loop if another was chosen, so it is
    // deleted just once.
    if (candidate != font_) DeleteObject(candidate);
  }
  if (chosen != font_ && font_) DeleteObject(font_);
  font_ = chosen;
  height_ = height;
  return font_;
}

void FittedFont::show(HWND control, const std::string& text) {
  choose(
      control, text, [&](HFONT) { return textRoom(control); }, true);
  SetWindowTextA(control, text.c_str());
  InvalidateRect(control, nullptr, TRUE);
}

HFONT FittedFont::fit(HWND control, const std::string& text, int room) {
  return choose(
      control, text, [room](HFONT) { return room; }, false);
}

void showLabel(HWND label, FittedFont& font, const std::string& text, const forms::Rect& designed,
               int rightLimit) {
  const int room = std::max(designed.width, rightLimit - designed.left);
  HFONT chosen = font.fit(label, text, room);
  const SIZE extent = textExtent(label, text, chosen);
  // Left 10, designed width 80 and a limit of 200 give 190 of room; a text 120 wide then makes the
  // label 121 wide.
  const int width = std::min(room, std::max(designed.width, static_cast<int>(extent.cx) + 1));
  const int height = std::max(designed.height, static_cast<int>(extent.cy));
  SetWindowPos(label, nullptr, designed.left, designed.top, width, height,
               SWP_NOZORDER | SWP_NOACTIVATE);
  // Fitting may have deleted the font the label held, so the label must be given the new one
  // before it paints.
  SendMessageA(label, WM_SETFONT, reinterpret_cast<WPARAM>(chosen), FALSE);
  SetWindowTextA(label, text.c_str());
  InvalidateRect(label, nullptr, TRUE);
}

int titleClientWidth(const std::string& title) {
  NONCLIENTMETRICSA metrics{};
  metrics.cbSize = sizeof metrics;
  if (!SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) return 0;
  HFONT captionFont = CreateFontIndirectA(&metrics.lfCaptionFont);
  const SIZE extent = textExtent(nullptr, title, captionFont);
  DeleteObject(captionFont);
  // Room for the close box (a window of a modal dialog's frame shows no
  // system-menu icon), the caption's margin on either side and a pixel.
  return static_cast<int>(extent.cx) + GetSystemMetrics(SM_CXSIZE) +
         3 * GetSystemMetrics(SM_CXEDGE) + 1;
}

forms::Size outerSize(forms::Size client, DWORD style, DWORD exStyle) {
  // The frame grows outwards from the origin: borders of 3 and a caption of 22 turn 300 x 200 into
  // (-3, -25, 303, 203), thus 306 x 228.
  RECT frame{0, 0, client.width, client.height};
  AdjustWindowRectEx(&frame, style, FALSE, exStyle);
  return {frame.right - frame.left, frame.bottom - frame.top};
}

namespace {
BOOL CALLBACK collectEnabled(HWND window, LPARAM list) {
  // A window that is already disabled is left out, so the destructor does not enable it by
  // mistake.
  if (IsWindowVisible(window) && IsWindowEnabled(window))
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
  return TRUE;
}
}  // namespace

OtherWindowsDisabled::OtherWindowsDisabled() {
  EnumThreadWindows(GetCurrentThreadId(), collectEnabled, reinterpret_cast<LPARAM>(&disabled_));
  for (HWND window : disabled_) EnableWindow(window, FALSE);
}

OtherWindowsDisabled::~OtherWindowsDisabled() {
  for (HWND window : disabled_) EnableWindow(window, TRUE);
}

void runModalLoop(HWND window, const std::function<bool()>& done,
                  const std::function<void(char&)>& keyPreview, bool dialogKeys) {
  MSG message;
  while (!done()) {
    const BOOL got = GetMessageA(&message, nullptr, 0, 0);
    if (got == 0) {
      // GetMessageA has consumed the quit message; the exit code is passed on with the new one.
      PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    if (got < 0) return;
    const bool ours = message.hwnd == window || IsChild(window, message.hwnd);
    if (ours && message.message == WM_CHAR) {
      char key = static_cast<char>(message.wParam);
      keyPreview(key);
      if (key == 0) continue;
    }
    // Escape must become a character for the key preview, not a dialog command.
    const bool escape = message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE;
    // IsDialogMessageA dispatches what it handles, so going on would deliver the message twice.
    if (dialogKeys && ours && !escape && IsDialogMessageA(window, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

void keepCreationState(HWND window, LPARAM createParam) {
  const auto* create = reinterpret_cast<const CREATESTRUCTA*>(createParam);
  SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
}

void registerFormClass(HINSTANCE instance, const char* name, WNDPROC procedure) {
  WNDCLASSA existing{};
  if (GetClassInfoA(instance, name, &existing)) return;
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  // A system colour index passed as a brush needs 1 added, so that index 0 differs from a null
  // brush.
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = name;
  RegisterClassA(&windowClass);
}

}  // namespace orb::windows::win32form
