// orb-host score and demo, end to end: logs in, exact summaries out.
#include <gtest/gtest.h>

#include "host_runner.h"

namespace orb::host_test {
namespace {

const std::string kFixtures = "fixtures";

std::vector<std::string> scoreArgs(const std::vector<std::string>& logs) {
  std::vector<std::string> args = {"--data", ORB_DATA_DIR, "score"};
  args.insert(args.end(), logs.begin(), logs.end());
  return args;
}

TEST(HostScore, SummariesMatchTheExpectedFiles) {
  struct Case {
    const char* log;
    const char* expected;
    int status;
  };
  const Case cases[] = {
      {"fixtures/small-log.cbr", "expected/small-log.score.txt", 0},
      {"fixtures/problem-log.cbr", "expected/problem-log.score.txt", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.log);
    const HostRun run = runHost(testSourceDir(), scoreArgs({c.log}));
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_EQ(run.out, readSource(c.expected));
  }
}

TEST(HostScore, ModuleMessagesOfRefusedQsosReachStandardError) {
  const HostRun run = runHost(testSourceDir(), scoreArgs({"fixtures/problem-log.cbr"}));
  const std::vector<std::string> messages = linesBeginning(run.err, "orb-host: module message: ");
  // The QSO outside the band plan never reaches the module.
  const std::vector<std::string> expected = {
      "orb-host: module message: LOGGING ABORTED: No sequence number in received exchange",
  };
  EXPECT_EQ(messages, expected);
}

TEST(HostScore, ModuleLinesScoreAsTheCabrilloLogOfTheSameQsos) {
  const HostRun cabrillo = runHost(testSourceDir(), scoreArgs({"fixtures/small-log.cbr"}));
  const HostRun lines =
      runHost(testSourceDir(), scoreArgs({"fixtures/small-log-module-lines.txt"}));
  ASSERT_EQ(lines.status, 0) << lines.err;
  // Everything but the line naming the log file is the same.
  auto withoutLogLine = [](const std::string& text) { return text.substr(text.find("Own call:")); };
  EXPECT_EQ(withoutLogLine(lines.out), withoutLogLine(cabrillo.out));
}

TEST(HostScore, SeveralLogsAreOneReplayWithFileNamesInTheLists) {
  const HostRun run =
      runHost(testSourceDir(), scoreArgs({"fixtures/small-log.cbr", "fixtures/problem-log.cbr"}));
  EXPECT_EQ(run.status, 2);
  // K1QAB on 20 m was first worked in the first log.
  EXPECT_NE(run.out.find("  fixtures/problem-log.cbr:3: K1QAB_20, first worked at "
                         "fixtures/small-log.cbr:11\n"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("  fixtures/problem-log.cbr:6: QSO line has 8 fields"), std::string::npos)
      << run.out;
}

TEST(HostScore, CallOptionReplacesTheOwnCallOfTheHeader) {
  // Seen from a US station the K1 QSOs are in the own country (1 point),
  // the Germans in another continent.
  const HostRun run = runHost(testSourceDir(), {"--data", ORB_DATA_DIR, "score", "--call", "W1QQQ",
                                                "fixtures/small-log.cbr"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("Own call: W1QQQ\n"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("DL2ORB"), std::string::npos) << run.out;
}

TEST(HostDemo, PrintsTheScoreOfTheBundledSampleLog) {
  const HostRun demo = runHost(testSourceDir(), {"--data", ORB_DATA_DIR, "demo"});
  ASSERT_EQ(demo.status, 0) << demo.err;
  const HostRun score =
      runHost(testSourceDir(), scoreArgs({std::string(ORB_DATA_DIR) + "/sample-log-cw.cbr"}));
  // The demo is the score of the sample log with the CW contest.
  EXPECT_EQ(demo.out, "Demo: the bundled ORB-CW contest and sample log\n\n" + score.out);
  EXPECT_NE(demo.out.find("Log: "), std::string::npos);
  EXPECT_NE(demo.out.find("(300 QSOs read)"), std::string::npos);
  EXPECT_NE(demo.out.find("Dupes (not scored): 2\n"), std::string::npos);
  EXPECT_NE(demo.out.find("Malformed lines: 0\n"), std::string::npos);
}

}  // namespace
}  // namespace orb::host_test
