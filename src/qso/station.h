// The own station as the QSO code sees it: its call, the operator, the
// counters of logged QSOs and the current radio.
#pragma once

#include <cstdint>
#include <string>

#include "qso/radio.h"

namespace orb::qso {

// Capacities of the station's text fields, in characters.
namespace capacity {
inline constexpr int operatorPosition = 1;
inline constexpr int operatorId = 12;
inline constexpr int ownCall = 12;
}  // namespace capacity

struct Station {
  std::string ownCall;        // the base call sign, or empty; set with the next
  std::string ownCallPadded;  // ownCall with blanks to 10 characters
  std::string operatorId = "Unknown";
  std::string operatorPosition;
  int32_t qsoIdNumber = 1;
  int32_t qsoNumber = 0;
  int32_t lastLoggedSerial = 0;
  RadioParams radio;
  LoggedRadioWords loggedRadioWords;  // of `radio`, for LOGQSO
};

}  // namespace orb::qso
