#include "report/report_data.h"

#include <algorithm>
#include <cstdio>

#include "base/options.h"
#include "logs/log_scoring.h"
#include "module/module_api.h"
#include "module/session_window.h"
#include "text/ascii.h"

namespace orb::host {

namespace {

// Charts of a log whose session the module does not tell span the log's
// own hours, at most this many from its first QSO.
constexpr int maxOwnHours = 7 * 24;

// The module's "mm/dd/yyyy hh:nn:ss" (a session's start or end).
std::optional<int64_t> minuteOfSessionText(const std::string& text) {
  int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
  if (std::sscanf(text.c_str(), "%d/%d/%d %d:%d:%d", &month, &day, &year, &hour, &minute,
                  &second) != 6 ||
      !isRealDay(year, month, day) || hour < 0 || hour > 23 || minute < 0 || minute > 59)
    return std::nullopt;
  return minuteOf(year, month, day, hour, minute);
}

int64_t floorHour(int64_t minute) {
  return minute >= 0 ? minute / 60 * 60 : (minute - 59) / 60 * 60;
}

// One QSO as the charts need it.
struct QsoMark {
  std::optional<int64_t> minute;
  int band = -1;  // index into the band plan for a QSO that counted
  RunningTotals after;
};

ContestHours hoursOf(std::optional<int64_t> sessionStart, std::optional<int64_t> sessionEnd,
                     const std::vector<QsoMark>& marks) {
  ContestHours hours;
  if (sessionStart && sessionEnd && *sessionEnd > *sessionStart) {
    hours.startMinute = floorHour(*sessionStart);
    hours.hours = static_cast<int>((*sessionEnd - hours.startMinute + 59) / 60);
    hours.fromModule = true;
    return hours;
  }
  std::optional<int64_t> first, last;
  for (const QsoMark& mark : marks) {
    if (!mark.minute) continue;
    if (!first) first = mark.minute;
    first = std::min(*first, *mark.minute);
    last = std::max(last.value_or(*mark.minute), *mark.minute);
  }
  if (!first) return ContestHours{0, 1, false};
  hours.startMinute = floorHour(*first);
  hours.hours =
      static_cast<int>(std::clamp<int64_t>((*last - hours.startMinute) / 60 + 1, 1, maxOwnHours));
  return hours;
}

}  // namespace

LogReport reportOfLog(LoadedModule& module, const std::string& definition, const LogFile& log,
                      const ContinentOfCall& continentOf) {
  const ModuleExports& m = module.exports();
  LogReport report;
  report.path = log.path;
  // The session of the year most QSOs share, as score holds a log to it.
  const auto [yearDate, yearTime] = yearQsoOf(log);
  setClockToQso(module, minuteOfQso(yearDate, yearTime));

  std::vector<QsoMark> marks;
  marks.reserve(log.qsos.size());
  RunningTotals running;
  int64_t points = 0;
  int32_t prefixIndex = -1;
  std::optional<int64_t> sessionStart, sessionEnd;
  auto observe = [&](const QsoOutcome& outcome) {
    if (prefixIndex < 0) {
      prefixIndex = prefixCheckIndex(m);
      report.bands.clear();
      for (const Band& band : readBands(m)) report.bands.push_back(band.name);
      report.continents.assign(continentCount, std::vector<ContinentCount>(report.bands.size()));
    }
    QsoMark mark;
    mark.minute = minuteOfQso(outcome.qso.date, outcome.qso.time);
    if (outcome.kind == QsoOutcome::Kind::Scored) {
      ++running.qsos;
      const auto band = std::find(report.bands.begin(), report.bands.end(), outcome.band);
      if (band != report.bands.end()) mark.band = static_cast<int>(band - report.bands.begin());
    }
    const int32_t before = running.multipliers;
    m.GETMULTCOUNT(&running.multipliers);
    m.GETTOTALSCORE(&running.score);
    int32_t cwPoints = 0, phPoints = 0;
    m.GETCWPOINTS(&cwPoints);
    m.GETPHPOINTS(&phPoints);
    const int64_t pointsNow = int64_t{cwPoints} + phPoints;
    if (mark.band >= 0) {
      int32_t continent = continentOf ? continentOf(outcome.qso.receivedCall) : 0;
      if (continent < 0 || continent >= continentCount) continent = 0;
      ContinentCount& count = report.continents[continent][mark.band];
      ++count.qsos;
      count.points += pointsNow - points;
    }
    points = pointsNow;
    if (running.multipliers > before) {
      char prefix[textCapacity + 1] = {};
      m.PARSESTRTOCHECKATINDEX(prefixIndex, outcome.receivedText.c_str(), prefix,
                               multiplierCapacity, 0);
      report.multipliers.push_back({prefix, outcome.band, outcome.qso.receivedCall, mark.minute});
    }
    mark.after = running;
    if (mark.minute && !marks.empty() && marks.back().minute && *mark.minute < *marks.back().minute)
      report.inTimeOrder = false;
    marks.push_back(mark);
  };
  auto readSession = [&] {
    if (report.bands.empty()) {
      for (const Band& band : readBands(m)) report.bands.push_back(band.name);
      report.continents.assign(continentCount, std::vector<ContinentCount>(report.bands.size()));
    }
    sessionStart = minuteOfSessionText(readText(m.GETSTARTTIMEOFSESSION));
    sessionEnd = minuteOfSessionText(readText(m.GETENDTIMEOFSESSION));
  };
  report.result = scoreLog(module, definition, log, "", observe, readSession);
  report.call = report.result.ownCalls.empty() ? log.headerCall : report.result.ownCalls.front();

  report.hours = hoursOf(sessionStart, sessionEnd, marks);
  const int hours = report.hours.hours;
  const int64_t start = report.hours.startMinute;
  report.rate.assign(hours, std::vector<int>(report.bands.size(), 0));
  // best[k]: the totals after the last QSO made before the end of hour k - 1
  // (k = 0: before the start). The module's totals only grow, so the
  // largest is the latest.
  std::vector<RunningTotals> best(hours + 1);
  for (const QsoMark& mark : marks) {
    const bool inside = mark.minute && *mark.minute >= start && *mark.minute < start + hours * 60;
    if (mark.band >= 0) {
      if (inside)
        ++report.rate[(*mark.minute - start) / 60][mark.band];
      else
        ++report.outsideHours;
    }
    if (!mark.minute || *mark.minute >= start + hours * 60) continue;
    const size_t slot = *mark.minute < start ? 0 : (*mark.minute - start) / 60 + 1;
    RunningTotals& at = best[slot];
    at.qsos = std::max(at.qsos, mark.after.qsos);
    at.multipliers = std::max(at.multipliers, mark.after.multipliers);
    at.score = std::max(at.score, mark.after.score);
  }
  for (size_t k = 1; k < best.size(); ++k) {
    best[k].qsos = std::max(best[k].qsos, best[k - 1].qsos);
    best[k].multipliers = std::max(best[k].multipliers, best[k - 1].multipliers);
    best[k].score = std::max(best[k].score, best[k - 1].score);
  }
  report.atHour = std::move(best);
  return report;
}

}  // namespace orb::host
