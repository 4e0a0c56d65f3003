// The pieces every part of the report page is made of: the colours and
// names of bands and logs, table cells, prefix lists and times.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "report/report_data.h"
#include "report/svg_chart.h"

namespace orb::host {

// Sorted without regard to case, as the module compares prefixes.
void sortPrefixes(std::vector<std::string>& prefixes);

std::string bandColour(const std::string& band);  // of the band plan's name
std::string bandLabel(const std::string& band);   // "20 m"; "off band" for "?"
std::string logColour(size_t index);
std::string logKey(size_t index);  // "log-1" for the first

// <td data-col="COLUMN">12,345</td>
std::string td(const std::string& column, int64_t value);

// A list of prefixes as tags, escaped; a long one folded behind its count.
std::string prefixList(const std::vector<std::string>& prefixes);

HourAxis axisOf(const LogReport& log);

// "2025-05-24 14:07Z".
std::string timeText(int64_t minute);

}  // namespace orb::host
