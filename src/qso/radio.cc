#include "qso/radio.h"

#include "mult/text_utils.h"

namespace orb::qso {

int32_t bandOfKhz(double khz) {
  if (khz < 2000) return 160;
  if (khz < 7000) return 80;
  if (khz < 14000) return 40;
  if (khz < 21000) return 20;
  if (khz < 28000) return 15;
  if (khz < 50000) return 10;
  return 6;
}

void setRadioLogParams(RadioParams& radio, int32_t radioIndex, std::string_view mode,
                       int32_t frequencyHz) {
  radio.radioIndex = (radioIndex == 0 || radioIndex == 1) ? radioIndex : 0;
  radio.isPhone = mult::equalsIgnoreCase(mode, "PH");
  radio.frequencyKhz = frequencyHz > 0 ? static_cast<double>(frequencyHz / 1000) : 0.0;
  radio.bandMeters = bandOfKhz(radio.frequencyKhz);

  const auto khz = static_cast<int64_t>(radio.frequencyKhz);
  radio.logLineWords = radio.radioIndex == 0 ? " LEFT " : " RIGHT ";
  if (khz >= 1000 && khz <= 9999) radio.logLineWords += ' ';  // four digits
  radio.logLineWords += std::to_string(khz);
  radio.logLineWords += radio.isPhone ? " PH " : " CW ";
  radio.dupeInfoWords = std::to_string(radio.bandMeters) + (radio.isPhone ? ",PH," : ",CW,");
}

}  // namespace orb::qso
