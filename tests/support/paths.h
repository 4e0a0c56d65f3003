// Paths as the system under test writes them: "\" between folders on
// Windows, "/" elsewhere.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace orb::testing {

#ifdef _WIN32
inline constexpr std::string_view folderSeparator = "\\";
#else
inline constexpr std::string_view folderSeparator = "/";
#endif

// `folder` and `name` joined by the system's separator.
inline std::string joinPath(std::string_view folder, std::string_view name) {
  return std::string(folder) + std::string(folderSeparator) + std::string(name);
}

// A bundled data file (data/); `relative` has "/" between folders.
inline std::string dataFile(std::string_view relative) {
  return (std::filesystem::path(ORB_DATA_DIR) / std::string(relative)).make_preferred().string();
}

}  // namespace orb::testing
