// What the multiplier exports answer: the groups and their multipliers, the
// status of a multiplier, the new-multiplier test, marking and the counts.
// Absent multiplier data counts as no groups, no multipliers and type NONE.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "mult/mult_status.h"
#include "mult/multiplier_data.h"

namespace orb::mult {

MultType moduleMultType(const MultiplierData& data);

int32_t multGroupCount(const MultiplierData& data);
// The name of group `index` (from 0); none when out of range.
std::optional<std::string> multGroupName(const MultiplierData& data, int32_t index);
// 0 for a group index out of range.
int32_t groupMultCount(const MultiplierData& data, int32_t groupIndex);
// None when either index is out of range.
std::optional<std::string> groupMultName(const MultiplierData& data, int32_t groupIndex,
                                         int32_t multIndex);

// The band mask of the named multiplier on mode "CW" or "PH"; 0 for any
// other mode and for a name not found.
uint8_t primaryMultStatus(const MultiplierData& data, std::string_view name, std::string_view mode);
// The needed-on-mode byte of the named multiplier; 0 when not found.
uint8_t multBandNeedsOnMode(const MultiplierData& data, std::string_view name,
                            std::string_view mode);

// Whether the prefix of the exchange names a multiplier of the sources that
// is new on that band and mode by its type. The accumulator is not asked.
bool textHasNewMult(const MultiplierData& data, std::string_view text, std::string_view mode,
                    int32_t band);

// What marking an exchange shows when it names no multiplier; LOGQSO shows
// it as well.
inline constexpr std::string_view noValidMultMessage =
    "No valid mult found in exchange -- logging aborted";

// Marks the prefix of the exchange worked; shows noValidMultMessage when it
// has none.
void markTextMultWorked(MultiplierData& data, platform::Platform& platform, int32_t radio,
                        std::string_view text, std::string_view mode, int32_t band);
// Marks the prefix of field 5 of "radio,band,mode,x,exchange" worked (empty
// pieces between "," do not count); shows "No mult found in exchange "
// followed by that field when it has none.
void markMultFromCsv(MultiplierData& data, platform::Platform& platform, std::string_view line);

// -1 for type PER_MODE, else the number of multipliers counted on the band
// and mode.
int32_t multCountOnBandMode(const MultiplierData& data, int32_t band, std::string_view mode);
// The accumulator's count when the short name names this contest ("ORB-CW"
// or "ORB-SSB" inside it, case-sensitive), else 0.
int32_t contestMultCount(const MultiplierData& data, std::string_view shortName);

// The one line WRITEMULTDATATOFILE writes.
inline constexpr std::string_view multDataFileContent = "hello\r\n";

}  // namespace orb::mult
