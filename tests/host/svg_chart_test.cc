// The report's charts as geometry, in process: the SVG each chart function
// writes is read back into its elements, and the places of its bars, lines,
// cells, grid lines and labels are checked against the data they draw.
#include "report/svg_chart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <regex>

#include "report/html_text.h"
#include "report/report_text_width.h"
#include "svg_elements.h"

namespace orb::host {
namespace {

// The chart's size from its viewBox.
struct Box {
  // In the units of the viewBox, as are the places of the elements compared with it. Both stay 0
  // if the viewBox cannot be read, and the checks against the box then fail.
  double width = 0, height = 0;
};
// The svg element must come first in the list. As the function returns a value it cannot use
// ASSERT, so an empty list is recorded as a failure and gives a box of no size.
Box boxOf(const std::vector<Element>& elements) {
  EXPECT_FALSE(elements.empty());
  if (elements.empty()) return {};
  EXPECT_EQ(elements.front().tag, "svg");
  double x = 0, y = 0;
  Box box;
  // A viewBox is "min-x min-y width height"; the first two numbers are read only to get to the
  // others.
  std::sscanf(elements.front().get("viewBox").c_str(), "%lf %lf %lf %lf", &x, &y, &box.width,
              &box.height);
  return box;
}

// The plot's frame, from the grid lines of the value axis: their ends are
// its left and right, the lowest (value 0) its bottom, the highest its top.
struct Plot {
  // y grows downwards in SVG, so top is the smaller number of the two.
  double left = 0, right = 0, top = 0, bottom = 0;
};
// Most geometry checks below go through this frame. It rests on what was drawn and not on the
// chart's own margins, so a change of margins needs no change here.
Plot plotOf(const std::vector<Element>& elements) {
  const std::vector<Element> grid = withClass(elements, "grid");
  EXPECT_GE(grid.size(), 2u);
  // The grid lines share their ends, so the first gives left and right. Top and bottom start
  // beyond any real place, so that the first line replaces both.
  Plot plot{grid.front().number("x1"), grid.front().number("x2"), 1e9, -1e9};
  for (const Element& line : grid) {
    plot.top = std::min(plot.top, line.number("y1"));
    plot.bottom = std::max(plot.bottom, line.number("y1"));
  }
  return plot;
}

// The value axis's labels, lowest first: the values they show.
std::vector<int64_t> valueTicks(const std::vector<Element>& elements) {
  std::vector<std::pair<double, int64_t>> ticks;
  // Labels of the value axis are aligned at their end, those of the hours at their middle; the
  // alignment tells the two apart, as both have the class "tick".
  for (const Element& text : withClass(elements, "tick"))
    if (text.get("text-anchor") == "end") {
      // Commas are dropped because stoll would stop at them and read "1,000" as 1. An abbreviated
      // "10k" would read as 10, so this serves only axes that stay below ten thousand.
      std::string digits;
      for (char c : text.text)
        if (c != ',') digits += c;
      ticks.emplace_back(text.number("y"), std::stoll(digits));
    }
  // Sorting through reverse iterators puts the largest y first, and the largest y is the lowest
  // label on the page.
  std::sort(ticks.rbegin(), ticks.rend());  // from the bottom up
  std::vector<int64_t> values;
  for (const auto& tick : ticks) values.push_back(tick.second);
  return values;
}

// Minutes since 1970-01-01 00:00 UTC, the unit of HourAxis::startMinute. Hour 2 of 1970-01-02 is
// 1440 + 120 = 1560.
int64_t minuteOf(std::chrono::sys_days day, int hour) {
  return std::chrono::minutes{day.time_since_epoch()}.count() + hour * 60;
}
// 20,232 days after the start of 1970, which is minute 29,134,080.
const int64_t contestStart = minuteOf(std::chrono::year{2025} / 5 / 24, 0);  // a Saturday

// A place written to a tenth is off by up to 0.05, so a sum or difference of two places is off by
// up to 0.1. Checks that combine several written places allow twice this value.
constexpr double rounding = 0.1;  // the charts write places to a tenth

// The top of the axis decides, not the value itself, so that the labels of one axis match: 5,000
// is written out below a top of 8,000, while 2,500 under a top of 10,000 becomes "2.5k". The full
// value is empty where the label already shows it, and decimals appear as the value needs them, as
// in "2.25k".
TEST(SvgChart, ValueLabelsAbbreviateFromTenThousandWithTheFullValueBeside) {
  struct Case {
    int64_t value, top, step;
    std::string text, full;
  };
  const Case cases[] = {
      {0, 20'000'000, 5'000'000, "0", ""},
      {5'000, 8'000, 2'000, "5,000", ""},
      {9'999, 9'999, 1'000, "9,999", ""},
      {10'000, 10'000, 2'000, "10k", "10,000"},
      {2'500, 10'000, 500, "2.5k", "2,500"},
      {2'250, 10'000, 250, "2.25k", "2,250"},
      {500'000, 900'000, 100'000, "500k", "500,000"},
      {1'500'000, 2'000'000, 500'000, "1.5M", "1,500,000"},
      {20'000'000, 20'000'000, 5'000'000, "20M", "20,000,000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    // The value comes with the top and step of its axis, since the same number is written
    // differently on another axis.
    const ValueLabel label = valueLabel(c.value, c.top, c.step);
    EXPECT_EQ(label.text, c.text);
    EXPECT_EQ(label.full, c.full);
  }
}

// Minutes before 1970 must round down to their day, not towards zero. Minute -1 is 23:59 on 31
// December 1969, and -1440 is 00:00 of that same day, so -1441 falls on the 30th; plain integer
// division would put -1 on 1 January 1970. The other cases cover an hour's last minute, the second
// day of a contest and a leap day.
TEST(SvgChart, MinutesReadAsUtcWeekdayHourAndDateOnBothSidesOf1970) {
  struct Case {
    int64_t minute;
    const char *weekday, *hour, *date;
  };
  const Case cases[] = {
      {0, "Thu", "00", "1970-01-01"},
      {-1, "Wed", "23", "1969-12-31"},
      {-1440, "Wed", "00", "1969-12-31"},
      {-1441, "Tue", "23", "1969-12-30"},
      {contestStart, "Sat", "00", "2025-05-24"},
      {contestStart + 14 * 60 + 59, "Sat", "14", "2025-05-24"},
      {contestStart + 47 * 60, "Sun", "23", "2025-05-25"},
      {minuteOf(std::chrono::year{2024} / 2 / 29, 12), "Thu", "12", "2024-02-29"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.minute);
    EXPECT_EQ(weekdayOfMinute(c.minute), c.weekday);
    EXPECT_EQ(hourOfMinute(c.minute), c.hour);
    EXPECT_EQ(dateOfMinute(c.minute), c.date);
  }
}

// The three layers overlap at hour 0, leave a gap between the 20 m and 80 m layers at hour 13, and
// have a single bar elsewhere, so that stacking is tried with and without an empty layer in
// between.
TEST(SvgChart, StackedBarsStandOnEachOtherInTheirHourWithinThePlot) {
  const HourAxis axis{contestStart, 48};
  std::vector<BarLayer> layers = {{"20", "20 m", "#1f77b4", std::vector<int>(48, 0)},
                                  {"40", "40 m", "#ff7f0e", std::vector<int>(48, 0)},
                                  {"80", "80 m", "#2ca02c", std::vector<int>(48, 0)}};
  layers[0].values[0] = 5;
  layers[1].values[0] = 12;
  layers[2].values[0] = 3;
  layers[0].values[13] = 47;  // the busiest hour: 47 + 13
  layers[2].values[13] = 13;
  layers[1].values[47] = 9;
  // The cut to 40 values drops the 9 set for hour 47, and the 9 added next becomes the value of
  // hour 40. The layer ends there with 41 values, while the axis has 48 hours.
  layers[1].values.resize(40);  // a layer shorter than the axis counts 0 after its end
  layers[1].values.push_back(9);
  const std::vector<Element> svg =
      elementsOf(stackedBarChart({"log-1-rate", "QSOs per hour", "QSOs"}, axis, layers));
  const Box box = boxOf(svg);
  const Plot plot = plotOf(svg);
  EXPECT_GT(plot.left, 0);
  EXPECT_LE(plot.right, box.width);
  EXPECT_LT(plot.top, plot.bottom);
  EXPECT_LE(plot.bottom, box.height);

  // The value axis: from 0 in steps of 1, 2 or 5 times a power of ten, up
  // to the first step at or above the busiest hour, at most six labels.
  const std::vector<int64_t> ticks = valueTicks(svg);
  // ticks[1] is the step, so two labels must exist before it is read.
  ASSERT_GE(ticks.size(), 2u);
  const int64_t step = ticks[1];
  EXPECT_EQ(ticks.front(), 0);
  for (size_t i = 0; i < ticks.size(); ++i) EXPECT_EQ(ticks[i], step * static_cast<int64_t>(i));
  // The busiest hour has 60 QSOs. Steps of 20 give 0, 20, 40, 60, which passes; steps of 10 would
  // need seven labels, one more than allowed.
  EXPECT_GE(ticks.back(), 60);
  EXPECT_LT(ticks.back() - step, 60);
  EXPECT_LE(ticks.size(), 6u);
  // The height of one QSO in the drawing, taken from the labels, so the bars are checked against
  // the axis a reader sees.
  const double perValue = (plot.bottom - plot.top) / static_cast<double>(ticks.back());

  const std::vector<Element> bars = withClass(svg, "mark");
  // Three at hour 0, two at hour 13 and one at hour 40.
  ASSERT_EQ(bars.size(), 6u);  // one for each value above 0
  const double slot = (plot.right - plot.left) / 48;
  // Filled while the bars are read in the order they were written. Within an hour a lower layer
  // must therefore come before the one that stands on it.
  std::map<int, double> stackTop;  // hour: the top of the bars below
  for (const Element& bar : bars) {
    const int hour = std::stoi(bar.get("data-hour"));
    const std::string key = bar.get("data-key");
    SCOPED_TRACE(key + " at hour " + std::to_string(hour));
    const auto layer =
        std::find_if(layers.begin(), layers.end(), [&](const BarLayer& l) { return l.key == key; });
    // Stops before the iterator is used: a bar with an unknown key has no layer to compare with.
    ASSERT_NE(layer, layers.end());
    const int value = hour < static_cast<int>(layer->values.size()) ? layer->values[hour] : 0;
    EXPECT_EQ(bar.get("data-value"), std::to_string(value));
    const double x = bar.number("x"), y = bar.number("y");
    const double width = bar.number("width"), height = bar.number("height");
    EXPECT_GE(x, plot.left + slot * hour);
    EXPECT_LE(x + width, plot.left + slot * (hour + 1) + rounding);
    EXPECT_GT(width, slot / 2);
    EXPECT_NEAR(height, value * perValue, 2 * rounding);
    EXPECT_GE(y, plot.top - rounding);
    // Each layer's bar stands on the one below it, the first on the axis.
    EXPECT_NEAR(y + height, stackTop.count(hour) ? stackTop[hour] : plot.bottom, 2 * rounding);
    stackTop[hour] = y;
  }
}

// The lengths run from one hour to 2000 and include some just past a whole day or week, such as 25
// and 169. The starts at 1:00 and 13:00 make the first day a partial one, whose weekday label has
// less room before the next.
TEST(SvgChart, HourLabelsKeepApartAtEveryLengthOfContest) {
  for (const int hours : {1, 6, 12, 24, 25, 48, 72, 169, 720, 2000}) {
    for (const int startHour : {0, 1, 13}) {
      SCOPED_TRACE(std::to_string(hours) + " hours from " + std::to_string(startHour) + ":00");
      const HourAxis axis{contestStart + startHour * 60, hours};
      // No layers are needed, as the hour axis is drawn without data as well.
      const std::vector<Element> svg =
          elementsOf(stackedBarChart({"c", "chart", "QSOs"}, axis, {}));
      const Box box = boxOf(svg);
      const Plot plot = plotOf(svg);
      const double perHour = (plot.right - plot.left) / hours;
      // The weekdays and the hours are separate rows of labels, so each row is checked against
      // itself only.
      for (const bool days : {false, true}) {
        std::vector<Element> labels;
        for (const Element& text : withClass(svg, "tick"))
          if (text.get("text-anchor") == "middle" && text.hasClass("day") == days)
            labels.push_back(text);
        ASSERT_FALSE(labels.empty());
        double lastRight = -1e9;
        for (const Element& label : labels) {
          const double x = label.number("x");
          // Labels are centred on x, so half the width lies on each side. Weekdays are measured in
          // bold, which is wider.
          const double half = textWidth(label.text, 11, days) / 2;
          // One overlap ends the check of this row, as a crowded axis would otherwise report a
          // failure for label after label.
          if (x - half < lastRight) {
            ADD_FAILURE() << label.text << " at " << x << " lies on the label before it";
            break;
          }
          EXPECT_GE(x - half, 0);
          EXPECT_LE(x + half, box.width);
          lastRight = x + half;
          // Each label names the hour of the boundary it stands under.
          const long boundary = std::lround((x - plot.left) / perHour);
          const int64_t minute = axis.startMinute + boundary * 60;
          EXPECT_NEAR(x, plot.left + perHour * static_cast<double>(boundary), 2 * rounding);
          EXPECT_EQ(label.text, days ? weekdayOfMinute(minute) : hourOfMinute(minute));
        }
      }
    }
  }
}

TEST(SvgChart, ALegendWrapsWithinThePlotAboveIt) {
  std::vector<BarLayer> layers;
  // Fourteen long names are far too wide for one row, which forces the legend to wrap.
  for (int i = 0; i < 14; ++i)
    layers.push_back(
        {"k" + std::to_string(i), "a band of a long name " + std::to_string(i), "#111", {i + 1}});
  const std::vector<Element> svg =
      elementsOf(stackedBarChart({"c", "chart", "QSOs"}, {contestStart, 24}, layers));
  const Plot plot = plotOf(svg);
  const std::vector<Element> labels = withClass(svg, "legend-label");
  const std::vector<Element> swatches = withClass(svg, "legend-swatch");
  // Swatches and labels are paired by index below, so their counts must agree first.
  ASSERT_EQ(labels.size(), layers.size());
  ASSERT_EQ(swatches.size(), layers.size());
  // Entries of one row share the same baseline, so the number can serve as the key. The map also
  // sorts the rows from top to bottom, which makes the last entry the lowest row.
  std::map<double, std::pair<double, double>> rows;  // baseline: leftmost, rightmost x
  double lastBaseline = -1, lastRight = -1e9;
  for (size_t i = 0; i < labels.size(); ++i) {
    SCOPED_TRACE(labels[i].text);
    EXPECT_EQ(labels[i].text, layers[i].label);  // in the layers' order
    const double baseline = labels[i].number("y");
    const double left = swatches[i].number("x"),
                 right = labels[i].number("x") + textWidth(labels[i].text, 12);
    // An entry on a new row may start at the left again; within a row it must start right of the
    // entry before it.
    if (baseline != lastBaseline) lastRight = -1e9;  // a new row
    EXPECT_GE(baseline, lastBaseline);
    EXPECT_GT(left, lastRight);  // no entry on the one before it
    lastBaseline = baseline;
    lastRight = right;
    // try_emplace adds a row at its first entry and otherwise returns the one already there, which
    // the next line widens to take in this entry.
    auto& row = rows.try_emplace(baseline, left, right).first->second;
    row = {std::min(row.first, left), std::max(row.second, right)};
  }
  // Makes sure the legend did wrap; with a single row the checks above would say nothing about it.
  EXPECT_GT(rows.size(), 2u);
  for (const auto& [baseline, extent] : rows) {
    EXPECT_GE(extent.first, plot.left - rounding) << baseline;
    EXPECT_LE(extent.second, plot.right + rounding) << baseline;
  }
  // The plot begins below the last row.
  EXPECT_GT(plot.top, rows.rbegin()->first + textDescent * 12);
}

TEST(SvgChart, LargeValuesAreAbbreviatedWithTheWholeValueInTheirTitle) {
  // Two hours have three boundaries, so a line over them has three values: one at the start and
  // one after each hour.
  const std::vector<LineSeries> lines = {{"score", "Score", "#111", {0, 4'000'000, 12'345'678}}};
  const std::vector<Element> svg =
      elementsOf(lineChart({"c", "chart", "score"}, {contestStart, 2}, lines));
  const Plot plot = plotOf(svg);
  int abbreviated = 0;
  // The bound leaves room for the two elements read after the group.
  for (size_t i = 0; i + 2 < svg.size(); ++i) {
    if (!svg[i].hasClass("abbreviated")) continue;
    ++abbreviated;
    // <g class="abbreviated"><title>WHOLE</title><text>SHORT</text></g>
    ASSERT_EQ(svg[i + 1].tag, "title");
    ASSERT_EQ(svg[i + 2].tag, "text");
    std::string digits;
    for (char c : svg[i + 1].text)
      if (c != ',') digits += c;
    const int64_t value = std::stoll(digits);
    EXPECT_EQ(svg[i + 1].text, grouped(value));
    EXPECT_EQ(svg[i + 2].text.back(), 'M') << svg[i + 2].text;
    // stod stops at the "M", so "2.5M" is read as 2.5 and must give back 2,500,000. A label that
    // had lost digits to rounding would fail here.
    EXPECT_DOUBLE_EQ(std::stod(svg[i + 2].text) * 1e6, static_cast<double>(value));
  }
  // The loop passes when it finds no abbreviated label, so their presence is checked apart.
  EXPECT_GE(abbreviated, 2);
  // The value axis is as wide as its labels: each ends left of the plot and
  // clear of the axis title.
  double titleRight = 0;
  // The title is turned by -90 degrees, so its baseline runs upwards at x and its descent reaches
  // to the right of it.
  for (const Element& title : withClass(svg, "axis-title"))
    if (title.get("transform").rfind("rotate(-90", 0) == 0)
      titleRight = title.number("x") + textDescent * 11;
  ASSERT_GT(titleRight, 0);
  for (const Element& tick : withClass(svg, "tick"))
    if (tick.get("text-anchor") == "end") {
      EXPECT_LE(tick.number("x"), plot.left) << tick.text;
      // x is the right end of a label aligned at its end; taking off the text's width gives its
      // left edge.
      EXPECT_GE(tick.number("x") - textWidth(tick.text, 11), titleRight) << tick.text;
    }
}

TEST(SvgChart, LinesRunOverTheHoursAndTheirEndLabelsKeepApart) {
  // Four hours, and so five values in each line below.
  const HourAxis axis{contestStart, 4};
  // Three lines that end at the same value, one that ends far below.
  const std::vector<LineSeries> lines = {{"a", "A", "#111", {0, 10, 20, 30, 1000}},
                                         {"b", "B", "#222", {0, 400, 800, 900, 1000}},
                                         {"c", "C", "#333", {0, 0, 0, 500, 1000}},
                                         {"d", "D", "#444", {0, 1, 2, 3, 4}}};
  const std::vector<Element> svg = elementsOf(lineChart({"c", "chart", "QSOs"}, axis, lines));
  const Box box = boxOf(svg);
  const Plot plot = plotOf(svg);
  const std::vector<int64_t> ticks = valueTicks(svg);
  ASSERT_FALSE(ticks.empty());
  const double perValue = (plot.bottom - plot.top) / static_cast<double>(ticks.back());

  const std::vector<Element> paths = withClass(svg, "mark");
  // The paths are matched to the lines by index, in the order the lines were given.
  ASSERT_EQ(paths.size(), lines.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(lines[i].key);
    EXPECT_EQ(paths[i].get("data-key"), lines[i].key);
    std::vector<std::pair<double, double>> points;
    const std::string d = paths[i].get("d");
    // Takes the coordinates of each move (M) and line (L) command of the path. A curve would match
    // neither, and its points would be absent from the count checked below.
    static const std::regex point(R"re([ML](-?[0-9.]+) (-?[0-9.]+))re");
    for (std::sregex_iterator it(d.begin(), d.end(), point), last; it != last; ++it)
      points.emplace_back(std::stod((*it)[1]), std::stod((*it)[2]));
    ASSERT_EQ(points.size(), lines[i].values.size()) << d;
    for (size_t k = 0; k < points.size(); ++k) {
      // The factor before k is a double, so k / 4 is not cut to a whole number: point 1 lies a
      // quarter of the way across the plot.
      EXPECT_NEAR(points[k].first, plot.left + (plot.right - plot.left) * k / 4, rounding);
      // Values rise from the bottom while y grows downwards, hence the subtraction.
      EXPECT_NEAR(points[k].second, plot.bottom - lines[i].values[k] * perValue, rounding);
    }
  }
  // Each end label shows its line's last value right of the plot, inside
  // the chart, and no two lie on each other.
  std::vector<Element> labels = withClass(svg, "end-label");
  ASSERT_EQ(labels.size(), lines.size());
  // Lines A, B and C all end at 1,000, so their labels have to be moved apart. Sorting by height
  // makes neighbours on the page neighbours in the list, and the gap need only be checked against
  // the label before.
  std::sort(labels.begin(), labels.end(),
            [](const Element& a, const Element& b) { return a.number("y") < b.number("y"); });
  // The full height of a line of text of size 12, from the top of its ascent to the foot of its
  // descent.
  const double lineHeight = (textAscent + textDescent) * 12;
  for (size_t i = 0; i < labels.size(); ++i) {
    const Element& label = labels[i];
    SCOPED_TRACE(label.get("data-key"));
    const auto line = std::find_if(lines.begin(), lines.end(), [&](const LineSeries& l) {
      return l.key == label.get("data-key");
    });
    ASSERT_NE(line, lines.end());
    // The label may be moved, but it must still show its own line's last value.
    EXPECT_EQ(label.text, grouped(line->values.back()));
    EXPECT_GT(label.number("x"), plot.right);
    EXPECT_LE(label.number("x") + textWidth(label.text, 12, true), box.width);
    // y is the baseline, so the text reaches above it by its ascent and below it by its descent;
    // both ends must be inside the chart.
    EXPECT_GE(label.number("y") - textAscent * 12, 0);
    EXPECT_LE(label.number("y") + textDescent * 12, box.height);
    if (i > 0) {
      EXPECT_GE(label.number("y") - labels[i - 1].number("y"), lineHeight);
    }
  }
}

TEST(SvgChart, CountBarsAreAsLongAsTheirCountsFromOneEdge) {
  // The largest count is not first, one is 0 and one is very small against the largest, so neither
  // the order nor the first bar can stand in for the scale.
  const std::vector<CountBar> bars = {{"unique-1", "DL2ORB only", "#111", 30},
                                      {"common", "both", "#222", 120},
                                      {"unique-2", "W1ORB only", "#333", 0},
                                      {"unique-3", "a call with a long label", "#444", 1}};
  const std::vector<Element> svg = elementsOf(countBarChart({"c", "chart", ""}, bars));
  const Box box = boxOf(svg);
  const std::vector<Element> marks = withClass(svg, "mark");
  ASSERT_EQ(marks.size(), 3u);  // none for a count of 0
  // The bar of 120, the largest count. Against it, 30 must be a quarter as long and 1 a 120th.
  const double longest = marks[1].number("width");
  for (const Element& mark : marks) {
    SCOPED_TRACE(mark.get("data-key"));
    EXPECT_EQ(mark.number("x"), marks[0].number("x"));
    EXPECT_NEAR(mark.number("width"), longest * mark.number("data-value") / 120, rounding);
    EXPECT_LE(mark.number("y") + mark.number("height"), box.height);
  }
  // Every label ends left of the bars; every count stands right of them.
  for (const Element& text : svg) {
    if (text.tag != "text") continue;
    const bool value = text.hasClass("value");  // counts in bold, labels in regular
    const double width = textWidth(text.text, value ? 12 : 11, value);
    if (text.get("text-anchor") == "end") {
      EXPECT_GE(text.number("x") - width, 0) << text.text;
      EXPECT_LE(text.number("x"), marks[0].number("x")) << text.text;
    } else {
      // Counts stand beyond the end of the longest bar, even the count of a short bar or of one
      // that is not drawn.
      EXPECT_GE(text.number("x"), marks[0].number("x") + longest) << text.text;
      EXPECT_LE(text.number("x") + width, box.width) << text.text;
    }
  }
}

TEST(SvgChart, AHeatMapHasACellForEveryRowAndHourShadedByItsCount) {
  const HourAxis axis{contestStart, 6};
  const std::vector<HeatRow> rows = {{"20", "20 m", {0, 4, 8, 0, 0, 2}}, {"40", "40 m", {1}}};
  const std::vector<Element> svg = elementsOf(heatMap({"c", "chart", ""}, axis, rows, "#123456"));
  const Box box = boxOf(svg);
  const std::vector<Element> cells = withClass(svg, "cell");
  // Two rows of six hours, the row with a single value included. The cells come row by row: 0 to 5
  // are the first row, 6 to 11 the second.
  ASSERT_EQ(cells.size(), 12u);
  for (const Element& cell : cells) {
    const int value = std::stoi(cell.get("data-value"));
    SCOPED_TRACE(cell.get("data-key") + " at hour " + cell.get("data-hour"));
    EXPECT_GE(cell.number("x"), 0);
    EXPECT_LE(cell.number("x") + cell.number("width"), box.width);
    EXPECT_LE(cell.number("y") + cell.number("height"), box.height);
    // An hour without QSOs has another fill and no opacity, so it cannot be taken for a faint
    // count.
    if (value == 0) {
      EXPECT_EQ(cell.get("fill-opacity"), "");
      EXPECT_NE(cell.get("fill"), "#123456");
    } else {
      EXPECT_EQ(cell.get("fill"), "#123456");
      // The shade runs from 0.12 towards 1 with the largest count of the whole map, here 8: a
      // count of 8 gives 1, 4 gives 0.56 and 1 gives 0.23. The single QSO on 40 m is shaded on
      // that same scale and not as the peak of its own row.
      EXPECT_NEAR(cell.number("fill-opacity"), 0.12 + 0.88 * value / 8, 0.01);
    }
  }
  // The hours side by side, the rows one above the other.
  EXPECT_LT(cells[0].number("x") + cells[0].number("width"), cells[1].number("x"));
  // Cells 0 and 5 are the ends of the first row, so they share its height; cell 6 begins the row
  // below.
  EXPECT_EQ(cells[0].number("y"), cells[5].number("y"));
  EXPECT_LT(cells[0].number("y") + cells[0].number("height"), cells[6].number("y"));
  EXPECT_EQ(cells[6].get("data-value"), "1");
  EXPECT_EQ(cells[7].get("data-value"), "0");  // a row shorter than the axis
}

// With no hours, no rows or a peak of 0 there is nothing to divide by when places are worked out.
// A chart must still have a size and a closing tag, with no "nan" or "inf" among its numbers.
TEST(SvgChart, ChartsWithoutDataAreWholeChartsWithoutMarks) {
  const HourAxis axis{contestStart, 48};
  const ChartText text{"empty", "no data", "QSOs"};
  struct Case {
    const char* what;
    std::string svg;
  };
  const Case cases[] = {
      {"bars, no layers", stackedBarChart(text, axis, {})},
      {"bars, only zeros", stackedBarChart(text, axis, {{"20", "20 m", "#111", {0, 0, 0}}})},
      {"bars, no hours", stackedBarChart(text, {contestStart, 0}, {})},
      {"lines, none", lineChart(text, axis, {})},
      {"lines, one without values", lineChart(text, axis, {{"a", "A", "#111", {}}})},
      {"count bars, none", countBarChart(text, {})},
      {"heat map, no rows", heatMap(text, axis, {}, "#111")},
      {"heat map, no hours", heatMap(text, {contestStart, 0}, {}, "#111")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.svg.rfind("<svg class=\"chart\" data-chart=\"empty\"", 0), 0u);
    // 7 is the length of "</svg>" and its line end.
    EXPECT_EQ(c.svg.substr(c.svg.size() - 7), "</svg>\n");
    EXPECT_EQ(c.svg.find("nan"), std::string::npos);
    EXPECT_EQ(c.svg.find("inf"), std::string::npos);
    const std::vector<Element> elements = elementsOf(c.svg);
    const Box box = boxOf(elements);
    EXPECT_GT(box.width, 0);
    EXPECT_GT(box.height, 0);
    EXPECT_TRUE(withClass(elements, "mark").empty());
  }
}

TEST(SvgChart, TextsFromTheLogAreMarkupNever) {
  // Holds a tag, both kinds of quotes and an ampersand, the characters that have a meaning in
  // markup.
  const std::string hostile = "<script>alert('x')</script> & \"q\"";
  const HourAxis axis{contestStart, 2};
  // The four kinds of chart are joined into one text and get the string as title, axis title, key
  // and label. The quote in the first id would end its attribute if written as it is.
  const std::string svg =
      stackedBarChart({"id\"x", hostile, hostile}, axis, {{hostile, hostile, "#111", {1, 2}}}) +
      lineChart({"id", hostile, hostile}, axis, {{hostile, hostile, "#111", {0, 1, 2}}}) +
      countBarChart({"id", hostile, ""}, {{hostile, hostile, "#111", 3}}) +
      heatMap({"id", hostile, ""}, axis, {{hostile, hostile, {1, 2}}}, "#111");
  EXPECT_EQ(svg.find("<script"), std::string::npos);
  EXPECT_EQ(svg.find("'x'"), std::string::npos);
  EXPECT_EQ(svg.find("id\"x"), std::string::npos);
  // The text must be shown in its escaped form; leaving it out would pass the checks above.
  EXPECT_NE(svg.find(escaped(hostile)), std::string::npos);
  for (const Element& element : elementsOf(svg)) {
    EXPECT_NE(element.tag, "script");
    // Attributes that begin with "on" hold event handlers, so none may arise from a text that
    // broke out of its quotes.
    for (const auto& [name, value] : element.attributes)
      EXPECT_EQ(name.rfind("on", 0), std::string::npos) << name;
  }
}

}  // namespace
}  // namespace orb::host
