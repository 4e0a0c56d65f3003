// ORB.dll through LoadLibrary. The Windows module shows its messages in
// modal message boxes: orb-host reads each one and answers it with OK, as a
// user would.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <set>

#include "base/options.h"
#include "module/loaded_module.h"
#include "platform/win32/win32_error.h"
#include "platform/win32/win32_paths.h"

namespace orb::host {

namespace {

// The message boxes the module showed, read by a hook on orb-host's
// thread that lives as long as the module is loaded. A box's text is set
// after its activation, so the hook only notes the box; a thread timer,
// which fires inside the box's own message loop, reads it and presses OK.
struct BoxReader {
  HHOOK hook = nullptr;
  std::vector<std::string> texts;
  std::set<HWND> answered;
  std::vector<HWND> pending;
};
BoxReader boxReader;

void CALLBACK answerPendingBoxes(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  std::vector<HWND> boxes;
  boxes.swap(boxReader.pending);
  for (HWND box : boxes) {
    if (!IsWindow(box)) continue;
    wchar_t text[4096] = {};
    GetDlgItemTextW(box, 0xFFFF, text, 4096);
    boxReader.texts.push_back(platform::utf8FromWide(text));
    PostMessageA(box, WM_COMMAND, IDOK, 0);
  }
}

LRESULT CALLBACK noteMessageBoxes(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_ACTIVATE) {
    HWND window = reinterpret_cast<HWND>(wParam);
    char windowClass[16] = {};
    GetClassNameA(window, windowClass, sizeof windowClass);
    // A message box is a dialog whose text sits in the static control 0xFFFF.
    if (std::strcmp(windowClass, "#32770") == 0 && GetDlgItem(window, 0xFFFF) &&
        boxReader.answered.insert(window).second) {
      boxReader.pending.push_back(window);
      SetTimer(nullptr, 0, 1, answerPendingBoxes);
    }
  }
  return CallNextHookEx(boxReader.hook, code, wParam, lParam);
}

// The clock the module reads after fixClock: GetLocalTime and GetSystemTime
// of its import table point here.
SYSTEMTIME fixedTime{};
void WINAPI fixedClock(LPSYSTEMTIME time) {
  if (time) *time = fixedTime;
}

// The date, the time of day and the day of the week of a time.
SYSTEMTIME systemTimeOf(platform::UnixMilliseconds time) {
  namespace chrono = std::chrono;
  const chrono::sys_time<chrono::milliseconds> exact{chrono::milliseconds{time}};
  const chrono::sys_days day = chrono::floor<chrono::days>(exact);
  const chrono::year_month_day date{day};
  const chrono::hh_mm_ss<chrono::milliseconds> clock{exact - day};
  SYSTEMTIME t{};
  t.wYear = static_cast<WORD>(static_cast<int>(date.year()));
  t.wMonth = static_cast<WORD>(unsigned{date.month()});
  t.wDay = static_cast<WORD>(unsigned{date.day()});
  t.wDayOfWeek = static_cast<WORD>(chrono::weekday{day}.c_encoding());
  t.wHour = static_cast<WORD>(clock.hours().count());
  t.wMinute = static_cast<WORD>(clock.minutes().count());
  t.wSecond = static_cast<WORD>(clock.seconds().count());
  t.wMilliseconds = static_cast<WORD>(clock.subseconds().count());
  return t;
}

// Points the import of `name` (from any DLL) in `module` at `replacement`.
bool patchImport(HMODULE module, const char* name, void* replacement) {
  auto* base = reinterpret_cast<BYTE*>(module);
  auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(base);
  auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& imports =
      nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  if (imports.VirtualAddress == 0) return false;
  bool patched = false;
  for (auto* entry = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
       entry->Name; ++entry) {
    if (!entry->OriginalFirstThunk) continue;
    auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + entry->OriginalFirstThunk);
    auto* addresses = reinterpret_cast<IMAGE_THUNK_DATA*>(base + entry->FirstThunk);
    for (; names->u1.AddressOfData; ++names, ++addresses) {
      if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
      auto* byName = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
      if (std::strcmp(reinterpret_cast<const char*>(byName->Name), name) != 0) continue;
      DWORD old = 0;
      if (!VirtualProtect(&addresses->u1.Function, sizeof addresses->u1.Function, PAGE_READWRITE,
                          &old))
        continue;
      addresses->u1.Function = reinterpret_cast<ULONG_PTR>(replacement);
      VirtualProtect(&addresses->u1.Function, sizeof addresses->u1.Function, old, &old);
      patched = true;
    }
  }
  return patched;
}

class Win32Module : public LoadedModule {
 public:
  Win32Module(std::string path, HMODULE handle) : LoadedModule(std::move(path)), handle_(handle) {
    if (!boxReader.hook)
      boxReader.hook = SetWindowsHookExA(WH_CBT, noteMessageBoxes, nullptr, GetCurrentThreadId());
  }
  ~Win32Module() override {
    if (boxReader.hook) UnhookWindowsHookEx(boxReader.hook);
    boxReader = BoxReader{};
    FreeLibrary(handle_);
  }

  std::string resolve() {
    return resolveExports(exports_, [&](const char* name) {
      return reinterpret_cast<void*>(GetProcAddress(handle_, name));
    });
  }

  void fixModuleClock(platform::UnixMilliseconds now) override {
    fixedTime = systemTimeOf(now);
    const bool local = patchImport(handle_, "GetLocalTime", reinterpret_cast<void*>(&fixedClock));
    const bool utc = patchImport(handle_, "GetSystemTime", reinterpret_cast<void*>(&fixedClock));
    if (!local || !utc)
      throw UserError("cannot fix the clock of the module " + path() +
                      ": it does not read the time through GetLocalTime and GetSystemTime");
  }

 protected:
  std::vector<std::string> capture(ModuleCalls calls) override {
    const size_t before = boxReader.texts.size();
    calls();
    // A window handle may be reused by a later box once this one is gone.
    boxReader.answered.clear();
    return {boxReader.texts.begin() + static_cast<std::ptrdiff_t>(before), boxReader.texts.end()};
  }

 private:
  HMODULE handle_;
};

std::wstring fullPath(const std::wstring& path) {
  wchar_t full[MAX_PATH * 4] = {};
  const DWORD n = GetFullPathNameW(path.c_str(), MAX_PATH * 4, full, nullptr);
  return n > 0 && n < MAX_PATH * 4 ? std::wstring(full, n) : path;
}

}  // namespace

std::unique_ptr<LoadedModule> LoadedModule::load(const std::string& programPath,
                                                 const std::string& given) {
  const std::vector<std::string> candidates = moduleCandidates(programPath, given);
  std::string path;
  for (const std::string& candidate : candidates)
    if (!given.empty() ||
        GetFileAttributesW(platform::wideFromUtf8(candidate).c_str()) != INVALID_FILE_ATTRIBUTES) {
      path = candidate;
      break;
    }
  if (path.empty())
    throw UserError("cannot find the module ORB.dll beside " + programPath +
                    "; give its path with --module PATH");
  // A full path: LoadLibrary never searches the system's folders for it, and
  // the module's own imports are looked up beside it first.
  const std::wstring opened = fullPath(platform::wideFromUtf8(path));
  HMODULE handle = LoadLibraryExW(opened.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  if (!handle)
    throw UserError("cannot load the module " + path + ": " +
                    platform::windowsErrorText(GetLastError()));
  auto module = std::make_unique<Win32Module>(path, handle);
  const std::string missing = module->resolve();
  if (!missing.empty()) throw UserError("the module " + path + " has no export " + missing);
  return module;
}

}  // namespace orb::host
