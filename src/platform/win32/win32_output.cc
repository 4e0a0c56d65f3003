// Writing outputs on Windows: a replacement writes a scratch file created
// exclusively under a random name beside the target, flushes it and puts
// it in the target's place (ReplaceFile keeps the replaced file's
// attributes and access rights). Every call is a wide one, and a path too
// long for the narrow calls is given in the "\\?\" form, so that long paths
// are reached. Windows has no unnamed files: a killed process leaves its
// scratch file, which the name (".orb-....tmp") marks as such.
#define _CRT_RAND_S  // rand_s, the system's random numbers
#include <stdlib.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/output_failure.h"
#include "platform/win32/win32_error.h"
#include "platform/win32/win32_handle.h"
#include "platform/win32/win32_paths.h"
#include "platform/win32/win32_platform.h"

namespace orb::platform {
namespace {

// Names tried before giving up when every one already exists.
constexpr int maxScratchNamesTried = 100;

std::string shown(const std::wstring& path) {
  std::string text = utf8FromWide(path);
  if (text.rfind("\\\\?\\UNC\\", 0) == 0) return "\\" + text.substr(7);
  if (text.rfind("\\\\?\\", 0) == 0) return text.substr(4);
  return text;
}

WriteError systemError(std::string step, DWORD error) {
  return WriteError{std::move(step), windowsErrorText(error)};
}

// The part of `path` that names its folder, ready to take a file name: up to
// and including the last separator, or the drive ("C:"), or nothing.
std::wstring folderPrefixOf(const std::wstring& path) {
  for (size_t i = path.size(); i-- > 0;)
    if (path[i] == L'\\' || path[i] == L'/') return path.substr(0, i + 1);
  if (path.size() >= 2 && path[1] == L':') return path.substr(0, 2);
  return {};
}

bool beginsWith(const std::wstring& text, const wchar_t* start) {
  return text.rfind(start, 0) == 0;
}

// `path` as the wide file calls take it. One whose full path is too long
// for the narrow calls (MAX_PATH counting the final zero) is given in the
// extended form, "\\?\" before the full path, which they take up to 32767
// characters; the full path resolves a relative path, "/", "." and ".." as
// the system does for a shorter one.
std::wstring systemPath(const std::wstring& wide) {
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

// The file `path` stands for: a symbolic link (or another reparse point) is
// resolved to its target; any other path is itself. Nothing (and the
// error) when a link leads nowhere.
std::optional<std::wstring> finalTarget(const std::wstring& path, DWORD& error) {
  const DWORD attributes = GetFileAttributesW(systemPath(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
    return path;
  Handle file(CreateFileW(systemPath(path).c_str(), 0,
                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                          OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!file.valid()) {
    error = GetLastError();
    return std::nullopt;
  }
  const DWORD room = GetFinalPathNameByHandleW(file.get(), nullptr, 0, FILE_NAME_NORMALIZED);
  std::wstring final(room, L'\0');
  const DWORD n =
      room == 0 ? 0
                : GetFinalPathNameByHandleW(file.get(), final.data(), room, FILE_NAME_NORMALIZED);
  if (n == 0 || n >= room) {
    error = GetLastError();
    return std::nullopt;
  }
  final.resize(n);
  return final;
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

std::wstring scratchName(const std::wstring& folderPrefix) {
  static const wchar_t digits[] = L"0123456789abcdef";
  std::wstring name = folderPrefix + L".orb-";
  for (int word = 0; word < 2; ++word) {
    uint32_t bits = randomNumber();
    for (int i = 0; i < 8; ++i, bits >>= 4) name += digits[bits & 15];
  }
  return name + L".tmp";
}

bool writeAll(HANDLE file, std::string_view content, DWORD& error) {
  while (!content.empty()) {
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(content.size(), 1u << 20));
    DWORD written = 0;
    if (!WriteFile(file, content.data(), chunk, &written, nullptr) || written == 0) {
      error = GetLastError();
      return false;
    }
    content.remove_prefix(written);
  }
  return true;
}

// A device or a pipe: each part written as it comes.
class DirectOutput final : public FailureKeeper {
 public:
  explicit DirectOutput(const std::wstring& path)
      : path_(shown(path)),
        file_(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                          OPEN_EXISTING, 0, nullptr)) {
    if (!file_.valid())
      keepFailure(systemError("opening " + path_ + " for writing", GetLastError()));
  }
  ~DirectOutput() override { drop(); }

  WriteResult append(std::string_view part) override {
    if (failed() || finished_) return afterEnd();
    DWORD error = 0;
    if (!writeAll(file_.get(), part, error)) return fail(systemError("writing to " + path_, error));
    return {};
  }
  WriteResult commit() override {
    if (failed() || finished_) return afterEnd();
    finished_ = true;
    if (!file_.close()) return fail(systemError("closing " + path_, GetLastError()));
    return {};
  }
  void drop() override {
    finished_ = true;
    file_.close();
  }

 private:
  std::string path_;
  Handle file_;
};

// A file on a disk or a new name, replaced through a scratch file created
// exclusively (CREATE_NEW fails on any existing name, a link included).
class Replacement final : public FailureKeeper {
 public:
  Replacement(const std::wstring& target, bool replacing)
      : target_(systemPath(target)), shownTarget_(shown(target)), replacing_(replacing) {
    const std::wstring folder = folderPrefixOf(target);
    DWORD error = ERROR_FILE_EXISTS;
    for (int tries = 0; tries < maxScratchNamesTried; ++tries) {
      std::wstring name = systemPath(scratchName(folder));
      HANDLE h = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
      if (h != INVALID_HANDLE_VALUE) {
        file_.reset(h);
        scratch_ = std::move(name);
        return;
      }
      error = GetLastError();
      if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) break;
    }
    const std::string shownFolder = folder.empty() ? "the current folder" : shown(folder);
    keepFailure(systemError("creating a scratch file in " + shownFolder, error));
  }
  ~Replacement() override { drop(); }

  WriteResult append(std::string_view part) override {
    if (failed() || finished_) return afterEnd();
    DWORD error = 0;
    if (!writeAll(file_.get(), part, error))
      return fail(systemError("writing the new content of " + shownTarget_, error));
    return {};
  }

  WriteResult commit() override {
    if (failed() || finished_) return afterEnd();
    if (!FlushFileBuffers(file_.get()))
      return fail(
          systemError("flushing the new content of " + shownTarget_ + " to disk", GetLastError()));
    if (!file_.close())
      return fail(systemError("closing the new content of " + shownTarget_, GetLastError()));
    // Windows flushes a folder with the move itself (write-through);
    // ReplaceFile has no such flag, the file's own flush stands for it.
    const bool placed =
        (replacing_ && ReplaceFileW(target_.c_str(), scratch_.c_str(), nullptr,
                                    REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)) ||
        MoveFileExW(scratch_.c_str(), target_.c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!placed)
      return fail(
          systemError("putting the scratch file in place of " + shownTarget_, GetLastError()));
    scratch_.clear();
    finished_ = true;
    return {};
  }

  void drop() override {
    finished_ = true;
    file_.close();
    if (!scratch_.empty()) DeleteFileW(scratch_.c_str());
    scratch_.clear();
  }

 private:
  std::wstring target_;
  std::string shownTarget_;
  bool replacing_ = false;
  Handle file_{INVALID_HANDLE_VALUE};
  std::wstring scratch_;  // while it exists
};

// An output that failed before anything was opened.
class RefusedOutput final : public FailureKeeper {
 public:
  explicit RefusedOutput(WriteError error) { keepFailure(std::move(error)); }
  WriteResult append(std::string_view) override { return status(); }
  WriteResult commit() override { return status(); }
  void drop() override {}
};

// What stands at `path`: nothing, a folder, a file on a disk, or a device
// or pipe (a console, NUL, a named pipe).
enum class Existing { nothing, folder, file, device };

Existing whatIsAt(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
    return Existing::folder;
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DEVICE))
    return Existing::device;
  Handle opened(CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!opened.valid())
    return attributes == INVALID_FILE_ATTRIBUTES ? Existing::nothing : Existing::file;
  return GetFileType(opened.get()) == FILE_TYPE_DISK ? Existing::file : Existing::device;
}

}  // namespace

std::unique_ptr<OutputFile> Win32Platform::startOutputOf(const std::wstring& path,
                                                         bool writeDevicesDirectly) {
  if (path.empty())
    return std::make_unique<RefusedOutput>(
        systemError("opening an output of no name", ERROR_FILE_NOT_FOUND));
  DWORD error = 0;
  const std::optional<std::wstring> target = finalTarget(path, error);
  if (!target)
    return std::make_unique<RefusedOutput>(systemError("following the link " + shown(path), error));
  switch (whatIsAt(systemPath(*target))) {
    case Existing::nothing:
      return std::make_unique<Replacement>(*target, false);
    case Existing::file:
      return std::make_unique<Replacement>(*target, true);
    case Existing::folder:
      return std::make_unique<RefusedOutput>(
          WriteError{"replacing " + shown(*target), "it is a folder, not a file"});
    case Existing::device:
      break;
  }
  if (writeDevicesDirectly) return std::make_unique<DirectOutput>(systemPath(*target));
  return std::make_unique<RefusedOutput>(
      WriteError{"replacing " + shown(*target), "it is a device or a pipe, not a file"});
}

std::unique_ptr<OutputFile> Win32Platform::startReplacement(const std::string& path) {
  return startOutputOf(widePath(path), false);
}

std::unique_ptr<OutputFile> Win32Platform::startOutput(const std::string& path) {
  return startOutputOf(widePath(path), true);
}

}  // namespace orb::platform
