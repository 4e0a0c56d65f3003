// Writing outputs on Linux. A replacement writes an unnamed file
// (O_TMPFILE) in the target's folder and links it into place at commit, so
// that a process killed while writing leaves nothing behind. A new name is
// linked at once; an existing file is replaced by linking under a random
// scratch name and renaming that over it, the only moment a scratch name
// exists. Where the file system refuses unnamed files, the scratch file is
// created exclusively under a random name from the start.
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <optional>

#include "platform/output_failure.h"
#include "platform/posix/posix_platform.h"
#include "platform/posix/posix_write.h"

namespace orb::platform {
namespace {

// Links followed from the named path to the file it stands for; the
// system's own limit for one lookup is 40.
constexpr int maxLinksFollowed = 40;
// Names tried before giving up when every one already exists.
constexpr int maxScratchNamesTried = 100;

WriteError systemError(std::string step, int error) {
  return WriteError{std::move(step), std::strerror(error)};
}

std::string folderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// The file `path` stands for: symbolic links are followed one by one, a
// relative link read against the folder that holds it. The end of the chain
// need not exist (a new file). An error when the chain does not end.
std::optional<std::string> followLinks(std::string path, int& error) {
  for (int hops = 0; hops <= maxLinksFollowed; ++hops) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    std::string target(PATH_MAX, '\0');
    const ssize_t n = readlink(path.c_str(), target.data(), target.size());
    if (n <= 0 || static_cast<size_t>(n) >= target.size()) {
      error = n < 0 ? errno : ENAMETOOLONG;
      return std::nullopt;
    }
    target.resize(static_cast<size_t>(n));
    path = target.front() == '/' ? target : folderOf(path) + "/" + target;
  }
  error = ELOOP;
  return std::nullopt;
}

uint64_t randomNumber() {
  uint64_t value = 0;
  if (getrandom(&value, sizeof value, GRND_NONBLOCK) == static_cast<ssize_t>(sizeof value))
    return value;
  // Without the kernel's generator the clock still differs between tries;
  // the exclusive create keeps a guessed name harmless.
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return (static_cast<uint64_t>(now.tv_sec) << 32) ^ static_cast<uint64_t>(now.tv_nsec) ^
         (static_cast<uint64_t>(getpid()) << 16);
}

std::string scratchName(const std::string& folder) {
  return randomScratchName(folder, ".orb-", ".tmp");
}

// The replaced file's owner (where allowed) and permission bits go over to
// its successor; the mode last, since a change of owner clears set-id bits.
void keepOwnerAndMode(int fd, const struct stat& replaced) {
  if (::fchown(fd, replaced.st_uid, replaced.st_gid) != 0) {
    if (::fchown(fd, static_cast<uid_t>(-1), replaced.st_gid) != 0) {
      // Neither is allowed: the file is the user's own, as a new one would be.
    }
  }
  if (::fchmod(fd, replaced.st_mode & 07777) != 0) {
    // Kept as created; the content still replaces the file.
  }
}

// The new name reaches the disk once the folder is flushed. A file system
// that cannot flush a folder has put the file in place all the same, so a
// failure here is no failure of the write.
void syncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  if (::fsync(fd) != 0) {
  }
  ::close(fd);
}

// A device, a pipe or a FIFO: each part written as it comes.
class DirectOutput final : public FailureKeeper {
 public:
  explicit DirectOutput(const std::string& path) : path_(path) {
    fd_ = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0) keepFailure(systemError("opening " + path_ + " for writing", errno));
  }
  ~DirectOutput() override { drop(); }

  WriteResult append(std::string_view part) override {
    if (failed() || finished_) return afterEnd();
    int error = 0;
    if (!writeAllTo(fd_, part, error)) return fail(systemError("writing to " + path_, error));
    return {};
  }
  WriteResult commit() override {
    if (failed() || finished_) return afterEnd();
    finished_ = true;
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0 && errno != EINTR) return fail(systemError("closing " + path_, errno));
    return {};
  }
  void drop() override {
    finished_ = true;
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  std::string path_;
  int fd_ = -1;
};

// A regular file or a new name, replaced through a scratch file.
class Replacement final : public FailureKeeper {
 public:
  Replacement(const std::string& target, const struct stat* replaced, ScratchNaming naming)
      : target_(target), folder_(folderOf(target)), replacing_(replaced != nullptr) {
    if (naming == ScratchNaming::unnamedWherePossible) {
      fd_ = ::open(folder_.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
      if (fd_ < 0 && !unnamedFilesRefused(errno)) {
        keepFailure(systemError("creating a scratch file in " + folder_, errno));
        return;
      }
    }
    if (fd_ < 0 && !createNamed()) return;
    if (replaced) keepOwnerAndMode(fd_, *replaced);
  }
  ~Replacement() override { drop(); }

  WriteResult append(std::string_view part) override {
    if (failed() || finished_) return afterEnd();
    int error = 0;
    if (!writeAllTo(fd_, part, error))
      return fail(systemError("writing the new content of " + target_, error));
    return {};
  }

  WriteResult commit() override {
    if (failed() || finished_) return afterEnd();
    if (::fsync(fd_) != 0)
      return fail(systemError("flushing the new content of " + target_ + " to disk", errno));
    if (scratch_.empty()) {
      if (WriteResult placed = placeUnnamed(); !placed) return placed;
    } else {
      if (::close(fd_) != 0) {
        fd_ = -1;
        return fail(systemError("closing the new content of " + target_, errno));
      }
      fd_ = -1;
      if (::rename(scratch_.c_str(), target_.c_str()) != 0)
        return fail(systemError("renaming the scratch file over " + target_, errno));
      scratch_.clear();
    }
    finished_ = true;
    syncFolder(folder_);
    return {};
  }

  void drop() override {
    finished_ = true;
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!scratch_.empty()) ::unlink(scratch_.c_str());
    scratch_.clear();
  }

