#include "mult/alias_index.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "mult/text_utils.h"

namespace orb::mult {

AliasIndex::Key AliasIndex::keyOf(const char* upper, size_t length) {
  char bytes[maxLength] = {};
  std::memcpy(bytes, upper, length);
  Key key;
  std::memcpy(&key.low, bytes, sizeof key.low);
  std::memcpy(&key.high, bytes + sizeof key.low, sizeof key.high);
  key.length = static_cast<uint32_t>(length);
  return key;
}

// Linear probing from a multiplicative hash; the table is never more than
// half full, so an empty slot always ends a probe.
size_t AliasIndex::slotOf(const Key& key) const {
  uint64_t h = (key.low ^ (uint64_t{key.high} << 32 | key.length)) * 0x9E3779B97F4A7C15ull;
  h ^= h >> 29;
  h *= 0xBF58476D1CE4E5B9ull;
  h ^= h >> 32;
  const size_t mask = slots_.size() - 1;
  size_t i = static_cast<size_t>(h) & mask;
  while (slots_[i].key.length != 0 && !(slots_[i].key == key)) i = (i + 1) & mask;
  return i;
}

void AliasIndex::grow() {
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
  for (const Slot& slot : old)
    if (slot.key.length != 0) slots_[slotOf(slot.key)] = slot;
}

int32_t* AliasIndex::findOrInsert(std::string_view alias, int32_t absent) {
  if (alias.empty() || alias.size() > static_cast<size_t>(maxLength)) return nullptr;
  if ((count_ + 1) * 2 > slots_.size()) grow();
  char upper[maxLength];
  for (size_t i = 0; i < alias.size(); ++i) upper[i] = upperAscii(alias[i]);
  const Key key = keyOf(upper, alias.size());
  Slot& slot = slots_[slotOf(key)];
  if (slot.key.length == 0) {
    slot.key = key;
    slot.value = absent;
    ++count_;
    lengthsHeld_ |= 1u << alias.size();
    if (alias.size() >= 2) {
      if (lengthsByPair_.empty()) lengthsByPair_.assign(1u << 16, 0);
      lengthsByPair_[pairOf(upper)] |= static_cast<uint16_t>(1u << alias.size());
    }
  }
  return &slot.value;
}

int32_t AliasIndex::longestPrefixValue(std::string_view text, int32_t absent) const {
  if (count_ == 0) return absent;
  const size_t n = std::min(text.size(), static_cast<size_t>(maxLength));
  char upper[maxLength];
  for (size_t i = 0; i < n; ++i) upper[i] = upperAscii(text[i]);
  // The lengths worth a probe, longest first: those the first pair begins
  // with, then the one-character aliases.
  uint32_t lengths = n == 0 ? 0 : lengthsHeld_ & 2u;
  if (n >= 2 && !lengthsByPair_.empty()) lengths |= lengthsByPair_[pairOf(upper)] & ((2u << n) - 1);
  while (lengths != 0) {
    const auto length = static_cast<size_t>(std::bit_width(lengths) - 1);
    const Slot& slot = slots_[slotOf(keyOf(upper, length))];
    if (slot.key.length != 0) return slot.value;
    lengths &= ~(1u << length);
  }
  return absent;
}

}  // namespace orb::mult
