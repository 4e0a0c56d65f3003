/*
 * Finds the end of a line too long for the inline scan, and joins separate lines into one text.
 */
#include "platform/text_lines.h"

#include <algorithm>
#include <cstring>

namespace orb::platform {

// Two searches, the CR bounded by the LF.
size_t longLineEndOf(std::string_view text, size_t from) {
  const char* p = text.data();
  const size_t n = text.size();
  const void* lf = std::memchr(p + from, '\n', n - from);
  const size_t lfAt = lf ? static_cast<size_t>(static_cast<const char*>(lf) - p) : n;
  // Bounding this search by the LF keeps a text without CRs from being scanned to its end for each
  // long line.
  const void* cr = std::memchr(p + from, '\r', lfAt - from);
  return cr ? static_cast<size_t>(static_cast<const char*>(cr) - p) : lfAt;
}

TextLines::TextLines(std::initializer_list<std::string_view> lines) {
  for (std::string_view line : lines) {
    text_ += line;
    text_ += '\n';
  }
}

}  // namespace orb::platform
