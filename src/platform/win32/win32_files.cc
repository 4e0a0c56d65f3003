// File access of the Windows platform.
#include <windows.h>

#include "platform/text_lines.h"
#include "platform/win32/win32_handle.h"
#include "platform/win32/win32_platform.h"

namespace orb::platform {
namespace {

HANDLE openForReading(const std::string& path) {
  if (path.empty()) return INVALID_HANDLE_VALUE;
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
    return INVALID_HANDLE_VALUE;
  return CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

bool writeAll(const std::string& path, std::string_view content) {
  Handle file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                          FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) return false;
  size_t done = 0;
  while (done < content.size()) {
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(content.size() - done, 1u << 20));
    DWORD written = 0;
    if (!WriteFile(file.get(), content.data() + done, chunk, &written, nullptr) || written == 0)
      return false;
    done += written;
  }
  return FlushFileBuffers(file.get()) != 0;
}

}  // namespace

bool Win32Platform::canOpenForReading(const std::string& path) {
  Handle file(openForReading(path));
  return file.valid();
}

std::optional<std::string> Win32Platform::readText(const std::string& path) {
  Handle file(openForReading(path));
  if (!file.valid()) return std::nullopt;
  std::string content;
  LARGE_INTEGER size{};
  if (GetFileSizeEx(file.get(), &size) && size.QuadPart > 0)
    content.reserve(static_cast<size_t>(size.QuadPart));
  char buffer[65536];
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(file.get(), buffer, sizeof buffer, &got, nullptr)) return std::nullopt;
    if (got == 0) break;
    content.append(buffer, got);
  }
  return content;
}

std::optional<std::vector<std::string>> Win32Platform::readLines(const std::string& path) {
  const auto content = Win32Platform::readText(path);  // not an override: one read
  if (!content) return std::nullopt;
  return splitLines(*content);
}

bool Win32Platform::writeFile(const std::string& path, std::string_view content) {
  if (path.empty()) return false;
  return writeAll(path, content);
}

bool Win32Platform::isSameFile(const std::string& a, const std::string& b) {
  Handle first(openForReading(a));
  Handle second(openForReading(b));
  if (!first.valid() || !second.valid()) return false;
  BY_HANDLE_FILE_INFORMATION x{}, y{};
  if (!GetFileInformationByHandle(first.get(), &x) || !GetFileInformationByHandle(second.get(), &y))
    return false;
  return x.dwVolumeSerialNumber == y.dwVolumeSerialNumber && x.nFileIndexHigh == y.nFileIndexHigh &&
         x.nFileIndexLow == y.nFileIndexLow;
}

std::optional<CivilTime> Win32Platform::fileWriteTime(const std::string& path) {
  Handle file(openForReading(path));
  if (!file.valid()) return std::nullopt;
  FILETIME written{}, local{};
  SYSTEMTIME parts{};
  if (!GetFileTime(file.get(), nullptr, nullptr, &written)) return std::nullopt;
  if (!FileTimeToLocalFileTime(&written, &local) || !FileTimeToSystemTime(&local, &parts))
    return std::nullopt;
  return CivilTime{parts.wYear,   parts.wMonth,  parts.wDay,         parts.wHour,
                   parts.wMinute, parts.wSecond, parts.wMilliseconds};
}

std::string Win32Platform::hostExecutablePath() {
  char buffer[MAX_PATH * 4];
  const DWORD n = GetModuleFileNameA(nullptr, buffer, sizeof buffer);
  if (n == 0 || n >= sizeof buffer) return {};
  return std::string(buffer, n);
}

}  // namespace orb::platform
