/*
 * Prepares text and whole numbers for the report's markup.
 */
#include "report/html_text.h"

#include "base/shown_text.h"

namespace orb::host {

std::string escaped(std::string_view raw) {
  // Has to come before the escaping, so that whatever shownText returns is escaped too.
  const std::string text = shownText(raw);
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string grouped(int64_t number) {
  const bool negative = number < 0;
  // Negating as unsigned also works for the smallest int64_t, whose signed negation would
  // overflow.
  const uint64_t magnitude =
      negative ? 0 - static_cast<uint64_t>(number) : static_cast<uint64_t>(number);
  std::string digits = std::to_string(magnitude);
  // Goes from the right so that the positions still to come stay valid: 1234567 takes commas at 4
  // and then 1, giving 1,234,567.
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(at, ",");
  return negative ? "-" + digits : digits;
}

}  // namespace orb::host
