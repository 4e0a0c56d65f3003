// A small test harness for the tests of the built ORB.dll, which link none of
// the module's code: registration, checks, ORB.dll loading by name, and
// helpers that find and drive the module's windows from a second thread.
#pragma once

#include <windows.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "orb.h"

namespace orbwin {

using TestFunction = void (*)();
struct Registration {
  Registration(const char* name, TestFunction function);
};

void check(bool ok, const char* expression, const char* file, int line);
void checkEqual(const std::string& actual, const std::string& expected, const char* expression,
                const char* file, int line);

// ORB.dll, loaded once from the test program's folder.
HMODULE orbModule();
FARPROC resolve(const char* name);
template <typename Function>
Function* function(const char* name) {
  return reinterpret_cast<Function*>(reinterpret_cast<void*>(resolve(name)));
}

// A temporary folder (Windows path, ending without "\") and a file in it.
std::string tempFolder();
std::string writeFile(const std::string& name, const std::string& content);
std::string readFile(const std::string& path);

// Top-level windows of this process.
std::vector<HWND> processWindows();
std::string windowText(HWND window);
std::string className(HWND window);
// Waits up to `timeoutMs` for a visible window of this process whose title
// equals `title` (or, with an empty title, for one of class `windowClass`).
HWND waitForWindow(const std::string& title, const std::string& windowClass, int timeoutMs);

// Answers every message box the module shows while it lives: records its
// text and presses OK. A box is modal: a call that showed one returns only
// once it was answered, so stop() right after the call has every text.
class MessageBoxAnswerer {
 public:
  MessageBoxAnswerer();
  ~MessageBoxAnswerer();
  std::vector<std::string> stop();  // the texts, in the order shown

 private:
  std::atomic<bool> running_{true};
  std::vector<std::string> texts_;
  std::thread thread_;
};

// Runs `action` on a second thread while the calling thread makes a modal
// call (e.g. ORB(SHOWCOUNTDOWN)()); joins it afterwards.
class WindowDriver {
 public:
  explicit WindowDriver(std::function<void()> action) : thread_(std::move(action)) {}
  ~WindowDriver() {
    if (thread_.joinable()) thread_.join();
  }

 private:
  std::thread thread_;
};

}  // namespace orbwin

#define WIN_TEST(name)                                             \
  static void name();                                              \
  static ::orbwin::Registration name##_registration(#name, &name); \
  static void name()

#define CHECK(condition) ::orbwin::check((condition), #condition, __FILE__, __LINE__)
#define CHECK_TEXT(actual, expected) \
  ::orbwin::checkEqual((actual), (expected), #actual, __FILE__, __LINE__)

// Calls an export through the __stdcall pointer GetProcAddress gives.
#define ORB(name) (::orbwin::function<decltype(name)>(#name))
