// Where the answers about a call come from, as the core library's own
// queries tell them (mult/call_origin.h, mult/contest_prefix.h): the entry
// of the prefix source files that decided it, the part of the call that
// placed it, the rule of its contest prefix, the row of the points table.
// orb-host prints these; it derives none of them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "module/core_library.h"
#include "module/host_platform.h"
#include "mult/call_location.h"
#include "mult/call_origin.h"
#include "mult/contest_prefix.h"

namespace orb::host {

// The part of a call that placed it, as the core library's location rule
// reads the call, and why.
struct Placement {
  std::string placedBy;    // the location part or the whole call
  std::string secondPart;  // the part after the first "/"; empty when none
  mult::LocationReading reading = mult::LocationReading::NotPortable;
};
Placement placementOf(const mult::CallLocation& location);

struct OwnStation {
  std::string baseCall;   // the own call as the module keeps it; empty for no call sign
  std::string givenCall;  // the call sign of the own-call text, before it is reduced
  bool found = false;     // some entry placed the own call
  Placement placement;    // how the call as given, or else the base call, placed it
  bool byBaseCall = false;
  std::string country;  // the own country as the tables keep it (6 characters)
  int32_t continent = 0;
  const mult::SourceRecord* record = nullptr;  // the country's first record
};

struct CallExplanation {
  // How the tables place the call and which entries that comes from; the
  // location's views point into the call asked about.
  mult::CallOrigin origin;
  mult::ContestPrefixAccount prefix;  // the call's contest prefix and its rule
  // The call the points are worked out for (of a call key "CALL_band" its
  // part before the "_"), and the continent it is scored by.
  std::string scoredCall;
  int32_t scoredCallContinent = 0;
  // The row of the points table that scores it: 1 same country, 2 both in
  // North America, 3 same continent, 4 different continents; with the
  // points that row gives on a high and on a low band.
  int pointsRow = 0;
  int32_t highBandPoints = 0, lowBandPoints = 0;
};

// What a live host shows of a call while it is typed: its country and
// continent, and the points it brings on a high and on a low band.
struct CallAnswer {
  std::string countryPrefix;  // empty when no entry places the call
  std::string countryName;
  int32_t continent = 0;  // 1 NA ... 6 OC, 0 unknown
  int32_t highBandPoints = 0, lowBandPoints = 0;
};

// The core library's contest, open while the object lives, with the own call
// set, and the prefix source files listed with the places of their lines.
// Explains calls against them.
class CallExplainer {
 public:
  CallExplainer(HostPlatform& platform, const std::string& definition, const std::string& ownCall);

  const OwnStation& own() const { return own_; }
  // `call` must outlive the answer (its location's views).
  CallExplanation explain(const std::string& call) const;
  // The same answers without the walk over every entry: quick enough for
  // each key the operator types.
  CallAnswer answer(const std::string& call) const;
  // The contest's next start as the countdown window would show it (days
  // since 30 December 1899, 0 for none known).
  static double nextStart(HostPlatform& platform);
  // Whether the core library counts `bandName` among the high bands.
  static bool isHighBand(const std::string& bandName);

 private:
  CoreContest contest_;
  mult::SourceListing sources_;
  OwnStation own_;
};

}  // namespace orb::host
