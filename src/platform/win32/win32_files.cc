// File access of the Windows platform.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>

#include "platform/win32/win32_handle.h"
#include "platform/win32/win32_paths.h"
#include "platform/win32/win32_platform.h"

namespace orb::platform {
namespace {

// Whether the attributes name something other than a file on a disk.
bool isFolderOrDevice(DWORD attributes) {
  return attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE);
}

// A handle is kept only for a file on a disk: a pipe, a console or another
// device is closed again at once (a read from it could wait for ever).
HANDLE onlyDiskFile(HANDLE h) {
  if (h == INVALID_HANDLE_VALUE) return h;
  BY_HANDLE_FILE_INFORMATION info{};
  if (GetFileType(h) == FILE_TYPE_DISK && GetFileInformationByHandle(h, &info) &&
      !isFolderOrDevice(info.dwFileAttributes))
    return h;
  CloseHandle(h);
  return INVALID_HANDLE_VALUE;
}

// The size of a file on a disk, from its directory entry, without opening it.
std::optional<int64_t> fileSize(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (path.empty() || !GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data) ||
      isFolderOrDevice(data.dwFileAttributes))
    return std::nullopt;
  return (static_cast<int64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

// Opens a file on a disk of at most maxReadableFileBytes for reading.
HANDLE openForReading(const std::string& path) {
  const std::optional<int64_t> size = fileSize(path);
  if (!size || *size > maxReadableFileBytes) return INVALID_HANDLE_VALUE;
  HANDLE h =
      onlyDiskFile(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                               nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  LARGE_INTEGER opened{};
  if (h != INVALID_HANDLE_VALUE &&
      (!GetFileSizeEx(h, &opened) || opened.QuadPart > maxReadableFileBytes)) {
    CloseHandle(h);
    return INVALID_HANDLE_VALUE;
  }
  return h;
}

bool writeAll(const std::string& path, std::string_view content) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && isFolderOrDevice(attributes)) return false;
  Handle file(onlyDiskFile(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                       FILE_ATTRIBUTE_NORMAL, nullptr)));
  if (!file.valid()) return false;
  size_t done = 0;
  while (done < content.size()) {
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(content.size() - done, 1u << 20));
    DWORD written = 0;
    if (!WriteFile(file.get(), content.data() + done, chunk, &written, nullptr) || written == 0)
      return false;
    done += written;
  }
  return FlushFileBuffers(file.get()) != 0 && file.close();
}

}  // namespace

bool Win32Platform::canOpenForReading(const std::string& path) {
  Handle file(openForReading(path));
  return file.valid();
}

bool Win32Platform::isTooLargeToRead(const std::string& path) {
  const std::optional<int64_t> size = fileSize(path);
  return size && *size > maxReadableFileBytes;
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
    // A file that grows while it is read is refused like a larger one.
    if (static_cast<int64_t>(content.size()) + got > maxReadableFileBytes) return std::nullopt;
    content.append(buffer, got);
  }
  return content;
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

std::optional<UnixMilliseconds> Win32Platform::fileWriteTime(const std::string& path) {
  Handle file(openForReading(path));
  if (!file.valid()) return std::nullopt;
  FILETIME written{}, local{};
  if (!GetFileTime(file.get(), nullptr, nullptr, &written)) return std::nullopt;
  if (!FileTimeToLocalFileTime(&written, &local)) return std::nullopt;
  // A file time counts 100-nanosecond steps from 1 January 1601; as
  // FileTimeToSystemTime does, a count with its top bit set is no time.
  using Steps = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
  const int64_t steps =
      static_cast<int64_t>((uint64_t{local.dwHighDateTime} << 32) | local.dwLowDateTime);
  if (steps < 0) return std::nullopt;
  constexpr Steps k1601To1970{116'444'736'000'000'000};
  return std::chrono::floor<std::chrono::milliseconds>(Steps{steps} - k1601To1970).count();
}

// The module reads its paths as ANSI text: a host in a folder whose letters
// the code page lacks is named by its short form, where GetModuleFileNameA
// would give a look-alike path that names nothing.
std::string Win32Platform::hostExecutablePath() {
  wchar_t buffer[MAX_PATH * 4];
  const DWORD n = GetModuleFileNameW(nullptr, buffer, MAX_PATH * 4);
  if (n == 0 || n >= MAX_PATH * 4) return {};
  return ansiPathOf(std::wstring(buffer, n)).value_or(std::string());
}

}  // namespace orb::platform
