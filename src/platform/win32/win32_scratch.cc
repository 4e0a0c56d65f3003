// Scratch files on Windows, in the temporary folder (GetTempPath). Windows
// has no unnamed files, and the readers of a scratch file (the module
// among them) open it without sharing its deletion, so a file is created
// exclusively under a random name and removed at the end of its life: a
// process killed meanwhile leaves it, under a name ("orb-....tmp") that
// says whose it is.
#define _CRT_RAND_S  // rand_s, the system's random numbers
#include <stdlib.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>

#include "platform/win32/win32_error.h"
#include "platform/win32/win32_handle.h"
#include "platform/win32/win32_paths.h"
#include "platform/win32/win32_platform.h"

namespace orb::platform {
namespace {

// Names tried before giving up when every one already exists.
constexpr int maxScratchNamesTried = 100;

std::wstring temporaryFolder() {
  const DWORD room = GetTempPathW(0, nullptr);
  std::wstring folder(room, L'\0');
  const DWORD n = room == 0 ? 0 : GetTempPathW(room, folder.data());
  if (n == 0 || n >= room) return L".\\";
  folder.resize(n);
  if (folder.back() != L'\\') folder += L'\\';
  return folder;
}

std::wstring randomName(const std::wstring& folder, std::wstring_view suffix) {
  static const wchar_t digits[] = L"0123456789abcdef";
  std::wstring name = folder + L"orb-";
  for (int word = 0; word < 2; ++word) {
    unsigned int bits = 0;
    if (rand_s(&bits) != 0) {
      LARGE_INTEGER counter{};
      QueryPerformanceCounter(&counter);
      bits = static_cast<unsigned int>(counter.QuadPart) ^ (GetCurrentProcessId() << 16);
    }
    for (int i = 0; i < 8; ++i, bits >>= 4) name += digits[bits & 15];
  }
  name += suffix;
  return name;
}

// A name, removed with whatever was made under it at the end of its life.
class NamedScratchFile final : public ScratchFile {
 public:
  NamedScratchFile(std::wstring wide, std::string path)
      : wide_(std::move(wide)), path_(std::move(path)) {}
  ~NamedScratchFile() override { DeleteFileW(wide_.c_str()); }
  const std::string& path() const override { return path_; }

 private:
  std::wstring wide_;
  std::string path_;
};

}  // namespace

std::unique_ptr<ScratchFile> Win32Platform::createScratchFile(std::string_view content,
                                                              WriteError& error) {
  const std::wstring folder = temporaryFolder();
  auto failed = [&](const char* step, DWORD code) {
    error = WriteError{step + (" in " + narrowPath(folder)), windowsErrorText(code)};
    return nullptr;
  };
  for (int tries = 0; tries < maxScratchNamesTried; ++tries) {
    std::wstring name = randomName(folder, L".tmp");
    Handle file(CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_TEMPORARY, nullptr));
    if (!file.valid()) {
      const DWORD code = GetLastError();
      if (code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS) continue;
      return failed("creating a scratch file", code);
    }
    std::string path = narrowPath(name);
    auto scratch = std::make_unique<NamedScratchFile>(name, std::move(path));
    while (!content.empty()) {
      const DWORD chunk = static_cast<DWORD>(std::min<size_t>(content.size(), 1u << 20));
      DWORD written = 0;
      if (!WriteFile(file.get(), content.data(), chunk, &written, nullptr) || written == 0)
        return failed("writing a scratch file", GetLastError());
      content.remove_prefix(written);
    }
    if (!file.close()) return failed("writing a scratch file", GetLastError());
    return scratch;
  }
  return failed("creating a scratch file", ERROR_FILE_EXISTS);
}

std::unique_ptr<ScratchFile> Win32Platform::reserveScratchName(std::string_view suffix) {
  const std::wstring name = randomName(temporaryFolder(), widePath(std::string(suffix)));
  return std::make_unique<NamedScratchFile>(name, narrowPath(name));
}

std::wstring Win32Platform::widePath(const std::string& path) const {
  const UINT codePage = AreFileApisANSI() ? CP_ACP : CP_OEMCP;
  const int size = static_cast<int>(path.size());
  const int n = MultiByteToWideChar(codePage, 0, path.data(), size, nullptr, 0);
  std::wstring wide(static_cast<size_t>(std::max(n, 0)), L'\0');
  if (n > 0) MultiByteToWideChar(codePage, 0, path.data(), size, wide.data(), n);
  return wide;
}

// The module's paths are ANSI text: a name the code page cannot spell is
// given in its short form.
std::string Win32Platform::narrowPath(const std::wstring& path) const {
  return ansiPathOf(path).value_or(std::string());
}

}  // namespace orb::platform
