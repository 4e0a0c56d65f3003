// adif: export a log through the module's ADIF export, the dialog answered
// from the command line. The module exports into a scratch file of
// orb-host's own (ScratchFiles); the file is then written to the user's
// output by the rules of host_files.h.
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
#include "logs/host_log_parts.h"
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

// The module's export reads a host log as every file it reads, up to its
// size limit: the log goes to it in parts of at most this many bytes, each
// exported on its own and the records of all gathered into one ADIF file.
// Parts well below the limit keep the memory of each export small.
constexpr size_t hostLogPartBytes = 4u << 20;
static_assert(hostLogPartBytes <= static_cast<size_t>(platform::maxReadableFileBytes));

// The host's log file, written into scratch files in parts: the
// log-file lines LOGQSO returned, one a line, gathered as the log is
// replayed.
struct HostLog {
  ReplayResult result;
  std::vector<std::string> parts;  // the parts' paths, in log order
  size_t qsos = 0;
};

HostLog writeHostLog(LoadedModule& module, const std::string& ownCall, const LogText& log,
                     ScratchFiles& scratch, const std::string& output) {
  HostLog hostLog;
  HostLogParts parts(hostLogPartBytes, [&](std::string_view part) {
    const std::string name = "host-" + std::to_string(hostLog.parts.size() + 1) + ".log";
    hostLog.parts.push_back(systemPath(scratch.create(name, part, output)));
  });
  Replay replay(
      module, ownCall,
      [&](const LineRef&, const LogQso& qso, const std::string&, const std::string& logFileLine) {
        parts.add(withLoggedFields(logFileLine, qso) + "\r\n");
        ++hostLog.qsos;
      });
  replayLogText(replay, log);
  hostLog.result = replay.finish();
  parts.finish();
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

struct AdifArguments {
  std::string contest, call, output;
  std::vector<std::string> newlineAfter, logs;
};

constexpr CommandHelp adifHelp = {
    .usage =
        "usage: orb-host adif [--contest FILE] [--call CALL] LOG -o OUT\n"
        "                     [--newline-after ITEM]...\n",
    .before =
        "\n"
        "Exports LOG as an ADIF file through the module's ADIF export: the log is\n"
        "replayed into a host log file, SETLOGFILENAME names it, and the export\n"
        "dialog of PROCESSADIFEXPORT is answered from the options: OUT as the file\n"
        "and a new line after each ITEM (an ADIF field name such as SRX, or \"all\";\n"
        "several may be given, also as a comma list). The module exports into a\n"
        "scratch file of orb-host's; OUT is then written by the rules of\n"
        "orb-host --help. A failure the module reports fails the command.\n"
        "The signal reports are exported as the log holds them. The command ends\n"
        "with how many QSO lines of LOG it could not export, by reason (malformed,\n"
        "refused by the module, outside the band plan or the contest's session),\n"
        "with their line numbers; exit status 2 when there were any.\n",
};

CommandLine adifLine(AdifArguments& given) {
  CommandLine line("adif", adifHelp);
  line.text("--contest", "FILE", given.contest);
  line.call("--call", "CALL", given.call);
  line.text("--output,-o", "OUT", given.output);
  line.list("--newline-after", "ITEM", given.newlineAfter);
  line.arguments(given.logs);
  return line;
}

int runAdif(HostContext& context, const std::vector<std::string>& args) {
  AdifArguments given;
  CommandLine line = adifLine(given);
  line.parse(args);
  if (given.logs.size() != 1) throw UserError("adif needs exactly one LOG file");
  if (!line.given("--output")) throw UserError("adif needs the output file: -o OUT");
  const std::string logPath = given.logs.front();
  const std::string output = given.output;
  refuseInputAsOutput(output, {systemPath(logPath)});
  std::optional<LogText> log = readLogForReplay(logPath);
  const LogOverview overview = log->overview;
  requireQsoLines(logPath, overview.qsoLines > 0, "nothing exported");
  // The log's modes choose its contest, as for score and cabrillo.
  const std::string definition = chooseContest(context, given.contest, overview.modes).definition;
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
  ScratchFiles scratch;
  HostLog hostLog = writeHostLog(*context.module, given.call, *log, scratch, output);
  log.reset();  // the export needs what it reads from the host log only
  ReplayResult& result = hostLog.result;
  result.loadProblems = contest.messages();
  const std::string exportPath = systemPath(scratch.pathOf("export.adi"));

  // Each part exported in turn, its records written to the output as it
  // comes: the file holds the header of the first export and the records
  // of all. A failure on the way leaves the user's file as it was.
  CommandOutput adif(output, inputs);
  for (size_t part = 0; part < hostLog.parts.size(); ++part) {
    const AdifOutcome outcome = runAdifExport(context, definition, hostLog.parts[part],
                                              AdifChoice{given.newlineAfter, exportPath});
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
    adif.write(part == 0 ? std::string_view(*exported) : adifRecords(*exported));
  }
  adif.finish();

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

}  // namespace

const Command adifCommand = {"adif", "export a log as ADIF through the module's export",
                             helpOf<AdifArguments, adifLine>, runAdif};

}  // namespace orb::host
