#include "mult/multiplier_data.h"

#include "mult/mult_accumulator.h"
#include "mult/prefix_tables.h"

namespace orb::mult {

struct MultTables {};

MultiplierData::MultiplierData() = default;
MultiplierData::~MultiplierData() = default;

void loadMultSources(MultiplierData& data, platform::Platform&, const std::string&, int32_t,
                     bool& ok) {
  data.mults.reset();
  data.accumulator = std::make_unique<MultAccumulator>();
  ok = true;
}

void releaseMultSources(MultiplierData& data) { data.mults.reset(); }

}  // namespace orb::mult
