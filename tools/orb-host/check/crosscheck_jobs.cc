/*
 * Starts runs of orb-host and hands their output back, and spreads plain work over threads of this
 * process. Both process runners build their argument lists the same way and turn a finished run
 * into a RunOutput; they differ in when take is called and in when standard error is passed on.
 * The thread helper starts no process and shares a counter, a lock and the first exception among
 * its workers.
 */
#include "check/crosscheck_jobs.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <exception>
#include <mutex>
#include <thread>

#include "files/process_pool.h"

namespace orb::host {

namespace {

std::vector<std::vector<std::string>> argumentListsOf(
    const HostContext& context, const std::vector<std::vector<std::string>>& runs) {
  std::vector<std::vector<std::string>> argumentLists;
  argumentLists.reserve(runs.size());
  for (const std::vector<std::string>& run : runs) {
    argumentLists.push_back(context.globalOptions);
    argumentLists.back().insert(argumentLists.back().end(), run.begin(), run.end());
  }
  return argumentLists;
}

RunOutput outputOf(const FinishedProcess& run) {
  RunOutput result;
  if (!run.startError.empty()) {
    result.failure = run.startError;
    return result;
  }
  result.output = readProcessOutput(run.outPath).value_or("");
  // The rows are split at line feeds alone, so a carriage return left before one would end up in a
  // row's last field. Those inside fields were escaped by escapeField and are not touched here.
  if (result.output.find('\r') != std::string::npos) result.output = withLfLineEnds(result.output);
  result.ok = true;
  if (!run.end.exited || run.end.code == 1)
    result.failure = run.end.exited
                         ? "its checking process ended with exit status 1"
                         : "its checking process ended by signal " + std::to_string(run.end.code);
  return result;
}

}  // namespace

void runHostProcesses(const HostContext& context, const std::vector<std::vector<std::string>>& runs,
                      int jobs, const std::function<void(size_t, RunOutput)>& take) {
  runProcessesInOrder(context.programPath, argumentListsOf(context, runs), jobs,
                      [&](size_t i, const FinishedProcess& run) {
                        passOnStandardError(run);
                        take(i, outputOf(run));
                      });
}

void runHostProcessesAsTheyEnd(const HostContext& context,
                               const std::vector<std::vector<std::string>>& runs, int jobs,
                               const std::function<void(size_t, RunOutput)>& take) {
  // What the runs say on standard error is passed on in their order.
  std::vector<std::string> messages(runs.size());
  runProcessesAsTheyEnd(context.programPath, argumentListsOf(context, runs), jobs,
                        [&](size_t i, const FinishedProcess& run) {
                          // Each run writes its own slot, sized beforehand, so callbacks on
                          // several threads need no lock here; take has to look after its own
                          // shared state.
                          messages[i] = withLfLineEnds(readProcessOutput(run.errPath).value_or(""));
                          take(i, outputOf(run));
                        });
  for (const std::string& text : messages) std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

void forEachInThreads(size_t count, int threads, const std::function<void(size_t)>& work) {
  std::atomic<size_t> next{0};
  std::mutex lock;
  std::exception_ptr failure;
  auto worker = [&] {
    // The shared counter deals out the indexes, so a slow item holds up one thread and the others
    // carry on with the rest.
    for (size_t i = next++; i < count; i = next++) {
      try {
        work(i);
      } catch (...) {
        const std::lock_guard<std::mutex> held(lock);
        if (!failure) failure = std::current_exception();
        // Moving the counter to the end stops further items from being started; those already
        // running on other threads finish.
        next = count;
      }
    }
  };
  std::vector<std::thread> pool;
  // The calling thread works too: 3 items with 8 threads allowed give a size of 3, so two threads
  // are started. A thread count below 1 counts as 1.
  const size_t size = std::min(count, static_cast<size_t>(std::max(threads, 1)));
  for (size_t i = 1; i < size; ++i) pool.emplace_back(worker);
  worker();
  for (std::thread& thread : pool) thread.join();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace orb::host
