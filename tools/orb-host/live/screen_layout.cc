/*
 * Builds the screen as rows of equal width and finds which rows differ from those drawn before.
 * layoutScreen starts from blank rows, writes the header across the full width, then the status
 * and log on the left, the band map on the right and four entry rows at the bottom. Nearly all
 * text passes through fit, which cuts or pads it, so a long value cannot push its neighbours out
 * of place. Widths are counted in bytes, which equals columns only for one-byte characters.
 */
#include "live/screen_layout.h"

#include <algorithm>
#include <cstdio>

namespace orb::host::live {

namespace {

std::string fit(std::string text, int width) {
  // A negative width would turn into a huge size in the cast below.
  if (width <= 0) return {};
  text.resize(static_cast<size_t>(width), ' ');
  return text;
}

// `left` and `right` on one row of `width`, `right` flush with the end.
std::string spread(const std::string& left, const std::string& right, int width) {
  // With width 80 and a clock of 20 characters, room is 60: a left text of 59 is padded to 60. One
  // of 60 leaves no gap, so the two are joined with a blank and the clock loses its last
  // character.
  const int room = width - static_cast<int>(right.size());
  if (room <= static_cast<int>(left.size())) return fit(left + " " + right, width);
  return fit(left, room) + right;
}

// Text beyond 511 characters is cut. The values go to a C variadic function, so strings must be
// passed as c_str() and each type must match its pattern.
std::string format(const char* pattern, auto... values) {
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, pattern, values...);
  return buffer;
}

// Tenths of a kHz are cut, not rounded: 14025370 Hz gives "14025.3 kHz".
std::string frequencyText(int64_t hz) {
  return format("%lld.%01lld kHz", static_cast<long long>(hz / 1000),
                static_cast<long long>(hz % 1000 / 100));
}

// The widths in the pattern are minimums, so a longer call pushes the rest to the right. The marks
// come last and are the first to go when the row is cut.
std::string qsoRow(const LoggedQso& qso) {
  std::string marks;
  if (qso.dupe) marks += " DUPE";
  if (qso.newMult) marks += " MULT";
  return format("%5d %s %-3s %s %-10s %-6s %2dp%s", qso.serial, qso.time.c_str(), qso.band.c_str(),
                qso.mode.c_str(), qso.call.c_str(), qso.exchange.c_str(), qso.points,
                marks.c_str());
}

}  // namespace

std::string continentName(int32_t continent) {
  static const char* const names[] = {"--", "NA", "SA", "EU", "AS", "AF", "OC"};
  return continent >= 0 && continent <= 6 ? names[continent] : "--";
}

std::string answerText(const CallReport& answer) {
  if (answer.call.empty()) return "no call sign yet";
  std::string text = answer.call + ": ";
  // The earlier QSO is a pointer that may be null, so it is tested before its time, band and
  // serial are read.
  if (answer.dupe && answer.earlier)
    text += "DUPE (worked " + answer.earlier->time + " on " + answer.earlier->band + ", #" +
            std::to_string(answer.earlier->serial) + ")";
  else
    text += "not worked on this band";
  // Without a prefix and without a new multiplier, nothing is said about multipliers.
  if (answer.newMult)
    text += " | NEW MULT " + answer.prefix;
  else if (!answer.prefix.empty())
    text += " | mult " + answer.prefix + " worked";
  if (answer.facts.countryPrefix.empty())
    text += " | country unknown";
  else
    text += " | " + answer.facts.countryPrefix +
            (answer.facts.countryName.empty() ? "" : " " + answer.facts.countryName) + ", " +
            continentName(answer.facts.continent);
  text += " | " + std::to_string(answer.points) + (answer.points == 1 ? " point" : " points");
  return text;
}

