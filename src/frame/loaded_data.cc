/*
 * Copies the counts of the loaded prefix tables into a summary and gives direct access to the
 * multiplier data behind them.
 */
#include "frame/loaded_data.h"

#include "frame/module.h"
#include "mult/prefix_tables.h"

namespace orb::frame {

PrefixDataSummary prefixDataSummary() {
  PrefixDataSummary summary;
  const auto& prefixes = theModule().multipliers.prefixes;
  // Without tables the summary keeps loaded false and its counts at 0.
  if (!prefixes) return summary;
  summary.loaded = true;
  summary.files = prefixes->files;
  summary.records = prefixes->primaryPrefixes.size();
  summary.countries = prefixes->countries.size();
  summary.aliases = prefixes->aliases.size();
  summary.prefixes = prefixes->aliases.prefixCount();
  summary.exactCalls = prefixes->aliases.exactCallCount();
  summary.ownContinentEntries = prefixes->ownContinentEntries;
  return summary;
}

// The reference dies with the module instance when resetModule replaces it.
const mult::MultiplierData& loadedMultiplierData() { return theModule().multipliers; }

}  // namespace orb::frame
