// The live host's model against the built module: the answers while a call
// is typed, logging through the module, the log on disk, restart and wipe.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <optional>

#include "base/options.h"
#include "host_runner.h"
#include "live/live_session.h"
#include "live_fixture.h"
#include "logs/log_reader.h"
#include "logs/log_scoring.h"

namespace orb::host_test {
namespace {

using host::live::LiveLogFile;

int qsoLines(const std::string& text) {
  return static_cast<int>(linesBeginning(text, ";LOG_QSO:").size());
}

}  // namespace

TEST_F(LiveModelTest, AnswersTheCallAsTypedAndLogsThroughTheModule) {
  open();
  const auto fresh = model().report("ok1abc");
  EXPECT_EQ(fresh.call, "OK1ABC");
  EXPECT_FALSE(fresh.dupe);
  EXPECT_TRUE(fresh.newMult);
  EXPECT_EQ(fresh.prefix, "OK1");
  EXPECT_EQ(fresh.facts.countryPrefix, "OK");
  EXPECT_EQ(fresh.facts.continent, 3);
  EXPECT_EQ(fresh.points, 2);  // Europe to Europe on 160 m, a low band
  EXPECT_EQ(model().nextSerial(), 1);
  // A call/location form lies where the module places it for its points.
  const auto portable = model().report("DL1ABC/KH6");
  EXPECT_EQ(portable.facts.countryPrefix, "KH6");
  EXPECT_EQ(portable.facts.continent, 6);
  EXPECT_EQ(portable.points, 6);  // Europe to Oceania on 160 m

  const auto outcome = model().logQso("OK1ABC", "12");
  ASSERT_TRUE(outcome.logged) << (outcome.messages.empty() ? "" : outcome.messages.front());
  EXPECT_EQ(model().nextSerial(), 2);
  const auto dupe = model().report("OK1ABC");
  EXPECT_TRUE(dupe.dupe);
  ASSERT_NE(dupe.earlier, nullptr);
  EXPECT_EQ(dupe.earlier->serial, 1);
  EXPECT_EQ(dupe.points, 0);
  // Another call of the same prefix: no dupe, no new multiplier.
  const auto samePrefix = model().report("OK1XYZ");
  EXPECT_FALSE(samePrefix.dupe);
  EXPECT_FALSE(samePrefix.newMult);
  // On the next band the call is no dupe; the high bands score less.
  model().stepBand(1);
  model().stepBand(1);
  model().stepBand(1);
  ASSERT_EQ(model().currentBand()->name, "20");
  const auto otherBand = model().report("OK1ABC");
  EXPECT_FALSE(otherBand.dupe);
  EXPECT_EQ(otherBand.points, 1);

  // The line is on disk as the module wrote it.
  const std::string text = orb::testing::TempDir::read(logPath_);
  EXPECT_EQ(qsoLines(text), 1);
  EXPECT_NE(
      text.find(";LOG_QSO:1A DL2ORB LEFT  1800 CW 2025-05-24 1200 DL2ORB 599 1  OK1ABC 599 12"),
      std::string::npos)
      << text;
  const auto status = model().status(1748088000000);
  EXPECT_EQ(status.qsos, 1);
  EXPECT_EQ(status.mults, 1);
  EXPECT_EQ(status.score, 2);
  EXPECT_EQ(status.rate10, 6);
}

TEST_F(LiveModelTest, ARefusedQsoLeavesTheLogAndTheSerialAsTheyWere) {
  open();
  const std::string before = orb::testing::TempDir::read(logPath_);
  struct Case {
    const char* call;
    const char* exchange;
    const char* message;
  } cases[] = {
      {"OK1ABC", "", "no exchange typed"},
      {"OK1ABC", "000", "LOGGING ABORTED: No sequence number in received exchange"},
      {"123", "5", "LOGGING ABORTED: No call in received exchange"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.call) + " / " + c.exchange);
    const auto outcome = model().logQso(c.call, c.exchange);
    EXPECT_FALSE(outcome.logged);
    ASSERT_FALSE(outcome.messages.empty());
    EXPECT_NE(outcome.messages.front().find(c.message), std::string::npos)
        << outcome.messages.front();
  }
  EXPECT_EQ(orb::testing::TempDir::read(logPath_), before);
  EXPECT_EQ(model().nextSerial(), 1);
  EXPECT_TRUE(model().qsos().empty());
}

