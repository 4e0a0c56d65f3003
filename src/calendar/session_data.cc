/*
 * Builds the two session lists from the definition lines and drops them again. Both lists start
 * from the same first day, which stays zero when the start rule is not valid.
 */
#include "calendar/session_data.h"

#include "calendar/contest_session.h"
#include "calendar/contest_start.h"
#include "text/definition_lines.h"

namespace orb::calendar {

// Defined here because destroying the unique_ptr needs SessionLists as a complete type.
SessionData::SessionData() = default;
SessionData::~SessionData() = default;

void loadSessions(SessionData& data, platform::Platform& platform,
                  const std::string& contestStartText, const text::Lines& lines) {
  DateTime firstDay = 0;
  {
    const ContestStart rule(platform, contestStartText);
    if (rule.isValid()) firstDay = rule.thisYearStartDay();
  }
  auto lists = std::make_unique<SessionLists>();
  for (std::string_view line : lines) {
    if (!text::beginsWith(line, "SESSION")) continue;
    const std::string value = text::lineStartValue(line);
    if (value.empty()) continue;
    // Each list parses the value itself, so a bad value speaks once per list.
    lists->sessions.emplace_back(platform, firstDay, value);
    lists->preview.emplace_back(platform, firstDay, value);
  }
  // The old lists are replaced only after both new ones are complete.
  data.lists = std::move(lists);
}

void releaseSessions(SessionData& data) { data.lists.reset(); }

}  // namespace orb::calendar
