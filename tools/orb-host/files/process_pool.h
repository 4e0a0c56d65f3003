// Runs of orb-host side by side: the module holds one contest per process,
// so work in parallel is work in processes, each writing its standard
// output and error to scratch files of the platform, which on Linux have no
// name for a killed run to leave behind.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "files/child_process.h"

namespace orb::host {

struct FinishedProcess {
  std::string outPath, errPath;  // its standard output and error
  std::string startError;        // why it could not be started, else ""
  ProcessEnd end;
};

// Runs `program` once with each of `argumentLists`, up to `jobs` at once,
// and hands each finished run to `take` in the order of the lists. The
// output files are gone on return; every process is waited for on every
// way out, an exception of `take` included.
void runProcessesInOrder(const std::string& program,
                         const std::vector<std::vector<std::string>>& argumentLists, int jobs,
                         const std::function<void(size_t, const FinishedProcess&)>& take);

// As runProcessesInOrder, but each finished run is handed to `take` at
// once on the thread that waited for it: in any order, several at a time.
// The first exception of `take` stops the starting of more runs and is
// thrown again once every process has ended.
void runProcessesAsTheyEnd(const std::string& program,
                           const std::vector<std::vector<std::string>>& argumentLists, int jobs,
                           const std::function<void(size_t, const FinishedProcess&)>& take);

// A process's text with LF line ends: on Windows it wrote CR LF, and this
// process's own text output turns LF into CR LF again.
std::string withLfLineEnds(std::string_view text);

// Passes what the process wrote to its standard error on to this one's.
void passOnStandardError(const FinishedProcess& run);

}  // namespace orb::host
