// score and demo: each log scored on its own (its own call, a fresh open of
// its contest), a report for each and one summary table. With --jobs N the
// logs are scored by up to N processes of orb-host at once, each scoring one
// log; the reports and the summary come in the order the logs were given.
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"
#include "commands.h"
#include "contest_choice.h"
#include "host_files.h"
#include "host_output.h"
#include "log_reader.h"
#include "module_api.h"
#include "options.h"
#include "replay.h"
#include "score_report.h"

namespace orb::host {

namespace {

// The option of a scoring process started by --jobs: score the one log and
// end the output with its summary row.
constexpr const char* kJobRowOption = "job-row";

struct ScoreOptions {
  std::string contest;  // as given, or "" to choose by the log
  std::string call;
};

// A log's report (empty when it could not be scored) and its summary row.
struct LogOutcome {
  std::string report;
  SummaryRow row;
};

// Scores the log `path` alone in this process. A log that cannot be scored
// is one error line and a row saying why.
LogOutcome scoreOneLog(HostContext& context, const ScoreOptions& options, const std::string& path) {
  ScoredLog log;
  log.path = path;
  int status = 0;
  try {
    const std::string text = readLogText(systemPath(path));
    const LogOverview overview = overviewOf(text);
    log.modes = overview.modes;
    log.claimed = overview.claimed;
    log.call = options.call.empty() ? overview.headerCall : options.call;
    const ContestChoice choice = chooseContest(context, options.contest, log.modes);
    log.contestFromLog = choice.fromLog;
    log.contestName = definitionValue(choice.definition, "CONTEST_NAME");
    OpenContest contest(*context.module, choice.definition);
    if (!contest.ok())
      throw UserError("the module could not open the contest definition " + choice.definition);
    const ModuleExports& m = context.module->exports();
    log.phoneContest = contestMode(m) != "CW";
    log.mismatch = modeMismatch(m, log.modes);
    if (log.mismatch.empty()) {
      Replay replay(*context.module, options.call);
      replayLogText(replay, path, overview.headerCall, text);
      log.result = replay.finish();
      log.result->loadProblems = contest.messages();
      log.otherMode = qsosOfOtherMode(m, log.modes);
    }
    status = !log.result || hasProblems(*log.result) || log.modes.total() == 0 ? kExitProblems : 0;
  } catch (const UserError& error) {
    errorLine(std::string("orb-host: error: ") + error.what());
    return {"", failedRow(path, error.what())};
  }
  return {logReport(log), summaryRow(log, status)};
}

// The arguments of the orb-host process that scores `path` alone.
std::vector<std::string> jobArguments(const HostContext& context, const ScoreOptions& options,
                                      const std::string& path) {
  std::vector<std::string> args = context.globalOptions;
  args.insert(args.end(), {"score", "--" + std::string(kJobRowOption)});
  if (!options.contest.empty()) args.insert(args.end(), {"--contest", options.contest});
  if (!options.call.empty()) args.insert(args.end(), {"--call", options.call});
  args.insert(args.end(), {"--", path});
  return args;
}

// The outcome of one scoring process, once it has ended.
struct JobOutcome {
  bool done = false;
  std::string startError;  // it could not be started
  ProcessEnd end;
};

// A process's text output with LF line ends: on Windows it wrote CR LF, and
// this process's own text output turns LF into CR LF again.
std::string withLfLineEnds(std::string text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i)
    if (text[i] != '\r' || i + 1 >= text.size() || text[i + 1] != '\n') out += text[i];
  return out;
}

// Hands a scoring process's standard error on and reads its report and row.
LogOutcome collectJob(const std::string& path, const JobOutcome& outcome, const std::string& out,
                      const std::string& err) {
  if (!outcome.startError.empty()) {
    errorLine("orb-host: error: " + outcome.startError);
    return {"", failedRow(path, outcome.startError)};
  }
  if (const std::optional<std::string> messages = readProcessOutput(err)) {
    const std::string text = withLfLineEnds(*messages);
    std::fwrite(text.data(), 1, text.size(), stderr);
  }
  std::fflush(stderr);
  std::string report = withLfLineEnds(readProcessOutput(out).value_or(""));
  // The row is the last line.
  if (!report.empty() && report.back() == '\n') report.pop_back();
  const size_t cut = report.rfind('\n');
  const std::string last = report.substr(cut == std::string::npos ? 0 : cut + 1);
  std::optional<SummaryRow> row = parseRowLine(last, path);
  if (row) {
    report.resize(cut == std::string::npos ? 0 : cut + 1);
  } else if (!report.empty()) {
    report += '\n';
  }
  if (row) return {report, *row};
  const std::string how = outcome.end.exited ? "exit status " + std::to_string(outcome.end.code)
                                             : "signal " + std::to_string(outcome.end.code);
  const std::string reason = "its scoring process ended without a result (" + how + ")";
  errorLine("orb-host: error: " + path + ": " + reason);
  return {report, failedRow(path, reason)};
}

// Prints the reports, a blank line between two, and gathers the rows.
class Reports {
 public:
  void add(LogOutcome outcome) {
    if (!outcome.report.empty()) {
      writeStandardOutput(printed_ ? "\n" + outcome.report : outcome.report);
      printed_ = true;
    }
    rows_.push_back(std::move(outcome.row));
  }
  const std::vector<SummaryRow>& rows() const { return rows_; }

