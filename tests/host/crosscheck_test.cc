// orb-host crosscheck: the matching rules on small logs made in each test,
// a generated contest whose planted faults must all be found and nothing
// else, the checked score against the module's own score, and the output
// folder's safety.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "host_runner.h"

namespace orb::host_test {
namespace {

// One QSO as its own log has it, so the serials cross over in a matching pair: DL1AAA with sent 1
// and received 7 agrees with F5BBB with sent 7 and received 1. The last two fields have defaults
// so that most cases can leave them out.
struct Qso {
  const char* khz;
  const char* time;  // hhmm on 2025-05-24
  const char* worked;
  const char* sent;
  const char* received;
  const char* receivedRst = "599";
  const char* date = "2025-05-24";
};

// The order of qsos matters: it gives each QSO its line number in the file, and with it the key by
// which the tests find its row.
struct Log {
  const char* call;
  std::vector<Qso> qsos;
};

// The header takes three lines: QSO n of a log is on line n + 3.
constexpr int headerLines = 3;

// Writes the fields as they are, without checking them, so a case can put in a frequency off the
// bands or a call that is no call. The sent report is fixed at 599; only the received one can
// vary.
std::string cabrillo(const Log& log) {
  std::string text =
      std::string("START-OF-LOG: 3.0\nCONTEST: ORB-CW\nCALLSIGN: ") + log.call + "\n";
  for (const Qso& q : log.qsos)
    text += std::string("QSO: ") + q.khz + " CW " + q.date + " " + q.time + " " + log.call +
            " 599 " + q.sent + " " + q.worked + " " + q.receivedRst + " " + q.received + "\n";
  return text + "END-OF-LOG:\n";
}

// The rows of a CSV file, by the names of its header.
std::vector<std::map<std::string, std::string>> readCsv(const std::string& text) {
  // Starts with one empty row so that rows.back() is valid from the first character on. Commas and
  // line ends inside quotes belong to the field.
  std::vector<std::vector<std::string>> rows(1);
  std::string field;
  bool quoted = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      // Inside quotes a doubled quote stands for one quote character. The second is skipped here,
      // or it would be read as the end of the field.
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      rows.back().push_back(std::move(field));
      // A moved-from string holds an unspecified value, so it is cleared before the next field is
      // collected.
      field.clear();
    } else if (c == '\n') {
      rows.back().push_back(std::move(field));
      field.clear();
      rows.emplace_back();
    } else {
      field += c;
    }
  }
  // Each line end opens a new row, so the text must end with one: the row dropped here is then the
  // empty one behind it. Empty text leaves no rows at all, and the loop below does not run.
  rows.pop_back();  // after the last line end
  std::vector<std::map<std::string, std::string>> records;
  for (size_t r = 1; r < rows.size(); ++r) {
    // A row of another length fails the test, but reading goes on; the loop below stops at the
    // shorter of the two, so a short row is not read past its end.
    EXPECT_EQ(rows[r].size(), rows[0].size()) << "row " << r;
    std::map<std::string, std::string> record;
    for (size_t f = 0; f < rows[0].size() && f < rows[r].size(); ++f)
      record[rows[0][f]] = rows[r][f];
    records.push_back(std::move(record));
  }
  return records;
}

// What one run left behind: its exit status and output, and its two tables as records. results
// keeps the order of the file, which some tests rely on to find a log by position.
struct Checked {
  HostRun run;
  std::vector<std::map<std::string, std::string>> qsos, results;
  // "CALL:line" -> the QSO's row.
  std::map<std::string, std::map<std::string, std::string>> byLine;
  std::string folder;
};

// Runs the command in dir with "out" as the output folder and reads both tables back. It does not
// judge the exit status; each test does that, since some runs are meant to fail.
Checked crosscheck(const orb::testing::TempDir& dir, const std::vector<std::string>& inputs,
                   const std::vector<std::string>& options = {}) {
  std::vector<std::string> args = {"--data", ORB_DATA_DIR, "crosscheck"};
  args.insert(args.end(), inputs.begin(), inputs.end());
  args.insert(args.end(), {"-o", "out"});
  args.insert(args.end(), options.begin(), options.end());
  Checked checked;
  checked.folder = dir.pathOf("out");
  checked.run = runHost(dir.path(), args);
  checked.qsos = readCsv(orb::testing::TempDir::read(dir.pathOf("out/qsos.csv")));
  checked.results = readCsv(orb::testing::TempDir::read(dir.pathOf("out/results.csv")));
  // Two rows with the same call and line would share a key and the later one would win. at()
  // throws if the table lacks the column, so a renamed header fails the test instead of reading as
  // empty.
  for (const auto& row : checked.qsos) checked.byLine[row.at("log") + ":" + row.at("line")] = row;
  return checked;
}

// Each file is named after its log's call, so two logs of one call would overwrite each other; a
// test that needs that writes its files itself. Files are passed in the order of logs.
Checked crosscheckLogs(const orb::testing::TempDir& dir, const std::vector<Log>& logs,
                       const std::vector<std::string>& options = {}) {
  std::vector<std::string> files;
  for (const Log& log : logs)
    files.push_back(dir.write(std::string(log.call) + ".cbr", cabrillo(log)));
  return crosscheck(dir, files, options);
}

// An empty correctCall is compared too: such a QSO must have no correction in its row.
struct Expected {
  const char* call;
  int qso;  // 1-based in its log
  const char* status;
  const char* correctCall = "";
};

