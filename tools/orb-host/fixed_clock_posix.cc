// The clock the loaded module reads when orb-host fixes it. The module
// reads the time through libc's clock_gettime; orb-host exports its own
// (see CMakeLists.txt), and the dynamic linker binds the module's calls to
// the program's definition before libc's. Local time is UTC meanwhile.
#include <dlfcn.h>
#include <time.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>

#include "fixed_clock.h"
#include "platform/civil_days.h"

namespace {

std::atomic<bool> fixed{false};
std::atomic<int64_t> fixedSeconds{0};

using ClockFunction = int (*)(clockid_t, timespec*);

ClockFunction systemClock() {
  static const ClockFunction next =
      reinterpret_cast<ClockFunction>(dlsym(RTLD_NEXT, "clock_gettime"));
  return next;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int clock_gettime(clockid_t clock,
                                                                    timespec* now) noexcept {
  if (fixed && (clock == CLOCK_REALTIME || clock == CLOCK_REALTIME_COARSE)) {
    now->tv_sec = static_cast<time_t>(fixedSeconds.load());
    now->tv_nsec = 0;
    return 0;
  }
  const ClockFunction next = systemClock();
  return next ? next(clock, now) : -1;
}

namespace orb::host {

void fixSystemClock(const platform::CivilTime& now) {
  setenv("TZ", "UTC0", 1);
  tzset();
  const int64_t days = platform::daysFromCivil(now.year, now.month, now.day);
  fixedSeconds = days * 86400 + now.hour * 3600 + now.minute * 60 + now.second;
  fixed = true;
}

}  // namespace orb::host
