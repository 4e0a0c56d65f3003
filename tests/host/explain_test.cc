// orb-host explain, end to end: the entry, country, continent, prefix rule
// and points row of a call, and whether a log worked its prefix.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "host_runner.h"

namespace orb::host_test {
namespace {

// Newland (QX) and Eastland (QE) lie in Europe, Farland (QF) and Westland
// (QW) in North America; Nowhere (QN) names no continent code. The exact
// call QX1ABC is written for Farland, with a continent of its own, and for
// Westland; Westland's entries run over two lines. The portable QX9AB/QE is
// an exact call of Nowhere.
constexpr const char* worldFile =
    "Newland:  14:  27:  EU:  50.00:  -8.00:  -1.0:  QX:\r\n"
    "    QX,QX1,QX9(5)[8];\r\n"
    "Farland:   5:   8:  NA:  40.00:  70.00:   5.0:  QF:\r\n"
    "    QF,QF2{SA},=QX1ABC{AS};\r\n"
    "Westland:  4:   7:  NA:  40.00:  90.00:   6.0:  QW:\r\n"
    "    QW,\r\n"
    "    QY,=QX1ABC;\r\n"
    "Eastland: 15:  28:  EU:  52.00: -20.00:  -2.0:  QE:\r\n"
    "    QE;\r\n"
    "Nowhere:   1:   1:  ZZ:   0.00:   0.00:   0.0:  QN:\r\n"
    "    QN,=QX9AB/QE;\r\n";

// PREFIXSOURCE is a bare name and is looked up in the fixture folder, not beside the definition in
// contests/, so world.dat must be written at the top. With just bands 40 and 20 planned, a QSO on
// 3600 fits neither 7000-7300 nor 14000-14350; the log test below relies on that for its refused
// QSO.
constexpr const char* definitionText =
    "CONTEST_NAME=Explain Test\nCONTEST_SHORTNAME=ORB-CW\nCONTEST_START=MAY,SAT,0,0000\n"
    "SESSION=0000,1,2300,2\nPREFIXSOURCE=world.dat\n"
    "BAND=40,7000,7300,3,2,3\nBAND=20,14000,14350,3,2,3\n";

// gtest builds a new fixture for each test, so a file that one test writes (log.cbr,
// contests/broken.def) is never there for another.
class HostExplain : public ::testing::Test {
 protected:
  HostExplain() {
    folder.write("world.dat", worldFile);
    folder.write("contests/test.def", definitionText);
  }

  // Puts the fixed options in front of the caller's, so {"--call", "QX5OWN", "QE1AB"} runs as
  // --data ... explain --contest contests/test.def --call QX5OWN QE1AB. Tests that need another
  // contest, or none, call runHost themselves. The arguments are taken by value because the list
  // is changed here.
  HostRun explain(std::vector<std::string> args) const {
    args.insert(args.begin(),
                {"--data", ORB_DATA_DIR, "explain", "--contest", "contests/test.def"});
    HostRun run = runHost(folder.path(), args);
    // Just the standard output is rewritten; run.err keeps the real folder path, so an expectation
    // on it must not use "<dir>".
    run.out = withFolder(run.out);
    return run;
  }

  // The output with the fixture folder written as "<dir>".
  std::string withFolder(std::string text) const {
    // Each search starts again at the place just replaced. It moves on because "<dir>" does not
    // contain the folder's path; a placeholder that did would keep the loop from ending.
    for (size_t at = text.find(folder.path()); at != std::string::npos;
         at = text.find(folder.path(), at))
      text.replace(at, folder.path().size(), "<dir>");
    return text;
  }

