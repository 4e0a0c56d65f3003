/*
 * Runs one program many times in parallel, a thread waiting on each process, and hands the results
 * to a callback. Workers draw list indexes from a shared atomic counter, so each index belongs to
 * one worker. The in-order form marks runs as done under a mutex, and the calling thread takes
 * them in turn; the other form calls back from the workers themselves. Scratch files live until
 * their run's callback returns, so a callback must read or copy them before that.
 */
#include "files/process_pool.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "base/options.h"
#include "files/host_files.h"
#include "platform/platform.h"

namespace orb::host {

namespace {

// A run's standard output and error: scratch files made as it starts and
// kept until it was taken, so that no more are open at once than runs are
// under way or waiting (on Linux they have no name a killed run could
// leave behind).
struct RunOutputs {
  std::unique_ptr<platform::ScratchFile> out, err;
};

// Makes them and names them in `run`; throws UserError when they cannot be
// made.
RunOutputs makeOutputs(FinishedProcess& run) {
  // Held locally until both exist: if the second cannot be made, the throw destroys the first.
  RunOutputs files;
  platform::WriteError error;
  for (auto* file : {&files.out, &files.err}) {
    *file = platform::current().createScratchFile("", error);
    if (!*file) throw UserError("cannot create an output file for a process: " + error.describe());
  }
  run.outPath = files.out->path();
  run.errPath = files.err->path();
  return files;
}

}  // namespace

void runProcessesInOrder(const std::string& program,
                         const std::vector<std::vector<std::string>>& argumentLists, int jobs,
                         const std::function<void(size_t, const FinishedProcess&)>& take) {
  const size_t total = argumentLists.size();
  std::vector<FinishedProcess> runs(total);
  std::vector<char> done(total, 0);
  std::vector<RunOutputs> outputs(total);
  std::mutex lock;
  std::condition_variable ended;
  std::atomic<size_t> next{0};
  std::atomic<bool> stop{false};
  auto worker = [&] {
    // With 3 lists and 2 workers, the indexes 0, 1 and 2 are run, and the draws of 3 and 4 end the
    // loops. `stop` is looked at only between runs; a process under way is waited for.
    for (size_t i = next++; i < total && !stop; i = next++) {
      ProcessEnd end;
      std::string startError;
      try {
        // Slot i needs no lock here: the calling thread does not touch it until done[i] is set
        // under the mutex below.
        outputs[i] = makeOutputs(runs[i]);
        end = runProcess(program, argumentLists[i], runs[i].outPath, runs[i].errPath);
      } catch (const UserError& error) {
        // A run that could not start is still marked done, otherwise the calling thread would wait
        // for it forever.
        startError = error.what();
      }
      const std::lock_guard<std::mutex> held(lock);
      runs[i].end = end;
      runs[i].startError = std::move(startError);
      done[i] = 1;
      ended.notify_all();
    }
  };
  // Every worker is joined on every way out, a failed write included.
  struct Workers {
    // Declared after the state the workers use, so it is destroyed first and joins them while that
    // state still exists.
    std::vector<std::thread> threads;
    std::atomic<bool>& stop;
    ~Workers() {
      stop = true;
      for (std::thread& thread : threads) thread.join();
    }
  } workers{{}, stop};
  // A `jobs` of zero or less counts as 1, and there are no more threads than lists: 3 lists with 8
  // jobs get 3 threads.
  const size_t count = std::min(total, static_cast<size_t>(std::max(jobs, 1)));
  for (size_t i = 0; i < count; ++i) workers.threads.emplace_back(worker);

  for (size_t i = 0; i < total; ++i) {
    {
      std::unique_lock<std::mutex> held(lock);
      // The test is made under the lock before sleeping, so a run that ended early is not missed.
      // If run 1 ends before run 0, it waits here for its turn.
      ended.wait(held, [&] { return done[i] != 0; });
    }
    take(i, runs[i]);
    // Drops both scratch files as soon as the run is taken, not at the end of all runs.
    outputs[i] = {};
  }
}

void runProcessesAsTheyEnd(const std::string& program,
                           const std::vector<std::vector<std::string>>& argumentLists, int jobs,
                           const std::function<void(size_t, const FinishedProcess&)>& take) {
  const size_t total = argumentLists.size();
  std::vector<FinishedProcess> runs(total);
  std::atomic<size_t> next{0};
  std::mutex lock;
  std::exception_ptr failure;
  auto worker = [&] {
    for (size_t i = next++; i < total; i = next++) {
      try {
        RunOutputs outputs;
        // The inner try covers only making the files and running the process. A UserError from
        // `take` must reach the outer catch, or it would pass for a failed start.
        try {
          outputs = makeOutputs(runs[i]);
          runs[i].end = runProcess(program, argumentLists[i], runs[i].outPath, runs[i].errPath);
        } catch (const UserError& error) {
          runs[i].startError = error.what();
        }
        take(i, runs[i]);
      } catch (...) {
        const std::lock_guard<std::mutex> held(lock);
        if (!failure) failure = std::current_exception();
        // Later draws get `total` or more, so the workers stop after their present run.
        next = total;
      }
    }
  };
  std::vector<std::thread> threads;
  const size_t count = std::min(total, static_cast<size_t>(std::max(jobs, 1)));
  try {
    // Starts at 1 because the calling thread works as well, below; `take` can therefore run on it
    // too.
    for (size_t i = 1; i < count; ++i) threads.emplace_back(worker);
  } catch (...) {
    // Threads already started must be joined before the throw goes on: destroying a joinable
    // std::thread ends the program.
    next = total;
    for (std::thread& thread : threads) thread.join();
    throw;
  }
  worker();
  for (std::thread& thread : threads) thread.join();
  if (failure) std::rethrow_exception(failure);
}

std::string withLfLineEnds(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // Copied in runs between the CRs: a log's rows are many megabytes.
  for (size_t from = 0; from < text.size();) {
    size_t cr = text.find('\r', from);
    if (cr == std::string_view::npos) cr = text.size();
    out.append(text, from, cr - from);
    // Only a CR right before an LF is dropped; a lone one, or one at the very end, stays.
    // "a\r\nb\rc" becomes "a\nb\rc".
    if (cr < text.size() && (cr + 1 >= text.size() || text[cr + 1] != '\n')) out += '\r';
    from = cr + 1;
  }
  return out;
}

void passOnStandardError(const FinishedProcess& run) {
  // When the output cannot be read back, nothing is passed on and no error is raised.
  if (const std::optional<std::string> messages = readProcessOutput(run.errPath)) {
    const std::string text = withLfLineEnds(*messages);
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
  }
}

}  // namespace orb::host