TEST_F(LiveModelTest, ARestartReplaysTheLogToTheScoreOfScore) {
  open();
  // Calls of many countries, some twice on one band, on two bands.
  const char* calls[] = {"OK1ABC", "DL1XYZ", "W1AW",  "JA1ABC", "OK1ABC", "VK2XX", "PY1AA",
                         "ZS6AB",  "DL1XYZ", "G3ABC", "F5XYZ",  "UA3AB",  "K1ABC", "OK2QQ"};
  int serial = 1;
  for (int band = 0; band < 2; ++band) {
    for (const char* call : calls)
      ASSERT_TRUE(model().logQso(call, std::to_string(serial++)).logged) << call;
    model().stepBand(1);
  }
  const auto before = model().status(1748088000000);
  EXPECT_EQ(before.qsos, 28);
  EXPECT_EQ(before.dupes, 4);
  close();

  open();
  const auto after = model().status(1748088000000);
  EXPECT_EQ(after.qsos, before.qsos);
  EXPECT_EQ(after.dupes, before.dupes);
  EXPECT_EQ(after.mults, before.mults);
  EXPECT_EQ(after.score, before.score);
  EXPECT_EQ(model().nextSerial(), 29);
  EXPECT_TRUE(model().report("OK1ABC").dupe);  // the last band of the log is taken up again
  close();

  // orb-host score's road, on the written file.
  const std::optional<host::ReplayResult> replayed =
      host::scoreLog(*module_, definition_, host::readLogForReplay(logPath_));
  ASSERT_TRUE(replayed);
  const host::ReplayResult& scored = *replayed;
  EXPECT_EQ(scored.totals.score, before.score);
  EXPECT_EQ(scored.totals.multipliers, before.mults);
  EXPECT_EQ(static_cast<int>(scored.dupes.size()), before.dupes);
}

TEST_F(LiveModelTest, WipingTheLastQsoRewritesTheLogAndReplaysIt) {
  open();
  ASSERT_TRUE(model().logQso("OK1ABC", "1").logged);
  ASSERT_TRUE(model().logQso("W1AW", "2").logged);
  const auto beforeThird = model().status(1748088000000);
  ASSERT_TRUE(model().logQso("JA1XYZ", "3").logged);
  ASSERT_TRUE(model().wipeLast().logged);
  const auto after = model().status(1748088000000);
  EXPECT_EQ(after.qsos, 2);
  EXPECT_EQ(after.score, beforeThird.score);
  EXPECT_EQ(after.mults, beforeThird.mults);
  EXPECT_EQ(model().nextSerial(), 3);
  EXPECT_TRUE(model().report("JA1XYZ").newMult);
  const std::string text = orb::testing::TempDir::read(logPath_);
  EXPECT_EQ(qsoLines(text), 2);
  EXPECT_EQ(text.find("JA1XYZ"), std::string::npos);
  EXPECT_EQ(text.rfind(host::live::logMark, 0), 0u);
  // Nothing to wipe in a log of headers only.
  ASSERT_TRUE(model().wipeLast().logged);
  ASSERT_TRUE(model().wipeLast().logged);
  EXPECT_FALSE(model().wipeLast().logged);
  EXPECT_NE(orb::testing::TempDir::read(logPath_).find("CALLSIGN: DL2ORB"), std::string::npos);
}

TEST_F(LiveModelTest, ALogLineTheReplayCannotLogIsCountedAndKept) {
  const std::string text =
      std::string(host::live::logMark) +
      "\nCALLSIGN: DL2ORB\n"
      ";LOG_QSO:1A DL2ORB LEFT 12000 CW 2025-05-24 1200 DL2ORB 599 1  OK1ABC "
      "599 12 \n"
      ";LOG_QSO:2A DL2ORB LEFT 14025 CW 2025-05-24 1201 DL2ORB 599 2  W1AW 599 "
      "7 \n";
  dir_.write("live.log", text);
  open();
  EXPECT_EQ(model().refusedOnReplay(), 1);  // 12000 kHz lies in no band
  ASSERT_EQ(model().qsos().size(), 1u);
  EXPECT_EQ(model().qsos().front().call, "W1AW");
  EXPECT_EQ(model().nextSerial(), 2);
  EXPECT_EQ(orb::testing::TempDir::read(logPath_), text);
}

TEST(LiveLogFile, RefusesALogOfAnotherProgramAndLeavesItAlone) {
  orb::testing::TempDir dir;
  const std::string cabrillo =
      "START-OF-LOG: 3.0\nCALLSIGN: DL2ORB\n"
      "QSO: 14025 CW 2025-05-24 1200 DL2ORB 599 1 OK1ABC 599 12\nEND-OF-LOG:\n";
  const std::string path = dir.write("other.log", cabrillo);
  EXPECT_THROW(LiveLogFile log(path, "CALLSIGN: DL2ORB\n"), host::UserError);
  EXPECT_EQ(orb::testing::TempDir::read(path), cabrillo);
}

