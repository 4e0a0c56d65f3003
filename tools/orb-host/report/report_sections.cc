/*
 * Renders the analysis sections of the page, each function taking the logs and returning one
 * complete HTML section as a string. sectionOpen starts a section and logBlockOpen a card for one
 * log; the caller appends the matching closing tags. The two sections that compare logs return a
 * short note instead when there are fewer than two. missedMultipliers is the data step behind one
 * of them and hands out pointers into the logs, so the logs must outlive its result. Keys from
 * logKey tie cells, cards and charts to the same log.
 */
#include "report/report_sections.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "report/html_text.h"
#include "report/report_parts.h"
#include "report/svg_chart.h"
#include "text/ascii.h"

namespace orb::host {

namespace {

// Indexed by the same continent number as LogReport::continents and continentNames, so the order
// of both tables must change together. Index 0 is the unknown continent.
constexpr const char* continentCodes[continentCount] = {"?", "NA", "SA", "EU", "AS", "AF", "OC"};
constexpr const char* continentNames[continentCount] = {
    "unknown", "North America", "South America", "Europe", "Asia", "Africa", "Oceania"};

// Tables longer than this are folded behind their summary.
constexpr size_t foldRowsAbove = 40;

// Escapes the title but not the id, which must therefore be a plain literal. The section is left
// open for the caller to close.
std::string sectionOpen(const std::string& id, const std::string& title) {
  return "<section class=\"analysis\" id=\"" + id + "\">\n<h2>" + escaped(title) + "</h2>\n";
}

std::string needsSecondLog(const std::string& what) {
  return "<p class=\"note needs-second-log\">" + escaped(what) +
         " compares logs: give a second log to the report.</p>\n";
}

// Leaves the div open: each caller ends the card with its own closing tag, also on paths that stop
// early.
std::string logBlockOpen(const LogReport& log, size_t index, const std::string& title) {
  return "<div class=\"card per-log\" data-log=\"" + logKey(index) + "\"><h3>" +
         escaped(log.call.empty() ? "(no call)" : log.call) + ": " + escaped(title) + "</h3>\n";
}

// Exactly 40 rows stay open and 41 are folded. The caller passes the row count because the table
// is already a finished string here.
std::string fold(size_t rows, const std::string& summary, const std::string& table) {
  if (rows <= foldRowsAbove) return table;
  return "<details class=\"folded\"><summary>" + escaped(summary) + "</summary>\n" + table +
         "</details>\n";
}

// The counted QSOs of a log in the hour `hour` of its contest hours.
int qsosInHour(const LogReport& log, int hour) {
  // A shorter log set beside a longer one has no rate row for the later hours, so it counts as 0
  // there instead of being read past its end.
  if (hour >= log.hours.hours) return 0;
  int total = 0;
  for (int count : log.rate[hour]) total += count;
  return total;
}

std::string hourCell(int64_t minute) {
  return "<td class=\"band\">" + weekdayOfMinute(minute) + " " + hourOfMinute(minute) + "Z</td>";
}

// The hour of `minute` in the log's charted hours, or -1.
int hourIndex(const LogReport& log, const std::optional<int64_t>& minute) {
  // Times before the start must be caught before the division, which rounds towards zero: 30
  // minutes early would give -30 / 60 = 0 and land in the first hour.
  if (!minute || *minute < log.hours.startMinute) return -1;
  const int64_t hour = (*minute - log.hours.startMinute) / 60;
  // With 48 charted hours, minute 2879 after the start falls in hour 47, while minute 2880 gives
  // 48 and is reported as -1.
  return hour < log.hours.hours ? static_cast<int>(hour) : -1;
}

std::string perQso(int64_t points, int qsos) {
  // Without QSOs there is no average, and a dash takes the place of a division by zero.
  if (qsos == 0) return "–";
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(points) / qsos);
  return text;
}

}  // namespace

