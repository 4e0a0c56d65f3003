// orb-host report, end to end: the HTML page is loaded in headless Chromium;
// what the browser laid out and drew is compared with `score`'s numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

#include "headless_browser.h"
#include "host_runner.h"

namespace orb::host_test {
namespace {

// Runs in the page: one tab-separated line per fact the browser knows of
// the rendered report.
constexpr const char* probeScript = R"JS((() => {
  const out = [];
  const put = (...fields) => out.push(fields.join('\t'));
  const logOf = (el) => { const s = el.closest('section.log'); return s ? s.dataset.log : ''; };
  for (const svg of document.querySelectorAll('svg.chart')) {
    const id = svg.dataset.chart;
    const box = svg.getBoundingClientRect();
    let marks = 0, drawn = 0;
    for (const mark of svg.querySelectorAll('.mark')) {
      ++marks;
      const r = mark.getBoundingClientRect();
      const style = getComputedStyle(mark);
      const isLine = mark.tagName.toLowerCase() === 'path';
      const hasSize = isLine ? mark.getTotalLength() > 0 : r.width > 0 && r.height > 0;
      const inside = r.left >= box.left - 0.5 && r.right <= box.right + 0.5 &&
                     r.top >= box.top - 0.5 && r.bottom <= box.bottom + 0.5;
      const paint = isLine ? style.stroke : style.fill;
      const isDrawn = hasSize && inside && paint !== 'none' && style.visibility === 'visible' &&
                      style.display !== 'none' && Number(style.opacity) > 0;
      if (isDrawn) ++drawn;
      put('mark', id, mark.dataset.key || '', mark.dataset.hour || '', mark.dataset.value || '',
          mark.dataset.values || '');
    }
    put('chart', id, marks, drawn, box.width > 0 && box.height > 0 ? 'shown' : 'hidden');
  }
  for (const td of document.querySelectorAll('table.score-summary td[data-col]'))
    put('summary', logOf(td), td.closest('tr').dataset.band, td.dataset.col, td.textContent.trim());
  for (const total of document.querySelectorAll('[data-total]'))
    put('total', logOf(total), total.dataset.total, total.querySelector('dd').textContent.trim());
  for (const td of document.querySelectorAll('table.rate td[data-band]'))
    put('rate', logOf(td), td.closest('tr').dataset.hour, td.dataset.band, td.textContent.trim());
  for (const set of document.querySelectorAll('.set'))
    put('set', set.dataset.set, set.dataset.log || '', set.dataset.count,
        set.querySelectorAll('li').length, set.querySelector('.count').textContent.trim());
  for (const section of document.querySelectorAll('section.log'))
    put('log', section.dataset.log, section.dataset.call,
        section.querySelector('h2 .file').textContent);
  return out.join('\n');
})())JS";

// Empty fields between separators are kept, but a separator at the very end adds none: "a\t\tb"
// gives three fields, "a\t" gives one, and empty text gives an empty vector. So a probe line whose
// last field is empty arrives one field shorter than it was put, which the size checks in factsOf
// count on.
std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> fields;
  std::string field;
  std::istringstream in(text);
  while (std::getline(in, field, separator)) fields.push_back(field);
  return fields;
}

// A number as the page shows it: digits with thousands commas; a rate
// sheet's empty hour shows "·".
int64_t shownNumber(const std::string& text) {
  // Compared as a whole string, since the dot takes more than one byte in UTF-8 and would fail the
  // digit test below.
  if (text == "·") return 0;
  std::string digits;
  for (char c : text)
    if (c != ',') digits += c;
  // "1,234" becomes "1234" and passes; a sign, a blank or a unit fails the test here, with the
  // text in the message.
  EXPECT_FALSE(digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos)
      << "not a number: \"" << text << "\"";
  // std::stoll throws on an empty string. The -1 lets the test go on after the failure above, and
  // it cannot equal a count.
  return digits.empty() ? -1 : std::stoll(digits);
}