 private:
  bool printed_ = false;
  std::vector<SummaryRow> rows_;
};

void scoreInProcesses(HostContext& context, const ScoreOptions& options,
                      const std::vector<std::string>& paths, int jobs, Reports& reports) {
  ScratchFolder scratch;
  std::vector<std::string> outs, errs;
  for (size_t i = 0; i < paths.size(); ++i) {
    outs.push_back(scratch.pathOf(std::to_string(i) + ".out"));
    errs.push_back(scratch.pathOf(std::to_string(i) + ".err"));
  }
  std::vector<JobOutcome> outcomes(paths.size());
  std::mutex lock;
  std::condition_variable ended;
  std::atomic<size_t> next{0};
  std::atomic<bool> stop{false};
  auto worker = [&] {
    for (size_t i = next++; i < paths.size() && !stop; i = next++) {
      JobOutcome outcome;
      try {
        outcome.end = runProcess(context.programPath, jobArguments(context, options, paths[i]),
                                 outs[i], errs[i]);
      } catch (const UserError& error) {
        outcome.startError = error.what();
      }
      outcome.done = true;
      const std::lock_guard<std::mutex> held(lock);
      outcomes[i] = std::move(outcome);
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
  const size_t count = std::min(paths.size(), static_cast<size_t>(jobs));
  for (size_t i = 0; i < count; ++i) workers.threads.emplace_back(worker);

  for (size_t i = 0; i < paths.size(); ++i) {
    JobOutcome outcome;
    {
      std::unique_lock<std::mutex> held(lock);
      ended.wait(held, [&] { return outcomes[i].done; });
      outcome = outcomes[i];
    }
    reports.add(collectJob(paths[i], outcome, outs[i], errs[i]));
  }
}

int scoreLogs(HostContext& context, const ScoreOptions& options,
              const std::vector<std::string>& paths, int jobs) {
  Reports reports;
  if (jobs > 1 && paths.size() > 1) {
    scoreInProcesses(context, options, paths, jobs, reports);
  } else {
    for (const std::string& path : paths) reports.add(scoreOneLog(context, options, path));
  }
  // One log's report says it all; several end with the table of them.
  if (paths.size() > 1) writeStandardOutput("\n" + summaryTable(reports.rows()));
  return combinedStatus(reports.rows());
}

}  // namespace

int runScore(HostContext& context, const std::vector<std::string>& args) {
  const Arguments arguments(args,
                            {{"contest"}, {"call"}, {"jobs", "-j"}, {kJobRowOption, "", false}});
  if (arguments.positionals().empty()) throw UserError("score needs at least one LOG file");
  const ScoreOptions options{arguments.value("contest"), arguments.value("call")};
  // A contest named for every log is checked once, before any log.
  if (!options.contest.empty()) context.readableDefinition(options.contest);
  if (arguments.has(kJobRowOption)) {
    if (arguments.positionals().size() != 1)
      throw UserError("score --job-row scores exactly one LOG file");
    const LogOutcome outcome = scoreOneLog(context, options, arguments.positionals().front());
    writeStandardOutput(outcome.report + rowLine(outcome.row) + "\n");
    return outcome.row.status;
  }
  const int jobs = arguments.has("jobs") ? parseIntOption("jobs", arguments.value("jobs")) : 1;
  if (jobs < 1) throw UserError("option --jobs needs a number of processes of at least 1");
  return scoreLogs(context, options, arguments.positionals(), jobs);
}

int runDemo(HostContext& context, const std::vector<std::string>& args) {
  const Arguments arguments(args, {});
  if (!arguments.positionals().empty()) throw UserError("demo takes no arguments");
  context.readableDefinition("");  // says when there is no data folder
  writeStandardOutput("Demo: the bundled ORB-CW contest and sample log\n\n");
  return scoreLogs(context, {}, {context.dataPath("sample-log-cw.cbr")}, 1);
}

}  // namespace orb::host
