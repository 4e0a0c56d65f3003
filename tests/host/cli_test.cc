// orb-host's command line: help for every command, errors as one line.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <sstream>

#include "host_runner.h"

namespace orb::host_test {
namespace {

// The commands the program's help lists, in its order.
std::vector<std::string> listedCommands(const std::string& help) {
  std::vector<std::string> names;
  const size_t start = help.find("\nCommands:\n");
  // An empty list would let the loops over the commands pass without testing anything, so the
  // callers also demand a minimum number of commands or options.
  if (start == std::string::npos) return names;
  // 11 is the length of "\nCommands:\n", so the first look is at the line after the heading. The
  // list ends at the first line that does not begin with two blanks, such as an empty one. A line
  // indented deeper would give an empty name, since the name runs from the third character to the
  // next blank.
  for (size_t at = start + 11; help.compare(at, 2, "  ") == 0;) {
    const size_t end = help.find(' ', at + 2);
    names.push_back(help.substr(at + 2, end - at - 2));
    // If the last line has no newline, npos + 1 is 0 and the loop looks at the start of the text,
    // where it ends unless the help itself begins with two blanks.
    at = help.find('\n', at) + 1;
  }
  return names;
}

// The help texts as users read them (and as the manual page and the bash
// completion are made from): expected/help/NAME.txt, the program's with
// @LIBDIR@ for the installed library folder.
TEST(HostCommandLine, EveryCommandHasItsHelp) {
  std::string programHelp = readSource("expected/help/orb-host.txt");
  // 8 is the length of "@LIBDIR@". Should the placeholder vanish from the stored text, replace
  // throws for the position npos and the test fails at once.
  programHelp.replace(programHelp.find("@LIBDIR@"), 8, ORB_HOST_LIBDIR);
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"--help"}, {"-h"}, {"help"}}) {
    const HostRun run = runHost(testSourceDir(), args);
    EXPECT_EQ(run.status, 0) << args[0];
    EXPECT_EQ(run.out, programHelp) << args[0];
    EXPECT_EQ(run.err, "") << args[0];
  }
  // Without a command the help is shown as a failure.
  const HostRun bare = runHost(testSourceDir(), {});
  EXPECT_EQ(bare.status, 1);
  EXPECT_EQ(bare.out, programHelp);

  const std::vector<std::string> names = listedCommands(programHelp);
  ASSERT_GE(names.size(), 10u) << programHelp;
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const std::string help = readSource("expected/help/" + name + ".txt");
    // The name must be followed by a newline or a blank, so a usage line for a longer word that
    // merely begins with this name does not pass.
    ASSERT_EQ(help.rfind("usage: orb-host " + name + "\n", 0) == 0 ||
                  help.rfind("usage: orb-host " + name + " ", 0) == 0,
              true)
        << help;
    // The last form puts --help behind another option and its value. Every listed command gets it,
    // so help has to win before the rest of the command line is acted on.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {name, "--help"}, {name, "-h"}, {"help", name}, {name, "--contest", "x", "--help"}}) {
      const HostRun run = runHost(testSourceDir(), args);
      EXPECT_EQ(run.status, 0) << args.back();
      EXPECT_EQ(run.out, help) << args.back();
      EXPECT_EQ(run.err, "") << args.back();
    }
  }
}

// The options a help text names where it says how to call the command: in
// its usage lines and in the terms of its list of options (as the bash
// completion reads them).
std::set<std::string> namedOptions(const std::string& help) {
  // An option counts only at the start of the text or after a blank, "[", "," or "|"; the second
  // group holds it without that character. So "--sort" is found in "[--sort", while the "-down" in
  // "freq-down" is not taken for an option.
  static const std::regex option("(^|[ \\[,|])(--?[a-z][a-z-]*)");
  std::set<std::string> names;
  std::istringstream lines(help);
  bool usage = false;
  for (std::string line; std::getline(lines, line);) {
    // A usage text may run over several lines: the flag stays set from the "usage: " line until an
    // empty line ends it.
    usage = line.rfind("usage: ", 0) == 0 || (usage && !line.empty());
    std::string said;
    // Of an option's line in the list just the term is kept. The search for two blanks starts at 2
    // to pass over the indent, so "  -x, --long N  text" is cut to "  -x, --long N", and options
    // mentioned in the description are not counted. Other lines leave the string empty and add
    // nothing.
    if (usage)
      said = line;
    else if (line.rfind("  -", 0) == 0)
      said = line.substr(0, line.find("  ", 2));
    for (std::sregex_iterator it(said.begin(), said.end(), option), end; it != end; ++it)
      names.insert((*it)[2]);
  }
  return names;
}

