/*
 * Tells whether a path is the file behind standard output, and reads whole regular files, with
 * POSIX calls. Both functions convert backslashes first, so one spelling of a path serves here and
 * in the module.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "files/host_files.h"

namespace orb::host {

namespace {

// "\" separates folders as "/" does, as the module reads paths.
std::string posixPath(std::string path) {
  for (char& c : path)
    if (c == '\\') c = '/';
  return path;
}

}  // namespace

bool isStandardOutput(const std::string& path) {
  if (path.empty() || path == "-") return true;
  // Inode numbers are unique only within one device, so both fields must match.
  struct stat out {
  }, named{};
  if (fstat(1, &out) != 0 || stat(posixPath(path).c_str(), &named) != 0) return false;
  return out.st_dev == named.st_dev && out.st_ino == named.st_ino;
}

std::optional<std::string> readWholeFile(const std::string& path) {
  // O_NONBLOCK keeps the open from hanging on a FIFO without a writer; the fstat below then turns
  // it away, judging the very file that was opened.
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
    // A signal can interrupt a read before data arrives; that is retried, not taken as a failure.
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

}  // namespace orb::host
