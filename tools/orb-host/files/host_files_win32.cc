/*
 * Tells whether a path is the file behind standard output, and reads whole disk files, with Win32
 * calls. Paths get backslashes and are widened from UTF-8 before they reach CreateFileW, and
 * Handle closes what was opened on every return.
 */
#include <windows.h>

#include "files/host_files.h"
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

// Sole owner of a handle from CreateFileW, which reports failure as INVALID_HANDLE_VALUE and not
// as null; copying is deleted because two owners would close it twice.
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

 private:
  HANDLE handle_;
};

// Shares everything, so that a file others hold open can still be looked at. The backup flag is
// what lets a folder be opened too.
HANDLE openExisting(const std::string& path, DWORD access) {
  return CreateFileW(wide(path).c_str(), access,
                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                     FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

}  // namespace

bool isStandardOutput(const std::string& path) {
  if (path.empty() || path == "-") return true;
  // Access 0 is enough to query the file's identity and asks for no right to read it.
  Handle named(openExisting(windowsPath(path), 0));
  BY_HANDLE_FILE_INFORMATION x{}, y{};
  return named.valid() && GetFileInformationByHandle(GetStdHandle(STD_OUTPUT_HANDLE), &x) &&
         GetFileInformationByHandle(named.get(), &y) &&
         x.dwVolumeSerialNumber == y.dwVolumeSerialNumber && x.nFileIndexHigh == y.nFileIndexHigh &&
         x.nFileIndexLow == y.nFileIndexLow;
}

std::optional<std::string> readWholeFile(const std::string& path) {
  // Sharing only reads makes the open fail while another handle has the file open for writing, and
  // keeps new writers out during the read.
  Handle file(CreateFileW(wide(windowsPath(path)).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                          OPEN_EXISTING, 0, nullptr));
  if (!file.valid() || GetFileType(file.get()) != FILE_TYPE_DISK) return std::nullopt;
  std::string content;
  char buffer[65536];
  for (;;) {
    DWORD n = 0;
    if (!ReadFile(file.get(), buffer, sizeof buffer, &n, nullptr)) return std::nullopt;
    // A successful read of zero bytes is the end of the file.
    if (n == 0) break;
    content.append(buffer, n);
  }
  return content;
}

}  // namespace orb::host
