#include <fcntl.h>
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

std::string folderOf(const std::string& path) {
  const size_t cut = path.rfind('/');
  if (cut == std::string::npos) return ".";
  return cut == 0 ? "/" : path.substr(0, cut);
}

}  // namespace

bool isStandardOutput(const std::string& path) {
  if (path.empty() || path == "-") return true;
  struct stat out {
  }, named{};
  if (fstat(1, &out) != 0 || stat(posixPath(path).c_str(), &named) != 0) return false;
  return out.st_dev == named.st_dev && out.st_ino == named.st_ino;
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
