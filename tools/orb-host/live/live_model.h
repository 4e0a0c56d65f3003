// The live session's model: the module with the contest open, the log
// replayed into it, and everything the screen shows, with no drawing and
// no network in it. The module decides: the dupe key, the multiplier, the
// QSO line and the score come from its exports; the host keeps its dupe
// table and the multipliers worked, as a logging host does. The country,
// continent and points of a call being typed come from the core library's
// tables (no export tells them), the same code the module runs.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "live/live_log_file.h"
#include "logs/replay.h"
#include "module/call_explainer.h"
#include "module/loaded_module.h"
#include "module/module_api.h"

namespace orb::host::live {

// One QSO of the log as the screen lists it.
struct LoggedQso {
  int serial = 0;  // the serial sent
  std::string date, time;
  std::string call, exchange;  // received
  std::string band, mode;
  int64_t khz = 0;
  bool dupe = false, newMult = false;
  int32_t points = 0;
  platform::UnixMilliseconds when = 0;  // of its date and time, UTC
};

// What the module answers about the call being typed.
struct CallReport {
  std::string call;    // the call sign the module finds in the text; empty for none
  std::string prefix;  // the multiplier the module derives
  bool dupe = false;
  const LoggedQso* earlier = nullptr;  // the QSO it duplicates
  bool newMult = false;
  CallAnswer facts;
  int32_t points = 0;  // on the current band; 0 for a dupe
};

struct BandStatus {
  std::string band;
  int qsos = 0, dupes = 0, mults = 0;  // mults first worked on the band
  int32_t points = 0;
};

struct Status {
  int qsos = 0, dupes = 0;
  int32_t mults = 0, points = 0, score = 0;
  int rate10 = 0, rate60 = 0;  // QSOs an hour over the last 10 and 60 minutes
  std::vector<BandStatus> bands;
  std::string sessionStart, sessionEnd, remaining;  // as the module writes them
};

// A spot of the band map: the module's listing of the band's spots that
// pass its filter, in its order, marked for the own log.
struct MapSpot {
  std::string call, spotter;
  int64_t khz = 0;
  int age = 0;  // minutes
  bool dupe = false, newMult = false;
};

// The radio as the module is told of it.
struct Radio {
  int64_t hz = 0;
  std::string mode = "CW";  // "CW" or "PH"
};

class LiveModel {
 public:
  // Opens the contest in the module (and in the core library, for the call
  // facts), sets the own call, names the log and replays it.
  LiveModel(LoadedModule& module, HostPlatform& platform, const std::string& definition,
            const std::string& ownCall, LiveLogFile& log);
  ~LiveModel();
  LiveModel(const LiveModel&) = delete;
  LiveModel& operator=(const LiveModel&) = delete;

  const std::string& ownCall() const { return ownCall_; }
  const std::string& contestName() const { return contestName_; }
  const std::vector<Band>& bands() const { return bands_; }
  // QSO lines of the log that the replay could not log (outside the band
  // plan, refused by the module): kept in the file, not counted.
  int refusedOnReplay() const { return refusedOnReplay_; }
  // The messages of the open: the contest loaded with problems.
  const std::vector<std::string>& loadProblems() const { return loadProblems_; }

  const Radio& radio() const { return radio_; }
  // The band plan's band of the radio's frequency, or null outside it.
  const Band* currentBand() const;
  void setRadio(const Radio& radio);
  // Moves to the next (+1) or previous (-1) band of the plan, at the same
  // offset from its lower edge as the radio had, or its lower edge.
  void stepBand(int direction);
  void toggleMode();
  // The report a QSO is logged with on the current mode.
  std::string defaultReport() const { return radio_.mode == "PH" ? "59" : "599"; }
  int nextSerial() const;

  CallReport report(const std::string& typed) const;

  struct Outcome {
    bool logged = false;
    std::vector<std::string> messages;  // the module's, or why nothing was logged
  };
  // Logs a QSO with `call` and the received exchange `exchange` at the
  // clock's time: LOGQSO and the score through the same road as a replay,
  // then the module's line on disk. Nothing is logged when the module
  // refuses it.
  Outcome logQso(const std::string& call, const std::string& exchange);
  // Removes the last QSO from the log file and replays the rest.
  Outcome wipeLast();

  const std::vector<LoggedQso>& qsos() const { return qsos_; }

  // Hands a spot line to the module's spot store; true when it was new or
  // fresher news of a stored spot.
  bool addSpot(const std::string& spotLine);
  // The band map of the current band.
  std::vector<MapSpot> bandMap() const;
  Status status(platform::UnixMilliseconds now) const;

 private:
  void replayAll();
  void observe(const QsoOutcome& outcome);
  std::string upperKey(const std::string& key) const;

  LoadedModule& module_;
  HostPlatform& platform_;
  const ModuleExports& m_;
  std::string ownCall_, contestName_, contestMode_;
  LiveLogFile& log_;
  std::unique_ptr<OpenContest> contest_;
  std::unique_ptr<CallExplainer> core_;
  std::vector<std::string> loadProblems_;
  std::vector<Band> bands_;
  int32_t prefixIndex_ = 3;
  Radio radio_;

  std::unique_ptr<Replay> replay_;
  std::vector<LoggedQso> qsos_;
  std::unordered_map<std::string, size_t> worked_;  // dupe key in capitals -> first QSO
  std::unordered_set<std::string> multsWorked_;     // prefixes in capitals
  std::unordered_map<std::string, BandStatus> byBand_;
  int dupes_ = 0;
  int refusedOnReplay_ = 0;
  int32_t pointsSeen_ = 0;
  // While a QSO is logged live: its line goes to the file, and what befell it.
  bool live_ = false;
  std::string pendingLine_;
  bool sawOutcome_ = false;
  int nextLogLine_ = 0;
};

}  // namespace orb::host::live
