// Logging one QSO: the checks of the sent and received exchange, the
// multiplier, and the three lines handed back to the host.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "frame/module_state.h"

namespace orb::mult {
struct MultiplierData;
}
namespace orb::platform {
class Platform;
}

namespace orb::qso {

// The sent text's two parts, as views into it: the exchange before the
// first ":" (at most 100 characters) and the date and time after it (at
// most 15). Runs of ":" count as one; a leading ":" is skipped.
struct SentText {
  std::string_view exchange;
  std::string_view dateTime;
};
SentText splitSentText(std::string_view text);

inline constexpr std::string_view logFileMark = ";LOG_";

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

struct LoggedQso {
  LoggedQso() {}              // leaves the lines' inline storage unwritten
  ComposedLine logFileLine;   // ";LOG_" and the QSO line
  ComposedLine dupeInfoLine;  // band, mode, call_band, report
  // The line the host stores in its log.
  std::string_view qsoLine() const { return logFileLine.view().substr(logFileMark.size()); }
};

// The lines of a logged QSO, or none: what an optional gives, without the
// clearing of the lines' storage that std::optional does on construction.
class LogQsoResult {
 public:
  explicit operator bool() const { return logged_; }
  const LoggedQso* operator->() const { return &qso_; }
  const LoggedQso& operator*() const { return qso_; }
  // Marks the result logged and gives its lines to be composed.
  LoggedQso& emplace() {
    logged_ = true;
    return qso_;
  }

 private:
  LoggedQso qso_;
  bool logged_ = false;
};

// Checks both exchanges (showing the message of the first failing check),
// marks the multiplier unless `skipMultCheck`, composes the lines and
// advances the counters. A call that fails changes nothing and returns
// nothing. The lines are whole: the host buffer's capacity cuts them.
LogQsoResult logQso(frame::ModuleState& state, mult::MultiplierData& multipliers,
                    platform::Platform& platform, std::string_view sentText,
                    std::string_view receivedText, bool skipMultCheck);

}  // namespace orb::qso
