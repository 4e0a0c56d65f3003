// A case-insensitive map from the aliases of a country file to a value,
// built for the one question the prefix table asks: which entry decides a
// call? An exact call decides a call equal to it; otherwise the longest
// prefix that begins the call does. Keys are the ASCII upper-cased aliases
// packed into fixed-size words and kept in an open-addressing table, where
// one slot holds both the prefix and the exact call of one text, so each
// probe is a few word compares and a lookup never scans the table.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace orb::mult {

enum class AliasKind { Prefix, ExactCall };

class AliasIndex {
 public:
  // Longer prefixes are never asked for: a candidate holds at most this many
  // characters of a call. Exact calls may be longer.
  static constexpr size_t maxLength = 12;
  // The value of an entry not yet given one, and of a call no entry decides.
  static constexpr int32_t none = -1;

  // Makes room for `entries` more entries at once, so that loading a file
  // of known size never grows the table step by step.
  void reserve(size_t entries);

  // The value slot of the entry (`alias` matched without regard to case),
  // created holding `none` when it is new. Null for an empty alias and for a
  // prefix longer than maxLength, which no call can match. The pointer
  // lives until the next insertion.
  int32_t* findOrInsert(std::string_view alias, AliasKind kind);

  // findOrInsert in two steps, for loading many entries: `prepare` reads
  // an alias of at most maxLength characters and starts fetching the
  // memory of its slot; `insert` then does what findOrInsert does. A run
  // of entries prepared before they are inserted waits for memory about
  // once instead of once an entry. A prepared entry holds no reference to
  // the alias's text.
  class Prepared {
    friend class AliasIndex;
    uint64_t low = 0, hash = 0;
    uint32_t high = 0, length = 0;
    uint16_t pair = 0;
    uint8_t first = 0, third = 0;
    bool exact = false;
  };
  Prepared prepare(std::string_view alias, AliasKind kind) const;
  int32_t* insert(const Prepared& entry);

  // The value of the exact call equal to `call` if there is one, otherwise
  // of the longest prefix that begins it (of at most maxLength characters);
  // `none` when no entry does.
  int32_t valueOfCall(std::string_view call) const;
  // The value of the exact call equal to `call` alone; `none` when no exact
  // call is (prefixes are not looked at).
  int32_t exactCallValue(std::string_view call) const;
  // The value of the prefix equal to `alias` alone; `none` when no prefix is.
  int32_t prefixValue(std::string_view alias) const;

  // The entry valueOfCall answers from: its kind and how many characters of
  // the call its alias covers (the whole call for an exact call), 0 when no
  // entry decides. Found key by key, for a diagnostic that must name the
  // entry; the value is the one valueOfCall gives.
  struct Decision {
    AliasKind kind = AliasKind::Prefix;
    size_t length = 0;
    int32_t value = none;
  };
  Decision decisionOfCall(std::string_view call) const;

  size_t prefixCount() const { return prefixes_; }
  size_t exactCallCount() const { return exactCalls_; }
  size_t size() const { return prefixes_ + exactCalls_; }

 private:
  struct Key {
    uint64_t low = 0;
    uint32_t high = 0;
    uint32_t length = 0;  // 0 marks an empty slot
    bool operator==(const Key&) const = default;
  };
  struct Slot {
    Key key;
    int32_t prefix = none;
    int32_t exact = none;
  };
  // The upper-cased first characters of a text, zero-padded, as two words
  // from which the key of every shorter beginning is cut by a mask.
  struct Words {
    uint64_t low = 0;
    uint32_t high = 0;
    uint16_t pair = 0;             // the classes of the first two characters
    uint8_t first = 0, third = 0;  // the classes of the first and third
  };

  static Words wordsOf(std::string_view text);
  static Key keyOf(const Words& words, size_t length);
  static uint64_t hashOf(const Key& key);
  static uint64_t filterBits(uint64_t hash);
  bool mayBeExactCall(uint64_t hash) const;
  void markExactCall(uint64_t hash);
  const Slot* find(const Key& key, uint64_t hash) const;
  Slot& findOrAdd(const Key& key, uint64_t hash);
  void rehash(size_t capacity);

  std::vector<Slot> slots_;  // a power of two in size, never more than half full
  unsigned shift_ = 64;      // 64 - log2 of the size
  size_t used_ = 0;          // slots holding a key
  size_t prefixes_ = 0, exactCalls_ = 0;
  // Per pair of first characters, held by character class (letter, digit,
  // "/", any other) so the filter stays small; sharing a class only costs
  // a probe, never an answer. Bit n of `lengths` is set when some prefix of
  // n characters (n from 2) begins with the pair, bit exactLengthShift + n
  // when some exact call of n characters does; bit c of `thirds` when some
  // prefix of three or more has a third character of class c. A lookup
  // probes only those lengths, a prefix longer than two only for a call
  // whose third character is one of those, and looks for an exact call
  // only when one of its length shares its pair.
  static constexpr unsigned exactLengthShift = 16;
  struct PairFilter {
    uint32_t lengths = 0;
    uint64_t thirds = 0;
  };
  std::vector<PairFilter> pairFilters_;
  bool singleCharacterPrefixes_ = false;
  // The values of the prefixes of one or two letters, digits or "/", the
  // ones that decide most calls, indexed by their characters' classes: a
  // lookup reads them without a hash probe. Other prefixes, and every
  // exact call, are in the table.
  std::vector<int32_t> shortPrefixes_;
  // The index in shortPrefixes_ of the prefix of the first `length`
  // characters, of the classes `first` and `pair`; notShort when it is not
  // held there.
  static size_t shortIndex(uint32_t first, uint32_t pair, size_t length);
  static constexpr size_t notShort = ~size_t{0};
  // Two bits of one word per exact call: a call whose bits are not all set
  // is no exact call, so most calls never probe for one, however many exact
  // calls the file lists.
  std::vector<uint64_t> exactFilter_;
  std::unordered_map<std::string, int32_t> longExactCalls_;  // upper-cased, > maxLength
};

}  // namespace orb::mult
