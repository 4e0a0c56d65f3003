/*
 * Scans the bytes once, copying out each line without its end.
 */
#include "platform/text_lines.h"

namespace orb::platform {

std::vector<std::string> splitLines(std::string_view content) {
  std::vector<std::string> lines;
  size_t start = 0;
  const size_t n = content.size();
  for (size_t i = 0; i < n; ++i) {
    const char c = content[i];
    if (c != '\r' && c != '\n') continue;
    lines.emplace_back(content.substr(start, i - start));
    // Skipping the LF keeps "a\r\nb" at two lines instead of three.
    if (c == '\r' && i + 1 < n && content[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < n) lines.emplace_back(content.substr(start));
  return lines;
}

}  // namespace orb::platform
