// orb-host cabrillo, end to end: a Cabrillo log in, the exact Cabrillo log out.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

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

// A CW log with the reports its operator logged, an X-QSO line among them.
const std::string reportsLog =
    "START-OF-LOG: 3.0\nCALLSIGN: DL2ORB\n"
    "QSO: 14025 CW 2025-05-24 0001 DL2ORB 559 001 K1QAB 579 101\n"
    "X-QSO: 14026 CW 2025-05-24 0002 DL2ORB 599 002 K1QAC 599 102\n"
    "QSO:  7012 CW 2025-05-24 0010 DL2ORB 5NN 003 F5QAA 339 015\n"
    "QSO: 21250 PH 2025-05-24 0045 DL2ORB 59 004 I2QCC 57 077\n"
    "END-OF-LOG:\n";

TEST(HostCabrillo, KeepsTheReportsAsLoggedAndXQsoLinesInPlace) {
  orb::testing::TempDir folder;
  const std::string log = folder.write("reports.cbr", reportsLog);
  const HostRun run = runHost(folder.path(), {"--data", ORB_DATA_DIR, "cabrillo", log});
  EXPECT_EQ(run.status, 0) << run.err;
  std::vector<std::string> body;
  for (const std::string& line : linesBeginning(run.out, ""))
    if (line.rfind("QSO:", 0) == 0 || line.rfind("X-QSO:", 0) == 0) body.push_back(line);
  // The module's conversion lays the line out (and reads 5NN as 599); the
  // reports are the log's.
  const std::vector<std::string> expected = {
      "QSO: 14025 CW 2025-05-24 0001 DL2ORB     559  001 K1QAB      579   101 ",
      "X-QSO: 14026 CW 2025-05-24 0002 DL2ORB 599 002 K1QAC 599 102",
      "QSO:  7012 CW 2025-05-24 0010 DL2ORB     599  003 F5QAA      339   015 ",
      "QSO: 21250 PH 2025-05-24 0045 DL2ORB      59  004 I2QCC       57   077 ",
  };
  EXPECT_EQ(body, expected) << run.out;
  // score counts the three QSOs and names the X-QSO line apart.
  const HostRun score = runHost(folder.path(), {"--data", ORB_DATA_DIR, "score", log});
  EXPECT_NE(score.out.find("(3 QSOs read)"), std::string::npos) << score.out;
  EXPECT_NE(score.out.find("\n  1 X-QSO line claims nothing and scores nothing\n"),
            std::string::npos)
      << score.out;
}

TEST(HostAdif, KeepsTheReportsAsLogged) {
  orb::testing::TempDir folder;
  const std::string log = folder.write("reports.cbr", reportsLog);
  const HostRun run = runHost(folder.path(), {"--data", ORB_DATA_DIR, "adif", log, "-o", "-"});
  EXPECT_EQ(run.status, 0) << run.err;
  std::vector<std::string> reports;
  for (size_t at = run.out.find("<RST_"); at != std::string::npos;
       at = run.out.find("<RST_", at + 1))
    reports.push_back(run.out.substr(at, run.out.find('<', at + 1) - at));
  const std::vector<std::string> expected = {"<RST_SENT:3>559", "<RST_RCVD:3>579",
                                             "<RST_SENT:3>5NN", "<RST_RCVD:3>339",
                                             "<RST_SENT:2>59",  "<RST_RCVD:2>57"};
  EXPECT_EQ(reports, expected) << run.out;
  // The X-QSO line claims nothing and is no QSO of the export.
  EXPECT_EQ(run.out.find("K1QAC"), std::string::npos) << run.out;
}

// A station signing EA8/DL2ORB: the module holds the base call DL2ORB as its
// own call; the files written keep the call the station signed, and a
// --call that is no form of the logged call is written as given.
TEST(HostCabrillo, KeepsAPortableSentCallInCabrilloAndAdif) {
  orb::testing::TempDir folder;
  const std::string log =
      folder.write("portable.cbr",
                   "START-OF-LOG: 3.0\nCALLSIGN: EA8/DL2ORB\nCONTEST: ORB-CW\n"
                   "QSO: 14025 CW 2025-05-24 0001 EA8/DL2ORB 599 001 K1QAB 599 101\n"
                   "QSO:  7012 CW 2025-05-24 0010 ea8/dl2orb 599 002 F5QAA 599 015\nEND-OF-LOG:\n");
  struct Case {
    std::vector<std::string> options;
    std::string sentCall;
  };
  for (const Case& c : {Case{{}, "EA8/DL2ORB"}, Case{{"--call", "OK1ABC"}, "OK1ABC"}}) {
    std::vector<std::string> cabrillo = {"--data", ORB_DATA_DIR, "cabrillo", log};
    cabrillo.insert(cabrillo.end(), c.options.begin(), c.options.end());
    const HostRun run = runHost(folder.path(), cabrillo);
    EXPECT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> qsos = linesBeginning(run.out, "QSO:");
    ASSERT_EQ(qsos.size(), 2u) << run.out;
    for (const std::string& qso : qsos)
      EXPECT_EQ(qso.substr(30, c.sentCall.size() + 1), c.sentCall + " ") << qso;
    std::vector<std::string> adif = {"--data", ORB_DATA_DIR, "adif", log, "-o", "-"};
    adif.insert(adif.end(), c.options.begin(), c.options.end());
    const HostRun exported = runHost(folder.path(), adif);
    EXPECT_EQ(exported.status, 0) << exported.err;
    const std::string station =
        "<STATION_CALLSIGN:" + std::to_string(c.sentCall.size()) + ">" + c.sentCall + "<";
    size_t found = 0;
    for (size_t at = exported.out.find(station); at != std::string::npos;
         at = exported.out.find(station, at + 1))
      ++found;
    EXPECT_EQ(found, 2u) << exported.out;
  }
}

