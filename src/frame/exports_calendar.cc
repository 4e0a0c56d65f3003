// Exports: contest sessions and the countdown window.
#include "calendar/countdown.h"
#include "frame/boundary.h"
#include "frame/module.h"
#include "platform/platform.h"

using namespace orb::frame;

extern "C" {

void ORB_CALL SHOWCOUNTDOWN(void) {
  guarded([&] {
    orb::calendar::ShowCountdown(orb::platform::current(), theModule().state.contestStartText);
  });
}

}  // extern "C"
