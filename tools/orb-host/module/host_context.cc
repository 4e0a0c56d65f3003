/*
 * Turns the file names a user gives orb-host into full paths, and finds the bundled data folder
 * that supplies the default definition. A definition goes through readableDefinition, which checks
 * that it opens and, when a country file is set, swaps it for a rewritten copy. The copies are
 * remembered in both directions, so that a repeated call reuses one and the user's own file can be
 * named again. Files that cannot be used are reported by throwing UserError.
 */
#include "module/host_context.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "base/options.h"
#include "files/host_files.h"
#include "files/host_paths.h"
#include "platform/platform.h"
#include "text/ascii.h"
#include "text/definition_lines.h"

namespace orb::host {

namespace {

#ifdef _WIN32
constexpr char separator = '\\';
#else
constexpr char separator = '/';
#endif

// An empty folder adds no separator, since a leading one would turn the relative path into one
// from the root.
std::string join(const std::string& folder, const std::string& relative) {
  if (folder.empty()) return systemPath(relative);
  return folder + separator + systemPath(relative);
}

// Cuts at either kind of slash on every system; a bare name such as "orb-host" gives ".", the
// current folder.
std::string folderOf(const std::string& path) {
  const size_t cut = path.find_last_of("/\\");
  return cut == std::string::npos ? std::string(".") : path.substr(0, cut);
}

// The empty folder is refused first, because join would then probe for the definition in the
// current folder.
bool holdsData(platform::Platform& probe, const std::string& folder) {
  return !folder.empty() && probe.canOpenForReading(join(folder, "contests/ORB-CW.def"));
}

}  // namespace

std::string systemPath(std::string path) {
#ifdef _WIN32
  for (char& c : path)
    if (c == '/') c = '\\';
#endif
  return path;
}

std::string absolutePath(const std::string& path) {
  // As UTF-8 both ways: a char path is read in the ANSI code page on Windows.
  std::error_code error;
  const std::filesystem::path full = std::filesystem::absolute(
      std::filesystem::path(std::u8string(path.begin(), path.end())), error);
  if (error) return systemPath(path);
  // Normalising works on the text alone: "/opt/bin/../share/orb" becomes "/opt/share/orb" without
  // following links on disk.
  const std::u8string normal = full.lexically_normal().make_preferred().u8string();
  std::string text = systemPath(std::string(normal.begin(), normal.end()));
  // Drops trailing separators, so "/data/" becomes "/data"; the size test keeps the root "/" and
  // the colon test keeps "C:\" whole.
  while (text.size() > 1 && (text.back() == '/' || text.back() == '\\') &&
         text[text.size() - 2] != ':')
    text.pop_back();
  return text;
}

std::string HostContext::definition(const std::string& given) const {
  if (!given.empty()) return absolutePath(given);
  return dataPath("contests/ORB-CW.def");
}

std::string HostContext::readableDefinition(const std::string& given) const {
  // Checked before definition() is called, which with an empty dataDir would give a path relative
  // to the current folder.
  if (given.empty() && dataDir.empty())
    throw UserError(
        "cannot find the bundled data folder (data beside the program); give it with "
        "--data DIR");
  const std::string path = definition(given);
  if (!platform::current().canOpenForReading(path)) {
    const std::string reason = unreadableReason(path);
    throw UserError("cannot read contest definition " + (given.empty() ? path : given) + ": " +
                    (reason.empty() ? "it could not be read" : reason));
  }
  return withCountryFile(path);
}

// The header only declares this type; shared_ptr can hold it there because its deleter is fixed
// where make_shared runs, below this definition.
struct HostContext::CountryFileCopies {
  ScratchFiles files;
  std::map<std::string, std::string> byDefinition;  // definition: its copy
  std::map<std::string, std::string> original;      // copy: its definition
};

namespace {

// The name after the last folder separator.
std::string fileNameOf(const std::string& path) {
  const size_t cut = path.find_last_of("/\\");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

// The keys of the definition that name files in the source folder.
bool namesASourceFile(const text::KeyValue& entry, const char* key) {
  // A key without "=" or with an empty value names no file, so such a line neither stops the copy
  // nor is left out of it.
  return entry.hasEquals && text::equalsIgnoreCase(entry.key, key) && !entry.value.empty();
}

}  // namespace

std::string HostContext::withCountryFile(const std::string& definition) const {
  if (cty.empty()) return definition;
  // Made on first use, hence mutable in the header; contexts copied after this point share the
  // same copies.
  if (!countryFileCopies) countryFileCopies = std::make_shared<CountryFileCopies>();
  CountryFileCopies& copies = *countryFileCopies;
  if (const auto known = copies.byDefinition.find(definition); known != copies.byDefinition.end())
    return known->second;
  const auto lines = platform::current().readLines(definition);
  if (!lines) throw UserError("cannot read contest definition " + definition);
  std::string text;
  for (std::string_view line : *lines) {
    const text::KeyValue entry = text::splitKeyValue(line);
    for (const char* key : {"MULTSOURCE", "INSIDE_MULTSOURCE", "OUTSIDE_MULTSOURCE"})
      if (namesASourceFile(entry, key))
        throw UserError("--cty cannot be used with " + definition + ": it names multiplier " +
                        "source files (" + key + "), which its copy with the country file " +
                        "would not find; edit its PREFIXSOURCE line instead");
    // Left out here because the single line appended after the loop takes the place of them all.
    if (namesASourceFile(entry, "PREFIXSOURCE")) continue;
    text += line;
    text += "\r\n";
  }
  // The module reads the file's name as ANSI text (the short form where needed).
  text += "PREFIXSOURCE=" + modulePath(cty) + "\r\n";
  // The running number keeps apart definitions of the same name from different folders:
  // "1-ORB-CW.def", then "2-ORB-CW.def".
  const std::string name =
      std::to_string(copies.byDefinition.size() + 1) + "-" + fileNameOf(definition);
  const std::string copy = systemPath(copies.files.create(name, text, definition));
  // Both maps are filled together, and only once the copy exists, so a failure above leaves no
  // entry behind.
  copies.byDefinition.emplace(definition, copy);
  copies.original.emplace(copy, definition);
  return copy;
}

std::string HostContext::shownDefinition(const std::string& opened) const {
  if (!countryFileCopies) return opened;
  const auto known = countryFileCopies->original.find(opened);
  // A path that is not one of the copies comes back unchanged.
  return known == countryFileCopies->original.end() ? opened : known->second;
}

std::vector<std::string> HostContext::definitionInputs(const std::string& opened) const {
  std::vector<std::string> inputs = {shownDefinition(opened)};
  if (!cty.empty()) inputs.push_back(cty);
  return inputs;
}

std::string countryFilePath(const std::string& given) {
  const std::string path = absolutePath(given);
  if (!platform::current().canOpenForReading(path)) {
    const std::string reason = unreadableReason(path);
    throw UserError("cannot read country file " + given + ": " +
                    (reason.empty() ? "it could not be read" : reason));
  }
  // The module keeps a source file's name to this many characters.
  constexpr size_t pathCapacity = 260;
  // A path of exactly 260 passes; 261 is refused here rather than handed to the module.
  if (path.size() > pathCapacity)
    throw UserError("--cty " + given + ": its full path has " + std::to_string(path.size()) +
                    " characters, more than the " + std::to_string(pathCapacity) +
                    " the module keeps");
  return path;
}

std::string HostContext::dataPath(const std::string& relative) const {
  return join(dataDir, relative);
}

std::string findDataDir(platform::Platform& probe, const std::string& programPath,
                        const std::string& given) {
  // A folder given explicitly must hold the data: the search below is not tried in its place.
  if (!given.empty()) {
    const std::string folder = systemPath(given);
    if (!holdsData(probe, folder))
      throw UserError("data folder " + given + " holds no contests/ORB-CW.def");
    return absolutePath(folder);
  }
  std::vector<std::string> candidates;
  // Unlike --data, a folder from the environment that lacks the definition is passed over and the
  // next candidate is tried.
  if (const char* env = std::getenv("ORB_HOST_DATA")) candidates.push_back(systemPath(env));
  const std::string programFolder = folderOf(programPath);
  candidates.push_back(join(programFolder, "data"));
  candidates.push_back(join(programFolder, "../share/orb"));
  for (const std::string& folder : candidates)
    if (holdsData(probe, folder)) return absolutePath(folder);
  return {};
}

}  // namespace orb::host
