// Logs that are not what they claim are named, never silently scored: a log
// of another contest, QSOs outside the contest's session, calls of no
// country, an own call of no country, and text that would reorder or hide
// what the terminal shows after it.
#include <gtest/gtest.h>

#include "host_runner.h"

namespace orb::host_test {
namespace {

const std::string cwDefinition = std::string(ORB_DATA_DIR) + "/contests/ORB-CW.def";

std::string cwLog(const std::string& header, const std::vector<std::string>& qsos) {
  std::string log = "START-OF-LOG: 3.0\nCALLSIGN: DL2ORB\n" + header;
  for (const std::string& qso : qsos) log += "QSO: " + qso + "\n";
  return log + "END-OF-LOG:\n";
}

const std::vector<std::string> threeQsos = {
    "14025 CW 2025-05-24 0001 DL2ORB 599 001 K1QAB 599 101",
    " 7012 CW 2025-05-24 0010 DL2ORB 599 002 F5QAA 599 015",
    "21010 CW 2025-05-25 2359 DL2ORB 599 003 ZS6QB 599 033",
};

// The arguments of `command` reading `log`, an output in `folder` where
// the command needs one, then `more`.
std::vector<std::string> commandArgs(const std::string& command, const std::string& log,
                                     const orb::testing::TempDir& folder,
                                     const std::vector<std::string>& more = {}) {
  std::vector<std::string> args = {"--data", ORB_DATA_DIR, command, log};
  if (command != "score") args.insert(args.end(), {"-o", folder.pathOf("out." + command)});
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

TEST(HostLogChecks, ALogOfAnotherContestIsScoredOnlyWithAWarningNamingBoth) {
  orb::testing::TempDir folder;
  const std::string other = folder.write("cqww.cbr", cwLog("CONTEST: CQ-WW-CW\n", threeQsos));
  const std::string own = folder.write("orb.cbr", cwLog("CONTEST: orb-cw\n", threeQsos));
  const std::string warning =
      "its CONTEST: line names CQ-WW-CW, not ORB-CW, the contest it is "
      "scored as";
  struct Case {
    std::string command;
    std::vector<std::string> more;
    int status;
    bool written;
  };
  const Case cases[] = {
      {"score", {}, 2, false},
      {"adif", {}, 2, true},
      {"report", {}, 2, true},
      {"cabrillo", {}, 1, false},
      {"cabrillo", {"--contest", cwDefinition}, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command + (c.more.empty() ? "" : " --contest"));
    const HostRun run = runHost(folder.path(), commandArgs(c.command, other, folder, c.more));
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_NE((run.out + run.err).find(warning), std::string::npos) << run.out << run.err;
    if (c.command == "cabrillo" && c.status == 1) {
      EXPECT_EQ(run.err, "orb-host: error: " + other + ": " + warning +
                             "; no Cabrillo log written (name the contest with --contest to "
                             "convert it)\n");
    }
    const std::string written = orb::testing::TempDir::read(folder.pathOf("out." + c.command));
    EXPECT_EQ(written != "<missing>", c.written);
    if (c.command == "cabrillo" && c.written) {
      EXPECT_NE(written.find("\nCONTEST: ORB-CW\n"), std::string::npos) << written;
    }
    std::remove(folder.pathOf("out." + c.command).c_str());
    // The contest's own name in another letter case is no other contest.
    const HostRun plain = runHost(folder.path(), commandArgs(c.command, own, folder, c.more));
    EXPECT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ((plain.out + plain.err).find("CONTEST: line"), std::string::npos) << plain.out;
  }
}

TEST(HostLogChecks, QsosOutsideTheSessionAreListedAndScoreNothing) {
  orb::testing::TempDir folder;
  std::vector<std::string> mixed = threeQsos;
  mixed.push_back("14030 CW 2025-05-23 2359 DL2ORB 599 004 JA1QZZ 599 220");  // the day before
  mixed.push_back("14035 CW 2025-05-26 0000 DL2ORB 599 005 VK2QAX 599 044");  // at its end
  mixed.push_back("14040 CW 2025-02-30 1200 DL2ORB 599 006 PY2QQ 599 066");   // no real day
  const std::string inside = folder.write("inside.cbr", cwLog("", threeQsos));
  const std::string both = folder.write("both.cbr", cwLog("", mixed));
  std::vector<std::string> july;
  for (std::string qso : threeQsos)
    july.push_back(qso.replace(qso.find("2025-05-2"), 10, "2025-07-12"));
  const std::string summer = folder.write("july.cbr", cwLog("", july));

  auto scoreLine = [](const HostRun& run) { return linesBeginning(run.out, "Score:"); };
  const HostRun expected = runHost(folder.path(), {"--data", ORB_DATA_DIR, "score", inside});
  ASSERT_EQ(expected.status, 0) << expected.err;
  const HostRun run = runHost(folder.path(), {"--data", ORB_DATA_DIR, "score", both});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(scoreLine(run), scoreLine(expected));
  const std::string session = "the contest's session, 2025-05-24 0000 to 2025-05-26 0000 UTC";
  for (const std::string& listed :
       {"  line 6: JA1QZZ not logged: 2025-05-23 2359 lies outside " + session + "\n",
        "  line 7: VK2QAX not logged: 2025-05-26 0000 lies outside " + session + "\n",
        std::string("  line 8: PY2QQ not logged: 2025-02-30 1200 is no real date and time\n"),
        "  2 QSOs lie outside " + session + ", and score nothing (among the refused QSOs)\n",
        std::string("  1 QSO has no real date and time (among the refused QSOs)\n")})
    EXPECT_NE(run.out.find(listed), std::string::npos) << listed << run.out;

  // A stray date at the top does not move the log to another year: the
  // year most QSOs share tells the session.
  std::vector<std::string> stray = threeQsos;
  stray.insert(stray.begin(), "14045 CW 2019-05-25 1200 DL2ORB 599 004 OK1QF 599 055");
  const HostRun strayRun = runHost(folder.path(), {"--data", ORB_DATA_DIR, "score",
                                                   folder.write("stray.cbr", cwLog("", stray))});
  EXPECT_EQ(scoreLine(strayRun), scoreLine(expected)) << strayRun.out;
  EXPECT_NE(
      strayRun.out.find("  line 3: OK1QF not logged: 2019-05-25 1200 lies outside " + session),
      std::string::npos)
      << strayRun.out;

  // A log whose dates are all in July scores nothing; the summary says why.
  const HostRun july2 = runHost(folder.path(), {"--data", ORB_DATA_DIR, "score", summer, inside});
  EXPECT_EQ(july2.status, 2);
  EXPECT_NE(july2.out.find("Score:       0\n"), std::string::npos) << july2.out;
  EXPECT_NE(july2.out.find("  " + summer + ": 3 QSOs outside the session"), std::string::npos)
      << july2.out;
  // adif exports none of them and says so; cabrillo writes them from the log.
  const HostRun adif = runHost(folder.path(), commandArgs("adif", both, folder));
  EXPECT_NE(adif.out.find("3 QSO lines of the log could not be exported:\n  2 not logged: outside "
                          "the contest's session, 2025-05-24 0000 to 2025-05-26 0000 UTC (lines 6, "
                          "7)\n  1 not logged: no real date and time (line 8)\n"),
            std::string::npos)
      << adif.out;
  const HostRun cabrillo = runHost(folder.path(), commandArgs("cabrillo", both, folder));
  EXPECT_EQ(cabrillo.status, 2);
  EXPECT_EQ(
      linesBeginning(orb::testing::TempDir::read(folder.pathOf("out.cabrillo")), "QSO:").size(),
      6u);
}

// Only a contest of one session holds its QSOs to it: under a definition
// of no SESSION line, or of two, a log of July scores as one of May.
TEST(HostLogChecks, ADefinitionOfNoSessionOrOfSeveralHoldsNoQsoToOne) {
  orb::testing::TempDir folder;
  folder.write("cty.dat", orb::testing::TempDir::read(std::string(ORB_DATA_DIR) + "/cty.dat"));
  std::vector<std::string> july;
  for (std::string qso : threeQsos)
    july.push_back(qso.replace(qso.find("2025-05-2"), 10, "2025-07-12"));
  const std::string may = folder.write("may.cbr", cwLog("", threeQsos));
  const std::string summer = folder.write("july.cbr", cwLog("", july));
  const HostRun expected = runHost(folder.path(), {"--data", ORB_DATA_DIR, "score", may});
  ASSERT_EQ(expected.status, 0) << expected.err;
  const std::vector<std::string> score = linesBeginning(expected.out, "Score:");
  ASSERT_EQ(score.size(), 1u);
  ASSERT_NE(score[0], "Score:       0");

  const std::string bundled = orb::testing::TempDir::read(cwDefinition);
  const size_t session = bundled.find("SESSION=");
  const size_t sessionEnd = bundled.find('\n', session) + 1;
  struct Case {
    const char* what;
    std::string sessions;  // in place of the bundled SESSION line
    bool holds;            // the July QSOs lie outside the session
  };
  const Case cases[] = {
      {"the bundled session", bundled.substr(session, sessionEnd - session), true},
      {"no SESSION line", "", false},
      {"two SESSION lines", "SESSION=0000,1,1100,1\nSESSION=1200,1,2300,2\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string definition = bundled;
    definition.replace(session, sessionEnd - session, c.sessions);
    folder.write("contests/orb.def", definition);
    const HostRun run = runHost(
        folder.path(), {"--data", ORB_DATA_DIR, "score", "--contest", "contests/orb.def", summer});
    EXPECT_EQ(run.status, c.holds ? 2 : 0) << run.err;
    EXPECT_EQ(linesBeginning(run.out, "Score:"),
              std::vector<std::string>{c.holds ? "Score:       0" : score[0]});
    EXPECT_EQ(run.out.find("lies outside") == std::string::npos, !c.holds) << run.out;
  }
}

TEST(HostLogChecks, CallsOfNoCountryAreListedAndScoreAsAnotherContinent) {
  orb::testing::TempDir folder;
  // No country's prefix begins with Q.
  const std::string log = folder.write(
      "busted.cbr", cwLog("", {"14025 CW 2025-05-24 0001 DL2ORB 599 001 QX1ABC 599 101",
                               "14026 CW 2025-05-24 0002 DL2ORB 599 002 K1QAB 599 102",
                               " 7025 CW 2025-05-24 0003 DL2ORB 599 003 QX1ABC 599 103",
                               " 7026 CW 2025-05-24 0004 DL2ORB 599 004 F5QAA 599 104"}));
  const HostRun run = runHost(folder.path(), {"--data", ORB_DATA_DIR, "score", log});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("Calls of no country (probable busted calls, scored as another "
                         "continent's): 1\n  QX1ABC, line 3 and 1 other QSO\n"),
            std::string::npos)
      << run.out;
  // 3 and 6 for QX1ABC on 20 and 40 as for another continent, 3 for K1QAB,
  // 2 for F5QAA on the own continent.
  EXPECT_EQ(linesBeginning(run.out, "CW points:"), std::vector<std::string>{"CW points:   14"});
}

TEST(HostLogChecks, TheModulesMessageOnAnOwnCallOfNoCountryIsCountedLikeOthers) {
  orb::testing::TempDir folder;
  std::string text = cwLog("", threeQsos);
  text.replace(text.find("CALLSIGN: DL2ORB"), 16, "CALLSIGN: QQ1QQ");
  const std::string log = folder.write("qq.cbr", text);
  const HostRun run = runHost(folder.path(), {"--data", ORB_DATA_DIR, "score", log});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.out.find("Own call messages: 1\n  QQ1QQ: DEBUG:User's Primary prefix not found\n"),
            std::string::npos)
      << run.out;
  EXPECT_EQ(run.err, "");
}

// Bytes a terminal acts on: C0 and C1 controls (but the line end), DEL,
// and the bidirectional and invisible format characters.
std::string actedOn(const std::string& text) {
  std::string found;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    const auto next = [&](size_t k) {
      return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0;
    };
    const bool control = (c < 0x20 && c != '\n') || c == 0x7F || (c == 0xC2 && next(1) < 0xA0);
    const bool format = c == 0xE2 && next(1) == 0x80 && next(2) >= 0xA8 && next(2) <= 0xAE;
    const bool isolate = c == 0xE2 && next(1) == 0x81 && next(2) >= 0xA6 && next(2) <= 0xA9;
    if (control || format || isolate) found += std::to_string(i) + " ";
  }
  return found;
}

TEST(HostLogChecks, ControlAndBidirectionalCharactersAreShownEscapedByEveryCommand) {
  orb::testing::TempDir folder;
  const std::string log = folder.write(
      "hostile.cbr", cwLog("CONTEST: ORB\x1b[2J\xE2\x80\xAE-CW\n",
                           {"14025 CW 2025-05-24 0001 DL2ORB 599 001 K1\xE2\x80\xAEQAB 599 101",
                            "14026 CW 2025-05-24 0002 DL2ORB 599 002 F5\xE2\x81\xA6QAA 599 102",
                            "14027 CW 2025-05-24 0003 DL2ORB 599 003 G4QAA",
                            "14028 CW 2025-05-24 0004 DL2ORB 599 004 \x01\x7f\xC2\x85 599 103",
                            "14029 CW 2025-05-24 0005 DL2ORB 599 005 I2QCC 599 104 \xD0\x96"}));
  for (const std::string command : {"score", "cabrillo", "adif", "report"}) {
    SCOPED_TRACE(command);
    const HostRun run =
        runHost(folder.path(), commandArgs(command, log, folder, {"--contest", cwDefinition}));
    const std::string terminal = command == "cabrillo" ? run.err : run.out + run.err;
    EXPECT_EQ(actedOn(terminal), "") << terminal;
    // The other contest's name and the refused call, as every command names them.
    EXPECT_NE(terminal.find("ORB\\x1B[2J\\xE2\\x80\\xAE-CW"), std::string::npos) << terminal;
    EXPECT_NE(terminal.find("\\x01\\x7F\\xC2\\x85"), std::string::npos) << terminal;
  }
  // A letter beyond ASCII is no control: it stays.
  const HostRun score = runHost(folder.path(), {"--data", ORB_DATA_DIR, "score", log});
  EXPECT_NE(score.out.find("\xD0\x96"), std::string::npos) << score.out;
  // The call with a right-to-left override is no call sign: refused, and
  // named with the override shown.
  EXPECT_NE(score.out.find("  line 4: K1\\xE2\\x80\\xAEQAB not logged: LOGGING ABORTED: No call "
                           "in received exchange\n"),
            std::string::npos)
      << score.out;
}

}  // namespace
}  // namespace orb::host_test
