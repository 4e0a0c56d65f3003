// orb-host log end to end in tmux: a contest typed in, the radio from
// rigctld's dummy rig, a DX cluster of the test's own that drops its link,
// and SIGKILL at any moment. Everything on the loopback only.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <set>
#include <thread>

#include "live_tmux.h"

namespace orb::host_test {
namespace {

constexpr const char* now = "2025-05-24 12:00";

// exec replaces the shell with env and then the program, so terminal.pid() is the program itself
// and SIGKILL hits it rather than a shell around it. `extra` is appended unquoted and has to begin
// with a space.
std::string logCommand(const std::string& folder, const std::string& extra = "") {
  return "cd " + quoted(folder) + " && exec env LC_ALL=C " + quoted(hostExe()) + " --now " +
         quoted(now) + " log --call DL2ORB --log live.log" + extra;
}

std::vector<std::string> qsoLinesOf(const std::string& path) {
  return linesBeginning(orb::testing::TempDir::read(path), ";LOG_QSO:");
}

long scoreOfScore(const std::string& folder) {
  const HostRun run = runHost(folder, {"--now", now, "score", "live.log"});
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  return numberAfter(run.out, "Score:");
}

// A listening socket on 127.0.0.1 with a port of the system's choosing.
struct Listener {
  // The rig test closes the socket early and puts -1 back, so that the destructor does not close a
  // descriptor number that has been given out again.
  int fd = -1;
  int port = 0;
  Listener() {
    fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(fd, 4);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    // On the listening socket this bounds accept: with no connection in 30 s it fails with an
    // error other than EINTR, and the loop below ends with -1.
    timeval timeout{30, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  }
  ~Listener() { close(fd); }
  // The next connection, with reads bounded in time; -1 after 30 s.
  int accept() const {
    int client = -1;
    do client = ::accept(fd, nullptr, nullptr);
    while (client < 0 && errno == EINTR);
    timeval timeout{30, 0};
    if (client >= 0) setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    return client;
  }
};

// MSG_NOSIGNAL turns a write to a closed link into an ignored error; SIGPIPE would end the whole
// test process.
void sendText(int fd, const std::string& text) {
  (void)::send(fd, text.data(), text.size(), MSG_NOSIGNAL);
}

// Reads byte by byte, so that nothing after the line end is taken from the next read. The newline
// is dropped but a carriage return stays, as the login checks expect. On a closed link, an error
// or the timeout it returns what has come so far, perhaps nothing.
std::string readLine(int fd) {
  std::string line;
  char c = 0;
  for (;;) {
    const ssize_t n = ::recv(fd, &c, 1, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n != 1 || c == '\n') return line;
    line += c;
  }
}

// A scripted contest: calls of many countries, some worked twice on a band.
std::vector<std::string> contestCalls(int count) {
  const char* prefixes[] = {"OK1", "DL3", "W1",  "JA2", "VK3", "PY2", "ZS6", "G4",  "F6",
                            "UA3", "K5",  "I2",  "EA4", "SM5", "LU1", "VE3", "ON4", "PA3",
                            "HA5", "SP9", "YO3", "LZ2", "CT1", "OH2", "LA9", "OZ1", "9A2"};
  std::vector<std::string> calls;
  for (int i = 0; i < count; ++i) {
    if (i % 10 == 9) {
      // The call five back is itself no dupe, as its index ends in 4: 19 repeats 14. Both lie in
      // the same hundred, so the band changes at 100 and 200 do not part them.
      calls.push_back(calls[static_cast<size_t>(i - 5)]);  // a dupe
      continue;
    }
    // 7 and 27 share no factor, so the index runs through all 27 prefixes before it repeats. For i
    // = 3 it is 21, LZ2, and the call becomes LZ1DAA.
    const std::string prefix = prefixes[(i * 7) % 27];
    // The suffix counts i in base 26, lowest letter first (27 is BBA), so below 17576 no two
    // indices share one and the copies above are the only dupes.
    const std::string suffix = {static_cast<char>('A' + i % 26),
                                static_cast<char>('A' + i / 26 % 26),
                                static_cast<char>('A' + i / 676 % 26)};
    // Every third call brings a new digit, so a new multiplier now and then.
    calls.push_back(prefix.substr(0, prefix.size() - 1) + std::to_string(i / 3 % 10) + suffix);
  }
  return calls;
}

}  // namespace

TEST(LiveTerminal, AContestTypedInScoresAsScoreReadsTheLog) {
  orb::testing::TempDir dir;
  TmuxTerminal terminal;
  terminal.start(logCommand(dir.path()));
  ASSERT_TRUE(terminal.waitForText("QSOs 0 "));
  const std::vector<std::string> calls = contestCalls(300);
  int serial = 0;
  for (size_t i = 0; i < calls.size(); ++i) {
    if (i == 100 || i == 200) terminal.press("PPage");  // the next band
    const std::string exchange = std::to_string(++serial % 900 + 1);
    // The answers while the call stands in the entry line: a dupe with
    // the QSO it repeats, a new multiplier.
    const char* answer = i == 19    ? ": DUPE (worked 1200 on 160, #15)"
                         : i == 3   ? ": not worked on this band | NEW MULT"
                         : i == 150 ? ": not worked on this band"
                                    : nullptr;
    // These calls are typed without Enter and awaited, since the answer stands while the call is
    // being entered. The match is on part of the screen: at 150 it would also pass if more text
    // followed.
    if (answer) {
      terminal.type(calls[i]);
      ASSERT_TRUE(terminal.waitForText(calls[i] + answer));
      terminal.press("Enter");
      terminal.type(exchange);
      terminal.press("Enter");
      continue;
    }
    // Not awaited: the keys queue in the pane while the program catches up, and the wait after the
    // loop covers them all.
    terminal.qso(calls[i], exchange);
  }
  ASSERT_TRUE(terminal.waitForText("QSOs 300 "));
  const std::string screen = terminal.screen();
  const long dupes = numberAfter(screen, "Dupes ");
  // One index in ten is a copy. Dupes are logged all the same, so the file and the Cabrillo log
  // each hold 300 QSOs.
  EXPECT_EQ(dupes, 30);
  const long score = numberAfter(screen, "Score ");
  EXPECT_GT(score, 0);
  EXPECT_EQ(qsoLinesOf(dir.pathOf("live.log")).size(), 300u);
  terminal.press("C-q");
  ASSERT_TRUE(terminal.waitUntilDead());
  const std::string summary = terminal.screen();
  EXPECT_EQ(numberAfter(summary, "Score: "), score) << summary;
  EXPECT_EQ(scoreOfScore(dir.path()), score);
  // cabrillo reads it as it reads any log.
  const HostRun cabrillo = runHost(dir.path(), {"--now", now, "cabrillo", "live.log"});
  EXPECT_EQ(cabrillo.status, 0) << cabrillo.err;
  EXPECT_NE(cabrillo.out.find("CLAIMED-SCORE: " + std::to_string(score) + "\n"), std::string::npos);
  EXPECT_EQ(linesBeginning(cabrillo.out, "QSO: ").size(), 300u);
}

TEST(LiveTerminal, ATerminalBelowEightyByTwentyFourIsToldSo) {
  orb::testing::TempDir dir;
  TmuxTerminal terminal(70, 20);
  terminal.start(logCommand(dir.path()));
  ASSERT_TRUE(terminal.waitForText("needs a terminal of at least 80x24 (this one is 70x20)"));
  terminal.press("C-q");
  ASSERT_TRUE(terminal.waitUntilDead());
}

TEST(LiveTerminal, SigkillWhileTypingAndAfterEnterLosesAndDoublesNothing) {
  orb::testing::TempDir dir;
  TmuxTerminal terminal;
  terminal.start(logCommand(dir.path()));
  ASSERT_TRUE(terminal.waitForText("QSOs 0 "));
  for (const char* call : {"OK1ABC", "W1AW", "JA1XYZ"}) terminal.qso(call, "5");
  ASSERT_TRUE(terminal.waitForText("QSOs 3 "));
  terminal.type("DL1XY");
  // The answer shows that the half-typed call has reached the program; killed sooner, the test
  // might only prove that unread keys are lost.
  ASSERT_TRUE(terminal.waitForText("DL1XY: not worked"));
  kill(terminal.pid(), SIGKILL);
  ASSERT_TRUE(terminal.waitUntilDead());
  EXPECT_EQ(qsoLinesOf(dir.pathOf("live.log")).size(), 3u);

  terminal.restart(logCommand(dir.path()));
  ASSERT_TRUE(terminal.waitForText("Replayed 3 QSOs"));
  ASSERT_TRUE(terminal.waitForText("QSOs 3 "));
  terminal.qso("DL1XY", "7");
  // The entry line clears only once the QSO is on disk: kill right then.
  ASSERT_TRUE(terminal.waitForText("Logged DL1XY #4"));
  kill(terminal.pid(), SIGKILL);
  ASSERT_TRUE(terminal.waitUntilDead());
  const std::vector<std::string> lines = qsoLinesOf(dir.pathOf("live.log"));
  ASSERT_EQ(lines.size(), 4u);
  // Equal lines fall together in the set, so four distinct ones rule out a QSO written twice in
  // place of one lost.
  std::set<std::string> distinct(lines.begin(), lines.end());
  EXPECT_EQ(distinct.size(), 4u);
  EXPECT_NE(lines.back().find(" DL1XY 599 7"), std::string::npos) << lines.back();

  terminal.restart(logCommand(dir.path()));
  ASSERT_TRUE(terminal.waitForText("QSOs 4 "));
  const long score = numberAfter(terminal.screen(), "Score ");
  EXPECT_EQ(score, scoreOfScore(dir.path()));
  // The next serial follows from the replayed log: four QSOs, so 5.
  EXPECT_TRUE(terminal.waitForText("Sent 599 5"));
  terminal.press("C-q");
  ASSERT_TRUE(terminal.waitUntilDead());
}

TEST(LiveTerminal, RigctldsFrequencyReachesTheBandShownAndTheLoggedQso) {
  orb::testing::TempDir dir;
  Listener probe;  // a free loopback port for rigctld
  const int port = probe.port;
  // The listener served to find a free port number and has to let go of it before rigctld can bind
  // it.
  close(probe.fd);
  probe.fd = -1;
  const pid_t rigctld = fork();
  if (rigctld == 0) {
    execlp("rigctld", "rigctld", "-m", "1", "-T", "127.0.0.1", "-t", std::to_string(port).c_str(),
           static_cast<char*>(nullptr));
    _exit(127);
  }
  ASSERT_GT(rigctld, 0);
  // Ends and reaps rigctld on leaving the test, also when an ASSERT returns early.
  struct Stop {
    pid_t pid;
    ~Stop() {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
  } stop{rigctld};
  // The test's own link to the dummy rig turns its knob.
  int knob = -1;
  // rigctld needs time to start listening: up to 1500 tries 20 ms apart, about 30 s, each on a new
  // socket because one whose connect failed cannot be relied on for another try.
  for (int attempt = 0; attempt < 1500 && knob < 0; ++attempt) {
    knob = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    if (connect(knob, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
      close(knob);
      knob = -1;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  ASSERT_GE(knob, 0) << "rigctld does not listen on port " << port;
  timeval timeout{30, 0};
  setsockopt(knob, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  // Waits for the rig's answer, so the command has taken effect before the next step.
  auto turn = [&](const std::string& command) {
    sendText(knob, command + "\n");
    EXPECT_EQ(readLine(knob), "RPRT 0") << command;
  };
  turn("F 14025000");
  turn("M CW 500");

  TmuxTerminal terminal;
  terminal.start(logCommand(dir.path(), " --rig 127.0.0.1:" + std::to_string(port)));
  ASSERT_TRUE(terminal.waitForText("20 m CW 14025.0 kHz (rig)"));
  terminal.qso("OK1ABC", "1");
  ASSERT_TRUE(terminal.waitForText("QSOs 1 "));
  turn("F 7012000");
  turn("M USB 2400");
  ASSERT_TRUE(terminal.waitForText("40 m PH 7012.0 kHz (rig)"));
  terminal.qso("OK1ABC", "2");
  ASSERT_TRUE(terminal.waitForText("QSOs 2 "));
  const std::vector<std::string> lines = qsoLinesOf(dir.pathOf("live.log"));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find(" LEFT 14025 CW "), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find(" LEFT  7012 PH "), std::string::npos) << lines[1];
  terminal.press("C-q");
  ASSERT_TRUE(terminal.waitUntilDead());
  close(knob);
}

// Once the server thread runs, the checks are EXPECT: an ASSERT would return past join, and
// destroying a joinable thread ends the process.
TEST(LiveTerminal, TheClusterFillsTheBandMapAndIsTakenUpAgainAfterADrop) {
  orb::testing::TempDir dir;
  Listener cluster;
  std::string firstLogin, secondLogin;
  // The link the server holds, -1 for none. It is set after the spots are sent, so drop cannot cut
  // a round short before them.
  std::atomic<int> current{-1};
  TmuxTerminal terminal;
  // The test's cluster: two links, each held until the test drops it.
  std::thread server([&] {
    const char* spots[2] = {
        "DX de W3LPL:     14025.0  OK1XYZ       CQ                    1159Z\r\n"
        "DX de K1TTT-2:   14030.0  JA1ABC       559                   1158Z\r\n",
        "DX de W3LPL:     14040.0  VK2XX        CQ                    1157Z\r\n"};
    for (int round = 0; round < 2; ++round) {
      const int link = cluster.accept();
      if (link < 0) return;
      sendText(link, "Welcome to the test cluster\r\nlogin: ");
      (round == 0 ? firstLogin : secondLogin) = readLine(link);
      sendText(link, spots[round]);
      current = link;
      char c;
      // Discards input until the link ends: recv gives 0 after a shutdown or the program's exit,
      // -1 on an error or after 30 s of silence.
      for (ssize_t n; (n = ::recv(link, &c, 1, 0)) == 1 || (n < 0 && errno == EINTR);) {
      }
      current = -1;
      close(link);
    }
  });
  auto drop = [&] {
    for (int i = 0; i < 1500 && current < 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // shutdown, not close: it wakes the server out of recv, and the server, which owns the
    // descriptor, closes it.
    if (current >= 0) shutdown(current, SHUT_RDWR);
  };
  terminal.start(logCommand(dir.path(), " --cluster 127.0.0.1:" + std::to_string(cluster.port)));
  EXPECT_TRUE(terminal.waitForText("QSOs 0 "));
  terminal.press("PPage PPage PPage");  // 160 m to 20 m
  EXPECT_TRUE(terminal.waitForText("Band map 20 m: 2 spots"));
  EXPECT_TRUE(terminal.waitForText(">  14025 OK1XYZ       1m  M"));
  EXPECT_TRUE(terminal.waitForText("   14030 JA1ABC       2m  M"));
  // Taking the selected spot puts its call in the entry line and tunes.
  terminal.press("C-p");
  EXPECT_TRUE(terminal.waitForText("Call OK1XYZ"));
  EXPECT_TRUE(terminal.waitForText("20 m CW 14025.0 kHz"));
  terminal.press("Enter");
  terminal.type("12");
  terminal.press("Enter");
  // The line end right after D shows that the M is gone from the row.
  EXPECT_TRUE(terminal.waitForText(">  14025 OK1XYZ       1m D\n"));  // a dupe now
  // The cluster drops the link: said on the status line, then taken up again.
  drop();
  EXPECT_TRUE(terminal.waitForText("link lost"));
  EXPECT_TRUE(terminal.waitForText("connected again"));
  EXPECT_TRUE(terminal.waitForText("14040 VK2XX"));
  // Two spots kept across the drop and one from the second link.
  EXPECT_TRUE(terminal.waitForText("Band map 20 m: 3 spots"));
  terminal.press("C-q");
  // Quitting closes the second link, which ends the server.
  EXPECT_TRUE(terminal.waitUntilDead());
  // If the second link never came, this wakes the server out of accept, so that join need not sit
  // out the timeout.
  shutdown(cluster.fd, SHUT_RDWR);
  server.join();
  EXPECT_EQ(firstLogin, "DL2ORB\r");
  EXPECT_EQ(secondLogin, "DL2ORB\r");
}

}  // namespace orb::host_test
