// orb-host score --jobs N: logs scored by up to N processes of orb-host at
// once. The module holds one contest per process, so work side by side is
// work in processes; each process scores a batch of consecutive logs (one
// at a time, the contest opened afresh for each) with "score --job-row",
// which ends each log's report with its summary row as one line.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "logs/score_report.h"
#include "module/host_context.h"

namespace orb::host {

// The option of a scoring process: each log's report ends with its row.
inline constexpr const char* jobRowOption = "job-row";

// A log's report (empty when it could not be scored) and its summary row.
struct LogOutcome {
  std::string report;
  SummaryRow row;
};

// Scores `paths` in up to `jobs` processes at once; `scoreOptions` are the
// options each process is given before its logs (--contest, --call). Each
// process's standard error is passed on, then `take` gets the outcome of each
// of its logs: all in the order of `paths`, whichever process ends first.
void scoreInProcesses(const HostContext& context, const std::vector<std::string>& scoreOptions,
                      const std::vector<std::string>& paths, int jobs,
                      const std::function<void(LogOutcome)>& take);

// The logs of one batch from the output of its process: the reports, each
// closed by its row line, for the first logs of `paths` it holds.
std::vector<LogOutcome> splitJobOutput(std::string_view output,
                                       const std::vector<std::string>& paths);

}  // namespace orb::host
