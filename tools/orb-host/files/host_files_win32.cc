#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>

#include "base/options.h"
#include "base/windows_error.h"
#include "files/host_files.h"
#include "files/host_output.h"
#include "platform/win32/win32_paths.h"

namespace orb::host {

namespace {

// orb-host's paths are UTF-8; the file system takes them wide.
std::wstring wide(const std::string& path) { return platform::wideFromUtf8(path); }

std::string windowsPath(std::string path) {
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

class Handle {
 public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  ~Handle() {
    if (valid()) CloseHandle(handle_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return handle_; }
  // Closes now; false when the close failed.
  bool close() {
    const bool ok = CloseHandle(handle_) != 0;
    handle_ = INVALID_HANDLE_VALUE;
    return ok;
  }

 private:
  HANDLE handle_;
};

HANDLE openExisting(const std::string& path, DWORD access) {
  return CreateFileW(wide(path).c_str(), access,
                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                     FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

bool writeAll(HANDLE file, std::string_view content, DWORD& error) {
  size_t done = 0;
  while (done < content.size()) {
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(content.size() - done, 1 << 20));
    DWORD written = 0;
    if (!WriteFile(file, content.data() + done, chunk, &written, nullptr) || written == 0) {
      error = GetLastError();
      return false;
    }
    done += written;
  }
  return true;
}

// A number for a scratch name that no earlier attempt of this run used.
unsigned long uniqueNumber() {
  static std::atomic<unsigned long> counter{0};
  LARGE_INTEGER now{};
  QueryPerformanceCounter(&now);
  return static_cast<unsigned long>(now.LowPart) ^ (GetCurrentProcessId() << 16) ^ ++counter;
}

}  // namespace

bool isStandardOutput(const std::string& path) {
  if (path.empty() || path == "-") return true;
  Handle named(openExisting(windowsPath(path), 0));
  BY_HANDLE_FILE_INFORMATION x{}, y{};
  return named.valid() && GetFileInformationByHandle(GetStdHandle(STD_OUTPUT_HANDLE), &x) &&
         GetFileInformationByHandle(named.get(), &y) &&
         x.dwVolumeSerialNumber == y.dwVolumeSerialNumber && x.nFileIndexHigh == y.nFileIndexHigh &&
         x.nFileIndexLow == y.nFileIndexLow;
}

std::optional<std::string> readWholeFile(const std::string& path) {
  Handle file(CreateFileW(wide(windowsPath(path)).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                          OPEN_EXISTING, 0, nullptr));
  if (!file.valid() || GetFileType(file.get()) != FILE_TYPE_DISK) return std::nullopt;
  std::string content;
  char buffer[65536];
  for (;;) {
    DWORD n = 0;
    if (!ReadFile(file.get(), buffer, sizeof buffer, &n, nullptr)) return std::nullopt;
    if (n == 0) break;
    content.append(buffer, n);
  }
  return content;
}

ScratchFolder::ScratchFolder() {
  wchar_t base[MAX_PATH + 1] = {};
  const DWORD n = GetTempPathW(MAX_PATH + 1, base);
  std::string temp = n > 0 && n < MAX_PATH + 1 ? platform::utf8FromWide(std::wstring_view(base, n))
                                               : std::string(".\\");
  if (temp.back() != '\\') temp += '\\';
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string folder = temp + "orb-host-" + std::to_string(uniqueNumber());
    if (CreateDirectoryW(wide(folder).c_str(), nullptr)) {
      folder_ = folder;
      return;
    }
    if (GetLastError() != ERROR_ALREADY_EXISTS) break;
  }
  throw UserError("cannot create a scratch folder in " + temp + ": " +
                  windowsErrorText(GetLastError()));
}

ScratchFolder::~ScratchFolder() {
  for (const std::string& name : names_) DeleteFileW(wide(folder_ + "\\" + name).c_str());
  RemoveDirectoryW(wide(folder_).c_str());
}

std::string ScratchFolder::pathOf(const std::string& name) {
  names_.push_back(name);
  return folder_ + "\\" + name;
}

std::string ScratchFolder::create(const std::string& name, std::string_view content,
                                  const std::string& user) {
  const std::string path = pathOf(name);
  Handle file(CreateFileW(wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                          FILE_ATTRIBUTE_NORMAL, nullptr));
  DWORD error = GetLastError();
  bool ok = file.valid() && writeAll(file.get(), content, error);
  if (file.valid() && !file.close() && ok) ok = false, error = GetLastError();
  if (!ok)
    throw UserError("cannot write " + user + ": " + windowsErrorText(error) +
                    " (orb-host's scratch copy of the log, " + path + ")");
  return path;
}

}  // namespace orb::host
