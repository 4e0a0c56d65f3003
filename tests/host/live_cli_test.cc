// orb-host log refuses what it must not take, before any screen: a log of
// another program, of another station or contest, a wrong peer address, no
// terminal. A refused log is left as it was.
#include <gtest/gtest.h>

#include "host_runner.h"

namespace orb::host_test {
namespace {

constexpr const char* liveMark = "CREATED-BY: orb-host log\n";

TEST(LiveCommand, RefusesWhatItMustNotTakeAndLeavesTheLogAlone) {
  struct Case {
    const char* name;
    std::string log;  // the file's content, or "" for no file
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {"a Cabrillo log",
       "START-OF-LOG: 3.0\nCALLSIGN: DL2ORB\n"
       "QSO: 14025 CW 2025-05-24 1200 DL2ORB 599 1 OK1ABC 599 12\nEND-OF-LOG:\n",
       {"--call", "DL2ORB"},
       "was not written by orb-host log"},
      {"another station's log",
       std::string(liveMark) + "CALLSIGN: OK1ABC\nCONTEST: ORB-CW\n",
       {"--call", "DL2ORB"},
       "is OK1ABC's, not DL2ORB's"},
      {"another contest's log",
       std::string(liveMark) + "CALLSIGN: DL2ORB\nCONTEST: ORB-SSB\n",
       {"--call", "DL2ORB"},
       "was kept for ORB-SSB, not ORB-CW"},
      {"no terminal",
       std::string(liveMark) + "CALLSIGN: DL2ORB\nCONTEST: ORB-CW\n",
       {},
       "runs in a terminal"},
      {"no terminal for a new log", "", {"--call", "DL2ORB"}, "runs in a terminal"},
      {"a new log without a call", "", {}, "needs --call"},
      {"a rig without a port", "", {"--call", "DL2ORB", "--rig", "localhost"}, "HOST:PORT"},
      {"a cluster port out of range",
       "",
       {"--call", "DL2ORB", "--cluster", "127.0.0.1:70000"},
       "HOST:PORT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    orb::testing::TempDir dir;
    if (!c.log.empty()) dir.write("live.log", c.log);
    std::vector<std::string> args = {"log", "--log", "live.log"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const HostRun run = runCaptured("cd " + quoted(dir.path()) + " && " + quoted(hostExe()) +
                                    quotedArgs(args) + " </dev/null");
    EXPECT_EQ(run.status, 1) << run.out << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
    EXPECT_EQ(orb::testing::TempDir::read(dir.pathOf("live.log")),
              c.log.empty() ? "<missing>" : c.log);
  }
}

}  // namespace
}  // namespace orb::host_test
