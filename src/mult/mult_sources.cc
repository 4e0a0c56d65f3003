/*
 * Builds the multiplier tables of a contest from its definition file and the source files that
 * file names. loadMultSources runs the steps in a fixed order: the keys give the list of sources
 * with their options, the files are read and checked, the records that pass each source's filters
 * become multipliers, and finishMultTables derives the sorted status table and the region groups.
 * The groups point at multipliers owned by loadedMults, so a change to that list calls for
 * finishMultTables again. The finished tables are handed to `data` only after every step has
 * succeeded.
 */
#include "mult/mult_sources.h"

#include <algorithm>
#include <charconv>
#include <unordered_map>

#include "mult/mult_accumulator.h"
#include "mult/multiplier_data.h"
#include "mult/source_files.h"
#include "mult/source_records.h"
#include "platform/platform.h"
#include "text/ascii.h"
#include "text/definition_lines.h"
#include "text/readable_file.h"
#include "text/words.h"

namespace orb::mult {

namespace {

constexpr int pathCapacity = 260;
constexpr int nameCapacity = 6;
constexpr int longNameCapacity = 25;
constexpr int regionCapacity = 20;
constexpr int stateCapacity = 3;
constexpr std::string_view allGroups = "ALL_GROUPS";
// Written in the form of a source line, so that multOfRecord builds this multiplier like one read
// from a file.
constexpr std::string_view allDxRecord = "AllDX:1:1:DX:0:0:0:DX:";

bool containsIgnoreCase(const std::vector<std::string>& list, std::string_view text) {
  return std::any_of(list.begin(), list.end(),
                     [&](const std::string& item) { return text::equalsIgnoreCase(item, text); });
}

// The line without trailing blanks and control characters.
std::string_view trimRight(std::string_view line) {
  while (!line.empty() && static_cast<unsigned char>(line.back()) <= ' ') line.remove_suffix(1);
  return line;
}

bool isYes(std::string_view value) { return text::equalsIgnoreCase(value, "YES"); }

PrimaryMult multOfRecord(std::string_view record, MultType type) {
  PrimaryMult mult;
  mult.name = lastRecordField(record, nameCapacity);
  MultLocation& where = mult.location;
  where.longName = recordField(record, 1, longNameCapacity);
  // No field is longer than its record, so with this capacity the numeric fields are not cut
  // before they are read.
  const int whole = static_cast<int>(record.size());
  where.cqZone = text::readLeadingInt(recordField(record, 2, whole));
  where.ituZone = text::readLeadingInt(recordField(record, 3, whole));
  where.region = recordField(record, 4, regionCapacity);
  where.latitude = readLeadingDecimal(recordField(record, 5, whole));
  where.longitude = readLeadingDecimal(recordField(record, 6, whole));
  mult.status.type = type;
  mult.type = type;
  return mult;
}

}  // namespace

// Reads an optional sign, digits, and a fraction only when a digit follows the point, and ignores
// the rest. "-71.3W" gives -71.3 and "12." gives 12, while ".5" gives 0 because a digit must come
// first. There is no exponent: "1e5" gives 1.
float readLeadingDecimal(std::string_view text) {
  size_t end = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) end = 1;
  // The sign stays outside the range converted below, because from_chars does not accept a leading
  // "+".
  const size_t digits = end;
  while (end < text.size() && text::isDigit(text[end])) ++end;
  if (end == digits) return 0;
  if (end + 1 < text.size() && text[end] == '.' && text::isDigit(text[end + 1])) {
    end += 1;
    while (end < text.size() && text::isDigit(text[end])) ++end;
  }
  double value = 0;
  // from_chars takes "." as the decimal point in any locale, and leaves `value` at 0 when the
  // number is out of range.
  std::from_chars(text.data() + digits, text.data() + end, value);
  return static_cast<float>(negative ? -value : value);
}

// Sorting and searching must share this order, or the binary search in findStatusMult would miss
// names.
bool nameLess(std::string_view a, std::string_view b) { return text::compareIgnoreCase(a, b) < 0; }

// Needs statusMults in nameLess order, as finishMultTables leaves it. lower_bound stops at the
// first name not less than `name`, which may be a different, later one, hence the comparison after
// it. The pointer holds until statusMults changes.
const PrimaryMult* MultTables::findStatusMult(std::string_view name) const {
  auto first = std::lower_bound(
      statusMults.begin(), statusMults.end(), name,
      [](const PrimaryMult& mult, std::string_view text) { return nameLess(mult.name, text); });
  if (first == statusMults.end() || !text::equalsIgnoreCase(first->name, name)) return nullptr;
  return &*first;
}

