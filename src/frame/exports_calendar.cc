// Exports: contest sessions and the countdown window.
#include "calendar/countdown.h"
#include "calendar/session_queries.h"
#include "frame/boundary.h"
#include "frame/module.h"
#include "platform/platform.h"
#include "windows/current_windows.h"

using namespace orb::frame;
namespace calendar = orb::calendar;
namespace platform = orb::platform;

extern "C" {

// Fixed at one session, whatever the session data holds; no module state is looked at.
void ORB_CALL NUMCONTESTSESSIONS(int32_t* count) {
  guarded([&] { writeInt(count, 1); });
}

// The capacities come in the opposite order to the buffers: the first-day buffer is first, but its
// capacity is last. Pairing them by position would give each buffer the other's size.
void ORB_CALL GETSESSIONATINDEX(int32_t index, char* firstDayBuffer, char* definitionBuffer,
                                int32_t definitionCapacity, int32_t firstDayCapacity) {
  guarded([&] {
    HostBuffer firstDay(firstDayBuffer, firstDayCapacity);
    HostBuffer definition(definitionBuffer, definitionCapacity);
    // Both texts are emptied before the lookup, so an index without a session returns empty texts
    // and not what the host had in its buffers.
    firstDay.clear();
    definition.clear();
    const auto texts =
        calendar::sessionAtIndex(theModule().sessions, index, platform::current().locale());
    if (!texts) return;
    definition.assign(texts->definition);
    firstDay.assign(texts->firstDay);
  });
}

// Shares its work with SETPREVIEWSESSIONATINDEX; the list kind alone decides whether the
// definition goes to the sessions or to the preview.
void ORB_CALL APPLYSESSIONDEFNATINDEX(int32_t index, const char* firstDayText,
                                      const char* definitionText) {
  guarded([&] {
    calendar::applySessionDefinition(theModule().sessions, calendar::SessionListKind::Sessions,
                                     index, textIn(firstDayText), textIn(definitionText),
                                     platform::current());
  });
}

void ORB_CALL GETSTARTDAYASSTR(char* buffer, int32_t capacity) {
  guarded([&] {
    HostBuffer(buffer, capacity)
        .assign(calendar::startDayText(theModule().sessions, platform::current().locale()));
  });
}

// Nothing is kept between calls: the text is worked out anew each time, so the host sees the time
// run down by asking again.
void ORB_CALL GETREMAINTIMEINSESSION(char* buffer, int32_t capacity) {
  guarded([&] {
    HostBuffer(buffer, capacity)
        .assign(calendar::remainingTimeText(theModule().sessions, platform::current()));
  });
}

void ORB_CALL GETSTARTTIMEOFSESSION(char* buffer, int32_t capacity) {
  guarded([&] {
    HostBuffer(buffer, capacity)
        .assign(calendar::sessionStartText(theModule().sessions, platform::current()));
  });
}

void ORB_CALL GETENDTIMEOFSESSION(char* buffer, int32_t capacity) {
  guarded([&] {
    HostBuffer(buffer, capacity)
        .assign(calendar::sessionEndText(theModule().sessions, platform::current()));
  });
}

// Names the Preview list, which GETPREVIEWSESSIONATINDEX is there to read back; set the definition
// first and then ask for its texts.
void ORB_CALL SETPREVIEWSESSIONATINDEX(int32_t index, const char* firstDayText,
                                       const char* definitionText) {
  guarded([&] {
    calendar::applySessionDefinition(theModule().sessions, calendar::SessionListKind::Preview,
                                     index, textIn(firstDayText), textIn(definitionText),
                                     platform::current());
  });
}

// One capacity serves both the start and the end buffer, so each of them must have room for
// startEndCapacity characters. The length buffer has its own.
void ORB_CALL GETPREVIEWSESSIONATINDEX(int32_t index, char* lengthBuffer, char* startBuffer,
                                       char* endBuffer, int32_t lengthCapacity,
                                       int32_t startEndCapacity) {
  guarded([&] {
    HostBuffer length(lengthBuffer, lengthCapacity);
    HostBuffer start(startBuffer, startEndCapacity);
    HostBuffer end(endBuffer, startEndCapacity);
    // Placeholders for the case that the lookup below does not finish. Once it returns, all three
    // are overwritten with its texts, even if one of those is empty.
    length.assign("N/A");
    start.assign("N/A");
    end.assign("N/A");
    const calendar::PreviewTexts texts =
        calendar::previewAtIndex(theModule().sessions, index, platform::current().locale());
    length.assign(texts.length);
    start.assign(texts.start);
    end.assign(texts.end);
  });
}

// The start text is the one readIdentity stored from CONTEST_START, not a text formatted from the
// session list.
void ORB_CALL SHOWCOUNTDOWN(void) {
  guarded([&] {
    calendar::showCountdown(platform::current(), orb::windows::current(),
                            theModule().state.contestStartText);
  });
}

}  // extern "C"