 private:
  // A scratch file that only this process can have made: created under a
  // name nothing held before, never through a link.
  bool createNamed() {
    for (int tries = 0; tries < maxScratchNamesTried; ++tries) {
      std::string name = scratchName(folder_);
      fd_ = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
      if (fd_ >= 0) {
        scratch_ = std::move(name);
        return true;
      }
      if (errno != EEXIST) break;
    }
    keepFailure(systemError("creating a scratch file in " + folder_, errno));
    return false;
  }

  // Gives the unnamed file the name `name`; false (errno set) when the
  // system refuses it.
  bool linkAs(const std::string& name) const {
    const std::string self = "/proc/self/fd/" + std::to_string(fd_);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
      return true;
    // Without /proc the descriptor itself is linked (where the process may).
    if (errno != ENOENT) return false;
    return ::linkat(fd_, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0;
  }

  WriteResult placeUnnamed() {
    // A new name is linked at once; one created meanwhile is replaced.
    if (!replacing_ && linkAs(target_)) return closeLinked();
    if (!replacing_ && errno != EEXIST)
      return fail(systemError("linking the new file in as " + target_, errno));
    for (int tries = 0; tries < maxScratchNamesTried; ++tries) {
      std::string name = scratchName(folder_);
      if (linkAs(name)) {
        scratch_ = std::move(name);
        if (::rename(scratch_.c_str(), target_.c_str()) != 0)
          return fail(systemError("renaming the scratch file over " + target_, errno));
        scratch_.clear();
        return closeLinked();
      }
      if (errno != EEXIST) break;
    }
    return fail(systemError("linking the new file in beside " + target_, errno));
  }

  // The content was flushed before it was linked; a close cannot lose it.
  WriteResult closeLinked() {
    ::close(fd_);
    fd_ = -1;
    return {};
  }

  std::string target_, folder_;
  bool replacing_ = false;
  int fd_ = -1;
  std::string scratch_;  // the scratch file's name while it has one
};

// An output that failed before anything was opened.
class RefusedOutput final : public FailureKeeper {
 public:
  explicit RefusedOutput(WriteError error) { keepFailure(std::move(error)); }
  WriteResult append(std::string_view) override { return status(); }
  WriteResult commit() override { return status(); }
  void drop() override {}
};

}  // namespace

std::string randomScratchName(const std::string& folder, std::string_view prefix,
                              std::string_view suffix) {
  static const char digits[] = "0123456789abcdef";
  uint64_t bits = randomNumber();
  std::string name = folder + "/";
  name += prefix;
  for (int i = 0; i < 16; ++i, bits >>= 4) name += digits[bits & 15];
  name += suffix;
  return name;
}

bool unnamedFilesRefused(int error) {
  return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

std::unique_ptr<OutputFile> startPosixOutput(const std::string& path, ScratchNaming naming,
                                             bool writeDevicesDirectly) {
  if (path.empty())
    return std::make_unique<RefusedOutput>(systemError("opening an output of no name", ENOENT));
  int error = 0;
  const std::optional<std::string> target = followLinks(toPosixPath(path), error);
  if (!target)
    return std::make_unique<RefusedOutput>(systemError("following the links of " + path, error));
  struct stat existing {};
  if (::stat(target->c_str(), &existing) != 0) {
    if (errno != ENOENT)
      return std::make_unique<RefusedOutput>(systemError("looking at " + *target, errno));
    return std::make_unique<Replacement>(*target, nullptr, naming);
  }
  if (S_ISDIR(existing.st_mode))
    return std::make_unique<RefusedOutput>(systemError("replacing " + *target, EISDIR));
  if (S_ISREG(existing.st_mode)) return std::make_unique<Replacement>(*target, &existing, naming);
  if (writeDevicesDirectly) return std::make_unique<DirectOutput>(*target);
  return std::make_unique<RefusedOutput>(
      WriteError{"replacing " + *target, "it is a device, a pipe or a socket, not a file"});
}

std::unique_ptr<OutputFile> PosixPlatform::startReplacement(const std::string& path) {
  return startPosixOutput(path, ScratchNaming::unnamedWherePossible, false);
}

std::unique_ptr<OutputFile> PosixPlatform::startOutput(const std::string& path) {
  return startPosixOutput(path, ScratchNaming::unnamedWherePossible, true);
}

bool writeAllTo(int fd, std::string_view content, int& error) {
  while (!content.empty()) {
    const ssize_t n = ::write(fd, content.data(), content.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = n < 0 ? errno : EIO;
      return false;
    }
    content.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

}  // namespace orb::platform
