// The ADIF export run in the core library linked into orb-host.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "forms/adif_dialog_model.h"
#include "module/host_platform.h"

namespace orb::host {

// The Linux module cannot show its ADIF export dialog and so exports
// nothing for a host; orb-host's Linux build runs the export in the core
// library instead: opens `definition`, names `hostLog` as the log file and
// answers the dialog with `answer`. Returns the messages the export showed,
// not yet printed.
std::vector<std::string> exportAdifInCore(
    HostPlatform& platform, const std::string& definition, const std::string& hostLog,
    const std::function<void(forms::AdifDialogModel&)>& answer);

}  // namespace orb::host
