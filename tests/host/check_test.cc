// orb-host check, end to end: what the module loaded from a definition.
#include <gtest/gtest.h>

#include "host_runner.h"

namespace orb::host_test {
namespace {

// The output with the data folder's path written as "<data>".
std::string withDataFolder(std::string text) {
  const std::string data = ORB_DATA_DIR;
  // The search goes on from the start of the text just put in, so further paths are replaced too.
  // The path must not be empty or occur within "<data>", or the same place would be found again
  // without end.
  for (size_t at = text.find(data); at != std::string::npos; at = text.find(data, at))
    text.replace(at, data.size(), "<data>");
  return text;
}

TEST(HostCheck, ReportsTheBundledCwContest) {
  // --now pins the clock: check prints a countdown to the next start, and without a fixed time the
  // output could not be compared with a stored text.
  const HostRun run = runHost(ORB_DATA_DIR, {"--data", ".", "--now", "2025-05-01 10:00", "check"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(withDataFolder(run.out), readSource("expected/check-cw.txt"));
  EXPECT_EQ(run.err, "");
}

TEST(HostCheck, TheDataReadmeStatesTheCountsCheckReports) {
  const HostRun run = runHost(ORB_DATA_DIR, {"--data", ".", "check"});
  const std::vector<std::string> lines = linesBeginning(run.out, "Prefix data: ");
  // The cut below needs this line and starts after its "), ". With a line such as "Prefix data:
  // not loaded", find gives npos and npos + 3 wraps to 2, so the cut yields a wrong text and the
  // README search fails instead of throwing.
  ASSERT_EQ(lines.size(), 1u) << run.out;
  // "Prefix data: 1 file(s), 346 records, ..." -> "346 records, ..."
  const std::string counts = lines[0].substr(lines[0].find("), ") + 3);
  const std::string readme = orb::testing::TempDir::read(std::string(ORB_DATA_DIR) + "/README.md");
  // The README must quote the counts word for word, with the closing bracket right after them, so
  // a change of the prefix data needs the same change there.
  EXPECT_NE(readme.find("`orb-host check` reports " + counts + ")"), std::string::npos)
      << counts << "\n"
      << readme;
}

TEST(HostCheck, EditionsDifferInModeAndCalendar) {
  struct Case {
    const char* definition;
    const char* now;
    std::vector<std::string> lines;
  };
  // The countdown reads days:hours:minutes:seconds. From 1 May 2025 10:00 to 28 March 2026 00:00
  // is 331 days less 10 hours, hence 330:14:00:00. After a start the days are rounded down and the
  // hours added back: 24 May 00:00 is 36 hours before 25 May 12:00, written as -2 days plus 12
  // hours.
  const Case cases[] = {
      {"contests/ORB-SSB.def",
       "2025-05-01 10:00",
       {"Mode: PH", "Mode categories: SSB", "  first day:  Sat 29-Mar-2025",
        "Next start: 28-Mar-2026 00:00 (countdown 330:14:00:00)"}},
      // Less than two days after the start the next start is still this year's.
      {"contests/ORB-CW.def",
       "2025-05-25 12:00",
       {"Mode: CW", "Mode categories: CW", "  first day:  Sat 24-May-2025",
        "Next start: 24-May-2025 00:00 (countdown -2:12:00:00)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.definition);
    const HostRun run =
        runHost(ORB_DATA_DIR, {"--data", ".", "--now", c.now, "check", "--contest", c.definition});
    EXPECT_EQ(run.status, 0) << run.err;
    // The newline on both sides makes this match a whole line, so "Mode: CW" is not satisfied by a
    // part of a longer line.
    for (const std::string& line : c.lines)
      EXPECT_NE(run.out.find("\n" + line + "\n"), std::string::npos) << line << "\n" << run.out;
  }
}

TEST(HostCheck, ListsTheMessagesOfAMissingPrefixSource) {
  orb::testing::TempDir folder;
  folder.write("contests/broken.def",
               "CONTEST_NAME=Broken\nCONTEST_SHORTNAME=ORB-CW\nCONTEST_START=MAY,SAT,0,0000\n"
               "PREFIXSOURCE=missing.dat\n"
               "BAND=20,14000,14350,3,2,3\n");
  // --data still names the bundled folder, because check refuses a data folder without
  // contests/ORB-CW.def. The broken definition is found relative to the working folder of the run.
  const HostRun run =
      runHost(folder.path(), {"--data", ORB_DATA_DIR, "check", "--contest", "contests/broken.def"});
  // The module names the file in the parent of the definition's folder.
  const std::string message = "Prefix source file is missing:" + folder.path() + "\\missing.dat";
  EXPECT_NE(run.out.find("Module messages: 1\n  " + message + "\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Prefix data: not loaded\n"), std::string::npos) << run.out;
  // Equality, not a search: the message listed on standard output comes once more here, and
  // nothing else may stand beside it.
  EXPECT_EQ(run.err, "orb-host: module message: " + message + "\n");
  // Done, with problems.
  EXPECT_EQ(run.status, 2);
}

TEST(HostCheck, ScoringWithAMissingPrefixSourceIsDoneWithProblemsAndSaysWhy) {
  orb::testing::TempDir folder;
  folder.write("contests/broken.def",
               "CONTEST_NAME=Broken\nCONTEST_SHORTNAME=ORB-CW\nCONTEST_START=MAY,SAT,0,0000\n"
               "PREFIXSOURCE=missing.dat\n"
               "BAND=20,14000,14350,3,2,3\n");
  const std::string log = testSourceDir() + "/fixtures/small-log.cbr";
  const std::string missing = folder.path() + "\\missing.dat";
  // The control run: the same log with the default definition ends with status 0, so the status 2
  // below is due to the broken definition and not to the log.
  const HostRun good = runHost(folder.path(), {"--data", ORB_DATA_DIR, "score", log});
  ASSERT_EQ(good.status, 0) << good.err;
  const HostRun run = runHost(
      folder.path(), {"--data", ORB_DATA_DIR, "score", "--contest", "contests/broken.def", log});
  EXPECT_EQ(run.status, 2) << run.err;
  EXPECT_NE(run.out.find("  not the contest's score: the prefix source " + missing +
                         " is missing, so no call has a country or continent\n"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("Load problems: 1\n  Prefix source file is missing:" + missing + "\n"),
            std::string::npos)
      << run.out;
  for (const char* command : {"cabrillo", "spots"}) {
    SCOPED_TRACE(command);
    // spots reads a list of spots where cabrillo reads a log, so each command gets an input of its
    // own kind.
    const std::string input =
        std::string(command) == "spots" ? testSourceDir() + "/fixtures/spots.txt" : log;
    const HostRun other = runHost(folder.path(), {"--data", ORB_DATA_DIR, command, "--contest",
                                                  "contests/broken.def", input});
    EXPECT_EQ(other.status, 2) << other.err;
  }
}

// Every kind of load problem the module says is a run done with problems,
// for check and score alike: an invalid prefix source, a bad start rule,
// a bad session.
TEST(HostCheck, EachKindOfLoadProblemIsDoneWithProblems) {
  orb::testing::TempDir folder;
  // The changed definitions are written to contests/ in this folder, and the module looks for a
  // prefix source one level above the definition, so the country file has to be copied here.
  // Without it the cases that leave PREFIXSOURCE alone would report a missing file as well.
  folder.write("cty.dat", orb::testing::TempDir::read(std::string(ORB_DATA_DIR) + "/cty.dat"));
  folder.write("garbage.dat", "no country file\n");
  const std::string bundled =
      orb::testing::TempDir::read(std::string(ORB_DATA_DIR) + "/contests/ORB-CW.def");
  struct Case {
    const char* what;
    std::string key, value;  // the line of the bundled definition replaced
    std::string message;     // the module's; "" for none
  };
  // The first case is the control: it goes through the same replacement and must load without a
  // message. The others spoil one line each.
  const Case cases[] = {
      {"the bundled definition", "SESSION", "0000,1,2300,2", ""},
      {"an invalid prefix source", "PREFIXSOURCE", "garbage.dat",
       "Prefix source file is invalid:" + folder.path() + "\\garbage.dat"},
      {"a start rule of two fields", "CONTEST_START", "MAY,SAT",
       "ERROR:Improper contest start specification"},
      {"a start time of three digits", "CONTEST_START", "MAY,SAT,0,000",
       "ERROR:Improper contest start hour - use 24 hour format"},
      {"a session of two fields", "SESSION", "0000,1", "ERROR:Improper session specification"},
  };
  const std::string log = testSourceDir() + "/fixtures/small-log.cbr";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string definition = bundled;
    // The position just after "KEY=", from which the value is replaced up to the end of its line.
    // The first match in the text is taken, so the key must be present and not occur earlier:
    // without a match npos wraps round, and for SESSION the text from offset 7 would be
    // overwritten.
    const size_t at = definition.find(c.key + "=") + c.key.size() + 1;
    definition.replace(at, definition.find('\n', at) - at, c.value);
    folder.write("contests/orb.def", definition);
    const HostRun check =
        runHost(folder.path(), {"--data", ORB_DATA_DIR, "check", "--contest", "contests/orb.def"});
    const HostRun score = runHost(
        folder.path(), {"--data", ORB_DATA_DIR, "score", "--contest", "contests/orb.def", log});
    for (const HostRun* run : {&check, &score}) {
      EXPECT_EQ(run->status, c.message.empty() ? 0 : 2) << run->err;
      if (!c.message.empty()) {
        EXPECT_NE(run->err.find("orb-host: module message: " + c.message + "\n"), std::string::npos)
            << run->err;
      }
    }
    // The heading differs between the two commands: score says "Load problems: " where check says
    // "Module messages: ", so this part looks at score alone.
    if (!c.message.empty()) {
      EXPECT_NE(score.out.find("Load problems: "), std::string::npos) << score.out;
      EXPECT_NE(score.out.find("\n  " + c.message + "\n"), std::string::npos) << score.out;
    }
  }
}

TEST(HostCheck, ReportsADefinitionWithoutBands) {
  orb::testing::TempDir folder;
  // Readable, but without a band line: the band plan fails with its message
  // (the later steps of the open still report success).
  folder.write("contests/empty.def", "CONTEST_NAME=Empty\n");
  const HostRun run =
      runHost(folder.path(), {"--data", ORB_DATA_DIR, "check", "--contest", "contests/empty.def"});
  EXPECT_NE(run.out.find("Bands: 0\n"), std::string::npos) << run.out;
  // The end of the message is enough here; the words before it are left open.
  EXPECT_NE(run.err.find(" is invalid\n"), std::string::npos) << run.err;
  EXPECT_EQ(run.status, 2);
}

}  // namespace
}  // namespace orb::host_test