// Control characters of a log (an escape sequence in a call or a name) are
// written as blanks: the file and a terminal showing it get none of them.
TEST(HostCabrillo, WritesNoControlCharacterOfTheLog) {
  orb::testing::TempDir folder;
  const std::string log = folder.write(
      "controls.cbr",
      "START-OF-LOG: 3.0\nCALLSIGN: DL2ORB\nCONTEST: ORB-CW\nNAME: Op\x1b]0;title\x07 Name\n"
      "QSO: 14025 CW 2025-05-24 0001 DL2ORB 599 001 K1\x1b[31mQAB 599 101\n"
      "QSO:  9999 CW 2025-05-24 0010 DL2ORB 599 002 F5\x7fQAA 599 015\n"
      "QSO: 9999 CW 2025-05-24 0011 DL2ORB 599 003 F5\tQAA\nEND-OF-LOG:\n");
  const HostRun run = runHost(folder.path(), {"--data", ORB_DATA_DIR, "cabrillo", log});
  EXPECT_EQ(run.status, 2) << run.err;  // refused and malformed lines
  for (char c : run.out)
    EXPECT_FALSE((static_cast<unsigned char>(c) < 0x20 && c != '\n') || c == 0x7f)
        << static_cast<int>(c) << " in\n"
        << run.out;
  EXPECT_NE(run.out.find("\nNAME: Op ]0;title  Name\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find(" K1 [31mQAB "), std::string::npos) << run.out;
  EXPECT_NE(run.out.find(" F5 QAA "), std::string::npos) << run.out;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool sanitized = true;
#else
constexpr bool sanitized = false;
#endif

TEST(HostCabrillo, AWriteThatFailsHalfwayLeavesTheEarlierFileAlone) {
  // The log goes out as it is made, a megabyte at a time: with files
  // limited to 1.5 MB (ulimit -f counts 512-byte blocks) the second part
  // of a 2.4 MB log fails. The earlier file of the name stays as it was and
  // nothing else is left in the folder.
  if (sanitized) GTEST_SKIP() << "30,000 QSOs replayed twice take too long under the sanitizers";
  orb::testing::TempDir folder;
  const HostRun made = runCaptured(
      "(python3 " + quoted(std::string(ORB_DATA_DIR) + "/../tools/make-contest-log.py") +
      " --qsos 30000 --seed 4 >" + quoted(folder.pathOf("big.cbr")) + ")");
  ASSERT_EQ(made.status, 0) << made.err;
  folder.write("out.cbr", "an earlier log\n");
  const HostRun run =
      runCaptured("cd " + quoted(folder.path()) +
                  " && trap '' XFSZ && ulimit -f 3000 && LC_ALL=C " + quoted(hostExe()) +
                  quotedArgs({"--data", ORB_DATA_DIR, "cabrillo", "big.cbr", "-o", "out.cbr"}));
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err.rfind("orb-host: error: cannot write out.cbr: ", 0), 0u) << run.err;
  EXPECT_EQ(orb::testing::TempDir::read(folder.pathOf("out.cbr")), "an earlier log\n");
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"big.cbr", "out.cbr"}));
  // Without the limit the same log is written whole.
  const HostRun whole =
      runHost(folder.path(), {"--data", ORB_DATA_DIR, "cabrillo", "big.cbr", "-o", "out.cbr"});
  ASSERT_EQ(whole.status, 0) << whole.err;
  const std::string written = orb::testing::TempDir::read(folder.pathOf("out.cbr"));
  EXPECT_GT(written.size(), 2000000u);
  EXPECT_EQ(linesBeginning(written, "QSO:").size(), 30000u);
  EXPECT_EQ(written.substr(written.size() - 12), "END-OF-LOG:\n");
}

}  // namespace
}  // namespace orb::host_test
