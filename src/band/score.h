// QSO points by the operator's and the worked station's locations, the band
// tallies they go to, and the score read back from them.
#pragma once

#include <cstdint>
#include <string_view>

#include "band/band_data.h"
#include "mult/multiplier_data.h"

namespace orb::platform {
class Platform;
}

namespace orb::band {

// Where the worked station is, seen from the operator; the first that
// applies counts.
enum class StationRelation { SameCountry, BothNorthAmerica, SameContinent, OtherContinent };

// "10", "15" and "20" (without regard to case) are high bands, every other
// name a low band.
bool isHighBand(std::string_view bandName);
// How the worked call stands to the operator's own country and continent.
StationRelation relationOfCall(const mult::MultiplierData& mult, std::string_view call);
int32_t qsoPoints(StationRelation relation, bool highBand);

// The call of a call key "CALL_band" (or a bare call): leading "_" passed
// over, the rest up to the next "_".
std::string_view callOfKey(std::string_view callKey);

// Adds one QSO of `points` to the last band named `bandName`, in the slot of
// `mode` ("CW" or "PH", without regard to case; any other mode adds
// nothing). False when no band bears the name.
bool creditQso(BandData& bands, std::string_view bandName, std::string_view mode, int32_t points);

// Scores one QSO of the call in `callKey` and adds it to the band's tally.
// Skipped QSOs change nothing; a band name that no band bears shows
// "DEBUG:Attempting to log QSO on invalid band - check frequency".
void addQsoPoints(BandData& bands, const mult::MultiplierData& mult, platform::Platform& platform,
                  std::string_view callKey, std::string_view bandName, std::string_view mode,
                  bool skip);

int32_t cwPointsTotal(const BandData& bands);
int32_t phPointsTotal(const BandData& bands);
// multipliers x the points of the contest's mode: CW when `shortName`
// contains "ORB-CW", else PH when it contains "ORB-SSB", else 0.
int32_t totalScore(const BandData& bands, std::string_view shortName, int32_t multipliers);
// Zeroes every band tally; names, limits, spots and settings stay.
void clearTallies(BandData& bands);
// Empties the multiplier accumulator and zeroes every band tally.
void clearScore(BandData& bands, mult::MultiplierData& mult);

}  // namespace orb::band
