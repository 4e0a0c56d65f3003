/*
 * Feeds the QSOs of one or more logs through the module in log order and gathers its answers:
 * stored lines, refusals, dupes, tallies by band and totals. Both entry points run the same loop,
 * which clears the module's score once at the start, so several logs are scored together against
 * one dupe table. The module carries state from call to call, so own call, operator and radio are
 * set before LOGQSO, and ADDQSOPOINTS follows only for a QSO that was logged. A given observer
 * hears of each QSO once, with its outcome.
 */
#include "replay.h"

#include <map>
#include <span>

#include "text/ascii.h"

namespace orb::host {

namespace {

// Made anew and zeroed for each QSO, so a line the module does not write stays empty instead of
// repeating the previous QSO's.
struct Buffers {
  char qsoLine[kTextCapacity + 1] = {};
  char dupeInfo[kTextCapacity + 1] = {};
  char logFileLine[kTextCapacity + 1] = {};
};

std::string dupeKeyOf(const ModuleExports& m, const std::string& receivedText) {
  char key[kTextCapacity + 1] = {};
  m.PARSESTRTODUPECHECKCALL(receivedText.c_str(), key, kTextCapacity);
  return key;
}

// The bands of the plan are entered before the replay starts, so a tally is added only for a name
// outside it. Adding one can move the vector's elements, so the returned reference must not be
// kept across another call.
BandTally& tallyOf(std::vector<BandTally>& tallies, const std::string& band) {
  for (BandTally& tally : tallies)
    if (tally.band == band) return tally;
  tallies.push_back(BandTally{band});
  return tallies.back();
}

ReplayResult replaySpan(LoadedModule& module, const LogFile* logs, size_t count,
                        const std::string& ownCall, const QsoObserver& observer) {
  const ModuleExports& m = module.exports();
  ReplayResult result;
  const std::vector<Band> plan = readBands(m);
  for (const Band& band : plan) result.bands.push_back(BandTally{band.name});
  // The host's own dupe table: dupe key to the QSO that first used it.
  std::map<std::string, LineRef, text::LessIgnoreCase> worked;
  std::string currentCall;
  // Tells "nothing set yet" from an empty call. Without it an empty first call would equal the
  // initial `currentCall` and never reach the module.
  bool callSet = false;
  m.INITQSOIDNUMBER();
  m.CLEARSCORE();
  for (const LogFile& log : std::span(logs, count)) {
    for (const MalformedLine& bad : log.malformed)
      result.malformed.push_back({LineRef{log.path, bad.line}, bad});
    for (const LogQso& qso : log.qsos) {
      // Counts refused QSOs and dupes as well, but not the malformed lines gathered above.
      ++result.qsoLines;
      const LineRef where{log.path, qso.line};
      // 1. Own call, set again whenever it changes.
      std::string call = !ownCall.empty()          ? ownCall
                         : !log.headerCall.empty() ? log.headerCall
                                                   : qso.sentCall;
      if (!callSet || call != currentCall) {
        m.UPDATESENTCALL(call.c_str());
        // Records changes, not distinct calls: own calls A, B, A leave three entries.
        result.ownCalls.push_back(call);
        currentCall = call;
        callSet = true;
      }
      // An empty operator or position makes no call, so the host does not reset what an earlier
      // QSO set.
      if (!qso.operatorId.empty()) m.SETOPERATORID(qso.operatorId.c_str());
      if (!qso.position.empty()) m.SETOPERATORPOSITION(qso.position.c_str());
      const std::string received =
          qso.receivedCall + " " + qso.receivedRst + " " + qso.receivedExchange;
      auto tell = [&](const std::string& band, QsoOutcome::Kind kind) {
        if (observer) observer(QsoOutcome{qso, where, received, band, kind});
      };
      // A frequency outside the band plan has no band to score on: the QSO
      // is refused before the module logs it (or counts its multiplier).
      const Band* band = bandOfFrequency(plan, qso.khz);
      if (!band) {
        // The false marks a QSO that was never logged; the refusal further down with true is one
        // that was logged but not scored.
        result.refusals.push_back(
            {where,
             qso.receivedCall,
             false,
             {std::to_string(qso.khz) + " kHz lies in no band of the contest's band plan"}});
        tell("", QsoOutcome::Kind::NotLogged);
        continue;
      }
      // 2. Radio, mode and frequency.
      m.SETRADIOLOGPARMS(qso.radio, qso.mode.c_str(), static_cast<int32_t>(qso.khz * 1000));
      // 3. Dupe key and the host's dupe table.
      const std::string key = dupeKeyOf(m, received);
      // Looked up before LOGQSO but entered only after it succeeds, so a refused QSO does not turn
      // a later one into a dupe.
      const auto firstUse = worked.find(key);
      const bool dupe = firstUse != worked.end();
      // 4. LOGQSO.
      const std::string sent =
          qso.sentRst + " " + qso.sentExchange + ":" + qso.date + " " + qso.time;
      Buffers buffers;
      orb_bool ok = 0;
      int32_t logged = 0;
      const std::vector<std::string> logMessages = module.watch([&] {
        m.LOGQSO(sent.c_str(), received.c_str(), buffers.qsoLine, buffers.dupeInfo,
                 buffers.logFileLine, 0, &ok, kTextCapacity, 0, &logged, 0);
      });
      // Only `ok` decides whether the QSO was logged. The messages serve as the reasons for a
      // refusal and are dropped when it was accepted.
      if (!ok) {
        result.refusals.push_back({where, qso.receivedCall, false, logMessages});
        tell(band->name, QsoOutcome::Kind::NotLogged);
        continue;
      }
      // These three lists grow together, dupes included, so the same index in each belongs to the
      // same QSO.
      result.storedLines.emplace_back(buffers.qsoLine);
      result.storedFrom.push_back(where);
      result.logFileLines.emplace_back(buffers.logFileLine);
      // 5. ADDQSOPOINTS with the band plan's name of the frequency; a dupe
      // is logged but scores nothing.
      const std::string& bandName = band->name;
      if (dupe) {
        module.watch([&] { m.ADDQSOPOINTS(key.c_str(), bandName.c_str(), qso.mode.c_str(), 1); });
        result.dupes.push_back({where, key, firstUse->second});
        ++tallyOf(result.bands, bandName).dupes;
        tell(bandName, QsoOutcome::Kind::Dupe);
        continue;
      }
      // Entered before the points are added, so a QSO that then fails to score still makes its
      // repeat a dupe. Dupes never get here, which keeps the entry at the first use.
      worked.emplace(key, where);
      // The exports give running totals, so a QSO's own points are the difference around
      // ADDQSOPOINTS: 120 before and 123 after make 3.
      int32_t cwBefore = 0, phBefore = 0, cwAfter = 0, phAfter = 0;
      m.GETCWPOINTS(&cwBefore);
      m.GETPHPOINTS(&phBefore);
      const std::vector<std::string> pointMessages =
          module.watch([&] { m.ADDQSOPOINTS(key.c_str(), bandName.c_str(), qso.mode.c_str(), 0); });
      m.GETCWPOINTS(&cwAfter);
      m.GETPHPOINTS(&phAfter);
      // Any message while adding points counts as a failure to score. The QSO is then left out of
      // the band tallies, while the totals at the end still come from the module itself.
      if (!pointMessages.empty()) {
        result.refusals.push_back({where, qso.receivedCall, true, pointMessages});
        tell(bandName, QsoOutcome::Kind::NotScored);
        continue;
      }
      BandTally& tally = tallyOf(result.bands, bandName);
      // Every mode other than the exact text "CW" is tallied in the phone columns.
      if (qso.mode == "CW") {
        ++tally.cwQsos;
        tally.cwPoints += cwAfter - cwBefore;
      } else {
        ++tally.phQsos;
        tally.phPoints += phAfter - phBefore;
      }
      tell(bandName, QsoOutcome::Kind::Scored);
    }
  }
  // 6. The totals, as the module reports them.
  m.GETCWPOINTS(&result.totals.cwPoints);
  m.GETPHPOINTS(&result.totals.phPoints);
  m.GETMULTCOUNT(&result.totals.multipliers);
  m.GETTOTALSCORE(&result.totals.score);
  return result;
}

}  // namespace

std::string describe(const LineRef& where, bool withFile) {
  if (withFile) return where.file + ":" + std::to_string(where.line);
  return "line " + std::to_string(where.line);
}

ReplayResult replayLogs(LoadedModule& module, const std::vector<LogFile>& logs,
                        const std::string& ownCall, const QsoObserver& observer) {
  return replaySpan(module, logs.data(), logs.size(), ownCall, observer);
}

ReplayResult replayLog(LoadedModule& module, const LogFile& log, const std::string& ownCall,
                       const QsoObserver& observer) {
  // Passes the single log as an array of one, without copying it.
  return replaySpan(module, &log, 1, ownCall, observer);
}

}  // namespace orb::host
