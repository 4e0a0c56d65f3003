// orb-host report at real scale: the reports of generated logs of 100 to
// 20,000 QSOs (scores from thousands to tens of millions, one to three
// logs) loaded in headless Chromium, where every text of every chart must
// lie inside its chart and clear of every other text of that chart.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "headless_browser.h"
#include "host_runner.h"

namespace orb::host_test {
namespace {

// Runs in the page: for every chart the number of its texts, each text
// outside the chart's box and each pair of texts whose boxes overlap; the
// abbreviated value labels with their full values; each list of prefixes
// with its size and whether it is folded away.
constexpr const char* layoutProbe = R"JS((() => {
  const out = [];
  const put = (...fields) => out.push(fields.join('\t'));
  const slack = 0.5;
  for (const svg of document.querySelectorAll('svg.chart')) {
    const id = svg.dataset.chart;
    const box = svg.getBoundingClientRect();
    const texts = [...svg.querySelectorAll('text')].map((t) => [t, t.getBoundingClientRect()]);
    put('chart', id, texts.length);
    for (const [t, r] of texts)
      if (r.left < box.left - slack || r.right > box.right + slack || r.top < box.top - slack ||
          r.bottom > box.bottom + slack || r.width <= 0)
        put('outside', id, t.textContent);
    for (let i = 0; i < texts.length; ++i)
      for (let j = i + 1; j < texts.length; ++j) {
        const a = texts[i][1], b = texts[j][1];
        if (Math.min(a.right, b.right) - Math.max(a.left, b.left) > slack &&
            Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top) > slack)
          put('overlap', id, texts[i][0].textContent, texts[j][0].textContent);
      }
    for (const g of svg.querySelectorAll('g.abbreviated'))
      put('abbreviated', id, g.querySelector('text').textContent, g.querySelector('title').textContent);
  }
  for (const list of document.querySelectorAll('ul.prefixes'))
    put('list', list.children.length, list.closest('details') ? 'folded' : 'open');
  return out.join('\n');
})())JS";

std::vector<std::string> fields(const std::string& line) {
  std::vector<std::string> out;
  std::string field;
  std::istringstream in(line);
  while (std::getline(in, field, '\t')) out.push_back(field);
  return out;
}

// The value an abbreviated label stands for: "12.5M" is 12,500,000.
double abbreviatedValue(const std::string& label) {
  const double number = std::stod(label);
  const char unit = label.back();
  return number * (unit == 'M' ? 1e6 : unit == 'k' ? 1e3 : 1);
}

double groupedValue(const std::string& text) {
  std::string digits;
  for (char c : text)
    if (c != ',') digits += c;
  return std::stod(digits);
}

struct GeneratedLog {
  std::string call;
  int qsos, seed;
};

struct PageCase {
  std::string name;
  std::vector<GeneratedLog> logs;
  bool abbreviates;  // a value axis reaches ten thousand
};

TEST(HostReportLayout, EveryChartTextLiesInsideItsChartAndClearOfTheOthers) {
  const PageCase cases[] = {
      {"100 QSOs", {{"K1ORB", 100, 1}}, false},
      {"5,000 and 100 QSOs", {{"K1ORB", 5000, 2}, {"DL2ORB", 100, 3}}, true},
      {"three of 20,000 and 5,000 QSOs",
       {{"K1ORB", 20000, 4}, {"W1ORB", 20000, 5}, {"DL2ORB", 5000, 6}},
       true},
  };
  orb::testing::TempDir folder;
  HeadlessBrowser browser(folder.pathOf(""));
  const std::string generator = std::string(ORB_DATA_DIR) + "/../tools/make-contest-log.py";
  for (const PageCase& page : cases) {
    SCOPED_TRACE(page.name);
    std::vector<std::string> args = {"--data", ORB_DATA_DIR, "report"};
    for (const GeneratedLog& log : page.logs) {
      const std::string file = log.call + "-" + std::to_string(log.qsos) + ".cbr";
      const HostRun made =
          runCaptured("(python3 " + quoted(generator) + " --call " + log.call + " --qsos " +
                      std::to_string(log.qsos) + " --seed " + std::to_string(log.seed) + " > " +
                      quoted(folder.pathOf(file)) + ")");
      ASSERT_EQ(made.status, 0) << made.err;
      args.push_back(file);
    }
    args.insert(args.end(), {"-o", "report.html"});
    const HostRun run = runHost(folder.path(), args);
    ASSERT_EQ(run.status, 0) << run.err;
    const PageVisit visit = browser.visit(folder.pathOf("report.html"), 1100, layoutProbe, false);
    EXPECT_TRUE(visit.errors.empty()) << visit.errors.front();

    std::map<std::string, int> texts;
    int abbreviated = 0, lists = 0;
    for (std::istringstream in(visit.probe); !in.eof();) {
      std::string line;
      std::getline(in, line);
      const std::vector<std::string> f = fields(line);
      if (f.empty()) continue;
      if (f[0] == "chart") {
        texts[f[1]] = std::stoi(f[2]);
      } else if (f[0] == "outside") {
        ADD_FAILURE() << f[1] << ": \"" << f[2] << "\" lies outside the chart";
      } else if (f[0] == "overlap") {
        ADD_FAILURE() << f[1] << ": \"" << f[2] << "\" lies on \"" << f[3] << "\"";
      } else if (f[0] == "abbreviated") {
        ++abbreviated;
        EXPECT_EQ(abbreviatedValue(f[2]), groupedValue(f[3])) << f[1] << ": " << f[2];
      } else if (f[0] == "list") {
        ++lists;
        if (std::stoi(f[1]) > 40) {
          EXPECT_EQ(f[2], "folded") << f[1] << " prefixes";
        }
      } else {
        ADD_FAILURE() << "probe line not understood: " << line;
      }
    }
    // Every log's charts, and the comparison's for more than one log, were
    // looked at and hold texts.
    EXPECT_GE(texts.size(), 3 * page.logs.size() + (page.logs.size() > 1 ? 1 : 0));
    for (const auto& [chart, count] : texts) EXPECT_GT(count, 2) << chart;
    EXPECT_EQ(abbreviated > 0, page.abbreviates);
    EXPECT_GT(lists, 0);
  }
}

}  // namespace
}  // namespace orb::host_test
