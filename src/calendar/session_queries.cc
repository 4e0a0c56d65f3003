/*
 * Answers questions about the loaded sessions as ready-made texts, and applies an edited
 * definition to a list. Queries first deal with a missing or empty list by returning a
 * placeholder, an empty text or nothing, so the code after that check can index freely. Start and
 * end texts share edgeText, which picks the session by the clock once there are several. Some
 * queries call computeSpan before they read the times, which is why they take the data as mutable.
 */
#include "calendar/session_queries.h"

#include "calendar/contest_session.h"
#include "text/invariant.h"
#include "text/words.h"

namespace orb::calendar {

namespace {

enum class Edge { Start, End };

// The pointer leads into data.lists, so it is valid only until the lists are loaded again or
// released.
ContestSessionList* listOf(SessionData& data, SessionListKind kind) {
  if (!data.lists) return nullptr;
  return kind == SessionListKind::Sessions ? &data.lists->sessions : &data.lists->preview;
}

DateTime edgeOf(const ContestSession& session, Edge edge) {
  return edge == Edge::Start ? session.start() : session.end();
}

// The session the start and end texts speak of when there are two or more,
// chosen against UTC now since session times are contest times. Of two, the
// first while now has not passed its end (or lies before its start); of
// more, the first whose end has not passed, else the last.
const ContestSession& currentSession(const ContestSessionList& sessions, DateTime now) {
  ORB_INVARIANT(!sessions.empty());
  if (sessions.size() == 2) {
    const ContestSession& first = sessions[0];
    // Being before the start counts on its own, so the first session is also chosen when its end
    // lies before its start and now is earlier than both.
    const bool before = now < first.start();
    const bool inside = first.start() <= now && now <= first.end();
    return before || inside ? first : sessions[1];
  }
  // The first match wins, so the list order decides. With ends at days 10, 11 and 12, now = 10.5
  // gives the second session, now = 11 still gives the second because the end is inclusive, and
  // now = 13 falls through to the last.
  for (const ContestSession& session : sessions)
    if (now <= session.end()) return session;
  return sessions.back();
}

std::string edgeText(SessionData& data, platform::Platform& platform, Edge edge) {
  if (!data.lists || data.lists->sessions.empty()) return "01/01/2010 00:00:00";
  ContestSessionList& sessions = data.lists->sessions;
  const platform::LocaleInfo& locale = platform.locale();
  if (sessions.size() == 1) {
    sessions[0].computeSpan();
    return text::copyBounded(
        formatDateTimeText(edgeOf(sessions[0], edge), "mm/dd/yyyy hh:nn:ss", locale), 20);
  }
  const ContestSession& chosen = currentSession(sessions, utcNow(platform));
  return formatDateTimeText(edgeOf(chosen, edge), "mm/dd/yyy hh:nn:ss", locale);
}

}  // namespace

std::optional<SessionTexts> sessionAtIndex(const SessionData& data, int32_t index,
                                           const platform::LocaleInfo& locale) {
  if (!data.lists || index < 0 || static_cast<size_t>(index) >= data.lists->sessions.size())
    return std::nullopt;
  const ContestSession& first = data.lists->sessions[0];
  return SessionTexts{first.definitionText(), first.firstDayText(locale)};
}

void applySessionDefinition(SessionData& data, SessionListKind kind, int32_t index,
                            std::string_view firstDayText, std::string_view definitionText,
                            platform::Platform& platform) {
  ContestSessionList* list = listOf(data, kind);
  // Positions count from 1 here, unlike in sessionAtIndex. Zero needs its own test because it
  // would pass the comparison with the size.
  if (!list || index < 1 || static_cast<size_t>(index) > list->size()) return;
  ContestSession& first = (*list)[0];
  // A first day that does not read as a date leaves the old one; the
  // definition is applied all the same.
  if (const auto day = parseMonthDayYear(firstDayText, platform)) first.setFirstDay(*day);
  first.applyDefinition(platform, definitionText);
  // Comes last so that the span is worked out from both the new first day and the new definition.
  first.computeSpan();
}

std::string startDayText(const SessionData& data, const platform::LocaleInfo& locale) {
  if (!data.lists || data.lists->sessions.empty()) return {};
  return data.lists->sessions[0].firstDayText(locale);
}

std::string remainingTimeText(const SessionData& data, platform::Platform& platform) {
  if (!data.lists || data.lists->sessions.empty())
    return std::string(15, ' ') + "Remaining time = HH:MM:SS";
  const DateTime remaining = data.lists->sessions[0].remainingTime(platform);
  return std::string(16, ' ') +
         "Remaining time = " + formatDateTimeText(remaining, "hh:nn:ss", platform.locale());
}

std::string sessionStartText(SessionData& data, platform::Platform& platform) {
  return edgeText(data, platform, Edge::Start);
}

std::string sessionEndText(SessionData& data, platform::Platform& platform) {
  return edgeText(data, platform, Edge::End);
}

PreviewTexts previewAtIndex(SessionData& data, int32_t index, const platform::LocaleInfo& locale) {
  PreviewTexts texts;
  ContestSessionList* list = listOf(data, SessionListKind::Preview);
  if (!list || index < 1 || static_cast<size_t>(index) > list->size()) return texts;
  // The range check above keeps index - 1 at zero or more. For index 3 of 3 the length comes from
  // the third session, while the start and end below come from the first.
  ContestSession& chosen = (*list)[index - 1];
  chosen.computeSpan();
  texts.length = formatDateTimeText(chosen.end() - chosen.start(), "hh:nn", locale);
  ContestSession& first = (*list)[0];
  first.computeSpan();
  texts.start = formatDateTimeText(first.start(), "hhnn dd-mmm-yyyy", locale);
  texts.end = formatDateTimeText(first.end(), "hhnn dd-mmm-yyyy", locale);
  return texts;
}

}  // namespace orb::calendar
