/*
 * Holds the state of the About window and works out its geometry from the logo size, the frame
 * size and the resolution. openAboutWindow evaluates the start rule, builds the model and hands it
 * to the runner. layOut changes nothing in the model, so it can be called again for another logo
 * or resolution. Clicks act through the platform or the countdown runner, while Escape and close
 * only set a flag for the window code to read.
 */
#include "forms/about_window_model.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "calendar/contest_start.h"
#include "calendar/countdown.h"
#include "forms/contest_menu.h"
#include "forms/web_address.h"
#include "text/words.h"

namespace orb::forms {

AboutWindowModel::AboutWindowModel(platform::Platform& platform,
                                   calendar::CountdownWindowRunner& countdown,
                                   const AboutContent& content, const WindowSettings& placement,
                                   calendar::DateTime nextStart)
    : platform_(platform),
      countdown_(countdown),
      placement_(placement),
      title_("About the " + content.contestName),
      dllFile_(content.dllFileName),
      sponsorText_(content.sponsor),
      logoFileName_(content.sponsorLogoFileName),
      webAddress_(text::copyBounded(content.rulesAddressCw, webAddressCapacity)),
      nextStart_(nextStart) {
  dllDate_ = calendar::formatDateTimeText(calendar::fileWriteTime(platform_, dllFile_), dateFormat,
                                          platform_.locale());
}

namespace {

// The layout is worked out in 64 bits, whatever the host's area or the
// logo's size, and each result brought back into the range of a coordinate.
int coordinate(int64_t value) {
  // Clamping comes before the cast, since narrowing an out-of-range value would yield an unrelated
  // coordinate.
  return static_cast<int>(
      std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// `start` moved as little as needed to put [start, start + length) inside
// [low, high); a length beyond the room starts at `low`.
int64_t keptInside(int64_t start, int64_t length, int64_t low, int64_t high) {
  // The outer max has the last word, so an oversized window keeps its left or top edge visible. In
  // [0, 1280), start 900 with length 400 moves to 880; with length 1500 the inner result is -220
  // and the answer is 0.
  return std::max(low, std::min(start, high - length));
}

}  // namespace

AboutWindowModel::Layout AboutWindowModel::layOut(std::optional<Size> picture, Size frame,
                                                  int dpi) const {
  Layout layout;
  layout.dllFileLabel = scaled(designDllFileLabel, dpi);
  layout.dllDateLabel = scaled(designDllDateLabel, dpi);
  layout.dllFile = scaled(designDllFile, dpi);
  layout.dllDate = scaled(designDllDate, dpi);
  layout.logo = scaled(designLogo, dpi);
  layout.sponsor = scaled(designSponsor, dpi);
  layout.fontHeight = scaledPixels(fontHeight, dpi);
  layout.sponsorFontHeight = scaledPixels(sponsorFontHeight, dpi);
  const int64_t m = scaledPixels(margin, dpi);
  const int64_t gap = scaledPixels(10, dpi), labelIndent = scaledPixels(5, dpi);
  if (picture) {
    layout.logo.width = picture->width;
    layout.logo.height = picture->height;
  }
  const int64_t logoWidth = layout.logo.width, logoHeight = layout.logo.height;

  // The content band: the two edit boxes side by side, or the sponsor
  // panel, or the logo, whichever is widest.
  int64_t band = std::max<int64_t>(int64_t{layout.dllFile.width} + layout.dllDate.width + gap,
                                   layout.sponsor.width);
  int64_t logoLeft = 0;
  // A logo wider than the band sets the width itself: at the designed resolution a 500 pixel logo
  // starts at 20 and makes the form 540 wide.
  if (logoWidth > band) {
    logoLeft = m;
    band = logoWidth;
  } else {
    // This must read dllFile.left before it is overwritten with the margin below. At the designed
    // resolution it is 40, twice the margin, so the sum equals the form width: with band 321 and a
    // 320 pixel logo, 361 / 2 - 160 puts the logo at 20.
    logoLeft = (layout.dllFile.left + band) / 2 - logoWidth / 2;
  }

  const int64_t formWidth = 2 * m + band;
  // The vertical positions build on each other from the logo down. With the designed logo the
  // sponsor panel starts at 56 + 182 + 20 = 258 and the client height is 258 + 41 + 20 = 319.
  const int64_t sponsorTop = layout.logo.top + logoHeight + m;
  const int64_t clientHeight = sponsorTop + layout.sponsor.height + m;
  const int64_t formHeight = clientHeight + frame.height;
  const int64_t dllDateLeft = formWidth - m - layout.dllDate.width;
  layout.logo.left = coordinate(logoLeft);
  layout.form.width = coordinate(formWidth);
  layout.sponsor.width = coordinate(band);
  layout.sponsor.top = coordinate(sponsorTop);
  layout.dllFile.left = coordinate(m);
  layout.sponsor.left = coordinate(m);
  layout.client.height = coordinate(clientHeight);
  // Width is worked out for the outer window and the frame taken off, whereas height starts from
  // the client area and has the frame added.
  layout.client.width = coordinate(formWidth - frame.width);
  layout.form.height = coordinate(formHeight);
  layout.dllDate.left = coordinate(dllDateLeft);
  layout.dllDateLabel.left = coordinate(dllDateLeft + labelIndent);
  layout.dllFileLabel.left = coordinate(layout.dllFile.left + labelIndent);

  if (placement_.centerForms) {
    const WindowSettings& area = placement_;
    // Widening before the subtraction keeps extreme host coordinates from overflowing int. For an
    // area from 0 to 1000 and a form 361 wide, left is 639 / 2 = 319.
    int64_t left = int64_t{area.left} + (int64_t{area.right} - area.left - formWidth) / 2;
    int64_t top = int64_t{area.top} + (int64_t{area.bottom} - area.top - formHeight) / 2;
    // Whatever area the host gave, the window stays where it can be seen.
    if (const auto screen = platform_.screenArea()) {
      left = keptInside(left, formWidth, screen->left, screen->right);
      top = keptInside(top, formHeight, screen->top, screen->bottom);
    }
    layout.form.left = coordinate(left);
    layout.form.top = coordinate(top);
  } else {
    layout.form.left = designLeft;
    layout.form.top = designTop;
  }
  return layout;
}

void AboutWindowModel::pnSponsorClick() {
  if (isWebPageAddress(webAddress_)) platform_.shellOpen(webAddress_);
}

void AboutWindowModel::pnSponsorMouseDown(MouseButton button) {
  // Zero means that no start is known. The instant was fixed when the model was built and is not
  // worked out again per click.
  if (button == MouseButton::Right && nextStart_ != 0)
    calendar::openCountdownWindow(platform_, countdown_, nextStart_);
}

void AboutWindowModel::formKeyPress(char& key) {
  if (key != escapeKey) return;
  key = 0;
  closeRequested_ = true;
}

void AboutWindowModel::close() { closeRequested_ = true; }

void openAboutWindow(platform::Platform& platform, WindowRunner& windows,
                     const AboutContent& content, const WindowSettings& placement) {
  // Evaluated before the window exists, so messages about a bad rule appear first. The same runner
  // then serves both the About window and the countdown opened from it, and the model lives only
  // until runAboutWindow returns.
  const calendar::DateTime nextStart =
      calendar::nextContestStart(platform, content.contestStartText);
  AboutWindowModel window(platform, windows, content, placement, nextStart);
  windows.runAboutWindow(window);
}

}  // namespace orb::forms
