/*
 * Converts between the wide text of Windows, the UTF-8 orb-host holds and the ANSI paths the
 * module takes. Utf8Console switches the console's output code page for its lifetime.
 */
#include <windows.h>
// After windows.h:
#include <shellapi.h>

#include "base/options.h"
#include "files/host_paths.h"
#include "platform/win32/win32_paths.h"

namespace orb::host {

std::vector<std::string> commandLineArguments(int, char**) {
  int count = 0;
  wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!words) throw UserError("cannot read the command line");
  std::vector<std::string> args;
  // Starts at 1 to skip the program's name.
  for (int i = 1; i < count; ++i) args.push_back(platform::utf8FromWide(words[i]));
  LocalFree(words);
  return args;
}

std::string programPath() {
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) return {};
    // A path that does not fit is cut and the returned length equals the buffer's size, so only a
    // smaller value is complete. Otherwise the buffer doubles, from 260 to 520 and so on.
    if (n < buffer.size()) return platform::utf8FromWide(std::wstring_view(buffer.data(), n));
    buffer.resize(buffer.size() * 2);
  }
}

std::string modulePath(const std::string& path) {
  if (const auto ansi = platform::ansiPathOf(platform::wideFromUtf8(path))) return *ansi;
  const size_t cut = path.find_last_of("\\/");
  // A path without a separator is named whole in place of its folder.
  const std::string folder = cut == std::string::npos ? path : path.substr(0, cut);
  throw UserError("cannot hand " + path + " to the module: its folder " + folder +
                  " has letters outside the code page (" + std::to_string(GetACP()) +
                  ") and no short 8.3 name; move it to a folder with a plain name");
}

Utf8Console::Utf8Console() : previous_(GetConsoleOutputCP()) {
  // 0 means the code page could not be had, as without a console. The destructor repeats this
  // test, so it restores only what was changed here.
  if (previous_ != 0 && previous_ != CP_UTF8) SetConsoleOutputCP(CP_UTF8);
}

Utf8Console::~Utf8Console() {
  if (previous_ != 0 && previous_ != CP_UTF8) SetConsoleOutputCP(previous_);
}

}  // namespace orb::host
