// The reading steps of the open that belong to the frame: contest identity,
// web addresses, call-data file, category lists and the file names derived
// from the host program's directory. Each reads the definition file anew and
// shows "Can not open definition file <path>" when it cannot.
#pragma once

#include <string>

#include "calendar/session_data.h"
#include "frame/module_state.h"
#include "platform/platform.h"

namespace orb::frame {

void readIdentity(ModuleState& state, calendar::SessionData& sessions,
                  platform::Platform& platform, const std::string& path);
void readWebAddresses(ModuleState& state, platform::Platform& platform, const std::string& path,
                      bool& ok);
void readCallDataFileName(ModuleState& state, platform::Platform& platform,
                          const std::string& path);
void readCategories(ModuleState& state, platform::Platform& platform, const std::string& path,
                    bool& ok);
void readHostDirectoryNames(ModuleState& state, platform::Platform& platform,
                            const std::string& path);

// The host program's folder: its executable path cut before the last folder
// separator; the whole path when it has none.
std::string hostDirectory(platform::Platform& platform);

}  // namespace orb::frame
