/*
 * Lines gather in one buffer, which is handed out and emptied before a line would overflow it, so
 * finish must follow the last add.
 */
#include "logs/host_log_parts.h"

#include <algorithm>

#include "text/ascii.h"

namespace orb::host {

void HostLogParts::add(std::string_view line) {
  if (!part_.empty() && part_.size() + line.size() > partBytes_) storePart();
  part_ += line;
}

void HostLogParts::finish() {
  if (!part_.empty() || stored_ == 0) storePart();
}

void HostLogParts::storePart() {
  store_(part_);
  part_.clear();
  ++stored_;
}

std::string_view adifRecords(std::string_view adif) {
  size_t at = 0;
  for (size_t i = 0; i + 5 <= adif.size(); ++i)
    if (text::equalsIgnoreCase(adif.substr(i, 5), "<eoh>")) {
      at = i + 5;
      break;
    }
  // One pass takes the end of the <eoh> line, the other the blank line; without <eoh>, up to two
  // leading line ends go.
  for (int ends = 0; ends < 2; ++ends) {
    if (adif.substr(at, 2) == "\r\n")
      at += 2;
    else if (adif.substr(at, 1) == "\n")
      at += 1;
  }
  return adif.substr(std::min(at, adif.size()));
}

}  // namespace orb::host
