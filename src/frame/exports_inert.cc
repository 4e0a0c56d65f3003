// Exports of host features this contest does not have (county lines,
// multi-county operation, score adjustments, separate serial numbers, point
// adders): fixed neutral answers; no state is read or changed.
#include "frame/boundary.h"

using namespace orb::frame;

namespace {
// Buffer size assumed for the two exports whose signature has no capacity, GETDOCKMAPREQUEST and
// GETMAPSDIRECTORY; the host must provide that much room.
constexpr int32_t fixedPathCapacity = 260;

// Common path of the text answers: the write is guarded and bounded by the capacity given. An
// export with several buffers calls it once per buffer, so each write has its own guard.
void answer(char* buffer, int32_t capacity, std::string_view text) {
  guarded([&] { HostBuffer(buffer, capacity).assign(text); });
}
}  // namespace

extern "C" {

// Answers a single space, not an empty text as the name lookups below do; a host that tests for
// emptiness sees a difference.
void ORB_CALL GETNEXTCTYCROSSING(char* buffer, int32_t capacity) { answer(buffer, capacity, " "); }
void ORB_CALL GETCTYFULLNAMEFROMABBREV(int32_t, char* buffer, int32_t capacity) {
  answer(buffer, capacity, "");
}
void ORB_CALL GETCTYABBREVNAMEFROMFULL(int32_t, char* buffer, int32_t capacity) {
  answer(buffer, capacity, "");
}
void ORB_CALL GETCTYCROSSINGSFROMCTY(int32_t, char* buffer, int32_t capacity) {
  answer(buffer, capacity, "");
}
void ORB_CALL SETNEXTCTYCROSSINGINDEX(int32_t) {}
// The distance is text with two decimals, while CROSSINGDISTTOREFATINDEX answers with one. The
// positions passed in have no influence.
void ORB_CALL GETDISTANCETONEXTCTY(int32_t, int32_t, char* buffer, int32_t capacity) {
  answer(buffer, capacity, "0.00");
}
// Both buffers come before both capacities, so the first capacity belongs to the first buffer and
// the second to the second.
void ORB_CALL GETNEARESTCTYLINE(int32_t, int32_t, char* buffer1, char* buffer2, int32_t capacity1,
                                int32_t capacity2) {
  answer(buffer1, capacity1, "N/A");
  answer(buffer2, capacity2, "N/A");
}
void ORB_CALL GETMINUTESTONEXTCTY(int32_t, int32_t, int32_t, int32_t, char* buffer,
                                  int32_t capacity) {
  // Written without the slash, unlike the "N/A" of GETNEARESTCTYLINE; the two are different texts
  // to a host that compares them.
  answer(buffer, capacity, "NA");
}
// Number and flag answers are written directly, without a guard, since they read no module data
// and build no text.
void ORB_CALL GETCLOSINGSPEEDTONEXTCTY(int32_t, int32_t, int32_t, int32_t, int32_t* speed) {
  writeInt(speed, 0);
}
// The empty text and the false flag belong together: no map is requested, so there is no name to
// give.
void ORB_CALL GETDOCKMAPREQUEST(char* buffer, orb_bool* requested) {
  answer(buffer, fixedPathCapacity, "");
  writeBool(requested, false);
}
void ORB_CALL NEXTCTYLINEWASCROSSED(int32_t, int32_t, int32_t, int32_t, orb_bool* crossed) {
  writeBool(crossed, false);
}
void ORB_CALL GETMAPSDIRECTORY(char* buffer) { answer(buffer, fixedPathCapacity, ""); }
void ORB_CALL NUMBEROFCROSSINGS(int32_t* count) { writeInt(count, 0); }
void ORB_CALL SETCROSSINGREFPOS(int32_t, int32_t) {}
void ORB_CALL CROSSINGDISTTOREFATINDEX(int32_t, char* buffer, int32_t capacity) {
  answer(buffer, capacity, "0.0");
}
// Zero here agrees with the empty text of CTYINVICINITYATINDEX: a host that loops up to the count
// never asks for an item, and one that asks anyway still gets a defined answer.
void ORB_CALL NUMCOUNTIESINVICINITY(int32_t, int32_t, int32_t* count) { writeInt(count, 0); }
void ORB_CALL CTYINVICINITYATINDEX(int32_t, char* buffer, int32_t capacity) {
  answer(buffer, capacity, "");
}
void ORB_CALL SETRECORDVERTEXLOADACTIVITY(int32_t) {}
void ORB_CALL SETPLANARPOLYGONTYPEISVARIABLE(int32_t) {}
void ORB_CALL SETPLANARMODELTHRESHOLD(int32_t) {}
void ORB_CALL PERFORMCOUNTYLINESEARCH(void) {}
void ORB_CALL ORB_ISFIRSTCOUNTYCHANGE(const char*, orb_bool* firstChange) {
  writeBool(firstChange, false);
}
// The same pairing of a zero count with an empty item at any index; NUMSCOREADJUSTMENTS and
// SCOREADJUSTMENTATINDEX follow it too.
void ORB_CALL GETNUMMULTICOUNTYITEMS(int32_t* count) { writeInt(count, 0); }
void ORB_CALL GETMULTICOUNTYITEMATINDEX(int32_t, char* buffer, int32_t capacity) {
  answer(buffer, capacity, "");
}
void ORB_CALL GETMULTICOUNTYEXCHANGETYPE(int32_t* type) { writeInt(type, 0); }
void ORB_CALL GETPREFERSMULTICOUNTYOPERATION(orb_bool* prefers) { writeBool(prefers, false); }
// The first text is empty, while the other two are zeros written as "0.0", so the buffers are not
// interchangeable.
void ORB_CALL GETMULTICOUNTYLOCATION(char* buffer1, char* buffer2, char* buffer3, int32_t capacity1,
                                     int32_t capacity2, int32_t capacity3) {
  answer(buffer1, capacity1, "");
  answer(buffer2, capacity2, "0.0");
  answer(buffer3, capacity3, "0.0");
}
// The values are dropped, so GETMULTICOUNTYLOCATION gives the same answer before and after this
// call.
void ORB_CALL SETMULTICOUNTYLOCATION(int32_t, int32_t, int32_t) {}
void ORB_CALL NUMSCOREADJUSTMENTS(int32_t* count) { writeInt(count, 0); }
void ORB_CALL SCOREADJUSTMENTATINDEX(int32_t, char* buffer, int32_t capacity) {
  answer(buffer, capacity, "");
}
void ORB_CALL SETQSOPOINTSDIVISOR(int32_t) {}
void ORB_CALL SETALLOWSSEPARATESERIALNUMBERS(int32_t) {}
// Not stored either: the getter below answers false whatever was set here.
void ORB_CALL SETPREFERSSEPARATESERIALNUMBERS(int32_t) {}
void ORB_CALL GETPREFERSSEPARATESERIALNUMBERS(orb_bool* prefers) { writeBool(prefers, false); }
// All thirteen parameters stay in the signature although none is used, because the host passes
// them by the agreed calling convention.
void ORB_CALL SETQSOPTSADDERS(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                              int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {}

}  // extern "C"
