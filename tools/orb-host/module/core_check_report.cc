/*
 * Collects what the core library can tell about a contest for a check of it. The contest is opened
 * quietly, three helpers read the prefix counts, the next start and the export dialog's items, and
 * the contest closes on return. The last two get their results through the platform: one reads the
 * countdown it recorded, the other answers the dialog it is asked to show.
 */
#include "module/core_check_report.h"

#include "calendar/date_time.h"
#include "forms/adif_dialog_model.h"
#include "frame/loaded_data.h"
#include "module/core_library.h"
#include "orb.h"

namespace orb::host {

namespace {

// A source file as the file system names it: the module joins the source
// folder and the file name with "\", which the Linux platform reads as "/".
std::string fileSystemName(const std::string& path) {
#ifdef _WIN32
  return path;
#else
  return platform::toPosixPath(path);
#endif
}

std::string prefixDataReport() {
  const frame::PrefixDataSummary prefixes = frame::prefixDataSummary();
  if (!prefixes.loaded) return "Prefix data: not loaded\n";
  std::string out = "Prefix data: " + std::to_string(prefixes.files.size()) + " file(s), " +
                    std::to_string(prefixes.records) + " records, " +
                    std::to_string(prefixes.countries) + " countries, " +
                    std::to_string(prefixes.aliases) +
                    " aliases: " + std::to_string(prefixes.prefixes) + " prefixes, " +
                    std::to_string(prefixes.exactCalls) + " exact calls, " +
                    std::to_string(prefixes.ownContinentEntries) + " with their own continent\n";
  for (const std::string& file : prefixes.files) out += "  " + fileSystemName(file) + "\n";
  return out;
}

std::string nextStartReport(HostPlatform& platform) {
  SHOWCOUNTDOWN();
  const auto& countdown = platform.lastCountdown();
  // A countdown that was never recorded and one with a target of 0 both mean that no start is
  // known.
  if (!countdown || countdown->target == 0) return "Next start: none known\n";
  return "Next start: " +
         calendar::formatDateTimeText(countdown->target, "dd-mmm-yyyy hh:nn", platform.locale()) +
         " (countdown " + countdown->panel + ")\n";
}

// Starts an export only to see its dialog: the handler notes the item texts that are not empty,
// then presses Cancel.
std::vector<std::string> dialogItems(HostPlatform& platform) {
  std::vector<std::string> items;
  platform.onAdifDialog = [&](forms::AdifDialogModel& dialog) {
    for (size_t i = 0; i < dialog.itemCount(); ++i)
      if (!dialog.itemText(i).empty()) items.push_back(dialog.itemText(i));
    dialog.bnCancelClick();
  };
  PROCESSADIFEXPORT();
  // The handler holds a reference to the local `items`, so it must be gone before the return, or a
  // later dialog would write to a dead vector.
  platform.onAdifDialog = nullptr;
  return items;
}

}  // namespace

CoreReport readCoreReport(HostPlatform& platform, const std::string& definition) {
  CoreContest contest(platform, definition, true);
  CoreReport report;
  report.prefixData = prefixDataReport();
  report.nextStart = nextStartReport(platform);
  report.adifItems = dialogItems(platform);
  return report;
}

}  // namespace orb::host
