// Replacing a file on Windows: the new content goes to a scratch file that
// is created exclusively under a random name beside the target, is flushed
// to disk and then takes the target's place. The scratch name is longer
// than most file names, so the scratch file and the target are reached
// through the wide-character calls, which take long paths.
#define _CRT_RAND_S  // rand_s, the system's random numbers
#include <stdlib.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/win32/win32_handle.h"
#include "platform/win32/win32_platform.h"

namespace orb::platform {
namespace {

// Names tried before giving up when every one already exists.
constexpr int maxScratchNamesTried = 100;

// The part of `path` that names its folder, ready to take a file name: up to
// and including the last separator, or the drive ("C:"), or nothing.
std::string folderPrefixOf(const std::string& path) {
  for (size_t i = path.size(); i-- > 0;)
    if (path[i] == '\\' || path[i] == '/') return path.substr(0, i + 1);
  if (path.size() >= 2 && path[1] == ':') return path.substr(0, 2);
  return {};
}

// The file `path` stands for: a symbolic link (or another reparse point) is
// resolved to its target; any other path is itself. Nothing when a link
// leads nowhere.
std::optional<std::string> finalTarget(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
    return path;
  Handle file(CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                          nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!file.valid()) return std::nullopt;
  char buffer[MAX_PATH * 4];
  const DWORD n =
      GetFinalPathNameByHandleA(file.get(), buffer, sizeof buffer, FILE_NAME_NORMALIZED);
  if (n == 0 || n >= sizeof buffer) return std::nullopt;
  return std::string(buffer, n);
}

// `path` in UTF-16, read in the code page the narrow file calls use.
std::wstring wideOf(const std::string& path) {
  const UINT codePage = AreFileApisANSI() ? CP_ACP : CP_OEMCP;
  const int size = static_cast<int>(path.size());
  const int n = MultiByteToWideChar(codePage, 0, path.data(), size, nullptr, 0);
  std::wstring wide(static_cast<size_t>(n), L'\0');
  if (n > 0) MultiByteToWideChar(codePage, 0, path.data(), size, wide.data(), n);
  return wide;
}

bool beginsWith(const std::wstring& text, const wchar_t* start) {
  return text.rfind(start, 0) == 0;
}

// `path` as the wide file calls take it. One whose full path is too long
// for the narrow calls (MAX_PATH counting the final zero) is given in the
// extended form, "\\?\" before the full path, which they take up to 32767
// characters; the full path resolves a relative path, "/", "." and ".." as
// the system does for a shorter one.
std::wstring systemPath(const std::string& path) {
  const std::wstring wide = wideOf(path);
  if (beginsWith(wide, L"\\\\?\\")) return wide;
  const DWORD room = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (room == 0) return wide;
  std::wstring full(room, L'\0');
  const DWORD n = GetFullPathNameW(wide.c_str(), room, full.data(), nullptr);
  if (n == 0 || n >= room) return wide;
  full.resize(n);
  if (full.size() < MAX_PATH || beginsWith(full, L"\\\\.\\")) return wide;  // devices stay
  if (beginsWith(full, L"\\\\")) return L"\\\\?\\UNC\\" + full.substr(2);
  return L"\\\\?\\" + full;
}

uint32_t randomNumber() {
  unsigned int value = 0;
  if (rand_s(&value) == 0) return value;
  // Without the system's generator the counter still differs between tries;
  // the exclusive create keeps a guessed name harmless.
  LARGE_INTEGER counter{};
  QueryPerformanceCounter(&counter);
  return static_cast<uint32_t>(counter.QuadPart) ^ (GetCurrentProcessId() << 16);
}

std::string scratchName(const std::string& folderPrefix) {
  static const char digits[] = "0123456789abcdef";
  std::string name = folderPrefix + ".orb-";
  for (int word = 0; word < 2; ++word) {
    uint32_t bits = randomNumber();
    for (int i = 0; i < 8; ++i, bits >>= 4) name += digits[bits & 15];
  }
  return name + ".tmp";
}

// A scratch file that only this process can have made: created under a
// name nothing held before (CREATE_NEW fails on any existing name, a link
// included). Deleted when it goes out of scope unless it took the target's
// place.
class ScratchFile {
 public:
  ScratchFile() = default;
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;
  ~ScratchFile() {
    file_.close();
    if (!path_.empty() && !placed_) DeleteFileW(path_.c_str());
  }

  bool create(const std::string& folderPrefix) {
    for (int tries = 0; tries < maxScratchNamesTried; ++tries) {
      std::wstring name = systemPath(scratchName(folderPrefix));
      HANDLE h = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
      if (h != INVALID_HANDLE_VALUE) {
        file_.reset(h);
        path_ = std::move(name);
        return true;
      }
      const DWORD error = GetLastError();
      if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) return false;
    }
    return false;
  }

  bool write(std::string_view content) {
    while (!content.empty()) {
      const DWORD chunk = static_cast<DWORD>(std::min<size_t>(content.size(), 1u << 20));
      DWORD written = 0;
      if (!WriteFile(file_.get(), content.data(), chunk, &written, nullptr) || written == 0)
        return false;
      content.remove_prefix(written);
    }
    return true;
  }

  bool flushAndClose() {
    const bool flushed = FlushFileBuffers(file_.get()) != 0;
    return file_.close() && flushed;
  }

  // ReplaceFile keeps the replaced file's attributes and access rights.
  bool takePlaceOf(const std::wstring& target, bool replacing) {
    placed_ = (replacing && ReplaceFileW(target.c_str(), path_.c_str(), nullptr,
                                         REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)) ||
              MoveFileExW(path_.c_str(), target.c_str(),
                          MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    return placed_;
  }

 private:
  Handle file_{INVALID_HANDLE_VALUE};
  std::wstring path_;
  bool placed_ = false;
};

}  // namespace

bool Win32Platform::replaceFileAtomically(const std::string& path, std::string_view content) {
  if (path.empty()) return false;
  const std::optional<std::string> target = finalTarget(path);
  if (!target) return false;
  const std::wstring targetPath = systemPath(*target);
  const DWORD attributes = GetFileAttributesW(targetPath.c_str());
  const bool replacing = attributes != INVALID_FILE_ATTRIBUTES;
  // A folder or a device of that name is never replaced.
  if (replacing && (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE))) return false;

  ScratchFile scratch;
  if (!scratch.create(folderPrefixOf(*target))) return false;
  return scratch.write(content) && scratch.flushAndClose() &&
         scratch.takePlaceOf(targetPath, replacing);
}

}  // namespace orb::platform
