// score and demo: each log scored on its own (its own call, a fresh open of
// its contest), a report for each and one summary table. With --jobs N the
// logs are scored by up to N processes of orb-host at once (score_jobs.h);
// the reports and the summary come in the order the logs were given.
#include <string>
#include <vector>

#include "base/options.h"
#include "commands/commands.h"
#include "files/host_output.h"
#include "logs/contest_choice.h"
#include "logs/log_reader.h"
#include "logs/replay.h"
#include "logs/score_jobs.h"
#include "logs/score_report.h"
#include "module/core_library.h"
#include "module/module_api.h"
#include "module/session_window.h"
#include "report/report_data.h"

namespace orb::host {

namespace {

struct ScoreOptions {
  std::string contest;  // as given, or "" to choose by the log
  std::string call;
};

// Scores the log `path` alone in this process. A log that cannot be scored
// is one error line and a row saying why.
LogOutcome scoreOneLog(HostContext& context, const ScoreOptions& options, const std::string& path) {
  ScoredLog log;
  log.path = path;
  int status = 0;
  try {
    withMemoryFor("score " + path, [&] {
      const std::string text = readLogText(systemPath(path));
      const LogOverview overview = overviewOf(text);
      requireQsoLines(path, overview.qsoLines > 0, "nothing to score");
      log.modes = overview.modes;
      log.claimed = overview.claimed;
      log.xQsoLines = overview.xQsoLines;
      log.call = options.call.empty() ? overview.headerCall : options.call;
      const ContestChoice choice = chooseContest(context, options.contest, log.modes);
      log.contestFromLog = choice.fromLog;
      log.contestName = definitionValue(choice.definition, "CONTEST_NAME");
      log.otherContest = otherContestWarning(
          overview.contest, definitionValue(choice.definition, "CONTEST_SHORTNAME"));
      setClockToQso(*context.module, minuteOfQso(overview.firstDate, overview.firstTime));
      OpenContest contest(*context.module, choice.definition);
      if (!contest.ok())
        throw UserError("the module could not open the contest definition " +
                        context.shownDefinition(choice.definition));
      const ModuleExports& m = context.module->exports();
      log.phoneContest = contestMode(m) != "CW";
      log.mismatch = modeMismatch(m, log.modes);
      if (log.mismatch.empty()) {
        Replay replay(*context.module, options.call);
        const CountryLookup countries(*context.platform, choice.definition);
        replay.checkCountries([&](const std::string& call) { return countries.hasCountry(call); });
        replayLogText(replay, path, overview.headerCall, text);
        log.result = replay.finish();
        log.result->loadProblems = contest.messages();
        log.otherMode = qsosOfOtherMode(m, log.modes);
      }
      status =
          !log.result || hasProblems(*log.result) || !log.otherContest.empty() ? exitProblems : 0;
    });
  } catch (const UserError& error) {
    errorLine(std::string("orb-host: error: ") + error.what());
    return {"", failedRow(path, error.what())};
  }
  return {logReport(log), summaryRow(log, status)};
}

// Prints the reports, a blank line between two, and gathers the rows.
class Reports {
 public:
  void add(LogOutcome outcome) {
    if (!outcome.report.empty()) {
      writeShown(printed_ ? "\n" + outcome.report : outcome.report);
      printed_ = true;
    }
    rows_.push_back(std::move(outcome.row));
  }
  const std::vector<SummaryRow>& rows() const { return rows_; }

 private:
  bool printed_ = false;
  std::vector<SummaryRow> rows_;
};

int scoreLogs(HostContext& context, const ScoreOptions& options,
              const std::vector<std::string>& paths, int jobs) {
  Reports reports;
  if (jobs > 1 && paths.size() > 1) {
    std::vector<std::string> scoreOptions;
    if (!options.contest.empty())
      scoreOptions.insert(scoreOptions.end(), {"--contest", options.contest});
    if (!options.call.empty()) scoreOptions.insert(scoreOptions.end(), {"--call", options.call});
    scoreInProcesses(context, scoreOptions, paths, jobs,
                     [&](LogOutcome outcome) { reports.add(std::move(outcome)); });
  } else {
    for (const std::string& path : paths) reports.add(scoreOneLog(context, options, path));
  }
  // One log's report says it all; several end with the table of them.
  if (paths.size() > 1) writeShown("\n" + summaryTable(reports.rows()));
  return combinedStatus(reports.rows());
}

}  // namespace

int runScore(HostContext& context, const std::vector<std::string>& args) {
  const Arguments arguments(args,
                            {{"contest"}, {"call"}, {"jobs", "-j"}, {jobRowOption, "", false}});
  if (arguments.positionals().empty()) throw UserError("score needs at least one LOG file");
  const ScoreOptions options{arguments.value("contest"), arguments.value("call")};
  // A contest named for every log is checked once, before any log.
  if (!options.contest.empty()) context.readableDefinition(options.contest);
  if (arguments.has(jobRowOption)) {
    std::vector<SummaryRow> rows;
    for (const std::string& path : arguments.positionals()) {
      const LogOutcome outcome = scoreOneLog(context, options, path);
      writeStandardOutput(outcome.report + rowLine(outcome.row) + "\n");
      rows.push_back(outcome.row);
    }
    return combinedStatus(rows);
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
