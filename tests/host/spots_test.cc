// orb-host spots, end to end: spot lines in, each band's spot list out.
#include <gtest/gtest.h>

#include "host_runner.h"

namespace orb::host_test {
namespace {

// Runs orb-host spots on one fixture file and checks the lists, the filter and sort options, the
// error texts and the help. spotArgs fixes the current time with --now, so the ages of the spots
// do not depend on the day the tests run. The options of each case follow the file name. A
// successful listing ends with status 2 here, because the fixture holds lines that cannot be
// filed, while a bad option value ends with 1 and no output.
std::vector<std::string> spotArgs(const std::vector<std::string>& options) {
  std::vector<std::string> args = {"--data",           ORB_DATA_DIR, "--now",
                                   "2025-05-24 12:00", "spots",      "fixtures/spots.txt"};
  args.insert(args.end(), options.begin(), options.end());
  return args;
}

TEST(HostSpots, ListsEachBandAndReportsLinesNotFiled) {
  const HostRun run = runHost(testSourceDir(), spotArgs({}));
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, readSource("expected/spots.txt"));
}

TEST(HostSpots, FilterAndSortOptionsReachTheModule) {
  struct Case {
    std::vector<std::string> options;
    std::vector<std::string> shown;  // the shown spot lines, all bands in plan order
  };
  // The last field of a spot is its age in minutes, so PY2QAA at 120 appears only once --max-age
  // goes from the default 60 to 180. Sorting works within a band: freq-down swaps 14025 and 14010
  // but leaves 7005 first. Limits of 14020 to 14030 drop 14010 and keep 7005, as they bear only on
  // their own band.
  const Case cases[] = {
      {{}, {"F5QAA:7005:OK1QB:1", "JA1QAA:14010:F5QZZ:30", "K1QAB:14025:DL1QA:2"}},
      {{"--sort", "freq-down"},
       {"F5QAA:7005:OK1QB:1", "K1QAB:14025:DL1QA:2", "JA1QAA:14010:F5QZZ:30"}},
      {{"--sort", "oldest", "--max-age", "180"},
       {"PY2QAA:7015:K1QAB:120", "F5QAA:7005:OK1QB:1", "JA1QAA:14010:F5QZZ:30",
        "K1QAB:14025:DL1QA:2"}},
      {{"--source", "Local"}, {"JA1QAA:14010:F5QZZ:30"}},
      {{"--spotted-continent", "N. America"}, {"K1QAB:14025:DL1QA:2"}},
      {{"--spotter-continent", "Europe"},
       {"F5QAA:7005:OK1QB:1", "JA1QAA:14010:F5QZZ:30", "K1QAB:14025:DL1QA:2"}},
      {{"--lower", "14020", "--upper", "14030"}, {"F5QAA:7005:OK1QB:1", "K1QAB:14025:DL1QA:2"}},
  };
  for (const Case& c : cases) {
    // The defaults case has no options, so options[0] must not be read for it.
    SCOPED_TRACE(c.options.empty() ? "defaults" : c.options[0]);
    const HostRun run = runHost(testSourceDir(), spotArgs(c.options));
    std::vector<std::string> shown;
    // Other indented lines are in the output too. A spot line has a colon, and the notes on lines
    // not filed are told apart by the text "line ".
    for (const std::string& line : linesBeginning(run.out, "  "))
      if (line.find(':') != std::string::npos && line.find("line ") == std::string::npos)
        shown.push_back(line.substr(2));
    EXPECT_EQ(shown, c.shown) << run.out;
  }
}

TEST(HostSpots, FilterValuesAreAcceptedInEverySpellingTheHelpNames) {
  const HostRun reference = runHost(
      testSourceDir(), spotArgs({"--spotted-continent", "N. America", "--source", "Cluster"}));
  // If the reference run failed, spellings that fail in the same way would still match it, so the
  // test stops here.
  ASSERT_EQ(reference.status, 2) << reference.err;
  const std::vector<std::vector<std::string>> spellings = {
      {"--spotted-continent", "NA", "--source", "cluster"},
      {"--spotted-continent", "north america", "--source", "CLUSTER"},
      {"--spotted-continent", "n. america", "--source", "Cluster"},
  };
  for (const auto& options : spellings) {
    SCOPED_TRACE(options[1]);
    const HostRun run = runHost(testSourceDir(), spotArgs(options));
    EXPECT_EQ(run.status, reference.status) << run.err;
    EXPECT_EQ(run.out, reference.out);
  }
}

TEST(HostSpots, FilterValuesThatMeanNothingAreErrorsNamingTheAcceptedOnes) {
  const std::string continents =
      "takes North America, South America, Europe, Asia, Africa, Oceania or NA, SA, EU, AS, AF, "
      "OC, not ";
  struct Case {
    std::vector<std::string> options;
    std::string error;
  };
  // "-30" must be taken as the value of --max-age and refused for its range, not read as another
  // option.
  const Case cases[] = {
      {{"--spotted-continent", "Mars"}, "--spotted-continent " + continents + "\"Mars\""},
      {{"--spotter-continent", "Antarctica"},
       "--spotter-continent " + continents + "\"Antarctica\""},
      {{"--source", "Remote"}, "--source takes Local or Cluster, not \"Remote\""},
      {{"--max-age", "0"}, "--max-age takes a number of minutes of at least 1, not 0"},
      {{"--max-age", "-30"}, "--max-age takes a number of minutes of at least 1, not -30"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    const HostRun run = runHost(testSourceDir(), spotArgs(c.options));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "orb-host: error: " + c.error + "\n");
    EXPECT_EQ(run.out, "");
  }
}

TEST(HostSpots, HelpGivesEveryDefault) {
  const HostRun run = runHost(testSourceDir(), {"spots", "--help"});
  EXPECT_EQ(run.status, 0);
  // The newline after "(default: each" is part of the expected text, so wrapping that help line
  // elsewhere fails the test.
  for (const char* text :
       {"(default 60)", "(default freq)", "(default all)", "(default both)", "(default: each\n"})
    EXPECT_NE(run.out.find(text), std::string::npos) << text;
}

}  // namespace
}  // namespace orb::host_test
