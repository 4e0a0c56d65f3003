// The two ways of reading a line of a definition or data file held as lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/text_lines.h"

namespace orb::text {

// A file held as lines: views into its one text.
using Lines = platform::TextLines;

// By key: the text after the first "=" of the first line whose part before
// that "=" equals `key` without regard to case; nothing is trimmed. Empty
// when no line carries the key.
std::string valueOfKey(const Lines& lines, std::string_view key);

// True when `line` begins, at its first character and in exactly this letter
// case, with `start`.
bool beginsWith(std::string_view line, std::string_view start);

// By line start: the second piece of the line when it is cut at every "="
// and empty pieces are dropped (the text after the first run of "=" up to
// the next "=" or the end of the line). Empty when there is none.
std::string lineStartValue(std::string_view line);

// The key of a "key=value" line: the text before its first "="; and its
// value: the text after that "=" up to the next "=" or the end of the line.
// Both empty for a line without "=".
struct KeyValue {
  std::string_view key;
  std::string_view value;
  bool hasEquals = false;
};
KeyValue splitKeyValue(std::string_view line);

}  // namespace orb::text
