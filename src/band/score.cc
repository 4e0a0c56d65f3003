/*
 * Scores a QSO and keeps the running counts in the bands' tallies. addQsoPoints cuts the call out
 * of its key, classes it by location, works out the points and credits them to a band. Totals are
 * summed afresh from the tallies on each request, so clearing the tallies is enough to zero them.
 */
#include "band/score.h"

#include "mult/mult_accumulator.h"
#include "mult/prefix_sources.h"
#include "platform/platform.h"
#include "text/ascii.h"

namespace orb::band {

namespace {

// Sums and products wrap at 32 bits as the host's counters do.
int32_t wrap(int64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(value)); }

template <typename Points>
int32_t sumOver(const BandData& bands, Points points) {
  // Unsigned addition wraps by definition, where signed overflow would be undefined.
  uint32_t sum = 0;
  if (bands.list)
    for (const Band& band : *bands.list) sum += static_cast<uint32_t>(points(band.tally));
  return static_cast<int32_t>(sum);
}

}  // namespace

bool isHighBand(std::string_view bandName) {
  return text::equalsIgnoreCase(bandName, "10") || text::equalsIgnoreCase(bandName, "15") ||
         text::equalsIgnoreCase(bandName, "20");
}

StationRelation relationOfCall(const mult::MultiplierData& mult, std::string_view call) {
  // The order decides: a call in the operator's own country gives SameCountry even when both are
  // in North America.
  if (mult::isOwnCountry(mult, call)) return StationRelation::SameCountry;
  if (mult::isBothNorthAmerica(mult, call)) return StationRelation::BothNorthAmerica;
  if (!mult::isOtherContinent(mult, call)) return StationRelation::SameContinent;
  return StationRelation::OtherContinent;
}

// Low bands pay double, except that the same country gives 1 on either: another continent gives 3
// on "20" but 6 on "40".
int32_t qsoPoints(StationRelation relation, bool highBand) {
  switch (relation) {
    case StationRelation::SameCountry:
      return 1;
    case StationRelation::BothNorthAmerica:
      return highBand ? 2 : 4;
    case StationRelation::SameContinent:
      return highBand ? 1 : 2;
    case StationRelation::OtherContinent:
      break;
  }
  return highBand ? 3 : 6;
}

std::string_view callOfKey(std::string_view callKey) {
  // "_K1ABC_20" gives "K1ABC"; an empty key, or one of underscores alone, gives an empty call.
  const size_t start = callKey.find_first_not_of('_');
  if (start == std::string_view::npos) return {};
  callKey.remove_prefix(start);
  return callKey.substr(0, callKey.find('_'));
}

bool creditQso(BandData& bands, std::string_view bandName, std::string_view mode, int32_t points) {
  Band* band = bands.list ? lastBandByName(*bands.list, bandName) : nullptr;
  if (!band) return false;
  BandTally& tally = band->tally;
  if (text::equalsIgnoreCase(mode, "CW")) {
    // Widening to 64 bits first keeps the addition itself from overflowing before wrap cuts it
    // back.
    tally.cwQsos = wrap(int64_t{tally.cwQsos} + 1);
    tally.cwPoints = wrap(int64_t{tally.cwPoints} + points);
  } else if (text::equalsIgnoreCase(mode, "PH")) {
    tally.phQsos = wrap(int64_t{tally.phQsos} + 1);
    tally.phPoints = wrap(int64_t{tally.phPoints} + points);
  }
  // Also reached for a mode that is neither, so false means only that the band is missing.
  return true;
}

void addQsoPoints(BandData& bands, const mult::MultiplierData& mult, platform::Platform& platform,
                  std::string_view callKey, std::string_view bandName, std::string_view mode,
                  bool skip) {
  if (skip) return;
  const int32_t points = qsoPoints(relationOfCall(mult, callOfKey(callKey)), isHighBand(bandName));
  if (!creditQso(bands, bandName, mode, points))
    platform.messageBox("DEBUG:Attempting to log QSO on invalid band - check frequency");
}

int32_t cwPointsTotal(const BandData& bands) {
  return sumOver(bands, [](const BandTally& tally) { return tally.cwPoints; });
}

int32_t phPointsTotal(const BandData& bands) {
  return sumOver(bands, [](const BandTally& tally) { return tally.phPoints; });
}

int32_t totalScore(const BandData& bands, std::string_view shortName, int32_t multipliers) {
  int32_t points = 0;
  // CW is tested first, so a name containing both texts is scored on CW points.
  if (shortName.find("ORB-CW") != std::string_view::npos)
    points = cwPointsTotal(bands);
  else if (shortName.find("ORB-SSB") != std::string_view::npos)
    points = phPointsTotal(bands);
  else
    return 0;
  // The 64-bit product is exact before it wraps: 70000 x 40000 is 2800000000, which becomes
  // -1494967296.
  return wrap(int64_t{multipliers} * points);
}

void clearTallies(BandData& bands) {
  if (!bands.list) return;
  for (Band& band : *bands.list) band.tally = BandTally{};
}

void clearScore(BandData& bands, mult::MultiplierData& mult) {
  mult::clearMults(mult);
  clearTallies(bands);
}

}  // namespace orb::band
