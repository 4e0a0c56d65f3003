/*
 * Keeps three holders of a contest session in step: the module, which judges and scores the QSOs,
 * the log file, and the lists here that feed the display. A typed QSO and one read back from the
 * log pass through the same Replay, whose outcomes reach observe, the one place where the lists
 * grow. A typed QSO goes to the module first and to the disk after it. When the disk fails or a
 * QSO is wiped, replayAll rebuilds the lists from the log's text. Each replayAll is followed by
 * setRadio, because a replay moves the module's radio parameters to those of logged QSOs.
 */
#include "live/live_model.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>

#include "base/options.h"
#include "logs/contest_choice.h"

namespace orb::host::live {

namespace {

std::string upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// "yyyy-mm-dd" and "hhmm" as UTC milliseconds; 0 when they do not read.
platform::UnixMilliseconds millisecondsOf(const std::string& date, const std::string& time) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0;
  if (std::sscanf(date.c_str(), "%d-%d-%d", &year, &month, &day) != 3 ||
      std::sscanf(time.c_str(), "%2d%2d", &hour, &minute) != 2)
    return 0;
  namespace chrono = std::chrono;
  const chrono::year_month_day ymd{chrono::year{year}, chrono::month{static_cast<unsigned>(month)},
                                   chrono::day{static_cast<unsigned>(day)}};
  // Refuses days the calendar lacks, such as 2023-02-30, which the sscanf above lets through.
  if (!ymd.ok()) return 0;
  const auto at = chrono::sys_days{ymd} + chrono::hours{hour} + chrono::minutes{minute};
  return chrono::duration_cast<chrono::milliseconds>(at.time_since_epoch()).count();
}

// "mm/dd/yyyy hh:nn:ss" as the session exports write it, as UTC; 0 when
// it does not read.
platform::UnixMilliseconds sessionMilliseconds(const std::string& text) {
  int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
  if (std::sscanf(text.c_str(), "%d/%d/%d %d:%d:%d", &month, &day, &year, &hour, &minute,
                  &second) != 6)
    return 0;
  char date[16], time[8];
  std::snprintf(date, sizeof date, "%04d-%02d-%02d", year, month, day);
  std::snprintf(time, sizeof time, "%02d%02d", hour, minute);
  const platform::UnixMilliseconds at = millisecondsOf(date, time);
  // The seconds are added here because millisecondsOf reads only hours and minutes: 03:04:05 gives
  // the time of 0304 plus 5000. A 0 is passed on untouched, since it marks text that did not read.
  return at == 0 ? 0 : at + second * 1000;
}

// "36:00:00": hours, minutes and seconds of a span, the hours whole.
std::string spanText(platform::UnixMilliseconds span) {
  const long long seconds = span / 1000;
  char text[32];
  // A span of 90061000 ms is 90061 s: 90061 / 3600 = 25 hours, 1501 % 60 = 1 minute and 1 second,
  // so "25:01:01".
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60,
                seconds % 60);
  return text;
}

struct DateAndTime {
  std::string date, time;
};

DateAndTime dateAndTimeOf(platform::UnixMilliseconds now) {
  namespace chrono = std::chrono;
  const chrono::sys_time<chrono::milliseconds> at{chrono::milliseconds{now}};
  // floor goes to the earlier midnight, so the time of day taken from the difference is never
  // negative. Seconds are cut off, not rounded.
  const chrono::sys_days day = chrono::floor<chrono::days>(at);
  const chrono::year_month_day ymd{day};
  const chrono::hh_mm_ss clock{chrono::floor<chrono::minutes>(at - day)};
  char date[16], time[8];
  std::snprintf(date, sizeof date, "%04d-%02u-%02u", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
  std::snprintf(time, sizeof time, "%02d%02d", static_cast<int>(clock.hours().count()),
                static_cast<int>(clock.minutes().count()));
  return {date, time};
}

}  // namespace

