// Log checking across the logs of one contest: every QSO compared with the
// other station's log. A QSO is looked for by band, mode and the pair of
// calls in one hash table over all logs, so the cost grows with the QSOs,
// never with pairs of logs. Nothing here talks to the module: the QSOs come
// in with what the score replay said of them (crosscheck_logs.h).
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace orb::host {

// Texts (calls, exchanges, band and mode names, notes) held once and named
// by a number; 0 is the empty text.
class NameTable {
 public:
  NameTable() { texts_.emplace_back(); }
  uint32_t id(std::string_view text);
  // The id of a text already held, or 0.
  uint32_t find(std::string_view text) const;
  const std::string& text(uint32_t id) const { return texts_[id]; }
  size_t size() const { return texts_.size(); }

 private:
  std::deque<std::string> texts_;                       // a deque: its strings never move
  std::unordered_map<std::string_view, uint32_t> ids_;  // views into texts_
};

// A QSO's checking status.
enum class QsoStatus : uint8_t {
  Ok,
  BustedExchange,
  Nil,
  BustedCall,
  Unique,
  Unchecked,
  Dupe,
  OutsidePeriod,
  Refused,
};
inline constexpr int qsoStatusCount = 9;

// "ok", "busted-exchange", ...
const char* statusName(QsoStatus status);
// Ok, Unique and Unchecked QSOs keep their credit.
bool keepsCredit(QsoStatus status);
// A nil and a busted call cost a penalty besides the QSO.
bool isPenalised(QsoStatus status);

// What scoring the log on its own made of the QSO.
enum class ReplayKind : uint8_t { Counted, Dupe, OutsidePeriod, Refused };

// The minute of a QSO line whose date or time could not be read.
inline constexpr int32_t noMinute = INT32_MIN;

struct CheckQso {
  // From the log and its replay.
  int32_t line = 0;
  int32_t minute = 0;               // the logged date and time in minutes since 2000-01-01
  uint32_t worked = 0;              // the call as logged, in capitals
  uint32_t sent = 0, received = 0;  // the serials, without leading zeros
  uint32_t band = 0, mode = 0;      // the band plan's name, "CW" or "PH"
  uint32_t note = 0;                // why the module refused it
  int32_t points = 0;               // what the module gave it
  ReplayKind kind = ReplayKind::Counted;
  // The finding.
  QsoStatus status = QsoStatus::Refused;
  int32_t otherLog = -1, otherQso = -1;  // the matched QSO (or the log of a nil)
  uint32_t correctCall = 0;              // a busted call's station
};

struct CheckLog {
  uint32_t call = 0;  // the log's own call
  std::vector<CheckQso> qsos;
  int32_t clockOffset = 0;  // minutes its clock ran ahead of the others
};

struct MatchRules {
  int window = 5;  // minutes
};

// Sets the status, match and correction of every QSO of `logs`, and each
// log's clock offset, on up to `threads` threads. Calls are compared as
// held in `names`; a call that owns two logs counts only the first.
void matchLogs(std::vector<CheckLog>& logs, const NameTable& names, const MatchRules& rules,
               int threads = 1);

// True when `a` becomes `b` by at most `limit` single-character inserts,
// deletes or changes.
bool withinEdits(std::string_view a, std::string_view b, int limit);

// A serial as compared: capitals, leading zeros taken off ("0" stays).
std::string normalSerial(std::string_view serial);

// Minutes since 2000-01-01 00:00 of "YYYY-MM-DD" and "HHMM"; false when
// either is no such date or time (as minuteOfQso reads them).
bool minuteOf(std::string_view date, std::string_view time, int32_t& minute);

}  // namespace orb::host
