// log: the live host. Opens the contest in the loaded module, replays the
// log, and runs the terminal screen: the entry line, the status, the band
// map from a DX cluster and the radio from rigctld, until Ctrl-Q.
#include <curses.h>
#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>

#include "base/options.h"
#include "commands/commands.h"
#include "commands/log_command.h"
#include "files/host_output.h"
#include "live/cluster_text.h"
#include "live/curses_screen.h"
#include "live/link_clients.h"
#include "live/live_log_file.h"
#include "live/live_model.h"
#include "live/live_session.h"
#include "logs/log_reader.h"
#include "module/module_api.h"

namespace orb::host {

namespace {

using namespace live;

// The handler does nothing but set this flag, of the type a signal handler may write; the loop in
// runLog tests it on each pass.
volatile std::sig_atomic_t stopRequested = 0;
void requestStop(int) { stopRequested = 1; }

// For intervals only (link ticks, map refresh): setting the system's clock does not disturb it,
// unlike utcNow.
int64_t steadyMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Control keys without a case of their own arrive as Char with their ASCII code, so Ctrl-Q is a
// Char with c = 17. A code of 128 or more that is not listed leaves the Key as constructed.
Key keyOf(int code) {
  Key key;
  switch (code) {
    case '\n':
    case '\r':
    case KEY_ENTER:
      key.kind = Key::Kind::Enter;
      break;
    case '\t':
      key.kind = Key::Kind::Tab;
      break;
    case 27:
      key.kind = Key::Kind::Escape;
      break;
    // Terminals differ in what the backspace key sends, so all three codes count.
    case KEY_BACKSPACE:
    case 127:
    case 8:
      key.kind = Key::Kind::Backspace;
      break;
    case KEY_UP:
      key.kind = Key::Kind::Up;
      break;
    case KEY_DOWN:
      key.kind = Key::Kind::Down;
      break;
    case KEY_PPAGE:
      key.kind = Key::Kind::PageUp;
      break;
    case KEY_NPAGE:
      key.kind = Key::Kind::PageDown;
      break;
    default:
      if (code >= 0 && code < 128) {
        key.kind = Key::Kind::Char;
        key.c = static_cast<char>(code);
      }
  }
  return key;
}

// Standard error goes to a scratch file while the screen is up, so that
// nothing written there (by orb-host or the module) tears the screen; it is
// written out after the screen is gone.
class HeldStandardError {
 public:
  // The flush comes first, so that text buffered earlier still reaches the real standard error. If
  // either descriptor cannot be had, saved_ stays -1 and standard error is left as it was.
  HeldStandardError() {
    std::fflush(stderr);
    fd_ = memfd_create("orb-host-log-stderr", MFD_CLOEXEC);
    saved_ = fd_ >= 0 ? dup(2) : -1;
    if (saved_ >= 0) dup2(fd_, 2);
  }
  // Standard error is restored before the copy, or the text would go back into the scratch file.
  // pread keeps its own position: writes through descriptor 2 have moved the offset it shares with
  // fd_ to the end of the file.
  ~HeldStandardError() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    dup2(saved_, 2);
    close(saved_);
    char buffer[4096];
    off_t at = 0;
    for (ssize_t n; (n = pread(fd_, buffer, sizeof buffer, at)) > 0; at += n)
      if (write(2, buffer, static_cast<size_t>(n)) < 0) break;
    close(fd_);
  }
  // A copy would restore and close the same descriptors a second time.
  HeldStandardError(const HeldStandardError&) = delete;
  HeldStandardError& operator=(const HeldStandardError&) = delete;

 private:
  int fd_ = -1, saved_ = -1;
};

constexpr const char* noTerminal =
    "orb-host log runs in a terminal: its standard input and output must be one";

bool terminal() { return isatty(0) && isatty(1); }

// The value of the last header line `tag` of a log's text, "" when none.
std::string headerValue(const std::string& text, const std::string& tag) {
  LogLineReader reader(text);
  LogLine line;
  std::string value;
  while (reader.next(line))
    if (line.kind == LogLine::Kind::Header && line.tag == tag) value = line.value;
  return value;
}

// A slash would be read as a folder, so "N0CALL/P" gives "N0CALL-P.log".
std::string defaultLogName(const std::string& call) {
  std::string name;
  for (char c : call) name += c == '/' ? '-' : c;
  return name + ".log";
}

// Bands without a QSO are left out. The text is printed once the screen is gone, so it remains in
// the terminal.
std::string summaryOf(const LiveModel& model, const std::string& logPath,
                      platform::UnixMilliseconds now) {
  const Status status = model.status(now);
  std::string out = "Log: " + logPath + "\n";
  out += "QSOs: " + std::to_string(status.qsos) + " (" + std::to_string(status.dupes) + " dupes)\n";
  out += "Points: " + std::to_string(status.points) + "\n";
  out += "Multipliers: " + std::to_string(status.mults) + "\n";
  for (const BandStatus& band : status.bands)
    if (band.qsos > 0)
      out += "  " + band.band + ": " + std::to_string(band.qsos) + " QSOs, " +
             std::to_string(band.mults) + " new multipliers, " + std::to_string(band.points) +
             " points\n";
  out += "Score: " + std::to_string(status.score) + "\n";
  return out;
}

}  // namespace

