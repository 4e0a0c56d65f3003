#include "mult/alias_index.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "text/ascii.h"
#include "text/invariant.h"

namespace orb::mult {

namespace {

// A key word holds character i of its text in bits 8i to 8i+7, whatever
// the machine's byte order; these masks keep its first n characters.
constexpr auto lowMasks = [] {
  std::array<uint64_t, AliasIndex::maxLength + 1> masks{};
  for (size_t n = 0; n < masks.size(); ++n) masks[n] = n >= 8 ? ~0ull : (1ull << (8 * n)) - 1;
  return masks;
}();
constexpr auto highMasks = [] {
  std::array<uint32_t, AliasIndex::maxLength + 1> masks{};
  for (size_t n = 9; n < masks.size(); ++n)
    masks[n] = static_cast<uint32_t>((1ull << (8 * (n - 8))) - 1);
  return masks;
}();

// Characters p[0] to p[count - 1] (count at most 8) as a key word, built in
// registers: a word stored byte by byte and loaded whole would stall.
uint64_t wordOf(const char* p, size_t count) {
  if constexpr (std::endian::native == std::endian::little) {
    if (count == 8) {
      uint64_t word;
      std::memcpy(&word, p, sizeof word);
      return word;
    }
    // Two loads that overlap, never reading past the text: the bytes they
    // share are the same in both.
    if (count >= 4) {
      uint32_t low, high;
      std::memcpy(&low, p, sizeof low);
      std::memcpy(&high, p + count - 4, sizeof high);
      return uint64_t{low} | uint64_t{high} << (8 * (count - 4));
    }
  }
  uint64_t word = 0;
  for (size_t i = 0; i < count; ++i) word |= uint64_t{static_cast<unsigned char>(p[i])} << (8 * i);
  return word;
}

// ASCII small letters of every byte of a word made capital; bytes above 127
// and all others stay as they are.
constexpr uint64_t upperAsciiBytes(uint64_t word) {
  constexpr uint64_t ones = 0x0101010101010101ull, highBits = 0x8080808080808080ull;
  const uint64_t low7 = word & ~highBits;
  const uint64_t atLeastA = low7 + (0x80 - 'a') * ones;
  const uint64_t aboveZ = low7 + (0x80 - 'z' - 1) * ones;
  const uint64_t small = atLeastA & ~aboveZ & ~word & highBits;
  return word ^ (small >> 2);  // 0x80 >> 2 is the case bit 0x20
}
static_assert(upperAsciiBytes(0x7A61'5A41'3039'7B60ull) == 0x5A41'5A41'3039'7B60ull);
static_assert(upperAsciiBytes(0xE1FA'0000'0000'0000ull) == 0xE1FA'0000'0000'0000ull);

// Letters 1 to 26, digits 27 to 36, "/" 37, everything else 0.
constexpr std::array<uint8_t, 256> pairClasses = [] {
  std::array<uint8_t, 256> classes{};
  for (int c = 'A'; c <= 'Z'; ++c) classes[c] = static_cast<uint8_t>(c - 'A' + 1);
  for (int c = '0'; c <= '9'; ++c) classes[c] = static_cast<uint8_t>(c - '0' + 27);
  classes['/'] = 37;
  return classes;
}();
constexpr size_t classCount = 38;  // the classes above
constexpr size_t pairCount = classCount * classCount;

}  // namespace

inline AliasIndex::Words AliasIndex::wordsOf(std::string_view text) {
  const size_t n = std::min(text.size(), maxLength);
  Words words;
  words.low = upperAsciiBytes(wordOf(text.data(), std::min<size_t>(n, 8)));
  if (n > 8) words.high = static_cast<uint32_t>(upperAsciiBytes(wordOf(text.data() + 8, n - 8)));
  words.first = pairClasses[words.low & 0xFF];
  words.pair = static_cast<uint16_t>(words.first * classCount + pairClasses[words.low >> 8 & 0xFF]);
  words.third = pairClasses[words.low >> 16 & 0xFF];
  return words;
}

AliasIndex::Key AliasIndex::keyOf(const Words& words, size_t length) {
  return Key{words.low & lowMasks[length], words.high & highMasks[length],
             static_cast<uint32_t>(length)};
}

// A multiplicative hash: its top bits pick the home slot, bits from its
// middle the exact-call filter's word and bits.
uint64_t AliasIndex::hashOf(const Key& key) {
  uint64_t h = key.low * 0x9E3779B97F4A7C15ull;
  h ^= (uint64_t{key.high} << 8 | key.length) * 0xC2B2AE3D27D4EB4Full;
  h ^= h >> 31;
  h *= 0xBF58476D1CE4E5B9ull;
  return h;
}

uint64_t AliasIndex::filterBits(uint64_t hash) {
  return (uint64_t{1} << (hash >> 8 & 63)) | (uint64_t{1} << (hash >> 14 & 63));
}

bool AliasIndex::mayBeExactCall(uint64_t hash) const {
  const uint64_t bits = filterBits(hash);
  return (exactFilter_[(hash >> 20) & (exactFilter_.size() - 1)] & bits) == bits;
}

void AliasIndex::markExactCall(uint64_t hash) {
  exactFilter_[(hash >> 20) & (exactFilter_.size() - 1)] |= filterBits(hash);
}

// Linear probing; the table is never more than half full, so an empty slot
// always ends a probe.
const AliasIndex::Slot* AliasIndex::find(const Key& key, uint64_t hash) const {
  const size_t mask = slots_.size() - 1;
  for (size_t i = hash >> shift_;; i = (i + 1) & mask) {
    const Slot& slot = slots_[i];
    if (slot.key == key) return &slot;
    if (slot.key.length == 0) return nullptr;
  }
}

AliasIndex::Slot& AliasIndex::findOrAdd(const Key& key, uint64_t hash) {
  if ((used_ + 1) * 2 > slots_.size()) rehash(std::max<size_t>(64, slots_.size() * 2));
  // Every probe of find() ends at an empty slot only while one is left.
  ORB_INVARIANT((used_ + 1) * 2 <= slots_.size());
  const size_t mask = slots_.size() - 1;
  size_t i = hash >> shift_;
  while (slots_[i].key.length != 0 && !(slots_[i].key == key)) i = (i + 1) & mask;
  Slot& slot = slots_[i];
  if (slot.key.length == 0) {
    slot.key = key;
    ++used_;
  }
  return slot;
}

// The exact-call filter grows with the table: 4 bits a slot, at least 8 an
// exact call.
void AliasIndex::rehash(size_t capacity) {
  // The home slot is the hash's top bits and the filter's word is masked:
  // both sizes must be powers of two.
  ORB_INVARIANT(std::has_single_bit(capacity) && capacity >= 64);
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(capacity, Slot{});
  exactFilter_.assign(capacity / 16, 0);
  shift_ = 64 - static_cast<unsigned>(std::countr_zero(capacity));
  const size_t mask = capacity - 1;
  for (const Slot& slot : old) {
    if (slot.key.length == 0) continue;
    const uint64_t hash = hashOf(slot.key);
    size_t i = hash >> shift_;
    while (slots_[i].key.length != 0) i = (i + 1) & mask;
    slots_[i] = slot;
    if (slot.exact != none) markExactCall(hash);
  }
}

void AliasIndex::reserve(size_t entries) {
  const size_t needed = (used_ + entries) * 2;
  if (needed > slots_.size()) rehash(std::bit_ceil(std::max<size_t>(64, needed)));
}

int32_t* AliasIndex::findOrInsert(std::string_view alias, AliasKind kind) {
  const bool exact = kind == AliasKind::ExactCall;
  if (alias.empty() || (alias.size() > maxLength && !exact)) return nullptr;
  if (alias.size() > maxLength) {
    auto [it, added] = longExactCalls_.try_emplace(text::toUpperAscii(alias), none);
    exactCalls_ += added;
    return &it->second;
  }
  return insert(prepare(alias, kind));
}

AliasIndex::Prepared AliasIndex::prepare(std::string_view alias, AliasKind kind) const {
  Prepared entry;
  entry.exact = kind == AliasKind::ExactCall;
  if (alias.empty() || alias.size() > maxLength) return entry;  // length 0: nothing to insert
  const Words words = wordsOf(alias);
  const Key key = keyOf(words, alias.size());
  entry.low = key.low;
  entry.high = key.high;
  entry.length = key.length;
  entry.pair = words.pair;
  entry.first = words.first;
  entry.third = words.third;
  entry.hash = hashOf(key);
  if (!slots_.empty()) __builtin_prefetch(&slots_[entry.hash >> shift_], 1);
  return entry;
}

// One-character prefixes at their class, two-character ones after them at
// their pair.
inline size_t AliasIndex::shortIndex(uint32_t first, uint32_t pair, size_t length) {
  if (first == 0) return notShort;
  if (length == 1) return first;
  if (length == 2 && pair % classCount != 0) return classCount + pair;
  return notShort;
}

int32_t* AliasIndex::insert(const Prepared& entry) {
  if (entry.length == 0) return nullptr;
  const size_t shortAt = entry.exact ? notShort : shortIndex(entry.first, entry.pair, entry.length);
  int32_t* held = nullptr;
  if (shortAt != notShort) {
    if (shortPrefixes_.empty()) shortPrefixes_.assign(classCount * (classCount + 1), none);
    held = &shortPrefixes_[shortAt];
  } else {
    Slot& slot = findOrAdd(Key{entry.low, entry.high, entry.length}, entry.hash);
    held = entry.exact ? &slot.exact : &slot.prefix;
  }
  int32_t& value = *held;
  if (value != none) return &value;
  if (pairFilters_.empty()) pairFilters_.assign(pairCount, PairFilter{});
  PairFilter& filter = pairFilters_[entry.pair];
  if (entry.exact) {
    ++exactCalls_;
    markExactCall(entry.hash);
    filter.lengths |= 1u << (exactLengthShift + entry.length);
  } else {
    ++prefixes_;
    if (entry.length == 1)
      singleCharacterPrefixes_ = true;
    else
      filter.lengths |= 1u << entry.length;
    if (entry.length >= 3) filter.thirds |= uint64_t{1} << entry.third;
  }
  return &value;
}

int32_t AliasIndex::valueOfCall(std::string_view call) const {
  const size_t length = call.size();
  if (length > maxLength && !longExactCalls_.empty()) {
    const auto it = longExactCalls_.find(text::toUpperAscii(call));
    if (it != longExactCalls_.end()) return it->second;
  }
  if ((used_ == 0 && shortPrefixes_.empty()) || length == 0) return none;
  const size_t n = std::min(length, maxLength);
  const Words words = wordsOf(call);
  // The lengths worth a probe, longest first: the prefixes that begin with
  // the call's first pair, and the one-character prefixes.
  const PairFilter filter = pairFilters_.empty() ? PairFilter{} : pairFilters_[words.pair];
  const uint32_t byPair = filter.lengths;
  uint32_t lengths = singleCharacterPrefixes_ ? 2u : 0u;
  if (n >= 2) lengths |= byPair & ((2u << n) - 1);
  if ((filter.thirds >> words.third & 1) == 0) lengths &= 0b110;
  // The whole call first, when some exact call of its length begins with
  // its pair and the filter holds it: an exact call wins, and a prefix as
  // long as the call is the longest.
  if (length <= maxLength && (byPair >> (exactLengthShift + length) & 1) != 0) {
    const Key whole = keyOf(words, length);
    const uint64_t hash = hashOf(whole);
    if (mayBeExactCall(hash)) {
      if (const Slot* slot = find(whole, hash)) {
        if (slot->exact != none) return slot->exact;
        if (slot->prefix != none) return slot->prefix;
      }
      if (shortIndex(words.first, words.pair, length) == notShort) lengths &= ~(1u << length);
    }
  }
  while (lengths != 0) {
    const auto probe = static_cast<size_t>(std::bit_width(lengths) - 1);
    lengths &= ~(1u << probe);
    if (const size_t at = shortIndex(words.first, words.pair, probe); at != notShort) {
      if (!shortPrefixes_.empty() && shortPrefixes_[at] != none) return shortPrefixes_[at];
      continue;
    }
    if (used_ == 0) continue;
    const Key key = keyOf(words, probe);
    if (const Slot* slot = find(key, hashOf(key)); slot && slot->prefix != none)
      return slot->prefix;
  }
  return none;
}

int32_t AliasIndex::exactCallValue(std::string_view call) const {
  if (call.size() > maxLength) {
    if (longExactCalls_.empty()) return none;
    const auto it = longExactCalls_.find(text::toUpperAscii(call));
    return it != longExactCalls_.end() ? it->second : none;
  }
  if (used_ == 0 || call.empty()) return none;
  const Key whole = keyOf(wordsOf(call), call.size());
  const uint64_t hash = hashOf(whole);
  if (!mayBeExactCall(hash)) return none;
  const Slot* slot = find(whole, hash);
  return slot ? slot->exact : none;
}

int32_t AliasIndex::prefixValue(std::string_view alias) const {
  if (alias.empty() || alias.size() > maxLength) return none;
  const Words words = wordsOf(alias);
  if (const size_t at = shortIndex(words.first, words.pair, alias.size()); at != notShort)
    return shortPrefixes_.empty() ? none : shortPrefixes_[at];
  if (used_ == 0) return none;
  const Key key = keyOf(words, alias.size());
  const Slot* slot = find(key, hashOf(key));
  return slot ? slot->prefix : none;
}

// The rule valueOfCall follows without its shortcuts: an exact call equal
// to the call, else the longest prefix that begins it.
AliasIndex::Decision AliasIndex::decisionOfCall(std::string_view call) const {
  if (const int32_t exact = exactCallValue(call); exact != none)
    return {AliasKind::ExactCall, call.size(), exact};
  for (size_t length = std::min(call.size(), maxLength); length > 0; --length)
    if (const int32_t value = prefixValue(call.substr(0, length)); value != none)
      return {AliasKind::Prefix, length, value};
  return {};
}

}  // namespace orb::mult
