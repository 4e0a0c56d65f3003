// The About window (TfmAbout) as a model: its texts, the layout arithmetic
// that fits the window to the sponsor's logo and centres it over the host,
// and the effects of its events. The window code loads the logo, asks for
// the layout, draws it and feeds the model the user's actions.
#pragma once

#include <optional>
#include <string>

#include "calendar/countdown.h"
#include "calendar/date_time.h"
#include "forms/form_geometry.h"
#include "forms/forms_data.h"
#include "forms/window_runner.h"
#include "platform/platform.h"

namespace orb::forms {

// What the About window shows, taken from the module state.
struct AboutContent {
  std::string contestName;
  std::string sponsor;
  std::string dllFileName;
  std::string sponsorLogoFileName;
  std::string rulesAddressCw;
  std::string contestStartText;
};

class AboutWindowModel {
 public:
  static constexpr const char* fontName = "MS Sans Serif";
  static constexpr int fontHeight = 11;         // pixels
  static constexpr int sponsorFontHeight = 13;  // pixels, bold italic
  static constexpr int margin = 20;
  static constexpr int designLeft = 263, designTop = 103;
  static constexpr const char* dllFileCaption = "DLL File";
  static constexpr const char* dllDateCaption = "Version Dated";
  static constexpr const char* dateFormat = "dd-mmm-yyyy hh:nn:ss";
  static constexpr char escapeKey = 27;

  // Designed places of the controls (left, top, width, height).
  static constexpr Rect designDllFileLabel{41, 19, 150, 13};
  static constexpr Rect designDllDateLabel{234, 18, 120, 13};
  static constexpr Rect designDllFile{40, 31, 155, 21};
  static constexpr Rect designDllDate{232, 30, 128, 21};
  static constexpr Rect designLogo{40, 56, 320, 182};
  static constexpr Rect designSponsor{40, 248, 321, 41};

  // Where everything goes once the logo is known. `form` is the outer
  // window on the screen, the others are in the client area; the heights
  // of the two fonts come with them.
  struct Layout {
    Rect form;
    Size client;
    Rect dllFileLabel, dllDateLabel, dllFile, dllDate, logo, sponsor;
    int fontHeight = AboutWindowModel::fontHeight;
    int sponsorFontHeight = AboutWindowModel::sponsorFontHeight;
  };

  // The window for `content` with the given next start (zero when none is
  // known): the title, the module file and its write time as text, the
  // sponsor and the rules address for CW. A right click shows the
  // countdown through `countdown`.
  AboutWindowModel(platform::Platform& platform, calendar::CountdownWindowRunner& countdown,
                   const AboutContent& content, const WindowSettings& placement,
                   calendar::DateTime nextStart);

  const std::string& title() const { return title_; }
  const std::string& dllFile() const { return dllFile_; }
  const std::string& dllDate() const { return dllDate_; }
  const std::string& sponsorText() const { return sponsorText_; }
  const std::string& logoFileName() const { return logoFileName_; }
  const std::string& webAddress() const { return webAddress_; }
  calendar::DateTime nextStart() const { return nextStart_; }
  // Where the caret of the module file's edit box goes: after its last
  // character, so that the file name shows in a long path.
  size_t dllFileCaret() const { return dllFile_.size(); }
  bool closeRequested() const { return closeRequested_; }

  // The layout for a logo of size `picture` (nothing when it could not be
  // loaded: the image then keeps its designed size and stays empty), given
  // how much wider and taller the outer window is than its client area, on
  // a display of `dpi` pixels per inch: the designed places, margins and
  // fonts are scaled to it first (the logo keeps its own size) and the
  // window laid out from them.
  Layout layOut(std::optional<Size> picture, Size frame, int dpi = designDpi) const;

  // A left click on the sponsor panel: the shell opens the web address when
  // it is a web page's (isWebPageAddress); any other address opens nothing.
  void pnSponsorClick();
  // A mouse button pressed on the sponsor panel: the right button opens the
  // countdown to the next start when one is known.
  enum class MouseButton { Left, Right, Middle };
  void pnSponsorMouseDown(MouseButton button);
  // Key preview: Escape (27) is swallowed (set to 0) and closes the window.
  void formKeyPress(char& key);
  void close();

 private:
  platform::Platform& platform_;
  calendar::CountdownWindowRunner& countdown_;
  WindowSettings placement_;
  std::string title_;
  std::string dllFile_;
  std::string dllDate_;
  std::string sponsorText_;
  std::string logoFileName_;
  std::string webAddress_;
  calendar::DateTime nextStart_ = 0;
  bool closeRequested_ = false;
};

// The menu's "About" entry: the next start of the contest (showing the start
// rule's messages when it is bad), then the window, modally.
void openAboutWindow(platform::Platform& platform, WindowRunner& windows,
                     const AboutContent& content, const WindowSettings& placement);

}  // namespace orb::forms
