// Replacing a file on Linux: the new content goes to a scratch file that is
// created exclusively under a random name beside the target, is flushed to
// disk and is then renamed over the target.
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <ctime>
#include <optional>

#include "platform/posix/posix_platform.h"

namespace orb::platform {
namespace {

// Links followed from the named path to the file it stands for; the
// system's own limit for one lookup is 40.
constexpr int maxLinksFollowed = 40;
// Names tried before giving up when every one already exists.
constexpr int maxScratchNamesTried = 100;

std::string folderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// The file `path` stands for: symbolic links are followed one by one, a
// relative link read against the folder that holds it. The end of the chain
// need not exist (a new file). Nothing when the chain does not end.
std::optional<std::string> followLinks(std::string path) {
  for (int hops = 0; hops <= maxLinksFollowed; ++hops) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    std::string target(PATH_MAX, '\0');
    const ssize_t n = readlink(path.c_str(), target.data(), target.size());
    if (n <= 0 || static_cast<size_t>(n) >= target.size()) return std::nullopt;
    target.resize(static_cast<size_t>(n));
    path = target.front() == '/' ? target : folderOf(path) + "/" + target;
  }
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
  static const char digits[] = "0123456789abcdef";
  uint64_t bits = randomNumber();
  std::string name = folder + "/.orb-";
  for (int i = 0; i < 16; ++i, bits >>= 4) name += digits[bits & 15];
  return name + ".tmp";
}

// A scratch file that only this process can have made: it is created under
// a name nothing held before, never through a link. Removed when it goes
// out of scope unless it was renamed into place.
class ScratchFile {
 public:
  ScratchFile() = default;
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;
  ~ScratchFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!path_.empty() && !renamed_) ::unlink(path_.c_str());
  }

  bool create(const std::string& folder) {
    for (int tries = 0; tries < maxScratchNamesTried; ++tries) {
      std::string name = scratchName(folder);
      fd_ = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
      if (fd_ >= 0) {
        path_ = std::move(name);
        return true;
      }
      if (errno != EEXIST) return false;
    }
    return false;
  }

  int fd() const { return fd_; }

  bool write(std::string_view content) {
    while (!content.empty()) {
      const ssize_t n = ::write(fd_, content.data(), content.size());
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      content.remove_prefix(static_cast<size_t>(n));
    }
    return true;
  }

  bool syncAndClose() {
    const bool synced = ::fsync(fd_) == 0;
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    return synced && closed;
  }

  bool renameTo(const std::string& target) {
    renamed_ = ::rename(path_.c_str(), target.c_str()) == 0;
    return renamed_;
  }

 private:
  int fd_ = -1;
  std::string path_;
  bool renamed_ = false;
};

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

// The rename itself reaches the disk once the folder is flushed.
void syncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool PosixPlatform::replaceFileAtomically(const std::string& path, std::string_view content) {
  if (path.empty()) return false;
  const std::optional<std::string> target = followLinks(toPosixPath(path));
  if (!target) return false;
  struct stat replaced {};
  const bool replacing = ::lstat(target->c_str(), &replaced) == 0;
  // A folder, a device or a pipe of that name is never replaced.
  if (replacing && !S_ISREG(replaced.st_mode)) return false;

  const std::string folder = folderOf(*target);
  ScratchFile scratch;
  if (!scratch.create(folder)) return false;
  if (replacing) keepOwnerAndMode(scratch.fd(), replaced);
  if (!scratch.write(content) || !scratch.syncAndClose() || !scratch.renameTo(*target))
    return false;
  syncFolder(folder);
  return true;
}

}  // namespace orb::platform
