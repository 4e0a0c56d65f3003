// A file's text held once, read as lines that are views into it, shared by
// every platform. No line is copied and nothing is kept per line, so the
// lines of a file cost its size however many there are.
#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>

namespace orb::platform {

// The lines of a text: a line ends at CR, LF or CR LF; a last line without
// an end counts; no line is cut, whatever its length. An empty text has no
// lines. Walked from the start each time; a view lives as long as the
// TextLines it came from.
class TextLines {
 public:
  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    using pointer = const std::string_view*;
    using reference = const std::string_view&;

    Iterator() = default;
    reference operator*() const { return line_; }
    pointer operator->() const { return &line_; }
    Iterator& operator++() {
      advance();
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      advance();
      return before;
    }
    bool operator==(const Iterator& other) const { return next_ == other.next_; }

   private:
    friend class TextLines;
    Iterator(std::string_view text, size_t start);
    void advance();

    std::string_view text_;
    std::string_view line_;
    size_t next_ = std::string_view::npos;  // where the line after line_ begins; npos at the end
  };

  TextLines() = default;
  explicit TextLines(std::string text) : text_(std::move(text)) {}
  // Lines given one by one (none holding a line end), as a file of them
  // with LF line ends would hold them.
  TextLines(std::initializer_list<std::string_view> lines);

  Iterator begin() const { return Iterator(text_, 0); }
  Iterator end() const { return Iterator(); }
  bool empty() const { return text_.empty(); }
  // The whole text, line ends included.
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// The end of a line longer than a few characters: the first CR or LF from
// `from`, or the text's size.
size_t longLineEndOf(std::string_view text, size_t from);

// The end of the line that begins at `start`: the first CR or LF from
// there, or the text's size. Short lines, the most of most files, are
// found by a plain scan, inline.
inline size_t lineEndOf(std::string_view text, size_t start) {
  const size_t quick = std::min(text.size(), start + 32);
  for (size_t i = start; i < quick; ++i)
    if (text[i] == '\n' || text[i] == '\r') return i;
  return quick == text.size() ? quick : longLineEndOf(text, quick);
}

inline TextLines::Iterator::Iterator(std::string_view text, size_t start)
    : text_(text), next_(start) {
  advance();
}

inline void TextLines::Iterator::advance() {
  if (next_ >= text_.size()) {
    next_ = std::string_view::npos;
    return;
  }
  const size_t end = lineEndOf(text_, next_);
  line_ = text_.substr(next_, end - next_);
  next_ = end + (end + 1 < text_.size() && text_[end] == '\r' && text_[end + 1] == '\n' ? 2 : 1);
}

}  // namespace orb::platform
