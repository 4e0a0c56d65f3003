// orb-host adif, end to end: a log in, the module's ADIF export out.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "host_runner.h"

namespace orb::host_test {
namespace {

// Both results are compared as a whole: the message on standard output with its count of 11, and
// the file text byte for byte with the stored export, so a changed blank or line break fails here
// as well.
TEST(HostAdif, ExportsTheLogWithTheItemsTheOptionsTick) {
  orb::testing::TempDir out;
  const HostRun run =
      runHost(testSourceDir(), {"--data", ORB_DATA_DIR, "adif", "fixtures/small-log.cbr", "-o",
                                out.pathOf("log.adi"), "--newline-after", "call"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "Exported 11 QSOs to " + out.pathOf("log.adi") + "\n");
  EXPECT_EQ(orb::testing::TempDir::read(out.pathOf("log.adi")),
            readSource("expected/small-log.adi"));
  // The host log file handed to the module is gone again.
  EXPECT_EQ(orb::testing::TempDir::read(out.pathOf("log.adi.orb-host-log")), "<missing>");
}

TEST(HostAdif, APhoneLogIsExportedUnderThePhoneContest) {
  // Without --contest the log's phone QSOs choose the SSB edition, as for
  // score: under the CW edition they would lie outside its session.
  orb::testing::TempDir out;
  const HostRun run = runHost(
      testSourceDir(),
      {"--data", ORB_DATA_DIR, "adif", "fixtures/phone-log.cbr", "-o", out.pathOf("p.adi")});
  EXPECT_EQ(run.err.find("warning"), std::string::npos) << run.err;
  EXPECT_EQ(run.out.find("Exported 0 QSOs"), std::string::npos) << run.out;
  const std::string adif = orb::testing::TempDir::read(out.pathOf("p.adi"));
  for (const char* call : {"K1QAB", "JA1QZZ", "VK2QAX"})
    EXPECT_NE(adif.find(call), std::string::npos) << call;
}

TEST(HostAdif, NewlineOptionsChangeOnlyTheLineBreaks) {
  struct Case {
    std::vector<std::string> items;
    size_t linesPerRecord;  // a record's lines, the blank line after "<eor>" included
  };
  // Two lines are the base for a record without options: the record and the blank line. Each
  // ticked item adds one, whether the items come as one comma list or by a repeated option, and
  // "all" ticks the ten items, hence 2 + 10 = 12.
  const Case cases[] = {
      {{}, 2}, {{"CALL"}, 3}, {{"CALL,SRX"}, 4}, {{"FREQ", "CALL"}, 4}, {{"all"}, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.items.empty() ? "none" : c.items[0]);
    orb::testing::TempDir out;
    std::vector<std::string> args = {
        "--data", ORB_DATA_DIR, "adif", "fixtures/small-log.cbr", "-o", out.pathOf("log.adi")};
    for (const std::string& item : c.items) {
      args.push_back("--newline-after");
      args.push_back(item);
    }
    const HostRun run = runHost(testSourceDir(), args);
    ASSERT_EQ(run.status, 0) << run.err;
    std::string text = orb::testing::TempDir::read(out.pathOf("log.adi"));
    std::string joined;
    size_t lines = 0;
    for (char ch : text) {
      if (ch == '\n') ++lines;
      if (ch != '\r' && ch != '\n') joined += ch;
    }
    // The 2 stands for the lines outside the 11 records. With CALL ticked the file has 2 + 11 * 3
    // = 35 lines, with "all" 2 + 11 * 12 = 134.
    EXPECT_EQ(lines, 2 + 11 * c.linesPerRecord);
    std::string expected;
    for (char ch : readSource("expected/small-log.adi"))
      if (ch != '\r' && ch != '\n') expected += ch;
    // With CR and LF stripped from both sides, whatever still differs is a change of content and
    // not of layout.
    EXPECT_EQ(joined, expected);
  }
}

TEST(HostAdif, AnItemTheDialogDoesNotListIsAnError) {
  orb::testing::TempDir out;
  const HostRun run =
      runHost(testSourceDir(), {"--data", ORB_DATA_DIR, "adif", "fixtures/small-log.cbr", "-o",
                                out.pathOf("log.adi"), "--newline-after", "GRIDSQUARE"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "orb-host: error: --newline-after GRIDSQUARE is no item of the export (FREQ, MODE, "
            "QSO_DATE, TIME_ON, STATION_CALLSIGN, RST_SENT, STX, CALL, RST_RCVD, SRX, or all)\n");
  // The unknown item has to stop the run before an export exists; a partial file would fail here.
  EXPECT_EQ(orb::testing::TempDir::read(out.pathOf("log.adi")), "<missing>");
}

TEST(HostAdif, SaysHowManyQsoLinesItCouldNotExportAndWhy) {
  orb::testing::TempDir out;
  const HostRun run = runHost(
      testSourceDir(),
      {"--data", ORB_DATA_DIR, "adif", "fixtures/problem-log.cbr", "-o", out.pathOf("p.adi")});
  EXPECT_EQ(run.status, 2) << run.err;
  EXPECT_EQ(run.out, "Exported 5 QSOs to " + out.pathOf("p.adi") +
                         "\n5 QSO lines of the log could not be exported:\n"
                         "  3 malformed (lines 6, 8, 9)\n"
                         "  1 not logged: LOGGING ABORTED: No sequence number in received "
                         "exchange (line 7)\n"
                         "  1 not logged: in no band of the contest's band plan "
                         "(line 10)\n");
  // The export holds the five, and nothing of the others.
  const std::string adif = orb::testing::TempDir::read(out.pathOf("p.adi"));
  size_t records = 0;
  for (size_t at = adif.find("<eor>"); at != std::string::npos; at = adif.find("<eor>", at + 1))
    ++records;
  EXPECT_EQ(records, 5u);
  for (const char* call : {"G4QAA", "G4QAB", "G4QAC", "G4QAD", "G4QAE"})
    EXPECT_EQ(adif.find(call), std::string::npos) << call;
}

// The values of one field of every record, in order: "<CALL:5>XE0RD" gives
// XE0RD.
std::vector<std::string> fieldValues(const std::string& adif, const std::string& field) {
  std::vector<std::string> values;
  const std::string tag = "<" + field + ":";
  for (size_t at = adif.find(tag); at != std::string::npos; at = adif.find(tag, at + 1)) {
    const size_t close = adif.find('>', at);
    const size_t length = std::stoul(adif.substr(at + tag.size(), close - at - tag.size()));
    values.push_back(adif.substr(close + 1, length));
  }
  return values;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool sanitized = true;
#else
constexpr bool sanitized = false;
#endif

TEST(HostAdif, ALogLargerThanOneExportTakesExportsWhole) {
  // The module's export reads a host log in parts of a few MB: 50,000 QSOs
  // make a host log of more than one part, and the file still holds one
  // header and every record in the log's order.
  if (sanitized)
    GTEST_SKIP() << "50,000 QSOs take most of a minute under the sanitizers; "
                    "HostLogParts holds the parts and their join in process";
  orb::testing::TempDir out;
  const std::string log = out.pathOf("big.cbr");
  const HostRun made = runCaptured(
      "(python3 " + quoted(std::string(ORB_DATA_DIR) + "/../tools/make-contest-log.py") +
      " --qsos 50000 --seed 3 >" + quoted(log) + ")");
  ASSERT_EQ(made.status, 0) << made.err;
  const HostRun run = runHost(out.path(), {"--data", ORB_DATA_DIR, "adif", log, "-o", "big.adi"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "Exported 50000 QSOs to big.adi\n");
  const std::string adif = orb::testing::TempDir::read(out.pathOf("big.adi"));
  EXPECT_EQ(adif.find("<eoh>"), adif.rfind("<eoh>"));
  EXPECT_EQ(adif.rfind("Prepared using", 0), 0u);
  std::vector<std::string> calls;
  for (const std::string& line : linesBeginning(orb::testing::TempDir::read(log), "QSO:")) {
    std::istringstream words(line);
    std::string word;
    for (int i = 0; i < 9; ++i) words >> word;  // QSO: freq mode date time call rst nr call
    calls.push_back(word);
  }
  ASSERT_EQ(calls.size(), 50000u);
  EXPECT_EQ(fieldValues(adif, "CALL"), calls);
  // Each record ends in "<eor>" and a blank line, the parts' joins too.
  EXPECT_EQ(linesBeginning(adif, "<FREQ:").size(), calls.size());
  EXPECT_EQ(adif.find("<eor>\r\n<"), std::string::npos);
}

}  // namespace
}  // namespace orb::host_test