// A small contest for one rule. Just the QSOs that matter to the rule need to be in expected; the
// rest are only counted.
struct RuleCase {
  const char* rule;
  std::vector<Log> logs;
  std::vector<std::string> options;
  std::vector<Expected> expected;
};

TEST(CrosscheckRules, EachQsoGetsTheStatusItsRuleGives) {
  // Whether the other station sent a log decides between nil and unique or unchecked, so some
  // cases give it a QSO with a third station simply to have a log. With no --window, times 2
  // minutes apart match and 6 apart do not. F5BB is one insert from F5BBB and becomes a busted
  // call; DL1AA is one delete from DL1AAA, yet G4CCC's QSO with it is ok because DL1AA's own log
  // confirms it.
  const std::vector<RuleCase> cases = {
      {"a QSO in both logs, each serial as the other sent it",
       {{"DL1AAA", {{"14010", "1000", "F5BBB", "1", "7"}}},
        {"F5BBB", {{"14011", "1002", "DL1AAA", "7", "1"}}}},
       {},
       {{"DL1AAA", 1, "ok"}, {"F5BBB", 1, "ok"}}},
      {"leading zeros and the report are not compared",
       {{"DL1AAA", {{"14010", "1000", "F5BBB", "1", "007", "579"}}},
        {"F5BBB", {{"14010", "1000", "DL1AAA", "7", "0001"}}}},
       {},
       {{"DL1AAA", 1, "ok"}, {"F5BBB", 1, "ok"}}},
      {"a serial received wrong costs the side that copied it",
       {{"DL1AAA", {{"14010", "1000", "F5BBB", "1", "8"}}},
        {"F5BBB", {{"14010", "1000", "DL1AAA", "7", "1"}}}},
       {},
       {{"DL1AAA", 1, "busted-exchange"}, {"F5BBB", 1, "ok"}}},
      {"a QSO the other station's log lacks is not in log",
       {{"DL1AAA", {{"14010", "1000", "F5BBB", "1", "7"}}},
        {"F5BBB", {{"7010", "1100", "G4CCC", "1", "1"}}},
        {"G4CCC", {{"7010", "1100", "F5BBB", "1", "1"}}}},
       {},
       {{"DL1AAA", 1, "nil"}, {"F5BBB", 1, "ok"}}},
      {"times further apart than the window do not match",
       {{"DL1AAA", {{"14010", "1000", "F5BBB", "1", "7"}}},
        {"F5BBB", {{"14010", "1006", "DL1AAA", "7", "1"}}}},
       {},
       {{"DL1AAA", 1, "nil"}, {"F5BBB", 1, "nil"}}},
      {"--window widens the match",
       {{"DL1AAA", {{"14010", "1000", "F5BBB", "1", "7"}}},
        {"F5BBB", {{"14010", "1006", "DL1AAA", "7", "1"}}}},
       {"--window", "6"},
       {{"DL1AAA", 1, "ok"}, {"F5BBB", 1, "ok"}}},
      {"a QSO on another band is another QSO",
       {{"DL1AAA", {{"14010", "1000", "F5BBB", "1", "7"}}},
        {"F5BBB", {{"7010", "1000", "DL1AAA", "7", "1"}}}},
       {},
       {{"DL1AAA", 1, "nil"}, {"F5BBB", 1, "nil"}}},
      {"a miscopied call that sent no log is a busted call of the near station",
       {{"DL1AAA", {{"14010", "1000", "F5BBQ", "1", "7"}}},
        {"F5BBB", {{"14010", "1001", "DL1AAA", "7", "1"}}}},
       {},
       {{"DL1AAA", 1, "busted-call", "F5BBB"}, {"F5BBB", 1, "ok"}}},
      {"two characters inserted or deleted are still a near form",
       {{"DL1AAA", {{"14010", "1000", "F5BB", "1", "7"}}},
        {"F5BBB", {{"14010", "1001", "DL1AAA", "7", "1"}}},
        {"G4CCC", {{"21010", "1200", "DL1AA", "3", "2"}}},
        {"DL1AA", {{"21010", "1200", "G4CCC", "2", "3"}}}},
       {},
       {{"DL1AAA", 1, "busted-call", "F5BBB"}, {"F5BBB", 1, "ok"}, {"G4CCC", 1, "ok"}}},
      {"the other side's miscopy of your call keeps your credit",
       {{"DL1AAA", {{"14010", "1000", "F5BBB", "1", "7"}}},
        {"F5BBB", {{"14010", "1000", "DL1AAB", "7", "1"}}}},
       {},
       {{"DL1AAA", 1, "ok"}, {"F5BBB", 1, "busted-call", "DL1AAA"}}},
      {"a call three characters away is no busted form",
       {{"DL1AAA", {{"14010", "1000", "F5QQQ", "1", "7"}}},
        {"F5BBB", {{"14010", "1000", "DL1AAA", "7", "1"}}}},
       {},
       {{"DL1AAA", 1, "unique"}, {"F5BBB", 1, "nil"}}},
      {"a call that sent no log: unique alone, unchecked when others worked it",
       {{"DL1AAA", {{"14010", "1000", "OK1XYZ", "1", "5"}, {"21010", "1100", "9A1ZZZ", "2", "9"}}},
        {"F5BBB", {{"7010", "1200", "9A1ZZZ", "1", "10"}}}},
       {},
       {{"DL1AAA", 1, "unique"}, {"DL1AAA", 2, "unchecked"}, {"F5BBB", 1, "unchecked"}}},
      {"a second QSO on a band is a dupe, never matched",
       {{"DL1AAA", {{"14010", "1000", "F5BBB", "1", "7"}, {"14010", "1030", "F5BBB", "2", "9"}}},
        {"F5BBB", {{"14010", "1000", "DL1AAA", "7", "1"}}}},
       {},
       {{"DL1AAA", 1, "ok"}, {"DL1AAA", 2, "dupe"}, {"F5BBB", 1, "ok"}}},
      {"a QSO outside the contest's session is outside its period, never matched",
       {{"DL1AAA",
         {{"14010", "1000", "F5BBB", "1", "7"},
          {"7010", "1000", "F5BBB", "2", "8", "599", "2025-06-07"}}},
        {"F5BBB",
         {{"14010", "1000", "DL1AAA", "7", "1"},
          {"7010", "1000", "DL1AAA", "8", "2", "599", "2025-06-07"}}}},
       {},
       {{"DL1AAA", 2, "outside-period"}, {"F5BBB", 2, "outside-period"}, {"F5BBB", 1, "ok"}}},
      {"a frequency outside the band plan is refused",
       {{"DL1AAA", {{"5000", "1000", "F5BBB", "1", "7"}}},
        {"F5BBB", {{"7010", "1000", "DL1AAA", "7", "1"}}}},
       {},
       {{"DL1AAA", 1, "refused"}, {"F5BBB", 1, "nil"}}},
  };
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(c.rule);
    // A folder for each case, so that no log or output of the case before is there.
    orb::testing::TempDir dir;
    const Checked checked = crosscheckLogs(dir, c.logs, c.options);
    EXPECT_EQ(checked.run.status, 0) << checked.run.err;
    size_t rows = 0;
    // Every QSO must have a row, also the dupes and those refused or outside the period.
    for (const Log& log : c.logs) rows += log.qsos.size();
    EXPECT_EQ(checked.qsos.size(), rows);
    for (const Expected& e : c.expected) {
      const std::string where = std::string(e.call) + ":" + std::to_string(e.qso + headerLines);
      const auto found = checked.byLine.find(where);
      // Has to be an ASSERT: found is dereferenced next, and a missing row would make that
      // undefined.
      ASSERT_NE(found, checked.byLine.end()) << where;
      EXPECT_EQ(found->second.at("status"), e.status) << where;
      EXPECT_EQ(found->second.at("correct_call"), e.correctCall) << where;
      // Finds the QSO the case was written with and compares its date and time with the row's, to
      // show that the row belongs to that QSO and not merely to that line number.
      for (const Log& log : c.logs) {
        if (std::string(log.call) == e.call) {
          const Qso& q = log.qsos[e.qso - 1];
          EXPECT_EQ(found->second.at("time"), std::string(q.date) + " " + q.time);
        }
      }
    }
  }
}

