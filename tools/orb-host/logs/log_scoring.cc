#include "logs/log_scoring.h"

#include "base/options.h"
#include "module/module_api.h"

namespace orb::host {

ReplayResult scoreLog(LoadedModule& module, const std::string& definition, const LogFile& log,
                      const std::string& ownCall, const QsoObserver& observer,
                      const std::function<void()>& whileOpen) {
  OpenContest contest(module, definition);
  if (!contest.ok())
    throw UserError("the module could not open the contest definition " + definition);
  ReplayResult result = replayLog(module, log, ownCall, observer);
  result.loadProblems = contest.messages();
  if (whileOpen) whileOpen();
  return result;
}

}  // namespace orb::host
