// The lines of `check` that come from the core library's loaded tables.
#pragma once

#include <string>
#include <vector>

#include "module/host_platform.h"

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

}  // namespace orb::host