TEST(CrosscheckRules, AClockOffIsFoundReportedAndTakenOff) {
  // DL1AAA's clock runs 3 minutes ahead; the other three agree. Its QSO
  // logged 7 minutes off matches only once the 3 minutes are taken off.
  orb::testing::TempDir dir;
  // DL1AAA is 3 minutes later than its partner in three QSOs, such as 1103 against 1100, while the
  // QSOs among the other three agree to the minute. That places the error in DL1AAA's clock and
  // not in theirs. Its last QSO, 1607 against 1600, is 4 minutes apart once the 3 are taken off.
  const Checked checked = crosscheckLogs(dir, {{"DL1AAA",
                                                {{"14010", "1003", "F5BBB", "1", "1"},
                                                 {"14020", "1103", "G4CCC", "2", "1"},
                                                 {"14030", "1203", "SP2DDD", "3", "1"},
                                                 {"7010", "1607", "F5BBB", "4", "4"}}},
                                               {"F5BBB",
                                                {{"14010", "1000", "DL1AAA", "1", "1"},
                                                 {"14040", "1300", "G4CCC", "2", "2"},
                                                 {"14050", "1400", "SP2DDD", "3", "2"},
                                                 {"7010", "1600", "DL1AAA", "4", "4"}}},
                                               {"G4CCC",
                                                {{"14020", "1100", "DL1AAA", "1", "2"},
                                                 {"14040", "1300", "F5BBB", "2", "2"},
                                                 {"14060", "1500", "SP2DDD", "3", "3"}}},
                                               {"SP2DDD",
                                                {{"14030", "1200", "DL1AAA", "1", "3"},
                                                 {"14050", "1400", "F5BBB", "2", "3"},
                                                 {"14060", "1500", "G4CCC", "3", "3"}}}});
  EXPECT_EQ(checked.run.status, 0) << checked.run.err;
  for (const auto& row : checked.qsos) EXPECT_EQ(row.at("status"), "ok") << row.at("log");
  std::map<std::string, std::string> offsets;
  for (const auto& row : checked.results) offsets[row.at("call")] = row.at("clock_offset");
  // A clock that runs ahead has a positive offset. The other three must stay at 0, so the
  // difference is not shared out between the partners.
  EXPECT_EQ(offsets, (std::map<std::string, std::string>{
                         {"DL1AAA", "3"}, {"F5BBB", "0"}, {"G4CCC", "0"}, {"SP2DDD", "0"}}));
  const std::string report = orb::testing::TempDir::read(dir.pathOf("out/DL1AAA.lcr.txt"));
  EXPECT_NE(report.find("Your clock ran 3 minutes ahead of the other logs"), std::string::npos)
      << report;
  // A log whose clock agrees with the others has no clock remark in its report.
  EXPECT_EQ(orb::testing::TempDir::read(dir.pathOf("out/F5BBB.lcr.txt")).find("Your clock"),
            std::string::npos);
}

