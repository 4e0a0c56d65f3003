#include "frame/loaded_data.h"

#include "frame/module.h"
#include "mult/prefix_tables.h"

namespace orb::frame {

PrefixDataSummary prefixDataSummary() {
  PrefixDataSummary summary;
  const auto& prefixes = theModule().multipliers.prefixes;
  if (!prefixes) return summary;
  summary.loaded = true;
  summary.files = prefixes->files;
  summary.records = prefixes->primaryPrefixes.size();
  summary.countries = prefixes->countries.size();
  summary.aliases = prefixes->aliases.size();
  return summary;
}

}  // namespace orb::frame
