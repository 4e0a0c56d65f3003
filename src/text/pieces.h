// Cutting a text into the pieces between separators, without copying: the
// pieces are views into the caller's text.
#pragma once

#include <cstddef>
#include <limits>
#include <string_view>
#include <vector>

namespace orb::text {

// Whether the empty pieces count. Kept: every separator ends a piece, so a
// text with n separators has n + 1 pieces, empty ones included ("a,,b,"
// gives "a", "", "b", ""). Skipped: a run of separators counts as one and
// separators at either end give nothing ("a,,b," gives "a", "b").
enum class EmptyPieces { Kept, Skipped };

// Walks the pieces of a text from the first to the last.
class PieceCursor {
 public:
  PieceCursor(std::string_view text, char separator, EmptyPieces empty)
      : text_(text), separator_(separator), skipEmpty_(empty == EmptyPieces::Skipped) {}

  // The next piece, or false when the text has no more.
  bool next(std::string_view& piece) {
    while (position_ <= text_.size()) {
      const size_t start = position_;
      const size_t found = text_.find(separator_, start);
      const size_t end = found == std::string_view::npos ? text_.size() : found;
      position_ = end + 1;
      if (skipEmpty_ && end == start) continue;
      piece = text_.substr(start, end - start);
      return true;
    }
    return false;
  }

 private:
  std::string_view text_;
  size_t position_ = 0;
  char separator_;
  bool skipEmpty_;
};

// The first `limit` pieces of `text`.
std::vector<std::string_view> splitPieces(std::string_view text, char separator, EmptyPieces empty,
                                          size_t limit = std::numeric_limits<size_t>::max());

}  // namespace orb::text
