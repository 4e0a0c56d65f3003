// What the session exports answer, worked out from the two session lists.
// Each function takes the lists as they stand (null before an open and
// after close) and returns the texts the export copies into the host's
// buffers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "calendar/session_data.h"
#include "platform/platform.h"

namespace orb::calendar {

enum class SessionListKind { Sessions, Preview };

// The first session's definition and first-day texts when 0 <= index <
// count; nothing otherwise.
struct SessionTexts {
  std::string definition;
  std::string firstDay;
};
std::optional<SessionTexts> sessionAtIndex(const SessionData& data, int32_t index,
                                           const platform::LocaleInfo& locale);

// On the first session of a list, when 1 <= index <= count: the first day
// from `firstDayText` (kept as it was when the text does not read as a
// date), then the definition, then the span.
void applySessionDefinition(SessionData& data, SessionListKind list, int32_t index,
                            std::string_view firstDayText, std::string_view definitionText,
                            platform::Platform& platform);

// The first session's first-day text, or "" without a session.
std::string startDayText(const SessionData& data, const platform::LocaleInfo& locale);

// "Remaining time = hh:nn:ss" after its blanks, or the placeholder.
std::string remainingTimeText(const SessionData& data, platform::Platform& platform);

// Start or end of the current session as text. With two or more sessions
// the current one is chosen against UTC now.
std::string sessionStartText(SessionData& data, platform::Platform& platform);
std::string sessionEndText(SessionData& data, platform::Platform& platform);

// Length of the session at `index` (from 1) and start and end of the first
// preview session; "N/A" three times outside 1 <= index <= count.
struct PreviewTexts {
  std::string length = "N/A";
  std::string start = "N/A";
  std::string end = "N/A";
};
PreviewTexts previewAtIndex(SessionData& data, int32_t index, const platform::LocaleInfo& locale);

}  // namespace orb::calendar
