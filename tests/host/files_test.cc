// The files orb-host writes, case by case: an output that is the log under
// any name or link is refused, a failed write leaves the earlier file and no
// scratch file, links write their target, devices and FIFOs are written
// directly. After every case the log and any earlier output are checked
// byte for byte.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <set>
#include <thread>

#include "host_runner.h"

namespace orb::host_test {
namespace {

namespace fs = std::filesystem;

constexpr const char* earlierText = "an earlier file of this name\n";
constexpr const char* plantedText = "a user's file under the old scratch name\n";

std::set<std::string> namesIn(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    names.insert(fs::relative(entry.path(), folder).string());
  return names;
}

bool isLink(const std::string& path) { return fs::is_symlink(fs::symlink_status(path)); }

// Runs orb-host in `folder` through the shell with `before` and `after`
// around it, scratch files going to `tmp`.
HostRun runShell(const std::string& folder, const std::string& tmp, const std::string& before,
                 const std::vector<std::string>& args, const std::string& after) {
  return runCaptured("cd " + quoted(folder) + " && " + before + "env LC_ALL=C TMPDIR=" +
                         quoted(tmp) + " " + quoted(hostExe()) + quotedArgs(args),
                     after);
}

// Runs as an unprivileged user when the tests run as root, so that a
// folder's permissions count.
std::string asUnprivilegedUser() {
  return geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
}

struct Command {
  const char* name;
  std::vector<std::string> options;  // after LOG -o OUT
  const char* expected;              // the file written, in expected/
};

const Command commands[] = {
    {"cabrillo", {}, "expected/small-log.cabrillo"},
    {"adif", {"--newline-after", "call"}, "expected/small-log.adi"},
};

struct FileCase {
  const char* name;
  const char* output;  // the -o argument
  // Prepares the folder beyond log.cbr (run in it); may return a shell
  // prefix for the run.
  std::function<void(const orb::testing::TempDir&)> prepare;
  int status;
  std::string error;  // the first line on standard error ("" for none expected)
  // Where the written file must arrive ("" when nothing may be written),
  // relative to the folder, or "stdout".
  const char* arrivesAt;
  // Shell commands before the run and after it (`after` runs once it ends,
  // e.g. to wait for a reader of the output to finish).
  std::string before = "", after = "";
  bool unprivileged = false;
};

std::string refused(const std::string& output) {
  return "orb-host: error: the output " + output + " is the input log.cbr; nothing was written";
}

TEST(HostFiles, EveryOutputCaseLeavesTheUsersFilesWhole) {
  const std::string log = readSource("fixtures/small-log.cbr");
  auto earlier = [](const char* name) {
    return [name](const orb::testing::TempDir& d) { d.write(name, earlierText); };
  };
  const FileCase cases[] = {
      {"the log by its name", "log.cbr", nullptr, 1, refused("log.cbr"), ""},
      {"the log with ./", "./log.cbr", nullptr, 1, refused("./log.cbr"), ""},
      {"the log through a folder and ..", "sub/../log.cbr",
       [](const orb::testing::TempDir& d) { fs::create_directory(d.pathOf("sub")); }, 1,
       refused("sub/../log.cbr"), ""},
      {"the log through a hard link", "hard.cbr",
       [](const orb::testing::TempDir& d) {
         fs::create_hard_link(d.pathOf("log.cbr"), d.pathOf("hard.cbr"));
       },
       1, refused("hard.cbr"), ""},
      {"the log through a symbolic link", "sym.cbr",
       [](const orb::testing::TempDir& d) { fs::create_symlink("log.cbr", d.pathOf("sym.cbr")); },
       1, refused("sym.cbr"), ""},
      {"the log with a backslash", "sub\\..\\log.cbr",
       [](const orb::testing::TempDir& d) { fs::create_directory(d.pathOf("sub")); }, 1,
       refused("sub\\..\\log.cbr"), ""},
      {"a full disk (file size limit)", "out.txt", earlier("out.txt"), 1,
       "orb-host: error: cannot write out.txt: File too large", "", "prlimit --fsize=300 -- "},
      {"a read-only folder", "ro/out.txt",
       [](const orb::testing::TempDir& d) {
         d.write("ro/out.txt", earlierText);
         fs::permissions(d.pathOf("ro"), fs::perms(0555));
       },
       1, "orb-host: error: cannot write ro/out.txt: Permission denied", "", "", "", true},
      {"a folder", "sub",
       [](const orb::testing::TempDir& d) { fs::create_directory(d.pathOf("sub")); }, 1,
       "orb-host: error: cannot write sub: Is a directory", ""},
      {"a new file", "new.txt", nullptr, 0, "", "new.txt"},
      {"an earlier file", "out.txt", earlier("out.txt"), 0, "", "out.txt"},
      {"a user's file of the old scratch name stays", "out.txt",
       [](const orb::testing::TempDir& d) { d.write("out.txt.orb-host-log", plantedText); }, 0, "",
       "out.txt"},
      {"a symbolic link to another file", "link.txt",
       [](const orb::testing::TempDir& d) {
         d.write("target.txt", earlierText);
         fs::create_symlink("target.txt", d.pathOf("link.txt"));
       },
       0, "", "target.txt"},
      {"a character device", "/dev/null", nullptr, 0, "", ""},
      {"standard output by its device", "/dev/stdout", nullptr, 0, "", "stdout"},
      {"standard output as -", "-", nullptr, 0, "", "stdout"},
      {"a FIFO with a reader", "fifo",
       [](const orb::testing::TempDir& d) { ASSERT_EQ(mkfifo(d.pathOf("fifo").c_str(), 0600), 0); },
       0, "", "got", "{ timeout 60 cat fifo > got & reader=$!; } && ", "wait $reader; "},
  };
  for (const Command& command : commands) {
    for (const FileCase& c : cases) {
      SCOPED_TRACE(std::string(command.name) + ": " + c.name);
      orb::testing::TempDir folder, tmp;
      fs::permissions(folder.path(), fs::perms(0755));
      fs::permissions(tmp.path(), fs::perms(0777));
      folder.write("log.cbr", log);
      fs::permissions(folder.pathOf("log.cbr"), fs::perms(0644));
      if (c.prepare) c.prepare(folder);
      std::map<std::string, std::string> before;
      for (const std::string& name : namesIn(folder.path()))
        if (fs::is_regular_file(folder.pathOf(name)))
          before[name] = orb::testing::TempDir::read(folder.pathOf(name));

      std::vector<std::string> args = {"--data",  ORB_DATA_DIR, command.name,
                                       "log.cbr", "-o",         c.output};
      args.insert(args.end(), command.options.begin(), command.options.end());
      const HostRun run =
          runShell(folder.path(), tmp.path(),
                   (c.unprivileged ? asUnprivilegedUser() : "") + c.before, args, c.after);
      fs::permissions(folder.path(), fs::perms(0755));
      if (fs::exists(folder.pathOf("ro"))) fs::permissions(folder.pathOf("ro"), fs::perms(0755));

      EXPECT_EQ(run.status, c.status) << run.err;
      if (!c.error.empty()) {
        EXPECT_EQ(run.err.rfind(c.error, 0), 0u) << run.err;
      }
      // The log, and every other file but the one written, as they were.
      const std::string written = c.arrivesAt;
      for (const auto& [name, content] : before) {
        if (name != written) {
          EXPECT_EQ(orb::testing::TempDir::read(folder.pathOf(name)), content) << name;
        }
      }
      // No file came or went but the one written; no scratch file is left.
      std::set<std::string> expectedNames;
      for (const auto& entry : before) expectedNames.insert(entry.first);
      for (const std::string& name : namesIn(folder.path()))
        if (!fs::is_regular_file(folder.pathOf(name)) || fs::is_symlink(folder.pathOf(name)))
          expectedNames.insert(name);  // folders, links and the FIFO as they were
      if (!written.empty() && written != "stdout") expectedNames.insert(written);
      EXPECT_EQ(namesIn(folder.path()), expectedNames);
      EXPECT_EQ(namesIn(tmp.path()), std::set<std::string>{});
      const std::string expected = readSource(command.expected);
      if (written == "stdout") {
        EXPECT_EQ(run.out.substr(0, expected.size()), expected);
      } else if (!written.empty()) {
        EXPECT_EQ(orb::testing::TempDir::read(folder.pathOf(written)), expected);
      }
      if (std::string(c.output) == "link.txt" || std::string(c.output) == "sym.cbr") {
        EXPECT_TRUE(isLink(folder.pathOf(c.output)));
      }
      if (std::string(c.output) == "fifo") {
        EXPECT_TRUE(fs::is_fifo(folder.pathOf("fifo")));
      }
    }
  }
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

// Whether orb-host, built as these tests are, runs under AddressSanitizer,
// whose runtime cannot start without /proc.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool sanitized = true;
#else
constexpr bool sanitized = false;
#endif

// A shell prefix that runs the command where /proc is an empty folder.
constexpr const char* withoutProc =
    "unshare -m sh -c 'mount -t tmpfs none /proc && exec \"$@\"' sh ";

// The module's failures of an export, "ADIF EXPORT FAILED" and "ADIF
// EXPORT ABORTED", fail the command with the module's message, write
// nothing and leave no scratch file.
TEST(HostFiles, AFailedExportOfTheModuleFailsTheCommandInTheUsersTerms) {
  struct Case {
    const char* what;
    const char* before;   // a shell prefix for the run
    const char* scratch;  // the temporary folder, in the test's own
    std::string error;    // how standard error begins
  };
  const Case cases[] = {
      // Room for the scratch copy of the log, not for the ADIF file.
      {"the ADIF file cannot be written", "prlimit --fsize=1400 -- ", "tmp",
       "orb-host: module message: ADIF EXPORT FAILED: Can not write ADIF file out.adi\n"
       "orb-host: error: cannot write out.adi: the module's export failed (ADIF EXPORT "
       "FAILED: Can not write ADIF file out.adi)\n"},
      // The module reads a backslash as a folder separator, on Linux too.
      // Without /proc (a mount namespace hides it) the host log cannot be
      // unnamed and is written under a name in the temporary folder; in a
      // folder of such a name it is one the module cannot open, and it
      // aborts the export.
      {"the host log cannot be read", withoutProc, "tmp\\x",
       "orb-host: module message: ADIF EXPORT ABORTED: Can not open log file "},
  };
  bool skipped = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.before == withoutProc && (geteuid() != 0 || sanitized)) {
      skipped = true;  // hiding /proc takes root, and a sanitizer's runtime needs it
      continue;
    }
    orb::testing::TempDir folder, tmp;
    folder.write("log.cbr", readSource("fixtures/small-log.cbr"));
    folder.write("out.adi", earlierText);
    fs::create_directory(tmp.pathOf(c.scratch));
    std::vector<std::string> args = {"--data", ORB_DATA_DIR};
    // Without /proc orb-host cannot find its own folder, nor the module in it.
    if (c.before == withoutProc)
      args.insert(args.end(),
                  {"--module", (fs::path(hostExe()).parent_path() / "libORB.so").string()});
    args.insert(args.end(), {"adif", "log.cbr", "-o", "out.adi", "--newline-after", "call"});
    const HostRun run = runShell(folder.path(), tmp.pathOf(c.scratch), c.before, args, "");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err.rfind(c.error, 0), 0u) << run.err;
    // The module's message, its first line, is the reason of the error
    // line that ends the run.
    const std::string shown = "orb-host: module message: ";
    const std::string message = run.err.substr(shown.size(), run.err.find('\n') - shown.size());
    EXPECT_EQ(run.err, shown + message +
                           "\norb-host: error: cannot write out.adi: the module's "
                           "export failed (" +
                           message + ")\n");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(orb::testing::TempDir::read(folder.pathOf("out.adi")), earlierText);
    EXPECT_EQ(namesIn(folder.path()), (std::set<std::string>{"log.cbr", "out.adi"}));
    EXPECT_EQ(namesIn(tmp.path()), std::set<std::string>{c.scratch});
  }
  if (skipped) GTEST_SKIP() << "the unreadable host log needs /proc hidden: root, no sanitizer";
}

