// The conversions of the log view's QSO lines (as LOGQSO composes them):
// to Cabrillo QSO lines, and to restart lines that rebuild the module's
// state after a restart. Both cut the line at blanks and ":".
#pragma once

#include <string>
#include <string_view>

#include "qso/radio.h"

namespace orb::qso {

// The Cabrillo QSO line of a QSO line; empty when the line lacks "QSO:".
std::string cabrilloLine(std::string_view qsoLine);

// The restart line of a QSO line; empty, and the radio left alone, when the
// line lacks "QSO:". Otherwise sets the radio parameters from the line's
// radio word, mode and frequency.
std::string restartLine(std::string_view qsoLine, RadioParams& radio);

}  // namespace orb::qso
