// Pieces shared by the module's Win32 forms: the module's instance, fonts,
// child controls at a model's place, and the modal message loop.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "forms/form_geometry.h"

namespace orb::windows::win32form {

HINSTANCE moduleInstance();

// Keeps the creation parameter of a window (its state) in the window's user
// data, on WM_NCCREATE; stateOf<T> reads it back (null before and after).
void keepCreationState(HWND window, LPARAM createParam);
template <typename State>
State* stateOf(HWND window) {
  return reinterpret_cast<State*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

// Registers a window class on the button face with an arrow cursor, once
// per module: later calls for a registered name do nothing.
void registerFormClass(HINSTANCE instance, const char* name, WNDPROC procedure);

// A font of `pixelHeight` pixels (character height), or the system's when
// the face is missing.
HFONT createFont(const char* face, int pixelHeight, bool bold = false, bool italic = false);

// A child control at `place` (client coordinates) using `font`.
HWND createChild(HWND parent, const char* windowClass, const char* text, DWORD style, DWORD exStyle,
                 const forms::Rect& place, int id, HFONT font);

// A label at `place` that paints only where no sibling above it lies.
HWND createLabel(HWND parent, const char* text, const forms::Rect& place, int id, HFONT font);

// Puts `labels` beneath all their siblings, so that a designed label that
// overlaps the frame of the control below it by a pixel leaves that frame
// whole. Called once every control exists: each new child is created
// beneath those before it.
void putBeneathSiblings(const std::vector<HWND>& labels);

// One face and style of type and its designed character height in pixels.
struct FontSpec {
  const char* face = nullptr;
  int pixelHeight = 0;
  bool bold = false;
  bool italic = false;
};

// The font of one control whose text must fit the control: the designed
// height when the text fits in it with a pixel to spare, otherwise the
// largest smaller height that does, as measured in the font actually
// chosen by the system (a missing face is replaced by one of other widths).
class FittedFont {
 public:
  explicit FittedFont(FontSpec spec) : spec_(spec) {}
  ~FittedFont();
  FittedFont(const FittedFont&) = delete;
  FittedFont& operator=(const FittedFont&) = delete;

  // Gives `control` the font in which `text` fits the room the control
  // leaves for it (an edit's formatting rectangle, a button's face inside
  // its border, any other control's client area), then the text.
  void show(HWND control, const std::string& text);
  // The font in which `text` fits `room` pixels, measured on `control`.
  HFONT fit(HWND control, const std::string& text, int room);
  HFONT font() const { return font_; }

 private:
  // Tries the heights from the designed one down; `room` answers for a
  // candidate font.
  template <typename Room>
  HFONT choose(HWND control, const std::string& text, Room room, bool setOnControl);

  FontSpec spec_;
  HFONT font_ = nullptr;
  int height_ = 0;
};

// The display's pixels per inch (96 when the system gives none).
int screenDpi();

// The outer size of a window with this style whose client area is `client`.
forms::Size outerSize(forms::Size client, DWORD style, DWORD exStyle);

// The extent of `text` in `font`, measured on `control` (null: the screen).
SIZE textExtent(HWND control, const std::string& text, HFONT font);

// Shows `text` in `label`, created at its designed place `designed`: in the
// largest font up to the designed one in which the text fits between the
// label's left edge and `rightLimit` (the client area's width) with a pixel
// to spare, the label sized to the text drawn in it with that pixel of room,
// and never smaller than designed (labels size themselves to their text, as
// the toolkit's do).
void showLabel(HWND label, FittedFont& font, const std::string& text, const forms::Rect& designed,
               int rightLimit);

// The client width a window of the system's caption font needs to show
// `title` whole beside its close box.
int titleClientWidth(const std::string& title);

// Makes the modal loop look at the model again: an event handled inside a
// message sent from another thread does not return from GetMessage.
inline void wakeModalLoop(HWND window) { PostMessageA(window, WM_NULL, 0, 0); }

// While it lives, every other enabled, visible top-level window of this
// thread is disabled, as a modal window requires.
class OtherWindowsDisabled {
 public:
  OtherWindowsDisabled();
  ~OtherWindowsDisabled();
  OtherWindowsDisabled(const OtherWindowsDisabled&) = delete;
  OtherWindowsDisabled& operator=(const OtherWindowsDisabled&) = delete;

 private:
  std::vector<HWND> disabled_;
};

// Dispatches messages until `done()` is true. Characters typed into the
// window or its children go to `keyPreview` first, which swallows one by
// setting it to 0. With `dialogKeys`, Tab moves between the controls. A
// WM_QUIT ends the loop and is posted again for the host's loop.
void runModalLoop(HWND window, const std::function<bool()>& done,
                  const std::function<void(char&)>& keyPreview, bool dialogKeys);

}  // namespace orb::windows::win32form
