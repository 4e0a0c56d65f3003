// The hours of the report's charts: they span the contest's session as the
// module gives it for the contest of the log's first QSO (its year, its
// start and end), not the hours the log itself covers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "host_runner.h"
#include "svg_elements.h"

namespace orb::host_test {
namespace {

using host::chartOf;
using host::Element;
using host::elementsOf;
using host::withClass;

struct Case {
  const char* what;
  std::string session;  // the definition's SESSION line; "" keeps the bundled one, " " drops it
  std::string qsos;     // the log's QSO lines
  // What the charts must show: the hours, the first hour's label, and the
  // band and hour of each QSO that counts.
  int hours;
  const char *firstHour, *firstDay;
  std::set<std::pair<std::string, int>> counted;
};

// The label of the hour axis at the plot's left edge, and the weekday under it.
std::pair<std::string, std::string> firstLabels(const std::vector<Element>& chart) {
  const std::vector<Element> grid = withClass(chart, "grid");
  if (grid.empty()) return {"<no grid>", ""};
  const double left = grid.front().number("x1");
  std::pair<std::string, std::string> labels;
  for (const Element& text : withClass(chart, "tick"))
    if (text.get("text-anchor") == "middle" && std::abs(text.number("x") - left) < 0.05)
      (text.hasClass("day") ? labels.second : labels.first) = text.text;
  return labels;
}

TEST(HostReportHours, TheChartsSpanTheSessionOfTheLogsContest) {
  const Case cases[] = {
      // The bundled contest's weekend of 2024, as the log was worked then;
      // the log itself covers only 02:00 to 23:00 on the second day.
      {"the session of the log's year",
       "",
       "QSO: 14025 CW 2024-05-25 0230 DL2ORB 599 001 K1QAB 599 101\n"
       "QSO:  7012 CW 2024-05-26 2215 DL2ORB 599 002 F5QAA 599 015\n",
       48,
       "00",
       "Sat",
       {{"20", 2}, {"40", 46}}},
      // A session from 12:30 to the end of 15:00: charted from 12:00 over
      // four hours; the QSOs outside it count nothing and stretch nothing.
      {"a session of a few hours from half past",
       "SESSION=1230,1,1500,1",
       "QSO:  7012 CW 2025-05-24 1200 DL2ORB 599 001 JA1QZZ 599 015\n"
       "QSO: 14025 CW 2025-05-24 1245 DL2ORB 599 002 K1QAB 599 101\n"
       "QSO: 14030 CW 2025-05-24 1550 DL2ORB 599 003 OK1QF 599 002\n"
       "QSO:  7012 CW 2025-05-24 1610 DL2ORB 599 004 F5QAA 599 015\n",
       4,
       "12",
       "Sat",
       {{"20", 0}, {"20", 3}}},
      // No SESSION line: the module names no session, and the charts span
      // the log's own hours, from its earliest QSO to its latest, in
      // whatever order the log holds them.
      {"no session: the hours the log covers",
       " ",
       "QSO:  7012 CW 2025-05-24 1210 DL2ORB 599 001 JA1QZZ 599 015\n"
       "QSO: 14025 CW 2025-05-24 1545 DL2ORB 599 002 K1QAB 599 101\n"
       "QSO: 14030 CW 2025-05-24 1310 DL2ORB 599 003 OK1QF 599 002\n",
       4,
       "12",
       "Sat",
       {{"40", 0}, {"20", 3}, {"20", 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    orb::testing::TempDir folder;
    std::string definition =
        orb::testing::TempDir::read(std::string(ORB_DATA_DIR) + "/contests/ORB-CW.def");
    if (!c.session.empty()) {
      const size_t at = definition.find("SESSION=");
      definition.replace(at, definition.find('\n', at) - at, c.session);
    }
    folder.write("contests/ORB-CW.def", definition);
    folder.write("cty.dat", orb::testing::TempDir::read(std::string(ORB_DATA_DIR) + "/cty.dat"));
    folder.write("log.cbr", "START-OF-LOG: 3.0\nCALLSIGN: DL2ORB\n" + c.qsos + "END-OF-LOG:\n");
    const HostRun run = runHost(folder.path(), {"--data", ORB_DATA_DIR, "report", "--contest",
                                                "contests/ORB-CW.def", "log.cbr", "-o", "r.html"});
    ASSERT_LE(run.status, 2) << run.err;
    const std::string page = orb::testing::TempDir::read(folder.pathOf("r.html"));

    // A cell for every hour of every band in the heat map.
    const std::vector<Element> cells =
        withClass(elementsOf(chartOf(page, "log-1-band-hours")), "cell");
    std::map<std::string, std::set<int>> cellHours;
    for (const Element& cell : cells)
      cellHours[cell.get("data-key")].insert(std::stoi(cell.get("data-hour")));
    ASSERT_FALSE(cellHours.empty());
    for (const auto& [band, hours] : cellHours) {
      EXPECT_EQ(hours.size(), static_cast<size_t>(c.hours)) << band;
      EXPECT_EQ(*hours.begin(), 0) << band;
      EXPECT_EQ(*hours.rbegin(), c.hours - 1) << band;
    }
    EXPECT_EQ(cells.size(), cellHours.size() * c.hours);

    // Each counted QSO in the bar of its band and hour; the new multipliers too.
    for (const std::string chart : {"log-1-rate", "log-1-mult-timeline"}) {
      SCOPED_TRACE(chart);
      const std::vector<Element> svg = elementsOf(chartOf(page, chart));
      std::set<std::pair<std::string, int>> bars;
      for (const Element& bar : withClass(svg, "mark"))
        bars.insert({bar.get("data-key"), std::stoi(bar.get("data-hour"))});
      EXPECT_EQ(bars, c.counted);
      const auto [hour, day] = firstLabels(svg);
      EXPECT_EQ(hour, c.firstHour);
      EXPECT_EQ(day, c.firstDay);
    }
    // The running totals have a value at every hour boundary.
    for (const std::string chart : {"log-1-cumulative", "log-1-mult-cumulative"}) {
      SCOPED_TRACE(chart);
      const std::vector<Element> lines = withClass(elementsOf(chartOf(page, chart)), "mark");
      ASSERT_FALSE(lines.empty());
      for (const Element& line : lines) {
        const std::string values = line.get("data-values");
        EXPECT_EQ(std::count(values.begin(), values.end(), ' '), c.hours) << values;
      }
    }
  }
}

}  // namespace
}  // namespace orb::host_test
