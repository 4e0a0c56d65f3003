// The About window with the Win32 API: labels, read-only edit boxes, the
// sponsor's logo in a picture control sized to it (bitmap, icon or metafile
// by the file's extension), and the sponsor panel: a lowered bevel with the
// sponsor's name in bold italic, sending clicks and mouse-downs to the model.
// A logo that cannot be loaded leaves the window without a picture.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <vector>

#include "forms/about_window_model.h"
#include "text/ascii.h"
#include "windows/win32/form_window.h"
#include "windows/win32/win32_windows.h"

namespace orb::windows {

namespace {

using Model = forms::AboutWindowModel;

// Shows the model's About window and returns when its modal loop ends. runAboutWindow loads the
// logo first, because the model's layout depends on the logo's size, then creates the window and
// its controls and runs the loop. One WindowState on its stack serves both window procedures: the
// window holds a pointer to it in its user data, and the sponsor panel reaches it through its
// parent. That pointer is cleared before the window is destroyed, so both procedures must cope
// with a null state.
constexpr char windowClass[] = "TfmAbout";
constexpr char panelClass[] = "TfmAboutSponsorPanel";
enum ControlId { DllFileLabelId = 100, DllDateLabelId, DllFileId, DllDateId, LogoId, SponsorId };

// A loaded logo: exactly one handle is set.
struct Picture {
  HBITMAP bitmap = nullptr;
  HICON icon = nullptr;
  HENHMETAFILE metafile = nullptr;
  forms::Size size;

