/*
 * Reads rigctld's answers and writes its tune command, with no state kept between calls.
 */
#include "live/rigctld_text.h"

namespace orb::host::live {

std::optional<int64_t> rigFrequency(const std::string& line) {
  // Twelve digits fit in 64 bits, so stoll cannot overflow; "RPRT -1" is rejected for its letters.
  if (line.empty() || line.size() > 12 || line.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  return std::stoll(line);
}

std::optional<std::string> moduleModeOfRig(const std::string& mode) {
  if (mode == "CW" || mode == "CWR") return std::string("CW");
  for (const char* voice : {"USB", "LSB", "AM", "FM", "WFM", "SAM", "SAL", "SAH", "DSB", "AMS"})
    if (mode == voice) return std::string("PH");
  return std::nullopt;
}

std::string tuneCommand(int64_t hz) { return "F " + std::to_string(hz) + "\n"; }

}  // namespace orb::host::live
