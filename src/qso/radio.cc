/*
 * Keeps the radio parameters and the texts made from them. Setting the parameters derives the band
 * from the frequency; LoggedRadioWords caches the log texts and must be updated before they are
 * read for a QSO.
 */
#include "qso/radio.h"

#include "text/ascii.h"
#include "text/decimal.h"

namespace orb::qso {

int32_t bandOfKhz(double khz) {
  // The limits rise and each belongs to the next band: 1999 gives 160, 2000 gives 80.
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
  radio.isPhone = text::equalsIgnoreCase(mode, "PH");
  // Integer division drops the part below 1 kHz, so 14025999 Hz gives 14025.
  radio.frequencyKhz = frequencyHz > 0 ? static_cast<double>(frequencyHz / 1000) : 0.0;
  radio.bandMeters = bandOfKhz(radio.frequencyKhz);
}

void LoggedRadioWords::update(const RadioParams& radio) {
  // Without made_, parameters equal to the defaults would leave the texts empty on first use.
  if (made_ && radio.radioIndex == radioIndex_ && radio.frequencyKhz == frequencyKhz_ &&
      radio.isPhone == isPhone_)
    return;
  made_ = true;
  radioIndex_ = radio.radioIndex;
  frequencyKhz_ = radio.frequencyKhz;
  isPhone_ = radio.isPhone;
  const auto khz = static_cast<int64_t>(radio.frequencyKhz);
  const bool fourDigits = khz >= 1000 && khz <= 9999;  // written with a blank before
  logLine_.clear();
  logLine_.appendAll(radio.radioIndex == 0 ? " LEFT " : " RIGHT ", fourDigits ? " " : "",
                     text::DecimalText(khz), radio.isPhone ? " PH " : " CW ");
  dupeInfo_.clear();
  dupeInfo_.appendAll(text::DecimalText(bandOfKhz(radio.frequencyKhz)),
                      radio.isPhone ? ",PH," : ",CW,");
}

}  // namespace orb::qso
