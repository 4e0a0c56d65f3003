// cabrillo: the Cabrillo log of a log, with every QSO line of it, the
// categories the contest offers and the score the module claims for the
// entry.
#include <string>
#include <vector>

#include "base/options.h"
#include "commands/commands.h"
#include "files/host_files.h"
#include "files/host_output.h"
#include "logs/cabrillo_writer.h"
#include "logs/contest_choice.h"
#include "logs/log_reader.h"
#include "logs/replay.h"
#include "logs/score_report.h"
#include "module/module_api.h"
#include "module/session_window.h"
#include "report/report_data.h"
#include "text/ascii.h"

namespace orb::host {

namespace {

// One line on standard error for each problem of the replay (the load
// problems were shown as the module's messages).
void reportProblems(const ReplayResult& result) {
  if (!result.loadProblems.empty())
    errorLine("orb-host: the contest loaded with " + std::to_string(result.loadProblems.size()) +
              " problem(s); the claimed score is not the contest's");
  for (const auto& [call, message] : result.ownCallMessages)
    errorLine("orb-host: own call " + call + ": " + messagePrefix + message);
  for (const auto& [where, bad] : result.malformed)
    errorLine("orb-host: " + describe(where, false) + ": malformed: " + bad.reason);
  for (const Refusal& refusal : result.refusals) {
    errorLine("orb-host: " + describe(refusal.where, false) + ": " + refusal.call + " " +
              (refusal.logged ? "logged, not scored" : "not logged") + ": " +
              refusalMessages(refusal));
  }
}

// Keeps the module from printing its messages again for the life of the
// object.
class QuietModule {
 public:
  explicit QuietModule(LoadedModule& module) : module_(module) { module_.setQuiet(true); }
  ~QuietModule() { module_.setQuiet(false); }
  QuietModule(const QuietModule&) = delete;
  QuietModule& operator=(const QuietModule&) = delete;