// What `orb-host score` printed for one log.
struct ScoreOutput {
  // A row keeps the values in the order they were printed; expectLogMatchesScore pairs them by
  // position with the page's column names.
  std::map<std::string, std::vector<int64_t>> bands;  // band (and "Total"): its five columns
  // The keys are spelled like the page's data-total attributes, so one key looks up both sides.
  std::map<std::string, int64_t> totals;              // cw-points, ph-points, multipliers, score
};

// Gets its numbers by scanning the printed text of a second run, so the page is held against the
// output of a separate command. Rows between the "Band" heading and "Total" go to `bands`,
// labelled lines to `totals`. Failed checks are recorded without stopping, and the caller still
// gets whatever was read.
ScoreOutput scoreOf(const std::string& folder, const std::string& log) {
  const HostRun run = runHost(folder, {"--data", ORB_DATA_DIR, "score", log});
  EXPECT_EQ(run.status, 0) << run.err;
  ScoreOutput score;
  bool inTable = false;
  for (const std::string& line : split(run.out, '\n')) {
    std::istringstream words(line);
    std::string first;
    words >> first;
    // The heading opens the table and is skipped itself; lines before it, whatever their first
    // word, are not taken for bands.
    if (first == "Band") {
      inTable = true;
      continue;
    }
    if (inTable && !first.empty()) {
      // Reading stops at the first word that is no number. A row cut short this way is caught
      // later by the check for five values.
      int64_t value = 0;
      while (words >> value) score.bands[first].push_back(value);
      // Total is a row of its own and closes the table. Were the table left open, a later line
      // such as "Score: 500" would be stored as a band named "Score:" with the single value 500.
      if (first == "Total") inTable = false;
    }
    // Each label has to stand at the start of the line, and std::stoll skips the blanks after it:
    // "Score:   500" leaves "   500" and gives 500.
    const std::pair<const char*, const char*> totals[] = {{"CW points:", "cw-points"},
                                                          {"PH points:", "ph-points"},
                                                          {"Multipliers:", "multipliers"},
                                                          {"Score:", "score"}};
    for (const auto& [label, key] : totals)
      if (line.rfind(label, 0) == 0) score.totals[key] = std::stoll(line.substr(strlen(label)));
  }
  // The map holds one entry per label, so a size below four means that a label was not found in
  // the output.
  EXPECT_EQ(score.totals.size(), 4u) << run.out;
  return score;
}

// One shape for bars and lines alike: a bar is checked through `value`, a line through `values`,
// and the fields a mark lacks keep the defaults that factsOf gives them.
struct Mark {
  std::string key;
  // -1 stands for a mark without data-hour, since 0 is a real hour.
  int hour = -1;
  int64_t value = 0;
  std::vector<int64_t> values;
};

// The probe's lines, sorted by kind.
struct PageFacts {
  std::map<std::string, std::pair<int, int>> charts;  // id: marks, drawn
  std::map<std::string, std::vector<Mark>> marks;     // by chart
  // For example "log-1 Total cw-qsos"; the test builds the same string to look up a cell.
  std::map<std::string, std::string> summary;         // "log band column": text
  std::map<std::string, std::string> totals;          // "log key": text
  // The probe reports the hour before the band. The nesting is turned round here so that the hours
  // of one band can be summed in a single loop.
  std::map<std::string, std::map<std::string, std::map<int, int64_t>>> rate;  // log, band, hour
  // Kept as raw fields: the word "set", the kind, the log (empty if the set names none),
  // data-count, the number of list items, the count as text.
  std::vector<std::vector<std::string>> sets;
  std::map<std::string, std::pair<std::string, std::string>> logs;  // log: call, file
};

