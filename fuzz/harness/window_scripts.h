// The user at the module's windows, acting from fuzz input: the quiet
// platform runs each window it is asked to show through one of these, which
// call the model as the real window does (its layout, then events and timer
// ticks) until the model asks to close. Past the end of the input every
// window closes at once.
#pragma once

#include "harness/byte_reader.h"

namespace orb::calendar {
class CountdownWindowModel;
}
namespace orb::forms {
class AboutWindowModel;
class AdifDialogModel;
}  // namespace orb::forms

namespace orb::fuzz {

class ExportScene;
class QuietPlatform;

// Ticks, keys, the close box; each tick moves the platform's clock on.
void useCountdownWindow(calendar::CountdownWindowModel& window, ByteReader& user,
                        QuietPlatform& platform);
// The layout for a logo of any size (or none) in a frame of a few pixels
// on screens anywhere (or none), then keys, clicks and mouse buttons on the
// sponsor panel.
void useAboutWindow(forms::AboutWindowModel& window, ByteReader& user, QuietPlatform& platform);
// Ticks and unticks items (inside and outside the list), paths typed or
// browsed to from `scene`, keys, Export, Cancel, the close box.
void useAdifDialog(forms::AdifDialogModel& dialog, ByteReader& user, ExportScene& scene);

// A step of the clock: 0 stands, then seconds, minutes, hours and days.
int64_t clockStepFrom(ByteReader& user);

}  // namespace orb::fuzz
