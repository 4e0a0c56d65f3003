#include "module/loaded_module.h"

#include <cstdio>

#include "files/host_output.h"

namespace orb::host {

namespace {

std::string folderOf(const std::string& path) {
  const size_t cut = path.find_last_of("/\\");
  return cut == std::string::npos ? std::string(".") : path.substr(0, cut);
}

}  // namespace

std::vector<std::string> moduleCandidates(const std::string& programPath,
                                          const std::string& given) {
  if (!given.empty()) return {given};
  const std::string folder = folderOf(programPath);
#ifdef _WIN32
  return {folder + "\\ORB.dll"};
#else
  // ORB_HOST_LIBDIR is the library folder relative to the install prefix,
  // so the installed program finds the installed library wherever the
  // prefix was moved.
  return {folder + "/libORB.so", folder + "/../" ORB_HOST_LIBDIR "/libORB.so"};
#endif
}

std::vector<std::string> LoadedModule::watch(ModuleCalls calls) {
  std::vector<std::string> shown = watchQuietly(calls);
  if (!quiet_)
    for (const std::string& text : shown) errorLine(messagePrefix + text);
  return shown;
}

std::vector<std::string> LoadedModule::watchQuietly(ModuleCalls calls) {
  std::vector<std::string> shown = capture(calls);
  messages_.insert(messages_.end(), shown.begin(), shown.end());
  return shown;
}

}  // namespace orb::host
