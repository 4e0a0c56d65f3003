// Cutting texts into words without copying: views into the caller's text.
// Runs of separators give no empty words.
#pragma once

#include <string_view>

namespace orb::qso {

// Blank (space) only: the separator of exchange texts and Cabrillo lines.
constexpr bool isSpace(char c) { return c == ' '; }
// A byte below 32 or 127: never kept in a word of a line the module writes.
constexpr bool isControlByte(char c) {
  return static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) == 127;
}
// Blank, ":" or a control byte: the separators of the log view's QSO lines.
// A control byte there (a tab of an edited log) is read as a blank, so the
// lines made from those words never hold one.
constexpr bool isLogLineSeparator(char c) { return c == ' ' || c == ':' || isControlByte(c); }
// Blank or a control byte: the separators of a Cabrillo line read back.
constexpr bool isCabrilloSeparator(char c) { return c == ' ' || isControlByte(c); }
// ":" alone: the separator of the sent text's exchange and date-time parts.
constexpr bool isColon(char c) { return c == ':'; }

// Walks the words of a text from the first to the last.
template <bool (*IsSeparator)(char)>
class WordCursor {
 public:
  explicit WordCursor(std::string_view text) : text_(text) {}

  // The next word, or false when the text has no more.
  bool next(std::string_view& word) {
    while (position_ < text_.size() && IsSeparator(text_[position_])) ++position_;
    if (position_ >= text_.size()) return false;
    const size_t start = position_;
    while (position_ < text_.size() && !IsSeparator(text_[position_])) ++position_;
    word = text_.substr(start, position_ - start);
    return true;
  }

 private:
  std::string_view text_;
  size_t position_ = 0;
};

// The last blank-separated word for which `qualifies(word)` holds, scanning
// from the end of the text; empty when none does.
template <typename Predicate>
std::string_view lastWordWhere(std::string_view text, Predicate qualifies) {
  size_t end = text.size();
  while (end > 0) {
    while (end > 0 && isSpace(text[end - 1])) --end;
    if (end == 0) break;
    size_t start = end;
    while (start > 0 && !isSpace(text[start - 1])) --start;
    const std::string_view word = text.substr(start, end - start);
    if (qualifies(word)) return word;
    end = start;
  }
  return {};
}

}  // namespace orb::qso
