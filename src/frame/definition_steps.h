// The reading steps of the open that belong to the frame: contest identity,
// web addresses, call-data file, category lists and the file names derived
// from the host program's directory. Each reads the definition file anew,
// shows "Can not open definition file <path>" when it cannot and returns
// whether it read it.
#pragma once

#include <string>

#include "calendar/session_data.h"
#include "frame/module_state.h"
#include "platform/platform.h"

namespace orb::frame {

bool readIdentity(ModuleState& state, calendar::SessionData& sessions, platform::Platform& platform,
                  const std::string& path);
bool readWebAddresses(ModuleState& state, platform::Platform& platform, const std::string& path,
                      bool& ok);
bool readCallDataFileName(ModuleState& state, platform::Platform& platform,
                          const std::string& path);
bool readCategories(ModuleState& state, platform::Platform& platform, const std::string& path,
                    bool& ok);
bool readHostDirectoryNames(ModuleState& state, platform::Platform& platform,
                            const std::string& path);

// The message those steps show for a definition file they cannot read.
void showCannotOpenDefinition(platform::Platform& platform, const std::string& path);

// The host program's folder: its executable path cut before the last folder
// separator; the whole path when it has none.
std::string hostDirectory(platform::Platform& platform);

}  // namespace orb::frame
