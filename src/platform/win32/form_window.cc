/*
 * Builds forms from Win32 windows, fonts and child controls and runs them modally on the calling
 * thread. OtherWindowsDisabled blocks the thread's other windows for as long as it lives, while
 * runModalLoop pumps messages until the caller's condition holds. Construct the guard before the
 * form is shown, or the form is disabled with the rest.
 */
#include "platform/win32/form_window.h"

namespace orb::platform::win32form {

HINSTANCE moduleInstance() {
  HMODULE module = nullptr;
  // The address of this function identifies the module containing it, which in a DLL differs from
  // the host's executable. The reference count stays unchanged, so there is nothing to free.
  GetModuleHandleExA(
      GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
      reinterpret_cast<LPCSTR>(&moduleInstance), &module);
  return module;
}

HFONT createFont(const char* face, int pixelHeight, bool bold, bool italic) {
  // A negative height asks for the character height; a positive one would include the internal
  // leading.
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

int labelWidth(const char* text, HFONT font, int designed) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  SIZE extent{};
  GetTextExtentPoint32A(dc, text, lstrlenA(text), &extent);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  // The designed width is a minimum: a text 95 wide in a label designed for 80 gives 95.
  return extent.cx > designed ? static_cast<int>(extent.cx) : designed;
}

forms::Size outerSize(forms::Size client, DWORD style, DWORD exStyle) {
  RECT frame{0, 0, client.width, client.height};
  AdjustWindowRectEx(&frame, style, FALSE, exStyle);
  // The frame grows outwards from 0, so left and top can turn negative: -8 to 308 is 316 wide.
  return {frame.right - frame.left, frame.bottom - frame.top};
}

namespace {
BOOL CALLBACK collectEnabled(HWND window, LPARAM list) {
  // Windows already disabled are left out, so the destructor does not enable them by mistake.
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
  // The condition is tested only between messages, so whatever fulfils it must happen while one is
  // handled.
  while (!done()) {
    const BOOL got = GetMessageA(&message, nullptr, 0, 0);
    if (got == 0) {
      // This loop has consumed the quit message; posting it again lets the outer loop end too.
      PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    if (got < 0) return;
    const bool ours = message.hwnd == window || IsChild(window, message.hwnd);
    if (ours && message.message == WM_CHAR) {
      char key = static_cast<char>(message.wParam);
      keyPreview(key);
      // A preview that sets the key to 0 swallows the character.
      if (key == 0) continue;
    }
    // Escape must become a character for the key preview, not a dialog command.
    const bool escape = message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE;
    if (dialogKeys && ours && !escape && IsDialogMessageA(window, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

void keepCreationState(HWND window, LPARAM createParam) {
  // Valid only for the parameter of a creation message, which points to a CREATESTRUCTA.
  const auto* create = reinterpret_cast<const CREATESTRUCTA*>(createParam);
  SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
}

void registerFormClass(HINSTANCE instance, const char* name, WNDPROC procedure) {
  WNDCLASSA existing{};
  // A class name registers once per module; later calls keep the first procedure.
  if (GetClassInfoA(instance, name, &existing)) return;
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = name;
  RegisterClassA(&windowClass);
}

}  // namespace orb::platform::win32form
