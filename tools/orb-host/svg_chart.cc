/*
 * Builds SVG charts as strings: stacked bars and lines over the hours of a contest, and plain
 * horizontal bars for counts. Both hour charts first find their largest value, let frameFor turn
 * it into a plot with a rounded scale, write the head with axes and legend, then add their marks
 * and close the svg element. One Frame maps values to heights for grid and marks alike, which
 * keeps them aligned. Times are minutes since the start of 1970 in UTC, and the date and hour
 * texts all rest on dayOf. Nothing is kept between calls.
 */
#include "svg_chart.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "html_text.h"

namespace orb::host {

namespace {

// The drawing area of the time charts, in SVG user units.
constexpr double chartWidth = 960, marginLeft = 64, marginRight = 24, marginTop = 40,
                 marginBottom = 62;

// One decimal is enough for a position in user units and keeps the markup short: 13.807 becomes
// "13.8".
std::string num(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

// Rounds down for negative minutes too, where plain division would round towards zero. Minute -1
// gives -1440 / 1440 = -1, the day before 1970, and -1440 also gives -1. This keeps minute -
// dayOf(minute) * 1440 within 0 to 1439.
int64_t dayOf(int64_t minute) { return minute >= 0 ? minute / 1440 : (minute - 1439) / 1440; }

// The step of the value axis: 1, 2 or 5 times a power of ten, giving at
// most about five grid lines up to `top`.
int64_t valueStep(int64_t top) {
  int64_t step = 1;
  while (true) {
    // Takes the first step of which five reach top. For 37 the steps 1, 2 and 5 reach only 25,
    // then 10 reaches 50, so the step is 10; for 120 it is 50.
    for (int64_t factor : {1, 2, 5})
      if (top <= step * factor * 5) return step * factor;
    step *= 10;
  }
}

struct Frame {
  double left, top, width, height;
  int64_t yMax;  // the value at the top of the plot
  // SVG y grows downwards, so 0 lies at the bottom edge and yMax at the top. yMax must not be 0,
  // which frameFor ensures.
  double yOf(int64_t value) const {
    return top + height - height * static_cast<double>(value) / static_cast<double>(yMax);
  }
};

Frame frameFor(double height, int64_t largest) {
  Frame frame{marginLeft, marginTop, chartWidth - marginLeft - marginRight,
              height - marginTop - marginBottom, 1};
  const int64_t step = valueStep(std::max<int64_t>(largest, 1));
  // Rounds the largest value up to a whole step so that the top grid line falls on the top edge:
  // 37 with step 10 gives 40. At least one step is kept, so a chart without values gets the scale
  // 0 to 1 and no division by zero.
  frame.yMax = std::max<int64_t>((largest + step - 1) / step * step, step);
  return frame;
}

std::string svgOpen(const ChartText& text, double width, double height) {
  return "<svg class=\"chart\" data-chart=\"" + escaped(text.id) + "\" viewBox=\"0 0 " +
         num(width) + " " + num(height) + "\" width=\"" + num(width) + "\" height=\"" +
         num(height) + "\" role=\"img\" aria-label=\"" + escaped(text.label) +
         "\" xmlns=\"http://www.w3.org/2000/svg\">\n";
}

// Grid lines and labels of the value axis, and its title.
std::string valueAxis(const Frame& frame, const std::string& title) {
  std::string out;
  // Gives the same step frameFor used, because rounding up to a multiple of it never goes beyond
  // five steps: 37 and its rounded 40 both yield 10.
  const int64_t step = valueStep(frame.yMax);
  for (int64_t value = 0; value <= frame.yMax; value += step) {
    const double y = frame.yOf(value);
    out += "<line class=\"grid\" x1=\"" + num(frame.left) + "\" x2=\"" +
           num(frame.left + frame.width) + "\" y1=\"" + num(y) + "\" y2=\"" + num(y) + "\"/>\n";
    out += "<text class=\"tick\" x=\"" + num(frame.left - 8) + "\" y=\"" + num(y + 4) +
           "\" text-anchor=\"end\">" + grouped(value) + "</text>\n";
  }
  const double middle = frame.top + frame.height / 2;
  // The title is turned around its own anchor point, so it reads upwards without moving away from
  // the middle of the plot.
  out += "<text class=\"axis-title\" x=\"14\" y=\"" + num(middle) +
         "\" text-anchor=\"middle\" transform=\"rotate(-90 14 " + num(middle) + ")\">" +
         escaped(title) + "</text>\n";
  return out;
}

// Ticks and labels of the hour axis: the hour of the day every few hours,
// the weekday under each midnight and under the first tick.
std::string hourAxis(const Frame& frame, const HourAxis& axis) {
  // At least one hour, since the positions below divide by it.
  const int hours = std::max(axis.hours, 1);
  // Longer spans get wider gaps so the labels do not crowd: 48 hours are labelled every 6.
  const int every = hours <= 12 ? 1 : hours <= 24 ? 3 : hours <= 72 ? 6 : hours <= 168 ? 12 : 24;
  const double bottom = frame.top + frame.height;
  std::string out = "<line class=\"axis\" x1=\"" + num(frame.left) + "\" x2=\"" +
                    num(frame.left + frame.width) + "\" y1=\"" + num(bottom) + "\" y2=\"" +
                    num(bottom) + "\"/>\n";
  // Runs up to and including hours, so the right edge can have a tick as well.
  for (int hour = 0; hour <= hours; ++hour) {
    const int64_t minute = axis.startMinute + hour * 60LL;
    const int hourOfDay = static_cast<int>((minute - dayOf(minute) * 1440) / 60);
    // The test is on the hour of the day and not on the hours since the start. A chart of 48 hours
    // from 22:00 has ticks at 22, 00, 06 and so on; the first is kept whatever its hour.
    if (hourOfDay % every != 0 && hour != 0) continue;
    const double x = frame.left + frame.width * hour / hours;
    out += "<line class=\"axis\" x1=\"" + num(x) + "\" x2=\"" + num(x) + "\" y1=\"" + num(bottom) +
           "\" y2=\"" + num(bottom + 5) + "\"/>\n";
    out += "<text class=\"tick\" x=\"" + num(x) + "\" y=\"" + num(bottom + 18) +
           "\" text-anchor=\"middle\">" + hourOfMinute(minute) + "</text>\n";
    if (hourOfDay == 0 || hour == 0)
      out += "<text class=\"tick day\" x=\"" + num(x) + "\" y=\"" + num(bottom + 32) +
             "\" text-anchor=\"middle\">" + weekdayOfMinute(minute) + "</text>\n";
  }
  out += "<text class=\"axis-title\" x=\"" + num(frame.left + frame.width / 2) + "\" y=\"" +
         num(bottom + 52) + "\" text-anchor=\"middle\">hour of the day (UTC)</text>\n";
  return out;
}

// A row of colour swatches and labels above the plot, from its right end.
template <typename Item>
std::string legend(const Frame& frame, const std::vector<Item>& items, bool asLines) {
  std::string out = "<g class=\"legend\">\n";
  double x = frame.left + frame.width;
  // x moves left from the right edge, so the items are taken in reverse and still read in their
  // given order from left to right.
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    // The width is an estimate of 7 units for each byte of the label, as no font is measured here:
    // "CW" takes 14.
    const double textWidth = 7.0 * static_cast<double>(it->label.size());
    x -= textWidth;
    out += "<text class=\"legend-label\" x=\"" + num(x) + "\" y=\"18\">" + escaped(it->label) +
           "</text>\n";
    x -= 18;
    if (asLines)
      out += "<line class=\"legend-swatch\" x1=\"" + num(x) + "\" x2=\"" + num(x + 14) +
             "\" y1=\"14\" y2=\"14\" stroke=\"" + it->colour + "\" stroke-width=\"3\"/>\n";
    else
      out += "<rect class=\"legend-swatch\" x=\"" + num(x) + "\" y=\"7\" width=\"12\" " +
             "height=\"12\" rx=\"2\" fill=\"" + it->colour + "\"/>\n";
    x -= 14;
  }
  return out + "</g>\n";
}

// The head of a chart over the hours: its box, the value and hour axes
// and the legend of `items`.
template <typename Item>
std::string hourChartHead(const ChartText& text, const HourAxis& axis, const Frame& frame,
                          double height, const std::vector<Item>& items, bool asLines) {
  // Leaves the svg element open for the caller to fill and close. The height must be the one the
  // frame was made with, or the hour axis would not fit the box.
  return svgOpen(text, chartWidth, height) + valueAxis(frame, text.yTitle) + hourAxis(frame, axis) +
         legend(frame, items, asLines);
}

std::string hourSpan(const HourAxis& axis, int hour) {
  // The weekday is that of the hour's start, so the last hour of a Saturday reads "Sat 23–00Z".
  const int64_t minute = axis.startMinute + hour * 60LL;
  return weekdayOfMinute(minute) + " " + hourOfMinute(minute) + "–" + hourOfMinute(minute + 60) +
         "Z";
}

}  // namespace

std::string weekdayOfMinute(int64_t minute) {
  static const char* const weekdayNames[] = {"Thu", "Fri", "Sat", "Sun", "Mon", "Tue", "Wed"};
  const int64_t day = dayOf(minute);
  // The remainder of a negative day is negative in C++, hence the added 7: day -1 gives 6, "Wed",
  // the day before that Thursday.
  return weekdayNames[((day % 7) + 7) % 7];  // 1970-01-01 was a Thursday
}

std::string hourOfMinute(int64_t minute) {
  char text[8];
  // Counts from the start of the day that dayOf finds, so the hour is 0 to 23 even before 1970:
  // minute -1 gives 1439 / 60 = 23.
  std::snprintf(text, sizeof text, "%02d", static_cast<int>((minute - dayOf(minute) * 1440) / 60));
  return text;
}

std::string dateOfMinute(int64_t minute) {
  // The calendar types of chrono turn the day number into a date, leap years included: minute 1440
  // is day 1, "1970-01-02".
  const std::chrono::year_month_day day{std::chrono::sys_days{std::chrono::days{dayOf(minute)}}};
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(day.year()),
                unsigned{day.month()}, unsigned{day.day()});
  return text;
}

