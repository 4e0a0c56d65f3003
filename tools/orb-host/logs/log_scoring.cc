/*
 * Scores one log inside a contest opened just for it: the caller's beforeReplay runs between the
 * open and the replay, and the open's messages join the replay's result.
 */
#include "logs/log_scoring.h"

#include "base/options.h"
#include "module/module_api.h"

namespace orb::host {

std::optional<ReplayResult> scoreLog(LoadedModule& module, const std::string& definition,
                                     const LogText& log, const ScoreSteps& steps) {
  OpenContest contest(module, definition);
  if (!contest.ok())
    throw UserError("the module could not open the contest definition " +
                    (steps.shownDefinition.empty() ? definition : steps.shownDefinition));
  if (steps.beforeReplay && !steps.beforeReplay(module.exports())) return std::nullopt;
  Replay replay(module, steps.ownCall, {}, steps.observer);
  if (steps.hasCountry) replay.checkCountries(steps.hasCountry);
  // The overview counts malformed QSO lines too, so this can exceed the number of well-formed
  // QSOs.
  replay.expectQsos(static_cast<size_t>(log.overview.qsoLines));
  replayLogText(replay, log);
  ReplayResult result = replay.finish();
  result.loadProblems = contest.messages();
  return result;
}

}  // namespace orb::host
