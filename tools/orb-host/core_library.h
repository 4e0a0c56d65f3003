// What orb-host takes from the core library linked into it instead of from
// the module it loaded: only what no export tells a host. The core library
// opens the contest a second time, in its own state, with orb-host's
// platform installed and quiet (the loaded module has shown its messages).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "forms/adif_dialog_model.h"
#include "host_platform.h"

namespace orb::host {

// The report lines of `check` that come from the loaded tables: the prefix
// data's counts, the next start as the countdown window would show it and
// the items of the ADIF export dialog. Each line ends with "\n".
struct CoreReport {
  std::string prefixData;  // "Prefix data: ..." and one line per file
  std::string nextStart;   // "Next start: ..."
  std::vector<std::string> adifItems;
};
CoreReport readCoreReport(HostPlatform& platform, const std::string& definition);

// The Linux module cannot show its ADIF export dialog and so exports
// nothing for a host; orb-host's Linux build runs the export in the core
// library instead: opens `definition`, names `hostLog` as the log file and
// answers the dialog with `answer`. Returns the messages the export showed,
// not yet printed.
std::vector<std::string> exportAdifInCore(
    HostPlatform& platform, const std::string& definition, const std::string& hostLog,
    const std::function<void(forms::AdifDialogModel&)>& answer);

}  // namespace orb::host
