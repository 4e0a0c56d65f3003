#include "report/report_data.h"

#include <algorithm>
#include <cstdio>
#include <tuple>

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

// The hours the charts span: the module's session when it names one, else
// the log's own span from its first QSO, at most maxOwnHours.
ContestHours hoursOf(std::optional<int64_t> sessionStart, std::optional<int64_t> sessionEnd,
                     std::optional<int64_t> first, std::optional<int64_t> last) {
  ContestHours hours;
  if (sessionStart && sessionEnd && *sessionEnd > *sessionStart) {
    hours.startMinute = floorHour(*sessionStart);
    hours.hours = static_cast<int>((*sessionEnd - hours.startMinute + 59) / 60);
    hours.fromModule = true;
    return hours;
  }
  if (!first) return ContestHours{0, 1, false};
  hours.startMinute = floorHour(*first);
  hours.hours =
      static_cast<int>(std::clamp<int64_t>((*last - hours.startMinute) / 60 + 1, 1, maxOwnHours));
  return hours;
}

// The earliest and the latest time of the log's QSOs, read from its text.
std::pair<std::optional<int64_t>, std::optional<int64_t>> spanOfQsos(std::string_view text) {
  std::optional<int64_t> first, last;
  LogLineReader reader(text);
  LogLine line;
  while (reader.next(line)) {
    if (line.kind != LogLine::Kind::Qso) continue;
    const std::optional<int64_t> minute = minuteOfQso(line.qso.date, line.qso.time);
    if (!minute) continue;
    first = std::min(first.value_or(*minute), *minute);
    last = std::max(last.value_or(*minute), *minute);
  }
  return {first, last};
}

// The counts of the charts, kept as the QSOs come: the counted QSOs of
// each hour and band, and the module's totals at the end of every hour.
class HourCounts {
 public:
  HourCounts(LogReport& report) : report_(report) {
    const ContestHours& hours = report.hours;
    report.rate.assign(hours.hours, std::vector<int>(report.bands.size(), 0));
    report.atHour.assign(hours.hours + 1, RunningTotals{});
  }

  // A QSO at `minute`, counted on the band of index `band` (-1: not
  // counted), with the module's totals after it.
  void add(std::optional<int64_t> minute, int band, const RunningTotals& after) {
    const int64_t start = report_.hours.startMinute;
    const int64_t end = start + int64_t{report_.hours.hours} * 60;
    const bool inside = minute && *minute >= start && *minute < end;
    if (band >= 0) {
      if (inside)
        ++report_.rate[(*minute - start) / 60][band];
      else
        ++report_.outsideHours;
    }
    if (!minute || *minute >= end) return;
    // atHour[k]: the totals after the last QSO made before the end of hour
    // k - 1 (k = 0: before the start). The module's totals only grow, so the
    // largest is the latest.
    const size_t slot = *minute < start ? 0 : (*minute - start) / 60 + 1;
    RunningTotals& at = report_.atHour[slot];
    at.qsos = std::max(at.qsos, after.qsos);
    at.multipliers = std::max(at.multipliers, after.multipliers);
    at.score = std::max(at.score, after.score);
  }

  // Each hour's totals are at least those of the hour before.
  void finish() {
    std::vector<RunningTotals>& best = report_.atHour;
    for (size_t k = 1; k < best.size(); ++k) {
      best[k].qsos = std::max(best[k].qsos, best[k - 1].qsos);
      best[k].multipliers = std::max(best[k].multipliers, best[k - 1].multipliers);
      best[k].score = std::max(best[k].score, best[k - 1].score);
    }
  }

 private:
  LogReport& report_;
};

}  // namespace

LogReport reportOfLog(LoadedModule& module, const std::string& definition, const LogText& log,
                      const ContinentOfCall& continentOf) {
  const ModuleExports& m = module.exports();
  LogReport report;
  report.path = log.path;
  // The session of the year most QSOs share, as score holds a log to it.
  setClockToQso(module, minuteOfQso(log.overview.firstDate, log.overview.firstTime));

  std::optional<HourCounts> counts;
  RunningTotals running;
  int64_t points = 0;
  int32_t prefixIndex = -1;
  std::optional<int64_t> previousMinute;  // of the QSO before
  // Before the first QSO, with the contest open: the band plan and the
  // hours the charts span.
  auto beforeQsos = [&](const ModuleExports&) {
    for (const Band& band : readBands(m)) report.bands.push_back(band.name);
    report.continents.assign(continentCount, std::vector<ContinentCount>(report.bands.size()));
    const std::optional<int64_t> sessionStart =
        minuteOfSessionText(readText(m.GETSTARTTIMEOFSESSION));
    const std::optional<int64_t> sessionEnd = minuteOfSessionText(readText(m.GETENDTIMEOFSESSION));
    std::optional<int64_t> first, last;
    if (!sessionStart || !sessionEnd || *sessionEnd <= *sessionStart)
      std::tie(first, last) = spanOfQsos(log.text);
    report.hours = hoursOf(sessionStart, sessionEnd, first, last);
    counts.emplace(report);
    return true;
  };
  auto observe = [&](const QsoOutcome& outcome) {
    if (prefixIndex < 0) prefixIndex = prefixCheckIndex(m);
    const std::optional<int64_t> minute = minuteOfQso(outcome.qso.date, outcome.qso.time);
    int band = -1;
    if (outcome.kind == QsoOutcome::Kind::Scored) {
      ++running.qsos;
      const auto found = std::find(report.bands.begin(), report.bands.end(), outcome.band);
      if (found != report.bands.end()) band = static_cast<int>(found - report.bands.begin());
    }
    const int32_t before = running.multipliers;
    m.GETMULTCOUNT(&running.multipliers);
    m.GETTOTALSCORE(&running.score);
    int32_t cwPoints = 0, phPoints = 0;
    m.GETCWPOINTS(&cwPoints);
    m.GETPHPOINTS(&phPoints);
    const int64_t pointsNow = int64_t{cwPoints} + phPoints;
    if (band >= 0) {
      int32_t continent = continentOf ? continentOf(outcome.qso.receivedCall) : 0;
      if (continent < 0 || continent >= continentCount) continent = 0;
      ContinentCount& count = report.continents[continent][band];
      ++count.qsos;
      count.points += pointsNow - points;
    }
    points = pointsNow;
    if (running.multipliers > before) {
      char prefix[textCapacity + 1] = {};
      m.PARSESTRTOCHECKATINDEX(prefixIndex, outcome.receivedText.c_str(), prefix,
                               multiplierCapacity, 0);
      report.multipliers.push_back({prefix, outcome.band, outcome.qso.receivedCall, minute});
    }
    if (minute && previousMinute && *minute < *previousMinute) report.inTimeOrder = false;
    previousMinute = minute;
    counts->add(minute, band, running);
  };
  ScoreSteps steps;
  steps.beforeReplay = beforeQsos;
  steps.observer = observe;
  report.result = *scoreLog(module, definition, log, steps);
  report.call =
      report.result.ownCalls.empty() ? log.overview.headerCall : report.result.ownCalls.front();
  counts->finish();
  return report;
}

}  // namespace orb::host
