// Writing files: the outcome of a write (success, or the step that failed
// and the system's text for it) and a file written as its content is
// produced and put in place whole.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace orb::platform {

// Why a write did not happen: the step that failed, in words ("creating a
// scratch file in /srv/logs"), and the system's own text for its error
// ("Permission denied").
struct WriteError {
  std::string step;
  std::string systemText;

  // "Permission denied (creating a scratch file in /srv/logs)".
  std::string describe() const { return systemText + " (" + step + ")"; }
};

// Success, or the error that stopped a write. Tests as a bool, so that a
// caller that wants only yes or no reads it as one.
class [[nodiscard]] WriteResult {
 public:
  WriteResult() = default;
  WriteResult(WriteError error) : error_(std::move(error)) {}  // NOLINT: a failure reads as one

  bool ok() const { return !error_; }
  explicit operator bool() const { return ok(); }
  // The error; only when !ok().
  const WriteError& error() const { return *error_; }

 private:
  std::optional<WriteError> error_;
};

// A file written in parts as they are produced. A replacement goes to a
// scratch file beside the target and takes the target's place only at
// commit(), whole; until then any earlier file of the name stays as it
// was, and a replacement dropped (or destroyed uncommitted) leaves nothing
// behind. A device or a pipe written directly (Platform::startOutput) takes
// each part as it comes.
//
// After the first failure nothing more is written: status(), append() and
// commit() all return that failure, and the scratch file is gone.
class OutputFile {
 public:
  virtual ~OutputFile() = default;

  // The first failure so far (of the open included), else success.
  virtual WriteResult status() const = 0;
  // Writes `part` after what was written before.
  virtual WriteResult append(std::string_view part) = 0;
  // Flushes the content to disk and puts it in place, then flushes the
  // folder that holds it. The file takes no more parts after it.
  virtual WriteResult commit() = 0;
  // Gives up: the target stays as it was and the scratch file goes.
  virtual void drop() = 0;
};

// A scratch file of the process's own, in the system's temporary folder,
// for a reader or a writer that takes a path (the module, a process started
// to help). It is removed at the end of its life, and made so that a
// process killed at any moment leaves as little behind as the system
// allows (Platform::createScratchFile, Platform::reserveScratchName).
class ScratchFile {
 public:
  virtual ~ScratchFile() = default;
  // The path that names it, for this process and for those it starts.
  virtual const std::string& path() const = 0;
};

}  // namespace orb::platform
