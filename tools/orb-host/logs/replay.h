// The road of one QSO, as a logging host walks it for every QSO of a log:
// own call, the contest's session (a QSO outside it is refused), the band
// of its frequency in the band plan (a QSO outside every band is refused),
// radio parameters, dupe key and the host's own dupe table, LOGQSO,
// ADDQSOPOINTS with the band's name, then the totals.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "logs/log_reader.h"
#include "module/module_api.h"
#include "module/session_window.h"

namespace orb::host {

// Where a line came from: "file:line" when several logs are replayed,
// "line N" for a single one.
struct LineRef {
  std::string file;
  int line = 0;
};

struct BandTally {
  std::string band;
  int cwQsos = 0, cwPoints = 0, phQsos = 0, phPoints = 0, dupes = 0;
};

struct Dupe {
  LineRef where;
  std::string call, band;  // the worked call and the band plan's name of its band
  LineRef first;           // the QSO that made it a dupe
};

// A QSO the module would not log or would not score, with its messages.
struct Refusal {
  LineRef where;
  std::string call;
  bool logged = false;  // logged but not scored
  std::vector<std::string> messages;
  // Why, the same for every QSO refused for one reason ("outside the
  // contest's session, ..."): the messages when the module refused it.
  std::string reason;
};

// A worked call the prefix data gives no country (scored as another
// continent's): a probable busted call.
struct CallWithoutCountry {
  std::string call;  // as the module scored it, the part of the dupe key before "_"
  LineRef first;     // its first scored QSO
  int qsos = 0;      // its scored QSOs
};

struct Totals {
  int32_t cwPoints = 0, phPoints = 0, multipliers = 0, score = 0;
};

struct ReplayResult {
  std::vector<std::string> ownCalls;  // in the order they were set
  int qsoLines = 0;
  std::vector<BandTally> bands;  // band plan order
  std::vector<Dupe> dupes;
  std::vector<Refusal> refusals;
  std::vector<std::pair<LineRef, MalformedLine>> malformed;
  // What the module reported while opening the contest (a missing prefix
  // source, an invalid band plan, start rule or session): the score is not
  // the contest's.
  std::vector<std::string> loadProblems;
  // The module's messages when the own call was set ("DEBUG:User's Primary
  // prefix not found" for a call of no country), each with the call.
  std::vector<std::pair<std::string, std::string>> ownCallMessages;
  // The contest's session the QSOs were held against, when the module
  // named one; QSOs outside it are refused before they reach the module.
  std::optional<SessionWindow> session;
  int outsideSession = 0;  // how many of the refusals lie outside it
  int undatedQsos = 0;     // how many of the refusals have no real date and time
  // Scored calls without a country, in the order first scored; only when
  // the replay was asked to look (Replay::checkCountries).
  std::vector<CallWithoutCountry> withoutCountry;
  Totals totals;
};

// What became of one QSO of a log, told while the contest is still open
// with the module's totals as they stand after it.
struct QsoOutcome {
  enum class Kind { Scored, Dupe, NotLogged, NotScored };
  const LogQso& qso;
  LineRef where;
  const std::string& receivedText;  // the received exchange LOGQSO was given
  std::string band;                 // the band plan's name, empty outside it
  Kind kind;
};
using QsoObserver = std::function<void(const QsoOutcome&)>;

// Receives each QSO line LOGQSO returned and its ";LOG_" line, in log order,
// with the QSO they came from.
using LoggedLines = std::function<void(const LineRef& where, const LogQso& qso,
                                       const std::string& qsoLine, const std::string& logFileLine)>;

// A replay into the open contest, one QSO at a time: it keeps what the
// report needs (tallies, the problems, one dupe-table entry per QSO), not
// the QSOs; the module's lines go to `onLogged` when there is one.
class Replay {
 public:
  // Starts the replay: INITQSOIDNUMBER, CLEARSCORE, the band plan read, and
  // the contest's session when the module's clock is fixed (the clock set
  // to the log's first QSO before the contest was opened gives the session
  // of that year: setClockToQso; --now that of its year).
  // `ownCall`, when not empty, stands for the own call of every log.
  // `observer`, when given, hears of every QSO line after the module has
  // dealt with it.
  Replay(LoadedModule& module, std::string ownCall, LoggedLines onLogged = {},
         QsoObserver observer = {});
  ~Replay();
  Replay(const Replay&) = delete;
  Replay& operator=(const Replay&) = delete;

  // The QSOs that follow come from the log `path` (as the user gave it),
  // whose header gave `headerCall` (may be empty).
  void beginLog(const std::string& path, const std::string& headerCall);
  // Room for `qsos` QSOs in the host's dupe table, so that a caller who
  // has counted a log's QSO lines spares the table's growing.
  void expectQsos(size_t qsos);
  void add(const LogQso& qso);
  // From now on, every scored call `hasCountry` denies a country is kept
  // in withoutCountry.
  void checkCountries(std::function<bool(const std::string& call)> hasCountry);
  void addMalformed(const MalformedLine& bad);
  // The messages of QSOs that are logged after all are not shown: for a
  // replay that repeats one whose messages the user has seen.
  void hideMessages();
  // Reads the totals from the module; the replay is done.
  ReplayResult finish();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// A log read for its replay: the text of its file, whose lines the replay
// reads in place one at a time, and what a first reading of it told.
struct LogText {
  std::string path;  // as the user gave it
  std::string text;  // without a byte-order mark
  LogOverview overview;
};

// Reads the log the user named `path` as readLogText reads its file, and
// its overview.
LogText readLogForReplay(const std::string& path);

// What a walk over a log's lines does beside the replay.
struct LineHooks {
  // When given, only the QSOs it accepts are replayed; the others and the
  // malformed lines are passed over as if the log did not hold them.
  std::function<bool(const LogQso&)> only;
  // When given, hears of every line once the replay has dealt with it.
  std::function<void(const LogLine&)> after;
};

// Replays a log's text, read line by line: `path` as the user gave it,
// `headerCall` from its overview.
void replayLogText(Replay& replay, const std::string& path, const std::string& headerCall,
                   std::string_view text, const LineHooks& hooks = {});
void replayLogText(Replay& replay, const LogText& log, const LineHooks& hooks = {});

// "line 12" or "log.cbr:12".
std::string describe(const LineRef& where, bool withFile);

// The module's messages on a refused QSO, "A / B", or "no message".
std::string refusalMessages(const Refusal& refusal);

// A band as a report names it: "15 m" for the band plan's "15".
std::string bandInMetres(const std::string& band);

// "XV9T on 15 m, line 33, first worked at line 26".
std::string describeDupe(const Dupe& dupe, bool withFile);

}  // namespace orb::host
