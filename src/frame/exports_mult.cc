// Exports: multiplier groups, status, marking and counts.
#include "frame/boundary.h"
#include "frame/module.h"
#include "mult/mult_accumulator.h"
#include "mult/mult_interface.h"
#include "platform/platform.h"

using namespace orb::frame;
using orb::platform::current;
namespace mult = orb::mult;

extern "C" {

void ORB_CALL NUMMULTGROUPS(int32_t* count) {
  guarded([&] { writeInt(count, mult::multGroupCount(theModule().multipliers)); });
}

void ORB_CALL MULTGROUPNAMEATINDEX(int32_t index, char* buffer, int32_t capacity) {
  guarded([&] {
    HostBuffer(buffer, capacity)
        .assign(mult::multGroupName(theModule().multipliers, index).value_or("???"));
  });
}

void ORB_CALL NUMPRIMARYMULTSTHISGROUP(int32_t groupIndex, int32_t* count) {
  guarded([&] { writeInt(count, mult::groupMultCount(theModule().multipliers, groupIndex)); });
}

void ORB_CALL PRIMARYMULTNAMEATINDEXTHISGROUP(int32_t groupIndex, int32_t multIndex, char* buffer,
                                              int32_t capacity) {
  guarded([&] {
    // Out of range leaves the buffer as it is.
    if (auto name = mult::groupMultName(theModule().multipliers, groupIndex, multIndex))
      HostBuffer(buffer, capacity).assign(*name);
  });
}

// The status is a single byte, so the host must pass a pointer to a byte and not to an int32_t.
void ORB_CALL PRIMARYMULTSTATUS(const char* name, const char* mode, uint8_t* status) {
  guarded([&] {
    writeByte(status, mult::primaryMultStatus(theModule().multipliers, textIn(name), textIn(mode)));
  });
}

// Writes fixed content that does not depend on the open contest or on worked multipliers. Whether
// the write succeeded is not reported to the host.
void ORB_CALL WRITEMULTDATATOFILE(const char* path) {
  guarded([&] { current().writeFile(std::string(textIn(path)), mult::multDataFileContent); });
}

// Only asks and reports; marking is the job of MARKMULTWORKED, which takes the same text, mode and
// band. False is set first, in case the check does not finish.
void ORB_CALL STRHASNEWMULT(const char* text, const char* mode, int32_t band, orb_bool* isNew) {
  writeBool(isNew, false);
  guarded([&] {
    writeBool(isNew,
              mult::textHasNewMult(theModule().multipliers, textIn(text), textIn(mode), band));
  });
}

// The radio is not an argument: its index comes from the station's radio record, as
// SETRADIOLOGPARMS last left it.
void ORB_CALL MARKMULTWORKED(const char* text, const char* mode, int32_t band) {
  guarded([&] {
    Module& module = theModule();
    mult::markTextMultWorked(module.multipliers, current(), module.state.station.radio.radioIndex,
                             textIn(text), textIn(mode), band);
  });
}

// Needs no separate mode, band or radio index, in contrast to MARKMULTWORKED; the line is all that
// the host supplies.
void ORB_CALL MARKMULTFROMCSV(const char* line) {
  guarded([&] { mult::markMultFromCsv(theModule().multipliers, current(), textIn(line)); });
}

void ORB_CALL GETMULTCOUNTONBANDMODE(int32_t band, const char* mode, int32_t* count) {
  guarded([&] {
    writeInt(count, mult::multCountOnBandMode(theModule().multipliers, band, textIn(mode)));
  });
}

// The mode is ignored, so each mode gets the same overall count, the one GETTOTALSCORE also uses.
void ORB_CALL GETMULTCOUNTONMODE(const char*, int32_t* count) {
  guarded([&] { writeInt(count, mult::multCount(theModule().multipliers)); });
}

// Goes through contestMultCount with the contest's short name, not through the plain multCount.
// The result can therefore depend on the contest opened, and the name must have been read by then.
void ORB_CALL GETMULTCOUNT(int32_t* count) {
  guarded([&] {
    Module& module = theModule();
    writeInt(count, mult::contestMultCount(module.multipliers, module.state.shortName));
  });
}

void ORB_CALL MULTBANDNEEDSONMODE(const char* name, const char* mode, uint8_t* needs) {
  guarded([&] {
    writeByte(needs,
              mult::multBandNeedsOnMode(theModule().multipliers, textIn(name), textIn(mode)));
  });
}

}  // extern "C"
