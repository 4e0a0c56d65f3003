/*
 * Keeps two outgoing links alive and speaks each peer's small protocol over them. The caller's
 * loop runs tick for what is due by the clock (dialing, a late login, the next poll) and service
 * for what the socket brought. Both clients wrap the base class's tick and service and compare the
 * link before and after, so that a fresh connection starts with fresh protocol state. The
 * functions of the base are not virtual, so they have to be called on the client's own type.
 */
#include "live/link_clients.h"

#include "live/cluster_text.h"
#include "live/rigctld_text.h"

namespace orb::host::live {

void RedialingLink::tick(int64_t now) {
  // nextAttempt_ starts at 0, so the first tick dials at once; after a failure dropped moves it
  // ahead.
  if (link_.open() || now < nextAttempt_) return;
  std::string error;
  if (!link_.start(endpoint_, error)) {
    dropped(error, now);
    return;
  }
  setStatus(name_ + " " + endpoint_.text() + ": connecting");
}

bool RedialingLink::service(bool readable, bool writable, int64_t now) {
  const bool before = link_.connected();
  std::string error;
  if (!link_.service(readable, writable, error)) {
    dropped(error, now);
    return false;
  }
  if (!before && link_.connected()) {
    ++connections_;
    setStatus(name_ + " " + endpoint_.text() +
              (connections_ > 1 ? ": connected again" : ": connected"));
    wasConnected_ = true;
  }
  return true;
}

void RedialingLink::dropped(const std::string& why, int64_t now) {
  nextAttempt_ = now + retryMs_;
  // Rounded up to whole seconds, so a wait of 1500 ms reads as 2 s and a short one never as 0 s.
  const int seconds = static_cast<int>((retryMs_ + 999) / 1000);
  setStatus(name_ + " " + endpoint_.text() + (wasConnected_ ? ": link lost (" : ": no link (") +
            why + "), trying again in " + std::to_string(seconds) + " s");
}

void ClusterClient::tick(int64_t now) {
  const bool wasOpen = link().open();
  RedialingLink::tick(now);
  if (!wasOpen && link().open()) loggedIn_ = false;
  // A cluster that asks nothing is sent the call after a while all the same.
  if (link().connected() && !loggedIn_ && now - connectedAt_ > 3000) {
    std::string error;
    link().send(call_ + "\r\n", error);
    loggedIn_ = true;
  }
}

std::vector<std::string> ClusterClient::service(bool readable, bool writable, int64_t now) {
  const bool before = link().connected();
  const bool alive = RedialingLink::service(readable, writable, now);
  if (!before && link().connected()) {
    connectedAt_ = now;
    loggedIn_ = false;
  }
  // Taken even when the link has just broken, so the lines that came before the break still reach
  // the caller.
  std::vector<std::string> lines = link().takeLines();
  if (alive && link().connected() && !loggedIn_) {
    // A prompt may stand without a line end or within a complete line, so both are searched. The
    // login goes out once per connection, as loggedIn_ bars a second one.
    bool asked = asksForCall(link().partial());
    for (const std::string& line : lines) asked = asked || asksForCall(line);
    if (asked) {
      std::string error;
      link().send(call_ + "\r\n", error);
      link().clearPartial();
      loggedIn_ = true;
    }
  }
  return lines;
}

void RigClient::reset() {
  expected_.clear();
  nextPoll_ = 0;
}

void RigClient::tick(int64_t now) {
  const bool wasOpen = link().open();
  RedialingLink::tick(now);
  if (!wasOpen && link().open()) reset();
  // A new round waits until every reply of the last one is in, so a slow rig does not pile up
  // questions.
  if (!link().connected() || !expected_.empty() || now < nextPoll_) return;
  std::string error;
  if (link().send(rigQuestions, error))
    expected_ = {Expect::Frequency, Expect::Mode, Expect::Passband};
  nextPoll_ = now + pollMs_;
}

void RigClient::service(bool readable, bool writable, int64_t now) {
  if (!RedialingLink::service(readable, writable, now)) {
    reset();
    return;
  }
  for (const std::string& line : link().takeLines()) {
    // Replies carry no name of their question; the queue's order alone tells what a line means. A
    // line nobody waits for is dropped.
    if (expected_.empty()) continue;
    const Expect expect = expected_.front();
    expected_.pop_front();
    if (line.rfind("RPRT", 0) == 0 && expect != Expect::Report) {
      // The question failed: a mode question loses its passband line too.
      if (expect == Expect::Mode && !expected_.empty()) expected_.pop_front();
      continue;
    }
    switch (expect) {
      case Expect::Frequency:
        if (const auto hz = rigFrequency(line)) pending_.hz = *hz;
        break;
      case Expect::Mode:
        pending_.mode = moduleModeOfRig(line);
        break;
      case Expect::Passband:
        // The passband closes a round, and only here does a reading become visible to takeReading.
        // Without a frequency above 0 the round yields nothing.
        if (pending_.hz > 0) ready_ = pending_;
        pending_ = {};
        break;
      case Expect::Report:
        break;
    }
  }
}

std::optional<RigReading> RigClient::takeReading() {
  std::optional<RigReading> reading;
  reading.swap(ready_);
  return reading;
}

void RigClient::tune(int64_t hz) {
  std::string error;
  // The report is queued behind replies still due, and only if the command went out; otherwise the
  // following lines would be matched to the wrong question.
  if (link().send(tuneCommand(hz), error)) expected_.push_back(Expect::Report);
}

}  // namespace orb::host::live