// Runs in three stages: the options and the log are checked while errors can still be thrown to a
// plain terminal, then the model and the links are set up, then the loop owns the screen. A stop
// by signal ends as Ctrl-Q does, with the summary and status 0.
int runLog(HostContext& context, const std::vector<std::string>& args) {
  LogArguments given;
  CommandLine line = logLine(given);
  line.parse(args);
  if (!given.words.empty())
    throw UserError("log takes no arguments (the log file is given with --log)");
  const std::string definition = context.readableDefinition(given.contest);
  std::optional<Endpoint> clusterAt, rigAt;
  if (line.given("--cluster")) clusterAt = parseEndpoint("cluster", given.cluster);
  if (line.given("--rig")) rigAt = parseEndpoint("rig", given.rig);

  // The own call: --call, else the CALLSIGN of an existing log.
  std::string ownCall = given.call;
  // An empty path means that neither --log nor --call was given, which leaves nothing to name the
  // log by.
  const std::string logPath = line.given("--log") ? given.log
                              : ownCall.empty()   ? std::string()
                                                  : defaultLogName(ownCall);
  if (logPath.empty()) throw UserError("log needs --call CALL (and --log FILE to name the log)");
  const std::string shortName = definitionValue(definition, "CONTEST_SHORTNAME");
  std::unique_ptr<LiveLogFile> log;
  {
    // The call may still be empty here, but then the log has to exist: its CALLSIGN line is read
    // below.
    const std::string header = "CALLSIGN: " + ownCall + "\nCONTEST: " + shortName + "\n";
    const bool exists = access(logPath.c_str(), F_OK) == 0;
    if (ownCall.empty() && !exists)
      throw UserError("log needs --call CALL for the new log " + logPath);
    // No new log is made where there is no screen to keep it.
    if (!exists && !terminal()) throw UserError(noTerminal);
    log = std::make_unique<LiveLogFile>(logPath, header);
  }
  const LogOverview overview = overviewOf(log->text());
  if (ownCall.empty()) ownCall = overview.headerCall;
  if (ownCall.empty()) throw UserError("log " + logPath + " names no CALLSIGN: give --call CALL");
  // Both calls are raised to upper case so that the comparison ignores case. The cast to unsigned
  // char is needed because toupper is undefined for other negative values than EOF.
  for (char& c : ownCall) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  std::string logCall = overview.headerCall;
  for (char& c : logCall) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // Keeps the QSOs of two stations out of one file. A log without a CALLSIGN line passes, and so
  // does a call that was taken from the log itself.
  if (!logCall.empty() && logCall != ownCall)
    throw UserError("log " + logPath + " is " + overview.headerCall + "'s, not " + ownCall +
                    "'s; name another file with --log");
  // Likewise for the contest: a log that names none is accepted.
  const std::string logContest = headerValue(log->text(), "CONTEST");
  if (!logContest.empty() && logContest != shortName)
    throw UserError("log " + logPath + " was kept for " + logContest + ", not " + shortName +
                    "; give its contest with --contest");
  // A new log met this test before it was made; an existing one meets it only here, after its call
  // and contest were compared.
  if (!terminal()) throw UserError(noTerminal);

  // The screen owns the terminal: module messages are shown on it.
  LoadedModule& module = *context.module;
  module.setQuiet(true);
  context.platform->setQuiet(true);
  LiveModel model(module, *context.platform, definition, ownCall, *log);
  LiveSession session(model);
  session.setNextStart(dayValueText(CallExplainer::nextStart(*context.platform)));
  // Only one message is shown, the first that applies, so load problems hide a refused QSO, and
  // that hides the news of a cut last line.
  if (!model.loadProblems().empty())
    session.say("Contest loaded with problems: " + model.loadProblems().front());
  else if (model.refusedOnReplay() > 0)
    session.say(std::to_string(model.refusedOnReplay()) +
                " QSO lines of the log could not be logged again (see orb-host score " + logPath +
                ")");
  else if (log->repaired())
    session.say("The log's last line was incomplete (never confirmed) and is cut off");
  else if (!model.qsos().empty())
    session.say("Replayed " + std::to_string(model.qsos().size()) + " QSOs from " + logPath);

  std::unique_ptr<ClusterClient> cluster;
  std::unique_ptr<RigClient> rig;
  if (clusterAt) cluster = std::make_unique<ClusterClient>(*clusterAt, ownCall);
  if (rigAt) {
    rig = std::make_unique<RigClient>(*rigAt);
    session.setRadioFromRig(true);
    // The lambda refers to the local `rig`, which is declared after session and so destroyed
    // before it: the session may tune only while the loop runs.
    session.setTuner([&rig](int64_t hz) { rig->tune(hz); });
  }
  session.refreshMap();

  // Without the handlers these signals would kill the program with the terminal still in curses
  // mode and the held messages unprinted.
  std::signal(SIGTERM, requestStop);
  std::signal(SIGHUP, requestStop);
  std::signal(SIGINT, requestStop);
  {
    // The order of these two matters: the screen is destroyed first, then the held standard error
    // is written to the restored terminal.
    HeldStandardError held;
    CursesScreen screen;
    // dirty starts true so that the first pass draws; later passes draw only when something has
    // changed.
    bool running = true, dirty = true;
    int64_t lastSecond = -1, lastMapRefresh = steadyMilliseconds();
    while (running && !stopRequested) {
      const int64_t now = steadyMilliseconds();
      if (cluster) cluster->tick(now);
      if (rig) rig->tick(now);
      const platform::UnixMilliseconds utc = context.platform->utcNow();
      // A new UTC second redraws the screen even when no key or link has stirred.
      if (utc / 1000 != lastSecond) {
        lastSecond = utc / 1000;
        dirty = true;
      }
      if (now - lastMapRefresh > 10'000) {
        session.refreshMap();  // the ages move on
        lastMapRefresh = now;
        dirty = true;
      }
      if (dirty) {
        std::vector<std::string> links;
        if (cluster) links.push_back(cluster->status());
        if (rig) links.push_back(rig->status());
        session.setLinks(links);
        if (screen.width() < minimumWidth || screen.height() < minimumHeight)
          screen.drawNotice("orb-host log needs a terminal of at least 80x24 (this one is " +
                            std::to_string(screen.width()) + "x" + std::to_string(screen.height()) +
                            ")");
        else
          screen.draw(layoutScreen(session.screenData(utc), screen.width(), screen.height()));
        dirty = false;
      }
      // poll skips an entry whose descriptor is negative and sets its revents to 0, so a link that
      // is absent or closed keeps its slot.
      pollfd fds[3] = {{0, POLLIN, 0}, {-1, 0, 0}, {-1, 0, 0}};
      auto watchLink = [](pollfd& fd, const TcpLink& link) {
        fd.fd = link.fd();
        // POLLOUT is asked for only when there is something to send; a socket is nearly always
        // writable, and poll would return at once on each pass.
        fd.events = static_cast<short>(POLLIN | (link.wantsWrite() ? POLLOUT : 0));
      };
      if (cluster && cluster->link().open()) watchLink(fds[1], cluster->link());
      if (rig && rig->link().open()) watchLink(fds[2], rig->link());
      // Waits for the next second, within 20 to 250 ms: at 900 ms into a second it waits 100, at
      // 300 it waits 250 rather than 700, and at 995 it waits 20. The upper bound also keeps the
      // links' ticks coming.
      const int untilSecond = static_cast<int>(1000 - utc % 1000);
      ::poll(fds, 3, std::clamp(untilSecond, 20, 250));
      for (const int code : screen.keys()) {
        dirty = true;
        // A resize is no key for the session; dirty is already set, so the next pass lays the
        // screen out in the new size.
        if (code == KEY_RESIZE) continue;
        // The keys already read are still handled after a quit, and the pass is finished before
        // the loop ends.
        if (!session.handle(keyOf(code))) running = false;
      }
      // A hang-up or an error is passed on as readable, so that a dropped link is serviced too and
      // not just polled again.
      if (cluster && fds[1].fd >= 0 && fds[1].revents) {
        for (const std::string& line : cluster->service(
                 fds[1].revents & (POLLIN | POLLHUP | POLLERR), fds[1].revents & POLLOUT, now))
          if (const auto spot = spotLineOfCluster(line)) session.spot(*spot);
        dirty = true;
      }
      if (rig && fds[2].fd >= 0 && fds[2].revents) {
        rig->service(fds[2].revents & (POLLIN | POLLHUP | POLLERR), fds[2].revents & POLLOUT, now);
        if (const auto reading = rig->takeReading()) {
          // Starts from the model's radio, so a reading without a mode changes the frequency and
          // keeps the mode.
          Radio radio = model.radio();
          radio.hz = reading->hz;
          if (reading->mode) radio.mode = *reading->mode;
          session.radioRead(radio);
        }
        dirty = true;
      }
    }
  }
  // Has to stay outside the block above: inside it curses would still own the terminal.
  writeStandardOutput(summaryOf(model, logPath, context.platform->utcNow()));
  return 0;
}

}  // namespace orb::host
