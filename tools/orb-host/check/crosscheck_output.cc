/*
 * Turns the finished findings of a log check into text: a CSV row for every QSO, a CSV row and a
 * fixed-width row for each log, and a report for each checked log. The CheckResult is only read
 * here, and its `facts` and `logs` are walked by one shared index, so position i must mean the
 * same log in both. A QSO's finding becomes a sentence in detailOf, which the QSO table and the
 * reports share, so the two agree. The reports quote original log lines: quotedLines has to run
 * first, on the same result, and its return value is handed to logCheckingReport. All CSV cells
 * pass through appendCsvField.
 */
#include "check/crosscheck_output.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <set>

#include "base/options.h"
#include "base/shown_text.h"
#include "check/crosscheck_jobs.h"
#include "logs/log_reader.h"
#include "logs/replay.h"

namespace orb::host {

namespace {

// Appends to `out` instead of returning a string, so a row of the big QSO table is built without a
// temporary for each field. Examples: -12 goes out as it is, =A1 becomes "'=A1" with its double
// quotes, and a"b becomes "a""b". A lone "-" has no digits after its sign, so it counts as a
// formula.
void appendCsvField(std::string& out, std::string_view text) {
  // A field a spreadsheet would run as a formula (text from a log may begin
  // with anything) is kept as text by a leading "'"; a signed number stays.
  const bool number = text.size() > 1 && (text[0] == '-' || text[0] == '+') &&
                      text.find_first_not_of("0123456789", 1) == std::string_view::npos;
  const bool formula =
      !number && !text.empty() && std::string_view("=+-@").find(text[0]) != std::string_view::npos;
  // A plain loop: find_first_of looks each character up in the set by a
  // call of its own, and the QSO table has 400 MB of them.
  const bool quoted = formula || std::any_of(text.begin(), text.end(), [](char c) {
                        return c == ',' || c == '"' || c == '\r' || c == '\n';
                      });
  if (!quoted) {
    out += text;
    return;
  }
  out += '"';
  if (formula) out += '\'';
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

std::string csvField(const std::string& text) {
  std::string out;
  appendCsvField(out, text);
  return out;
}

std::string csvRow(const std::vector<std::string>& fields) {
  std::string row;
  for (size_t i = 0; i < fields.size(); ++i) row += (i ? "," : "") + csvField(fields[i]);
  return row + "\n";
}

// Gives "+3", "-3" or "0"; to_string supplies the minus itself.
std::string signedMinutes(int32_t minutes) {
  return (minutes > 0 ? "+" : "") + std::to_string(minutes);
}

// Both indices have to be set: a nil names the other log but no QSO in it, and gives nullptr here.
// The pointer leads into r.logs and holds only while those vectors are left alone.
const CheckQso* otherOf(const CheckResult& r, const CheckQso& q) {
  if (q.otherLog < 0 || q.otherQso < 0) return nullptr;
  return &r.logs[static_cast<size_t>(q.otherLog)].qsos[static_cast<size_t>(q.otherQso)];
}

// Returns a reference, so the empty answer for "no log" needs a string that outlives the call,
// hence the static one.
const std::string& callOfLog(const CheckResult& r, int32_t log) {
  static const std::string none;
  return log < 0 ? none : r.facts[static_cast<size_t>(log)].call;
}

// Id 0 is the empty text; a report reading "received nothing" is clearer than a gap.
std::string serial(const CheckResult& r, uint32_t id) {
  return id == 0 ? "nothing" : r.names.text(id);
}

// Text as wide as the column or wider is returned whole, never cut, so a long call pushes its row
// to the right instead of losing characters. Width is counted in bytes.
std::string padded(const std::string& text, size_t width, bool right) {
  if (text.size() >= width) return text;
  const std::string fill(width - text.size(), ' ');
  return right ? fill + text : text + fill;
}

}  // namespace

// The status value itself is the index, so `count` needs a slot for each QsoStatus; resultsCsv
// reads the slots back in the same order.
StatusCounts countStatuses(const CheckLog& log) {
  StatusCounts counts;
  for (const CheckQso& q : log.qsos) ++counts.count[static_cast<int>(q.status)];
  return counts;
}

namespace {

// Writes "YYYY-MM-DD HHMM" into `text`; its length, 0 for no minute. The
// QSO table holds millions of them.
size_t writeMinute(int32_t minute, char (&text)[24]) {
  if (minute == noMinute) return 0;
  // The civil date of a day count from 2000-01-01 (proleptic Gregorian).
  const int32_t days = (minute >= 0 ? minute : minute - 1439) / 1440;
  // Always 0 to 1439, because the division above rounds down for negative minutes too. Minute -1
  // gives days = (-1 - 1439) / 1440 = -1 and inDay = 1439, which is 23:59 on 1999-12-31; plain
  // division would give day 0 and a negative time.
  const int32_t inDay = minute - days * 1440;
  // Years are counted from 1 March, so that a leap day comes last in its year and shifts no other
  // month. From here to `y`, day 0 runs: z = 730425, era = 4, doe = 146037, yoe = 399, doy = 306,
  // mp = 10, d = 1, m = 1, y = 399 + 1600 + 1 = 2000.
  const int32_t z = days + 730425;  // days from 0000-03-01
  const int32_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int32_t doe = z - era * 146097;
  // The year within the 400-year era, 0 to 399. The three corrections take out the leap days
  // passed so far, so that dividing by 365 doesn't run a year ahead near a year's end.
  const int32_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int32_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Month number counted from March as 0. Five months in a row from March have 153 days, which
  // lets one linear formula stand in for a table of month lengths.
  const int32_t mp = (5 * doy + 2) / 153;
  const int32_t d = doy - (153 * mp + 2) / 5 + 1;
  const int32_t m = mp < 10 ? mp + 3 : mp - 9;
  // January and February belong to the year that began the March before, so they need one year
  // added.
  const int32_t y = yoe + era * 400 + (m <= 2 ? 1 : 0);
  // The digit writer below handles only two-digit values from 0 to 99, so a year it can't split
  // into two such pairs goes through snprintf.
  if (y < 0 || y > 9999)
    return static_cast<size_t>(std::snprintf(
        text, sizeof text, "%04d-%02d-%02d %02d%02d", static_cast<int>(y), static_cast<int>(m),
        static_cast<int>(d), static_cast<int>(inDay / 60), static_cast<int>(inDay % 60)));
  auto two = [&](size_t at, int32_t value) {
    text[at] = static_cast<char>('0' + value / 10);
    text[at + 1] = static_cast<char>('0' + value % 10);
  };
  two(0, y / 100);
  two(2, y % 100);
  text[4] = '-';
  two(5, m);
  text[7] = '-';
  two(8, d);
  text[10] = ' ';
  two(11, inDay / 60);
  two(13, inDay % 60);
  // No terminating zero is written on this path, so callers must use the returned length and not
  // treat the buffer as a C string.
  return 15;
}

}  // namespace

std::string minuteText(int32_t minute) {
  char text[24];
  return std::string(text, writeMinute(minute, text));
}

// Words the finding of one QSO for both the QSO table and the reports. The match may be absent:
// `otherLine` is then empty, and `otherCall` can still name a log, as for a nil.
std::string detailOf(const CheckResult& r, size_t log, size_t qso) {
  const CheckQso& q = r.logs[log].qsos[qso];
  const std::string& worked = r.names.text(q.worked);
  const CheckQso* other = otherOf(r, q);
  const std::string& otherCall = callOfLog(r, q.otherLog);
  const std::string otherLine = other ? " (its line " + std::to_string(other->line) + ")" : "";
  switch (q.status) {
    case QsoStatus::Ok:
      // The mistake is on the other side: that station miscopied this log's call, so its QSO is
      // the busted one and this one keeps its credit.
      if (other && other->status == QsoStatus::BustedCall)
        return otherCall + " logged this QSO with the call " + r.names.text(other->worked) +
               otherLine + "; it stands";
      return "in the log of " + otherCall + otherLine;
    case QsoStatus::BustedExchange:
      return "received " + serial(r, q.received) + " where " + otherCall + " sent " +
             serial(r, other ? other->sent : 0) + otherLine;
    case QsoStatus::Nil:
      return "not in the log of " + otherCall;
    case QsoStatus::BustedCall:
      return "the station was " + r.names.text(q.correctCall) + otherLine + ", not " + worked;
    case QsoStatus::Unique:
      return worked + " sent no log and is in no other log";
    case QsoStatus::Unchecked:
      return worked + " sent no log; other logs hold it";
    case QsoStatus::Dupe:
      return "worked before on this band";
    case QsoStatus::OutsidePeriod:
      return q.note ? r.names.text(q.note) : "outside the contest's period";
    case QsoStatus::Refused:
      return q.note ? r.names.text(q.note) : "the module refused it";
  }
  // Reached only for a value outside the enumeration. The switch has no default, so compilers that
  // check for it can warn when a new status lacks a sentence.
  return "";
}

// Returns the table in pieces, the header first and then one piece per log in log order; joined in
// that order they form the file. Each task writes only its own element of `parts`, which is sized
// beforehand, so no lock is needed and the result doesn't depend on the thread count.
std::vector<std::string> qsosCsv(const CheckResult& r, int threads) {
  std::vector<std::string> parts(r.logs.size());
  forEachInThreads(r.logs.size(), threads, [&](size_t i) {
    std::string& out = parts[i];
    // Puts the comma before the field, so a row's first cell, the log's call, is appended directly
    // instead.
    auto field = [&out](std::string_view text) {
      out += ',';
      appendCsvField(out, text);
    };
    auto number = [&field](int32_t value) {
      char text[16];
      const auto end = std::to_chars(text, text + sizeof text, value).ptr;
      field(std::string_view(text, static_cast<size_t>(end - text)));
    };
    // An estimate of 96 bytes a row to save reallocations; longer rows still fit, as the string
    // grows.
    out.reserve(r.logs[i].qsos.size() * 96);
    for (size_t j = 0; j < r.logs[i].qsos.size(); ++j) {
      const CheckQso& q = r.logs[i].qsos[j];
      const CheckQso* other = otherOf(r, q);
      // The order of the cells from here to the end of the row must match the header inserted
      // below; nothing checks it.
      appendCsvField(out, r.facts[i].call);
      number(q.line);
      field(statusName(q.status));
      field(r.names.text(q.worked));
      field(r.names.text(q.band));
      field(r.names.text(q.mode));
      char minute[24];
      field(std::string_view(minute, writeMinute(q.minute, minute)));
      field(callOfLog(r, q.otherLog));
      if (other)
        number(other->line);
      else
        field("");
      field(r.names.text(q.correctCall));
      number(q.points);
      field(detailOf(r, i, j));
      out += '\n';
    }
  });
  // The header goes in only after the threads are done, since inserting at the front shifts every
  // element they write to.
  parts.insert(parts.begin(),
               csvRow({"log", "line", "status", "worked", "band", "mode", "time", "other_log",
                       "other_line", "correct_call", "points", "detail"}));
  return parts;
}

// Unlike the QSO table, this one also has a row for each log that could not be checked, with the
// reason in the last column.
std::string resultsCsv(const CheckResult& r) {
  std::vector<std::string> header = {"call",           "file",          "claimed_score",
                                     "computed_score", "checked_score", "qsos"};
  // One column per status, named by statusName with underscores, so "busted-exchange" heads
  // busted_exchange. The rows below loop over the same range, which keeps counts under their
  // names.
  for (int s = 0; s < qsoStatusCount; ++s) {
    std::string name = statusName(static_cast<QsoStatus>(s));
    for (char& c : name)
      if (c == '-') c = '_';
    header.push_back(name);
  }
  header.insert(header.end(), {"clock_offset", "penalty_points", "problem"});
  std::string out = csvRow(header);
  for (size_t i = 0; i < r.facts.size(); ++i) {
    const CheckedLogFacts& f = r.facts[i];
    std::vector<std::string> row = {f.call, f.path, f.claimed};
    if (f.checked) {
      const StatusCounts counts = countStatuses(r.logs[i]);
      row.insert(row.end(), {std::to_string(f.score), std::to_string(f.checkedScore),
                             std::to_string(r.logs[i].qsos.size())});
      for (int s = 0; s < qsoStatusCount; ++s) row.push_back(std::to_string(counts.count[s]));
      row.insert(row.end(),
                 {std::to_string(r.logs[i].clockOffset), std::to_string(f.penaltyPoints), ""});
    } else {
      // Blank cells keep the row as wide as the header: the 9 statuses plus computed score,
      // checked score, QSO count, clock offset and penalty points make 14. With the 3 cells before
      // and the problem after, that is 18, as in a checked row. A new column must change this
      // number too.
      row.insert(row.end(), static_cast<size_t>(qsoStatusCount) + 5, "");
      row.push_back(f.problem);
    }
    out += csvRow(row);
  }
  return out;
}

std::string resultsTable(const CheckResult& r) {
  // Heading and width of each column. `cells` below is indexed by position in this list, so it
  // must have the same number of entries in the same order.
  const std::vector<std::pair<std::string, size_t>> columns = {
      {"Call", 12}, {"QSOs", 6},    {"OK", 6},       {"BustX", 6},   {"NIL", 5},
      {"BustC", 6}, {"Uniq", 5},    {"Unchk", 6},    {"Dupe", 5},    {"Out", 4},
      {"Ref", 4},   {"Claimed", 9}, {"Computed", 9}, {"Checked", 9}, {"Clock", 6}};
  std::string out;
  for (size_t c = 0; c < columns.size(); ++c)
    out += padded(columns[c].first, columns[c].second, c > 0) + (c + 1 < columns.size() ? " " : "");
  out += "\n";
  // Logs that were not checked get no row; their reasons are gathered here and follow the table.
  std::string notes;
  for (size_t i = 0; i < r.facts.size(); ++i) {
    const CheckedLogFacts& f = r.facts[i];
    if (!f.checked) {
      notes += "Not checked: " + f.path + ": " + f.problem + "\n";
      continue;
    }
    const StatusCounts n = countStatuses(r.logs[i]);
    const int32_t offset = r.logs[i].clockOffset;
    // An offset of one minute either way is shown as 0 here and left out of the report, while
    // resultsCsv gives the exact figure.
    const std::vector<std::string> cells = {f.call,
                                            std::to_string(r.logs[i].qsos.size()),
                                            std::to_string(n.of(QsoStatus::Ok)),
                                            std::to_string(n.of(QsoStatus::BustedExchange)),
                                            std::to_string(n.of(QsoStatus::Nil)),
                                            std::to_string(n.of(QsoStatus::BustedCall)),
                                            std::to_string(n.of(QsoStatus::Unique)),
                                            std::to_string(n.of(QsoStatus::Unchecked)),
                                            std::to_string(n.of(QsoStatus::Dupe)),
                                            std::to_string(n.of(QsoStatus::OutsidePeriod)),
                                            std::to_string(n.of(QsoStatus::Refused)),
                                            f.claimed.empty() ? "-" : f.claimed,
                                            std::to_string(f.score),
                                            std::to_string(f.checkedScore),
                                            std::abs(offset) > 1 ? signedMinutes(offset) : "0"};
    for (size_t c = 0; c < columns.size(); ++c)
      out += padded(cells[c], columns[c].second, c > 0) + (c + 1 < columns.size() ? " " : "");
    out += "\n";
  }
  return out + notes;
}

// Reads each needed log once and keeps only the lines that reports will quote, rather than holding
// the whole texts in memory.
QuotedLines quotedLines(const CheckResult& r, int threads) {
  // The lines every report quotes: each lost QSO and its other side, and
  // each unique QSO.
  std::vector<std::vector<int32_t>> wanted(r.logs.size());
  // Runs on one thread because a lost QSO of one log also adds to the list of another. Once the
  // lists are complete, each task below touches only the entries of its own log.
  for (size_t i = 0; i < r.logs.size(); ++i)
    for (const CheckQso& q : r.logs[i].qsos) {
      if (q.status == QsoStatus::Unique) wanted[i].push_back(q.line);
      if (keepsCredit(q.status)) continue;
      wanted[i].push_back(q.line);
      if (const CheckQso* other = otherOf(r, q))
        wanted[static_cast<size_t>(q.otherLog)].push_back(other->line);
    }
  QuotedLines lines(r.logs.size());
  forEachInThreads(r.logs.size(), threads, [&](size_t log) {
    if (wanted[log].empty()) return;
    // Sorted, so that one pass through the text can serve all the wanted lines. A line may be
    // listed twice, once for its own QSO and once as the other side of another; the inner loop at
    // the end steps over such repeats.
    std::sort(wanted[log].begin(), wanted[log].end());
    std::string text;
    try {
      text = readLogText(systemPath(r.facts[log].path));
    } catch (const UserError&) {
      return;  // the report says the line could not be read again
    }
    std::string_view rest = text;
    int32_t number = 0;
    size_t next = 0;
    while (!rest.empty() && next < wanted[log].size()) {
      // A line ends at CR, LF or the pair CR LF, and the pair counts once: "a\r\nb" is two lines,
      // not three. Lines are numbered from 1, and the count has to agree with the one behind
      // CheckQso::line, or the reports would quote the wrong lines.
      const size_t end = rest.find_first_of("\r\n");
      const std::string_view line = rest.substr(0, end);
      ++number;
      if (end == std::string_view::npos)
        rest = {};
      else
        rest.remove_prefix(
            end + (rest[end] == '\r' && end + 1 < rest.size() && rest[end + 1] == '\n' ? 2 : 1));
      if (number != wanted[log][next]) continue;
      // Copied, because `line` is only a view into `text`, which is gone when this task ends.
      lines[log].emplace(number, std::string(line));
      while (next < wanted[log].size() && wanted[log][next] == number) ++next;
    }
  });
  return lines;
}

// Builds the report for the station that sent log number `log`. `lines` must come from quotedLines
// for the same result; a line missing there is replaced by a remark, not treated as an error.
std::string logCheckingReport(const CheckResult& r, size_t log, const QuotedLines& lines,
                              int penalty) {
  const CheckedLogFacts& f = r.facts[log];
  const CheckLog& checked = r.logs[log];
  const StatusCounts n = countStatuses(checked);
  auto quote = [&](size_t inLog, int32_t line) {
    const auto found = lines[inLog].find(line);
    return found == lines[inLog].end()
               ? "(line " + std::to_string(line) + " could not be read again)"
               : found->second;
  };
  std::string out = "Log checking report for " + f.call + "\n";
  out += "Contest: " + f.contestName + "\n";
  out += "Log: " + f.path + "\n";
  // Less one, because this log is itself among the matched ones.
  out += "Checked against the logs of " + std::to_string(r.matchedLogs - 1) + " other stations.\n";
  if (std::abs(checked.clockOffset) > 1)
    out += "Your clock ran " + std::to_string(std::abs(checked.clockOffset)) + " minutes " +
           (checked.clockOffset > 0 ? "ahead of" : "behind") +
           " the other logs; your times were corrected by that much before matching.\n";
  out += "\n";
  // Collected apart from `out`, because the number of lost QSOs is printed ahead of the list and
  // is known only after the loop.
  std::string lost, kept;
  int lostCount = 0;
  for (size_t j = 0; j < checked.qsos.size(); ++j) {
    const CheckQso& q = checked.qsos[j];
    if (keepsCredit(q.status)) {
      if (q.status == QsoStatus::Unique)
        kept += "  line " + std::to_string(q.line) + ": " + quote(log, q.line) + "\n";
      continue;
    }
    ++lostCount;
    std::string what = statusName(q.status);
    lost += "Line " + std::to_string(q.line) + ": " + what + "\n";
    lost += "  yours:   " + quote(log, q.line) + "\n";
    if (const CheckQso* other = otherOf(r, q))
      lost += "  theirs:  " + quote(static_cast<size_t>(q.otherLog), other->line) + "  (" +
              callOfLog(r, q.otherLog) + " line " + std::to_string(other->line) + ")\n";
    lost += "  found:   " + detailOf(r, log, j) + "\n";
    if (q.status == QsoStatus::BustedCall)
      lost += "  correct: " + r.names.text(q.correctCall) + "\n";
    if (q.status == QsoStatus::BustedExchange)
      lost += "  correct: " + serial(r, otherOf(r, q) ? otherOf(r, q)->sent : 0) + "\n";
    // The penalty is a multiple of the QSO's own points: 2 points with a penalty of 3 cost 6 more.
    if (isPenalised(q.status) && penalty > 0)
      lost += "  penalty: " + std::to_string(q.points * penalty) +
              (q.points * penalty == 1 ? " point\n" : " points\n");
    lost += "\n";
  }
  out += "QSOs that lost credit: " + std::to_string(lostCount) + " of " +
         std::to_string(checked.qsos.size()) + "\n\n" + lost;
  if (!kept.empty())
    out += "Unique calls, kept (in no other log; the sponsor may judge them):\n" + kept + "\n";
  // The four parts add up to the total only while keepsCredit holds for exactly Ok, Unique and
  // Unchecked; a status added to it needs a figure of its own here.
  out += "QSOs: " + std::to_string(checked.qsos.size()) + ", ok " +
         std::to_string(n.of(QsoStatus::Ok)) + ", unique " +
         std::to_string(n.of(QsoStatus::Unique)) + ", unchecked " +
         std::to_string(n.of(QsoStatus::Unchecked)) + ", removed " + std::to_string(lostCount) +
         "\n";
  out += "Claimed score:  " + (f.claimed.empty() ? std::string("none") : f.claimed) + "\n";
  out += "Score before checking: " + std::to_string(f.score) + " (" + std::to_string(f.points) +
         " points x " + std::to_string(f.multipliers) + " multipliers)\n";
  out += "Score after checking:  " + std::to_string(f.checkedScore) + " ((" +
         std::to_string(f.checkedPoints) + " points - " + std::to_string(f.penaltyPoints) +
         " penalty) x " + std::to_string(f.checkedMultipliers) + " multipliers)\n";
  // Read on a terminal as often as in an editor: nothing from a log may
  // reorder or hide what follows it.
  return shownText(out);
}

// File names for the reports, one entry per log; a log that was not checked keeps an empty name,
// so the index still fits r.facts.
std::vector<std::string> reportNames(const CheckResult& r) {
  std::vector<std::string> names(r.facts.size());
  std::set<std::string> taken;
  for (size_t i = 0; i < r.facts.size(); ++i) {
    if (!r.facts[i].checked) continue;
    // Characters other than letters, digits and "-" become "-", so the "/" of a call can't split
    // the name into a folder and a file. The cast is needed because isalnum is undefined for
    // negative char values.
    std::string base;
    for (char c : r.facts[i].call)
      base += std::isalnum(static_cast<unsigned char>(c)) || c == '-' ? c : '-';
    // Names Windows keeps for its devices are no file names there.
    static const std::set<std::string> devices = {
        "CON",  "PRN",  "AUX",  "NUL",  "COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7",
        "COM8", "COM9", "LPT1", "LPT2", "LPT3", "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9"};
    // Windows keeps these names even with an extension after them, so the base itself has to
    // change: CON becomes CON-.lcr.txt.
    if (devices.count(base)) base += "-";
    std::string name = base + ".lcr.txt";
    // The insert both tests a name and claims it. The calls AB/1 and AB-1 both give AB-1.lcr.txt;
    // the later one becomes AB-1-2.lcr.txt, so no report overwrites another.
    for (int k = 2; !taken.insert(name).second; ++k)
      name = base + "-" + std::to_string(k) + ".lcr.txt";
    names[i] = name;
  }
  return names;
}

}  // namespace orb::host
