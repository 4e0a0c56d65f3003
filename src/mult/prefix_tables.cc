#include "mult/prefix_tables.h"

#include <algorithm>

#include "mult/text_utils.h"

namespace orb::mult {

namespace {
constexpr int primaryPrefixCapacity = 12;
}

int32_t continentNumber(std::string_view code) {
  static constexpr std::string_view codes[] = {"NA", "SA", "EU", "AS", "AF", "OC"};
  for (int32_t i = 0; i < 6; ++i)
    if (equalsIgnoreCase(code, codes[i])) return i + 1;
  return 0;
}

int32_t PrefixTables::countryIndex(const std::string& name) {
  auto [it, added] = countryByName_.try_emplace(name, static_cast<int32_t>(countries.size()));
  if (added) countries.push_back({name, 0});
  return it->second;
}

void PrefixTables::addAlias(std::string_view alias, int32_t country) {
  int32_t* held = aliases.findOrInsert(alias, country);
  if (held && *held != country &&
      compareIgnoreCase(countries[country].name, countries[*held].name) < 0)
    *held = country;
}

void PrefixTables::addSourceLines(const Lines& lines) {
  int32_t current = -1;
  for (const std::string& line : lines) {
    const std::string text = removeBlanks(line);
    if (isSourceRecord(text)) {
      PrimaryPrefix prefix{lastRecordField(text, primaryPrefixCapacity),
                           continentNumber(recordField(text, 4, static_cast<int>(text.size())))};
      current = countryIndex(prefix.name);
      primaryPrefixes.push_back(std::move(prefix));
    } else if (current >= 0 && isAliasLine(text)) {
      size_t start = 0;
      while (start < text.size()) {
        size_t end = text.find_first_of("(=,;", start);
        if (end == std::string::npos) end = text.size();
        if (end > start) addAlias(std::string_view(text).substr(start, end - start), current);
        start = end + 1;
      }
    }
  }
}

void PrefixTables::finish() {
  auto byName = [](const PrimaryPrefix& a, const PrimaryPrefix& b) {
    return compareIgnoreCase(a.name, b.name) < 0;
  };
  std::stable_sort(primaryPrefixes.begin(), primaryPrefixes.end(), byName);
  for (Country& country : countries) {
    auto first = std::lower_bound(primaryPrefixes.begin(), primaryPrefixes.end(),
                                  PrimaryPrefix{country.name, 0}, byName);
    country.continent =
        (first != primaryPrefixes.end() && equalsIgnoreCase(first->name, country.name))
            ? first->continent
            : 0;
  }
}

}  // namespace orb::mult
