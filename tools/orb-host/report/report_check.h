// The log-check section of the report: the logs of the page checked
// against each other (crosscheck.h), per log the counts of nil, busted
// call, busted exchange and unique QSOs, the claimed, computed and checked
// scores, and the QSOs that lost credit.
#pragma once

#include <string>
#include <vector>

#include "check/crosscheck.h"
#include "report/report_data.h"

namespace orb::host {

// `check` holds the check of the page's logs in their order, or is null
// when the report was not asked to check them; a nil or a busted call cost
// `penalty` times its points besides the QSO.
std::string logCheckSection(const CheckResult* check, const std::vector<LogReport>& logs,
                            int penalty);

}  // namespace orb::host