std::string stackedBarChart(const ChartText& text, const HourAxis& axis,
                            const std::vector<BarLayer>& layers) {
  const int hours = std::max(axis.hours, 1);
  int64_t largest = 0;
  for (int hour = 0; hour < hours; ++hour) {
    // The scale must fit the whole stack of an hour, so the layers are summed before comparing. A
    // layer with fewer values than hours counts as zero for the rest, here and in the drawing
    // loop.
    int64_t sum = 0;
    for (const BarLayer& layer : layers)
      if (hour < static_cast<int>(layer.values.size())) sum += layer.values[hour];
    largest = std::max(largest, sum);
  }
  constexpr double chartHeight = 300;
  const Frame frame = frameFor(chartHeight, largest);
  std::string out = hourChartHead(text, axis, frame, chartHeight, layers, false);
  const double slot = frame.width / hours;
  for (int hour = 0; hour < hours; ++hour) {
    // The sum of the layers already drawn in this hour, on which the next one stands. With 5 and
    // then 3, the second bar reaches from 5 to 8.
    int64_t below = 0;
    for (const BarLayer& layer : layers) {
      const int value = hour < static_cast<int>(layer.values.size()) ? layer.values[hour] : 0;
      if (value <= 0) continue;
      const double yTop = frame.yOf(below + value), yBottom = frame.yOf(below);
      // The bar fills 76 percent of its slot with 12 percent free on each side. Over 48 hours the
      // slot is 872 / 48 = 18.2 units and the bar 13.8.
      out += "<rect class=\"mark\" data-key=\"" + escaped(layer.key) + "\" data-hour=\"" +
             std::to_string(hour) + "\" data-value=\"" + std::to_string(value) + "\" x=\"" +
             num(frame.left + slot * hour + slot * 0.12) + "\" y=\"" + num(yTop) + "\" width=\"" +
             num(slot * 0.76) + "\" height=\"" + num(yBottom - yTop) + "\" fill=\"" + layer.colour +
             "\"><title>" + escaped(layer.label) + ", " + hourSpan(axis, hour) + ": " +
             std::to_string(value) + " QSO" + (value == 1 ? "" : "s") + "</title></rect>\n";
      below += value;
    }
  }
  return out + "</svg>\n";
}

