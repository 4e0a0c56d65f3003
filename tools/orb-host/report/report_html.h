// The report as one self-contained HTML page: inline CSS and inline SVG
// charts, no script, nothing fetched (its content security policy forbids
// any other source).
#pragma once

#include <string>
#include <vector>

#include "check/crosscheck.h"
#include "report/report_data.h"

namespace orb::host {

// The page for `logs` of the contest `contestName`: for two or three logs
// a comparison first, the sections operators compare logs by, with the
// check of the logs against each other when `check` is given (a nil or a
// busted call costing `penalty` times its points), then a section per log.
std::string reportPage(const std::string& contestName, const std::vector<LogReport>& logs,
                       const CheckResult* check = nullptr, int penalty = 1);

// The multipliers of each log that no other log worked, and those every
// log worked, compared without regard to case, each list sorted.
struct MultiplierComparison {
  std::vector<std::vector<std::string>> unique;  // one list per log
  std::vector<std::string> common;
  int some = 0;  // worked by more than one log but not by all
};
MultiplierComparison compareMultipliers(const std::vector<LogReport>& logs);

}  // namespace orb::host
