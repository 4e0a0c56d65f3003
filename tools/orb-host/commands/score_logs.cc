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
#include "logs/log_scoring.h"
#include "logs/replay.h"
#include "logs/score_jobs.h"
#include "logs/score_report.h"
#include "module/core_calls.h"
#include "module/module_api.h"
#include "module/session_window.h"
#include "report/report_data.h"

namespace orb::host {

namespace {

// What holds for every log of the run. An empty call leaves each log its own.
struct ScoreOptions {
  std::string contest;  // as given, or "" to choose by the log
  std::string call;
};

// Scores the log `path` alone in this process. A log that cannot be scored
// is one error line and a row saying why.
LogOutcome scoreOneLog(HostContext& context, const ScoreOptions& options, const std::string& path) {
  // Filled step by step as the log is read, matched to a contest and replayed; logReport and
  // summaryRow then work from it alone.
  ScoredLog log;
  log.path = path;
  int status = 0;
  // Only a UserError becomes a row; any other exception passes through and ends the run.
  try {
    withMemoryFor("score " + path, [&] {
      // The text is gone when the lambda returns, before the report is made, so nothing put into
      // `log` may point into it.
      const LogText text = readLogForReplay(path);
      const LogOverview& overview = text.overview;
      requireQsoLines(path, overview.qsoLines > 0, "nothing to score");
      log.modes = overview.modes;
      log.claimed = overview.claimed;
      log.xQsoLines = overview.xQsoLines;
      // The call for the report: the option first, then the log's CALLSIGN line. It may still be
      // empty.
      log.call = options.call.empty() ? overview.headerCall : options.call;
      const ContestChoice choice = chooseContest(context, options.contest, log.modes);
      log.contestFromLog = choice.fromLog;
      log.contestName = definitionValue(choice.definition, "CONTEST_NAME");
      log.otherContest = otherContestWarning(
          overview.contest, definitionValue(choice.definition, "CONTEST_SHORTNAME"));
      // Has to come before scoreLog opens the contest, since the session is that of the year of
      // the log's first QSO.
      setClockToQso(*context.module, minuteOfQso(overview.firstDate, overview.firstTime));
      // Filled by beforeReplay and read by hasCountry, which dereferences it unchecked: hasCountry
      // may be called only after beforeReplay has returned true.
      std::optional<CountryLookup> countries;
      ScoreSteps steps;
      // The option alone, which may be empty, and not log.call, which already has the header's
      // call filled in.
      steps.ownCall = options.call;
      steps.shownDefinition = context.shownDefinition(choice.definition);
      // A log of the other mode only is not replayed: it would score 0.
      steps.beforeReplay = [&](const ModuleExports& m) {
        // Whatever is not "CW" counts as a phone contest.
        log.phoneContest = contestMode(m) != "CW";
        log.mismatch = modeMismatch(m, log.modes);
        // Returning false stops before the replay, and before the country lookup is built for
        // nothing. log.mismatch keeps the reason for the report.
        if (!log.mismatch.empty()) return false;
        log.otherMode = qsosOfOtherMode(m, log.modes);
        countries.emplace(*context.platform, choice.definition);
        return true;
      };
      steps.hasCountry = [&](const std::string& call) { return countries->hasCountry(call); };
      log.result = scoreLog(*context.module, choice.definition, text, steps);
      // Three things raise the status: no result at all, problems within the result, or a CONTEST
      // line that names another contest. The last does so even when every QSO was scored.
      status =
          !log.result || hasProblems(*log.result) || !log.otherContest.empty() ? exitProblems : 0;
    });
  } catch (const UserError& error) {
    errorLine(std::string("orb-host: error: ") + error.what());
    // The empty report tells Reports::add to print nothing, while the row still puts the failure
    // into the summary and the exit status. The logs after it are scored as usual.
    return {"", failedRow(path, error.what())};
  }
  return {logReport(log), summaryRow(log, status)};
}

// Prints the reports, a blank line between two, and gathers the rows.
class Reports {
 public:
  // The blank line depends on what was printed, not on the log's place: if the first of three logs
  // fails, the second prints without a blank line before it and the third with one. The row is
  // kept in either case.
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

// Both ways end in the same Reports object, so the printing, the table and the exit status do not
// depend on the number of jobs.
int scoreLogs(HostContext& context, const ScoreOptions& options,
              const std::vector<std::string>& paths, int jobs) {
  Reports reports;
  // A single log gains nothing from a second process, so it is scored here whatever --jobs says.
  if (jobs > 1 && paths.size() > 1) {
    // The other processes get the options as command-line words, so an option added to
    // ScoreOptions has to be added here as well, or it would be lost with --jobs.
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
  // One status for the whole run, drawn from the rows, those of failed logs included.
  return combinedStatus(reports.rows());
}

// The command line's values. contest and call go on into ScoreOptions; jobs and jobRow only decide
// how runScore goes about it.
struct ScoreArguments {
  std::string contest, call;
  int jobs = 1;
  bool jobRow = false;
  std::vector<std::string> logs;
};

constexpr CommandHelp scoreHelp = {
    .usage = "usage: orb-host score [--contest FILE] [--call CALL] [--jobs N] LOG...\n",
    .before =
        "\n"
        "Scores each LOG on its own: a fresh open of its contest, its own call, every\n"
        "QSO replayed in order the way a logging host does (own call, radio, dupe key,\n"
        "LOGQSO, ADDQSOPOINTS). Each log's report gives the QSOs and points per band\n"
        "and mode, the multipliers and the score, then the dupes (call and band), the\n"
        "QSOs the module refused and the malformed lines, each with its line number.\n"
        "Several logs end with a summary table: call, QSOs, dupes, refused QSOs,\n"
        "points, multipliers, score, and the log's CLAIMED-SCORE with the difference.\n"
        "\n",
    .after =
        "\n"
        "A LOG is a Cabrillo file or a file of the module's own QSO lines. A QSO whose\n"
        "frequency lies in no band of the band plan, or whose time lies outside the\n"
        "contest's session (of the year of the log's first QSO), is refused. The\n"
        "worked calls of no country are listed (probable busted calls). A log whose\n"
        "QSOs are all of the mode its contest does not score is not scored, and says\n"
        "so; a log whose CONTEST line names another contest is scored with a warning.\n"
        "Exit status 1 when a log could not be scored (it is named, the others are\n"
        "scored): it cannot be read, is no log or holds no QSO line; 2 when a log has\n"
        "malformed lines or refused QSOs, names another contest, is of the other mode,\n"
        "the module had a message on the own call, or the contest loaded with\n"
        "problems (\"Load problems\").\n",
    .column = 18,
};

CommandLine scoreLine(ScoreArguments& given) {
  CommandLine line("score", scoreHelp);
  line.text("--contest", "FILE", given.contest)
      .listed(
          "the contest of every log; without it a log's QSOs choose\n"
          "the bundled one: phone QSOs (PH, SSB, FM, AM) the SSB\n"
          "edition, CW QSOs the CW edition");
  line.call("--call", "CALL", given.call)
      .listed(
          "the own call of every log (else each log's CALLSIGN line,\n"
          "else the sent call of each QSO)");
  // The 1 is the least number accepted, and the function gives the message for a refused one.
  line.number("--jobs,-j", "N", given.jobs, 1,
              [](int) { return "option --jobs needs a number of processes of at least 1"; })
      .listed(
          "score up to N logs at once, in processes of their own;\n"
          "the output is the same as with one");
  // The option's name comes from a constant without its dashes, and is not spelled out here.
  line.flag(std::string("--") + jobRowOption, given.jobRow)
      .listed("(used by --jobs) score one LOG and end with its summary row");
  line.arguments(given.logs);
  return line;
}

int runScore(HostContext& context, const std::vector<std::string>& args) {
  ScoreArguments given;
  scoreLine(given).parse(args);
  if (given.logs.empty()) throw UserError("score needs at least one LOG file");
  // Copies the two values in the order of ScoreOptions' fields, contest before call; both are
  // strings, so a swap would compile.
  const ScoreOptions options{given.contest, given.call};
  // A contest named for every log is checked once, before any log.
  if (!options.contest.empty()) context.readableDefinition(options.contest);
  // The form --jobs uses. The report and the row go out in one write with the row as the last
  // line, so that the reader can take it off the end; no blank lines or summary table are added.
  // For a log that failed, the row is all there is.
  if (given.jobRow) {
    std::vector<SummaryRow> rows;
    for (const std::string& path : given.logs) {
      const LogOutcome outcome = scoreOneLog(context, options, path);
      writeStandardOutput(outcome.report + rowLine(outcome.row) + "\n");
      rows.push_back(outcome.row);
    }
    return combinedStatus(rows);
  }
  return scoreLogs(context, options, given.logs, given.jobs);
}

// Holds words only so that runDemo can refuse them with its own message.
struct DemoArguments {
  std::vector<std::string> words;
};

constexpr CommandHelp demoHelp = {
    .usage = "usage: orb-host demo\n",
    .before =
        "\n"
        "Scores the bundled sample log, whose CW QSOs choose the bundled CW contest:\n"
        "the same as orb-host score data/sample-log-cw.cbr\n",
};

CommandLine demoLine(DemoArguments& given) {
  CommandLine line("demo", demoHelp);
  line.arguments(given.words);
  return line;
}

// Runs the same path as score, with no contest or call set, so the sample log's own QSOs and
// header choose them. One path and one job keep it in this process and without a summary table.
int runDemo(HostContext& context, const std::vector<std::string>& args) {
  DemoArguments given;
  demoLine(given).parse(args);
  if (!given.words.empty()) throw UserError("demo takes no arguments");
  context.readableDefinition("");  // says when there is no data folder
  writeStandardOutput("Demo: the bundled ORB-CW contest and sample log\n\n");
  return scoreLogs(context, {}, {context.dataPath("sample-log-cw.cbr")}, 1);
}

}  // namespace

const Command scoreCommand = {"score", "replay logs and print the score summary",
                              helpOf<ScoreArguments, scoreLine>, runScore};
const Command demoCommand = {"demo", "score the bundled sample log with the bundled CW contest",
                             helpOf<DemoArguments, demoLine>, runDemo};

}  // namespace orb::host
