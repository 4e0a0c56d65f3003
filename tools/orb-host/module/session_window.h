// The contest's session as the module tells a host (its start and end of
// the session the module's clock falls in), and the module's clock set to a
// log's first QSO before a contest is opened, so that the session the
// module computes is the one of the year the log was worked in.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "module/loaded_module.h"

namespace orb::host {

// Minutes since 1970-01-01 00:00 UTC; a QSO counts from `startMinute` up
// to, not including, `endMinute`.
struct SessionWindow {
  int64_t startMinute = 0, endMinute = 0;
  bool holds(int64_t minute) const { return minute >= startMinute && minute < endMinute; }
};

// The session of the open contest from GETSTARTTIMEOFSESSION and
// GETENDTIMEOFSESSION; nothing when the module names none (no SESSION line,
// its placeholder date, or more sessions than it tells apart).
std::optional<SessionWindow> sessionWindow(const ModuleExports& module);

// "2025-05-24 0000 to 2025-05-26 0000 UTC".
std::string describeSession(const SessionWindow& window);

// Sets the module's clock to `minute` (a QSO's time) when there is one.
void setClockToQso(LoadedModule& module, const std::optional<int64_t>& minute);

}  // namespace orb::host