// The first field picks the branch and the field count is part of each condition but that of
// "set". A summary cell with no text therefore comes as four fields instead of five and ends in
// the failure at the bottom, rather than being stored half filled. Reading f[0] relies on each
// probe line opening with its kind.
PageFacts factsOf(const std::string& probe) {
  PageFacts facts;
  for (const std::string& line : split(probe, '\n')) {
    const std::vector<std::string> f = split(line, '\t');
    if (f[0] == "chart" && f.size() == 5) {
      EXPECT_EQ(f[4], "shown") << f[1];
      facts.charts[f[1]] = {std::stoi(f[2]), std::stoi(f[3])};
    } else if (f[0] == "mark" && f.size() >= 5) {
      // Five fields are enough for a mark, because split drops an empty data-values at the end.
      // Empty hour and value fields are replaced before std::stoi and std::stoll, which throw on
      // empty text.
      Mark mark{f[2], f[3].empty() ? -1 : std::stoi(f[3]), f[4].empty() ? 0 : std::stoll(f[4]), {}};
      if (f.size() > 5)
        for (const std::string& value : split(f[5], ' ')) mark.values.push_back(std::stoll(value));
      facts.marks[f[1]].push_back(mark);
    } else if (f[0] == "summary" && f.size() == 5) {
      facts.summary[f[1] + " " + f[2] + " " + f[3]] = f[4];
    } else if (f[0] == "total" && f.size() == 4) {
      facts.totals[f[1] + " " + f[2]] = f[3];
    } else if (f[0] == "rate" && f.size() == 5) {
      facts.rate[f[1]][f[3]][std::stoi(f[2])] = shownNumber(f[4]);
    } else if (f[0] == "set") {
      // Taken at any length; the test that reads the sets asserts six fields before it indexes
      // them.
      facts.sets.push_back(f);
    } else if (f[0] == "log" && f.size() == 4) {
      facts.logs[f[1]] = {f[2], f[3]};
    } else {
      ADD_FAILURE() << "probe line not understood: " << line;
    }
  }
  return facts;
}

// Loads the report, checks that the page logged no error and that the
// screenshot covers the laid-out page, keeps the screenshot as `shotName`
// in the test's folder, and returns what the page shows.
PageFacts renderedReport(const std::string& html, const std::string& shotName) {
  // Declared before the browser, so it is destroyed after it: the profile folder outlasts the
  // browser that uses it.
  orb::testing::TempDir profile;
  HeadlessBrowser browser(profile.path());
  const PageVisit visit = browser.visit(html, 1100, probeScript);
  EXPECT_TRUE(visit.errors.empty())
      << visit.errors.size()
      << " errors, the first: " << (visit.errors.empty() ? "" : visit.errors.front());
  const std::string& png = visit.screenshotPng;
  // The eight bytes that open a PNG file. substr also accepts an empty screenshot, so that case
  // fails the comparison instead of throwing.
  EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  // Reads four bytes, highest first: 00 00 04 4C gives 0x44C, which is 1100. The loop stops at the
  // end of the data, so a truncated picture yields a wrong size and not a read past the string.
  // The cast to unsigned char keeps bytes from 0x80 up from being sign-extended where char is
  // signed.
  auto bigEndian = [&](size_t at) {
    uint32_t value = 0;
    for (size_t i = at; i < at + 4 && i < png.size(); ++i)
      value = (value << 8) | static_cast<unsigned char>(png[i]);
    return static_cast<int>(value);
  };
  // In a PNG the signature takes 8 bytes, and the length and type of the first chunk 4 each, so
  // the width stands at byte 16 and the height at byte 20.
  EXPECT_EQ(bigEndian(16), visit.pageWidth);
  EXPECT_EQ(bigEndian(20), visit.pageHeight);
  EXPECT_GT(visit.pageHeight, 900);  // more than one screen: the whole page
  // The EXPECT checks above do not leave the function, so the picture is kept for a look even when
  // one of them failed.
  std::ofstream(shotName, std::ios::binary) << png;
  return factsOf(visit.probe);
}

