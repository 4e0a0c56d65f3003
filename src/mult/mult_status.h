// The worked status of one primary multiplier: the bands it has been worked
// on, per mode side and radio, and the new-multiplier test by its type.
#pragma once

#include <cstdint>
#include <string_view>

namespace orb::mult {

// The multiplier types a definition can declare with MULT_TYPE.
enum class MultType : uint8_t {
  PerTest = 0,
  PerBand = 1,
  PerMode = 2,
  PerBandMode = 3,
  None = 4,
  ExtractOnly = 5,
};

// The type named by `text` ("PER_TEST" ... "EXTRACT_ONLY", without regard
// to case, nothing trimmed); any other text gives None.
MultType multTypeOfName(std::string_view text);

// One bit per band number: 10 1, 15 2, 20 4, 40 8, 80 16, 160 32, other 64.
uint8_t bandBit(int32_t band);

// The mode side of a mode text: "CW" (without regard to case) is CW, every
// other text is phone.
bool isPhoneSide(std::string_view mode);

struct MultStatus {
  MultType type = MultType::None;
  uint8_t cwLeft = 0, phoneLeft = 0, cwRight = 0, phoneRight = 0;  // band masks
  uint8_t countedCw = 0, countedPhone = 0;                         // band-count masks
};

// The bands worked on the mode side, on either radio.
uint8_t modeMask(const MultStatus& status, bool phone);
bool workedOnMode(const MultStatus& status, bool phone);
bool workedOnBandMode(const MultStatus& status, int32_t band, bool phone);
bool workedAtAll(const MultStatus& status);
bool countedOnBandMode(const MultStatus& status, int32_t band, bool phone);
// 255 when not worked on the mode; 0 when worked there and the type counts
// once per contest or per mode; for the other types the bands not yet worked
// on the mode.
uint8_t neededOnMode(const MultStatus& status, bool phone);
// By type: PER_TEST not worked at all, PER_MODE not on the mode, PER_BANDMODE
// not on the band and mode; never for the other types.
bool isNewMult(const MultStatus& status, int32_t band, bool phone);

}  // namespace orb::mult
