#include "frame/contest_lifecycle.h"

#include <new>
#include <string>

#include "forms/contest_menu.h"
#include "frame/definition_steps.h"

namespace orb::frame {

namespace {

bool runOpenSteps(Module& module, platform::Platform& platform, const std::string& path) {
  ModuleState& state = module.state;
  bool ok = false;
  readIdentity(state, module.sessions, platform, path);                   // 1
  state.operatorClass.clear();                                            // 2
  band::loadBandPlan(module.bands, platform, path, ok);                   // 3
  mult::loadMultSources(module.multipliers, platform, path, 1, ok);       // 4
  mult::loadPrefixSources(module.multipliers, platform, path, ok);        // 5
  readWebAddresses(state, platform, path, ok);                            // 6
  readCallDataFileName(state, platform, path);                            // 7
  readCategories(state, platform, path, ok);                              // 8
  readHostDirectoryNames(state, platform, path);                          // 9
  state.contestMenuItems = forms::contestMenuItems(state.contestName);    // 10
  module.windows.centerForms = false;                                     // 11
  forms::loadAdifTags(module.adifTags, platform, state.adifTagFileName);  // 12
  return ok;
}

}  // namespace

bool openContest(Module& module, platform::Platform& platform, std::string_view path) {
  try {
    return runOpenSteps(module, platform, std::string(path));
  } catch (const std::bad_alloc&) {
    closeContest(module);
    platform.messageBox(outOfMemoryOpenMessage);
    return false;
  }
}

void closeContest(Module& module) {
  module.state.contestMenuItems.reset();
  calendar::releaseSessions(module.sessions);
  mult::releasePrefixSources(module.multipliers);
  mult::releaseMultSources(module.multipliers);
  band::releaseBandPlan(module.bands);
  module.state.categories.reset();
  forms::releaseAdifTags(module.adifTags);
}

}  // namespace orb::frame
