// One log scored on its own, as a host scores it when it opens that log:
// a fresh open of the contest, the log's own call, one replay, the contest
// closed again.
#pragma once

#include <functional>
#include <string>

#include "logs/replay.h"
#include "module/loaded_module.h"

namespace orb::host {

// Opens `definition`, replays `log` (with `ownCall` for every QSO when it
// is not empty, else the log's own call) and closes the contest.
// `beforeReplay`, when given, runs with the contest open before the first
// QSO; `observer` hears of every QSO. The messages of the open are the
// result's load problems. Throws UserError when the module cannot open the
// definition.
ReplayResult scoreLog(LoadedModule& module, const std::string& definition, const LogText& log,
                      const std::string& ownCall, const QsoObserver& observer = {},
                      const std::function<void()>& beforeReplay = {});

}  // namespace orb::host
