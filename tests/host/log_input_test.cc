// What orb-host makes of the log files it is given, the same for every
// command that reads a log: files that cannot be read say why, a file that
// is no log and a log without QSOs are refused in one line, a byte-order
// mark is read past.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>

#include "host_runner.h"

namespace orb::host_test {
namespace {

// Tests copy this fixture into a temporary folder through readSource, so the commands run on the
// copy and the fixture itself stays unchanged.
const std::string smallLog = "fixtures/small-log.cbr";

// The arguments of `command` reading `log` (an output beside it where the
// command needs one).
std::vector<std::string> commandArgs(const std::string& command, const std::string& log,
                                     const orb::testing::TempDir& folder) {
  std::vector<std::string> args = {"--data", ORB_DATA_DIR, command, log};
  // Only report and adif are given an output file, out.report or out.adif in the test's folder.
  // For score and cabrillo no file is named, so the tests look at their standard output.
  if (command == "report" || command == "adif")
    args.insert(args.end(), {"-o", folder.pathOf("out." + command)});
  return args;
}

// Each test below runs once for each of these. A command added here also needs its ending in the
// consequence map, and an -o in commandArgs if it writes a file.
const char* const logCommands[] = {"score", "cabrillo", "adif", "report"};

TEST(HostLogInput, AFileThatIsNoLogOrHoldsNoQsoIsOneLineForEveryCommand) {
  orb::testing::TempDir folder;
  // The length is given because a string built from the bare literal would stop at its first NUL.
  // The 13 bytes are the 12 written here and the terminating NUL. The first NUL follows six bytes,
  // so the message, counting from 1, says byte 7. The literal is split after \x7f because the E
  // would otherwise be read as another hex digit of the escape.
  const std::string binary = folder.write("binary.cbr", std::string("\x7f"
                                                                    "ELF\x01\x01\0\0QSO:",
                                                                    13));
  const std::string adif = folder.write(
      "log.adi", "ADIF export\n<ADIF_VER:5>3.1.0\n<EOH>\n<CALL:5>K1QAB<QSO_DATE:8>20250524<EOR>\n");
  const std::string empty = folder.write("empty.cbr", "");
  // White space alone is treated like an empty file, as a log without QSOs and not as another file
  // format.
  const std::string blank = folder.write("blank.cbr", "\n  \r\n");
  // START-OF-LOG: is enough to pass as a log, so this file gets as far as the refusal for having
  // no QSO.
  const std::string headerOnly =
      folder.write("header.cbr", "START-OF-LOG: 3.0\nCALLSIGN: DL2ORB\nEND-OF-LOG:\n");
  struct Case {
    std::string log, error;  // the error after the log's name
  };
  const Case cases[] = {
      {binary, " is not a Cabrillo log: it holds binary data (a NUL byte at byte 7)"},
      {adif,
       " is not a Cabrillo log: none of its lines begins with START-OF-LOG: or QSO: (another "
       "file format?)"},
      {empty, " holds no QSO line; "},
      {blank, " holds no QSO line; "},
      {headerOnly, " holds no QSO line; "},
  };
  // The refusal of a log without QSOs ends with what the command did not do. For score and an
  // empty file the whole text after the name is " holds no QSO line; nothing to score".
  const std::map<std::string, std::string> consequence = {{"score", "nothing to score"},
                                                          {"cabrillo", "no Cabrillo log written"},
                                                          {"adif", "nothing exported"},
                                                          {"report", "no report written"}};
  for (const Case& c : cases)
    for (const std::string command : logCommands) {
      SCOPED_TRACE(command + " " + c.log);
      const HostRun run = runHost(folder.path(), commandArgs(command, c.log, folder));
      EXPECT_EQ(run.status, 1);
      // The two "not a Cabrillo log" errors are already complete and the same for every command;
      // only the errors that end in "; " take the command's own ending.
      const bool noQso = c.error.find("no QSO") != std::string::npos;
      EXPECT_EQ(run.err, "orb-host: error: " + c.log + c.error +
                             (noQso ? consequence.at(command) : std::string()) + "\n");
      EXPECT_EQ(run.out, "");
      // TempDir::read gives "<missing>" for a file that is not there. The folder is shared by all
      // cases, so an output left behind by one refused log would also show up in the later cases
      // of that command.
      EXPECT_EQ(orb::testing::TempDir::read(folder.pathOf("out." + command)), "<missing>");
    }
}

TEST(HostLogInput, AFileThatCannotBeReadSaysWhyInTheUsersTerms) {
  orb::testing::TempDir folder;
  // This readable log also serves the path log.cbr/inside.cbr below, which needs a plain file
  // where a folder should be.
  const std::string log = folder.write("log.cbr", readSource(smallLog));
  std::filesystem::create_directory(folder.pathOf("folder.cbr"));
  // Opening a pipe for reading blocks while nobody writes to it, so a command that simply opened
  // this one would hang instead of reporting an error.
  ASSERT_EQ(mkfifo(folder.pathOf("pipe.cbr").c_str(), 0600), 0);
  // A relative link target is resolved in the link's own folder, so this link leads to itself.
  std::filesystem::create_symlink("loop.cbr", folder.pathOf("loop.cbr"));
  std::filesystem::create_symlink("gone.cbr", folder.pathOf("dangling.cbr"));
  const std::string huge = folder.write("huge.cbr", "");
  // 65 << 20 is 68157440 bytes, 1 MB over the limit named in the message. The file is only
  // extended, not written, which on most file systems takes hardly any disk space.
  std::filesystem::resize_file(huge, std::uintmax_t{65} << 20);
  const std::string locked = folder.write("locked.cbr", readSource(smallLog));
  std::filesystem::permissions(locked, std::filesystem::perms::none);
  struct Case {
    std::string name, reason;
  };
  std::vector<Case> cases = {
      {"missing.cbr", "no such file"},
      {"folder.cbr", "it is a folder, not a file"},
      {"pipe.cbr", "it is a pipe (FIFO), not a file"},
      {"loop.cbr", "it is a link loop (a symbolic link that leads back to itself)"},
      {"dangling.cbr", "it is a symbolic link to a file that does not exist"},
      {"log.cbr/inside.cbr", "a part of its path is a file, not a folder"},
      {"huge.cbr", "it is larger than 64 MB, the largest file orb-host reads"},
  };
  // The superuser reads a file whatever its permissions say.
  if (geteuid() != 0) cases.push_back({"locked.cbr", "permission denied"});
  for (const Case& c : cases)
    for (const std::string command : logCommands) {
      SCOPED_TRACE(command + " " + c.name);
      const HostRun run = runHost(folder.path(), commandArgs(command, c.name, folder));
      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(run.err,
                "orb-host: error: cannot read log file " + c.name + ": " + c.reason + "\n");
    }
}

TEST(HostLogInput, AByteOrderMarkIsReadPast) {
  orb::testing::TempDir folder;
  folder.write("plain.cbr", readSource(smallLog));
  folder.write("marked.cbr", "\xEF\xBB\xBF" + readSource(smallLog));
  for (const std::string command : logCommands) {
    SCOPED_TRACE(command);
    const HostRun plain = runHost(folder.path(), commandArgs(command, "plain.cbr", folder));
    // Both runs write to the same out file, so the plain log's output has to be read before the
    // marked run replaces it.
    const std::string plainOut = orb::testing::TempDir::read(folder.pathOf("out." + command));
    const HostRun marked = runHost(folder.path(), commandArgs(command, "marked.cbr", folder));
    const std::string markedOut = orb::testing::TempDir::read(folder.pathOf("out." + command));
    EXPECT_EQ(marked.status, plain.status) << marked.err;
    // The output may name the log, so the names are made equal before comparing. The search goes
    // on from the start of the replacement, which ends only because "plain.cbr" does not contain
    // "marked.cbr".
    auto named = [](std::string text, const std::string& from, const std::string& to) {
      for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at))
        text.replace(at, from.size(), to);
      return text;
    };
    EXPECT_EQ(named(marked.out, "marked.cbr", "plain.cbr"), plain.out);
    EXPECT_EQ(named(marked.err, "marked.cbr", "plain.cbr"), plain.err);
    EXPECT_EQ(named(markedOut, "marked.cbr", "plain.cbr"), plainOut);
  }
  // The header line after the mark is read: the log keeps its own call.
  const HostRun score = runHost(folder.path(), {"--data", ORB_DATA_DIR, "score", "marked.cbr"});
  EXPECT_NE(score.out.find("Own call: DL2ORB\n"), std::string::npos) << score.out;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool sanitized = true;  // the sanitizers need more address space than any limit
#else
constexpr bool sanitized = false;
#endif

TEST(HostLogInput, RunningOutOfMemorySaysWhatThereWasNotEnoughMemoryFor) {
  if (sanitized) GTEST_SKIP() << "an address space limit stops the sanitizers";
  orb::testing::TempDir folder;
  const std::string line =
      "QSO: 14025 CW 2025-05-24 0001 DL2ORB        599 001    K1QAB         599 101\n";
  // The log grows to just over 60 MB, which is below the 64 MB limit on size; a larger one would
  // be refused for its size before memory ran out.
  std::string log = "START-OF-LOG: 3.0\nCALLSIGN: DL2ORB\n";
  while (log.size() < (std::size_t{60} << 20)) log += line;
  folder.write("big.cbr", log);
  log = {};
  // 50 MB of address space: orb-host starts, the 60 MB log does not fit.
  const std::string limit = "ulimit -v 51200; ";
  // Without this probe, a program too large to start under the limit would look like a wrong error
  // message.
  if (runCaptured(limit + quoted(hostExe()) + " --version").status != 0)
    GTEST_SKIP() << "orb-host does not start within the limit here";
  for (const std::string command : logCommands) {
    SCOPED_TRACE(command);
    // The command line is put together here because the limit has to be set in the same shell that
    // then starts orb-host; the test process itself stays unlimited.
    const HostRun run =
        runCaptured("cd " + quoted(folder.path()) + " && " + limit + "LC_ALL=C " +
                    quoted(hostExe()) + quotedArgs(commandArgs(command, "big.cbr", folder)));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "orb-host: error: not enough memory to read log file big.cbr\n");
  }
}

}  // namespace
}  // namespace orb::host_test
