// The countdown window with the Win32 API: a small dialog-bordered window
// with a close box only, filled by a navy panel (a static control, so its
// text reads back with WM_GETTEXT) showing the model's panel text in yellow
// bold 32-pixel type (at 96 DPI; the layout scales with the display and
// widens to the title). A one-second timer drives the model; the modal loop
// disables the thread's other windows while it runs.
#include <windows.h>

#include <string>
#include <vector>

#include "calendar/countdown.h"
#include "windows/win32/form_window.h"
#include "windows/win32/win32_windows.h"

namespace orb::windows {

namespace {

using Model = calendar::CountdownWindowModel;

constexpr char windowClass[] = "TfmTimeNext";
constexpr int panelId = 100;
constexpr UINT_PTR timerId = 1;

COLORREF colorOf(uint32_t rgb) { return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

struct WindowState {
  explicit WindowState(int panelFontHeight) : panelFont({Model::fontName, panelFontHeight, true}) {}
  Model* model = nullptr;
  HWND panel = nullptr;
  // A long day count shrinks its type to the panel's width.
  win32form::FittedFont panelFont;
  HBRUSH panelBrush = nullptr;
};

WindowState* stateOf(HWND window) {
  return reinterpret_cast<WindowState*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

void showPanelText(WindowState& state) {
  const std::string& text = state.model->panelText();
  char shown[64] = {};
  GetWindowTextA(state.panel, shown, sizeof shown);
  if (text != shown) state.panelFont.show(state.panel, text);
}

LRESULT CALLBACK countdownProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowState* state = stateOf(window);
  switch (message) {
    case WM_NCCREATE:
      win32form::keepCreationState(window, lParam);
      break;
    case WM_TIMER:
      if (state && wParam == timerId && state->model->timerEnabled()) {
        state->model->tmNextTimer();
        showPanelText(*state);
      }
      return 0;
    case WM_CTLCOLORSTATIC:
      if (state && reinterpret_cast<HWND>(lParam) == state->panel) {
        HDC dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, colorOf(Model::panelTextColorRgb));
        SetBkColor(dc, colorOf(Model::panelColorRgb));
        return reinterpret_cast<LRESULT>(state->panelBrush);
      }
      break;
    case WM_CLOSE:
      if (state) state->model->close();
      return 0;
    case WM_DESTROY:  // gone for whatever reason: the modal loop must end
      if (state) state->model->close();
      break;
    default:
      break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

// The windows a modal window keeps from responding: every enabled, visible
// top-level window of this thread.
BOOL CALLBACK collectEnabled(HWND window, LPARAM list) {
  if (IsWindowVisible(window) && IsWindowEnabled(window))
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
  return TRUE;
}

bool isOwnWindow(HWND target, HWND window) { return target == window || IsChild(window, target); }

}  // namespace

void Win32Windows::runCountdownWindow(calendar::CountdownWindowModel& model) {
  HINSTANCE instance = win32form::moduleInstance();
  win32form::registerFormClass(instance, windowClass, countdownProc);

  const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
  const DWORD exStyle = WS_EX_DLGMODALFRAME;
  const Model::Layout layout =
      Model::layOut(win32form::screenDpi(), win32form::titleClientWidth(model.title()));
  const forms::Size outer =
      win32form::outerSize({layout.clientWidth, layout.clientHeight}, style, exStyle);

  WindowState state(layout.panelFontHeight);
  state.model = &model;
  state.panelBrush = CreateSolidBrush(colorOf(Model::panelColorRgb));

  std::vector<HWND> disabled;
  EnumThreadWindows(GetCurrentThreadId(), collectEnabled, reinterpret_cast<LPARAM>(&disabled));

  // No owner: the window stands on its own, as the host's windows wait.
  HWND window = CreateWindowExA(exStyle, windowClass, model.title().c_str(), style,
                                Model::designLeft, Model::designTop, outer.width, outer.height,
                                nullptr, nullptr, instance, &state);
  if (!window) {
    DeleteObject(state.panelBrush);
    platform_.messageBox("The countdown window could not be created");
    return;
  }
  state.panel = CreateWindowExA(
      0, "STATIC", model.panelText().c_str(), WS_CHILD | WS_VISIBLE | SS_CENTER | SS_CENTERIMAGE, 0,
      0, layout.clientWidth, layout.clientHeight, window,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(panelId)), instance, nullptr);
  state.panelFont.show(state.panel, model.panelText());
  if (model.timerEnabled()) SetTimer(window, timerId, Model::timerIntervalMs, nullptr);

  for (HWND other : disabled) EnableWindow(other, FALSE);
  ShowWindow(window, SW_SHOW);
  SetForegroundWindow(window);
  SetFocus(window);

  MSG message;
  bool quit = false;
  while (!model.closeRequested()) {
    const BOOL got = GetMessageA(&message, nullptr, 0, 0);
    if (got == 0) {
      quit = true;
      break;
    }
    if (got < 0) break;
    // Key preview: the form sees every character typed into it first.
    if (message.message == WM_CHAR && isOwnWindow(message.hwnd, window)) {
      char key = static_cast<char>(message.wParam);
      model.formKeyPress(key);
      if (key == 0) continue;
    }
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }

  KillTimer(window, timerId);
  for (HWND other : disabled) EnableWindow(other, TRUE);
  DestroyWindow(window);
  DeleteObject(state.panelBrush);
  if (quit) PostQuitMessage(static_cast<int>(message.wParam));
}

}  // namespace orb::windows
