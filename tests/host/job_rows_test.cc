// The rows a scoring process of `score --jobs` hands back, in process:
// each summary row is one line that reads back as the same row, a line
// that is no whole row is taken for report text, and a process's output
// splits into the reports and rows of its logs.
#include <gtest/gtest.h>

#include <climits>

#include "logs/score_jobs.h"
#include "logs/score_report.h"

namespace orb::host {
namespace {

// The fields of a row the line carries, in a form gtest can compare and print.
std::string fieldsOf(const SummaryRow& row) {
  return row.path + "|" + row.call + "|" + (row.scored ? "scored" : "not scored") + "|" +
         std::to_string(row.qsos) + "|" + std::to_string(row.dupes) + "|" +
         std::to_string(row.refused) + "|" + std::to_string(row.points) + "|" +
         std::to_string(row.multipliers) + "|" + std::to_string(row.score) + "|" + row.claimed +
         "|" + row.note + "|" + std::to_string(row.status);
}

SummaryRow row(std::string call, bool scored, int qsos, int score, std::string claimed,
               std::string note, int status) {
  SummaryRow r;
  r.call = std::move(call);
  r.scored = scored;
  r.qsos = qsos;
  r.dupes = 2;
  r.refused = 3;
  r.points = 805;
  r.multipliers = 208;
  r.score = score;
  r.claimed = std::move(claimed);
  r.note = std::move(note);
  r.status = status;
  return r;
}

TEST(JobRows, ARowReadsBackAsTheSameRow) {
  struct Case {
    const char* what;
    SummaryRow row;
    SummaryRow readBack;  // without its path, which the reader supplies
  };
  const Case cases[] = {
      {"a scored log", row("DL2ORB", true, 300, 167440, "167440", "", 0),
       row("DL2ORB", true, 300, 167440, "167440", "", 0)},
      {"a log that could not be read", row("", false, -1, 0, "", "no such file", 1),
       row("", false, -1, 0, "", "no such file", 1)},
      {"the largest numbers", row("W1ORB", true, INT_MAX, INT_MAX, "", "", 2),
       row("W1ORB", true, INT_MAX, INT_MAX, "", "", 2)},
      {"negative numbers", row("W1ORB", true, 0, INT_MIN, "-12", "", 0),
       row("W1ORB", true, 0, INT_MIN, "-12", "", 0)},
      {"text beyond ASCII stays",
       row("J\xC3\x9CRGEN", true, 1, 1,
           "1\xC2\xA0"
           "000",
           "", 0),
       row("J\xC3\x9CRGEN", true, 1, 1,
           "1\xC2\xA0"
           "000",
           "", 0)},
      // A tab or a line end in a text would cut the line: they become blanks.
      {"tabs and line ends in texts",
       row("K1\tX", false, 5, 0, "12\n34", "malformed lines\tand\r\nrefused QSOs", 2),
       row("K1 X", false, 5, 0, "12 34", "malformed lines and  refused QSOs", 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string line = rowLine(c.row);
    EXPECT_EQ(line.find_first_of("\n\r"), std::string::npos) << line;
    EXPECT_EQ(line.rfind("ORB-HOST-ROW\t", 0), 0u) << line;
    const std::optional<SummaryRow> back = parseRowLine(line, "logs/a b.cbr");
    ASSERT_TRUE(back.has_value()) << line;
    SummaryRow expected = c.readBack;
    expected.path = "logs/a b.cbr";
    EXPECT_EQ(fieldsOf(*back), fieldsOf(expected));
  }
}

TEST(JobRows, ALineThatIsNoWholeRowIsRefused) {
  const std::string good = rowLine(row("DL2ORB", true, 300, 167440, "", "", 0));
  ASSERT_TRUE(parseRowLine(good, "x").has_value());
  // The good line with field `index` (0 the mark) replaced by `value`.
  auto with = [&](size_t index, const std::string& value) {
    std::string line;
    size_t start = 0;
    for (size_t i = 0; start <= good.size(); ++i) {
      size_t end = good.find('\t', start);
      if (end == std::string::npos) end = good.size();
      line += (i == 0 ? "" : "\t") + (i == index ? value : good.substr(start, end - start));
      start = end + 1;
    }
    return line;
  };
  struct Case {
    const char* what;
    std::string line;
  };
  const Case cases[] = {
      {"empty", ""},
      {"another mark", with(0, "ORB-HOST-ROWS")},
      {"no mark", good.substr(good.find('\t') + 1)},
      {"a field short", good.substr(0, good.rfind('\t'))},
      {"a field more", good + "\t0"},
      {"scored is no flag", with(2, "yes")},
      {"scored is 2", with(2, "2")},
      {"QSOs are no number", with(3, "3OO")},
      {"QSOs are empty", with(3, "")},
      {"dupes beyond int", with(4, "2147483648")},
      {"the score below int", with(8, "-2147483649")},
      {"a status with a fraction", with(11, "0.5")},
      {"a status with text after it", with(11, "0 ")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(parseRowLine(c.line, "x").has_value()) << c.line;
  }
}

TEST(JobRows, AProcessOutputSplitsIntoTheReportsAndRowsOfItsLogs) {
  const SummaryRow first = row("DL2ORB", true, 300, 167440, "", "", 0);
  const SummaryRow second = row("W1ORB", true, 12, 99, "100", "", 2);
  const std::string reportOne = "Log: a.cbr (300 QSOs read)\nScore:       167440\n\n";
  // A report line that begins like a row but is none stays in the report.
  const std::string reportTwo = "Log: b.cbr\nORB-HOST-ROW\tnot a row\n\n";
  const std::vector<std::string> paths = {"a.cbr", "b.cbr", "c.cbr"};

  const std::string output =
      reportOne + rowLine(first) + "\n" + reportTwo + rowLine(second) + "\nLog: c.cbr\n";
  const std::vector<LogOutcome> outcomes = splitJobOutput(output, paths);
  // The third log's process ended before its row: it gets no outcome.
  ASSERT_EQ(outcomes.size(), 2u);
  EXPECT_EQ(outcomes[0].report, reportOne);
  SummaryRow expected = first;
  expected.path = "a.cbr";
  EXPECT_EQ(fieldsOf(outcomes[0].row), fieldsOf(expected));
  EXPECT_EQ(outcomes[1].report, reportTwo);
  expected = second;
  expected.path = "b.cbr";
  EXPECT_EQ(fieldsOf(outcomes[1].row), fieldsOf(expected));

  // A log that printed no report (it could not be read) still has its row;
  // rows beyond the paths given are not taken, nor is a row cut short.
  const std::string unread = rowLine(row("", false, -1, 0, "", "no such file", 1));
  const std::vector<LogOutcome> more =
      splitJobOutput(unread + "\n" + rowLine(first) + "\n" + rowLine(second), {"x.cbr", "y.cbr"});
  ASSERT_EQ(more.size(), 2u);
  EXPECT_EQ(more[0].report, "");
  EXPECT_EQ(more[0].row.note, "no such file");
  EXPECT_EQ(more[1].row.path, "y.cbr");
  EXPECT_EQ(splitJobOutput(rowLine(first).substr(0, 20), {"a.cbr"}).size(), 0u);
  EXPECT_EQ(splitJobOutput("", paths).size(), 0u);
}

}  // namespace
}  // namespace orb::host
