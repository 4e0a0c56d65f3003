#include "module/core_library.h"

#include "band/score.h"
#include "calendar/date_time.h"
#include "frame/loaded_data.h"
#include "mult/prefix_sources.h"
#include "mult/prefix_tables.h"
#include "mult/source_records.h"
#include "mult/source_text.h"
#include "orb.h"
#include "qso/own_call.h"
#include "text/ascii.h"

namespace orb::host {

namespace {

// The core library's contest, open for the object's life, its messages kept
// from the user while `quiet`.
class CoreContest {
 public:
  CoreContest(HostPlatform& platform, const std::string& definition, bool quiet)
      : platform_(platform), wasQuiet_(platform.quiet()) {
    platform_.setQuiet(quiet);
    orb_bool ok = 0;
    OPENCONTESTDATA(definition.c_str(), &ok);
  }
  ~CoreContest() {
    CLOSECONTESTDATA();
    platform_.setQuiet(wasQuiet_);
  }
  CoreContest(const CoreContest&) = delete;
  CoreContest& operator=(const CoreContest&) = delete;

 private:
  HostPlatform& platform_;
  bool wasQuiet_;
};

// A source file as the file system names it: the module joins the source
// folder and the file name with "\", which the Linux platform reads as "/".
std::string fileSystemName(const std::string& path) {
#ifdef _WIN32
  return path;
#else
  return platform::toPosixPath(path);
#endif
}

std::string prefixDataReport() {
  const frame::PrefixDataSummary prefixes = frame::prefixDataSummary();
  if (!prefixes.loaded) return "Prefix data: not loaded\n";
  std::string out = "Prefix data: " + std::to_string(prefixes.files.size()) + " file(s), " +
                    std::to_string(prefixes.records) + " records, " +
                    std::to_string(prefixes.countries) + " countries, " +
                    std::to_string(prefixes.aliases) +
                    " aliases: " + std::to_string(prefixes.prefixes) + " prefixes, " +
                    std::to_string(prefixes.exactCalls) + " exact calls, " +
                    std::to_string(prefixes.ownContinentEntries) + " with their own continent\n";
  for (const std::string& file : prefixes.files) out += "  " + fileSystemName(file) + "\n";
  return out;
}

std::string nextStartReport(HostPlatform& platform) {
  SHOWCOUNTDOWN();
  const auto& countdown = platform.lastCountdown();
  if (!countdown || countdown->target == 0) return "Next start: none known\n";
  return "Next start: " +
         calendar::formatDateTimeText(countdown->target, "dd-mmm-yyyy hh:nn", platform.locale()) +
         " (countdown " + countdown->panel + ")\n";
}

std::vector<std::string> dialogItems(HostPlatform& platform) {
  std::vector<std::string> items;
  platform.onAdifDialog = [&](forms::AdifDialogModel& dialog) {
    for (size_t i = 0; i < dialog.itemCount(); ++i)
      if (!dialog.itemText(i).empty()) items.push_back(dialog.itemText(i));
    dialog.bnCancelClick();
  };
  PROCESSADIFEXPORT();
  platform.onAdifDialog = nullptr;
  return items;
}

}  // namespace

CoreReport readCoreReport(HostPlatform& platform, const std::string& definition) {
  CoreContest contest(platform, definition, true);
  CoreReport report;
  report.prefixData = prefixDataReport();
  report.nextStart = nextStartReport(platform);
  report.adifItems = dialogItems(platform);
  return report;
}

std::vector<std::string> exportAdifInCore(
    HostPlatform& platform, const std::string& definition, const std::string& hostLog,
    const std::function<void(forms::AdifDialogModel&)>& answer) {
  // The open's messages were the loaded module's to show; the export's are
  // returned for the caller to show.
  CoreContest contest(platform, definition, true);
  const size_t before = platform.messages().size();
  orb_bool exists = 0;
  SETLOGFILENAME(hostLog.c_str(), &exists);
  platform.onAdifDialog = answer;
  PROCESSADIFEXPORT();
  platform.onAdifDialog = nullptr;
  return platform.messagesSince(before);
}

// --- the continents of worked calls ----------------------------------------

class CallContinents::Contest {
 public:
  Contest(HostPlatform& platform, const std::string& definition)
      : open_(platform, definition, true) {}

