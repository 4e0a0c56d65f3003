/*
 * Prepares the process-wide state that fuzz calls run against: it makes the folder, registers its
 * removal, writes the contest, installs the platform for both the platform and windows layers, and
 * resets the module. freshModule later resets module and platform but does not rewrite the contest
 * files.
 */
#include "harness/fuzz_session.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "frame/module.h"
#include "harness/fixture_contest.h"
#include "windows/current_windows.h"

namespace orb::fuzz {

namespace {

// mkdtemp replaces the X characters in place, so afterwards `pattern` is the real path.
std::string makeScratchFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "orbfuzz-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a scratch folder");
  return pattern;
}

// An atexit handler takes no arguments, so the path reaches removeScratch through this pointer.
std::string* scratchToRemove = nullptr;

void removeScratch() {
  if (!scratchToRemove) return;
  std::error_code ignored;
  std::filesystem::remove_all(*scratchToRemove, ignored);
}

}  // namespace

FuzzSession::FuzzSession() : folder_(makeScratchFolder()), platform_(folder_) {
  scratchToRemove = &folder_;
  std::atexit(removeScratch);
  for (const FixtureFile& file : fixtureContest()) write(file.name, file.content);
  platform::install(&platform_);
  windows::install(&platform_);
  frame::resetModule();
}

FuzzSession& FuzzSession::get() {
  // A static object would be destroyed before the handler registered in its constructor ran,
  // leaving removeScratch with a dangling folder name.
  static FuzzSession* session = new FuzzSession();  // lives until exit
  return *session;
}

std::string FuzzSession::write(std::string_view name, std::string_view content) const {
  const std::string path = pathOf(name);
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
  return path;
}

void FuzzSession::freshModule() {
  frame::resetModule();
  platform_.reset();
}

std::string FuzzSession::definition(bool ssb, uint8_t variant) const {
  static constexpr const char* otherTypes[] = {
      "contests/orb_per_test.def", "contests/orb_per_mode.def", "contests/orb_per_bandmode.def",
      "contests/orb_extract_only.def"};
  // With four other types the cycle is five long: variant 7 gives pick 2, orb_per_mode.def. `ssb`
  // matters just for pick 0.
  const size_t pick = variant % (std::size(otherTypes) + 1);
  if (pick == 0) return ssb ? ssbDefinition() : cwDefinition();
  return pathOf(otherTypes[pick - 1]);
}

}  // namespace orb::fuzz
