/*
 * Opens a contest by running its numbered steps against one definition file, and closes it by
 * releasing what the steps loaded. The steps store their results in the shared Module, and the
 * open succeeds only if ok ends true and every definition read worked. An open that runs out of
 * memory is undone through closeContest.
 */
#include "frame/contest_lifecycle.h"

#include <new>
#include <string>

#include "forms/contest_menu.h"
#include "frame/definition_steps.h"

namespace orb::frame {

namespace {

bool runOpenSteps(Module& module, platform::Platform& platform, const std::string& path) {
  ModuleState& state = module.state;
  mult::MultiplierData& multipliers = module.multipliers;
  bool ok = false;
  const bool identityRead = readIdentity(state, module.sessions, platform, path);  // 1
  // The source steps have no message for a definition they cannot read; when
  // it did read at first, it became unreadable during the open: say so.
  const auto sourceStepRead = [&](bool read) {
    if (!read && identityRead) showCannotOpenDefinition(platform, path);
    return read;
  };
  // The &= below does not short-circuit, so the later steps still run after one has failed, and a
  // single failed read keeps allRead false to the end.
  bool allRead = identityRead;
  state.operatorClass.clear();                                                           // 2
  allRead &= band::loadBandPlan(module.bands, platform, path, ok);                       // 3
  allRead &= sourceStepRead(mult::loadMultSources(multipliers, platform, path, 1, ok));  // 4
  allRead &= sourceStepRead(mult::loadPrefixSources(multipliers, platform, path, ok));   // 5
  allRead &= readWebAddresses(state, platform, path, ok);                                // 6
  allRead &= readCallDataFileName(state, platform, path);                                // 7
  allRead &= readCategories(state, platform, path, ok);                                  // 8
  allRead &= readHostDirectoryNames(state, platform, path);                              // 9

  state.contestMenuItems = forms::contestMenuItems(state.contestName);    // 10
  module.windows.centerForms = false;                                     // 11
  forms::loadAdifTags(module.adifTags, platform, state.adifTagFileName);  // 12
  // A step that could not read the definition fails the open, whatever the
  // later steps stored.
  return ok && allRead;
}

}  // namespace

bool openContest(Module& module, platform::Platform& platform, std::string_view path) {
  try {
    // The path is copied inside the try, so running out of memory there is handled as well.
    return runOpenSteps(module, platform, std::string(path));
  } catch (const std::bad_alloc&) {
    // Releasing comes first, so no half-loaded contest remains while the message is shown.
    closeContest(module);
    platform.messageBox(outOfMemoryOpenMessage);
    return false;
  }
}

void closeContest(Module& module) {
  // Resetting, rather than emptying, returns the menu to its state before an open, where
  // menuItemCount gives 0.
  module.state.contestMenuItems.reset();
  calendar::releaseSessions(module.sessions);
  mult::releasePrefixSources(module.multipliers);
  mult::releaseMultSources(module.multipliers);
  band::releaseBandPlan(module.bands);
  module.state.categories.reset();
  forms::releaseAdifTags(module.adifTags);
}

}  // namespace orb::frame