LiveModel::LiveModel(LoadedModule& module, HostPlatform& platform, const std::string& definition,
                     const std::string& ownCall, LiveLogFile& log)
    : module_(module),
      platform_(platform),
      m_(module.exports()),
      ownCall_(upper(ownCall)),
      log_(log) {
  // The contest has to be open before the bands, the prefix check and the contest mode are read
  // from the module below.
  contest_ = std::make_unique<OpenContest>(module, definition);
  if (!contest_->ok())
    throw UserError("the module could not open the contest definition " + definition);
  loadProblems_ = contest_->messages();
  contestName_ = definitionValue(definition, "CONTEST_SHORTNAME");
  orb_bool exists = 0;
  m_.SETLOGFILENAME(log.path().c_str(), &exists);
  m_.SETRESTARTFILENAME(log.path().c_str(), &exists);
  bands_ = readBands(m_);
  if (bands_.empty()) throw UserError("the contest " + definition + " has no band plan");
  prefixIndex_ = prefixCheckIndex(m_);
  core_ = std::make_unique<CallExplainer>(platform, definition, ownCall_);
  // A starting point for an empty log: the lower edge of the first band, in the contest's mode.
  // The last QSO of a log that holds some replaces it further down.
  radio_.hz = static_cast<int64_t>(bands_.front().lower) * 1000;
  contestMode_ = contestMode(m_);
  radio_.mode = contestMode_;
  replayAll();
  if (!qsos_.empty()) {
    radio_.hz = qsos_.back().khz * 1000;
    radio_.mode = qsos_.back().mode;
  }
  setRadio(radio_);
}

LiveModel::~LiveModel() = default;

std::string LiveModel::upperKey(const std::string& key) const { return upper(key); }

// Puts every list and counter back to its start and feeds the whole log through a new Replay.
// Anything observe adds to must be cleared here too, or it would be counted twice after a wipe.
void LiveModel::replayAll() {
  qsos_.clear();
  worked_.clear();
  multsWorked_.clear();
  byBand_.clear();
  dupes_ = 0;
  refusedOnReplay_ = 0;
  pointsSeen_ = 0;
  live_ = false;
  // The old Replay is destroyed before the new one is built; a plain assignment would have both
  // alive on the same module for a moment.
  replay_.reset();
  replay_ = std::make_unique<Replay>(
      module_, ownCall_,
      [this](const LineRef&, const LogQso&, const std::string&, const std::string& logFileLine) {
        // Lines replayed from the log are already on disk, so only a live QSO leaves its line for
        // logQso to append.
        if (live_) pendingLine_ = logFileLine;
      },
      [this](const QsoOutcome& outcome) { observe(outcome); });
  replayLogText(*replay_, log_.path(), ownCall_, log_.text());
  nextLogLine_ = static_cast<int>(std::count(log_.text().begin(), log_.text().end(), '\n')) + 1;
}

void LiveModel::observe(const QsoOutcome& outcome) {
  if (outcome.kind == QsoOutcome::Kind::NotLogged) {
    // On a live QSO nothing is counted: sawOutcome_ stays false, and logQso takes that as a
    // refusal.
    if (!live_) ++refusedOnReplay_;
    return;
  }
  sawOutcome_ = true;
  const LogQso& qso = outcome.qso;
  // The module's radio parameters are this QSO's while it is told of.
  char key[textCapacity + 1] = {};
  m_.PARSESTRTODUPECHECKCALL(outcome.receivedText.c_str(), key, textCapacity);
  char prefix[textCapacity + 1] = {};
  m_.PARSESTRTOCHECKATINDEX(prefixIndex_, outcome.receivedText.c_str(), prefix, multiplierCapacity,
                            0);
  int32_t cw = 0, ph = 0;
  m_.GETCWPOINTS(&cw);
  m_.GETPHPOINTS(&ph);
  LoggedQso logged;
  logged.serial = std::atoi(qso.sentExchange.c_str());
  logged.date = qso.date;
  logged.time = qso.time;
  logged.call = qso.receivedCall;
  logged.exchange = qso.receivedExchange;
  logged.band = outcome.band;
  logged.mode = qso.mode;
  logged.khz = qso.khz;
  logged.dupe = outcome.kind == QsoOutcome::Kind::Dupe;
  // The module gives only running totals, so a QSO's points are the growth since the one before: a
  // total going from 10 to 13 makes 3. This holds only while pointsSeen_ is updated with every
  // logged QSO.
  logged.points = cw + ph - pointsSeen_;
  pointsSeen_ = cw + ph;
  // insert tells whether the prefix is new and remembers it in one step; an empty prefix is never
  // inserted.
  logged.newMult = prefix[0] != '\0' && multsWorked_.insert(upper(prefix)).second;
  logged.when = millisecondsOf(qso.date, qso.time);
  BandStatus& band = byBand_[outcome.band];
  ++band.qsos;
  band.points += logged.points;
  if (logged.newMult) ++band.mults;
  if (logged.dupe) {
    ++band.dupes;
    ++dupes_;
  } else {
    // The index is taken before the push_back below, so it is this QSO's own place in qsos_. Dupes
    // are not entered, and emplace keeps an existing entry, so a key leads to the first QSO with
    // it.
    worked_.emplace(upperKey(key), qsos_.size());
  }
  qsos_.push_back(std::move(logged));
}

const Band* LiveModel::currentBand() const { return bandOfFrequency(bands_, radio_.hz / 1000); }

