/*
 * Holds the text rules for reading source files and exchanges: comparisons without regard to case,
 * bounded copies, the call-sign test, record fields, source folders and leading numbers. The
 * functions keep no state between calls; those that touch files do so through the Platform they
 * are given. hasSourceRecord reads a file's lines and passes them down to isSourceRecord, and both
 * field functions walk a record through forEachField, which skips empty pieces.
 */
#include "mult/text_utils.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/platform.h"

namespace orb::mult {

std::string toUpperAscii(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = upperAscii(c);
  return result;
}

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (upperAscii(a[i]) != upperAscii(b[i])) return false;
  return true;
}

int compareIgnoreCase(std::string_view a, std::string_view b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    // Compared as unsigned, so bytes above 127 sort after the ASCII characters whether or not char
    // is signed.
    const auto x = static_cast<unsigned char>(upperAscii(a[i]));
    const auto y = static_cast<unsigned char>(upperAscii(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  // With all shared characters equal, the shorter text comes first: "AB" sorts before "ABC".
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

std::string copyBounded(std::string_view source, int capacity) {
  if (capacity <= 0) return {};
  // The copy ends at the first NUL, as a C string would, and only then is it cut to the capacity;
  // "AB", NUL, "CD" gives "AB" at any capacity from 2 up.
  const size_t zero = source.find('\0');
  if (zero != std::string_view::npos) source = source.substr(0, zero);
  return std::string(source.substr(0, static_cast<size_t>(capacity)));
}

bool canBeOpened(platform::Platform& platform, const std::string& path) {
  return platform.canOpenForReading(path);
}

std::string cannotOpenMessage(platform::Platform& platform, const std::string& path,
                              std::string missingMessage) {
  // A file over the size limit gets its own message, and the caller's text is dropped.
  return platform.isTooLargeToRead(path) ? fileTooLargeMessage(path) : std::move(missingMessage);
}

std::string fileTooLargeMessage(std::string_view path) {
  // Shifting by 20 turns bytes into whole megabytes of 1,048,576 bytes, rounding down.
  return "File is too large to read (over " + std::to_string(platform::maxReadableFileBytes >> 20) +
         " MB): " + std::string(path);
}

namespace {
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
}  // namespace

std::string removeBlanks(std::string_view text) {
  // Sized for the worst case of no blanks at all, filled from the front, then cut to the n
  // characters kept.
  std::string result(text.size(), '\0');
  size_t n = 0;
  for (char c : text)
    if (!isBlank(c)) result[n++] = c;
  result.resize(n);
  return result;
}

bool isAllDigits(std::string_view text) {
  // An empty text would satisfy all_of, so it is ruled out first.
  return !text.empty() && std::all_of(text.begin(), text.end(), isDigit);
}

bool isCallSign(std::string_view word) {
  if (word.size() < 3 || word.size() > 10) return false;
  // Plain loops, each only when it can decide: this runs for every word of
  // every exchange. A "/" matters only to a word that ends in a digit.
  const bool endsInDigit = isDigit(word.back());
  // Also false for a word such as "AB1C/P", which ends in a letter: the slash is not searched for
  // there.
  const bool hasSlash = endsInDigit && std::find(word.begin(), word.end(), '/') != word.end();
  if (endsInDigit && !hasSlash) return false;
  bool letterBeforeDigit = false;
  // Looks for a letter directly followed by a digit and stops at the first such pair. The bound i
  // + 1 keeps the second index inside the word.
  for (size_t i = 0; i + 1 < word.size() && !letterBeforeDigit; ++i)
    letterBeforeDigit = isLetter(word[i]) && isDigit(word[i + 1]);
  return hasCallSignShape(word.size(), endsInDigit, hasSlash, letterBeforeDigit);
}

std::string removeMacroMarkers(std::string_view text) {
  enum class State { Outside, JustOpened, Inside };
  // "a<b>c" gives "ac". A ">" outside a marker is dropped as well, and a "<" that is never closed
  // drops the rest of the text.
  State state = State::Outside;
  std::string result;
  result.reserve(text.size());
  for (char c : text) {
    switch (state) {
      case State::Outside:
        if (c == '<')
          state = State::JustOpened;
        else if (c != '>')
          result.push_back(c);
        break;
      case State::JustOpened:
        // "<>" is an empty marker: it closes at once and leaves nothing.
        state = (c == '>') ? State::Outside : State::Inside;
        break;
      case State::Inside:
        // A further "<" in here does not nest; the first ">" ends the marker.
        if (c == '>') state = State::Outside;
        break;
    }
  }
  return result;
}

// Both tests look at the line as blank removal would leave it, without
// making that copy: they run for every line of a prefix file.
bool isSourceRecord(std::string_view line) {
  // Blanks inside the line or at its end change neither the count nor the last character, so "a :
  // " still ends in a colon here.
  size_t colons = 0;
  char last = '\0';
  for (char c : line) {
    if (isBlank(c)) continue;
    last = c;
    if (c == ':') ++colons;
  }
  return last == ':' && colons == 8;
}

bool isAliasLine(std::string_view line) {
  // Walks back from the end, so the usual line is decided after a few characters; an empty or
  // blank line falls through to false.
  for (size_t i = line.size(); i-- > 0;)
    if (!isBlank(line[i])) return line[i] == ',' || line[i] == ';';
  return false;
}

namespace {
// Calls `visit(field)` for every non-empty piece between ":"; stops when it
// returns false.
template <typename Visit>
void forEachField(std::string_view record, Visit visit) {
  // For "a::b:" the pieces seen are "a" and "b". After the last colon start equals the size, find
  // gives npos and the empty rest is skipped; start then passes the size and the loop ends.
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
    // Counts from 1 and stops the walk at field k. If there are fewer fields, or k is below 1,
    // found stays empty and so does the result.
    if (++index == k) {
      found = field;
      return false;
    }
    return true;
  });
  return copyBounded(found, capacity);
}

std::string lastRecordField(std::string_view record, int capacity) {
  std::string_view last;
  forEachField(record, [&](std::string_view field) {
    last = field;
    return true;
  });
  // Comes before the cast to size_t, which would make a negative capacity a huge limit. What is
  // kept beyond that point is the end of the field, not its beginning.
  if (capacity <= 0) return {};
  if (last.size() > static_cast<size_t>(capacity)) last = last.substr(last.size() - capacity);
  return std::string(last);
}

bool hasSourceRecord(platform::Platform& platform, const std::string& path) {
  if (!canBeOpened(platform, path)) return false;
  const auto lines = platform.readLines(path);
  // A file that opens but cannot be read counts as having no record.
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
  // Two cuts lead from the file to its folder and on to the parent: "D:\x\y\z.def" gives "D:\x\".
  // The separator itself is cut away each time, so one is added back.
  std::string_view folder = cutAtLastSeparator(cutAtLastSeparator(definitionPath));
  return copyBounded(std::string(folder) + "\\", 260);
}
}  // namespace

std::string sourceDirectoryOf(std::string_view definitionPath, bool (*isSeparator)(char)) {
  return parentFolderOf(definitionPath, isSeparator);
}

std::string sourceDirectoryOf(std::string_view definitionPath, const platform::Platform& platform) {
  return parentFolderOf(definitionPath, [&](char c) { return platform.isFolderSeparator(c); });
}

int32_t readLeadingInt(std::string_view text) {
  // Skips leading spaces, not tabs, takes one optional sign and reads digits up to the first other
  // character: " -12x" gives -12, and a text without digits gives 0.
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int64_t value = 0;
  for (; i < text.size() && isDigit(text[i]); ++i) {
    value = value * 10 + (text[i] - '0');
    // Holds the value at 2147483648 once it passes the int32 maximum, so the 64-bit product cannot
    // overflow however many digits follow. One above the maximum is needed so that "-2147483648"
    // negates exactly to the minimum; a positive value is clamped to 2147483647 at the end.
    if (value > std::numeric_limits<int32_t>::max())
      value = std::numeric_limits<int32_t>::max() + int64_t{1};
  }
  if (negative) value = -value;
  return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

}  // namespace orb::mult
