// orb-host report's comparison sections over small logs whose answers are
// worked out by hand below, read from the page as Chromium lays it out.
//
// K1ORB (United States, NA) and DL2ORB (Germany, EU), Saturday 24 May 2025:
//   K1ORB  00:10 20 m DL1AAA (EU, 3 points)  00:20 40 m JA1AAA (AS, 6)
//          01:30 20 m W1AAA (same country, 1)
//   DL2ORB 00:05 20 m DL1AAA (same country, 1)  01:05 15 m PY1AAA (SA, 3)
//          01:10 80 m VE3AAA (NA, 6)  01:20 20 m G4AAA (EU, 1)
// Each QSO brings a new multiplier (its call without the trailing letters);
// DL1 is the only one both worked.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "headless_browser.h"
#include "host_runner.h"

namespace orb::host_test {
namespace {

constexpr const char* k1orbLog =
    "START-OF-LOG: 3.0\nCONTEST: ORB-CW\nCALLSIGN: K1ORB\n"
    "QSO: 14025 CW 2025-05-24 0010 K1ORB 599 001 DL1AAA 599 001\n"
    "QSO:  7010 CW 2025-05-24 0020 K1ORB 599 002 JA1AAA 599 002\n"
    "QSO: 14030 CW 2025-05-24 0130 K1ORB 599 003 W1AAA 599 003\n"
    "END-OF-LOG:\n";
constexpr const char* dl2orbLog =
    "START-OF-LOG: 3.0\nCONTEST: ORB-CW\nCALLSIGN: DL2ORB\n"
    "QSO: 14010 CW 2025-05-24 0005 DL2ORB 599 001 DL1AAA 599 001\n"
    "QSO: 21010 CW 2025-05-24 0105 DL2ORB 599 002 PY1AAA 599 002\n"
    "QSO:  3510 CW 2025-05-24 0110 DL2ORB 599 003 VE3AAA 599 003\n"
    "QSO: 14020 CW 2025-05-24 0120 DL2ORB 599 004 G4AAA 599 004\n"
    "END-OF-LOG:\n";

// A phone log of the phone contest, another weekend: its first hour is
// compared with the first hour of the CW contest.
constexpr const char* py2orbLog =
    "START-OF-LOG: 3.0\nCONTEST: ORB-SSB\nCALLSIGN: PY2ORB\n"
    "QSO: 14200 PH 2025-03-29 0010 PY2ORB 59 001 DL1AAA 59 001\n"
    "END-OF-LOG:\n";

// Three logs for --check. DL1AAA (Germany) claims 30; its QSOs and what
// the other logs make of them, with the points the module gives:
//   1 F5BBB  20 m, in F5BBB's log as sent                ok               1
//   2 G4CCC  20 m, received 9 where G4CCC sent 8         busted exchange  1
//   3 F5BBQ  40 m, F5BBB logged DL1AAA then              busted call      2
//   4 G4CCC  15 m, not in G4CCC's log                    nil              1
//   5 OK1XYZ 20 m, no log and no other QSO with it       unique           1
//   6 F5BBB  80 m, in F5BBB's log as sent                ok               2
// Computed: 8 points times 3 multipliers (F5, G4, OK1) = 24. Checked: the
// QSOs that keep credit (1, 5, 6) give 4 points and 2 multipliers (F5,
// OK1); the nil and the busted call cost their 3 points once more:
// (4 - 3) x 2 = 2. F5BBB's three QSOs (1 + 2 + 2 points, DL1) and G4CCC's
// one (1 point, DL1) all match: 5 and 1, checked as computed.
constexpr const char* dl1aaaLog =
    "START-OF-LOG: 3.0\nCONTEST: ORB-CW\nCALLSIGN: DL1AAA\nCLAIMED-SCORE: 30\n"
    "QSO: 14010 CW 2025-05-24 1000 DL1AAA 599 1 F5BBB 599 7\n"
    "QSO: 14012 CW 2025-05-24 1010 DL1AAA 599 2 G4CCC 599 9\n"
    "QSO:  7010 CW 2025-05-24 1020 DL1AAA 599 3 F5BBQ 599 4\n"
    "QSO: 21010 CW 2025-05-24 1030 DL1AAA 599 4 G4CCC 599 10\n"
    "QSO: 14020 CW 2025-05-24 1040 DL1AAA 599 5 OK1XYZ 599 5\n"
    "QSO:  3510 CW 2025-05-24 1050 DL1AAA 599 6 F5BBB 599 11\n"
    "END-OF-LOG:\n";
constexpr const char* f5bbbLog =
    "START-OF-LOG: 3.0\nCONTEST: ORB-CW\nCALLSIGN: F5BBB\n"
    "QSO: 14010 CW 2025-05-24 1000 F5BBB 599 7 DL1AAA 599 1\n"
    "QSO:  7010 CW 2025-05-24 1021 F5BBB 599 4 DL1AAA 599 3\n"
    "QSO:  3510 CW 2025-05-24 1050 F5BBB 599 11 DL1AAA 599 6\n"
    "END-OF-LOG:\n";
constexpr const char* g4cccLog =
    "START-OF-LOG: 3.0\nCONTEST: ORB-CW\nCALLSIGN: G4CCC\n"
    "QSO: 14012 CW 2025-05-24 1010 G4CCC 599 8 DL1AAA 599 2\n"
    "END-OF-LOG:\n";

// Runs in the page: every body row of every table of the sections, with
// its section, log and table, its cells joined by "|" (a leader cell
// starred); every heat-map cell that holds QSOs; the notes that ask for a
// second log.
constexpr const char* sectionsProbe = R"JS((() => {
  const out = [];
  for (const section of document.querySelectorAll('section.analysis')) {
    for (const row of section.querySelectorAll('tbody tr')) {
      const block = row.closest('[data-log]');
      const cells = [...row.children].map(
          (td) => td.textContent.trim() + (td.classList.contains('leader') ? '*' : ''));
      out.push(['row', section.id, block ? block.dataset.log : '', row.closest('table').className,
                cells.join('|')].join('\t'));
    }
    for (const cell of section.querySelectorAll('svg .cell'))
      if (cell.dataset.value !== '0')
        out.push(['cell', section.id, cell.closest('svg').dataset.chart, cell.dataset.key,
                  cell.dataset.hour, cell.dataset.value, cell.querySelector('title').textContent]
                     .join('\t'));
    for (const note of section.querySelectorAll('.needs-second-log, .needs-check'))
      out.push(['needs', section.id].join('\t'));
  }
  return out.join('\n');
})())JS";