  Picture() = default;
  // Not copyable, since a copy's destructor would free the same handle a second time.
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;
  ~Picture() { reset(); }
  // Frees what is held and returns to the empty state. Nulling the handles lets the destructor run
  // after an explicit reset without freeing them twice.
  void reset() {
    if (bitmap) DeleteObject(bitmap);
    if (icon) DestroyIcon(icon);
    if (metafile) DeleteEnhMetaFile(metafile);
    bitmap = nullptr;
    icon = nullptr;
    metafile = nullptr;
    size = {};
  }
  bool loaded() const { return bitmap || icon || metafile; }
};

// Searching for the last dot or path separator together keeps a dot in a folder name from
// counting: "art.d\logo" stops at the backslash and gives an empty string, while "logo.v2.bmp"
// gives "BMP". The upper case lets loadPicture compare without regard to case.
std::string extensionOf(const std::string& path) {
  const size_t dot = path.find_last_of(".\\/");
  if (dot == std::string::npos || path[dot] != '.') return {};
  return text::toUpperAscii(path.substr(dot + 1));
}

int screenPixelsPerInch(bool horizontal) {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, horizontal ? LOGPIXELSX : LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  // Falls back to 96 when the device reports nothing usable, so the callers never scale by zero.
  return dpi > 0 ? dpi : 96;
}

// `hundredths` of a millimetre in pixels at `pixelsPerInch`, rounded, in
// 64 bits (a frame's sides may lie anywhere in 32 bits) and brought back
// into the range of a coordinate.
int framePixels(int64_t hundredths, int pixelsPerInch) {
  const int64_t scaled = hundredths * pixelsPerInch;
  // An inch is 2540 hundredths of a millimetre. Half the divisor is added away from zero because
  // the division truncates towards zero: 1000 at 96 DPI is 96000, plus 1270 is 97270, which gives
  // 38 pixels, and -1000 gives -38.
  const int64_t pixels = (scaled + (scaled < 0 ? -1270 : 1270)) / 2540;
  return static_cast<int>(std::clamp<int64_t>(pixels, std::numeric_limits<int>::min(),
                                              std::numeric_limits<int>::max()));
}

// A metafile's size on the screen, from its frame in 0.01 mm.
forms::Size metafileSize(HENHMETAFILE metafile) {
  ENHMETAHEADER header{};
  if (!GetEnhMetaFileHeader(metafile, sizeof header, &header)) return {};
  const RECTL& frame = header.rclFrame;
  // The sides are widened to 64 bits before the subtraction, as the difference of two 32-bit
  // values may not fit in 32 bits.
  return {framePixels(int64_t{frame.right} - frame.left, screenPixelsPerInch(true)),
          framePixels(int64_t{frame.bottom} - frame.top, screenPixelsPerInch(false))};
}

// A Windows metafile, with or without the placeable header that gives its
// size in units per inch.
void loadWindowsMetafile(const std::string& path, Picture& picture) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return;
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
  constexpr size_t placeableHeaderSize = 22;
  // Reads a little-endian signed 16-bit value. It does not check its offset: the calls below stay
  // within the header because `placeable` has already required more than 22 bytes.
  auto word = [&](size_t at) { return static_cast<int16_t>(bytes[at] | (bytes[at + 1] << 8)); };
  const bool placeable = bytes.size() > placeableHeaderSize && bytes[0] == 0xD7 &&
                         bytes[1] == 0xCD && bytes[2] == 0xC6 && bytes[3] == 0x9A;
  if (!placeable) {
    if (bytes.empty()) return;
    // Without a header there is no stated size, so the converted metafile's own frame supplies it.
    picture.metafile =
        SetWinMetaFileBits(static_cast<UINT>(bytes.size()), bytes.data(), nullptr, nullptr);
    if (picture.metafile) picture.size = metafileSize(picture.metafile);
    return;
  }
  const int width = word(10) - word(6), height = word(12) - word(8);
  // Taken back to unsigned, so that a value above 32767 does not turn negative and get rejected
  // below.
  const int unitsPerInch = static_cast<uint16_t>(word(14));
  if (width <= 0 || height <= 0 || unitsPerInch <= 0) return;
  // The conversion wants the extent in hundredths of a millimetre: 2880 units at 1440 per inch are
  // 2 inches, so MulDiv gives 5080. MulDiv keeps the product in 64 bits and rounds.
  METAFILEPICT mode{MM_ANISOTROPIC, MulDiv(width, 2540, unitsPerInch),
                    MulDiv(height, 2540, unitsPerInch), nullptr};
  picture.metafile = SetWinMetaFileBits(static_cast<UINT>(bytes.size() - placeableHeaderSize),
                                        bytes.data() + placeableHeaderSize, nullptr, &mode);
  // The size comes from the header rather than from the converted frame: the same 2880 units at
  // 1440 per inch are 192 pixels at 96 DPI.
  if (picture.metafile)
    picture.size = {MulDiv(width, screenPixelsPerInch(true), unitsPerInch),
                    MulDiv(height, screenPixelsPerInch(false), unitsPerInch)};
}

// Loads the logo by the file's extension; anything that fails leaves the
// picture empty.
void loadPicture(const std::string& path, Picture& picture) {
  const std::string extension = extensionOf(path);
  if (extension == "BMP") {
    picture.bitmap = static_cast<HBITMAP>(
        LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
    BITMAP info{};
    // A bitmap's height can carry a sign for its row order, and only its magnitude matters for the
    // layout.
    if (picture.bitmap && GetObjectA(picture.bitmap, sizeof info, &info))
      picture.size = {info.bmWidth, std::abs(info.bmHeight)};
  } else if (extension == "ICO") {
    picture.icon =
        static_cast<HICON>(LoadImageA(nullptr, path.c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE));
    ICONINFO info{};
    if (picture.icon && GetIconInfo(picture.icon, &info)) {
      BITMAP mask{};
      GetObjectA(info.hbmMask, sizeof mask, &mask);
      // An icon without a colour bitmap keeps two masks stacked in one, so a mask of 32 by 64
      // belongs to an icon of 32 by 32.
      picture.size = {mask.bmWidth, info.hbmColor ? mask.bmHeight : mask.bmHeight / 2};
      // GetIconInfo hands over copies of both bitmaps, which the caller has to delete; the icon
      // itself stays with `picture`.
      if (info.hbmColor) DeleteObject(info.hbmColor);
      if (info.hbmMask) DeleteObject(info.hbmMask);
    }
  } else if (extension == "EMF") {
    picture.metafile = GetEnhMetaFileA(path.c_str());
    if (picture.metafile) picture.size = metafileSize(picture.metafile);
  } else if (extension == "WMF") {
    loadWindowsMetafile(path, picture);
  }
  // Also drops an image that loaded but has no usable size, so loaded() implies a positive width
  // and height for the layout.
  if (picture.size.width <= 0 || picture.size.height <= 0) picture.reset();
}

// Lives on runAboutWindow's stack. `leftDown` remembers that a left press began on the panel, so
// that a release counts as a click only after such a press.
struct WindowState {
  Model* model = nullptr;
  HFONT sponsorFont = nullptr;
  bool leftDown = false;
};

// Returns null before WM_NCCREATE has been handled and again once runAboutWindow has cleared the
// user data.
WindowState* stateOf(HWND window) {
  return reinterpret_cast<WindowState*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

LRESULT CALLBACK panelProc(HWND panel, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowState* state = stateOf(GetParent(panel));
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(panel, &paint);
      RECT area;
      GetClientRect(panel, &area);
      // The background is filled over the whole area first, since the bevel and the text are drawn
      // on top of it.
      FillRect(dc, &area, GetSysColorBrush(COLOR_BTNFACE));
      DrawEdge(dc, &area, BDR_SUNKENOUTER, BF_RECT);
      char text[256] = {};
      GetWindowTextA(panel, text, sizeof text);
      // The previous font is put back before EndPaint, because the sponsor font belongs to
      // runAboutWindow and must not stay selected in the device context.
      HGDIOBJ old = SelectObject(
          dc, state && state->sponsorFont ? state->sponsorFont : GetStockObject(DEFAULT_GUI_FONT));
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
      DrawTextA(dc, text, -1, &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
      SelectObject(dc, old);
      EndPaint(panel, &paint);
      return 0;
    }
    case WM_LBUTTONDOWN:
      if (state) {
        state->leftDown = true;
        // With the mouse captured, the release reaches the panel even when the pointer has left
        // it, so `leftDown` is cleared there too.
        SetCapture(panel);
        state->model->pnSponsorMouseDown(Model::MouseButton::Left);
      }
      return 0;
    case WM_LBUTTONUP:
      if (state && state->leftDown) {
        state->leftDown = false;
        ReleaseCapture();
        RECT area;
        GetClientRect(panel, &area);
        // While captured, the coordinates can be negative, to the left of or above the panel, so
        // each half is read as a signed 16-bit value. Only a release inside the panel is a click.
        const POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        if (PtInRect(&area, at)) state->model->pnSponsorClick();
      }
      return 0;
    case WM_RBUTTONDOWN:
      if (state) state->model->pnSponsorMouseDown(Model::MouseButton::Right);
      return 0;
    case WM_MBUTTONDOWN:
      if (state) state->model->pnSponsorMouseDown(Model::MouseButton::Middle);
      return 0;
    // DefWindowProcA keeps no font for a window of a custom class, so the panel answers with the
    // one it draws with.
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(state ? state->sponsorFont : nullptr);
    case WM_SETTEXT: {
      // DefWindowProcA stores the text that WM_PAINT reads back but does not repaint a custom
      // window, hence the invalidation after it.
      const LRESULT result = DefWindowProcA(panel, message, wParam, lParam);
      InvalidateRect(panel, nullptr, TRUE);
      return result;
    }
    default:
      break;
  }
  return DefWindowProcA(panel, message, wParam, lParam);
}

LRESULT CALLBACK aboutProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowState* state = stateOf(window);
  switch (message) {
    case WM_NCCREATE:
      // The creation data in lParam carries the WindowState pointer given to CreateWindowExA.
      // Messages that arrive earlier find a null state.
      win32form::keepCreationState(window, lParam);
      break;
    case WM_CTLCOLORSTATIC:  // read-only edits and labels on the button face
      SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_BTNFACE));
      // The brush belongs to the system, so nobody deletes it.
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    case WM_CLOSE:
      if (state) state->model->close();
      win32form::wakeModalLoop(window);
      // Not passed on to DefWindowProcA, which would destroy the window while the modal loop still
      // uses it; runAboutWindow destroys it afterwards.
      return 0;
    case WM_DESTROY:
      // Reached with a state only when the window is destroyed during its run; the model is then
      // told, since the loop's end depends on closeRequested().
      if (state) state->model->close();
      break;
    default:
      break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

void Win32Windows::runAboutWindow(forms::AboutWindowModel& model) {
  HINSTANCE instance = win32form::moduleInstance();
  win32form::registerFormClass(instance, windowClass, aboutProc);
  win32form::registerFormClass(instance, panelClass, panelProc);

  const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
  const DWORD exStyle = WS_EX_DLGMODALFRAME;
  const forms::Size frame = win32form::outerSize({0, 0}, style, exStyle);

  Picture picture;
  loadPicture(model.logoFileName(), picture);
  // The layout gets no size at all, rather than an empty one, when there is no picture.
  const std::optional<forms::Size> pictureSize =
      picture.loaded() ? std::optional<forms::Size>(picture.size) : std::nullopt;
  const Model::Layout layout = model.layOut(pictureSize, frame, win32form::screenDpi());

  WindowState state;
  state.model = &model;
  HFONT font = win32form::createFont(Model::fontName, layout.fontHeight);
  // The date box keeps its width; its date shrinks to it, as the sponsor's
  // name to its panel and each label's text to the window.
  win32form::FittedFont dateFont({Model::fontName, layout.fontHeight});
  win32form::FittedFont sponsorFont({Model::fontName, layout.sponsorFontHeight, true, true});
  win32form::FittedFont dllFileLabelFont({Model::fontName, layout.fontHeight});
  win32form::FittedFont dllDateLabelFont({Model::fontName, layout.fontHeight});

  win32form::OtherWindowsDisabled modal;
  HWND window = CreateWindowExA(exStyle, windowClass, model.title().c_str(), style,
                                layout.form.left, layout.form.top, layout.form.width,
                                layout.form.height, nullptr, nullptr, instance, &state);
  if (!window) {
    // `font` is a plain handle, so this early exit has to delete it as the normal end does; the
    // picture cleans up after itself.
    DeleteObject(font);
    platform_.messageBox("The About window could not be created");
    return;
  }
  // Creates the label empty and lets showLabel set the text. Each label has its own fitted font,
  // as their texts differ in width.
  auto label = [&](const char* text, const forms::Rect& place, int id,
                   win32form::FittedFont& labelFont) {
    HWND created = win32form::createLabel(window, "", place, id, font);
    win32form::showLabel(created, labelFont, text, place, layout.client.width);
    return created;
  };
  const std::vector<HWND> labels{
      label(Model::dllFileCaption, layout.dllFileLabel, DllFileLabelId, dllFileLabelFont),
      label(Model::dllDateCaption, layout.dllDateLabel, DllDateLabelId, dllDateLabelFont)};
  HWND dllFile =
      win32form::createChild(window, "EDIT", model.dllFile().c_str(), ES_READONLY | ES_AUTOHSCROLL,
                             WS_EX_CLIENTEDGE, layout.dllFile, DllFileId, font);
  dateFont.show(win32form::createChild(window, "EDIT", "", ES_READONLY | ES_AUTOHSCROLL,
                                       WS_EX_CLIENTEDGE, layout.dllDate, DllDateId, font),
                model.dllDate());
  const int caret = static_cast<int>(model.dllFileCaret());
  // Equal start and end place the caret without selecting anything, and EM_SCROLLCARET then brings
  // that part of a long path into view. Both need the text to be in the box already.
  SendMessageA(dllFile, EM_SETSEL, caret, caret);
  SendMessageA(dllFile, EM_SCROLLCARET, 0, 0);

  if (picture.loaded()) {
    DWORD kind = SS_BITMAP;
    UINT imageType = IMAGE_BITMAP;
    HANDLE image = picture.bitmap;
    if (picture.icon) {
      // SS_REALSIZEIMAGE keeps the icon from being stretched or shrunk to the system's icon size.
      kind = SS_ICON | SS_REALSIZEIMAGE;
      imageType = IMAGE_ICON;
      image = picture.icon;
    } else if (picture.metafile) {
      kind = SS_ENHMETAFILE;
      imageType = IMAGE_ENHMETAFILE;
      image = picture.metafile;
    }
    HWND logo = win32form::createChild(window, "STATIC", "", kind, 0, layout.logo, LogoId, nullptr);
    SendMessageA(logo, STM_SETIMAGE, imageType, reinterpret_cast<LPARAM>(image));
    // A static control may resize itself when it receives an image, so the layout's rectangle is
    // applied again afterwards.
    SetWindowPos(logo, nullptr, layout.logo.left, layout.logo.top, layout.logo.width,
                 layout.logo.height, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // The panel's text lies inside its one-pixel bevel.
  HWND panel =
      win32form::createChild(window, panelClass, "", 0, 0, layout.sponsor, SponsorId, nullptr);
  // The font is stored before the text is set, so the repaint that WM_SETTEXT asks for already
  // uses it.
  state.sponsorFont = sponsorFont.fit(panel, model.sponsorText(), layout.sponsor.width - 2);
  SetWindowTextA(panel, model.sponsorText().c_str());
  win32form::putBeneathSiblings(labels);

  ShowWindow(window, SW_SHOW);
  SetForegroundWindow(window);
  SetFocus(window);

  win32form::runModalLoop(
      window, [&] { return model.closeRequested(); }, [&](char& key) { model.formKeyPress(key); },
      false);

  // Clearing the pointer first means the WM_DESTROY sent by DestroyWindow finds no state and does
  // not close the model again. The font is deleted last, when no control uses it any more.
  SetWindowLongPtrA(window, GWLP_USERDATA, 0);
  DestroyWindow(window);
  DeleteObject(font);
}

}  // namespace orb::windows
