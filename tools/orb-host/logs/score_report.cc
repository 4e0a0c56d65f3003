/*
 * Puts the outcome of a log into words: a full report for one log, a summary table over many, and
 * a tab-separated row line that carries a summary row from one process to another. logReport and
 * summaryRow both read a ScoredLog, where an absent result means the log was not scored and the
 * mismatch says why. rowLine and parseRowLine are a pair and must agree on the mark, the number of
 * fields and their order. No state is kept between calls; each function builds its answer from its
 * arguments alone.
 */
#include "logs/score_report.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace orb::host {

namespace {

// Formats into a fixed buffer, so one call adds at most 511 characters: vsnprintf cuts what is
// longer and still ends the text with a zero byte. appendLists adds calls, messages and reasons
// with += instead, which has no such limit.
void appendf(std::string& out, const char* format, ...) {
  char line[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  out += line;
}

std::string joined(const std::vector<std::string>& texts, const std::string& separator) {
  std::string out;
  // The separator goes in front of a text, and only once something has been written, so a single
  // text stands without one.
  for (const std::string& text : texts) out += (out.empty() ? "" : separator) + text;
  return out;
}

std::string plural(int count, const std::string& one, const std::string& many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string howChosen(const ScoredLog& log) {
  if (!log.contestFromLog) return "";
  if (log.modes.total() == 0) return " (the CW edition: the log has no QSOs to choose by)";
  // Phone needs strictly more QSOs: with 5 of each the text names the CW QSOs.
  return log.modes.phone > log.modes.cw ? " (chosen by the log's phone QSOs)"
                                        : " (chosen by the log's CW QSOs)";
}

// "1 phone QSO scores nothing in this CW contest".
std::string otherModeNote(const ScoredLog& log) {
  // The modes are crossed on purpose: in a phone contest the QSOs that score nothing are the CW
  // ones.
  return plural(log.otherMode, log.phoneContest ? "CW QSO scores" : "phone QSO scores",
                log.phoneContest ? "CW QSOs score" : "phone QSOs score") +
         " nothing in this " + (log.phoneContest ? "phone" : "CW") + " contest";
}

void appendBandTable(std::string& out, const ReplayResult& result) {
  // The header, the band rows and the total use the same widths, 6, 8, 9, 8, 9 and 6; a change to
  // one must be made in all three or the columns part.
  appendf(out, "%-6s %8s %9s %8s %9s %6s\n", "Band", "CW QSOs", "CW points", "PH QSOs", "PH points",
          "Dupes");
  BandTally sum{"Total"};
  for (const BandTally& band : result.bands) {
    appendf(out, "%-6s %8d %9d %8d %9d %6d\n", band.band.c_str(), band.cwQsos, band.cwPoints,
            band.phQsos, band.phPoints, band.dupes);
    sum.cwQsos += band.cwQsos;
    sum.cwPoints += band.cwPoints;
    sum.phQsos += band.phQsos;
    sum.phPoints += band.phPoints;
    sum.dupes += band.dupes;
  }
  appendf(out, "%-6s %8d %9d %8d %9d %6d\n\n", sum.band.c_str(), sum.cwQsos, sum.cwPoints,
          sum.phQsos, sum.phPoints, sum.dupes);
}

void appendLists(std::string& out, const ReplayResult& result) {
  // Dupes, refusals and malformed lines are headed even when their count is 0; the other lists
  // appear only when they hold something. Places are given as "line N" without the file, as a
  // report covers a single log.
  appendf(out, "\nDupes (not scored): %d\n", static_cast<int>(result.dupes.size()));
  for (const Dupe& dupe : result.dupes) out += "  " + describeDupe(dupe, false) + "\n";
  appendf(out, "Refused QSOs: %d\n", static_cast<int>(result.refusals.size()));
  for (const Refusal& refusal : result.refusals) {
    const std::string messages =
        refusal.messages.empty() ? "no message" : joined(refusal.messages, " / ");
    out += "  " + describe(refusal.where, false) + ": " + refusal.call +
           (refusal.logged ? " logged, not scored: " : " not logged: ") + messages + "\n";
  }
  if (!result.withoutCountry.empty()) {
    appendf(out, "Calls of no country (probable busted calls, scored as another continent's): %d\n",
            static_cast<int>(result.withoutCountry.size()));
    for (const CallWithoutCountry& call : result.withoutCountry)
      out += "  " + call.call + ", " + describe(call.first, false) +
             (call.qsos > 1 ? " and " + plural(call.qsos - 1, "other QSO", "other QSOs") : "") +
             "\n";
  }
  if (!result.ownCallMessages.empty()) {
    appendf(out, "Own call messages: %d\n", static_cast<int>(result.ownCallMessages.size()));
    for (const auto& [call, message] : result.ownCallMessages)
      out += "  " + call + ": " + message + "\n";
  }
  appendf(out, "Malformed lines: %d\n", static_cast<int>(result.malformed.size()));
  for (const auto& [where, bad] : result.malformed)
    out += "  " + describe(where, false) + ": " + bad.reason + "\n";
  if (!result.loadProblems.empty()) {
    appendf(out, "Load problems: %d\n", static_cast<int>(result.loadProblems.size()));
    for (const std::string& problem : result.loadProblems) out += "  " + problem + "\n";
  }
}

// Text fields of a row line hold no tab and no line end.
std::string flat(std::string text) {
  // Without the cast, bytes above 0x7F would be negative where char is signed, and every letter
  // outside ASCII would turn into spaces.
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';
  return text;
}

std::vector<std::string> splitTabs(std::string_view line) {
  std::vector<std::string> fields;
  size_t start = 0;
  while (true) {
    const size_t tab = line.find('\t', start);
    // Empty fields are kept, so there is one field more than there are tabs, and an empty line
    // gives one empty field. After the last tab the length is npos, which substr takes as the rest
    // of the line.
    fields.emplace_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
    if (tab == std::string_view::npos) return fields;
    start = tab + 1;
  }
}

bool toInt(const std::string& text, int& value) {
  if (text.empty()) return false;
  // strtoll tells of an overflow through errno but does not clear it on success, so an older error
  // would otherwise be taken for this one.
  errno = 0;
  char* end = nullptr;
  const long long parsed = std::strtoll(text.c_str(), &end, 10);
  // end points at the closing zero only when the whole text was read: "12x" stops at the x and
  // fails. The range test keeps the cast below from changing the number, and on failure value
  // stays as it was.
  if (*end != '\0' || errno == ERANGE || parsed < INT32_MIN || parsed > INT32_MAX) return false;
  value = static_cast<int>(parsed);
  return true;
}

// The claimed score as a number, when it is one.
std::optional<long long> claimedNumber(const std::string& claimed) {
  // Fifteen digits fit a long long, so stoll below cannot throw. "1,200" or "-5" gives nothing, as
  // only digits pass.
  if (claimed.empty() || claimed.size() > 15) return std::nullopt;
  for (unsigned char c : claimed)
    if (c < '0' || c > '9') return std::nullopt;
  return std::stoll(claimed);
}

// The row start in score_jobs.cc is this same word followed by a tab; the two must change
// together, or rows are taken for report text.
constexpr const char* rowMark = "ORB-HOST-ROW";

// "+12", "-5", "0": how far the score is above the claimed one.
std::string differenceOf(long long score, long long claimed) {
  // to_string writes the minus itself, so only the plus is added: 1200 against 1188 gives "+12".
  const long long by = score - claimed;
  return (by > 0 ? "+" : "") + std::to_string(by);
}

// "1200 (the score is 12 above)"; a claimed score that is no number as it is.
std::string claimedWithDifference(const std::string& claimed, int score) {
  const std::optional<long long> number = claimedNumber(claimed);
  if (!number) return "\"" + claimed + "\" (no number)";
  if (*number == score) return claimed + " (the score is the claimed one)";
  // The claimed number may be larger than an int, so the difference is taken in long long. Its
  // sign picks the word and is then dropped: 1200 against 1205 reads "5 below it".
  const long long by = score - *number;
  return claimed + " (the score is " + std::to_string(by > 0 ? by : -by) +
         (by > 0 ? " above it)" : " below it)");
}

}  // namespace

// Dupes and calls without a country do not count as problems. QSOs outside the session or without
// a real date do, because the replay puts them among the refusals.
bool hasProblems(const ReplayResult& result) {
  return !result.malformed.empty() || !result.refusals.empty() || !result.loadProblems.empty() ||
         !result.ownCallMessages.empty();
}

std::string logReport(const ScoredLog& log) {
  std::string out;
  out += "Contest: " + log.contestName + howChosen(log) + "\n";
  if (!log.otherContest.empty())
    out += "Warning: the log is not this contest's: " + log.otherContest + "\n";
  out += "Log: " + log.path + " (" + plural(log.modes.total(), "QSO", "QSOs") + " read)\n";
  // Everything after this branch reads the result, so a log without one must leave here.
  if (!log.result) {
    out += "Own call: " + log.call + "\n";
    out += "Not scored: " + log.mismatch + "\n";
    return out;
  }
  const ReplayResult& result = *log.result;
  out += "Own call: " + joined(result.ownCalls, ", ") + "\n\n";
  appendBandTable(out, result);
  appendf(out, "CW points:   %d\n", result.totals.cwPoints);
  appendf(out, "PH points:   %d\n", result.totals.phPoints);
  appendf(out, "Multipliers: %d\n", result.totals.multipliers);
  appendf(out, "Score:       %d\n", result.totals.score);
  if (!log.claimed.empty())
    out += "Claimed:     " + claimedWithDifference(log.claimed, result.totals.score) + "\n";
  if (log.otherMode > 0) out += "  " + otherModeNote(log) + "\n";
  if (log.xQsoLines > 0)
    out += "  " + plural(log.xQsoLines, "X-QSO line claims", "X-QSO lines claim") +
           " nothing and scores nothing\n";
  // The session is tested as well as the count because describeSession needs one to describe.
  if (result.outsideSession > 0 && result.session)
    out += "  " + plural(result.outsideSession, "QSO lies", "QSOs lie") +
           " outside the contest's session, " + describeSession(*result.session) +
           ", and score nothing (among the refused QSOs)\n";
  if (result.undatedQsos > 0 && result.session)
    out += "  " + plural(result.undatedQsos, "QSO has", "QSOs have") +
           " no real date and time (among the refused QSOs)\n";
  for (const std::string& problem : result.loadProblems) {
    const std::string missing = "Prefix source file is missing:";
    // rfind from position 0 can match only at the very start, which makes this a test for a
    // prefix. Other load problems get no line here; appendLists shows them all.
    if (problem.rfind(missing, 0) == 0)
      out += "  not the contest's score: the prefix source " + problem.substr(missing.size()) +
             " is missing, so no call has a country or continent\n";
  }
  appendLists(out, result);
  return out;
}

SummaryRow summaryRow(const ScoredLog& log, int status) {
  SummaryRow row;
  row.path = log.path;
  row.call = log.call;
  row.qsos = log.modes.total();
  row.claimed = log.claimed;
  row.status = status;
  if (!log.result) {
    row.note = "not scored: " + log.mismatch;
    return row;
  }
  std::vector<std::string> notes;
  if (!log.otherContest.empty()) notes.push_back(log.otherContest);
  const ReplayResult& result = *log.result;
  // The calls the replay really set replace the log's own; when it set none, as in a log without
  // QSOs, log.call stays.
  if (!result.ownCalls.empty()) row.call = joined(result.ownCalls, ", ");
  row.scored = true;
  row.dupes = static_cast<int>(result.dupes.size());
  row.refused = static_cast<int>(result.refusals.size());
  // Only the points of the contest's own mode go into the row.
  row.points = log.phoneContest ? result.totals.phPoints : result.totals.cwPoints;
  row.multipliers = result.totals.multipliers;
  row.score = result.totals.score;
  if (!result.malformed.empty())
    notes.push_back(
        plural(static_cast<int>(result.malformed.size()), "malformed line", "malformed lines"));
  if (log.otherMode > 0) notes.push_back(otherModeNote(log));
  if (log.modes.total() == 0) notes.push_back("no QSO in the log");
  if (result.outsideSession > 0)
    notes.push_back(plural(result.outsideSession, "QSO", "QSOs") + " outside the session");
  if (result.undatedQsos > 0)
    notes.push_back(plural(result.undatedQsos, "QSO", "QSOs") + " without a real date and time");
  // Only the first message is quoted, without its call, to keep the note short; the report lists
  // them all.
  if (!result.ownCallMessages.empty())
    notes.push_back("the module's message on the own call: " +
                    result.ownCallMessages.front().second);
  if (!result.loadProblems.empty())
    notes.push_back("the contest loaded with " +
                    plural(static_cast<int>(result.loadProblems.size()), "problem", "problems"));
  row.note = joined(notes, ", ");
  return row;
}

SummaryRow failedRow(const std::string& path, const std::string& reason) {
  SummaryRow row;
  row.path = path;
  // summaryTable prints a negative count as "-", which keeps a log that was not read apart from an
  // empty one with 0 QSOs.
  row.qsos = -1;  // not read
  row.note = "not scored: " + reason;
  row.status = 1;
  return row;
}

std::string summaryTable(const std::vector<SummaryRow>& rows) {
  std::string out;
  out += "Summary: " + plural(static_cast<int>(rows.size()), "log", "logs") + "\n";
  // Both row formats below repeat these widths. The row of a log that was not scored uses %s
  // throughout, so that dashes can stand in the number columns.
  appendf(out, "%-12s %7s %6s %7s %9s %6s %11s %11s %11s  %s\n", "Call", "QSOs", "Dupes", "Refused",
          "Points", "Mults", "Score", "Claimed", "Difference", "Log");
  for (const SummaryRow& row : rows) {
    const std::string claimed = row.claimed.empty() ? "-" : row.claimed;
    const std::optional<long long> number = claimedNumber(row.claimed);
    std::string difference = "-";
    // A difference needs both a score and a claim that is a number; otherwise the dash stays.
    if (row.scored && number) difference = differenceOf(row.score, *number);
    const std::string call = row.call.empty() ? "-" : row.call;
    if (row.scored)
      appendf(out, "%-12s %7d %6d %7d %9d %6d %11d %11s %11s  %s\n", call.c_str(), row.qsos,
              row.dupes, row.refused, row.points, row.multipliers, row.score, claimed.c_str(),
              difference.c_str(), row.path.c_str());
    else
      appendf(out, "%-12s %7s %6s %7s %9s %6s %11s %11s %11s  %s\n", call.c_str(),
              row.qsos < 0 ? "-" : std::to_string(row.qsos).c_str(), "-", "-", "-", "-", "-",
              claimed.c_str(), "-", row.path.c_str());
  }
  // A second pass, so that the notes stand below the finished table, each led by its log's path.
  for (const SummaryRow& row : rows) {
    std::string note = row.note;
    if (!row.claimed.empty() && !claimedNumber(row.claimed))
      note += (note.empty() ? "" : ", ") + std::string("CLAIMED-SCORE is no number");
    if (!note.empty()) out += "  " + row.path + ": " + note + "\n";
  }
  return out;
}

int combinedStatus(const std::vector<SummaryRow>& rows) {
  int status = 0;
  for (const SummaryRow& row : rows) {
    // Status 1 outranks the others and ends the search; failing that, the last status other than 0
    // wins: 0, 2, 0 gives 2, while 2, 1 gives 1.
    if (row.status == 1) return 1;
    if (row.status != 0) status = row.status;
  }
  return status;
}

// The mark and 11 fields make the 12 that parseRowLine asks for, in the order of its indexes. The
// free texts go through flat, since a tab would shift the later fields and a line end would cut
// the row in two. The path is not written; the reader supplies it.
std::string rowLine(const SummaryRow& row) {
  std::string line = rowMark;
  for (const std::string& field :
       {flat(row.call), std::string(row.scored ? "1" : "0"), std::to_string(row.qsos),
        std::to_string(row.dupes), std::to_string(row.refused), std::to_string(row.points),
        std::to_string(row.multipliers), std::to_string(row.score), flat(row.claimed),
        flat(row.note), std::to_string(row.status)})
    line += "\t" + field;
  return line;
}

std::optional<SummaryRow> parseRowLine(std::string_view line, const std::string& path) {
  const std::vector<std::string> f = splitTabs(line);
  // On nothing returned, splitJobOutput keeps the line as part of the report.
  if (f.size() != 12 || f[0] != rowMark || (f[2] != "0" && f[2] != "1")) return std::nullopt;
  SummaryRow row;
  row.path = path;
  row.call = f[1];
  row.scored = f[2] == "1";
  row.claimed = f[9];
  row.note = f[10];
  // One field that is no int drops the whole row, so a half-filled one never gets out.
  if (!toInt(f[3], row.qsos) || !toInt(f[4], row.dupes) || !toInt(f[5], row.refused) ||
      !toInt(f[6], row.points) || !toInt(f[7], row.multipliers) || !toInt(f[8], row.score) ||
      !toInt(f[11], row.status))
    return std::nullopt;
  return row;
}

}  // namespace orb::host
