/*
 * Passes arguments and paths through unchanged, since they are taken as UTF-8 already, and gives
 * Utf8Console nothing to do.
 */
#include "files/host_paths.h"
#include "platform/posix/posix_platform.h"

namespace orb::host {

std::vector<std::string> commandLineArguments(int argc, char** argv) {
  // With argc 0 both ends equal argv, which gives an empty list.
  return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0));
}

std::string programPath() { return platform::PosixPlatform().hostExecutablePath(); }

std::string modulePath(const std::string& path) { return path; }

Utf8Console::Utf8Console() = default;
Utf8Console::~Utf8Console() = default;

}  // namespace orb::host
