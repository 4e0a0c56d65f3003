/*
 * Scores logs through the module and carries the results between processes as tab-separated text.
 * In the first pass a log is read, its contest chosen and opened, and its lines replayed; the
 * outcome is written as a LOG row, QSO rows and END, which parseCheckRows turns back into facts
 * and QSOs with their texts held as name ids. In the second pass a request names a log and its
 * credited lines, which are replayed alone to give one SCORE line. Writers and parsers must agree
 * on field order and count, and texts that may hold tabs or line ends go through escapeField. Both
 * passes set the module's clock from the log's first QSO before they open the contest.
 */
#include "check/crosscheck_logs.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <unordered_map>

#include "base/options.h"
#include "logs/contest_choice.h"
#include "logs/log_reader.h"
#include "logs/qso_minute.h"
#include "logs/replay.h"
#include "module/module_api.h"
#include "module/session_window.h"

namespace orb::host {

namespace {

std::string upper(std::string text) {
  // toupper is undefined for negative values, which a plain char above 127 can be, hence the cast.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// The tab-separated fields of one line.
std::vector<std::string> fieldsOf(std::string_view line) {
  std::vector<std::string> fields;
  size_t from = 0;
  while (true) {
    const size_t tab = line.find('\t', from);
    // On the last field tab is npos, and the huge length that results is cut by substr to what is
    // left. An empty line still gives one empty field.
    fields.push_back(unescapeField(line.substr(from, tab - from)));
    if (tab == std::string_view::npos) break;
    from = tab + 1;
  }
  return fields;
}

// The whole text must be a number that fits: "12" passes, while "", "12x" and "+12" are refused.
bool toInt(const std::string& text, int32_t& value) {
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && stop == end;
}

std::string_view takeLine(std::string_view& text) {
  const size_t end = text.find('\n');
  const std::string_view line = text.substr(0, end);
  // Text without a final line feed gives its rest as the last line and is then empty, so loops
  // that run until the text is empty come to an end.
  text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  return line;
}

const char* kindName(ReplayKind kind) {
  switch (kind) {
    case ReplayKind::Counted:
      return "counted";
    case ReplayKind::Dupe:
      return "dupe";
    case ReplayKind::OutsidePeriod:
      return "outside-period";
    case ReplayKind::Refused:
      return "refused";
  }
  return "refused";
}

// Goes through kindName, so that reading accepts exactly the words that writing produces. An
// unknown word leaves kind as it was.
bool kindOf(const std::string& name, ReplayKind& kind) {
  for (ReplayKind k :
       {ReplayKind::Counted, ReplayKind::Dupe, ReplayKind::OutsidePeriod, ReplayKind::Refused})
    if (name == kindName(k)) {
      kind = k;
      return true;
    }
  return false;
}

// One QSO row: line, minute, worked, sent, received, band, mode, kind,
// points, note.
std::string qsoRow(const LogQso& qso, const std::string& band, ReplayKind kind, int32_t points,
                   const std::string& note) {
  // A date or time that cannot be read does not drop the QSO: its row carries noMinute instead.
  int32_t minute = 0;
  if (!minuteOf(qso.date, qso.time, minute)) minute = noMinute;
  std::string row = "QSO";
  // Calls and exchanges are brought to one form here because the matcher compares their ids for
  // equality: a sent "001" and a received "1" both become "1". With the tag in front the row has
  // 11 fields, the count parseCheckRows insists on.
  for (const std::string& field :
       {std::to_string(qso.line), std::to_string(minute), upper(qso.receivedCall),
        normalSerial(qso.sentExchange), normalSerial(qso.receivedExchange), band, qso.mode,
        std::string(kindName(kind)), std::to_string(points), note})
    row += "\t" + escapeField(field);
  return row + "\n";
}

std::string logRow(const CheckedLogFacts& f) {
  std::string row = "LOG";
  for (const std::string& field :
       {std::string(f.checked ? "1" : "0"), f.problem, f.definition, f.contestName, f.call,
        f.claimed, std::string(f.phoneContest ? "1" : "0"), std::to_string(f.points),
        std::to_string(f.multipliers), std::to_string(f.score)})
    row += "\t" + escapeField(field);
  return row + "\n";
}

}  // namespace

std::string escapeField(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// Works from left to right and takes a backslash together with the character after it, so an
// escaped backslash followed by the letter t comes back as those two characters and not as a tab.
// A backslash at the very end stands for itself.
std::string unescapeField(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    const char c = text[++i];
    out += c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c;
  }
  return out;
}

// Returns a whole block, LOG to END, even for a log that cannot be checked: a UserError becomes
// the problem text of the LOG row. Other exceptions that leave the body go on to the caller.
std::string checkRowsOfLog(HostContext& context, const std::string& contest,
                           const std::string& path) {
  CheckedLogFacts facts;
  std::string qsos;
  try {
    withMemoryFor("check " + path, [&] {
      const std::string text = readLogText(systemPath(path));
      const LogOverview overview = overviewOf(text);
      requireQsoLines(path, overview.qsoLines > 0, "nothing to check");
      // Taken before the steps that may refuse the log, so that the LOG row of a refused log still
      // tells its call and claimed score.
      facts.claimed = overview.claimed;
      facts.call = upper(overview.headerCall);
      const ContestChoice choice = chooseContest(context, contest, overview.modes);
      // The definition as the user knows it: another process opens it again
      // (with --cty, through a copy of its own).
      facts.definition = context.shownDefinition(choice.definition);
      facts.contestName = definitionValue(choice.definition, "CONTEST_NAME");
      // A log of another contest is not checked against this one's.
      if (const std::string other = otherContestWarning(
              overview.contest, definitionValue(choice.definition, "CONTEST_SHORTNAME"));
          !other.empty())
        throw UserError(other);
      // The session of the year the log was worked in, as score holds it.
      setClockToQso(*context.module, minuteOfQso(overview.firstDate, overview.firstTime));
      OpenContest open(*context.module, choice.definition);
      if (!open.ok())
        throw UserError("the module could not open the contest definition " + facts.definition);
      // Scores of a contest that loaded with problems are not the contest's.
      if (!open.messages().empty()) {
        std::string problems;
        for (const std::string& message : open.messages())
          problems += (problems.empty() ? "" : " / ") + message;
        throw UserError("the contest " + facts.definition + " loaded with problems: " + problems);
      }
      const ModuleExports& m = context.module->exports();
      facts.phoneContest = contestMode(m) != "CW";
      if (overview.modes.total() == 0) throw UserError("the log holds no well-formed QSO line");
      if (const std::string mismatch = modeMismatch(m, overview.modes); !mismatch.empty())
        throw UserError("not of the contest " + facts.contestName + ": " + mismatch);
      // Each QSO as the replay left it; each one's points are what the
      // module's points grew by.
      struct Row {
        LogQso qso;
        std::string band;
        ReplayKind kind;
        int32_t points;
        std::string note;
      };
      std::vector<Row> rows;
      int32_t pointsBefore = 0;
      auto observe = [&](const QsoOutcome& outcome) {
        // A log without a call in its header takes the one sent in the first QSO observed. This is
        // why a missing call is refused after the replay and not before it.
        if (facts.call.empty()) facts.call = upper(outcome.qso.sentCall);
        ReplayKind kind = ReplayKind::Refused;
        int32_t points = 0;
        if (outcome.kind == QsoOutcome::Kind::Scored) {
          int32_t cw = 0, ph = 0;
          m.GETCWPOINTS(&cw);
          m.GETPHPOINTS(&ph);
          // The module gives running totals, so a QSO's own points are the growth since the last
          // scored one: a total of 12 that becomes 15 makes this QSO worth 3. The previous total
          // must be updated with every scored QSO, or later ones would be given its points as
          // well.
          points = cw + ph - pointsBefore;
          pointsBefore = cw + ph;
          kind = ReplayKind::Counted;
        } else if (outcome.kind == QsoOutcome::Kind::Dupe) {
          kind = ReplayKind::Dupe;
        }
        rows.push_back({outcome.qso, outcome.band, kind, points, ""});
      };
      Replay replay(*context.module, "", {}, observe);
      LineHooks hooks;
      hooks.after = [&](const LogLine& line) {
        if (line.kind != LogLine::Kind::Malformed || !line.malformed.qsoLine) return;
        // A malformed line has no QSO to copy, so its row holds just the line number and the
        // reason. The note set here also keeps the refusal loop below from touching the row.
        Row bad{LogQso{}, "", ReplayKind::Refused, 0, "malformed: " + line.malformed.reason};
        bad.qso.line = line.malformed.line;
        rows.push_back(std::move(bad));
      };
      replayLogText(replay, path, overview.headerCall, text, hooks);
      const ReplayResult result = replay.finish();
      // Why the refused ones were refused; a QSO outside the session is
      // outside the contest's period.
      std::unordered_map<int, const Refusal*> refusals;
      // The map points into result.refusals, so result has to stay alive and unchanged while the
      // rows are worked through.
      for (const Refusal& refusal : result.refusals) refusals[refusal.where.line] = &refusal;
      for (Row& row : rows) {
        const auto found = refusals.find(row.qso.line);
        if (row.kind != ReplayKind::Refused || !row.note.empty() || found == refusals.end())
          continue;
        row.note = refusalMessages(*found->second);
        // The kind is told by how the reason begins, so this text must stay the same as the
        // replay's wording; otherwise such QSOs would remain plain refusals.
        if (found->second->reason.rfind("outside the contest's session", 0) == 0)
          row.kind = ReplayKind::OutsidePeriod;
      }
      // Rows arrive from two callbacks, observe and the malformed hook. Sorting by line puts them
      // in file order, which scoreCreditedLines needs of the line numbers it is given.
      std::sort(rows.begin(), rows.end(),
                [](const Row& a, const Row& b) { return a.qso.line < b.qso.line; });
      for (const Row& row : rows) qsos += qsoRow(row.qso, row.band, row.kind, row.points, row.note);
      facts.points = facts.phoneContest ? result.totals.phPoints : result.totals.cwPoints;
      facts.multipliers = result.totals.multipliers;
      facts.score = result.totals.score;
      if (facts.call.empty()) throw UserError("the log names no own call");
      facts.checked = true;
    });
  } catch (const UserError& error) {
    facts.checked = false;
    facts.problem = error.what();
    // A log may be refused after its rows were written, as when no own call turned up, and a log
    // that is not checked must bring no QSOs.
    qsos.clear();
  }
  return logRow(facts) + qsos + "END\n";
}

// Takes one block off the front of rows, so repeated calls read the logs of a batch one after
// another. The facts' path is not in the rows and is left alone. After a false return, facts and
// log may be partly filled.
bool parseCheckRows(std::string_view& rows, NameTable& names, CheckedLogFacts& facts,
                    CheckLog& log) {
  std::vector<std::string> f = fieldsOf(takeLine(rows));
  if (f.size() != 11 || f[0] != "LOG") return false;
  facts.checked = f[1] == "1";
  facts.problem = f[2];
  facts.definition = f[3];
  facts.contestName = f[4];
  facts.call = f[5];
  facts.claimed = f[6];
  facts.phoneContest = f[7] == "1";
  if (!toInt(f[8], facts.points) || !toInt(f[9], facts.multipliers) || !toInt(f[10], facts.score))
    return false;
  log = CheckLog{};
  // Id 0 is the empty text, and the matcher passes over call 0 when it notes which log belongs to
  // a call. An unchecked log therefore never counts as the log of a station.
  log.call = facts.checked ? names.id(facts.call) : 0;
  // Millions of QSO rows: their fields are read in place, a text with an
  // escape unescaped on its own.
  std::string_view field[11];
  std::string unescaped;
  // The text is copied just when it holds an escape; otherwise the view into rows is looked up
  // directly.
  auto id = [&](std::string_view text) {
    if (text.find('\\') == std::string_view::npos) return names.id(text);
    unescaped = unescapeField(text);
    return names.id(unescaped);
  };
  auto number = [](std::string_view text, int32_t& value) {
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && stop == text.data() + text.size();
  };
  while (!rows.empty()) {
    const std::string_view line = takeLine(rows);
    if (line == "END") return true;
    size_t count = 0, from = 0;
    // The count ends as the index of the last field: 11 fields leave it at 10 through the break,
    // while a twelfth lets the loop run out at 11. The test for 10 below thus refuses rows that
    // are too short and too long.
    for (; count < 11; ++count) {
      const size_t tab = line.find('\t', from);
      field[count] =
          line.substr(from, tab == std::string_view::npos ? std::string_view::npos : tab - from);
      if (tab == std::string_view::npos) break;
      from = tab + 1;
    }
    CheckQso q;
    if (count != 10 || field[0] != "QSO" || !number(field[1], q.line) ||
        !number(field[2], q.minute) || !kindOf(std::string(field[8]), q.kind) ||
        !number(field[9], q.points))
      return false;
    q.worked = id(field[3]);
    q.sent = id(field[4]);
    q.received = id(field[5]);
    q.band = id(field[6]);
    q.mode = id(field[7]);
    q.note = id(field[10]);
    log.qsos.push_back(q);
  }
  // The text ended before END, as when the writing process stopped midway, so the log is not taken
  // as whole.
  return false;
}

std::string creditedLinesText(const CreditedLines& credited) {
  std::string text = escapeField(credited.definition) + "\t" + escapeField(credited.path) + "\t";
  for (size_t i = 0; i < credited.lines.size(); ++i)
    text += (i ? "," : "") + std::to_string(credited.lines[i]);
  return text + "\n";
}

// The third field is a list such as "3,7,12". An empty one is a valid request with no lines, while
// an empty number between two commas is refused.
bool parseCreditedLines(std::string_view line, CreditedLines& credited) {
  const std::vector<std::string> f = fieldsOf(line);
  if (f.size() != 3) return false;
  credited.definition = f[0];
  credited.path = f[1];
  credited.lines.clear();
  size_t from = 0;
  while (from < f[2].size()) {
    size_t comma = f[2].find(',', from);
    if (comma == std::string::npos) comma = f[2].size();
    int32_t number = 0;
    if (!toInt(f[2].substr(from, comma - from), number)) return false;
    credited.lines.push_back(number);
    from = comma + 1;
  }
  return true;
}

std::string scoreCreditedLines(HostContext& context, const CreditedLines& credited) {
  const std::string text = readLogText(systemPath(credited.path));
  const LogOverview overview = overviewOf(text);
  // Clock and contest are set up as for the first scoring, so that the credited QSOs are judged in
  // the same session.
  setClockToQso(*context.module, minuteOfQso(overview.firstDate, overview.firstTime));
  OpenContest open(*context.module, context.readableDefinition(credited.definition));
  if (!open.ok())
    throw UserError("the module could not open the contest definition " + credited.definition);
  Replay replay(*context.module, "");
  // Only the credited lines, given in the log's order.
  size_t next = 0;
  LineHooks credit;
  credit.only = [&](const LogQso& qso) {
    if (next >= credited.lines.size() || qso.line != credited.lines[next]) return false;
    ++next;
    return true;
  };
  replayLogText(replay, credited.path, overview.headerCall, text, credit);
  const Totals totals = replay.finish().totals;
  return "SCORE\t" + std::to_string(totals.cwPoints) + "\t" + std::to_string(totals.phPoints) +
         "\t" + std::to_string(totals.multipliers) + "\t" + std::to_string(totals.score) + "\n";
}

// The line must come without its line feed, since toInt would refuse the last number with one
// attached. The score has to be a number but is not stored.
bool parseCreditedScore(std::string_view line, CheckedLogFacts& facts) {
  const std::vector<std::string> f = fieldsOf(line);
  int32_t cw = 0, ph = 0, score = 0;
  if (f.size() != 5 || f[0] != "SCORE" || !toInt(f[1], cw) || !toInt(f[2], ph) ||
      !toInt(f[3], facts.checkedMultipliers) || !toInt(f[4], score))
    return false;
  // Uses phoneContest from the log's first scoring, which must be in facts by now, to pick the
  // same kind of points as checkRowsOfLog did.
  facts.checkedPoints = facts.phoneContest ? ph : cw;
  return true;
}

}  // namespace orb::host
