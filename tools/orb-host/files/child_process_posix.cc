/*
 * Starts a program with posix_spawn, waits for it and turns its wait status into a ProcessEnd. The
 * child reads from /dev/null and writes to two files opened beforehand. Small owner objects hold
 * the descriptors and the spawn actions, so a throw at any step releases them.
 */
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/options.h"
#include "files/child_process.h"
#include "files/host_files.h"

extern char** environ;

namespace orb::host {

namespace {

// Owns one descriptor. Copying is ruled out because two owners would close the same number twice.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// The scratch file is unnamed: `path` reaches it through its descriptor.
int openOutput(const std::string& path) {
  // Without O_CREAT a missing file is an error. O_CLOEXEC keeps the descriptor out of children
  // that other threads start meanwhile.
  const int fd = open(path.c_str(), O_WRONLY | O_TRUNC | O_NOCTTY | O_CLOEXEC);
  if (fd < 0)
    throw UserError("cannot open " + path + " for a scoring process: " + std::strerror(errno));
  return fd;
}

}  // namespace

ProcessEnd runProcess(const std::string& program, const std::vector<std::string>& args,
                      const std::string& outPath, const std::string& errPath) {
  const Fd out(openOutput(outPath));
  const Fd err(openOutput(errPath));
  posix_spawn_file_actions_t actions;
  if (const int error = posix_spawn_file_actions_init(&actions); error != 0)
    throw UserError("cannot start " + program + ": " + std::strerror(error));
  struct Actions {
    posix_spawn_file_actions_t* actions;
    ~Actions() { posix_spawn_file_actions_destroy(actions); }
  } destroy{&actions};
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  // The duplicates at 1 and 2 do not inherit close-on-exec, so they stay open in the child while
  // the originals close.
  posix_spawn_file_actions_adddup2(&actions, out.get(), 1);
  posix_spawn_file_actions_adddup2(&actions, err.get(), 2);

  std::vector<char*> argv;
  std::string name = program;
  argv.push_back(name.data());
  // argv needs writable text, and its pointers lead into `name` and `copies`, so both must stay
  // unchanged until the spawn.
  std::vector<std::string> copies(args);
  for (std::string& arg : copies) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int started = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  // posix_spawn returns its error number, so errno is not consulted here.
  if (started != 0) throw UserError("cannot start " + program + ": " + std::strerror(started));
  int status = 0;
  // A signal handled in this process can interrupt the wait, which is then repeated.
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) throw UserError("cannot wait for " + program + ": " + std::strerror(errno));
  // Exit status 3 gives {true, 3}; an end by signal 9 gives {false, 9}.
  if (WIFEXITED(status)) return {true, WEXITSTATUS(status)};
  return {false, WIFSIGNALED(status) ? WTERMSIG(status) : 0};
}

std::optional<std::string> readProcessOutput(const std::string& path) {
  return readWholeFile(path);
}

}  // namespace orb::host
