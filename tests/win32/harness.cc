/*
 * Runs registered tests and gives them checks, temporary files and window helpers. Static
 * Registration objects fill the list of tests; main then runs the chosen ones in turn on its own
 * thread. A failed check adds to one shared counter and lets the test go on, and main judges a
 * test by whether that counter moved. A watchdog thread ends the process when a test hangs, and an
 * answerer thread can close message boxes while a test waits inside a call.
 */
#include "harness.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "display_settings.h"

namespace orbwin {
namespace {

struct Test {
  const char* name;
  TestFunction function;
};
// A local static exists by the first push_back, whichever source file's static Registration
// objects are initialised first.
std::vector<Test>& tests() {
  static std::vector<Test> all;
  return all;
}
int failures = 0;

}  // namespace

Registration::Registration(const char* name, TestFunction function) {
  tests().push_back({name, function});
}

void check(bool ok, const char* expression, const char* file, int line) {
  if (ok) return;
  ++failures;
  std::printf("  FAILED %s:%d: %s\n", file, line, expression);
}

void checkEqual(const std::string& actual, const std::string& expected, const char* expression,
                const char* file, int line) {
  if (actual == expected) return;
  ++failures;
  std::printf("  FAILED %s:%d: %s is \"%s\", expected \"%s\"\n", file, line, expression,
              actual.c_str(), expected.c_str());
}

HMODULE orbModule() {
  static HMODULE module = LoadLibraryA("ORB.dll");
  return module;
}

FARPROC resolve(const char* name) {
  FARPROC address = orbModule() ? GetProcAddress(orbModule(), name) : nullptr;
  if (!address) {
    ++failures;
    std::printf("  FAILED: export %s not found\n", name);
  }
  return address;
}

std::string tempFolder() {
  static std::string folder = [] {
    char base[MAX_PATH];
    GetTempPathA(MAX_PATH, base);
    std::string path = std::string(base) + "orb-win32-tests";
    CreateDirectoryA(path.c_str(), nullptr);
    return path;
  }();
  return folder;
}

std::string writeFile(const std::string& name, const std::string& content) {
  const std::string path = tempFolder() + "\\" + name;
  // Binary mode writes line ends exactly as the caller gave them. The stream closes on return,
  // before the caller can use the path.
  std::ofstream out(path, std::ios::binary);
  out << content;
  return path;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "<missing>";
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

namespace {
BOOL CALLBACK collectProcessWindow(HWND window, LPARAM param) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process == GetCurrentProcessId())
    reinterpret_cast<std::vector<HWND>*>(param)->push_back(window);
  return TRUE;
}
}  // namespace

std::vector<HWND> processWindows() {
  std::vector<HWND> windows;
  EnumWindows(collectProcessWindow, reinterpret_cast<LPARAM>(&windows));
  return windows;
}

std::string windowText(HWND window) {
  char buffer[1024] = {};
  SendMessageA(window, WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer));
  return buffer;
}

std::string className(HWND window) {
  char buffer[256] = {};
  GetClassNameA(window, buffer, sizeof buffer);
  return buffer;
}

HWND waitForWindow(const std::string& title, const std::string& windowClass, int timeoutMs) {
  // Looks at least once, even with a timeout of 0. With 50 the looks come after 0, 20 and 40 ms of
  // sleep, and null is returned after 60.
  for (int waited = 0; waited <= timeoutMs; waited += 20) {
    for (HWND window : processWindows()) {
      if (!IsWindowVisible(window)) continue;
      if (!title.empty() && windowText(window) == title) return window;
      if (title.empty() && className(window) == windowClass) return window;
    }
    Sleep(20);
  }
  return nullptr;
}

// The thread starts in this initialiser and uses running_ and texts_ at once, so thread_ must stay
// the last member declared.
MessageBoxAnswerer::MessageBoxAnswerer()
    : thread_([this] {
        while (running_) {
          // The short timeout brings the loop back to running_ often, so stop() does not wait long
          // when no box appears.
          HWND box = waitForWindow("", "#32770", 50);
          if (!box) continue;
          char text[2048] = {};
          GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
          texts_.push_back(text);
          SendMessageA(box, WM_COMMAND, IDOK, 0);
          // Wait until it has gone, so that one box is not read twice.
          for (int i = 0; i < 100 && IsWindow(box) && IsWindowVisible(box); ++i) Sleep(10);
        }
      }) {}

MessageBoxAnswerer::~MessageBoxAnswerer() { stop(); }

std::vector<std::string> MessageBoxAnswerer::stop() {
  // The flag ends the loop, and only the join makes texts_ readable without a lock. A later call,
  // such as the destructor's, finds nothing to join and returns the same texts.
  running_ = false;
  if (thread_.joinable()) thread_.join();
  return texts_;
}

}  // namespace orbwin

// With arguments, only the tests whose names contain one of them run. Each
// "--at SETTING" runs them once more on that display (display_settings.h)
// in a process of its own, and this process runs none itself.
int main(int argc, char** argv) {
  using namespace orbwin;
  std::vector<std::string> settings, filters;
  for (int i = 1; i < argc; ++i) {
    // A trailing --at with no setting after it is taken as a filter.
    if (std::strcmp(argv[i], "--at") == 0 && i + 1 < argc)
      settings.emplace_back(argv[++i]);
    else
      filters.emplace_back(argv[i]);
  }
  if (!settings.empty()) return runAtEverySetting(settings, filters);
  if (!orbModule()) {
    std::printf("cannot load ORB.dll (error %lu)\n", GetLastError());
    return 2;
  }
  // A test whose modal window never closes must fail the run, not hang it.
  std::atomic<const char*> running{nullptr};
  std::atomic<DWORD> startedAt{0};
  std::thread watchdog([&] {
    for (;;) {
      Sleep(1000);
      const char* name = running.load();
      // Unsigned subtraction keeps the elapsed time right when the tick count wraps to 0.
      if (name && GetTickCount() - startedAt.load() > 60000) {
        std::printf("[ FAIL ] %s: no result after 60 s (an unanswered window?)\n", name);
        std::printf("0 passed, 1 failed\n");
        std::fflush(stdout);
        ExitProcess(3);
      }
    }
  });
  watchdog.detach();

  int passed = 0, failed = 0;
  for (const Test& test : tests()) {
    bool chosen = filters.empty();
    for (size_t i = 0; i < filters.size() && !chosen; ++i)
      chosen = std::strstr(test.name, filters[i].c_str()) != nullptr;
    if (!chosen) continue;
    const int before = failures;
    std::printf("[ RUN  ] %s\n", test.name);
    std::fflush(stdout);
    // Stored before the name: the other way round, the watchdog could pair a new test with the
    // previous start, or with 0 for the first one, and end the run.
    startedAt = GetTickCount();
    running = test.name;
    test.function();
    running = nullptr;
    const bool ok = failures == before;
    std::printf("[ %s ] %s\n", ok ? " OK " : "FAIL", test.name);
    std::fflush(stdout);
    (ok ? passed : failed)++;
  }
  std::printf("%d passed, %d failed\n", passed, failed);
  // Filters that match no test give 1, not success.
  return failed == 0 && passed > 0 ? 0 : 1;
}