// The figure after `label` in orb-host score's report.
int scoreFigure(const HostRun& run, const std::string& label) {
  // The label has to begin exactly one line. EXPECT is used because ASSERT needs a function
  // returning void; the -1 lets the caller go on after the failure. stoi skips the blanks that pad
  // the figure.
  const std::vector<std::string> lines = linesBeginning(run.out, label);
  EXPECT_EQ(lines.size(), 1u) << label << "\n" << run.out;
  return lines.empty() ? -1 : std::stoi(lines.front().substr(label.size()));
}

TEST(CrosscheckScore, TheCheckedScoreIsTheModulesScoreOfTheCreditedQsosLessThePenalty) {
  // DL1AAA's QSO with JA1JJJ is not in JA1JJJ's log and is its only JA
  // multiplier; the busted call costs a penalty as well.
  const Log own = {"DL1AAA",
                   {{"14010", "1000", "F5BBB", "1", "1"},
                    {"7010", "1100", "JA1JJJ", "2", "4"},
                    {"21010", "1200", "G4CCQ", "3", "2"},
                    {"3510", "1300", "OK1XYZ", "4", "8"},
                    {"7020", "1400", "F5BBB", "5", "2"},
                    {"3520", "1500", "F5BBB", "6", "3"},
                    {"1820", "1600", "F5BBB", "7", "4"}}};
  // JA1JJJ sends a log that lacks DL1AAA, so that QSO is nil. G4CCQ is one change from G4CCC,
  // whose log has the QSO at the same minute with crossed serials, so it is a busted call. OK1XYZ
  // sends no log and stays as a unique call. The four QSOs with F5BBB match.
  const std::vector<Log> logs = {own,
                                 {"F5BBB",
                                  {{"14010", "1000", "DL1AAA", "1", "1"},
                                   {"7020", "1400", "DL1AAA", "2", "5"},
                                   {"3520", "1500", "DL1AAA", "3", "6"},
                                   {"1820", "1600", "DL1AAA", "4", "7"}}},
                                 {"JA1JJJ", {{"14010", "0900", "F5BBB", "1", "2"}}},
                                 {"G4CCC", {{"21010", "1200", "DL1AAA", "2", "3"}}}};
  // The module's score of the QSOs that keep credit: all but the second and
  // the third.
  orb::testing::TempDir trimmed;
  // Scored by the score command, without crosscheck, so the figures below are an independent
  // measure. The OK1XYZ QSO is kept because a unique call does not lose its credit.
  const std::string kept = trimmed.write(
      "kept.cbr",
      cabrillo({"DL1AAA", {own.qsos[0], own.qsos[3], own.qsos[4], own.qsos[5], own.qsos[6]}}));
  const HostRun score = runHost(trimmed.path(), {"--data", ORB_DATA_DIR, "score", kept});
  const int points = scoreFigure(score, "CW points:"), mults = scoreFigure(score, "Multipliers:");
  // With zero points or multipliers the score comparison below would hold whatever crosscheck did.
  ASSERT_GT(points * mults, 0);
  // The three values cover no penalty, one the points can bear, and one larger than the points.
  for (int penalty : {0, 1, 2}) {
    SCOPED_TRACE(penalty);
    orb::testing::TempDir dir;
    const Checked checked = crosscheckLogs(dir, logs, {"--penalty", std::to_string(penalty)});
    EXPECT_EQ(checked.run.status, 0) << checked.run.err;
    const auto& row = checked.results.front();
    ASSERT_EQ(row.at("call"), "DL1AAA");
    const int nil = std::stoi(checked.byLine.at("DL1AAA:5").at("points"));
    const int busted = std::stoi(checked.byLine.at("DL1AAA:6").at("points"));
    EXPECT_EQ(checked.byLine.at("DL1AAA:5").at("status"), "nil");
    EXPECT_EQ(checked.byLine.at("DL1AAA:6").at("status"), "busted-call");
    // Each QSO that lost credit costs penalty times its own points, on top of the points no longer
    // counted. With 0 the credit is lost and nothing more.
    EXPECT_EQ(std::stoi(row.at("penalty_points")), penalty * (nil + busted));
    // A penalty larger than the points leaves a score of 0, never less.
    EXPECT_EQ(std::stoi(row.at("checked_score")),
              std::max(0, points - penalty * (nil + busted)) * mults);
    // These two checks guard the test data: penalty 1 must leave points over and penalty 2 must go
    // below zero, or the limit at 0 would not be exercised.
    if (penalty == 1) {
      EXPECT_GT(points - penalty * (nil + busted), 0);
    }
    if (penalty == 2) {
      EXPECT_LT(points - penalty * (nil + busted), 0);
    }
    // The computed score is that of the log as sent in. It is higher even without a penalty, as it
    // still counts the points and multipliers of the two QSOs lost.
    EXPECT_GT(std::stoi(row.at("computed_score")), std::stoi(row.at("checked_score")));
    EXPECT_EQ(row.at("nil"), "1");
    EXPECT_EQ(row.at("busted_call"), "1");
    EXPECT_EQ(row.at("unique"), "1");
  }
}

