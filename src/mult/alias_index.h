// A case-insensitive map from short aliases to a value, built for the one
// question the prefix table asks: which is the longest alias that begins a
// call? Keys are the ASCII upper-cased aliases packed into fixed-size words
// and kept in an open-addressing table, so each probe is a few word
// compares and a lookup never scans the table.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace orb::mult {

class AliasIndex {
 public:
  // Longer aliases are never asked for: a candidate holds at most this many
  // characters of a call.
  static constexpr int maxLength = 12;

  // The value slot of `alias` (1 to maxLength characters, matched without
  // regard to case), created holding `absent` when the alias is new. Null
  // for an empty or too long alias. The pointer lives until the next call.
  int32_t* findOrInsert(std::string_view alias, int32_t absent);

  // The value of the longest beginning of `text` (of at most maxLength
  // characters) that is an alias; `absent` when none is.
  int32_t longestPrefixValue(std::string_view text, int32_t absent) const;

  size_t size() const { return count_; }

 private:
  struct Key {
    uint64_t low = 0;
    uint32_t high = 0;
    uint32_t length = 0;  // 0 marks an empty slot
    bool operator==(const Key&) const = default;
  };
  struct Slot {
    Key key;
    int32_t value = 0;
  };

  static Key keyOf(const char* upper, size_t length);
  size_t slotOf(const Key& key) const;
  void grow();

  static size_t pairOf(const char* upper) {
    return static_cast<size_t>(static_cast<unsigned char>(upper[0])) << 8 |
           static_cast<unsigned char>(upper[1]);
  }

  std::vector<Slot> slots_;
  size_t count_ = 0;
  uint32_t lengthsHeld_ = 0;  // bit n set when some alias has n characters
  // Per pair of upper-cased first characters, bit n set when some alias of
  // n >= 2 characters begins with that pair: a lookup probes only those
  // lengths, so a call costs a probe or two even where one exact call of a
  // country's records is long.
  std::vector<uint16_t> lengthsByPair_;
};

}  // namespace orb::mult
