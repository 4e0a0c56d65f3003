// File access of the Linux platform.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "platform/posix/posix_platform.h"

namespace orb::platform {

std::string toPosixPath(const std::string& path) {
  std::string result = path;
  for (char& c : result)
    if (c == '\\') c = '/';
  return result;
}

namespace {

// A regular file opened for reading, closed at the end of its scope.
// Nothing else is opened at all: opening a device can act on the device
// (a serial port's control lines), and opening a pipe for reading waits
// for a writer. The path is looked at before the open and the file checked
// again after it, so that a path swapped in between is still refused.
class RegularFile {
 public:
  explicit RegularFile(const std::string& posixPath) {
    struct stat named {};
    if (posixPath.empty() || ::stat(posixPath.c_str(), &named) != 0 || !S_ISREG(named.st_mode))
      return;
    if (named.st_size > maxReadableFileBytes) {
      tooLarge_ = true;
      return;
    }
    fd_ = ::open(posixPath.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0) return;
    // O_NONBLOCK stays: it changes nothing for a regular file.
    struct stat opened {};
    if (::fstat(fd_, &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_dev != named.st_dev ||
        opened.st_ino != named.st_ino || opened.st_size > maxReadableFileBytes) {
      ::close(fd_);
      fd_ = -1;
      return;
    }
    info_ = opened;
  }
  RegularFile(const RegularFile&) = delete;
  RegularFile& operator=(const RegularFile&) = delete;
  ~RegularFile() {
    if (fd_ >= 0) ::close(fd_);
  }

  bool isOpen() const { return fd_ >= 0; }
  bool tooLarge() const { return tooLarge_; }
  const struct stat& info() const { return info_; }

  // The whole content, read in one piece into a text of the file's size;
  // nothing on a read error or when the file has grown beyond the limit
  // since it was opened.
  std::optional<std::string> readAll() {
    std::string content(static_cast<size_t>(info_.st_size), '\0');
    size_t filled = 0;
    while (filled < content.size()) {
      const ssize_t n = ::read(fd_, content.data() + filled, content.size() - filled);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return std::nullopt;
      if (n == 0) break;
      filled += static_cast<size_t>(n);
    }
    content.resize(filled);
    if (filled < static_cast<size_t>(info_.st_size)) return content;  // shrunk meanwhile
    // Whatever was added since the open follows, up to the limit.
    char buffer[65536];
    for (;;) {
      const ssize_t n = ::read(fd_, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return std::nullopt;
      if (n == 0) return content;
      if (static_cast<int64_t>(content.size()) + n > maxReadableFileBytes) return std::nullopt;
      content.append(buffer, static_cast<size_t>(n));
    }
  }

 private:
  int fd_ = -1;
  bool tooLarge_ = false;
  struct stat info_ {};
};

// Writes only a regular file, new or existing: anything else of that name
// is not opened, and the open neither waits for a pipe's reader nor
// truncates before the file is known to be regular.
bool writeAll(const std::string& posixPath, std::string_view content) {
  struct stat named {};
  if (::stat(posixPath.c_str(), &named) == 0 && !S_ISREG(named.st_mode)) return false;
  const int fd =
      ::open(posixPath.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  struct stat info {};
  bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::ftruncate(fd, 0) == 0;
  while (ok && !content.empty()) {
    const ssize_t n = ::write(fd, content.data(), content.size());
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) content.remove_prefix(static_cast<size_t>(n));
  }
  ok = ok && ::fsync(fd) == 0;
  return ::close(fd) == 0 && ok;
}

}  // namespace

// Asked before most reads, so answered without opening the file: a
// regular file within the limit that the process may read. A read that
// still fails says so itself.
bool PosixPlatform::canOpenForReading(const std::string& path) {
  const std::string posixPath = toPosixPath(path);
  struct stat named {};
  return !posixPath.empty() && ::stat(posixPath.c_str(), &named) == 0 && S_ISREG(named.st_mode) &&
         named.st_size <= maxReadableFileBytes && ::access(posixPath.c_str(), R_OK) == 0;
}

bool PosixPlatform::isTooLargeToRead(const std::string& path) {
  return RegularFile(toPosixPath(path)).tooLarge();
}

std::optional<std::string> PosixPlatform::readText(const std::string& path) {
  RegularFile file(toPosixPath(path));
  if (!file.isOpen()) return std::nullopt;
  return file.readAll();
}

bool PosixPlatform::writeFile(const std::string& path, std::string_view content) {
  if (path.empty()) return false;
  return writeAll(toPosixPath(path), content);
}

bool PosixPlatform::isSameFile(const std::string& a, const std::string& b) {
  struct stat first {
  }, second{};
  if (stat(toPosixPath(a).c_str(), &first) != 0) return false;
  if (stat(toPosixPath(b).c_str(), &second) != 0) return false;
  return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

std::optional<UnixMilliseconds> PosixPlatform::fileWriteTime(const std::string& path) {
  RegularFile file(toPosixPath(path));
  if (!file.isOpen()) return std::nullopt;
  const timespec& written = file.info().st_mtim;
  return localTimeOf(written.tv_sec, written.tv_nsec / 1'000'000);
}

std::string PosixPlatform::hostExecutablePath() {
  char buffer[4096];
  const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return {};
  return std::string(buffer, static_cast<size_t>(n));
}

}  // namespace orb::platform