Screen layoutScreen(const ScreenData& data, int width, int height) {
  // A smaller terminal still gets rows for 80 by 24, so the caller has to expect more text than
  // fits there.
  width = std::max(width, minimumWidth);
  height = std::max(height, minimumHeight);
  Screen screen;
  screen.rows.assign(static_cast<size_t>(height), std::string(static_cast<size_t>(width), ' '));
  auto put = [&](int row, const std::string& text) {
    if (row >= 0 && row < height) screen.rows[static_cast<size_t>(row)] = fit(text, width);
  };
  // One column is kept for the divider: 80 columns give a map of 28 and a left part of 51, and 120
  // give 40 and 79.
  const int mapWidth = std::max(28, width / 3);
  const int leftWidth = width - mapWidth - 1;
  auto putLeft = [&](int row, const std::string& text) {
    if (row < 0 || row >= height) return;
    std::string& line = screen.rows[static_cast<size_t>(row)];
    // Replaces exactly as many characters as it writes, so the row keeps its width and the map's
    // half is untouched.
    line.replace(0, static_cast<size_t>(leftWidth), fit(text, leftWidth));
  };
  auto putRight = [&](int row, const std::string& text) {
    if (row < 0 || row >= height) return;
    std::string& line = screen.rows[static_cast<size_t>(row)];
    line.replace(static_cast<size_t>(leftWidth), 1, "|");
    line.replace(static_cast<size_t>(leftWidth + 1), static_cast<size_t>(mapWidth),
                 fit(text, mapWidth));
  };

  // Header: contest, own call, the radio; the clock on the right.
  const std::string band = data.band.empty() ? "no band" : data.band + " m";
  put(0, spread(data.contest + "  " + data.ownCall + "  " + band + " " + data.radio.mode + " " +
                    frequencyText(data.radio.hz) + (data.radioFromRig ? " (rig)" : " (keys)"),
                data.utc, width));
  put(1, std::string(static_cast<size_t>(width), '-'));

  // Status: totals, rates, session; the bands.
  const Status& s = data.status;
  int row = 2;
  putLeft(row++,
          format("QSOs %d  Dupes %d  Mults %d  Points %d", s.qsos, s.dupes, s.mults, s.points));
  putLeft(row++, format("Score %d  Rate %d/h (10 min) %d/h (60 min)", s.score, s.rate10, s.rate60));
  putLeft(row++, "Session left " + s.remaining + "  ends " + s.sessionEnd);
  putLeft(row++,
          "Next start " + (data.nextStart.empty() ? std::string("none known") : data.nextStart));
  putLeft(row++, "Band   QSOs Dupes Mults Points");
  for (const BandStatus& b : s.bands)
    putLeft(row++,
            format("%-5s %5d %5d %5d %6d", b.band.c_str(), b.qsos, b.dupes, b.mults, b.points));

  // The log: the last QSOs, as many as fit above the entry area.
  const int entryTop = height - 4;
  putLeft(row++, "  Nr UTC  Band Call      Exch  Points");
  // At 24 rows entryTop is 20; with six bands the log starts at row 14 and has 6 rows. A longer
  // band list must not make the count negative, as it is cast to an unsigned size below.
  const int logRows = std::max(0, entryTop - row);
  static const std::vector<LoggedQso> none;
  const std::vector<LoggedQso>& qsos = data.qsos ? *data.qsos : none;  // never a copy
  // With 50 QSOs and 6 rows this is 44, so the newest QSO is at the bottom.
  const size_t first =
      qsos.size() > static_cast<size_t>(logRows) ? qsos.size() - static_cast<size_t>(logRows) : 0;
  for (size_t i = first; i < qsos.size(); ++i) putLeft(row++, qsoRow(qsos[i]));

  // The band map on the right.
  putRight(2, "Band map " + band + ": " + std::to_string(data.spots.size()) + " spots");
  const int mapRows = entryTop - 3;
  int top = 0;
  // Scrolls just far enough to show the selection on the last map row: with 17 rows and spot 20
  // selected, top is 4 and spots 4 to 20 are shown.
  if (data.selectedSpot >= mapRows) top = data.selectedSpot - mapRows + 1;
  for (int i = 0; i < mapRows; ++i) {
    const int index = top + i;
    std::string text;
    // Rows past the last spot are still put, with empty text, so that the divider runs down to the
    // entry area.
    if (index < static_cast<int>(data.spots.size())) {
      const MapSpot& spot = data.spots[static_cast<size_t>(index)];
      text = format("%s%7lld %-10s%4dm %s%s", index == data.selectedSpot ? ">" : " ",
                    static_cast<long long>(spot.khz), spot.call.c_str(), spot.age,
                    spot.dupe ? "D" : " ", spot.newMult ? "M" : " ");
    }
    putRight(3 + i, text);
  }

  // Entry area: keys, the entry line, the module's answer, the status line.
  screen.rows[static_cast<size_t>(entryTop)] =
      fit("- Enter next  Esc clear  PgUp/Dn band  ^T mode  Up/Dn ^P spot  ^W wipe  ^Q quit " +
              std::string(static_cast<size_t>(width), '-'),
          width);
  const std::string callField = "Call " + fit(data.entry.call, 12);
  const std::string exchangeField = "  Exch " + fit(data.entry.exchange, 8);
  put(entryTop + 1, callField + exchangeField + "  Sent " + data.sentReport + " " +
                        std::to_string(data.sentSerial));
  // The wipe question takes the row from the answer, because the next key replies to it.
  if (data.entry.confirmingWipe && !qsos.empty())
    put(entryTop + 2, "Wipe the last QSO (" + qsos.back().call + ", #" +
                          std::to_string(qsos.back().serial) + ")? y/n");
  else if (data.answer)
    put(entryTop + 2, answerText(*data.answer));
  std::string statusLine = data.message;
  for (const std::string& link : data.links) statusLine += (statusLine.empty() ? "" : "  ") + link;
  put(entryTop + 3, statusLine);
  screen.cursorRow = entryTop + 1;
  // The call starts after the 5 characters of "Call ". The exchange starts at 17 + 7 = 24, so
  // three typed characters put the cursor at column 27. The limits of 12 and 8 stop it at the end
  // of the visible field.
  screen.cursorColumn = data.entry.field == EntryLine::Field::Call
                            ? 5 + static_cast<int>(std::min<size_t>(data.entry.call.size(), 12))
                            : static_cast<int>(callField.size()) + 7 +
                                  static_cast<int>(std::min<size_t>(data.entry.exchange.size(), 8));
  return screen;
}

// A row missing from `drawn` counts as changed, so an empty `drawn` asks for a full draw. Rows
// that `drawn` has beyond the end of `next` are not reported.
std::vector<int> changedRows(const std::vector<std::string>& drawn, const Screen& next) {
  std::vector<int> rows;
  for (size_t row = 0; row < next.rows.size(); ++row)
    if (row >= drawn.size() || drawn[row] != next.rows[row]) rows.push_back(static_cast<int>(row));
  return rows;
}

}  // namespace orb::host::live
