// The module's ADIF export as orb-host answers its dialog: the items after
// which a new line starts, and the file to export to.
#pragma once

#include <string>
#include <vector>

#include "module/host_context.h"

namespace orb::host {

struct AdifChoice {
  std::vector<std::string> newlineAfter;  // item names, or "all"
  std::string path;                       // the file the module writes
};

struct AdifOutcome {
  std::vector<std::string> offered;   // the dialog's items
  std::string unknownItem;            // a name the dialog does not list (then cancelled)
  std::vector<std::string> messages;  // not yet shown to the user
  bool dialogShown = true;            // false when the module showed no dialog to answer
};

// Names `hostLog` as the module's log file and runs the export dialog with
// `choice`, in the contest `definition` (open in the loaded module).
AdifOutcome runAdifExport(HostContext& context, const std::string& definition,
                          const std::string& hostLog, const AdifChoice& choice);

}  // namespace orb::host
