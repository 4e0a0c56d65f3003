/*
 * Makes a randomly named folder under the system's temporary directory and deletes the whole tree
 * on destruction. The constructor either creates the folder itself or throws, so path_ is set for
 * every constructed object. write resolves its name through pathOf, while read and namesIn use the
 * path they are given.
 */
#include "support/temp_dir.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace orb::testing {

TempDir::TempDir() {
  // A new folder under a random name; create_directory fails on a name taken.
  const std::filesystem::path base = std::filesystem::temp_directory_path();
  std::random_device seed;
  std::mt19937_64 random(seed());
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::filesystem::path candidate =
        base / ("orb-test-" + std::to_string(random() % 1000000000));
    std::error_code error;
    // A false result covers a real error as well as a taken name; either uses up one attempt.
    if (std::filesystem::create_directory(candidate, error)) {
      path_ = candidate.lexically_normal().make_preferred().string();
      return;
    }
  }
  throw std::runtime_error("no temporary folder could be created in " + base.string());
}

TempDir::~TempDir() {
  // With an error code, a failed removal does not throw out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::pathOf(std::string_view name) const {
  return (std::filesystem::path(path_) / std::string(name)).make_preferred().string();
}

std::string TempDir::write(std::string_view name, std::string_view content) const {
  const std::filesystem::path full = pathOf(name);
  // For "Contests/a.def" this creates Contests, since ofstream makes no folders.
  std::filesystem::create_directories(full.parent_path());
  std::ofstream out(full, std::ios::binary);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
  return full.string();
}

std::string TempDir::read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "<missing>";
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::set<std::string> TempDir::namesIn(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.insert(entry.path().filename().string());
  return names;
}

}  // namespace orb::testing
