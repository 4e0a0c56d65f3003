#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "base/options.h"
#include "files/host_files.h"
#include "files/host_output.h"

namespace orb::host {

namespace {

// "\" separates folders as "/" does, as the module reads paths.
std::string posixPath(std::string path) {
  for (char& c : path)
    if (c == '\\') c = '/';
  return path;
}

[[noreturn]] void fail(const std::string& path, int error) {
  throw UserError("cannot write " + path + ": " + std::strerror(error));
}

std::string folderOf(const std::string& path) {
  const size_t cut = path.rfind('/');
  if (cut == std::string::npos) return ".";
  return cut == 0 ? "/" : path.substr(0, cut);
}

// The file a path leads to: symbolic links followed, each relative target
// read from its link's folder; the path itself when it is no link.
std::string followLinks(const std::string& user, std::string path) {
  for (int depth = 0; depth < 40; ++depth) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    char target[PATH_MAX];
    const ssize_t n = readlink(path.c_str(), target, sizeof target - 1);
    if (n < 0) fail(user, errno);
    const std::string next(target, static_cast<size_t>(n));
    path = next[0] == '/' ? next : folderOf(path) + "/" + next;
  }
  fail(user, ELOOP);
}

bool writeAll(int fd, std::string_view content, int& error) {
  size_t done = 0;
  while (done < content.size()) {
    const ssize_t n = write(fd, content.data() + done, content.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = n < 0 ? errno : EIO;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

bool writeAll(int fd, const std::vector<std::string_view>& pieces, int& error) {
  for (std::string_view piece : pieces)
    if (!writeAll(fd, piece, error)) return false;
  return true;
}

// A device, pipe or FIFO: opened as it is and written.
void writeDirectly(const std::string& user, const std::string& path,
                   const std::vector<std::string_view>& pieces) {
  const int fd = open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) fail(user, errno);
  int error = 0;
  const bool written = writeAll(fd, pieces, error);
  if (close(fd) != 0 && written && errno != EINTR) fail(user, errno);
  if (!written) fail(user, error);
}

// The process's umask, read once: reading it means setting it, which must
// not happen while other threads create files.
mode_t processUmask() {
  static const mode_t mask = [] {
    const mode_t value = umask(0);
    umask(value);
    return value;
  }();
  return mask;
}

// A regular file or a new name: a temporary file created exclusively in the
// same folder, then renamed over the target.
void replaceFile(const std::string& user, const std::string& path,
                 const std::vector<std::string_view>& pieces) {
  struct stat existing {};
  const bool exists = stat(path.c_str(), &existing) == 0;
  const size_t slash = path.rfind('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const std::string folder = folderOf(path);
  std::string scratch = folder + "/." + name + ".orb-host-XXXXXX";
  const int fd = mkostemp(scratch.data(), O_CLOEXEC);
  if (fd < 0) fail(user, errno);
  int error = 0;
  bool ok = writeAll(fd, pieces, error);
  // The permissions of the file replaced, else those a new file gets.
  mode_t mode = 0;
  if (exists) {
    mode = existing.st_mode & 07777;
  } else {
    mode = 0666 & ~processUmask();
  }
  if (ok && fchmod(fd, mode) != 0) ok = false, error = errno;
  if (ok && fsync(fd) != 0) ok = false, error = errno;
  if (close(fd) != 0 && ok) ok = false, error = errno;
  if (ok && rename(scratch.c_str(), path.c_str()) != 0) ok = false, error = errno;
  if (!ok) {
    unlink(scratch.c_str());
    fail(user, error);
  }
}

}  // namespace

bool isSameFile(const std::string& a, const std::string& b) {
  struct stat first {
  }, second{};
  if (stat(posixPath(a).c_str(), &first) != 0 || stat(posixPath(b).c_str(), &second) != 0)
    return false;
  return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

bool isStandardOutput(const std::string& path) {
  if (path.empty() || path == "-") return true;
  struct stat out {
  }, named{};
  if (fstat(1, &out) != 0 || stat(posixPath(path).c_str(), &named) != 0) return false;
  return out.st_dev == named.st_dev && out.st_ino == named.st_ino;
}

void writeOutputFile(const std::string& path, std::string_view content,
                     const std::vector<std::string>& inputs) {
  writeOutputFile(path, std::vector<std::string_view>{content}, inputs);
}

void writeOutputFile(const std::string& path, const std::vector<std::string_view>& pieces,
                     const std::vector<std::string>& inputs) {
  if (path.empty() || path == "-") {
    for (std::string_view piece : pieces) writeStandardOutput(piece);
    return;
  }
  refuseInputAsOutput(path, inputs);
  const std::string target = followLinks(path, posixPath(path));
  struct stat info {};
  if (stat(target.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) fail(path, EISDIR);
    if (!S_ISREG(info.st_mode)) {
      writeDirectly(path, target, pieces);
      return;
    }
  }
  replaceFile(path, target, pieces);
}

std::optional<std::string> readWholeFile(const std::string& path) {
  const int fd = open(posixPath(path).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return std::nullopt;
  }
  std::string content;
  char buffer[65536];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    content.append(buffer, static_cast<size_t>(n));
  }
  close(fd);
  return content;
}

ScratchFolder::ScratchFolder() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/orb-host-XXXXXX";
  if (!mkdtemp(pattern.data()))
    throw UserError("cannot create a scratch folder in " + folderOf(pattern) + ": " +
                    std::strerror(errno));
  folder_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  for (const std::string& name : names_) unlink((folder_ + "/" + name).c_str());
  rmdir(folder_.c_str());
}

std::string ScratchFolder::pathOf(const std::string& name) {
  names_.push_back(name);
  return folder_ + "/" + name;
}

std::string ScratchFolder::create(const std::string& name, std::string_view content,
                                  const std::string& user) {
  const std::string path = pathOf(name);
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  int error = errno;
  bool ok = fd >= 0 && writeAll(fd, content, error);
  if (fd >= 0 && close(fd) != 0 && ok) ok = false, error = errno;
  if (!ok)
    throw UserError("cannot write " + user + ": " + std::strerror(error) +
                    " (orb-host's scratch copy of the log, " + path + ")");
  return path;
}

}  // namespace orb::host
