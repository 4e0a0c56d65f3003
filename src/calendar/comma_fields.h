// The field rule of the start rule and of session values: pieces between
// ",", a run of separators counting as one (no empty fields).
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace orb::calendar {

// The first `limit` non-empty pieces of `text` between ",".
inline std::vector<std::string_view> commaFields(std::string_view text, size_t limit) {
  std::vector<std::string_view> fields;
  size_t pos = 0;
  while (pos < text.size() && fields.size() < limit) {
    const size_t comma = text.find(',', pos);
    const size_t end = comma == std::string_view::npos ? text.size() : comma;
    if (end > pos) fields.push_back(text.substr(pos, end - pos));
    pos = end + 1;
  }
  return fields;
}

}  // namespace orb::calendar