struct Page {
  // "section log table": its rows, each "cell|cell|...", in page order.
  std::map<std::string, std::vector<std::string>> rows;
  std::vector<std::string> cells;  // "chart band hour value title"
  std::vector<std::string> needs;  // sections that ask for a second log
};

Page render(HeadlessBrowser& browser, const std::vector<std::pair<std::string, std::string>>& logs,
            const std::vector<std::string>& options = {}) {
  orb::testing::TempDir folder;
  std::vector<std::string> args = {"--data", ORB_DATA_DIR, "report"};
  args.insert(args.end(), options.begin(), options.end());
  for (const auto& [name, text] : logs) {
    folder.write(name, text);
    args.push_back(name);
  }
  args.insert(args.end(), {"-o", "report.html"});
  const HostRun run = runHost(folder.path(), args);
  EXPECT_EQ(run.status, 0) << run.err;
  const PageVisit visit = browser.visit(folder.pathOf("report.html"), 1100, sectionsProbe, false);
  EXPECT_TRUE(visit.errors.empty()) << visit.errors.front();
  Page page;
  std::istringstream in(visit.probe);
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> f;
    std::istringstream fields(line);
    for (std::string field; std::getline(fields, field, '\t');) f.push_back(field);
    if (f[0] == "row" && f.size() == 5)
      page.rows[f[1] + " " + f[2] + " " + f[3]].push_back(f[4]);
    else if (f[0] == "cell" && f.size() == 7)
      page.cells.push_back(f[2] + " " + f[3] + " " + f[4] + " " + f[5] + " " + f[6]);
    else if (f[0] == "needs" && f.size() == 2)
      page.needs.push_back(f[1]);
    else
      ADD_FAILURE() << "probe line not understood: " << line;
  }
  return page;
}

