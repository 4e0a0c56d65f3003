// orb-host cabrillo, end to end: a Cabrillo log in, the exact Cabrillo log out.
#include <gtest/gtest.h>

#include <algorithm>

#include "host_runner.h"

namespace orb::host_test {
namespace {

TEST(HostCabrillo, WritesTheExpectedLogToAFileAndToStandardOutput) {
  orb::testing::TempDir out;
  const HostRun toFile = runHost(
      testSourceDir(),
      {"--data", ORB_DATA_DIR, "cabrillo", "fixtures/small-log.cbr", "-o", out.pathOf("log.cbr")});
  ASSERT_EQ(toFile.status, 0) << toFile.err;
  // With -o the log goes to the file alone; standard output has to stay empty.
  EXPECT_EQ(toFile.out, "");
  EXPECT_EQ(orb::testing::TempDir::read(out.pathOf("log.cbr")),
            readSource("expected/small-log.cabrillo"));
  // Without -o the same log must appear on standard output, byte for byte equal to what the file
  // held.
  const HostRun toStdout =
      runHost(testSourceDir(), {"--data", ORB_DATA_DIR, "cabrillo", "fixtures/small-log.cbr"});
  EXPECT_EQ(toStdout.out, readSource("expected/small-log.cabrillo"));
}

TEST(HostCabrillo, ItsOwnOutputConvertsToTheSameLog) {
  orb::testing::TempDir out;
  // The input is the stored expected log, not the output of a run, so this test does not depend on
  // the first one passing. Converting it must change nothing, neither order nor spacing.
  const std::string first = out.write("first.cbr", readSource("expected/small-log.cabrillo"));
  const HostRun again = runHost(out.path(), {"--data", ORB_DATA_DIR, "cabrillo", first});
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(again.out, readSource("expected/small-log.cabrillo"));
}

TEST(HostCabrillo, CategoriesComeFromOptionsHeaderOrTheContestsFirstEntry) {
  orb::testing::TempDir folder;
  const std::string noHeader =
      folder.write("bare.cbr", "QSO: 14025 CW 2025-05-24 0001 DL2ORB 599 001 K1QAB 599 101\n");
  struct Case {
    std::vector<std::string> options;
    std::string log;
    std::string expectedPower, expectedOperator;
  };
  // The first two cases differ only in the option, which wins over the log's LOW and may be given
  // in lower case. The bare log has no header, so its HIGH cannot come from there.
  const Case cases[] = {
      {{}, "fixtures/small-log.cbr", "LOW", "SINGLE-OP"},
      {{"--category-power", "qrp"}, "fixtures/small-log.cbr", "QRP", "SINGLE-OP"},
      {{"--category-operator", "MULTI-OP"}, "fixtures/small-log.cbr", "LOW", "MULTI-OP"},
      {{}, noHeader, "HIGH", "SINGLE-OP"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.log + " " + (c.options.empty() ? "" : c.options[0]));
    std::vector<std::string> args = {"--data", ORB_DATA_DIR, "cabrillo", c.log};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const HostRun run = runHost(testSourceDir(), args);
    EXPECT_EQ(run.status, 0) << run.err;
    // The whole list is compared, so a category line that is missing or written twice fails as
    // well as a wrong value.
    EXPECT_EQ(linesBeginning(run.out, "CATEGORY-POWER: "),
              std::vector<std::string>{"CATEGORY-POWER: " + c.expectedPower});
    EXPECT_EQ(linesBeginning(run.out, "CATEGORY-OPERATOR: "),
              std::vector<std::string>{"CATEGORY-OPERATOR: " + c.expectedOperator});
  }
}

TEST(HostCabrillo, ProblemsGoToStandardErrorAndTheLogKeepsEveryQsoLine) {
  const HostRun run =
      runHost(testSourceDir(), {"--data", ORB_DATA_DIR, "cabrillo", "fixtures/problem-log.cbr"});
  // Status 2 tells of problems in a log that was written all the same.
  EXPECT_EQ(run.status, 2);
  // Ten QSO lines and a stray one: three malformed QSO lines, two refused
  // (one outside the band plan), five logged with the dupes among them; all
  // ten are written, the malformed ones as they stand.
  const std::vector<std::string> written = linesBeginning(run.out, "QSO: ");
  // The input is searched for "QSO:" without the blank, so that a malformed line counts whatever
  // follows the colon.
  EXPECT_EQ(written.size(), linesBeginning(readSource("fixtures/problem-log.cbr"), "QSO:").size())
      << run.out;
  // The frequency holds the letter O in place of a zero, so it is no number. The line must come
  // back with its uneven spacing too, which shows that it is copied and not laid out anew.
  EXPECT_NE(
      std::find(written.begin(), written.end(),
                "QSO: 14O32 CW 2025-05-24 0018 DL2ORB        599 006    G4QAC         599 017"),
      written.end())
      << run.out;
  // The count equals the three malformed lines, the two refused ones and the stray one together: 3
  // + 2 + 1 = 6.
  EXPECT_EQ(linesBeginning(run.err, "orb-host: line ").size(), 6u) << run.err;
  EXPECT_NE(run.err.find("orb-host: 2 QSO line(s) the module did not log were written from the "
                         "log's own fields\n"),
            std::string::npos)
      << run.err;
  EXPECT_NE(
      run.err.find("orb-host: 3 malformed QSO line(s) were written as they stand in the log\n"),
      std::string::npos)
      << run.err;
  // The two refusals have different causes, and each message must carry its own: here the received
  // exchange lacks a number, while in the next one the frequency lies outside the bands.
  EXPECT_NE(run.err.find("orb-host: line 7: G4QAB not logged: LOGGING ABORTED: No sequence "
                         "number in received exchange\n"),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("orb-host: line 10: G4QAE not logged: 10120 kHz lies in no band of the "
                         "contest's band plan\n"),
            std::string::npos)
      << run.err;
}

}  // namespace
}  // namespace orb::host_test
