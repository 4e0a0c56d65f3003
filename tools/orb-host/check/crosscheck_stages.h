// How long each stage of a log checking took, on standard error when asked
// for (crosscheck --timings): where the time of a large contest goes, and
// how much of it the main process spends alone.
#pragma once

#include <chrono>
#include <cstdio>
#include <string>

#include "files/host_output.h"

namespace orb::host {

class StageTimes {
 public:
  explicit StageTimes(bool shown) : shown_(shown), last_(Clock::now()) {}

  // Ends the stage `name`, begun where the last one ended.
  void end(const std::string& name) {
    const Clock::time_point now = Clock::now();
    if (shown_) {
      char seconds[32];
      std::snprintf(seconds, sizeof seconds, "%.2f s",
                    std::chrono::duration<double>(now - last_).count());
      errorLine("crosscheck: " + std::string(seconds) + " " + name);
    }
    last_ = now;
  }

 private:
  using Clock = std::chrono::steady_clock;
  bool shown_;
  Clock::time_point last_;
};

}  // namespace orb::host
