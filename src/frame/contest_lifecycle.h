// Opening and closing a contest: the fixed order of loading steps, and the
// release of everything they built.
#pragma once

#include <string_view>

#include "frame/module.h"
#include "platform/platform.h"

namespace orb::frame {

// The one message of an open that runs out of memory.
inline constexpr std::string_view outOfMemoryOpenMessage =
    "ERROR:Not enough memory to open the contest";

// Runs every step in order, each whatever the earlier ones found; returns
// the ok flag as the steps left it. When memory runs out on the way, the
// open stops, releases every list as a close does (nothing half loaded
// stays), shows outOfMemoryOpenMessage and returns false.
bool openContest(Module& module, platform::Platform& platform, std::string_view path);
// Releases the lists in their order; a second close does nothing.
void closeContest(Module& module);

}  // namespace orb::frame
