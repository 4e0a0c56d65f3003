#include "forms/about_window_model.h"

#include <algorithm>

#include "calendar/contest_start.h"
#include "calendar/countdown.h"
#include "forms/contest_menu.h"
#include "mult/text_utils.h"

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
      webAddress_(mult::copyBounded(content.rulesAddressCw, webAddressCapacity)),
      nextStart_(nextStart) {
  dllDate_ = calendar::FormatDateTimeText(calendar::FileWriteTime(platform_, dllFile_), dateFormat,
                                          platform_.locale());
}

AboutWindowModel::Layout AboutWindowModel::layOut(std::optional<Size> picture, Size frame) const {
  Layout layout;
  layout.dllFileLabel = designDllFileLabel;
  layout.dllDateLabel = designDllDateLabel;
  layout.dllFile = designDllFile;
  layout.dllDate = designDllDate;
  layout.logo = designLogo;
  layout.sponsor = designSponsor;
  if (picture) {
    layout.logo.width = picture->width;
    layout.logo.height = picture->height;
  }

  // The content band: the two edit boxes side by side, or the sponsor
  // panel, or the logo, whichever is widest.
  int band = std::max(designDllFile.width + designDllDate.width + 10, designSponsor.width);
  if (layout.logo.width > band) {
    layout.logo.left = margin;
    band = layout.logo.width;
  } else {
    layout.logo.left = (designDllFile.left + band) / 2 - layout.logo.width / 2;
  }

  layout.form.width = 2 * margin + band;
  layout.sponsor.width = band;
  layout.sponsor.top = layout.logo.top + layout.logo.height + margin;
  layout.dllFile.left = margin;
  layout.sponsor.left = margin;
  layout.client.height = layout.sponsor.top + layout.sponsor.height + margin;
  layout.client.width = layout.form.width - frame.width;
  layout.form.height = layout.client.height + frame.height;
  layout.dllDate.left = layout.form.width - margin - layout.dllDate.width;
  layout.dllDateLabel.left = layout.dllDate.left + 5;
  layout.dllFileLabel.left = layout.dllFile.left + 5;

  if (placement_.centerForms) {
    layout.form.left =
        placement_.left + (placement_.right - placement_.left - layout.form.width) / 2;
    layout.form.top =
        placement_.top + (placement_.bottom - placement_.top - layout.form.height) / 2;
  } else {
    layout.form.left = designLeft;
    layout.form.top = designTop;
  }
  return layout;
}

void AboutWindowModel::pnSponsorClick() { platform_.shellOpen(webAddress_); }

void AboutWindowModel::pnSponsorMouseDown(MouseButton button) {
  if (button == MouseButton::Right && nextStart_ != 0)
    calendar::OpenCountdownWindow(platform_, countdown_, nextStart_);
}

void AboutWindowModel::FormKeyPress(char& key) {
  if (key != escapeKey) return;
  key = 0;
  closeRequested_ = true;
}

void AboutWindowModel::close() { closeRequested_ = true; }

void OpenAboutWindow(platform::Platform& platform, WindowRunner& windows,
                     const AboutContent& content, const WindowSettings& placement) {
  const calendar::DateTime nextStart =
      calendar::NextContestStart(platform, content.contestStartText);
  AboutWindowModel window(platform, windows, content, placement, nextStart);
  windows.runAboutWindow(window);
}

}  // namespace orb::forms
