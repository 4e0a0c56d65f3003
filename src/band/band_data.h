// Module-wide data of the scoring, band and spot subsystem: the band list,
// present from a successful band plan loading to the close.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "band/band_plan.h"

namespace orb::platform {
class Platform;
}

namespace orb::band {

struct BandData {
  std::optional<BandList> list;  // absent before an open, after a close or a failed load
};

// Open step 3: the bands of the definition file. A file that cannot be
// opened or holds no valid band line leaves no band list, shows
// "Band definition file: <path> is invalid" and sets ok false. Returns
// false when the definition file could not be read.
bool loadBandPlan(BandData& data, platform::Platform& platform, const std::string& definitionPath,
                  bool& ok);
void releaseBandPlan(BandData& data);

// The host's view of the band plan; an absent list reads as empty.
int32_t numBands(const BandData& data);
// Name of the band at `index`, empty for a position that does not exist.
std::string bandNameAt(const BandData& data, int32_t index);
struct FrequencyLimits {
  int32_t lower = 0;
  int32_t upper = 0;
};
// Limits of the first band named `bandName` (without regard to case).
std::optional<FrequencyLimits> frequencyLimitsOf(const BandData& data, std::string_view bandName);

}  // namespace orb::band
