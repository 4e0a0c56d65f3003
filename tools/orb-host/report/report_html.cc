/*
 * Builds the report page as one HTML string from the LogReports already gathered; nothing is
 * scored here. reportPage writes the head with the inline stylesheet, then the comparison for two
 * or three logs, the analyses and the log check, and last one logSection per log. logSection joins
 * the pieces made by scoreTable, problems, multipliersByBand and rateSheet with the charts. The
 * pieces share no state except a log's index in the vector, from which logKey and logColour derive
 * its ids and colour, so every section must see the logs in the same order. Each piece comes back
 * as finished markup and must not be escaped again by its caller.
 */
#include "report/report_html.h"

#include <algorithm>
#include <map>
#include <set>

#include "report/html_text.h"
#include "report/report_check.h"
#include "report/report_parts.h"
#include "report/report_sections.h"
#include "report/svg_chart.h"
#include "text/ascii.h"

namespace orb::host {

namespace {

// The class names here are tied to the markup written below and by the other report sections and
// charts, so renaming one means changing both sides. The raw string has no delimiter of its own: a
// closing parenthesis followed directly by a double quote would end it early. Fonts are named from
// the reader's system, since the page's content policy lets nothing be loaded.
constexpr const char* styleSheet = R"(
:root { --ink: #1d2330; --muted: #667085; --line: #e4e7ec; --paper: #ffffff; --ground: #f3f5f8; }
* { box-sizing: border-box; }
body { margin: 0; background: var(--ground); color: var(--ink);
  font: 14px/1.45 system-ui, -apple-system, "Segoe UI", Roboto, "Noto Sans", "DejaVu Sans", sans-serif; }
main { max-width: 1040px; margin: 0 auto; padding: 28px 24px 48px; }
header h1 { font-size: 26px; margin: 0 0 4px; letter-spacing: -0.01em; }
header p { margin: 0; color: var(--muted); }
h2 { font-size: 20px; margin: 36px 0 12px; display: flex; align-items: baseline; gap: 12px; flex-wrap: wrap; }
h2 .file { font-size: 13px; font-weight: normal; color: var(--muted); font-family: ui-monospace, "DejaVu Sans Mono", monospace; }
h3 { font-size: 15px; margin: 0 0 10px; }
.card { background: var(--paper); border: 1px solid var(--line); border-radius: 10px; padding: 16px 18px;
  margin: 14px 0; box-shadow: 0 1px 2px rgba(16, 24, 40, 0.04); }
.row { display: flex; gap: 14px; flex-wrap: wrap; align-items: stretch; }
.row > .card { flex: 1 1 420px; margin: 0; }
.figures { display: flex; gap: 10px; flex-wrap: wrap; margin: 0 0 14px; }
.figure { background: var(--paper); border: 1px solid var(--line); border-radius: 10px; padding: 10px 16px; min-width: 120px; }
.figure .value { font-size: 22px; font-weight: 650; font-variant-numeric: tabular-nums; }
.figure .name { color: var(--muted); font-size: 12px; text-transform: uppercase; letter-spacing: 0.05em; }
.figure.main { background: #1d2330; color: #fff; border-color: #1d2330; }
.figure.main .name { color: #c9d1e0; }
table { border-collapse: collapse; font-variant-numeric: tabular-nums; }
th, td { padding: 4px 10px; border-bottom: 1px solid var(--line); }
th { text-align: right; font-weight: 600; color: var(--muted); font-size: 12px; white-space: nowrap; }
td { text-align: right; }
td.band, th.band { text-align: left; white-space: nowrap; }
tr.total td { font-weight: 650; border-top: 2px solid var(--ink); border-bottom: none; }
.swatch { display: inline-block; width: 10px; height: 10px; border-radius: 2px; margin-right: 6px; }
dl.totals { display: grid; grid-template-columns: auto auto; gap: 2px 16px; margin: 12px 0 0; }
dl.totals dt { color: var(--muted); }
dl.totals dd { margin: 0; text-align: right; font-variant-numeric: tabular-nums; font-weight: 600; }
svg.chart { display: block; width: 100%; height: auto; }
svg.chart text { font-family: "DejaVu Sans", Verdana, sans-serif; }
svg.chart .tick { font-size: 11px; fill: #667085; }
svg.chart .tick.day { font-weight: 600; fill: #1d2330; }
svg.chart .axis-title { font-size: 11px; fill: #667085; }
svg.chart .legend-label { font-size: 12px; fill: #1d2330; }
svg.chart .grid { stroke: #eaecf0; }
svg.chart .axis { stroke: #98a2b3; }
svg.chart .track { fill: #f2f4f7; }
svg.chart .value { font-size: 12px; font-weight: 600; fill: #1d2330; }
svg.chart .end-label { font-size: 12px; font-weight: 650; }
svg.chart.small { max-width: 420px; }
.days { display: flex; gap: 18px; flex-wrap: wrap; align-items: flex-start; }
table.rate { font-size: 12px; }
table.rate caption { text-align: left; font-weight: 600; padding: 0 0 6px; }
table.rate td, table.rate th { padding: 1px 7px; }
table.rate td.zero { color: #c0c5cf; }
table.rate tr.quiet td { color: #c0c5cf; }
.prefixes { display: flex; flex-wrap: wrap; gap: 4px; margin: 6px 0 0; padding: 0; list-style: none; }
.prefixes li { font: 12px/1.6 ui-monospace, "DejaVu Sans Mono", monospace; background: #f2f4f7;
  border-radius: 4px; padding: 0 6px; }
.sets { display: flex; gap: 14px; flex-wrap: wrap; }
.set { flex: 1 1 280px; }
.set h4 { margin: 0; font-size: 14px; }
.set .count { font-variant-numeric: tabular-nums; color: var(--muted); font-weight: normal; }
.note { color: var(--muted); font-size: 13px; margin: 8px 0 0; }
.warning { background: #fff4e5; border: 1px solid #f5c27a; border-radius: 8px; padding: 10px 14px; }
details summary { cursor: pointer; color: var(--muted); margin-top: 10px; }
ul.problems { margin: 6px 0 0; padding-left: 18px; font-size: 13px; }
footer { color: var(--muted); font-size: 12px; margin-top: 36px; }
.muted { color: var(--muted); font-size: 12px; }
table.rate-comparison, table.mult-timeline, table.missed { font-size: 12px; }
.wide { overflow-x: auto; }
table.rate-comparison td, table.mult-timeline td, table.missed td { padding: 1px 8px; }
td.leader { font-weight: 700; background: #e8f0fe; }
table.missed-by-band { margin: 0 0 8px; }
)";

// One box of the headline figures. `key` and `name` go into the markup unescaped, so they must be
// plain literals as in logSection, not text from a log. `main` adds the class that gives the dark
// box.
std::string figure(const std::string& key, const std::string& name, int64_t value,
                   bool main = false) {
  return std::string("<div class=\"figure") + (main ? " main" : "") + "\" data-figure=\"" + key +
         "\"><div class=\"value\">" + grouped(value) + "</div><div class=\"name\">" + name +
         "</div></div>\n";
}

std::string contestHoursText(const ContestHours& hours) {
  // The end is exclusive: 48 hours add 2880 minutes, so a span from 00:00 ends at 00:00 two days
  // later. The fixed ":00" holds because startMinute is always rounded down to a whole hour, so a
  // session starting at 12:30 is shown from 12:00. 60LL makes the product 64-bit like the minutes.
  const int64_t end = hours.startMinute + hours.hours * 60LL;
  return weekdayOfMinute(hours.startMinute) + " " + dateOfMinute(hours.startMinute) + " " +
         hourOfMinute(hours.startMinute) + ":00Z – " + weekdayOfMinute(end) + " " +
         dateOfMinute(end) + " " + hourOfMinute(end) + ":00Z (" + std::to_string(hours.hours) +
         " h)";
}

// The table by band and mode, followed by the totals of the whole log. The rows come from the
// tallies of the replay, not from the band plan in log.bands that the charts and the rate sheet
// use.
std::string scoreTable(const LogReport& log) {
  std::string out =
      "<table class=\"score-summary\"><thead><tr><th class=\"band\">Band</th><th>CW QSOs</th>"
      "<th>CW points</th><th>PH QSOs</th><th>PH points</th><th>Dupes</th></tr></thead><tbody>\n";
  // Gathers the columns of the Total row while the band rows are written; its name is only a
  // placeholder, as that row writes its own label.
  BandTally sum{"Total"};
  for (const BandTally& band : log.result.bands) {
    out += "<tr data-band=\"" + escaped(band.band) +
           "\"><td class=\"band\"><span class=\"swatch\" "
           "style=\"background:" +
           bandColour(band.band) + "\"></span>" + escaped(band.band) + "</td>" +
           td("cw-qsos", band.cwQsos) + td("cw-points", band.cwPoints) +
           td("ph-qsos", band.phQsos) + td("ph-points", band.phPoints) + td("dupes", band.dupes) +
           "</tr>\n";
    sum.cwQsos += band.cwQsos;
    sum.cwPoints += band.cwPoints;
    sum.phQsos += band.phQsos;
    sum.phPoints += band.phPoints;
    sum.dupes += band.dupes;
  }
  out += "<tr class=\"total\" data-band=\"Total\"><td class=\"band\">Total</td>" +
         td("cw-qsos", sum.cwQsos) + td("cw-points", sum.cwPoints) + td("ph-qsos", sum.phQsos) +
         td("ph-points", sum.phPoints) + td("dupes", sum.dupes) + "</tr>\n</tbody></table>\n";
  // These totals are the ones stored with the result, not the sums of the rows above. The score
  // and the multipliers could not be summed from the table anyway, as it has no column for either.
  const Totals& totals = log.result.totals;
  auto total = [](const std::string& key, const std::string& name, int64_t value) {
    // The div only carries the data-total attribute around a dt and dd pair. With display:contents
    // it makes no box of its own, so both stay direct items of the two-column grid of dl.totals;
    // without it each pair would fill a single cell.
    return "<div data-total=\"" + key + "\" style=\"display:contents\"><dt>" + name + "</dt><dd>" +
           grouped(value) + "</dd></div>\n";
  };
  out += "<dl class=\"totals\">\n" + total("cw-points", "CW points", totals.cwPoints) +
         total("ph-points", "PH points", totals.phPoints) +
         total("multipliers", "Multipliers", totals.multipliers) +
         total("score", "Score", totals.score) + "</dl>\n";
  return out;
}

// Groups the multipliers by the band they were first worked on, as a bar chart and as a folded
// list of prefixes. `index` is the log's place on the page and keeps the chart's key distinct from
// those of the other logs.
std::string multipliersByBand(const LogReport& log, size_t index) {
  // A copy of the band plan, so that its order leads. A band that only the multipliers name is
  // appended once, when first met; otherwise its prefixes would be missing from the chart and the
  // list while still counted in the note.
  std::vector<std::string> bands = log.bands;
  std::map<std::string, std::vector<std::string>> byBand;
  for (const WorkedMultiplier& worked : log.multipliers) {
    byBand[worked.band].push_back(worked.prefix);
    if (std::find(bands.begin(), bands.end(), worked.band) == bands.end())
      bands.push_back(worked.band);
  }
  std::vector<CountBar> bars;
  // A band of the plan without multipliers still gets a bar, of 0. The test with count() comes
  // before operator[], which would add an empty entry for that band and so defeat the skip in the
  // prefix list below.
  for (const std::string& band : bands)
    bars.push_back({band, bandLabel(band), bandColour(band),
                    static_cast<int>(byBand.count(band) ? byBand[band].size() : 0)});
  std::string out = countBarChart(
      {logKey(index) + "-multipliers", "Multipliers by the band each was first worked on", ""},
      bars);
  out +=
      "<p class=\"note\">A prefix counts once in the contest; it is shown on the band it was "
      "first worked on. " +
      grouped(static_cast<int64_t>(log.multipliers.size())) + " multipliers in all.</p>\n";
  out += "<details><summary>The prefixes by band</summary>\n";
  for (const std::string& band : bands) {
    if (!byBand.count(band)) continue;
    // Sorts the list in place, so the order in which the prefixes were worked is lost here;
    // log.multipliers still has it.
    sortPrefixes(byBand[band]);
    out += "<div class=\"band-prefixes\" data-band=\"" + escaped(band) + "\"><h4>" +
           escaped(bandLabel(band)) + " <span class=\"count\">" +
           std::to_string(byBand[band].size()) + "</span></h4><ul class=\"prefixes\">";
    for (const std::string& prefix : byBand[band]) out += "<li>" + escaped(prefix) + "</li>";
    out += "</ul></div>\n";
  }
  return out + "</details>\n";
}

// Writes one table for each UTC date, side by side, with a row for every charted hour. A span of
// 24 hours from 12:00 gives two tables of 12 rows. It relies on log.rate having a row for each of
// hours.hours and a column for each of log.bands, as HourCounts sizes it.
std::string rateSheet(const LogReport& log) {
  std::string out = "<div class=\"days\">\n";
  std::string currentDate;
  // Runs on across the dates, so the Sum column does not start again with a new table. Counted
  // QSOs outside the charted hours are not in it.
  int cumulative = 0;
  for (int hour = 0; hour < log.hours.hours; ++hour) {
    const int64_t minute = log.hours.startMinute + hour * 60LL;
    const std::string date = dateOfMinute(minute);
    // The first hour always gets here, as currentDate is still empty. An empty currentDate also
    // means that no table is open, which is why the closing tags are written only when it is set,
    // both here and after the loop.
    if (date != currentDate) {
      if (!currentDate.empty()) out += "</tbody></table>\n";
      currentDate = date;
      out += "<table class=\"rate\"><caption>" + weekdayOfMinute(minute) + " " + date +
             "</caption><thead><tr><th>UTC</th>";
      for (const std::string& band : log.bands) out += "<th>" + escaped(band) + "</th>";
      out += "<th>Total</th><th>Sum</th></tr></thead><tbody>\n";
    }
    int total = 0;
    for (int count : log.rate[hour]) total += count;
    cumulative += total;
    // data-hour is the hour's index in the span, while the visible cell is the hour of the day:
    // with a start at 12:00 the second row has index 1 and shows 13.
    out += std::string("<tr data-hour=\"") + std::to_string(hour) + "\"" +
           (total == 0 ? " class=\"quiet\"" : "") + "><td class=\"band\">" + hourOfMinute(minute) +
           "</td>";
    for (size_t band = 0; band < log.bands.size(); ++band) {
      const int count = log.rate[hour][band];
      // Both branches also close the opening td tag, the zero one after adding its class. A new
      // branch has to bring its own closing bracket too.
      out += "<td data-band=\"" + escaped(log.bands[band]) + "\"" +
             (count == 0 ? " class=\"zero\">·" : ">" + std::to_string(count)) + "</td>";
    }
    out += td("total", total) + td("cumulative", cumulative) + "</tr>\n";
  }
  if (!currentDate.empty()) out += "</tbody></table>\n";
  return out + "</div>\n";
}

// The folded list of lines that brought no credit, in the order dupes, refusals, malformed lines.
// It returns an empty string when there are none, so that logSection can append it without a test.
// Calls, messages and reasons may hold characters of the log, so each is escaped.
std::string problems(const LogReport& log) {
  const ReplayResult& result = log.result;
  if (result.dupes.empty() && result.refusals.empty() && result.malformed.empty()) return "";
  std::string out = "<details class=\"problems\"><summary>" + std::to_string(result.dupes.size()) +
                    " dupes, " + std::to_string(result.refusals.size()) + " refused QSOs, " +
                    std::to_string(result.malformed.size()) +
                    " malformed lines</summary>\n<ul class=\"problems\">\n";
  for (const Dupe& dupe : result.dupes)
    out += "<li>dupe: " + escaped(describeDupe(dupe, false)) + "</li>\n";
  for (const Refusal& refusal : result.refusals) {
    // A refused QSO may still have been logged without being scored; the text keeps the two cases
    // apart.
    out += "<li>" + escaped(describe(refusal.where, false)) + ": " + escaped(refusal.call) + " " +
           (refusal.logged ? "logged, not scored" : "not logged") + ": " +
           escaped(refusalMessages(refusal)) + "</li>\n";
  }
  for (const auto& [where, bad] : result.malformed)
    out += "<li>" + escaped(describe(where, false)) + ": malformed: " + escaped(bad.reason) +
           "</li>\n";
  return out + "</ul></details>\n";
}

// The full section of one log. `index` must be its position in the page's vector, because the
// section's id and the keys of its charts are built from it and would clash if two logs shared
// one.
std::string logSection(const LogReport& log, size_t index) {
  const std::string key = logKey(index);
  const ReplayResult& result = log.result;
  // Summed over the replay's band tallies, both modes together. It does not come from log.rate,
  // which leaves out the QSOs outside the charted hours.
  int qsos = 0;
  for (const BandTally& band : result.bands) qsos += band.cwQsos + band.phQsos;
  std::string out = "<section class=\"log\" id=\"" + key + "\" data-log=\"" + key +
                    "\" data-call=\"" + escaped(log.call) + "\">\n<h2>" +
                    escaped(log.call.empty() ? "(no call)" : log.call) + " <span class=\"file\">" +
                    escaped(log.path) + "</span></h2>\n";
  // Stands above the figures so that a reader meets the warning before the scores; the scores are
  // still shown.
  if (!result.loadProblems.empty()) {
    out +=
        "<p class=\"warning\">The contest loaded with problems, so these scores are not the "
        "contest's:";
    for (const std::string& message : result.loadProblems) out += "<br>" + escaped(message);
    out += "</p>\n";
  }
  out += "<div class=\"figures\">\n" + figure("score", "Score", result.totals.score, true) +
         figure("qsos", "QSOs", qsos) +
         figure("multipliers", "Multipliers", result.totals.multipliers) +
         figure("dupes", "Dupes", static_cast<int64_t>(result.dupes.size())) +
         figure("refused", "Refused", static_cast<int64_t>(result.refusals.size())) + "</div>\n";
  out += "<div class=\"row\">\n<div class=\"card\"><h3>Score by band and mode</h3>\n" +
         scoreTable(log) + problems(log) +
         "</div>\n<div class=\"card\"><h3>Multipliers by band</h3>\n" +
         multipliersByBand(log, index) + "</div>\n</div>\n";

  const HourAxis axis = axisOf(log);
  std::vector<BarLayer> layers;
  // Turns log.rate, which is [hour][band], into one layer per band with a value per hour, the
  // shape the stacked chart takes. Layers follow the order of the band plan, so a band without
  // QSOs is a layer of zeros.
  for (size_t band = 0; band < log.bands.size(); ++band) {
    BarLayer layer{log.bands[band], bandLabel(log.bands[band]), bandColour(log.bands[band]), {}};
    for (const std::vector<int>& hour : log.rate) layer.values.push_back(hour[band]);
    layers.push_back(layer);
  }
  out += "<div class=\"card\"><h3>QSOs per hour by band</h3>\n" +
         stackedBarChart({key + "-rate", "QSOs per hour, stacked by band", "QSOs per hour"}, axis,
                         layers);
  // Built as plain text and escaped once as a whole when it is appended below, so no markup may be
  // put into it.
  std::string hoursNote = contestHoursText(log.hours) +
                          (log.hours.fromModule ? ": the contest's session, as the module gives it."
                                                : ": the log's own hours (the module gave no "
                                                  "session of the contest).");
  if (log.outsideHours > 0)
    hoursNote += " " + std::to_string(log.outsideHours) +
                 " counted QSOs lie outside these hours and are not charted.";
  // Example from a start at 00:00: QSOs logged at 00:10, 05:20 and then 01:10. The third brings
  // the count to 3 and falls into atHour[2], the end of the 01:00 hour, so that point shows 3
  // although the 05:20 QSO came later.
  if (!log.inTimeOrder)
    hoursNote +=
        " The log is not in time order: each hour shows the module's totals after the "
        "last QSO of the log made by then.";
  out += "<p class=\"note\">" + escaped(hoursNote) +
         " Dupes and refused QSOs are not counted.</p>\n" + "</div>\n";

  LineSeries qsoLine{"qsos", "QSOs", "#1f6feb", {}};
  LineSeries multLine{"multipliers", "Multipliers", "#e36414", {}};
  // atHour has one entry more than there are hours: 48 hours give 49 points against 48 bars. The
  // first point is the state at the start and is above zero when QSOs were made before it.
  for (const RunningTotals& at : log.atHour) {
    qsoLine.values.push_back(at.qsos);
    multLine.values.push_back(at.multipliers);
  }
  out += "<div class=\"card\"><h3>Cumulative QSOs and multipliers</h3>\n" +
         lineChart({key + "-cumulative", "Cumulative QSOs and multipliers over the contest hours",
                    "count"},
                   axis, {qsoLine, multLine}) +
         "</div>\n";
  out += "<div class=\"card\"><h3>Rate sheet</h3>\n" + rateSheet(log) + "</div>\n</section>\n";
  return out;
}

// Compares scores and multipliers side by side. It needs at least one log for front(), and its
// wording fits only two or three, which reportPage sees to.
std::string comparisonSection(const std::vector<LogReport>& logs) {
  std::string out = "<section class=\"comparison\" id=\"comparison\">\n<h2>Comparison</h2>\n";
  // The longest span sets the width of the chart, so that no log is cut off.
  int hours = 0;
  for (const LogReport& log : logs) hours = std::max(hours, log.hours.hours);
  std::vector<LineSeries> lines;
  for (size_t i = 0; i < logs.size(); ++i) {
    LineSeries line{logKey(i), logs[i].call, logColour(i), {}};
    for (int k = 0; k <= hours; ++k) {
      const std::vector<RunningTotals>& at = logs[i].atHour;
      // A log with a shorter span keeps its last score to the right edge. With spans of 48 and 24
      // hours, the second has 25 entries, and every k from 25 to 48 reads entry 24.
      line.values.push_back(at.empty() ? 0 : at[std::min<size_t>(k, at.size() - 1)].score);
    }
    lines.push_back(line);
  }
  // The axis takes its start from the first log only. The lines are aligned by hours since each
  // log's own start, so for a log of another weekend the axis does not give the real times; the
  // note under the chart says so.
  out += "<div class=\"card\"><h3>Cumulative score</h3>\n" +
         lineChart({"comparison-score", "Cumulative score of each log", "score"},
                   {logs.front().hours.startMinute, hours}, lines) +
         "<p class=\"note\">Each log from the start of its own contest hours.</p></div>\n";

  const MultiplierComparison sets = compareMultipliers(logs);
  // An empty `key` leaves out data-log, as the common set belongs to no single log. The title is
  // escaped here because it may contain a call.
  auto set = [](const std::string& kind, const std::string& key, const std::string& title,
                const std::vector<std::string>& prefixes) {
    std::string html = "<div class=\"set\" data-set=\"" + kind + "\"" +
                       (key.empty() ? "" : " data-log=\"" + key + "\"") + " data-count=\"" +
                       std::to_string(prefixes.size()) + "\"><h4>" + escaped(title) +
                       " <span class=\"count\">" + std::to_string(prefixes.size()) + "</span></h4>";
    return html + prefixList(prefixes) + "</div>\n";
  };
  out += "<div class=\"card\"><h3>Multipliers: unique and common</h3>\n<div class=\"sets\">\n";
  for (size_t i = 0; i < logs.size(); ++i)
    out += set("unique", logKey(i), "Only " + logs[i].call, sets.unique[i]);
  out += set("common", "", logs.size() == 2 ? "Both" : "All " + std::to_string(logs.size()),
             sets.common);
  out += "</div>\n";
  // With three logs, a prefix that is neither unique nor common was worked by exactly two, which
  // is what the sentence says. With two logs the number is always 0, so the note is left out.
  if (logs.size() > 2)
    out += "<p class=\"note\">" + std::to_string(sets.some) +
           " more multipliers were worked by two of the logs.</p>\n";
  return out + "</div>\n</section>\n";
}

// The contest hours of the page: one span when the logs share it, else the
// span of each log (a CW and a phone log lie on different weekends).
std::string pageHoursText(const std::vector<LogReport>& logs) {
  // Needs at least one log. Only the start and the length are compared, not whether the module
  // gave them, so a log's own span equal to a session counts as shared. The text returned is
  // already escaped.
  const ContestHours& first = logs.front().hours;
  const bool shared = std::all_of(logs.begin(), logs.end(), [&](const LogReport& log) {
    return log.hours.startMinute == first.startMinute && log.hours.hours == first.hours;
  });
  if (shared) return "contest hours " + escaped(contestHoursText(first));
  std::string text = "contest hours of each log";
  for (size_t i = 0; i < logs.size(); ++i)
    text +=
        (i ? "; " : ": ") + escaped(logs[i].call) + " " + escaped(contestHoursText(logs[i].hours));
  return text;
}

}  // namespace

// Sorts each prefix by how many logs worked it. With three logs, one worked only by the second
// goes to unique[1], one worked by two adds 1 to `some`, and one worked by all three goes to
// `common`.
MultiplierComparison compareMultipliers(const std::vector<LogReport>& logs) {
  // Maps a prefix to the indexes of the logs that worked it. Prefixes differing only in case are
  // one entry, and as the indexes form a set, a log counts once however often it lists the prefix.
  std::map<std::string, std::set<size_t>, text::LessIgnoreCase> workedBy;
  for (size_t i = 0; i < logs.size(); ++i)
    for (const WorkedMultiplier& worked : logs[i].multipliers) workedBy[worked.prefix].insert(i);
  MultiplierComparison result;
  result.unique.resize(logs.size());
  // A second pass is needed because the sets are complete only after all logs have been read.
  // unique[i] belongs to logs[i], and a prefix keeps the spelling of the log it is taken from.
  for (size_t i = 0; i < logs.size(); ++i)
    for (const WorkedMultiplier& worked : logs[i].multipliers) {
      const std::set<size_t>& by = workedBy[worked.prefix];
      // This test comes first, so with a single log everything is unique and nothing is common. A
      // common prefix occurs in every log's list; taking it only from the first log keeps it from
      // being added once per log.
      if (by.size() == 1)
        result.unique[i].push_back(worked.prefix);
      else if (i == 0 && by.size() == logs.size())
        result.common.push_back(worked.prefix);
    }
  for (const auto& [prefix, by] : workedBy)
    if (by.size() > 1 && by.size() < logs.size()) ++result.some;
  for (std::vector<std::string>& prefixes : result.unique) sortPrefixes(prefixes);
  sortPrefixes(result.common);
  return result;
}

// Needs at least one log, since the header reads the first one's hours. A null `check` means that
// no check was made; logCheckSection is called all the same and then gives the note on how to ask
// for one.
std::string reportPage(const std::string& contestName, const std::vector<LogReport>& logs,
                       const CheckResult* check, int penalty) {
  std::string calls;
  for (const LogReport& log : logs) calls += (calls.empty() ? "" : ", ") + log.call;
  // The content policy forbids the page to load or run anything but inline styles. 'unsafe-inline'
  // has to stay, as the style element and the style attributes of the swatches and totals depend
  // on it; a script, web font or linked image added to the page would be blocked.
  std::string out =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
      "style-src 'unsafe-inline'\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" +
      escaped(contestName + ": " + calls) + "</title>\n<style>" + styleSheet +
      "</style>\n</head>\n<body>\n<main>\n<header>\n<h1>" + escaped(contestName) + "</h1>\n<p>" +
      (logs.size() == 1 ? std::string("One log") : std::to_string(logs.size()) + " logs") +
      (logs.size() == 1 ? ", scored" : ", each scored on its own") + " by the contest module · " +
      pageHoursText(logs) + "</p>\n</header>\n";
  if (logs.size() == 2 || logs.size() == 3)
    out += comparisonSection(logs);
  else if (logs.size() > 3)
    out +=
        "<p class=\"note\">The comparison of scores and multipliers is made for two or "
        "three logs.</p>\n";
  // The checked scores lead when the logs were checked; otherwise the note
  // on how to check them closes the comparisons.
  const std::string analyses = rateComparisonSection(logs) + missedMultipliersSection(logs) +
                               continentsSection(logs) + bandHoursSection(logs) +
                               multTimelineSection(logs);
  out += check ? logCheckSection(check, logs, penalty) + analyses
               : analyses + logCheckSection(check, logs, penalty);
  // Passes the same index that the comparison used, so the keys and ids agree across the page.
  for (size_t i = 0; i < logs.size(); ++i) out += logSection(logs[i], i);
  // ORB_HOST_VERSION is joined to its neighbours by the compiler, so it must be defined as a
  // string literal.
  out += "<footer>Made by orb-host " ORB_HOST_VERSION
         ". Times are UTC. QSOs count when the module logged and scored them; dupes score "
         "nothing.</footer>\n</main>\n</body>\n</html>\n";
  return out;
}

}  // namespace orb::host
