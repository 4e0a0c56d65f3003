#include "logs/log_scoring.h"

#include "base/options.h"
#include "module/module_api.h"

namespace orb::host {

ReplayResult scoreLog(LoadedModule& module, const std::string& definition, const LogText& log,
                      const std::string& ownCall, const QsoObserver& observer,
                      const std::function<void()>& beforeReplay) {
  OpenContest contest(module, definition);
  if (!contest.ok())
    throw UserError("the module could not open the contest definition " + definition);
  if (beforeReplay) beforeReplay();
  Replay replay(module, ownCall, {}, observer);
  replayLogText(replay, log);
  ReplayResult result = replay.finish();
  result.loadProblems = contest.messages();
  return result;
}

}  // namespace orb::host
