// Replacing a file on Windows: the new content goes to a scratch file that
// is created exclusively under a random name beside the target, is flushed
// to disk and then takes the target's place.
#define _CRT_RAND_S  // rand_s, the system's random numbers
#include <stdlib.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <optional>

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
    if (!path_.empty() && !placed_) DeleteFileA(path_.c_str());
  }

  bool create(const std::string& folderPrefix) {
    for (int tries = 0; tries < maxScratchNamesTried; ++tries) {
      std::string name = scratchName(folderPrefix);
      HANDLE h = CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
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
  bool takePlaceOf(const std::string& target, bool replacing) {
    placed_ = (replacing && ReplaceFileA(target.c_str(), path_.c_str(), nullptr,
                                         REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)) ||
              MoveFileExA(path_.c_str(), target.c_str(),
                          MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    return placed_;
  }

 private:
  Handle file_{INVALID_HANDLE_VALUE};
  std::string path_;
  bool placed_ = false;
};

}  // namespace

bool Win32Platform::replaceFileAtomically(const std::string& path, std::string_view content) {
  if (path.empty()) return false;
  const std::optional<std::string> target = finalTarget(path);
  if (!target) return false;
  const DWORD attributes = GetFileAttributesA(target->c_str());
  const bool replacing = attributes != INVALID_FILE_ATTRIBUTES;
  // A folder or a device of that name is never replaced.
  if (replacing && (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE))) return false;

  ScratchFile scratch;
  if (!scratch.create(folderPrefixOf(*target))) return false;
  return scratch.write(content) && scratch.flushAndClose() &&
         scratch.takePlaceOf(*target, replacing);
}

}  // namespace orb::platform
