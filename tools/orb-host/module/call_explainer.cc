/*
 * Answers questions about a call from the tables of a contest held open in the core library. The
 * constructor opens the contest, lists its source files and sets the own call, and each query then
 * fetches the loaded tables afresh. One query traces a call back to the source entries, the other
 * gives just country, continent and points. Both take the points from the same relation lookup on
 * the part of the call before a "_", so they agree on them.
 */
#include "module/call_explainer.h"

#include "band/score.h"
#include "frame/loaded_data.h"
#include "mult/prefix_sources.h"
#include "orb.h"
#include "qso/own_call.h"

namespace orb::host {

// Copies the location's views into strings, so the result stays valid after the call text they
// point into is gone.
Placement placementOf(const mult::CallLocation& location) {
  return {std::string(location.placedBy), std::string(location.secondPart), location.reading};
}

namespace {

int rowOf(band::StationRelation relation) {
  switch (relation) {
    case band::StationRelation::SameCountry:
      return 1;
    case band::StationRelation::BothNorthAmerica:
      return 2;
    case band::StationRelation::SameContinent:
      return 3;
    case band::StationRelation::OtherContinent:
      break;
  }
  // Reached by OtherContinent and by a value that no case names, so the row is always from 1 to 4.
  return 4;
}

std::string sentCall() {
  // The thirteenth byte keeps its zero, so the text is terminated even when all 12 characters are
  // written.
  char buffer[13] = {};  // GETSENTCALL writes at most 12 characters
  GETSENTCALL(buffer);
  return buffer;
}

// The source files of the open contest, listed again; none without prefix data.
mult::SourceListing listLoadedSources(platform::Platform& platform) {
  const mult::MultiplierData& data = frame::loadedMultiplierData();
  return data.prefixes ? mult::listSources(*data.prefixes, platform) : mult::SourceListing{};
}

}  // namespace

// Members are built in the order the class declares them: contest_ has to come before sources_,
// because listLoadedSources reads the tables that opening the contest loads.
CallExplainer::CallExplainer(HostPlatform& platform, const std::string& definition,
                             const std::string& ownCall)
    : contest_(platform, definition, true), sources_(listLoadedSources(platform)) {
  UPDATESENTCALL(ownCall.c_str());  // quiet: the loaded module shows its messages
  const mult::MultiplierData& data = frame::loadedMultiplierData();
  // Read back only after UPDATESENTCALL has set it; the text as given is kept apart in givenCall,
  // and originOfOwnStation needs both.
  own_.baseCall = sentCall();
  own_.givenCall = qso::ownCallAsGiven(ownCall);
  own_.country = data.own.country;
  own_.continent = data.own.continent;
  own_.found = !data.own.country.empty();
  const mult::OwnOrigin origin =
      mult::originOfOwnStation(data, sources_, own_.givenCall, own_.baseCall);
  own_.placement = placementOf(origin.placement.location);
  own_.byBaseCall = origin.placement.byBaseCall;
  own_.record = origin.countryRecord;
}

bool CallExplainer::isHighBand(const std::string& bandName) { return band::isHighBand(bandName); }

CallExplanation CallExplainer::explain(const std::string& call) const {
  const mult::MultiplierData& data = frame::loadedMultiplierData();
  CallExplanation explanation;
  explanation.origin = mult::originOfCall(data.prefixes.get(), sources_, call);
  explanation.prefix = mult::explainContestPrefix(call, mult::contestPrefixCapacity);
  // Points are given for the call of a call key: its part before a "_".
  explanation.scoredCall = std::string(band::callOfKey(call));
  explanation.scoredCallContinent = mult::continentOfCall(data, explanation.scoredCall);
  const band::StationRelation relation = band::relationOfCall(data, explanation.scoredCall);
  // The row and both point values come from one relation, so the row shown is the one that gave
  // the points.
  explanation.pointsRow = rowOf(relation);
  explanation.highBandPoints = band::qsoPoints(relation, true);
  explanation.lowBandPoints = band::qsoPoints(relation, false);
  return explanation;
}

CallAnswer CallExplainer::answer(const std::string& call) const {
  const mult::MultiplierData& data = frame::loadedMultiplierData();
  CallAnswer answer;
  // Placed as the module places a worked call: a call/location form by its
  // location part.
  const mult::CallPlace place = mult::placeOfCall(data.prefixes.get(), call);
  // Without a country both names stay empty, yet the continent and the points are still filled in.
  // A country that the listing has no record for gets its prefix but no name.
  if (place.country) {
    answer.countryPrefix = place.country->name;
    if (const mult::SourceRecord* record = sources_.recordOf(place.country->name))
      answer.countryName = record->name;
  }
  answer.continent = place.continent;
  const band::StationRelation relation = band::relationOfCall(data, band::callOfKey(call));
  answer.highBandPoints = band::qsoPoints(relation, true);
  answer.lowBandPoints = band::qsoPoints(relation, false);
  return answer;
}

// SHOWCOUNTDOWN returns nothing: its result is read from the platform afterwards, so `platform`
// must be the one the core library reports to.
double CallExplainer::nextStart(HostPlatform& platform) {
  SHOWCOUNTDOWN();
  const auto& countdown = platform.lastCountdown();
  return countdown ? countdown->target : 0;
}

}  // namespace orb::host
