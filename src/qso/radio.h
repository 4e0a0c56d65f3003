// The current radio parameters and the band rule (whole kHz to band number).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace orb::qso {

struct RadioParams {
  int32_t radioIndex = 0;   // 0 the left radio, 1 the right radio
  double frequencyKhz = 0;  // whole kHz
  bool isPhone = false;     // the mode is "PH"
  int32_t bandMeters = 0;   // band number of frequencyKhz
  // What every logged QSO writes of these, composed when they are set: the
  // (upper-case) log line's " LEFT " or " RIGHT ", the kHz (a blank before
  // four digits) and " CW " or " PH "; the dupe-info line's band and mode,
  // "20,CW,".
  std::string logLineWords = " LEFT 0 CW ";
  std::string dupeInfoWords = "160,CW,";
};

// 160, 80, 40, 20, 15, 10 or 6 for any whole number of kHz.
int32_t bandOfKhz(double khz);

// What the host reports with SETRADIOLOGPARMS: radio 0 or 1 (else 0), mode
// "PH" without regard to case for phone, frequency in Hz.
void setRadioLogParams(RadioParams& radio, int32_t radioIndex, std::string_view mode,
                       int32_t frequencyHz);

}  // namespace orb::qso
