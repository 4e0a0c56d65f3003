// Placeholder loaders until the prefix and multiplier sources land.
#include "mult/multiplier_data.h"

namespace orb::mult {

struct PrefixTables {};
struct MultTables {};
class MultAccumulator {};

MultiplierData::MultiplierData() = default;
MultiplierData::~MultiplierData() = default;

void loadMultSources(MultiplierData& data, platform::Platform&, const std::string&, int32_t,
                     bool& ok) {
  data.mults.reset();
  ok = true;
}

void loadPrefixSources(MultiplierData& data, platform::Platform&, const std::string&,
                       bool& ok) {
  data.prefixes.reset();
  ok = true;
}

void releasePrefixSources(MultiplierData& data) { data.prefixes.reset(); }
void releaseMultSources(MultiplierData& data) { data.mults.reset(); }

}  // namespace orb::mult