TEST(CrosscheckScore, TheReportQuotesBothLinesAndTheCorrection) {
  orb::testing::TempDir dir;
  // One QSO of each kind for the report: F5BBQ is a busted call for F5BBB, the 9 on 7010 was sent
  // as 8, and OK1XYZ is in no other log.
  const Checked checked = crosscheckLogs(
      dir,
      {{"DL1AAA",
        {{"14010", "1000", "F5BBQ", "1", "7"},
         {"7010", "1100", "F5BBB", "2", "9"},
         {"21010", "1200", "OK1XYZ", "3", "5"}}},
       {"F5BBB", {{"14010", "1001", "DL1AAA", "7", "1"}, {"7010", "1100", "DL1AAA", "8", "2"}}}});
  ASSERT_EQ(checked.run.status, 0) << checked.run.err;
  const std::string report = orb::testing::TempDir::read(dir.pathOf("out/DL1AAA.lcr.txt"));
  // Both lines are quoted as they stand in their logs, so the times differ by the minute between
  // them, 1000 and 1001. The correction is the right call in the first case and the right serial
  // in the second. The unique call is listed apart and is not among the 2 of 3 that lost credit.
  for (const std::string& part :
       {std::string("Line 4: busted-call\n  yours:   QSO: 14010 CW 2025-05-24 1000 DL1AAA 599 1 "
                    "F5BBQ 599 7\n  theirs:  QSO: 14010 CW 2025-05-24 1001 F5BBB 599 7 DL1AAA "
                    "599 1  (F5BBB line 4)\n"),
        std::string("  correct: F5BBB\n"), std::string("Line 5: busted-exchange\n"),
        std::string("received 9 where F5BBB sent 8 (its line 5)\n  correct: 8\n"),
        std::string("QSOs that lost credit: 2 of 3\n"),
        std::string("Unique calls, kept (in no other log; the sponsor may judge them):\n  line 6: "
                    "QSO: 21010 CW 2025-05-24 1200 DL1AAA 599 3 OK1XYZ 599 5\n")})
    EXPECT_NE(report.find(part), std::string::npos) << part << "\nin\n" << report;
}

// The planted faults of a generated contest: "CALL:line" -> status and
// correct call; and the clock offsets by call.
struct Truth {
  // The value is the status, a space and the correct call. The space is there even when the call
  // is empty, so a nil reads "nil " with a blank at the end; the test must build its own values
  // the same way.
  std::map<std::string, std::string> faults;
  std::map<std::string, std::string> offsets;
};

// Reads comma-separated lines and goes by the first field: "qso" with five fields is a fault,
// "offset" with three a clock. Lines of another shape are passed over.
Truth readTruth(const std::string& text) {
  Truth truth;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    std::vector<std::string> f;
    std::istringstream fields(line);
    for (std::string field; std::getline(fields, field, ',');) f.push_back(field);
    // getline yields no empty field after a final comma, so a line such as "qso,DL1AAA,5,nil,"
    // gives four fields. The fifth is added here, or the fault would be dropped by the size check.
    if (line.back() == ',') f.push_back("");
    if (f.size() == 5 && f[0] == "qso") truth.faults[f[1] + ":" + f[2]] = f[3] + " " + f[4];
    if (f.size() == 3 && f[0] == "offset") truth.offsets[f[1]] = f[2];
  }
  return truth;
}

// Every file of a folder by name, with its content.
std::map<std::string, std::string> filesIn(const std::string& folder) {
  // Keyed by name, so two folders compare equal whatever order the directory lists them in.
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    files[entry.path().filename().string()] = orb::testing::TempDir::read(entry.path().string());
  return files;
}

TEST(CrosscheckContest, EveryPlantedFaultIsFoundAndNothingElse) {
  orb::testing::TempDir dir;
  const HostRun made =
      runCaptured("python3 " + quoted(std::string(ORB_DATA_DIR) + "/../tools/make-contest-log.py") +
                  " --contest 36 --qsos 48 --seed 5 --faults 6 --folder " +
                  quoted(dir.pathOf("logs")) + " --truth " + quoted(dir.pathOf("truth.csv")));
  ASSERT_EQ(made.status, 0) << made.err;
  const Truth truth = readTruth(orb::testing::TempDir::read(dir.pathOf("truth.csv")));
  // These two checks make sure that faults and clock offsets were really planted; with an empty
  // truth the comparisons below would prove little.
  ASSERT_GE(truth.faults.size(), 30u);
  ASSERT_FALSE(truth.offsets.empty());

  const Checked one = crosscheck(dir, {"logs"});
  ASSERT_EQ(one.run.status, 0) << one.run.err;
  std::map<std::string, std::string> found;
  for (const auto& row : one.qsos)
    if (row.at("status") != "ok")
      found[row.at("log") + ":" + row.at("line")] = row.at("status") + " " + row.at("correct_call");
  // Comparing whole maps catches both kinds of error: a planted fault that was missed, and a good
  // QSO given a status other than ok.
  EXPECT_EQ(found, truth.faults);
  ASSERT_EQ(one.results.size(), 36u);
  for (const auto& row : one.results) {
    const auto planted = truth.offsets.find(row.at("call"));
    // A log without a planted offset must be reported with 0, so an offset found where there is
    // none fails as well.
    EXPECT_EQ(row.at("clock_offset"), planted == truth.offsets.end() ? "0" : planted->second)
        << row.at("call");
  }
  // Processes side by side find the same, and threads write every file of
  // the folder as one job does, with the permissions a new file gets.
  std::filesystem::rename(dir.pathOf("out"), dir.pathOf("out-one"));
  // The first run's folder was renamed just before, so this run writes a new "out" and both
  // results can be compared.
  const Checked many = crosscheck(dir, {"logs"}, {"--jobs", "4"});
  ASSERT_EQ(many.run.status, 0) << many.run.err;
  // The printed output must be the same as well, so nothing in it may depend on which process
  // finishes first.
  EXPECT_EQ(many.run.out, one.run.out);
  const std::map<std::string, std::string> written = filesIn(dir.pathOf("out-one"));
  EXPECT_EQ(written.size(), 36u + 3u);  // a report a log, the two tables and the list
  EXPECT_EQ(filesIn(dir.pathOf("out")), written);
  // umask can only be read by setting it, so it is set to 0 and put back at once.
  const mode_t mask = umask(0);
  umask(mask);
  for (const auto& entry : std::filesystem::directory_iterator(dir.pathOf("out"))) {
    struct stat info {};
    ASSERT_EQ(stat(entry.path().c_str(), &info), 0);
    // The mode an ordinary new file gets: with a mask of 022 that is 0644. A file made with
    // tighter permissions and then moved into place would fail here.
    EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask) << entry.path();
  }
}