// Options belong to the source line above them, so the order of lines in the definition matters;
// options ahead of the first source are ignored. sourceFolder must be set before this runs, as it
// is put in front of each path.
void readMultSourceKeys(MultTables& tables, const text::Lines& definition) {
  struct SourceKey {
    std::string_view key;
    MultSourceKind kind;
  };
  static constexpr SourceKey sourceKeys[] = {{"MULTSOURCE", MultSourceKind::Listed},
                                             {"INSIDE_MULTSOURCE", MultSourceKind::Inside},
                                             {"OUTSIDE_MULTSOURCE", MultSourceKind::Outside}};
  MultSource* current = nullptr;
  for (std::string_view line : definition) {
    const text::KeyValue entry = text::splitKeyValue(trimRight(line));
    if (!entry.hasEquals) continue;
    const std::string_view key = entry.key;
    const std::string_view value = entry.value;
    auto sourceKey =
        std::find_if(std::begin(sourceKeys), std::end(sourceKeys),
                     [&](const SourceKey& k) { return text::equalsIgnoreCase(k.key, key); });
    if (sourceKey != std::end(sourceKeys)) {
      // Cleared before the value is looked at: the options below a source key without a value are
      // then dropped instead of being added to the source before it.
      current = nullptr;
      if (value.empty()) continue;
      MultSource source;
      source.path = text::copyBounded(tables.sourceFolder + std::string(value), pathCapacity);
      source.kind = sourceKey->kind;
      tables.sources.push_back(std::move(source));
      // Taken anew after each push_back, which may move the sources in memory and leave an older
      // pointer dangling.
      current = &tables.sources.back();
      continue;
    }
    if (!current) continue;
    if (text::equalsIgnoreCase(key, "INC_MULTGROUP"))
      current->includeGroups.emplace_back(value);
    else if (text::equalsIgnoreCase(key, "EXC_PRIMARYMULT"))
      current->excludeMults.emplace_back(value);
    else if (text::equalsIgnoreCase(key, "MARK_PRIMARYMULT_ASDX"))
      current->markAsDx.emplace_back(value);
    else if (text::equalsIgnoreCase(key, "MAP_INCLUDED_MULTS_TO_DX"))
      current->mapIncludedToDx = isYes(value);
    else if (text::equalsIgnoreCase(key, "ADDALIAS"))
      current->addAliases.emplace_back(value);
    else if (text::equalsIgnoreCase(key, "EXC_ALIAS"))
      current->excludeAliases.emplace_back(value);
    else if (text::equalsIgnoreCase(key, "MGROUP_QSOONLY"))
      current->qsoOnlyGroups.emplace_back(value);
    else if (text::equalsIgnoreCase(key, "MULTS_FROMCALL"))
      current->multsFromCall = isYes(value);
    else if (text::equalsIgnoreCase(key, "IS_COUNTY_SOURCE"))
      current->isCountySource = isYes(value);
  }
  // The type and the abbreviation are values of the whole file.
  const MultType type = multTypeOfName(text::valueOfKey(definition, "MULT_TYPE"));
  tables.stateAbbreviation =
      text::copyBounded(text::valueOfKey(definition, "STATE_ABBREVIATION"), stateCapacity);
  // Done after the loop, once all the sources are known, so these two keys may stand anywhere in
  // the definition.
  for (MultSource& source : tables.sources) {
    source.type = type;
    source.stateAbbreviation = tables.stateAbbreviation;
  }
}

// `loadedNames` is shared by all the sources of a load and holds upper-cased names. A name met
// again, in the same or a later source, is skipped, so the first record loaded keeps it.
void loadMultSourceLines(MultTables& tables, const MultSource& source, const text::Lines& lines,
                         std::unordered_set<std::string>& loadedNames) {
  // A source without any INC_MULTGROUP has an empty list, and so takes none of its records.
  const bool allIncluded = containsIgnoreCase(source.includeGroups, allGroups);
  for (std::string_view line : lines) {
    const std::string record = removeSourceBlanks(line);
    if (!isSourceRecord(record)) continue;
    const std::string region = recordField(record, 4, regionCapacity);
    if (!allIncluded && !containsIgnoreCase(source.includeGroups, region)) continue;
    const std::string name = lastRecordField(record, nameCapacity);
    if (containsIgnoreCase(source.excludeMults, name)) continue;
    auto mult = std::make_unique<PrimaryMult>(multOfRecord(record, source.type));
    // Exclusion and marking go by the name in the file, but the duplicate check below by the
    // changed one: a marked "VE" becomes "VEDX" and does not clash with a "VE" already loaded.
    if (containsIgnoreCase(source.markAsDx, name))
      mult->name = text::copyBounded(name + "DX", nameCapacity);
    if (loadedNames.count(text::toUpperAscii(mult->name)) != 0) continue;
    // Such a source adds none of its own records and claims none of their names, which stay free
    // for later sources.
    if (source.mapIncludedToDx) continue;
    loadedNames.insert(text::toUpperAscii(mult->name));
    tables.loadedMults.push_back(std::move(mult));
  }
  // A source that maps its multipliers to DX contributes the one multiplier DX.
  if (source.mapIncludedToDx) {
    auto dx = std::make_unique<PrimaryMult>(multOfRecord(allDxRecord, source.type));
    loadedNames.insert(text::toUpperAscii(dx->name));
    tables.loadedMults.push_back(std::move(dx));
  }
}

