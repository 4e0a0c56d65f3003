// Where the answer of a call's lookup comes from, for a diagnostic that
// names the lines of the prefix source files behind it: the entry that
// decided the call, every other entry that matches it and why it did not
// decide, and the record that gives the country its continent. The tables
// keep no places, so the source files are read again by the loader's own
// walk of their lines; the deciding entry is the one the tables name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mult/call_location.h"
#include "mult/prefix_sources.h"
#include "mult/prefix_tables.h"

namespace orb::platform {
class Platform;
}

namespace orb::mult {

// Where a record or an entry stands.
struct SourcePlace {
  std::string file;  // the path as the tables name it
  size_t line = 0;   // from 1
};

// One entry of an alias line.
struct SourceEntry {
  SourcePlace place;
  std::string text;   // as written, without blanks: "=QX1ABC", "QX(14)[28]{EU}"
  std::string alias;  // without "=" and modifiers
  bool exactCall = false;
  std::string country;    // the primary prefix of the record above it
  int32_t continent = 0;  // its own "{XX}", 0 when it names none
};

struct SourceRecord {
  SourcePlace place;
  std::string prefix;  // the primary prefix (the last field)
  std::string name;    // the first field, as written
};

// The records and entries of the source files of a load, in load order.
struct SourceListing {
  std::vector<SourceRecord> records;
  std::vector<SourceEntry> entries;

  // The first record of `country`, names compared without regard to case:
  // the tables give a country the continent of the first of its records.
  // Null when no record names it.
  const SourceRecord* recordOf(std::string_view country) const;
};

// Reads every source file of `tables` again; a file that can no longer be
// read adds nothing.
SourceListing listSources(const PrefixTables& tables, platform::Platform& platform);
// Adds the records and entries of one source file's `text`, named `file`.
void listSourceText(SourceListing& listing, const std::string& file, std::string_view text);

// Why an entry that matches did not decide.
enum class NotDeciding {
  NoEntryDecided,         // none of the files' entries is the one the tables hold
  ShorterPrefix,          // a longer prefix decides
  PrefixBesideExactCall,  // an exact call equal to the text decides first
  SameEntryAgain,         // the same alias for the same country: the first is kept
  SameAliasOtherCountry,  // of one alias the tables keep the country that sorts first
  OfWholeCall,            // it matches the whole call, but the location part placed it
};

struct OtherEntry {
  SourceEntry entry;
  NotDeciding why = NotDeciding::NoEntryDecided;
};

struct CallOrigin {
  CallLocation location;  // its views point into the call given
  // The entry the tables hold for the text that placed the call; none when
  // no entry places it (or the files no longer hold that entry).
  std::optional<SourceEntry> decided;
  bool continentFromEntry = false;  // the deciding entry names its own continent
  // Every other entry that matches the text that placed the call, then
  // those that match only the whole call; each group in load order.
  std::vector<OtherEntry> others;
  const SourceRecord* countryRecord = nullptr;  // into the listing; null when none
};

// How `tables` place `call` (locateCall), and which entries of `sources`
// that answer comes from. With no tables nothing places a call, and no
// entry is named.
CallOrigin originOfCall(const PrefixTables* tables, const SourceListing& sources,
                        std::string_view call);

// Where the own station is (ownStationLocation), with the record of its
// country.
struct OwnOrigin {
  OwnPlacement placement;
  const SourceRecord* countryRecord = nullptr;
};
OwnOrigin originOfOwnStation(const MultiplierData& data, const SourceListing& sources,
                             std::string_view givenCall, std::string_view baseCall);

}  // namespace orb::mult
