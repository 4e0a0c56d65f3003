// Module-wide data of the scoring, band and spot subsystem.
#pragma once

#include <memory>
#include <string>

namespace orb::platform {
class Platform;
}

namespace orb::band {

struct BandList;

struct BandData {
  BandData();
  ~BandData();
  BandData(const BandData&) = delete;
  BandData& operator=(const BandData&) = delete;

  std::unique_ptr<BandList> list;  // null when absent
};

// Open step 3: the band plan of the definition file.
void loadBandPlan(BandData& data, platform::Platform& platform, const std::string& definitionPath,
                  bool& ok);
void releaseBandPlan(BandData& data);

}  // namespace orb::band
