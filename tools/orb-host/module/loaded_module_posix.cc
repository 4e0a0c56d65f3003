// libORB.so through dlopen. The Linux module shows a message box as one
// line "ORB message: TEXT" on std::cerr, and notices of windows it cannot
// show as "ORB: ..." lines. When the module shares orb-host's std::cerr,
// a watch points that stream at a string buffer: no system call per watch,
// which a score makes several times per QSO. A module with a standard
// library of its own writes to file descriptor 2, which a watch then
// points at a scratch file in memory, read back afterwards.
#include <dlfcn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>

#include "base/options.h"
#include "files/host_output.h"
#include "module/fixed_clock.h"
#include "module/loaded_module.h"

namespace orb::host {

namespace {

constexpr const char* messageMark = "ORB message: ";

class PosixModule : public LoadedModule {
 public:
  PosixModule(std::string path, void* handle) : LoadedModule(std::move(path)), handle_(handle) {}
  ~PosixModule() override {
    dlclose(handle_);
    if (captureFd_ >= 0) close(captureFd_);
  }

  void fixModuleClock(platform::UnixMilliseconds now) override { fixSystemClock(now); }
  void readStandardError() override { sharesErrorStream_ = false; }

  std::string resolve() {
    // A module that finds std::ostream::flush where orb-host does uses
    // orb-host's C++ library, so its std::cerr is orb-host's. A function is
    // compared, not std::cerr itself: a program may hold its own copy of
    // std::cerr (a copy relocation), which the library's users all use but
    // a lookup in the module's libraries does not return.
    void* flush = dlsym(RTLD_DEFAULT, "_ZNSo5flushEv");
    sharesErrorStream_ = flush && dlsym(handle_, "_ZNSo5flushEv") == flush;
    return resolveExports(exports_, [&](const char* name) { return dlsym(handle_, name); });
  }

 protected:
  std::vector<std::string> capture(ModuleCalls calls) override {
    return sharesErrorStream_ ? captureStream(calls) : captureDescriptor(calls);
  }

 private:
  std::vector<std::string> captureStream(ModuleCalls calls) {
    struct Restore {
      std::streambuf* saved;
      ~Restore() { std::cerr.rdbuf(saved); }
    };
    {
      Restore restore{std::cerr.rdbuf(&shown_)};
      calls();
    }
    // Text left by a watch whose calls threw is read with the next one.
    std::string text = shown_.str();
    if (text.empty()) return {};
    shown_.str(std::string());
    return parse(text);
  }

  std::vector<std::string> captureDescriptor(ModuleCalls calls) {
    std::cerr.flush();
    std::fflush(stderr);
    if (captureFd_ < 0) captureFd_ = memfd_create("orb-host-module-messages", MFD_CLOEXEC);
    const int saved = captureFd_ >= 0 ? dup(2) : -1;
    if (saved < 0 || dup2(captureFd_, 2) < 0) {
      // Nothing to read back with: the module writes to standard error itself.
      if (saved >= 0) close(saved);
      calls();
      return {};
    }
    struct Restore {
      int saved;
      ~Restore() {
        std::cerr.flush();
        std::fflush(stderr);
        dup2(saved, 2);
        close(saved);
      }
    };
    {
      Restore restore{saved};
      calls();
    }
    return parse(readNew());
  }

  std::string readNew() {
    struct stat info {};
    if (fstat(captureFd_, &info) != 0 || info.st_size <= readAt_) return {};
    std::string text(static_cast<size_t>(info.st_size - readAt_), '\0');
    const ssize_t n = pread(captureFd_, text.data(), text.size(), readAt_);
    if (n <= 0) return {};
    text.resize(static_cast<size_t>(n));
    readAt_ += n;
    return text;
  }

  // Message lines become messages (a line that follows one without a mark
  // continues it); every other line is passed on to standard error as it is.
  static std::vector<std::string> parse(const std::string& text) {
    std::vector<std::string> messages;
    bool inMessage = false;
    size_t from = 0;
    while (from < text.size()) {
      size_t end = text.find('\n', from);
      if (end == std::string::npos) end = text.size();
      const std::string line = text.substr(from, end - from);
      from = end + 1;
      if (line.rfind(messageMark, 0) == 0) {
        messages.push_back(line.substr(std::strlen(messageMark)));
        inMessage = true;
      } else if (inMessage && line.rfind("ORB: ", 0) != 0) {
        messages.back() += "\n" + line;
      } else {
        inMessage = false;
        errorLine(line);
      }
    }
    return messages;
  }

  void* handle_;
  bool sharesErrorStream_ = false;
  std::stringbuf shown_;
  int captureFd_ = -1;
  off_t readAt_ = 0;
};

// dlerror() begins with the path; the reason is what follows.
std::string loadReason(const std::string& path) {
  const char* error = dlerror();
  std::string reason = error ? error : "unknown error";
  if (reason.rfind(path + ": ", 0) == 0) reason.erase(0, path.size() + 2);
  return reason;
}

}  // namespace

std::unique_ptr<LoadedModule> LoadedModule::load(const std::string& programPath,
                                                 const std::string& given) {
  const std::vector<std::string> candidates = moduleCandidates(programPath, given);
  std::string path;
  for (const std::string& candidate : candidates) {
    struct stat info {};
    if (!given.empty() || stat(candidate.c_str(), &info) == 0) {
      path = candidate;
      break;
    }
  }
  if (path.empty())
    throw UserError("cannot find the module libORB.so beside " + programPath + " or in " +
                    candidates.back().substr(0, candidates.back().rfind('/')) +
                    "; give its path with --module PATH");
  // A name without a folder is a file of the current folder, never one the
  // library search path finds.
  const std::string opened = path.find('/') == std::string::npos ? "./" + path : path;
  struct stat info {};
  if (stat(opened.c_str(), &info) != 0)
    throw UserError("cannot load the module " + path + ": " + std::strerror(errno));
  void* handle = dlopen(opened.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) throw UserError("cannot load the module " + path + ": " + loadReason(opened));
  auto module = std::make_unique<PosixModule>(path, handle);
  const std::string missing = module->resolve();
  if (!missing.empty()) throw UserError("the module " + path + " has no export " + missing);
  return module;
}

}  // namespace orb::host