std::string lineChart(const ChartText& text, const HourAxis& axis,
                      const std::vector<LineSeries>& lines) {
  const int hours = std::max(axis.hours, 1);
  int64_t largest = 0;
  for (const LineSeries& line : lines)
    for (int64_t value : line.values) largest = std::max(largest, value);
  constexpr double chartHeight = 320;
  const Frame frame = frameFor(chartHeight, largest);
  std::string out = hourChartHead(text, axis, frame, chartHeight, lines, true);
  for (const LineSeries& line : lines) {
    // An empty series has no last point, and size() - 1 would wrap to a huge index.
    if (line.values.empty()) continue;
    std::string path, values;
    for (size_t k = 0; k < line.values.size(); ++k) {
      // Point k lies on the hour boundary k and not in the middle of a slot, so hours + 1 values
      // are needed to span the full width.
      const double x = frame.left + frame.width * static_cast<double>(k) / hours;
      // M sets the start of the path and each L draws on from the point before.
      path += (k == 0 ? "M" : " L") + num(x) + " " + num(frame.yOf(line.values[k]));
      values += (k == 0 ? "" : " ") + std::to_string(line.values[k]);
    }
    out += "<path class=\"mark line\" data-key=\"" + escaped(line.key) + "\" data-values=\"" +
           values + "\" d=\"" + path + "\" fill=\"none\" stroke=\"" + line.colour +
           "\" stroke-width=\"2.5\" stroke-linejoin=\"round\" stroke-linecap=\"round\"><title>" +
           escaped(line.label) + "</title></path>\n";
    // The last point gets a dot and its value. The label ends just left of the dot, so it grows
    // into the plot and not past its right edge.
    const size_t last = line.values.size() - 1;
    const double x = frame.left + frame.width * static_cast<double>(last) / hours;
    out += "<circle class=\"end-point\" cx=\"" + num(x) + "\" cy=\"" +
           num(frame.yOf(line.values[last])) + "\" r=\"3.5\" fill=\"" + line.colour + "\"/>\n";
    out += "<text class=\"end-label\" x=\"" + num(x - 6) + "\" y=\"" +
           num(frame.yOf(line.values[last]) - 8) + "\" text-anchor=\"end\" fill=\"" + line.colour +
           "\">" + grouped(line.values[last]) + "</text>\n";
  }
  return out + "</svg>\n";
}

