#include "text/definition_lines.h"

#include "text/ascii.h"

namespace orb::text {

std::string valueOfKey(const Lines& lines, std::string_view key) {
  for (const std::string& line : lines) {
    const size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    if (equalsIgnoreCase(std::string_view(line).substr(0, equals), key))
      return line.substr(equals + 1);
  }
  return {};
}

bool beginsWith(std::string_view line, std::string_view start) {
  return line.substr(0, start.size()) == start;
}

std::string lineStartValue(std::string_view line) {
  int piece = 0;
  size_t start = 0;
  while (start <= line.size()) {
    size_t end = line.find('=', start);
    if (end == std::string_view::npos) end = line.size();
    if (end > start && ++piece == 2) return std::string(line.substr(start, end - start));
    start = end + 1;
  }
  return {};
}

KeyValue splitKeyValue(std::string_view line) {
  const size_t equals = line.find('=');
  if (equals == std::string_view::npos) return {};
  std::string_view rest = line.substr(equals + 1);
  const size_t next = rest.find('=');
  if (next != std::string_view::npos) rest = rest.substr(0, next);
  return {line.substr(0, equals), rest, true};
}

}  // namespace orb::text
