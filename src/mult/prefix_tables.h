// The prefix-source data of the open contest: the source files, the primary
// prefixes with their continents, and the alias table that maps exact calls
// and call-sign beginnings to a country's primary prefix.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "mult/alias_entry.h"
#include "mult/alias_index.h"

namespace orb::mult {

// A primary prefix keeps the last this many characters of its record's
// last field.
inline constexpr int primaryPrefixCapacity = 12;

struct PrimaryPrefix {
  std::string name;  // at most primaryPrefixCapacity characters
  int32_t continent = 0;
};

// A primary prefix that some alias names, with the continent of the first
// record of that name in the sorted list.
struct Country {
  std::string name;
  int32_t continent = 0;
};

// The entry that decides a call: its country and the continent the call is
// scored by, the entry's own where it names one, else the country's.
struct CallPlace {
  const Country* country = nullptr;  // null when no entry decides the call
  int32_t continent = 0;
};

// The entry placeOfCall answers from, as the alias table decides it: its
// kind, how many characters of the call its alias covers (0 when no entry
// decides) and whether it names a continent of its own.
struct CallDecision {
  AliasKind kind = AliasKind::Prefix;
  size_t length = 0;
  CallPlace place;
  bool ownContinent = false;
};

struct PrefixTables {
  std::string definitionPath;
  std::string sourceFolder;
  std::vector<std::string> files;  // one path per PREFIXSOURCE line, in order

  // Every record of every file, sorted by name without regard to case once
  // loading is done; duplicates stay.
  std::vector<PrimaryPrefix> primaryPrefixes;
  std::vector<Country> countries;
  // Alias -> the entry's country (an index into `countries`) and its own
  // continent. One alias written for several countries keeps the country
  // whose primary prefix comes first without regard to case, the earliest
  // entry among equal ones; a prefix of more than 12 characters can never
  // match a call and is not held.
  AliasIndex aliases;
  size_t ownContinentEntries = 0;  // entries held with a continent of their own

  // Reads one source file held as one text, walking its lines in place:
  // records add primary prefixes and make their prefix the current country;
  // alias lines add their entries to it. No country carries over from an
  // earlier file. False when no line of the text is a record.
  bool addSourceText(std::string_view text);
  // Sorts the primary prefixes and gives every country its continent.
  void finish();

  CallPlace placeOfCall(std::string_view call) const;
  // The place an exact call equal to `call` gives; no country when none is.
  CallPlace placeOfExactCall(std::string_view call) const;
  // The entry behind placeOfCall's answer, for a diagnostic; slower than it.
  CallDecision decisionOfCall(std::string_view call) const;

 private:
  // The place an alias table value gives; no country for `none`.
  CallPlace placeOfValue(int32_t value) const;
  int32_t countryIndex(const std::string& name);
  // Gives the value slot `held` (null for an alias no call can match) the
  // entry's country unless one that sorts first holds it already.
  void addEntry(int32_t* held, int32_t continent, int32_t country);
  std::unordered_map<std::string, int32_t> countryByName_;
};

}  // namespace orb::mult