// Gathers the workers of each prefix across the logs, then copies that list to every log not among
// them. The map's case-blind order makes spellings that differ only in case one multiplier and
// leaves the result sorted by prefix. The entries point at the WorkedMultiplier objects inside
// `logs`, which must stay alive and unmoved while the result is used.
std::vector<std::vector<MissedMultiplier>> missedMultipliers(const std::vector<LogReport>& logs) {
  std::map<std::string, std::vector<MissedMultiplier>, text::LessIgnoreCase> workers;
  for (size_t i = 0; i < logs.size(); ++i)
    for (const WorkedMultiplier& worked : logs[i].multipliers)
      workers[worked.prefix].push_back({worked.prefix, i, &worked});
  std::vector<std::vector<MissedMultiplier>> missed(logs.size());
  for (auto& [prefix, by] : workers) {
    // A QSO without a known time sorts after the timed ones. The stable sort keeps equal times in
    // the order of the logs, so the output does not vary. The first entry is then the earliest
    // QSO, which missedMultipliersSection relies on.
    std::stable_sort(
        by.begin(), by.end(), [](const MissedMultiplier& a, const MissedMultiplier& b) {
          return a.worked->minute.value_or(INT64_MAX) < b.worked->minute.value_or(INT64_MAX);
        });
    for (size_t i = 0; i < logs.size(); ++i) {
      const bool worked =
          std::any_of(by.begin(), by.end(), [&](const MissedMultiplier& m) { return m.by == i; });
      // If logs 0 and 2 of three worked a prefix, log 1 receives both entries and the other two
      // receive none. A prefix worked by every log is missed by nobody and disappears here.
      if (!worked) missed[i].insert(missed[i].end(), by.begin(), by.end());
    }
  }
  return missed;
}

std::string rateComparisonSection(const std::vector<LogReport>& logs) {
  std::string out = sectionOpen("rate-comparison", "Rate comparison");
  // The section is written with its id even for a single log, so links to it still find a target.
  if (logs.size() < 2) return out + needsSecondLog("The rate comparison") + "</section>\n";
  // Hour by hour of each log's own contest hours: logs of one contest share
  // them, and a log of another weekend is set beside the others.
  int hours = 0;
  // Decides how rows are named: by weekday and UTC hour when the logs start at the same minute,
  // otherwise by the number of the hour, since one clock time would not fit them all.
  bool sameStart = true;
  for (const LogReport& log : logs) {
    hours = std::max(hours, log.hours.hours);
    sameStart = sameStart && log.hours.startMinute == logs.front().hours.startMinute;
  }
  std::string table = "<table class=\"rate-comparison\"><thead><tr><th class=\"band\">" +
                      std::string(sameStart ? "UTC" : "Hour") + "</th>";
  for (const LogReport& log : logs) table += "<th>" + escaped(log.call) + "</th>";
  table +=
      "<th class=\"band\">Hour's leader</th><th class=\"band\">Ahead after the hour</th>"
      "</tr></thead><tbody>\n";
  // Running totals per log, kept outside the loop because each row's lead depends on the hours
  // before it.
  std::vector<int64_t> cumulative(logs.size(), 0);
  for (int hour = 0; hour < hours; ++hour) {
    std::vector<int> qsos(logs.size());
    for (size_t i = 0; i < logs.size(); ++i) {
      qsos[i] = qsosInHour(logs[i], hour);
      cumulative[i] += qsos[i];
    }
    // The hour's leader: the one log with the most QSOs in it.
    const size_t leader = std::max_element(qsos.begin(), qsos.end()) - qsos.begin();
    // max_element returns the first of equal maxima, so the count decides whether there is a
    // single leader. For 30, 30 and 12 QSOs it finds log 0, but the count is 2 and no log is
    // marked.
    const bool led = std::count(qsos.begin(), qsos.end(), qsos[leader]) == 1;
    // Ahead: the most QSOs so far, by the margin over the next.
    std::vector<size_t> order(logs.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Sorts log indexes rather than totals, so that order[0] still identifies the log in front.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return cumulative[a] > cumulative[b]; });
    // order[1] exists because fewer than two logs returned above. Totals of 120, 95 and 80 give a
    // margin of 25; equal totals at the top give 0, shown as level.
    const int64_t margin = cumulative[order[0]] - cumulative[order[1]];
    // data-hour counts from 0, while the visible hour number used for differing starts counts from
    // 1.
    table += "<tr data-hour=\"" + std::to_string(hour) + "\"" +
             (led ? " data-leader=\"" + logKey(leader) + "\"" : "") + ">" +
             (sameStart ? hourCell(logs.front().hours.startMinute + hour * 60LL)
                        : "<td class=\"band\">" + std::to_string(hour + 1) + "</td>");
    for (size_t i = 0; i < logs.size(); ++i)
      table += "<td data-log=\"" + logKey(i) + "\"" +
               (led && i == leader ? " class=\"leader\"" : "") + ">" + std::to_string(qsos[i]) +
               "</td>";
    // Without a single leader, "tie" stands for equal counts above zero and the dash for an hour
    // in which no log had a QSO.
    table += "<td class=\"band\" data-col=\"leader\">" +
             (led ? escaped(logs[leader].call) : std::string(qsos[leader] ? "tie" : "–")) +
             "</td><td class=\"band\" data-col=\"ahead\" data-margin=\"" + std::to_string(margin) +
             "\"" +
             (margin > 0 ? " data-ahead=\"" + logKey(order[0]) + "\">" +
                               escaped(logs[order[0]].call) + " by " + grouped(margin)
                         : std::string(">level")) +
             "</td></tr>\n";
  }
  table += "</tbody></table>\n";
  out += "<div class=\"card\"><p class=\"note\">QSOs that counted in each hour of the " +
         std::string(sameStart ? "contest" : "logs' own contests, each from its first hour") +
         "; the hour's leader is marked, and after each hour the log with the most QSOs so far is "
         "named with its lead over the next.</p>\n" +
         "<div class=\"wide\">" + table + "</div></div>\n";
  return out + "</section>\n";
}

