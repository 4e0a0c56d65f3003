// Opening and closing a contest: the fixed order of loading steps, and the
// release of everything they built.
#pragma once

#include <string>

#include "frame/module.h"
#include "platform/platform.h"

namespace orb::frame {

// Runs every step in order, each whatever the earlier ones found; returns
// the ok flag as the steps left it.
bool openContest(Module& module, platform::Platform& platform, const std::string& path);
// Releases the lists in their order; a second close does nothing.
void closeContest(Module& module);

}  // namespace orb::frame
