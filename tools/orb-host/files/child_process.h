// Running a program as a process of its own, as orb-host runs itself to
// score logs side by side: the module holds one contest per process, so
// work in parallel is work in processes.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace orb::host {

struct ProcessEnd {
  bool exited = false;  // false when it was ended by a signal (then `code` is the signal)
  int code = 0;         // the exit status
};

// Runs `program` with `args` and waits for its end. Its standard output and
// standard error go to the files `outPath` and `errPath`, scratch files that
// exist already (platform::Platform::createScratchFile), emptied here; its
// standard input reads nothing. Safe to call from several
// threads at once. Throws UserError when the process cannot be started.
ProcessEnd runProcess(const std::string& program, const std::vector<std::string>& args,
                      const std::string& outPath, const std::string& errPath);

// The whole of a file a process wrote to (runProcess's outputs). On Windows
// the system may close the ended process's handle of it a moment after the
// end is seen, so the file is opened sharing write access.
std::optional<std::string> readProcessOutput(const std::string& path);

}  // namespace orb::host
