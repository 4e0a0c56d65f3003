// Replacing a file on Linux: the scratch file is always new, links at the
// target are followed, owner and permissions are kept, a failure says
// which step failed and why, and nothing is left behind, with the scratch
// file unnamed as with one named where unnamed files are refused.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "platform/posix/posix_platform.h"
#include "support/temp_dir.h"

namespace orb::platform {
namespace {

using testing::TempDir;
namespace fs = std::filesystem;

const ScratchNaming namings[] = {ScratchNaming::unnamedWherePossible, ScratchNaming::namedOnly};

const char* nameOf(ScratchNaming naming) {
  return naming == ScratchNaming::namedOnly ? "named scratch file" : "unnamed scratch file";
}

// Runs one whole replacement. A failed start needs no check of its own, because the output keeps
// its first failure and hands it back from the calls that follow. After a failed append nothing is
// committed, and the output's destructor cleans up.
WriteResult replace(ScratchNaming naming, const std::string& path, std::string_view content) {
  const std::unique_ptr<OutputFile> file = startPosixOutput(path, naming, false);
  if (WriteResult written = file->append(content); !written) return written;
  return file->commit();
}

// The mask keeps the permission bits with set-user-ID, set-group-ID and sticky, and drops the file
// type that st_mode also carries.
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
    void (*make)(const std::string& victim, const std::string& at);
  };
  const Plant plants[] = {
      {"hard link",
       [](const std::string& v, const std::string& at) { link(v.c_str(), at.c_str()); }},
      {"symbolic link",
       [](const std::string& v, const std::string& at) { symlink(v.c_str(), at.c_str()); }},
  };
  // The lambda pairs each plant with each naming, 2 x 2 = 4 rounds. The loop keeps the returned
  // vector alive until it ends, so the bindings may refer into it.
  for (const auto& [plant, naming] : [&] {
         std::vector<std::pair<Plant, ScratchNaming>> all;
         for (const Plant& p : plants)
           for (ScratchNaming n : namings) all.push_back({p, n});
         return all;
       }()) {
    SCOPED_TRACE(std::string(plant.what) + ", " + nameOf(naming));
    TempDir dir;
    const std::string victim = dir.write("my.cbr", "START-OF-LOG: 3.0\r\n");
    const std::string target = dir.pathOf("x.adi");
    for (const char* suffix : {".orb-tmp", ".tmp", "~"}) plant.make(victim, target + suffix);
    // Taken after planting, so the snapshot holds the victim and the three planted names but not
    // the target.
    const std::set<std::string> before = TempDir::namesIn(dir.path());

    ASSERT_TRUE(replace(naming, target, "ADIF"));

    EXPECT_EQ(TempDir::read(victim), "START-OF-LOG: 3.0\r\n");
    EXPECT_EQ(TempDir::read(target), "ADIF");
    std::set<std::string> after = TempDir::namesIn(dir.path());
    // The erase both proves that the target now exists and takes it out. What remains must equal
    // the snapshot, which shows a removed plant as well as a forgotten scratch file.
    EXPECT_EQ(after.erase("x.adi"), 1u);
    EXPECT_EQ(after, before);
  }
}

