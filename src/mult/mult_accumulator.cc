#include "mult/mult_accumulator.h"

#include <bit>

#include "text/ascii.h"
#include "text/invariant.h"

namespace orb::mult {

bool MultAccumulator::addPacked(uint64_t key) {
  if ((shortCount_ + 1) * 2 > packedSlots_.size()) {
    std::vector<uint64_t> old = std::move(packedSlots_);
    packedSlots_.assign(old.empty() ? 64 : old.size() * 2, 0);
    shortCount_ = 0;
    for (uint64_t held : old)
      if (held != 0) addPacked(held);
  }
  // A probe ends at a free slot and the mask wraps it: the table is a power
  // of two in size and has room left.
  ORB_INVARIANT(std::has_single_bit(packedSlots_.size()) &&
                (shortCount_ + 1) * 2 <= packedSlots_.size());
  const size_t mask = packedSlots_.size() - 1;
  for (size_t i = static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & mask;;
       i = (i + 1) & mask) {
    if (packedSlots_[i] == key) return false;
    if (packedSlots_[i] == 0) {
      packedSlots_[i] = key;
      ++shortCount_;
      return true;
    }
  }
}

bool MultAccumulator::add(std::string_view prefix) {
  if (prefix.size() <= 6) {
    // The low byte holds the length, bytes 1 to 6 the characters, bit 63
    // keeps every key non-zero.
    uint64_t packed = prefix.size();
    for (size_t i = 0; i < prefix.size(); ++i)
      packed |= uint64_t{static_cast<unsigned char>(text::upperAscii(prefix[i]))} << (8 * (i + 1));
    return addPacked(packed | (uint64_t{1} << 63));
  }
  return longPrefixes_.insert(text::toUpperAscii(prefix)).second;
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