// A log of `qsos` QSOs with calls of their own, long enough to replay that
// a run can be caught at work.
std::string largeLog(int qsos) {
  const std::string fixture = readSource("fixtures/small-log.cbr");
  std::string log = fixture.substr(0, fixture.find("QSO:"));
  for (int i = 0; i < qsos; ++i) {
    std::string call = "K" + std::to_string(i % 10);
    for (int n = i / 10, letter = 0; letter < 3; ++letter, n /= 26) call += char('A' + n % 26);
    char line[96];
    std::snprintf(line, sizeof line,
                  "QSO: 14025 CW 2025-05-24 %02d%02d DL2ORB 599 001 %s 599 101\n", i / 60 % 24,
                  i % 60, call.c_str());
    log += line;
  }
  return log + "END-OF-LOG:\n";
}

// Whether process `pid` has a file open whose path begins with `folder`/.
bool holdsAFileIn(pid_t pid, const std::string& folder) {
  std::error_code error;
  for (const auto& entry : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
    const fs::path target = fs::read_symlink(entry.path(), error);
    if (!error && target.string().rfind(folder + "/", 0) == 0) return true;
  }
  return false;
}

// Starts orb-host with `args` in `folder`, as the leader of a process group
// of its own, with its scratch files going to `tmp`.
pid_t startHost(const std::string& folder, const std::string& tmp,
                const std::vector<std::string>& args) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  std::vector<std::string> words = {hostExe()};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  std::string tmpdir = "TMPDIR=" + tmp, locale = "LC_ALL=C";
  char* environment[] = {tmpdir.data(), locale.data(), nullptr};
  pid_t pid = -1;
  const int started = posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), environment);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  return started == 0 ? pid : -1;
}

