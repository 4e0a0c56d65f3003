// Module-wide data of the call-sign, prefix and multiplier subsystem.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace orb::platform {
class Platform;
}

namespace orb::mult {

struct PrefixTables;
struct MultTables;
class MultAccumulator;

// The operator's own country and continent; they survive a close.
struct OwnLocation {
  std::string country;     // at most 6 characters
  int32_t continent = -1;  // -1 until the own call is set
};

struct MultiplierData {
  MultiplierData();
  ~MultiplierData();
  MultiplierData(const MultiplierData&) = delete;
  MultiplierData& operator=(const MultiplierData&) = delete;

  std::unique_ptr<PrefixTables> prefixes;  // null when absent
  OwnLocation own;
  std::unique_ptr<MultTables> mults;             // null when absent
  std::unique_ptr<MultAccumulator> accumulator;  // null when absent
};

// Open step 4: the multiplier sources named by the definition file. Returns
// false when the definition file could not be read (ok is false then too;
// that failure has no message of its own here).
bool loadMultSources(MultiplierData& data, platform::Platform& platform,
                     const std::string& definitionPath, int32_t value, bool& ok);
// Open step 5: the prefix sources named by the definition file. Returns
// as loadMultSources does.
bool loadPrefixSources(MultiplierData& data, platform::Platform& platform,
                       const std::string& definitionPath, bool& ok);
void releasePrefixSources(MultiplierData& data);
void releaseMultSources(MultiplierData& data);

}  // namespace orb::mult
