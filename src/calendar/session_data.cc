// Placeholder loader until the sessions land.
#include "calendar/session_data.h"

namespace orb::calendar {

struct SessionLists {};

SessionData::SessionData() = default;
SessionData::~SessionData() = default;

void loadSessions(SessionData& data, platform::Platform&, const std::string&,
                  const std::vector<std::string>&) {
  data.lists = std::make_unique<SessionLists>();
}

void releaseSessions(SessionData& data) { data.lists.reset(); }

}  // namespace orb::calendar
