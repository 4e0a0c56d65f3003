// orb-host's option parsing and help layout, in process.
#include "commands/command_line.h"

#include <gtest/gtest.h>

#include "base/options.h"

namespace orb::host {
namespace {

// Option targets for the parser that lineOf builds. The CommandLine writes into these fields when
// it parses, so a Given has to outlive its line. The initial values are what a test sees for an
// option that was not given.
struct Given {
  std::string contest, output, call;
  std::vector<std::string> items, words;
  int jobs = 1;
  bool all = false;
};

CommandLine lineOf(Given& given) {
  // The 18 is the column where descriptions start: "  --contest FILE" takes 16 characters and two
  // spaces follow. HelpListsTheDescribedOptionsAtTheColumn depends on it.
  CommandLine line("try",
                   {"usage: orb-host try [OPTIONS] FILE...\n", "\nTries.\n\n", "\nEnd.\n", 18});
  line.text("--contest", "FILE", given.contest).listed("the contest,\nwhich is a file");
  // Without listed() an option is parsed but left out of the help, as here and for --call.
  line.text("--output,-o", "OUT", given.output);
  // The last argument is the smallest number accepted, so 0 is refused with "needs a number of at
  // least 1".
  line.number("--jobs,-j", "N", given.jobs, 1).listed("up to N at once");
  // The term stands in the help in place of name and ITEM. With its indent it takes 19 characters,
  // past column 18, so the description follows two spaces after it and not at the column.
  line.list("--newline-after", "ITEM", given.items)
      .term("--newline-after I")
      .listed("a long term moves its description");
  line.call("--call", "CALL", given.call);
  // The column set here holds for this option alone: its description starts at 12 while the others
  // keep 18.
  line.flag("--all", given.all).column(12).listed("every one");
  line.arguments(given.words);
  return line;
}

TEST(CommandLine, ReadsOptionsAsOrbHostAlwaysHas) {
  // Every field has a default, so a case names just what it gives and what should change. The
  // fields it leaves out are still compared, which shows that no other option was touched.
  struct Case {
    const char* what = "";
    std::vector<std::string> args = {};
    std::string contest = "", output = "";
    std::vector<std::string> items = {}, words = {};
    int jobs = 1;
    bool all = false;
  };
  const Case cases[] = {
      {.what = "a value after the name, or after =",
       .args = {"--contest", "a.def", "--jobs=3", "x"},
       .contest = "a.def",
       .words = {"x"},
       .jobs = 3},
      {.what = "the last value given wins",
       .args = {"--contest=a", "--contest", "b", "-o", "1", "--output", "2"},
       .contest = "b",
       .output = "2"},
      {.what = "an empty value is a value", .args = {"--contest=", "-o", ""}},
      {.what = "a value that looks like an option is the value",
       .args = {"--contest", "--all", "-o", "-", "-"},
       .contest = "--all",
       .output = "-",
       .words = {"-"}},
      {.what = "every list value, comma lists split, empty pieces dropped",
       .args = {"--newline-after", "SRX,,STX", "log", "--newline-after=all"},
       .items = {"SRX", "STX", "all"},
       .words = {"log"}},
      {.what = "a word beginning with / is an argument, a path on every system",
       .args = {"/logs/a.cbr", "-o", "/out"},
       .output = "/out",
       .words = {"/logs/a.cbr"}},
      {.what = "after -- every word is an argument",
       .args = {"a", "--", "--all", "-o", "--"},
       .words = {"a", "--all", "-o", "--"}},
      {.what = "a flag anywhere", .args = {"a", "--all", "b"}, .words = {"a", "b"}, .all = true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh Given for each case keeps one case's values from passing for the next one's. The
    // CommandLine itself is a temporary; the results outlive it in given.
    Given given;
    lineOf(given).parse(c.args);
    EXPECT_EQ(given.contest, c.contest);
    EXPECT_EQ(given.output, c.output);
    EXPECT_EQ(given.items, c.items);
    EXPECT_EQ(given.words, c.words);
    EXPECT_EQ(given.jobs, c.jobs);
    EXPECT_EQ(given.all, c.all);
  }
}

TEST(CommandLine, FaultsAreOneLineNamingTheOption) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  // An unknown option is named up to its "=", so --frob=1 is reported as --frob. A short option
  // takes no attached value, hence -ofile is unknown as a whole. A bad number given to -j is
  // reported under the first name, --jobs, but a missing value under the name as typed, -o.
  const Case cases[] = {
      {{"--frob", "x"}, "unknown option --frob"},
      {{"-ofile"}, "unknown option -ofile"},
      {{"-5"}, "unknown option -5"},
      {{"--frob=1"}, "unknown option --frob"},
      {{"x", "-o"}, "option -o needs a value"},
      {{"--all=yes"}, "option --all takes no value"},
      {{"-j", "010x"}, "option --jobs needs a whole number, not \"010x\""},
      {{"--jobs", "99999999999"}, "option --jobs needs a whole number, not \"99999999999\""},
      {{"--jobs", "0"}, "option --jobs needs a number of at least 1"},
      {{"--jobs", "1.5"}, "option --jobs needs a whole number, not \"1.5\""},
  };
  for (const Case& c : cases) {
    Given given;
    try {
      lineOf(given).parse(c.args);
      // Reached only when parse returns normally; without it a case that throws nothing would
      // pass.
      ADD_FAILURE() << "no error for " << c.message;
    } catch (const UserError& error) {
      EXPECT_EQ(error.what(), c.message);
    }
  }
  // A command that takes no words says so.
  std::string contest;
  // No arguments() call is made on this line, and that is what makes "word" an error below.
  CommandLine bare("bare", {"usage: orb-host bare\n", ""});
  bare.text("--contest", "FILE", contest);
  EXPECT_THROW(bare.parse({"--contest", "a", "word"}), UserError);
}

// A leading zero does not mean octal: "010" is 10, not 8. The last case is the largest value a
// 32-bit int holds.
TEST(CommandLine, NumbersAreDecimal) {
  for (const auto& [text, value] : std::vector<std::pair<std::string, int>>{
           {"010", 10}, {"-0", 0}, {"+7", 7}, {"2147483647", 2147483647}}) {
    CommandLine line("n", {"", ""});
    // Starts at 1 so that the 0 expected from "-0" can only come from the parser.
    int number = 1;
    line.number("--n", "N", number);
    line.parse({"--n", text});
    EXPECT_EQ(number, value) << text;
  }
}

// An empty value leaves the string just as it was, so given() is the only way to tell "--contest="
// from no --contest.
TEST(CommandLine, TellsWhatWasGiven) {
  Given given;
  CommandLine line = lineOf(given);
  line.parse({"--contest=", "x"});
  EXPECT_TRUE(line.given("--contest"));
  EXPECT_FALSE(line.given("--output"));
  EXPECT_FALSE(line.given("--call"));
}

// orb-host's own options stand before or after the command's words.
TEST(CommandLine, TakesItsOwnOptionsOutWhereverTheyStand) {
  std::string data, now;
  CommandLine line("orb-host", {"", ""});
  line.text("--data", "DIR", data);
  line.text("--now", "TIME", now);
  std::vector<std::string> rest;
  // Options this line does not know go to rest without an error, for the command to parse later.
  // --contest does not take the next word with it, so --now is still found. From "--" on
  // everything goes to rest, the second --data included.
  const std::vector<std::string> own = line.takeOwn(
      {"--data", "d", "score", "--contest", "--now", "x", "--now=y", "a", "--", "--data", "e"},
      rest);
  EXPECT_EQ(own, (std::vector<std::string>{"--data", "d", "--now", "x", "--now=y"}));
  EXPECT_EQ(rest, (std::vector<std::string>{"score", "--contest", "a", "--", "--data", "e"}));
  // The words taken out keep their form and order, so parse can read them: --now ends as "y", the
  // later value, and --data stays "d" because "e" stood after "--".
  line.parse(own);
  EXPECT_EQ(data, "d");
  EXPECT_EQ(now, "y");
  try {
    line.takeOwn({"score", "--now"}, rest);
    ADD_FAILURE() << "no error for a missing value";
  } catch (const UserError& error) {
    EXPECT_STREQ(error.what(), "option --now needs a value");
  }
}

TEST(CommandLine, HelpListsTheDescribedOptionsAtTheColumn) {
  Given given;
  EXPECT_EQ(lineOf(given).help(),
            "usage: orb-host try [OPTIONS] FILE...\n"
            "\n"
            "Tries.\n"
            "\n"
            "  --contest FILE  the contest,\n"
            "                  which is a file\n"
            "  --jobs N, -j N  up to N at once\n"
            "  --newline-after I  a long term moves its description\n"
            "  --all     every one\n"
            "\n"
            "End.\n");
}

}  // namespace
}  // namespace orb::host