// A help that names an option the command no longer takes (or misspells
// it) fails here: each one named is known to the command.
TEST(HostCommandLine, EveryOptionTheHelpNamesIsTaken) {
  orb::testing::TempDir folder;
  size_t checked = 0;
  for (const std::string& name : listedCommands(runHost(folder.path(), {"--help"}).out)) {
    const std::set<std::string> named = namedOptions(runHost(folder.path(), {name, "--help"}).out);
    // The set holds an option once per command, but the sum counts it again for each command that
    // names it.
    checked += named.size();
    for (const std::string& option : named) {
      // The option is given alone, without a value or an input file, so the run may well fail:
      // "option --contest needs a value" is a good answer here. What counts is that the name was
      // recognised.
      const HostRun run = runHost(folder.path(), {"--data", ORB_DATA_DIR, name, option});
      EXPECT_EQ(run.err.find("unknown option"), std::string::npos)
          << name << " " << option << ": " << run.err;
    }
  }
  // The options of cabrillo, spots and report alone are more.
  EXPECT_GE(checked, 25u);
}

TEST(HostCommandLine, ErrorsAreOneLineAndAFailingStatus) {
  orb::testing::TempDir folder;
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  // The working folder is empty, so files such as a.cbr do not exist. Where a case has a bad
  // option and such a file, the option must be reported, which fixes the order of the checks. Some
  // values look right and still fail: 2025 has no 29 February, and 99999999999 is too large for a
  // 32-bit number. After "--", "-o" is the name of a file.
  const Case cases[] = {
      {{"score", "missing.cbr"}, "cannot read log file missing.cbr: no such file"},
      {{"score"}, "score needs at least one LOG file"},
      {{"score", "--frobnicate", "x.cbr"}, "unknown option --frobnicate"},
      {{"score", "--contest"}, "option --contest needs a value"},
      {{"score", "--contest", "nowhere.def", "x.cbr"},
       "cannot read contest definition nowhere.def: no such file"},
      {{"fly"}, "unknown command fly (orb-host --help lists them)"},
      {{"cabrillo", "a.cbr", "b.cbr"}, "cabrillo needs exactly one LOG file"},
      {{"spots", "--sort", "random", "spots.txt"},
       "--sort takes freq, freq-down, newest or oldest, not \"random\""},
      {{"--now", "yesterday", "check"},
       "--now needs a time such as \"2025-05-24 12:00\", not \"yesterday\""},
      {{"--now", "2025-02-29 12:00", "check"},
       "--now needs a time such as \"2025-05-24 12:00\", not \"2025-02-29 12:00\""},
      {{"--data", "/nonexistent", "check"},
       "data folder /nonexistent holds no contests/ORB-CW.def"},
      {{"score", "-x"}, "unknown option -x"},
      {{"score", "-j"}, "option -j needs a value"},
      {{"cabrillo", "-o"}, "option -o needs a value"},
      {{"adif", "--newline-after"}, "option --newline-after needs a value"},
      {{"explain", "--log"}, "option --log needs a value"},
      {{"log", "--rig"}, "option --rig needs a value"},
      {{"score", "--jobs", "x", "a.cbr"}, "option --jobs needs a whole number, not \"x\""},
      {{"score", "--jobs=", "a.cbr"}, "option --jobs needs a whole number, not \"\""},
      {{"score", "--jobs=-1", "a.cbr"}, "option --jobs needs a number of processes of at least 1"},
      {{"score", "--job-row=1", "a.cbr"}, "option --job-row takes no value"},
      {{"spots", "--max-age", "99999999999", "s.txt"},
       "option --max-age needs a whole number, not \"99999999999\""},
      {{"spots", "--max-age", "0", "s.txt"},
       "--max-age takes a number of minutes of at least 1, not 0"},
      {{"spots", "--upper", "1.5", "s.txt"}, "option --upper needs a whole number, not \"1.5\""},
      {{"spots", "--all=1", "s.txt"}, "option --all takes no value"},
      {{"spots"}, "spots needs exactly one SPOTFILE"},
      {{"spots", "--source", "radio", "s.txt"}, "--source takes Local or Cluster, not \"radio\""},
      {{"spots", "--spotter-continent=Mars", "s.txt"},
       "--spotter-continent takes North America, South America, Europe, Asia, Africa, Oceania "
       "or NA, SA, EU, AS, AF, OC, not \"Mars\""},
      {{"report", "--window", "3", "a.cbr", "-o", "o.html"}, "--window is an option of --check"},
      {{"report", "--check", "--penalty", "-1", "a.cbr", "-o", "o.html"},
       "option --penalty needs a number of at least 0"},
      {{"report", "--check=yes", "a.cbr", "-o", "o.html"}, "option --check takes no value"},
      {{"crosscheck", "--window", "x", "a.cbr", "-o", "d"},
       "option --window needs a whole number, not \"x\""},
      {{"crosscheck", "-j", "0", "a.cbr", "-o", "d"}, "option --jobs needs a number of at least 1"},
      {{"crosscheck", "--penalty", "1e3", "a.cbr", "-o", "d"},
       "option --penalty needs a whole number, not \"1e3\""},
      {{"demo", "x"}, "demo takes no arguments"},
      {{"check", "x"}, "check takes no arguments (the definition is given with --contest)"},
      {{"cabrillo", "--", "-o"}, "cannot read log file -o: no such file"},
      {{"score", "-"}, "cannot read log file -: no such file"},
      {{"explain", "--call=", "DL1ABC"}, "--call needs the own call"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    std::vector<std::string> args = {"--data", ORB_DATA_DIR};
    // A case that starts with its own --data must be the one to name the folder, so the usual one
    // is left out.
    if (c.args[0] == "--data") args.clear();
    args.insert(args.end(), c.args.begin(), c.args.end());
    const HostRun run = runHost(folder.path(), args);
    EXPECT_EQ(run.status, 1);
    // Comparing the whole of standard error shows that there is one line and no more, and the
    // check below that no partial result was printed.
    EXPECT_EQ(run.err, "orb-host: error: " + c.message + "\n");
    EXPECT_EQ(run.out, "");
  }
  for (const std::string& name : listedCommands(runHost(folder.path(), {"--help"}).out)) {
    // No input is given either, yet the unknown option is the error named: score without arguments
    // would otherwise ask for a LOG file.
    const HostRun run = runHost(folder.path(), {"--data", ORB_DATA_DIR, name, "--frobnicate"});
    EXPECT_EQ(run.status, 1) << name;
    EXPECT_EQ(run.err, "orb-host: error: unknown option --frobnicate\n") << name;
  }
}

TEST(HostCommandLine, CategoryNotOfferedByTheContestIsAnError) {
  // The log itself converts with status 0 elsewhere, so the category is what makes this run fail.
  const HostRun run =
      runHost(testSourceDir(), {"--data", ORB_DATA_DIR, "cabrillo", "fixtures/small-log.cbr",
                                "--category-power", "KILOWATT"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "orb-host: error: --category-power KILOWATT is not offered by the contest (HIGH, "
            "LOW, QRP)\n");
}

// A call that would hide, reorder or break the text it is written into
// (CALLSIGN:, the report, the terminal) is refused by every command that
// takes one, before anything is read or written.
TEST(HostCommandLine, AnOwnCallOfOddCharactersIsRefused) {
  orb::testing::TempDir folder;
  const std::string log = testSourceDir() + "/fixtures/small-log.cbr";
  // The file is never created by the test, so finding it after a run would mean that the command
  // opened its output before it checked the call. The commands given no -o do not name it at all.
  const std::string out = folder.pathOf("out");
  const std::vector<std::vector<std::string>> commands = {
      {"score", log}, {"cabrillo", log, "-o", out}, {"adif", log, "-o", out}, {"explain", "DL1ABC"},
      {"log"},
  };
  struct Case {
    // The call as passed, the call as the error message prints it, and the reason given in
    // brackets.
    std::string call, shown, holds;
  };
  // Control characters are printed as \x and two capital hex digits, so a newline becomes \x0A. Of
  // the characters beyond ASCII, those beginning with E2 80 are printed byte by byte and C3 84 as
  // it stands, though all are refused. The literals are split because a hex escape takes in every
  // hex digit that follows: "\xae" and "CBA" in one piece would be read as a single number.
  const Case cases[] = {
      {"DL1\x1b[2JABC", "DL1\\x1B[2JABC", "a control character"},
      {"DL1ABC\n", "DL1ABC\\x0A", "a control character"},
      {"DL1\tABC", "DL1\\x09ABC", "a control character"},
      {"DL1ABC\x7f", "DL1ABC\\x7F", "a control character"},
      {"DL1 ABC", "DL1 ABC", "a space"},
      {"DL1\xe2\x80\xae"
       "CBA",
       "DL1\\xE2\\x80\\xAECBA", "a character beyond ASCII"},
      {"DL1\xe2\x80\x8b"
       "ABC",
       "DL1\\xE2\\x80\\x8BABC", "a character beyond ASCII"},
      {"DL1\xc3\x84"
       "BC",
       "DL1\xc3\x84"
       "BC",
       "a character beyond ASCII"},
  };
  for (const std::vector<std::string>& command : commands)
    for (const Case& c : cases) {
      SCOPED_TRACE(command[0] + " " + c.shown);
      std::vector<std::string> args = {"--data", ORB_DATA_DIR, command[0], "--call", c.call};
      // The first element is the command's name, already placed before --call, so the copy starts
      // at the second.
      args.insert(args.end(), command.begin() + 1, command.end());
      const HostRun run = runHost(folder.path(), args);
      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(run.err,
                "orb-host: error: option --call takes a call of ASCII letters, digits "
                "and signs, not \"" +
                    c.shown + "\" (it holds " + c.holds + ")\n");
      EXPECT_EQ(run.out, "");
      EXPECT_FALSE(std::filesystem::exists(out));
    }
}

// A category is written into a header line of the Cabrillo log as given
// when the contest has no list of its kind: one that would end the line
// (and add a line of its own, such as a CLAIMED-SCORE) or hide text is
// refused; a space is let through to the contest's own check.
TEST(HostCommandLine, ACategoryThatWouldBreakAHeaderLineIsRefused) {
  orb::testing::TempDir folder;
  const std::string log = testSourceDir() + "/fixtures/small-log.cbr";
  const std::string out = folder.pathOf("out.cbr");
  struct Case {
    std::string option, value, error;
  };
  // The two halves of the message around the option's name; each case adds the value as printed
  // and the reason.
  const std::string refused = "orb-host: error: option --category-";
  const std::string takes = " takes ASCII letters, digits, signs and spaces, not ";
  // The last case passes the check of characters, since a space is allowed, and is turned down by
  // the contest's own list, hence the different message. In the first, the newline would otherwise
  // start a header line of its own.
  const Case cases[] = {
      {"power", "LOW\nCLAIMED-SCORE: 1",
       refused + "power" + takes + "\"LOW\\x0ACLAIMED-SCORE: 1\" (it holds a control character)\n"},
      {"transmitter", "ONE\r",
       refused + "transmitter" + takes + "\"ONE\\x0D\" (it holds a control character)\n"},
      {"mode", "CW\x1b[8m",
       refused + "mode" + takes + "\"CW\\x1B[8m\" (it holds a control character)\n"},
      {"operator", "SINGLE-OP\xe2\x80\xae",
       refused + "operator" + takes +
           "\"SINGLE-OP\\xE2\\x80\\xAE\" (it holds a character "
           "beyond ASCII)\n"},
      {"power", "HIGH POWER",
       "orb-host: error: --category-power HIGH POWER is not offered by the contest (HIGH, LOW, "
       "QRP)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option + " " + c.value);
    const HostRun run = runHost(folder.path(), {"--data", ORB_DATA_DIR, "cabrillo", log,
                                                "--category-" + c.option, c.value, "-o", out});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, c.error);
    // An error in a category must come before the output file is made, so that no half-finished
    // log is left behind.
    EXPECT_FALSE(std::filesystem::exists(out));
  }
}

}  // namespace
}  // namespace orb::host_test
