/*
 * Calls the module's exports on behalf of the fuzz targets and takes the texts they return in
 * CheckedBuffers. A target begins with startInput, which resets module and platform, then brings
 * them into some state with openContest, setClock, advanceClock and nameLogFile, and queries that
 * state with readBack. The state lives in the module and in the session's platform; what is kept
 * here is only the mark that the start-up note was printed.
 */
#include "harness/target_support.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "harness/checked_buffer.h"
#include "harness/export_table.h"
#include "harness/window_scripts.h"
#include "orb.h"

// A logic error of the module shows as an exception that reaches an export:
// the targets find it only where that stops the run.
#ifndef ORB_ABORT_ON_EXCEPTION
#error "the fuzz targets need ORB_ABORT_ON_EXCEPTION, which ORB_BUILD_FUZZ turns on"
#endif

namespace orb::fuzz {

namespace {

// Bounds the loops when the module reports a huge count.
constexpr int32_t maxWalk = 64;  // list positions read per list

using CountFn = void(ORB_CALL*)(int32_t*);
using AtIndexFn = void(ORB_CALL*)(int32_t, char*, int32_t);

// Asks for each position from -1 up to the count itself, so both ends are overstepped by one: a
// count of 3 gives the indexes -1, 0, 1, 2 and 3. A count of 200 stops at index 64, and a negative
// one is treated as 0. Each index gets a buffer of its own, so text from one call cannot pass for
// the result of the next.
void walk(const char* name, CountFn count, AtIndexFn atIndex, int32_t capacity) {
  int32_t n = 0;
  count(&n);
  const int32_t last = std::clamp(n, 0, maxWalk);
  for (int32_t i = -1; i <= last; ++i) {
    CheckedBuffer buffer(capacity, name);
    atIndex(i, buffer.data(), capacity);
  }
}

template <typename Getter>
void buffer(const char* name, Getter getter, int32_t capacity) {
  CheckedBuffer out(capacity, name);
  getter(out.data(), capacity);
}

}  // namespace

FuzzSession& startInput() {
  FuzzSession& session = FuzzSession::get();
  // The initializer of a static local runs once per process, so only the first input pays for
  // opening the fixture contest and printing the note.
  static const bool noted = [&session] {
    session.freshModule();
    const bool ok = openContest(session.cwDefinition());
    // Starting at -1 makes a count that the export never wrote visible in the note.
    int32_t bands = -1, groups = -1;
    NUMBANDS(&bands);
    NUMMULTGROUPS(&groups);
    std::fprintf(stderr,
                 "orb fuzz: %zu exports; fixture contest: ok %d, %d bands, "
                 "%d multiplier groups, %ld messages\n",
                 exportTable().size(), ok, bands, groups, session.platform().messages);
    closeContest();
    return true;
  }();
  (void)noted;
  // Needed on the first call too: it clears what the note's open and close left behind, so the
  // first input starts from the same state as later ones.
  session.freshModule();
  return session;
}

bool openContest(const std::string& path) {
  // Starts as false, so an export that leaves the flag alone counts as a failed open.
  orb_bool ok = 0;
  OPENCONTESTDATA(path.c_str(), &ok);
  return ok != 0;
}

void closeContest() { CLOSECONTESTDATA(); }

void setClock(FuzzSession& session, ByteReader& reader) {
  namespace chrono = std::chrono;
  // Below 0xC0 the byte gives the year itself: 35 means 2025, and 128 wraps round to 2008. From
  // 0xC0 on, a further word picks a year from 1 to 9999.
  const uint8_t era = reader.byte();
  // Mostly the years of real contests, else any year the clock can show.
  const chrono::year year{era < 0xC0 ? 1990 + era % 110 : 1 + reader.word() % 9999};
  const chrono::month month{1 + reader.byte() % 12u};
  // The month's length is taken before the day is drawn, so the date always exists: in February
  // 2024 a byte of 30 gives 1 + 30 % 29, the 2nd.
  const unsigned monthDays = unsigned{(year / month / chrono::last).day()};
  const chrono::sys_days date = year / month / chrono::day{1 + reader.byte() % monthDays};
  const int hour = reader.byte() % 24, minute = reader.byte() % 60, second = reader.byte() % 60;
  // Local time from 14 hours behind UTC to 14 hours ahead, in quarter hours.
  const int quarters = std::clamp(static_cast<int>(static_cast<int8_t>(reader.byte())), -56, 56);
  // A quarter hour is 900 seconds, so an offset byte of 0xFC, -4 as a signed value, puts local
  // time one hour behind UTC. The platform may still drop the offset at the ends of its year
  // range.
  session.platform().setClock(
      chrono::seconds{date.time_since_epoch()}.count() + hour * 3600 + minute * 60 + second,
      quarters * 900);
}

void advanceClock(FuzzSession& session, ByteReader& reader) {
  session.platform().advanceClock(clockStepFrom(reader));
}

void nameLogFile(FuzzSession& session, const std::string& path) {
  orb_bool exists = 0;
  SETLOGFILENAME(path.c_str(), &exists);
  // The platform is told the name whatever the export reported in `exists`.
  session.platform().hostNamedLog(path.c_str());
}

void readBack(int32_t capacity) {
  walk("OPCLASSATINDEX", &NUMOPCLASSES, &OPCLASSATINDEX, capacity);
  walk("MODECLASSATINDEX", &NUMMODECLASSES, &MODECLASSATINDEX, capacity);
  walk("BANDCLASSATINDEX", &NUMBANDCLASSES, &BANDCLASSATINDEX, capacity);
  walk("POWERCLASSATINDEX", &NUMPOWERCLASSES, &POWERCLASSATINDEX, capacity);
  walk("OVERLAYCLASSATINDEX", &NUMOVERLAYCLASSES, &OVERLAYCLASSATINDEX, capacity);
  walk("MODEATINDEX", &NUMMODES, &MODEATINDEX, capacity);
  walk("LOGITEMATINDEX", &NUMLOGITEMS, &LOGITEMATINDEX, capacity);
  walk("FULLLOGITEMATINDEX", &NUMFULLLOGITEMS, &FULLLOGITEMATINDEX, capacity);
  walk("MSGSYMBOLATINDEX", &NUMMSGSYMBOLS, &MSGSYMBOLATINDEX, capacity);
  walk("CHECKNAMEATINDEX", &NUMCHECKS, &CHECKNAMEATINDEX, capacity);
  walk("BANDNAMEATINDEX", &NUMBANDS, &BANDNAMEATINDEX, capacity);
  walk("MULTGROUPNAMEATINDEX", &NUMMULTGROUPS, &MULTGROUPNAMEATINDEX, capacity);
  walk("MENUITEMATINDEX", &NUMCONTESTMENUITEMS, &MENUITEMATINDEX, capacity);

  int32_t groups = 0;
  NUMMULTGROUPS(&groups);
  // Groups are overstepped at both ends like the lists in walk, but with a limit of 8, since each
  // group runs a loop of its own.
  for (int32_t g = -1; g <= std::clamp(groups, 0, 8); ++g) {
    int32_t n = 0;
    NUMPRIMARYMULTSTHISGROUP(g, &n);
    for (int32_t i = -1; i <= std::clamp(n, 0, maxWalk); ++i) {
      CheckedBuffer name(capacity, "PRIMARYMULTNAMEATINDEXTHISGROUP");
      PRIMARYMULTNAMEATINDEXTHISGROUP(g, i, name.data(), capacity);
      // The positions outside the list only test the name export; the status exports are called
      // just with names from positions the module counted.
      if (i < 0 || i >= n) continue;
      const std::string mult(name.text());
      uint8_t status = 0;
      PRIMARYMULTSTATUS(mult.c_str(), "CW", &status);
      MULTBANDNEEDSONMODE(mult.c_str(), "SSB", &status);
    }
  }

  int32_t sessions = 0;
  NUMCONTESTSESSIONS(&sessions);
  for (int32_t i = -1; i <= std::clamp(sessions, 0, maxWalk); ++i) {
    // Each out parameter has its own buffer and label, so a failure report tells which of them was
    // overrun.
    CheckedBuffer firstDay(capacity, "GETSESSIONATINDEX firstDayBuffer");
    CheckedBuffer definition(capacity, "GETSESSIONATINDEX definitionBuffer");
    GETSESSIONATINDEX(i, firstDay.data(), definition.data(), capacity, capacity);
    CheckedBuffer length(capacity, "GETPREVIEWSESSIONATINDEX lengthBuffer");
    CheckedBuffer start(capacity, "GETPREVIEWSESSIONATINDEX startBuffer");
    CheckedBuffer end(capacity, "GETPREVIEWSESSIONATINDEX endBuffer");
    GETPREVIEWSESSIONATINDEX(i, length.data(), start.data(), end.data(), capacity, capacity);
  }
  buffer("GETSTARTDAYASSTR", &GETSTARTDAYASSTR, capacity);
  buffer("GETREMAINTIMEINSESSION", &GETREMAINTIMEINSESSION, capacity);
  buffer("GETSTARTTIMEOFSESSION", &GETSTARTTIMEOFSESSION, capacity);
  buffer("GETENDTIMEOFSESSION", &GETENDTIMEOFSESSION, capacity);
  buffer("GETDUPETYPE", &GETDUPETYPE, capacity);
  buffer("GETMULTTYPE", &GETMULTTYPE, capacity);

  for (const char* kind : {"Rules", "Records", "Tips"})
    for (const char* mode : {"CW", "SSB"}) {
      CheckedBuffer address(100, "GETURL");
      GETURL(kind, mode, address.data(), 0);
    }
  // These two exports take no capacity argument, so their buffers have fixed sizes instead of
  // `capacity`.
  CheckedBuffer dataFileName(260, "GETCALLDATAFILENAME");
  GETCALLDATAFILENAME(dataFileName.data());
  CheckedBuffer call(12, "GETSENTCALL");
  GETSENTCALL(call.data());
  // The totals are overwritten unread; the calls are made for what they may trigger inside the
  // module.
  int32_t value = 0;
  GETMULTCOUNT(&value);
  GETTOTALSCORE(&value);
  GETCWPOINTS(&value);
  GETPHPOINTS(&value);
}

// The index goes to the export unchecked. The name is returned as a string of its own, because the
// buffer ends with this function.
std::string bandNameAt(int32_t index) {
  CheckedBuffer name(6, "BANDNAMEATINDEX");
  BANDNAMEATINDEX(index, name.data(), 6);
  return std::string(name.text());
}

}  // namespace orb::fuzz
