/*
 * Tells the record lines of a source text from the rest, cuts fields out of a record and derives
 * the folder the source files are looked up in. Nothing is kept between calls. The two field
 * functions neither test for a record nor remove blanks themselves.
 */
#include "mult/source_records.h"

#include <algorithm>

#include "platform/platform.h"
#include "text/pieces.h"
#include "text/words.h"

namespace orb::mult {

// The line is looked at as blank removal would leave it, without making
// that copy: the test runs for every line of a prefix file.
std::string removeSourceBlanks(std::string_view line) {
  std::string result;
  result.reserve(line.size());
  for (char c : line)
    if (!isSourceBlank(c)) result += c;
  return result;
}

bool isSourceRecord(std::string_view line) {
  size_t colons = 0;
  char last = '\0';
  for (char c : line) {
    if (isSourceBlank(c)) continue;
    last = c;
    if (c == ':') ++colons;
  }
  // "A:B:C:D:E:F:G:H:" passes, also with a CR after it, since blanks never reach `last`.
  return last == ':' && colons == 8;
}

std::string recordField(std::string_view record, int k, int capacity) {
  text::PieceCursor fields(record, ':', text::EmptyPieces::Skipped);
  std::string_view field;
  // Empty pieces don't raise the index: in "A::B:" field 2 is "B".
  for (int index = 1; fields.next(field); ++index)
    if (index == k) return text::copyBounded(field, capacity);
  return {};
}

std::string lastRecordField(std::string_view record, int capacity) {
  text::PieceCursor fields(record, ':', text::EmptyPieces::Skipped);
  std::string_view last, field;
  while (fields.next(field)) last = field;
  // Must come before the cast below, which would turn a negative capacity into a huge size and
  // keep the whole field.
  if (capacity <= 0) return {};
  if (last.size() > static_cast<size_t>(capacity)) last = last.substr(last.size() - capacity);
  return std::string(last);
}

bool hasSourceRecordLine(const text::Lines& lines) {
  return std::any_of(lines.begin(), lines.end(),
                     [](std::string_view line) { return isSourceRecord(line); });
}

namespace {
template <typename IsSeparator>
std::string parentFolderOf(std::string_view definitionPath, IsSeparator isSeparator) {
  auto cutAtLastSeparator = [&](std::string_view path) {
    for (size_t i = path.size(); i-- > 0;)
      if (isSeparator(path[i])) return path.substr(0, i);
    return path;
  };
  // The inner cut drops the file name, the outer one its folder: "C:\log\defs\a.def" gives
  // "C:\log", then "\" is added.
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
