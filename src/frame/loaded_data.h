// What the last open loaded, for tools that report it to a user. Not part of
// the exported interface.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "mult/multiplier_data.h"

namespace orb::frame {

struct PrefixDataSummary {
  bool loaded = false;
  std::vector<std::string> files;  // in the order of their PREFIXSOURCE lines
  size_t records = 0;
  size_t countries = 0;
  size_t aliases = 0;  // prefixes and exact calls
  size_t prefixes = 0;
  size_t exactCalls = 0;
  size_t ownContinentEntries = 0;  // entries that name a continent of their own
};

PrefixDataSummary prefixDataSummary();

// The call-sign data of the last open and the own location set since, for
// a tool that explains how a call was placed; its tables are null when
// absent.
const mult::MultiplierData& loadedMultiplierData();

}  // namespace orb::frame
