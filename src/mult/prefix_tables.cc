#include "mult/prefix_tables.h"

#include <algorithm>
#include <cstring>

#include "mult/source_records.h"
#include "text/ascii.h"
#include "text/words.h"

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

// The lines of a text: a line ends at CR, LF or CR LF, a last line without
// an end counts. The next CR and the next LF are each searched for once, so
// a file with only one kind of line end is walked in one pass.
class LineWalker {
 public:
  explicit LineWalker(std::string_view text)
      : text_(text), lf_(search('\n', 0)), cr_(search('\r', 0)) {}

  bool next(std::string_view& line) {
    if (pos_ >= text_.size()) return false;
    if (lf_ < pos_) lf_ = search('\n', pos_);
    if (cr_ < pos_) cr_ = search('\r', pos_);
    const size_t end = std::min(lf_, cr_);
    line = text_.substr(pos_, end - pos_);
    pos_ = end + (end == cr_ && end + 1 == lf_ ? 2 : 1);
    return true;
  }

 private:
  size_t search(char c, size_t from) const {
    const void* found = std::memchr(text_.data() + from, c, text_.size() - from);
    return found ? static_cast<size_t>(static_cast<const char*>(found) - text_.data())
                 : text_.size();
  }

  std::string_view text_;
  size_t pos_ = 0;
  size_t lf_, cr_;  // the next LF and CR at or after pos_, or the text's size
};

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

int32_t continentNumber(std::string_view code) {
  static constexpr std::string_view codes[] = {"NA", "SA", "EU", "AS", "AF", "OC"};
  for (int32_t i = 0; i < 6; ++i)
    if (text::equalsIgnoreCase(code, codes[i])) return i + 1;
  return 0;
}

int32_t PrefixTables::countryIndex(const std::string& name) {
  auto [it, added] = countryByName_.try_emplace(name, static_cast<int32_t>(countries.size()));
  if (added) countries.push_back({name, 0});
  return it->second;
}

void PrefixTables::addEntry(const AliasEntry& entry, int32_t country) {
  int32_t* held =
      aliases.findOrInsert(entry.alias, entry.exactCall ? AliasKind::exactCall : AliasKind::prefix);
  if (!held) return;
  if (*held != AliasIndex::none) {
    if (text::compareIgnoreCase(countries[country].name, countries[countryOfValue(*held)].name) >=
        0)
      return;
    ownContinentEntries -= continentOfValue(*held) != 0;
  }
  ownContinentEntries += entry.continent != 0;
  *held = entryValue(country, entry.continent);
}

bool PrefixTables::addSourceText(std::string_view text) {
  const SizeBounds bounds = sizeBounds(text);
  aliases.reserve(bounds.entries);
  primaryPrefixes.reserve(primaryPrefixes.size() + bounds.records);
  countries.reserve(countries.size() + bounds.records);
  countryByName_.reserve(countries.size() + bounds.records);
  bool hasRecord = false;
  int32_t current = -1;
  LineWalker lines(text);
  std::string_view line;
  while (lines.next(line)) {
    // Blanks do not count: a line's kind is told by its last other character.
    const size_t last = line.find_last_not_of(" \t");
    if (last == std::string_view::npos) continue;
    const char end = line[last];
    if (end == ':') {
      const std::string record = text::removeBlanks(line);
      if (!isSourceRecord(record)) continue;
      hasRecord = true;
      PrimaryPrefix prefix{
          lastRecordField(record, primaryPrefixCapacity),
          continentNumber(recordField(record, 4, static_cast<int>(record.size())))};
      current = countryIndex(prefix.name);
      primaryPrefixes.push_back(std::move(prefix));
    } else if ((end == ',' || end == ';') && current >= 0) {
      forEachAliasEntry(line.substr(0, last + 1),
                        [&](const AliasEntry& entry) { addEntry(entry, current); });
    }
  }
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
