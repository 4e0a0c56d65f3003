/*
 * Draws the report's charts as SVG strings, placing text by estimated widths since no browser is
 * there to measure it. The bar and line charts over the hours first find their largest value;
 * layoutHourChart then settles scale, margins, legend and plot, and the drawing code takes its
 * positions from the resulting Frame. The heat map fills a Frame itself and shares the hour axis,
 * while countBarChart sizes itself to its labels. Times are minutes since 1970-01-01 UTC, and the
 * helpers for day, hour and weekday round down so that earlier minutes work as well.
 */
#include "report/svg_chart.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "report/html_text.h"
#include "report/report_text_width.h"

namespace orb::host {

namespace {

// The charts' width and the room under the plot of a chart over the hours
// (hour labels, weekday labels, the axis title), in SVG user units.
constexpr double chartWidth = 960, marginRight = 24, marginBottom = 62;
// The style sheet's sizes of the charts' texts.
constexpr double tickSize = 11, titleSize = 11, legendSize = 12, valueSize = 12, endSize = 12;
// The least room between two neighbouring texts, and between a line's end
// and its label.
constexpr double gap = 6, endGap = 10;
// The baseline of the rotated value-axis title, from the chart's left edge.
constexpr double titleX = 4 + textAscent * titleSize;

// One decimal is enough for positions and keeps the page small; the data attributes carry exact
// values separately.
std::string num(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

// Opacities lie between 0 and 1, where one decimal would merge neighbouring shades.
std::string fraction(double value) {
  char text[16];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

// Rounds down where plain division rounds towards zero: minute -1 gives (-1 - 1439) / 1440 = -1,
// the day before 1970-01-01, and -1440 still gives -1.
int64_t dayOf(int64_t minute) { return minute >= 0 ? minute / 1440 : (minute - 1439) / 1440; }
int64_t hourOf(int64_t minute) { return minute >= 0 ? minute / 60 : (minute - 59) / 60; }

// The step of the value axis: 1, 2 or 5 times a power of ten, giving at
// most about five grid lines up to `top`.
int64_t valueStep(int64_t top) {
  // For a top of 37, the limits 5, 10 and 25 are too small; the next round starts at 10, whose
  // limit of 50 fits, so the step is 10. The caller passes at least 1.
  int64_t step = 1;
  while (true) {
    for (int64_t factor : {1, 2, 5})
      if (top <= step * factor * 5) return step * factor;
    step *= 10;
  }
}

double lineHeight(double size) { return (textAscent + textDescent) * size; }

// The plot rectangle in SVG units, where y grows downwards. yMax is the value at the top edge and
// must not be 0, as yOf divides by it.
struct Frame {
  double left = 0, top = 0, width = 0, height = 0;
  int64_t yMax = 1, step = 1;
  double yOf(int64_t value) const {
    // With a height of 200 and yMax 40, the value 10 lies 150 below the top and 0 lies on the
    // bottom edge.
    return top + height - height * static_cast<double>(value) / static_cast<double>(yMax);
  }
  double bottom() const { return top + height; }
  double right() const { return left + width; }
};

// The value axis of a plot whose values reach `largest`: its step, top
// and labels, and the room the labels take.
struct ValueScale {
  int64_t step = 1, top = 1;
  std::vector<std::pair<int64_t, ValueLabel>> labels;
  double labelWidth = 0;
};

ValueScale valueScale(int64_t largest) {
  ValueScale scale;
  // An empty chart still gets a step of 1 and a top of 1, so the axis has two labels and yOf a
  // usable divisor.
  scale.step = valueStep(std::max<int64_t>(largest, 1));
  // Rounds up to a whole step, so the highest grid line is at or above the largest value: 37 with
  // step 10 gives 46 / 10 * 10 = 40.
  scale.top = std::max<int64_t>((largest + scale.step - 1) / scale.step * scale.step, scale.step);
  for (int64_t value = 0; value <= scale.top; value += scale.step) {
    scale.labels.emplace_back(value, valueLabel(value, scale.top, scale.step));
    scale.labelWidth =
        std::max(scale.labelWidth, textWidth(scale.labels.back().second.text, tickSize));
  }
  return scale;
}

struct LegendEntry {
  std::string label, colour;
};

// Legend entries placed in rows from the right end of the plot: the x of
// each swatch and the baseline of its row.
struct LegendLayout {
  // Holds one position per entry, in the order of the entries; legend() reads it by the same
  // index.
  std::vector<std::pair<double, double>> at;
  double bottom = 0;  // below the last row; 0 without entries
};

constexpr double swatchWidth = 14, swatchGap = 4, entryGap = 14, legendRow = 20,
                 legendBaseline = 18;

double entryWidth(const LegendEntry& entry) {
  return swatchWidth + swatchGap + textWidth(entry.label, legendSize);
}

// Fills rows greedily and aligns each to `right`. With a width of 150 and three entries 60 wide,
// the first two take 60 + 14 + 60 = 134; a third would need 208 and starts a second row. The
// baselines are then 18 and 38.
LegendLayout layoutLegend(const std::vector<LegendEntry>& entries, double right, double width) {
  LegendLayout layout;
  layout.at.resize(entries.size());
  size_t first = 0;
  int row = 0;
  while (first < entries.size()) {
    // As many entries as fit the row, at least one.
    size_t end = first + 1;
    double used = entryWidth(entries[first]);
    // The first entry is taken before this test, so one wider than the whole row still gets placed
    // and the outer loop moves forward.
    while (end < entries.size() && used + entryGap + entryWidth(entries[end]) <= width)
      used += entryGap + entryWidth(entries[end++]);
    // The width of the row has to be known before its first x, which is why measuring and placing
    // are two loops.
    double x = right - used;
    const double baseline = legendBaseline + legendRow * row;
    for (size_t i = first; i < end; ++i) {
      layout.at[i] = {x, baseline};
      x += entryWidth(entries[i]) + entryGap;
    }
    layout.bottom = baseline + textDescent * legendSize;
    first = end;
    ++row;
  }
  return layout;
}

// `layout` must come from layoutLegend for these same entries. `asLines` draws a short stroke for
// line charts instead of a filled square, matching the marks in the plot.
std::string legend(const std::vector<LegendEntry>& entries, const LegendLayout& layout,
                   bool asLines) {
  std::string out = "<g class=\"legend\">\n";
  for (size_t i = 0; i < entries.size(); ++i) {
    const auto [x, baseline] = layout.at[i];
    if (asLines)
      out += "<line class=\"legend-swatch\" x1=\"" + num(x) + "\" x2=\"" + num(x + swatchWidth) +
             "\" y1=\"" + num(baseline - 4) + "\" y2=\"" + num(baseline - 4) + "\" stroke=\"" +
             entries[i].colour + "\" stroke-width=\"3\"/>\n";
    else
      out += "<rect class=\"legend-swatch\" x=\"" + num(x + 1) + "\" y=\"" + num(baseline - 11) +
             "\" width=\"12\" height=\"12\" rx=\"2\" fill=\"" + entries[i].colour + "\"/>\n";
    out += "<text class=\"legend-label\" x=\"" + num(x + swatchWidth + swatchGap) + "\" y=\"" +
           num(baseline) + "\">" + escaped(entries[i].label) + "</text>\n";
  }
  return out + "</g>\n";
}

// The viewBox repeats the width and height, so one user unit is one CSS pixel until a style scales
// the chart. The caller closes the svg element.
std::string svgOpen(const ChartText& text, double width, double height) {
  return "<svg class=\"chart\" data-chart=\"" + escaped(text.id) + "\" viewBox=\"0 0 " +
         num(width) + " " + num(height) + "\" width=\"" + num(width) + "\" height=\"" +
         num(height) + "\" role=\"img\" aria-label=\"" + escaped(text.label) +
         "\" xmlns=\"http://www.w3.org/2000/svg\">\n";
}

// Where a chart over the hours draws: the value axis as wide as its
// labels right of the rotated title, the legend's rows above the plot.
struct HourLayout {
  Frame frame;
  ValueScale scale;
  LegendLayout legend;
  double height = 0;
};

// `rightRoom`: the room right of the plot, at least marginRight.
HourLayout layoutHourChart(double plotHeight, int64_t largest, const std::string& yTitle,
                           const std::vector<LegendEntry>& entries, double rightRoom = 0) {
  HourLayout layout;
  // The order of these steps matters: the scale gives the label width, that gives the left edge
  // and plot width, the width decides how many legend rows are needed, and their bottom sets the
  // top of the plot.
  layout.scale = valueScale(largest);
  Frame& frame = layout.frame;
  const double titleRight = yTitle.empty() ? 0 : titleX + textDescent * titleSize;
  // The 8 units are the distance at which valueAxis ends its labels before the plot; the two must
  // stay equal or the labels move towards the title.
  frame.left = titleRight + gap + layout.scale.labelWidth + 8;
  frame.width = chartWidth - frame.left - std::max(rightRoom, marginRight);
  layout.legend = layoutLegend(entries, frame.right(), frame.width);
  // One legend row ends at 18 + 0.24 * 12 = 20.88, so the plot starts at 36.88. Without a legend
  // the minimum of 6 puts it at 22, leaving room for the topmost axis label.
  frame.top = std::max(layout.legend.bottom, 6.0) + 16;
  frame.height = plotHeight;
  frame.yMax = layout.scale.top;
  frame.step = layout.scale.step;
  layout.height = frame.bottom() + marginBottom;
  return layout;
}

// Grid lines and labels of the value axis, and its title.
std::string valueAxis(const Frame& frame, const ValueScale& scale, const std::string& title) {
  std::string out;
  for (const auto& [value, label] : scale.labels) {
    const double y = frame.yOf(value);
    out += "<line class=\"grid\" x1=\"" + num(frame.left) + "\" x2=\"" + num(frame.right()) +
           "\" y1=\"" + num(y) + "\" y2=\"" + num(y) + "\"/>\n";
    // Labels end 8 units left of the plot, and the baseline sits 4 below the grid line so that the
    // digits are centred on it.
    const std::string text = "<text class=\"tick\" x=\"" + num(frame.left - 8) + "\" y=\"" +
                             num(y + 4) + "\" text-anchor=\"end\">" + escaped(label.text) +
                             "</text>";
    // A shortened label is wrapped in a group whose title shows the full number when pointed at.
    // Labels already written in full need none.
    out += label.full.empty() ? text + "\n"
                              : "<g class=\"abbreviated\"><title>" + escaped(label.full) +
                                    "</title>" + text + "</g>\n";
  }
  if (title.empty()) return out;
  const double middle = frame.top + frame.height / 2;
  // The rotation turns the text about its own anchor point, so it reads upwards and stays centred
  // on the plot's height.
  return out + "<text class=\"axis-title\" x=\"" + num(titleX) + "\" y=\"" + num(middle) +
         "\" text-anchor=\"middle\" transform=\"rotate(-90 " + num(titleX) + " " + num(middle) +
         ")\">" + escaped(title) + "</text>\n";
}

// Ticks and labels of the hour axis: the hour of the day every few hours,
// as many as have room, the weekday under each midnight tick and under the
// first tick.
std::string hourAxis(const Frame& frame, const HourAxis& axis) {
  // At least one hour is assumed, so an empty axis does not divide by zero. The charts do the
  // same, which keeps their slots in step with these ticks.
  const int hours = std::max(axis.hours, 1);
  const double perHour = frame.width / hours;
  // The room one tick needs is that of its widest possible text, the hour or a bold weekday, plus
  // the gap to its neighbour.
  double room = textWidth("00", tickSize);
  for (const char* day : {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"})
    room = std::max(room, textWidth(day, tickSize, true));
  room += gap;
  // The length of the contest gives a first choice, 6 for 48 hours. The loops after it only widen
  // the spacing, when the plot is too narrow for that choice.
  int every = hours <= 12 ? 1 : hours <= 24 ? 3 : hours <= 72 ? 6 : hours <= 168 ? 12 : 24;
  // Each of these divides 24, so the ticks fall on the same hours every day and midnight, which
  // carries the weekday, is among them.
  for (const int wider : {1, 2, 3, 6, 12, 24})
    if (every <= wider && every * perHour < room) every = wider;
  while (every * perHour < room) every *= 2;  // whole days from here on
  const int64_t startHour = hourOf(axis.startMinute);
  // Counts from 1970 rather than from the start of the chart, so labels show round hours: with a
  // spacing of 6 and a start at 13, the ticks are at 18, 00, 06 and 12.
  auto aligned = [&](int hour) { return (startHour + hour) % every == 0; };
  int firstAligned = 0;
  while (firstAligned < hours && !aligned(firstAligned)) ++firstAligned;
  // A start between two aligned hours gets a tick only if its label clears the next one. Starting
  // at 13 with a spacing of 6, the next tick is 5 hours on, so 5 * perHour must reach `room`.
  const bool startTick = aligned(0) || firstAligned * perHour >= room;

  const double bottom = frame.bottom();
  std::string out = "<line class=\"axis\" x1=\"" + num(frame.left) + "\" x2=\"" +
                    num(frame.right()) + "\" y1=\"" + num(bottom) + "\" y2=\"" + num(bottom) +
                    "\"/>\n";
  bool first = true;
  // Runs one past the last hour, so the right edge of the plot, where the final hour ends, can
  // have a tick too.
  for (int hour = 0; hour <= hours; ++hour) {
    if (!aligned(hour) && !(hour == 0 && startTick)) continue;
    const int64_t minute = axis.startMinute + hour * 60LL;
    const double x = frame.left + perHour * hour;
    out += "<line class=\"axis\" x1=\"" + num(x) + "\" x2=\"" + num(x) + "\" y1=\"" + num(bottom) +
           "\" y2=\"" + num(bottom + 5) + "\"/>\n";
    out += "<text class=\"tick\" x=\"" + num(x) + "\" y=\"" + num(bottom + 18) +
           "\" text-anchor=\"middle\">" + hourOfMinute(minute) + "</text>\n";
    if (first || hourOfMinute(minute) == "00")
      out += "<text class=\"tick day\" x=\"" + num(x) + "\" y=\"" + num(bottom + 32) +
             "\" text-anchor=\"middle\">" + weekdayOfMinute(minute) + "</text>\n";
    // Set only after a tick was drawn, so the first visible tick names its weekday even if the
    // start itself has none.
    first = false;
  }
  out += "<text class=\"axis-title\" x=\"" + num(frame.left + frame.width / 2) + "\" y=\"" +
         num(bottom + 52) + "\" text-anchor=\"middle\">hour of the day (UTC)</text>\n";
  return out;
}

template <typename Item>
std::vector<LegendEntry> entriesOf(const std::vector<Item>& items) {
  std::vector<LegendEntry> entries;
  for (const Item& item : items) entries.push_back({item.label, item.colour});
  return entries;
}

// The end is formatted from the next hour's minute, so the last hour of a day reads 23–00, with
// the weekday on which it began.
std::string hourSpan(const HourAxis& axis, int hour) {
  const int64_t minute = axis.startMinute + hour * 60LL;
  return weekdayOfMinute(minute) + " " + hourOfMinute(minute) + "–" + hourOfMinute(minute + 60) +
         "Z";
}

// Adds a plain s for anything but 1, zero included, so `unit` must be a singular that forms its
// plural that way.
std::string counted(int64_t value, const std::string& unit) {
  return grouped(value) + " " + unit + (value == 1 ? "" : "s");
}

// Baselines for labels that want `wanted` (any order), at least `height`
// apart and between `lowest` and `highest` where they fit.
std::vector<double> spreadLabels(const std::vector<double>& wanted, double height, double lowest,
                                 double highest) {
  // Works on indexes sorted by wanted height, so the result can be returned in the caller's order.
  std::vector<size_t> order(wanted.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return wanted[a] < wanted[b]; });
  std::vector<double> y(wanted.size());
  // First pass, top to bottom: each label is pushed below the one before it. Wanted 100 and 105 at
  // a height of 15 become 100 and 115.
  for (size_t k = 0; k < order.size(); ++k) {
    const double floor = k == 0 ? lowest : y[order[k - 1]] + height;
    y[order[k]] = std::max(wanted[order[k]], floor);
  }
  // Second pass, bottom to top: labels pushed past `highest` are moved back and push those above
  // them. With a limit of 110, the 100 and 115 become 95 and 110. If there are too many labels,
  // the spacing is kept and the topmost rise above `lowest`. The test comes before the decrement,
  // so the unsigned index stops at zero.
  for (size_t k = order.size(); k-- > 0;) {
    const double ceiling = k + 1 == order.size() ? highest : y[order[k + 1]] - height;
    y[order[k]] = std::min(y[order[k]], ceiling);
  }
  return y;
}

}  // namespace

ValueLabel valueLabel(int64_t value, int64_t top, int64_t step) {
  // Short axes need no abbreviation, and 0 is written without a unit. An empty second string tells
  // valueAxis that nothing was shortened.
  if (top < 10'000 || value == 0) return {grouped(value), ""};
  // The unit follows the top of the axis, not the single value, so the labels of one axis share
  // it.
  const int64_t unit = top >= 1'000'000 ? 1'000'000 : 1'000;
  // As many decimals as the step needs.
  int decimals = 0;
  // For a top of 1,000,000 and a step of 200,000, one million does not divide the step but 100,000
  // does, so one decimal is used and the first label is 0.2M. Fewer would make neighbouring labels
  // look alike.
  for (int64_t part = unit; decimals < 3 && step % part != 0; part /= 10) ++decimals;
  char text[32];
  std::snprintf(text, sizeof text, "%.*f%s", decimals,
                static_cast<double>(value) / static_cast<double>(unit),
                unit == 1'000'000 ? "M" : "k");
  return {text, grouped(value)};
}

std::string weekdayOfMinute(int64_t minute) {
  static const char* const weekdayNames[] = {"Thu", "Fri", "Sat", "Sun", "Mon", "Tue", "Wed"};
  const int64_t day = dayOf(minute);
  // The remainder of a negative day is negative, so 7 is added before taking it again: day -1
  // gives 6, Wednesday.
  return weekdayNames[((day % 7) + 7) % 7];  // 1970-01-01 was a Thursday
}

std::string hourOfMinute(int64_t minute) {
  char text[8];
  // Subtracting the start of the day leaves 0 to 1439 even for minutes before 1970, so the hour
  // lies between 0 and 23.
  std::snprintf(text, sizeof text, "%02d", static_cast<int>((minute - dayOf(minute) * 1440) / 60));
  return text;
}

std::string dateOfMinute(int64_t minute) {
  const std::chrono::year_month_day day{std::chrono::sys_days{std::chrono::days{dayOf(minute)}}};
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(day.year()),
                unsigned{day.month()}, unsigned{day.day()});
  return text;
}

// Stacks the layers of each hour in the order given, the first at the bottom. A layer with fewer
// values than hours counts as 0 for the rest.
std::string stackedBarChart(const ChartText& text, const HourAxis& axis,
                            const std::vector<BarLayer>& layers, const std::string& unit) {
  const int hours = std::max(axis.hours, 1);
  int64_t largest = 0;
  for (int hour = 0; hour < hours; ++hour) {
    int64_t sum = 0;
    for (const BarLayer& layer : layers)
      if (hour < static_cast<int>(layer.values.size())) sum += layer.values[hour];
    // The scale follows the tallest whole stack, not the largest single value: layers of 3 and 5
    // in one hour need an axis up to 8.
    largest = std::max(largest, sum);
  }
  const std::vector<LegendEntry> entries = entriesOf(layers);
  const HourLayout layout = layoutHourChart(200, largest, text.yTitle, entries);
  const Frame& frame = layout.frame;
  std::string out = svgOpen(text, chartWidth, layout.height) +
                    valueAxis(frame, layout.scale, text.yTitle) + hourAxis(frame, axis) +
                    legend(entries, layout.legend, false);
  // Every hour has an equal slot. The bar covers 76 percent of it, with 12 percent free on either
  // side.
  const double slot = frame.width / hours;
  for (int hour = 0; hour < hours; ++hour) {
    int64_t below = 0;
    for (const BarLayer& layer : layers) {
      const int value = hour < static_cast<int>(layer.values.size()) ? layer.values[hour] : 0;
      // Empty layers draw nothing and leave `below` unchanged, so the next layer sits directly on
      // the previous one.
      if (value <= 0) continue;
      // With 3 already stacked, a value of 5 reaches from yOf(3) up to yOf(8).
      const double yTop = frame.yOf(below + value), yBottom = frame.yOf(below);
      out += "<rect class=\"mark\" data-key=\"" + escaped(layer.key) + "\" data-hour=\"" +
             std::to_string(hour) + "\" data-value=\"" + std::to_string(value) + "\" x=\"" +
             num(frame.left + slot * hour + slot * 0.12) + "\" y=\"" + num(yTop) + "\" width=\"" +
             num(slot * 0.76) + "\" height=\"" + num(yBottom - yTop) + "\" fill=\"" + layer.colour +
             "\"><title>" + escaped(layer.label) + ", " + hourSpan(axis, hour) + ": " +
             escaped(counted(value, unit)) + "</title></rect>\n";
      below += value;
    }
  }
  return out + "</svg>\n";
}

// Draws each series through points at the hour boundaries, value k standing k hours after the
// start. A series that spans the whole plot therefore has one value more than there are hours, and
// a shorter one ends earlier.
std::string lineChart(const ChartText& text, const HourAxis& axis,
                      const std::vector<LineSeries>& lines) {
  const int hours = std::max(axis.hours, 1);
  int64_t largest = 0;
  for (const LineSeries& line : lines)
    for (int64_t value : line.values) largest = std::max(largest, value);
  const std::vector<LegendEntry> entries = entriesOf(lines);
  // Each line's end value is written right of its end, in a column of its own.
  double labelWidth = 0;
  // Measured before the layout, because the plot has to give up this width on its right. The text
  // is measured in bold at the size meant for the end labels.
  for (const LineSeries& line : lines)
    if (!line.values.empty())
      labelWidth = std::max(labelWidth, textWidth(grouped(line.values.back()), endSize, true));
  const HourLayout layout =
      layoutHourChart(218, largest, text.yTitle, entries, endGap + labelWidth + 4);
  const Frame& frame = layout.frame;
  std::string out = svgOpen(text, chartWidth, layout.height) +
                    valueAxis(frame, layout.scale, text.yTitle) + hourAxis(frame, axis) +
                    legend(entries, layout.legend, true);
  std::vector<double> wanted;
  std::vector<const LineSeries*> labelled;
  std::string labels;
  for (const LineSeries& line : lines) {
    // A series without values has no end point to mark. It keeps its legend entry but draws no
    // line or label.
    if (line.values.empty()) continue;
    std::string path, values;
    for (size_t k = 0; k < line.values.size(); ++k) {
      const double x = frame.left + frame.width * static_cast<double>(k) / hours;
      path += (k == 0 ? "M" : " L") + num(x) + " " + num(frame.yOf(line.values[k]));
      values += (k == 0 ? "" : " ") + std::to_string(line.values[k]);
    }
    out += "<path class=\"mark line\" data-key=\"" + escaped(line.key) + "\" data-values=\"" +
           values + "\" d=\"" + path + "\" fill=\"none\" stroke=\"" + line.colour +
           "\" stroke-width=\"2.5\" stroke-linejoin=\"round\" stroke-linecap=\"round\"><title>" +
           escaped(line.label) + "</title></path>\n";
    const size_t last = line.values.size() - 1;
    const double x = frame.left + frame.width * static_cast<double>(last) / hours;
    out += "<circle class=\"end-point\" cx=\"" + num(x) + "\" cy=\"" +
           num(frame.yOf(line.values[last])) + "\" r=\"3.5\" fill=\"" + line.colour + "\"/>\n";
    // The label's baseline goes 4 below the end point so that the number is centred on it. This
    // list and `labelled` grow together, so an index means the same line in both.
    wanted.push_back(frame.yOf(line.values[last]) + 4);
    labelled.push_back(&line);
  }
  // The end labels, each beside its line's end, moved apart where they
  // would lie on each other; the column is clear of the legend (which ends
  // at the plot's right edge) and of the hour labels below the plot.
  const std::vector<double> baselines =
      spreadLabels(wanted, lineHeight(endSize) + 1, textAscent * endSize + 2, frame.bottom() + 2);
  // Baselines come back in the order of `wanted`, so each number stays with its own line even
  // after labels were moved apart. All share one x, even where a line ends before the plot does.
  for (size_t i = 0; i < labelled.size(); ++i) {
    const LineSeries& line = *labelled[i];
    out += "<text class=\"end-label\" data-key=\"" + escaped(line.key) + "\" x=\"" +
           num(frame.right() + endGap) + "\" y=\"" + num(baselines[i]) + "\" fill=\"" +
           line.colour + "\">" + grouped(line.values.back()) + "</text>\n";
  }
  return out + "</svg>\n";
}

std::string countBarChart(const ChartText& text, const std::vector<CountBar>& bars) {
  constexpr double rowHeight = 26, barWidth = 300;
  double labelWidth = 0, valueWidth = 0;
  // Starts at 1, so bars that are all zero do not cause a division by zero below.
  int largest = 1;
  for (const CountBar& bar : bars) {
    labelWidth = std::max(labelWidth, textWidth(bar.label, tickSize));
    valueWidth = std::max(valueWidth, textWidth(grouped(bar.value), valueSize, true));
    largest = std::max(largest, bar.value);
  }
  // Both text columns are measured first, and the chart is only as wide as they and the fixed bar
  // length require.
  const double barLeft = 4 + labelWidth + 10;
  const double width = barLeft + barWidth + 8 + valueWidth + 4;
  const double height = rowHeight * static_cast<double>(bars.size()) + 8;
  std::string out = svgOpen(text, width, height);
  for (size_t i = 0; i < bars.size(); ++i) {
    const CountBar& bar = bars[i];
    const double y = 4 + rowHeight * static_cast<double>(i);
    out += "<text class=\"tick\" x=\"" + num(barLeft - 10) + "\" y=\"" + num(y + 17) +
           "\" text-anchor=\"end\">" + escaped(bar.label) + "</text>\n";
    out += "<rect class=\"track\" x=\"" + num(barLeft) + "\" y=\"" + num(y + 4) + "\" width=\"" +
           num(barWidth) + "\" height=\"" + num(rowHeight - 8) + "\" rx=\"3\"/>\n";
    // Bars are relative to the largest value: 5 out of 20 gives 300 * 5 / 20 = 75 units, over a
    // track that shows the full 300.
    const double length = barWidth * bar.value / largest;
    // A zero leaves just the bare track, with the number still written beside it.
    if (bar.value > 0)
      out += "<rect class=\"mark\" data-key=\"" + escaped(bar.key) + "\" data-value=\"" +
             std::to_string(bar.value) + "\" x=\"" + num(barLeft) + "\" y=\"" + num(y + 4) +
             "\" width=\"" + num(length) + "\" height=\"" + num(rowHeight - 8) +
             "\" rx=\"3\" fill=\"" + bar.colour + "\"><title>" + escaped(bar.label) + ": " +
             std::to_string(bar.value) + "</title></rect>\n";
    out += "<text class=\"value\" x=\"" + num(barLeft + barWidth + 8) + "\" y=\"" + num(y + 17) +
           "\">" + grouped(bar.value) + "</text>\n";
  }
  return out + "</svg>\n";
}

// One row per HeatRow and one cell per hour, shaded against the largest value in the whole map, so
// rows can be compared with each other but two maps cannot.
std::string heatMap(const ChartText& text, const HourAxis& axis, const std::vector<HeatRow>& rows,
                    const std::string& colour, const std::string& unit) {
  constexpr double rowHeight = 20, top = 8;
  const int hours = std::max(axis.hours, 1);
  double labelWidth = 0;
  int largest = 1;
  for (const HeatRow& row : rows) {
    labelWidth = std::max(labelWidth, textWidth(row.label, tickSize));
    for (int value : row.values) largest = std::max(largest, value);
  }
  // Only the rectangle is filled in, since the cells are placed by row and the value scale is not
  // used. hourAxis needs no more than that.
  Frame frame;
  frame.left = 4 + labelWidth + 8;
  frame.top = top;
  frame.width = chartWidth - frame.left - marginRight;
  frame.height = rowHeight * static_cast<double>(rows.size());
  const double height = frame.bottom() + marginBottom;
  std::string out = svgOpen(text, chartWidth, height);
  const double slot = frame.width / hours;
  for (size_t r = 0; r < rows.size(); ++r) {
    const HeatRow& row = rows[r];
    const double y = top + rowHeight * static_cast<double>(r);
    out += "<text class=\"tick\" x=\"" + num(frame.left - 8) + "\" y=\"" +
           num(y + rowHeight / 2 + 4) + "\" text-anchor=\"end\">" + escaped(row.label) +
           "</text>\n";
    for (int hour = 0; hour < hours; ++hour) {
      // Hours beyond the row's values are drawn as 0, so each row reaches the right edge.
      const int value = hour < static_cast<int>(row.values.size()) ? row.values[hour] : 0;
      // The shade starts at 0.12 so that a single QSO stays visible: 1 out of 50 gives 0.12 + 0.88
      // / 50 = 0.14, and the largest gives 1. Zero has its own pale grey instead of an opacity.
      const double shade = value == 0 ? 0 : 0.12 + 0.88 * value / largest;
      out += "<rect class=\"mark cell\" data-key=\"" + escaped(row.key) + "\" data-hour=\"" +
             std::to_string(hour) + "\" data-value=\"" + std::to_string(value) + "\" x=\"" +
             num(frame.left + slot * hour) + "\" y=\"" + num(y + 1) + "\" width=\"" +
             num(slot - 1) + "\" height=\"" + num(rowHeight - 2) + "\" fill=\"" +
             (value == 0 ? std::string("#f2f4f7") : colour) + "\"" +
             (value == 0 ? "" : " fill-opacity=\"" + fraction(shade) + "\"") + "><title>" +
             escaped(row.label) + ", " + hourSpan(axis, hour) + ": " +
             escaped(counted(value, unit)) + "</title></rect>\n";
    }
  }
  return out + hourAxis(frame, axis) + "</svg>\n";
}

}  // namespace orb::host
