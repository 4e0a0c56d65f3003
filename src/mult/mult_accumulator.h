// The multiplier count of the contest: the distinct contest prefixes worked,
// compared without regard to case, whatever the band, mode or radio.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "mult/multiplier_data.h"

namespace orb::mult {

class MultAccumulator {
 public:
  // True when the prefix was not yet held.
  bool add(std::string_view prefix);
  int32_t count() const { return static_cast<int32_t>(shortCount_ + longPrefixes_.size()); }
  void clear() {
    packedSlots_.clear();
    shortCount_ = 0;
    longPrefixes_.clear();
  }

 private:
  // Contest prefixes have at most 6 characters: those are held packed into
  // one number (upper-cased bytes and the length), so a lookup neither
  // allocates nor hashes a string. Longer texts, which no caller passes
  // today, keep a set of their own.
  // An open-addressing table of the packed keys, kept at most half full;
  // 0 marks a free slot (every key has bit 63 set).
  bool addPacked(uint64_t key);
  std::vector<uint64_t> packedSlots_;
  size_t shortCount_ = 0;
  std::unordered_set<std::string> longPrefixes_;  // upper-cased
};

// True when the prefix was new; radio, phone and band do not enter the
// decision. False while the accumulator is absent (no successful
// multiplier-source load yet).
bool markMultWorked(MultiplierData& data, int32_t radio, std::string_view prefix, bool phone,
                    int32_t band);
// Number of distinct prefixes worked; 0 while the accumulator is absent.
int32_t multCount(const MultiplierData& data);
// Empties the worked set; nothing while the accumulator is absent.
void clearMults(MultiplierData& data);

}  // namespace orb::mult
