// Exports: ADIF export, contest menu, About window and web addresses.
#include "forms/about_window_model.h"
#include "forms/adif_export.h"
#include "forms/contest_menu.h"
#include "frame/boundary.h"
#include "frame/module.h"
#include "text/invariant.h"
#include "windows/current_windows.h"

using namespace orb::frame;
namespace forms = orb::forms;

namespace {

static_assert(RulesCw == 0 && RulesSsb == 1 && RecordsCw == 2 && RecordsSsb == 3 && TipsCw == 4 &&
                  TipsSsb == 5,
              "forms::webAddressIndex counts the addresses in this order");

// Gathers the About window's content from the state; only the CW rules address goes in, not the
// SSB one.
forms::AboutContent aboutContent(const ModuleState& state) {
  return {state.contestName,           state.sponsor,
          state.dllFileName,           state.sponsorLogoFileName,
          state.webAddresses[RulesCw], state.contestStartText};
}

}  // namespace

extern "C" {

void ORB_CALL DLLSUPPORTSADIF(orb_bool* supported) {
  guarded([&] { writeBool(supported, true); });
}

void ORB_CALL PROCESSADIFEXPORT(void) {
  guarded([&] {
    Module& module = theModule();
    // Passes the module's own tag list, so the new-line flags chosen in the dialog outlast the
    // call.
    forms::runAdifExport(orb::platform::current(), orb::windows::current(), module.adifTags,
                         module.state.logFileName);
  });
}

void ORB_CALL NUMCONTESTMENUITEMS(int32_t* count) {
  guarded([&] { writeInt(count, forms::menuItemCount(theModule().state.contestMenuItems)); });
}

void ORB_CALL MENUITEMATINDEX(int32_t index, char* buffer, int32_t capacity) {
  guarded([&] {
    // An empty entry still zeroes the whole buffer, so the host reads an empty text and not old
    // bytes.
    HostBuffer(buffer, capacity)
        .assign(forms::menuItemAt(theModule().state.contestMenuItems, index));
  });
}

void ORB_CALL PROCESSMENUITEM(const char* entry, char* buffer1, char* buffer2, char* buffer3,
                              char* buffer4, char* buffer5, int32_t* result) {
  guarded([&] {
    // Capacity 1 means two bytes are zeroed in each, so a buffer passed here must hold at least
    // two; null ones are skipped.
    for (char* buffer : {buffer1, buffer2, buffer3, buffer4, buffer5})
      HostBuffer(buffer, 1).clear();
    // Written before the choice, so the result is 0 whatever the action, and also when the window
    // or the message throws.
    writeInt(result, 0);
    Module& module = theModule();
    // A null entry reads as the empty text, which contains neither entry name and so does nothing.
    switch (forms::menuActionOf(textIn(entry))) {
      case forms::MenuAction::About:
        forms::openAboutWindow(orb::platform::current(), orb::windows::current(),
                               aboutContent(module.state), module.windows);
        break;
      case forms::MenuAction::PrepareStatistics:
        orb::platform::current().messageBox(forms::statisticsMessage);
        break;
      case forms::MenuAction::None:
        break;
    }
  });
}

void ORB_CALL GETURL(const char* kind, const char* mode, char* buffer, int32_t /*ignored*/) {
  guarded([&] {
    const int index = forms::webAddressIndex(textIn(kind), textIn(mode));
    const auto& addresses = theModule().state.webAddresses;
    ORB_INVARIANT(index >= 0 && static_cast<size_t>(index) < addresses.size());
    // The host's capacity is not used: up to 100 characters are written and zeros follow up to
    // position 100, so the buffer must hold 101 bytes.
    HostBuffer(buffer, forms::webAddressCapacity).assign(addresses[static_cast<size_t>(index)]);
  });
}

void ORB_CALL SETCENTEREDFORMSINFO(orb_bool centre, int32_t left, int32_t right, int32_t top,
                                   int32_t bottom) {
  // The order follows the fields of WindowSettings; all five are replaced together, even when
  // centring is switched off.
  guarded([&] { theModule().windows = {boolIn(centre), left, right, top, bottom}; });
}

}  // extern "C"
