// The clock the loaded module reads when orb-host fixes it. The module
// reads the time through libc's clock_gettime; orb-host exports its own
// (see CMakeLists.txt), and the dynamic linker binds the module's calls to
// the program's definition before libc's. Local time is UTC meanwhile.
#include <dlfcn.h>
#include <time.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>

#include "module/fixed_clock.h"

namespace {

std::atomic<bool> fixed{false};
std::atomic<int64_t> fixedMilliseconds{0};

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
    const int64_t milliseconds = fixedMilliseconds.load();
    const int64_t seconds = milliseconds / 1000 - (milliseconds % 1000 < 0 ? 1 : 0);
    now->tv_sec = static_cast<time_t>(seconds);
    now->tv_nsec = static_cast<long>((milliseconds - seconds * 1000) * 1'000'000);
    return 0;
  }
  const ClockFunction next = systemClock();
  return next ? next(clock, now) : -1;
}

namespace orb::host {

void fixSystemClock(platform::UnixMilliseconds now) {
  setenv("TZ", "UTC0", 1);
  tzset();
  fixedMilliseconds = now;
  fixed = true;
}

}  // namespace orb::host
