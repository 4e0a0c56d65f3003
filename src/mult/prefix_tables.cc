#include "mult/prefix_tables.h"

#include <algorithm>
#include <array>

#include "mult/source_records.h"
#include "mult/source_text.h"
#include "text/ascii.h"
#include "text/invariant.h"

namespace orb::mult {

namespace {
// An alias table value: the country index, and in the low bits the entry's
// own continent (0 for the country's). A value is never AliasIndex::none.
constexpr int continentBits = 3;
constexpr int32_t entryValue(int32_t country, int32_t continent) {
  ORB_INVARIANT(continent >= 0 && continent < (1 << continentBits));
  return country << continentBits | continent;
}
constexpr int32_t countryOfValue(int32_t value) { return value >> continentBits; }
constexpr int32_t continentOfValue(int32_t value) { return value & ((1 << continentBits) - 1); }

// No more entries than "," and ";" in a text, and no more records than a
// ninth of its ":": room for them all at once, so that no table grows
// while the file is held.
struct SizeBounds {
  size_t entries = 0, records = 0;
};
SizeBounds sizeBounds(std::string_view text) {
  // Counted a block at a time in bytes, which the compiler turns into
  // vector compares sixteen or more bytes wide.
  constexpr size_t block = 128;
  size_t separators = 0, colons = 0;
  for (size_t start = 0; start < text.size(); start += block) {
    const std::string_view part = text.substr(start, block);
    uint8_t blockSeparators = 0, blockColons = 0;
    for (char c : part) {
      blockSeparators += (c == ',') | (c == ';');
      blockColons += c == ':';
    }
    separators += blockSeparators;
    colons += blockColons;
  }
  return {separators, colons / 8};
}
}  // namespace

int32_t PrefixTables::countryIndex(const std::string& name) {
  // The size before insertion is the index the new country will get. The map compares names
  // exactly, so spellings that differ in case become separate countries.
  auto [it, added] = countryByName_.try_emplace(name, static_cast<int32_t>(countries.size()));
  if (added) countries.push_back({name, 0});
  return it->second;
}

void PrefixTables::addEntry(int32_t* held, int32_t continent, int32_t country) {
  if (!held) return;
  // An entry belongs to the record above it: the walk gives none before one.
  ORB_INVARIANT(country >= 0 && static_cast<size_t>(country) < countries.size());
  if (*held != AliasIndex::none) {
    if (text::compareIgnoreCase(countries[country].name, countries[countryOfValue(*held)].name) >=
        0)
      return;
    ownContinentEntries -= continentOfValue(*held) != 0;
  }
  ownContinentEntries += continent != 0;
  *held = entryValue(country, continent);
}

namespace {
// Entries read but not yet in the table: they go in by runs, each run's
// slots fetched from memory together, and in the order they were read.
struct PendingEntries {
  static constexpr size_t run = 16;
  struct Entry {
    AliasIndex::Prepared prepared;
    int32_t continent, country;
  };
  std::array<Entry, run> entries;
  size_t count = 0;
};
}  // namespace

bool PrefixTables::addSourceText(std::string_view text) {
  const SizeBounds bounds = sizeBounds(text);
  aliases.reserve(bounds.entries);
  primaryPrefixes.reserve(primaryPrefixes.size() + bounds.records);
  countries.reserve(countries.size() + bounds.records);
  countryByName_.reserve(countries.size() + bounds.records);
  int32_t current = -1;
  PendingEntries pending;
  auto insertPending = [&] {
    for (size_t i = 0; i < pending.count; ++i) {
      const PendingEntries::Entry& entry = pending.entries[i];
      addEntry(aliases.insert(entry.prepared), entry.continent, entry.country);
    }
    pending.count = 0;
  };
  const bool hasRecord = walkSourceText(
      text,
      [&](const std::string& record, std::string_view, size_t) {
        PrimaryPrefix prefix{
            lastRecordField(record, primaryPrefixCapacity),
            continentNumber(recordField(record, 4, static_cast<int>(record.size())))};
        current = countryIndex(prefix.name);
        primaryPrefixes.push_back(std::move(prefix));
      },
      [&](const AliasEntry& entry, size_t) {
        const AliasKind kind = entry.exactCall ? AliasKind::ExactCall : AliasKind::Prefix;
        if (entry.alias.size() > AliasIndex::maxLength) {
          // Held apart from the table, and read only here: the text of the
          // entry does not outlive this call.
          insertPending();
          addEntry(aliases.findOrInsert(entry.alias, kind), entry.continent, current);
          return;
        }
        pending.entries[pending.count++] = {aliases.prepare(entry.alias, kind), entry.continent,
                                            current};
        if (pending.count == PendingEntries::run) insertPending();
      });
  insertPending();
  return hasRecord;
}

// The names are compared upper-cased once each, as compareIgnoreCase
// would compare them; ties keep the order read.
void PrefixTables::finish() {
  struct Keyed {
    std::string key;
    size_t index;
    bool operator<(const Keyed& other) const {
      return key != other.key ? key < other.key : index < other.index;
    }
  };
  std::vector<Keyed> order(primaryPrefixes.size());
  for (size_t i = 0; i < order.size(); ++i)
    order[i] = {text::toUpperAscii(primaryPrefixes[i].name), i};
  std::sort(order.begin(), order.end());
  std::vector<PrimaryPrefix> sorted;
  sorted.reserve(order.size());
  for (const Keyed& k : order) sorted.push_back(std::move(primaryPrefixes[k.index]));
  primaryPrefixes = std::move(sorted);
  for (Country& country : countries) {
    const std::string key = text::toUpperAscii(country.name);
    auto first =
        std::lower_bound(order.begin(), order.end(), key,
                         [](const Keyed& k, const std::string& name) { return k.key < name; });
    country.continent = first != order.end() && first->key == key
                            ? primaryPrefixes[static_cast<size_t>(first - order.begin())].continent
                            : 0;
  }
}

CallPlace PrefixTables::placeOfValue(int32_t value) const {
  if (value == AliasIndex::none) return {};
  const int32_t index = countryOfValue(value);
  ORB_INVARIANT(index >= 0 && static_cast<size_t>(index) < countries.size());
  const Country& country = countries[static_cast<size_t>(index)];
  const int32_t own = continentOfValue(value);
  return {&country, own != 0 ? own : country.continent};
}

CallPlace PrefixTables::placeOfCall(std::string_view call) const {
  return placeOfValue(aliases.valueOfCall(call));
}

CallPlace PrefixTables::placeOfExactCall(std::string_view call) const {
  return placeOfValue(aliases.exactCallValue(call));
}

CallDecision PrefixTables::decisionOfCall(std::string_view call) const {
  const AliasIndex::Decision decision = aliases.decisionOfCall(call);
  if (decision.value == AliasIndex::none) return {};
  return {decision.kind, decision.length, placeOfValue(decision.value),
          continentOfValue(decision.value) != 0};
}

}  // namespace orb::mult