TEST(PosixReplace, ALinkedTargetHasTheFileItStandsForReplaced) {
  TempDir dir;
  const std::string real = dir.write("logs/real.adi", "old");
  // A relative link is resolved from the folder the link is in, not from the working directory of
  // the process.
  ASSERT_EQ(symlink("logs/real.adi", dir.pathOf("relative.adi").c_str()), 0);
  // Two steps lead to the real file here: an absolute link to a link that is itself relative.
  ASSERT_EQ(symlink(dir.pathOf("relative.adi").c_str(), dir.pathOf("chain.adi").c_str()), 0);
  // This link points at a file that does not exist yet, so the replacement has to create it in
  // logs.
  ASSERT_EQ(symlink("logs/new.adi", dir.pathOf("dangling.adi").c_str()), 0);

  PosixPlatform platform;
  ASSERT_TRUE(platform.replaceFileAtomically(dir.pathOf("relative.adi"), "first"));
  EXPECT_EQ(TempDir::read(real), "first");
  ASSERT_TRUE(platform.replaceFileAtomically(dir.pathOf("chain.adi"), "second"));
  EXPECT_EQ(TempDir::read(real), "second");
  ASSERT_TRUE(platform.replaceFileAtomically(dir.pathOf("dangling.adi"), "third"));
  EXPECT_EQ(TempDir::read(dir.pathOf("logs/new.adi")), "third");

  // A rename onto the link's own name would turn the link into a regular file and leave the real
  // one with its old content.
  for (const char* name : {"relative.adi", "chain.adi", "dangling.adi"})
    EXPECT_TRUE(fs::is_symlink(dir.pathOf(name))) << name;
  EXPECT_EQ(TempDir::namesIn(dir.pathOf("logs")), (std::set<std::string>{"real.adi", "new.adi"}));
}

TEST(PosixReplace, AReplacedFileKeepsItsOwnerAndPermissionsAndANewOneFollowsTheUmask) {
  for (ScratchNaming naming : namings) {
    SCOPED_TRACE(nameOf(naming));
    TempDir dir;
    for (mode_t mode : {0600, 0640, 0604, 0755}) {
      SCOPED_TRACE(mode);
      const std::string path = dir.write("kept.adi", "old");
      ASSERT_EQ(chmod(path.c_str(), mode), 0);
      ASSERT_TRUE(replace(naming, path, "new"));
      EXPECT_EQ(TempDir::read(path), "new");
      EXPECT_EQ(permissionsOf(path), mode);
    }
    // Another user's file (only root may give one away) stays theirs.
    if (geteuid() == 0) {
      const std::string path = dir.write("theirs.adi", "old");
      ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0);
      ASSERT_TRUE(replace(naming, path, "new"));
      struct stat info {};
      ASSERT_EQ(stat(path.c_str(), &info), 0);
      EXPECT_EQ(info.st_uid, 65534u);
      EXPECT_EQ(info.st_gid, 65534u);
    }
    // A new file asks for 0666, and 0666 without the bits of 027 is 0640. The umask belongs to the
    // whole process, so it is put back before the assertion, which would leave the test at once on
    // failure.
    const mode_t saved = umask(027);
    const bool created = replace(naming, dir.pathOf("fresh.adi"), "new").ok();
    umask(saved);
    ASSERT_TRUE(created);
    EXPECT_EQ(permissionsOf(dir.pathOf("fresh.adi")), 0640u);
  }
}

