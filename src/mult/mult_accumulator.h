// The multiplier count of the contest: the distinct contest prefixes worked,
// compared without regard to case, whatever the band, mode or radio.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>

#include "mult/multiplier_data.h"

namespace orb::mult {

class MultAccumulator {
 public:
  // True when the prefix was not yet held.
  bool add(std::string_view prefix) { return worked_.insert(toUpperAscii(prefix)).second; }
  int32_t count() const { return static_cast<int32_t>(worked_.size()); }
  void clear() { worked_.clear(); }

 private:
  static std::string toUpperAscii(std::string_view text);
  std::unordered_set<std::string> worked_;  // upper-cased prefixes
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