class HostReportSections : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    orb::testing::TempDir profile;
    HeadlessBrowser browser(profile.path());
    pair_ = new Page(render(browser, {{"k1orb.cbr", k1orbLog}, {"dl2orb.cbr", dl2orbLog}}));
    single_ = new Page(render(browser, {{"k1orb.cbr", k1orbLog}}));
    editions_ = new Page(render(browser, {{"k1orb.cbr", k1orbLog}, {"py2orb.cbr", py2orbLog}}));
    checked_ = new Page(render(
        browser, {{"DL1AAA.cbr", dl1aaaLog}, {"F5BBB.cbr", f5bbbLog}, {"G4CCC.cbr", g4cccLog}},
        {"--check"}));
    penalty0_ = new Page(render(
        browser, {{"DL1AAA.cbr", dl1aaaLog}, {"F5BBB.cbr", f5bbbLog}, {"G4CCC.cbr", g4cccLog}},
        {"--check", "--penalty", "0"}));
  }
  static void TearDownTestSuite() {
    delete pair_;
    delete single_;
    delete editions_;
    delete checked_;
    delete penalty0_;
  }
  static const std::vector<std::string>& rows(const Page& page, const std::string& key) {
    static const std::vector<std::string> none;
    const auto found = page.rows.find(key);
    EXPECT_NE(found, page.rows.end()) << key;
    return found == page.rows.end() ? none : found->second;
  }
  static Page* pair_;
  static Page* single_;
  static Page* editions_;
  static Page* checked_;
  static Page* penalty0_;
};
Page* HostReportSections::pair_ = nullptr;
Page* HostReportSections::single_ = nullptr;
Page* HostReportSections::editions_ = nullptr;
Page* HostReportSections::checked_ = nullptr;
Page* HostReportSections::penalty0_ = nullptr;

TEST_F(HostReportSections, RateComparisonMarksEachHoursLeaderAndTheRunningLead) {
  const std::vector<std::string>& table = rows(*pair_, "rate-comparison  rate-comparison");
  ASSERT_EQ(table.size(), 48u);  // the contest's 48 hours
  EXPECT_EQ(table[0], "Sat 00Z|2*|1|K1ORB|K1ORB by 1");
  EXPECT_EQ(table[1], "Sat 01Z|1|3*|DL2ORB|DL2ORB by 1");
  EXPECT_EQ(table[2], "Sat 02Z|0|0|–|DL2ORB by 1");
  EXPECT_EQ(table[47], "Sun 23Z|0|0|–|DL2ORB by 1");

  // Logs of two weekends, each by the hours of its own contest.
  const std::vector<std::string>& editions = rows(*editions_, "rate-comparison  rate-comparison");
  ASSERT_EQ(editions.size(), 48u);
  EXPECT_EQ(editions[0], "1|2*|1|K1ORB|K1ORB by 1");
  EXPECT_EQ(editions[1], "2|1*|0|K1ORB|K1ORB by 2");
}

TEST_F(HostReportSections, MissedMultipliersNameWhoWorkedThemOnWhichBandAndWhen) {
  EXPECT_EQ(rows(*pair_, "missed-multipliers log-1 missed-by-band"),
            std::vector<std::string>{"0|1|0|1|1|0|3"});  // 160 80 40 20 15 10: VE3, G4, PY1
  EXPECT_EQ(rows(*pair_, "missed-multipliers log-1 missed"),
            (std::vector<std::string>{"G4|DL2ORB|G4AAA|20 m|2025-05-24 01:20Z",
                                      "PY1|DL2ORB|PY1AAA|15 m|2025-05-24 01:05Z",
                                      "VE3|DL2ORB|VE3AAA|80 m|2025-05-24 01:10Z"}));
  EXPECT_EQ(rows(*pair_, "missed-multipliers log-2 missed-by-band"),
            std::vector<std::string>{"0|0|1|1|0|0|2"});  // JA1 on 40, W1 on 20
  EXPECT_EQ(rows(*pair_, "missed-multipliers log-2 missed"),
            (std::vector<std::string>{"JA1|K1ORB|JA1AAA|40 m|2025-05-24 00:20Z",
                                      "W1|K1ORB|W1AAA|20 m|2025-05-24 01:30Z"}));
}

