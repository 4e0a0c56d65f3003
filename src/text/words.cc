/*
 * Reduces raw text to bounded, filtered or numeric values; the functions share no state and return
 * fresh results.
 */
#include "text/words.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "text/ascii.h"

namespace orb::text {

std::string copyBounded(std::string_view source, int capacity) {
  if (capacity <= 0) return {};
  const size_t zero = source.find('\0');
  if (zero != std::string_view::npos) source = source.substr(0, zero);
  return std::string(source.substr(0, static_cast<size_t>(capacity)));
}

std::string removeBlanks(std::string_view text) {
  // Kept characters are written from the front and the tail is cut off; n never passes the reading
  // position, so the writes stay in bounds.
  std::string result(text.size(), '\0');
  size_t n = 0;
  for (char c : text)
    if (!isBlank(c)) result[n++] = c;
  result.resize(n);
  return result;
}

bool isAllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), isDigit);
}

std::string removeMacroMarkers(std::string_view text) {
  enum class State { Outside, JustOpened, Inside };
  State state = State::Outside;
  std::string result;
  result.reserve(text.size());
  for (char c : text) {
    switch (state) {
      // A ">" without an opener is dropped as well: "a>b" gives "ab".
      case State::Outside:
        if (c == '<')
          state = State::JustOpened;
        else if (c != '>')
          result.push_back(c);
        break;
      // Whatever follows "<" is consumed here, even a second "<": "a<<b>c" gives "ac".
      case State::JustOpened:
        // "<>" is an empty marker: it closes at once and leaves nothing.
        state = (c == '>') ? State::Outside : State::Inside;
        break;
      case State::Inside:
        if (c == '>') state = State::Outside;
        break;
    }
  }
  return result;
}

int32_t readLeadingInt(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  // One sign at most is taken, so "+-5" reads as 0.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int64_t value = 0;
  for (; i < text.size() && isDigit(text[i]); ++i) {
    value = value * 10 + (text[i] - '0');
    // Holding the value at 2147483648 after each digit keeps the next multiplication within 64
    // bits. That is one above the largest result, so its negation is still exactly the smallest.
    if (value > std::numeric_limits<int32_t>::max())
      value = std::numeric_limits<int32_t>::max() + int64_t{1};
  }
  if (negative) value = -value;
  return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

}  // namespace orb::text
