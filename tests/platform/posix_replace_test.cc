// Replacing a file on Linux: the scratch file is always new, links at the
// target are followed, permissions are kept and nothing is left behind.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <set>

#include "platform/posix/posix_platform.h"
#include "support/temp_dir.h"

namespace orb::platform {
namespace {

using testing::TempDir;
namespace fs = std::filesystem;

// Names directly inside the folder, sorted by the set so that directory order does not matter.
// Comparing two such sets reveals a scratch file left behind.
std::set<std::string> namesIn(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.insert(entry.path().filename().string());
  return names;
}

// The mask drops the file type and keeps the permission, set-id and sticky bits. stat follows
// links, so for a link this is the mode of its target.
mode_t permissionsOf(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

TEST(PosixReplace, AnythingPlantedAtAScratchNameIsLeftAlone) {
  // The names a scratch file once had, taken in advance by a link to
  // another file, must not let a replace write into that file.
  struct Plant {
    const char* what;
    // Lambdas without captures convert to this plain function pointer. The existing file comes
    // first and the new link name second, as link and symlink expect.
    void (*make)(const std::string& victim, const std::string& at);
  };
  const Plant plants[] = {
      {"hard link",
       [](const std::string& v, const std::string& at) { link(v.c_str(), at.c_str()); }},
      {"symbolic link",
       [](const std::string& v, const std::string& at) { symlink(v.c_str(), at.c_str()); }},
  };
  for (const Plant& plant : plants) {
    SCOPED_TRACE(plant.what);
    TempDir dir;
    const std::string victim = dir.write("my.cbr", "START-OF-LOG: 3.0\r\n");
    const std::string target = dir.pathOf("x.adi");
    for (const char* suffix : {".orb-tmp", ".tmp", "~"}) plant.make(victim, target + suffix);
    // Taken after planting, so the links themselves belong to the expected names.
    const std::set<std::string> before = namesIn(dir.path());

    PosixPlatform platform;
    ASSERT_TRUE(platform.replaceFileAtomically(target, "ADIF"));

    // A write through either kind of link would have changed this file's content.
    EXPECT_EQ(TempDir::read(victim), "START-OF-LOG: 3.0\r\n");
    EXPECT_EQ(TempDir::read(target), "ADIF");
    std::set<std::string> after = namesIn(dir.path());
    // The count of 1 proves the target was created; with it erased, the folder must look as it did
    // before.
    EXPECT_EQ(after.erase("x.adi"), 1u);
    EXPECT_EQ(after, before);
  }
}

TEST(PosixReplace, ALinkedTargetHasTheFileItStandsForReplaced) {
  TempDir dir;
  const std::string real = dir.write("logs/real.adi", "old");
  // A relative link target is resolved from the folder that holds the link, not from the working
  // directory of the process.
  ASSERT_EQ(symlink("logs/real.adi", dir.pathOf("relative.adi").c_str()), 0);
  // Two hops: chain.adi leads to relative.adi, which leads to logs/real.adi.
  ASSERT_EQ(symlink(dir.pathOf("relative.adi").c_str(), dir.pathOf("chain.adi").c_str()), 0);
  // Nothing exists at logs/new.adi yet, so replacing through this link has to create the file
  // there.
  ASSERT_EQ(symlink("logs/new.adi", dir.pathOf("dangling.adi").c_str()), 0);

  PosixPlatform platform;
  ASSERT_TRUE(platform.replaceFileAtomically(dir.pathOf("relative.adi"), "first"));
  EXPECT_EQ(TempDir::read(real), "first");
  ASSERT_TRUE(platform.replaceFileAtomically(dir.pathOf("chain.adi"), "second"));
  EXPECT_EQ(TempDir::read(real), "second");
  ASSERT_TRUE(platform.replaceFileAtomically(dir.pathOf("dangling.adi"), "third"));
  EXPECT_EQ(TempDir::read(dir.pathOf("logs/new.adi")), "third");

  // Renaming a scratch file onto the link's own name would have turned the link into a regular
  // file.
  for (const char* name : {"relative.adi", "chain.adi", "dangling.adi"})
    EXPECT_TRUE(fs::is_symlink(dir.pathOf(name))) << name;
  EXPECT_EQ(namesIn(dir.pathOf("logs")), (std::set<std::string>{"real.adi", "new.adi"}));
}

TEST(PosixReplace, AReplacedFileKeepsItsPermissionsAndANewOneFollowsTheUmask) {
  TempDir dir;
  PosixPlatform platform;
  // The file exists with the given mode before the replace, and a scratch file created with
  // default permissions would lose it, for example 0600.
  for (mode_t mode : {0600, 0640, 0604, 0755}) {
    SCOPED_TRACE(mode);
    const std::string path = dir.write("kept.adi", "old");
    ASSERT_EQ(chmod(path.c_str(), mode), 0);
    ASSERT_TRUE(platform.replaceFileAtomically(path, "new"));
    EXPECT_EQ(TempDir::read(path), "new");
    EXPECT_EQ(permissionsOf(path), mode);
  }
  // The umask belongs to the whole process, so it is put back before the assertion, which may
  // leave the test. A new file gets 0666 without the bits of 027, which is 0640.
  const mode_t saved = umask(027);
  const bool created = platform.replaceFileAtomically(dir.pathOf("fresh.adi"), "new");
  umask(saved);
  ASSERT_TRUE(created);
  EXPECT_EQ(permissionsOf(dir.pathOf("fresh.adi")), 0640u);
}

TEST(PosixReplace, AFailureLeavesTheEarlierFileAndNoScratchFile) {
  TempDir dir;
  const std::string earlier = dir.write("earlier.adi", "earlier export");
  fs::create_directory(dir.pathOf("a folder"));
  ASSERT_EQ(mkfifo(dir.pathOf("pipe").c_str(), 0600), 0);
  ASSERT_EQ(symlink("loop.b", dir.pathOf("loop.a").c_str()), 0);
  ASSERT_EQ(symlink("loop.a", dir.pathOf("loop.b").c_str()), 0);
  const std::set<std::string> before = namesIn(dir.path());
  PosixPlatform platform;
  // Four different obstacles: a folder, a pipe, two links that point at each other, and a parent
  // folder that does not exist.
  for (const char* name : {"a folder", "pipe", "loop.a", "no/such/folder/x.adi"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(platform.replaceFileAtomically(dir.pathOf(name), "new"));
    EXPECT_EQ(namesIn(dir.path()), before);
  }

  // A write that fails part way (the file-size limit stands in for a full
  // disk) keeps the earlier content and removes the scratch file.
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit small = saved;
  // Lowering just the soft limit allows it to be raised again afterwards. Four bytes are fewer
  // than the 15 of the new text, so the write cannot complete.
  small.rlim_cur = 4;
  // Exceeding the limit raises SIGXFSZ, which ends the process by default. With the signal
  // ignored, the write reports an error instead.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool replaced = platform.replaceFileAtomically(earlier, "a longer export");
  // The limit applies to every file the process writes, so it is lifted before the checks, whose
  // output may go to a file.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(replaced);
  EXPECT_EQ(TempDir::read(earlier), "earlier export");
  EXPECT_EQ(namesIn(dir.path()), before);
}

}  // namespace
}  // namespace orb::platform