TEST(LiveLogFile, CutsALineTheProgramDiedWriting) {
  orb::testing::TempDir dir;
  const std::string whole = std::string(host::live::logMark) +
                            "\nCALLSIGN: DL2ORB\n;LOG_QSO:1A DL2ORB LEFT 14025 CW 2025-05-24 1200 "
                            "DL2ORB 599 1  OK1ABC 599 12 \n";
  const std::string path = dir.write("torn.log", whole + ";LOG_QSO:2A DL2ORB LE");
  {
    LiveLogFile log(path, "");
    EXPECT_TRUE(log.repaired());
    EXPECT_EQ(log.text(), whole);
    // A second session on the same file is refused while the first holds it.
    EXPECT_THROW(LiveLogFile second(path, ""), host::UserError);
  }
  EXPECT_EQ(orb::testing::TempDir::read(path), whole);
  LiveLogFile again(path, "");
  EXPECT_FALSE(again.repaired());
}

}  // namespace orb::host_test

namespace orb::host_test {
namespace {

using host::live::Key;
using host::live::LiveSession;

void typeText(LiveSession& session, const std::string& text) {
  for (char c : text) session.handle({Key::Kind::Char, c});
}

}  // namespace

TEST_F(LiveModelTest, KeysWalkTheEntryLineAndAskBeforeAWipe) {
  open();
  LiveSession session(model());
  typeText(session, "ok1abc");
  EXPECT_EQ(session.entry().call, "OK1ABC");
  session.handle({Key::Kind::Escape});
  EXPECT_EQ(session.entry().call, "");
  // Enter on an empty call stays in the call field; Tab moves on.
  session.handle({Key::Kind::Enter});
  EXPECT_EQ(session.entry().field, host::live::EntryLine::Field::Call);
  typeText(session, "OK1ABC");
  session.handle({Key::Kind::Tab});
  EXPECT_EQ(session.entry().field, host::live::EntryLine::Field::Exchange);
  typeText(session, "12");
  session.handle({Key::Kind::Enter});
  EXPECT_EQ(model().qsos().size(), 1u);
  EXPECT_EQ(session.entry().call, "");
  EXPECT_EQ(session.message(), "Logged OK1ABC #1, 2 points, NEW MULT");
  // Ctrl-T: phone, and the report of phone.
  session.handle({Key::Kind::Char, host::live::ctrl('T')});
  EXPECT_EQ(model().radio().mode, "PH");
  EXPECT_EQ(model().defaultReport(), "59");
  session.handle({Key::Kind::Char, host::live::ctrl('T')});
  // Ctrl-W asks; any key but y keeps the QSO, y wipes it.
  session.handle({Key::Kind::Char, host::live::ctrl('W')});
  EXPECT_TRUE(session.entry().confirmingWipe);
  session.handle({Key::Kind::Char, 'n'});
  EXPECT_EQ(model().qsos().size(), 1u);
  session.handle({Key::Kind::Char, host::live::ctrl('W')});
  session.handle({Key::Kind::Char, 'y'});
  EXPECT_TRUE(model().qsos().empty());
  EXPECT_EQ(session.message(), "Wiped the last QSO (OK1ABC)");
  EXPECT_FALSE(session.handle({Key::Kind::Char, host::live::ctrl('Q')}));
}

}  // namespace orb::host_test

namespace orb::host_test {

// A full disk, as a file size limit: the QSO is refused with the reason,
// the file holds no part of it, and the session goes on as the file stands.
TEST_F(LiveModelTest, AQsoTheDiskCannotTakeIsNotLoggedAndLeavesNoPartOfIt) {
  open();
  ASSERT_TRUE(model().logQso("OK1ABC", "1").logged);
  const std::string before = orb::testing::TempDir::read(logPath_);
  // In a child of its own: the limit and the signal stay there.
  const pid_t child = fork();
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{before.size() + 20, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &limit);
    const auto refused = model().logQso("W1AW", "2");
    const bool messageSaysWhy =
        !refused.messages.empty() && refused.messages.front().find("cannot write log") == 0 &&
        refused.messages.front().find("File too large") != std::string::npos;
    const bool stateAsTheFile =
        model().qsos().size() == 1 && model().nextSerial() == 2 && !model().report("W1AW").dupe;
    _exit(!refused.logged && messageSaysWhy && stateAsTheFile ? 0 : 1);
  }
  int status = -1;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(orb::testing::TempDir::read(logPath_), before);
}

}  // namespace orb::host_test