void LiveModel::setRadio(const Radio& radio) {
  radio_ = radio;
  if (radio_.mode != "PH") radio_.mode = "CW";
  // The module takes a 32-bit frequency; the clamp keeps the narrowing cast in range.
  const int64_t hz = std::clamp<int64_t>(radio_.hz, 0, INT32_MAX);
  m_.SETRADIOLOGPARMS(0, radio_.mode.c_str(), static_cast<int32_t>(hz));
}

void LiveModel::stepBand(int direction) {
  const Band* band = currentBand();
  size_t index = 0;
  int64_t offset = 0;
  if (band) {
    // Works because currentBand points into bands_ itself, so the distance from its start is the
    // index.
    index = static_cast<size_t>(band - bands_.data());
    offset = radio_.hz / 1000 - band->lower;
    if (direction > 0 && index + 1 < bands_.size()) ++index;
    if (direction < 0 && index > 0) --index;
  }
  const Band& next = bands_[index];
  // The distance from the band's lower edge is kept, as far as the new band is wide: from 14025 in
  // a band starting at 14000, a step to one starting at 21000 gives 21025. From outside all bands,
  // either direction leads to the lower edge of the first one.
  offset = std::clamp<int64_t>(offset, 0, next.upper - next.lower);
  Radio radio = radio_;
  radio.hz = (next.lower + offset) * 1000;
  setRadio(radio);
}

void LiveModel::toggleMode() {
  Radio radio = radio_;
  radio.mode = radio.mode == "CW" ? "PH" : "CW";
  setRadio(radio);
}

// The module counts the QSOs it logged; GETNEXTSERIALNUMBER gives that count
// (1 before any), the serial of the last QSO, so the next is one more.
// (The last logged serial is no guide: a new replay does not reset it.)
int LiveModel::nextSerial() const {
  int32_t count = 0;
  m_.GETNEXTSERIALNUMBER(0, 0, &count);
  return qsos_.empty() ? count : count + 1;
}

CallReport LiveModel::report(const std::string& typed) const {
  CallReport report;
  char call[textCapacity + 1] = {};
  m_.PARSESTRTOCHECKATINDEX(0, upper(typed).c_str(), call, 12, 0);
  report.call = call;
  // Nothing in the typed text reads as a call, so the report goes back without asking about dupes
  // or points.
  if (report.call.empty()) return report;
  char key[textCapacity + 1] = {};
  m_.PARSESTRTODUPECHECKCALL(call, key, textCapacity);
  const auto earlier = worked_.find(upperKey(key));
  report.dupe = earlier != worked_.end();
  // Points into qsos_, so the report must not be kept beyond a replayAll, which empties that list.
  if (report.dupe) report.earlier = &qsos_[earlier->second];
  char prefix[textCapacity + 1] = {};
  m_.PARSESTRTOCHECKATINDEX(prefixIndex_, call, prefix, multiplierCapacity, 0);
  report.prefix = prefix;
  // Only looks the prefix up: a call that is merely typed must not use up the multiplier.
  report.newMult = !report.prefix.empty() && multsWorked_.count(upper(report.prefix)) == 0;
  report.facts = core_->answer(call);
  const Band* band = currentBand();
  if (!report.dupe && band)
    report.points = CallExplainer::isHighBand(band->name) ? report.facts.highBandPoints
                                                          : report.facts.lowBandPoints;
  return report;
}

