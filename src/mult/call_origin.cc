/*
 * Traces the placement of a call back to the lines of the source files behind it. listSources
 * flattens the files into one listing in load order, where an entry carries the country of the
 * record above it. originOfCall then asks the tables what decided the call, looks for that same
 * entry in the listing and gives the other matching entries the reason they lost. The results
 * point into the listing's records, so the listing must outlive them and stay unchanged meanwhile.
 */
#include "mult/call_origin.h"

#include "mult/alias_index.h"
#include "mult/source_records.h"
#include "mult/source_text.h"
#include "platform/platform.h"
#include "text/ascii.h"

namespace orb::mult {

namespace {

// The first field of a record line as written, without the blanks around it.
std::string recordName(std::string_view line) {
  // In a line without ":" find gives npos, and substr then takes the whole line.
  const std::string_view name = line.substr(0, line.find(':'));
  const size_t first = name.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return std::string(name.substr(first, name.find_last_not_of(" \t") + 1 - first));
}

}  // namespace

void listSourceText(SourceListing& listing, const std::string& file, std::string_view text) {
  std::string country;  // no country carries over from an earlier file
  walkSourceText(
      text,
      [&](const std::string& record, std::string_view line, size_t number) {
        // Both callbacks share `country`: a record sets it, and the entries reported after it take
        // it. Entries ahead of a file's first record get an empty one.
        country = lastRecordField(record, primaryPrefixCapacity);
        listing.records.push_back({{file, number}, country, recordName(line)});
      },
      [&](const AliasEntry& entry, size_t number) {
        listing.entries.push_back({{file, number},
                                   std::string(entry.text),
                                   std::string(entry.alias),
                                   entry.exactCall,
                                   country,
                                   entry.continent});
      });
}

namespace {

// Whether the alias table holds `entry` as one that can decide `text`: an
// exact call equal to it, or a prefix that begins it and is no longer than
// the longest prefix the table holds.
bool matches(const SourceEntry& entry, std::string_view text) {
  // An empty alias would otherwise count as a prefix of every text.
  if (entry.alias.empty()) return false;
  if (entry.exactCall) return text::equalsIgnoreCase(entry.alias, text);
  // The length limit concerns prefixes only, as exact calls have returned above. "KH6" matches
  // "KH6ABC" but not "KH", which is shorter than the alias.
  const size_t length = entry.alias.size();
  return length <= AliasIndex::maxLength && length <= text.size() &&
         text::equalsIgnoreCase(text.substr(0, length), entry.alias);
}

// The decision must have a country, which is read here unchecked. Kind and length are enough to
// pin the alias: two prefixes of one length that both begin `text` are the same prefix. The
// country then tells apart equal aliases listed under different countries.
bool isEntryOf(const SourceEntry& entry, const CallDecision& decision, std::string_view text) {
  return entry.exactCall == (decision.kind == AliasKind::ExactCall) &&
         entry.alias.size() == decision.length && matches(entry, text) &&
         entry.country == decision.place.country->name;
}

// Expects an entry that matches the text `decided` was found for. Under an exact deciding entry, a
// match with another alias can only be a prefix, since two exact calls equal to one text are the
// same alias.
NotDeciding whyNotDeciding(const SourceEntry& entry, const std::optional<SourceEntry>& decided) {
  if (!decided) return NotDeciding::NoEntryDecided;
  const bool sameAlias =
      entry.exactCall == decided->exactCall && text::equalsIgnoreCase(entry.alias, decided->alias);
  if (sameAlias)
    return entry.country == decided->country ? NotDeciding::SameEntryAgain
                                             : NotDeciding::SameAliasOtherCountry;
  return decided->exactCall ? NotDeciding::PrefixBesideExactCall : NotDeciding::ShorterPrefix;
}

}  // namespace

// The scan runs in load order, so of several records with one prefix the first loaded is returned.
const SourceRecord* SourceListing::recordOf(std::string_view country) const {
  for (const SourceRecord& record : records)
    if (text::equalsIgnoreCase(record.prefix, country)) return &record;
  return nullptr;
}

SourceListing listSources(const PrefixTables& tables, platform::Platform& platform) {
  SourceListing listing;
  for (const std::string& file : tables.files)
    if (const auto text = platform.readText(file)) listSourceText(listing, file, *text);
  return listing;
}

CallOrigin originOfCall(const PrefixTables* tables, const SourceListing& sources,
                        std::string_view call) {
  CallOrigin origin;
  origin.location = locateCall(tables, call);
  // The location is already filled in here, so the caller still learns how the call was read.
  if (!tables) return origin;
  const std::string_view part = origin.location.placedBy;
  // The tables were asked about `part`; their entry for it is the one that
  // placed the call.
  const CallDecision decision = tables->decisionOfCall(part);
  if (decision.place.country) {
    origin.continentFromEntry = decision.ownContinent;
    origin.countryRecord = sources.recordOf(decision.place.country->name);
  }
  // An index equal to the size stands for "not found". The search stops at the first match, so a
  // later repeat of the same alias and country is reported as SameEntryAgain.
  size_t decidedAt = sources.entries.size();
  if (decision.place.country)
    for (size_t i = 0; i < sources.entries.size() && decidedAt == sources.entries.size(); ++i)
      if (isEntryOf(sources.entries[i], decision, part)) decidedAt = i;
  if (decidedAt != sources.entries.size()) origin.decided = sources.entries[decidedAt];
  for (size_t i = 0; i < sources.entries.size(); ++i) {
    const SourceEntry& entry = sources.entries[i];
    if (i != decidedAt && matches(entry, part))
      origin.others.push_back({entry, whyNotDeciding(entry, origin.decided)});
  }
  // placedBy is the whole call or a piece of it, so comparing sizes is enough. For K1ABC/KL7 the
  // part is "KL7": an entry "K" begins both texts and was handled above, while "K1" begins only
  // the whole call and is added here.
  if (part.size() != call.size())  // the location part placed it
    for (const SourceEntry& entry : sources.entries)
      if (matches(entry, call) && !matches(entry, part))
        origin.others.push_back({entry, NotDeciding::OfWholeCall});
  return origin;
}

OwnOrigin originOfOwnStation(const MultiplierData& data, const SourceListing& sources,
                             std::string_view givenCall, std::string_view baseCall) {
  OwnOrigin origin{ownStationLocation(data, givenCall, baseCall), nullptr};
  if (const Country* country = origin.placement.location.place.country)
    origin.countryRecord = sources.recordOf(country->name);
  return origin;
}

}  // namespace orb::mult
