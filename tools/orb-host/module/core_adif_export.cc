#include "module/core_adif_export.h"

#include "module/core_library.h"
#include "orb.h"

namespace orb::host {

std::vector<std::string> exportAdifInCore(
    HostPlatform& platform, const std::string& definition, const std::string& hostLog,
    const std::function<void(forms::AdifDialogModel&)>& answer) {
  // The open's messages were the loaded module's to show; the export's are
  // returned for the caller to show.
  CoreContest contest(platform, definition, true);
  const size_t before = platform.messages().size();
  orb_bool exists = 0;
  SETLOGFILENAME(hostLog.c_str(), &exists);
  platform.onAdifDialog = answer;
  PROCESSADIFEXPORT();
  platform.onAdifDialog = nullptr;
  return platform.messagesSince(before);
}

}  // namespace orb::host