TEST(CrosscheckFiles, AnotherCountryFileServesEveryProcess) {
  // The logs of the rule cases' busted call, checked with a copy of the
  // country file: each process opens the contest with it.
  orb::testing::TempDir dir;
  // The content is that of the bundled file, so the results should be ordinary ones; the blank in
  // the name also tests how the path reaches the other processes.
  const std::string cty = dir.write(
      "newer cty.dat", orb::testing::TempDir::read(std::string(ORB_DATA_DIR) + "/cty.dat"));
  const std::vector<Log> logs = {{"DL1AAA", {{"14010", "1000", "F5BBQ", "1", "7"}}},
                                 {"F5BBB", {{"14010", "1001", "DL1AAA", "7", "1"}}},
                                 {"G4CCC", {{"7010", "1100", "F5BBB", "1", "2"}}}};
  std::vector<std::string> files;
  for (const Log& log : logs)
    files.push_back(dir.write(std::string(log.call) + ".cbr", cabrillo(log)));
  std::vector<std::string> args = {"--data", ORB_DATA_DIR, "--cty", cty, "crosscheck"};
  args.insert(args.end(), files.begin(), files.end());
  // Once with one job and once with three, each into a folder of its own, out1 and out3.
  for (const char* jobs : {"1", "3"}) {
    SCOPED_TRACE(jobs);
    std::vector<std::string> run = args;
    run.insert(run.end(), {"-o", std::string("out") + jobs, "--jobs", jobs});
    const HostRun checked = runHost(dir.path(), run);
    EXPECT_EQ(checked.status, 0) << checked.err;
    const auto results = readCsv(
        orb::testing::TempDir::read(dir.pathOf(std::string("out") + jobs + "/results.csv")));
    ASSERT_EQ(results.size(), 3u);
    for (const auto& row : results) {
      // No problem and a computed score other than 0 in every row show that the contest was opened
      // with working country data for each log, whichever process handled it.
      EXPECT_EQ(row.at("problem"), "") << row.at("call");
      EXPECT_NE(row.at("computed_score"), "0") << row.at("call");
    }
    // results[0] is DL1AAA, the first input; its F5BBQ is one change from F5BBB.
    EXPECT_EQ(results[0].at("busted_call"), "1");
  }
}

TEST(CrosscheckFiles, AFileItDidNotWriteIsNeverWrittenOver) {
  orb::testing::TempDir dir;
  const std::vector<Log> logs = {{"DL1AAA", {{"14010", "1000", "F5BBB", "1", "7"}}},
                                 {"F5BBB", {{"14010", "1000", "DL1AAA", "7", "1"}}}};
  // One of the tables and one of the reports, since both kinds of output have names that a user's
  // file could already have.
  for (const char* name : {"out/qsos.csv", "out/F5BBB.lcr.txt"}) {
    SCOPED_TRACE(name);
    orb::testing::TempDir inner;
    inner.write(name, "the sponsor's own notes\n");
    const Checked checked = crosscheckLogs(inner, logs);
    EXPECT_EQ(checked.run.status, 1);
    EXPECT_NE(
        checked.run.err.find(std::string(name) + " is a file orb-host crosscheck did not write"),
        std::string::npos)
        << checked.run.err;
    // The foreign file keeps its content and results.csv was not made either, so one file in the
    // way stops the tables from being written in part.
    EXPECT_EQ(orb::testing::TempDir::read(inner.pathOf(name)), "the sponsor's own notes\n");
    EXPECT_FALSE(std::filesystem::exists(inner.pathOf("out/results.csv")));
  }
  // Its own files it writes again.
  const Checked first = crosscheckLogs(dir, logs);
  ASSERT_EQ(first.run.status, 0) << first.run.err;
  // A window of 0 still matches these logs, whose times are equal. The run shows that output from
  // a run with other options counts as its own too.
  const Checked again = crosscheckLogs(dir, logs, {"--window", "0"});
  EXPECT_EQ(again.run.status, 0) << again.run.err;
  EXPECT_EQ(again.qsos.size(), 2u);
}

