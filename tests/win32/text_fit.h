// How a control's text and frame look on the screen: the text measured in
// the font the control really uses, against the room the control leaves for
// it, and the pixels of the frame's top edge.
#pragma once

#include <windows.h>

#include <cstdlib>
#include <string>

namespace orbwin {

inline int textWidthIn(HWND control, const std::string& text, HFONT font) {
  HDC dc = GetDC(control);
  HGDIOBJ old = SelectObject(dc, font);
  SIZE extent{};
  GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &extent);
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  return static_cast<int>(extent.cx);
}

// The pixels an edit leaves for its text (its formatting rectangle).
inline int editTextRoom(HWND edit) {
  RECT room{};
  SendMessageA(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&room));
  return static_cast<int>(room.right - room.left);
}

inline int clientWidth(HWND control) {
  RECT client{};
  GetClientRect(control, &client);
  return static_cast<int>(client.right);
}

// A text fits its room with a pixel to spare: one drawn exactly as wide as
// its room loses its last column in some controls.
struct TextFit {
  int width = 0;         // of the text in the control's font
  int room = 0;          // the pixels the control leaves for it
  int height = 0;        // character height of the control's font
  int largerWidth = -1;  // of the text one pixel higher (-1: at the designed height)
  bool fits() const { return width > 0 && width + 1 <= room; }
  // The largest height not above the designed one at which the text fits.
  bool largestThatFits(int designed) const {
    return fits() && height <= designed && (height == designed || largerWidth + 1 > room);
  }
};

// The text `control` shows, measured in its font, against `room`.
inline TextFit textFit(HWND control, int room, int designedHeight) {
  TextFit fit;
  fit.room = room;
  char text[256] = {};
  SendMessageA(control, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
  HFONT font = reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0));
  LOGFONTA shape{};
  if (!font || !GetObjectA(font, sizeof shape, &shape)) return fit;
  fit.width = textWidthIn(control, text, font);
  fit.height = std::abs(shape.lfHeight);
  if (fit.height < designedHeight) {
    shape.lfHeight += shape.lfHeight < 0 ? -1 : 1;
    HFONT larger = CreateFontIndirectA(&shape);
    fit.largerWidth = textWidthIn(control, text, larger);
    DeleteObject(larger);
  }
  return fit;
}

// Whether the top edge of `control`'s frame is drawn whole: once the
// form's pending paints are done, every pixel of its first row but the last
// (a corner) has the frame's colour, and that is not the form's face.
inline bool topFrameIsWhole(HWND control) {
  RedrawWindow(GetParent(control), nullptr, nullptr, RDW_ALLCHILDREN | RDW_UPDATENOW);
  RECT outer{};
  GetWindowRect(control, &outer);
  HDC dc = GetWindowDC(control);
  const COLORREF edge = GetPixel(dc, 0, 0);
  bool whole = edge != CLR_INVALID && edge != GetSysColor(COLOR_BTNFACE);
  for (int x = 1; whole && x < outer.right - outer.left - 1; ++x)
    whole = GetPixel(dc, x, 0) == edge;
  ReleaseDC(control, dc);
  return whole;
}

}  // namespace orbwin

namespace orbwin {

// The display's pixels per inch, and a designed 96-DPI pixel count on it
// (rounded to the nearest pixel, as the windows scale their design).
inline int displayDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi;
}
inline int atDpi(int pixels, int dpi) { return (pixels * dpi + 48) / 96; }

inline TEXTMETRICA metricsOf(HWND control) {
  TEXTMETRICA metrics{};
  HFONT font = reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0));
  HDC dc = GetDC(control);
  HGDIOBJ old = SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
  GetTextMetricsA(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  return metrics;
}

// Whether a label shows its whole text: measured in its font, the text is
// narrower than the label by a pixel at least and no taller, the label lies
// inside its window, and its last column of pixels holds no ink of the
// text (each one is the face, where no sibling lies above it).
inline bool labelShowsItsText(HWND label) {
  const TextFit fit = textFit(label, clientWidth(label), 0);
  RECT client{}, place{}, parentClient{};
  GetClientRect(label, &client);
  GetWindowRect(label, &place);
  MapWindowPoints(nullptr, GetParent(label), reinterpret_cast<POINT*>(&place), 2);
  GetClientRect(GetParent(label), &parentClient);
  if (!fit.fits() || metricsOf(label).tmHeight > client.bottom) return false;
  if (place.right > parentClient.right || place.bottom > parentClient.bottom) return false;
  RedrawWindow(GetParent(label), nullptr, nullptr, RDW_ALLCHILDREN | RDW_UPDATENOW);
  HDC dc = GetDC(label);
  bool clear = true;
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  HWND parent = GetParent(label);
  for (int y = 0; clear && y < client.bottom; ++y) {
    POINT at{client.right - 1, y};
    MapWindowPoints(label, parent, &at, 1);
    if (ChildWindowFromPointEx(parent, at, CWP_SKIPINVISIBLE) != label) continue;  // beneath
    const COLORREF pixel = GetPixel(dc, client.right - 1, y);
    clear = pixel == face || pixel == CLR_INVALID;
  }
  ReleaseDC(label, dc);
  return clear;
}

// Whether a push button's caption fits inside its border and focus frame.
inline bool buttonShowsItsText(HWND button) {
  const int border = 2 * (GetSystemMetrics(SM_CXEDGE) + 1);
  RECT client{};
  GetClientRect(button, &client);
  const TextFit fit = textFit(button, client.right - border, 0);
  return fit.fits() && metricsOf(button).tmHeight <= client.bottom - border;
}

}  // namespace orbwin
