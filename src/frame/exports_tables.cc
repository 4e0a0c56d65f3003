// Exports: category, mode, log-item and message-symbol tables.
#include "frame/boundary.h"
#include "frame/host_tables.h"
#include "frame/module.h"

using namespace orb::frame;

namespace {

// Serves the four category counts; the enum value picks the list, and a list no open has built yet
// counts as 0.
void writeCount(int32_t* count, Category list) {
  guarded([&] { writeInt(count, categoryCount(theModule().state, list)); });
}

// Companion of writeCount for one entry. The range check sits in categoryAt: with 4 entries, index
// 3 gives the last one and index 4 or -1 the empty text.
void writeEntry(char* buffer, int32_t capacity, Category list, int32_t index) {
  guarded([&] { HostBuffer(buffer, capacity).assign(categoryAt(theModule().state, list, index)); });
}

}  // namespace

extern "C" {

void ORB_CALL NUMOPCLASSES(int32_t* count) { writeCount(count, OperatorClasses); }
void ORB_CALL OPCLASSATINDEX(int32_t index, char* buffer, int32_t capacity) {
  writeEntry(buffer, capacity, OperatorClasses, index);
}
void ORB_CALL NUMMODECLASSES(int32_t* count) { writeCount(count, ModeClasses); }
void ORB_CALL MODECLASSATINDEX(int32_t index, char* buffer, int32_t capacity) {
  writeEntry(buffer, capacity, ModeClasses, index);
}
void ORB_CALL NUMBANDCLASSES(int32_t* count) { writeCount(count, BandClasses); }
void ORB_CALL BANDCLASSATINDEX(int32_t index, char* buffer, int32_t capacity) {
  writeEntry(buffer, capacity, BandClasses, index);
}
void ORB_CALL NUMPOWERCLASSES(int32_t* count) { writeCount(count, PowerClasses); }
void ORB_CALL POWERCLASSATINDEX(int32_t index, char* buffer, int32_t capacity) {
  writeEntry(buffer, capacity, PowerClasses, index);
}
// Category has no overlay list, so the count is fixed at 0 and the entry export below clears the
// buffer whatever the index.
void ORB_CALL NUMOVERLAYCLASSES(int32_t* count) {
  guarded([&] { writeInt(count, 0); });
}
void ORB_CALL OVERLAYCLASSATINDEX(int32_t, char* buffer, int32_t capacity) {
  guarded([&] { HostBuffer(buffer, capacity).clear(); });
}

void ORB_CALL NUMMODES(int32_t* count) {
  guarded([&] { writeInt(count, 1); });
}
// The index is ignored because NUMMODES reports a fixed 1: each call gives the one mode, CW or PH,
// chosen from the short name.
void ORB_CALL MODEATINDEX(int32_t, char* buffer, int32_t capacity) {
  guarded([&] { HostBuffer(buffer, capacity).assign(contestMode(theModule().state)); });
}

void ORB_CALL NUMLOGITEMS(int32_t* count) {
  guarded([&] { writeInt(count, logItemCount(theModule().state)); });
}
// Stays 8 even when a MULTI class raises NUMLOGITEMS from 12 to 13.
void ORB_CALL NUMFIXLOGITEMS(int32_t* count) {
  guarded([&] { writeInt(count, fixedLogItemCount); });
}
void ORB_CALL LOGITEMATINDEX(int32_t index, char* buffer, int32_t capacity) {
  guarded([&] { HostBuffer(buffer, capacity).assign(logItemAt(index)); });
}
void ORB_CALL NUMFULLLOGITEMS(int32_t* count) {
  guarded([&] { writeInt(count, fullLogItemCount(theModule().state)); });
}
void ORB_CALL NUMFIXFULLLOGITEMS(int32_t* count) {
  guarded([&] { writeInt(count, fixedFullLogItemCount); });
}
// Indexes 12 to 15 lie inside the table but hold empty names, so an empty text does not prove that
// the index is out of range.
void ORB_CALL FULLLOGITEMATINDEX(int32_t index, char* buffer, int32_t capacity) {
  guarded([&] { HostBuffer(buffer, capacity).assign(fullLogItemAt(index)); });
}
void ORB_CALL NUMMSGSYMBOLS(int32_t* count) {
  guarded([&] { writeInt(count, messageSymbolCount); });
}
void ORB_CALL MSGSYMBOLATINDEX(int32_t index, char* buffer, int32_t capacity) {
  guarded([&] { HostBuffer(buffer, capacity).assign(messageSymbolAt(index)); });
}

}  // extern "C"