// Every chart of a log is shown and draws all its marks; the tables hold
// `score`'s numbers, and the charts the tables' numbers.
void expectLogMatchesScore(const PageFacts& page, const std::string& log,
                           const ScoreOutput& score) {
  // Puts the log's id into each failure message below, which matters when one test checks two
  // logs. A failed ASSERT leaves just this function; the calling test goes on.
  SCOPED_TRACE(log);
  for (const std::string chart : {"-rate", "-cumulative", "-multipliers"}) {
    // Stops here if the chart is absent, because at() in the next line would throw.
    ASSERT_TRUE(page.charts.count(log + chart)) << log + chart;
    const auto [marks, drawn] = page.charts.at(log + chart);
    EXPECT_GT(marks, 0) << log + chart;
    // The probe counts a mark as drawn if it has a size, lies inside the chart's box to within
    // half a pixel, and is painted and visible. One clipped or transparent mark is enough to make
    // the two numbers differ.
    EXPECT_EQ(drawn, marks) << log + chart;
  }
  // In the order of the columns `score` prints: values[i] belongs to columns[i]. The sums below
  // use the same positions, 0 and 2 for QSOs.
  const char* const columns[] = {"cw-qsos", "cw-points", "ph-qsos", "ph-points", "dupes"};
  for (const auto& [band, values] : score.bands) {
    ASSERT_EQ(values.size(), 5u) << band;
    for (size_t i = 0; i < 5; ++i) {
      const std::string cell = log + " " + band + " " + columns[i];
      ASSERT_TRUE(page.summary.count(cell)) << cell;
      EXPECT_EQ(shownNumber(page.summary.at(cell)), values[i]) << cell;
    }
  }
  for (const auto& [key, value] : score.totals)
    EXPECT_EQ(shownNumber(page.totals.at(log + " " + key)), value) << key;

  // The rate sheet holds every counted QSO of a band; the bar chart draws
  // one bar for each busy hour and band, of the sheet's count.
  const auto& rate = page.rate.at(log);
  // Counted over all bands of the log, to be compared with the number of bars.
  size_t busyCells = 0;
  for (const auto& [band, values] : score.bands) {
    // Total adds up the bands, so including it would count their QSOs a second time.
    if (band == "Total") continue;
    int64_t sum = 0;
    for (const auto& [hour, count] : rate.at(band)) {
      sum += count;
      // The comparison adds 1 or 0. Hours with 3, 0 and 5 QSOs raise the sum by 8 and the busy
      // cells by 2.
      busyCells += count > 0;
    }
    // CW and phone QSOs together; the dupes in values[4] are left out, so a sheet that counted
    // them would fail here.
    EXPECT_EQ(sum, values[0] + values[2]) << band;
  }
  const std::vector<Mark>& bars = page.marks.at(log + "-rate");
  // The number of bars catches a busy hour that has none; the loop below then checks the value of
  // each bar that is there.
  EXPECT_EQ(bars.size(), busyCells);
  for (const Mark& bar : bars) EXPECT_EQ(bar.value, rate.at(bar.key).at(bar.hour)) << bar.key;

  // The cumulative lines grow to the totals.
  const std::vector<int64_t>& total = score.bands.at("Total");
  // The expected last value by the line's key. A line with any other key makes ends.at throw, so a
  // new line in this chart needs an entry here.
  const std::map<std::string, int64_t> ends = {{"qsos", total[0] + total[2]},
                                               {"multipliers", score.totals.at("multipliers")}};
  for (const Mark& line : page.marks.at(log + "-cumulative")) {
    // back() on an empty vector is undefined, hence ASSERT and not EXPECT.
    ASSERT_FALSE(line.values.empty()) << line.key;
    // Equal neighbours pass, as an hour that adds nothing leaves the line level: 4, 4, 9 is
    // accepted, 4, 3, 9 is not.
    EXPECT_TRUE(std::is_sorted(line.values.begin(), line.values.end())) << line.key;
    EXPECT_EQ(line.values.back(), ends.at(line.key)) << line.key;
  }
  // The bars have to split the multipliers without overlap: one counted in two bars would push the
  // sum above the total.
  int64_t multipliers = 0;
  for (const Mark& bar : page.marks.at(log + "-multipliers")) multipliers += bar.value;
  EXPECT_EQ(multipliers, score.totals.at("multipliers"));
}