 private:
  CoreContest open_;
};

CallContinents::CallContinents(HostPlatform& platform, const std::string& definition)
    : contest_(std::make_unique<Contest>(platform, definition)) {}

CallContinents::~CallContinents() = default;

int32_t CallContinents::continentOf(const std::string& call) const {
  return mult::continentOfCall(frame::loadedMultiplierData(), band::callOfKey(call));
}

// --- explain ---------------------------------------------------------------

class CallExplainer::Contest {
 public:
  Contest(HostPlatform& platform, const std::string& definition)
      : open_(platform, definition, true) {}

 private:
  CoreContest open_;
};

// The records and entries of the prefix source files, read again by the
// loader's own walk of their lines, in load order.
struct CallExplainer::Sources {
  std::vector<SourceRecord> records;
  std::vector<SourceEntry> entries;

  void read(platform::Platform& platform, const std::string& file) {
    const auto text = platform.readText(file);
    if (!text) return;
    std::string country;  // no country carries over from an earlier file
    mult::walkSourceText(
        *text,
        [&](const std::string& record, std::string_view line, size_t number) {
          SourceRecord read;
          read.place = {file, number};
          read.prefix = mult::lastRecordField(record, primaryPrefixCapacity);
          const std::string_view name = line.substr(0, line.find(':'));
          const size_t first = name.find_first_not_of(" \t");
          read.name =
              first == std::string_view::npos
                  ? std::string()
                  : std::string(name.substr(first, name.find_last_not_of(" \t") + 1 - first));
          country = read.prefix;
          records.push_back(std::move(read));
        },
        [&](const mult::AliasEntry& entry, size_t number) {
          entries.push_back({{file, number},
                             std::string(entry.text),
                             std::string(entry.alias),
                             entry.exactCall,
                             country,
                             entry.continent});
        });
  }

  // The first record of a country in load order: the tables give a country
  // the continent of the first of its records, names compared without regard
  // to case.
  std::optional<SourceRecord> recordOf(std::string_view country) const {
    for (const SourceRecord& record : records)
      if (text::equalsIgnoreCase(record.prefix, country)) return record;
    return std::nullopt;
  }

  static constexpr int primaryPrefixCapacity = 12;
};

namespace {

// How strongly an entry matches a call, as the alias table decides: an exact
// call equal to the call first, then prefixes from the longest; 0 for no
// match. Prefixes longer than the table's longest are never held.
size_t matchRank(const SourceEntry& entry, std::string_view call) {
  if (entry.alias.empty()) return 0;
  if (entry.exactCall) return text::equalsIgnoreCase(entry.alias, call) ? SIZE_MAX : 0;
  const size_t length = entry.alias.size();
  if (length > mult::AliasIndex::maxLength || length > call.size()) return 0;
  return text::equalsIgnoreCase(call.substr(0, length), entry.alias) ? length : 0;
}

Placement placementOf(const mult::CallLocation& location) {
  return {std::string(location.placedBy), std::string(location.secondPart), location.reading};
}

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
  return 4;
}

std::string sentCall() {
  char buffer[13] = {};  // GETSENTCALL writes at most 12 characters
  GETSENTCALL(buffer);
  return buffer;
}

}  // namespace

CallExplainer::CallExplainer(HostPlatform& platform, const std::string& definition,
                             const std::string& ownCall)
    : contest_(std::make_unique<Contest>(platform, definition)),
      sources_(std::make_unique<Sources>()) {
  const mult::MultiplierData& data = frame::loadedMultiplierData();
  if (data.prefixes) {
    for (const std::string& file : data.prefixes->files) sources_->read(platform, file);
  }
  UPDATESENTCALL(ownCall.c_str());  // quiet: the loaded module shows its messages
  own_.baseCall = sentCall();
  own_.givenCall = qso::ownCallAsGiven(ownCall);
  own_.country = data.own.country;
  own_.continent = data.own.continent;
  own_.found = !data.own.country.empty();
  const mult::OwnPlacement placement =
      mult::ownStationLocation(data, own_.givenCall, own_.baseCall);
  own_.placement = placementOf(placement.location);
  own_.byBaseCall = placement.byBaseCall;
  if (placement.location.place.country)
    own_.record = sources_->recordOf(placement.location.place.country->name);
}

