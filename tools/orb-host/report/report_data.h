// What the report shows of one log, gathered while the module scores it:
// the score summary, the counted QSOs of every contest hour and band, the
// module's running totals at the end of every hour, and the multipliers in
// the order they were first worked, each with its band.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "logs/log_reader.h"
#include "logs/qso_minute.h"
#include "logs/replay.h"
#include "module/loaded_module.h"

namespace orb::host {

// The hours the charts span: `hours` whole hours from `startMinute`.
struct ContestHours {
  int64_t startMinute = 0;
  int hours = 0;
  bool fromModule = false;  // the module's session, not the log's own span
};

// The module's totals after a QSO.
struct RunningTotals {
  int qsos = 0;  // QSOs that counted (neither dupe nor refused)
  int32_t multipliers = 0, score = 0;
};

struct WorkedMultiplier {
  std::string prefix;
  std::string band;  // the band it was first worked on
  std::string call;  // the worked station that brought it
  std::optional<int64_t> minute;
};

// The counted QSOs with the stations of one continent on one band, and
// their points.
struct ContinentCount {
  int qsos = 0;
  int64_t points = 0;
};

// The continent of a worked call: 1 NA, 2 SA, 3 EU, 4 AS, 5 AF, 6 OC, 0
// unknown.
using ContinentOfCall = std::function<int32_t(const std::string& call)>;
inline constexpr int continentCount = 7;

struct LogReport {
  std::string path;  // as the user gave it
  std::string call;  // the own call the log was scored with
  ReplayResult result;
  ContestHours hours;
  std::vector<std::string> bands;             // the band plan's names
  std::vector<std::vector<int>> rate;         // [hour][band]: QSOs that counted
  std::vector<RunningTotals> atHour;          // [0] at the start, [h + 1] at the end of hour h
  std::vector<WorkedMultiplier> multipliers;  // in the order first worked
  std::vector<std::vector<ContinentCount>> continents;  // [continent][band]
  int outsideHours = 0;     // counted QSOs before or after the charted hours
  bool inTimeOrder = true;  // every QSO at or after the one before it
};

// Scores `log` on its own with the contest of `definition` (a fresh open)
// and gathers its report. The module's clock is set to the log's first QSO
// before the open, so that its session is the contest that QSO belongs to.
// `continentOf` places each worked station.
LogReport reportOfLog(LoadedModule& module, const std::string& definition, const LogText& log,
                      const ContinentOfCall& continentOf);

}  // namespace orb::host
