// Exports: QSO points and score, the band plan, and the DX spots.
#include "band/band_data.h"
#include "band/score.h"
#include "band/spot_listing.h"
#include "band/spot_store.h"
#include "calendar/date_time.h"
#include "frame/boundary.h"
#include "frame/module.h"
#include "mult/mult_accumulator.h"
#include "mult/prefix_sources.h"
#include "platform/platform.h"

using namespace orb::frame;
namespace band = orb::band;
namespace calendar = orb::calendar;
namespace platform = orb::platform;

namespace {

// Adapter handed to band::isNewSpot as a callback: it takes just a call and supplies the module's
// multiplier data itself. It has no guard of its own and relies on the one in ISNEWSPOT.
int32_t continentOf(std::string_view call) {
  return orb::mult::continentOfCall(theModule().multipliers, call);
}

}  // namespace

extern "C" {

// Works on the same band data from which GETCWPOINTS, GETPHPOINTS and GETTOTALSCORE answer, and
// also needs the multiplier data. The host gets no result back from this call.
void ORB_CALL ADDQSOPOINTS(const char* callKey, const char* bandName, const char* mode,
                           orb_bool skip) {
  guarded([&] {
    Module& module = theModule();
    band::addQsoPoints(module.bands, module.multipliers, platform::current(), textIn(callKey),
                       textIn(bandName), textIn(mode), boolIn(skip));
  });
}

// The total is computed at each call from the band data, the multiplier count and the contest's
// short name. That name comes from the definition file through readIdentity, so the answer depends
// on which contest was opened.
void ORB_CALL GETTOTALSCORE(int32_t* score) {
  guarded([&] {
    const Module& module = theModule();
    writeInt(score, band::totalScore(module.bands, module.state.shortName,
                                     orb::mult::multCount(module.multipliers)));
  });
}

void ORB_CALL GETCWPOINTS(int32_t* points) {
  guarded([&] { writeInt(points, band::cwPointsTotal(theModule().bands)); });
}

void ORB_CALL GETPHPOINTS(int32_t* points) {
  guarded([&] { writeInt(points, band::phPointsTotal(theModule().bands)); });
}

// Takes the multipliers as well as the bands, since the total score is built from both.
void ORB_CALL CLEARSCORE() {
  guarded([&] { band::clearScore(theModule().bands, theModule().multipliers); });
}

void ORB_CALL NUMBANDS(int32_t* count) {
  guarded([&] { writeInt(count, band::numBands(theModule().bands)); });
}

void ORB_CALL BANDNAMEATINDEX(int32_t index, char* buffer, int32_t capacity) {
  guarded([&] { HostBuffer(buffer, capacity).assign(band::bandNameAt(theModule().bands, index)); });
}

// When no limits are found for the name, neither output is written, so the host has to preset
// lower and upper if it wants to notice that.
void ORB_CALL FREQLIMITSOFBAND(const char* bandName, int32_t* lower, int32_t* upper) {
  guarded([&] {
    if (const auto limits = band::frequencyLimitsOf(theModule().bands, textIn(bandName))) {
      writeInt(lower, limits->lower);
      writeInt(upper, limits->upper);
    }
  });
}

// The answer is set to false before the guarded part, so the host reads a definite value even when
// the work inside does not finish. The current UTC time goes in with the line.
void ORB_CALL ISNEWSPOT(const char* spotLine, orb_bool* isNew) {
  writeBool(isNew, false);
  guarded([&] {
    writeBool(isNew, band::isNewSpot(theModule().bands, textIn(spotLine),
                                     calendar::utcNow(platform::current()), continentOf));
  });
}

void ORB_CALL NUMSPOTSONBAND(const char* bandName, int32_t* count) {
  guarded([&] { writeInt(count, band::numSpotsOnBand(theModule().bands, textIn(bandName))); });
}

// The upper frequency comes before the lower one. The values fill the filter by position and both
// are plain integers, so a swap would compile without notice.
void ORB_CALL SETSPOTFILTERPARMS(int32_t maximumAge, int32_t upperFrequency, int32_t lowerFrequency,
                                 const char* spottedContinent, const char* spotterContinent,
                                 const char* source) {
  guarded([&] {
    band::setSpotFilter(theModule().bands,
                        {maximumAge, upperFrequency, lowerFrequency, textIn(spottedContinent),
                         textIn(spotterContinent), textIn(source)});
  });
}

void ORB_CALL SETSPOTSORTINGMETHOD(int32_t method) {
  guarded([&] { band::setSpotSortingMethod(theModule().bands, method); });
}

// Takes the current UTC time, so the text for the same spot can change from call to call.
// ALLSPOTDATAATINDEXTHISBAND takes the same index and band but formats with the locale and without
// the time.
void ORB_CALL SPOTDATAATINDEXTHISBAND(int32_t index, const char* bandName, char* buffer,
                                      int32_t capacity) {
  guarded([&] {
    HostBuffer(buffer, capacity)
        .assign(band::spotDisplayTextAt(theModule().bands, index, textIn(bandName),
                                        calendar::utcNow(platform::current())));
  });
}

void ORB_CALL ALLSPOTDATAATINDEXTHISBAND(int32_t index, const char* bandName, char* buffer,
                                         int32_t capacity) {
  guarded([&] {
    HostBuffer(buffer, capacity)
        .assign(band::spotLineAt(theModule().bands, index, textIn(bandName),
                                 platform::current().locale()));
  });
}

}  // extern "C"
