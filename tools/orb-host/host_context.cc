/*
 * Turns the names a user gives into paths for the loaded module and finds the folder of the
 * bundled data. findDataDir takes the first candidate whose contests/ORB-CW.def opens through the
 * platform, and HostContext joins relative names onto dataDir. A definition named by the user
 * skips dataDir and goes through absolutePath.
 */
#include "host_context.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "options.h"

namespace orb::host {

namespace {

#ifdef _WIN32
constexpr char separator = '\\';
#else
constexpr char separator = '/';
#endif

// An empty folder yields the relative path alone; a leading separator would make it start at the
// root.
std::string join(const std::string& folder, const std::string& relative) {
  if (folder.empty()) return systemPath(relative);
  return folder + separator + systemPath(relative);
}

std::string folderOf(const std::string& path) {
  const size_t cut = path.find_last_of("/\\");
  return cut == std::string::npos ? std::string(".") : path.substr(0, cut);
}

// The empty check comes first because join would otherwise probe the current folder.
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
  std::error_code error;
  std::filesystem::path full = std::filesystem::absolute(std::filesystem::path(path), error);
  if (error) return systemPath(path);
  std::string text = systemPath(full.lexically_normal().make_preferred().string());
  // Trailing separators go, so "/data/" becomes "/data", but "/" and "C:\" keep theirs, as they
  // name a root.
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
  // Checked before definition(), which with an empty dataDir would return the bundled name
  // relative to the current folder.
  if (given.empty() && dataDir.empty())
    throw UserError(
        "cannot find the bundled data folder (data beside the program); give it with "
        "--data DIR");
  const std::string path = definition(given);
  if (!platform::current().canOpenForReading(path))
    throw UserError("cannot read contest definition " + (given.empty() ? path : given));
  return path;
}

std::string HostContext::dataPath(const std::string& relative) const {
  return join(dataDir, relative);
}

std::string findDataDir(platform::Platform& probe, const std::string& programPath,
                        const std::string& given) {
  // A folder given by the user is final: when it fails the test, no other candidate is tried.
  if (!given.empty()) {
    const std::string folder = systemPath(given);
    if (!holdsData(probe, folder))
      throw UserError("data folder " + given + " holds no contests/ORB-CW.def");
    return absolutePath(folder);
  }
  std::vector<std::string> candidates;
  if (const char* env = std::getenv("ORB_HOST_DATA")) candidates.push_back(systemPath(env));
  const std::string programFolder = folderOf(programPath);
  candidates.push_back(join(programFolder, "data"));
  candidates.push_back(join(programFolder, "../share/orb"));
  for (const std::string& folder : candidates)
    if (holdsData(probe, folder)) return absolutePath(folder);
  return {};
}

}  // namespace orb::host
