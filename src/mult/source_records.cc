#include "mult/source_records.h"

#include <algorithm>

#include "platform/platform.h"
#include "text/readable_file.h"
#include "text/words.h"

namespace orb::mult {

// Both tests look at the line as blank removal would leave it, without
// making that copy: they run for every line of a prefix file.
bool isSourceRecord(std::string_view line) {
  size_t colons = 0;
  char last = '\0';
  for (char c : line) {
    if (text::isBlank(c)) continue;
    last = c;
    if (c == ':') ++colons;
  }
  return last == ':' && colons == 8;
}

bool isAliasLine(std::string_view line) {
  for (size_t i = line.size(); i-- > 0;)
    if (!text::isBlank(line[i])) return line[i] == ',' || line[i] == ';';
  return false;
}

namespace {
// Calls `visit(field)` for every non-empty piece between ":"; stops when it
// returns false.
template <typename Visit>
void forEachField(std::string_view record, Visit visit) {
  size_t start = 0;
  while (start <= record.size()) {
    size_t end = record.find(':', start);
    if (end == std::string_view::npos) end = record.size();
    if (end > start && !visit(record.substr(start, end - start))) return;
    start = end + 1;
  }
}
}  // namespace

std::string recordField(std::string_view record, int k, int capacity) {
  std::string_view found;
  int index = 0;
  forEachField(record, [&](std::string_view field) {
    if (++index == k) {
      found = field;
      return false;
    }
    return true;
  });
  return text::copyBounded(found, capacity);
}

std::string lastRecordField(std::string_view record, int capacity) {
  std::string_view last;
  forEachField(record, [&](std::string_view field) {
    last = field;
    return true;
  });
  if (capacity <= 0) return {};
  if (last.size() > static_cast<size_t>(capacity)) last = last.substr(last.size() - capacity);
  return std::string(last);
}

bool hasSourceRecord(platform::Platform& platform, const std::string& path) {
  if (!text::canBeOpened(platform, path)) return false;
  const auto lines = platform.readLines(path);
  return lines && hasSourceRecordLine(*lines);
}

bool hasSourceRecordLine(const std::vector<std::string>& lines) {
  return std::any_of(lines.begin(), lines.end(),
                     [](const std::string& line) { return isSourceRecord(line); });
}

namespace {
template <typename IsSeparator>
std::string parentFolderOf(std::string_view definitionPath, IsSeparator isSeparator) {
  auto cutAtLastSeparator = [&](std::string_view path) {
    for (size_t i = path.size(); i-- > 0;)
      if (isSeparator(path[i])) return path.substr(0, i);
    return path;
  };
  std::string_view folder = cutAtLastSeparator(cutAtLastSeparator(definitionPath));
  return text::copyBounded(std::string(folder) + "\\", 260);
}
}  // namespace

std::string sourceDirectoryOf(std::string_view definitionPath, bool (*isSeparator)(char)) {
  return parentFolderOf(definitionPath, isSeparator);
}

std::string sourceDirectoryOf(std::string_view definitionPath, const platform::Platform& platform) {
  return parentFolderOf(definitionPath, [&](char c) { return platform.isFolderSeparator(c); });
}

}  // namespace orb::mult
