/*
 * Maps keys to their first use with a hash table whose slots hold indexes into entries_, which in
 * turn hold offsets into keys_. Because nothing is stored as a pointer, all three can be
 * reallocated as they grow. A caller makes a Probe once and passes it to find and add, which both
 * search through slotOf. Entries are never removed, so a free slot reliably ends a search.
 */
#include "logs/dupe_table.h"

#include <algorithm>

#include "text/ascii.h"

namespace orb::host {

uint32_t DupeTable::hashOf(std::string_view key) {
  // FNV-1a over the key in capitals.
  uint32_t hash = 2166136261u;
  for (char c : key) {
    hash ^= static_cast<unsigned char>(text::upperAscii(c));
    hash *= 16777619u;
  }
  return hash;
}

// The + 1 keeps a used slot from looking free: hash 0 with index 0 gives 1, not 0.
uint64_t DupeTable::slotValue(uint32_t hash, size_t index) {
  return static_cast<uint64_t>(hash) << 32 | static_cast<uint32_t>(index + 1);
}

bool DupeTable::holds(const Entry& entry, std::string_view key) const {
  // Only `key` is raised to capitals below, since the kept text already is.
  if (entry.length != key.size()) return false;
  const char* kept = keys_.data() + entry.offset;
  for (size_t i = 0; i < key.size(); ++i)
    if (kept[i] != text::upperAscii(key[i])) return false;
  return true;
}

void DupeTable::reserve(size_t keys, size_t keyLength) {
  entries_.reserve(keys);
  keys_.reserve(keys * keyLength);
  // Doubling keeps the count a power of two, which the masks rely on: 3000 keys need 6000 slots
  // and get 8192.
  size_t slots = 1024;
  while (slots < keys * 2) slots *= 2;
  if (slots > slots_.size()) grow(slots);
}

void DupeTable::grow(size_t wanted) {
  std::vector<uint64_t> slots(std::max(wanted, slots_.empty() ? 1024 : slots_.size() * 2), 0);
  const size_t mask = slots.size() - 1;
  // Entries are placed again from their kept hash, without reading the key text. They are all
  // different, so a free slot is all that is looked for.
  for (size_t index = 0; index < entries_.size(); ++index) {
    const uint32_t hash = entries_[index].hash;
    size_t slot = hash & mask;
    while (slots[slot] != 0) slot = (slot + 1) & mask;
    slots[slot] = slotValue(hash, index);
  }
  slots_ = std::move(slots);
}

// Needs a table with at least one free slot, or the search would not end; find and add see to that
// first.
size_t DupeTable::slotOf(uint32_t hash, std::string_view key) const {
  const size_t mask = slots_.size() - 1;
  size_t slot = hash & mask;
  // The hash beside the entry's index spares reading the entries of other keys.
  for (; slots_[slot] != 0; slot = (slot + 1) & mask)
    if (static_cast<uint32_t>(slots_[slot] >> 32) == hash &&
        holds(entries_[(slots_[slot] & 0xFFFFFFFFu) - 1], key))
      break;
  return slot;
}

DupeTable::Probe DupeTable::probe(std::string_view key) const {
  const uint32_t hash = hashOf(key);
  // Only a hint to the processor. The probe keeps the hash and not the slot, so it stays usable
  // when the table grows.
  if (!slots_.empty()) __builtin_prefetch(&slots_[hash & (slots_.size() - 1)]);
  return {key, hash};
}

const FirstUse* DupeTable::find(const Probe& probe) const {
  if (slots_.empty()) return nullptr;
  const uint64_t value = slots_[slotOf(probe.hash, probe.key)];
  return value == 0 ? nullptr : &entries_[(value & 0xFFFFFFFFu) - 1].use;
}

void DupeTable::add(const Probe& probe, FirstUse use) {
  // At most half the slots are used, so a probe soon meets a free one.
  if ((entries_.size() + 1) * 2 > slots_.size()) grow();
  const std::string_view key = probe.key;
  const uint32_t hash = probe.hash;
  // Looked up after any growth, which moves the slots.
  const size_t slot = slotOf(hash, key);
  if (slots_[slot] != 0) return;
  Entry entry;
  entry.offset = static_cast<uint32_t>(keys_.size());
  entry.length = static_cast<uint32_t>(key.size());
  entry.hash = hash;
  entry.use = use;
  for (char c : key) keys_ += text::upperAscii(c);
  // The entry's index is the size before the push_back below, so these two lines keep this order.
  slots_[slot] = slotValue(hash, entries_.size());
  entries_.push_back(entry);
}

}  // namespace orb::host
