// score, demo and cabrillo: replay logs through the module and report.
#include <string>
#include <vector>

#include "cabrillo_writer.h"
#include "commands.h"
#include "host_files.h"
#include "host_output.h"
#include "log_reader.h"
#include "module_api.h"
#include "options.h"
#include "replay.h"
#include "score_report.h"

namespace orb::host {

namespace {

const std::vector<OptionSpec> kLogOptions = {{"contest"}, {"call"}};

// Reads the logs, opens the contest and replays them.
struct Replayed {
  std::vector<LogFile> logs;
  ReplayResult result;
  std::string contestName;
};

void openOrFail(const OpenContest& contest, const std::string& definition) {
  if (!contest.ok())
    throw UserError("the module could not open the contest definition " + definition);
}

std::vector<LogFile> readLogs(const std::vector<std::string>& paths) {
  std::vector<LogFile> logs;
  for (const std::string& path : paths) logs.push_back(readLog(systemPath(path)));
  for (size_t i = 0; i < logs.size(); ++i) logs[i].path = paths[i];
  return logs;
}

int scoreLogs(HostContext& context, const std::string& definition,
              const std::vector<std::string>& logPaths, const std::string& ownCall) {
  std::vector<LogFile> logs = readLogs(logPaths);
  OpenContest contest(*context.module, definition);
  openOrFail(contest, definition);
  ReplayResult result = replayLogs(*context.module, logs, ownCall);
  result.loadProblems = contest.messages();
  writeStandardOutput(scoreSummary(definitionValue(definition, "CONTEST_NAME"), logs, result));
  return hasProblems(result) ? kExitProblems : 0;
}

// One line on standard error for each problem of a replay that writes a
// file rather than a summary (the load problems were shown as the module's
// messages).
void reportProblems(const std::vector<LogFile>& logs, const ReplayResult& result) {
  const bool withFile = logs.size() > 1;
  if (!result.loadProblems.empty())
    errorLine("orb-host: the contest loaded with " + std::to_string(result.loadProblems.size()) +
              " problem(s); the claimed score is not the contest's");
  for (const auto& [where, bad] : result.malformed)
    errorLine("orb-host: " + describe(where, withFile) + ": malformed: " + bad.reason);
  for (const Refusal& refusal : result.refusals) {
    std::string messages;
    for (const std::string& message : refusal.messages)
      messages += (messages.empty() ? "" : " / ") + message;
    errorLine("orb-host: " + describe(refusal.where, withFile) + ": " + refusal.call + " " +
              (refusal.logged ? "logged, not scored" : "not logged") + ": " +
              (messages.empty() ? "no message" : messages));
  }
}

}  // namespace

int runScore(HostContext& context, const std::vector<std::string>& args) {
  const Arguments arguments(args, kLogOptions);
  if (arguments.positionals().empty()) throw UserError("score needs at least one LOG file");
  return scoreLogs(context, context.readableDefinition(arguments.value("contest")),
                   arguments.positionals(), arguments.value("call"));
}

int runDemo(HostContext& context, const std::vector<std::string>& args) {
  const Arguments arguments(args, {});
  if (!arguments.positionals().empty()) throw UserError("demo takes no arguments");
  const std::string definition = context.readableDefinition("");
  writeStandardOutput("Demo: the bundled ORB-CW contest and sample log\n\n");
  return scoreLogs(context, definition, {context.dataPath("sample-log-cw.cbr")}, "");
}

int runCabrillo(HostContext& context, const std::vector<std::string>& args) {
  const Arguments arguments(args, {{"contest"},
                                   {"call"},
                                   {"output", "-o"},
                                   {"category-operator"},
                                   {"category-band"},
                                   {"category-mode"},
                                   {"category-power"}});
  if (arguments.positionals().size() != 1) throw UserError("cabrillo needs exactly one LOG file");
  const std::string definition = context.readableDefinition(arguments.value("contest"));
  const std::string output = arguments.value("output");
  const std::vector<std::string> inputs = {systemPath(arguments.positionals().front()), definition};
  refuseInputAsOutput(output, inputs);
  std::vector<LogFile> logs = readLogs(arguments.positionals());
  OpenContest contest(*context.module, definition);
  openOrFail(contest, definition);

  const ModuleExports& m = context.module->exports();
  CabrilloHeader header;
  header.contest = definitionValue(definition, "CONTEST_SHORTNAME");
  header.categories = chooseCategories(m, arguments, logs.front());
  ReplayResult result = replayLogs(*context.module, logs, arguments.value("call"));
  result.loadProblems = contest.messages();
  header.callsign = result.ownCalls.empty() ? logs.front().headerCall : result.ownCalls.front();
  header.claimedScore = result.totals.score;
  header.kept = keptHeaderLines(logs.front());
  writeOutputFile(output, cabrilloLog(m, header, result.storedLines), inputs);
  reportProblems(logs, result);
  return hasProblems(result) ? kExitProblems : 0;
}

}  // namespace orb::host
