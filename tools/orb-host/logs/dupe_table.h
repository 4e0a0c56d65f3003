// The host's dupe table: every dupe key a replay has scored, without regard
// to case as the module compares keys, with where it was first used. The
// keys sit end to end in one buffer and the table holds their places, so a
// log of any length costs a few allocations, not one per QSO.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orb::host {

// Where a key was first used: the index of its log and its line there.
struct FirstUse {
  uint32_t file = 0;
  int32_t line = 0;
};

class DupeTable {
 public:
  // A key about to be looked up: its hash, and its slot asked of the memory
  // early, since a table of a long log's keys is far larger than the caches.
  // The key's text must stay as it is while the probe is used.
  struct Probe {
    std::string_view key;
    uint32_t hash = 0;
  };
  Probe probe(std::string_view key) const;
  // The first use of the probe's key, or null when it was not entered;
  // valid until the next add.
  const FirstUse* find(const Probe& probe) const;
  // Enters the probe's key first used at `use`; a key entered before keeps
  // its first use.
  void add(const Probe& probe, FirstUse use);
  size_t size() const { return entries_.size(); }
  // Room for `keys` keys of about `keyLength` bytes without growing.
  void reserve(size_t keys, size_t keyLength);

 private:
  struct Entry {
    uint32_t offset = 0, length = 0;  // the key's place in keys_
    uint32_t hash = 0;
    FirstUse use;
  };
  static uint32_t hashOf(std::string_view key);
  // A slot's value: the key's hash, then its entry's index + 1 (0: free).
  static uint64_t slotValue(uint32_t hash, size_t index);
  bool holds(const Entry& entry, std::string_view key) const;
  // The slot that holds `key`, or the free slot where it would go.
  size_t slotOf(uint32_t hash, std::string_view key) const;
  // Twice as many slots, or `slots` when more.
  void grow(size_t slots = 0);

  std::string keys_;             // the keys in capitals, end to end
  std::vector<Entry> entries_;   // in the order they were entered
  std::vector<uint64_t> slots_;  // open addressing, slotValue() of an entry or 0
};

}  // namespace orb::host
