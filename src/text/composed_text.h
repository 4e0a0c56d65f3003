// Texts composed in place from pieces, for the lines the exports hand out
// many times a second.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "text/ascii.h"

namespace orb::text {

// A piece that appendAll copies with its ASCII letters a-z upper-cased.
struct UpperCased {
  std::string_view text;
};

// A text composed in place from pieces: it stays in its inline storage of
// InlineSize characters, which the usual texts of its use fit, and moves to
// the heap only when longer.
template <size_t InlineSize>
class ComposedText {
 public:
  ComposedText() {}  // the inline storage is written before it is read
  ComposedText& append(std::string_view piece) {
    if (onHeap_ || piece.size() > inline_.size() - size_) return appendLong(piece);
    if (!piece.empty()) std::memcpy(inline_.data() + size_, piece.data(), piece.size());
    size_ += piece.size();
    return *this;
  }
  ComposedText& append(char c) { return append(std::string_view(&c, 1)); }
  ComposedText& append(UpperCased piece) {
    const size_t start = view().size();
    append(piece.text);
    upperCaseFrom(start);
    return *this;
  }
  // Appends the pieces (texts, string literals and characters) in order.
  // When all of them fit the inline storage, which is checked once, they
  // are copied through a cursor that stays in a register.
  template <typename... Pieces>
  ComposedText& appendAll(const Pieces&... pieces) {
    const size_t total = (sizeOf(pieces) + ...);
    if (onHeap_ || total > inline_.size() - size_) {
      (append(pieces), ...);
      return *this;
    }
    char* at = inline_.data() + size_;
    ((at = copyTo(at, pieces)), ...);
    size_ += total;
    return *this;
  }
  void clear() {
    size_ = 0;
    onHeap_ = false;
    heap_.clear();
  }
  bool empty() const { return view().empty(); }
  std::string_view view() const {
    return onHeap_ ? std::string_view(heap_) : std::string_view(inline_.data(), size_);
  }
  operator std::string_view() const { return view(); }

 private:
  ComposedText& appendLong(std::string_view piece) {
    if (!onHeap_) {
      heap_.assign(inline_.data(), size_);
      onHeap_ = true;
    }
    heap_.append(piece);
    return *this;
  }
  void upperCaseFrom(size_t start) {
    char* begin = onHeap_ ? heap_.data() : inline_.data();
    const size_t size = onHeap_ ? heap_.size() : size_;
    for (size_t i = start; i < size; ++i) begin[i] = upperAscii(begin[i]);
  }

  template <size_t N>
  static constexpr size_t sizeOf(const char (&)[N]) {
    return N - 1;
  }
  static size_t sizeOf(std::string_view piece) { return piece.size(); }
  static size_t sizeOf(UpperCased piece) { return piece.text.size(); }
  static constexpr size_t sizeOf(char) { return 1; }
  template <size_t N>
  static char* copyTo(char* at, const char (&literal)[N]) {
    std::memcpy(at, literal, N - 1);
    return at + N - 1;
  }
  static char* copyTo(char* at, std::string_view piece) {
    return copyText<AsIs>(at, piece.data(), piece.size());
  }
  static char* copyTo(char* at, UpperCased piece) {
    return copyText<Upper>(at, piece.text.data(), piece.text.size());
  }
  // Pieces are mostly a few characters long: those up to 16 are copied as
  // two overlapping words (or bytes) in place of a call to memcpy.
  template <typename Case>
  static char* copyText(char* at, const char* from, size_t n) {
    if (n > 16) {
      std::memcpy(at, from, n);
      for (size_t i = 0; i < n; ++i) at[i] = Case::byte(at[i]);
    } else if (n >= 8) {
      copyOverlapping<Case, uint64_t>(at, from, n);
    } else if (n >= 4) {
      copyOverlapping<Case, uint32_t>(at, from, n);
    } else if (n > 0) {
      at[0] = Case::byte(from[0]);
      at[n / 2] = Case::byte(from[n / 2]);
      at[n - 1] = Case::byte(from[n - 1]);
    }
    return at + n;
  }
  // The first and the last sizeof(Word) bytes; n is 1 to 2 words.
  template <typename Case, typename Word>
  static void copyOverlapping(char* at, const char* from, size_t n) {
    Word first, last;
    std::memcpy(&first, from, sizeof first);
    std::memcpy(&last, from + n - sizeof last, sizeof last);
    first = Case::word(first);
    last = Case::word(last);
    std::memcpy(at, &first, sizeof first);
    std::memcpy(at + n - sizeof last, &last, sizeof last);
  }
  struct AsIs {
    static char byte(char c) { return c; }
    template <typename Word>
    static Word word(Word w) {
      return w;
    }
  };
  struct Upper {
    static char byte(char c) { return upperAscii(c); }
    // Every byte of the word at once: a byte below 0x80 whose low seven
    // bits lie in 'a'..'z' loses 0x20. No sum carries into the next byte.
    template <typename Word>
    static Word word(Word w) {
      constexpr Word ones = static_cast<Word>(0x0101010101010101ull);
      const Word low7 = w & (ones * 0x7F);
      const Word fromA = low7 + ones * (0x80 - 'a');      // high bit: at least 'a'
      const Word pastZ = low7 + ones * (0x80 - 'z' - 1);  // high bit: beyond 'z'
      const Word lower = fromA & ~pastZ & ~w & (ones * 0x80);
      return w - (lower >> 2);
    }
  };
  static char* copyTo(char* at, char c) {
    *at = c;
    return at + 1;
  }

  std::array<char, InlineSize> inline_;
  size_t size_ = 0;
  bool onHeap_ = false;
  std::string heap_;
};

}  // namespace orb::text
