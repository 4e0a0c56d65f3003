// report: score each log on its own and write one HTML page with the
// score summaries, rate sheets and charts, and for two or three logs their
// comparison.
#include <string>
#include <vector>

#include "commands.h"
#include "host_files.h"
#include "host_output.h"
#include "log_reader.h"
#include "module_api.h"
#include "options.h"
#include "replay.h"
#include "report_data.h"
#include "report_html.h"
#include "score_report.h"

namespace orb::host {

// Arguments, output path and logs are checked before anything is scored, and the page is written
// once every log is done. A log with problems does not stop the report; it only changes the exit
// code.
int runReport(HostContext& context, const std::vector<std::string>& args) {
  const Arguments arguments(args, {{"contest"}, {"output", "-o"}});
  if (arguments.positionals().empty()) throw UserError("report needs at least one LOG file");
  if (!arguments.has("output")) throw UserError("report needs the output file: -o OUT");
  const std::string definition = context.readableDefinition(arguments.value("contest"));
  const std::string output = arguments.value("output");
  std::vector<std::string> inputs = {definition};
  for (const std::string& path : arguments.positionals()) inputs.push_back(systemPath(path));
  // The inputs must be complete by now, definition included, so that the page cannot replace a
  // file it is made from.
  refuseInputAsOutput(output, inputs);

  std::vector<LogFile> logs;
  // All logs are read first: an empty third log ends the command before the first is scored.
  for (const std::string& path : arguments.positionals()) {
    logs.push_back(readLog(systemPath(path)));
    // Puts back the path as the user typed it, for the messages and the page.
    logs.back().path = path;
    if (logs.back().qsos.empty())
      throw UserError("the log " + path + " holds no QSO lines; nothing to report");
  }
  std::vector<LogReport> reports;
  bool problems = false;
  for (const LogFile& log : logs) {
    reports.push_back(reportOfLog(*context.module, definition, log));
    // Refers into `reports`, so it is good only until the next push_back.
    const ReplayResult& result = reports.back().result;
    problems = problems || hasProblems(result);
    if (!result.loadProblems.empty())
      errorLine("orb-host: the contest loaded with " + std::to_string(result.loadProblems.size()) +
                " problem(s); the scores of the report are not the contest's");
    for (const auto& [where, bad] : result.malformed)
      errorLine("orb-host: " + describe(where, true) + ": malformed: " + bad.reason);
    for (const Refusal& refusal : result.refusals)
      errorLine("orb-host: " + describe(refusal.where, true) + ": " + refusal.call + " " +
                (refusal.logged ? "logged, not scored" : "not logged"));
  }
  writeOutputFile(output, reportPage(definitionValue(definition, "CONTEST_NAME"), reports), inputs);
  std::string done = "Report of " + std::to_string(reports.size()) + " log" +
                     (reports.size() == 1 ? "" : "s") + " written to " + output;
  // With the page on standard output, the closing message goes to errorLine so that it does not
  // end up in the HTML.
  if (isStandardOutput(output))
    errorLine("orb-host: " + done);
  else
    writeStandardOutput(done + "\n");
  return problems ? exitProblems : 0;
}

}  // namespace orb::host
