// A line composed in place from pieces.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace orb::qso {

// A line composed in place: it stays in the inline storage, which every
// line of usual texts fits, and moves to the heap only when longer.
class ComposedLine {
 public:
  ComposedLine() {}  // the inline storage is written before it is read
  ComposedLine& append(std::string_view piece) {
    if (onHeap_ || piece.size() > inline_.size() - size_) return appendLong(piece);
    if (!piece.empty()) std::memcpy(inline_.data() + size_, piece.data(), piece.size());
    size_ += piece.size();
    return *this;
  }
  ComposedLine& append(char c) { return append(std::string_view(&c, 1)); }
  // Appends the pieces (texts, string literals and characters) in order.
  // When all of them fit the inline storage, which is checked once, they
  // are copied through a cursor that stays in a register.
  template <typename... Pieces>
  ComposedLine& appendAll(const Pieces&... pieces) {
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
  void toUpper();
  std::string_view view() const {
    return onHeap_ ? std::string_view(heap_) : std::string_view(inline_.data(), size_);
  }
  operator std::string_view() const { return view(); }

 private:
  ComposedLine& appendLong(std::string_view piece);

  template <size_t N>
  static constexpr size_t sizeOf(const char (&)[N]) {
    return N - 1;
  }
  static size_t sizeOf(std::string_view piece) { return piece.size(); }
  static constexpr size_t sizeOf(char) { return 1; }
  template <size_t N>
  static char* copyTo(char* at, const char (&literal)[N]) {
    std::memcpy(at, literal, N - 1);
    return at + N - 1;
  }
  // Pieces are mostly a few characters long: those up to 16 are copied as
  // two overlapping words (or bytes) in place of a call to memcpy.
  static char* copyTo(char* at, std::string_view piece) {
    const char* from = piece.data();
    const size_t n = piece.size();
    if (n > 16) {
      std::memcpy(at, from, n);
    } else if (n >= 8) {
      copyOverlapping<uint64_t>(at, from, n);
    } else if (n >= 4) {
      copyOverlapping<uint32_t>(at, from, n);
    } else if (n > 0) {
      at[0] = from[0];
      at[n / 2] = from[n / 2];
      at[n - 1] = from[n - 1];
    }
    return at + n;
  }
  // The first and the last sizeof(Word) bytes; n is 1 to 2 words.
  template <typename Word>
  static void copyOverlapping(char* at, const char* from, size_t n) {
    Word first, last;
    std::memcpy(&first, from, sizeof first);
    std::memcpy(&last, from + n - sizeof last, sizeof last);
    std::memcpy(at, &first, sizeof first);
    std::memcpy(at + n - sizeof last, &last, sizeof last);
  }
  static char* copyTo(char* at, char c) {
    *at = c;
    return at + 1;
  }

  std::array<char, 160> inline_;
  size_t size_ = 0;
  bool onHeap_ = false;
  std::string heap_;
};

}  // namespace orb::qso
