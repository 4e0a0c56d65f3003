#include "harness/quiet_platform.h"

namespace orb::fuzz {

QuietPlatform::QuietPlatform(std::string scratchFolder) : scratch_(std::move(scratchFolder)) {}

bool QuietPlatform::inScratch(const std::string& path) const {
  const std::string posix = platform::toPosixPath(path);
  if (posix.find('\0') != std::string::npos) return false;
  if (posix.find("..") != std::string::npos) return false;
  return posix.size() > scratch_.size() + 1 && posix.compare(0, scratch_.size(), scratch_) == 0 &&
         posix[scratch_.size()] == '/';
}

bool QuietPlatform::canOpenForReading(const std::string& path) {
  return inScratch(path) && PosixPlatform::canOpenForReading(path);
}

std::optional<std::vector<std::string>> QuietPlatform::readLines(const std::string& path) {
  if (!inScratch(path)) return std::nullopt;
  return PosixPlatform::readLines(path);
}

std::optional<std::string> QuietPlatform::readText(const std::string& path) {
  if (!inScratch(path)) return std::nullopt;
  return PosixPlatform::readText(path);
}

bool QuietPlatform::writeFile(const std::string& path, std::string_view content) {
  return inScratch(path) && PosixPlatform::writeFile(path, content);
}

bool QuietPlatform::replaceFileAtomically(const std::string& path, std::string_view content) {
  return inScratch(path) && PosixPlatform::replaceFileAtomically(path, content);
}

bool QuietPlatform::isSameFile(const std::string& a, const std::string& b) {
  return inScratch(a) && inScratch(b) && PosixPlatform::isSameFile(a, b);
}

std::optional<platform::CivilTime> QuietPlatform::fileWriteTime(const std::string& path) {
  if (!inScratch(path)) return std::nullopt;
  return PosixPlatform::fileWriteTime(path);
}

}  // namespace orb::fuzz
