// The module logs every QSO with the report 599 and the own call reduced to
// its base call (EA8/DL2ORB is DL2ORB in its stored line); the Cabrillo and
// ADIF files orb-host writes keep the reports and the sent call as the
// operator logged them (59 on phone, 559 on CW; the call the station signed
// where it was). These helpers put them into a copy of the module's line
// before it is converted.
#pragma once

#include <string>

#include "logs/log_reader.h"

namespace orb::host {

// `moduleLine` (a QSO line or ";LOG_" line as LOGQSO returned it) with its
// sent and received report words replaced by the QSO's reports, and its
// sent call by the QSO's when the module's is the base call of it (one of
// its pieces between "/"). The line is cut at blanks: the sent report
// follows the sent call (the eighth word), the received report follows the
// received call, which is the word before the last (or the last but one
// when the received serial is empty). A line that is not of that shape is
// returned as it is.
std::string withLoggedFields(const std::string& moduleLine, const LogQso& qso);

}  // namespace orb::host