TEST(PosixReplace, AFailureSaysWhichStepFailedAndLeavesTheEarlierFileAndNoScratchFile) {
  for (ScratchNaming naming : namings) {
    SCOPED_TRACE(nameOf(naming));
    TempDir dir;
    const std::string earlier = dir.write("earlier.adi", "earlier export");
    fs::create_directory(dir.pathOf("a folder"));
    ASSERT_EQ(mkfifo(dir.pathOf("pipe").c_str(), 0600), 0);
    // The two links point at each other, so following them never reaches a file and the system
    // gives up with its error for too many links.
    ASSERT_EQ(symlink("loop.b", dir.pathOf("loop.a").c_str()), 0);
    ASSERT_EQ(symlink("loop.a", dir.pathOf("loop.b").c_str()), 0);
    const std::set<std::string> before = TempDir::namesIn(dir.path());
    struct Refused {
      const char* name;
      std::string systemText, step;
    };
    const Refused refused[] = {
        {"a folder", "Is a directory", "replacing " + dir.pathOf("a folder")},
        {"pipe", "it is a device, a pipe or a socket, not a file",
         "replacing " + dir.pathOf("pipe")},
        {"loop.a", "Too many levels of symbolic links",
         "following the links of " + dir.pathOf("loop.a")},
        {"no/such/folder/x.adi", "No such file or directory",
         "creating a scratch file in " + dir.pathOf("no/such/folder")},
    };
    for (const Refused& r : refused) {
      SCOPED_TRACE(r.name);
      const WriteResult result = replace(naming, dir.pathOf(r.name), "new");
      ASSERT_FALSE(result);
      EXPECT_EQ(result.error().systemText, r.systemText);
      EXPECT_EQ(result.error().step, r.step);
      EXPECT_EQ(TempDir::namesIn(dir.path()), before);
    }

    // A write that fails part way (the file-size limit stands in for a full
    // disk) keeps the earlier content and removes the scratch file.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again without privileges. Four bytes are fewer than the 15 of the new content.
    small.rlim_cur = 4;
    // By default SIGXFSZ ends the process. Ignored, it lets the write return the error "File too
    // large" instead.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const WriteResult replaced = replace(naming, earlier, "a longer export");
    // Restored before any assertion can leave the test, or the limit would hold for the rest of
    // the process and its later writes.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    ASSERT_FALSE(replaced);
    EXPECT_EQ(replaced.error().describe(),
              "File too large (writing the new content of " + earlier + ")");
    EXPECT_EQ(TempDir::read(earlier), "earlier export");
    EXPECT_EQ(TempDir::namesIn(dir.path()), before);

    // A folder the process may not write: the scratch file cannot be made.
    if (geteuid() != 0) {
      // Root passes over these permission bits, hence the check above. The folder is made writable
      // again before the assertions, so that it can be emptied at the end.
      fs::permissions(dir.path(), fs::perms(0555));
      const WriteResult denied = replace(naming, earlier, "new");
      fs::permissions(dir.path(), fs::perms(0755));
      ASSERT_FALSE(denied);
      EXPECT_EQ(denied.error().describe(),
                "Permission denied (creating a scratch file in " + dir.path() + ")");
    }
  }
}

TEST(PosixReplace, PartsReachTheTargetOnlyAtCommitAndADropLeavesItAsItWas) {
  // With destroy neither commit nor drop is called, so the destructor alone has to discard what
  // was written.
  enum class End { commit, drop, destroy };
  for (ScratchNaming naming : namings) {
    for (End end : {End::commit, End::drop, End::destroy}) {
      SCOPED_TRACE(std::string(nameOf(naming)) + ", end " + std::to_string(static_cast<int>(end)));
      TempDir dir;
      const std::string target = dir.write("out.adi", "earlier");
      {
        // The output lives only in this inner block, so its destructor has run before the target
        // and the folder are checked below.
        const std::unique_ptr<OutputFile> file = startPosixOutput(target, naming, false);
        ASSERT_TRUE(file->status());
        for (const char* part : {"<EOH>\n", "<CALL:5>DL1AB", "<EOR>\n"}) {
          ASSERT_TRUE(file->append(part));
          EXPECT_EQ(TempDir::read(target), "earlier");
        }
        // An unnamed scratch file has no name to be seen or left behind.
        if (naming == ScratchNaming::unnamedWherePossible) {
          EXPECT_EQ(TempDir::namesIn(dir.path()), std::set<std::string>{"out.adi"});
        }
        if (end == End::commit) {
          ASSERT_TRUE(file->commit());
        }
        if (end == End::drop) file->drop();
        // Nothing more is taken once the output has ended.
        if (end != End::destroy) {
          EXPECT_FALSE(file->append("late"));
          EXPECT_FALSE(file->commit());
        }
      }
      EXPECT_EQ(TempDir::read(target),
                end == End::commit ? "<EOH>\n<CALL:5>DL1AB<EOR>\n" : "earlier");
      EXPECT_EQ(TempDir::namesIn(dir.path()), std::set<std::string>{"out.adi"});
    }
  }
}