std::string missedMultipliersSection(const std::vector<LogReport>& logs) {
  std::string out = sectionOpen("missed-multipliers", "Missed multipliers");
  if (logs.size() < 2) return out + needsSecondLog("The missed multipliers") + "</section>\n";
  const std::vector<std::vector<MissedMultiplier>> missed = missedMultipliers(logs);
  for (size_t i = 0; i < logs.size(); ++i) {
    const LogReport& log = logs[i];
    // Per band, each missed prefix once, on the band of its earliest QSO.
    std::vector<std::string> bands = log.bands;
    // Counts prefixes, not entries: a prefix that two other logs worked adds 1 to one band only.
    std::map<std::string, int> perBand;
    std::string lastPrefix;
    size_t prefixes = 0;
    for (const MissedMultiplier& m : missed[i]) {
      // Comparing with the previous entry is enough because missedMultipliers keeps entries of one
      // prefix together, the earliest first. The first entry thus settles the band, and later ones
      // are skipped.
      if (!lastPrefix.empty() && text::equalsIgnoreCase(lastPrefix, m.prefix)) continue;
      lastPrefix = m.prefix;
      ++prefixes;
      ++perBand[m.worked->band];
      // A band the log never listed gets a column of its own, after the log's bands. Without it
      // the band cells would not add up to the total.
      if (std::find(bands.begin(), bands.end(), m.worked->band) == bands.end())
        bands.push_back(m.worked->band);
    }
    out += logBlockOpen(log, i,
                        grouped(static_cast<int64_t>(prefixes)) +
                            " multipliers another log worked and this one did not");
    out += "<table class=\"missed-by-band\"><thead><tr>";
    for (const std::string& band : bands) out += "<th>" + escaped(bandLabel(band)) + "</th>";
    out += "<th>Total</th></tr></thead><tbody><tr>";
    for (const std::string& band : bands)
      out += "<td data-band=\"" + escaped(band) + "\">" + std::to_string(perBand[band]) + "</td>";
    out += td("total", static_cast<int64_t>(prefixes)) + "</tr></tbody></table>\n";
    // With nothing missed, the card ends after its table of zeros, and the div has to be closed
    // before moving on.
    if (missed[i].empty()) {
      out += "</div>\n";
      continue;
    }
    std::string table =
        "<table class=\"missed\"><thead><tr><th class=\"band\">Prefix</th><th "
        "class=\"band\">Worked by</th><th class=\"band\">Station</th><th "
        "class=\"band\">Band</th><th class=\"band\">First worked</th></tr></thead><tbody>\n";
    // One row per entry, so a prefix worked by two other logs appears twice here though it counted
    // once in the table above.
    for (const MissedMultiplier& m : missed[i])
      table += "<tr data-prefix=\"" + escaped(m.prefix) + "\" data-by=\"" + logKey(m.by) +
               "\"><td class=\"band\">" + escaped(m.prefix) + "</td><td class=\"band\">" +
               escaped(logs[m.by].call) + "</td><td class=\"band\">" + escaped(m.worked->call) +
               "</td><td class=\"band\" data-col=\"band\">" + escaped(bandLabel(m.worked->band)) +
               "</td><td class=\"band\" data-col=\"time\">" +
               (m.worked->minute ? timeText(*m.worked->minute) : "unknown") + "</td></tr>\n";
    table += "</tbody></table>\n";
    // The summary counts the rows, which can be more than the prefixes named in the heading.
    out += fold(missed[i].size(),
                "Show the " + grouped(static_cast<int64_t>(missed[i].size())) +
                    " QSOs that brought them",
                table) +
           "</div>\n";
  }
  return out + "</section>\n";
}

