// --cty FILE: every command that opens a contest opens it with that one
// country file as its prefix sources, the definition's own left alone.
#include <gtest/gtest.h>

#include "host_runner.h"

namespace orb::host_test {
namespace {

// One country that takes every call of the small log: each of its QSOs is
// then a QSO with the own country, one point.
constexpr const char* oneCountry =
    "Otherworld: 14: 27: OC: 50.0: -8.0: 0.0: K:\n"
    "    K,DL,F,G,I,J,O,P,V,Z;\n";

TEST(HostCountryFile, EveryCommandThatOpensAContestReadsTheGivenFile) {
  orb::testing::TempDir folder;
  const std::string cty = folder.write("my cty.dat", oneCountry);
  const std::string log = folder.write("log.cbr", readSource("fixtures/small-log.cbr"));
  const std::string second = folder.write("second.cbr", readSource("fixtures/small-log.cbr"));
  struct Case {
    std::vector<std::string> args;
    std::string shows;  // a line of its output that only the given file gives
    int status = 0;
  };
  const Case cases[] = {
      {{"check"}, "Prefix data: 1 file(s), 1 records, 1 countries, 10 aliases"},
      {{"score", "log.cbr"}, "CW points:   10\n"},
      {{"cabrillo", "log.cbr"}, "CLAIMED-SCORE: 100\n"},
      {{"explain", "--log", "log.cbr", "JA1QZZ"}, "Country:    K, Otherworld (record at " + cty},
      // Every spotted station is in Oceania by the file (the spot file has
      // a malformed line: status 2).
      {{"--now", "2025-05-24 12:00", "spots", "--spotted-continent", "OC",
        testSourceDir() + "/fixtures/spots.txt"},
       "Band 20: 2 shown of 2 stored\n",
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.front());
    std::vector<std::string> args = {"--data", ORB_DATA_DIR, "--cty", "my cty.dat"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const HostRun run = runHost(folder.path(), args);
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_NE(run.out.find(c.shows), std::string::npos) << run.out;
    // The module names no copy of orb-host's, nor the bundled country file.
    EXPECT_EQ((run.out + run.err).find("orb-host-"), std::string::npos) << run.out;
    EXPECT_EQ((run.out + run.err).find("data/cty.dat"), std::string::npos) << run.out;
  }
  // Two logs in processes of their own score alike with the file.
  const HostRun jobs = runHost(folder.path(), {"--data", ORB_DATA_DIR, "--cty", "my cty.dat",
                                               "score", "--jobs", "2", "log.cbr", "second.cbr"});
  EXPECT_EQ(linesBeginning(jobs.out, "CW points:"),
            (std::vector<std::string>{"CW points:   10", "CW points:   10"}));
}

TEST(HostCountryFile, AFileThatCannotServeIsOneLine) {
  orb::testing::TempDir folder;
  folder.write("cty.dat", oneCountry);
  folder.write("log.cbr", readSource("fixtures/small-log.cbr"));
  folder.write("contests/multi.def",
               "CONTEST_SHORTNAME=ORB-CW\nPREFIXSOURCE=cty.dat\nMULTSOURCE=states.dat\n");
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  const Case cases[] = {
      {{"--cty", "gone.dat", "score", "log.cbr"},
       "cannot read country file gone.dat: no such file"},
      {{"--cty", ".", "check"}, "cannot read country file .: it is a folder, not a file"},
      {{"--cty", "cty.dat", "check", "--contest", "contests/multi.def"},
       "--cty cannot be used with " + folder.pathOf("contests/multi.def") +
           ": it names multiplier source files (MULTSOURCE), which its copy with the country "
           "file would not find; edit its PREFIXSOURCE line instead"},
      {{"--cty", "cty.dat", "cabrillo", "log.cbr", "-o", "cty.dat"},
       "the output cty.dat is the input " + folder.pathOf("cty.dat") + "; nothing was written"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    std::vector<std::string> args = {"--data", ORB_DATA_DIR};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const HostRun run = runHost(folder.path(), args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "orb-host: error: " + c.error + "\n");
  }
  EXPECT_EQ(orb::testing::TempDir::read(folder.pathOf("cty.dat")), oneCountry);
}

}  // namespace
}  // namespace orb::host_test