TEST(PosixReplace, AfterAFailureEveryCallGivesThatFailure) {
  TempDir dir;
  const std::string target = dir.write("out.adi", "earlier");
  const std::unique_ptr<OutputFile> file =
      startPosixOutput(target, ScratchNaming::unnamedWherePossible, false);
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit small = saved;
  small.rlim_cur = 4;
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  // The text has 22 characters against a limit of 4, so this append must fail.
  const WriteResult first = file->append("too long for the limit");
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);
  ASSERT_FALSE(first);
  // The limit is already lifted here, so a fresh attempt to write "ok" could succeed. That it
  // fails with the same description shows that the first failure is remembered.
  for (const WriteResult& later : {file->append("ok"), file->commit(), file->status()}) {
    ASSERT_FALSE(later);
    EXPECT_EQ(later.error().describe(), first.error().describe());
  }
  EXPECT_EQ(TempDir::read(target), "earlier");
  EXPECT_EQ(TempDir::namesIn(dir.path()), std::set<std::string>{"out.adi"});
}

TEST(PosixReplace, AnOutputWritesAFifoOrADeviceDirectlyWhereAReplacementRefusesIt) {
  TempDir dir;
  const std::string fifo = dir.pathOf("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // The reader holds the FIFO open, so that the writer's open does not wait.
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  PosixPlatform platform;
  EXPECT_FALSE(platform.startReplacement(fifo)->status());
  {
    const std::unique_ptr<OutputFile> file = platform.startOutput(fifo);
    ASSERT_TRUE(file->append("first "));
    ASSERT_TRUE(file->append("second"));
    ASSERT_TRUE(file->commit());
  }
  // The buffer starts as zeros and is longer than the 12 bytes expected (6 + 6), so it can be read
  // as a terminated string below.
  char buffer[64] = {};
  EXPECT_EQ(read(reader, buffer, sizeof buffer), 12);
  EXPECT_EQ(std::string(buffer), "first second");
  close(reader);
  // A replacement would have put a regular file at this name; direct writing leaves the FIFO in
  // place.
  EXPECT_TRUE(fs::is_fifo(fifo));

  const std::unique_ptr<OutputFile> null = platform.startOutput("/dev/null");
  EXPECT_TRUE(null->append("gone"));
  EXPECT_TRUE(null->commit());
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

TEST(PosixReplace, AProcessKilledWhileWritingLeavesNothingBehind) {
  TempDir dir;
  const std::string target = dir.write("out.adi", "earlier");
  // Probes the folder for unnamed files. With a named scratch file a killed process could not
  // clean up, so the test is skipped where the probe fails.
  const int probe = open(dir.path().c_str(), O_TMPFILE | O_WRONLY, 0600);
  if (probe < 0) GTEST_SKIP() << "the file system of " << dir.path() << " has no unnamed files";
  close(probe);
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  // The child leaves only through _exit or the signal, so it never runs the destructors of the
  // objects it shares with the parent, such as the one of the temporary folder.
  if (child == 0) {
    PosixPlatform platform;
    const std::unique_ptr<OutputFile> file = platform.startReplacement(target);
    const bool written = file->append(std::string(1 << 20, 'x')).ok();
    // The byte tells the parent that the megabyte has been appended but not committed. The pause
    // then keeps the output open until the kill arrives.
    if (write(ready[1], written ? "y" : "n", 1) != 1) _exit(1);
    pause();
    _exit(0);
  }
  // With its own copy of the write end closed, the parent reads end of file instead of waiting
  // forever if the child dies before it answers.
  close(ready[1]);
  char answer = 0;
  ASSERT_EQ(read(ready[0], &answer, 1), 1);
  close(ready[0]);
  EXPECT_EQ(answer, 'y');
  // SIGKILL cannot be caught, so no code of the child cleans up. The kernel frees the unnamed file
  // when its last descriptor closes.
  kill(child, SIGKILL);
  int status = 0;
  // Once the child has been waited for, its descriptors are closed, so the folder is checked in
  // its final state.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(TempDir::read(target), "earlier");
  EXPECT_EQ(TempDir::namesIn(dir.path()), std::set<std::string>{"out.adi"});
}

}  // namespace
}  // namespace orb::platform