 private:
  LoadedModule& module_;
};

// The score of only the QSOs of `band`, from a fresh open of the contest.
int32_t bandScore(HostContext& context, const std::string& definition, const LogFile& log,
                  const Band& band, const std::string& ownCall, std::vector<std::string>& notes) {
  LogFile onBand = log;
  onBand.qsos.clear();
  onBand.malformed.clear();
  for (const LogQso& qso : log.qsos)
    if (band.lower <= qso.khz && qso.khz <= band.upper) onBand.qsos.push_back(qso);
  QuietModule quiet(*context.module);
  OpenContest contest(*context.module, definition);
  if (!contest.ok())
    throw UserError("the module could not open the contest definition " +
                    context.shownDefinition(definition));
  const ReplayResult result = replayLogs(*context.module, {onBand}, ownCall);
  const int otherBands = static_cast<int>(log.qsos.size() - onBand.qsos.size());
  if (otherBands > 0)
    notes.push_back("the claimed score counts the " + std::to_string(onBand.qsos.size()) +
                    " QSO(s) on " + band.name + " only; " + std::to_string(otherBands) +
                    " other QSO(s) are in the log but not in the score");
  return result.totals.score;
}

}  // namespace

int runCabrillo(HostContext& context, const std::vector<std::string>& args) {
  const Arguments arguments(args, {{"contest"},
                                   {"call"},
                                   {"output", "-o"},
                                   {"category-operator"},
                                   {"category-band"},
                                   {"category-mode"},
                                   {"category-power"},
                                   {"category-transmitter"}});
  if (arguments.positionals().size() != 1) throw UserError("cabrillo needs exactly one LOG file");
  const std::string logPath = arguments.positionals().front();
  const std::string output = arguments.value("output");
  refuseInputAsOutput(output, {systemPath(logPath)});
  LogFile log = readLog(systemPath(logPath));
  log.path = logPath;
  requireQsoLines(logPath, holdsQsoLines(log), "no Cabrillo log written");
  const ModeCounts modes = countModes(log);
  const std::string definition =
      chooseContest(context, arguments.value("contest"), modes).definition;
  std::vector<std::string> inputs = context.definitionInputs(definition);
  inputs.push_back(systemPath(logPath));
  refuseInputAsOutput(output, inputs);

  // Said once the log is written, after any error.
  std::vector<std::string> notes;
  CabrilloHeader header;
  header.callsign = chooseCallsign(arguments, log);
  bool hasCallsignLine = false;
  for (const auto& [tag, value] : log.header)
    hasCallsignLine = hasCallsignLine || tag == "CALLSIGN";
  if (!hasCallsignLine && !arguments.has("call"))
    notes.push_back(logPath + " has no CALLSIGN line; CALLSIGN: " + header.callsign +
                    " is the sent call of its QSOs");
  header.contest = definitionValue(definition, "CONTEST_SHORTNAME");
  // A log of another contest is converted only when the contest is named.
  if (const std::string other =
          otherContestWarning(categoryValue(log.header, "CONTEST"), header.contest);
      !other.empty()) {
    if (!arguments.has("contest"))
      throw UserError(logPath + ": " + other +
                      "; no Cabrillo log written (name the contest with --contest to convert it)");
    notes.push_back("warning: " + logPath + ": " + other);
  }
  header.kept = keptHeaderLines(log);
  ReplayResult result;
  CabrilloQsos qsos;
  const Band* singleBand = nullptr;
  std::vector<Band> plan;
  int otherMode = 0;
  {
    const auto [yearDate, yearTime] = yearQsoOf(log);
    setClockToQso(*context.module, minuteOfQso(yearDate, yearTime));
    OpenContest contest(*context.module, definition);
    if (!contest.ok())
      throw UserError("the module could not open the contest definition " +
                      context.shownDefinition(definition));
    const ModuleExports& m = context.module->exports();
    // A log of the other mode would claim 0 under this contest's name.
    if (const std::string mismatch = modeMismatch(m, modes); !mismatch.empty())
      throw UserError(logPath + ": " + mismatch + "; no Cabrillo log written");
    otherMode = qsosOfOtherMode(m, modes);
    header.categories = chooseCategories(m, arguments, log);
    result = replayLogs(*context.module, {log}, header.callsign);
    result.loadProblems = contest.messages();
    qsos = cabrilloQsoLines(m, log, result);
    plan = readBands(m);
    const std::string bandCategory = categoryValue(header.categories, "CATEGORY-BAND");
    singleBand = bandOfCategory(plan, bandCategory);
    if (!singleBand && !bandCategory.empty() && !text::equalsIgnoreCase(bandCategory, "ALL"))
      notes.push_back("CATEGORY-BAND " + bandCategory +
                      " names no band of the band plan; the claimed score counts every band");
  }
  header.claimedScore =
      singleBand ? bandScore(context, definition, log, *singleBand, header.callsign, notes)
                 : result.totals.score;
  writeOutputFile(output, cabrilloLog(header, qsos.lines), inputs);
  for (const std::string& note : notes) errorLine("orb-host: " + note);
  reportProblems(result);
  if (qsos.fromInput > 0)
    errorLine("orb-host: " + std::to_string(qsos.fromInput) +
              " QSO line(s) the module did not log were written from the log's own fields");
  if (otherMode > 0)
    errorLine("orb-host: " + std::to_string(otherMode) +
              " QSO(s) of the mode this contest does not score are in the log, scoring nothing");
  if (qsos.asWritten > 0)
    errorLine("orb-host: " + std::to_string(qsos.asWritten) +
              " malformed QSO line(s) were written as they stand in the log");
  const bool otherContest =
      !otherContestWarning(categoryValue(log.header, "CONTEST"), header.contest).empty();
  return hasProblems(result) || otherContest ? exitProblems : 0;
}

}  // namespace orb::host