TEST_F(HostReportSections, ContinentsSplitQsosAndPointsByTheWorkedStationsContinent) {
  // Continent, QSOs, points, points per QSO, QSOs on 160 80 40 20 15 10.
  EXPECT_EQ(rows(*pair_, "continents log-1 continents"),
            (std::vector<std::string>{
                "NA North America|1|1|1.00|0|0|0|1|0|0", "SA South America|0|0|–|0|0|0|0|0|0",
                "EU Europe|1|3|3.00|0|0|0|1|0|0", "AS Asia|1|6|6.00|0|0|1|0|0|0",
                "AF Africa|0|0|–|0|0|0|0|0|0", "OC Oceania|0|0|–|0|0|0|0|0|0",
                "Total|3|10|3.33|0|0|1|2|0|0"}));
  EXPECT_EQ(rows(*pair_, "continents log-2 continents"),
            (std::vector<std::string>{"NA North America|1|6|6.00|0|1|0|0|0|0",
                                      "SA South America|1|3|3.00|0|0|0|0|1|0",
                                      "EU Europe|2|2|1.00|0|0|0|2|0|0", "AS Asia|0|0|–|0|0|0|0|0|0",
                                      "AF Africa|0|0|–|0|0|0|0|0|0", "OC Oceania|0|0|–|0|0|0|0|0|0",
                                      "Total|4|11|2.75|0|1|0|2|1|0"}));
}

TEST_F(HostReportSections, BandHoursHeatMapHoldsEachBusyBandAndHourWithItsCountInTheTitle) {
  EXPECT_EQ(pair_->cells, (std::vector<std::string>{
                              "log-1-band-hours 40 0 1 40 m, Sat 00–01Z: 1 QSO",
                              "log-1-band-hours 20 0 1 20 m, Sat 00–01Z: 1 QSO",
                              "log-1-band-hours 20 1 1 20 m, Sat 01–02Z: 1 QSO",
                              "log-2-band-hours 80 1 1 80 m, Sat 01–02Z: 1 QSO",
                              "log-2-band-hours 20 0 1 20 m, Sat 00–01Z: 1 QSO",
                              "log-2-band-hours 20 1 1 20 m, Sat 01–02Z: 1 QSO",
                              "log-2-band-hours 15 1 1 15 m, Sat 01–02Z: 1 QSO",
                          }));
}

TEST_F(HostReportSections, MultTimelineCountsNewMultipliersPerHourAndBandAndTheirSum) {
  // UTC, new on 160 80 40 20 15 10, new, cumulative.
  const std::vector<std::string>& k1orb = rows(*pair_, "mult-timeline log-1 mult-timeline");
  ASSERT_EQ(k1orb.size(), 48u);
  EXPECT_EQ(k1orb[0], "Sat 00Z|0|0|1|1|0|0|2|2");
  EXPECT_EQ(k1orb[1], "Sat 01Z|0|0|0|1|0|0|1|3");
  EXPECT_EQ(k1orb[47], "Sun 23Z|0|0|0|0|0|0|0|3");
  const std::vector<std::string>& dl2orb = rows(*pair_, "mult-timeline log-2 mult-timeline");
  ASSERT_EQ(dl2orb.size(), 48u);
  EXPECT_EQ(dl2orb[0], "Sat 00Z|0|0|0|1|0|0|1|1");
  EXPECT_EQ(dl2orb[1], "Sat 01Z|0|1|0|1|1|0|3|4");
}

