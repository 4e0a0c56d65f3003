#include "logs/replay.h"

#include <cctype>
#include <unordered_map>

#include "files/host_output.h"
#include "logs/dupe_table.h"
#include "logs/qso_minute.h"
#include "module/host_context.h"

namespace orb::host {

namespace {

// About the length of a dupe key, a call and its band ("DL1ABC_20").
constexpr size_t dupeKeyLength = 16;

// The module fills each buffer up to its capacity with zeros after the text.
struct Buffers {
  char key[textCapacity + 1] = {};
  char qsoLine[textCapacity + 1] = {};
  char dupeInfo[textCapacity + 1] = {};
  char logFileLine[textCapacity + 1] = {};
};

BandTally& tallyOf(std::vector<BandTally>& tallies, const std::string& band) {
  for (BandTally& tally : tallies)
    if (tally.band == band) return tally;
  tallies.push_back(BandTally{band});
  return tallies.back();
}

// Messages of a QSO that was logged and scored after all: shown as every
// other module message is.
void showMessages(const std::vector<std::string>& messages) {
  for (const std::string& message : messages) errorLine(messagePrefix + message);
}

}  // namespace

// The host's own dupe table holds one entry a scored QSO: its key (the
// module compares keys without regard to case) and where it was first used.
// The texts of a QSO's calls are made in buffers kept from QSO to QSO.
struct Replay::State {
  LoadedModule& module;
  const ModuleExports& m;
  std::string ownCall;
  LoggedLines onLogged;
  QsoObserver observer;
  std::vector<Band> plan;
  std::vector<std::string> files;  // the logs begun, by index
  std::string headerCall;
  std::string currentCall;
  bool callSet = false;
  DupeTable worked;
  Buffers buffers;
  std::string received, sent;
  std::function<bool(const std::string&)> hasCountry;
  std::unordered_map<std::string, size_t> withoutCountry;  // call: its place in the result
  bool showsMessages = true;
  ReplayResult result;

  State(LoadedModule& module, std::string ownCall, LoggedLines onLogged, QsoObserver observer)
      : module(module),
        m(module.exports()),
        ownCall(std::move(ownCall)),
        onLogged(std::move(onLogged)),
        observer(std::move(observer)) {}

  LineRef refOf(const FirstUse& use) const { return {files[use.file], use.line}; }

  void refuse(const LineRef& where, const LogQso& qso, bool logged,
              std::vector<std::string> messages, std::string reason = "") {
    Refusal refusal{where, qso.receivedCall, logged, std::move(messages), std::move(reason)};
    if (refusal.reason.empty()) refusal.reason = refusalMessages(refusal);
    result.refusals.push_back(std::move(refusal));
  }

