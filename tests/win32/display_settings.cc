/*
 * Reads two registry values, then for each setting writes them anew, starts this same executable
 * with the filters and counts the runs that do not exit with 0. A value that is absent travels as
 * an empty optional from reading to writing, so putting the old state back can also mean deleting.
 * The values are shared by the processes of the prefix, so the runs go one after another and the
 * restore waits for the last of them to end.
 */
#include "display_settings.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace orbwin {
namespace {

struct RegistryValue {
  HKEY root;
  const char* key;
  const char* name;
};
const RegistryValue logPixels{HKEY_CURRENT_USER, "Control Panel\\Desktop", "LogPixels"};
const RegistryValue sansSerifSubstitute{
    HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows NT\\CurrentVersion\\FontSubstitutes",
    "MS Sans Serif"};

// Type and raw bytes stay together, so that a value of another registry type goes back as it was
// found.
struct Stored {
  DWORD type = 0;
  std::vector<BYTE> data;
};

// Empty when the key cannot be opened or the value cannot be queried; write takes that as a value
// to delete.
std::optional<Stored> read(const RegistryValue& value) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(value.root, value.key, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
    return std::nullopt;
  Stored stored;
  DWORD size = 0;
  std::optional<Stored> result;
  // Without a buffer the first query yields only the size, which the second one then needs.
  if (RegQueryValueExA(key, value.name, nullptr, &stored.type, nullptr, &size) == ERROR_SUCCESS) {
    stored.data.resize(size);
    if (RegQueryValueExA(key, value.name, nullptr, &stored.type, stored.data.data(), &size) ==
        ERROR_SUCCESS)
      result = stored;
  }
  RegCloseKey(key);
  return result;
}

// Writes the value, or deletes it when there is none; false on a failure.
bool write(const RegistryValue& value, const std::optional<Stored>& stored) {
  HKEY key = nullptr;
  // Opens the key or creates it, so a prefix that lacks the key can still take a setting.
  if (RegCreateKeyExA(value.root, value.key, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                      nullptr) != ERROR_SUCCESS)
    return false;
  LONG status = ERROR_SUCCESS;
  // Deleting a value that is already gone counts as success: the wanted state is reached.
  if (stored)
    status = RegSetValueExA(key, value.name, 0, stored->type, stored->data.data(),
                            static_cast<DWORD>(stored->data.size()));
  else if (const LONG deleted = RegDeleteValueA(key, value.name); deleted != ERROR_FILE_NOT_FOUND)
    status = deleted;
  RegCloseKey(key);
  return status == ERROR_SUCCESS;
}

Stored dword(DWORD number) {
  Stored stored{REG_DWORD, std::vector<BYTE>(sizeof number)};
  std::memcpy(stored.data.data(), &number, sizeof number);
  return stored;
}

// A REG_SZ is stored with its terminating zero, which the string's range leaves out: "Arial"
// becomes 6 bytes.
Stored text(const std::string& value) {
  Stored stored{REG_SZ, std::vector<BYTE>(value.begin(), value.end())};
  stored.data.push_back(0);
  return stored;
}

std::string quoted(const std::string& argument) { return "\"" + argument + "\""; }

// Runs this program with `filters`; its exit code, or -1 when it cannot start.
int runSelf(const std::vector<std::string>& filters) {
  char program[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, program, MAX_PATH);
  // The quotes keep a program path with spaces one argument. CreateProcessA may write into the
  // command line, hence the mutable string.
  std::string commandLine = quoted(program);
  for (const std::string& filter : filters) commandLine += " " + quoted(filter);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                      &startup, &process))
    return -1;
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 1;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return static_cast<int>(code);
}

}  // namespace

int runAtEverySetting(const std::vector<std::string>& settings,
                      const std::vector<std::string>& filters) {
  const std::optional<Stored> oldDpi = read(logPixels);
  const std::optional<Stored> oldFace = read(sansSerifSubstitute);
  int failed = 0;
  for (const std::string& setting : settings) {
    // "144:DejaVu Sans Mono" has its colon at 3: 144 DPI and the face after it. "120" has none, so
    // the whole text is the number and the face stays empty.
    const size_t colon = setting.find(':');
    const int dpi = std::atoi(setting.substr(0, colon).c_str());
    const std::string face = colon == std::string::npos ? "" : setting.substr(colon + 1);
    std::printf("=== %d DPI%s%s\n", dpi, face.empty() ? "" : ", MS Sans Serif shown as ",
                face.c_str());
    // Flushed before the child starts, or a redirected output could show this heading after the
    // child's lines.
    std::fflush(stdout);
    // atoi gives 0 for text that is no number, which is refused here. Without a face the old
    // substitute is written, so the face of the setting before does not carry over.
    const bool set = dpi > 0 && write(logPixels, dword(static_cast<DWORD>(dpi))) &&
                     write(sansSerifSubstitute, face.empty() ? oldFace : text(face));
    const int code = set ? runSelf(filters) : -1;
    if (!set) std::printf("cannot set the display to \"%s\"\n", setting.c_str());
    if (code != 0) ++failed;
  }
  const bool restored = write(logPixels, oldDpi) && write(sansSerifSubstitute, oldFace);
  if (!restored) std::printf("cannot restore the display settings\n");
  std::printf("%zu settings, %d failed\n", settings.size(), failed);
  // An empty list of settings counts as a failure, since nothing was run.
  return failed == 0 && restored && !settings.empty() ? 0 : 1;
}

}  // namespace orbwin
