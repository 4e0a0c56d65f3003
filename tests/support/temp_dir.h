// A temporary folder for fixture files, removed with its content at the end.
#pragma once

#include <set>
#include <string>
#include <string_view>

namespace orb::testing {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  // Writes `content` byte for byte to `name` (folders created as needed) and
  // returns the full path.
  std::string write(std::string_view name, std::string_view content) const;
  // The full path of `name` in this folder, written with the system's folder
  // separator ("/" in `name` becomes "\" on Windows).
  std::string pathOf(std::string_view name) const;
  // The whole content of a file, or "<missing>" when it cannot be read.
  static std::string read(const std::string& path);
  // The names of the entries of `folder` (this one or another).
  static std::set<std::string> namesIn(const std::string& folder);

 private:
  std::string path_;
};

}  // namespace orb::testing
