// The module orb-host drives: ORB.dll or libORB.so loaded at run time, its
// export table, and the messages it shows while orb-host calls it.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "module/module_exports.h"
#include "platform/platform.h"

namespace orb::host {

// Where to look for the module: the path of --module when given, else the
// module's file beside the program, then (on Linux) the installed library
// folder beside the program's bin folder.
std::vector<std::string> moduleCandidates(const std::string& programPath, const std::string& given);

// The calls a watch runs: any callable, held by reference for the watch
// alone, so that a watch around every call of a replay allocates nothing
// (a std::function of a lambda that captures much would).
class ModuleCalls {
 public:
  template <typename Calls,
            typename = std::enable_if_t<!std::is_same_v<std::decay_t<Calls>, ModuleCalls>>>
  ModuleCalls(Calls&& calls)  // NOLINT: converts like std::function
      : calls_(const_cast<void*>(static_cast<const void*>(&calls))),
        run_([](void* calls) { (*static_cast<std::remove_reference_t<Calls>*>(calls))(); }) {}
  void operator()() const { run_(calls_); }

 private:
  void* calls_;
  void (*run_)(void*);
};

class LoadedModule {
 public:
  virtual ~LoadedModule() = default;

  // Loads the first candidate that exists (the given path, when there is
  // one, whether or not it exists) and resolves every export of the table.
  // Throws UserError naming the file and the reason, or the missing export.
  static std::unique_ptr<LoadedModule> load(const std::string& programPath,
                                            const std::string& given);

  const ModuleExports& exports() const { return exports_; }
  const std::string& path() const { return path_; }

  // Runs `calls` into the module and returns the messages the module
  // showed meanwhile (on Windows its message boxes, read and answered with
  // OK). Each is also printed on standard error and kept in messages().
  std::vector<std::string> watch(ModuleCalls calls);
  // The same without printing them: the caller tells the user.
  std::vector<std::string> watchQuietly(ModuleCalls calls);
  // While quiet, watch() prints nothing either: for a pass that repeats
  // calls whose messages the user has seen.
  void setQuiet(bool quiet) { quiet_ = quiet; }
  // Every message the module showed, in order.
  const std::vector<std::string>& messages() const { return messages_; }
  // From now on the module's messages are read from its standard error, as
  // on Linux those of a module with a C++ library of its own are, even when
  // it shares orb-host's std::cerr (a test takes that way so). A module on
  // Windows shows its messages one way only: there this does nothing.
  virtual void readStandardError() {}

  // Makes the module's clock read `now` as local time and as UTC alike.
  void fixClock(platform::UnixMilliseconds now) {
    clockFixed_ = true;
    fixModuleClock(now);
  }
  // Whether the clock was fixed (--now, or a log's first QSO): only then is
  // the module's contest session the one a log is held to.
  bool clockFixed() const { return clockFixed_; }

 protected:
  virtual void fixModuleClock(platform::UnixMilliseconds now) = 0;
  explicit LoadedModule(std::string path) : path_(std::move(path)) {}
  // What the system's side adds to a watch: the texts shown during `calls`.
  virtual std::vector<std::string> capture(ModuleCalls calls) = 0;

  ModuleExports exports_;

 private:
  std::string path_;
  std::vector<std::string> messages_;
  bool quiet_ = false;
  bool clockFixed_ = false;
};

}  // namespace orb::host
