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
int32_t bandScore(HostContext& context, const std::string& definition, const LogText& log,
                  const Band& band, const std::string& ownCall, std::vector<std::string>& notes) {
  QuietModule quiet(*context.module);
  OpenContest contest(*context.module, definition);
  if (!contest.ok())
    throw UserError("the module could not open the contest definition " +
                    context.shownDefinition(definition));
  Replay replay(*context.module, ownCall);
  LineHooks onBand;
  onBand.only = [&](const LogQso& qso) { return band.lower <= qso.khz && qso.khz <= band.upper; };
  replayLogText(replay, log, onBand);
  const ReplayResult result = replay.finish();
  const int otherBands = log.overview.modes.total() - result.qsoLines;
  if (otherBands > 0)
    notes.push_back("the claimed score counts the " + std::to_string(result.qsoLines) +
                    " QSO(s) on " + band.name + " only; " + std::to_string(otherBands) +
                    " other QSO(s) are in the log but not in the score");
  return result.totals.score;
}

// Replays the log once more, quietly, each QSO line of the log written as
// a Cabrillo line to `write` as it comes; `result` is the replay's.
CabrilloQsoLines writeQsoLines(HostContext& context, const std::string& definition,
                               const LogText& log, const std::string& ownCall,
                               const std::function<void(std::string_view)>& write,
                               ReplayResult& result) {
  QuietModule quiet(*context.module);
  OpenContest contest(*context.module, definition);
  if (!contest.ok())
    throw UserError("the module could not open the contest definition " +
                    context.shownDefinition(definition));
  CabrilloQsoLines lines(context.module->exports(), write);
  Replay replay(*context.module, ownCall,
                [&](const LineRef&, const LogQso&, const std::string& qsoLine, const std::string&) {
                  lines.logged(qsoLine);
                });
  replay.hideMessages();
  LineHooks hooks;
  hooks.after = [&](const LogLine& line) { lines.line(line); };
  replayLogText(replay, log, hooks);
  result = replay.finish();
  result.loadProblems = contest.messages();
  return lines;
}

struct CabrilloArguments {
  std::string contest, call, output;
  std::string categories[5];
  std::vector<std::string> logs;
};

constexpr const char* categoryOptions[] = {"category-operator", "category-band", "category-mode",
                                           "category-power", "category-transmitter"};

constexpr CommandHelp cabrilloHelp = {
    .usage =
        "usage: orb-host cabrillo [--contest FILE] [--call CALL] LOG [-o OUT]\n"
        "                         [--category-operator C] [--category-band C]\n"
        "                         [--category-mode C] [--category-power C]\n"
        "                         [--category-transmitter C]\n",
    .before =
        "\n"
        "Writes the Cabrillo 3.0 log of LOG (to OUT, else to standard output): the\n"
        "header with the contest, the own call, the categories and the claimed\n"
        "score the module computes, then every QSO line of LOG in its order, dupes\n"
        "and refused QSOs included, and END-OF-LOG. A QSO the module logged is its\n"
        "Cabrillo line; one it refused is written from the log's own fields, a\n"
        "malformed QSO line as it stands (standard error says how many). A\n"
        "transmitter-ID column of LOG is kept.\n"
        "CALLSIGN is --call, else the log's CALLSIGN line, else the sent call all\n"
        "its QSOs share; an empty one is an error. A category must be one the\n"
        "contest definition offers (the transmitter: ONE, TWO, LIMITED, UNLIMITED\n"
        "or SWL), whether it comes from the option or from the log's header;\n"
        "without either it is the first one offered (the transmitter is left out).\n"
        "A single-band CATEGORY-BAND claims the score of that band's QSOs alone.\n"
        "Other header lines of a Cabrillo LOG are kept.\n"
        "Without --contest the log's QSOs choose the bundled contest, as for score;\n"
        "a log whose QSOs are all of the mode its contest does not score is an error,\n"
        "and so is a log whose CONTEST line names another contest (unless --contest\n"
        "is given). Signal reports and X-QSO lines are written as the log holds them.\n"
        "Problems are reported on standard error; exit status 2 when there were any.\n"
        "OUT is never one of the inputs, and is written whole or not at all (see\n"
        "orb-host --help).\n",
};

CommandLine cabrilloLine(CabrilloArguments& given) {
  CommandLine line("cabrillo", cabrilloHelp);
  line.text("--contest", "FILE", given.contest);
  line.call("--call", "CALL", given.call);
  line.text("--output,-o", "OUT", given.output);
  // A category goes into a header line of the log as it is given when the
  // contest has no list of its kind.
  for (size_t i = 0; i < std::size(categoryOptions); ++i) {
    const std::string option = std::string("--") + categoryOptions[i];
    line.text(option, "C", given.categories[i], [option](const std::string& value) {
      return headerValueFault("option " + option, value);
    });
  }
  line.arguments(given.logs);
  return line;
}

