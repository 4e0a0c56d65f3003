#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/options.h"
#include "live/live_log_file.h"
#include "platform/platform.h"

namespace orb::host::live {

namespace {

std::string reason() { return std::strerror(errno); }

void writeAll(int fd, const std::string& text, const std::string& path) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw UserError("cannot write log " + path + ": " + reason());
    done += static_cast<size_t>(n);
  }
}

std::string readAll(int fd, const std::string& path) {
  std::string text;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw UserError("cannot read log " + path + ": " + reason());
    if (n == 0) return text;
    text.append(buffer, static_cast<size_t>(n));
  }
}

std::string folderOf(const std::string& path) {
  const size_t cut = path.rfind('/');
  return cut == std::string::npos ? "." : cut == 0 ? "/" : path.substr(0, cut);
}

// A rename or a new file is on disk only when its folder is.
void syncFolder(const std::string& path) {
  const int dir = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return;
  ::fsync(dir);
  ::close(dir);
}

}  // namespace

LiveLogFile::LiveLogFile(const std::string& path, const std::string& header) : path_(path) {
  openLocked(true);
  text_ = readAll(fd_, path_);
  if (text_.empty()) {
    text_ = std::string(logMark) + "\n" + header;
    writeAll(fd_, text_, path_);
    if (::fsync(fd_) != 0) throw UserError("cannot write log " + path_ + ": " + reason());
    syncFolder(path_);
    return;
  }
  const std::string firstLine = text_.substr(0, text_.find_first_of("\r\n"));
  if (firstLine != logMark)
    throw UserError("log " + path_ + " was not written by orb-host log (its first line is not \"" +
                    logMark + "\"); it is left as it is: name another file with --log");
  if (text_.back() != '\n') {
    // The program died in the middle of a line: the QSO was never confirmed.
    const size_t lastEnd = text_.rfind('\n');
    text_.erase(lastEnd == std::string::npos ? 0 : lastEnd + 1);
    if (::ftruncate(fd_, static_cast<off_t>(text_.size())) != 0 || ::fsync(fd_) != 0)
      throw UserError("cannot repair log " + path_ + ": " + reason());
    repaired_ = true;
  }
}

LiveLogFile::~LiveLogFile() {
  if (fd_ >= 0) ::close(fd_);
}

void LiveLogFile::openLocked(bool create) {
  const int flags = O_RDWR | O_APPEND | O_CLOEXEC | (create ? O_CREAT : 0);
  fd_ = ::open(path_.c_str(), flags, 0644);
  if (fd_ < 0) throw UserError("cannot open log " + path_ + ": " + reason());
  struct stat info {};
  if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd_);
    fd_ = -1;
    throw UserError("log " + path_ + " is not a regular file");
  }
  if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd_);
    fd_ = -1;
    throw UserError("log " + path_ + " is in use by another orb-host log");
  }
}

void LiveLogFile::append(const std::string& line) {
  try {
    writeAll(fd_, line + "\n", path_);
    if (::fsync(fd_) != 0) throw UserError("cannot write log " + path_ + ": " + reason());
  } catch (const UserError&) {
    // A part of the line may have reached the file: the next line must not
    // be joined to it.
    if (::ftruncate(fd_, static_cast<off_t>(text_.size())) == 0) ::fsync(fd_);
    throw;
  }
  text_ += line + "\n";
}

void LiveLogFile::replace(const std::string& text) {
  // Through the platform's replacement, as every output: a scratch file
  // nothing else can have opened, the log's owner and permissions kept.
  // The lock is held on the old file until the new one is in its place.
  if (const platform::WriteResult replaced = platform::current().replaceFileAtomically(path_, text);
      !replaced)
    throw UserError("cannot replace log " + path_ + ": " + replaced.error().describe());
  ::close(fd_);
  fd_ = -1;
  openLocked(false);
  text_ = text;
}

}  // namespace orb::host::live