// Has a fixed layout of its own without a Frame: a label, a bar track and a value in each row, 418
// units wide. Three bars give a height of 3 * 26 + 8 = 86.
std::string countBarChart(const ChartText& text, const std::vector<CountBar>& bars) {
  constexpr double rowHeight = 26, labelWidth = 70, barWidth = 300, valueWidth = 48;
  const double width = labelWidth + barWidth + valueWidth;
  const double height = rowHeight * static_cast<double>(bars.size()) + 8;
  // Starting at 1 keeps the division for the length valid when there are no bars or all are 0.
  int largest = 1;
  for (const CountBar& bar : bars) largest = std::max(largest, bar.value);
  std::string out = svgOpen(text, width, height);
  for (size_t i = 0; i < bars.size(); ++i) {
    const CountBar& bar = bars[i];
    const double y = 4 + rowHeight * static_cast<double>(i);
    out += "<text class=\"tick\" x=\"" + num(labelWidth - 10) + "\" y=\"" + num(y + 17) +
           "\" text-anchor=\"end\">" + escaped(bar.label) + "</text>\n";
    out += "<rect class=\"track\" x=\"" + num(labelWidth) + "\" y=\"" + num(y + 4) + "\" width=\"" +
           num(barWidth) + "\" height=\"" + num(rowHeight - 8) + "\" rx=\"3\"/>\n";
    // Lengths are relative to the largest bar, which fills the track: 30 beside a largest of 120
    // gives 75 of the 300 units. barWidth is a double, so nothing is lost to integer division.
    const double length = barWidth * bar.value / largest;
    // A count of 0 leaves just the empty track and its value, without a mark.
    if (bar.value > 0)
      out += "<rect class=\"mark\" data-key=\"" + escaped(bar.key) + "\" data-value=\"" +
             std::to_string(bar.value) + "\" x=\"" + num(labelWidth) + "\" y=\"" + num(y + 4) +
             "\" width=\"" + num(length) + "\" height=\"" + num(rowHeight - 8) +
             "\" rx=\"3\" fill=\"" + bar.colour + "\"><title>" + escaped(bar.label) + ": " +
             std::to_string(bar.value) + "</title></rect>\n";
    out += "<text class=\"value\" x=\"" + num(labelWidth + barWidth + 8) + "\" y=\"" + num(y + 17) +
           "\">" + grouped(bar.value) + "</text>\n";
  }
  return out + "</svg>\n";
}

}  // namespace orb::host