int runCabrillo(HostContext& context, const std::vector<std::string>& args) {
  CabrilloArguments given;
  CommandLine line = cabrilloLine(given);
  line.parse(args);
  GivenOptions options;
  if (line.given("--call")) options["call"] = given.call;
  for (size_t i = 0; i < std::size(categoryOptions); ++i)
    if (line.given(std::string("--") + categoryOptions[i]))
      options[categoryOptions[i]] = given.categories[i];
  if (given.logs.size() != 1) throw UserError("cabrillo needs exactly one LOG file");
  const std::string logPath = given.logs.front();
  const std::string output = given.output;
  refuseInputAsOutput(output, {systemPath(logPath)});
  const LogText log = readLogForReplay(logPath);
  const LogOverview& overview = log.overview;
  requireQsoLines(logPath, overview.qsoLines > 0, "no Cabrillo log written");
  const ModeCounts& modes = overview.modes;
  const std::string definition = chooseContest(context, given.contest, modes).definition;
  std::vector<std::string> inputs = context.definitionInputs(definition);
  inputs.push_back(systemPath(logPath));
  refuseInputAsOutput(output, inputs);

  // Said once the log is written, after any error.
  std::vector<std::string> notes;
  CabrilloHeader header;
  header.callsign = chooseCallsign(options, log);
  bool hasCallsignLine = false;
  for (const auto& [tag, value] : overview.header)
    hasCallsignLine = hasCallsignLine || tag == "CALLSIGN";
  if (!hasCallsignLine && !line.given("--call"))
    notes.push_back(logPath + " has no CALLSIGN line; CALLSIGN: " + header.callsign +
                    " is the sent call of its QSOs");
  header.contest = definitionValue(definition, "CONTEST_SHORTNAME");
  // A log of another contest is converted only when the contest is named.
  const std::string otherContest = otherContestWarning(overview.contest, header.contest);
  if (!otherContest.empty()) {
    if (!line.given("--contest"))
      throw UserError(logPath + ": " + otherContest +
                      "; no Cabrillo log written (name the contest with --contest to convert it)");
    notes.push_back("warning: " + logPath + ": " + otherContest);
  }
  header.kept = keptHeaderLines(overview.header);
  // The claimed score heads the log: the log is replayed for it first, then
  // once more for its lines, which go to the output as they come; the
  // problems are told from the second replay, the same as the first.
  int32_t fullScore = 0;
  const Band* singleBand = nullptr;
  std::vector<Band> plan;
  int otherMode = 0;
  {
    setClockToQso(*context.module, minuteOfQso(overview.firstDate, overview.firstTime));
    OpenContest contest(*context.module, definition);
    if (!contest.ok())
      throw UserError("the module could not open the contest definition " +
                      context.shownDefinition(definition));
    const ModuleExports& m = context.module->exports();
    // A log of the other mode would claim 0 under this contest's name.
    if (const std::string mismatch = modeMismatch(m, modes); !mismatch.empty())
      throw UserError(logPath + ": " + mismatch + "; no Cabrillo log written");
    otherMode = qsosOfOtherMode(m, modes);
    header.categories = chooseCategories(m, options, overview.header, logPath);
    Replay replay(*context.module, header.callsign);
    replayLogText(replay, log);
    fullScore = replay.finish().totals.score;
    plan = readBands(m);
    const std::string bandCategory = categoryValue(header.categories, "CATEGORY-BAND");
    singleBand = bandOfCategory(plan, bandCategory);
    if (!singleBand && !bandCategory.empty() && !text::equalsIgnoreCase(bandCategory, "ALL"))
      notes.push_back("CATEGORY-BAND " + bandCategory +
                      " names no band of the band plan; the claimed score counts every band");
  }
  header.claimedScore =
      singleBand ? bandScore(context, definition, log, *singleBand, header.callsign, notes)
                 : fullScore;
  // The lines go out in chunks of about a megabyte as they are made; a
  // failure on the way leaves the user's file as it was.
  CommandOutput out(output, inputs);
  ReplayResult result;
  std::string chunk = cabrilloHead(header);
  constexpr size_t chunkBytes = 1u << 20;
  const CabrilloQsoLines qsos = writeQsoLines(
      context, definition, log, header.callsign,
      [&](std::string_view line) {
        chunk.append(line);
        if (chunk.size() < chunkBytes) return;
        out.write(chunk);
        chunk.clear();
      },
      result);
  chunk += cabrilloEnd;
  out.write(chunk);
  out.finish();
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
  return hasProblems(result) || !otherContest.empty() ? exitProblems : 0;
}

}  // namespace

const Command cabrilloCommand = {"cabrillo", "write the Cabrillo log of a log",
                                 helpOf<CabrilloArguments, cabrilloLine>, runCabrillo};

}  // namespace orb::host
