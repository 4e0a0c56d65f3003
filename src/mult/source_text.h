// Reading the text of one prefix source file: its lines in order, each a
// record, an alias line or neither. The loader builds its tables from this
// walk, and a diagnostic that must say where an entry stands walks the same
// text the same way, with line numbers.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "mult/alias_entry.h"
#include "mult/source_records.h"
#include "text/words.h"

namespace orb::mult {

// The lines of a text: a line ends at CR, LF or CR LF, a last line without
// an end counts. The next CR and the next LF are each searched for once, so
// a file with only one kind of line end is walked in one pass.
class LineWalker {
 public:
  explicit LineWalker(std::string_view text)
      : text_(text), lf_(search('\n', 0)), cr_(search('\r', 0)) {}

  bool next(std::string_view& line) {
    if (pos_ >= text_.size()) return false;
    if (lf_ < pos_) lf_ = search('\n', pos_);
    if (cr_ < pos_) cr_ = search('\r', pos_);
    const size_t end = std::min(lf_, cr_);
    line = text_.substr(pos_, end - pos_);
    pos_ = end + (end == cr_ && end + 1 == lf_ ? 2 : 1);
    ++number_;
    return true;
  }
  // The number of the line `next` gave last, from 1.
  size_t number() const { return number_; }

 private:
  size_t search(char c, size_t from) const {
    const void* found = std::memchr(text_.data() + from, c, text_.size() - from);
    return found ? static_cast<size_t>(static_cast<const char*>(found) - text_.data())
                 : text_.size();
  }

  std::string_view text_;
  size_t pos_ = 0;
  size_t lf_, cr_;  // the next LF and CR at or after pos_, or the text's size
  size_t number_ = 0;
};

// Walks the lines of one source file's text. Calls
//   onRecord(record, line, number)  for every record line: `record` is the
//                                   line without blanks, `line` as written;
//   onEntry(entry, number)          for every entry of an alias line that
//                                   comes after a record of this text.
// Blanks (isSourceBlank) do not count: a line's kind is told by its last
// other character.
// Returns whether some line was a record.
template <class OnRecord, class OnEntry>
bool walkSourceText(std::string_view text, OnRecord&& onRecord, OnEntry&& onEntry) {
  bool hasRecord = false;
  LineWalker lines(text);
  std::string_view line;
  std::string record;  // one buffer for every record line
  while (lines.next(line)) {
    size_t end = line.size();
    while (end > 0 && isSourceBlank(line[end - 1])) --end;
    if (end == 0) continue;
    const size_t last = end - 1;
    const char ending = line[last];
    if (ending == ':') {
      if (!isSourceRecord(line)) continue;
      record.clear();
      for (char c : line)
        if (!isSourceBlank(c)) record += c;
      hasRecord = true;
      onRecord(record, line, lines.number());
    } else if ((ending == ',' || ending == ';') && hasRecord) {
      const size_t number = lines.number();
      forEachAliasEntry(line.substr(0, last + 1),
                        [&](const AliasEntry& entry) { onEntry(entry, number); });
    }
  }
  return hasRecord;
}

}  // namespace orb::mult