TEST(CrosscheckFiles, AFileWrittenBeforeAFailedWriteIsWrittenOverNextTime) {
  orb::testing::TempDir dir;
  std::vector<Log> logs = {{"DL1AAA", {{"14010", "1000", "F5BBB", "1", "7"}}},
                           {"F5BBB", {{"14010", "1000", "DL1AAA", "7", "1"}}}};
  // A complete first run, so that the folder holds outputs the command knows as its own.
  ASSERT_EQ(crosscheckLogs(dir, logs).run.status, 0);
  // A folder where one of its reports was: that write fails, after the
  // report of a new log, written first (one job writes them in turn).
  std::filesystem::remove(dir.pathOf("out/F5BBB.lcr.txt"));
  // Writing a file below that name turns F5BBB.lcr.txt into a folder, which no report can replace.
  dir.write("out/F5BBB.lcr.txt/in the way", "");
  // Put at the front so that its report is written before F5BBB's fails. The first run did not
  // have this log, so the file can only come from the failed run.
  logs.insert(logs.begin(), {"CT1CCC", {{"7010", "1100", "DL1AAA", "1", "2"}}});
  const Checked failed = crosscheckLogs(dir, logs, {"--jobs", "1"});
  EXPECT_EQ(failed.run.status, 1);
  EXPECT_NE(failed.run.err.find("F5BBB.lcr.txt"), std::string::npos) << failed.run.err;
  // If this report were missing, the last run would have nothing left over to recognise and the
  // test would prove nothing.
  ASSERT_TRUE(std::filesystem::exists(dir.pathOf("out/CT1CCC.lcr.txt")));
  std::filesystem::remove_all(dir.pathOf("out/F5BBB.lcr.txt"));
  // CT1CCC's report was written by a run that did not finish, and must still be taken as the
  // command's own file.
  const Checked again = crosscheckLogs(dir, logs);
  EXPECT_EQ(again.run.status, 0) << again.run.err;
  EXPECT_EQ(again.qsos.size(), 3u);
}

TEST(CrosscheckFiles, ItsOwnOutputsInTheFolderOfTheLogsAreNoLogs) {
  orb::testing::TempDir dir;
  dir.write("logs/DL1AAA.cbr", cabrillo({"DL1AAA", {{"14010", "1000", "F5BBB", "1", "7"}}}));
  dir.write("logs/F5BBB.cbr", cabrillo({"F5BBB", {{"14010", "1000", "DL1AAA", "7", "1"}}}));
  dir.write("logs/notes.txt", "scores to publish\n");
  // The logs' folder is also the output folder, so the second run finds the reports and tables of
  // the first among its inputs.
  const std::vector<std::string> args = {"--data", ORB_DATA_DIR, "crosscheck",
                                         "logs",   "-o",         "logs"};
  const HostRun first = runHost(dir.path(), args);
  ASSERT_EQ(first.status, 2) << first.err;  // notes.txt
  ASSERT_TRUE(std::filesystem::exists(dir.pathOf("logs/F5BBB.lcr.txt")));
  const HostRun again = runHost(dir.path(), args);
  EXPECT_EQ(again.status, 2) << again.err;
  // If an output were read as a log, the second run would name it here, next to notes.txt.
  EXPECT_EQ(again.err, first.err);  // notes.txt named, the outputs passed over
  EXPECT_EQ(again.out, first.out);
}

TEST(CrosscheckFiles, LogsThatCannotBeCheckedAreNamedAndTheRestChecked) {
  orb::testing::TempDir dir;
  dir.write("logs/DL1AAA.cbr", cabrillo({"DL1AAA", {{"14010", "1000", "F5BBB", "1", "7"}}}));
  dir.write("logs/F5BBB.cbr", cabrillo({"F5BBB", {{"14010", "1000", "DL1AAA", "7", "1"}}}));
  dir.write("logs/notes.txt", "scores to publish\n");
  // The second log of a call, and one with no QSO.
  dir.write("logs/G4CCC.cbr", cabrillo({"DL1AAA", {{"7010", "1000", "F5BBB", "1", "7"}}}));
  dir.write("logs/SP2DDD.cbr", cabrillo({"SP2DDD", {}}));
  // Only the contest name is changed. The first "ORB-CW" in the text is the one in the CONTEST
  // line, and 6 is its length.
  std::string otherContest = cabrillo({"YU1EEE", {{"14010", "1100", "DL1AAA", "1", "2"}}});
  otherContest.replace(otherContest.find("ORB-CW"), 6, "CQ-WW-CW");
  dir.write("logs/YU1EEE.cbr", otherContest);
  const Checked checked = crosscheck(dir, {"logs", "missing.cbr"});
  EXPECT_EQ(checked.run.status, 2) << checked.run.err;
  EXPECT_NE(checked.run.err.find("notes.txt: not a Cabrillo log"), std::string::npos)
      << checked.run.err;
  for (const std::string& named :
       {std::string("Not checked: missing.cbr: "),
        std::string("Not checked: logs/G4CCC.cbr: "
                    "a second log of DL1AAA"),
        std::string("Not checked: logs/SP2DDD.cbr: logs/SP2DDD.cbr holds no QSO line"),
        std::string("Not checked: logs/YU1EEE.cbr: its CONTEST: line names CQ-WW-CW")})
    EXPECT_NE(checked.run.out.find(named), std::string::npos) << named << "\n" << checked.run.out;
  EXPECT_EQ(checked.byLine.at("DL1AAA:4").at("status"), "ok");
  // The two checked logs and the four named above make six: a log that cannot be checked still has
  // its row.
  EXPECT_EQ(checked.results.size(), 6u);
}

