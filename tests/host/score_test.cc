// orb-host score and demo, end to end: logs in, exact summaries out.
#include <gtest/gtest.h>

#include "host_runner.h"

namespace orb::host_test {
namespace {

const std::string fixturesFolder = "fixtures";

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

// Count of the places `part` occurs in `text`.
size_t occurrences(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST(HostScore, EachRefusedQsoIsReportedOnceWithItsMessage) {
  const HostRun run = runHost(testSourceDir(), scoreArgs({"fixtures/problem-log.cbr"}));
  const std::string all = run.out + run.err;
  // The module's message is on the refusal's line and nowhere else.
  EXPECT_EQ(occurrences(all, "No sequence number in received exchange"), 1u) << all;
  EXPECT_NE(run.out.find("  line 7: G4QAB not logged: LOGGING ABORTED: No sequence number in "
                         "received exchange\n"),
            std::string::npos)
      << run.out;
  // The QSO outside the band plan never reaches the module.
  EXPECT_EQ(occurrences(all, "G4QAE"), 1u) << all;
  EXPECT_EQ(linesBeginning(run.err, "orb-host: module message: "), std::vector<std::string>{});
}

TEST(HostScore, DupesNameTheCallAndTheBand) {
  const HostRun run = runHost(testSourceDir(), scoreArgs({"fixtures/problem-log.cbr"}));
  EXPECT_NE(run.out.find("\n  K1QAB on 20 m, line 5, first worked at line 3\n"), std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("\n  F5QAA on 40 m, line 12, first worked at line 4\n"), std::string::npos)
      << run.out;
  // Not the module's dupe key.
  EXPECT_EQ(run.out.find("K1QAB_20"), std::string::npos) << run.out;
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
