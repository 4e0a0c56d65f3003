#include <windows.h>

#include <mutex>

#include "base/options.h"
#include "files/child_process.h"
#include "platform/win32/win32_error.h"
#include "platform/win32/win32_paths.h"

namespace orb::host {

namespace {

class OwnedHandle {
 public:
  explicit OwnedHandle(HANDLE handle) : handle_(handle) {}
  ~OwnedHandle() {
    if (handle_ && handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  OwnedHandle(const OwnedHandle&) = delete;
  OwnedHandle& operator=(const OwnedHandle&) = delete;
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

// Shared for deletion too: the system may close an ended process's handle
// a moment after its end is seen, and the scratch file is deleted then.
HANDLE openInherited(const std::string& path, DWORD access, DWORD disposition) {
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  const HANDLE handle = CreateFileW(platform::wideFromUtf8(path).c_str(), access,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    &inherit, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE)
    throw UserError("cannot open " + path +
                    " for a scoring process: " + platform::windowsErrorText(GetLastError()));
  return handle;
}

// One argument as the C runtime of the started program splits its command
// line: quoted when it holds a blank or a quote, backslashes before a quote
// doubled.
std::string quotedArgument(const std::string& arg) {
  if (!arg.empty() && arg.find_first_of(" \t\n\v\"") == std::string::npos) return arg;
  std::string quoted = "\"";
  size_t backslashes = 0;
  for (char c : arg) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(backslashes * 2, '\\');
  return quoted + "\"";
}

// Only the handles of one process may be inheritable while it starts, or
// another process started at the same time would hold them too.
std::mutex startLock;

}  // namespace

ProcessEnd runProcess(const std::string& program, const std::vector<std::string>& args,
                      const std::string& outPath, const std::string& errPath) {
  std::string commandLine = quotedArgument(program);
  for (const std::string& arg : args) commandLine += " " + quotedArgument(arg);
  PROCESS_INFORMATION process{};
  {
    const std::lock_guard<std::mutex> starting(startLock);
    const OwnedHandle out(openInherited(outPath, GENERIC_WRITE, TRUNCATE_EXISTING));
    const OwnedHandle err(openInherited(errPath, GENERIC_WRITE, TRUNCATE_EXISTING));
    const OwnedHandle in(openInherited("NUL", GENERIC_READ, OPEN_EXISTING));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in.get();
    startup.hStdOutput = out.get();
    startup.hStdError = err.get();
    // The wide command line carries every letter, whatever the code page.
    std::wstring wideCommandLine = platform::wideFromUtf8(commandLine);
    if (!CreateProcessW(platform::wideFromUtf8(program).c_str(), wideCommandLine.data(), nullptr,
                        nullptr, TRUE, CREATE_NO_WINDOW, nullptr, nullptr, &startup, &process))
      throw UserError("cannot start " + program + ": " +
                      platform::windowsErrorText(GetLastError()));
  }
  const OwnedHandle processHandle(process.hProcess);
  const OwnedHandle threadHandle(process.hThread);
  if (WaitForSingleObject(process.hProcess, INFINITE) != WAIT_OBJECT_0)
    throw UserError("cannot wait for " + program + ": " +
                    platform::windowsErrorText(GetLastError()));
  DWORD code = 0;
  if (!GetExitCodeProcess(process.hProcess, &code))
    throw UserError("cannot read the exit status of " + program + ": " +
                    platform::windowsErrorText(GetLastError()));
  return {true, static_cast<int>(code)};
}

std::optional<std::string> readProcessOutput(const std::string& path) {
  const OwnedHandle file(CreateFileW(platform::wideFromUtf8(path).c_str(), GENERIC_READ,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (file.get() == INVALID_HANDLE_VALUE || GetFileType(file.get()) != FILE_TYPE_DISK)
    return std::nullopt;
  std::string content;
  char buffer[65536];
  for (;;) {
    DWORD n = 0;
    if (!ReadFile(file.get(), buffer, sizeof buffer, &n, nullptr)) return std::nullopt;
    if (n == 0) return content;
    content.append(buffer, n);
  }
}

}  // namespace orb::host