  // Built before the constructor's body runs, which already writes into it. Relative names handed
  // to orb-host, such as contests/test.def or log.cbr, are found under this folder.
  orb::testing::TempDir folder;
};

// The lines about one call: from the line that names it to the blank line
// after them.
std::string blockOf(const std::string& out, const std::string& shownCall) {
  // The blank line before and the line end after the call make the match exact: QX1ABC finds
  // neither the block of QX1ABC-X nor a line that merely mentions the call. If a call has several
  // blocks, the first is taken.
  const size_t start = out.find("\n\n" + shownCall + "\n");
  // A text that holds none of the expected lines, so a check for a line fails and prints which
  // block was absent. A check that something does not occur would pass on it, so such a check
  // needs a positive one beside it.
  if (start == std::string::npos) return "<no block for " + shownCall + ">";
  const size_t end = out.find("\n\n", start + 2);
  // The length keeps the first of the two closing line ends, so the last line can also be matched
  // with its "\n". For "\n\nQX5\n  a\n\n" start is 0 and end is 9, which gives 8 characters:
  // "QX5\n  a\n". The last block of the output may have no blank line after it and then runs to
  // the end.
  return out.substr(start + 2, end == std::string::npos ? std::string::npos : end - start - 1);
}

// Covers the four rows of the points table by pairing own and worked calls: same country, both in
// North America, same continent, different continents. Row 2 needs an own call in North America,
// which is why that case alone uses QW1OWN.
TEST_F(HostExplain, EachKindOfEntryAndEachRowOfThePointsTable) {
  struct Case {
    const char* own;
    const char* call;
    // Whole lines, without their line ends, that must occur in the call's block. They need not be
    // all of its lines, so a case lists just what it is about.
    std::vector<std::string> lines;
    int status = 0;  // 2 for a word that is no call sign
  };
  // In the call key case the two accounts part on purpose. QX1ABC_X as a whole equals no exact
  // call, so its country comes from the prefix QX1, Newland. Points read it up to the "_" as
  // QX1ABC, the exact call with {AS}, so the own EU against AS gives row 4, 6 and 3 points.
  const Case cases[] = {
      {"QX5OWN",
       "QX5ABC",
       {"  Entry:      QX, a prefix of QX (<dir>/world.dat line 2)", "  Also:       none",
        "  Country:    QX, Newland (record at <dir>/world.dat line 1)",
        "  Continent:  EU (Europe), the country's",
        "  Points:     1 on 40 (a low band), 1 on 20 (a high band): row 1 of the points table, "
        "same country (QX)"}},
      // The longest prefix decides; the shorter one is listed.
      {"QX5OWN",
       "QX1DEF",
       {"  Entry:      QX1, a prefix of QX (<dir>/world.dat line 2)",
        "  Also:       QX, a prefix of QX (<dir>/world.dat line 2): a shorter part of the call"}},
      // An exact call decides before every prefix; of one alias written for
      // two countries the tables keep QF, which comes first.
      {"QX5OWN",
       "QX1ABC",
       {"  Entry:      =QX1ABC{AS}, an exact call of QF (<dir>/world.dat line 4)",
        "  Also:       QX, a prefix of QX (<dir>/world.dat line 2): a prefix, and an exact call "
        "equal to the call decides first",
        "              QX1, a prefix of QX (<dir>/world.dat line 2): a prefix, and an exact call "
        "equal to the call decides first",
        "              =QX1ABC, an exact call of QW (<dir>/world.dat line 7): the same alias for "
        "another country; of the countries of one alias the tables keep the one whose primary "
        "prefix comes first",
        "  Country:    QF, Farland (record at <dir>/world.dat line 3)",
        "  Continent:  AS (Asia), the entry's own {AS} (the country's: NA)",
        "  Points:     6 on 40 (a low band), 3 on 20 (a high band): row 4 of the points table, "
        "different continents (the call's AS, the own EU)"}},
      {"QX5OWN",
       "QF2XYZ",
       {"  Entry:      QF2{SA}, a prefix of QF (<dir>/world.dat line 4)",
        "  Continent:  SA (South America), the entry's own {SA} (the country's: NA)"}},
      // An entry on the second alias line of its country.
      {"QX5OWN",
       "QY3AB",
       {"  Entry:      QY, a prefix of QW (<dir>/world.dat line 7)",
        "  Country:    QW, Westland (record at <dir>/world.dat line 5)"}},
      {"QX5OWN",
       "QN4AA",
       {"  Continent:  unknown: the country's record names no continent code (NA, SA, EU, AS, AF, "
        "OC)",
        "  Points:     6 on 40 (a low band), 3 on 20 (a high band): row 4 of the points table, "
        "different continents (the call's unknown, the own EU)"}},
      {"QX5OWN",
       "ZZ1ZZ",
       {"  Entry:      none", "  Country:    none: no entry matches the call",
        "  Continent:  unknown: no entry matches the call"}},
      {"QX5OWN",
       "QE1AB",
       {"  Points:     2 on 40 (a low band), 1 on 20 (a high band): row 3 of the points table, "
        "same continent (EU), another country"}},
      // Points go by the call of a call key, the part before its "_"; the
      // key itself is no call sign ("_" is no letter, digit, "/" or "-").
      {"QX5OWN",
       "QX1ABC_X",
       {"  Call:       not a call sign, so the module logs no QSO with it",
        "  Country:    QX, Newland (record at <dir>/world.dat line 1)",
        "  Points:     6 on 40 (a low band), 3 on 20 (a high band): row 4 of the points table, "
        "different continents (the call's AS, the own EU)",
        "              scored as the call QX1ABC: the module reads a call up to its first \"_\""},
       2},
      {"QW1OWN",
       "QF1AB",
       {"  Points:     4 on 40 (a low band), 2 on 20 (a high band): row 2 of the points table, "
        "both in North America, another country"}},
  };
  // Each case is a run of its own, since the own call is an option of the whole run and decides
  // the points row.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.own) + " works " + c.call);
    const HostRun run = explain({"--call", c.own, c.call});
    EXPECT_EQ(run.status, c.status) << run.err;
    const std::string block = blockOf(run.out, c.call);
    // The line ends on both sides make each expectation match a full line, so extra words at the
    // end of a line fail the test too.
    for (const std::string& line : c.lines)
      EXPECT_NE(("\n" + block).find("\n" + line + "\n"), std::string::npos) << line << "\n"
                                                                            << block;
  }
}

// Walks through the forms a call can take: no slash, a digit, a prefix or a suffix beside the
// slash, more than two parts, an empty second part and a hyphen.
TEST_F(HostExplain, EachRuleOfTheContestPrefix) {
  struct Case {
    const char* call;
    // What follows the "Prefix:" label: the prefix itself, a colon and the rule that gave it.
    const char* line;
    int status = 0;  // 2 for a call the module logs no QSO with
  };
  // Two results are easy to mix up. QX1ABC drops its trailing letters and gives QX1, but QX1ABC/4
  // swaps the digit and keeps the letters, giving QX4ABC. The cut to 6 characters comes after the
  // letters are dropped: QXYZWV1ABC becomes QXYZWV1, 7 characters, then XYZWV1.
  const Case cases[] = {
      {"QX1ABC",
       "QX1: a call without \"/\": the call up to its last character that is not a "
       "letter (the trailing ABC dropped)"},
      {"QXYZWV1ABC",
       "XYZWV1: a call without \"/\": the call up to its last character that is "
       "not a letter (the trailing ABC dropped), QXYZWV1 cut to its last 6 "
       "characters"},
      {"QX1ABC/4", "QX4ABC: a digit after the slash: the last digit of QX1ABC replaced by 4"},
      {"QX5/QW1AB",
       "QX5: a prefix before the slash: QW1AB is a call sign, so QX5 before the "
       "slash is the prefix"},
      {"QX/QW1AB",
       "QX0: a prefix before the slash: QW1AB is a call sign, so QX before the slash "
       "is the prefix, \"0\" appended as it holds no digit"},
      {"QW1AB/QX5", "QX5: a prefix after the slash: QX5 is no call sign, so it is the prefix"},
      {"QW1AB/P",
       "P0: a portable suffix /P: taken like a prefix, as every part after the slash "
       "that is no call sign, \"0\" appended as it holds no digit"},
      {"QW1AB/QRP",
       "QRP0: a portable suffix /QRP: taken like a prefix, as every part after the "
       "slash that is no call sign, \"0\" appended as it holds no digit"},
      {"QW1AB/LH",
       "LH0: a portable suffix /LH: taken like a prefix, as every part after the "
       "slash that is no call sign, \"0\" appended as it holds no digit"},
      {"QX1ABC/4/5",
       "QX4ABC: a digit after the slash: the last digit of QX1ABC replaced by 4; "
       "the parts after the second are not read"},
      {"QW1AB/", "none: a portable form without a second part: no prefix", 2},
      {"QX1ABC-X",
       "QX1: the call QX1ABC, a call without \"/\": the call up to its last "
       "character that is not a letter (the trailing ABC dropped)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    // The own call stays the same for all cases, as the expected lines depend on the worked call
    // alone.
    const HostRun run = explain({"--call", "QX5OWN", c.call});
    EXPECT_EQ(run.status, c.status) << run.err;
    const std::string block = blockOf(run.out, c.call);
    // The label with its padding and the closing line end are part of the match, so the rule's
    // wording is checked to its last character.
    EXPECT_NE(block.find("\n  Prefix:     " + std::string(c.line) + "\n"), std::string::npos)
        << block;
  }
}

// The module cuts a hyphenated tail only off the exchange's last word; in a
// QSO line the report and serial follow the call, so the hyphen stays
// (QX1ABC-, cut to its last 6 characters).
TEST_F(HostExplain, AHyphenatedCallNamesThePrefixItGetsInAQsoLine) {
  // The hyphen is no letter, so when it stays, "up to the last character that is not a letter"
  // takes in all of QX1ABC-. That is 7 characters, and the last 6 are X1ABC-. With the tail cut
  // off, the same rule gives QX1.
  const std::string inLine =
      "              in a QSO line, where its report and serial follow it, the module makes "
      "X1ABC-: a hyphen stays in a call that is not the exchange's last word\n";
  const HostRun hyphenated = explain({"--call", "QX5OWN", "QX1ABC-X"});
  // The hyphenated call is still accepted as a call sign; the note about the QSO line does not
  // change the exit status.
  EXPECT_EQ(hyphenated.status, 0) << hyphenated.err;
  EXPECT_NE(blockOf(hyphenated.out, "QX1ABC-X").find(inLine), std::string::npos) << hyphenated.out;
  // The counterpart: without a hyphen both readings give the same prefix, so the note must not
  // appear anywhere in the output.
  const HostRun plain = explain({"--call", "QX5OWN", "QX1ABC"});
  EXPECT_EQ(plain.out.find("in a QSO line"), std::string::npos) << plain.out;
}

TEST_F(HostExplain, WhatIsNoCallSignIsExplainedAndMakesExitStatusTwo) {
  struct Case {
    // The call goes in as raw bytes and its block is looked up by the form shown. Control bytes
    // and bytes beyond ASCII become \x and two capital hex digits, while printable ones such as
    // "[2J" stay as they are.
    std::string call, shown;
  };
  const Case cases[] = {
      {"", "\"\" (empty)"},
      {"\x01\x1b[2J\xff", "\\x01\\x1B[2J\\xFF"},  // no byte of it reaches the terminal as it is
      {"QX5", "QX5"},                             // ends in a digit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    // A good call follows each bad one, to show that the run goes on after a word it cannot use
    // and that the good call does not turn the status back to 0.
    const HostRun run = explain({"--call", "QX5OWN", c.call, "QE1AB"});
    EXPECT_EQ(run.status, 2) << run.err;
    const std::string block = blockOf(run.out, c.shown);
    EXPECT_NE(block.find("\n  Call:       not a call sign, so the module logs no QSO with it\n"),
              std::string::npos)
        << run.out;
    // No line end is matched here, because the words after "no call sign" may differ from case to
    // case.
    EXPECT_NE(block.find("\n  Prefix:     none: no call sign"), std::string::npos) << block;
    EXPECT_NE(run.out.find("\n\nQE1AB\n  Entry:      QE, a prefix of QE"), std::string::npos)
        << "the calls after it are explained too\n"
        << run.out;
    // Searches the whole output, not just the block, for a raw escape byte.
    EXPECT_EQ(run.out.find('\x1b'), std::string::npos);
  }
}

TEST_F(HostExplain, TheOwnCallAsTheModuleKeepsIt) {
  struct Case {
    const char* own;
    int status;
    const char* line;
  };
  // The call kept and the call that gives the country can differ: QX/QW1AB is kept as QW1AB, yet
  // its country is QX from the part before the slash. QW1AB/P keeps the country of QW1AB, as /P
  // names no place.
  const Case cases[] = {
      // The sent call is the base call; the call as given places the station.
      {"QX/QW1AB", 0,
       "Own call: QX/QW1AB: kept as QW1AB, country QX (Newland, record at <dir>/world.dat line "
       "1), continent EU (Europe)"},
      {"QW1AB/QE", 0,
       "Own call: QW1AB/QE: kept as QW1AB, country QE (Eastland, record at <dir>/world.dat line "
       "8), continent EU (Europe)"},
      {"QW1AB/P", 0,
       "Own call: QW1AB/P: kept as QW1AB, country QW (Westland, record at <dir>/world.dat line "
       "5), continent NA (North America)"},
      {"QX5", 2,
       "Own call: QX5: not a call sign, so the module keeps no own call and knows no own country"},
      {"ZZ1ZZ", 2,
       "Own call: ZZ1ZZ: no entry of the prefix data matches it, so its country and continent "
       "are unknown"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.own);
    // QE1AB is there because explain refuses to run without a call. It is a good call itself, so a
    // status of 2 comes from the own call.
    const HostRun run = explain({"--call", c.own, "QE1AB"});
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_NE(run.out.find("\n" + std::string(c.line) + "\n"), std::string::npos) << run.out;
  }
}

// A call with "/" names the part that placed it and why; the entries of
// the whole call are listed beside the location part's.
TEST_F(HostExplain, ThePartThatPlacesAPortableCallAndWhy) {
  struct Case {
    const char* own;
    const char* call;
    std::vector<std::string> lines;
    int status = 0;  // 2 for a call the module logs no QSO with
  };
  // The points show that the location part counts and not only gets named. QW1AB/QE is placed in
  // Eastland, EU like the own call, and earns 2 and 1 by row 3; placed by QW1AB it would be in NA
  // and earn 6 and 3 by row 4.
  const Case cases[] = {
      {"QX5OWN",
       "QW1AB/QE",
       {"  Placed by:  the location part QE: after the \"/\", no call sign, digit or operating "
        "suffix, and an entry begins it",
        "  Entry:      QE, a prefix of QE (<dir>/world.dat line 9)",
        "  Also:       QW, a prefix of QW (<dir>/world.dat line 6): of the whole call, and the "
        "location part QE places it",
        "  Country:    QE, Eastland (record at <dir>/world.dat line 8)",
        "  Points:     2 on 40 (a low band), 1 on 20 (a high band): row 3 of the points table, "
        "same continent (EU), another country"}},
      {"QX5OWN",
       "QW1AB/QF2",
       {"  Entry:      QF2{SA}, a prefix of QF (<dir>/world.dat line 4)",
        "  Also:       QF, a prefix of QF (<dir>/world.dat line 4): a shorter part of the "
        "location part QF2",
        "  Continent:  SA (South America), the entry's own {SA} (the country's: NA)"}},
      {"QX5OWN",
       "QX/QW1AB",
       {"  Placed by:  the whole call QX/QW1AB: QW1AB after the \"/\" is a call sign, so the call "
        "begins with where the station is",
        "  Country:    QX, Newland (record at <dir>/world.dat line 1)"}},
      {"QX5OWN",
       "QE1AB/4",
       {"  Placed by:  the whole call QE1AB/4: the digit 4 after the \"/\" is a call area of the "
        "home country",
        "  Country:    QE, Eastland (record at <dir>/world.dat line 8)"}},
      {"QX5OWN",
       "QW1AB/qrpp",
       {"  Placed by:  the whole call QW1AB/qrpp: /qrpp says how the station works, not where",
        "  Country:    QW, Westland (record at <dir>/world.dat line 5)"}},
      {"QX5OWN",
       "QW1AB/QZ",
       {"  Placed by:  the whole call QW1AB/QZ: no entry begins its location part QZ",
        "  Country:    QW, Westland (record at <dir>/world.dat line 5)"}},
      // A lone part, after or before the "/", gives no prefix: the module
      // refuses the QSO.
      {"QX5OWN",
       "QW1AB/",
       {"  Call:       no contest prefix, so the module logs no QSO with it",
        "  Placed by:  the whole call QW1AB/: it has no second part (empty parts between \"/\" "
        "are dropped)"},
       2},
      {"QX5OWN",
       "/QW1AB",
       {"  Call:       no contest prefix, so the module logs no QSO with it",
        "  Placed by:  the whole call /QW1AB: it has no second part (empty parts between \"/\" "
        "are dropped)"},
       2},
      {"QX5OWN",
       "QX9AB/QE",
       {"  Placed by:  the whole call QX9AB/QE: an exact call equal to it decides before its "
        "location part QE",
        "  Entry:      =QX9AB/QE, an exact call of QN (<dir>/world.dat line 11)",
        "  Country:    QN, Nowhere (record at <dir>/world.dat line 10)"}},
      // The own station placed by the call as given, or else by its base call.
      {"QX/QW1AB",
       "QE1AB",
       {"  Placed by:  the whole call QX/QW1AB: QW1AB after the \"/\" is a call sign, so the call "
        "begins with where the station is",
        "  Points:     2 on 40 (a low band), 1 on 20 (a high band): row 3 of the points table, "
        "same continent (EU), another country"}},
      {"ZZ/QW1AB", "QE1AB", {"  Placed by:  the base call QW1AB, as ZZ/QW1AB finds no country"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.own) + " works " + c.call);
    const HostRun run = explain({"--call", c.own, c.call});
    EXPECT_EQ(run.status, c.status) << run.err;
    // The whole output is searched instead of the call's block, because in the last two cases the
    // "Placed by" line is about the own call.
    for (const std::string& line : c.lines)
      EXPECT_NE(("\n" + run.out).find("\n" + line + "\n"), std::string::npos) << line << "\n"
                                                                              << run.out;
  }
}

TEST_F(HostExplain, ALogTellsWhetherAndWhereAPrefixWasWorked) {
  // Line 6 lies outside the band plan: refused, so QF2 counts as not worked.
  folder.write("log.cbr",
               "START-OF-LOG: 3.0\nCONTEST: ORB-CW\nCALLSIGN: QX5OWN\n"
               "QSO:  7012 CW 2025-05-24 0001 QX5OWN        599 001    QE1AB         599 101\n"
               "QSO: 14030 CW 2025-05-24 0005 QX5OWN        599 002    QX1ABC        599 002\n"
               "QSO:  3600 CW 2025-05-24 0010 QX5OWN        599 003    QF2XYZ        599 015\n"
               "END-OF-LOG:\n");
  const HostRun run = explain({"--log", "log.cbr", "QE1ZZ", "QX1ABC", "QF2AA", "QW1AB", "QW1CD"});
  // All the calls asked about are good ones, so the status of 2 stems from the log alone.
  EXPECT_EQ(run.status, 2) << "the log has a refused QSO\n" << run.err;
  EXPECT_NE(run.out.find("\nOwn call: QX5OWN: country QX (Newland, record at <dir>/world.dat line "
                         "1), continent EU (Europe)\n"),
            std::string::npos)
      << "the log's own call\n"
      << run.out;
  // The refused QSO is among the 3 lines replayed but adds no multiplier, which leaves 2: QE1 from
  // QE1AB and QX1 from QX1ABC.
  EXPECT_NE(run.out.find("\nLog: log.cbr: 3 QSO lines replayed, 2 multipliers worked, 1 refused, 0 "
                         "malformed (orb-host score lists them)\n"),
            std::string::npos)
      << run.out;
  // What counts is the prefix, not the call: QE1ZZ is not in the log, but QE1AB there has the same
  // prefix QE1. The line and call named are those of the first QSO that worked it.
  const std::pair<const char*, const char*> cases[] = {
      {"QE1ZZ", "QE1 already worked in log.cbr, first at line 4 (QE1AB)"},
      {"QX1ABC", "QX1 already worked in log.cbr, first at line 5 (QX1ABC)"},
      {"QF2AA", "QF2 not yet worked in log.cbr"},
      // Asking about QW1 does not make it worked for the next call.
      {"QW1AB", "QW1 not yet worked in log.cbr"},
      {"QW1CD", "QW1 not yet worked in log.cbr"},
  };
  for (const auto& [call, line] : cases)
    EXPECT_NE(blockOf(run.out, call).find("\n  Log:        " + std::string(line) + "\n"),
              std::string::npos)
        << call << "\n"
        << run.out;
}

// Runs in the data folder itself with no --call, --log or --contest, so the own call and the
// contest both come from the defaults. The fixture's folder is not used.
TEST_F(HostExplain, TheOwnCallIsTheBundledSampleLogsByDefault) {
  const HostRun run = runHost(ORB_DATA_DIR, {"--data", ".", "explain", "DL4AP", "K9QP"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("\nOwn call: DL2ORB: country DL (Fed. Rep. of Germany, record at "),
            std::string::npos)
      << run.out;
  EXPECT_NE(blockOf(run.out, "DL4AP").find(": row 1 of the points table, same country (DL)\n"),
            std::string::npos)
      << run.out;
  // The points per row match those of the fixture's contest, but the low band named is 160 here,
  // where the fixture's has just 40 and 20.
  EXPECT_NE(blockOf(run.out, "K9QP")
                .find("  Points:     6 on 160 (a low band), 3 on 20 (a high band): row 4 of the "
                      "points table, different continents (the call's NA, the own EU)\n"),
            std::string::npos)
      << run.out;
  EXPECT_EQ(run.err, "");
}

// Status 1 means that nothing was explained, unlike status 2, where the report is written but
// something in it is wrong or refused.
TEST_F(HostExplain, WhatCannotBeExplainedIsOneLineAndExitStatusOne) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  const Case cases[] = {
      {{"QX1ABC", "--log", "missing.cbr"},
       "orb-host: error: cannot read log file missing.cbr: no such file\n"},
      {{"--contest", "contests/missing.def", "QX1ABC"},
       "orb-host: error: cannot read contest definition contests/missing.def: no such file\n"},
      {{}, "orb-host: error: explain needs at least one CALL\n"},
      {{"--call", "", "QX1ABC"}, "orb-host: error: --call needs the own call\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    // Built without the explain helper, which would add a --contest of its own in front of the one
    // under test.
    std::vector<std::string> args = {"--data", ORB_DATA_DIR, "explain"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const HostRun run = runHost(folder.path(), args);
    EXPECT_EQ(run.status, 1);
    // Compared for equality, so a second line or any other message on the error output fails the
    // test.
    EXPECT_EQ(run.err, c.error);
    // No part of a report may be written before the failure is found.
    EXPECT_EQ(run.out, "");
  }
}

TEST_F(HostExplain, AContestWhosePrefixSourceIsMissingIsExplainedWithItsLoadProblem) {
  folder.write(
      "contests/broken.def",
      "CONTEST_NAME=Broken\nCONTEST_SHORTNAME=ORB-CW\n"
      "CONTEST_START=MAY,SAT,0,0000\nPREFIXSOURCE=missing.dat\nBAND=20,14000,14350,3,2,3\n");
  // The helper always names contests/test.def, so this run is put together by hand and its output
  // must be passed through withFolder here.
  const HostRun run = runHost(folder.path(), {"--data", ORB_DATA_DIR, "explain", "--contest",
                                              "contests/broken.def", "--call", "QX5OWN", "QX1ABC"});
  // A contest with a load problem still gets its report, so the status is 2 and not the 1 of a
  // definition that cannot be read.
  EXPECT_EQ(run.status, 2) << run.err;
  const std::string out = withFolder(run.out);
  // withFolder replaces the folder's path alone; the backslash before the file name belongs to the
  // message and must stay in the expected text.
  EXPECT_NE(out.find("\nLoad problems: 1\n  Prefix source file is missing:<dir>\\missing.dat\n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("\nOwn call: QX5OWN: no entry of the prefix data matches it, so its country "
                     "and continent are unknown\n"),
            std::string::npos)
      << out;
  // QX1ABC is an exact call in world.dat, but this contest never reads that file, so no entry is
  // found and the continent is unknown for both stations.
  const std::string block = blockOf(out, "QX1ABC");
  EXPECT_NE(block.find("\n  Entry:      none\n"), std::string::npos) << out;
  // Both continents unknown are the same continent to the points table.
  EXPECT_NE(block.find("\n  Points:     1 on 20 (a high band): row 3 of the points table, same "
                       "continent (unknown), another country\n"),
            std::string::npos)
      << out;
}

// The core library's account and the loaded module's answers agree on
// every call of the bundled (generated) sample log and on portable forms of
// each: explain names each place where they differ, and none is named.
TEST_F(HostExplain, TheAccountAgreesWithTheModuleOnEveryCallOfTheSampleLog) {
  std::vector<std::string> calls;
  // The path is joined by literal concatenation, so ORB_DATA_DIR must be defined as a string
  // literal.
  std::istringstream log(orb::testing::TempDir::read(ORB_DATA_DIR "/sample-log-cw.cbr"));
  for (std::string line; std::getline(log, line);) {
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    // Word 8, counted from 0, is the worked call: QSO:, frequency, mode, date, time, own call,
    // report and serial come before it. The size is tested first, so a blank or short line is
    // skipped before w[0] or w[8] is read.
    if (w.size() < 9 || w[0] != "QSO:") continue;
    // The forms reach different rules: an operating suffix, a call area digit, a location before
    // and after the slash, an empty second part, a call key and a hyphenated tail. A call worked
    // more than once is asked about once.
    for (const std::string& call : {w[8], w[8] + "/P", w[8] + "/4", "EA8/" + w[8], w[8] + "/KL7",
                                    w[8] + "/", w[8] + "_20", w[8] + "-X"})
      if (std::find(calls.begin(), calls.end(), call) == calls.end()) calls.push_back(call);
  }
  // Keeps the test from passing on an empty or misread log. Each call gives at most 8 forms, so
  // more than 2000 needs at least 251 different calls.
  ASSERT_GT(calls.size(), 2000u);
  std::vector<std::string> args = {"--data", ".", "explain", "--log", "sample-log-cw.cbr"};
  args.insert(args.end(), calls.begin(), calls.end());
  // One run explains all the calls, which also replays the log just once. Its status is not
  // checked, as forms such as a call with a bare "/" or with "_20" make it 2 by design.
  const HostRun run = runHost(ORB_DATA_DIR, args);
  EXPECT_EQ(run.err, "");
  for (const std::string& call : calls) {
    const std::string block = blockOf(run.out, call);
    SCOPED_TRACE(block);
    // Must stand beside the three checks below: they look for texts that should not occur, and
    // would pass unnoticed if the call had no block at all.
    EXPECT_NE(block.find("\n  Entry:      "), std::string::npos) << call;
    // This text and the next two are the ones explain writes where the account and the module
    // differ: one on the module's answers, two on whether a prefix counts as worked.
    EXPECT_EQ(block.find("not the one orb-host was built with"), std::string::npos) << call;
    EXPECT_EQ(block.find("counted as worked by the module, but"), std::string::npos) << call;
    EXPECT_EQ(block.find("not counted by the module, although"), std::string::npos) << call;
  }
}

}  // namespace
}  // namespace orb::host_test
