// Work of log checking run side by side: the module holds one contest per
// process, so each batch of logs is a run of orb-host of its own (as score
// --jobs runs them), and what it writes to standard output is its result.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "module/host_context.h"

namespace orb::host {

// Runs orb-host once for each entry of `runs` (the command and its
// arguments, after the global options), up to `jobs` at once. Each run's
// standard error is passed on; `take` gets each run's index and standard
// output in the order of `runs`, or the reason it gave none.
struct RunOutput {
  bool ok = false;
  std::string output;
  std::string failure;  // why the run did not end well, when not ok
};
void runHostProcesses(const HostContext& context, const std::vector<std::vector<std::string>>& runs,
                      int jobs, const std::function<void(size_t, RunOutput)>& take);
// The same, `take` called as each run ends, on up to `jobs` threads at once;
// the runs' standard error passed on in their order once all have ended.
void runHostProcessesAsTheyEnd(const HostContext& context,
                               const std::vector<std::vector<std::string>>& runs, int jobs,
                               const std::function<void(size_t, RunOutput)>& take);

// Runs `work(i)` for every i below `count` on up to `threads` threads of
// this process (work that needs no module: building and writing outputs).
// The first exception thrown is thrown again once every thread is done.
void forEachInThreads(size_t count, int threads, const std::function<void(size_t)>& work);

}  // namespace orb::host