void finishMultTables(MultTables& tables) {
  // A stable sort keeps multipliers whose names differ only in case in load order.
  std::stable_sort(tables.loadedMults.begin(), tables.loadedMults.end(),
                   [](const auto& a, const auto& b) { return nameLess(a->name, b->name); });
  tables.statusMults.clear();
  tables.statusMults.reserve(tables.loadedMults.size());
  for (const auto& mult : tables.loadedMults) {
    PrimaryMult copy = *mult;
    // The status table holds copies with a fresh status that carries only the type, so later
    // changes to a status leave loadedMults as loaded.
    copy.status = MultStatus{mult->type};
    tables.statusMults.push_back(std::move(copy));
  }

  // One group per region, named as the first multiplier in name order
  // writes it.
  tables.groups.clear();
  // Serves twice: first only its keys count, to find each region once, with 0 as a placeholder;
  // after the groups are sorted it holds their positions.
  std::unordered_map<std::string, size_t> groupOfRegion;
  const std::string state = text::toUpperAscii(tables.stateAbbreviation);
  for (const auto& mult : tables.loadedMults) {
    if (groupOfRegion.try_emplace(text::toUpperAscii(mult->location.region), 0).second)
      tables.groups.push_back({mult->location.region, state, {}});
  }
  std::stable_sort(tables.groups.begin(), tables.groups.end(),
                   [](const MultGroup& a, const MultGroup& b) { return nameLess(a.name, b.name); });
  // Positions can be recorded only now, since the sort above moves the groups.
  for (size_t i = 0; i < tables.groups.size(); ++i)
    groupOfRegion[text::toUpperAscii(tables.groups[i].name)] = i;
  // Every region was entered in the map above, so the lookup finds a real position and never
  // inserts a new 0. As loadedMults is in name order, each group's list is filled in that order.
  for (const auto& mult : tables.loadedMults)
    tables.groups[groupOfRegion[text::toUpperAscii(mult->location.region)]].mults.push_back(
        mult.get());
  for (MultGroup& group : tables.groups)
    std::stable_sort(
        group.mults.begin(), group.mults.end(),
        [](const PrimaryMult* a, const PrimaryMult* b) { return nameLess(a->name, b->name); });
  // All sources of a definition carry the same type, so the first one speaks for them.
  tables.multType = tables.sources.empty() ? MultType::None : tables.sources.front().type;
}

namespace {
void failMultLoad(MultiplierData& data, bool& ok) {
  ok = false;
  data.mults.reset();
}
}  // namespace

// The return value and `ok` say different things. False is returned only when the definition
// cannot be read; a source file that fails gives true with `ok` false. Either failure leaves
// `data` without tables and without an accumulator, as the earlier ones are dropped at the start.
bool loadMultSources(MultiplierData& data, platform::Platform& platform,
                     const std::string& definitionPath, int32_t, bool& ok) {
  ok = true;
  data.mults.reset();
  data.accumulator.reset();
  auto tables = std::make_unique<MultTables>();
  tables->definitionPath = text::copyBounded(definitionPath, pathCapacity);
  tables->sourceFolder = sourceDirectoryOf(definitionPath, platform);
  std::optional<text::Lines> definition;
  if (text::canBeOpened(platform, definitionPath)) definition = platform.readLines(definitionPath);
  if (!definition) {
    failMultLoad(data, ok);
    return false;
  }
  readMultSourceKeys(*tables, *definition);

  // Each file is read once, in whole lines; the validity check and the
  // loading work on the same lines.
  std::vector<std::string> paths;
  for (const MultSource& source : tables->sources) paths.push_back(source.path);
  std::vector<text::Lines> contents;
  const bool read = readSourceFiles(platform, "Multiplier", paths, [&](const std::string& path) {
    auto lines = platform.readLines(path);
    const bool valid = lines && hasSourceRecordLine(*lines);
    // An entry is added for an invalid file too, so that contents[i] keeps belonging to sources[i]
    // in the loading loop below.
    contents.push_back(valid ? std::move(*lines) : text::Lines{});
    return valid;
  });
  if (!read) {
    failMultLoad(data, ok);
    return true;
  }

  std::unordered_set<std::string> loadedNames;
  // Outside sources have been read and checked with the rest, so a bad one fails the load, but
  // they add no multipliers.
  for (size_t i = 0; i < tables->sources.size(); ++i)
    if (tables->sources[i].kind != MultSourceKind::Outside)
      loadMultSourceLines(*tables, tables->sources[i], contents[i], loadedNames);
  finishMultTables(*tables);
  // Moving the owner leaves the tables where they are in memory, so the groups' pointers stay
  // good.
  data.mults = std::move(tables);
  // A new accumulator starts the count of worked multipliers at 0 after each successful load.
  data.accumulator = std::make_unique<MultAccumulator>();
  return true;
}

// The accumulator is left in place, so the prefixes already worked stay counted after the tables
// are gone.
void releaseMultSources(MultiplierData& data) { data.mults.reset(); }

}  // namespace orb::mult