TEST(CrosscheckFiles, TextFromALogCannotReorderTheTableOrNameAFileOutsideTheFolder) {
  orb::testing::TempDir dir;
  const std::string bidi = "\xE2\x80\xAE";  // U+202E, right-to-left override
  std::string log = cabrillo({"DL1AAA", {{"14010", "1000", "F5BBB", "1", "7"}}});
  // Just the CALLSIGN line changes, so the path and the override character come from the header;
  // the QSO line keeps the plain call.
  log.replace(log.find("CALLSIGN: DL1AAA"), 16, "CALLSIGN: ../DL1" + bidi + "AAA");
  const Checked checked = crosscheck(dir, {dir.write("a.cbr", log)});
  EXPECT_EQ(checked.run.status, 0) << checked.run.err;
  // The three raw bytes must not reach the terminal. They are shown as \xE2\x80\xAE, which leaves
  // the rest of the line in its order.
  EXPECT_EQ(checked.run.out.find(bidi), std::string::npos) << checked.run.out;
  EXPECT_NE(checked.run.out.find("../DL1\\xE2\\x80\\xAEAAA"), std::string::npos) << checked.run.out;
  // In the file name each unfit byte becomes a "-": three for "../" and three for the override
  // character, which gives ---DL1---AAA.
  const std::string report = orb::testing::TempDir::read(dir.pathOf("out/---DL1---AAA.lcr.txt"));
  EXPECT_NE(report.find("Log checking report for ../DL1\\xE2\\x80\\xAEAAA\n"), std::string::npos)
      << report;
  // Where the report would be if the call were used as it stands: "../" leads from out to the
  // folder above it.
  EXPECT_FALSE(std::filesystem::exists(dir.pathOf("DL1" + bidi + "AAA.lcr.txt")));
}

TEST(CrosscheckFiles, AFieldASpreadsheetWouldRunAsAFormulaStaysText) {
  orb::testing::TempDir dir;
  const Checked checked = crosscheckLogs(dir, {{"DL1AAA", {{"14010", "1000", "=1+2", "1", "7"}}},
                                               {"F5BBB", {{"14010", "1000", "DL1AAA", "7", "1"}}}});
  const std::string table = orb::testing::TempDir::read(dir.pathOf("out/qsos.csv"));
  // A spreadsheet takes a cell that begins with "=" as a formula, so no field may begin so. An
  // apostrophe is put in front of it, which makes the cell text.
  EXPECT_EQ(table.find(",=1+2"), std::string::npos) << table;
  EXPECT_EQ(checked.byLine.at("DL1AAA:4").at("worked"), "'=1+2");
}

TEST(CrosscheckFiles, AContestThatLoadedWithProblemsChecksNothing) {
  orb::testing::TempDir dir;
  // The definition itself can be read, but the country file it names does not exist. The contest
  // therefore loads with a problem, and does not fail to load.
  const std::string contest =
      dir.write("broken.def",
                "CONTEST_NAME=Broken\nCONTEST_SHORTNAME=ORB-CW\nPREFIXSOURCE=nothere.dat\n"
                "BAND=20,14000,14350,3,2,3\n");
  const Checked checked = crosscheckLogs(dir,
                                         {{"DL1AAA", {{"14010", "1000", "F5BBB", "1", "7"}}},
                                          {"F5BBB", {{"14010", "1000", "DL1AAA", "7", "1"}}}},
                                         {"--contest", contest});
  EXPECT_EQ(checked.run.status, 2) << checked.run.err;
  // Without country data any status would be a guess, so no QSO has a row. Each log still has its
  // line in results.csv, with the reason in the problem column.
  EXPECT_TRUE(checked.qsos.empty());
  ASSERT_EQ(checked.results.size(), 2u);
  for (const auto& row : checked.results)
    EXPECT_NE(row.at("problem").find("loaded with problems: "), std::string::npos)
        << row.at("problem");
  EXPECT_NE(checked.run.out.find("Prefix source file is missing"), std::string::npos)
      << checked.run.out;
}

TEST(CrosscheckFiles, OptionsOutOfRangeAreRefused) {
  orb::testing::TempDir dir;
  const std::string log =
      dir.write("a.cbr", cabrillo({"DL1AAA", {{"14010", "1000", "F5BBB", "1", "7"}}}));
  // In turn: no output folder, a job count below 1, a negative window, and a penalty that is no
  // number.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"crosscheck", log},
        {"crosscheck", log, "-o", "out", "--jobs", "0"},
        {"crosscheck", log, "-o", "out", "--window", "-1"},
        {"crosscheck", log, "-o", "out", "--penalty", "x"}}) {
    std::vector<std::string> full = {"--data", ORB_DATA_DIR};
    full.insert(full.end(), args.begin(), args.end());
    const HostRun run = runHost(dir.path(), full);
    EXPECT_EQ(run.status, 1) << run.out;
    // rfind from position 0 can match only at the very start, so this asks that the error output
    // begin with the prefix.
    EXPECT_EQ(run.err.rfind("orb-host: error: ", 0), 0u) << run.err;
    // The options are refused before anything is created, so not even an empty folder stays
    // behind.
    EXPECT_FALSE(std::filesystem::exists(dir.pathOf("out")));
  }
}

}  // namespace
}  // namespace orb::host_test
