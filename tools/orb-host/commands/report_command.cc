// report: score each log on its own and write one HTML page with the
// score summaries, rate sheets and charts, and for two or three logs their
// comparison.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/options.h"
#include "check/crosscheck.h"
#include "commands/commands.h"
#include "files/host_files.h"
#include "files/host_output.h"
#include "logs/contest_choice.h"
#include "logs/log_reader.h"
#include "logs/replay.h"
#include "logs/score_report.h"
#include "module/core_calls.h"
#include "module/module_api.h"
#include "report/report_data.h"
#include "report/report_html.h"

namespace orb::host {

namespace {

// Why the log's QSOs do not fit the contest of `definition` (all of the
// mode it does not score), or "": asked of a quiet open of the contest,
// whose messages the report's own open shows.
std::string modeMismatchOf(LoadedModule& module, const std::string& definition,
                           const ModeCounts& modes) {
  // Quiet is switched off again at the end, not set back to an earlier state, so a caller that
  // needs a quiet module has to set it anew.
  module.setQuiet(true);
  std::string mismatch;
  {
    // The inner scope closes this contest before messages are let through again. A contest that
    // does not open gives no mismatch.
    OpenContest contest(module, definition);
    if (contest.ok()) mismatch = modeMismatch(module.exports(), modes);
  }
  module.setQuiet(false);
  return mismatch;
}

struct ReportArguments {
  std::string contest, output;
  bool check = false;
  // The defaults come from CheckOptions, but the help in reportLine quotes them as plain text, so
  // a change there has to be made in the help too.
  int window = CheckOptions().rules.window, penalty = CheckOptions().penalty;
  std::vector<std::string> logs;
};

constexpr CommandHelp reportHelp = {
    .usage =
        "usage: orb-host report [--contest FILE] [--check [--window MIN] [--penalty N]] LOG...\n"
        "                       -o OUT\n",
    .before =
        "\n"
        "Scores each LOG on its own (a fresh open of the contest, the log's own call)\n"
        "and writes one self-contained HTML page to OUT: for two or three logs first\n"
        "their cumulative scores on one time axis and the multipliers each worked\n"
        "alone beside those all worked; then the sections logs are compared by:\n"
        "rate-comparison (QSOs per hour side by side, the hour's leader, who is\n"
        "ahead), missed-multipliers (those another log worked: who, band, first\n"
        "time), continents (QSOs and points by continent of the worked station),\n"
        "band-hours (a heat map of QSOs by band and hour) and mult-timeline (new\n"
        "multipliers per hour and band); then per log the score by band and mode,\n"
        "the multipliers by the band each was first worked on, the QSOs of every\n"
        "hour and band as a rate sheet and a stacked bar chart, and the cumulative\n"
        "QSOs and multipliers as a line chart. The charts span the contest's hours:\n"
        "the module's session of the contest the log's first QSO belongs to (the\n"
        "module's clock is set to that QSO for the open). The page fetches nothing\n"
        "and runs no script. OUT must not be one of the inputs. Each log's QSOs\n"
        "choose its contest as for score unless --contest is given.\n",
    .after = "Exit status 2 when a log has malformed lines or refused QSOs.\n",
    .column = 16,
};

CommandLine reportLine(ReportArguments& given) {
  CommandLine line("report", reportHelp);
  line.text("--contest", "FILE", given.contest);
  // Two spellings of one option; runReport asks for it by the long one.
  line.text("--output,-o", "OUT", given.output);
  line.flag("--check", given.check)
      .column(11)
      .listed(
          "check the logs against each other as crosscheck does and show\n"
          "per log the nil, busted and unique QSOs, the claimed, computed\n"
          "and checked scores and the QSOs that lost credit (log-check)");
  line.number("--window", "MIN", given.window, 0)
      .listed("with --check: QSOs match within MIN minutes (default 5)");
  line.number("--penalty", "N", given.penalty, 0)
      .listed(
          "with --check: a nil or busted call costs N times its points\n"
          "besides the QSO (default 1)");
  line.arguments(given.logs);
  return line;
}

}  // namespace

// Works in passes. The options and output name are checked first, then every log chooses its
// contest and is tested, and only then is each log scored; a log that does not fit thus stops the
// report before any scoring. The page is written in one piece at the end. Problems found while
// scoring do not stop it but turn the status into exitProblems.
int runReport(HostContext& context, const std::vector<std::string>& args) {
  ReportArguments parsed;
  CommandLine line = reportLine(parsed);
  line.parse(args);
  if (parsed.logs.empty()) throw UserError("report needs at least one LOG file");
  if (!line.given("--output")) throw UserError("report needs the output file: -o OUT");
  // Refused rather than ignored, since without --check they would change nothing.
  for (const char* option : {"--window", "--penalty"})
    if (line.given(option) && !parsed.check)
      throw UserError(std::string(option) + " is an option of --check");
  CheckOptions checking;
  checking.rules.window = parsed.window;
  checking.penalty = parsed.penalty;
  const std::string given = parsed.contest;
  // Called only for its error: a contest that cannot be read is reported before any log is opened.
  // The result is not needed.
  if (!given.empty()) context.readableDefinition(given);
  const std::string output = parsed.output;
  std::vector<std::string> inputs;
  if (!given.empty()) inputs.push_back(context.definition(given));
  if (!context.cty.empty()) inputs.push_back(context.cty);
  for (const std::string& path : parsed.logs) inputs.push_back(systemPath(path));
  // The first of two tests, with the inputs known from the command line, so that a bad OUT fails
  // before any log is read.
  refuseInputAsOutput(output, inputs);

  // Each log's modes choose its contest, as for score. Each log is read
  // again for its report, so that one log's text is held at a time.
  std::vector<std::string> definitions;
  // definitions runs parallel to parsed.logs: entry i is the contest of log i, and the scoring
  // loop relies on it. A log that fails throws, so no entry is ever skipped.
  for (const std::string& path : parsed.logs) {
    const LogOverview overview = readLogForReplay(path).overview;
    requireQsoLines(path, overview.qsoLines > 0, "no report written");
    definitions.push_back(chooseContest(context, given, overview.modes).definition);
    // Chiefly for a contest forced with --contest. Unlike score, which gives such a log a report
    // of its own, this ends the whole command.
    if (const std::string mismatch =
            modeMismatchOf(*context.module, definitions.back(), overview.modes);
        !mismatch.empty())
      throw UserError(path + ": " + mismatch + "; no report written");
  }
  // The files a definition draws on are known only now that the contests are chosen, so the output
  // is tested again with them added.
  for (const std::string& definition : definitions)
    for (const std::string& input : context.definitionInputs(definition)) inputs.push_back(input);
  refuseInputAsOutput(output, inputs);

  std::vector<LogReport> reports;
  bool problems = false;
  std::string title;
  // The core library holds one contest at a time: the continents of the
  // worked calls come from the contest of the log at hand.
  std::unique_ptr<CallContinents> continents;
  // The definition `continents` was made from, so that neighbouring logs of one contest share it.
  // Logs in the order CW, SSB, CW make it three times.
  std::string continentsOf;
  // Captures the pointer by reference and so follows each replacement. It has to be called only
  // once the loop has filled `continents`.
  const ContinentOfCall continentOf = [&](const std::string& call) {
    return continents->continentOf(call);
  };
  for (size_t i = 0; i < definitions.size(); ++i) {
    const LogText log = readLogForReplay(parsed.logs[i]);
    if (const std::string other = otherContestWarning(
            log.overview.contest, definitionValue(definitions[i], "CONTEST_SHORTNAME"));
        !other.empty()) {
      errorLine("orb-host: warning: " + log.path + ": " + other);
      problems = true;
    }
    if (!continents || continentsOf != definitions[i]) {
      // The old one has to go first: make_unique alone would build the new one while the old still
      // held the core library's one contest.
      continents.reset();
      continents = std::make_unique<CallContinents>(*context.platform, definitions[i]);
      continentsOf = definitions[i];
    }
    reports.push_back(reportOfLog(*context.module, definitions[i], log, continentOf));
    // Refers into the vector, so it holds only until the next push_back, which comes in the next
    // pass.
    const ReplayResult& result = reports.back().result;
    problems = problems || hasProblems(result);
    // From here on problems are only told, on standard error; the log stays in the report.
    if (!result.loadProblems.empty())
      errorLine("orb-host: the contest loaded with " + std::to_string(result.loadProblems.size()) +
                " problem(s); the scores of the report are not the contest's");
    for (const auto& [where, bad] : result.malformed)
      errorLine("orb-host: " + describe(where, true) + ": malformed: " + bad.reason);
    for (const auto& [call, message] : result.ownCallMessages)
      errorLine("orb-host: own call " + call + ": " + messagePrefix + message);
    for (const Refusal& refusal : result.refusals)
      errorLine("orb-host: " + describe(refusal.where, true) + ": " + refusal.call + " " +
                (refusal.logged ? "logged, not scored" : "not logged") + ": " +
                refusalMessages(refusal));
    // Logs of both editions: the page is titled with both names.
    const std::string name = definitionValue(definitions[i], "CONTEST_NAME");
    // Each name is added once, in the order of the logs: two CW logs and an SSB log give the CW
    // name, " / " and the SSB name.
    if (title.find(name) == std::string::npos) title += (title.empty() ? "" : " / ") + name;
  }
  // The logs checked against each other, each scored again in the check.
  std::optional<CheckResult> check;
  // The check is given the --contest value as typed and the paths, not the definitions or the
  // reports made above.
  if (parsed.check) {
    checking.contest = given;
    check = checkLogs(context, parsed.logs, checking);
  }
  // The page takes the check by pointer, null when --check was not given.
  writeOutputFile(output, reportPage(title, reports, check ? &*check : nullptr, checking.penalty),
                  inputs);
  std::string done = "Report of " + std::to_string(reports.size()) + " log" +
                     (reports.size() == 1 ? "" : "s") + " written to " + output;
  // With "-o -" the page itself is on standard output, so the closing line goes to standard error
  // and stays out of the HTML.
  if (isStandardOutput(output))
    errorLine("orb-host: " + done);
  else
    writeShown(done + "\n");
  return problems ? exitProblems : 0;
}

const Command reportCommand = {"report", "write an HTML report with charts of one or more logs",
                               helpOf<ReportArguments, reportLine>, runReport};

}  // namespace orb::host