std::string continentsSection(const std::vector<LogReport>& logs) {
  std::string out = sectionOpen("continents", "Continents");
  for (size_t i = 0; i < logs.size(); ++i) {
    const LogReport& log = logs[i];
    // The size check also guards the lookups below, which index the outer list by continent
    // number.
    if (log.continents.size() != static_cast<size_t>(continentCount)) continue;  // no replay
    out += logBlockOpen(log, i, "QSOs and points by continent of the worked station");
    out +=
        "<table class=\"continents\"><thead><tr><th class=\"band\">Continent</th><th>QSOs</th>"
        "<th>Points</th><th>Points per QSO</th>";
    for (const std::string& band : log.bands) out += "<th>" + escaped(bandLabel(band)) + "</th>";
    out += "</tr></thead><tbody>\n";
    ContinentCount all;
    std::vector<int> allByBand(log.bands.size(), 0);
    // Counting from 1 and taking the remainder puts index 0 at the end: for seven continents the
    // order is 1, 2, 3, 4, 5, 6, 0.
    for (int c = 1; c <= continentCount; ++c) {
      const int continent = c % continentCount;  // unknown last
      ContinentCount sum;
      for (const ContinentCount& count : log.continents[continent]) {
        sum.qsos += count.qsos;
        sum.points += count.points;
      }
      // The unknown row appears only when it holds QSOs. Known continents keep their row even at
      // zero, so tables of different logs line up.
      if (continent == 0 && sum.qsos == 0) continue;
      all.qsos += sum.qsos;
      all.points += sum.points;
      out += std::string("<tr data-continent=\"") + continentCodes[continent] +
             "\"><td class=\"band\">" + continentCodes[continent] + " <span class=\"muted\">" +
             continentNames[continent] + "</span></td>" + td("qsos", sum.qsos) +
             td("points", sum.points) + "<td data-col=\"per-qso\">" + perQso(sum.points, sum.qsos) +
             "</td>";
      for (size_t band = 0; band < log.bands.size(); ++band) {
        // The inner list is read by position in log.bands, so it needs an entry for each band in
        // that same order.
        const ContinentCount& count = log.continents[continent][band];
        allByBand[band] += count.qsos;
        out += "<td data-band=\"" + escaped(log.bands[band]) + "\" title=\"" +
               grouped(count.points) + " points\">" + grouped(count.qsos) + "</td>";
      }
      out += "</tr>\n";
    }
    // The average is taken from the summed points and QSOs. Averaging the rows' own averages would
    // give a continent with one QSO the weight of one with hundreds.
    out += "<tr class=\"total\" data-continent=\"Total\"><td class=\"band\">Total</td>" +
           td("qsos", all.qsos) + td("points", all.points) + "<td data-col=\"per-qso\">" +
           perQso(all.points, all.qsos) + "</td>";
    for (size_t band = 0; band < log.bands.size(); ++band)
      out += "<td data-band=\"" + escaped(log.bands[band]) + "\">" + grouped(allByBand[band]) +
             "</td>";
    out += "</tr>\n</tbody></table>\n</div>\n";
  }
  return out + "</section>\n";
}

std::string bandHoursSection(const std::vector<LogReport>& logs) {
  std::string out = sectionOpen("band-hours", "Band by hour");
  for (size_t i = 0; i < logs.size(); ++i) {
    const LogReport& log = logs[i];
    std::vector<HeatRow> rows;
    for (size_t band = 0; band < log.bands.size(); ++band) {
      HeatRow row{log.bands[band], bandLabel(log.bands[band]), {}};
      // Turns the table round: log.rate holds bands within hours, while a heat map row holds the
      // hours of one band.
      for (const std::vector<int>& hour : log.rate) row.values.push_back(hour[band]);
      rows.push_back(row);
    }
    out += logBlockOpen(log, i, "QSOs of every band and hour") +
           heatMap({logKey(i) + "-band-hours", "QSOs by band and hour", ""}, axisOf(log), rows,
                   logColour(i)) +
           "<p class=\"note\">The darker the cell, the more QSOs; each cell's title gives its "
           "count.</p>\n</div>\n";
  }
  return out + "</section>\n";
}

