// Scratch files on Linux: a file with content has no name in the
// temporary folder, yet this process and those it starts read it by its
// path; a reserved name holds nothing until it is written; both are gone
// at the end of their life.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "platform/posix/posix_platform.h"
#include "support/temp_dir.h"

namespace orb::platform {
namespace {

using testing::TempDir;
namespace fs = std::filesystem;

// TMPDIR set to a folder of the test's for the life of the object.
class TemporaryFolder {
 public:
  TemporaryFolder() {
    const char* old = std::getenv("TMPDIR");
    if (old) saved_ = old;
    setenv("TMPDIR", dir.path().c_str(), 1);
  }
  ~TemporaryFolder() {
    if (saved_.empty()) {
      unsetenv("TMPDIR");
    } else {
      setenv("TMPDIR", saved_.c_str(), 1);
    }
  }
  TempDir dir;

 private:
  std::string saved_;
};

TEST(PosixScratch, AFileWithContentHasNoNameYetEveryProcessReadsItByItsPath) {
  TemporaryFolder temporary;
  PosixPlatform platform;
  WriteError error;
  std::string path;
  {
    const std::unique_ptr<ScratchFile> file = platform.createScratchFile("host log\r\n", error);
    ASSERT_TRUE(file) << error.describe();
    path = file->path();
    EXPECT_EQ(TempDir::namesIn(temporary.dir.path()), std::set<std::string>{});
    EXPECT_EQ(platform.readText(path), "host log\r\n");
    // A process started from this one reads it by the same path.
    const std::string command = "printf 'host log\\r\\n' | cmp -s - " + path;
    EXPECT_EQ(std::system(command.c_str()), 0);
  }
  EXPECT_FALSE(fs::exists(path));
  EXPECT_EQ(TempDir::namesIn(temporary.dir.path()), std::set<std::string>{});
}

TEST(PosixScratch, AFileThatCannotBeMadeSaysWhy) {
  TemporaryFolder temporary;
  setenv("TMPDIR", temporary.dir.pathOf("missing").c_str(), 1);
  PosixPlatform platform;
  WriteError error;
  EXPECT_FALSE(platform.createScratchFile("x", error));
  EXPECT_EQ(error.describe(), "No such file or directory (creating a scratch file in " +
                                  temporary.dir.pathOf("missing") + ")");
}

TEST(PosixScratch, AReservedNameHoldsNothingAndWhatIsWrittenThereGoesWithIt) {
  TemporaryFolder temporary;
  PosixPlatform platform;
  std::string path;
  {
    const std::unique_ptr<ScratchFile> first = platform.reserveScratchName("-export.adi");
    const std::unique_ptr<ScratchFile> second = platform.reserveScratchName("-export.adi");
    path = first->path();
    EXPECT_NE(path, second->path());
    EXPECT_EQ(fs::path(path).parent_path(), fs::path(temporary.dir.path()));
    EXPECT_EQ(path.substr(path.size() - 11), "-export.adi");
    EXPECT_FALSE(fs::exists(path));
    ASSERT_TRUE(platform.replaceFileAtomically(path, "ADIF"));
    EXPECT_EQ(TempDir::read(path), "ADIF");
  }
  EXPECT_EQ(TempDir::namesIn(temporary.dir.path()), std::set<std::string>{});
}

}  // namespace
}  // namespace orb::platform
