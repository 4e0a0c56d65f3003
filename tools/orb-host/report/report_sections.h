// The sections by which operators compare their logs the day after, each a
// <section> of the page with a stable id, a block per log inside it where
// it is about each log: rate-comparison, missed-multipliers (both need a
// second log and say so for one), continents, band-hours, mult-timeline.
#pragma once

#include <string>
#include <vector>

#include "report/report_data.h"

namespace orb::host {

std::string rateComparisonSection(const std::vector<LogReport>& logs);
std::string missedMultipliersSection(const std::vector<LogReport>& logs);
std::string continentsSection(const std::vector<LogReport>& logs);
std::string bandHoursSection(const std::vector<LogReport>& logs);
std::string multTimelineSection(const std::vector<LogReport>& logs);

// For each log, the multipliers another log worked and it did not: one
// entry per prefix and other log that worked it, sorted by prefix, then by
// time; `band` of each missed prefix is the band of its earliest QSO among
// the other logs.
struct MissedMultiplier {
  std::string prefix;
  size_t by = 0;  // the log that worked it
  const WorkedMultiplier* worked = nullptr;
};
std::vector<std::vector<MissedMultiplier>> missedMultipliers(const std::vector<LogReport>& logs);

}  // namespace orb::host
