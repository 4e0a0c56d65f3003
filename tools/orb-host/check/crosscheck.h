// Log checking as a report or a command calls it: the logs of one contest
// read and scored by the module, every QSO compared with the other
// station's log, and each log's checked score from the module again.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "check/crosscheck_logs.h"
#include "check/crosscheck_match.h"
#include "check/crosscheck_stages.h"
#include "module/host_context.h"

namespace orb::host {

struct CheckOptions {
  std::string contest;  // the contest of every log; "" to choose by each log's QSOs
  MatchRules rules;
  int penalty = 1;               // QSOs' points taken off for each nil and busted call
  int jobs = 1;                  // processes that read and score logs side by side
  StageTimes* stages = nullptr;  // told of each stage's end, when given
};

// Everything found: `logs[i]` and `facts[i]` are the i-th path given.
// A log that is not checked (facts[i].checked false) has no QSOs.
struct CheckResult {
  NameTable names;
  std::vector<CheckedLogFacts> facts;
  std::vector<CheckLog> logs;
  size_t matchedLogs = 0;  // the logs whose QSOs were matched against each other
};

// Checks the logs `paths` against each other: findMatches, then
// scoreCredited.
CheckResult checkLogs(HostContext& context, const std::vector<std::string>& paths,
                      const CheckOptions& options);

// The logs read and scored on their own, and every QSO's finding.
CheckResult findMatches(HostContext& context, const std::vector<std::string>& paths,
                        const CheckOptions& options);
// The checked score of each log the module scores again from its QSOs
// that keep credit. It writes no more than each log's checked flag,
// problem and checked figures (penalty, points, multipliers, score), so
// that another thread may meanwhile read the QSOs, the names and each
// log's call, path and definition. `scored`, when given, hears of each log
// whose checked score is known as soon as it is, on any thread, several
// at once; its first exception ends the scoring and is thrown again.
void scoreCredited(HostContext& context, const CheckOptions& options, CheckResult& result,
                   const std::function<void(size_t)>& scored = {});

// The options of the processes checkLogs runs: read and score one batch of
// logs, each as rows; score the credited lines of a file of requests.
inline constexpr const char* jobReadOption = "job-read";
inline constexpr const char* jobScoreOption = "job-score";

// What such a process does, writing to standard output.
int runCheckJob(HostContext& context, const std::string& contest, bool read,
                const std::vector<std::string>& inputs);

}  // namespace orb::host
