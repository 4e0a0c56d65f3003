/*
 * Spreads work over threads in two ways. runHostProcesses lets worker threads start this program
 * as child processes and hands each result to `take` on the calling thread, in the order of
 * `runs`; forEachInThreads calls a function in this process. Both deal out indexes from an atomic
 * counter, so a worker that finishes early takes the next one. Workers of the first report through
 * a Run filled under a mutex, and a condition variable wakes the caller.
 */
#include "crosscheck_jobs.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <exception>
#include <mutex>
#include <thread>

#include "child_process.h"
#include "host_files.h"
#include "options.h"

namespace orb::host {

namespace {

// A process's text with LF line ends: on Windows it wrote CR LF.
std::string withLfLineEnds(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  // Drops a CR only when an LF follows: "a\r\nb\rc" becomes "a\nb\rc".
  for (size_t i = 0; i < text.size(); ++i)
    if (text[i] != '\r' || i + 1 >= text.size() || text[i + 1] != '\n') out += text[i];
  return out;
}

// The slot of one run. `out` and `err` are the paths of its scratch files, fixed before the
// threads start; a worker writes the rest under the lock, with `done` last.
struct Run {
  std::string out, err;
  bool done = false;
  std::string startError;
  ProcessEnd end;
};

}  // namespace

void runHostProcesses(const HostContext& context, const std::vector<std::vector<std::string>>& runs,
                      int jobs, const std::function<void(size_t, RunOutput)>& take) {
  // Declared before `workers`, so it is destroyed after them: the scratch files outlive the
  // threads and processes that write to them.
  ScratchFolder scratch;
  std::vector<Run> state(runs.size());
  for (size_t i = 0; i < runs.size(); ++i) {
    state[i].out = scratch.pathOf(std::to_string(i) + ".out");
    state[i].err = scratch.pathOf(std::to_string(i) + ".err");
  }
  std::mutex lock;
  std::condition_variable ended;
  std::atomic<size_t> next{0};
  std::atomic<bool> stop{false};
  auto worker = [&] {
    // `stop` is looked at only between runs, so a process already started is still waited for.
    for (size_t i = next++; i < runs.size() && !stop; i = next++) {
      std::vector<std::string> args = context.globalOptions;
      args.insert(args.end(), runs[i].begin(), runs[i].end());
      ProcessEnd end;
      std::string startError;
      // An exception that left the thread would end the whole program, so a failed start is kept
      // as text for the caller.
      try {
        end = runProcess(context.programPath, args, state[i].out, state[i].err);
      } catch (const UserError& error) {
        startError = error.what();
      }
      const std::lock_guard<std::mutex> held(lock);
      state[i].end = end;
      state[i].startError = std::move(startError);
      state[i].done = true;
      ended.notify_all();
    }
  };
  // Every worker is joined on every way out.
  struct Workers {
    std::vector<std::thread> threads;
    std::atomic<bool>& stop;
    // Also runs when `take` throws: no further run is begun, and the join keeps the threads from
    // using locals that are gone.
    ~Workers() {
      stop = true;
      for (std::thread& thread : threads) thread.join();
    }
  } workers{{}, stop};
  // At least one thread, but no more than there are runs: 3 runs with 8 jobs start 3 threads, and
  // 0 jobs count as 1.
  const size_t count = std::min(runs.size(), static_cast<size_t>(std::max(jobs, 1)));
  for (size_t i = 0; i < count; ++i) workers.threads.emplace_back(worker);

  // Goes by index, not by finish: if run 2 ends before run 0, its result waits its turn. After
  // `done` no worker touches the slot, so it is read without the lock.
  for (size_t i = 0; i < runs.size(); ++i) {
    {
      std::unique_lock<std::mutex> held(lock);
      ended.wait(held, [&] { return state[i].done; });
    }
    RunOutput result;
    if (!state[i].startError.empty()) {
      result.failure = state[i].startError;
    } else {
      // Passed on here and not by the workers, so the messages of different runs do not mix.
      if (const std::optional<std::string> messages = readProcessOutput(state[i].err)) {
        const std::string text = withLfLineEnds(*messages);
        std::fwrite(text.data(), 1, text.size(), stderr);
        std::fflush(stderr);
      }
      result.output = withLfLineEnds(readProcessOutput(state[i].out).value_or(""));
      result.ok = true;
      // Exit status 1 or a signal sets `failure` while the output is kept; other statuses, such as
      // 2, do not.
      if (!state[i].end.exited || state[i].end.code == 1)
        result.failure = state[i].end.exited ? "its checking process ended with exit status 1"
                                             : "its checking process ended by signal " +
                                                   std::to_string(state[i].end.code);
    }
    take(i, std::move(result));
  }
}

void forEachInThreads(size_t count, int threads, const std::function<void(size_t)>& work) {
  std::atomic<size_t> next{0};
  std::mutex lock;
  std::exception_ptr failure;
  auto worker = [&] {
    for (size_t i = next++; i < count; i = next++) {
      try {
        work(i);
      } catch (...) {
        // Keeps the first exception only and moves the counter to the end, so no new index is
        // dealt out; calls under way finish before it is rethrown.
        const std::lock_guard<std::mutex> held(lock);
        if (!failure) failure = std::current_exception();
        next = count;
      }
    }
  };
  std::vector<std::thread> pool;
  const size_t size = std::min(count, static_cast<size_t>(std::max(threads, 1)));
  // Starts at 1 because the calling thread is a worker too: a size of 4 means 3 new threads.
  for (size_t i = 1; i < size; ++i) pool.emplace_back(worker);
  worker();
  for (std::thread& thread : pool) thread.join();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace orb::host
