// Scratch files on Linux, in the temporary folder (TMPDIR, else /tmp). A
// file with content is unnamed from the start (O_TMPFILE, or a named file
// removed at once where the file system refuses unnamed ones) and is
// reached through its descriptor under /proc, so that no name exists that
// a killed process could leave behind.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/posix/posix_platform.h"
#include "platform/posix/posix_write.h"

namespace orb::platform {
namespace {

// Names tried before giving up when every one already exists.
constexpr int maxScratchNamesTried = 100;

std::string temporaryFolder() {
  const char* folder = std::getenv("TMPDIR");
  return folder && *folder ? folder : "/tmp";
}

// A file of no name, open for as long as it lives: the system frees it
// when the descriptor closes, at the latest when the process ends.
class UnnamedScratchFile final : public ScratchFile {
 public:
  UnnamedScratchFile(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  ~UnnamedScratchFile() override { ::close(fd_); }
  const std::string& path() const override { return path_; }

 private:
  int fd_;
  std::string path_;
};

// A name, removed with whatever was made under it at the end of its life.
class NamedScratchFile final : public ScratchFile {
 public:
  explicit NamedScratchFile(std::string path) : path_(std::move(path)) {}
  ~NamedScratchFile() override { ::unlink(path_.c_str()); }
  const std::string& path() const override { return path_; }

 private:
  std::string path_;
};

// A new file of a random name in `folder`, created exclusively; -1 and
// errno set when none can be made.
int createExclusively(const std::string& folder, std::string_view suffix, std::string& name) {
  for (int tries = 0; tries < maxScratchNamesTried; ++tries) {
    name = randomScratchName(folder, "orb-", suffix);
    const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

std::unique_ptr<ScratchFile> PosixPlatform::createScratchFile(std::string_view content,
                                                              WriteError& error) {
  const std::string folder = temporaryFolder();
  auto failed = [&](const std::string& step, int code) {
    error = WriteError{step + " in " + folder, std::strerror(code)};
    return nullptr;
  };
  std::string name;
  int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd < 0 && unnamedFilesRefused(errno)) {
    fd = createExclusively(folder, ".tmp", name);
    if (fd >= 0) ::unlink(name.c_str());
  }
  if (fd < 0) return failed("creating a scratch file", errno);
  int code = 0;
  if (!writeAllTo(fd, content, code)) {
    ::close(fd);
    return failed("writing a scratch file", code);
  }
  // The processes this one starts reach it by this process's number.
  std::string path = "/proc/" + std::to_string(::getpid()) + "/fd/" + std::to_string(fd);
  if (::access(path.c_str(), R_OK) == 0)
    return std::make_unique<UnnamedScratchFile>(fd, std::move(path));

  // Without /proc the file needs a name after all.
  ::close(fd);
  fd = createExclusively(folder, ".tmp", name);
  if (fd < 0) return failed("creating a scratch file", errno);
  auto file = std::make_unique<NamedScratchFile>(name);
  const bool written = writeAllTo(fd, content, code);
  ::close(fd);
  if (!written) return failed("writing a scratch file", code);
  return file;
}

std::unique_ptr<ScratchFile> PosixPlatform::reserveScratchName(std::string_view suffix) {
  return std::make_unique<NamedScratchFile>(randomScratchName(temporaryFolder(), "orb-", suffix));
}

}  // namespace orb::platform
