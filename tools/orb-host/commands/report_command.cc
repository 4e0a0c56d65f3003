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
#include "module/core_library.h"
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
  module.setQuiet(true);
  std::string mismatch;
  {
    OpenContest contest(module, definition);
    if (contest.ok()) mismatch = modeMismatch(module.exports(), modes);
  }
  module.setQuiet(false);
  return mismatch;
}

// A whole number of at least 0 for the option, else `fallback`.
int countOption(const Arguments& arguments, const std::string& name, int fallback) {
  if (!arguments.has(name)) return fallback;
  const int value = parseIntOption(name, arguments.value(name));
  if (value < 0) throw UserError("option --" + name + " needs a number of at least 0");
  return value;
}

}  // namespace

int runReport(HostContext& context, const std::vector<std::string>& args) {
  const Arguments arguments(
      args, {{"contest"}, {"output", "-o"}, {"check", "", false}, {"window"}, {"penalty"}});
  if (arguments.positionals().empty()) throw UserError("report needs at least one LOG file");
  if (!arguments.has("output")) throw UserError("report needs the output file: -o OUT");
  for (const char* option : {"window", "penalty"})
    if (arguments.has(option) && !arguments.has("check"))
      throw UserError(std::string("--") + option + " is an option of --check");
  CheckOptions checking;
  checking.rules.window = countOption(arguments, "window", checking.rules.window);
  checking.penalty = countOption(arguments, "penalty", checking.penalty);
  const std::string given = arguments.value("contest");
  if (!given.empty()) context.readableDefinition(given);
  const std::string output = arguments.value("output");
  std::vector<std::string> inputs;
  if (!given.empty()) inputs.push_back(context.definition(given));
  if (!context.cty.empty()) inputs.push_back(context.cty);
  for (const std::string& path : arguments.positionals()) inputs.push_back(systemPath(path));
  refuseInputAsOutput(output, inputs);

  // Each log's modes choose its contest, as for score. Each log is read
  // again for its report, so that one log's text is held at a time.
  std::vector<std::string> definitions;
  for (const std::string& path : arguments.positionals()) {
    const LogOverview overview = readLogForReplay(path).overview;
    requireQsoLines(path, overview.qsoLines > 0, "no report written");
    definitions.push_back(chooseContest(context, given, overview.modes).definition);
    if (const std::string mismatch =
            modeMismatchOf(*context.module, definitions.back(), overview.modes);
        !mismatch.empty())
      throw UserError(path + ": " + mismatch + "; no report written");
  }
  for (const std::string& definition : definitions)
    for (const std::string& input : context.definitionInputs(definition)) inputs.push_back(input);
  refuseInputAsOutput(output, inputs);

  std::vector<LogReport> reports;
  bool problems = false;
  std::string title;
  // The core library holds one contest at a time: the continents of the
  // worked calls come from the contest of the log at hand.
  std::unique_ptr<CallContinents> continents;
  std::string continentsOf;
  const ContinentOfCall continentOf = [&](const std::string& call) {
    return continents->continentOf(call);
  };
  for (size_t i = 0; i < definitions.size(); ++i) {
    const LogText log = readLogForReplay(arguments.positionals()[i]);
    if (const std::string other = otherContestWarning(
            log.overview.contest, definitionValue(definitions[i], "CONTEST_SHORTNAME"));
        !other.empty()) {
      errorLine("orb-host: warning: " + log.path + ": " + other);
      problems = true;
    }
    if (!continents || continentsOf != definitions[i]) {
      continents.reset();
      continents = std::make_unique<CallContinents>(*context.platform, definitions[i]);
      continentsOf = definitions[i];
    }
    reports.push_back(reportOfLog(*context.module, definitions[i], log, continentOf));
    const ReplayResult& result = reports.back().result;
    problems = problems || hasProblems(result);
    if (!result.loadProblems.empty())
      errorLine("orb-host: the contest loaded with " + std::to_string(result.loadProblems.size()) +
                " problem(s); the scores of the report are not the contest's");
    for (const auto& [where, bad] : result.malformed)
      errorLine("orb-host: " + describe(where, true) + ": malformed: " + bad.reason);
    for (const auto& [call, message] : result.ownCallMessages)
      errorLine("orb-host: own call " + call + ": " + messagePrefix + message);
    for (const Refusal& refusal : result.refusals)
      errorLine("orb-host: " + describe(refusal.where, true) + ": " + refusal.call + " " +
                (refusal.logged ? "logged, not scored" : "not logged"));
    // Logs of both editions: the page is titled with both names.
    const std::string name = definitionValue(definitions[i], "CONTEST_NAME");
    if (title.find(name) == std::string::npos) title += (title.empty() ? "" : " / ") + name;
  }
  // The logs checked against each other, each scored again in the check.
  std::optional<CheckResult> check;
  if (arguments.has("check")) {
    checking.contest = given;
    check = checkLogs(context, arguments.positionals(), checking);
  }
  writeOutputFile(output, reportPage(title, reports, check ? &*check : nullptr, checking.penalty),
                  inputs);
  std::string done = "Report of " + std::to_string(reports.size()) + " log" +
                     (reports.size() == 1 ? "" : "s") + " written to " + output;
  if (isStandardOutput(output))
    errorLine("orb-host: " + done);
  else
    writeShown(done + "\n");
  return problems ? exitProblems : 0;
}

}  // namespace orb::host
