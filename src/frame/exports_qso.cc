// Exports: exchange checks, own call, QSO logging, dupe keys, Cabrillo and
// restart lines.
#include "frame/boundary.h"
#include "frame/module.h"
#include "platform/platform.h"
#include "qso/check_table.h"
#include "qso/dupe_keys.h"
#include "qso/log_view_lines.h"
#include "qso/own_call.h"
#include "qso/qso_logging.h"

using namespace orb::frame;
using orb::platform::current;
namespace qso = orb::qso;

extern "C" {

// A constant of the check table; no contest has to be open for this answer, nor for the names and
// the index below.
void ORB_CALL NUMCHECKS(int32_t* count) {
  guarded([&] { writeInt(count, qso::reportedCheckCount); });
}

// An index without a name leaves the buffer as it was, so the host should stay below the count
// from NUMCHECKS or preset the buffer.
void ORB_CALL CHECKNAMEATINDEX(int32_t index, char* buffer, int32_t capacity) {
  guarded([&] {
    if (const auto name = qso::checkNameAtIndex(index)) HostBuffer(buffer, capacity).assign(*name);
  });
}

void ORB_CALL MULTCHECKINDEX(int32_t* index) {
  guarded([&] { writeInt(index, qso::multCheckIndex()); });
}

// The capacity is used twice: the parser gets it along with the text, and the buffer write is
// bounded by it. The last argument is ignored.
void ORB_CALL PARSESTRTOCHECKATINDEX(int32_t index, const char* text, char* buffer,
                                     int32_t capacity, int32_t) {
  guarded([&] {
    HostBuffer(buffer, capacity).assign(qso::parseCheckAtIndex(index, textIn(text), capacity));
  });
}

// Passes the multipliers as well as the station, so a new own call can affect both; GETSENTCALL
// reads from the same station.
void ORB_CALL UPDATESENTCALL(const char* text) {
  guarded([&] {
    Module& module = theModule();
    qso::updateSentCall(module.state.station, module.multipliers, current(), textIn(text));
  });
}

// Without a capacity argument, the host's buffer must have room for qso::capacity::ownCall
// characters.
void ORB_CALL GETSENTCALL(char* buffer) {
  guarded([&] {
    HostBuffer(buffer, qso::capacity::ownCall).assign(qso::sentCall(theModule().state.station));
  });
}

// Nothing is kept here: LOGQSO receives the sent text with each contact, and VALIDATESENTEXCHANGE
// checks only the text it is given.
void ORB_CALL UPDATESENTEXCHANGE(const char*) {}

void ORB_CALL VALIDATESENTEXCHANGE(const char* text, orb_bool* ok) {
  writeBool(ok, false);
  guarded([&] { writeBool(ok, qso::validateSentExchange(current(), textIn(text))); });
}

// One capacity applies to all three line buffers, so each must be at least that large. ok and
// logged carry the same outcome, once as a flag and once as 0 or 1.
void ORB_CALL LOGQSO(const char* sentText, const char* receivedText, char* qsoLine,
                     char* dupeInfoLine, char* logFileLine, orb_bool skipMultCheck, orb_bool* ok,
                     int32_t capacity, int32_t, int32_t* logged, int32_t) {
  writeBool(ok, false);
  writeInt(logged, 0);
  guarded([&] {
    Module& module = theModule();
    const auto qso = qso::logQso(module.state.station, module.multipliers, current(),
                                 textIn(sentText), textIn(receivedText), boolIn(skipMultCheck));
    // A contact that is not accepted leaves the three buffers untouched, with ok false and logged
    // 0 from above; the host must check one of them before it uses the lines.
    if (!qso) return;
    HostBuffer(qsoLine, capacity).assign(qso->qsoLine());
    HostBuffer(dupeInfoLine, capacity).assign(qso->dupeInfoLine);
    HostBuffer(logFileLine, capacity).assign(qso->logFileLine);
    // Success is reported only after all three lines are written, so the host is not told of a
    // logged contact while a line is still missing.
    writeBool(ok, true);
    writeInt(logged, 1);
  });
}

// Finds the call in free text, whereas FORMDUPECHECKCALL is given it directly. Both use the band
// of the station's radio record and not one named by the host, so the same call gets its key for
// the band currently set.
void ORB_CALL PARSESTRTODUPECHECKCALL(const char* text, char* buffer, int32_t capacity) {
  guarded([&] {
    const int32_t band = theModule().state.station.radio.bandMeters;
    HostBuffer(buffer, capacity).assign(qso::dupeKeyOfText(textIn(text), band, capacity));
  });
}

void ORB_CALL FORMDUPECHECKCALL(const char* call, int32_t, char* buffer, int32_t capacity) {
  guarded([&] {
    const int32_t band = theModule().state.station.radio.bandMeters;
    HostBuffer(buffer, capacity).assign(qso::dupeKey(textIn(call), band));
  });
}

// Works from the log line alone; the current radio band plays no part, unlike in the two exports
// above.
void ORB_CALL PARSELOGSTRTODUPEINFO(const char* line, char* buffer, int32_t capacity) {
  guarded([&] { HostBuffer(buffer, capacity).assign(qso::dupeInfoOfLogLine(textIn(line))); });
}

void ORB_CALL GETDUPETYPE(char* buffer, int32_t capacity) {
  guarded([&] { HostBuffer(buffer, capacity).assign(qso::dupeRule); });
}

void ORB_CALL GETMULTTYPE(char* buffer, int32_t capacity) {
  guarded([&] { HostBuffer(buffer, capacity).assign(qso::multRule); });
}

// The dupe rule is fixed, so this has no effect and GETDUPETYPE keeps its answer.
void ORB_CALL SETDUPETYPE(const char*) {}

void ORB_CALL LOGVIEWTOCABRILLOLINE(const char* line, char* buffer, int32_t capacity) {
  guarded([&] { HostBuffer(buffer, capacity).assign(qso::cabrilloLine(textIn(line))); });
}

// Needs the current radio record in addition to the line, while the Cabrillo line above is made
// from the log line alone. The same log line can thus give another restart line after
// SETRADIOLOGPARMS.
void ORB_CALL LOGVIEWTORESTARTLINE(const char* line, char* buffer, int32_t capacity) {
  guarded([&] {
    const std::string restart = qso::restartLine(textIn(line), theModule().state.station.radio);
    HostBuffer(buffer, capacity).assign(restart);
  });
}

}  // extern "C"
