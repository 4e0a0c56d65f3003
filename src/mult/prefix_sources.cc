#include "mult/prefix_sources.h"

#include "mult/call_location.h"
#include "mult/prefix_tables.h"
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
constexpr int ownCountryCapacity = 6;
constexpr int32_t northAmerica = 1;

CallPlace placeOfCall(const MultiplierData& data, std::string_view call) {
  return mult::placeOfCall(data.prefixes.get(), call);
}

// A file name that names its folder from the root: it begins with a folder
// separator (/srv/cty.dat, or a Windows share), or with a drive letter, ":"
// and a separator (C:/ORB/cty.dat, with either separator). It is used as it
// stands; any other name is read in the source folder. (On Linux a name of
// the drive form names no file either way.)
bool isAbsolutePath(std::string_view name, const platform::Platform& platform) {
  if (name.empty()) return false;
  if (platform.isFolderSeparator(name[0])) return true;
  return name.size() >= 3 && text::isLetter(name[0]) && name[1] == ':' &&
         platform.isFolderSeparator(name[2]);
}

// The source files the definition names, in order; none when it cannot be
// read. Its lines are not held beyond this.
std::optional<std::vector<std::string>> sourceFilesOf(platform::Platform& platform,
                                                      const std::string& definitionPath,
                                                      const std::string& sourceFolder) {
  const auto definition = platform.readLines(definitionPath);
  if (!definition) return std::nullopt;
  std::vector<std::string> files;
  for (std::string_view line : *definition) {
    const text::KeyValue entry = text::splitKeyValue(line);
    if (!entry.hasEquals || !text::equalsIgnoreCase(entry.key, prefixSourceKey) ||
        entry.value.empty())
      continue;
    const std::string value(entry.value);
    files.push_back(text::copyBounded(
        isAbsolutePath(value, platform) ? value : sourceFolder + value, pathCapacity));
  }
  return files;
}

// The load fails: ok false and every table absent.
void failPrefixLoad(MultiplierData& data, bool& ok) {
  ok = false;
  data.prefixes.reset();
}
}  // namespace

bool loadPrefixSources(MultiplierData& data, platform::Platform& platform,
                       const std::string& definitionPath, bool& ok) {
  ok = true;
  auto tables = std::make_unique<PrefixTables>();
  tables->definitionPath = text::copyBounded(definitionPath, pathCapacity);
  tables->sourceFolder = sourceDirectoryOf(definitionPath, platform);
  // The earlier tables are freed before any file is read, so two full sets are not held at once.
  data.prefixes.reset();
  std::optional<std::vector<std::string>> files;
  if (text::canBeOpened(platform, definitionPath))
    files = sourceFilesOf(platform, definitionPath, tables->sourceFolder);
  // No list means the definition could not be read. An empty list is different: it names no file,
  // and the load succeeds with empty tables.
  if (!files) {
    failPrefixLoad(data, ok);
    return false;
  }
  tables->files = std::move(*files);

  // Each file is read once, as one text whose lines are walked in place,
  // and held only while it is read: the validity check is the reading
  // itself (a file without a record line adds nothing).
  const bool read =
      readSourceFiles(platform, "Prefix", tables->files, [&](const std::string& path) {
        const auto text = platform.readText(path);
        return text && tables->addSourceText(*text);
      });
  if (!read) {
    failPrefixLoad(data, ok);
    // True although ok is false: the definition was read, and the messages about the bad files
    // have already been shown.
    return true;
  }

  // finish needs the records of all files, so it runs once, after the last one.
  tables->finish();
  data.prefixes = std::move(tables);
  return true;
}

void releasePrefixSources(MultiplierData& data) { data.prefixes.reset(); }

std::optional<std::string> primaryPrefixOfCall(const MultiplierData& data, std::string_view call) {
  const CallPlace place = placeOfCall(data, call);
  if (!place.country) return std::nullopt;
  // Returns a copy, because the place points into tables that the next load or release frees.
  return place.country->name;
}

int32_t continentOfCall(const MultiplierData& data, std::string_view call) {
  return placeOfCall(data, call).continent;
}

void setOwnLocation(MultiplierData& data, platform::Platform& platform, std::string_view ownCall) {
  // When no alias matches, the continent becomes 0 and the country empty, so nothing of an earlier
  // own call remains.
  const CallPlace place = placeOfCall(data, ownCall);
  data.own.continent = place.continent;
  data.own.country.clear();
  if (place.country)
    data.own.country = text::copyBounded(place.country->name, ownCountryCapacity);
  else
    platform.messageBox("DEBUG:User's Primary prefix not found");
}

OwnPlacement ownStationLocation(const MultiplierData& data, std::string_view givenCall,
                                std::string_view baseCall) {
  const CallLocation given = locateCall(data.prefixes.get(), givenCall);
  if (given.place.country) return {given, false};
  return {locateCall(data.prefixes.get(), baseCall), true};
}

void setOwnLocation(MultiplierData& data, platform::Platform& platform, std::string_view givenCall,
                    std::string_view baseCall) {
  const OwnPlacement placement = ownStationLocation(data, givenCall, baseCall);
  if (placement.byBaseCall) return setOwnLocation(data, platform, baseCall);
  data.own.continent = placement.location.place.continent;
  data.own.country = text::copyBounded(placement.location.place.country->name, ownCountryCapacity);
}

bool isOwnCountry(const MultiplierData& data, std::string_view call) {
  const Country* country = placeOfCall(data, call).country;
  return country && text::equalsIgnoreCase(country->name, data.own.country);
}

bool isOtherContinent(const MultiplierData& data, std::string_view call) {
  // Before the own call is set the own continent is -1, which no call's continent equals, so the
  // answer is then true.
  return continentOfCall(data, call) != data.own.continent;
}

bool isBothNorthAmerica(const MultiplierData& data, std::string_view call) {
  return data.own.continent == northAmerica && continentOfCall(data, call) == northAmerica;
}

}  // namespace orb::mult
