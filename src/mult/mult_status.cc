/*
 * Maps type names and bands to their codes and judges from a multiplier's masks what is still new
 * or needed. modeMask joins the masks of both radios for one mode side; the worked tests for a
 * mode or band build on it, and neededOnMode and isNewMult then weigh the result by type. Nothing
 * here changes a status.
 */
#include "mult/mult_status.h"

#include "text/ascii.h"

namespace orb::mult {

MultType multTypeOfName(std::string_view text) {
  static constexpr std::string_view names[] = {"PER_TEST",     "PER_BAND", "PER_MODE",
                                               "PER_BANDMODE", "NONE",     "EXTRACT_ONLY"};
  // The names must stay in the order of the MultType values, because the index is cast straight to
  // the type.
  for (uint8_t i = 0; i < 6; ++i)
    if (text::equalsIgnoreCase(text, names[i])) return static_cast<MultType>(i);
  return MultType::None;
}

uint8_t bandBit(int32_t band) {
  switch (band) {
    case 10:
      return 1;
    case 15:
      return 2;
    case 20:
      return 4;
    case 40:
      return 8;
    case 80:
      return 16;
    case 160:
      return 32;
    default:
      return 64;
  }
}

bool isPhoneSide(std::string_view mode) { return !text::equalsIgnoreCase(mode, "CW"); }

uint8_t modeMask(const MultStatus& status, bool phone) {
  return phone ? (status.phoneLeft | status.phoneRight) : (status.cwLeft | status.cwRight);
}

bool workedOnMode(const MultStatus& status, bool phone) { return modeMask(status, phone) != 0; }

bool workedOnBandMode(const MultStatus& status, int32_t band, bool phone) {
  return (modeMask(status, phone) & bandBit(band)) != 0;
}

bool workedAtAll(const MultStatus& status) {
  return (status.cwLeft | status.phoneLeft | status.cwRight | status.phoneRight) != 0;
}

bool countedOnBandMode(const MultStatus& status, int32_t band, bool phone) {
  return ((phone ? status.countedPhone : status.countedCw) & bandBit(band)) != 0;
}

uint8_t neededOnMode(const MultStatus& status, bool phone) {
  if (!workedOnMode(status, phone)) return 255;
  if (status.type == MultType::PerTest || status.type == MultType::PerMode) return 0;
  // The complement is computed as int, so the cast cuts it back to 8 bits: worked on 20 and 40 (4
  // + 8 = 12) gives 243.
  return static_cast<uint8_t>(~modeMask(status, phone));
}

bool isNewMult(const MultStatus& status, int32_t band, bool phone) {
  switch (status.type) {
    case MultType::PerTest:
      return !workedAtAll(status);
    case MultType::PerMode:
      return !workedOnMode(status, phone);
    case MultType::PerBandMode:
      return !workedOnBandMode(status, band, phone);
    default:
      return false;
  }
}

}  // namespace orb::mult
