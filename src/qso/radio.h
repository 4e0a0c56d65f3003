// The current radio parameters and the band rule (whole kHz to band number).
#pragma once

#include <cstdint>
#include <string_view>

#include "text/composed_text.h"

namespace orb::qso {

struct RadioParams {
  int32_t radioIndex = 0;   // 0 the left radio, 1 the right radio
  double frequencyKhz = 0;  // whole kHz
  bool isPhone = false;     // the mode is "PH"
  int32_t bandMeters = 0;   // band number of frequencyKhz
};

// 160, 80, 40, 20, 15, 10 or 6 for any whole number of kHz.
int32_t bandOfKhz(double khz);

// What the host reports with SETRADIOLOGPARMS: radio 0 or 1 (else 0), mode
// "PH" without regard to case for phone, frequency in Hz.
void setRadioLogParams(RadioParams& radio, int32_t radioIndex, std::string_view mode,
                       int32_t frequencyHz);

// What every logged QSO writes of the radio parameters, composed by the
// first QSO after they change: the (upper-case) log line's " LEFT " or
// " RIGHT ", the kHz (a blank before four digits) and " CW " or " PH "; the
// dupe-info line's band and mode, "20,CW,".
class LoggedRadioWords {
 public:
  // Composes the words again when the parameters differ from those they
  // were made from.
  void update(const RadioParams& radio);
  std::string_view logLine() const { return logLine_; }
  std::string_view dupeInfo() const { return dupeInfo_; }

 private:
  bool made_ = false;
  int32_t radioIndex_ = 0;
  double frequencyKhz_ = 0;
  bool isPhone_ = false;
  // The longest, " RIGHT ", seven digits of kHz and " PH ", takes 19.
  text::ComposedText<24> logLine_, dupeInfo_;
};

}  // namespace orb::qso