TEST_F(HostReportSections, LogCheckCountsTheFindingsAndScoresAndListsTheQsosThatLostCredit) {
  // Nil, busted call, busted exchange, unique.
  EXPECT_EQ(rows(*checked_, "log-check log-1 check-counts"), std::vector<std::string>{"1|1|1|1"});
  EXPECT_EQ(rows(*checked_, "log-check log-2 check-counts"), std::vector<std::string>{"0|0|0|0"});
  // Claimed, computed, checked, checked points, penalty points, checked multipliers.
  EXPECT_EQ(rows(*checked_, "log-check log-1 check-scores"),
            std::vector<std::string>{"30|24|2|4|3|2"});
  EXPECT_EQ(rows(*checked_, "log-check log-2 check-scores"),
            std::vector<std::string>{"–|5|5|5|0|1"});
  EXPECT_EQ(rows(*checked_, "log-check log-3 check-scores"),
            std::vector<std::string>{"–|1|1|1|0|1"});
  // Line (QSO n on line n + 4), time, band, call, finding, other log, points.
  EXPECT_EQ(rows(*checked_, "log-check log-1 lost-credit"),
            (std::vector<std::string>{"6|2025-05-24 10:10Z|20 m|G4CCC|busted exchange|G4CCC|1",
                                      "7|2025-05-24 10:20Z|40 m|F5BBQ|busted call: F5BBB|F5BBB|2",
                                      "8|2025-05-24 10:30Z|15 m|G4CCC|not in log|G4CCC|1"}));
  EXPECT_EQ(checked_->rows.count("log-check log-2 lost-credit"), 0u);
  // --penalty 0: the nil and the busted call cost only themselves, 4 x 2.
  EXPECT_EQ(rows(*penalty0_, "log-check log-1 check-scores"),
            std::vector<std::string>{"30|24|8|4|0|2"});
  EXPECT_EQ(checked_->needs, std::vector<std::string>{});
}

TEST_F(HostReportSections, ForOneLogTheComparisonsAskForASecondLog) {
  EXPECT_EQ(single_->needs,
            (std::vector<std::string>{"rate-comparison", "missed-multipliers", "log-check"}));
  EXPECT_EQ(single_->rows.count("rate-comparison  rate-comparison"), 0u);
  EXPECT_EQ(rows(*single_, "continents log-1 continents").back(), "Total|3|10|3.33|0|0|1|2|0|0");
  EXPECT_EQ(pair_->needs, std::vector<std::string>{"log-check"});  // not given --check
}

}  // namespace
// Twelve logs make the rate comparison wider than its card: the table
// scrolls inside the card rather than spilling out of it. Each log holds
// one QSO of its own call (DL1AAB to DL1AAM, all in the first hour).
TEST(HostReportWideTables, EveryTableStaysWithinItsCardOrScrollsInIt) {
  constexpr const char* spillProbe = R"JS((() => {
    const out = [];
    for (const table of document.querySelectorAll('.card table')) {
      const card = table.closest('.card');
      const right = card.getBoundingClientRect().right + 0.5;
      if (table.getBoundingClientRect().right <= right) continue;
      let scroller = null;
      for (let el = table.parentElement; el && el !== card; el = el.parentElement)
        if (['auto', 'scroll'].includes(getComputedStyle(el).overflowX)) scroller = el;
      if (!scroller && ['auto', 'scroll'].includes(getComputedStyle(card).overflowX))
        scroller = card;
      if (!scroller || scroller.getBoundingClientRect().right > right)
        out.push(table.closest('section').id + ' ' + table.className);
    }
    return out.join('\n');
  })())JS";
  orb::testing::TempDir folder;
  std::vector<std::string> args = {"--data", ORB_DATA_DIR, "report"};
  for (char last = 'B'; last <= 'M'; ++last) {
    const std::string call = std::string("DL1AA") + last;
    folder.write(call + ".cbr", "START-OF-LOG: 3.0\nCONTEST: ORB-CW\nCALLSIGN: " + call +
                                    "\nQSO: 14010 CW 2025-05-24 0010 " + call +
                                    " 599 001 K1ABC 599 001\nEND-OF-LOG:\n");
    args.push_back(call + ".cbr");
  }
  args.insert(args.end(), {"-o", "report.html"});
  const HostRun run = runHost(folder.path(), args);
  ASSERT_EQ(run.status, 0) << run.err;
  orb::testing::TempDir profile;
  HeadlessBrowser browser(profile.path());
  const PageVisit visit = browser.visit(folder.pathOf("report.html"), 1100, spillProbe, false);
  ASSERT_TRUE(visit.errors.empty()) << visit.errors.front();
  EXPECT_EQ(visit.probe, "") << "tables that spill out of their card";
}

}  // namespace orb::host_test