TEST(HostFiles, ARunKilledAtWorkLeavesNothingInTheTemporaryFolderNorBesideTheOutput) {
  // adif holds the host log in scratch files while the module exports it;
  // score --jobs holds the output files of the processes it started.
  const std::vector<std::vector<std::string>> runs = {
      {"--data", ORB_DATA_DIR, "adif", "big.cbr", "-o", "out.adi"},
      {"--data", ORB_DATA_DIR, "score", "--jobs", "2", "big.cbr", "big2.cbr", "big3.cbr"},
  };
  const std::string log = largeLog(40000);
  for (const std::vector<std::string>& args : runs) {
    SCOPED_TRACE(args[2]);
    orb::testing::TempDir folder, tmp;
    for (const char* name : {"big.cbr", "big2.cbr", "big3.cbr"}) folder.write(name, log);
    folder.write("out.adi", earlierText);
    const std::set<std::string> before = namesIn(folder.path());

    const pid_t pid = startHost(folder.path(), tmp.path(), args);
    ASSERT_GT(pid, 0);
    // Caught at work: it holds a scratch file of the temporary folder.
    bool atWork = false;
    int status = 0;
    while (!(atWork = holdsAFileIn(pid, tmp.path())) && waitpid(pid, &status, WNOHANG) == 0)
      std::this_thread::yield();
    ASSERT_TRUE(atWork) << "the run ended before it was seen at work";
    ASSERT_EQ(kill(-pid, SIGKILL), 0);
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFSIGNALED(status));
    // The processes it started end with it; what they held goes with them.
    while (kill(-pid, 0) == 0) std::this_thread::yield();

    EXPECT_EQ(namesIn(tmp.path()), std::set<std::string>{});
    EXPECT_EQ(namesIn(folder.path()), before);
    EXPECT_EQ(orb::testing::TempDir::read(folder.pathOf("out.adi")), earlierText);
  }
}

TEST(HostFiles, StandardOutputToAFullDeviceFailsWithOneLine) {
  for (const char* command : {"score", "check", "demo"}) {
    SCOPED_TRACE(command);
    std::vector<std::string> args = {"--data", ORB_DATA_DIR, command};
    if (std::string(command) == "score") args.push_back(ORB_DATA_DIR "/sample-log-cw.cbr");
    // The same command with an output that takes it runs well.
    orb::testing::TempDir folder;
    const HostRun run = runShell(folder.path(), folder.path(), "", args, "");
    ASSERT_EQ(run.status, 0) << run.err;
    orb::testing::TempDir capture;
    std::string line = quoted(hostExe());
    for (const std::string& arg : args) line += " " + quoted(arg);
    line += " >/dev/full 2>" + quoted(capture.pathOf("err"));
    const int raw = std::system(line.c_str());
    EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 1);
    EXPECT_EQ(orb::testing::TempDir::read(capture.pathOf("err")),
              "orb-host: error: cannot write standard output: No space left on device\n");
  }
}

}  // namespace
}  // namespace orb::host_test
