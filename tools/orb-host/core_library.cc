/*
 * Opens a contest in the linked core library for the length of one call and reads a report from it
 * or runs its ADIF export. The core library's calls take no contest handle but work on its one
 * open contest, so both public functions create a CoreContest before anything else, and its
 * destructor closes the contest again. The export dialog is answered through the platform's
 * onAdifDialog callback, set just before PROCESSADIFEXPORT and cleared right after it.
 */
#include "core_library.h"

#include "calendar/date_time.h"
#include "frame/loaded_data.h"
#include "orb.h"

namespace orb::host {

namespace {

// The core library's contest, open for the object's life, its messages kept
// from the user while `quiet`.
class CoreContest {
 public:
  CoreContest(HostPlatform& platform, const std::string& definition, bool quiet)
      : platform_(platform), wasQuiet_(platform.quiet()) {
    // Set before the open, so that the messages of the open itself are covered too.
    platform_.setQuiet(quiet);
    orb_bool ok = 0;
    OPENCONTESTDATA(definition.c_str(), &ok);
  }
  ~CoreContest() {
    // Closed before the old setting returns, so messages from closing are still under `quiet`.
    CLOSECONTESTDATA();
    platform_.setQuiet(wasQuiet_);
  }
  CoreContest(const CoreContest&) = delete;
  CoreContest& operator=(const CoreContest&) = delete;

 private:
  HostPlatform& platform_;
  bool wasQuiet_;
};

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
  for (const std::string& file : prefixes.files) out += "  " + file + "\n";
  return out;
}

std::string nextStartReport(HostPlatform& platform) {
  // Called for its effect on the platform: the countdown it shows is then read back with
  // lastCountdown. No countdown, or a target of 0, means that no start is known.
  SHOWCOUNTDOWN();
  const auto& countdown = platform.lastCountdown();
  if (!countdown || countdown->target == 0) return "Next start: none known\n";
  return "Next start: " +
         calendar::FormatDateTimeText(countdown->target, "dd-mmm-yyyy hh:nn", platform.locale()) +
         " (countdown " + countdown->panel + ")\n";
}

// Gets the items by starting an export and cancelling its dialog once they are copied. The
// callback refers to the local `items`, so it must be cleared before this function returns.
std::vector<std::string> dialogItems(HostPlatform& platform) {
  std::vector<std::string> items;
  platform.onAdifDialog = [&](forms::AdifDialogModel& dialog) {
    for (size_t i = 0; i < dialog.itemCount(); ++i)
      if (!dialog.itemText(i).empty()) items.push_back(dialog.itemText(i));
    dialog.bnCancelClick();
  };
  PROCESSADIFEXPORT();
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

std::vector<std::string> exportAdifInCore(
    HostPlatform& platform, const std::string& definition, const std::string& hostLog,
    const std::function<void(forms::AdifDialogModel&)>& answer) {
  // The open's messages were the loaded module's to show; the export's are
  // returned for the caller to show.
  CoreContest contest(platform, definition, true);
  // Marks where the export's messages begin: with 2 messages after the open and 5 at the end, the
  // last 3 are returned.
  const size_t before = platform.messages().size();
  orb_bool exists = 0;
  SETLOGFILENAME(hostLog.c_str(), &exists);
  platform.onAdifDialog = answer;
  PROCESSADIFEXPORT();
  platform.onAdifDialog = nullptr;
  return platform.messagesSince(before);
}

}  // namespace orb::host
