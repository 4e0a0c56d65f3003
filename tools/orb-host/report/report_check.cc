/*
 * Builds the log check section of the report as one HTML string: a card for each log with its
 * finding counts, its scores and the QSOs that lost credit. Reports, facts and checked logs are
 * matched by position alone, so the three lists must be in the same order. Without a check result
 * a note stands in for the cards. Calls, bands, findings and problem texts pass through escaped()
 * before they join the markup.
 */
#include "report/report_check.h"

#include "report/html_text.h"
#include "report/report_parts.h"

namespace orb::host {

namespace {

// Minutes from 1970-01-01 to 2000-01-01, where a checked QSO's minutes count from.
constexpr int64_t minutesTo2000 = 10957LL * 1440;

// Tables longer than this are folded behind their summary.
constexpr size_t foldRowsAbove = 40;

// A checked QSO that counted when its log was scored on its own and lost
// its credit in the check.
bool lostCredit(const CheckQso& qso) {
  // Both halves are needed: a QSO that did not count in its own log had no credit to lose,
  // whatever the check found.
  return qso.kind == ReplayKind::Counted && !keepsCredit(qso.status);
}

// Only the visible wording is set here. The data-status attribute of a row takes statusName
// directly, so changing a text here leaves the attribute as it was.
std::string statusText(QsoStatus status) {
  switch (status) {
    case QsoStatus::Nil:
      return "not in log";
    case QsoStatus::BustedCall:
      return "busted call";
    case QsoStatus::BustedExchange:
      return "busted exchange";
    default:
      return statusName(status);
  }
}

std::string lostCreditTable(const CheckResult& check, const CheckLog& log) {
  std::string table =
      "<table class=\"lost-credit\"><thead><tr><th>Line</th><th class=\"band\">Time</th>"
      "<th class=\"band\">Band</th><th class=\"band\">Call</th><th class=\"band\">Finding</th>"
      "<th class=\"band\">Other log</th><th>Points</th></tr></thead><tbody>\n";
  size_t rows = 0;
  for (const CheckQso& qso : log.qsos) {
    if (!lostCredit(qso)) continue;
    ++rows;
    std::string finding = statusText(qso.status);
    // A `correctCall` of 0 stands for none known; the finding then reads just "busted call",
    // without a colon and a call after it.
    if (qso.status == QsoStatus::BustedCall && qso.correctCall != 0)
      finding += ": " + check.names.text(qso.correctCall);
    // An index below zero or past the end gives an empty cell instead of a read outside
    // `check.logs`.
    const std::string other =
        qso.otherLog >= 0 && static_cast<size_t>(qso.otherLog) < check.logs.size()
            ? check.names.text(check.logs[qso.otherLog].call)
            : "";
    // `noMinute` has to be tested before the offset is added, or it would be printed as a time.
    // Minute 60 becomes 15,778,080 + 60 = 15,778,140 since 1970.
    table +=
        "<tr data-line=\"" + std::to_string(qso.line) + "\" data-status=\"" +
        statusName(qso.status) + "\"><td>" + std::to_string(qso.line) + "</td><td class=\"band\">" +
        (qso.minute == noMinute ? std::string("unknown") : timeText(qso.minute + minutesTo2000)) +
        "</td><td class=\"band\">" + escaped(bandLabel(check.names.text(qso.band))) +
        "</td><td class=\"band\">" + escaped(check.names.text(qso.worked)) +
        "</td><td class=\"band\">" + escaped(finding) + "</td><td class=\"band\">" +
        escaped(other) + "</td>" + td("points", qso.points) + "</tr>\n";
  }
  table += "</tbody></table>\n";
  // The number of rows is known only after the loop, so the table is built first and thrown away
  // when it stayed empty. Forty rows are shown open, forty-one are folded.
  if (rows == 0) return "<p class=\"note\">No QSO lost its credit.</p>\n";
  if (rows <= foldRowsAbove) return table;
  return "<details class=\"folded\"><summary>Show the " + grouped(static_cast<int64_t>(rows)) +
         " QSOs that lost credit</summary>\n" + table + "</details>\n";
}

}  // namespace

std::string logCheckSection(const CheckResult* check, const std::vector<LogReport>& logs,
                            int penalty) {
  std::string out = "<section class=\"analysis\" id=\"log-check\">\n<h2>Log check</h2>\n";
  if (!check)
    return out +
           "<p class=\"note needs-check\">The logs were not checked against each other: give "
           "the report --check.</p>\n</section>\n";
  // With `penalty` 1 the sentence ends in "its points once more", with 2 in "2 times its points".
  out +=
      "<p class=\"note\">Every QSO looked for in the other station's log, when it is one of "
      "the page's logs; a nil or a busted call also costs " +
      (penalty == 1 ? std::string("its points once more")
                    : std::to_string(penalty) + " times its points") +
      ".</p>\n";
  // Stops at the shorter of the reports and the facts. `check->logs` is indexed below without a
  // test of its own, so it must hold an entry for each checked log.
  for (size_t i = 0; i < logs.size() && i < check->facts.size(); ++i) {
    const CheckedLogFacts& facts = check->facts[i];
    const LogReport& log = logs[i];
    out += "<div class=\"card per-log\" data-log=\"" + logKey(i) + "\"><h3>" +
           escaped(log.call.empty() ? "(no call)" : log.call) + ": the check</h3>\n";
    if (!facts.checked) {
      // Closes the card itself, because the continue skips the closing tag at the end of the loop.
      out += "<p class=\"warning\">Not checked: " + escaped(facts.problem) + "</p>\n</div>\n";
      continue;
    }
    // Indexed by the status value, so every QsoStatus has to lie below `qsoStatusCount`. All QSOs
    // are counted here, whatever their kind, so these counts can exceed the rows of the
    // lost-credit table.
    int counts[qsoStatusCount] = {};
    for (const CheckQso& qso : check->logs[i].qsos) ++counts[static_cast<int>(qso.status)];
    auto count = [&](QsoStatus status) { return counts[static_cast<int>(status)]; };
    out +=
        "<table class=\"check-counts\"><thead><tr><th>Not in log</th><th>Busted call</th>"
        "<th>Busted exchange</th><th>Unique</th></tr></thead><tbody><tr>" +
        td("nil", count(QsoStatus::Nil)) + td("busted-call", count(QsoStatus::BustedCall)) +
        td("busted-exchange", count(QsoStatus::BustedExchange)) +
        td("unique", count(QsoStatus::Unique)) + "</tr></tbody></table>\n";
    // The claimed score is text, so it is escaped and shown as a dash when empty; the other
    // columns are numbers written by td.
    out +=
        "<table class=\"check-scores\"><thead><tr><th>Claimed</th><th>Computed</th>"
        "<th>Checked</th><th>Checked points</th><th>Penalty points</th>"
        "<th>Checked multipliers</th></tr></thead><tbody><tr><td data-col=\"claimed\">" +
        (facts.claimed.empty() ? std::string("–") : escaped(facts.claimed)) + "</td>" +
        td("computed", facts.score) + td("checked", facts.checkedScore) +
        td("checked-points", facts.checkedPoints) + td("penalty", facts.penaltyPoints) +
        td("checked-multipliers", facts.checkedMultipliers) + "</tr></tbody></table>\n";
    out += lostCreditTable(*check, check->logs[i]) + "</div>\n";
  }
  return out + "</section>\n";
}

}  // namespace orb::host