CallExplainer::~CallExplainer() = default;

bool CallExplainer::isHighBand(const std::string& bandName) { return band::isHighBand(bandName); }

CallOrigin CallExplainer::explain(const std::string& call) const {
  const mult::MultiplierData& data = frame::loadedMultiplierData();
  CallOrigin origin;
  const mult::CallLocation location = mult::locateCall(data.prefixes.get(), call);
  const mult::CallPlace place = location.place;
  origin.placement = placementOf(location);
  const std::string_view part = location.placedBy;
  size_t best = 0;
  for (const SourceEntry& entry : sources_->entries) best = std::max(best, matchRank(entry, part));
  for (const SourceEntry& entry : sources_->entries) {
    const size_t rank = matchRank(entry, part);
    if (rank == 0) continue;
    // Of the entries of the deciding alias, the first of the country the
    // tables kept is the one they hold.
    if (!origin.decided && place.country && rank == best && entry.country == place.country->name)
      origin.decided = entry;
    else
      origin.others.push_back({entry, false});
  }
  if (part.size() != call.size())  // the location part placed it: the whole call's entries
    for (const SourceEntry& entry : sources_->entries)
      if (matchRank(entry, call) != 0 && matchRank(entry, part) == 0)
        origin.others.push_back({entry, true});
  if (place.country) {
    origin.countryPrefix = place.country->name;
    origin.countryContinent = place.country->continent;
    origin.country = sources_->recordOf(place.country->name);
  }
  origin.continent = place.continent;
  origin.continentFromEntry = origin.decided && origin.decided->continent != 0;
  // Points are given for the call of a call key: its part before a "_".
  origin.scoredCall = std::string(band::callOfKey(call));
  origin.scoredCallContinent = mult::continentOfCall(data, origin.scoredCall);
  const band::StationRelation relation = band::relationOfCall(data, origin.scoredCall);
  origin.pointsRow = rowOf(relation);
  origin.highBandPoints = band::qsoPoints(relation, true);
  origin.lowBandPoints = band::qsoPoints(relation, false);
  return origin;
}

struct CountryLookup::Open {
  Open(HostPlatform& platform, const std::string& definition)
      : contest(platform, definition, true) {}
  CoreContest contest;
};

CountryLookup::CountryLookup(HostPlatform& platform, const std::string& definition)
    : open_(std::make_unique<Open>(platform, definition)) {}

CountryLookup::~CountryLookup() = default;

bool CountryLookup::hasCountry(const std::string& call) const {
  return mult::primaryPrefixOfCall(frame::loadedMultiplierData(), call).has_value();
}

CallAnswer CallExplainer::answer(const std::string& call) const {
  const mult::MultiplierData& data = frame::loadedMultiplierData();
  CallAnswer answer;
  const mult::CallPlace place =
      data.prefixes ? data.prefixes->placeOfCall(call) : mult::CallPlace{};
  if (place.country) {
    answer.countryPrefix = place.country->name;
    if (const auto record = sources_->recordOf(place.country->name))
      answer.countryName = record->name;
  }
  answer.continent = place.continent;
  const band::StationRelation relation = band::relationOfCall(data, band::callOfKey(call));
  answer.highBandPoints = band::qsoPoints(relation, true);
  answer.lowBandPoints = band::qsoPoints(relation, false);
  return answer;
}

double CallExplainer::nextStart(HostPlatform& platform) {
  SHOWCOUNTDOWN();
  const auto& countdown = platform.lastCountdown();
  return countdown ? countdown->target : 0;
}

}  // namespace orb::host
