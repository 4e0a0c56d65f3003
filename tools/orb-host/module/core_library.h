// What orb-host takes from the core library linked into it instead of from
// the module it loaded: only what no export tells a host. The core library
// opens the contest a second time, in its own state, with orb-host's
// platform installed and quiet (the loaded module has shown its messages).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "forms/adif_dialog_model.h"
#include "module/host_platform.h"
#include "mult/call_location.h"

namespace orb::host {

// The report lines of `check` that come from the loaded tables: the prefix
// data's counts, the next start as the countdown window would show it and
// the items of the ADIF export dialog. Each line ends with "\n".
struct CoreReport {
  std::string prefixData;  // "Prefix data: ..." and one line per file
  std::string nextStart;   // "Next start: ..."
  std::vector<std::string> adifItems;
};
CoreReport readCoreReport(HostPlatform& platform, const std::string& definition);

// The Linux module cannot show its ADIF export dialog and so exports
// nothing for a host; orb-host's Linux build runs the export in the core
// library instead: opens `definition`, names `hostLog` as the log file and
// answers the dialog with `answer`. Returns the messages the export showed,
// not yet printed.
std::vector<std::string> exportAdifInCore(
    HostPlatform& platform, const std::string& definition, const std::string& hostLog,
    const std::function<void(forms::AdifDialogModel&)>& answer);

// The continent the core library's tables give a worked call, as the
// points are scored by it: 1 NA, 2 SA, 3 EU, 4 AS, 5 AF, 6 OC, 0 when no
// entry places the call. The contest of `definition` is open in the core
// library while the object lives.
class CallContinents {
 public:
  CallContinents(HostPlatform& platform, const std::string& definition);
  ~CallContinents();
  CallContinents(const CallContinents&) = delete;
  CallContinents& operator=(const CallContinents&) = delete;
  int32_t continentOf(const std::string& call) const;

 private:
  class Contest;
  std::unique_ptr<Contest> contest_;
};

// One record or alias entry of a prefix source file, where it stands.
struct SourcePlace {
  std::string file;  // the path as the module names it
  size_t line = 0;   // from 1
};

struct SourceEntry {
  SourcePlace place;
  std::string text;   // as written, without blanks: "=QX1ABC", "QX(14)[28]{EU}"
  std::string alias;  // without "=" and modifiers
  bool exactCall = false;
  std::string country;    // primary prefix of the record above it
  int32_t continent = 0;  // its own "{XX}", 0 when it names none
};

struct SourceRecord {
  SourcePlace place;
  std::string prefix;  // the primary prefix (last field)
  std::string name;    // the first field, as written
};

// An entry that matches but did not decide.
struct OtherEntry {
  SourceEntry entry;
  // It matches the whole call, whose location part placed the call.
  bool ofWholeCall = false;
};

// The part of a call that placed it, as the core library's location rule
// reads the call (mult::locateCall), and why.
struct Placement {
  std::string placedBy;    // the location part or the whole call
  std::string secondPart;  // the part after the first "/"; empty when none
  mult::LocationReading reading = mult::LocationReading::NotPortable;
};

// How the core library's tables place a call, and which lines of the
// prefix source files that answer comes from.
struct CallOrigin {
  Placement placement;
  // The entry that decided the part that placed the call: an exact call
  // equal to it, else the longest prefix that begins it; none when no
  // entry matches.
  std::optional<SourceEntry> decided;
  // Every other entry that matches that part: shorter prefixes, a prefix
  // beside the exact call that decided, the same alias written again or for
  // another country; then those that match only the whole call; each group
  // in file order.
  std::vector<OtherEntry> others;
  // The country's first record, which gives the country's continent.
  std::optional<SourceRecord> country;
  std::string countryPrefix;     // as the tables hold it; empty when none
  int32_t countryContinent = 0;  // the country's
  int32_t continent = 0;         // the one the call is scored by
  bool continentFromEntry = false;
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

struct OwnOrigin {
  std::string baseCall;   // the own call as the module keeps it; empty for no call sign
  std::string givenCall;  // the call sign of the own-call text, before it is reduced
  bool found = false;     // some entry placed the own call
  Placement placement;    // how the call as given, or else the base call, placed it
  bool byBaseCall = false;
  std::string country;  // the own country as the tables keep it (6 characters)
  int32_t continent = 0;
  std::optional<SourceRecord> record;
};

// The core library's contest, open while the object lives, with the own call
// set, and the prefix source files read again with the loader's own reading
// of them. Explains calls against them.
// What a live host shows of a call while it is typed: its country and
// continent, and the points it brings on a high and on a low band.
struct CallAnswer {
  std::string countryPrefix;  // empty when no entry places the call
  std::string countryName;
  int32_t continent = 0;  // 1 NA ... 6 OC, 0 unknown
  int32_t highBandPoints = 0, lowBandPoints = 0;
};

class CallExplainer {
 public:
  CallExplainer(HostPlatform& platform, const std::string& definition, const std::string& ownCall);
  ~CallExplainer();
  CallExplainer(const CallExplainer&) = delete;
  CallExplainer& operator=(const CallExplainer&) = delete;

  const OwnOrigin& own() const { return own_; }
  CallOrigin explain(const std::string& call) const;
  // The same answers without the walk over every entry: quick enough for
  // each key the operator types.
  CallAnswer answer(const std::string& call) const;
  // The contest's next start as the countdown window would show it (days
  // since 30 December 1899, 0 for none known).
  static double nextStart(HostPlatform& platform);
  // Whether the core library counts `bandName` among the high bands.
  static bool isHighBand(const std::string& bandName);

 private:
  struct Sources;
  class Contest;
  std::unique_ptr<Contest> contest_;
  std::unique_ptr<Sources> sources_;
  OwnOrigin own_;
};

// The core library's contest, open while the object lives (quiet), telling
// whether the prefix tables give a call a country, as the scoring asks them:
// a call of none scores as another continent's, and a sponsor reads it as a
// probable busted call.
class CountryLookup {
 public:
  CountryLookup(HostPlatform& platform, const std::string& definition);
  ~CountryLookup();
  CountryLookup(const CountryLookup&) = delete;
  CountryLookup& operator=(const CountryLookup&) = delete;

  bool hasCountry(const std::string& call) const;

 private:
  struct Open;
  std::unique_ptr<Open> open_;
};

}  // namespace orb::host
