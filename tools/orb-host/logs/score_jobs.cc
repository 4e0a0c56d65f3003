#include "logs/score_jobs.h"

#include <algorithm>

#include "base/options.h"
#include "files/host_files.h"
#include "files/host_output.h"
#include "files/process_pool.h"

namespace orb::host {

namespace {

// Consecutive logs scored by one process.
struct Batch {
  size_t first = 0, count = 0;
};

// Four batches for each process, as even as the logs allow, so that the
// processes end close together; a process's start costs about as much as
// scoring a small log, so a batch is never cut finer than that needs. A
// batch's paths stay far below the longest Windows command line.
std::vector<Batch> batchesOf(const std::vector<std::string>& paths, int jobs) {
  constexpr size_t maxPathText = 16000;
  const size_t count = std::min(paths.size(), static_cast<size_t>(jobs) * 4);
  std::vector<Batch> batches;
  size_t text = 0;
  for (size_t i = 0; i < paths.size(); ++i) {
    // Batch k of `count` begins at log k * size / count.
    const bool nextBatch = batches.size() < count && i == batches.size() * paths.size() / count;
    if (batches.empty() || nextBatch || text + paths[i].size() > maxPathText) {
      batches.emplace_back();
      batches.back().first = i;
      text = 0;
    }
    ++batches.back().count;
    text += paths[i].size() + 3;
  }
  return batches;
}

std::vector<std::string> jobArguments(const HostContext& context,
                                      const std::vector<std::string>& scoreOptions,
                                      const std::vector<std::string>& paths, const Batch& batch) {
  std::vector<std::string> args = context.globalOptions;
  args.insert(args.end(), {"score", "--" + std::string(jobRowOption)});
  args.insert(args.end(), scoreOptions.begin(), scoreOptions.end());
  args.push_back("--");
  args.insert(args.end(), paths.begin() + static_cast<std::ptrdiff_t>(batch.first),
              paths.begin() + static_cast<std::ptrdiff_t>(batch.first + batch.count));
  return args;
}

// Passes the batch's standard error on and hands over each log's outcome;
// a log its process gave no row for was not scored, and says why.
void collect(const Batch& batch, const FinishedProcess& run, const std::vector<std::string>& paths,
             const std::function<void(LogOutcome)>& take) {
  const std::vector<std::string> batchPaths(
      paths.begin() + static_cast<std::ptrdiff_t>(batch.first),
      paths.begin() + static_cast<std::ptrdiff_t>(batch.first + batch.count));
  std::string reason;
  std::vector<LogOutcome> outcomes;
  if (!run.startError.empty()) {
    errorLine("orb-host: error: " + run.startError);
    reason = run.startError;
  } else {
    passOnStandardError(run);
    outcomes =
        splitJobOutput(withLfLineEnds(readProcessOutput(run.outPath).value_or("")), batchPaths);
    const std::string how = run.end.exited ? "exit status " + std::to_string(run.end.code)
                                           : "signal " + std::to_string(run.end.code);
    reason = "its scoring process ended without a result (" + how + ")";
  }
  for (size_t i = 0; i < batchPaths.size(); ++i) {
    if (i < outcomes.size()) {
      take(std::move(outcomes[i]));
      continue;
    }
    if (run.startError.empty()) errorLine("orb-host: error: " + batchPaths[i] + ": " + reason);
    take({"", failedRow(batchPaths[i], reason)});
  }
}

constexpr std::string_view rowStart = "ORB-HOST-ROW\t";

}  // namespace

std::vector<LogOutcome> splitJobOutput(std::string_view output,
                                       const std::vector<std::string>& paths) {
  std::vector<LogOutcome> outcomes;
  std::string report;
  while (!output.empty() && outcomes.size() < paths.size()) {
    const size_t end = output.find('\n');
    const std::string_view line = output.substr(0, end);
    output.remove_prefix(end == std::string_view::npos ? output.size() : end + 1);
    if (line.substr(0, rowStart.size()) == rowStart) {
      if (std::optional<SummaryRow> row = parseRowLine(line, paths[outcomes.size()])) {
        outcomes.push_back({std::move(report), std::move(*row)});
        report.clear();
        continue;
      }
    }
    report.append(line);
    report += '\n';
  }
  return outcomes;
}

void scoreInProcesses(const HostContext& context, const std::vector<std::string>& scoreOptions,
                      const std::vector<std::string>& paths, int jobs,
                      const std::function<void(LogOutcome)>& take) {
  const std::vector<Batch> batches = batchesOf(paths, jobs);
  std::vector<std::vector<std::string>> argumentLists;
  argumentLists.reserve(batches.size());
  for (const Batch& batch : batches)
    argumentLists.push_back(jobArguments(context, scoreOptions, paths, batch));
  runProcessesInOrder(
      context.programPath, argumentLists, jobs,
      [&](size_t i, const FinishedProcess& run) { collect(batches[i], run, paths, take); });
}

}  // namespace orb::host
