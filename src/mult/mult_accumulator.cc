#include "mult/mult_accumulator.h"

#include "mult/text_utils.h"

namespace orb::mult {

std::string MultAccumulator::toUpperAscii(std::string_view text) {
  return mult::toUpperAscii(text);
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
