// orb-host score over several logs: each scored on its own, a summary table
// of them, the same in parallel processes; the contest chosen by the log's
// modes, and a log that does not fit its contest said to be so.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "host_runner.h"

namespace orb::host_test {
namespace {

// Runs orb-host on one or several logs and checks the text and exit status it gives back. Scores
// are compared rather than spelled out: figuresOfReport reads the report of a log scored alone,
// figuresOfRow reads the same log's row in a summary, and both fill a Figures, so the two can be
// tested for equality. Runs in parallel are held against a run with one job, and a contest chosen
// by the program against the same contest named by option. The expected status is 0 when the logs
// are scored, 1 for a log or option that cannot be used and 2 for a log that does not fit its
// contest.
std::vector<std::string> scoreArgs(const std::vector<std::string>& logs,
                                   const std::vector<std::string>& options = {}) {
  // The options stand between the command and the logs, so that an option such as --jobs is
  // followed by its value and not by a path.
  std::vector<std::string> args = {"--data", ORB_DATA_DIR, "score"};
  args.insert(args.end(), options.begin(), options.end());
  args.insert(args.end(), logs.begin(), logs.end());
  return args;
}

// The number after `label` on the line that begins with it.
int figureAfter(const std::string& report, const std::string& label) {
  // A missing or doubled line is recorded with EXPECT, since ASSERT cannot be used in a function
  // that returns a value. With no line the figure is -1, which keeps front() off an empty vector.
  // stoi skips the blanks that pad a figure after its label.
  const std::vector<std::string> lines = linesBeginning(report, label);
  EXPECT_EQ(lines.size(), 1u) << label << " in\n" << report;
  return lines.empty() ? -1 : std::stoi(lines.front().substr(label.size()));
}

// Holds what a report and a summary row both show. The claimed score, the difference from it and
// the path are in the row too, but stay out of the comparison.
struct Figures {
  std::string call;
  int qsos = 0, dupes = 0, refused = 0, points = 0, multipliers = 0, score = 0;
  bool operator==(const Figures&) const = default;
};

// gtest prints the two sides of a failed EXPECT_EQ through this operator, so a mismatch shows
// named figures.
std::ostream& operator<<(std::ostream& out, const Figures& f) {
  return out << f.call << " " << f.qsos << " QSOs, " << f.dupes << " dupes, " << f.refused
             << " refused, " << f.points << " points, " << f.multipliers << " mults, score "
             << f.score;
}

// The figures a report of one log of the CW contest gives.
Figures figuresOfReport(const std::string& report) {
  Figures f;
  const std::vector<std::string> calls = linesBeginning(report, "Own call: ");
  // 10 is the length of "Own call: ", blank included.
  if (!calls.empty()) f.call = calls.front().substr(10);
  const std::vector<std::string> logLines = linesBeginning(report, "Log: ");
  // The count stands in the last parenthesis of the line, as in "(300 QSOs read)". Searching from
  // the end passes over a parenthesis in the log's path, and stoi stops at the blank after 300.
  if (!logLines.empty())
    f.qsos = std::stoi(logLines.front().substr(logLines.front().rfind('(') + 1));
  f.dupes = figureAfter(report, "Dupes (not scored): ");
  f.refused = figureAfter(report, "Refused QSOs: ");
  f.points = figureAfter(report, "CW points:");
  f.multipliers = figureAfter(report, "Multipliers:");
  f.score = figureAfter(report, "Score:");
  return f;
}

// The columns of the summary row of `path`.
std::vector<std::string> rowOf(const std::string& out, const std::string& path) {
  // The search starts at the summary because the reports before it name their logs as well.
  // Without a summary the failure is recorded and the whole output is searched, since substr(npos)
  // would throw.
  const size_t summary = out.find("\nSummary: ");
  EXPECT_NE(summary, std::string::npos) << out;
  std::istringstream lines(out.substr(summary == std::string::npos ? 0 : summary));
  for (std::string line; std::getline(lines, line);) {
    // A row ends with two blanks and the path. The length is tested first: for a shorter line the
    // unsigned subtraction would wrap and compare would throw. Notes such as "  PATH: not scored:
    // ..." do not end with the path and are passed over.
    if (line.size() <= path.size() + 2 ||
        line.compare(line.size() - path.size() - 2, std::string::npos, "  " + path) != 0)
      continue;
    std::istringstream words(line);
    std::vector<std::string> columns;
    for (std::string word; words >> word;) columns.push_back(word);
    return columns;
  }
  ADD_FAILURE() << "no summary row of " << path << " in\n" << out;
  return {};
}

// For logs that were scored only: the row of one that was not has "-" in place of figures, and
// stoi throws on that. A row of another width is reported and gives empty Figures, which then fail
// the caller's comparison.
Figures figuresOfRow(const std::string& out, const std::string& path) {
  const std::vector<std::string> c = rowOf(out, path);
  if (c.size() != 10) {
    ADD_FAILURE() << "the row of " << path << " has " << c.size() << " columns";
    return {};
  }
  // Columns 0 to 6 are in the order of the members of Figures, so a change to either order must be
  // made in both.
  return {c[0],
          std::stoi(c[1]),
          std::stoi(c[2]),
          std::stoi(c[3]),
          std::stoi(c[4]),
          std::stoi(c[5]),
          std::stoi(c[6])};
}

// A CW log of `qsos` QSOs of distinct stations, to make one scoring process
// take longer than another.
std::string generatedLog(const std::string& call, int qsos) {
  std::string log = "START-OF-LOG: 3.0\nCALLSIGN: " + call + "\n";
  const char* const prefixes[] = {"DL", "F", "G", "JA", "K", "PY", "VK", "ZS"};
  for (int n = 0; n < qsos; ++n) {
    // The digit and three letters spell n, the lowest place first, so no call repeats below 10 *
    // 26^3 = 175,760 QSOs. For n = 2999 the prefix is ZS (2999 % 8 = 7), the digit 9, and 299
    // gives N, L, A: ZS9NLA.
    std::string worked = std::string(prefixes[n % 8]) + std::to_string(n % 10);
    for (int rest = n / 10, i = 0; i < 3; ++i, rest /= 26)
      worked += static_cast<char>('A' + rest % 26);
    char line[160];
    // The QSOs are a minute apart and alternate between 40 m and 20 m. The clock starts again at
    // 0000 after 1440 QSOs while the date stays, and the received number runs from 1 to 997, so it
    // is not 0.
    std::snprintf(line, sizeof line,
                  "QSO: %5d CW 2025-05-24 %02d%02d %-13s 599 %03d    %-13s 599 %03d\n",
                  n % 2 ? 14025 : 7012, n / 60 % 24, n % 60, call.c_str(), n % 1000, worked.c_str(),
                  n % 997 + 1);
    log += line;
  }
  return log + "END-OF-LOG:\n";
}

// The paths are relative to testSourceDir(). The program prints them as they were given, which is
// what lets rowOf find a row by the same string.
const std::string smallLog = "fixtures/small-log.cbr";
const std::string secondLog = "fixtures/second-station.cbr";
const std::string problemLog = "fixtures/problem-log.cbr";

TEST(HostScoreLogs, TwoLogsGiveTwoReportsAndASummaryOfEachScoredAlone) {
  const HostRun both = runHost(testSourceDir(), scoreArgs({smallLog, secondLog}));
  const HostRun small = runHost(testSourceDir(), scoreArgs({smallLog}));
  const HostRun second = runHost(testSourceDir(), scoreArgs({secondLog}));
  // Stops here if the run failed, as the comparisons below would only repeat that failure.
  ASSERT_EQ(both.status, 0) << both.err;
  // Each report is the log's report alone: its own call, no dupe across the
  // two stations.
  EXPECT_EQ(both.out.substr(0, both.out.find("\nSummary: ")), small.out + "\n" + second.out);
  EXPECT_NE(second.out.find("Own call: K1ORB\n"), std::string::npos) << second.out;
  // The summary's figures are those of each log scored alone.
  EXPECT_EQ(figuresOfRow(both.out, smallLog), figuresOfReport(small.out));
  EXPECT_EQ(figuresOfRow(both.out, secondLog), figuresOfReport(second.out));
  // The log's own claimed score and how far the score is from it.
  const std::vector<std::string> row = rowOf(both.out, secondLog);
  // Guards the indexing below: column 7 is the claimed score, column 8 the score minus the claim.
  // A score of 150 against the claimed 120 would have to show 30 there.
  ASSERT_EQ(row.size(), 10u);
  EXPECT_EQ(row[7], "120");
  EXPECT_EQ(std::stoi(row[8]), figuresOfReport(second.out).score - 120);
  // A log that claims no score has a dash in this column.
  EXPECT_EQ(rowOf(both.out, smallLog).at(7), "-");
}

TEST(HostScoreLogs, JobsGiveTheSameReportsAndSummaryAsOneJob) {
  orb::testing::TempDir folder;
  // The first log takes longest, so the processes end in another order
  // than the logs were given.
  const std::string big = folder.write("big.cbr", generatedLog("OH2ORB", 3000));
  const std::vector<std::string> five = {big, smallLog, problemLog, "fixtures/missing.cbr",
                                         secondLog};
  // Twenty logs for two processes: each process scores several in turn.
  std::vector<std::string> twenty;
  // The test for 9 comes first because 9 is also a multiple of 3. The list becomes 13 copies of
  // the small log, 6 of the problem log and one path that does not exist.
  for (int i = 0; i < 20; ++i)
    twenty.push_back(i == 9 ? "fixtures/missing.cbr"
                            : folder.write("log" + std::to_string(i) + ".cbr",
                                           readSource(i % 3 ? smallLog : problemLog)));
  struct Case {
    const char* name;
    std::vector<std::string> logs;
    const char* jobs;
  };
  const Case cases[] = {{"five logs", five, "4"}, {"twenty logs", twenty, "2"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HostRun one = runHost(testSourceDir(), scoreArgs(c.logs, {"--jobs", "1"}));
    const HostRun many = runHost(testSourceDir(), scoreArgs(c.logs, {"--jobs", c.jobs}));
    // The problem log alone ends with status 2, so this also checks that a log that cannot be read
    // outranks it.
    EXPECT_EQ(one.status, 1) << one.err;  // the missing log could not be scored
    EXPECT_EQ(many.status, one.status);
    // Compared byte for byte: reports must come out in the order the logs were given, whichever
    // process ends first.
    EXPECT_EQ(many.out, one.out);
    EXPECT_EQ(many.err, one.err);
    EXPECT_NE(many.out.find("  fixtures/missing.cbr: not scored: cannot read log file "
                            "fixtures/missing.cbr: no such file\n"),
              std::string::npos)
        << many.out;
    for (const std::string& log : c.logs) {
      if (log.find("missing") != std::string::npos) continue;
      EXPECT_EQ(figuresOfRow(many.out, log),
                figuresOfReport(runHost(testSourceDir(), scoreArgs({log})).out))
          << log;
    }
  }
}

TEST(HostScoreLogs, TheLogsModesChooseTheContest) {
  struct Case {
    std::string log, contestLine, definition;
  };
  const Case cases[] = {
      {"fixtures/phone-log.cbr", "Contest: ORB Prefix Contest SSB (chosen by the log's phone QSOs)",
       "ORB-SSB.def"},
      {secondLog, "Contest: ORB Prefix Contest CW (chosen by the log's CW QSOs)", "ORB-CW.def"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.log);
    const HostRun chosen = runHost(testSourceDir(), scoreArgs({c.log}));
    const HostRun given = runHost(
        testSourceDir(),
        scoreArgs({c.log}, {"--contest", std::string(ORB_DATA_DIR) + "/contests/" + c.definition}));
    EXPECT_EQ(chosen.status, 0) << chosen.err;
    EXPECT_EQ(linesBeginning(chosen.out, "Contest: "), std::vector<std::string>{c.contestLine});
    // Everything after the contest's line is the score with that contest.
    EXPECT_EQ(chosen.out.substr(chosen.out.find('\n')), given.out.substr(given.out.find('\n')));
    // Two runs that both scored nothing would also agree, so the score must be above 0.
    EXPECT_GT(figureAfter(chosen.out, "Score:"), 0);
  }
}

TEST(HostScoreLogs, ALogOfTheOtherModeIsNotScoredAndSaysSo) {
  struct Case {
    std::string log, definition, reason;
  };
  const Case cases[] = {
      {"fixtures/phone-log.cbr", "ORB-CW.def",
       "Not scored: its 5 QSOs are all phone QSOs, and this contest scores CW QSOs only"},
      {secondLog, "ORB-SSB.def",
       "Not scored: its 6 QSOs are all CW QSOs, and this contest scores phone QSOs only"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.log);
    const HostRun run = runHost(
        testSourceDir(),
        scoreArgs({c.log}, {"--contest", std::string(ORB_DATA_DIR) + "/contests/" + c.definition}));
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_EQ(linesBeginning(run.out, "Not scored: "), std::vector<std::string>{c.reason})
        << run.out;
    EXPECT_EQ(run.out.find("Score:"), std::string::npos) << run.out;
  }
  // Among other logs it is a row without figures and a note.
  const HostRun mixed =
      runHost(testSourceDir(),
              scoreArgs({smallLog, "fixtures/phone-log.cbr"},
                        {"--contest", std::string(ORB_DATA_DIR) + "/contests/ORB-CW.def"}));
  // One log that was scored does not hide the other that was not: the status is still 2.
  EXPECT_EQ(mixed.status, 2);
  const std::vector<std::string> row = rowOf(mixed.out, "fixtures/phone-log.cbr");
  ASSERT_EQ(row.size(), 10u);
  // The log was read, so its QSOs are counted although its score is a dash.
  EXPECT_EQ(row[1], "5");
  EXPECT_EQ(row[6], "-");
  EXPECT_NE(mixed.out.find("  fixtures/phone-log.cbr: not scored: its 5 QSOs are all phone"),
            std::string::npos)
      << mixed.out;
}

TEST(HostScoreLogs, ALogOfAsManyCwAsPhoneQsosNeedsItsContestNamed) {
  orb::testing::TempDir folder;
  // One QSO of each mode is the smallest tie, and the run gives no --contest to settle it.
  const std::string log = folder.write(
      "even.cbr",
      "CALLSIGN: DL2ORB\n"
      "QSO: 14025 CW 2025-05-24 0001 DL2ORB        599 001    K1QAB         599 101\n"
      "QSO: 14250 PH 2025-05-24 0002 DL2ORB        59  002    F5QAA         59  015\n");
  const HostRun run = runHost(testSourceDir(), scoreArgs({log}));
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "orb-host: error: the log has as many CW as phone QSOs (1 each): name the contest "
            "with --contest\n");
  EXPECT_EQ(run.out, "");
}

TEST(HostScoreLogs, ALogTooLargeToReadIsNamedAndTheOthersAreScored) {
  orb::testing::TempDir folder;
  const std::string huge = folder.write("huge.cbr", "");
  // Lengthens the empty file to 65 MB, 68,157,440 bytes, just past the limit of 64 MB, without the
  // test having to write them.
  std::filesystem::resize_file(huge, std::uintmax_t{65} << 20);
  const HostRun run = runHost(testSourceDir(), scoreArgs({smallLog, huge}));
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "orb-host: error: cannot read log file " + huge +
                         ": it is larger than 64 MB, the largest file orb-host reads\n");
  EXPECT_EQ(figuresOfRow(run.out, smallLog),
            figuresOfReport(runHost(testSourceDir(), scoreArgs({smallLog})).out));
  // Even the QSO count is a dash here, unlike that of a log of the wrong mode, because the file
  // was not read.
  EXPECT_EQ(rowOf(run.out, huge).at(1), "-");
}

TEST(HostScoreLogs, JobsMustBeAPositiveNumber) {
  for (const char* jobs : {"0", "-2", "many"}) {
    SCOPED_TRACE(jobs);
    const HostRun run =
        runHost(testSourceDir(), scoreArgs({smallLog, secondLog}, {"--jobs", jobs}));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    // rfind from position 0 can match only at the start, so this tests for a prefix and leaves the
    // rest of the message open.
    EXPECT_EQ(run.err.rfind("orb-host: error: option --jobs needs ", 0), 0u) << run.err;
  }
}

}  // namespace
}  // namespace orb::host_test
