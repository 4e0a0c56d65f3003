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

struct TextFit {
  int width = 0;         // of the text in the control's font
  int room = 0;          // the pixels the control leaves for it
  int height = 0;        // character height of the control's font
  int largerWidth = -1;  // of the text one pixel higher (-1: at the designed height)
  bool fits() const { return width > 0 && width <= room; }
  // The largest height not above the designed one at which the text fits.
  bool largestThatFits(int designed) const {
    return fits() && height <= designed && (height == designed || largerWidth > room);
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
