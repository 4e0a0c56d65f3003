// Module-wide data of the contest calendar: the two session lists.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "text/definition_lines.h"

namespace orb::platform {
class Platform;
}

namespace orb::calendar {

struct SessionLists;

struct SessionData {
  SessionData();
  ~SessionData();
  SessionData(const SessionData&) = delete;
  SessionData& operator=(const SessionData&) = delete;

  std::unique_ptr<SessionLists> lists;  // null before the first open and after close
};

// Inside the identity step of the open: evaluates the start rule and builds
// the session list and the preview session list from the "SESSION" lines.
void loadSessions(SessionData& data, platform::Platform& platform,
                  const std::string& contestStartText, const text::Lines& lines);
void releaseSessions(SessionData& data);

}  // namespace orb::calendar