std::string multTimelineSection(const std::vector<LogReport>& logs) {
  std::string out = sectionOpen("mult-timeline", "Multiplier timeline");
  for (size_t i = 0; i < logs.size(); ++i) {
    const LogReport& log = logs[i];
    std::vector<std::string> bands = log.bands;
    // Bands that occur only among the multipliers are appended, so the search further down always
    // finds its band and the index stays inside `fresh`.
    for (const WorkedMultiplier& worked : log.multipliers)
      if (std::find(bands.begin(), bands.end(), worked.band) == bands.end())
        bands.push_back(worked.band);
    // New multipliers by hour, then by position in `bands`. The bar chart, the line chart and the
    // table all read it, which is why it is filled first.
    std::vector<std::vector<int>> fresh(log.hours.hours, std::vector<int>(bands.size(), 0));
    int before = 0, after = 0;
    for (const WorkedMultiplier& worked : log.multipliers) {
      const int hour = hourIndex(log, worked.minute);
      const size_t band = std::find(bands.begin(), bands.end(), worked.band) - bands.begin();
      // hourIndex returns -1 for too early, too late and unknown alike, so the time is looked at
      // again to tell them apart. An unknown time goes to `after`.
      if (hour >= 0)
        ++fresh[hour][band];
      else if (worked.minute && *worked.minute < log.hours.startMinute)
        ++before;
      else
        ++after;
    }
    std::vector<BarLayer> layers;
    for (size_t band = 0; band < bands.size(); ++band) {
      BarLayer layer{bands[band], bandLabel(bands[band]), bandColour(bands[band]), {}};
      for (const std::vector<int>& hour : fresh) layer.values.push_back(hour[band]);
      layers.push_back(layer);
    }
    out += logBlockOpen(log, i, "new multipliers per hour, by the band each was first worked on") +
           stackedBarChart({logKey(i) + "-mult-timeline", "New multipliers per hour by band",
                            "new multipliers"},
                           axisOf(log), layers, "multiplier");
    // Per band the multipliers first worked on it by the end of each hour.
    std::vector<LineSeries> lines;
    for (size_t band = 0; band < bands.size(); ++band) {
      // The leading 0 is the start of the first hour, so a line has one point more than there are
      // hours: 2, 0 and 3 new multipliers give 0, 2, 2, 5.
      LineSeries line{bands[band], bandLabel(bands[band]), bandColour(bands[band]), {0}};
      for (const std::vector<int>& hour : fresh)
        line.values.push_back(line.values.back() + hour[band]);
      lines.push_back(line);
    }
    out += lineChart({logKey(i) + "-mult-cumulative",
                      "Multipliers by the end of each hour, by the band each was first worked on",
                      "multipliers"},
                     axisOf(log), lines);
    std::string table = "<table class=\"mult-timeline\"><thead><tr><th class=\"band\">UTC</th>";
    for (const std::string& band : bands) table += "<th>" + escaped(bandLabel(band)) + "</th>";
    table += "<th>New</th><th>Cumulative</th></tr></thead><tbody>\n";
    // Starts from the multipliers worked before the charted hours. With 4 of them and 2 new in the
    // first hour, the first row reads 6.
    int cumulative = before;
    for (int hour = 0; hour < log.hours.hours; ++hour) {
      int total = 0;
      for (int count : fresh[hour]) total += count;
      cumulative += total;
      table += "<tr data-hour=\"" + std::to_string(hour) + "\"" +
               (total == 0 ? " class=\"quiet\"" : "") + ">" +
               hourCell(log.hours.startMinute + hour * 60LL);
      for (size_t band = 0; band < bands.size(); ++band)
        table += "<td data-band=\"" + escaped(bands[band]) + "\">" +
                 std::to_string(fresh[hour][band]) + "</td>";
      table += td("new", total) + td("cumulative", cumulative) + "</tr>\n";
    }
    table += "</tbody></table>\n";
    out += "<details><summary>The hours as a table</summary>\n" + table + "</details>\n";
    if (before + after > 0)
      out += "<p class=\"note\">" + std::to_string(before) + " multipliers came before and " +
             std::to_string(after) +
             " after or at no known time of the charted hours; the cumulative count begins "
             "with those before.</p>\n";
    out += "</div>\n";
  }
  return out + "</section>\n";
}

}  // namespace orb::host
