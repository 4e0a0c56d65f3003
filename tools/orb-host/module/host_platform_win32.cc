#include "module/host_platform.h"
#include "platform/win32/win32_paths.h"

namespace orb::host {

namespace {

// A path the native platform can open; one it cannot name is handed on as
// it is and is not found, as a missing file is not.
std::string nativePath(const std::string& path) {
  return platform::ansiPathOf(platform::wideFromUtf8(path)).value_or(path);
}

}  // namespace

bool HostPlatform::canOpenForReading(const std::string& path) {
  return NativePlatform::canOpenForReading(nativePath(path));
}

bool HostPlatform::isTooLargeToRead(const std::string& path) {
  return NativePlatform::isTooLargeToRead(nativePath(path));
}

std::optional<std::string> HostPlatform::readText(const std::string& path) {
  return NativePlatform::readText(nativePath(path));
}

bool HostPlatform::writeFile(const std::string& path, std::string_view content) {
  return NativePlatform::writeFile(nativePath(path), content);
}

std::wstring HostPlatform::widePath(const std::string& path) const {
  return platform::wideFromUtf8(path);
}

std::string HostPlatform::narrowPath(const std::wstring& path) const {
  return platform::utf8FromWide(path);
}

bool HostPlatform::isSameFile(const std::string& a, const std::string& b) {
  return NativePlatform::isSameFile(nativePath(a), nativePath(b));
}

std::optional<platform::UnixMilliseconds> HostPlatform::fileWriteTime(const std::string& path) {
  return NativePlatform::fileWriteTime(nativePath(path));
}

}  // namespace orb::host
