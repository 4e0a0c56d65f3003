#include "mult/alias_index.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "mult/text_utils.h"

namespace orb::mult {

namespace {

// Masks that keep the first n bytes of a key word, in memory order.
template <class Word>
constexpr Word firstBytesMask(size_t n) {
  std::array<unsigned char, sizeof(Word)> bytes{};
  for (size_t i = 0; i < sizeof(Word); ++i) bytes[i] = i < n ? 0xFF : 0;
  return std::bit_cast<Word>(bytes);
}
constexpr auto lowMasks = [] {
  std::array<uint64_t, AliasIndex::maxLength + 1> masks{};
  for (size_t n = 0; n < masks.size(); ++n) masks[n] = firstBytesMask<uint64_t>(n);
  return masks;
}();
constexpr auto highMasks = [] {
  std::array<uint32_t, AliasIndex::maxLength + 1> masks{};
  for (size_t n = 0; n < masks.size(); ++n) masks[n] = firstBytesMask<uint32_t>(n > 8 ? n - 8 : 0);
  return masks;
}();

// Letters 1 to 26, digits 27 to 36, "/" 37, everything else 0.
constexpr std::array<uint8_t, 256> pairClasses = [] {
  std::array<uint8_t, 256> classes{};
  for (int c = 'A'; c <= 'Z'; ++c) classes[c] = static_cast<uint8_t>(c - 'A' + 1);
  for (int c = '0'; c <= '9'; ++c) classes[c] = static_cast<uint8_t>(c - '0' + 27);
  classes['/'] = 37;
  return classes;
}();
constexpr size_t pairCount = 64 * 64;

constexpr uint32_t exactHalf = 16;  // exact-call lengths sit in the high half of a filter

}  // namespace

AliasIndex::Words AliasIndex::wordsOf(std::string_view text) {
  char upper[16] = {};
  const size_t n = std::min(text.size(), maxLength);
  for (size_t i = 0; i < n; ++i) upper[i] = upperAscii(text[i]);
  Words words;
  std::memcpy(&words.low, upper, sizeof words.low);
  std::memcpy(&words.high, upper + sizeof words.low, sizeof words.high);
  words.pair = pairClasses[static_cast<unsigned char>(upper[0])] * 64u +
               pairClasses[static_cast<unsigned char>(upper[1])];
  return words;
}

AliasIndex::Key AliasIndex::keyOf(const Words& words, size_t length) {
  return Key{words.low & lowMasks[length], words.high & highMasks[length],
             static_cast<uint32_t>(length)};
}

// A multiplicative hash whose top bits pick the home slot.
size_t AliasIndex::homeOf(const Key& key) const {
  uint64_t h = key.low * 0x9E3779B97F4A7C15ull;
  h ^= (uint64_t{key.high} << 8 | key.length) * 0xC2B2AE3D27D4EB4Full;
  h ^= h >> 31;
  h *= 0xBF58476D1CE4E5B9ull;
  return static_cast<size_t>(h >> shift_);
}

// Linear probing; the table is never more than half full, so an empty slot
// always ends a probe.
const AliasIndex::Slot* AliasIndex::find(const Key& key) const {
  const size_t mask = slots_.size() - 1;
  for (size_t i = homeOf(key);; i = (i + 1) & mask) {
    const Slot& slot = slots_[i];
    if (slot.key == key) return &slot;
    if (slot.key.length == 0) return nullptr;
  }
}

AliasIndex::Slot& AliasIndex::findOrAdd(const Key& key) {
  if ((used_ + 1) * 2 > slots_.size()) rehash(std::max<size_t>(64, slots_.size() * 2));
  const size_t mask = slots_.size() - 1;
  size_t i = homeOf(key);
  while (slots_[i].key.length != 0 && !(slots_[i].key == key)) i = (i + 1) & mask;
  Slot& slot = slots_[i];
  if (slot.key.length == 0) {
    slot.key = key;
    ++used_;
  }
  return slot;
}

void AliasIndex::rehash(size_t capacity) {
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(capacity, Slot{});
  shift_ = 64 - static_cast<unsigned>(std::countr_zero(capacity));
  const size_t mask = capacity - 1;
  for (const Slot& slot : old) {
    if (slot.key.length == 0) continue;
    size_t i = homeOf(slot.key);
    while (slots_[i].key.length != 0) i = (i + 1) & mask;
    slots_[i] = slot;
  }
}

void AliasIndex::reserve(size_t entries) {
  const size_t needed = (used_ + entries) * 2;
  if (needed > slots_.size()) rehash(std::bit_ceil(std::max<size_t>(64, needed)));
}

int32_t* AliasIndex::findOrInsert(std::string_view alias, AliasKind kind) {
  const bool exact = kind == AliasKind::exactCall;
  if (alias.empty() || (alias.size() > maxLength && !exact)) return nullptr;
  if (alias.size() > maxLength) {
    auto [it, added] = longExactCalls_.try_emplace(toUpperAscii(alias), none);
    exactCalls_ += added;
    return &it->second;
  }
  const Words words = wordsOf(alias);
  Slot& slot = findOrAdd(keyOf(words, alias.size()));
  int32_t& value = exact ? slot.exact : slot.prefix;
  if (value == none) {
    ++(exact ? exactCalls_ : prefixes_);
    const uint32_t bit = (1u << alias.size()) << (exact ? exactHalf : 0);
    if (alias.size() == 1) {
      singleCharacter_ |= bit;
    } else {
      if (lengthsByPair_.empty()) lengthsByPair_.assign(pairCount, 0);
      lengthsByPair_[words.pair] |= bit;
    }
  }
  return &value;
}

int32_t AliasIndex::valueOfCall(std::string_view call) const {
  const size_t length = call.size();
  if (length > maxLength && !longExactCalls_.empty()) {
    const auto it = longExactCalls_.find(toUpperAscii(call));
    if (it != longExactCalls_.end()) return it->second;
  }
  if (used_ == 0 || length == 0) return none;
  const size_t n = std::min(length, maxLength);
  const Words words = wordsOf(call);
  // The lengths worth a probe, longest first: the prefixes that begin with
  // the call's first pair and the one-character prefixes, and the call's
  // own length when an exact call of that length begins with the pair.
  uint32_t filter = singleCharacter_ & (n == 1 ? (2u | 2u << exactHalf) : 2u);
  if (n >= 2 && !lengthsByPair_.empty()) filter |= lengthsByPair_[words.pair];
  const size_t exactLength = length <= maxLength ? length : 0;
  uint32_t lengths =
      (filter & ((2u << n) - 1)) | ((filter >> exactHalf) & (1u << exactLength) & ~1u);
  while (lengths != 0) {
    const auto probe = static_cast<size_t>(std::bit_width(lengths) - 1);
    if (const Slot* slot = find(keyOf(words, probe))) {
      if (probe == exactLength && slot->exact != none) return slot->exact;
      if (slot->prefix != none) return slot->prefix;
    }
    lengths &= ~(1u << probe);
  }
  return none;
}

}  // namespace orb::mult
