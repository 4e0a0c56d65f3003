#include "mult/prefix_tables.h"

#include <algorithm>
#include <array>

#include "mult/source_records.h"
#include "mult/source_text.h"
#include "text/ascii.h"

namespace orb::mult {

namespace {
constexpr int primaryPrefixCapacity = 12;

// An alias table value: the country index, and in the low bits the entry's
// own continent (0 for the country's).
constexpr int continentBits = 3;
constexpr int32_t entryValue(int32_t country, int32_t continent) {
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
  size_t separators = 0, colons = 0;
  for (char c : text) {
    separators += (c == ',') | (c == ';');
    colons += c == ':';
  }
  return {separators, colons / 8};
}
}  // namespace

int32_t PrefixTables::countryIndex(const std::string& name) {
  auto [it, added] = countryByName_.try_emplace(name, static_cast<int32_t>(countries.size()));
  if (added) countries.push_back({name, 0});
  return it->second;
}

void PrefixTables::addEntry(int32_t* held, int32_t continent, int32_t country) {
  if (!held) return;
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

void PrefixTables::finish() {
  auto byName = [](const PrimaryPrefix& a, const PrimaryPrefix& b) {
    return text::compareIgnoreCase(a.name, b.name) < 0;
  };
  std::stable_sort(primaryPrefixes.begin(), primaryPrefixes.end(), byName);
  for (Country& country : countries) {
    auto first = std::lower_bound(primaryPrefixes.begin(), primaryPrefixes.end(),
                                  PrimaryPrefix{country.name, 0}, byName);
    country.continent =
        (first != primaryPrefixes.end() && text::equalsIgnoreCase(first->name, country.name))
            ? first->continent
            : 0;
  }
}

CallPlace PrefixTables::placeOfCall(std::string_view call) const {
  const int32_t value = aliases.valueOfCall(call);
  if (value == AliasIndex::none) return {};
  const Country& country = countries[countryOfValue(value)];
  const int32_t own = continentOfValue(value);
  return {&country, own != 0 ? own : country.continent};
}

}  // namespace orb::mult