TEST(HostReport, SampleLogRendersEveryChartAndScoresNumbers) {
  orb::testing::TempDir folder;
  // A file name that would be markup: the page must show it as text.
  const std::string logName = "DL2ORB <img src=x> & 'y'.cbr";
  folder.write(logName,
               orb::testing::TempDir::read(std::string(ORB_DATA_DIR) + "/sample-log-cw.cbr"));
  const HostRun run =
      runHost(folder.path(), {"--data", ORB_DATA_DIR, "report", logName, "-o", "report.html"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "Report of 1 log written to report.html\n");
  const PageFacts page = renderedReport(folder.pathOf("report.html"), "report-sample.png");
  ASSERT_EQ(page.logs.size(), 1u);
  // The probe reads textContent, to which an img element adds nothing. The name comes back whole
  // only if the brackets, the ampersand and the quotes reached the page as text.
  EXPECT_EQ(page.logs.at("log-1"), std::make_pair(std::string("DL2ORB"), logName));
  EXPECT_TRUE(page.sets.empty());  // one log: no comparison
  expectLogMatchesScore(page, "log-1", scoreOf(folder.path(), logName));
}

TEST(HostReport, TwoLogsShowTheirScoresOnOneAxisAndTheirUniqueAndCommonMultipliers) {
  orb::testing::TempDir folder;
  folder.write("DL2ORB.cbr",
               orb::testing::TempDir::read(std::string(ORB_DATA_DIR) + "/sample-log-cw.cbr"));
  folder.write("W1ORB.cbr", readSource("fixtures/second-station-cw.cbr"));
  const HostRun run = runHost(folder.path(), {"--data", ORB_DATA_DIR, "report", "DL2ORB.cbr",
                                              "W1ORB.cbr", "-o", "report.html"});
  ASSERT_EQ(run.status, 0) << run.err;
  const PageFacts page = renderedReport(folder.pathOf("report.html"), "report-two-logs.png");
  // The ids follow the order of the files on the command line, so this list has to match the
  // arguments above.
  const std::vector<std::pair<std::string, std::string>> logs = {{"log-1", "DL2ORB.cbr"},
                                                                 {"log-2", "W1ORB.cbr"}};
  // Filled in the loop and needed again after it, for the ends of the score lines and the sums of
  // the multiplier sets.
  std::map<std::string, ScoreOutput> scores;
  for (const auto& [log, file] : logs) {
    scores[log] = scoreOf(folder.path(), file);
    EXPECT_EQ(page.logs.at(log).second, file);
    expectLogMatchesScore(page, log, scores[log]);
  }

  // One score line per log, ending at its score.
  ASSERT_EQ(page.charts.count("comparison-score"), 1u);
  // Two marks, both drawn. The lines are keyed by log id, which is how the loop below finds the
  // score each must end at.
  EXPECT_EQ(page.charts.at("comparison-score"), std::make_pair(2, 2));
  for (const Mark& line : page.marks.at("comparison-score"))
    EXPECT_EQ(line.values.back(), scores.at(line.key).totals.at("score")) << line.key;

  // Each log's multipliers are its unique ones and the common ones; every
  // set shows as many prefixes as its count says.
  std::map<std::string, int64_t> unique;
  // Stays -1 if the page has no common set, so the check for more than 0 fails for a missing set
  // as well as for an empty one.
  int64_t common = -1;
  for (const std::vector<std::string>& set : page.sets) {
    ASSERT_EQ(set.size(), 6u);
    // The declared count, the number of list items and the visible count are compared as text, so
    // they must also be spelled alike.
    EXPECT_EQ(set[3], set[4]);
    EXPECT_EQ(set[3], set[5]);
    if (set[1] == "unique") unique[set[2]] = std::stoll(set[3]);
    if (set[1] == "common") common = std::stoll(set[3]);
  }
  EXPECT_GT(common, 0);
  for (const auto& [log, file] : logs) {
    // Indexing adds a 0 for a log that has no unique set, and the check then fails for it.
    EXPECT_GT(unique[log], 0) << log;
    // With two logs a multiplier is either shared or held by one of them: 30 unique and 12 common
    // ones must make a total of 42. With a third log, prefixes shared by just two would break this
    // sum.
    EXPECT_EQ(unique[log] + common, scores[log].totals.at("multipliers")) << log;
  }
}

TEST(HostReport, APhoneLogIsChartedByThePhoneContestAsScoreScoresIt) {
  orb::testing::TempDir folder;
  folder.write("phone.cbr", readSource("fixtures/phone-log.cbr"));
  const HostRun run =
      runHost(folder.path(), {"--data", ORB_DATA_DIR, "report", "phone.cbr", "-o", "report.html"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string html = orb::testing::TempDir::read(folder.pathOf("report.html"));
  EXPECT_NE(html.find("ORB Prefix Contest SSB"), std::string::npos);
  EXPECT_EQ(html.find("ORB Prefix Contest CW"), std::string::npos);
  const ScoreOutput score = scoreOf(folder.path(), "phone.cbr");
  // A log that scored nothing would let many of the comparisons below hold as 0 against 0.
  ASSERT_GT(score.totals.at("score"), 0);
  expectLogMatchesScore(renderedReport(folder.pathOf("report.html"), "report-phone.png"), "log-1",
                        score);
}

// A CW and a phone log lie on different weekends: the page's header names
// the contest hours of each, not the first log's alone.
TEST(HostReport, TheHeaderNamesTheContestHoursOfEachLog) {
  orb::testing::TempDir folder;
  folder.write("phone.cbr", readSource("fixtures/phone-log.cbr"));
  const HostRun run =
      runHost(folder.path(), {"--data", ORB_DATA_DIR, "report", ORB_DATA_DIR "/sample-log-cw.cbr",
                              "phone.cbr", "-o", "report.html"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string html = orb::testing::TempDir::read(folder.pathOf("report.html"));
  // Cut at the end of the header, so that hours printed further down the page do not satisfy the
  // checks.
  const std::string header = html.substr(0, html.find("</header>"));
  EXPECT_NE(header.find("Sat 2025-05-24 00:00Z – Mon 2025-05-26 00:00Z (48 h)"), std::string::npos)
      << header;
  EXPECT_NE(header.find("Sat 2025-03-29 00:00Z – Mon 2025-03-31 00:00Z (48 h)"), std::string::npos)
      << header;
}

TEST(HostReport, ControlAndBidirectionalCharactersOfTheLogAreShownEscaped) {
  orb::testing::TempDir folder;
  // A file name that would turn the text after it around, and a refused
  // QSO whose call holds a control and an isolate.
  const std::string logName = "hostile\xE2\x80\xAE.cbr";
  std::string log = orb::testing::TempDir::read(std::string(ORB_DATA_DIR) + "/sample-log-cw.cbr");
  // Placed before the end marker so that the line is read as part of the log. The rest of the
  // sample stays as it is, which leaves this QSO as the one added reason for status 2.
  log.insert(log.find("END-OF-LOG:"),
             "QSO: 14025 CW 2025-05-25 2300 DL2ORB 599 301 \x01\xE2\x81\xA6X 599 101\n");
  folder.write(logName, log);
  const HostRun run =
      runHost(folder.path(), {"--data", ORB_DATA_DIR, "report", logName, "-o", "report.html"});
  ASSERT_EQ(run.status, 2) << run.err;
  orb::testing::TempDir profile;
  HeadlessBrowser browser(profile.path());
  // The raw string hands its backslashes to the page's script unchanged, where \\x means a visible
  // backslash and an x. Tab and line feed are left out of the pattern because ordinary page text
  // contains them. The answer joins the number of matches and the two findings, in that order.
  const std::string probe = R"JS((() => {
    const text = document.body.textContent;
    const acting = /[\u0000-\u0008\u000B-\u001F\u007F-\u009F\u200E\u200F\u202A-\u202E\u2066-\u2069]/g;
    return [(text.match(acting) || []).length,
            text.includes('hostile\\xE2\\x80\\xAE.cbr'),
            text.includes('\\x01\\xE2\\x81\\xA6X')].join(' ');
  })())JS";
  const PageVisit visit = browser.visit(folder.pathOf("report.html"), 1100, probe);
  EXPECT_TRUE(visit.errors.empty()) << visit.errors.size();
  // No character that acts on the layout; the name and the call shown escaped.
  EXPECT_EQ(visit.probe, "0 true true");
}

TEST(HostReport, ALogWithProblemsIsReportedAndEndsWithStatusTwo) {
  orb::testing::TempDir folder;
  // Run from the source folder so that the messages carry the short path checked below, while the
  // report goes to the temporary folder and leaves the sources untouched.
  const HostRun run =
      runHost(testSourceDir(), {"--data", ORB_DATA_DIR, "report", "fixtures/problem-log.cbr", "-o",
                                folder.pathOf("report.html")});
  EXPECT_EQ(run.status, 2) << run.err;
  EXPECT_NE(run.err.find("orb-host: fixtures/problem-log.cbr:6: malformed: QSO line has 8 fields"),
            std::string::npos)
      << run.err;
  // Each refused QSO with the reason, as score gives it.
  EXPECT_NE(run.err.find("orb-host: fixtures/problem-log.cbr:7: G4QAB not logged: LOGGING "
                         "ABORTED: No sequence number in received exchange\n"),
            std::string::npos)
      << run.err;
  const std::string page = orb::testing::TempDir::read(folder.pathOf("report.html"));
  // rfind with position 0 tests the start of the text: the page has to begin with the doctype.
  EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
  EXPECT_NE(page.find("<li>line 7: G4QAB not logged: "), std::string::npos);
  EXPECT_NE(page.find("<li>line 6: malformed: QSO line has 8 fields"), std::string::npos);
}

TEST(HostReport, BadInputIsRefusedAndNothingIsWritten) {
  orb::testing::TempDir folder;
  const std::string sample =
      orb::testing::TempDir::read(std::string(ORB_DATA_DIR) + "/sample-log-cw.cbr");
  // The same text is compared after each case, to show that the input was left as it was.
  folder.write("log.cbr", sample);
  folder.write("empty.cbr", "");
  folder.write("header-only.cbr", "START-OF-LOG: 3.0\nCALLSIGN: DL2ORB\nEND-OF-LOG:\n");
  struct Case {
    // What follows "--data DIR report" on the command line.
    std::vector<std::string> args;
    std::string message;
  };
  // The output is named as the input in two spellings, since "./log.cbr" differs from "log.cbr" as
  // text but is the same file. The pair with header-only.cbr shows that one unusable log stops the
  // report although the other is good.
  const Case cases[] = {
      {{"missing.cbr", "-o", "out.html"}, "cannot read log file missing.cbr"},
      {{"empty.cbr", "-o", "out.html"}, "empty.cbr holds no QSO line; no report written"},
      {{"log.cbr", "header-only.cbr", "-o", "out.html"},
       "header-only.cbr holds no QSO line; no report written"},
      {{"log.cbr", "-o", "log.cbr"}, "the output log.cbr is the input"},
      {{"log.cbr", "-o", "./log.cbr"}, "the output ./log.cbr is the input"},
      {{"log.cbr"}, "report needs the output file: -o OUT"},
      {{"-o", "out.html"}, "report needs at least one LOG file"},
      {{"log.cbr", "--penalty", "2", "-o", "out.html"}, "--penalty is an option of --check"},
      {{"log.cbr", "--check", "--window", "-1", "-o", "out.html"},
       "option --window needs a number of at least 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    std::vector<std::string> args = {"--data", ORB_DATA_DIR, "report"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const HostRun run = runHost(folder.path(), args);
    // Refused input ends with 1, unlike the 2 of a report that was written but lists problems.
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("orb-host: error: " + c.message), std::string::npos) << run.err;
    // read gives "<missing>" for a file that does not exist. The folder is shared by the cases, so
    // an out.html written by one would fail the later ones too.
    EXPECT_EQ(orb::testing::TempDir::read(folder.pathOf("out.html")), "<missing>");
    EXPECT_EQ(orb::testing::TempDir::read(folder.pathOf("log.cbr")), sample);
  }
}

}  // namespace
}  // namespace orb::host_test
