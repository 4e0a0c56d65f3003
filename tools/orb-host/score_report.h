// The score summary orb-host prints after a replay.
#pragma once

#include <string>
#include <vector>

#include "log_reader.h"
#include "replay.h"

namespace orb::host {

// The whole summary as text: per-band table, module totals, and the lists
// of dupes, refused QSOs and malformed lines with their line numbers.
std::string scoreSummary(const std::string& contestName, const std::vector<LogFile>& logs,
                         const ReplayResult& result);

// True when the run is done with problems: the contest loaded with problems,
// or the log had lines that did not count through no rule of the contest
// (malformed lines, QSOs the module refused).
bool hasProblems(const ReplayResult& result);

}  // namespace orb::host
