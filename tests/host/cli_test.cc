// orb-host's command line: help for every command, errors as one line.
#include <gtest/gtest.h>

#include "host_runner.h"

namespace orb::host_test {
namespace {

TEST(HostCommandLine, EveryCommandHasItsHelp) {
  const char* const names[] = {"demo", "check", "score", "cabrillo", "adif", "spots"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    const HostRun run = runHost(testSourceDir(), {name, "--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.rfind(std::string("usage: orb-host ") + name, 0), 0u) << run.out;
    EXPECT_EQ(run.err, "");
  }
  const HostRun program = runHost(testSourceDir(), {"--help"});
  EXPECT_EQ(program.status, 0);
  for (const char* name : names)
    EXPECT_NE(program.out.find(std::string("\n  ") + name + " "), std::string::npos) << name;
}

TEST(HostCommandLine, ErrorsAreOneLineAndAFailingStatus) {
  orb::testing::TempDir folder;
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const Case cases[] = {
      {{"score", "missing.cbr"}, "cannot read log file missing.cbr: no such file"},
      {{"score"}, "score needs at least one LOG file"},
      {{"score", "--frobnicate", "x.cbr"}, "unknown option --frobnicate"},
      {{"score", "--contest"}, "option --contest needs a value"},
      {{"score", "--contest", "nowhere.def", "x.cbr"},
       "cannot read contest definition nowhere.def: no such file"},
      {{"fly"}, "unknown command fly (orb-host --help lists them)"},
      {{"cabrillo", "a.cbr", "b.cbr"}, "cabrillo needs exactly one LOG file"},
      {{"spots", "--sort", "random", "spots.txt"},
       "--sort takes freq, freq-down, newest or oldest, not \"random\""},
      {{"--now", "yesterday", "check"},
       "--now needs a time such as \"2025-05-24 12:00\", not \"yesterday\""},
      {{"--now", "2025-02-29 12:00", "check"},
       "--now needs a time such as \"2025-05-24 12:00\", not \"2025-02-29 12:00\""},
      {{"--data", "/nonexistent", "check"},
       "data folder /nonexistent holds no contests/ORB-CW.def"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    std::vector<std::string> args = {"--data", ORB_DATA_DIR};
    if (c.args[0] == "--data") args.clear();
    args.insert(args.end(), c.args.begin(), c.args.end());
    const HostRun run = runHost(folder.path(), args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "orb-host: error: " + c.message + "\n");
    EXPECT_EQ(run.out, "");
  }
}

TEST(HostCommandLine, CategoryNotOfferedByTheContestIsAnError) {
  const HostRun run =
      runHost(testSourceDir(), {"--data", ORB_DATA_DIR, "cabrillo", "fixtures/small-log.cbr",
                                "--category-power", "KILOWATT"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "orb-host: error: --category-power KILOWATT is not offered by the contest (HIGH, "
            "LOW, QRP)\n");
}

}  // namespace
}  // namespace orb::host_test
