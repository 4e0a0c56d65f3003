// The report's charts as inline SVG: a stacked bar chart and a line chart
// over the contest's hours, a horizontal bar chart of counts and a heat map
// of rows by hour. Each chart is an <svg class="chart" data-chart="ID">
// whose data marks carry class "mark" and their value in data attributes;
// axes, grid lines, labels and legend are drawn by the same code. Every
// text is placed from its measured extent (report_text_width.h): the value
// axis is as wide as its labels (large values abbreviated, 10M, with the
// full value in a <title>), hour labels are thinned to the room they have,
// the legend wraps, and the end labels of lines are moved apart.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orb::host {

// The time axis: `hours` whole hours from `startMinute` (minutes since
// 1970-01-01 00:00 UTC), labelled in UTC.
struct HourAxis {
  int64_t startMinute = 0;
  int hours = 0;
};

struct ChartText {
  std::string id;      // data-chart of the <svg>
  std::string label;   // aria-label of the chart
  std::string yTitle;  // the value axis
};

// One layer of a stacked bar chart: a value for every hour of the axis.
struct BarLayer {
  std::string key, label, colour;
  std::vector<int> values;
};

// One line of a line chart: a value at every hour boundary of the axis
// (hours + 1 values, the first at the start).
struct LineSeries {
  std::string key, label, colour;
  std::vector<int64_t> values;
};

// One bar of a horizontal bar chart.
struct CountBar {
  std::string key, label, colour;
  int value = 0;
};

// One row of a heat map: a value for every hour of the axis.
struct HeatRow {
  std::string key, label;
  std::vector<int> values;
};

// `unit` names what a bar or cell counts ("QSO", "multiplier"): its title
// reads "20 m, Sat 14–15Z: 3 QSOs".
std::string stackedBarChart(const ChartText& text, const HourAxis& axis,
                            const std::vector<BarLayer>& layers, const std::string& unit = "QSO");
std::string lineChart(const ChartText& text, const HourAxis& axis,
                      const std::vector<LineSeries>& lines);
std::string countBarChart(const ChartText& text, const std::vector<CountBar>& bars);
// Cells shaded from the page's paper (0) to `colour` (the largest value).
std::string heatMap(const ChartText& text, const HourAxis& axis, const std::vector<HeatRow>& rows,
                    const std::string& colour, const std::string& unit = "QSO");

// A value axis label: `text` as drawn, `full` the whole value when `text`
// abbreviates it (empty otherwise). Values up to `top` in steps of `step`.
struct ValueLabel {
  std::string text, full;
};
ValueLabel valueLabel(int64_t value, int64_t top, int64_t step);

// "Sat 24 May 14:00Z"-style texts of a minute, for labels and tables.
std::string weekdayOfMinute(int64_t minute);  // "Sat"
std::string hourOfMinute(int64_t minute);     // "14"
std::string dateOfMinute(int64_t minute);     // "2025-05-24"

}  // namespace orb::host
