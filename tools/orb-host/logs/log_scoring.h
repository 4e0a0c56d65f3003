// One log scored on its own, as a host scores it when it opens that log:
// a fresh open of the contest, the log's own call, one replay of its text,
// the contest closed again. score, report and the live host's tests score
// a log through it.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "logs/replay.h"
#include "module/loaded_module.h"

namespace orb::host {

// What a scoring does beside the replay.
struct ScoreSteps {
  std::string ownCall;  // stands for the own call of every QSO when not empty
  // The definition as the user's messages name it; its path when empty.
  std::string shownDefinition;
  // Runs with the contest open, before the first QSO; when it returns
  // false the log is not replayed.
  std::function<bool(const ModuleExports&)> beforeReplay;
  // When given, the scored calls it denies a country are kept in the
  // result's withoutCountry.
  std::function<bool(const std::string& call)> hasCountry;
  QsoObserver observer;  // hears of every QSO
};

// Opens `definition`, replays `log` and closes the contest. The messages of
// the open are the result's load problems; nothing when beforeReplay
// declined the replay. Throws UserError when the module cannot open the
// definition.
std::optional<ReplayResult> scoreLog(LoadedModule& module, const std::string& definition,
                                     const LogText& log, const ScoreSteps& steps = {});

}  // namespace orb::host
