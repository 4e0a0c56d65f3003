/*
 * Keeps the optional band list: loading replaces it with the bands of a definition file or leaves
 * it absent, releasing drops it, and the lookups treat an absent list as one without bands.
 */
#include "band/band_data.h"

#include "platform/platform.h"
#include "text/definition_lines.h"
#include "text/readable_file.h"

namespace orb::band {

bool loadBandPlan(BandData& data, platform::Platform& platform, const std::string& definitionPath,
                  bool& ok) {
  ok = true;
  data.list.emplace();
  std::optional<text::Lines> lines;
  if (text::canBeOpened(platform, definitionPath)) lines = platform.readLines(definitionPath);
  if (!lines || !hasValidBandLine(*lines)) {
    data.list.reset();
    ok = false;
    platform.messageBox("Band definition file: " + definitionPath + " is invalid");
    // True here means the file was read but held no valid band line, so a caller must check ok as
    // well as the result.
    return lines.has_value();
  }
  data.list = bandsFromLines(*lines);
  return true;
}

void releaseBandPlan(BandData& data) { data.list.reset(); }

int32_t numBands(const BandData& data) {
  return data.list ? static_cast<int32_t>(data.list->size()) : 0;
}

std::string bandNameAt(const BandData& data, int32_t index) {
  // numBands gives 0 for an absent list, so this check also guards the dereference below.
  if (index < 0 || index >= numBands(data)) return {};
  return (*data.list)[static_cast<size_t>(index)].name;
}

std::optional<FrequencyLimits> frequencyLimitsOf(const BandData& data, std::string_view bandName) {
  const Band* band = data.list ? bandByName(*data.list, bandName) : nullptr;
  if (!band) return std::nullopt;
  return FrequencyLimits{band->lowerLimit, band->upperLimit};
}

}  // namespace orb::band
