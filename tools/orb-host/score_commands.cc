// score and demo: replay logs through the module and report.
#include <string>
#include <vector>

#include "commands.h"
#include "host_output.h"
#include "log_reader.h"
#include "module_api.h"
#include "options.h"
#include "replay.h"
#include "score_report.h"

namespace orb::host {

namespace {

// runScore asks for these values by the same names, so a renamed option has to change there too.
const std::vector<OptionSpec> kLogOptions = {{"contest"}, {"call"}};

// Reads the logs, opens the contest and replays them.
struct Replayed {
  std::vector<LogFile> logs;
  ReplayResult result;
  std::string contestName;
};

// Called before the replay, so no log is replayed against a contest that failed to open.
void openOrFail(const OpenContest& contest, const std::string& definition) {
  if (!contest.ok())
    throw UserError("the module could not open the contest definition " + definition);
}

std::vector<LogFile> readLogs(const std::vector<std::string>& paths) {
  std::vector<LogFile> logs;
  for (const std::string& path : paths) logs.push_back(readLog(systemPath(path)));
  // The log was read through its systemPath form; this puts back the path as the caller gave it.
  // It relies on logs[i] having come from paths[i].
  for (size_t i = 0; i < logs.size(); ++i) logs[i].path = paths[i];
  return logs;
}

// Shared by score and demo. All logs go through one open contest in a single replay and yield one
// summary.
int scoreLogs(HostContext& context, const std::string& definition,
              const std::vector<std::string>& logPaths, const std::string& ownCall) {
  std::vector<LogFile> logs = readLogs(logPaths);
  OpenContest contest(*context.module, definition);
  openOrFail(contest, definition);
  ReplayResult result = replayLogs(*context.module, logs, ownCall);
  // Set before the summary and the exit status, since both are worked out from result.
  result.loadProblems = contest.messages();
  writeStandardOutput(scoreSummary(definitionValue(definition, "CONTEST_NAME"), logs, result));
  // Problems change only the exit status; the summary has been written by then.
  return hasProblems(result) ? kExitProblems : 0;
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
  // Looked up before the heading is written, so an error thrown here leaves no heading behind.
  const std::string definition = context.readableDefinition("");
  writeStandardOutput("Demo: the bundled ORB-CW contest and sample log\n\n");
  return scoreLogs(context, definition, {context.dataPath("sample-log-cw.cbr")}, "");
}

}  // namespace orb::host
