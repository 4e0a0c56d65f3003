// Exports: open and close, the simple setters and getters, radio parameters.
#include "frame/boundary.h"
#include "frame/contest_lifecycle.h"
#include "frame/module.h"
#include "frame/state_setters.h"
#include "qso/radio.h"
#include "text/readable_file.h"
#include "text/words.h"

using namespace orb::frame;
using orb::platform::current;

extern "C" {

// Set to false first, so an open that does not finish is reported as failed. Otherwise the host
// gets the flag as openContest returns it.
void ORB_CALL OPENCONTESTDATA(const char* definitionPath, orb_bool* ok) {
  writeBool(ok, false);
  guarded([&] { writeBool(ok, openContest(theModule(), current(), textIn(definitionPath))); });
}

void ORB_CALL CLOSECONTESTDATA(void) {
  guarded([&] { closeContest(theModule()); });
}

void ORB_CALL VERSIONNO(int16_t* major, int16_t* minor) {
  guarded([&] {
    writeInt16(major, 1);
    writeInt16(minor, 0);
  });
}

void ORB_CALL SETCONTESTNAME(const char* name) {
  guarded([&] { setContestName(theModule().state, textIn(name)); });
}

void ORB_CALL SETOPERATORCLASS(const char* operatorClass) {
  guarded([&] { setOperatorClass(theModule().state, textIn(operatorClass)); });
}

// Accepted and ignored; no state changes, and the same holds for SETCONTESTMODE.
void ORB_CALL SETOPERATORLOCATION(const char*) {}

void ORB_CALL SETOPERATORPOSITION(const char* position) {
  guarded([&] { setOperatorPosition(theModule().state, textIn(position)); });
}

void ORB_CALL SETOPERATORID(const char* id) {
  guarded([&] { setOperatorId(theModule().state, textIn(id)); });
}

// The path is only tested and not stored. It is cut to capacity::path before the test, so an
// overlong path is tested in its cut form.
void ORB_CALL SETRESTARTFILENAME(const char* path, orb_bool* exists) {
  writeBool(exists, false);
  guarded([&] {
    const std::string bounded = orb::text::copyBounded(textIn(path), capacity::path);
    writeBool(exists, orb::text::canBeOpened(current(), bounded));
  });
}

// Unlike the restart file name, this one is stored, and it stays stored even when the file cannot
// be opened.
void ORB_CALL SETLOGFILENAME(const char* path, orb_bool* exists) {
  writeBool(exists, false);
  guarded([&] {
    ModuleState& state = theModule().state;
    setLogFileName(state, textIn(path));
    // Tests the name as the state now holds it, not the host's text, so the answer is about the
    // same name that PROCESSADIFEXPORT uses later.
    writeBool(exists, orb::text::canBeOpened(current(), state.logFileName));
  });
}

void ORB_CALL SETSTATESELECTFILE(const char*, orb_bool* ok) { writeBool(ok, false); }

// No capacity is passed, so the host's buffer must have room for capacity::path characters.
void ORB_CALL GETCALLDATAFILENAME(char* buffer) {
  guarded([&] { HostBuffer(buffer, capacity::path).assign(theModule().state.callDataFileName); });
}

void ORB_CALL SETCONTESTMODE(const char*) {}

void ORB_CALL INITQSOIDNUMBER(void) {
  guarded([&] { initQsoIdNumber(theModule().state); });
}

// Stored as given, without a range check; UPDATEQSONUM does the same with a different counter of
// the station.
void ORB_CALL SETQSOIDNUMBER(int32_t n) {
  guarded([&] { theModule().state.station.qsoIdNumber = n; });
}

void ORB_CALL UPDATEQSONUM(int32_t n) {
  guarded([&] { theModule().state.station.qsoNumber = n; });
}

// The two leading arguments are ignored; the serial number depends on the module's state alone.
void ORB_CALL GETNEXTSERIALNUMBER(int32_t, int32_t, int32_t* serial) {
  guarded([&] { writeInt(serial, nextSerialNumber(theModule().state)); });
}

void ORB_CALL GETLASTLOGGEDSERIALNUMBER(int32_t* serial) {
  guarded([&] { writeInt(serial, theModule().state.station.lastLoggedSerial); });
}

// Updates the radio record that other exports read without asking the host again: MARKMULTWORKED
// takes its radio index, the dupe-key exports its band, and LOGVIEWTORESTARTLINE the whole record.
// It therefore has to be called before them whenever the radio changes.
void ORB_CALL SETRADIOLOGPARMS(int32_t radio, const char* mode, int32_t frequencyHz) {
  guarded([&] {
    orb::qso::setRadioLogParams(theModule().state.station.radio, radio, textIn(mode), frequencyHz);
  });
}

}  // extern "C"