LiveModel::Outcome LiveModel::logQso(const std::string& call, const std::string& exchange) {
  const Band* band = currentBand();
  if (!band)
    return {
        false,
        {std::to_string(radio_.hz / 1000) + " kHz lies in no band of the contest; nothing logged"}};
  // The report the host adds would pass for the serial of an empty exchange.
  if (exchange.find_first_not_of(' ') == std::string::npos)
    return {false, {"no exchange typed: the received serial goes after the call"}};
  const DateAndTime at = dateAndTimeOf(platform_.utcNow());
  LogQso qso;
  qso.line = nextLogLine_;
  qso.khz = radio_.hz / 1000;
  qso.mode = radio_.mode;
  qso.date = at.date;
  qso.time = at.time;
  qso.sentCall = ownCall_;
  qso.sentRst = defaultReport();
  // Read before the QSO is added, because adding it raises the module's count.
  qso.sentExchange = std::to_string(nextSerial());
  qso.receivedCall = upper(call);
  qso.receivedRst = defaultReport();
  qso.receivedExchange = exchange;
  // The module's messages pile up over the session; those past this mark belong to this QSO.
  const size_t before = module_.messages().size();
  // While this is set, the callbacks store the log line and leave refusals uncounted. Both flags
  // and the line are reset first, so what is found after add comes from this QSO alone.
  live_ = true;
  sawOutcome_ = false;
  pendingLine_.clear();
  replay_->add(qso);
  live_ = false;
  const std::vector<std::string>& all = module_.messages();
  Outcome outcome;
  outcome.messages.assign(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
  // Both signs are needed: an outcome that was logged and a line to write. Without them the file
  // is not touched.
  if (!sawOutcome_ || pendingLine_.empty()) {
    if (outcome.messages.empty()) outcome.messages.push_back("the module did not log the QSO");
    return outcome;
  }
  try {
    log_.append(pendingLine_);
  } catch (const UserError& error) {
    // The module counted a QSO the disk does not hold: back to what it holds.
    replayAll();
    setRadio(radio_);
    return {false, {std::string(error.what()) + "; nothing logged"}};
  }
  // Raised only after the append succeeded, so that the number stays in step with the lines on
  // disk.
  ++nextLogLine_;
  outcome.logged = true;
  return outcome;
}

LiveModel::Outcome LiveModel::wipeLast() {
  const std::string& text = log_.text();
  // The last line of a QSO goes; header lines stay.
  size_t lastFrom = std::string::npos, lastEnd = 0;
  // Reads forward through all lines and keeps the latest match, with its line end included, so
  // that the cut leaves no blank line behind.
  for (size_t from = 0; from < text.size();) {
    size_t end = text.find('\n', from);
    end = end == std::string::npos ? text.size() : end + 1;
    const std::string_view line(text.data() + from, end - from);
    if (line.rfind(";LOG_QSO:", 0) == 0 || line.rfind("QSO:", 0) == 0) {
      lastFrom = from;
      lastEnd = end;
    }
    from = end;
  }
  if (lastFrom == std::string::npos) return {false, {"the log holds no QSO to wipe"}};
  // Lines after the wiped QSO are kept. The joined string is complete before replace begins, which
  // matters because `text` refers to the log's own text.
  log_.replace(text.substr(0, lastFrom) + text.substr(lastEnd));
  replayAll();
  setRadio(radio_);
  return {true, {}};
}

Status LiveModel::status(platform::UnixMilliseconds now) const {
  Status status;
  status.qsos = static_cast<int>(qsos_.size());
  status.dupes = dupes_;
  m_.GETMULTCOUNT(&status.mults);
  m_.GETTOTALSCORE(&status.score);
  int32_t cw = 0, ph = 0;
  m_.GETCWPOINTS(&cw);
  m_.GETPHPOINTS(&ph);
  status.points = contestMode_ == "PH" ? ph : cw;
  constexpr platform::UnixMilliseconds minute = 60'000;
  int last10 = 0, last60 = 0;
  // Walks back from the newest QSO and stops at the first that is an hour old or more, which
  // relies on qsos_ standing in time order. QSOs dated after `now` are passed over without ending
  // the walk.
  for (auto qso = qsos_.rbegin(); qso != qsos_.rend() && qso->when > now - 60 * minute; ++qso) {
    if (qso->when > now) continue;
    ++last60;
    if (qso->when > now - 10 * minute) ++last10;
  }
  // Ten minutes are scaled to an hour: 4 QSOs show as 24. The hour's count is a rate already.
  status.rate10 = last10 * 6;
  status.rate60 = last60;
  for (const Band& band : bands_) {
    const auto found = byBand_.find(band.name);
    // A band without a QSO still gets its row, so the table has every band in the order of the
    // plan.
    BandStatus row = found == byBand_.end() ? BandStatus{} : found->second;
    row.band = band.name;
    status.bands.push_back(row);
  }
  status.sessionStart = readText(m_.GETSTARTTIMEOFSESSION);
  status.sessionEnd = readText(m_.GETENDTIMEOFSESSION);
  // The module's remaining time shows only the part below a day; the
  // session's start and end (UTC, as the contest runs) give the whole span.
  std::string remaining = readText(m_.GETREMAINTIMEINSESSION);
  const size_t equals = remaining.find("= ");
  status.remaining = equals == std::string::npos ? remaining : remaining.substr(equals + 2);
  const platform::UnixMilliseconds start = sessionMilliseconds(status.sessionStart);
  const platform::UnixMilliseconds end = sessionMilliseconds(status.sessionEnd);
  // If either time did not read it is 0, the test fails, and the module's own text stays as the
  // remaining time.
  if (start != 0 && end > start) {
    if (now < start)
      status.remaining = spanText(end - start) + " (not begun)";
    else if (now >= end)
      status.remaining = "00:00:00 (over)";
    else
      status.remaining = spanText(end - now);
  }
  return status;
}

}  // namespace orb::host::live
