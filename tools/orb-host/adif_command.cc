// adif: export a log through the module's ADIF export, the dialog answered
// from the command line.
#include <cstdio>
#include <string>
#include <vector>

#include "commands.h"
#include "forms/adif_dialog_model.h"
#include "log_reader.h"
#include "module_api.h"
#include "mult/text_utils.h"
#include "options.h"
#include "replay.h"
#include "score_report.h"

namespace orb::host {

namespace {

// Ticks the items named (or all for "all"), fills in the path and presses
// Export; a name the dialog does not list cancels it and is reported.
struct AdifAnswer {
  // Names as list() split them. It drops empty pieces, so no name here is empty.
  std::vector<std::string> newlineAfter;
  std::string path;
  // Empty means that no name failed to match. runAdif reads it once the export has returned.
  std::string unknownItem;
  std::vector<std::string> offered;

  void operator()(forms::AdifDialogModel& dialog) {
    dialog.FormActivate();
    // Copied out because the error text that lists the items is built after the dialog is gone.
    for (size_t i = 0; i < dialog.itemCount(); ++i) offered.push_back(dialog.itemText(i));
    for (const std::string& item : newlineAfter) {
      if (mult::equalsIgnoreCase(item, "all")) {
        // Goes on to the next name rather than to the export, so "all,foo" still cancels when foo
        // is not listed.
        dialog.bnCheckAllClick();
        continue;
      }
      bool found = false;
      // There is no early exit, so items that share a text are ticked together. Items with an
      // empty text cannot be named.
      for (size_t i = 0; i < dialog.itemCount(); ++i)
        if (!dialog.itemText(i).empty() && mult::equalsIgnoreCase(dialog.itemText(i), item)) {
          dialog.setChecked(i, true);
          found = true;
        }
      if (!found) {
        unknownItem = item;
        // The first unknown name ends the answer. Ticks made for earlier names do no harm, since
        // Export is not pressed.
        dialog.bnCancelClick();
        return;
      }
    }
    dialog.setExportTo(path);
    dialog.bnExportClick();
  }
};

std::string joinedItems(const std::vector<std::string>& items) {
  std::string out;
  for (const std::string& item : items)
    if (!item.empty()) out += (out.empty() ? "" : ", ") + item;
  return out;
}

}  // namespace

// Gets the item texts by starting a real export whose dialog handler copies them and then cancels,
// so no output path is needed.
std::vector<std::string> adifItems(HostPlatform& platform) {
  std::vector<std::string> items;
  platform.onAdifDialog = [&](forms::AdifDialogModel& dialog) {
    for (size_t i = 0; i < dialog.itemCount(); ++i) items.push_back(dialog.itemText(i));
    dialog.bnCancelClick();
  };
  PROCESSADIFEXPORT();
  // The handler refers to the local items, so it must not outlive this call.
  platform.onAdifDialog = nullptr;
  return items;
}

int runAdif(HostContext& context, const std::vector<std::string>& args) {
  const Arguments arguments(args, {{"contest"}, {"call"}, {"output", "-o"}, {"newline-after"}});
  if (arguments.positionals().size() != 1) throw UserError("adif needs exactly one LOG file");
  if (!arguments.has("output")) throw UserError("adif needs the output file: -o OUT");
  const std::string definition = context.readableDefinition(arguments.value("contest"));
  const std::string logPath = arguments.positionals().front();
  std::vector<LogFile> logs{readLog(systemPath(logPath))};
  // readLog is given the systemPath form. The path kept with the log is the one typed by the user.
  logs.front().path = logPath;
  const std::string output = absolutePath(arguments.value("output"));
  // Stays in scope to the end of the function, so the replay and the export both run with the
  // contest open.
  OpenContest contest(definition);
  if (!contest.ok())
    throw UserError("the module could not open the contest definition " + definition);
  HostPlatform& platform = *context.platform;

  // The host's log file: the log-file lines LOGQSO returned, one a line.
  const ReplayResult result = replayLogs(platform, logs, arguments.value("call"));
  std::string hostLog;
  for (const std::string& line : result.logFileLines) hostLog += line + "\r\n";
  // Named after the output, so "out.adi" gives "out.adi.orb-host-log" in the same directory.
  const std::string hostLogPath = output + ".orb-host-log";
  if (!platform.writeFile(hostLogPath, hostLog))
    throw UserError("cannot write the host log file " + hostLogPath);
  orb_bool exists = 0;
  SETLOGFILENAME(hostLogPath.c_str(), &exists);

  AdifAnswer answer{arguments.list("newline-after"), output, {}, {}};
  // Captured by reference, so that what the answer records in the dialog can be read below.
  platform.onAdifDialog = [&](forms::AdifDialogModel& dialog) { answer(dialog); };
  PROCESSADIFEXPORT();
  platform.onAdifDialog = nullptr;
  // Removed before the two checks below, so neither error leaves the helper file behind.
  std::remove(hostLogPath.c_str());
  // Tested before the output file, because a cancelled dialog would otherwise be reported as a
  // missing ADIF file.
  if (!answer.unknownItem.empty())
    throw UserError("--newline-after " + answer.unknownItem + " is no item of the export (" +
                    joinedItems(answer.offered) + ", or all)");
  if (!platform.canOpenForReading(output))
    throw UserError("the module wrote no ADIF file " + arguments.value("output"));

  for (const auto& [where, bad] : result.malformed)
    std::fprintf(stderr, "orb-host: %s: malformed: %s\n", describe(where, false).c_str(),
                 bad.reason.c_str());
  for (const Refusal& refusal : result.refusals)
    if (!refusal.logged)
      std::fprintf(stderr, "orb-host: %s: %s not logged, not exported\n",
                   describe(refusal.where, false).c_str(), refusal.call.c_str());
  // Counts the log-file lines given to the module. The ADIF file is not read back.
  std::printf("Exported %d QSOs to %s\n", static_cast<int>(result.logFileLines.size()),
              arguments.value("output").c_str());
  // Problems in the log change only the exit status. The export has been written by now.
  return hasProblems(result) ? kExitLogProblems : 0;
}

}  // namespace orb::host
