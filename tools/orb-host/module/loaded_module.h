// The module orb-host drives: ORB.dll or libORB.so loaded at run time, its
// export table, and the messages it shows while orb-host calls it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "module/module_exports.h"
#include "platform/platform.h"

namespace orb::host {

// Where to look for the module: the path of --module when given, else the
// module's file beside the program, then (on Linux) the installed library
// folder beside the program's bin folder.
std::vector<std::string> moduleCandidates(const std::string& programPath, const std::string& given);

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
  std::vector<std::string> watch(const std::function<void()>& calls);
  // The same without printing them: the caller tells the user.
  std::vector<std::string> watchQuietly(const std::function<void()>& calls);
  // While quiet, watch() prints nothing either: for a pass that repeats
  // calls whose messages the user has seen.
  void setQuiet(bool quiet) { quiet_ = quiet; }
  // Every message the module showed, in order.
  const std::vector<std::string>& messages() const { return messages_; }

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
  virtual std::vector<std::string> capture(const std::function<void()>& calls) = 0;

  ModuleExports exports_;

 private:
  std::string path_;
  std::vector<std::string> messages_;
  bool quiet_ = false;
  bool clockFixed_ = false;
};

}  // namespace orb::host
