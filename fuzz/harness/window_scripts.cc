#include "harness/window_scripts.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <tuple>

#include "calendar/countdown.h"
#include "forms/about_window_model.h"
#include "forms/adif_dialog_model.h"
#include "harness/call_args.h"
#include "harness/export_scene.h"
#include "harness/quiet_platform.h"

namespace orb::fuzz {

namespace {

// Events per window before the harness closes it.
constexpr int maxEvents = 48;

char keyFrom(ByteReader& user) { return static_cast<char>(user.byte()); }

// A side of a loaded logo: a bitmap is at least one pixel, and a
// metafile's header can claim any size up to the largest int.
int pictureSideFrom(ByteReader& user) {
  static constexpr int largest = std::numeric_limits<int>::max();
  static constexpr int tellingSizes[] = {1,       2,          182,          320,         361,
                                         1000,    32767,      32768,        65535,       65536,
                                         1 << 24, 81'000'000, largest - 40, largest - 1, largest};
  const uint8_t kind = user.byte();
  if (kind < 0x80) return 1 + kind * 4;
  if (kind < 0xF0) return tellingSizes[(kind - 0x80) % std::size(tellingSizes)];
  const int raw = static_cast<int>(user.dword() & 0x7FFFFFFF);
  return raw == 0 ? 1 : raw;
}

// Where the screens are: none (as on Linux), one or two usual monitors, or
// any four numbers.
std::optional<platform::ScreenArea> screenFrom(ByteReader& user) {
  switch (user.byte() % 4) {
    case 0:
      return std::nullopt;
    case 1:
      return platform::ScreenArea{0, 0, 1920, 1080};
    case 2:
      return platform::ScreenArea{-1920, -200, 2560, 1440};
    default: {
      const auto [left, top, right, bottom] =
          std::tuple{numberFrom(user), numberFrom(user), numberFrom(user), numberFrom(user)};
      return platform::ScreenArea{left, top, right, bottom};
    }
  }
}

size_t itemFrom(ByteReader& user, size_t count) {
  const uint8_t pick = user.byte();
  if (pick == 0xFF) return std::numeric_limits<size_t>::max();
  return pick % (count + 2);  // one or two past the end as well
}

// A timer event as the window delivers it: only while the timer runs; the
// panel then shows the time left.
void tick(calendar::CountdownWindowModel& window) {
  if (!window.timerEnabled()) return;
  window.tmNextTimer();
  if (window.panelText().empty()) {
    std::fprintf(stderr, "orb fuzz: the countdown panel is empty after a timer event\n");
    std::abort();
  }
}

// Delivers events to `window` until it asks to close or maxEvents have
// gone, then closes it. Each event is one of `choices`: 0 closes the window,
// 1 presses a key, any other is the window's own, done by `other`.
template <typename Window, typename Other>
void deliverEvents(Window& window, ByteReader& user, int choices, Other other) {
  for (int event = 0; event < maxEvents && !window.closeRequested(); ++event) {
    const int choice = user.byte() % choices;
    if (choice == 0) {
      window.close();
    } else if (choice == 1) {
      char key = keyFrom(user);
      window.formKeyPress(key);
    } else {
      other(choice);
    }
  }
  if (!window.closeRequested()) window.close();
}

}  // namespace

int64_t clockStepFrom(ByteReader& user) {
  const uint8_t step = user.byte();
  if (step < 0x80) return step;                           // seconds
  if (step < 0xC0) return (step - 0x7F) * 60;             // minutes
  if (step < 0xF0) return (step - 0xBF) * 3600;           // hours
  return static_cast<int64_t>(step - 0xEF) * 86400 * 30;  // months
}

void useCountdownWindow(calendar::CountdownWindowModel& window, ByteReader& user,
                        QuietPlatform& platform) {
  deliverEvents(window, user, 4, [&](int choice) {
    switch (choice) {
      case 2:  // the timer, a second after the last tick
        platform.advanceClock(1);
        tick(window);
        break;
      default:  // the timer after a while: the clock was set or the host slept
        platform.advanceClock(clockStepFrom(user));
        tick(window);
        break;
    }
  });
}

void useAboutWindow(forms::AboutWindowModel& window, ByteReader& user, QuietPlatform& platform) {
  const forms::Size frame{user.byte() % 48, user.byte() % 48};
  std::optional<forms::Size> logo;
  if (user.byte() & 1) logo = forms::Size{pictureSideFrom(user), pictureSideFrom(user)};
  platform.setScreenArea(screenFrom(user));
  (void)window.layOut(logo, frame);
  deliverEvents(window, user, 4, [&](int choice) {
    switch (choice) {
      case 2:
        window.pnSponsorClick();
        break;
      default:
        window.pnSponsorMouseDown(
            static_cast<forms::AboutWindowModel::MouseButton>(user.byte() % 3));
        break;
    }
  });
}

void useAdifDialog(forms::AdifDialogModel& dialog, ByteReader& user, ExportScene& scene) {
  dialog.formActivate();  // shown
  deliverEvents(dialog, user, 12, [&](int choice) {
    switch (choice) {
      case 2: {
        const size_t item = itemFrom(user, dialog.itemCount());
        dialog.setChecked(item, user.byte() & 1);
        break;
      }
      case 3:
        dialog.toggle(itemFrom(user, dialog.itemCount()));
        break;
      case 4: {  // the items ticked by the bits of a mask
        const uint16_t mask = user.word();
        for (size_t i = 0; i < 16; ++i) dialog.setChecked(i, (mask >> i) & 1);
        break;
      }
      case 5:
        dialog.bnCheckAllClick();
        break;
      case 6:
        dialog.bnUnCheckAllClick();
        break;
      case 7:
        dialog.setExportTo(scene.choosePath(user));
        break;
      case 8:
        dialog.bnBrowseClick(scene.choosePath(user));
        break;
      case 9:
        dialog.bnExportClick();
        break;
      case 10:
        dialog.bnCancelClick();
        break;
      default:
        dialog.formActivate();  // the window active again
        break;
    }
  });
}

}  // namespace orb::fuzz
