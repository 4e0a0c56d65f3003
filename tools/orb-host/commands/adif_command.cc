// adif: export a log through the module's ADIF export, the dialog answered
// from the command line. The module exports into a scratch folder of
// orb-host's own; the file is then written to the user's output by the
// rules of host_files.h.
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/options.h"
#include "commands/commands.h"
#include "files/host_files.h"
#include "files/host_output.h"
#include "logs/adif_export.h"
#include "logs/contest_choice.h"
#include "logs/log_reader.h"
#include "logs/logged_reports.h"
#include "logs/replay.h"
#include "logs/score_report.h"
#include "module/module_api.h"
#include "module/session_window.h"
#include "platform/platform.h"
#include "report/report_data.h"

namespace orb::host {

namespace {

std::string joinedItems(const std::vector<std::string>& items) {
  std::string out;
  for (const std::string& item : items)
    if (!item.empty()) out += (out.empty() ? "" : ", ") + item;
  return out;
}

// The module's failure messages of an export: "ADIF EXPORT FAILED: ..." and
// "ADIF EXPORT ABORTED: ...".
bool isExportFailure(const std::string& message) {
  return message.rfind("ADIF EXPORT FAILED", 0) == 0 ||
         message.rfind("ADIF EXPORT ABORTED", 0) == 0;
}

// The message as the user should read it: the user's path where the module
// named orb-host's scratch file.
std::string inUserTerms(std::string message, const std::string& scratch, const std::string& user) {
  for (size_t at = message.find(scratch); at != std::string::npos;
       at = message.find(scratch, at + user.size()))
    message.replace(at, scratch.size(), user);
  return message;
}

// The host's log file, written into the scratch folder: the log-file lines
// LOGQSO returned, one a line, gathered as the log is replayed.
struct HostLog {
  ReplayResult result;
  std::string path;
  size_t qsos = 0;
};

HostLog writeHostLog(LoadedModule& module, const std::string& ownCall, const std::string& logPath,
                     std::string_view text, ScratchFolder& scratch, const std::string& output) {
  HostLog hostLog;
  std::string lines;
  Replay replay(
      module, ownCall,
      [&](const LineRef&, const LogQso& qso, const std::string&, const std::string& logFileLine) {
        lines += withLoggedFields(logFileLine, qso) + "\r\n";
        ++hostLog.qsos;
      });
  replayLogText(replay, logPath, overviewOf(text).headerCall, text);
  hostLog.result = replay.finish();
  // The module's export reads the host log as every file it reads: a log
  // whose host log would be larger is refused in the user's terms.
  const auto limit = static_cast<size_t>(platform::maxReadableFileBytes);
  if (lines.size() > limit) {
    const size_t perQso = lines.size() / std::max<size_t>(hostLog.qsos, 1);
    throw UserError("cannot export " + logPath + ": its " + std::to_string(hostLog.qsos) +
                    " QSOs make a host log of " + std::to_string((lines.size() >> 20) + 1) +
                    " MB, and the module's export reads at most " + std::to_string(limit >> 20) +
                    " MB (about " + std::to_string(limit / std::max<size_t>(perQso, 1)) +
                    " QSOs); export the log in parts");
  }
  hostLog.path = systemPath(scratch.create("host.log", lines, output));
  return hostLog;
}

// What of the log did not reach the export, grouped by why: "" when every
// QSO line did.
std::string notExported(const ReplayResult& result) {
  std::vector<std::pair<std::string, std::vector<int>>> reasons;  // in order of first use
  auto add = [&](const std::string& reason, int line) {
    for (auto& [known, lines] : reasons)
      if (known == reason) {
        lines.push_back(line);
        return;
      }
    reasons.push_back({reason, {line}});
  };
  int count = 0;
  for (const auto& [where, bad] : result.malformed)
    if (bad.qsoLine) {
      add("malformed", where.line);
      ++count;
    }
  for (const Refusal& refusal : result.refusals)
    if (!refusal.logged) {
      add("not logged: " + refusal.reason, refusal.where.line);
      ++count;
    }
  if (count == 0) return {};
  std::string text = std::to_string(count) + " QSO line" + (count == 1 ? "" : "s") +
                     " of the log could not be exported:\n";
  for (const auto& [reason, lines] : reasons) {
    std::string numbers;
    for (int line : lines) numbers += (numbers.empty() ? "" : ", ") + std::to_string(line);
    text += "  " + std::to_string(lines.size()) + " " + reason + " (line" +
            (lines.size() == 1 ? " " : "s ") + numbers + ")\n";
  }
  return text;
}

}  // namespace

int runAdif(HostContext& context, const std::vector<std::string>& args) {
  const Arguments arguments(args, {{"contest"}, {"call"}, {"output", "-o"}, {"newline-after"}});
  if (arguments.positionals().size() != 1) throw UserError("adif needs exactly one LOG file");
  if (!arguments.has("output")) throw UserError("adif needs the output file: -o OUT");
  const std::string logPath = arguments.positionals().front();
  const std::string output = arguments.value("output");
  refuseInputAsOutput(output, {systemPath(logPath)});
  std::optional<std::string> text = readLogText(systemPath(logPath));
  const LogOverview overview = overviewOf(*text);
  requireQsoLines(logPath, overview.qsoLines > 0, "nothing exported");
  // The log's modes choose its contest, as for score and cabrillo.
  const std::string definition =
      chooseContest(context, arguments.value("contest"), overview.modes).definition;
  std::vector<std::string> inputs = context.definitionInputs(definition);
  inputs.push_back(systemPath(logPath));
  refuseInputAsOutput(output, inputs);
  const std::string otherContest =
      otherContestWarning(overview.contest, definitionValue(definition, "CONTEST_SHORTNAME"));
  setClockToQso(*context.module, minuteOfQso(overview.firstDate, overview.firstTime));
  OpenContest contest(*context.module, definition);
  if (!contest.ok())
    throw UserError("the module could not open the contest definition " +
                    context.shownDefinition(definition));
  ScratchFolder scratch;
  HostLog hostLog =
      writeHostLog(*context.module, arguments.value("call"), logPath, *text, scratch, output);
  text.reset();  // the export needs what it reads from the host log only
  ReplayResult& result = hostLog.result;
  result.loadProblems = contest.messages();
  const std::string& hostLogPath = hostLog.path;
  const std::string exportPath = systemPath(scratch.pathOf("export.adi"));

  const AdifOutcome outcome = runAdifExport(
      context, definition, hostLogPath, AdifChoice{arguments.list("newline-after"), exportPath});
  if (!outcome.unknownItem.empty())
    throw UserError("--newline-after " + outcome.unknownItem + " is no item of the export (" +
                    joinedItems(outcome.offered) + ", or all)");
  if (!outcome.dialogShown)
    throw UserError("cannot write " + output + ": the module showed no ADIF export dialog");
  for (const std::string& message : outcome.messages)
    errorLine(messagePrefix + inUserTerms(message, exportPath, output));
  for (const std::string& message : outcome.messages)
    if (isExportFailure(message))
      throw UserError("cannot write " + output + ": the module's export failed (" +
                      inUserTerms(message, exportPath, output) + ")");
  const std::optional<std::string> exported = readWholeFile(exportPath);
  if (!exported) throw UserError("cannot write " + output + ": the module wrote no ADIF file");
  writeOutputFile(output, *exported, inputs);

  if (!otherContest.empty()) errorLine("orb-host: warning: " + logPath + ": " + otherContest);
  if (!result.loadProblems.empty())
    errorLine("orb-host: the contest loaded with " + std::to_string(result.loadProblems.size()) +
              " problem(s)");
  for (const auto& [call, message] : result.ownCallMessages)
    errorLine("orb-host: own call " + call + ": " + messagePrefix + message);
  for (const auto& [where, bad] : result.malformed)
    errorLine("orb-host: " + describe(where, false) + ": malformed: " + bad.reason);
  for (const Refusal& refusal : result.refusals) {
    errorLine("orb-host: " + describe(refusal.where, false) + ": " + refusal.call +
              (refusal.logged ? " exported, not scored: " : " not logged, not exported: ") +
              refusalMessages(refusal));
  }
  const std::string done = "Exported " + std::to_string(hostLog.qsos) + " QSOs to " + output +
                           "\n" + notExported(result);
  // With the file on standard output, the summary goes beside it.
  if (isStandardOutput(output)) {
    for (size_t at = 0; at < done.size();) {
      const size_t end = done.find('\n', at);
      errorLine("orb-host: " + done.substr(at, end - at));
      at = end + 1;
    }
  } else {
    writeShown(done);
  }
  return hasProblems(result) || !otherContest.empty() ? exitProblems : 0;
}

}  // namespace orb::host
