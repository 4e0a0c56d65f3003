#include "mult/mult_accumulator.h"

#include "mult/text_utils.h"

namespace orb::mult {

bool MultAccumulator::add(std::string_view prefix) {
  if (prefix.size() <= 7) {
    uint64_t packed = prefix.size();  // the low byte: no two lengths share a key
    for (size_t i = 0; i < prefix.size(); ++i)
      packed |= uint64_t{static_cast<unsigned char>(upperAscii(prefix[i]))} << (8 * (i + 1));
    return shortPrefixes_.insert(packed).second;
  }
  return longPrefixes_.insert(toUpperAscii(prefix)).second;
}

bool markMultWorked(MultiplierData& data, int32_t, std::string_view prefix, bool, int32_t) {
  return data.accumulator && data.accumulator->add(prefix);
}

int32_t multCount(const MultiplierData& data) {
  return data.accumulator ? data.accumulator->count() : 0;
}

void clearMults(MultiplierData& data) {
  if (data.accumulator) data.accumulator->clear();
}

}  // namespace orb::mult
