#include "score_jobs.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

#include "child_process.h"
#include "host_files.h"
#include "host_output.h"
#include "options.h"

namespace orb::host {

namespace {

// Consecutive logs scored by one process.
struct Batch {
  size_t first = 0, count = 0;
  std::string out, err;  // the process's standard output and error
  bool done = false;
  std::string startError;  // it could not be started
  ProcessEnd end;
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

// A process's text output with LF line ends: on Windows it wrote CR LF, and
// this process's own text output turns LF into CR LF again.
std::string withLfLineEnds(std::string text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i)
    if (text[i] != '\r' || i + 1 >= text.size() || text[i + 1] != '\n') out += text[i];
  return out;
}

// Passes the batch's standard error on and hands over each log's outcome;
// a log its process gave no row for was not scored, and says why.
void collect(const Batch& batch, const std::vector<std::string>& paths,
             const std::function<void(LogOutcome)>& take) {
  const std::vector<std::string> batchPaths(
      paths.begin() + static_cast<std::ptrdiff_t>(batch.first),
      paths.begin() + static_cast<std::ptrdiff_t>(batch.first + batch.count));
  std::string reason;
  std::vector<LogOutcome> outcomes;
  if (!batch.startError.empty()) {
    errorLine("orb-host: error: " + batch.startError);
    reason = batch.startError;
  } else {
    if (const std::optional<std::string> messages = readProcessOutput(batch.err)) {
      const std::string text = withLfLineEnds(*messages);
      std::fwrite(text.data(), 1, text.size(), stderr);
      std::fflush(stderr);
    }
    outcomes =
        splitJobOutput(withLfLineEnds(readProcessOutput(batch.out).value_or("")), batchPaths);
    const std::string how = batch.end.exited ? "exit status " + std::to_string(batch.end.code)
                                             : "signal " + std::to_string(batch.end.code);
    reason = "its scoring process ended without a result (" + how + ")";
  }
  for (size_t i = 0; i < batchPaths.size(); ++i) {
    if (i < outcomes.size()) {
      take(std::move(outcomes[i]));
      continue;
    }
    if (batch.startError.empty()) errorLine("orb-host: error: " + batchPaths[i] + ": " + reason);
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
  ScratchFolder scratch;
  std::vector<Batch> batches = batchesOf(paths, jobs);
  for (size_t i = 0; i < batches.size(); ++i) {
    batches[i].out = scratch.pathOf(std::to_string(i) + ".out");
    batches[i].err = scratch.pathOf(std::to_string(i) + ".err");
  }
  std::mutex lock;
  std::condition_variable ended;
  std::atomic<size_t> next{0};
  std::atomic<bool> stop{false};
  auto worker = [&] {
    for (size_t i = next++; i < batches.size() && !stop; i = next++) {
      Batch& batch = batches[i];
      ProcessEnd end;
      std::string startError;
      try {
        end = runProcess(context.programPath, jobArguments(context, scoreOptions, paths, batch),
                         batch.out, batch.err);
      } catch (const UserError& error) {
        startError = error.what();
      }
      const std::lock_guard<std::mutex> held(lock);
      batch.end = end;
      batch.startError = std::move(startError);
      batch.done = true;
      ended.notify_all();
    }
  };
  // Every worker is joined on every way out, a failed write included.
  struct Workers {
    std::vector<std::thread> threads;
    std::atomic<bool>& stop;
    ~Workers() {
      stop = true;
      for (std::thread& thread : threads) thread.join();
    }
  } workers{{}, stop};
  const size_t count = std::min(batches.size(), static_cast<size_t>(jobs));
  for (size_t i = 0; i < count; ++i) workers.threads.emplace_back(worker);

  for (Batch& batch : batches) {
    {
      std::unique_lock<std::mutex> held(lock);
      ended.wait(held, [&] { return batch.done; });
    }
    collect(batch, paths, take);
  }
}

}  // namespace orb::host