  void add(const LogQso& qso);
};

Replay::Replay(LoadedModule& module, std::string ownCall, LoggedLines onLogged,
               QsoObserver observer)
    : state_(std::make_unique<State>(module, std::move(ownCall), std::move(onLogged),
                                     std::move(observer))) {
  state_->plan = readBands(state_->m);
  if (module.clockFixed()) state_->result.session = sessionWindow(state_->m);
  for (const Band& band : state_->plan) state_->result.bands.push_back(BandTally{band.name});
  state_->m.INITQSOIDNUMBER();
  state_->m.CLEARSCORE();
}

Replay::~Replay() = default;

void Replay::beginLog(const std::string& path, const std::string& headerCall) {
  state_->files.push_back(path);
  state_->headerCall = headerCall;
}

void Replay::addMalformed(const MalformedLine& bad) {
  state_->result.malformed.push_back({LineRef{state_->files.back(), bad.line}, bad});
}

void Replay::expectQsos(size_t qsos) {
  state_->worked.reserve(state_->worked.size() + qsos, dupeKeyLength);
}

void Replay::add(const LogQso& qso) { state_->add(qso); }

void Replay::hideMessages() { state_->showsMessages = false; }

void Replay::checkCountries(std::function<bool(const std::string& call)> hasCountry) {
  state_->hasCountry = std::move(hasCountry);
}

void Replay::State::add(const LogQso& qso) {
  ++result.qsoLines;
  const LineRef where{files.back(), qso.line};
  // 1. Own call, set again whenever it changes.
  const std::string& call = !ownCall.empty()      ? ownCall
                            : !headerCall.empty() ? headerCall
                                                  : qso.sentCall;
  if (!callSet || call != currentCall) {
    // Its messages are the log's, told with the report like every other.
    for (std::string& message : module.watchQuietly([&] { m.UPDATESENTCALL(call.c_str()); }))
      result.ownCallMessages.emplace_back(call, std::move(message));
    result.ownCalls.push_back(call);
    currentCall = call;
    callSet = true;
  }
  if (!qso.operatorId.empty()) m.SETOPERATORID(qso.operatorId.c_str());
  if (!qso.position.empty()) m.SETOPERATORPOSITION(qso.position.c_str());
  received.assign(qso.receivedCall).append(" ").append(qso.receivedRst).append(" ");
  received.append(qso.receivedExchange);
  auto tell = [&](const std::string& band, QsoOutcome::Kind kind) {
    if (observer) observer(QsoOutcome{qso, where, received, band, kind});
  };
  // A QSO outside the contest's session is no QSO of the contest: refused
  // before the module logs it, as one outside the band plan.
  if (const std::optional<SessionWindow>& session = result.session) {
    const std::optional<int64_t> minute = minuteOfQso(qso.date, qso.time);
    if (!minute || !session->holds(*minute)) {
      const std::string outside = "outside the contest's session, " + describeSession(*session);
      refuse(
          where, qso, false,
          {qso.date + " " + qso.time + (minute ? " lies " + outside : " is no real date and time")},
          minute ? outside : "no real date and time");
      ++(minute ? result.outsideSession : result.undatedQsos);
      tell("", QsoOutcome::Kind::NotLogged);
      return;
    }
  }
  // A frequency outside the band plan has no band to score on: the QSO is
  // refused before the module logs it (or counts its multiplier).
  const Band* band = bandOfFrequency(plan, qso.khz);
  if (!band) {
    refuse(where, qso, false,
           {std::to_string(qso.khz) + " kHz lies in no band of the contest's band plan"},
           "in no band of the contest's band plan");
    tell("", QsoOutcome::Kind::NotLogged);
    return;
  }
  // 2. Radio, mode and frequency.
  m.SETRADIOLOGPARMS(qso.radio, qso.mode.c_str(), static_cast<int32_t>(qso.khz * 1000));
  // 3. Dupe key and the host's dupe table.
  const char* key = buffers.key;
  buffers.key[0] = '\0';
  m.PARSESTRTODUPECHECKCALL(received.c_str(), buffers.key, textCapacity);
  // Looked up once LOGQSO has run, while the table's memory is fetched.
  const DupeTable::Probe probe = worked.probe(key);
  // 4. LOGQSO. A refused QSO is reported once, with the module's messages.
  sent.assign(qso.sentRst).append(" ").append(qso.sentExchange).append(":").append(qso.date);
  sent.append(" ").append(qso.time);
  buffers.qsoLine[0] = buffers.dupeInfo[0] = buffers.logFileLine[0] = '\0';
  orb_bool ok = 0;
  int32_t logged = 0;
  std::vector<std::string> logMessages = module.watchQuietly([&] {
    m.LOGQSO(sent.c_str(), received.c_str(), buffers.qsoLine, buffers.dupeInfo, buffers.logFileLine,
             0, &ok, textCapacity, 0, &logged, 0);
  });
  if (!ok) {
    refuse(where, qso, false, std::move(logMessages));
    tell(band->name, QsoOutcome::Kind::NotLogged);
    return;
  }
  if (showsMessages) showMessages(logMessages);
  const FirstUse* firstUse = worked.find(probe);
  const bool dupe = firstUse != nullptr;
  if (onLogged) onLogged(where, qso, buffers.qsoLine, buffers.logFileLine);
  // 5. ADDQSOPOINTS with the band plan's name of the frequency; a dupe is
  // logged but scores nothing.
  const std::string& bandName = band->name;
  if (dupe) {
    const std::vector<std::string> dupeMessages =
        module.watchQuietly([&] { m.ADDQSOPOINTS(key, bandName.c_str(), qso.mode.c_str(), 1); });
    if (showsMessages) showMessages(dupeMessages);
    result.dupes.push_back({where, qso.receivedCall, bandName, refOf(*firstUse)});
    ++tallyOf(result.bands, bandName).dupes;
    tell(bandName, QsoOutcome::Kind::Dupe);
    return;
  }
  worked.add(probe,
             FirstUse{static_cast<uint32_t>(files.size() - 1), static_cast<int32_t>(qso.line)});
  int32_t cwBefore = 0, phBefore = 0, cwAfter = 0, phAfter = 0;
  m.GETCWPOINTS(&cwBefore);
  m.GETPHPOINTS(&phBefore);
  std::vector<std::string> pointMessages =
      module.watchQuietly([&] { m.ADDQSOPOINTS(key, bandName.c_str(), qso.mode.c_str(), 0); });
  m.GETCWPOINTS(&cwAfter);
  m.GETPHPOINTS(&phAfter);
  if (!pointMessages.empty()) {
    refuse(where, qso, true, std::move(pointMessages));
    tell(bandName, QsoOutcome::Kind::NotScored);
    return;
  }
  if (hasCountry) {
    const std::string_view keyText = key;
    const std::string call(keyText.substr(0, keyText.find('_')));
    if (!hasCountry(call)) {
      const auto [known, added] = withoutCountry.emplace(call, result.withoutCountry.size());
      if (added) result.withoutCountry.push_back({call, where, 0});
      ++result.withoutCountry[known->second].qsos;
    }
  }
  BandTally& tally = tallyOf(result.bands, bandName);
  if (qso.mode == "CW") {
    ++tally.cwQsos;
    tally.cwPoints += cwAfter - cwBefore;
  } else {
    ++tally.phQsos;
    tally.phPoints += phAfter - phBefore;
  }
  tell(bandName, QsoOutcome::Kind::Scored);
}

ReplayResult Replay::finish() {
  // 6. The totals, as the module reports them.
  ReplayResult& result = state_->result;
  const ModuleExports& m = state_->m;
  m.GETCWPOINTS(&result.totals.cwPoints);
  m.GETPHPOINTS(&result.totals.phPoints);
  m.GETMULTCOUNT(&result.totals.multipliers);
  m.GETTOTALSCORE(&result.totals.score);
  return std::move(result);
}

LogText readLogForReplay(const std::string& path) {
  LogText log;
  log.path = path;
  log.text = readLogText(systemPath(path));
  log.overview = overviewOf(log.text);
  return log;
}

void replayLogText(Replay& replay, const std::string& path, const std::string& headerCall,
                   std::string_view text, const LineHooks& hooks) {
  replay.beginLog(path, headerCall);
  LogLineReader reader(text);
  LogLine line;
  while (reader.next(line)) {
    const bool chosen = line.kind != LogLine::Kind::Qso || !hooks.only || hooks.only(line.qso);
    if (line.kind == LogLine::Kind::Qso && chosen) replay.add(line.qso);
    if (line.kind == LogLine::Kind::Malformed && !hooks.only) replay.addMalformed(line.malformed);
    if (hooks.after) hooks.after(line);
  }
}

void replayLogText(Replay& replay, const LogText& log, const LineHooks& hooks) {
  replayLogText(replay, log.path, log.overview.headerCall, log.text, hooks);
}

std::string describe(const LineRef& where, bool withFile) {
  if (withFile) return where.file + ":" + std::to_string(where.line);
  return "line " + std::to_string(where.line);
}

std::string refusalMessages(const Refusal& refusal) {
  std::string messages;
  for (const std::string& message : refusal.messages)
    messages += (messages.empty() ? "" : " / ") + message;
  return messages.empty() ? "no message" : messages;
}

std::string bandInMetres(const std::string& band) {
  if (band.empty()) return band;
  for (unsigned char c : band)
    if (!std::isdigit(c)) return band;
  return band + " m";
}

std::string describeDupe(const Dupe& dupe, bool withFile) {
  return dupe.call + " on " + bandInMetres(dupe.band) + ", " + describe(dupe.where, withFile) +
         ", first worked at " + describe(dupe.first, withFile);
}

}  // namespace orb::host
